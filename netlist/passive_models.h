#pragma once
// The per-instance models of tolerance runs: a resistor, capacitor or
// inductor of a worst-case run or a device sweep names a model of its own
// (PassiveInstanceModelName) whose one parameter carries the corner's or
// the sweep's value, so the schematic itself is never changed.

#include <string>
#include <vector>

class TCAnalysisSetup;
class TCSchematicObjectData;
class SweptNames;

// The ".MODEL" line of `record` for the run of `setup`; empty for any
// kind other than a resistor, capacitor or inductor. `swept`, when given,
// is the look-up of the setup's swept entries.
std::vector<std::string> PassiveModelLines(const TCSchematicObjectData& record,
                                           const TCAnalysisSetup& setup,
                                           const SweptNames* swept = nullptr);
