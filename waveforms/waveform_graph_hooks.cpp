#include "waveforms/waveform_graph_hooks.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "libraries/velmoranth_data_base.h"
#include "platform/draw_context.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/records/test_point_data.h"
#include "schematic/schematic_object.h"
#include "waveforms/floating_cursor.h"
#include "waveforms/graph_axis_labels.h"
#include "waveforms/graph_grid.h"
#include "waveforms/graph_traces.h"

namespace vel {

namespace {

constexpr int kGraphEntry = 2;
constexpr int32_t kSmallestSide = 16;
constexpr int kNoisePlot = 2;
constexpr int kIntegratedNoisePlot = 14;
// Frame lines are split below the drawing's line limit.
constexpr int64_t kFramePiece = TCLineData::kMaxLineSteps - 95;

bool IsGraph(const TCSchematicObject& object) {
  return object.GetKind() == TCSchematicObjectData::kGraphObject && object.record.waveformHeader;
}

// Scaled to the zoom, in pieces the drawing will rasterise.
std::vector<TCLineData> ScaledFrame(const std::vector<TCLineData>& grid, float zoom) {
  std::vector<TCLineData> out;
  out.reserve(grid.size());
  for (TCLineData line : grid) {
    line.ScaleEnds(zoom);
    const Point a = line.first, b = line.second;
    const int64_t steps = std::max(std::llabs(int64_t(b.x) - a.x), std::llabs(int64_t(b.y) - a.y));
    const int64_t pieces = steps / kFramePiece + 1;
    for (int64_t k = 0; k < pieces; ++k) {
      auto at = [&](int64_t j) {
        return Point(int32_t(a.x + (int64_t(b.x) - a.x) * j / pieces),
                     int32_t(a.y + (int64_t(b.y) - a.y) * j / pieces));
      };
      out.push_back(TCLineData::Line(at(k), at(k + 1)));
    }
  }
  return out;
}

float PerDecade(const std::vector<TCSignal>& signals, int32_t index, bool phase, float fallback) {
  if (index < 0 || size_t(index) >= signals.size()) return fallback;
  const TCSignal& s = signals[size_t(index)];
  return float(phase ? s.PhasePixelScale : s.MagnitudePixelScale);
}

void RebuildLists(TCOutputWaveformDataHeader& header, TCWaveformDataRuns& runs) {
  if (runs.GetRunCount() == 1) header.RebuildDisplayedSignals();
  else runs.RebuildDisplayedSignalsAllRuns(header);
}

void Rescale(TCSchematicObject& graph, OptionalXWindow xWindow = std::nullopt) {
  graph.RescaleGraph(graph.zoom, false, xWindow);
}

// A marching x axis that must grow reaches this many times the data's
// span, so that it is rescaled a few times in a run, not at every tick.
constexpr double kMarchingXGrowth = 2.0;

// The least and greatest x value of a marching run, found once per rescale.
struct XExtent {
  bool any = false;
  double low = 0.0;
  double high = 0.0;
};

// Values that are no number are passed over.
XExtent ExtentOf(const TCXArray& values) {
  const auto range = values.Range();
  if (!range) return {};
  return {true, range->first, range->second};
}

// The end of the window a marching run's automatic x axis is shown over:
// at least `xEnd`; an axis the data have passed grows by a factor of the
// data's span; one they have not passed keeps its end.
double MarchingWindowEnd(const TCOutputWaveformDataHeader& header, const XExtent& x, double xEnd) {
  if (!std::isfinite(xEnd) || !x.any) return xEnd;
  if (!std::isfinite(header.XMax) || !(header.XMax > x.low)) return xEnd;
  if (x.high > header.XMax) return std::max(xEnd, x.low + kMarchingXGrowth * (x.high - x.low));
  return std::max(xEnd, header.XMax);
}

// A rescale whose automatic x axis runs from the data's start to at least
// `xEnd` (a marching run shown over its whole window). The range goes down
// the rescale as an argument: neither the settings nor the stored data are
// written for it.
void RescaleReaching(TCSchematicObject& graph, const XExtent& x, double xEnd) {
  TCOutputWaveformDataHeader& header = *graph.record.waveformHeader;
  if (!std::isfinite(xEnd) || !x.any || header.XManualScale != 0 || header.XLogarithmic != 0) {
    Rescale(graph);
    return;
  }
  // Data that have reached the end are still shown over the same window.
  if (!(xEnd >= x.high) || !(xEnd > x.low)) {
    Rescale(graph);
    return;
  }
  Rescale(graph, XAxisWindow{x.low, xEnd});
}

// The signal a probed node names in a record's signals (the node's own
// name or its voltage); -1 when absent.
int FindProbedName(const TCOutputWaveformDataHeader& header, const std::string& name) {
  int found = header.FindSignal(name);
  if (found < 0 && !name.empty()) found = header.FindSignal("v(" + name + ")");
  return found;
}

}  // namespace

// The resize handle sits this many drawing units in from the right edge.
constexpr float kGraphHandleInset = 16.0f;

bool ResizeWaveformGraph(TCSchematicObject& graph, OptionalXWindow xWindow) {
  TCOutputWaveformDataHeader* header = graph.record.waveformHeader.get();
  if (header == nullptr) return false;
  if (graph.record.width < kSmallestSide || graph.record.height < kSmallestSide) return false;
  int16_t w = graph.record.width;
  int16_t h = graph.record.height;
  if (header->PlotType == kNoisePlot || header->PlotType == kIntegratedNoisePlot) {
    w = int16_t(std::min(w + 4, 0x7FFF));
    h = int16_t(std::min(h + 8, 0x7FFF));
  }
  // The graph's settings and the first run's record of its plot both
  // steer the scale: both are fitted to the window.
  header->SetGraphSize(w, h, xWindow);
  const float zoom = graph.zoom > 0.0f ? graph.zoom : 1.0f;
  if (TCWaveformDataRuns* runs = header->RunsLink.Get()) {
    runs->SetGraphSizeAllRuns(w, h, header->PlotType, double(zoom), xWindow);
  }
  graph.record.width = w;
  graph.record.height = h;
  // The name beside the plot follows its right edge, clear of the title.
  graph.record.AnchorGraphSideLabels();
  // The built-in graph entry follows the size; without a built-in table
  // (a bare page) there is none to follow.
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  // The hidden resize handle stays at the bottom-right corner, where a
  // new graph of this size has it.
  if (!graph.record.pins.empty()) {
    graph.record.pins[0].firstPoint = {int32_t(float(w) - kGraphHandleInset * library.drawingScale), h};
  }
  const TCSchematicObjectData* entry = library.BuiltinEntry(kGraphEntry);
  const int16_t savedWidth = entry != nullptr ? entry->width : w;
  const int16_t savedHeight = entry != nullptr ? entry->height : h;
  auto sizeEntry = [&](int32_t ew, int32_t eh) {
    if (entry == nullptr) return;
    try {
      library.SizeWaveformEntry(ew, eh);
    } catch (const std::exception&) {
    }
  };
  sizeEntry(w, h);
  const std::vector<TCSignal>* signals = header->Signals.Get();
  const std::vector<TCSignal> none;
  const std::vector<TCSignal>& list = signals != nullptr ? *signals : none;
  float xPerDecade = 100.0f;
  if (header->XAxisSignal >= 0 && size_t(header->XAxisSignal) < list.size()) {
    const TCSignal& x = list[size_t(header->XAxisSignal)];
    xPerDecade = float(x.XFromImaginary ? x.PhasePixelScale : x.MagnitudePixelScale);
  }
  const float magnitude = PerDecade(list, header->MagnitudeAxisSignal, false, xPerDecade);
  const float phase = PerDecade(list, header->PhaseAxisSignal, true, magnitude);
  const std::vector<TCLineData> grid = BuildGraphGrid(*header, w, h, zoom, xPerDecade, magnitude, phase);
  const int64_t imageWidth = int64_t(float(w) * zoom);
  const int64_t imageHeight = int64_t(float(h) * zoom);
  if (imageWidth <= 0 || imageHeight <= 0 || imageWidth > 0xFFFF || imageHeight > 0xFFFF) {
    sizeEntry(savedWidth, savedHeight);
    return false;
  }
  graph.CreateVector(ScaledFrame(grid, zoom), int32_t(imageWidth), int32_t(imageHeight),
                     header->Colour1, header->Colour2, header->Colour3);
  graph.firstTraceLine = int32_t(graph.vectorLines.size());
  graph.graphWidth = w;
  graph.graphHeight = h;
  BuildGraphLabels(graph);
  return true;
}

bool WaveformGraphHooks::ResizeGraph(TCSchematicObject& graph, OptionalXWindow xWindow) const {
  if (!IsGraph(graph)) return false;
  bool resized = false;
  try {
    resized = ResizeWaveformGraph(graph, xWindow);
  } catch (const std::exception&) {
    // An element a file left out: the graph keeps what it had.
  }
  // A full rescale follows: traces start over.
  Marching& state = marching_[&graph];
  state.resume.clear();
  state.tested.clear();
  state.frameRebuilt = true;
  return resized;
}

void WaveformGraphHooks::BuildGraphTraces(TCSchematicObject& graph, bool keep) const {
  if (!IsGraph(graph)) return;
  Marching& state = marching_[&graph];
  if (state.standing) {
    try {
      BuildAfterMarchingRescale(graph, state);
    } catch (const std::exception&) {
    }
    return;
  }
  // Only traces that still stand can be appended to: after a new frame
  // (which dropped every trace line) or without resume points every run
  // is built in full.
  const bool full = !keep || state.run < 0 || state.resume.empty() || state.frameRebuilt;
  const int32_t m = full ? 0 : state.run + 1;
  state.frameRebuilt = false;
  try {
    vel::BuildGraphTraces(graph, m, state.resume, nullptr, &state.scans);
  } catch (const std::exception&) {
  }
}

void WaveformGraphHooks::BuildGraphLabels(TCSchematicObject& graph) const {
  if (!IsGraph(graph)) return;
  try {
    vel::BuildGraphLabels(graph);
  } catch (const std::exception&) {
    // A label that cannot be built keeps its old text.
  }
}

void WaveformGraphHooks::AttachGraphRuns(TCSchematicObject& graph, TCWaveformDataRuns* runs,
                                         std::vector<TCSignal>* signals, int32_t /*first*/,
                                         int32_t last) const {
  if (!IsGraph(graph)) return;
  try {
    AttachRuns(graph, runs, signals, last);
  } catch (const std::exception&) {
    // A run that cannot be shown leaves the graph without traces.
  }
}

void WaveformGraphHooks::AttachRuns(TCSchematicObject& graph, TCWaveformDataRuns* runs,
                                    std::vector<TCSignal>* signals, int32_t last) const {
  TCOutputWaveformDataHeader& header = *graph.record.waveformHeader;
  header.RunsLink = runs;
  if (runs != nullptr && signals != nullptr) {
    // The signal list is a record's own: link it as that record's part.
    for (int i = 0; i < runs->GetRunCount(); ++i) {
      TCOutputWaveformData* run = runs->GetRun(i);
      if (run == nullptr) continue;
      for (TCOutputWaveformDataRecord& record : run->Records) {
        if (&record.Signals == signals) header.Signals = record.Header.Signals;
      }
    }
  }
  graph.AttachWaveform(runs, &header, header.PlotType);
  if (runs == nullptr || runs->GetRunCount() == 0 || header.Signals.Get() == nullptr) return;
  RebuildLists(header, *runs);
  const size_t start = size_t(std::max(graph.firstTraceLine, 0));
  for (size_t i = start; start != 0 && i < graph.vectorLines.size(); ++i) {
    graph.vectorLines[i] = TCLineData();
  }
  Marching& state = marching_[&graph];
  state.run = last >= 0 ? last : -1;
  state.resume.clear();
  state.tested.clear();
  vel::BuildGraphTraces(graph, 0, state.resume, nullptr, &state.scans);
}

void WaveformGraphHooks::BuildAfterMarchingRescale(TCSchematicObject& graph, Marching& state) const {
  StandingTraces standing = std::move(*state.standing);
  state.standing.reset();
  state.frameRebuilt = false;
  state.resume.clear();
  const size_t first = size_t(std::max(graph.firstTraceLine, 0));
  if (graph.vectorLines.size() < first) return;
  const std::map<size_t, TraceMapping> now = TraceMappings(graph);
  for (const auto& [line, mapping] : standing.mappings) {
    const size_t k = line - standing.firstLine;
    const auto resume = standing.resume.find(line);
    const auto same = now.find(first + k);
    if (k >= standing.lines.size() || resume == standing.resume.end() || same == now.end() ||
        !(same->second == mapping)) {
      continue;
    }
    if (graph.vectorLines.size() <= first + k) graph.vectorLines.resize(first + k + 1);
    graph.vectorLines[first + k] = std::move(standing.lines[k]);
    state.resume[first + k] = resume->second;
  }
  // Every tick draws all the run has written: a monotonic trace costs its
  // pixel columns, not its points, so no share of them waits for later.
  vel::BuildGraphTraces(graph, kResumeEveryRun, state.resume, nullptr, &state.scans);
}

bool WaveformGraphHooks::DrawGraph(TCSchematicObject& graph, DrawContext* context,
                                   int32_t /*point*/, double xEnd) const {
  if (!IsGraph(graph)) return false;
  try {
    marching_[&graph].xEnd = xEnd;
    return March(graph, context, xEnd);
  } catch (const std::exception&) {
    return false;
  }
}

bool WaveformGraphHooks::CatchUpGraph(TCSchematicObject& graph, DrawContext* context) const {
  if (!IsGraph(graph)) return false;
  const auto found = marching_.find(&graph);
  if (found == marching_.end() || found->second.run < 0) return false;
  Marching& state = found->second;
  try {
    return March(graph, context, state.xEnd);
  } catch (const std::exception&) {
    return false;
  }
}

bool WaveformGraphHooks::March(TCSchematicObject& graph, DrawContext* context, double xEnd) const {
  TCOutputWaveformDataHeader& header = *graph.record.waveformHeader;
  TCWaveformDataRuns* runs = header.RunsLink.Get();
  Marching& state = marching_[&graph];
  if (runs == nullptr || state.run < 0 || state.run >= runs->GetRunCount()) {
    // No run marches (any more): later builds are full ones.
    state.run = -1;
    return true;
  }
  // New points beyond the axes call for a full rescale; inside them the
  // traces only grow.
  TCOutputWaveformDataHeader* run = runs->GetRunRecordHeader(&header, state.run);
  std::vector<TCSignal>* signals = run != nullptr ? run->Signals.Get() : nullptr;
  if (signals == nullptr || header.XAxisSignal < 0 || size_t(header.XAxisSignal) >= signals->size()) {
    return true;
  }
  const TCSignal& x = (*signals)[size_t(header.XAxisSignal)];
  const size_t n = x.Values.Size();
  size_t from = n;
  for (const auto& [line, resume] : state.resume) from = std::min(from, resume);
  if (state.resume.empty()) from = 0;
  const float z = graph.zoom > 0.0f ? graph.zoom : 1.0f;
  const int32_t ws = int32_t(float(graph.record.width) * z);
  const int32_t hs = int32_t(float(graph.record.height) * z);
  const std::vector<TCDisplayedSignals>& list =
      runs->GetRunCount() == 1 ? header.DisplayedSignals : run->DisplayedSignals;
  // An automatic x axis that stops short of the window the run is shown
  // over (its whole analysis, with full-scale marching) is stretched to
  // it, whether or not a point lies outside yet. The axis ends on a whole
  // pixel: one short of the window by less than a pixel has reached it
  // (else every read would rescale).
  double slack = std::isfinite(xEnd) ? std::fabs(xEnd) * 1e-9 : 0.0;
  const double pixel = ws > 0 ? (header.XMax - header.XMin) / double(ws) : 0.0;
  if (std::isfinite(xEnd) && std::isfinite(pixel) && pixel > slack) slack = pixel;
  bool outside = std::isfinite(xEnd) && header.XManualScale == 0 && header.XLogarithmic == 0 &&
                 header.XMax < xEnd - slack;
  // A rescale never moves a manual x axis: points beside it call for none.
  const bool xAutomatic = header.XManualScale == 0;
  // The points an entry's last test found inside, under the same mapping,
  // are not tested again: after a rescale the traces
  // catch up over several ticks, and only the points read since need it.
  if (state.tested.size() != list.size()) state.tested.assign(list.size(), TestedPoints{});
  for (size_t e = 0; e < list.size() && !outside; ++e) {
    const TCDisplayedSignals& entry = list[e];
    if (entry.SignalIndex < 0 || size_t(entry.SignalIndex) >= signals->size()) continue;
    const TCSignal& y = (*signals)[size_t(entry.SignalIndex)];
    TestedPoints now;
    now.mapping = SignalMapping(header, x, y, entry.DisplayKind);
    now.mapping.run = state.run;
    now.mapping.signal = entry.SignalIndex;
    now.mapping.plotWidth = ws;
    now.mapping.plotHeight = hs;
    now.xAutomatic = xAutomatic;
    TestedPoints& before = state.tested[e];
    const bool same = before.SameTest(now) && before.count <= n;
    outside = AnyPointOutsidePlot(now.mapping, x, y, same ? std::max(from, before.count) : from, n, ws, hs,
                                  xAutomatic);
    // The last point is looked at again, as the trace's next build starts
    // from it.
    now.count = n > 0 ? n - 1 : 0;
    before = outside ? TestedPoints{} : now;
  }
  if (outside) {
    state.tested.clear();
    graph.EraseWithParts(context, false);
    // The rescale's build takes back every trace whose mapping it left
    // alone, whether it ends or throws.
    StandingTraces standing;
    standing.firstLine = size_t(std::max(graph.firstTraceLine, 0));
    if (graph.vectorLines.size() > standing.firstLine) {
      standing.lines.assign(graph.vectorLines.begin() + std::ptrdiff_t(standing.firstLine), graph.vectorLines.end());
    }
    standing.mappings = TraceMappings(graph);
    standing.resume = state.resume;
    state.standing = std::move(standing);
    struct Forget {
      Marching& state;
      ~Forget() { state.standing.reset(); }
    } forget{state};
    const XExtent extent = ExtentOf(x.Values);
    RescaleReaching(graph, extent, MarchingWindowEnd(header, extent, xEnd));
    const Point at = graph.GetScreenPosition();
    graph.DrawWithParts(context, at.x, at.y, false);
    return true;
  }
  if (!vel::BuildGraphTraces(graph, state.run + 1, state.resume, nullptr, &state.scans)) {
    return false;
  }
  const Point at = graph.GetScreenPosition();
  graph.DrawVectorLines(context, at.x, at.y, true);
  return true;
}

void WaveformGraphHooks::SetGraphRect(TCSchematicObject& graph, const Rect& rect) const {
  if (!IsGraph(graph)) return;
  try {
    ZoomTo(graph, rect);
  } catch (const std::exception&) {
  }
}

void WaveformGraphHooks::ZoomTo(TCSchematicObject& graph, const Rect& rect) const {
  TCOutputWaveformDataHeader& header = *graph.record.waveformHeader;
  TCWaveformDataRuns* runs = header.RunsLink.Get();
  if (runs == nullptr) return;
  TCOutputWaveformDataHeader* first = runs->GetRunRecordHeader(&header, 0);
  if (first == nullptr) return;
  const Point origin = PlotOrigin(graph);
  const float z = graph.zoom > 0.0f ? graph.zoom : 1.0f;
  const int32_t hs = int32_t(float(graph.record.height) * z);
  const int left = rect.left - origin.x, right = rect.right - origin.x;
  const int top = hs - (rect.top - origin.y), bottom = hs - (rect.bottom - origin.y);
  // A click is no zoom: nothing changes.
  if (!header.SetGraphRect(left, top, right, bottom)) return;
  header.SetGraphRectAllRuns(left, top, right, bottom);
  Rescale(graph);
}

void WaveformGraphHooks::ClearGraphSignals(TCSchematicObject& graph) const {
  if (!IsGraph(graph)) return;
  try {
    ClearSignals(graph);
  } catch (const std::exception&) {
  }
}

void WaveformGraphHooks::ClearSignals(TCSchematicObject& graph) const {
  TCOutputWaveformDataHeader& header = *graph.record.waveformHeader;
  TCWaveformDataRuns* runs = header.RunsLink.Get();
  if (runs == nullptr || header.Signals.Get() == nullptr || runs->GetRunCount() == 0) return;
  if (!runs->ClearSignalSelectionAllRuns(header)) return;
  RebuildLists(header, *runs);
  Rescale(graph);
}

bool WaveformGraphHooks::SelectGraphSignal(TCSchematicObject& graph,
                                           const TCTestPointData& probe) const {
  if (!IsGraph(graph)) return false;
  try {
    return SelectSignal(graph, probe);
  } catch (const std::exception&) {
    return false;
  }
}

bool WaveformGraphHooks::SelectSignal(TCSchematicObject& graph, const TCTestPointData& probe) const {
  TCOutputWaveformDataHeader& header = *graph.record.waveformHeader;
  TCWaveformDataRuns* runs = header.RunsLink.Get();
  if (runs == nullptr || header.Signals.Get() == nullptr || runs->GetRunCount() == 0) return false;
  // A probe is a selection request: the node to show with its code, the
  // node to hide (a Shift click, a probe moved away) with its own.
  TCSignalSelectCommand command;
  command.ShowName = probe.firstName;
  command.ShowCode = probe.value1;
  command.HideName = probe.secondName;
  command.HideCode = probe.value2;
  command.ShowIndex = probe.firstName.empty() ? -1 : FindProbedName(header, probe.firstName);
  command.HideIndex = probe.secondName.empty() ? -1 : FindProbedName(header, probe.secondName);
  // A node the plot does not hold changes nothing, and costs no rescale.
  if (command.ShowIndex < 0 && command.HideIndex < 0) return false;
  if (!runs->SelectSignalAllRuns(&header, command)) return false;
  runs->RebuildDisplayedSignalsAllRuns(header);
  Rescale(graph);
  return true;
}

bool WaveformGraphHooks::SetGraphSignalColour(TCSchematicObject& graph,
                                              const TCTestPointData& probe) const {
  if (!IsGraph(graph)) return false;
  try {
    return SetSignalColour(graph, probe);
  } catch (const std::exception&) {
    return false;
  }
}

bool WaveformGraphHooks::SetSignalColour(TCSchematicObject& graph,
                                         const TCTestPointData& probe) const {
  TCOutputWaveformDataHeader& header = *graph.record.waveformHeader;
  TCWaveformDataRuns* runs = header.RunsLink.Get();
  if (runs == nullptr || header.Signals.Get() == nullptr || runs->GetRunCount() == 0) return false;
  const int index = FindProbedName(header, probe.firstName);
  if (index < 0) return false;
  TCSignalColourCommand command;
  command.SignalName = (*header.Signals.Get())[size_t(index)].Name;
  command.Colour = Color(uint32_t(probe.value2));
  // The request names the run the trace was picked in, not an axis: the
  // signal's traces on both axes take the colour.
  command.Axis = 0;
  if (!runs->SetSignalColourAllRuns(&header, command)) return false;
  command.Axis = 2;
  runs->SetSignalColourAllRuns(&header, command);
  Rescale(graph);
  return true;
}

bool WaveformGraphHooks::UpdateFloatingCursors(TCSchematicObject& graph, Point point,
                                               TCFloatingCursorData& cursor, bool select) const {
  if (!IsGraph(graph)) return false;
  try {
    return vel::UpdateFloatingCursors(graph, cursor, point, select);
  } catch (const std::exception&) {
    return false;
  }
}

int32_t WaveformTraceSource::RunCount(const TCWaveformDataRuns& runs) const {
  return runs.GetRunCount();
}

bool WaveformTraceSource::HasRun(const TCWaveformDataRuns& runs, int32_t run) const {
  return runs.GetRun(run) != nullptr;
}

int32_t WaveformTraceSource::PlotEntryCount(const TCWaveformDataRuns& runs, int32_t run) const {
  const TCOutputWaveformData* data = runs.GetRun(run);
  return data == nullptr ? 0 : int32_t(TCOutputWaveformData::kRecordSlots);
}

const TCOutputWaveformDataHeader* WaveformTraceSource::PlotEntrySettings(
    const TCWaveformDataRuns& runs, int32_t run, int32_t entry) const {
  const TCOutputWaveformData* data = runs.GetRun(run);
  if (data == nullptr) return nullptr;
  const int slot = data->FindRecord(entry);
  if (slot < 0 || size_t(slot) >= data->Records.size()) return nullptr;
  return &data->Records[size_t(slot)].Header;
}

std::optional<TraceColours> WaveformTraceSource::DisplayColours(
    const TCDisplayedSignals& signal) const {
  if (signal.Signal == nullptr) return std::nullopt;
  const TCSignal& s = *signal.Signal;
  return TraceColours{ColorTriple{s.MagnitudeColour, s.MagnitudeColour2, s.MagnitudeColour3},
                      ColorTriple{s.PhaseColour, s.PhaseColour2, s.PhaseColour3}};
}

bool WaveformTraceSource::RunsAway(const TCWaveformDataRuns& runs) const { return runs.ReadElsewhere(); }

void InstallWaveformGraphs() {
  // Taken away again as the program's statics go at exit, so that objects
  // outliving them (the clipboard's held page, made earlier) find no hooks
  // instead of hooks that are gone.
  struct Installed {
    WaveformGraphHooks hooks;
    WaveformTraceSource source;
    ~Installed() {
      if (GetGraphWaveformHooks() == &hooks) InstallGraphWaveformHooks(nullptr);
      if (GetGraphTraceSource() == &source) InstallGraphTraceSource(nullptr);
    }
  };
  static const Installed installed;
  InstallGraphWaveformHooks(&installed.hooks);
  InstallGraphTraceSource(&installed.source);
}

}  // namespace vel
