// Vector drawings: making them from line records, moving their rasterised
// points, painting them pixel by pixel, and the trace colours of graphs.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "results/model/output_waveform_data_header.h"
#include "schematic/records/graph_trace_source.h"
#include "schematic/records/tracked_rect.h"
#include "schematic/records/graphic_bitmap_vector_object.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/point_helpers.h"

namespace {

constexpr vel::Color kWhite{0xFFFFFF};
constexpr vel::Color kBlack{0x000000};

// Where a line's points end: its shown count, all points when that is 0,
// never more than it has.
size_t ShownEnd(const TCLineData& line) {
  const size_t count = line.points.size();
  if (line.shownCount <= 0) return count;
  return std::min(count, size_t(line.shownCount));
}

void LimitShownCount(TCLineData& line) {
  line.shownCount = std::min<int32_t>(line.shownCount, int32_t(line.points.size()));
}

// Pixels gathered for one surface and handed on a colour at a time: a
// change of colour, and the end, set those gathered so far in one call.
class PixelRun {
 public:
  explicit PixelRun(vel::DrawContext& context) : context_(context) { Pixels().clear(); }
  // What was not handed on by Flush is dropped (a drawing that failed).
  ~PixelRun() { Pixels().clear(); }
  PixelRun(const PixelRun&) = delete;
  PixelRun& operator=(const PixelRun&) = delete;

  // Where the pixels of `colour` go next.
  std::vector<vel::Point>& In(vel::Color colour) {
    if (colour != colour_) {
      Flush();
      colour_ = colour;
    }
    return Pixels();
  }
  void Flush() {
    std::vector<vel::Point>& pixels = Pixels();
    if (!pixels.empty()) context_.SetPixels(pixels, colour_);
    pixels.clear();
  }

 private:
  // One buffer per thread, kept: drawing never nests within a run.
  static std::vector<vel::Point>& Pixels() {
    thread_local std::vector<vel::Point> pixels;
    return pixels;
  }

  vel::DrawContext& context_;
  vel::Color colour_ = vel::kInvalidColor;
};

// The colour of each line of one drawing: the current colour, except that a
// graph bound to runs gives its trace lines the colours of their signals,
// run after run (a run's traces are the lines counted for it). While the
// runs are away being read, the traces keep the colours they were last
// drawn in; a trace never drawn before is not drawn until they are back.
class LineColours {
 public:
  // `drawn` is the graph's record of trace colours, null for an object
  // that draws no traces.
  LineColours(TCGraphicBitMapVectorObject& object, std::vector<vel::Color>* drawn)
      : object_(object), drawn_(drawn) {
    const vel::GraphTraceSource* source = vel::GetGraphTraceSource();
    away_ = drawn_ != nullptr && source != nullptr && source->RunsAway(*object.WaveformRuns());
  }

  std::optional<vel::Color> For(size_t lineIndex) {
    if (drawn_ == nullptr || int64_t(lineIndex) < int64_t(object_.firstTraceLine)) {
      return object_.currentColor;
    }
    std::vector<vel::Color>& drawn = *drawn_;
    if (away_) {
      if (lineIndex >= drawn.size() || drawn[lineIndex] == vel::kInvalidColor) return std::nullopt;
      return drawn[lineIndex];
    }
    if (line_ >= object_.TraceLineCount(group_)) {
      ++group_;
      line_ = 0;
    }
    const vel::Color colour = object_.TraceColour(group_, line_++);
    if (lineIndex >= drawn.size()) {
      drawn.resize(std::max(lineIndex + 1, object_.vectorLines.size()), vel::kInvalidColor);
    }
    drawn[lineIndex] = colour;
    return colour;
  }

 private:
  TCGraphicBitMapVectorObject& object_;
  std::vector<vel::Color>* drawn_;
  bool away_ = false;
  int32_t group_ = 0;
  int32_t line_ = 0;
};

}  // namespace

