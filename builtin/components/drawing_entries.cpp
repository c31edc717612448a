// The objects of the drawing itself: the subcircuit entry, the graph box,
// the symbol editor's pins and curves, the wire, the text label, the test
// marker, the connectors, ground and the title block. None is a SPICE
// device: model kind 9 and entry kind -1 with an empty keyword, except the
// subcircuit entry, the graph box and the curve entry.

#include <memory>

#include "builtin/components/builtin_definitions.h"
#include "builtin/components/builtin_entry_rows.h"
#include "libraries/velmoranth_data_base.h"

namespace vel::builtin {

namespace {

constexpr Flag K = Flag::Keep, Off = Flag::Off, On = Flag::On;
constexpr int kNoDevice = -1;

// clang-format off
constexpr EntryRow kEntries[] = {
  // index letter     comp model entry        keyword model  label 1                 labels sync   values
  {0,     nullptr,   0,   0,    kKeep,       nullptr, nullptr, nullptr,              kKeep, kKeep, kKeep},
  {2,     "W",       0,   0,    kKeep,       nullptr, nullptr, nullptr,              5,     0,     kKeep},
  {7,     nullptr,   0,   9,    kKeep,       nullptr, nullptr, nullptr,              kKeep, 0,     kKeep},
  {8,     nullptr,   0,   9,    kNoDevice,   "",      nullptr, nullptr,              kKeep, 0,     kKeep},
  {9,     nullptr,   0,   9,    kNoDevice,   "",      nullptr, nullptr,              kKeep, 0,     kKeep},
  {10,    nullptr,   0,   9,    kNoDevice,   "",      nullptr, nullptr,              kKeep, 0,     kKeep},
  {11,    nullptr,   0,   9,    kNoDevice,   "",      nullptr, nullptr,              kKeep, 0,     kKeep},
  {12,    nullptr,   0,   9,    kNoDevice,   "",      nullptr, nullptr,              kKeep, 0,     kKeep},
  {13,    "Node",    0,   9,    kNoDevice,   "",      nullptr, ".",                  kKeep, kKeep, kKeep},
  {15,    "",        0,   9,    kNoDevice,   "",      nullptr, nullptr,              kKeep, 0,     kKeep},
  {16,    "TST",     16,  9,    kNoDevice,   "",      nullptr, "N/A",                kKeep, kKeep, kKeep},
  {18,    "CONT",    15,  9,    kNoDevice,   "",      nullptr, "NA",                 kKeep, kKeep, kKeep},
  {19,    "CONT",    15,  9,    kNoDevice,   "",      nullptr, "NA",                 kKeep, kKeep, kKeep},
  {20,    "CONT",    15,  9,    kNoDevice,   "",      nullptr, "NA",                 kKeep, kKeep, kKeep},
  {21,    "SUBCNT",  18,  9,    kNoDevice,   "",      nullptr, "NA",                 kKeep, 0,     kKeep},
  {22,    "G",       15,  9,    kNoDevice,   "",      nullptr, "0",                  kKeep, kKeep, kKeep},
  {168,   "%",       41,  9,    kNoDevice,   "",      nullptr, "Your Schematic Title", 26,  0,     0},
};

constexpr LabelRow kLabels[] = {
  // entry label name     text        value    shown read-only
  {0,   1,  nullptr, nullptr,   nullptr, On,  K},
  {0,   3,  nullptr, nullptr,   nullptr, On,  K},
  {2,   0,  nullptr, nullptr,   nullptr, On,  Off},
  {2,   1,  nullptr, nullptr,   nullptr, On,  On},
  {2,   2,  nullptr, nullptr,   nullptr, On,  On},
  {2,   3,  nullptr, "W1",      nullptr, On,  K},
  {2,   4,  nullptr, "Inactive", nullptr, On, On},
  {12,  2,  nullptr, nullptr,   nullptr, Off, K},
  {13,  2,  nullptr, "?V",      nullptr, K,   On},
  {13,  3,  nullptr, "Node?",   nullptr, On,  K},
  {15,  2,  nullptr, nullptr,   nullptr, Off, K},
  {16,  0,  nullptr, nullptr,   nullptr, Off, K},
  {16,  2,  nullptr, "N/A",     nullptr, Off, K},
  {16,  3,  nullptr, "?",       nullptr, Off, K},
  {18,  2,  nullptr, "NA",      nullptr, Off, K},
  {18,  3,  nullptr, "TSTV?",   nullptr, K,   K},
  {19,  0,  nullptr, nullptr,   nullptr, Off, K},
  {19,  2,  nullptr, "N/A",     nullptr, Off, K},
  {19,  3,  nullptr, "TSTV?",   nullptr, Off, K},
  {20,  2,  nullptr, "N/A",     nullptr, Off, K},
  {20,  3,  nullptr, "TSTV?",   nullptr, K,   K},
  {21,  2,  nullptr, "#",       nullptr, Off, K},
  {21,  3,  nullptr, "",        nullptr, K,   K},
  {22,  2,  nullptr, "NA",      nullptr, Off, K},
  {22,  3,  nullptr, "G0",      nullptr, K,   K},
  // The title block: caption and field pairs, all shown but label 3.
  {168, 0,  nullptr, "Title:",               nullptr, On,  K},
  {168, 1,  nullptr, "Your Schematic Title", nullptr, On,  K},
  {168, 2,  nullptr, "File Name:",           nullptr, On,  K},
  {168, 3,  nullptr, "",                     nullptr, Off, K},
  {168, 4,  nullptr, "Schematic.qvs",        nullptr, On,  K},
  {168, 5,  nullptr, "Designer:",            nullptr, On,  K},
  {168, 6,  nullptr, "",                     nullptr, On,  K},
  {168, 7,  nullptr, "Created:",             nullptr, On,  K},
  {168, 8,  nullptr, "1/1/2000",             nullptr, On,  K},
  {168, 9,  nullptr, "Drawn by:",            nullptr, On,  K},
  {168, 10, nullptr, "",                     nullptr, On,  K},
  {168, 11, nullptr, "Description:",         nullptr, On,  K},
  {168, 12, nullptr, "Description line one", nullptr, On,  K},
  {168, 13, nullptr, "Description line two", nullptr, On,  K},
  {168, 14, nullptr, "Page size:",           nullptr, On,  K},
  {168, 15, nullptr, "A",                    nullptr, On,  K},
  {168, 16, nullptr, "Document Number",      nullptr, On,  K},
  {168, 17, nullptr, "ABC-01-01-01",         nullptr, On,  K},
  {168, 18, nullptr, "Rev.",                 nullptr, On,  K},
  {168, 19, nullptr, "1.0",                  nullptr, On,  K},
  {168, 20, nullptr, "Date:",                nullptr, On,  K},
  {168, 21, nullptr, "1st. Jan. 2002",       nullptr, On,  K},
  {168, 22, nullptr, "Sheet",                nullptr, On,  K},
  {168, 23, nullptr, "1",                    nullptr, On,  K},
  {168, 24, nullptr, "of",                   nullptr, On,  K},
  {168, 25, nullptr, "1",                    nullptr, On,  K},
};

constexpr PinRow kPins[] = {
  // entry name   number type voltage current net      net shown
  {8,  "",    "",  0, "",   "",   "",      K},
  {9,  "",    "",  0, "",   "",   "",      K},
  {10, "",    "",  0, "",   "",   "",      K},
  {11, "",    "",  0, "",   "",   "",      K},
  {16, "TST", "1", 0, "?V", "?A", "Node?", On},
  {18, "",    "1", 0, "?V", "?A", "Name?", On},
  {19, "CP",  "1", 0, "?V", "?A", "Name?", On},
  {20, "CP",  "1", 0, "?V", "?A", "Name?", On},
  {21, "",    "1", 0, "?V", "?A", "Name?", On},
  {22, "GND", "0", 0, "0V", "?!", "0",     K},
};
// clang-format on

// The graph box owns the plot settings every new graph starts from; its
// first labels show the header's texts.
void DefineGraphBox(TCSchematicObjectData& graph) {
  graph.width = 1000;
  graph.height = 700;
  graph.secondPoint = {96, 96};
  graph.waveformHeader = std::make_unique<TCOutputWaveformDataHeader>();
  graph.LabelAt(0).text = graph.waveformHeader->GraphTitle;
  graph.LabelAt(1).text = graph.waveformHeader->GraphHint;
  graph.LabelAt(2).text = graph.waveformHeader->PlotName;
}

}  // namespace

void DefineDrawingEntries(TCVelmoranthDataBase& library) {
  ApplyEntryRows(library, {kEntries, kLabels, kPins});
  library.BuiltinEntryAt(0).objectKind = 0;
  library.BuiltinEntryAt(7).objectKind = 7;
  TCSchematicObjectData& wire = library.BuiltinEntryAt(13);
  wire.objectKind = 13;
  wire.vectorSymbol = 1;
  DefineGraphBox(library.BuiltinEntryAt(2));
  library.BuiltinEntryAt(15).text = "Velmoranth";
  // The test marker shows its AC values as magnitude and phase in degrees.
  library.BuiltinEntryAt(16).textFontChoice = 4;
  // The title block is in neither netlist.
  library.BuiltinEntryAt(168).extension.Values.assign(7, 0.0f);
}

}  // namespace vel::builtin
