#include "waveforms/document/signals_tree_view.h"

#include <set>

#include "results/model/internal_net_names.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/schematic_manager.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/output_waveform_view_port.h"
#include "waveforms/document/waveform_graphics_manager.h"

void TCSignalsTreeView::FillList(TCWaveformDataRuns* runs, int plotType) {
  if (runs == nullptr || runs->Runs.empty() || runs->Runs.front() == nullptr) return;
  TCOutputWaveformData& first = *runs->Runs.front();
  plotType_ = plotType >= 0 ? plotType : first.FirstRecordType();
  if (plotType_ < 0) return;
  runs_ = runs;
  if (size_t(plotType_) >= first.Records.size()) return;
  const TCOutputWaveformDataRecord& record = first.Records[size_t(plotType_)];
  list_.DeleteAll();
  // A slot that no longer holds its plot (a failed run emptied the runs)
  // keeps only the names of a run before: none is listed.
  if (record.Header.PlotType != plotType_) return;
  list_.InsertColumn(first.RunName, kColumnWidth);
  // A pick goes to the graphs by name: a name twice (a branch current that
  // the engine wrote both as a branch and as the device's current) would
  // only be the same pick twice.
  std::set<std::string_view> listed;
  for (const TCSignal& signal : record.Signals) {
    if (IsNetlisterInternalNet(signal.Name) || !listed.insert(signal.Name).second) continue;
    list_.InsertItem(signal.Name);
  }
}

void TCSignalsTreeView::FollowRuns(TCWaveformDataRuns* runs, int plotType) {
  TCOutputWaveformData* first =
      runs != nullptr && !runs->Runs.empty() ? runs->Runs.front().get() : nullptr;
  // Back on the runs it lists, the pane keeps the plot it was showing.
  if (plotType < 0 && runs == runs_.Get()) plotType = plotType_;
  if (first != nullptr && plotType < 0) plotType = first->FirstRecordType();
  // Runs that hold no record of the plot (a run that failed emptied them,
  // or the run wrote none) have nothing to list: the names still in the
  // slot are an earlier run's.
  if (first == nullptr || plotType < 0 || plotType >= TCOutputWaveformData::kCurrentPlotSlot ||
      size_t(plotType) >= first->Records.size() || !first->HasRecord(plotType)) {
    Clear();
    return;
  }
  FillList(runs, plotType);
}

void TCSignalsTreeView::Clear() {
  list_.DeleteAll();
  runs_ = nullptr;
  plotType_ = -1;
}

void TCSignalsTreeView::OnClick() {
  if (GetRuns() == nullptr) return;
  const std::vector<std::string> names = list_.SelectedTexts();
  if (names.empty()) return;
  SendSelectionToGraphs(names);
}

void TCSignalsTreeView::SendSelectionToGraphs(const std::vector<std::string>& names) {
  if (GetRuns() == nullptr || !active_) return;
  TCOutputWaveformDoc* doc = active_();
  if (doc == nullptr) return;
  for (TCOutputWaveformViewPort* view : doc->GetViews()) {
    if (view == nullptr || view->GetPlotType() != plotType_) continue;
    if (TCWaveformGraphicsManager* page = view->GetPage()) page->ShowSignalsOnGraphs(names);
  }
}
