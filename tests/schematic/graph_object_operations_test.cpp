// What a graph object does around the graph code: its plot background
// (colour and division dots), its view reset, its redraw test, its mouse
// value and background colour, kept in step with the runs it is linked to.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "platform/recording_draw_context.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_object.h"
#include "tests/support/plot_slot_runs.h"
#include "tests/support/plot_types.h"

namespace {

using vel::testing::kTransient;

class GraphObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    graph_.objectKind = 2;
    graph_.record.objectKind = 2;
    graph_.width = 200;
    graph_.height = 100;
    graph_.record.waveformHeader = std::make_unique<TCOutputWaveformDataHeader>();
    TCOutputWaveformDataHeader& header = Header();
    header.PlotType = kTransient;
    header.BackgroundColour = vel::Color(0x101010);
    header.GridColour = vel::Color(0xF0F0F0);
    header.XDivisions = 10;
    header.XPixelsPerDivision = 20;
    header.MagnitudeDivisions = 4;
    header.MagnitudePixelsPerDivision = 25;
  }
  TCOutputWaveformDataHeader& Header() { return *graph_.record.waveformHeader; }
  std::vector<vel::Point> Dots(const vel::RecordingDrawContext& surface) {
    std::vector<vel::Point> dots;
    for (const vel::DrawCall& call : surface.CallsOf(vel::DrawCallKind::SetPixel)) {
      EXPECT_EQ(call.color, vel::Color(0xF0F0F0));
      dots.emplace_back(int32_t(call.ints[0]), int32_t(call.ints[1]));
    }
    return dots;
  }

  TCSchematicObject graph_;
};

TEST_F(GraphObjectTest, PlotBackgroundFillsAndDotsTheDivisions) {
  vel::RecordingDrawContext surface;
  graph_.DrawGraphBackground(&surface, 50, 60);
  const std::vector<vel::DrawCall> fills = surface.CallsOf(vel::DrawCallKind::FillSolidRect);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].ints, (std::vector<int64_t>{50, 60, 250, 160}));
  EXPECT_EQ(fills[0].color, vel::Color(0x101010));
  const std::vector<vel::Point> dots = Dots(surface);
  ASSERT_EQ(dots.size(), 40u) << "ten columns of four dots";
  EXPECT_EQ(dots.front(), (vel::Point{50, 160})) << "from the bottom-left corner";
  EXPECT_EQ(dots[3], (vel::Point{50, 85})) << "up by the row spacing";
  EXPECT_EQ(dots.back(), (vel::Point{230, 85})) << "right by the column spacing";

  // At half zoom the spacings halve with the plot.
  graph_.zoom = 0.5f;
  graph_.width = 100;
  graph_.height = 50;
  vel::RecordingDrawContext half;
  graph_.DrawGraphBackground(&half, 0, 0);
  const std::vector<vel::Point> halfDots = Dots(half);
  ASSERT_EQ(halfDots.size(), 40u);
  EXPECT_EQ(halfDots.back(), (vel::Point{90, 50 - 36}));
}

// A graph a damaged file placed at the end of the coordinates is cut
// there: its fill ends at the last coordinate and no dot wraps to the
// other end of the page.
TEST_F(GraphObjectTest, APlotAtTheEndOfTheCoordinatesIsCutThere) {
  vel::RecordingDrawContext surface;
  graph_.DrawGraphBackground(&surface, INT32_MAX - 50, INT32_MAX - 40);
  const std::vector<vel::DrawCall> fills = surface.CallsOf(vel::DrawCallKind::FillSolidRect);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].ints,
            (std::vector<int64_t>{INT32_MAX - 50, INT32_MAX - 40, INT32_MAX, INT32_MAX}));
  const std::vector<vel::Point> dots = Dots(surface);
  EXPECT_EQ(dots.size(), 3u) << "the columns at 0, 20 and 40 of the ten";
  for (const vel::Point& dot : dots) {
    EXPECT_GE(dot.x, INT32_MAX - 50);
    EXPECT_GE(dot.y, INT32_MAX - 40 - 100);
  }
}

// Division counts read from a file cannot flood the page with dots, and
// what is not a graph with a header draws no background.
TEST_F(GraphObjectTest, PlotBackgroundStaysInsideThePlot) {
  struct Case {
    int32_t columns, columnSpacing, rows, rowSpacing;
    size_t dots;
    const char* why;
  };
  const Case cases[] = {
      {1000000000, 1, 4, 25, 200u * 4u, "columns no wider than the plot"},
      {10, 20, 1000000000, 1, 10u * 101u, "rows no higher than the plot"},
      {10, 0, 4, 25, 4u, "no spacing: one column"},
      {0, 20, 4, 25, 0u, "no columns"},
      {-5, 20, -5, 25, 0u, "negative counts"},
  };
  for (const Case& c : cases) {
    Header().XDivisions = c.columns;
    Header().XPixelsPerDivision = c.columnSpacing;
    Header().MagnitudeDivisions = c.rows;
    Header().MagnitudePixelsPerDivision = c.rowSpacing;
    vel::RecordingDrawContext surface;
    graph_.DrawGraphBackground(&surface, 0, 0);
    EXPECT_EQ(Dots(surface).size(), c.dots) << c.why;
  }
  vel::RecordingDrawContext surface;
  graph_.objectKind = 35;
  graph_.DrawGraphBackground(&surface, 0, 0);
  graph_.objectKind = 2;
  graph_.record.waveformHeader.reset();
  graph_.DrawGraphBackground(&surface, 0, 0);
  graph_.DrawGraphBackground(nullptr, 0, 0);
  EXPECT_TRUE(surface.Calls().empty());
}

