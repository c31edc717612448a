// Graphs on a page and the runs they show: plots added or replaced in
// place, graphs bound to a run's records, the graph's choices carried into
// the run, its labels and scale refreshed, and the live update while a run
// marches.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/font.h"
#include "foundation/font_settings.h"
#include "foundation/program_options_view.h"
#include "libraries/velmoranth_data_base.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/graph_waveform_hooks.h"
#include "schematic/page_drawing.h"
#include "schematic/records/point_helpers.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wait_cursor.h"

namespace {

constexpr int kGraphEntry = 2;
constexpr int32_t kCalculatorPlot = 12;
constexpr size_t kTitleLabel = 0;
constexpr size_t kDateLabel = 1;
constexpr size_t kPlotNameLabel = 2;
constexpr size_t kNameLabel = 3;

bool IsGraph(const TCSchematicObject& object) {
  return object.GetKind() == TCSchematicObjectData::kGraphObject;
}

// A size in page units as the record's 16-bit fields hold it; false for
// one they cannot hold (the caller then keeps what it had).
bool ToRecordSide(double value, int16_t& out) {
  const double side = std::trunc(value);
  if (!(side >= 1.0 && side <= std::numeric_limits<int16_t>::max())) return false;
  out = int16_t(side);
  return true;
}

// Binds each graph among `objects` that `take` accepts (readying it for the
// binding) to the runs, then hands it to `draw`: a finished run's binding
// and a marching one share the walk.
template <class Objects, class Take, class Draw>
void AttachAndDrawGraphs(const Objects& objects, TCWaveformDataRuns* runs, std::vector<TCSignal>* signalList,
                         int32_t first, int32_t last, Take&& take, Draw&& draw) {
  for (const auto& owner : objects) {
    if (!IsGraph(*owner) || !take(*owner)) continue;
    owner->AttachGraphRuns(runs, signalList, first, last);
    draw(*owner);
  }
}

// Page units a plot leaves on its left for the widest of the usual left
// axis texts in the graph font, with a letter's gap on either side.
int32_t LeftLabelRoom() {
  const vel::LogFont& font = vel::GetFontSettings().fonts[vel::FontSlot::Graphs];
  int32_t widest = 0;
  for (const char* text : {"Mag/Real", "-888.888m dB", "v(node99)"}) {
    widest = std::max(widest, GetScaledTextExtent(text, font, 1.0f).cx);
  }
  return widest + 2 * GetScaledTextExtent("W", font, 1.0f).cx;
}

// The record header of the graph's plot type in `run`; null without one.
TCOutputWaveformDataHeader* RunHeaderFor(TCOutputWaveformData* run, const TCSchematicObject& graph) {
  if (run == nullptr || !graph.record.waveformHeader) return nullptr;
  const int at = run->FindRecord(graph.record.waveformHeader->PlotType);
  return at < 0 ? nullptr : &run->Records[size_t(at)].Header;
}

}  // namespace

void TCSchematicManager::DrawGraphOnView(TCSchematicObject& graph) {
  if (!HasLiveView()) return;
  vel::BorrowedSurface surface(pageCanvas_);
  if (surface.Get() == nullptr) return;
  const vel::Point at = graph.GetScreenPosition();
  graph.DrawWithParts(surface.Get(), at.x, at.y, false);
}

