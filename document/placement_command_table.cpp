/*
 * Answers questions about placement commands from one constant table: which rows exist, which row
 * an id names, and which captions lead to a row's submenu. A caller gets from a command to its
 * menu by finding the row and handing its menu value to PlacementMenuPath. Whether a command is
 * enabled is decided apart from the table, by id alone, so a row being found does not mean it may
 * be used. Nothing here changes at run time, and no call depends on an earlier one.
 */
#include "document/placement_command_table.h"

#include <array>

namespace vel {
namespace {

using M = PlacementMenu;

// Each row gives id, text, submenu, kind, subtype and, optionally, a prompt that is null when left
// out. Identify a command by id, not text: "Inverter" is both 33128 (kind 104) and 33172 (kind
// 79). Kind alone is not enough either, since the test point rows all place kind 16 and differ in
// subtype, such as 4 for 32910 and 1 for 32915. Rows of one submenu need not stand together; kMore
// rows come both before and after the tubes, so code that gathers a submenu must look through the
// whole table.
constexpr PlacementCommand kCommands[] = {
    {32898, "Component &Library...", M::kComponents, 0, 0},
    {32901, "Single Transformer", M::kMoreTransformers, 67, 0},
    {33210, "Dual Transformer", M::kMoreTransformers, 139, 0},
    {33211, "Triple Transformer", M::kMoreTransformers, 140, 0},
    {33212, "Quad Transformer", M::kMoreTransformers, 141, 0},
    {33213, "Single Centertap Transformer", M::kMoreTransformers, 142, 0},
    {33214, "Dual Centertaped Transformer", M::kMoreTransformers, 143, 0},
    {33215, "Triple Centertaped Transformer", M::kMoreTransformers, 144, 0},
    {33216, "Quad Centertaped Transformer", M::kMoreTransformers, 145, 0},
    {33217, "Tube Output Transformer", M::kMoreTransformers, 146, 0},
    {33218, "Flyback Triple Transformer", M::kMoreTransformers, 147, 0},
    {33337, "Inductor Cored", M::kMoreTransformers, 155, 0},
    {32905, "Transmission Line", M::kMore, 64, 0},
    {32899, "Schottky Diode", M::kMore, 42, 0},
    {32902, "Diac", M::kMore, 89, 0},
    {32903, "Triac", M::kMore, 97, 0},
    {32904, "Thyristor/SCR", M::kMore, 95, 0},
    {32906, "GTO", M::kMore, 96, 0},
    {32953, "NPN 4 Terminal", M::kMoreTransistors, 45, 0},
    {32954, "PNP 4 Terminal", M::kMoreTransistors, 46, 0},
    {32951, "NMOS 4 Terminal", M::kMoreTransistors, 49, 0},
    {32952, "PMOS 4 Terminal", M::kMoreTransistors, 50, 0},
    {32957, "NJFET 4 Terminal", M::kMoreTransistors, 53, 0},
    {32958, "PJFET 4 Terminal", M::kMoreTransistors, 54, 0},
    {33005, "NGASFET 4 Terminal", M::kMoreTransistors, 57, 0},
    {33006, "PGASFET  4 Terminal", M::kMoreTransistors, 58, 0},
    {32932, "Dual Gate NMOSFET", M::kMoreTransistors, 90, 0},
    {32933, "Dual Gate PMOSFET", M::kMoreTransistors, 91, 0},
    {32931, "IGBP (NPN)", M::kMoreTransistors, 93, 0},
    {32950, "IGBP (PNP)", M::kMoreTransistors, 94, 0},
    {32959, "Unijunction (N channel)", M::kMoreTransistors, 92, 0},
    {33136, "Triode Valve/Tube", M::kMoreTubes, 109, 0},
    {33138, "Tetrode Valve/Tube", M::kMoreTubes, 111, 0},
    {33137, "Pentode Valve/Tube", M::kMoreTubes, 110, 0},
    {33219, "Tube Diode", M::kMoreTubes, 148, 0},
    {33220, "Tube Dual Diode Common cathodes", M::kMoreTubes, 149, 0},
    {33221, "Tube Diode Seperate Cathodes", M::kMoreTubes, 150, 0},
    {33338, "Triode Tube With Heater", M::kMoreTubes, 159, 0},
    {33339, "Tetrode Tube With Heater", M::kMoreTubes, 161, 0},
    {33340, "Pentode Tube With Heater", M::kMoreTubes, 160, 0},
    {33341, "Tube Diode With Heater", M::kMoreTubes, 162, 0},
    {33342, "Tube Diode CC With Heater", M::kMoreTubes, 163, 0},
    {33343, "Tube Diode seperate Cathodes With Heater", M::kMoreTubes, 164, 0},
    {33347, "Tube Dual", M::kMoreTubes, 157, 0},
    {33348, "Tube Dual With Heater", M::kMoreTubes, 158, 0},
    {33349, "Tube 8 Pin", M::kMoreTubes, 156, 0},
    {33356, "Tube Triode Cathode-Heater", M::kMoreTubes, 169, 0},
    // The diode's own entry, not the triode's that stands above it.
    {33357, "Tube Diode Cathode-Heater", M::kMoreTubes, 170, 0},
    {33358, "Tube Dual Diode Cathode-Heater", M::kMoreTubes, 171, 0},
    {33007, "IC Resistor", M::kMore, 36, 0},
    {33008, "IC Capacitor", M::kMore, 38, 0},
    {32907, "VC Switch", M::kMore, 65, 0},
    {32894, "VCVS", M::kMore, 59, 0},
    {32895, "VCIS", M::kMore, 61, 0},
    {33222, "Thermistor", M::kMore, 152, 0},
    {33223, "Varistor (MOV)", M::kMore, 151, 0},
    {33224, "Fuse", M::kMore, 153, 0},
    {33225, "Crystal", M::kMore, 116, 0},
    {33344, "Motor", M::kMore, 165, 0},
    {33345, "Motor With Tacho", M::kMore, 166, 0},
    {33346, "Florescent Lamp (CCFL)", M::kMore, 167, 0},
    {33091, "Place New &Graph", M::kComponents, 2, -1},
    {33350, "Title Block", M::kComponents, 168, 0},
    {32911, "Test Point", M::kComponents, 16, 4},
    {32875, "&Place Text...", M::kComponents, 15, -1},
    {32929, "&Ground", M::kComponents, 22, 0},
    {32845, "&Resistor", M::kComponents, 35, 0},
    {32846, "&Capacitor", M::kComponents, 37, 0},
    {32847, "&Inductor", M::kComponents, 39, 0},
    {32841, "&Diode", M::kComponents, 40, 0},
    {32900, "&Zener Diode", M::kComponents, 41, 0},
    {32833, "&NPN Transistor", M::kTransistors, 43, 0},
    {32834, "&PNP Transistor", M::kTransistors, 44, 0},
    {32924, "NJFET Transistor", M::kTransistors, 51, 0},
    {32925, "PJFET Transistor", M::kTransistors, 52, 0},
    {32842, "NMOS Transistor", M::kTransistors, 47, 0},
    {32844, "PMOS Transistor", M::kTransistors, 48, 0},
    {33003, "NGASFET Transistor", M::kTransistors, 55, 0},
    {33004, "PGASFET Transistor", M::kTransistors, 56, 0},
    {32870, "&Operational Amp", M::kComponents, 68, 0},
    {32956, "VCA", M::kComponents, 88, 0},
    {33205, "Variable Resistor", M::kComponents, 81, 0},
    {32934, "Multiplier", M::kComponents, 87, 0},
    {33181, "Divider", M::kComponents, 72, 0},
    {33177, "Laplace Transform", M::kComponents, 84, 0},
    {33010, "Page Connector Input", M::kComponents, 18, 0},
    {33011, "Page Connector Output", M::kComponents, 19, 0},
    {33012, "Page Connector Bidirectional", M::kComponents, 20, 0},
    {33025, "&Subcircuit Connector", M::kComponents, 21, 0},
    {32935, "2 Pin Component", M::kGeneric, 119, 0},
    {32936, "3 Pin Component", M::kGeneric, 120, 0},
    {32937, "4 Pin Component", M::kGeneric, 121, 0},
    {32938, "5 Pin Component", M::kGeneric, 122, 0},
    {32939, "6 Pin Component", M::kGeneric, 123, 0},
    {32940, "7 Pin Component", M::kGeneric, 124, 0},
    {32941, "8 Pin Component", M::kGeneric, 125, 0},
    {32942, "9 Pin Component", M::kGeneric, 126, 0},
    {32943, "10 Pin Component", M::kGeneric, 127, 0},
    {32944, "11 Pin Component", M::kGeneric, 128, 0},
    {32945, "12 Pin Component", M::kGeneric, 129, 0},
    {32946, "13 Pin Component", M::kGeneric, 130, 0},
    {32947, "14 Pin Component", M::kGeneric, 131, 0},
    {32948, "15 Pin Component", M::kGeneric, 132, 0},
    {32949, "16 Pin Component", M::kGeneric, 133, 0},
    {32960, "2 Input Amplifier", M::kGeneric, 85, 0},
    {33124, "&NAND", M::kDigitalAnalog, 98, 0},
    {33125, "NOR", M::kDigitalAnalog, 99, 0},
    {33126, "AND", M::kDigitalAnalog, 100, 0},
    {33127, "OR", M::kDigitalAnalog, 101, 0},
    {33128, "Inverter", M::kDigitalAnalog, 104, 0},
    {33144, "Schmitt Trigger", M::kDigitalAnalog, 105, 0},
    {33142, "EX-OR", M::kDigitalAnalog, 102, 0},
    {33143, "EX-NOR", M::kDigitalAnalog, 103, 0},
    {33168, "Nand", M::kDigitalMixed, 74, 0},
    {33169, "Nor", M::kDigitalMixed, 76, 0},
    {33170, "And", M::kDigitalMixed, 73, 0},
    {33171, "Or", M::kDigitalMixed, 75, 0},
    {33172, "Inverter", M::kDigitalMixed, 79, 0},
    {33173, "Ex-Or", M::kDigitalMixed, 77, 0},
    {33174, "Ex-Nor", M::kDigitalMixed, 78, 0},
    {33175, "Analog to Digital Interface", M::kComponents, 82, 0},
    {33176, "Digital to Analog Interface", M::kComponents, 83, 0},
    {32985, "DC Voltage Source", M::kGenerators, 23, 23},
    {32986, "AC Sine Voltage Source", M::kGenerators, 24, 24},
    {32987, "Pulse Voltage Source", M::kGenerators, 25, 25},
    {32988, "Piecewise Linear Voltage Source", M::kGenerators, 27, 27},
    {32989, "Exponential Voltage Source", M::kGenerators, 26, 26},
    {32990, "Single Frequency F.M. Voltage Source", M::kGenerators, 28, 28},
    {32991, "DC Current Source", M::kGenerators, 29, 29},
    {32992, "AC Sine Current Source", M::kGenerators, 30, 30},
    {32993, "Pulse Current Source", M::kGenerators, 31, 31},
    {32997, "Piecewise Linear Current Source", M::kGenerators, 33, 33},
    {32995, "Exponential Current Source", M::kGenerators, 32, 32},
    {32996, "Single Frequency F.M. Current Source", M::kGenerators, 34, 34},
    {32910, "Magnitude", M::kTestPoints, 16, 4},
    {32914, "Phase", M::kTestPoints, 16, 5},
    {32915, "Magnitude (dB)", M::kTestPoints, 16, 1},
    {32911, "Magnitude and Phase(Deg)", M::kTestPoints, 16, 4},
    {32916, "Magnitude(DB) and Phase(Deg)", M::kTestPoints, 16, 5},
    // No entry in the schematic menu bar.
    {32872, "Draw Voltage Source", M::kNone, 23, 23, "Draw a voltage source on the page"},
    {32874, "Draw Current Source", M::kNone, 29, 29, "Draw a current source on the page"},
    {32917, "Current Magnitude (dB)", M::kNone, 16, 6},
    {32955, "Draw a buffer on the page", M::kNone, 86, 0, "Draw a buffer on the page"},
    {32961, "Solder Blob", M::kNone, 14, 0, "Connect two wiers together"},
    {33139, "Place a D Type Bistale", M::kNone, 106, 0, "Place a D Type Bistale"},
    {33140, "Place a J K bistable", M::kNone, 107, 0, "Place a J K bistable"},
    {33141, "Place an 8 bit counter", M::kNone, 108, 0, "Place an 8 bit counter"},
    {33148, "Generc Low Dropout Regulator", M::kNone, 118, 0, "Generc Low Dropout Regulator"},
};

// Shared by the paths below so that the parent caption is spelled the same in each; a differing
// spelling would name a different menu. The ampersand marks the access key and is part of the
// caption, so comparisons must include it.
constexpr std::string_view kComponents = "&Components";
constexpr std::string_view kMore = "&More Components...";

}  // namespace

// The span refers to the constant array itself without copying it, so it and pointers to its rows
// stay valid for the whole run.
std::span<const PlacementCommand> PlacementCommands() { return kCommands; }

// Scans from the top and stops at the first match, so row order decides for an id that stands
// twice. For 32911 it answers the "Test Point" row, whose menu is kComponents, and never the later
// "Magnitude and Phase(Deg)" row. Both place kind 16 with subtype 4, so the placed object is the
// same, but the text and menu differ. To see both rows, walk PlacementCommands instead.
const PlacementCommand* FindPlacementCommand(int32_t id) {
  for (const PlacementCommand& command : kCommands) {
    // The address points into the constant table, so the caller must not free it.
    if (command.id == id) return &command;
  }
  return nullptr;
}

// Tests only the two excluded ids and does not consult the table, so an id that places nothing
// also answers true. FindPlacementCommand, in turn, still finds rows for the two excluded ids. A
// caller therefore needs both checks: a row that is not null, and true from here.
bool PlacementCommandEnabled(int32_t id) { return id != kPlaceSolderBlobId && id != kPlaceCounterId; }

// Captions run from the outermost menu inward, and the vector's length is the depth: kGenerators
// gives one, kMore two, kMoreTubes three. The views refer to string literals, so they outlive the
// returned vector.
std::vector<std::string_view> PlacementMenuPath(PlacementMenu menu) {
  switch (menu) {
    // An empty path means there is no place in the menu bar, as for 32872, so callers must not
    // take the last caption without checking first.
    case M::kNone: return {};
    case M::kComponents: return {kComponents};
    case M::kTransistors: return {kComponents, "Transistors"};
    case M::kMore: return {kComponents, kMore};
    case M::kMoreTransformers: return {kComponents, kMore, "Transformers"};
    // One level deeper than kTransistors: 32833, "&NPN Transistor", lies under two captions, while
    // 32953, "NPN 4 Terminal", lies under three.
    case M::kMoreTransistors: return {kComponents, kMore, "More Transistors"};
    case M::kMoreTubes: return {kComponents, kMore, "Tubes/Valves"};
    // From here on the submenus stand directly in the menu bar, beside "&Components" rather than
    // beneath it.
    case M::kGeneric: return {"Generic (attached to schematics)"};
    case M::kDigitalAnalog: return {"Digital (analog with P.S. pins)"};
    case M::kDigitalMixed: return {"Digital (mixedmode, no P.S. pins)"};
    case M::kGenerators: return {"&Generators"};
    case M::kTestPoints: return {"&Test Points"};
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer, which is
  // then treated like kNone. With no default label in the switch, compilers can warn when a new
  // enumerator has no case.
  return {};
}

}  // namespace vel