bool TCGraphicBitMapVectorObject::CreateVector(const std::vector<TCLineData>& lines,
                                               int32_t imageWidth, int32_t imageHeight,
                                               vel::Color normal, vel::Color selectedColour,
                                               vel::Color highlight) {
  vel::NoteDrawnGeometryChanged();  // what it paints, or where, changes
  normalColor = normal;
  selectedColor = selectedColour;
  highlightColor = highlight;
  lineCount = 1;
  // Kept as 16 bits, as the image size is: held to that range, not wrapped
  // into a small or negative size.
  width = uint16_t(std::clamp<int32_t>(imageWidth, 0, 0xFFFF));
  height = uint16_t(std::clamp<int32_t>(imageHeight, 0, 0xFFFF));
  halfSize = vel::Size(width >> 1, height >> 1);
  imageKind = kVectorDrawing;
  vectorLines = lines;
  straightLines = 0;  // any lines, arcs among them
  for (TCLineData& line : vectorLines) line.Rasterise();
  imageReady = 1;
  return true;
}

bool TCGraphicBitMapVectorObject::AdoptVector(std::vector<TCLineData>&& lines, int32_t imageWidth,
                                              int32_t imageHeight, vel::Color normal,
                                              vel::Color selectedColour, vel::Color highlight) {
  CreateVector({}, imageWidth, imageHeight, normal, selectedColour, highlight);
  vectorLines = std::move(lines);
  return true;
}

void TCGraphicBitMapVectorObject::AttachWaveform(TCWaveformDataRuns* runs,
                                                 TCOutputWaveformDataHeader* settings,
                                                 int32_t plot) {
  GraphBinding& graph = graph_.Make();
  graph.runs = runs;
  graph.settings = settings;
  graph.plotIndex = plot;
  imageKind = kVectorDrawing;
  imageReady = 1;
}

std::vector<vel::Color>* TCGraphicBitMapVectorObject::DrawnTraceColours() {
  const bool traces = drawingType == kGraph && WaveformRuns() != nullptr;
  return traces ? &graph_.Make().drawnTraceColours : nullptr;
}

void TCGraphicBitMapVectorObject::SetWaveformRuns(TCWaveformDataRuns* runs) {
  // A page hands its runs, often none, to every object it loads: the
  // binding is made only for runs there are.
  if (runs != nullptr || graph_.Held()) graph_.Make().runs = runs;
}

void TCGraphicBitMapVectorObject::SetPlotIndex(int32_t plot) {
  if (plot != 0 || graph_.Held()) graph_.Make().plotIndex = plot;
}

// ---- moving ------------------------------------------------------------------

void TCGraphicBitMapVectorObject::MoveVectorPoints(int32_t x, int32_t y) {
  screenPosition = vel::Point(x, y);
  if (vectorLines.empty() || vectorLines.front().points.empty()) return;
  const TCDrawLineData& origin = vectorLines.front().points.front();
  // A graph's record position is its place on the page, which the screen
  // position already holds: its plot starts at the screen position itself.
  const vel::Point offset = drawingType == kGraph ? vel::Point(0, 0) : recordPosition;
  const int64_t dx = int64_t(x) + vel::ScaleCoordinate(offset.x, zoom) - origin.x;
  const int64_t dy = int64_t(y) + vel::ScaleCoordinate(offset.y, zoom) - origin.y;
  CalcRect(x, y);
  lineStart = vel::Point(x, y);
  // Only a line's end is a point of it. Any other drawing's lines are
  // rebuilt unmoved on each open, so moving its stored end with them would
  // add the position again at every reopen and save.
  if (drawingType == kLineOrWire) {
    lineEnd = vel::Point(vel::SaturateToInt32(lineEnd.x + dx), vel::SaturateToInt32(lineEnd.y + dy));
  }
  // Points already in place (every repaint asks) stay as they are.
  if (dx == 0 && dy == 0) return;
  vel::NoteDrawnGeometryChanged();
  for (TCLineData& line : vectorLines) {
    for (TCDrawLineData& point : line.points) {
      point.x = vel::SaturateToInt32(point.x + dx);
      point.y = vel::SaturateToInt32(point.y + dy);
    }
  }
}

