// Vector drawings: made from line records, moved and painted point by
// point, and graph traces coloured per signal of each run.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/recording_draw_context.h"
#include "results/model/output_waveform_data_header.h"
#include "schematic/records/graph_trace_source.h"
#include "schematic/records/graphic_bitmap_vector_object.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/support/test_colors.h"

namespace {

using vel::Color;
using vel::Point;
using vel::Rect;
using vel::testing::RecordingRepainter;
using vel::testing::ScopedGraphicSettings;
using Object = TCGraphicBitMapVectorObject;

using vel::testing::kBlack;
using vel::testing::kBlue;
using vel::testing::kPink;
using vel::testing::kRed;
using vel::testing::kWhite;

// Returns the recorded SetPixel calls in drawing order with repeats kept, so its size counts paint
// calls and not distinct points.
std::vector<Point> PixelsOf(const vel::RecordingDrawContext& page) {
  std::vector<Point> points;
  for (const auto& call : page.CallsOf(vel::DrawCallKind::SetPixel)) {
    points.emplace_back(int32_t(call.ints[0]), int32_t(call.ints[1]));
  }
  return points;
}

// Drops order and repeats: the corner drawing's 9 calls become 8 distinct points. Tests that care
// how often a pixel is set check the size of PixelsOf as well.
std::set<std::pair<int32_t, int32_t>> AsSet(const std::vector<Point>& points) {
  std::set<std::pair<int32_t, int32_t>> set;
  for (const Point& p : points) set.emplace(p.x, p.y);
  return set;
}

// The two loops share (dx, dy), which the set holds once. Shifted(20, 30) is therefore 8 points:
// (20..24, 30) and (20, 31..33).
std::set<std::pair<int32_t, int32_t>> Shifted(int32_t dx, int32_t dy) {
  // The corner drawing below: (0..4, 0) and (0, 0..3), moved.
  std::set<std::pair<int32_t, int32_t>> set;
  for (int32_t x = 0; x <= 4; ++x) set.emplace(x + dx, dy);
  for (int32_t y = 0; y <= 3; ++y) set.emplace(dx, y + dy);
  return set;
}

// A corner of two lines meeting at the origin: 5 + 4 points, 9 pixels
// (the origin is drawn twice).
Object Corner() {
  Object o;
  o.drawingType = TCGraphicObject::kComponentSymbol;
  o.objectKind = 23;
  const std::vector<TCLineData> lines = {TCLineData::Line({0, 0}, {4, 0}),
                                         TCLineData::Line({0, 0}, {0, 3})};
  // A non-fatal check, because gtest's ASSERT macros return without a value and cannot be used in
  // a function that returns an Object.
  EXPECT_TRUE(o.CreateVector(lines, 5, 4, kBlue, kRed, kPink));
  // Deselected so that painting uses the normal colour, kBlue, until a test calls Select.
  o.Deselect();
  return o;
}

TEST(VectorDrawingTest, CreateVectorCopiesAndRasterisesTheLines) {
  const std::vector<TCLineData> lines = {TCLineData::Line({0, 0}, {4, 0}),
                                         TCLineData::Arc({10, 10}, 5, 0, 90)};
  Object o;
  // A stale count, so that the 1 expected below must come from CreateVector. The number of lines
  // held is vectorLines.size(), which is 2 here.
  o.lineCount = 7;
  // 70000 does not fit in 16 bits: wrapped, it would become 4464. The half width expected below,
  // 0x7FFF, is half of the held 0xFFFF and not half of 70000.
  ASSERT_TRUE(o.CreateVector(lines, 70000, 20, kBlue, kRed, kPink));
  EXPECT_EQ(o.imageKind, TCGraphicObject::kVectorDrawing);
  EXPECT_EQ(o.imageReady, 1);
  EXPECT_EQ(o.lineCount, 1);
  EXPECT_EQ(o.width, 0xFFFF) << "the size is held to 16 bits, not wrapped";
  EXPECT_EQ(o.height, 20);
  EXPECT_EQ(o.halfSize, vel::Size(0x7FFF, 10));
  EXPECT_EQ(o.normalColor, kBlue);
  EXPECT_EQ(o.selectedColor, kRed);
  EXPECT_EQ(o.highlightColor, kPink);
  ASSERT_EQ(o.vectorLines.size(), 2u);
  // Both ends are rasterised, so x from 0 to 4 gives 5 points.
  EXPECT_EQ(o.vectorLines[0].points.size(), 5u);
  EXPECT_EQ(o.vectorLines[1].Sweep(), 90) << "the arc's sweep taken from its angles";
  EXPECT_FALSE(o.vectorLines[1].points.empty());
  EXPECT_TRUE(lines[0].points.empty()) << "the given lines are copied, not changed";
}

TEST(VectorDrawingTest, MovesAndRepaintsSetEveryShownPoint) {
  ScopedGraphicSettings settings;
  Object o = Corner();
  vel::RecordingDrawContext page;
  // More than the 5 points the line has. The move must write the held value back to the field, not
  // merely stop painting in time.
  o.vectorLines[0].shownCount = 99;
  ASSERT_TRUE(o.MoveTo(&page, 20, 30, 1.0f, true));
  EXPECT_EQ(o.vectorLines[0].shownCount, 5) << "a shown count above the points is held to them";
  EXPECT_EQ(AsSet(PixelsOf(page)), Shifted(20, 30));
  // The set above proves where the pixels lie. This count proves that each line paints all its
  // points, 5 + 4, with the shared corner set twice.
  EXPECT_EQ(PixelsOf(page).size(), 9u);
  for (const auto& call : page.CallsOf(vel::DrawCallKind::SetPixel)) EXPECT_EQ(call.color, kBlue);
  // The points cover x 20..24 and y 30..33, which with exclusive right and bottom edges is (20,
  // 30, 25, 34). The screen rectangle lies one pixel right and down of that; the area repainted in
  // the drag test does not.
  EXPECT_EQ(o.screenRect, Rect(21, 31, 26, 35));
  EXPECT_EQ(o.logicalPosition, Point(32, 32)) << "20 and 30 snap to 32";

  struct Case {
    int32_t shown;
    size_t pixels;
    const char* why;
  };
  const Case cases[] = {
      {0, 9, "0 shows every point"},
      {2, 6, "the first two points of the first line, all of the second"},
  };
  // The recorder adds up calls, so it is cleared before each case. Only the first line's count
  // changes: 2 of its points plus the second line's 4 give 6, while 0 means no limit and gives 5 +
  // 4.
  for (const Case& c : cases) {
    page.ClearCalls();
    o.vectorLines[0].shownCount = c.shown;
    ASSERT_TRUE(o.Draw(&page)) << c.why;
    EXPECT_EQ(PixelsOf(page).size(), c.pixels) << c.why;
  }
  // Back to no limit, so that the checks below see the whole drawing again.
  o.vectorLines[0].shownCount = 0;

  page.ClearCalls();
  ASSERT_TRUE(o.DrawAt(&page, 0, 0));
  EXPECT_EQ(AsSet(PixelsOf(page)), Shifted(0, 0)) << "at (0, 0) plus the offset from the position";
  EXPECT_EQ(o.screenPosition, Point(20, 30)) << "DrawAt does not move it";

  o.Select();
  page.ClearCalls();
  ASSERT_TRUE(o.Draw(&page));
  for (const auto& call : page.CallsOf(vel::DrawCallKind::SetPixel)) EXPECT_EQ(call.color, kRed);

  Object empty;
  // Given the right kind by hand, so that the lack of lines is what makes DrawAt fail.
  empty.imageKind = TCGraphicObject::kVectorDrawing;
  EXPECT_FALSE(empty.DrawAt(&page, 0, 0)) << "no lines";
  EXPECT_FALSE(o.Draw(nullptr)) << "no surface";
}

TEST(VectorDrawingTest, DraggingRepaintsTheOldPlaceAndMovesThePagePosition) {
  ScopedGraphicSettings settings;
  Object o = Corner();
  vel::RecordingDrawContext page;
  ASSERT_TRUE(o.MoveTo(&page, 20, 30, 1.0f, true));
  // Created after the first move, so its list holds only the areas that the drags repaint.
  RecordingRepainter repainter;
  page.ClearCalls();
  ASSERT_TRUE(o.DragTo(&page, 50, 60, 1.0f, true));
  EXPECT_EQ(repainter.rects, std::vector<Rect>{Rect(20, 30, 25, 34)}) << "the old points' area";
  EXPECT_EQ(AsSet(PixelsOf(page)), Shifted(50, 60)) << "painted at the new place";
  EXPECT_EQ(o.logicalPosition, Point(64, 64)) << "a vector drawing's drag moves its page position";

  page.ClearCalls();
  // The last argument turns off painting at the new place, but the old area is still repainted and
  // the drawing still moves: the next drag clears the area at (0, 0).
  ASSERT_TRUE(o.DragTo(&page, 0, 0, 1.0f, false));
  EXPECT_EQ(repainter.rects.back(), Rect(50, 60, 55, 64)) << "left without drawing anew";
  EXPECT_TRUE(PixelsOf(page).empty());

  vel::GraphicSettings grey;
  grey.colors.pageBackground = Color::Rgb(9, 9, 9);
  ScopedGraphicSettings greyPage(grey);
  // With no repainter installed, the drag has to clear the old area itself, on the surface it was
  // given.
  vel::InstallPageRepainter(nullptr);
  page.ClearCalls();
  ASSERT_TRUE(o.DragTo(&page, 10, 10, 1.0f, true));
  const auto fills = page.CallsOf(vel::DrawCallKind::FillSolidRect);
  ASSERT_EQ(fills.size(), 1u) << "without a page the area is filled with the page colour";
  // The drawing was left at (0, 0) by the drag before and covers 5 by 4 pixels. Three equal colour
  // components read the same in either byte order.
  EXPECT_EQ(fills[0].ToString(), "FillSolidRect 0 0 5 4 color=0x090909");
  // Put back so that the repainter is the installed one again when it goes out of scope.
  vel::InstallPageRepainter(&repainter);
}

TEST(VectorDrawingTest, PrintingPaintsEveryPointAndStopsAtAFailedPixel) {
  Object o = Corner();
  // A null surface is accepted here because nothing is to be painted. The place (20, 30) must not
  // affect the print, which goes to the point given to DrawText.
  ASSERT_TRUE(o.MoveTo(nullptr, 20, 30, 1.0f, false));
  // A limit that would cut the first line to 2 points on screen; printing has to ignore it.
  o.vectorLines[0].shownCount = 2;
  for (int blackAndWhite = 0; blackAndWhite <= 1; ++blackAndWhite) {
    vel::GraphicSettings print;
    print.colors.blackWhitePrinting = blackAndWhite;
    ScopedGraphicSettings settings(print);
    vel::RecordingDrawContext printer;
    ASSERT_TRUE(o.DrawText(&printer, 100, 200));
    EXPECT_EQ(AsSet(PixelsOf(printer)), Shifted(100, 200)) << "every point, whatever is shown";
    for (const auto& call : printer.CallsOf(vel::DrawCallKind::SetPixel)) {
      EXPECT_EQ(call.color, blackAndWhite ? kBlack : kBlue);
    }
  }
  vel::RecordingDrawContext failing;
  // The failed call is still recorded, so one entry means that painting gave up at once; 9 would
  // mean that it went on regardless.
  failing.SetPixelWritesFail(true);
  EXPECT_FALSE(o.PaintVectorAt(&failing, 0, 0));
  EXPECT_EQ(PixelsOf(failing).size(), 1u) << "it stops at the first pixel that cannot be set";
}

TEST(VectorDrawingTest, NewPointsOnlyDrawTheTracesShownPoints) {
  Object o;
  const std::vector<TCLineData> lines = {TCLineData::Line({0, 0}, {9, 0}),
                                         TCLineData::Line({0, 5}, {9, 5})};
  ASSERT_TRUE(o.CreateVector(lines, 10, 6, kBlue, kRed, kPink));
  o.firstTraceLine = 1;
  o.vectorLines[1].firstShown = 4;
  // The shown count is an end index, not a length: from first shown point 4 up to but not
  // including 7 gives x = 4, 5 and 6.
  o.vectorLines[1].shownCount = 7;
  vel::RecordingDrawContext page;
  ASSERT_TRUE(o.DrawVectorLines(&page, 0, 0, true));
  EXPECT_EQ(PixelsOf(page), (std::vector<Point>{{4, 5}, {5, 5}, {6, 5}}))
      << "from the first trace line, its first shown point up to the shown count";
  page.ClearCalls();
  // A full drawing ignores the first shown point: all 10 points of the frame line, then points 0
  // to 6 of the trace.
  ASSERT_TRUE(o.DrawVectorLines(&page, 0, 0, false));
  EXPECT_EQ(PixelsOf(page).size(), 10u + 7u) << "every line from its start, up to the shown count";
  // The start now lies past the end index 7. That is an empty range and not a failure, so the call
  // still returns true.
  o.vectorLines[1].firstShown = 50;
  page.ClearCalls();
  ASSERT_TRUE(o.DrawVectorLines(&page, 0, 0, true));
  EXPECT_TRUE(PixelsOf(page).empty()) << "a first shown point beyond the shown ones draws nothing";
}

// ---- graph traces -------------------------------------------------------------

// Runs as the double below reads them: a graph points at these through the
// opaque run type.
struct FakeRun {
  bool present = true;
  std::vector<TCOutputWaveformDataHeader> entries;
};
struct FakeRuns {
  std::vector<FakeRun> runs;
  // No real run object lies behind this pointer. It may be read only through FakeTraceSource,
  // whose Of casts it back, and the FakeRuns must outlive the graph's use of it.
  TCWaveformDataRuns* AsRuns() { return reinterpret_cast<TCWaveformDataRuns*>(this); }
};

// Installs itself as the trace source for its lifetime and puts the previous one back when
// destroyed, so several must be destroyed in reverse order. The colours map is declared before
// previous_ and so exists by the time the source is installed.
class FakeTraceSource final : public vel::GraphTraceSource {
 public:
  FakeTraceSource() : previous_(vel::InstallGraphTraceSource(this)) {}
  ~FakeTraceSource() override { vel::InstallGraphTraceSource(previous_); }

