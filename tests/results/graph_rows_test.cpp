// What graphs read of their plot headers: the trace list, the axis label
// texts with their units, and the zoom that a click must not make.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"
#include "tests/support/plot_slot_runs.h"

namespace {

// One run whose plot `plotType` holds x (0 to 1 on 100 pixels) and a
// signal y shown as `magnitude` / `phase`, mapped 0 to 1 on 100 pixels.
class GraphRowsTest : public ::testing::Test {
 protected:
  // Each call sets up runs_ again and returns a reference into it, so a test works with the header
  // of its latest call. Only signal 1 is given display modes.
  TCOutputWaveformDataHeader& Plot(int plotType, int magnitude, int phase) {
    vel::test::MakeRunsWithEveryPlot(runs_, 1);
    runs_.GetRun(0)->LinkRecordsToRuns(&runs_);
    TCOutputWaveformDataRecord& record = runs_.GetRun(0)->Records[size_t(plotType)];
    record.Signals.resize(2);
    // Values 0 to 1 at 100 pixels a unit make pixel p read as p / 100 on x and on both y axes.
    for (TCSignal& s : record.Signals) {
      s.Values.values = {0.0, 1.0};
      s.Values2.values = {0.0, 1.0};
      s.MagnitudePixelScale = 100.0;
      s.PhasePixelScale = 100.0;
    }
    record.Signals[0].Name = "x";
    record.Signals[1].Name = "y";
    record.Signals[1].MagnitudeDisplay = magnitude;
    record.Signals[1].PhaseDisplay = phase;
    record.BindHeader();
    runs_.GetRun(0)->LinkRecordsToRuns(&runs_);
    TCOutputWaveformDataHeader& header = record.Header;
    // Index 1 is y; index 0 is the x signal and must not label a y axis.
    header.MagnitudeAxisSignal = 1;
    header.PhaseAxisSignal = 1;
    return header;
  }
  TCWaveformDataRuns runs_;
};

TEST_F(GraphRowsTest, YLabelUnits) {
  struct Case {
    const char* why;
    int plotType, magnitude, phase, axis;
    std::string want;
  };
  const Case cases[] = {
      {"plain values carry no unit but keep the blank", 3, 0, -1, 0, "500m "},
      {"decibels", 1, 1, 0, 0, "500m dB"},
      {"phase in degrees", 1, 1, 0, 1, "500m deg."},
      {"phase in radians", 1, 1, 1, 1, "500m rad."},
      {"sensitivity has no unit", 8, 0, 0, 1, "500m "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const TCOutputWaveformDataHeader& header = Plot(c.plotType, c.magnitude, c.phase);
    // Pixel 50 reads 0.5 in every case, so only the unit after "500m " can differ. Axis 0 takes
    // its unit from the magnitude mode, axis 1 from the phase mode.
    EXPECT_EQ(header.FormatYAxisLabel(50, c.axis), c.want);
  }
}

TEST_F(GraphRowsTest, XLabelsSnapToTheGridAndNeedData) {
  TCOutputWaveformDataHeader& header = Plot(3, 0, -1);
  header.XMin = 0.0;
  header.XUnitsPerDivision = 0.1;
  // Pixel 49 reads 0.49; the nearest multiple of 0.1 from XMin is 0.5. Cutting down instead of
  // rounding would give 400m.
  EXPECT_EQ(header.FormatXAxisLabel(49), "500m") << "snapped to the division";
  EXPECT_EQ(header.FormatXAxisLabel(-1), "(NULL)");
  TCOutputWaveformDataHeader lost;
  lost.PlotType = 3;
  EXPECT_EQ(lost.FormatXAxisLabel(10), "(NULL)") << "no runs";
}

TEST_F(GraphRowsTest, TraceListKindsAndAxisSignals) {
  TCOutputWaveformDataHeader& header = Plot(1, 1, 1);
  // The plot has two signals, so 7 is out of range and the rebuild has to replace it.
  header.MagnitudeAxisSignal = 7;
  header.RebuildDisplayedSignals();
  ASSERT_EQ(header.DisplayedSignals.size(), 2u);
  EXPECT_EQ(header.DisplayedSignals[0].DisplayKind, 1) << "dB";
  EXPECT_EQ(header.DisplayedSignals[1].DisplayKind, 3) << "radians";
  EXPECT_EQ(header.MagnitudeAxisSignal, 1) << "an index beyond the signals takes the first trace's";
  // These queries take a plot type: type 1 shows y on both axes, while type 3 has no phase trace.
  EXPECT_TRUE(runs_.AnyRunShowsMagnitude(1));
  EXPECT_TRUE(runs_.AnyRunShowsPhase(1));
  EXPECT_FALSE(runs_.AnyRunShowsPhase(3));
}

TEST_F(GraphRowsTest, AClickIsNoZoom) {
  TCOutputWaveformDataHeader& header = Plot(3, 0, -1);
  const TCOutputWaveformDataHeader before = header;
  // The arguments are x, y, x, y of two opposite corners: here 10 to 12 across and 50 to 40 down.
  EXPECT_FALSE(header.SetGraphRect(10, 50, 12, 40)) << "2 pixels wide";
  EXPECT_FALSE(header.SetGraphRect(10, 50, 60, 48)) << "2 pixels high";
  // A refused rectangle must leave the scaling as it was, or a plain click would switch the graph
  // to manual scale.
  EXPECT_EQ(header.XManualScale, before.XManualScale);
  EXPECT_EQ(header.XMax, before.XMax);
  EXPECT_TRUE(header.SetGraphRect(20, 80, 60, 40));
  EXPECT_EQ(header.XManualScale, 1);
  // Pixels 20 to 60 cover about 0.2 to 0.6 of the old x range, well below the old end of 1.0.
  EXPECT_LT(header.XMax, 1.0) << "the x range shrinks to the rectangle";
  EXPECT_GT(header.XMax, header.XMin);
}

}  // namespace