bool TCGraphicBitMapVectorObject::MoveVector(vel::DrawContext* context, int32_t x, int32_t y,
                                             bool draw) {
  if (vectorLines.empty()) return false;
  MoveVectorPoints(x, y);
  if (draw) PaintShownPoints(context, false);
  return true;
}

// ---- painting ----------------------------------------------------------------

void TCGraphicBitMapVectorObject::PaintShownPoints(vel::DrawContext* context, bool current) {
  LineColours colours(*this, DrawnTraceColours());
  for (size_t i = 0; i < vectorLines.size(); ++i) {
    TCLineData& line = vectorLines[i];
    LimitShownCount(line);
    if (context == nullptr) continue;
    const std::optional<vel::Color> colour = current ? currentColor : colours.For(i);
    if (!colour) continue;
    const size_t end = ShownEnd(line);
    for (size_t p = 0; p < end; ++p) context->SetPixel(line.points[p].x, line.points[p].y, *colour);
  }
}

bool TCGraphicBitMapVectorObject::DrawVectorLines(vel::DrawContext* context, int32_t x, int32_t y,
                                                  bool newPointsOnly) {
  if (vectorLines.empty() || context == nullptr) return false;
  const int64_t dx = int64_t(x) - screenPosition.x;
  const int64_t dy = int64_t(y) - screenPosition.y;
  const size_t firstLine = newPointsOnly ? size_t(std::max(0, firstTraceLine)) : 0;
  LineColours colours(*this, DrawnTraceColours());
  // The pixels of lines of one colour in a row go to the surface in one
  // call, in line order: a page of symbols holds hundreds of thousands of
  // them. The buffer stays between calls (one per object and repaint).
  PixelRun run(*context);
  for (size_t i = firstLine; i < vectorLines.size(); ++i) {
    TCLineData& line = vectorLines[i];
    LimitShownCount(line);
    const std::optional<vel::Color> colour = colours.For(i);
    if (!colour) continue;
    const size_t end = ShownEnd(line);
    const size_t begin = newPointsOnly ? std::min(end, size_t(std::max(0, line.firstShown))) : 0;
    std::vector<vel::Point>& pixels = run.In(*colour);
    for (size_t p = begin; p < end; ++p) {
      pixels.emplace_back(vel::SaturateToInt32(line.points[p].x + dx),
                          vel::SaturateToInt32(line.points[p].y + dy));
    }
  }
  run.Flush();
  return true;
}

bool TCGraphicBitMapVectorObject::RepaintVectorLines(vel::DrawContext* context) {
  if (context == nullptr) return false;
  LineColours colours(*this, DrawnTraceColours());
  PixelRun run(*context);
  for (size_t i = 0; i < vectorLines.size(); ++i) {
    const TCLineData& line = vectorLines[i];
    const std::optional<vel::Color> colour = colours.For(i);
    if (!colour) continue;
    const size_t end = ShownEnd(line);
    std::vector<vel::Point>& pixels = run.In(*colour);
    for (size_t p = 0; p < end; ++p) pixels.emplace_back(line.points[p].x, line.points[p].y);
  }
  run.Flush();
  return true;
}

bool TCGraphicBitMapVectorObject::PaintVectorAt(vel::DrawContext* context, int32_t x, int32_t y) {
  if (context == nullptr) return false;
  const bool blackAndWhite = vel::GetGraphicSettings().colors.blackWhitePrinting != 0;
  const int64_t dx = int64_t(x) - screenPosition.x;
  const int64_t dy = int64_t(y) - screenPosition.y;
  LineColours colours(*this, DrawnTraceColours());
  for (size_t i = 0; i < vectorLines.size(); ++i) {
    const std::optional<vel::Color> lineColour = colours.For(i);
    if (!lineColour) continue;
    const vel::Color colour = blackAndWhite ? kBlack : *lineColour;
    for (const TCDrawLineData& point : vectorLines[i].points) {
      const vel::Color set = context->SetPixel(vel::SaturateToInt32(point.x + dx),
                                               vel::SaturateToInt32(point.y + dy), colour);
      if (set == vel::kInvalidColor) return false;
    }
  }
  return true;
}