  int32_t RunCount(const TCWaveformDataRuns& runs) const override {
    return int32_t(Of(runs).runs.size());
  }
  bool HasRun(const TCWaveformDataRuns& runs, int32_t run) const override {
    // The at() calls here and below throw on a run or entry out of range. A graph that fails to
    // check its indices against the counts first therefore fails the test.
    return Of(runs).runs.at(size_t(run)).present;
  }
  int32_t PlotEntryCount(const TCWaveformDataRuns& runs, int32_t run) const override {
    return int32_t(Of(runs).runs.at(size_t(run)).entries.size());
  }
  const TCOutputWaveformDataHeader* PlotEntrySettings(const TCWaveformDataRuns& runs, int32_t run,
                                                      int32_t entry) const override {
    return &Of(runs).runs.at(size_t(run)).entries.at(size_t(entry));
  }
  // Signal index n has a display record when colours[n] exists.
  std::optional<vel::TraceColours> DisplayColours(const TCDisplayedSignals& signal) const override {
    const auto found = colours.find(signal.SignalIndex);
    // No record is a normal answer, distinct from a record with some default colour; the tests use
    // signal index 9 for it.
    if (found == colours.end()) return std::nullopt;
    return found->second;
  }

  std::map<int32_t, vel::TraceColours> colours;

