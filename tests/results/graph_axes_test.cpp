// A graph's axes: divisions from limits and from the x-axis signal, the
// values and label texts under a pixel, the point of an x value, and the
// zoom that every run's header takes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/axis_steps.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"
#include "results/model/x_axis_window.h"
#include "tests/results/linked_signals.h"
#include "tests/support/plot_slot_runs.h"

namespace {

// Passes a label that has text and contains neither "nan" nor "inf"; the search is case-sensitive
// and also matches inside a longer word.
bool FiniteText(const std::string& text) {
  return !text.empty() && text.find("nan") == std::string::npos && text.find("inf") == std::string::npos;
}

// A manual linear row gets its division count from the stored range over the units per division,
// and then from the width: 10 / 1 gives 10 divisions, 80 / 10 leaves 8 pixels for one, so the
// count drops to 80 / 10 = 8. A log row counts decades instead.
TEST(GraphAxesTest, XAxisFromItsSignal) {
  struct Case {
    const char* why;
    std::vector<double> x;
    int manual, logarithmic;
    double max, min, unitsPerDivision;
    uint16_t width;
    int divisions, pixels;
  };
  // The tiny unit row asks for 1 / 1e-300 divisions, far beyond an int, so the count has to be
  // bounded by the width before it is stored. In the automatic log row the stored 1 and 0 must
  // give way to the data: log10(10) - log10(0.001) = 4.
  const Case cases[] = {
      {"10 divisions of 8 px fall below 10 px: 8 of 10", {0, 10}, 1, 0, 10, 0, 1, 80, 8, 10},
      {"a range below one unit is one division", {0, 1}, 1, 0, 0.5, 0, 1, 80, 1, 80},
      {"limits the wrong way round count as positive", {0, 1}, 1, 0, 0, 10, 1, 200, 10, 20},
      {"a tiny unit per division stays within the width", {0, 1}, 1, 0, 1, 0, 1e-300, 80, 8, 10},
      {"a manual zero unit per division becomes 1", {0, 1}, 1, 0, 4, 0, 0, 400, 4, 100},
      {"log 0.001 to 10 spans 4 decades", {0.001, 0.5, 10}, 0, 1, 1, 0, 1, 400, 4, 100},
      {"a manual log axis takes its own limits", {1, 2}, 1, 1, 1000, 1, 1, 300, 3, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<TCSignal> signals(1);
    signals[0].Values.values = c.x;
    TCOutputWaveformDataHeader header;
    vel::testing::LinkSignals(header, signals);
    header.XManualScale = c.manual;
    header.XLogarithmic = c.logarithmic;
    header.XMax = c.max;
    header.XMin = c.min;
    header.XUnitsPerDivision = c.unitsPerDivision;
    // The minor setting has to come through unchanged on linear and log rows alike, whatever
    // happens to the major count.
    header.XMinorSetting = 5;
    header.SetXAxisFromSignal(c.width);
    EXPECT_EQ(header.XDivisions, c.divisions);
    EXPECT_EQ(header.XPixelsPerDivision, c.pixels);
    EXPECT_EQ(header.XMinorDivisions, 5);
  }
}

// A window handed to the scaling: the automatic x axis spans it, a
// manual axis keeps its limits, the same scaling without one follows the
// data, and no setting is written.
TEST(GraphAxesTest, AnXWindowGivenToTheScalingStretchesOnlyAnAutomaticAxis) {
  std::vector<TCSignal> signals(1);
  signals[0].Values.values = {0.0, 1e-3};
  TCOutputWaveformDataHeader stretched, manual, plain;
  for (TCOutputWaveformDataHeader* h : {&stretched, &manual, &plain}) vel::testing::LinkSignals(*h, signals);
  manual.XManualScale = 1;
  manual.XMax = 5e-3;
  manual.XMin = 1e-3;
  // Copied after the manual limits are set and before either header is scaled. Comparing with this
  // header, not with 5e-3 and 1e-3, keeps the check valid when quantisation rounds manual limits.
  TCOutputWaveformDataHeader manualAlone = manual;
  manualAlone.SetXAxisFromSignal(400);
  const vel::XAxisWindow window{0.0, 4e-3};
  stretched.SetXAxisFromSignal(400, window);
  manual.SetXAxisFromSignal(400, window);
  plain.SetXAxisFromSignal(400);
  EXPECT_GE(stretched.XMax, 4e-3);
  // The upper bound leaves room for rounding up to a readable step, yet catches an axis that runs
  // far past the window.
  EXPECT_LT(stretched.XMax, 8e-3);
  EXPECT_NEAR(stretched.XMin, 0.0, 1e-12);
  EXPECT_EQ(stretched.XManualScale, 0) << "no setting is written";
  EXPECT_DOUBLE_EQ(manual.XMax, manualAlone.XMax);
  EXPECT_DOUBLE_EQ(manual.XMin, manualAlone.XMin);
  EXPECT_LT(plain.XMax, 2e-3) << "without a window the axis follows the data";
  int16_t w = 400, h = 200;
  TCOutputWaveformDataHeader sized;
  vel::testing::LinkSignals(sized, signals);
  sized.SetGraphSize(w, h, vel::XAxisWindow{0.0, 8e-3});
  EXPECT_GE(sized.XMax, 8e-3) << "the graph size takes it too";
  // SetGraphSize writes the fitted size back into its arguments, so both are set again to give the
  // second call the same request.
  w = 400, h = 200;
  sized.SetGraphSize(w, h);
  EXPECT_LT(sized.XMax, 2e-3) << "and follows the data again without it";
  // The header that was stretched before is scaled again without a window: its range must return
  // to the 1 ms of data, so a window lasts for one call.
  stretched.SetXAxisFromSignal(400);
  EXPECT_LT(stretched.XMax, 2e-3);
  EXPECT_EQ(stretched.XManualScale, 0);
}

// Calls the scale methods directly, with no signals linked. One header runs through all the steps,
// so a step starts from the fields the one before it left behind.
TEST(GraphAxesTest, AxisScalesInTheirOwnOrder) {
  TCOutputWaveformDataHeader header;
  header.XManualScale = 1;
  header.XDivisionsSetting = 0;
  header.XMax = 10.0;
  header.XMin = 0.0;
  header.SetXAxisScale();
  EXPECT_EQ(header.XDivisionsSetting, 1) << "a setting of 0 uses one division";
  EXPECT_EQ(header.XDivisions, 1);
  EXPECT_DOUBLE_EQ(header.XUnitsPerDivision, 10.0);

  // The x range is fitted to the division count the axis had before, and
  // only then does the axis take its setting: a count of 7 fits 0..0.93
  // otherwise than the setting of 10 would.
  {
    double wantMax = 0.93, wantMin = 0.0, tenMax = 0.93, tenMin = 0.0;
    // The fit changes both limits in place. By the readable steps, 0.93 / 7 = 0.133 goes up to
    // 0.15 and seven steps end at 1.05, while 0.93 / 10 = 0.093 goes up to 0.1 and ten steps end
    // at 1.
    FitAxisRangeRetry(wantMax, wantMin, 7, true);
    FitAxisRangeRetry(tenMax, tenMin, 10, true);
    // Stops the test if both counts fit alike, because the checks below could then not tell which
    // count the axis used.
    ASSERT_NE(wantMax - wantMin, tenMax - tenMin) << "the row needs counts that fit differently";
    header.XManualScale = 0;
    header.XDivisions = 7;
    header.XDivisionsSetting = 10;
    header.XMax = 0.93;
    header.XMin = 0.0;
    header.SetXAxisScale();
    EXPECT_DOUBLE_EQ(header.XMax, wantMax);
    EXPECT_DOUBLE_EQ(header.XMin, wantMin);
    EXPECT_EQ(header.XDivisions, 10);
    // The range fitted for 7 is divided by the new count of 10, so the units per division need not
    // be a readable step: 1.05 / 10 = 0.105.
    EXPECT_DOUBLE_EQ(header.XUnitsPerDivision, (wantMax - wantMin) / 10);
  }

  // A zero span leaves no zero to divide by.
  header.XMax = header.XMin = 5.0;
  header.XManualScale = 1;
  // The switch is shared by the whole process, so it is put back at the end. The checks in between
  // are EXPECTs, which carry on after a failure; an ASSERT would return before the restore.
  const bool was = IsAxisScaleQuantisationOn();
  SetAxisScaleQuantisation(false);
  header.SetXAxisScale();
  EXPECT_EQ(header.XUnitsPerDivision, 1.0);
  header.MagnitudeMax = header.MagnitudeMin = 2.0;
  header.MagnitudeManualScale = 1;
  header.MagnitudeDivisionsSetting = 0;
  header.SetMagnitudeAxisScale();
  EXPECT_EQ(header.MagnitudeDivisions, 1);
  EXPECT_EQ(header.MagnitudeUnitsPerDivision, 1.0);
  header.PhaseMax = 90.0;
  header.PhaseMin = -90.0;
  header.PhaseManualScale = 1;
  header.PhaseDivisionsSetting = 6;
  header.PhaseMinorSetting = 3;
  header.SetPhaseAxisScale();
  EXPECT_EQ(header.PhaseDivisions, 6);
  EXPECT_EQ(header.PhaseMinorDivisions, 3);
  EXPECT_DOUBLE_EQ(header.PhaseUnitsPerDivision, 30.0);
  SetAxisScaleQuantisation(was);
}

// One run whose transient record holds x and y with hand-set mappings.
class GraphAxesRunTest : public ::testing::Test {
 protected:
  // Both runs get the same data and mappings, so the zoom test can compare their headers field by
  // field.
  void SetUp() override {
    vel::test::MakeRunsWithEveryPlot(runs_, 2);
    for (int r = 0; r < 2; ++r) {
      TCOutputWaveformDataRecord& record = Record(r);
      record.Signals.resize(2);
      record.Signals[0].Name = "time";
      record.Signals[0].Values.values = {0.0, 1.0, 2.0, 3.0, 4.0};
      record.Signals[1].Name = "out";
      record.Signals[1].Values.values = {1.0, 10.0, 100.0, 1000.0, 10000.0};
      record.Signals[1].Values2.values = {0.0, 0.5, 1.0, 1.5, 2.0};
      record.Signals[1].MagnitudeDisplay = 0;
      record.Signals[1].PhaseDisplay = 0;
      // A magnitude maps to pixel (value * 2 + 0.5) * 40 - 20, so 1 lands on 80. A phase maps to
      // value * 8 + 4 without gain or offset; the different numbers expose a mix-up of the two
      // axes.
      for (TCSignal& s : record.Signals) {
        s.MagnitudePixelScale = 40.0;
        s.MagnitudePixelOrigin = -20;
        s.MagnitudeGain = 2.0;
        s.MagnitudeOffset = 0.5;
        s.PhasePixelScale = 8.0;
        s.PhasePixelOrigin = 4;
      }
      record.Header.XAxisSignal = 0;
      record.Header.MagnitudeAxisSignal = 1;
      record.Header.PhaseAxisSignal = 1;
      record.Header.XMin = 0.0;
      record.Header.XUnitsPerDivision = 0.5;
      runs_.GetRun(r)->LinkRecordsToRuns(&runs_);
    }
  }
  TCOutputWaveformDataRecord& Record(int run) { return runs_.GetRun(run)->Records[3]; }
  TCOutputWaveformDataHeader& Header(int run = 0) { return Record(run).Header; }
  // The mapping's inverse, from the fixture's numbers.
  static double Linear(int pixel) { return ((pixel + 20) / 40.0 - 0.5) / 2.0; }

  TCWaveformDataRuns runs_;
};

TEST_F(GraphAxesRunTest, ValuesAtAPixelInvertTheMapping) {
  for (int pixel : {0, 17, 200}) {
    SCOPED_TRACE(pixel);
    EXPECT_DOUBLE_EQ(Header().XValueAtPixel(pixel), Linear(pixel));
    EXPECT_DOUBLE_EQ(Header().YValueAtPixel(pixel, 0), Linear(pixel));
    EXPECT_DOUBLE_EQ(Header().YValueAtPixel(pixel, 1), (pixel - 4) / 8.0);
    // On a log axis the power of ten is taken before offset and gain are undone: pixel 0 gives
    // (10^0.5 - 0.5) / 2, about 1.33, where the linear axis gives 0.
    Header().XLogarithmic = 1;
    EXPECT_DOUBLE_EQ(Header().XValueAtPixel(pixel), (std::pow(10.0, (pixel + 20) / 40.0) - 0.5) / 2.0);
    Header().XLogarithmic = 0;
  }
  // A negative pixel yields 0 and not the extrapolated value, which would be (19 / 40 - 0.5) / 2 =
  // -0.0125.
  EXPECT_EQ(Header().XValueAtPixel(-1), 0.0);
  TCOutputWaveformDataHeader alone;
  EXPECT_EQ(alone.XValueAtPixel(5), 0.0);
  EXPECT_EQ(alone.YValueAtPixel(5, 0), 0.0);
}

TEST_F(GraphAxesRunTest, LabelTexts) {
  struct Case {
    const char* why;
    int logarithmic;
    double xMin, unitsPerDivision;
    int pixel;
    std::string want;
  };
  // Labels read the mapping without gain and offset. Pixel 61: the value
  // is 81 / 40 = 2.025, on the linear grid of 0.5 from 0 it snaps to 2;
  // on a log axis it is 10^2.025, a whole number of decades from 0.1 is 100.
  const Case cases[] = {
      {"linear, snapped to the grid", 0, 0.0, 0.5, 61, "2"},
      {"log, snapped to a decade", 1, 0.1, 10, 61, "100"},
      {"log from 0 has no decades: the value stands", 1, 0.0, 10, 60, "100"},
      {"log from below 0: the value stands", 1, -1.0, 10, 20, "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Header().XLogarithmic = c.logarithmic;
    Header().XMin = c.xMin;
    Header().XUnitsPerDivision = c.unitsPerDivision;
    const std::string text = Header().FormatXAxisLabel(c.pixel);
    EXPECT_TRUE(FiniteText(text)) << text;
    EXPECT_EQ(text, c.want);
  }
  // A flat sweep's x axis still labels.
  Header().XLogarithmic = 0;
  Header().XMax = Header().XMin = 2.0;
  Header().XManualScale = 1;
  // Rescaling replaces the units per division left by the last row and keeps them above zero for a
  // range without span, so snapping to the grid has a step to divide by.
  Header().SetXAxisScale();
  EXPECT_TRUE(FiniteText(Header().FormatXAxisLabel(60)));
  // The phase mapping is in the units shown: (60 - 4) / 8 degrees.
  EXPECT_EQ(Header().FormatYAxisLabel(60, 1), "7 deg.");
  Record(0).Signals[1].MagnitudeDisplay = 1;
  EXPECT_EQ(Header().FormatYAxisLabel(60, 0).substr(Header().FormatYAxisLabel(60, 0).size() - 3), " dB");

  TCOutputWaveformDataHeader other;
  other.PlotType = 7;
  other.RunsLink = &runs_;
  // Slot 7 exists but now carries another plot type, so a lookup that trusted the slot number
  // alone would wrongly find a record.
  runs_.GetRun(0)->Records[7].Header.PlotType = 2;
  EXPECT_EQ(other.FormatXAxisLabel(5), "(NULL)") << "run 0 has no record of the plot";
  EXPECT_EQ(other.FormatYAxisLabel(5, 0), "(NULL)");
}

TEST_F(GraphAxesRunTest, PointOfAnXValue) {
  TCOutputWaveformDataHeader& h = Header();
  TCSignal& x = Record(0).Signals[0];
  x.MagnitudePixelOrigin = 0;
  // The tolerance is the pixel span over the scale, 4 / 40 = 0.1: 3.05 lies 0.05 from point 3,
  // while 2.5 is 0.5 away from both neighbours and gives -1.
  x.MagnitudePixelEnd = 4;
  x.MagnitudePixelScale = 40.0;  // tolerance 0.1
  EXPECT_EQ(h.PointIndexOfX(3.05), 3);
  EXPECT_EQ(h.PointIndexOfX(2.5), -1);
  // On a log axis in decibels: 2 as a tolerance is 6.02 dB, so 900 finds
  // 1000 and not 100.
  x.Values.values = {1.0, 10.0, 100.0, 1000.0, 10000.0};
  // 80 / 40 = 2. In decibels 900 is 0.92 dB from 1000 and 19.1 dB from 100; on a linear scale it
  // would be 100 away and match nothing.
  x.MagnitudePixelEnd = 80;
  h.XLogarithmic = 1;
  EXPECT_EQ(h.PointIndexOfX(900.0), 3);
  h.XLogarithmic = 0;
  x.MagnitudePixelEnd = 4;
  // A phase x is searched in its phases on the phase scale: 0 there is no
  // tolerance to divide by.
  x.XFromImaginary = 1;
  x.Values2.values = {0.0, 0.5};
  x.PhasePixelScale = 0.0;
  EXPECT_EQ(h.PointIndexOfX(0.5), -1);
  x.PhasePixelScale = 40.0;
  EXPECT_EQ(h.PointIndexOfX(0.5), 1);
  // With the phase scale still valid, a zero magnitude scale alone also rules out a match.
  x.MagnitudePixelScale = 0.0;
  EXPECT_EQ(h.PointIndexOfX(0.5), -1);
}

TEST_F(GraphAxesRunTest, ZoomOnOneRunReachesEveryRunAClickNone) {
  // Whole headers are copied so that a change to any compared field by a click shows up, not just
  // one to the limits.
  const TCOutputWaveformDataHeader before = Header(0);
  const TCOutputWaveformDataHeader before1 = Header(1);
  Header(1).SetGraphRectAllRuns(10, 50, 12, 10);
  EXPECT_EQ(Header(0), before) << "2 pixels wide is a click";
  EXPECT_EQ(Header(1), before1);
  EXPECT_EQ(Header(0).XManualScale, 0);
  Header(1).SetGraphRectAllRuns(10, 50, 90, 48);
  EXPECT_EQ(Header(0), before) << "2 pixels high is a click";
  EXPECT_EQ(Header(1), before1);

  // A drag of 80 by 60 pixels counts as a zoom. It is made on run 1, so reaching run 0 shows that
  // the zoom does not depend on starting from the first run.
  Header(1).SetGraphRectAllRuns(10, 70, 90, 10);
  for (int r = 0; r < 2; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(Header(r).XManualScale, 1);
    EXPECT_EQ(Header(r).MagnitudeManualScale, 1);
    EXPECT_EQ(Header(r).PhaseManualScale, 1);
    EXPECT_EQ(Header(r).XMax, Header(0).XMax);
    EXPECT_EQ(Header(r).XMin, Header(0).XMin);
    EXPECT_EQ(Header(r).MagnitudeMax, Header(0).MagnitudeMax);
  }
  // Equal limits in both runs would also hold if nothing had moved, so this confirms that the zoom
  // changed the range.
  EXPECT_NE(Header(0).XMax, before.XMax);
}

}  // namespace
