// The floating cursor's read-out of a known trace point: the values with
// the signal's gain and offset taken out, the caption by display kind,
// and the second cursor showing the phase.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/program_options_view.h"
#include "results/model/floating_cursor_data.h"
#include "results/model/output_waveform_data.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"
#include "tests/support/plot_slot_runs.h"

namespace {

constexpr double kCursorDegrees = 57.29577951308;

// Two runs; the AC and sensitivity records hold a frequency axis whose
// pixel columns 0..4 were drawn from points 0, 0, 1, none, 2.
class CursorReadoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vel::test::MakeRunsWithEveryPlot(runs_, 2);
    for (int r = 0; r < 2; ++r) {
      runs_.GetRun(r)->RunName = r == 0 ? "Nominal" : "R2=2k";
      for (int type : {1, 8}) {
        TCOutputWaveformDataRecord& record = runs_.GetRun(r)->Records[size_t(type)];
        record.Signals.resize(2);
        TCSignal& x = record.Signals[0];
        x.Name = "frequency";
        x.Values.values = {10.0, 100.0, 1000.0};
        x.MagnitudeGain = 2.0;
        x.MagnitudeOffset = 10.0;
        x.MagnitudePixelScale = 4.0;
        x.MagnitudePixelOrigin = -2;
        x.PointIndex = {0, 0, 1, -1, 2};
        TCSignal& y = record.Signals[1];
        y.Name = "v(out)";
        y.Values.values = {0.5, 2.0, 4.0};
        y.Values2.values = {0.1, 0.2, 0.3};
        y.MagnitudeGain = 2.0;
        y.MagnitudeOffset = 1.0;
        y.PhaseGain = 4.0;
        y.PhaseOffset = 0.5;
      }
    }
    cursor_.runIndex = 0;
    cursor_.plotType = 1;
    cursor_.signalIndex = 1;
    cursor_.xAxisSignalIndex = 0;
    cursor_.cursorColumn = 2;  // point 1: 100 Hz, 2 V, 0.2 rad
  }
  TCWaveformDataRuns runs_;
  TCFloatingCursorData cursor_;
};