TEST_F(GraphObjectTest, ViewResetGoesBackToAutomaticScales) {
  Header().XManualScale = 1;
  Header().MagnitudeManualScale = 1;
  Header().PhaseManualScale = 1;
  Header().PlotRect = vel::Rect(1, 2, 3, 4);
  EXPECT_FALSE(graph_.ResetGraphView()) << "no runs";
  EXPECT_EQ(Header().XManualScale, 1);

  TCWaveformDataRuns runs;
  vel::test::MakeRunsWithEveryPlot(runs, 2);
  for (int i : {0, 1}) runs.GetRun(i)->Records[kTransient].Header.MagnitudeManualScale = 1;
  Header().RunsLink = &runs;
  EXPECT_TRUE(graph_.ResetGraphView());
  EXPECT_EQ(Header().XManualScale, 0);
  EXPECT_EQ(Header().MagnitudeManualScale, 0);
  EXPECT_EQ(Header().PhaseManualScale, 0);
  EXPECT_EQ(Header().PlotRect, vel::Rect());
  for (int i : {0, 1}) {
    EXPECT_EQ(runs.GetRun(i)->Records[kTransient].Header.MagnitudeManualScale, 0) << i;
  }
}

// The mouse value and the plot background are two header fields: each
// setter writes its own, in the graph and in every record of every run,
// and leaves the other alone.
TEST_F(GraphObjectTest, MouseValueAndBackgroundReachEveryRunApart) {
  EXPECT_TRUE(graph_.SetGraphMouseValue(0x00FF00)) << "no runs: the graph alone";
  EXPECT_EQ(Header().MouseValue, 0x00FF00);
  EXPECT_EQ(Header().BackgroundColour, vel::Color(0x101010));

  TCWaveformDataRuns runs;
  vel::test::MakeRunsWithEveryPlot(runs, 2);
  Header().RunsLink = &runs;
  const TCOutputWaveformDataHeader fresh;
  EXPECT_TRUE(graph_.SetGraphMouseValue(0x0000FF));
  for (int i : {0, 1}) {
    const TCOutputWaveformDataHeader& h = runs.GetRun(i)->Records[1].Header;
    EXPECT_EQ(h.MouseValue, 0x0000FF) << i;
    EXPECT_EQ(h.BackgroundColour, fresh.BackgroundColour) << i;
  }
  EXPECT_TRUE(graph_.SetGraphBackgroundColour(vel::Color(0x202020)));
  EXPECT_EQ(Header().BackgroundColour, vel::Color(0x202020));
  EXPECT_EQ(Header().MouseValue, 0x0000FF);
  for (int i : {0, 1}) {
    const TCOutputWaveformDataHeader& h = runs.GetRun(i)->Records[kTransient].Header;
    EXPECT_EQ(h.BackgroundColour, vel::Color(0x202020)) << i;
    EXPECT_EQ(h.MouseValue, 0x0000FF) << i;
  }

  graph_.objectKind = 35;
  EXPECT_FALSE(graph_.SetGraphMouseValue(7)) << "only graphs";
  EXPECT_FALSE(graph_.SetGraphBackgroundColour(vel::Color(0xFFFFFF))) << "only graphs";
  EXPECT_EQ(Header().MouseValue, 0x0000FF);
  EXPECT_EQ(Header().BackgroundColour, vel::Color(0x202020));
  graph_.objectKind = 2;
  graph_.record.waveformHeader.reset();
  EXPECT_FALSE(graph_.SetGraphMouseValue(7)) << "no header";
  EXPECT_FALSE(graph_.SetGraphBackgroundColour(vel::Color(0xFFFFFF))) << "no header";
}

// The labels need building again when the header's axis signals are no
// longer those the graph state kept; never without the header's signals.
TEST_F(GraphObjectTest, RedrawTestComparesTheAxisSignalsWithTheGraphState) {
  TCOutputWaveformDataRecord record;
  record.Signals.resize(3);
  graph_.graphState[0] = 1;
  graph_.graphState[1] = 2;
  struct Case {
    bool withSignals;
    int32_t magnitude, phase;
    bool redraw;
    const char* why;
  };
  const Case cases[] = {
      {true, 1, 2, false, "the same axis signals"},
      {true, 0, 2, true, "another magnitude signal"},
      {true, 1, 0, true, "another phase signal"},
      {false, 0, 0, false, "no signal list to build labels from"},
  };
  for (const Case& c : cases) {
    Header().Signals = c.withSignals ? record.Header.Signals : nullptr;
    Header().MagnitudeAxisSignal = c.magnitude;
    Header().PhaseAxisSignal = c.phase;
    EXPECT_EQ(graph_.GraphNeedsRedraw(), c.redraw) << c.why;
  }
  graph_.record.waveformHeader.reset();
  EXPECT_FALSE(graph_.GraphNeedsRedraw()) << "no header";
}

}  // namespace
