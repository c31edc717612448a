// The waveform document's part in a marching run: its graphs are bound to
// the runs as the run's first points arrive, and grow with every read.

#include "results/model/output_waveform_data.h"
#include "schematic/schematic_object.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/output_waveform_view_port.h"
#include "waveforms/document/waveform_graphics_manager.h"

void TCOutputWaveformDoc::BeginMarchingWaveforms(int marchingRunNumber, int plotType) {
  TCWaveformDataRuns* runs = GetRuns();
  TCOutputWaveformData* first = runs != nullptr ? runs->GetRun(0) : nullptr;
  if (first == nullptr) return;
  const int32_t marchingRun = marchingRunNumber - 1;
  // Frames may be brought forward while the views are walked: each view is
  // taken up by a link that knows when it has gone.
  std::vector<TCWeakLink<TCOutputWaveformViewPort>> views(views_.begin(), views_.end());
  for (const auto& link : views) {
    TCOutputWaveformViewPort* view = link.Get();
    if (view == nullptr || view->GetPage() == nullptr) continue;
    const int32_t t = view->GetPlotType();
    if (t < 0 || size_t(t) >= first->Records.size()) continue;
    TCWaveformGraphicsManager& page = *view->GetPage();
    page.SetRunData(runs);
    page.UpdateGraphData(runs, &first->Records[size_t(t)].Signals, t, marchingRun);
    // The marked nodes show from the first points on, as after the run.
    page.SelectSignalsInGraphs(testPoints_);
    if (t == plotType) view->ActivateFrame();
  }
}

void TCOutputWaveformDoc::AdvanceMarchingWaveforms(int runIndex, int plotType, double xEnd) {
  if (plotType < 0) return;
  // The graphs are told the run's last stored point, not which run it is.
  TCWaveformDataRuns* runs = GetRuns();
  const TCOutputWaveformData* run = runs != nullptr ? runs->GetRun(runIndex) : nullptr;
  if (run == nullptr || size_t(plotType) >= run->Records.size()) return;
  const std::vector<TCSignal>& signals = run->Records[size_t(plotType)].Signals;
  if (signals.empty() || signals[0].Values.values.empty()) return;
  const auto lastPoint = int32_t(signals[0].Values.values.size() - 1);
  for (TCOutputWaveformViewPort* view : views_) {
    if (view == nullptr || view->GetPage() == nullptr || view->GetPlotType() != plotType) continue;
    view->GetPage()->AdvanceMarchingGraphs(lastPoint, xEnd);
  }
}

void TCOutputWaveformDoc::CatchUpMarchingWaveforms(int /*runIndex*/, int plotType) {
  if (plotType < 0) return;
  for (TCOutputWaveformViewPort* view : views_) {
    if (view == nullptr || view->GetPage() == nullptr || view->GetPlotType() != plotType) continue;
    view->GetPage()->CatchUpMarchingGraphs();
  }
}
