// A graph bound to a run: its size rule, frame and ticks, axis labels,
// traces, zoom and floating cursor, through the hooks the program installs.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "foundation/font.h"
#include "foundation/font_settings.h"
#include "foundation/spice_value.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/graph_waveform_hooks.h"
#include "results/model/floating_cursor_data.h"
#include "schematic/records/test_point_data.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/support/plot_slot_runs.h"
#include "waveforms/floating_cursor.h"
#include "waveforms/graph_grid.h"
#include "waveforms/graph_traces.h"
#include "waveforms/waveform_graph_hooks.h"

namespace {

constexpr int kTransientPlot = 3;
constexpr int kAcPlot = 1;
constexpr int kNoisePlotType = 2;
constexpr double kTau = 1e-3;  // RC = 1 k x 1 uF

// An RC step response, v(out) = 1 - exp(-t / RC), 0 to `end` seconds.
void FillStepResponse(TCOutputWaveformDataRecord& record, size_t n, double end) {
  record.Signals.resize(2);
  TCSignal& time = record.Signals[0];
  TCSignal& out = record.Signals[1];
  time.Name = "time";
  out.Name = "v(out)";
  time.Values.values.resize(n);
  out.Values.values.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = end * double(i) / double(n - 1);
    time.Values.values[i] = t;
    out.Values.values[i] = 1.0 - std::exp(-t / kTau);
  }
  out.MagnitudeDisplay = 0;
}

class GraphOnPageTest : public ::testing::Test {
 protected:
  void SetUp() override { vel::InstallWaveformGraphs(); }

  TCOutputWaveformDataRecord& MakeRun(int plotType, int runCount = 1) {
    vel::test::MakeRunsWithEveryPlot(runs_, runCount);
    for (int i = 0; i < runCount; ++i) runs_.GetRun(i)->LinkRecordsToRuns(&runs_);
    return runs_.GetRun(0)->Records[size_t(plotType)];
  }

  // A graph of `width` x `height` page units showing `plotType`.
  TCSchematicObject& MakeGraph(int plotType, int16_t width, int16_t height) {
    graph_ = std::make_unique<TCSchematicObject>();
    graph_->objectKind = TCSchematicObjectData::kGraphObject;
    graph_->record.objectKind = TCSchematicObjectData::kGraphObject;
    graph_->record.SetLabelCount(5);
    graph_->record.width = width;
    graph_->record.height = height;
    graph_->zoom = 1.0f;
    graph_->record.waveformHeader = std::make_unique<TCOutputWaveformDataHeader>();
    graph_->record.waveformHeader->PlotType = plotType;
    return *graph_;
  }

  void Bind(TCSchematicObject& graph, TCOutputWaveformDataRecord& record) {
    graph.AttachGraphRuns(&runs_, &record.Signals, -1, -1);
    // A graph has no pins to rebuild, so the rescale's answer says nothing
    // of the plot: the frame and one line per shown trace must be there.
    graph.RescaleGraph(graph.zoom, false);
    ASSERT_GT(graph.firstTraceLine, 0) << "the frame was built";
    ASSERT_EQ(graph.vectorLines.size(),
              size_t(graph.firstTraceLine) + graph.record.waveformHeader->DisplayedSignals.size());
  }

  std::vector<std::string> LabelTexts(const TCSchematicObject& graph) const {
    std::vector<std::string> texts;
    for (size_t i = 5; i < graph.record.LabelCount(); ++i) texts.push_back(graph.record.LabelAt(i).text);
    return texts;
  }

  // Reads `times`/`values` into `graph` in marching steps from `start`
  // points through `counts`, the x axis held manual over them, and checks
  // that no read rescales the y axis and that the appended trace draws the
  // same pixels as the whole build `whole`.
  void ExpectMarchingKeepsTheYAxis(TCSchematicObject& graph, TCOutputWaveformDataRecord& record,
                                   const std::vector<double>& times,
                                   const std::vector<double>& values, size_t start,
                                   std::initializer_list<size_t> counts,
                                   const std::vector<TCDrawLineData>& whole) {
    const TCOutputWaveformDataHeader& header = *graph.record.waveformHeader;
    const double top = header.MagnitudeMax, bottom = header.MagnitudeMin;
    auto keep = [&](size_t count) {
      record.Signals[0].Values.values.assign(times.begin(), times.begin() + ptrdiff_t(count));
      record.Signals[1].Values.values.assign(values.begin(), values.begin() + ptrdiff_t(count));
    };
    keep(start);
    graph.AttachGraphRuns(&runs_, &record.Signals, 0, 0);
    for (size_t count : counts) {
      SCOPED_TRACE(count);
      keep(count);
      EXPECT_TRUE(graph.DrawGraph(nullptr, int32_t(count)));
      EXPECT_EQ(header.MagnitudeMax, top) << "no rescale";
      EXPECT_EQ(header.MagnitudeMin, bottom) << "no rescale";
    }
    std::set<std::pair<int32_t, int32_t>> appended, full;
    for (const TCDrawLineData& p : graph.vectorLines.back().points) appended.emplace(p.x, p.y);
    for (const TCDrawLineData& p : whole) full.emplace(p.x, p.y);
    EXPECT_EQ(appended, full);
  }

  TCWaveformDataRuns runs_;
  std::unique_ptr<TCSchematicObject> graph_;
};

