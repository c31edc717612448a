#pragma once
// The device text of a component line: everything after the element name
// and the nodes, chosen by the record's component kind and built from its
// labels, its model and, for independent sources, label 2 as it stands.
//
// Every number is written by the round-trip formatter, so that the engine
// reads back exactly the value the part holds whatever number of digits
// the program displays. An item left out "when it is 0 or 1" tests the
// number itself, never its displayed text.

#include <string>

class TCAnalysisSetup;
class TCSchematicObjectData;
class SweptNames;

// Component kinds the netlister treats by name.
namespace vel::part_kind {
inline constexpr int kSubcircuit = 0;
inline constexpr int kDiode = 1;
inline constexpr int kBipolar = 2;
inline constexpr int kMosfet = 3;
inline constexpr int kResistor = 4;
inline constexpr int kCapacitor = 5;
inline constexpr int kInductor = 6;
inline constexpr int kIcResistor = 17;
inline constexpr int kFirstSource = 21;
inline constexpr int kLastVoltageSource = 26;
inline constexpr int kFirstCurrentSource = 27;
inline constexpr int kLastSource = 32;
inline constexpr int kIcCapacitor = 38;
// A subcircuit whose instance line carries parameters.
inline constexpr int kParameterSubcircuit = 20;
inline constexpr int kFirstJfet = 39;
inline constexpr int kSecondJfet = 40;

constexpr bool IsJfet(int kind) { return kind == kFirstJfet || kind == kSecondJfet; }
constexpr bool IsSource(int kind) { return kind >= kFirstSource && kind <= kLastSource; }
}  // namespace vel::part_kind

// The device text of `record` for a netlist of `setup`. `privateModel`
// puts the designator in front of the model name. Sets the record's
// tolerance mode. Throws std::invalid_argument when the record has fewer
// labels than its kind's text needs.
// `swept`, when given, is the look-up of the setup's swept entries.
std::string ComponentSpiceText(TCSchematicObjectData& record, const TCAnalysisSetup& setup,
                               bool privateModel, const SweptNames* swept = nullptr);

// The temperature coefficients and multiplier of a passive part from its
// TC1, TC2 and multiplier labels ("TC1=.. TC2=.. M=.."); a label index
// below 0 means the part has no such item.
std::string PassiveParameterText(const TCSchematicObjectData& record, int tc1, int tc2, int m);

// The per-instance model a resistor, capacitor or inductor names in
// tolerance mode: its model's name without the corner suffix, the
// designator, "_XN".
std::string PassiveInstanceModelName(const TCSchematicObjectData& record);

// 1 in a worst-case run or a device sweep, else 0.
int ToleranceModeOf(const TCAnalysisSetup& setup);