 private:
  static const FakeRuns& Of(const TCWaveformDataRuns& runs) {
    return *reinterpret_cast<const FakeRuns*>(&runs);
  }
  const vel::GraphTraceSource* previous_;
};

// In the tests below, display kinds 0 and 1 take the first colour triple, 2 and 3 the second, and
// 7 has no colour.
TCDisplayedSignals Signal(int32_t index, int32_t kind) {
  TCDisplayedSignals s;
  s.SignalIndex = index;
  s.DisplayKind = kind;
  return s;
}

TCOutputWaveformDataHeader Showing(std::vector<TCDisplayedSignals> signals) {
  TCOutputWaveformDataHeader header;
  header.DisplayedSignals = std::move(signals);
  return header;
}

// The largest shade used is 150 + 2 = 152, so the narrowing to 8 bits loses nothing.
Color Red(int v) { return Color::Rgb(uint8_t(v), 0, 0); }

// Colours by signal index i, as shades of red: the first triple 100 + i,
// 110 + i, 120 + i, the second 130 + i, 140 + i, 150 + i.
vel::TraceColours ColoursFor(int32_t i) {
  // Each triple is in the order normal, selected, highlight. Every shade names its source: 141 can
  // only be signal 1, second triple, selected.
  return {{Red(100 + i), Red(110 + i), Red(120 + i)}, {Red(130 + i), Red(140 + i), Red(150 + i)}};
}

TEST(GraphTraceTest, TraceCountsAndColoursFollowTheRunsPlotSettings) {
  FakeTraceSource source;
  for (int32_t i = 0; i < 3; ++i) source.colours[i] = ColoursFor(i);
  FakeRuns runs;
  runs.runs.resize(4);
  // Signal 9 has no colours and signal 2 has a kind without one. Both still count as trace lines,
  // so run 0 has 4.
  runs.runs[0].entries.push_back(
      Showing({Signal(0, 0), Signal(1, 2), Signal(9, 0), Signal(2, 7)}));
  runs.runs[1].entries.push_back(Showing({Signal(2, 3)}));
  runs.runs[2].present = false;  // run 3 has no plot entries
  Object graph;
  graph.drawingType = TCGraphicObject::kGraph;
  // No settings of its own and plot index 0: the graph reads the first plot entry of each run.
  graph.AttachWaveform(runs.AsRuns(), nullptr, 0);
  EXPECT_EQ(graph.imageKind, TCGraphicObject::kVectorDrawing);
  EXPECT_EQ(graph.imageReady, 1);

  struct Count {
    int32_t group;
    int32_t lines;
    const char* why;
  };
  const Count counts[] = {
      {0, 4, "the displayed signals of run 0's plot entry"},
      {1, 1, "run 1"},
      {2, 0, "a missing run"},
      {3, 0, "the plot index beyond the run's entries"},
      {4, 0, "beyond the runs"},
      {-1, 0, "a negative run"},
  };
  for (const Count& c : counts) EXPECT_EQ(graph.TraceLineCount(c.group), c.lines) << c.why;

  struct Case {
    int32_t group, line;
    Color colour;
    const char* why;
  };
  const Case cases[] = {
      {0, 0, Red(100), "a value: the first triple's normal colour"},
      {0, 1, Red(131), "a phase in degrees: the second triple"},
      {1, 0, Red(132), "a phase in radians: the second triple"},
      {0, 2, kBlack, "a signal without a display record"},
      {0, 3, kWhite, "a display kind with no colour"},
      {0, 4, kWhite, "a line beyond the displayed signals"},
      {2, 0, kBlack, "a missing run"},
      {3, 0, kWhite, "a plot index beyond the run's entries"},
      {4, 0, kWhite, "beyond the runs"},
  };
  for (const Case& c : cases) EXPECT_EQ(graph.TraceColour(c.group, c.line), c.colour) << c.why;

  graph.Select();
  EXPECT_EQ(graph.TraceColour(0, 0), Red(110)) << "a selected graph: the selected colour";
  EXPECT_EQ(graph.TraceColour(0, 1), Red(141));
  // The graph is still selected, so this also shows that highlighting wins over selection.
  graph.SetHighlight(true);
  EXPECT_EQ(graph.TraceColour(0, 0), Red(120)) << "highlighted: the highlight colour";

  graph.SetPlotIndex(1);
  EXPECT_EQ(graph.TraceColour(0, 0), kWhite) << "run 0 has no second plot entry";
  EXPECT_EQ(graph.TraceLineCount(0), 0);

  Object unbound;
  unbound.drawingType = TCGraphicObject::kGraph;
  EXPECT_EQ(unbound.TraceColour(0, 0), kWhite) << "no runs";
  EXPECT_EQ(unbound.TraceLineCount(0), 0);
}

TEST(GraphTraceTest, AOneRunGraphUsesItsOwnPlotSettings) {
  FakeTraceSource source;
  source.colours[1] = ColoursFor(1);
  source.colours[2] = ColoursFor(2);
  FakeRuns runs;
  runs.runs.resize(1);
  runs.runs[0].entries.push_back(Showing({Signal(1, 0), Signal(1, 0)}));
  // Differs from the run's entry in both count and colour, so each check tells which settings were
  // read: 1 line and shade 132 here, 2 lines and shade 101 from the run.
  TCOutputWaveformDataHeader own = Showing({Signal(2, 2)});
  Object graph;
  graph.drawingType = TCGraphicObject::kGraph;
  graph.AttachWaveform(runs.AsRuns(), &own, 0);
  EXPECT_EQ(graph.TraceLineCount(0), 1) << "the graph's own settings, with one run";
  EXPECT_EQ(graph.TraceColour(0, 0), Red(132));

  // The graph holds a pointer to the runs and not a copy, so the added run takes effect without
  // attaching again. The empty entry of run 1 shows that only the number of runs matters.
  runs.runs.resize(2);
  runs.runs[1].entries.push_back(Showing({}));
  EXPECT_EQ(graph.TraceLineCount(0), 2) << "with two runs each run's own entry counts";
  EXPECT_EQ(graph.TraceColour(0, 0), Red(101));
}

TEST(GraphTraceTest, WithoutATraceSourceTheRunsCannotBeRead) {
  // A precondition: a source left installed by another test would make the checks below
  // meaningless.
  ASSERT_EQ(vel::GetGraphTraceSource(), nullptr);
  FakeRuns runs;
  runs.runs.resize(1);
  runs.runs[0].entries.push_back(Showing({Signal(0, 0)}));
  Object graph;
  graph.drawingType = TCGraphicObject::kGraph;
  graph.AttachWaveform(runs.AsRuns(), nullptr, 0);
  EXPECT_EQ(graph.TraceLineCount(0), 0);
  EXPECT_EQ(graph.TraceColour(0, 0), kWhite);
}

TEST(GraphTraceTest, TraceLinesAreColouredRunAfterRun) {
  FakeTraceSource source;
  for (int32_t i = 0; i < 3; ++i) source.colours[i] = ColoursFor(i);
  FakeRuns runs;
  runs.runs.resize(2);
  runs.runs[0].entries.push_back(Showing({Signal(0, 0), Signal(1, 2)}));
  runs.runs[1].entries.push_back(Showing({Signal(2, 1)}));
  Object graph;
  graph.drawingType = TCGraphicObject::kGraph;
  // A frame line, then one single-point trace line per signal.
  std::vector<TCLineData> lines;
  // A line of no length rasterises to one point, so each line gives exactly one SetPixel call and
  // the recorded colours can be read line by line.
  for (int32_t i = 0; i < 4; ++i) lines.push_back(TCLineData::Line({i, 0}, {i, 0}));
  ASSERT_TRUE(graph.CreateVector(lines, 4, 1, kBlue, kRed, kPink));
  graph.Deselect();
  graph.firstTraceLine = 1;
  graph.AttachWaveform(runs.AsRuns(), nullptr, 0);

  vel::RecordingDrawContext page;
  ASSERT_TRUE(graph.Draw(&page));
  std::vector<Color> colours;
  for (const auto& call : page.CallsOf(vel::DrawCallKind::SetPixel)) colours.push_back(call.color);
  // Signal 1 has kind 2 and takes the second triple, 130 + 1; signal 2 has kind 1 and takes the
  // first, 100 + 2.
  EXPECT_EQ(colours, (std::vector<Color>{kBlue, Red(100), Red(131), Red(102)}))
      << "the frame in the graph's colour; run 0's two traces, then run 1's";
}

}  // namespace
