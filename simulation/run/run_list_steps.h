#pragma once
// The run road's choice among a schematic's run lists, and what it asks of
// the list between one engine run and the next.

#include <optional>
#include <string>

class TCAnalysisSetup;
class TCVelmoranthDoc;

namespace vel {

// Builds the list the setup asks for and writes run 0's control file.
bool BuildDocumentRunList(TCVelmoranthDoc& doc, TCAnalysisSetup& setup);
// A temperature list run by the front end, one engine run per temperature.
bool IsTemperatureRunList(const TCAnalysisSetup* setup);
// The TEMP a run puts back at its end: the one from before a temperature
// list changed it, else `saved`.
std::optional<double> TemperatureBeforeList(TCVelmoranthDoc& doc, std::optional<double> saved);
// Whether the front end starts further engine runs for the list; lists run
// inside one engine process have none.
bool HasFurtherRuns(const TCAnalysisSetup* setup);
// Run `index`'s output: the netlist's stem, the index and ".out".
std::string NumberedOutputPath(const std::string& netlistPath, int index);

}  // namespace vel