bool TCSchematicManager::AddOrUpdateGraph(TCOutputWaveformDataHeader* header) {
  if (!HasLiveView() || header == nullptr) return false;
  header->RunsLink = runData_;
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  TCSchematicObjectData record = library.BuiltinEntryAt(kGraphEntry);
  record.objectKind = TCSchematicObjectData::kGraphObject;
  auto graph = std::make_unique<TCSchematicObject>();
  graph->symbolEditor = symbolEditorPage_ ? 1 : 0;
  graph->objectKind = TCSchematicObjectData::kGraphObject;
  record.waveformHeader = std::make_unique<TCOutputWaveformDataHeader>();
  record.waveformHeader->PlotType = header->PlotType;
  const vel::WaitCursor wait;
  const float zoom = GetZoom();

  const int32_t existing = IndexOfGraphNamed(GetActiveGraphName());
  if (existing < 0) {
    double width = record.width;
    double height = record.height;
    // On a page with nothing on it yet the graph is the page: it keeps its
    // size on screen whatever the zoom.
    if (GetProgramOptionsView().autoDisplayGraphs && settings_.objects.empty()) {
      width /= zoom;
      height /= zoom;
    }
    if (!ToRecordSide(width, record.width) || !ToRecordSide(height, record.height)) return false;
    if (record.LabelCount() <= kNameLabel) record.SetLabelCount(kNameLabel + 1);
    record.LabelAt(kTitleLabel).text = header->GraphTitle;
    record.SetGraphTexts(*header);
    record.LabelAt(kNameLabel).text = GetActiveGraphName();
    const vel::PageDrawSettings& draw = vel::GetPageDrawSettings();
    if (draw.drawWaveformBorder == 0) {
      record.secondPoint.y = vel::SaturateToInt32(int64_t(record.secondPoint.y) - draw.graphOffset);
    }
    // The plot stands far enough from the page's left edge for the value
    // labels of its left axis and their captions.
    record.secondPoint.x = std::max(record.secondPoint.x, LeftLabelRoom());
    record.waveformHeader->Copy(*header);
    if (!graph->CreateFromRecord(nullptr, record, zoom)) return false;
    library.SizeWaveformEntry(record.width, record.height);
    graph->SetPageNumber(GetPageNumber());
    graph->DrawWithParts(nullptr, vel::ScaleCoordinate(record.secondPoint.x, zoom),
                         vel::ScaleCoordinate(record.secondPoint.y, zoom), false);
    TCSchematicObject& added = AppendObject(std::move(graph));
    added.Deselect();
    DrawGraphOnView(added);
    const int32_t index = IndexOfObject(&added);
    SetActiveGraph(index);
    currentObject_ = &added;
  } else {
    TCSchematicObject& old = *settings_.objects[size_t(existing)];
    record = old.record;
    if (!record.waveformHeader) record.waveformHeader = std::make_unique<TCOutputWaveformDataHeader>();
    // A calculator graph keeps its own settings and trace choice.
    if (record.waveformHeader->PlotType != kCalculatorPlot) record.waveformHeader->Copy(*header);
    if (record.LabelCount() > kPlotNameLabel) record.SetGraphTexts(*header);
    if (!graph->CreateFromRecord(nullptr, record, zoom)) return false;
    // The built-in entry keeps page units, like every new graph's record:
    // handing it the screen size would shrink or grow later graphs with
    // the zoom of the page that last replaced one.
    library.SizeWaveformEntry(record.width, record.height);
    graph->SetPageNumber(GetPageNumber());
    const vel::Point at = old.GetScreenPosition();
    std::unique_ptr<TCSchematicObject> replaced = DetachObject(size_t(existing));
    auto& objects = settings_.objects;
    objects.insert(objects.begin() + existing, std::move(graph));
    TCSchematicObject& fresh = *objects[size_t(existing)];
    fresh.DrawWithParts(nullptr, at.x, at.y, false);
    fresh.Deselect();
    DrawGraphOnView(fresh);
    SetActiveGraph(existing);
  }
  Redraw();
  return true;
}

void TCSchematicManager::BindGraphsToRun(TCOutputWaveformData& run, bool runChoosesTraces) {
  const float zoom = GetZoom();
  for (const auto& owner : settings_.objects) {
    TCSchematicObject& graph = *owner;
    if (!IsGraph(graph) || !graph.record.waveformHeader) continue;
    TCOutputWaveformDataHeader& header = *graph.record.waveformHeader;
    const int at = run.FindRecord(header.PlotType);
    if (at < 0) continue;
    TCOutputWaveformDataRecord& record = run.Records[size_t(at)];
    record.BindHeader();
    header.Signals = record.Header.Signals;
    header.RunsLink = runData_;
    // The axis titles are the run's: its date and plot name.
    if (graph.record.LabelCount() > kPlotNameLabel) {
      SetLabelText(graph, kPlotNameLabel, record.Header.PlotName);
      SetLabelText(graph, kDateLabel, record.Header.GraphHint);
    }
    // A graph read from a file keeps no trace list of its own: the run's
    // display modes, read with it, choose the traces.
    if (!runChoosesTraces) ApplyGraphSignalsToRun(graph);
    else if (runData_->GetRunCount() == 1) header.RebuildDisplayedSignals();
    else runData_->RebuildDisplayedSignalsAllRuns(header);
    graph.RescaleGraph(zoom, false);
    DrawGraphOnView(graph);
  }
}

void TCSchematicManager::AttachRunsToGraphsByName(TCOutputWaveformData* run) {
  if (run == nullptr || runData_ == nullptr) return;
  BindGraphsToRun(*run, true);
}

bool TCSchematicManager::AttachRunsToGraphs(TCOutputWaveformData* run,
                                            const std::vector<TCTestPointData>& testPoints) {
  if (!HasLiveView() || run == nullptr || runData_ == nullptr) return false;
  {
    const vel::WaitCursor wait;
    // The calculator's results are never stored: they are computed again
    // for the graphs that show them. Runs whose records cannot hold a
    // calculator plot leave it empty; the other graphs still bind.
    try {
      runData_->ApplyMathFunctions();
    } catch (const std::invalid_argument&) {
    }
    BindGraphsToRun(*run);
    SelectSignalsInGraphs(testPoints);
  }
  Redraw();
  return true;
}

