#pragma once
// Sources that a worst-case run or a device sweep varies. Such a source is
// written as an instance ("X_" + designator) of a three-line subcircuit of
// its own that holds the source with the varied value put in, so the
// schematic itself is never changed: the element line names the wrapper by
// `SourceWrapperName`, the control file holds `SourceWrapperLines`.

#include <string>
#include <vector>

class TCAnalysisSetup;
class TCGeneratorData;
class TCSchematicObjectData;
class SweptNames;

// True for a source the run varies: one named by the program's swept
// voltage or current source prefix (any letter case) whatever the run, or,
// while the parametric sweep is on, one whose designator is a swept entry
// or whose values mention the active sweep parameter. `swept`, when given,
// is the look-up of the setup's swept entries.
bool IsSwept(const TCSchematicObjectData& record, const TCAnalysisSetup& setup,
             const SweptNames* swept = nullptr);

// A swept source that has a generator record: only such a source is
// written as an instance of its wrapper, so no line names a wrapper the
// netlist lacks. (A record never placed still has its wrapper, which
// writes its label.)
bool IsWrapped(const TCSchematicObjectData& record, const TCAnalysisSetup& setup,
               const SweptNames* swept = nullptr);

// The subcircuit a varied source's element line names: the program's
// wrapper prefix, the designator, "_XN".
std::string SourceWrapperName(const TCSchematicObjectData& record);

// The wrapper of a varied source in tolerance mode: ".SUBCKT", the inner
// source between its nodes 1 and 2 with the varied value, ".ENDS". Empty
// for any other part.
std::vector<std::string> SourceWrapperLines(const TCSchematicObjectData& record,
                                            const TCAnalysisSetup& setup,
                                            const SweptNames* swept = nullptr);

// The device text of a source as its own record states it: label 2, made
// again from `source` with the document's parameters when the netlister
// knows a document (always for `regenerate`), then both distortion items.
// Throws std::invalid_argument for a record of fewer than four labels or
// a re-run record without its spare slots.
std::string SourceDeviceText(const TCSchematicObjectData& record, const TCGeneratorData* source,
                             const TCAnalysisSetup* setup, bool regenerate, double distortion1,
                             double distortion2);

// The label of a source's first distortion value; the second follows it.
size_t FirstDistortionLabel(const TCSchematicObjectData& record);

// The fixed name a device sweep run once by the engine gives the swept
// generator; no part of the run writes a subcircuit of that name.
inline constexpr const char* kGeneratorWrapperName = "Generator_XN";

// The extra model text of a tolerance run for one part: the per-instance
// ".MODEL" of a resistor, capacitor or inductor, or a varied source's
// wrapper; `lines` is replaced. True for those kinds whether or not lines
// were made, false (nothing changed) for any other part.
bool PassiveOrSourceModelText(const TCSchematicObjectData& record, const TCAnalysisSetup& setup,
                              std::vector<std::string>& lines);
