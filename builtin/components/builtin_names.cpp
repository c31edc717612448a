// Entry names, the model library each entry's model is looked up in and
// that library's folder, and the Device Type labels that show the names.

#include <string>

#include "builtin/components/builtin_definitions.h"
#include "foundation/data_folders.h"
#include "libraries/velmoranth_data_base.h"

namespace vel::builtin {

namespace {

// Ties a name to an entry by number, so the order of the rows has no effect as long as no entry
// appears twice; with a duplicate the later row would win. An entry without a row keeps the
// symbolName it already has.
struct NameRow {
  int entry;
  const char* name;
};

// Entries 117, 138, 154 and 182 have no name. "BiDirectionalConector",
// "Thyrsistor", "Seperate" and "Florecent" are spelt as saved tables and
// schematics name them.
// clang-format off
constexpr NameRow kNames[] = {
  {0, "(Subcircuit)"},
  {1, "Box cursor"},
  {2, "(Waveform)"},
  {3, "PointingUpPin"},
  {4, "PointingDownPin"},
  {5, "PointingLeftPin"},
  {6, "PointingRightPin"},
  {7, "Curve component"},
  {8, "Symbol Pin Up"},
  {9, "Symbol Pin Down"},
  {10, "Symbol Pin Left"},
  {11, "Symbol Pin Right"},
  {12, "Symbol Pin Curve"},
  {13, "Wire"},
  {14, "ConnectionDot"},
  {15, "Label"},
  {16, "TestMarker"},
  {17, "Power Connector"},
  {18, "InputConnector"},
  {19, "OutputConnector"},
  {20, "BiDirectionalConector"},
  {21, "Subcircuit Pin Connector"},
  {22, "Ground"},
  {23, "DCVoltageGenerator"},
  {24, "SineVoltageGenerator"},
  {25, "PulseVoltageGenerator"},
  {26, "ExpVoltageGenerator"},
  {27, "PWLVoltageGenerator"},
  {28, "SFFMVoltageGenerator"},
  {29, "DCCurrentGenerator"},
  {30, "SineCurrentGenerator"},
  {31, "PulseCurrentGenerator"},
  {32, "ExpCurrentGenerator"},
  {33, "PWLCurrentGenerator"},
  {34, "SFFMCurrentGenerator"},
  {35, "Resistor"},
  {36, "ICResistor"},
  {37, "Capacitor"},
  {38, "ICCapacitor"},
  {39, "Inductor"},
  {40, "Diode"},
  {41, "Zener"},
  {42, "Schottky"},
  {43, "NPN3Terminal"},
  {44, "PNP3Terminal"},
  {45, "NPN4Terminal"},
  {46, "PNP4Terminal"},
  {47, "NMOS3Terminal"},
  {48, "PMOS3Terminal"},
  {49, "NMOS4Terminal"},
  {50, "PMOS4Terminal"},
  {51, "NJFET3terminal"},
  {52, "PJFET3terminal"},
  {53, "NJFET4terminal"},
  {54, "PJFET4terminal"},
  {55, "NGASFET3Terminal"},
  {56, "PGASFET3Terminal"},
  {57, "NGASFET4Terminal"},
  {58, "PGASFET4Terminal"},
  {59, "VCVS"},
  {60, "ICVS"},
  {61, "VCIC"},
  {62, "ICIC"},
  {63, "NonlinearControlledSource"},
  {64, "TransmissionLine"},
  {65, "VSwitch"},
  {66, "ISwitch"},
  {67, "Transformer4Terminal"},
  {68, "OpAmp5Pin"},
  {69, "OpAmp7Pin"},
  {70, "OpAmp8Pin"},
  {71, "OpAmp14Pin"},
  {72, "Divider"},
  {73, "Digital AND"},
  {74, "Digital NAND"},
  {75, "Digital OR"},
  {76, "Digital NOR"},
  {77, "Digital EX-OR"},
  {78, "Digital EX-NOR"},
  {79, "Digital Invertor"},
  {80, "Digital Schmitt"},
  {81, "Variable Resistor"},
  {82, "A/D Interface"},
  {83, "D/A Interface"},
  {84, "Laplace Transform"},
  {85, "2InputAmp"},
  {86, "Buffer"},
  {87, "Multiplier"},
  {88, "VCA"},
  {89, "Diac"},
  {90, "DualGateNMOS4Terminal"},
  {91, "DualGatePMOS4Terminal"},
  {92, "NUnijunction3terminal"},
  {93, "NIGBP"},
  {94, "PIGBP"},
  {95, "Thyrsistor"},
  {96, "GTO"},
  {97, "Triac"},
  {98, "Analog NANDGATE"},
  {99, "Analog NOR"},
  {100, "Analog AND"},
  {101, "Analog OR"},
  {102, "Analog Ex-Or"},
  {103, "Analog Ex-Nor"},
  {104, "Analog Invertor"},
  {105, "Analog Schmitt"},
  {106, "Analog DType"},
  {107, "Analog JK"},
  {108, "Analog Counter"},
  {109, "Triode"},
  {110, "Pentode"},
  {111, "Tetrode"},
  {112, "URC Transmission Line"},
  {113, "Opto Coupler"},
  {114, "NPN Darlington"},
  {115, "PNP Darlington"},
  {116, "Crystal"},
  {118, "LDO"},
  {119, "2PinBlock"},
  {120, "3PinBlock"},
  {121, "4PinBlock"},
  {122, "5PinBlock"},
  {123, "6PinBlock"},
  {124, "7PinBlock"},
  {125, "8PinBlock"},
  {126, "9PinBlock"},
  {127, "10PinBlock"},
  {128, "11PinBlock"},
  {129, "12PinBlock"},
  {130, "13PinBlock"},
  {131, "14PinBlock"},
  {132, "15PinBlock"},
  {133, "16PinBlock"},
  {134, "17PinBlock"},
  {135, "18PinBlock"},
  {136, "19PinBlock"},
  {137, "20PinBlock"},
  {139, "Dual Transformer"},
  {140, "Triple Transformer"},
  {141, "Quad Transformer"},
  {142, "Single Center Taped Transformer"},
  {143, "Dual Center Taped Transformer"},
  {144, "Triple Center Taped Transformer"},
  {145, "Quad Center Taped Transformer"},
  {146, "Tube Output Transformer"},
  {147, "Flyback Triple Transformer"},
  {148, "Tube Diode"},
  {149, "Tube Diode Common Cathode"},
  {150, "Tube Diode Seperate Cathodes"},
  {151, "Varistor/MOV"},
  {152, "Thermistor"},
  {153, "Fuse"},
  {155, "Cored Inductor"},
  {156, "Tube, 8 Pin"},
  {157, "Triode, Dual"},
  {158, "Triode, Dual Heater"},
  {159, "Triode, Heater"},
  {160, "Pentode, Heater"},
  {161, "Tetrode, Heater"},
  {162, "Tube Diode, Heater"},
  {163, "Tube Diode Common Cathode, Heater"},
  {164, "Tube Diode Seperate Cathodes, Heater"},
  {165, "Motor"},
  {166, "Motor with Tacho"},
  {167, "Florecent Lamp"},
  {168, "Title:"},
  {169, "Tube Triode, Common Heater"},
  {170, "Tube Diode, Common Heater"},
  {171, "Tube Dual Diode, Common Heater"},
  {172, "One Center Taped Transformer"},
  {173, "Dual One Center Taped Transformer"},
  {174, "Digital 4Input AND"},
  {175, "Digital 4Input NAND"},
  {176, "Digital 4Input OR"},
  {177, "Digital 3Input NOR"},
  {178, "Analog 4Input AND"},
  {179, "Analog 4Input NAND"},
  {180, "Analog 4Input OR"},
  {181, "Analog 4Input NOR"},
};
// clang-format on

// The sub-circuit style names: the schematic-backed blocks take their
// schematic file from the name, the others lose any schematic path.
bool NamedAsSubcircuit(int entry) { return (entry >= 86 && entry <= 97) || (entry >= 119 && entry <= 137); }

// Both ends are inclusive, and a single entry is written with first equal to last, as for 155. The
// ranges don't overlap, so they can stand grouped by library instead of by number; an overlap
// would make the earlier row win.
struct LibraryRange {
  int first;
  int last;
  const char* library;
};

// clang-format off
constexpr LibraryRange kLibraries[] = {
  // first last library
  {61,  62,  "Functional.lib"},
  {67,  67,  "Transformers.lib"},
  {139, 147, "Transformers.lib"},
  {155, 155, "Transformers.lib"},
  {72,  72,  "XSpiceAnalogue.lib"},
  {81,  81,  "XSpiceAnalogue.lib"},
  {84,  84,  "XSpiceAnalogue.lib"},
  {87,  87,  "XSpiceAnalogue.lib"},
  {73,  80,  "XSpiceDigital.lib"},
  {82,  83,  "XSpiceDigital.lib"},
  {98,  108, "AnalogueDigitalLogic.lib"},
  {109, 111, "Tubes.lib"},
  {148, 150, "Tubes.lib"},
  {156, 164, "Tubes.lib"},
};
// clang-format on
constexpr const char* kOtherLibrary = "GenericDemos.lib";
// Resistors, capacitors and the inductor use the user's own model library.
constexpr int kFirstDefaultLibraryEntry = 35;
// Inclusive, so the range covers entries 35 to 39. The cored inductor, entry 155, lies outside it
// and takes its library from kLibraries.
constexpr int kLastDefaultLibraryEntry = 39;

// Scans the ranges in order and returns the first match, falling back to kOtherLibrary, so the
// result is never null. Entry 80 falls in 73 to 80 and gets XSpiceDigital.lib, 81 has a row of its
// own for XSpiceAnalogue.lib, and 85 sits in the gap between 84 and 87 and gets GenericDemos.lib.
// Entries 35 to 39 would also reach the fallback, but SetBuiltinNames handles them before asking.
const char* SystemLibraryOf(int entry) {
  for (const LibraryRange& range : kLibraries) {
    if (entry >= range.first && entry <= range.last) return range.library;
  }
  return kOtherLibrary;
}

}  // namespace

// Works in two passes: the first names the entries that have a row, the second gives every entry
// its library and Device Type text. It has to run again after DefineBuiltinComponents, which
// replaces each record with a fresh one and so drops the names set here.
void SetBuiltinNames(TCVelmoranthDataBase& library) {
  for (const NameRow& row : kNames) {
    TCSchematicObjectData& entry = library.BuiltinEntryAt(row.entry);
    // The choice rests on the entry number alone, not on the record's modelKind. For example, 86
    // "Buffer" goes through SetSubcircuitName, while its neighbour 85 "2InputAmp" only has its
    // symbolName set.
    if (NamedAsSubcircuit(row.entry)) {
      entry.SetSubcircuitName(row.name);
    } else {
      entry.symbol.symbolName = row.name;
    }
  }
  // Both folders are read once, before the loop, so all entries get the same two values.
  // StartLibraryObject sets the library directory ahead of this call for that reason; entries
  // filled here don't follow a later change of folder.
  const std::string systemFolder = GetSystemFolder();
  const std::string defaultFolder = GetDefaultFolder();
  // Runs over the whole table instead of kNames, so that entries without a name, such as 117 and
  // 182, still get a model library and folder.
  for (int index = 0; index < TCVelmoranthDataBase::kBuiltinEntryCount; ++index) {
    TCSchematicObjectData& entry = library.BuiltinEntryAt(index);
    TCDataBaseIdInfo& identity = entry.model.identity;
    // File name and folder are set together in each branch, since a model is looked up by the
    // pair. Entry 39 takes the default library's name from the library object at run time; entry
    // 40 already goes to the other branch and gets GenericDemos.lib in the system folder.
    if (index >= kFirstDefaultLibraryEntry && index <= kLastDefaultLibraryEntry) {
      identity.fileName = library.DefaultFileName(TCVelmoranthDataBase::kDefaultModelLibraryName);
      identity.folder = defaultFolder;
    } else {
      identity.fileName = SystemLibraryOf(index);
      identity.folder = systemFolder;
    }
    // Label 0 is the one ApplyCommonDefaults names "Device Type". Its text is taken from the
    // record, not from kNames, so this must follow the naming pass; done earlier, entry 22 would
    // not yet show "Ground".
    entry.LabelAt(0).text = entry.symbol.symbolName;
  }
}

}  // namespace vel::builtin