TEST_F(CursorReadoutTest, KnownPointByDisplayKind) {
  struct Case {
    const char* why;
    int plotType, kind;
    const char* caption;
    double y;
  };
  const Case cases[] = {
      {"magnitude", 1, 0, "Mag. of ", (2.0 - 1.0) / 2.0},
      {"decibels of the magnitude", 1, 1, "Magnitude (DB) of ", (20.0 * std::log10(2.0) - 1.0) / 2.0},
      {"phase in degrees", 1, 2, "Phase (Degs.) of ", (0.2 * kCursorDegrees - 0.5) / 4.0},
      {"phase as stored", 1, 3, "Phase (Rad.) of ", (0.2 - 0.5) / 4.0},
      {"sensitivity, magnitude side", 8, 1, "Sensitivity1: ", (20.0 * std::log10(2.0) - 1.0) / 2.0},
      {"sensitivity, phase side", 8, 2, "Sensitivity2: ", (0.2 * kCursorDegrees - 0.5) / 4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    cursor_.plotType = c.plotType;
    cursor_.displayKind = c.kind;
    ASSERT_TRUE(runs_.GetFloatingCursorReadout(cursor_));
    EXPECT_EQ(cursor_.readoutLabel, c.caption);
    EXPECT_EQ(cursor_.signalText, "v(out)");
    EXPECT_EQ(cursor_.runName, "Nominal");
    EXPECT_DOUBLE_EQ(cursor_.x1, (100.0 - 10.0) / 2.0);
    EXPECT_DOUBLE_EQ(cursor_.y1, c.y);
  }
  cursor_.displayKind = 7;
  cursor_.plotType = 1;
  ASSERT_TRUE(runs_.GetFloatingCursorReadout(cursor_));
  EXPECT_EQ(cursor_.readoutLabel, "Signal: ");
}

TEST_F(CursorReadoutTest, SecondCursorAndDifferences) {
  ASSERT_TRUE(runs_.GetFloatingCursorReadout(cursor_));
  cursor_.selectedCursor = 1;
  cursor_.runIndex = 1;
  cursor_.cursorColumn = 4;  // point 2
  ASSERT_TRUE(runs_.GetFloatingCursorReadout(cursor_));
  EXPECT_EQ(cursor_.runName, "R2=2k");
  EXPECT_DOUBLE_EQ(cursor_.x2, (1000.0 - 10.0) / 2.0);
  EXPECT_DOUBLE_EQ(cursor_.y2, (4.0 - 1.0) / 2.0);
  EXPECT_DOUBLE_EQ(cursor_.dx, 45.0 - 495.0);
  EXPECT_DOUBLE_EQ(cursor_.dy, 0.5 - 1.5);
}

TEST_F(CursorReadoutTest, SecondCursorShowsThePhase) {
  ProgramOptionsView options;
  options.x2CursorMode = true;
  ScopedProgramOptionsView scoped(options);
  ASSERT_TRUE(runs_.GetFloatingCursorReadout(cursor_));
  EXPECT_DOUBLE_EQ(cursor_.x1, 45.0);
  EXPECT_DOUBLE_EQ(cursor_.x2, 45.0);
  EXPECT_DOUBLE_EQ(cursor_.y1, 0.5);
  EXPECT_DOUBLE_EQ(cursor_.y2, (0.2 * kCursorDegrees - 0.5) / 4.0);
  EXPECT_EQ(cursor_.dx, 0.0);
  EXPECT_EQ(cursor_.dy, 0.0);
}

TEST_F(CursorReadoutTest, InterpolatedThroughTheMapping) {
  ProgramOptionsView options;
  options.interpolatedPoints = true;
  ScopedProgramOptionsView scoped(options);
  cursor_.cursorColumn = 3;  // no point drawn here, but the column has a value
  cursor_.x1 = 0.0;
  EXPECT_FALSE(runs_.GetFloatingCursorReadout(cursor_));
  cursor_.cursorColumn = 2;
  // The y value comes from the cursor's row through the y mapping, not
  // from the point: row 30 on a scale of 5 from row 10 is 4 units.
  TCSignal& y = runs_.GetRun(0)->Records[1].Signals[1];
  y.MagnitudePixelScale = 5.0;
  y.MagnitudePixelOrigin = 10;
  cursor_.cursorRow = 30;
  cursor_.displayKind = 0;
  ASSERT_TRUE(runs_.GetFloatingCursorReadout(cursor_));
  EXPECT_DOUBLE_EQ(cursor_.x1, ((2 + 2) / 4.0 - 10.0) / 2.0);
  EXPECT_DOUBLE_EQ(cursor_.y1, ((30 - 10) / 5.0 - 1.0) / 2.0);
}

TEST_F(CursorReadoutTest, NothingDrawnOrNoSuchSignalReadsNothing) {
  struct Case {
    const char* why;
    int run, plotType, signal, column;
  };
  const Case cases[] = {
      {"no trace point in the column", 0, 1, 1, 3},
      {"no such run", 2, 1, 1, 2},
      {"no record of the plot", 0, 5, 1, 2},
      {"signal index past the record", 0, 1, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SetUp();
    cursor_.runIndex = c.run;
    cursor_.plotType = c.plotType;
    cursor_.signalIndex = c.signal;
    cursor_.cursorColumn = c.column;
    cursor_.y1 = 123.0;
    EXPECT_FALSE(runs_.GetFloatingCursorReadout(cursor_));
    EXPECT_EQ(cursor_.signalText, "None selected");
    EXPECT_EQ(cursor_.y1, 123.0);
  }
  // A run whose record is shorter than the one the indices came from.
  SetUp();
  runs_.GetRun(1)->Records[1].Signals.resize(1);
  cursor_.runIndex = 1;
  EXPECT_FALSE(runs_.GetFloatingCursorReadout(cursor_));
  // A column off the table reads nothing either.
  SetUp();
  cursor_.cursorColumn = 99;
  EXPECT_FALSE(runs_.GetFloatingCursorReadout(cursor_));
  cursor_.cursorColumn = -1;
  EXPECT_FALSE(runs_.GetFloatingCursorReadout(cursor_));
}

}  // namespace
