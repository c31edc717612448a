/*
 * Turns loaded runs into list rows and reads selections back for the analysis pages. A page fills
 * a list from a vector of names and keeps that vector, because the selection comes back as a row
 * number that is looked up in it. Signal names, run names and data times all depend on the first
 * run's transient record, so without it the names come back empty and the time fields are left
 * alone.
 */
#include "results/analysis/analysis_page_lists.h"

#include "foundation/spice_value.h"
#include "results/model/internal_net_names.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"

namespace analysis_page {

const TCOutputWaveformDataRecord* FirstTransientRecord(const TCWaveformDataRuns* runs) {
  if (runs == nullptr || runs->Runs.empty() || runs->Runs.front() == nullptr) return nullptr;
  const TCOutputWaveformData& first = *runs->Runs.front();
  const int at = first.FindRecord(kTransientPlot);
  if (at < 0 || size_t(at) >= first.Records.size()) return nullptr;
  return &first.Records[size_t(at)];
}

std::vector<std::string> TransientSignalNames(const TCWaveformDataRuns* runs) {
  std::vector<std::string> names;
  if (const TCOutputWaveformDataRecord* record = FirstTransientRecord(runs)) {
    for (const TCSignal& signal : record->Signals) {
      if (!IsNetlisterInternalNet(signal.Name)) names.push_back(signal.Name);
    }
  }
  return names;
}

// Stops at the first gap instead of skipping it, so row n is run n, as SelectedRun needs: with run
// 2 of four missing, only runs 0 and 1 are listed.
std::vector<std::string> RunNames(const TCWaveformDataRuns& runs) {
  std::vector<std::string> names;
  if (FirstTransientRecord(&runs) == nullptr) return names;
  // The check above has shown that the first run exists and that this index is not negative.
  const int at = runs.Runs.front()->FindRecord(kTransientPlot);
  for (const auto& run : runs.Runs) {
    if (run == nullptr || run->Records.size() <= size_t(at)) break;
    names.push_back(run->RunName);
  }
  return names;
}

int FillList(vel::PageControls& controls, int id, const std::vector<std::string>& names,
             const std::string& chosen) {
  std::vector<vel::PageControls::ListRow> rows;
  int found = -1;
  for (size_t i = 0; i < names.size(); ++i) {
    // The first of equal names wins.
    if (found < 0 && names[i] == chosen) found = int(i);
    rows.push_back({names[i]});
  }
  controls.SetListRows(id, rows);
  controls.SetListSelection(id, found);
  return found;
}

std::string SelectedText(const vel::PageControls& controls, int id, const std::vector<std::string>& names,
                         const std::string& fallback) {
  const int row = controls.GetListSelection(id);
  if (row < 0 || size_t(row) >= names.size()) return fallback;
  return names[size_t(row)];
}

int SelectedRun(const vel::PageControls& controls, int id) {
  const int row = controls.GetListSelection(id);
  return row < 0 ? 0 : row;
}

void ShowValue(vel::PageControls& controls, int id, double value) {
  controls.SetText(id, SetWindowValueText(value));
}

void ShowDataTimes(vel::PageControls& controls, const TCWaveformDataRuns* runs) {
  const TCOutputWaveformDataRecord* record = FirstTransientRecord(runs);
  if (record == nullptr || record->Signals.empty()) return;
  const std::vector<double>& time = record->Signals.front().Values.values;
  // A single point has no range, so the fields keep their text.
  if (time.size() <= 1) return;
  ShowValue(controls, kDataStart, time.front());
  ShowValue(controls, kDataStop, time.back());
}

}  // namespace analysis_page
