// The linear controlled sources, the lossy transmission line, the voltage
// and current switches, the dual-gate MOSFETs and the transformer family.
// The transformers with more windings start as copies of the two base
// transformers; their drawings add the windings later.

#include "builtin/components/builtin_definitions.h"
#include "builtin/components/builtin_entry_rows.h"
#include "libraries/velmoranth_data_base.h"

namespace vel::builtin {

namespace {

constexpr Flag K = Flag::Keep, Off = Flag::Off, On = Flag::On;

// clang-format off

// The controlled sources are written by their gain, so labels 1 and 2 do
// not follow the model name and the part has no model values; the
// four-pin transformer follows.
constexpr EntryRow kSourceEntries[] = {
  // index letter   comp model entry  keyword  model    label 1        labels sync   values
  {59,    "E",     7,   0,    0,     "MODEL", "E",     "E",           5,     0,     0},
  {60,    "H",     7,   0,    0,     "MODEL", "H",     "H",           5,     0,     0},
  {61,    "G",     7,   0,    0,     "MODEL", "G",     "G",           5,     0,     0},
  {62,    "F",     7,   0,    0,     "MODEL", "F",     "F",           5,     0,     0},
  {67,    nullptr, 8,   1,    1,     nullptr, nullptr, "Transformer", 13,    kKeep, kKeep},
};

constexpr LabelRow kSourceLabels[] = {
  // entry label name   text   value    shown read-only
  {59,  1,  nullptr, nullptr, nullptr, K,  On},
  {59,  2,  nullptr, "1",     nullptr, On, Off},
  {59,  3,  nullptr, "E?",    nullptr, On, K},
  {60,  1,  nullptr, nullptr, nullptr, K,  On},
  {60,  2,  nullptr, "1",     nullptr, On, Off},
  {60,  3,  nullptr, "H?",    nullptr, On, K},
  {61,  1,  nullptr, nullptr, nullptr, K,  On},
  {61,  2,  nullptr, "1",     nullptr, On, Off},
  {61,  3,  nullptr, "G?",    nullptr, On, K},
  {62,  1,  nullptr, nullptr, nullptr, K,  On},
  {62,  2,  nullptr, "1",     nullptr, On, Off},
  {62,  3,  nullptr, "F?",    nullptr, On, K},
  {67,  2,  nullptr, "1/1",   nullptr, K,  K},
  {67,  3,  nullptr, "X?",    nullptr, On, K},
  {67,  4,  "K",     nullptr, ".99",   K,  K},
  {67,  5,  "L1",    nullptr, "1m",    K,  K},
  {67,  6,  "L2",    nullptr, "1m",    K,  K},
};

// Output pins first, numbered after the controlling pair.
constexpr PinRow kSourcePins[] = {
  // entry name  number type voltage current net
  {59, "+o", "3", 0, "?V", "?A", "", K}, {59, "-o", "4", 0, "?V", "?A", "", K},
  {59, "+i", "1", 0, "?V", "?A", "", K}, {59, "-i", "2", 0, "?V", "?A", "", K},
  {60, "+o", "3", 0, "?V", "?A", "", K}, {60, "-o", "4", 0, "?V", "?A", "", K},
  {60, "+i", "1", 0, "?V", "?A", "", K}, {60, "-i", "2", 0, "?V", "?A", "", K},
  {61, "+o", "3", 0, "?V", "?A", "", K}, {61, "-o", "4", 0, "?V", "?A", "", K},
  {61, "+i", "1", 0, "?V", "?A", "", K}, {61, "-i", "2", 0, "?V", "?A", "", K},
  {62, "+o", "3", 0, "?V", "?A", "", K}, {62, "-o", "4", 0, "?V", "?A", "", K},
  {62, "+i", "1", 0, "?V", "?A", "", K}, {62, "-i", "2", 0, "?V", "?A", "", K},
  {67, "+1", "1", 0, "?V", "?A", "", K}, {67, "-1", "2", 0, "?V", "?A", "", K},
  {67, "+2", "3", 0, "?V", "?A", "", K}, {67, "-2", "4", 0, "?V", "?A", "", K},
};

constexpr OrientationRow kFourPinTransformerOrientation[] = {{67, 1, 2}};

// Each copy is taken from a source that is already complete.
constexpr CopyRow kFourPinTransformerCopies[] = {
  // entry source
  {139, 67},
  {140, 139},
  {141, 140},
  {147, 139},
};

constexpr EntryRow kCentreTappedEntries[] = {
  // index letter   comp model entry  keyword  model    label 1        labels sync   values
  {142,   nullptr, 8,   1,    1,     nullptr, nullptr, "Transformer", 13,    kKeep, kKeep},
};

constexpr LabelRow kCentreTappedLabels[] = {
  // entry label name   text   value    shown read-only
  {142, 2,  nullptr, "1/1",   nullptr, K,  K},
  {142, 3,  nullptr, "X?",    nullptr, On, K},
  {142, 4,  "K",     nullptr, ".99",   K,  K},
  {142, 5,  "L1",    nullptr, "1m",    K,  K},
  {142, 6,  "L2",    nullptr, "1m",    K,  K},
};

constexpr PinRow kCentreTappedPins[] = {
  // entry name   number type voltage current net
  {142, "+1",  "1", 0, "?V", "?A", "", K}, {142, "ct1", "2", 0, "?V", "?A", "", K},
  {142, "-1",  "3", 0, "?V", "?A", "", K}, {142, "+2",  "4", 0, "?V", "?A", "", K},
  {142, "ct2", "5", 0, "?V", "?A", "", K}, {142, "-2",  "6", 0, "?V", "?A", "", K},
};

constexpr OrientationRow kCentreTappedOrientation[] = {{142, 1, 2}};

constexpr CopyRow kCentreTappedCopies[] = {
  // entry source
  {143, 142},
  {144, 143},
  {145, 144},
  {146, 142},
};

constexpr EntryRow kLineAndSwitchEntries[] = {
  // index letter comp model entry  keyword  model    label 1     labels sync   values
  {64,    "O",   9,   0,    0,     "MODEL", "LTRA",  "TRG50",    12,    kKeep, 1},
  {90,    "X",   20,  1,    1,     nullptr, nullptr, "2Nxxxx",   kKeep, kKeep, kKeep},
  {91,    "X",   20,  1,    1,     nullptr, nullptr, "DualGatePMOS", kKeep, kKeep, kKeep},
  {65,    "S",   10,  0,    0,     "MODEL", "SW",    "VSwitch",  8,     kKeep, kKeep},
  {66,    "CS",  10,  0,    0,     "MODEL", "CSW",   "ISwitch",  8,     kKeep, kKeep},
};

// The current switch's threshold labels are spelt in capitals while its
// parameters are not; dialogs and saved schematics read them as they are.
constexpr LabelRow kLineAndSwitchLabels[] = {
  // entry label name   text      value    shown read-only
  {64,  1,  nullptr, nullptr,  nullptr, On, K},
  {64,  2,  nullptr, "TRG50",  nullptr, K,  K},
  {64,  3,  nullptr, "T?",     nullptr, On, K},
  {64,  4,  "Z0",    nullptr,  nullptr, K,  On},
  {64,  5,  "Td",    nullptr,  nullptr, K,  On},
  {64,  6,  "F",     nullptr,  nullptr, K,  On},
  {64,  7,  "LEN",   nullptr,  nullptr, K,  K},
  {64,  8,  "R",     nullptr,  nullptr, K,  K},
  {64,  9,  "L",     nullptr,  nullptr, K,  K},
  {64,  10, "C",     nullptr,  nullptr, K,  K},
  {64,  11, "G",     nullptr,  nullptr, K,  K},
  {90,  1,  nullptr, nullptr,  nullptr, On, K},
  {90,  2,  nullptr, "X2Nxxx", nullptr, K,  K},
  {90,  3,  nullptr, "M?",     nullptr, On, K},
  {91,  1,  nullptr, nullptr,  nullptr, On, K},
  {91,  2,  nullptr, "X2Nxxx", nullptr, K,  K},
  {91,  3,  nullptr, "M?",     nullptr, On, K},
  {65,  1,  nullptr, nullptr,  nullptr, On, K},
  {65,  2,  nullptr, "",       nullptr, K,  K},
  {65,  3,  nullptr, "S?",     nullptr, On, K},
  {65,  4,  "Ron",   nullptr,  nullptr, K,  K},
  {65,  5,  "Roff",  nullptr,  nullptr, K,  K},
  {65,  6,  "Vt",    nullptr,  nullptr, K,  K},
  {65,  7,  "Vh",    nullptr,  nullptr, K,  K},
  {66,  1,  nullptr, nullptr,  nullptr, On, K},
  {66,  2,  nullptr, "",       nullptr, K,  K},
  {66,  3,  nullptr, "S?",     nullptr, On, K},
  {66,  4,  "Ron",   nullptr,  nullptr, K,  K},
  {66,  5,  "Roff",  nullptr,  nullptr, K,  K},
  {66,  6,  "IT",    nullptr,  nullptr, K,  K},
  {66,  7,  "IH",    nullptr,  nullptr, K,  K},
};

constexpr PinRow kLineAndSwitchPins[] = {
  // entry name   number type voltage current net
  {64, "+1",  "1", 0, "?V", "?A", "", K}, {64, "-1",  "2", 0, "?V", "?A", "", K},
  {64, "+2",  "3", 0, "?V", "?A", "", K}, {64, "-2",  "4", 0, "?V", "?A", "", K},
  {90, "d",   "1", 0, "?V", "?A", "", K}, {90, "g1",  "2", 0, "?V", "?A", "", K},
  {90, "s",   "3", 0, "?V", "?A", "", K}, {90, "g2",  "4", 0, "?V", "?A", "", K},
  {91, "d",   "1", 0, "?V", "?A", "", K}, {91, "g1",  "2", 0, "?V", "?A", "", K},
  {91, "s",   "3", 0, "?V", "?A", "", K}, {91, "g2",  "4", 0, "?V", "?A", "", K},
  {65, "Ra",  "3", 0, "?V", "?A", "", K}, {65, "Rb",  "4", 0, "?V", "?A", "", K},
  {65, "+Vc", "1", 0, "?V", "?A", "", K}, {65, "-Vc", "2", 0, "?V", "?A", "", K},
  {66, "Ra",  "3", 0, "?V", "?A", "", K}, {66, "Rb",  "4", 0, "?V", "?A", "", K},
  {66, "+Ic", "1", 0, "?V", "?A", "", K}, {66, "-Ic", "2", 0, "?V", "?A", "", K},
};

constexpr ParameterRow kLineAndSwitchParameters[] = {
  // entry name   value
  {64, "R",    0.001},
  {64, "C",    1e-07},
  {64, "L",    1e-06},
  {64, "G",    1e-06},
  {64, "LEN",  1},
  {65, "Ron",  0.001},
  {65, "Roff", 1e+06},
  {65, "Vt",   1},
  {65, "Vh",   0},
  {66, "Ron",  0.001},
  {66, "Roff", 1e+06},
  {66, "It",   1},
  {66, "Ih",   0},
};

constexpr OrientationRow kLineAndSwitchOrientations[] = {{91, 1, 3}};
// clang-format on

}  // namespace

void DefineBuiltinControlledSources(TCVelmoranthDataBase& library) {
  ApplyEntryRows(library, {.entries = kSourceEntries,
                           .labels = kSourceLabels,
                           .pins = kSourcePins,
                           .orientations = kFourPinTransformerOrientation,
                           .copies = kFourPinTransformerCopies});
  ApplyEntryRows(library, {.entries = kCentreTappedEntries,
                           .labels = kCentreTappedLabels,
                           .pins = kCentreTappedPins,
                           .orientations = kCentreTappedOrientation,
                           .copies = kCentreTappedCopies});
  ApplyEntryRows(library, {.entries = kLineAndSwitchEntries,
                           .labels = kLineAndSwitchLabels,
                           .pins = kLineAndSwitchPins,
                           .parameters = kLineAndSwitchParameters,
                           .orientations = kLineAndSwitchOrientations});
}

}  // namespace vel::builtin