void TCSchematicManager::ApplyGraphSignalsToRun(TCSchematicObject& graph) {
  if (runData_ == nullptr || runData_->GetRunCount() != 1) return;
  TCOutputWaveformDataHeader* target = RunHeaderFor(runData_->GetRun(0), graph);
  if (target == nullptr) return;
  target->ApplyDisplayedSignals(*graph.record.waveformHeader);
}

void TCSchematicManager::StoreGraphSizeInRuns(TCSchematicObject& graph) {
  if (runData_ == nullptr || runData_->GetRunCount() != 1 || &graph == lastSizedGraph_) return;
  if (!graph.record.waveformHeader) return;
  const TCOutputWaveformDataHeader& header = *graph.record.waveformHeader;
  ApplyGraphSignalsToRun(graph);
  if (TCOutputWaveformDataHeader* target = RunHeaderFor(runData_->GetRun(0), graph)) {
    target->FloatingCursorPositions = header.FloatingCursorPositions;
  }
  runData_->SetGraphSizeAllRuns(graph.record.width, graph.record.height, header.PlotType,
                                double(GetZoom()));
  lastSizedGraph_ = &graph;
}

void TCSchematicManager::RefreshGraphLabels(TCSchematicObject& graph) {
  if (runData_ == nullptr || !graph.record.waveformHeader || !HasLiveView()) return;
  {
    vel::BorrowedSurface surface(pageCanvas_);
    if (surface.Get() != nullptr) graph.EraseWithParts(surface.Get(), false);
  }
  ApplyGraphSignalsToRun(graph);
  graph.BuildGraphLabels();
  DrawGraphOnView(graph);
}

void TCSchematicManager::RedrawActiveGraph() {
  TCSchematicObject* graph = FindGraphByName(GetActiveGraphName());
  if (graph == nullptr || !graph->record.waveformHeader || !HasLiveView()) return;
  {
    vel::BorrowedSurface surface(pageCanvas_);
    if (surface.Get() != nullptr) graph->EraseWithParts(surface.Get(), false);
  }
  graph->RescaleGraph(graph->zoom, true);
  DrawGraphOnView(*graph);
}

void TCSchematicManager::AutoScaleActiveGraph() {
  TCSchematicObject* graph = FindGraphByName(GetActiveGraphName());
  if (graph != nullptr) graph->ResetGraphView();
  RedrawActiveGraph();
  ClearHoverMark();
  Redraw();
}

void TCSchematicManager::UpdateGraphData(TCWaveformDataRuns* runs, std::vector<TCSignal>* signalList,
                                         int32_t first, int32_t last) {
  AttachAndDrawGraphs(
      settings_.objects, runs, signalList, first, last, [](TCSchematicObject&) { return true; },
      [this](TCSchematicObject& graph) { DrawGraphOnView(graph); });
}

void TCSchematicManager::BeginMarchingGraphs(int32_t plotType, int32_t marchingRun) {
  if (runData_ == nullptr || plotType < 0) return;
  TCOutputWaveformData* first = runData_->GetRun(0);
  if (first == nullptr) return;
  const int at = first->FindRecord(plotType);
  if (at < 0 || size_t(at) >= first->Records.size()) return;
  std::vector<TCSignal>* signals = &first->Records[size_t(at)].Signals;
  // The graph keeps the traces it was showing, and its automatic axes fit
  // the new run's first points, as when a finished run is bound to it; the
  // marching draws stretch them as the run grows. The run being read takes
  // the graph's trace choice however many runs the list has: a later
  // launch draws the traces the first drew.
  const auto take = [&](TCSchematicObject& graph) {
    if (!graph.record.waveformHeader || graph.record.waveformHeader->PlotType != plotType) return false;
    if (TCOutputWaveformDataHeader* target = RunHeaderFor(runData_->GetRun(marchingRun), graph)) {
      target->ApplyDisplayedSignals(*graph.record.waveformHeader);
    }
    return true;
  };
  AttachAndDrawGraphs(settings_.objects, runData_, signals, plotType, marchingRun, take,
                      [&](TCSchematicObject& graph) {
                        graph.RescaleGraph(GetZoom(), false);
                        DrawGraphOnView(graph);
                      });
}

void TCSchematicManager::AdvanceMarchingGraphs(int32_t point, double xEnd) {
  if (!HasLiveView()) return;
  vel::BorrowedSurface surface(pageCanvas_);
  for (const auto& owner : settings_.objects) {
    if (IsGraph(*owner)) owner->DrawGraph(surface.Get(), point, xEnd);
  }
}

void TCSchematicManager::CatchUpMarchingGraphs() {
  const vel::GraphWaveformHooks* hooks = vel::GetGraphWaveformHooks();
  if (hooks == nullptr) return;
  bool caughtUp = false;
  for (const auto& owner : settings_.objects) {
    if (IsGraph(*owner)) caughtUp = hooks->CatchUpGraph(*owner, nullptr) || caughtUp;
  }
  if (caughtUp) Redraw();
}
