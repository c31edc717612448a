// The live display of a transient run while the engine writes it: the
// schematic's graph window is found (or opened when the options say so)
// once the run's first points are stored, and told of every later read;
// the graphs placed on the schematic's own pages grow with it.

#include <cmath>
#include <exception>

#include "document/marching_display_link.h"
#include "document/velmoranth_doc.h"
#include "schematic/schematic_manager.h"
#include "results/model/output_waveform_data.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/run/document_read_services.h"

namespace {

constexpr int kTransientPlot = 3;

// The x value of point `point` of the plot, if the plot has it.
bool PointX(const TCOutputWaveformData& run, int plotType, int point, double& x) {
  if (plotType < 0 || point < 0 || size_t(plotType) >= run.Records.size()) return false;
  const std::vector<TCSignal>& signals = run.Records[size_t(plotType)].Signals;
  if (signals.empty() || size_t(point) >= signals[0].Values.values.size()) return false;
  x = signals[0].Values.values[size_t(point)];
  return std::isfinite(x);
}

// Where the x axis is to end for a point at `x`: for the transient, the
// end of the analysis with "Full scale marching x-axis" on; otherwise, and
// for every other plot, the point itself. False without a setup to ask.
bool MarchingXEnd(const TCVelmoranthDoc& doc, int plotType, double x, double& xEnd) {
  if (doc.GetAnalysisSetup() == nullptr) return false;
  xEnd = x;
  if (plotType != kTransientPlot) return true;
  double upper = x;
  double lower = x;
  if (!doc.GetAnalysisAxisLimits(plotType, upper, lower)) return false;
  xEnd = std::isfinite(upper) ? upper : x;
  return true;
}

// `step` on every page of the schematic; a page's fault stays with the
// page, and the read and the other pages go on.
template <class Step>
void EachPage(const TCVelmoranthDoc& doc, Step&& step) {
  for (const auto& page : doc.GetManagers()) {
    if (page == nullptr) continue;
    try {
      step(*page);
    } catch (const std::exception&) {
    }
  }
}

}  // namespace

void TCDocumentReadServices::BeginPageGraphs(const TCOutputWaveformData& run, int plotType) {
  if (pageGraphsRun_ == run.RunIndex) return;
  pageGraphsRun_ = run.RunIndex;
  pageGraphsPlot_ = plotType;
  EachPage(doc_, [&](TCSchematicManager& page) { page.BeginMarchingGraphs(plotType, run.RunIndex); });
}

bool TCDocumentReadServices::PageGraphsShow(const TCOutputWaveformData& run, int plotType) const {
  return pageGraphsRun_ == run.RunIndex && pageGraphsPlot_ == plotType;
}

void TCDocumentReadServices::AdvancePageGraphs(const TCOutputWaveformData& run, int plotType, int point,
                                               double xEnd) {
  // A read of another plot is not the bound plot's: its x (a frequency, a
  // swept value) would stretch the graphs' axis.
  if (!PageGraphsShow(run, plotType)) return;
  EachPage(doc_, [&](TCSchematicManager& page) { page.AdvanceMarchingGraphs(point, xEnd); });
}

void TCDocumentReadServices::CatchUpPageGraphs(const TCOutputWaveformData& run, int plotType) {
  if (!PageGraphsShow(run, plotType)) return;
  EachPage(doc_, [](TCSchematicManager& page) { page.CatchUpMarchingGraphs(); });
}

void TCDocumentReadServices::StartMarchingDisplay(TCOutputWaveformData& run, int plotType, int point) {
  if (run.Owner.Get() == nullptr || plotType != kTransientPlot) return;
  // The point must be stored, and the schematic's setup there to scale by.
  double x = 0.0;
  if (!PointX(run, plotType, point, x) || doc_.GetAnalysisSetup() == nullptr) return;
  // The schematic's own graphs need no window.
  BeginPageGraphs(run, plotType);
  if (run.MarchingStarted != 0) return;
  TCMarchingDisplayLink* link = GetMarchingDisplayLink();
  if (link == nullptr) return;
  // The window's faults stay with the window: the read goes on.
  try {
    const bool mayOpen = !displayOpenTried_;
    displayOpenTried_ = true;
    TCMarchingDisplay* display = link->FindMarchingDisplay(doc_, mayOpen, testPoints_);
    if (display == nullptr) return;
    run.MarchingDocument = display;
    display->BeginMarchingWaveforms(run.RunIndex + 1, kTransientPlot);
    run.MarchingStarted = 1;
  } catch (const std::exception&) {
  }
}

void TCDocumentReadServices::UpdateMarchingDisplay(TCOutputWaveformData& run, int plotType, int point) {
  if (run.Owner.Get() == nullptr || plotType < 0 || point < 0) return;
  // No window was there at the tenth point: one opened since is taken up.
  if (run.MarchingStarted == 0) StartMarchingDisplay(run, plotType, point);
  double x = 0.0;
  double xEnd = 0.0;
  if (!PointX(run, plotType, point, x) || !MarchingXEnd(doc_, plotType, x, xEnd)) return;
  AdvancePageGraphs(run, plotType, point, xEnd);
  TCMarchingDisplay* display = run.MarchingStarted != 0 ? run.MarchingDocument.Get() : nullptr;
  if (display == nullptr) return;
  try {
    display->AdvanceMarchingWaveforms(run.RunIndex, plotType, xEnd);
  } catch (const std::exception&) {
  }
}

void TCDocumentReadServices::CatchUpMarchingDisplay(TCOutputWaveformData& run, int plotType) {
  if (plotType < 0) return;
  CatchUpPageGraphs(run, plotType);
  if (run.MarchingStarted == 0) return;
  TCMarchingDisplay* display = run.MarchingDocument.Get();
  if (display == nullptr) return;
  try {
    display->CatchUpMarchingWaveforms(run.RunIndex, plotType);
  } catch (const std::exception&) {
  }
}