// ---- trace colours -------------------------------------------------------------

namespace {

// The plot settings a graph's traces follow for run `group`: the graph's
// own when it has them and shows exactly one run, else the run's entry.
const TCOutputWaveformDataHeader* TraceSettings(const vel::GraphTraceSource& source,
                                                const TCWaveformDataRuns& runs,
                                                const TCOutputWaveformDataHeader* own,
                                                int32_t group, int32_t plotIndex) {
  if (own != nullptr && source.RunCount(runs) == 1) return own;
  return source.PlotEntrySettings(runs, group, plotIndex);
}

}  // namespace

int32_t TCGraphicBitMapVectorObject::TraceLineCount(int32_t group) const {
  const vel::GraphTraceSource* source = vel::GetGraphTraceSource();
  const GraphBinding& graph = graph_.Get();
  if (graph.runs == nullptr || source == nullptr) return 0;
  const TCWaveformDataRuns& runs = *graph.runs;
  const int32_t plotIndex = graph.plotIndex;
  if (group < 0 || group >= source->RunCount(runs) || !source->HasRun(runs, group)) return 0;
  if (plotIndex < 0 || plotIndex >= source->PlotEntryCount(runs, group)) return 0;
  const TCOutputWaveformDataHeader* settings =
      TraceSettings(*source, runs, graph.settings, group, plotIndex);
  if (settings == nullptr) return 0;
  return int32_t(std::min<size_t>(settings->DisplayedSignals.size(), INT32_MAX));
}

vel::Color TCGraphicBitMapVectorObject::TraceColour(int32_t group, int32_t line) const {
  const vel::GraphTraceSource* source = vel::GetGraphTraceSource();
  const GraphBinding& graph = graph_.Get();
  if (graph.runs == nullptr || source == nullptr) return kWhite;
  const TCWaveformDataRuns& runs = *graph.runs;
  const int32_t plotIndex = graph.plotIndex;
  if (group < 0 || group >= source->RunCount(runs)) return kWhite;
  if (!source->HasRun(runs, group)) return kBlack;
  if (plotIndex < 0 || plotIndex >= source->PlotEntryCount(runs, group)) return kWhite;
  const TCOutputWaveformDataHeader* settings =
      TraceSettings(*source, runs, graph.settings, group, plotIndex);
  if (settings == nullptr) return kBlack;
  if (line < 0 || size_t(line) >= settings->DisplayedSignals.size()) return kWhite;
  const TCDisplayedSignals& signal = settings->DisplayedSignals[size_t(line)];
  const std::optional<vel::TraceColours> colours = source->DisplayColours(signal);
  if (!colours) return kBlack;
  const vel::ColorTriple* triple = nullptr;
  switch (signal.DisplayKind) {
    case 0:
    case 1:
      triple = &colours->first;
      break;
    case 2:
    case 3:
      triple = &colours->second;
      break;
    default:
      return kWhite;
  }
  if (selected != 0) return triple->selected;
  if (highlighted != 0) return triple->highlight;
  return triple->normal;
}

void TCGraphicBitMapVectorObject::AlignVectorPointsToPosition() {
  if (!IsVectorDrawing() || drawingType == kLineOrWire) return;
  const vel::Point start = lineStart;
  const vel::Point end = lineEnd;
  const vel::Rect rect = screenRect;
  const int32_t grab = grabDistance;
  MoveVectorPoints(screenPosition.x, screenPosition.y);
  lineStart = start;
  lineEnd = end;
  screenRect = rect;
  grabDistance = grab;
}
