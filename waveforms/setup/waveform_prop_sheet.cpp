/*
 * Builds the setup sheet, lets the user edit a copy of the graph's record, and after OK brings the
 * record and the runs into line. The pages hold pointers into the sheet, so the record is copied
 * in and the runs are handed over before DoModal. After OK the copy replaces the record, then the
 * plot's slot in the first run is updated and its settings are passed on to the runs.
 */
#include "waveforms/setup/waveform_prop_sheet.h"

#include "platform/ui_services.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_data_runs.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace {
// Must stay equal to TCWaveformPropGraphSetup::kCalculatorPlot.
constexpr int kCalculatorPlot = 12;
constexpr const char* kNoWaveformData = "No waveform data, run a simulation first.";

// The destructor ends the wait cursor, so each return below its declaration in EditGraphSettings
// clears it.
class WaitCursor {
 public:
  WaitCursor() { vel::Ui().SetWaitCursor(true); }
  ~WaitCursor() { vel::Ui().SetWaitCursor(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};
}  // namespace

TCMasterWaveformPropPages::TCMasterWaveformPropPages() : vel::TCPropertySheet("Waveform Setup") {
  // Counted from 0, this order matches the pages' kPageIndex values (graph 1, signals 2, options
  // 4). RememberPage saves those numbers and SetStartPage gets them back, so a reordering must
  // change both.
  AddPage(labels_);
  AddPage(graph_);
  AddPage(signals_);
  AddPage(calculator_);
  AddPage(options_);
  // The pages keep the address of the member, so a later assignment to RecordCopy reaches them,
  // but the sheet itself must not be moved.
  labels_.SetRecord(&RecordCopy);
  for (TCWaveformSetupPage* page : {static_cast<TCWaveformSetupPage*>(&graph_),
                                    static_cast<TCWaveformSetupPage*>(&signals_),
                                    static_cast<TCWaveformSetupPage*>(&calculator_),
                                    static_cast<TCWaveformSetupPage*>(&options_)}) {
    page->Record = &RecordCopy;
  }
  SetStartPage(GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastWaveformSheetPage]);
}

void TCMasterWaveformPropPages::SetRunData(TCOutputWaveformData* runData, TCWaveformDataRuns* runs) {
  for (TCWaveformSetupPage* page : {static_cast<TCWaveformSetupPage*>(&graph_),
                                    static_cast<TCWaveformSetupPage*>(&signals_),
                                    static_cast<TCWaveformSetupPage*>(&calculator_),
                                    static_cast<TCWaveformSetupPage*>(&options_)}) {
    page->RunData = runData;
    page->Runs = runs;
  }
}

bool EditGraphSettings(TCSchematicObjectData& record, TCWaveformDataRuns& runs) {
  TCOutputWaveformData* first = runs.GetRunCount() > 0 ? runs.GetRun(0) : nullptr;
  if (first == nullptr) {
    vel::Ui().AddLogLine("Error", kNoWaveformData);
    return false;
  }
  TCMasterWaveformPropPages sheet;
  sheet.RecordCopy = record;
  sheet.SetRunData(first, &runs);
  TCOutputWaveformDataHeader* header = sheet.RecordCopy.waveformHeader.get();
  if (runs.GetRunCount() == 1 && header != nullptr && first != nullptr) {
    if (header->PlotType < 0 || size_t(header->PlotType) >= first->Records.size()) {
      vel::Ui().AddLogLine("Error", kNoWaveformData);
      return false;
    }
    // This changes the run's own record before the sheet opens, so Cancel does not undo it.
    first->Records[size_t(header->PlotType)].Header.ApplyDisplayedSignals(*header);
  }
  if (sheet.DoModal() != vel::kIdOk) return false;
  WaitCursor wait;
  record = sheet.RecordCopy;
  // Fetched again, because the earlier pointer came from the sheet's copy.
  header = record.waveformHeader.get();
  if (header == nullptr || first == nullptr) return true;
  // The plot type may have changed in the sheet, so the slot is looked up anew. Without a slot the
  // edited record is kept and the runs are left as they are.
  const int at = first->FindRecord(header->PlotType);
  if (at < 0 || size_t(at) >= first->Records.size()) return true;
  runs.ApplyMathFunctions();
  TCOutputWaveformDataRecord& plot = first->Records[size_t(at)];
  record.SetGraphTexts(plot.Header);
  // Slot 12 keeps its own header; the two calls below still run for it.
  if (at != kCalculatorPlot) {
    KeepGraphSettingsInFirstRun(plot, *header);
  }
  plot.Header.RebuildDisplayedSignals();
  plot.Header.CopySettingsToAllRuns();
  return true;
}