TEST_F(GraphOnPageTest, SizeRule) {
  struct Case {
    const char* why;
    int plotType;
    int16_t width, height;
    bool resized;
    int16_t wantWidth, wantHeight;
  };
  const Case cases[] = {
      {"15 wide is refused", kTransientPlot, 15, 100, false, 15, 100},
      {"15 high is refused", kTransientPlot, 100, 15, false, 100, 15},
      {"16 x 16 is taken", kTransientPlot, 16, 16, true, 0, 0},
      {"noise grows by 4 and 8 before quantising", kNoisePlotType, 300, 200, true, 300, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TCSchematicObject& graph = MakeGraph(c.plotType, c.width, c.height);
    EXPECT_EQ(graph.ResizeGraph(), c.resized);
    if (c.wantWidth != 0) {
      EXPECT_EQ(graph.record.width, c.wantWidth);
      EXPECT_EQ(graph.record.height, c.wantHeight);
    }
  }
}

TEST_F(GraphOnPageTest, DecadeTicksMarkTheDigitsOfEachDecade) {
  const vel::TickRun x{1, 10, 10, 16, true, 100.0f};
  EXPECT_EQ(vel::TickOffset(x, 0, true, 1.0f), 0);
  EXPECT_EQ(vel::TickOffset(x, 1, true, 1.0f), 0) << "the first two ticks coincide";
  EXPECT_EQ(vel::TickOffset(x, 2, true, 1.0f), int(100.0f * std::log10(2.0f)));
  EXPECT_EQ(vel::TickOffset(x, 9, true, 1.0f), int(100.0f * std::log10(9.0f)));
  EXPECT_EQ(vel::TickOffset(x, 1, false, 1.0f), 100) << "y: 10 times the division's start";
  EXPECT_EQ(vel::TickOffset(x, 2, false, 1.0f), int(100.0f * std::log10(9.0f)));
  EXPECT_EQ(vel::TickOffset(x, 2, true, 2.0f), int(100.0f * std::log10(2.0f) / 2.0f))
      << "screen pixels over the zoom";
}

TEST_F(GraphOnPageTest, TickCountsFromAFileNeverOutgrowThePlot) {
  std::vector<TCLineData> grid = vel::InitGraphGrid(100, 100);
  vel::AddEdgeTicks(grid, vel::GraphEdge::kBottom, 100, 100, {1000000, 1000, 1, 16, false, 100.0f}, 0.5f);
  EXPECT_EQ(grid.size(), 4u) << "ticks half a pixel apart are not drawn";
  vel::AddEdgeTicks(grid, vel::GraphEdge::kLeft, 100, 100, {1000000, 10, 3, 16, false, 100.0f}, 1.0f);
  EXPECT_LE(grid.size(), 4u + 101u);
  for (const TCLineData& line : grid) {
    EXPECT_GE(line.first.y, 0);
    EXPECT_LE(line.first.y, 100);
  }
  // Subdivision counts of the int range finish at once, on every edge and
  // either spacing, with no tick off the edge.
  for (bool decades : {false, true}) {
    for (vel::GraphEdge edge : {vel::GraphEdge::kBottom, vel::GraphEdge::kLeft}) {
      std::vector<TCLineData> huge = vel::InitGraphGrid(100, 100);
      vel::AddEdgeTicks(huge, edge, 100, 100, {INT32_MAX, INT32_MAX, 1, 16, decades, 30.0f}, 1.0f);
      EXPECT_LE(huge.size(), 4u + 101u);
      for (const TCLineData& line : huge) {
        EXPECT_TRUE(line.first.x >= 0 && line.first.x <= 100 && line.first.y >= 0 &&
                    line.first.y <= 100);
      }
    }
  }
}

TEST_F(GraphOnPageTest, StepResponseShowsGridLabelsTraceAndCursor) {
  TCOutputWaveformDataRecord& record = MakeRun(kTransientPlot);
  FillStepResponse(record, 2001, 1e-3);
  TCSchematicObject& graph = MakeGraph(kTransientPlot, 500, 200);
  Bind(graph, record);
  ASSERT_GT(graph.firstTraceLine, 4);
  ASSERT_EQ(graph.vectorLines.size(), size_t(graph.firstTraceLine) + 1);
  const TCLineData& trace = graph.vectorLines.back();
  ASSERT_FALSE(trace.points.empty());

  const std::vector<std::string> labels = LabelTexts(graph);
  ASSERT_GE(labels.size(), 12u);
  EXPECT_EQ(labels[0], "time");
  EXPECT_EQ(labels[1], "0");
  EXPECT_EQ(labels[2], "100u");
  EXPECT_EQ(labels[11], "1m");
  EXPECT_NE(std::find(labels.begin(), labels.end(), "Mag/Real"), labels.end());
  EXPECT_NE(std::find(labels.begin(), labels.end(), "v(out)"), labels.end());

  // The cursor at the column of 1 ms (the right edge) reads 1 - 1/e.
  const int32_t column = graph.record.width;
  int32_t row = -1;
  for (const TCDrawLineData& p : trace.points) {
    if (p.x == column) row = p.y;
  }
  ASSERT_GE(row, 0) << "the trace reaches the column of 1 ms";
  TCFloatingCursorData cursor;
  ASSERT_TRUE(graph.UpdateFloatingCursors(cursor, column, row, true));
  EXPECT_EQ(cursor.signalText, "v(out)");
  EXPECT_EQ(cursor.readoutLabel, "Mag. of ");
  EXPECT_NEAR(cursor.x1, 1e-3, 1e-3 / 500 + 1e-9);
  // Within the slope (1/e per ms) times one column.
  EXPECT_NEAR(cursor.y1, 0.6321, 0.3679 * 1e-3 / 500 + 1e-4);
  TCFloatingCursorData missed;
  EXPECT_FALSE(graph.UpdateFloatingCursors(missed, column / 2, 1000, false)) << "off the traces";
}

// The program's waveform settings steer the cursor: how far from a trace
// the mouse still snaps to it, and whether the axis follows the signal.
TEST_F(GraphOnPageTest, TheCursorSnapsByTheProgramsWaveformSettings) {
  TCWaveformData& settings = GetVelmoranthGlobalData().Waveform;
  const TCWaveformData kept = settings;
  TCOutputWaveformDataRecord& record = MakeRun(kTransientPlot);
  FillStepResponse(record, 2001, 1e-3);
  // A second signal, shown, so the axis signal can follow the cursor.
  record.Signals.push_back(record.Signals[1]);
  record.Signals[2].Name = "v(in)";
  for (double& v : record.Signals[2].Values.values) v = 0.5 * v;
  TCSchematicObject& graph = MakeGraph(kTransientPlot, 500, 200);
  Bind(graph, record);
  const TCOutputWaveformDataHeader& header = *graph.record.waveformHeader;
  ASSERT_EQ(header.DisplayedSignals.size(), 2u);
  // v(in)'s row at the middle column: the second trace line.
  const int32_t column = 250;
  int32_t row = -1;
  for (const TCDrawLineData& p : graph.vectorLines.back().points) {
    if (p.x == column) row = std::max(row, p.y);
  }
  ASSERT_GE(row, 0);
  struct Case {
    const char* why;
    int32_t snap;
    int32_t autoSelect;
    int32_t away;  // rows below the trace
    bool snapped;
    bool follows;
  };
  const Case cases[] = {
      {"within the snap distance", 6, 1, 5, true, true},
      {"beyond it", 6, 1, 7, false, false},
      {"a smaller setting", 2, 1, 5, false, false},
      {"snapped, the axis stays without automatic selection", 6, 0, 5, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    settings.IntE = c.snap;
    settings.IntF = c.autoSelect;
    graph.record.waveformHeader->MagnitudeAxisSignal = 1;
    TCFloatingCursorData cursor;
    EXPECT_EQ(graph.UpdateFloatingCursors(cursor, column, row + c.away, false), c.snapped);
    if (c.snapped) {
      EXPECT_EQ(cursor.signalText, "v(in)");
    }
    EXPECT_EQ(header.MagnitudeAxisSignal, c.follows ? 2 : 1);
  }
  settings = kept;
}

TEST_F(GraphOnPageTest, AGraphPlacedOnThePageDrawsItsPlotFromItsPlace) {
  TCOutputWaveformDataRecord& record = MakeRun(kTransientPlot);
  FillStepResponse(record, 501, 1e-3);
  TCSchematicObject& graph = MakeGraph(kTransientPlot, 500, 200);
  // A page's graph record holds its place on the page, and so does the
  // object built from it.
  const vel::Point place(304, 200);
  graph.drawingType = TCGraphicObject::kGraph;
  graph.record.secondPoint = place;
  graph.recordPosition = place;
  Bind(graph, record);
  ASSERT_TRUE(graph.MoveVector(nullptr, place.x, place.y, false));
  ASSERT_EQ(graph.GetScreenPosition(), place);
  const TCDrawLineData& first = graph.vectorLines.front().points.front();
  EXPECT_EQ(first.x, place.x);
  EXPECT_EQ(first.y, place.y);
  // Every line of the plot, trace included, lies inside the graph's box.
  for (const TCLineData& line : graph.vectorLines) {
    for (const TCDrawLineData& p : line.points) {
      ASSERT_GE(p.x, place.x);
      ASSERT_LE(p.x, place.x + graph.record.width);
      ASSERT_GE(p.y, place.y);
      ASSERT_LE(p.y, place.y + graph.record.height);
    }
  }
  // The cursor finds the trace where it is drawn: 1 ms at the right edge.
  const TCLineData& trace = graph.vectorLines.back();
  int32_t row = -1;
  for (const TCDrawLineData& p : trace.points) {
    if (p.x == place.x + graph.record.width) row = p.y;
  }
  ASSERT_GE(row, 0) << "the trace reaches the right edge";
  TCFloatingCursorData cursor;
  ASSERT_TRUE(graph.UpdateFloatingCursors(cursor, place.x + graph.record.width, row, true));
  EXPECT_NEAR(cursor.y1, 1.0 - std::exp(-1.0), 0.3679 * 1e-3 / 500 + 1e-3);
}

TEST_F(GraphOnPageTest, FrameEdgesLongerThanADrawingLineStayDrawnAtZoom4) {
  TCOutputWaveformDataRecord& record = MakeRun(kTransientPlot);
  FillStepResponse(record, 101, 1e-3);
  TCSchematicObject& graph = MakeGraph(kTransientPlot, 1600, 200);
  graph.zoom = 4.0f;
  Bind(graph, record);
  ASSERT_GT(graph.firstTraceLine, 0);
  size_t bottomEdge = 0;
  const int32_t bottom = int32_t(200 * 4.0f);
  for (int32_t i = 0; i < graph.firstTraceLine; ++i) {
    for (const TCDrawLineData& p : graph.vectorLines[size_t(i)].points) bottomEdge += p.y == bottom;
  }
  EXPECT_GE(bottomEdge, size_t(1600 * 4)) << "the 6400-pixel bottom edge is there";
  EXPECT_FALSE(graph.vectorLines.back().points.empty());
}

// No command turns a graph; a quarter turn a file gives one must not move
// its frame off its picture, away from its upright traces.
TEST_F(GraphOnPageTest, AGraphFromAFileWithATurnDrawsUpright) {
  auto frame = [](const TCSchematicObject& g) {
    std::set<std::pair<int32_t, int32_t>> pixels;
    for (int32_t i = 0; i < g.firstTraceLine; ++i) {
      for (const TCDrawLineData& p : g.vectorLines[size_t(i)].points) pixels.emplace(p.x, p.y);
    }
    return pixels;
  };
  TCOutputWaveformDataRecord& record = MakeRun(kTransientPlot);
  FillStepResponse(record, 101, 1e-3);
  TCSchematicObject& upright = MakeGraph(kTransientPlot, 300, 150);
  Bind(upright, record);
  const auto wanted = frame(upright);
  ASSERT_FALSE(wanted.empty());
  for (uint8_t turn : {2, 3, 4}) {
    SCOPED_TRACE(int(turn));
    TCSchematicObject& graph = MakeGraph(kTransientPlot, 300, 150);
    graph.rotation = turn;
    graph.record.rotation = turn;
    Bind(graph, record);
    EXPECT_EQ(frame(graph), wanted);
    EXPECT_FALSE(graph.vectorLines.back().points.empty());
  }
}

TEST_F(GraphOnPageTest, MarchingRunAppendsAndEndsAsAFullBuild) {
  TCOutputWaveformDataRecord& record = MakeRun(kTransientPlot);
  FillStepResponse(record, 2001, 1e-3);
  std::vector<double> times = record.Signals[0].Values.values;
  std::vector<double> values = record.Signals[1].Values.values;
  TCSchematicObject& graph = MakeGraph(kTransientPlot, 500, 200);
  Bind(graph, record);  // scales the axes for the whole run
  const std::vector<TCDrawLineData> whole = graph.vectorLines.back().points;
  // The run starts again with its first 500 points and grows.
  record.Signals[0].Values.values.resize(500);
  record.Signals[1].Values.values.resize(500);
  graph.AttachGraphRuns(&runs_, &record.Signals, 0, 0);
  for (size_t n : {900u, 1500u, 2001u}) {
    record.Signals[0].Values.values.assign(times.begin(), times.begin() + ptrdiff_t(n));
    record.Signals[1].Values.values.assign(values.begin(), values.begin() + ptrdiff_t(n));
    EXPECT_TRUE(graph.DrawGraph(nullptr, int32_t(n)));
  }
  std::set<std::pair<int32_t, int32_t>> appended, full;
  for (const TCDrawLineData& p : graph.vectorLines.back().points) appended.emplace(p.x, p.y);
  for (const TCDrawLineData& p : whole) full.emplace(p.x, p.y);
  EXPECT_EQ(appended, full);
}

// On a decibel axis a point stands where its magnitude puts it: a signal
// that swings through zero stays inside the axes made for its whole run,
// so the marching updates only append.
TEST_F(GraphOnPageTest, AMarchingSignalCrossingZeroOnADecibelAxisKeepsItsAxes) {
  TCOutputWaveformDataRecord& record = MakeRun(kTransientPlot);
  const size_t n = 2001;
  record.Signals.resize(2);
  record.Signals[0].Name = "time";
  record.Signals[1].Name = "v(out)";
  std::vector<double> times(n), values(n);
  for (size_t i = 0; i < n; ++i) {
    times[i] = 1e-3 * double(i) / double(n - 1);
    // Never exactly 0, and negative half the time; the swing grows from
    // 0.1 to 1 so the first points alone would make a narrower axis.
    const double swing = 0.1 + 0.9 * double(i) / double(n - 1);
    values[i] = swing * std::sin(2.0 * M_PI * 10.0 * (double(i) + 0.5) / double(n - 1));
  }
  record.Signals[0].Values.values = times;
  record.Signals[1].Values.values = values;
  record.Signals[1].MagnitudeDisplay = TCSignal::kDB;
  TCSchematicObject& graph = MakeGraph(kTransientPlot, 500, 200);
  Bind(graph, record);
  const TCOutputWaveformDataHeader& header = *graph.record.waveformHeader;
  ASSERT_EQ(header.DisplayedSignals.size(), 1u);
  ASSERT_EQ(header.DisplayedSignals[0].DisplayKind, TCSignal::kDB);
  const double top = header.MagnitudeMax, bottom = header.MagnitudeMin;
  ASSERT_LT(bottom, top);
  // The same x axis throughout: the manual x range keeps the new points
  // inside it, so only the decibel axis could call for a rescale.
  graph.record.waveformHeader->XManualScale = 1;
  graph.record.waveformHeader->XMin = 0.0;
  graph.record.waveformHeader->XMax = 1e-3;
  graph.RescaleGraph(graph.zoom, false);
  EXPECT_EQ(header.MagnitudeMax, top);
  EXPECT_EQ(header.MagnitudeMin, bottom);
  const std::vector<TCDrawLineData> whole = graph.vectorLines.back().points;
  ExpectMarchingKeepsTheYAxis(graph, record, times, values, 400, {700u, 1300u, 2001u}, whole);
}

// On a logarithmic y axis new points are tested where the trace draws
// them: points inside the plot call for no rescale, and the appended trace
// equals a whole build.
TEST_F(GraphOnPageTest, AMarchingSignalOnALogarithmicAxisAppendsWithoutRescaling) {
  TCOutputWaveformDataRecord& record = MakeRun(kTransientPlot);
  const size_t n = 2001;
  record.Signals.resize(2);
  record.Signals[0].Name = "time";
  record.Signals[1].Name = "v(out)";
  std::vector<double> times(n), values(n);
  for (size_t i = 0; i < n; ++i) {
    times[i] = 1e-3 * double(i) / double(n - 1);
    // Four decades, falling then rising again, so later points land inside
    // the span the first ones set.
    const double u = double(i) / double(n - 1);
    values[i] = std::pow(10.0, -4.0 * std::sin(M_PI * u));
  }
  record.Signals[0].Values.values = times;
  record.Signals[1].Values.values = values;
  TCSchematicObject& graph = MakeGraph(kTransientPlot, 500, 200);
  Bind(graph, record);
  TCOutputWaveformDataHeader& header = *graph.record.waveformHeader;
  header.MagnitudeLogarithmic = 1;
  header.XManualScale = 1;
  header.XMin = 0.0;
  header.XMax = 1e-3;
  graph.RescaleGraph(graph.zoom, false);
  ASSERT_LT(header.MagnitudeMin, header.MagnitudeMax);
  const std::vector<TCDrawLineData> whole = graph.vectorLines.back().points;
  ASSERT_FALSE(whole.empty());
  ExpectMarchingKeepsTheYAxis(graph, record, times, values, 1100, {1300u, 1700u, 2001u}, whole);
}

// A marching run shown over its whole window: the x axis reaches the end
// given with the points, while the stored times stay as they were read.
TEST_F(GraphOnPageTest, AMarchingRescaleStretchesTheXAxisToTheEndItIsGiven) {
  TCOutputWaveformDataRecord& record = MakeRun(kTransientPlot);
  FillStepResponse(record, 2001, 4e-3);
  const std::vector<double> times = record.Signals[0].Values.values;
  const std::vector<double> values = record.Signals[1].Values.values;
  auto columns = [](const TCSchematicObject& g) {
    int32_t low = INT32_MAX, high = INT32_MIN;
    for (const TCDrawLineData& p : g.vectorLines.back().points) {
      low = std::min(low, p.x);
      high = std::max(high, p.x);
    }
    return high - low;
  };
  TCSchematicObject& graph = MakeGraph(kTransientPlot, 500, 200);
  Bind(graph, record);
  const int32_t wholeRun = columns(graph);  // 0 to 4 ms over the plot's width
  ASSERT_GT(wholeRun, 300);
  const struct {
    const char* why;
    double xEnd;
    double share;  // of the whole run's width that 0 to 1 ms takes
  } cases[] = {
      {"full scale: the axis ends at 4 ms", 4e-3, 0.25},
      {"no end given: the axis follows the data", std::numeric_limits<double>::quiet_NaN(), 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The run starts again with its first 101 points (0 to 0.2 ms) and
    // grows to 501 (1 ms), past the axis made for the first ones.
    record.Signals[0].Values.values.assign(times.begin(), times.begin() + 101);
    record.Signals[1].Values.values.assign(values.begin(), values.begin() + 101);
    graph.AttachGraphRuns(&runs_, &record.Signals, 0, 0);
    graph.RescaleGraph(graph.zoom, false);
    record.Signals[0].Values.values.assign(times.begin(), times.begin() + 501);
    record.Signals[1].Values.values.assign(values.begin(), values.begin() + 501);
    EXPECT_TRUE(graph.DrawGraph(nullptr, 501, c.xEnd));
    EXPECT_NEAR(double(columns(graph)) / double(wholeRun), c.share, 0.03);
    EXPECT_EQ(record.Signals[0].Values.values, std::vector<double>(times.begin(), times.begin() + 501));
    EXPECT_EQ(graph.record.waveformHeader->XManualScale, 0) << "the axis stays automatic";
    EXPECT_EQ(record.Header.XManualScale, 0) << "the run's record keeps its setting";
  }
}

// A marching run shown up to its last point: the axis the data pass grows
// by a factor, so it is rescaled a few times over the run, not at every
// read; the trace at the end draws what a full build over the same axis
// draws.
TEST_F(GraphOnPageTest, AMarchingXAxisGrowsByAFactorAndItsTraceMatchesAFullBuild) {
  TCOutputWaveformDataRecord& record = MakeRun(kTransientPlot);
  FillStepResponse(record, 4001, 4e-3);
  const std::vector<double> times = record.Signals[0].Values.values;
  const std::vector<double> values = record.Signals[1].Values.values;
  TCSchematicObject& graph = MakeGraph(kTransientPlot, 500, 200);
  Bind(graph, record);
  record.Signals[0].Values.values.assign(times.begin(), times.begin() + 11);
  record.Signals[1].Values.values.assign(values.begin(), values.begin() + 11);
  graph.AttachGraphRuns(&runs_, &record.Signals, 0, 0);
  graph.RescaleGraph(graph.zoom, false);
  const TCOutputWaveformDataHeader& header = *graph.record.waveformHeader;
  int axisChanges = 0;
  double lastEnd = header.XMax;
  constexpr int kReads = 80;
  for (int read = 1; read <= kReads; ++read) {
    const size_t n = 11 + size_t(read) * 49;
    record.Signals[0].Values.values.assign(times.begin(), times.begin() + ptrdiff_t(n));
    record.Signals[1].Values.values.assign(values.begin(), values.begin() + ptrdiff_t(n));
    // Without full scale the display is told the last point's time.
    ASSERT_TRUE(graph.DrawGraph(nullptr, int32_t(n - 1), times[n - 1]));
    EXPECT_GE(header.XMax, times[n - 1] * (1 - 1e-12)) << "every point is inside the axis";
    if (header.XMax != lastEnd) ++axisChanges;
    lastEnd = header.XMax;
  }
  // 0.01 ms to 4 ms doubles about nine times.
  EXPECT_LE(axisChanges, 10);
  EXPECT_GE(axisChanges, 3);
  const size_t read = record.Signals[0].Values.values.size();
  EXPECT_EQ(record.Signals[0].Values.values, std::vector<double>(times.begin(), times.begin() + ptrdiff_t(read)))
      << "the stored times never change";
  std::set<std::pair<int32_t, int32_t>> marched, full;
  for (const TCDrawLineData& p : graph.vectorLines.back().points) marched.emplace(p.x, p.y);
  // A full build over the axis the run reached: the trace the user sees
  // when the marching display is redrawn.
  vel::TraceResumePoints none;
  ASSERT_TRUE(vel::BuildGraphTraces(graph, 0, none));
  for (const TCDrawLineData& p : graph.vectorLines.back().points) full.emplace(p.x, p.y);
  EXPECT_EQ(marched, full);
}

// A build that goes on from each line's resume point: lines whose points
// stand append, a line left empty is built from its start, and a limit on
// the points per build is caught up by the next builds; the end is a full
// build's trace.
TEST_F(GraphOnPageTest, TracesGoOnFromTheirResumePointsWithinALimitPerBuild) {
  MakeRun(kTransientPlot, 2);
  for (int i = 0; i < 2; ++i) {
    TCOutputWaveformDataRecord& record = runs_.GetRun(i)->Records[size_t(kTransientPlot)];
    FillStepResponse(record, 3001, 1e-3);
    for (double& v : record.Signals[1].Values.values) v *= 0.5 * (i + 1);
  }
  TCSchematicObject& graph = MakeGraph(kTransientPlot, 400, 200);
  graph.AttachGraphRuns(&runs_, &runs_.GetRun(1)->Records[size_t(kTransientPlot)].Signals, 1, 1);
  graph.RescaleGraph(graph.zoom, false);
  const size_t first = size_t(graph.firstTraceLine);
  ASSERT_GT(first, 0u) << "the frame was built";
  ASSERT_EQ(graph.vectorLines.size(), first + 2);
  auto pixels = [&](size_t line) {
    std::set<std::pair<int32_t, int32_t>> out;
    for (const TCDrawLineData& p : graph.vectorLines[line].points) out.emplace(p.x, p.y);
    return out;
  };
  vel::TraceResumePoints resume;
  ASSERT_TRUE(vel::BuildGraphTraces(graph, 0, resume));
  const auto wholeRun0 = pixels(first), wholeRun1 = pixels(first + 1);
  ASSERT_FALSE(wholeRun0.empty());
  ASSERT_NE(wholeRun0, wholeRun1);
  // Run 0's line stands (built again it would show its values now
  // halved); run 1's is gone and waits to be built again.
  const std::vector<TCDrawLineData> standing = graph.vectorLines[first].points;
  for (double& v : runs_.GetRun(0)->Records[size_t(kTransientPlot)].Signals[1].Values.values) v *= 0.5;
  graph.vectorLines[first + 1] = TCLineData();
  resume.erase(first + 1);
  const vel::TracePointLimit limit{1, 1000};
  // 3001 points, 1000 a build: the fourth build reaches the end.
  for (int build = 1; build <= 4; ++build) {
    SCOPED_TRACE(build);
    ASSERT_TRUE(vel::BuildGraphTraces(graph, vel::kResumeEveryRun, resume, nullptr, nullptr, &limit));
    EXPECT_EQ(graph.vectorLines[first].points, standing) << "a standing line is not built again";
    ASSERT_EQ(resume.count(first + 1), 1u);
    EXPECT_LE(resume.at(first + 1), size_t(build) * 1000) << "one build takes at most the limit";
    if (build < 3) {
      EXPECT_NE(pixels(first + 1), wholeRun1);
    }
  }
  EXPECT_EQ(pixels(first + 1), wholeRun1);
}

// A marching line whose first points all lie before a manual x axis draws
// nothing for many reads; it still goes on from where it got to, and ends
// as a full build draws it.
TEST_F(GraphOnPageTest, AMarchingLineBeforeAManualXAxisGoesOnAndEndsAsAFullBuild) {
  TCOutputWaveformDataRecord& record = MakeRun(kTransientPlot);
  constexpr size_t kPoints = 400001;
  FillStepResponse(record, kPoints, 4e-3);
  const std::vector<double> times = record.Signals[0].Values.values;
  const std::vector<double> values = record.Signals[1].Values.values;
  TCSchematicObject& graph = MakeGraph(kTransientPlot, 500, 200);
  for (TCOutputWaveformDataHeader* header : {graph.record.waveformHeader.get(), &record.Header}) {
    header->XManualScale = 1;
    header->XMin = 3e-3;
    header->XMax = 4e-3;
  }
  Bind(graph, record);
  auto pixels = [&] {
    std::set<std::pair<int32_t, int32_t>> out;
    for (const TCDrawLineData& p : graph.vectorLines.back().points) out.emplace(p.x, p.y);
    return out;
  };
  const auto whole = pixels();
  ASSERT_GT(whole.size(), 400u) << "3 ms to 4 ms over 500 columns";
  std::vector<size_t> steady;  // reads of 20,000 points
  for (size_t n = 20000; n < kPoints; n += 20000) steady.push_back(n);
  steady.push_back(kPoints);
  const struct {
    const char* why;
    std::vector<size_t> reads;  // the points stored at each read
  } cases[] = {
      {"reads of 20,000 points", steady},
      {"a read of more than a tick draws, all before the axis", {20000, 340000, kPoints, kPoints}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    record.Signals[0].Values.values.assign(times.begin(), times.begin() + ptrdiff_t(c.reads[0]));
    record.Signals[1].Values.values.assign(values.begin(), values.begin() + ptrdiff_t(c.reads[0]));
    graph.AttachGraphRuns(&runs_, &record.Signals, 0, 0);
    for (size_t k = 1; k < c.reads.size(); ++k) {
      const size_t read = c.reads[k];
      record.Signals[0].Values.values.assign(times.begin(), times.begin() + ptrdiff_t(read));
      record.Signals[1].Values.values.assign(values.begin(), values.begin() + ptrdiff_t(read));
      ASSERT_TRUE(graph.DrawGraph(nullptr, int32_t(read - 1), times[read - 1]));
    }
    EXPECT_NEAR(graph.record.waveformHeader->XMin, 3e-3, 1e-9) << "the manual axis stays";
    EXPECT_EQ(pixels(), whole);
  }
}

// A read of far more points than the plot has columns is drawn whole in
// its tick, after a rescale's rebuild as after an append: the trace covers
// every point the engine has written, and the catch-up when the reading
// stops finds nothing left to draw.
TEST_F(GraphOnPageTest, EveryTickDrawsAllThePointsRead) {
  constexpr size_t kPoints = 600001;
  const struct {
    const char* why;
    bool axesForWholeRun;  // the axes scaled before for every point
    double xEnd;           // the window end told with every read
  } cases[] = {
      {"the read passes the axes: a rescale rebuilds the line", false,
       std::numeric_limits<double>::quiet_NaN()},
      {"the axes span the analysis: the line appends", true, 4e-3},
  };
  const vel::GraphWaveformHooks* hooks = vel::GetGraphWaveformHooks();
  ASSERT_NE(hooks, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    TCOutputWaveformDataRecord& record = MakeRun(kTransientPlot);
    FillStepResponse(record, kPoints, 4e-3);
    const std::vector<double> times = record.Signals[0].Values.values;
    const std::vector<double> values = record.Signals[1].Values.values;
    TCSchematicObject& graph = MakeGraph(kTransientPlot, 500, 200);
    EXPECT_FALSE(hooks->CatchUpGraph(graph, nullptr)) << "no run marches on it yet";
    if (c.axesForWholeRun) Bind(graph, record);
    record.Signals[0].Values.values.assign(times.begin(), times.begin() + 1001);
    record.Signals[1].Values.values.assign(values.begin(), values.begin() + 1001);
    if (!c.axesForWholeRun) Bind(graph, record);
    graph.AttachGraphRuns(&runs_, &record.Signals, 0, 0);
    const double xMax = graph.record.waveformHeader->XMax;
    ASSERT_TRUE(graph.DrawGraph(nullptr, 1000, c.xEnd));
    record.Signals[0].Values.values = times;
    record.Signals[1].Values.values = values;
    ASSERT_TRUE(graph.DrawGraph(nullptr, int32_t(kPoints - 1), c.xEnd));
    EXPECT_EQ(graph.record.waveformHeader->XMax == xMax, c.axesForWholeRun) << "rescaled or not";
    auto pixels = [&] {
      std::set<std::pair<int32_t, int32_t>> out;
      for (const TCDrawLineData& p : graph.vectorLines.back().points) out.emplace(p.x, p.y);
      return out;
    };
    const auto ticked = pixels();
    ASSERT_TRUE(hooks->CatchUpGraph(graph, nullptr));
    const auto caughtUp = pixels();
    vel::TraceResumePoints none;
    ASSERT_TRUE(vel::BuildGraphTraces(graph, 0, none));
    const auto full = pixels();
    EXPECT_EQ(ticked, full) << "the tick drew every point read";
    EXPECT_EQ(caughtUp, full);
    EXPECT_EQ(graph.record.waveformHeader->XManualScale, 0);
  }
}

// After a rescale's rebuild each tick tests only the points read since
// against the axes, and a point read then beyond them still calls for a
// rescale; the end is a full build's trace.
TEST_F(GraphOnPageTest, APointBeyondTheAxesReadWhileARebuildCatchesUpRescales) {
  constexpr size_t kPoints = 600001;
  TCOutputWaveformDataRecord& record = MakeRun(kTransientPlot);
  FillStepResponse(record, kPoints, 4e-3);
  const std::vector<double> times = record.Signals[0].Values.values;
  const std::vector<double> values = record.Signals[1].Values.values;
  TCSchematicObject& graph = MakeGraph(kTransientPlot, 500, 200);
  record.Signals[0].Values.values.assign(times.begin(), times.begin() + 1001);
  record.Signals[1].Values.values.assign(values.begin(), values.begin() + 1001);
  Bind(graph, record);
  graph.AttachGraphRuns(&runs_, &record.Signals, 0, 0);
  const TCOutputWaveformDataHeader& header = *graph.record.waveformHeader;
  const double xEnd = 4e-3;
  record.Signals[0].Values.values = times;
  record.Signals[1].Values.values = values;
  ASSERT_TRUE(graph.DrawGraph(nullptr, int32_t(kPoints - 1), xEnd));
  const double yMax = header.MagnitudeMax;
  const double xMax = header.XMax;
  // Reads inside the axes: the rebuild goes on, the axes stay.
  std::vector<double>& t = record.Signals[0].Values.values;
  std::vector<double>& v = record.Signals[1].Values.values;
  for (int read = 0; read < 2; ++read) {
    t.push_back(t.back());
    v.push_back(values.back());
    ASSERT_TRUE(graph.DrawGraph(nullptr, int32_t(t.size() - 1), xEnd));
    EXPECT_EQ(header.MagnitudeMax, yMax) << read;
    EXPECT_EQ(header.XMax, xMax) << read;
  }
  // A read whose last point lies far above the magnitude axis.
  t.push_back(t.back());
  v.push_back(yMax * 10 + 1);
  ASSERT_TRUE(graph.DrawGraph(nullptr, int32_t(t.size() - 1), xEnd));
  EXPECT_GE(header.MagnitudeMax, v.back()) << "rescaled to the new point";
  vel::TraceResumePoints none;
  const vel::GraphWaveformHooks* hooks = vel::GetGraphWaveformHooks();
  ASSERT_NE(hooks, nullptr);
  ASSERT_TRUE(hooks->CatchUpGraph(graph, nullptr));
  auto pixels = [&] {
    std::set<std::pair<int32_t, int32_t>> out;
    for (const TCDrawLineData& p : graph.vectorLines.back().points) out.emplace(p.x, p.y);
    return out;
  };
  const auto caughtUp = pixels();
  ASSERT_TRUE(vel::BuildGraphTraces(graph, 0, none));
  EXPECT_EQ(caughtUp, pixels());
}

// A marching rescale that changes one line's mapping and leaves the
// other's: new phases fall below the phase axis, whose line is built again
// on the new axis, while the line on the magnitude axis (its values all
// inside the axis, the x axis fixed) stands and only takes the new points.
// At the end both lines draw what a full build draws.
TEST_F(GraphOnPageTest, AMarchingRescaleRebuildsTheLineItRemapsAndOnlyAppendsToTheOther) {
  TCOutputWaveformDataRecord& record = MakeRun(kTransientPlot);
  constexpr size_t kPoints = 2001;
  std::vector<double> times(kPoints), ramp(kPoints), zeros(kPoints, 0.0), phases(kPoints);
  for (size_t i = 0; i < kPoints; ++i) {
    times[i] = 1e-3 * double(i) / double(kPoints - 1);
    // A sawtooth of exactly the same values in every period: its axis
    // is the same however many periods are in.
    ramp[i] = double(i % 100) * 0.01;
    phases[i] = -3.0 * double(i) / double(kPoints - 1);  // radians, falling
  }
  record.Signals.resize(3);
  record.Signals[0].Name = "time";
  record.Signals[1].Name = "v(a)";
  record.Signals[2].Name = "v(b)";
  record.Signals[1].MagnitudeDisplay = 0;
  record.Signals[2].PhaseDisplay = 1;
  TCSchematicObject& graph = MakeGraph(kTransientPlot, 500, 200);
  for (TCOutputWaveformDataHeader* header : {graph.record.waveformHeader.get(), &record.Header}) {
    header->XManualScale = 1;
    header->XMin = 0.0;
    header->XMax = 1e-3;
    header->MagnitudeAxisSignal = 1;
    header->PhaseAxisSignal = 2;
  }
  auto keep = [&](size_t n) {
    auto cut = [n](const std::vector<double>& v) { return std::vector<double>(v.begin(), v.begin() + ptrdiff_t(n)); };
    record.Signals[0].Values.values = cut(times);
    record.Signals[1].Values.values = cut(ramp);
    record.Signals[2].Values.values = cut(zeros);
    record.Signals[2].Values2.values = cut(phases);
  };
  keep(400);
  graph.AttachGraphRuns(&runs_, &record.Signals, 0, 0);
  graph.RescaleGraph(graph.zoom, false);
  const TCOutputWaveformDataHeader& header = *graph.record.waveformHeader;
  ASSERT_EQ(header.DisplayedSignals.size(), 2u);
  ASSERT_EQ(header.DisplayedSignals[0].DisplayKind, TCSignal::kValue);
  ASSERT_EQ(header.DisplayedSignals[1].DisplayKind, TCSignal::kPhaseStored);
  const size_t magnitudeLine = size_t(graph.firstTraceLine), phaseLine = magnitudeLine + 1;
  ASSERT_EQ(graph.vectorLines.size(), phaseLine + 1);
  // The scales the two lines are drawn by, as the pixel mappings read them.
  const TCSignal::PixelScale magnitudeScale = record.Signals[1].ScaleOfKind(TCSignal::kValue);
  const TCSignal::PixelScale phaseScale = record.Signals[2].ScaleOfKind(TCSignal::kPhaseStored);
  const std::vector<TCDrawLineData> magnitudeBefore = graph.vectorLines[magnitudeLine].points;
  const std::vector<TCDrawLineData> phaseBefore = graph.vectorLines[phaseLine].points;
  ASSERT_FALSE(magnitudeBefore.empty());
  ASSERT_FALSE(phaseBefore.empty());

  keep(1200);  // the phases reach -1.8 rad, past the axis made for -0.6
  ASSERT_TRUE(graph.DrawGraph(nullptr, 1199));
  ASSERT_FALSE(record.Signals[2].ScaleOfKind(TCSignal::kPhaseStored) == phaseScale) << "the phase axis was rescaled";
  EXPECT_TRUE(record.Signals[1].ScaleOfKind(TCSignal::kValue) == magnitudeScale) << "the magnitude axis was not";
  const size_t magnitudeAt = size_t(graph.firstTraceLine), phaseAt = magnitudeAt + 1;
  ASSERT_EQ(graph.vectorLines.size(), phaseAt + 1);
  const std::vector<TCDrawLineData>& magnitudeAfter = graph.vectorLines[magnitudeAt].points;
  const std::vector<TCDrawLineData>& phaseAfter = graph.vectorLines[phaseAt].points;
  ASSERT_GT(magnitudeAfter.size(), magnitudeBefore.size());
  EXPECT_TRUE(std::equal(magnitudeBefore.begin(), magnitudeBefore.end(), magnitudeAfter.begin()))
      << "the magnitude line stood and only took the new points";
  // An appended line shows from its first new point on; a line built
  // again shows from its start.
  EXPECT_EQ(graph.vectorLines[magnitudeAt].firstShown, int32_t(magnitudeBefore.size()));
  EXPECT_EQ(graph.vectorLines[phaseAt].firstShown, 0);
  ASSERT_GE(phaseAfter.size(), phaseBefore.size());
  EXPECT_FALSE(std::equal(phaseBefore.begin(), phaseBefore.end(), phaseAfter.begin()))
      << "the phase line was drawn again on its new axis";

  keep(kPoints);
  ASSERT_TRUE(graph.DrawGraph(nullptr, int32_t(kPoints - 1)));
  auto pixels = [&](size_t line) {
    std::set<std::pair<int32_t, int32_t>> out;
    for (const TCDrawLineData& p : graph.vectorLines[line].points) out.emplace(p.x, p.y);
    return out;
  };
  const size_t first = size_t(graph.firstTraceLine);
  const auto marchedMagnitude = pixels(first), marchedPhase = pixels(first + 1);
  vel::TraceResumePoints none;
  ASSERT_TRUE(vel::BuildGraphTraces(graph, 0, none));
  EXPECT_EQ(marchedMagnitude, pixels(first));
  EXPECT_EQ(marchedPhase, pixels(first + 1));
}

// The x signal's point-index table spans its magnitude pixels even when
// its values draw by the phase scale (x from the imaginary part): a change
// of that span is a change of every line's mapping, so a rescale that
// makes one builds the lines, and the table, again.
TEST_F(GraphOnPageTest, TheXPointIndexSpanIsPartOfEveryLinesMapping) {
  TCOutputWaveformDataRecord& record = MakeRun(kTransientPlot);
  FillStepResponse(record, 201, 1e-3);
  TCSchematicObject& graph = MakeGraph(kTransientPlot, 400, 200);
  Bind(graph, record);
  TCSignal& x = record.Signals[size_t(graph.record.waveformHeader->XAxisSignal)];
  x.XFromImaginary = 1;
  const std::map<size_t, vel::TraceMapping> before = vel::TraceMappings(graph);
  ASSERT_FALSE(before.empty());
  const TCSignal::PixelScale drawnBy = x.ScaleOfKind(x.GetScaleKind());
  x.MagnitudePixelEnd += 10;
  ASSERT_TRUE(x.ScaleOfKind(x.GetScaleKind()) == drawnBy) << "the scale the values draw by is the same";
  const std::map<size_t, vel::TraceMapping> after = vel::TraceMappings(graph);
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [line, mapping] : before) EXPECT_FALSE(after.at(line) == mapping) << "line " << line;
}

TEST_F(GraphOnPageTest, PageZoomAfterAMarchingBindRedrawsEveryRun) {
  MakeRun(kTransientPlot, 2);
  for (int i = 0; i < 2; ++i) {
    FillStepResponse(runs_.GetRun(i)->Records[size_t(kTransientPlot)], 801, 1e-3 * (i + 1));
  }
  TCOutputWaveformDataRecord& marching = runs_.GetRun(1)->Records[size_t(kTransientPlot)];
  TCSchematicObject& graph = MakeGraph(kTransientPlot, 400, 200);
  graph.AttachGraphRuns(&runs_, &marching.Signals, 1, 1);
  ASSERT_EQ(graph.vectorLines.size(), size_t(graph.firstTraceLine) + 2);
  for (float zoom : {2.0f, 1.0f}) {
    SCOPED_TRACE(zoom);
    graph.RescaleGraph(zoom, true);
    ASSERT_EQ(graph.vectorLines.size(), size_t(graph.firstTraceLine) + 2);
    for (int run = 0; run < 2; ++run) {
      EXPECT_FALSE(graph.vectorLines[size_t(graph.firstTraceLine + run)].points.empty())
          << "run " << run;
    }
  }
}

TEST_F(GraphOnPageTest, AGraphThatGoesLeavesNoMarchingStateBehind) {
  const vel::WaveformGraphHooks hooks;
  const vel::GraphWaveformHooks* previous = vel::InstallGraphWaveformHooks(&hooks);
  TCOutputWaveformDataRecord& record = MakeRun(kTransientPlot);
  FillStepResponse(record, 101, 1e-3);
  TCSchematicObject& graph = MakeGraph(kTransientPlot, 300, 150);
  graph.AttachGraphRuns(&runs_, &record.Signals, 0, 0);
  const void* at = &graph;
  EXPECT_TRUE(hooks.Remembers(at));
  // Copied over, the graph starts afresh; gone, nothing is kept.
  graph = TCSchematicObject();
  EXPECT_FALSE(hooks.Remembers(at));
  graph.AttachGraphRuns(&runs_, &record.Signals, 0, 0);
  graph_.reset();
  EXPECT_FALSE(hooks.Remembers(at));
  vel::InstallGraphWaveformHooks(previous);
}

TEST_F(GraphOnPageTest, CursorReadoutOfAColumnNoTraceReachedSaysNoneSelected) {
  TCOutputWaveformDataRecord& record = MakeRun(kTransientPlot);
  FillStepResponse(record, 11, 1e-3);
  record.Signals[0].PointIndex = {0, -1, 5, 10, 99};
  const struct {
    int32_t column;
    bool read;
    const char* why;
  } cases[] = {
      {2, true, "a column a point was drawn at"},
      {1, false, "a column no point reached"},
      {4, false, "an entry past the run's points"},
      {5, false, "a column past the table"},
      {-1, false, "a column left of the plot"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    TCFloatingCursorData cursor;
    cursor.runIndex = 0;
    cursor.plotType = kTransientPlot;
    cursor.signalIndex = 1;
    cursor.xAxisSignalIndex = 0;
    cursor.cursorColumn = c.column;
    cursor.displayKind = 0;
    EXPECT_EQ(runs_.GetFloatingCursorReadout(cursor), c.read);
    if (c.read) {
      EXPECT_NEAR(cursor.x1, 0.5e-3, 1e-12);
    } else {
      EXPECT_EQ(cursor.signalText, "None selected");
    }
  }
}

TEST_F(GraphOnPageTest, ARunWithoutThePlotLeavesTheOtherRunsDrawn) {
  MakeRun(kTransientPlot, 2);
  runs_.GetRun(0)->Records[size_t(kTransientPlot)].Header.PlotType = 15;  // run 0 failed
  TCOutputWaveformDataRecord& record = runs_.GetRun(1)->Records[size_t(kTransientPlot)];
  FillStepResponse(record, 301, 1e-3);
  TCSchematicObject& graph = MakeGraph(kTransientPlot, 300, 150);
  Bind(graph, record);
  ASSERT_GT(graph.vectorLines.size(), size_t(graph.firstTraceLine));
  EXPECT_FALSE(graph.vectorLines.back().points.empty());
}

TEST_F(GraphOnPageTest, AHiddenRunKeepsItsLinesEmptyAndTheOtherRunDrawn) {
  for (int hidden : {0, 1}) {
    MakeRun(kTransientPlot, 2);
    for (int i = 0; i < 2; ++i) {
      TCOutputWaveformDataRecord& record = runs_.GetRun(i)->Records[size_t(kTransientPlot)];
      FillStepResponse(record, 301, 1e-3);
      record.Header.DisplayThisRun = i == hidden ? 0 : 1;
    }
    TCSchematicObject& graph = MakeGraph(kTransientPlot, 300, 150);
    graph.AttachGraphRuns(&runs_, &runs_.GetRun(0)->Records[size_t(kTransientPlot)].Signals, -1, -1);
    graph.RescaleGraph(graph.zoom, false);
    ASSERT_GT(graph.firstTraceLine, 0);
    size_t line = size_t(graph.firstTraceLine);
    for (int i = 0; i < 2; ++i) {
      const size_t count = runs_.GetRun(i)->Records[size_t(kTransientPlot)].Header.DisplayedSignals.size();
      ASSERT_GT(count, 0u) << "run " << i;
      ASSERT_LE(line + count, graph.vectorLines.size());
      bool drawn = false;
      for (size_t at = line; at < line + count; ++at) drawn = drawn || !graph.vectorLines[at].points.empty();
      EXPECT_EQ(drawn, i != hidden) << "hidden run " << hidden << ", run " << i;
      line += count;
    }
  }
}

// A probe shows or hides a node's signal, and a colour request colours
// it, in the same plot of every run.
TEST_F(GraphOnPageTest, ProbesAndColoursReachTheSignalInEveryRun) {
  auto prepare = [this]() -> TCSchematicObject& {
    MakeRun(kTransientPlot, 2);
    for (int i = 0; i < 2; ++i) {
      TCOutputWaveformDataRecord& record = runs_.GetRun(i)->Records[size_t(kTransientPlot)];
      FillStepResponse(record, 201, 1e-3);
      record.Signals[1].MagnitudeDisplay = -1;
      record.Header.IntelligentDefault = 0;  // the request's own kinds
    }
    TCSchematicObject& graph = MakeGraph(kTransientPlot, 300, 150);
    graph.record.waveformHeader->IntelligentDefault = 0;
    graph.AttachGraphRuns(&runs_, &runs_.GetRun(0)->Records[size_t(kTransientPlot)].Signals, -1, -1);
    return graph;
  };
  auto out = [this](int run) -> const TCSignal& {
    return runs_.GetRun(run)->Records[size_t(kTransientPlot)].Signals[1];
  };
  struct Case {
    const char* why;
    std::string show, hide;
    int showCode, hideCode;
    bool answer;
    int32_t kind;  // of v(out) in both runs afterwards
  };
  const Case cases[] = {
      {"a node's voltage shown as a value", "out", "", 0, 0, true, TCSignal::kValue},
      {"the signal's own name, in decibels", "v(out)", "", 1, 0, true, TCSignal::kDB},
      {"a node the plot lacks changes nothing", "in", "", 0, 0, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TCSchematicObject& graph = prepare();
    TCTestPointData probe;
    probe.firstName = c.show;
    probe.value1 = c.showCode;
    probe.secondName = c.hide;
    probe.value2 = c.hideCode;
    EXPECT_EQ(graph.SelectGraphSignal(probe), c.answer);
    for (int run = 0; run < 2; ++run) EXPECT_EQ(out(run).MagnitudeDisplay, c.kind) << "run " << run;
    if (c.answer) {
      EXPECT_EQ(graph.record.waveformHeader->MagnitudeAxisSignal, 1);
      EXPECT_FALSE(graph.vectorLines.back().points.empty()) << "rescaled with the trace";
    }
  }

  TCSchematicObject& graph = prepare();
  TCTestPointData shown;
  shown.firstName = "out";
  ASSERT_TRUE(graph.SelectGraphSignal(shown));
  // A Shift click names only the node to hide, with the axes it leaves.
  TCTestPointData hidden;
  hidden.secondName = "out";
  hidden.value2 = 4;
  EXPECT_TRUE(graph.SelectGraphSignal(hidden));
  for (int run = 0; run < 2; ++run) EXPECT_EQ(out(run).MagnitudeDisplay, -1) << "run " << run;

  ASSERT_TRUE(graph.SelectGraphSignal(shown));
  TCTestPointData colour;
  colour.firstName = "out";
  colour.value1 = 1;  // the run the trace was picked in
  colour.value2 = 0x00FF00;
  EXPECT_TRUE(graph.SetGraphSignalColour(colour));
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(out(run).MagnitudeColour, vel::Color(0x00FF00)) << "run " << run;
    EXPECT_EQ(out(run).PhaseColour, vel::Color(0x00FF00)) << "run " << run;
  }
  colour.firstName = "in";
  colour.value2 = 0x0000FF;
  EXPECT_FALSE(graph.SetGraphSignalColour(colour)) << "no such signal";
  EXPECT_EQ(out(0).MagnitudeColour, vel::Color(0x00FF00));
}

// The delete key over a trace hides that trace, magnitude or phase, in
// every run; the signal's other trace stays.
TEST_F(GraphOnPageTest, DeleteOverATraceHidesItInEveryRun) {
  auto prepare = [this]() -> TCSchematicObject& {
    MakeRun(kAcPlot, 2);
    for (int i = 0; i < 2; ++i) {
      TCOutputWaveformDataRecord& record = runs_.GetRun(i)->Records[size_t(kAcPlot)];
      FillStepResponse(record, 201, 1e-3);
      record.Signals[1].Values2.values = record.Signals[1].Values.values;
      record.Signals[1].IsComplex = 1;
      record.Signals[1].PhaseDisplay = 0;
    }
    TCSchematicObject& graph = MakeGraph(kAcPlot, 300, 150);
    graph.AttachGraphRuns(&runs_, &runs_.GetRun(0)->Records[size_t(kAcPlot)].Signals, -1, -1);
    graph.RescaleGraph(graph.zoom, false);
    return graph;
  };
  auto shownTraces = [this](int run) {
    return runs_.GetRun(run)->Records[size_t(kAcPlot)].Header.DisplayedSignals.size();
  };
  auto out = [this](int run) -> const TCSignal& {
    return runs_.GetRun(run)->Records[size_t(kAcPlot)].Signals[1];
  };
  TCSchematicManager page;
  struct Case {
    const char* why;
    int32_t displayKind;  // of the trace under the cursor
    int32_t magnitude, phase;  // kinds of v(out) afterwards
  };
  const Case cases[] = {
      {"over the magnitude trace", 0, -1, 0},
      {"over the phase trace", 2, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TCSchematicObject& graph = prepare();
    for (int run = 0; run < 2; ++run) ASSERT_EQ(shownTraces(run), 2u) << "magnitude and phase";
    TCFloatingCursorData cursor;
    cursor.signalText = "v(out)";
    cursor.displayKind = c.displayKind;
    EXPECT_TRUE(page.HideSignalAtCursor(graph, cursor));
    for (int run = 0; run < 2; ++run) {
      EXPECT_EQ(out(run).MagnitudeDisplay, c.magnitude) << "run " << run;
      EXPECT_EQ(out(run).PhaseDisplay, c.phase) << "run " << run;
      EXPECT_EQ(shownTraces(run), 1u) << "the other trace stays, run " << run;
    }
  }

  // The cursor the mouse puts on a plain trace names what the key hides.
  TCOutputWaveformDataRecord& record = MakeRun(kTransientPlot, 2);
  for (int i = 0; i < 2; ++i) FillStepResponse(runs_.GetRun(i)->Records[size_t(kTransientPlot)], 501, 1e-3);
  TCSchematicObject& graph = MakeGraph(kTransientPlot, 500, 200);
  graph.AttachGraphRuns(&runs_, &record.Signals, -1, -1);
  graph.RescaleGraph(graph.zoom, false);
  ASSERT_EQ(graph.vectorLines.size(), size_t(graph.firstTraceLine) + 2) << "one trace a run";
  const int32_t column = 250;
  int32_t row = -1;
  for (const TCDrawLineData& p : graph.vectorLines.back().points) {
    if (p.x == column) row = p.y;
  }
  ASSERT_GE(row, 0);
  TCFloatingCursorData cursor;
  ASSERT_TRUE(graph.UpdateFloatingCursors(cursor, column, row, false));
  EXPECT_TRUE(page.HideSignalAtCursor(graph, cursor));
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(runs_.GetRun(run)->Records[size_t(kTransientPlot)].Signals[1].MagnitudeDisplay, -1)
        << "run " << run;
  }
  EXPECT_EQ(graph.vectorLines.size(), size_t(graph.firstTraceLine)) << "no trace left to draw";
}

TEST_F(GraphOnPageTest, CaptionsOfSensitivityAndGroupDelay) {
  struct Case {
    const char* why;
    int plotType;
    const char* phaseLabel;
    std::vector<std::string> wanted;
    const char* absent;
  };
  const Case cases[] = {
      {"sensitivity names its axes Sens1. and Sens2.", 8, "", {"Sens1.", "Sens2."}, "Mag/Real"},
      {"a group delay reads in seconds", 12, "Group delay of out", {"Phase/Imaj", "Group delay of out"},
       "deg."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TCOutputWaveformDataRecord& record = MakeRun(c.plotType);
    FillStepResponse(record, 101, 1e-3);
    record.Signals[1].Values2.values = record.Signals[1].Values.values;
    record.Signals[1].PhaseDisplay = 0;
    record.Signals[1].PhaseLabel = c.phaseLabel;
    record.Signals[1].MagnitudeLabel = "out";
    TCSchematicObject& graph = MakeGraph(c.plotType, 500, 200);
    Bind(graph, record);
    const std::vector<std::string> labels = LabelTexts(graph);
    for (const std::string& want : c.wanted) {
      EXPECT_NE(std::find(labels.begin(), labels.end(), want), labels.end()) << want;
    }
    bool seconds = false;
    for (const std::string& text : labels) {
      EXPECT_EQ(text.find(c.absent), std::string::npos) << text;
      seconds = seconds || text.find("Sec.") != std::string::npos;
    }
    EXPECT_EQ(seconds, c.plotType == 12);
  }
}

// The value labels of one axis read back as numbers, in the order built:
// the x axis left to right, a y axis top to bottom.
std::vector<double> ValueLabels(const TCSchematicObject& graph, size_t first, size_t count) {
  std::vector<double> values;
  for (size_t i = first; i < first + count && i < graph.record.LabelCount(); ++i) {
    // The number before the blank that parts it from its unit.
    const std::string& label = graph.record.LabelAt(i).text;
    std::string text = label.substr(0, label.find(' '));
    values.push_back(ParseSpiceValue(text));
  }
  return values;
}

// Axis labels come from the axis settings the last scaling chose, at every
// drawing of the graph: before any signal is shown on it (the x axis has
// a range, but no trace mapped the x signal to pixels yet), for a decade
// axis, and while a run marches over the window it is shown in. Each
// label reads the value of its division of the range; the first and last
// bound the data.
TEST_F(GraphOnPageTest, AxisLabelsReadTheAxisRangeBeforeAnySignalIsShown) {
  struct Case {
    const char* why;
    int plotType;
    bool decades;
    bool marching;
    double start, end;  // of the x values
    bool shown;         // the signal is on the magnitude axis
  };
  const Case cases[] = {
      {"transient 0 to 300u, nothing shown", kTransientPlot, false, false, 0.0, 300e-6, false},
      {"transient 0 to 300u, the signal shown", kTransientPlot, false, false, 0.0, 300e-6, true},
      {"AC 10 to 10Meg on decades, nothing shown", kAcPlot, true, false, 10.0, 10e6, false},
      {"AC on decades in dB, the signal shown", kAcPlot, true, false, 10.0, 10e6, true},
      {"marching transient shown over 0 to 50m", kTransientPlot, false, true, 0.0, 50e-3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TCOutputWaveformDataRecord& record = MakeRun(c.plotType);
    constexpr size_t kPoints = 2001;
    FillStepResponse(record, kPoints, 1.0);
    std::vector<double>& x = record.Signals[0].Values.values;
    std::vector<double>& y = record.Signals[1].Values.values;
    for (size_t i = 0; i < kPoints; ++i) {
      const double f = double(i) / double(kPoints - 1);
      x[i] = c.decades ? c.start * std::pow(c.end / c.start, f) : c.start + (c.end - c.start) * f;
      y[i] = 0.5 + 0.5 * f;  // 0.5 to 1: -6.02 dB to 0 dB
    }
    if (c.decades) record.Signals[0].Name = "frequency";
    record.Signals[1].MagnitudeDisplay = c.shown ? (c.decades ? 1 : 0) : -1;
    record.Header.XLogarithmic = c.decades ? 1 : 0;
    TCSchematicObject& graph = MakeGraph(c.plotType, 500, 200);
    graph.record.waveformHeader->XLogarithmic = c.decades ? 1 : 0;
    // A marching run has written its first tenth when the graph first
    // draws it over the whole analysis.
    if (c.marching) {
      record.Signals[0].Values.values.resize(kPoints / 10);
      record.Signals[1].Values.values.resize(kPoints / 10);
    }
    graph.AttachGraphRuns(&runs_, &record.Signals, -1, c.marching ? 0 : -1);
    graph.RescaleGraph(graph.zoom, false);
    if (c.marching) {
      ASSERT_TRUE(graph.DrawGraph(nullptr, int32_t(kPoints / 10), c.end));
    }
    const TCOutputWaveformDataHeader& header = *graph.record.waveformHeader;
    const std::vector<std::string> texts = LabelTexts(graph);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], record.Signals[0].Name);
    const size_t xCount = size_t(header.XDivisions) + 1;
    const std::vector<double> xs = ValueLabels(graph, 6, xCount);
    ASSERT_EQ(xs.size(), xCount);
    for (size_t k = 0; k < xCount; ++k) {
      const double f = double(k) / double(xCount - 1);
      const double want = c.decades ? header.XMin * std::pow(header.XMax / header.XMin, f)
                                    : header.XMin + (header.XMax - header.XMin) * f;
      EXPECT_NEAR(xs[k], want, std::fabs(want) * 1e-4 + 1e-15) << "x label " << k << ": " << texts[k + 1];
    }
    EXPECT_LE(xs.front(), c.start * (1 + 1e-9));
    EXPECT_GE(xs.back(), c.end * (1 - 1e-9));
    if (c.decades) {
      EXPECT_NEAR(xs.front(), 10.0, 1e-9);
      EXPECT_NEAR(xs.back(), 10e6, 1e-3);
    }
    if (c.marching) {
      EXPECT_NEAR(xs.back(), c.end, c.end * 1e-9) << "the window of the whole analysis";
    }
    if (!c.shown) {
      EXPECT_EQ(std::find(texts.begin(), texts.end(), "Mag/Real"), texts.end()) << "no y axis without a signal";
      continue;
    }
    // The magnitude labels follow the caption and the signal's name.
    const auto caption = std::find(texts.begin(), texts.end(), "Mag/Real");
    ASSERT_NE(caption, texts.end());
    const size_t yFirst = 5 + size_t(caption - texts.begin()) + 2;
    const size_t yCount = size_t(header.MagnitudeDivisions) + 1;
    const std::vector<double> ys = ValueLabels(graph, yFirst, yCount);
    ASSERT_EQ(ys.size(), yCount);
    for (size_t j = 0; j < yCount; ++j) {
      const double f = double(j) / double(yCount - 1);
      const double want = header.MagnitudeMax + (header.MagnitudeMin - header.MagnitudeMax) * f;
      EXPECT_NEAR(ys[j], want, 1e-9 + std::fabs(want) * 1e-4) << "y label " << j;
    }
    const double low = c.decades ? 20 * std::log10(0.5) : 0.5;
    const double high = c.decades ? 0.0 : 1.0;
    EXPECT_LE(ys.back(), low + 1e-9) << "the bottom label is at or below the data";
    EXPECT_GE(ys.front(), high - 1e-9) << "the top label is at or above the data";
    EXPECT_EQ(graph.record.LabelAt(yFirst).text.find(" dB") != std::string::npos, c.decades);
  }
}

// Every label lies on the page, right of its left edge and below its top,
// where a view or a print shows it: with room beside the plot, at any zoom
// the labels keep the same gap (in page units) and end left of the plot,
// clear of it; a graph pushed against the page's edge keeps its labels on
// the page too.
TEST_F(GraphOnPageTest, EveryLabelLiesOnThePage) {
  struct Case {
    const char* why;
    vel::Point at;  // the graph's place, page units
    float zoom;
    bool roomLeft;  // the place leaves room for the labels beside the plot
  };
  const Case cases[] = {
      {"room beside the plot, zoom 1", {240, 96}, 1.0f, true},
      {"room beside the plot, zoom 4", {240, 96}, 4.0f, true},
      {"room beside the plot, zoom 8", {240, 96}, 8.0f, true},
      {"room beside the plot, zoom 1/2", {240, 96}, 0.5f, true},
      {"at the page's corner", {0, 0}, 1.0f, false},
      {"near the page's edge, zoom 4", {40, 20}, 4.0f, false},
  };
  const vel::LogFont& font = vel::GetFontSettings().fonts[vel::FontSlot::Graphs];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TCOutputWaveformDataRecord& record = MakeRun(kAcPlot);
    FillStepResponse(record, 401, 1.0);
    for (size_t i = 0; i < 401; ++i) {
      record.Signals[0].Values.values[i] = 10.0 * std::pow(1e6, double(i) / 400.0);
      record.Signals[1].Values.values[i] = 0.1 / (1.0 + double(i));  // -20 dB down to -72 dB
    }
    record.Signals[1].Name = "v(node3)";
    record.Signals[1].MagnitudeDisplay = 1;
    record.Signals[1].PhaseDisplay = 0;
    record.Header.XLogarithmic = 1;
    TCSchematicObject& graph = MakeGraph(kAcPlot, 500, 300);
    graph.record.waveformHeader->XLogarithmic = 1;
    graph.logicalPosition = c.at;
    graph.zoom = c.zoom;
    Bind(graph, record);
    ASSERT_GT(graph.record.LabelCount(), 10u);
    bool dB = false;
    for (size_t i = 5; i < graph.record.LabelCount(); ++i) {
      const TCGraphicObjectData& label = graph.record.LabelAt(i);
      SCOPED_TRACE(label.text);
      dB = dB || label.text.find("dB") != std::string::npos;
      const int64_t x = int64_t(c.at.x) + label.firstPoint.x;
      const int64_t y = int64_t(c.at.y) + label.firstPoint.y;
      EXPECT_GE(x, 0) << "right of the page's left edge";
      EXPECT_GE(y, 0) << "below the page's top";
      const vel::Size extent = GetScaledTextExtent(label.text, font, c.zoom);
      const int64_t right = label.firstPoint.x + int64_t(extent.cx / c.zoom);
      if (c.roomLeft && label.firstPoint.x < 0) {
        EXPECT_LE(right, 0) << "ends left of the plot";
      }
    }
    EXPECT_TRUE(dB) << "the magnitude axis in dB is labelled";
  }
}

}  // namespace
