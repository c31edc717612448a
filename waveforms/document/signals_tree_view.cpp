#include "waveforms/document/signals_tree_view.h"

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
  list_.InsertColumn(first.RunName, kColumnWidth);
  for (const TCSignal& signal : record.Signals) list_.InsertItem(signal.Name);
}

void TCSignalsTreeView::OnClick() {
  if (runs_ == nullptr) return;
  const std::vector<std::string> names = list_.SelectedTexts();
  if (names.empty()) return;
  SendSelectionToGraphs(names);
}

void TCSignalsTreeView::SendSelectionToGraphs(const std::vector<std::string>& names) {
  if (runs_ == nullptr || !active_) return;
  TCOutputWaveformDoc* doc = active_();
  if (doc == nullptr) return;
  for (TCOutputWaveformViewPort* view : doc->GetViews()) {
    if (view == nullptr || view->GetPlotType() != plotType_) continue;
    if (TCWaveformGraphicsManager* page = view->GetPage()) page->ShowSignalsOnGraphs(names);
  }
}
