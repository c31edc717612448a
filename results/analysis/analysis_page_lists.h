#pragma once
// What the three signal analysis pages share: the lists of the first run's
// transient names and of the runs, the page's value fields, and the text a
// failed measurement leaves in its fields.

#include <string>
#include <vector>

#include "platform/page_controls.h"

class TCWaveformDataRuns;
class TCOutputWaveformDataRecord;

namespace analysis_page {

inline constexpr int kTransientPlot = 3;
inline constexpr int kCalculate = 1516;
inline constexpr int kDataStart = 1548;
inline constexpr int kDataStop = 1549;
inline constexpr const char* kFailed = "Failed";
inline constexpr const char* kNotMeasured = "not measured";

// The first run's transient record; null when the runs are missing, hold no
// run, or the first run has none.
const TCOutputWaveformDataRecord* FirstTransientRecord(const TCWaveformDataRuns* runs);
// The signal names of the first run's transient record, the x axis first;
// the netlister's own nets left out.
std::vector<std::string> TransientSignalNames(const TCWaveformDataRuns* runs);
// The names of the runs in order, up to the first run without the first
// run's transient record slot.
std::vector<std::string> RunNames(const TCWaveformDataRuns& runs);
// `names` into list `id`, the row holding `chosen` selected (none when no
// row does); answers that row or -1.
int FillList(vel::PageControls& controls, int id, const std::vector<std::string>& names,
             const std::string& chosen);
// The name of the selected row of list `id` filled from `names`, or
// `fallback` with none.
std::string SelectedText(const vel::PageControls& controls, int id, const std::vector<std::string>& names,
                         const std::string& fallback);
// The selected row of list `id`; none counts as run 0.
int SelectedRun(const vel::PageControls& controls, int id);
// A result field: the value as an edit box shows it.
void ShowValue(vel::PageControls& controls, int id, double value);
// "Data start time" and "Data stop time": the first run's transient time
// range, when it has more than one point.
void ShowDataTimes(vel::PageControls& controls, const TCWaveformDataRuns* runs);

}  // namespace analysis_page
