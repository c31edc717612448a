/*
 * Formats pole-zero and sensitivity results as text lines and shows them in a modal dialog made of
 * two lists. The opener hands over the runs and starts the sheet; initialisation and each run-list
 * command then go through one refresh, which rebuilds both lists and asks the concrete dialog for
 * its lines. Those lines come from free functions that look the record up by slot and stop at the
 * first signal lacking values. The dialog borrows the runs, so they must outlive the modal call.
 */
#include "waveforms/result_list_dialogs.h"

#include <cmath>

#include "foundation/spice_value.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"

namespace {

constexpr int kSensitivityPlot = 8;
constexpr int kPoleZeroPlot = 9;

// Both result records sit among the first ten slots; a run read with
// fewer slots than that is taken as holding neither.
constexpr size_t kResultSlots = 10;

// The record of `plotType` of run `run`, when the run has the result slots.
const TCOutputWaveformDataRecord* ResultRecord(const TCWaveformDataRuns& runs, size_t run, int plotType) {
  // The first run must exist even when another one is asked for: a null first entry makes each
  // lookup fail.
  if (runs.Runs.empty() || runs.Runs.front() == nullptr) return nullptr;
  if (run >= runs.Runs.size() || runs.Runs[run] == nullptr) return nullptr;
  const TCOutputWaveformData& data = *runs.Runs[run];
  // The plot type doubles as the slot index. A negative type turns into a huge size_t and fails
  // the same test.
  if (data.Records.size() < kResultSlots || size_t(plotType) >= kResultSlots) return nullptr;
  return &data.Records[size_t(plotType)];
}

}  // namespace

std::vector<std::string> PoleZeroLines(const TCWaveformDataRuns& runs, size_t run) {
  std::vector<std::string> lines;
  const TCOutputWaveformDataRecord* record = ResultRecord(runs, run, kPoleZeroPlot);
  if (record == nullptr) return lines;
  for (const TCSignal& signal : record->Signals) {
    if (signal.Values.IsEmpty() || signal.Values2.IsEmpty()) break;
    const double re = signal.Values.values.front();
    const double im = signal.Values2.values.front();
    std::string line = signal.Name + ":    " + FormatSpiceValue(re);
    // The sign is written apart from the magnitude: -2 gives " - i" and the text of 2, while zero
    // takes the plus branch.
    line += im < 0 ? " - i" + FormatSpiceValue(std::fabs(im)) : " + i" + FormatSpiceValue(im);
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> SensitivityLines(const TCWaveformDataRuns& runs, size_t run) {
  std::vector<std::string> lines;
  const TCOutputWaveformDataRecord* record = ResultRecord(runs, run, kSensitivityPlot);
  if (record == nullptr) return lines;
  for (const TCSignal& signal : record->Signals) {
    if (signal.Values.IsEmpty()) break;
    std::string line = signal.Name + ":      " + FormatSpiceValue(signal.Values.values.front());
    if (!signal.Values2.IsEmpty()) line += "      " + FormatSpiceValue(signal.Values2.values.front());
    lines.push_back(std::move(line));
  }
  return lines;
}

bool TCResultListDialog::OnInitDialog() {
  const bool result = TCPropertyPage::OnInitDialog();
  Refresh();
  return result;
}

void TCResultListDialog::OnCommand(int id) {
  if (id == kRunList) Refresh();
}

void TCResultListDialog::Refresh() {
  vel::PageControls* controls = Controls();
  if (Runs == nullptr || controls == nullptr) return;
  const size_t runCount = Runs->Runs.size();
  int selected = controls->GetListSelection(kRunList);
  // No selection, or one past the end, falls back to the first row: with three runs, a selection
  // of 3 becomes 0.
  if (selected < 0 || size_t(selected) >= runCount) selected = 0;
  std::vector<vel::PageControls::ListRow> runRows;
  bool complete = true;
  for (const auto& run : Runs->Runs) {
    if (run == nullptr) {
      complete = false;
      break;
    }
    runRows.push_back({run->RunName});
  }
  controls->SetListRows(kRunList, runRows);
  // A listing cut short at a missing run selects nothing: the values shown
  // are then the first run's.
  if (complete) controls->SetListSelection(kRunList, selected);
  // Read back from the control, so the values belong to the run the list really shows.
  const int shown = controls->GetListSelection(kRunList);

  std::vector<vel::PageControls::ListRow> dataRows;
  for (std::string& line : DataLines(shown < 0 ? 0 : size_t(shown))) dataRows.push_back({std::move(line)});
  controls->SetListRows(kDataList, dataRows);
}

std::vector<std::string> TCPoleZeroDialog::DataLines(size_t run) const { return PoleZeroLines(*Runs, run); }

std::vector<std::string> TCSensitivityDialog::DataLines(size_t run) const {
  return SensitivityLines(*Runs, run);
}

void ShowResultListDialog(TCResultListDialog& dialog, TCWaveformDataRuns* runs) {
  if (runs == nullptr) return;
  // Must be set before DoModal, because Refresh runs during initialisation and fills nothing while
  // Runs is null.
  dialog.Runs = runs;
  vel::TCPropertySheet sheet(dialog.GetCaption());
  sheet.AddPage(dialog);
  sheet.DoModal();
}
