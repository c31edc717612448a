// The axes of a graph scaled from the signals they follow. Every expected
// range below is worked by hand: the span over the divisions, rounded up to
// the next readable step (1, 1.25, 1.5, 2, 2.5, 3, 4, 5, 6, 8, 9 times a
// decade; 30, 45, 60, 90 ... degrees on a phase axis), the lower end moved
// down onto a whole step, the upper end that many steps above it, tried
// again with the wider range when that falls short.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <numbers>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"
#include "tests/results/scoped_quantisation.h"
#include "tests/results/linked_signals.h"
#include "tests/results/waveform_test_owner.h"

namespace {

using std::numbers::pi;
using vel::testing::ScopedQuantisation;

// The fits work in single precision, so a step of 0.8 is 0.8f.
constexpr double kFloatSlack = 1e-6;

TCSignal SignalWithPhases(std::vector<double> values, std::vector<double> phases = {}) {
  TCSignal signal;
  signal.Values.values = std::move(values);
  signal.Values2.values = std::move(phases);
  return signal;
}

// What one axis ends with.
struct Axis {
  double max, min;
  int32_t divisions, minors;
  double units;
  int32_t pixels;  // pixels a division; -1: not looked at
};

void ExpectAxis(const Axis& got, const Axis& want, const std::string& what) {
  EXPECT_NEAR(got.max, want.max, kFloatSlack * std::max(1.0, std::fabs(want.max))) << what;
  EXPECT_NEAR(got.min, want.min, kFloatSlack * std::max(1.0, std::fabs(want.min))) << what;
  EXPECT_EQ(got.divisions, want.divisions) << what;
  EXPECT_EQ(got.minors, want.minors) << what;
  EXPECT_NEAR(got.units, want.units, kFloatSlack * std::fabs(want.units)) << what;
  if (want.pixels >= 0) {
    EXPECT_EQ(got.pixels, want.pixels) << what;
  }
}

Axis MagnitudeOf(const TCOutputWaveformDataHeader& h) {
  return {h.MagnitudeMax, h.MagnitudeMin, h.MagnitudeDivisions, h.MagnitudeMinorDivisions,
          h.MagnitudeUnitsPerDivision, h.MagnitudePixelsPerDivision};
}

Axis PhaseOf(const TCOutputWaveformDataHeader& h) {
  return {h.PhaseMax, h.PhaseMin, h.PhaseDivisions, h.PhaseMinorDivisions,
          h.PhaseUnitsPerDivision, h.PhasePixelsPerDivision};
}

Axis XOf(const TCOutputWaveformDataHeader& h) {
  return {h.XMax, h.XMin, h.XDivisions, h.XMinorDivisions, h.XUnitsPerDivision,
          h.XPixelsPerDivision};
}

// The y1 axis from its signal: automatic ranges always rounded, a fixed
// one only with quantisation on, decades on a logarithmic axis, at least
// 10 pixels a division on a fixed linear one.
TEST(GraphAxisAutoScaleTest, Y1RangesAndDivisionsAsWorkedByHand) {
  struct Case {
    const char* what;
    std::vector<double> values;
    int32_t display;        // the y1 signal's magnitude display kind
    int32_t logarithmic, fixed;
    double max, min;        // the stored range (used when fixed)
    int32_t divisions, minors;  // requested
    bool quantise;
    int16_t height;
    Axis want;
  };
  const Case cases[] = {
      // 9.4 / 4 = 2.35 -> 2.5; 0.3 -> 0; 0 + 4 x 2.5 = 10 covers 9.7.
      {"automatic linear", {0.3, 5.0, 9.7}, 0, 0, 0, 1, 0, 4, 5, false, 200,
       {10.0, 0.0, 4, 5, 2.5, -1}},
      // 0.1 and 10 are -20 and +20 dB: 40 / 4 = 10 exactly.
      {"decibels", {0.1, 1.0, 10.0}, 1, 0, 0, 1, 0, 4, 10, false, 200,
       {20.0, -20.0, 4, 10, 10.0, -1}},
      // -10 is +20 dB, 0 the floor for 0, 0.1 -20 dB: the magnitudes count.
      {"decibels of mixed signs and a zero", {-10.0, 0.0, 0.1, 1.0}, 1, 0, 0, 1, 0, 4, 10, false,
       200, {20.0, -20.0, 4, 10, 10.0, -1}},
      {"fixed range kept with quantisation off", {0.0, 1.0}, 0, 0, 1, 9.7, 0.3, 4, 10, false, 200,
       {9.7, 0.3, 4, 10, 2.35, 50}},
      {"fixed range rounded with quantisation on", {0.0, 1.0}, 0, 0, 1, 9.7, 0.3, 4, 10, true, 200,
       {10.0, 0.0, 4, 10, 2.5, 50}},
      // 60 / 10 = 6 pixels: too narrow, so 60 / 10 = 6 divisions of 10.
      {"fixed, 60 pixels high, 10 requested", {0.0}, 0, 0, 1, 12.0, 0.0, 10, 10, false, 60,
       {12.0, 0.0, 6, 10, 2.0, 10}},
      // 0.001 .. 10: four decades, 200 / 4 pixels each.
      {"logarithmic", {0.001, 0.5, 10.0}, 0, 1, 0, 1, 0, 4, 9, false, 200,
       {10.0, 0.001, 4, 9, 10.0, 50}},
      // 0.002 .. 350 widen to 0.001 .. 1000: six decades.
      {"logarithmic, ends between decades", {350.0, 0.002}, 0, 1, 0, 1, 0, 4, 10, false, 300,
       {1000.0, 0.001, 6, 10, 10.0, 50}},
      // A flat 5 is fitted from 2.5 .. 5: 0.625 -> 0.8, 2.5 -> 2.4, 2.4 + 3.2.
      {"flat signal", {5.0, 5.0, 5.0}, 0, 0, 0, 1, 0, 4, 10, false, 200,
       {5.6, 2.4, 4, 10, 0.8, -1}},
      // Nothing to round and nothing spanned: one unit a division.
      {"flat fixed range", {5.0}, 0, 0, 1, 3.0, 3.0, 4, 10, false, 200,
       {3.0, 3.0, 4, 10, 1.0, 50}},
      // No values: the stored 0 .. 1 is rounded: 0.25 a division.
      {"empty signal", {}, 0, 0, 0, 1, 0, 4, 10, false, 200, {1.0, 0.0, 4, 10, 0.25, -1}},
      {"no requested divisions", {0.0, 3.0}, 0, 0, 0, 1, 0, 0, -2, false, 200,
       {3.0, 0.0, 1, 1, 3.0, -1}},
  };
  for (const Case& c : cases) {
    const ScopedQuantisation quantisation(c.quantise);
    std::vector<TCSignal> signals{SignalWithPhases({0.0, 1.0}), SignalWithPhases(c.values)};
    signals[1].MagnitudeDisplay = c.display;
    TCOutputWaveformDataHeader header;
    vel::testing::LinkSignals(header, signals);
    header.MagnitudeAxisSignal = 1;
    header.MagnitudeLogarithmic = c.logarithmic;
    header.MagnitudeManualScale = c.fixed;
    header.MagnitudeMax = c.max;
    header.MagnitudeMin = c.min;
    header.MagnitudeDivisionsSetting = c.divisions;
    header.MagnitudeMinorSetting = c.minors;
    header.AutoScaleY1(c.height);
    ExpectAxis(MagnitudeOf(header), c.want, c.what);
  }
}

// Without a y1 signal, or with one outside the list, nothing changes.
TEST(GraphAxisAutoScaleTest, Y1NeedsItsSignal) {
  std::vector<TCSignal> signals{SignalWithPhases({0.0, 7.0})};
  for (const int32_t index : {-1, 1, 40}) {
    TCOutputWaveformDataHeader header;
    vel::testing::LinkSignals(header, signals);
    header.MagnitudeAxisSignal = index;
    const TCOutputWaveformDataHeader before = header;
    header.AutoScaleY1(200);
    EXPECT_EQ(header, before) << index;
  }
  TCOutputWaveformDataHeader unlinked;
  unlinked.MagnitudeAxisSignal = 0;
  const TCOutputWaveformDataHeader before = unlinked;
  unlinked.AutoScaleY1(200);
  EXPECT_EQ(unlinked, before);
}

// A header that asks for the y1 range over all runs spans every run's
// trace: run 1 reaches 8 and run 2 goes down to -2.
TEST(GraphAxisAutoScaleTest, Y1OverAllRunsSpansEveryRun) {
  constexpr int kTransient = 3;
  TCWaveformDataRuns runs;
  runs.SetRunCount(3);
  const std::vector<double> traces[] = {{0, 2, 4}, {0, 4, 8}, {-2, 0, 2}};
  for (int i = 0; i < 3; ++i) {
    TCOutputWaveformData& run = *runs.GetRun(i);
    run.LinkRecordsToRuns(&runs);
    TCOutputWaveformDataRecord& record = run.Records[kTransient];
    record.Header.PlotType = kTransient;
    record.Signals = {SignalWithPhases({0, 1, 2}), SignalWithPhases(traces[i])};
    record.Signals[1].MagnitudeDisplay = 0;
  }
  TCOutputWaveformDataHeader& first = runs.GetRun(0)->Records[kTransient].Header;
  first.MagnitudeAxisSignal = 1;

  first.AutoScaleY1(200);
  // Run 0's own 0 .. 4: 1 a division.
  ExpectAxis(MagnitudeOf(first), {4.0, 0.0, 4, 10, 1.0, -1}, "this run only");

  first.MultipleMagnitudes = 1;
  first.AutoScaleY1(200);
  // -2 .. 8: 2.5 a division from -2.5 falls short at 7.5; the wider
  // -2.5 .. 8 takes 3 a division from -3 to 9.
  ExpectAxis(MagnitudeOf(first), {9.0, -3.0, 4, 10, 3.0, -1}, "over all runs");
  EXPECT_EQ(first.CommonMagnitudeMax, 8.0);
  EXPECT_EQ(first.CommonMagnitudeMin, -2.0);

  // No run shows a trace on y1: the y1 signal's own 0 .. 4 again.
  for (int i = 0; i < 3; ++i) runs.GetRun(i)->Records[kTransient].Signals[1].MagnitudeDisplay = -1;
  first.AutoScaleY1(200);
  ExpectAxis(MagnitudeOf(first), {4.0, 0.0, 4, 10, 1.0, -1}, "nothing shown over the runs");
}

// In dB the range over the runs is that of the magnitudes' decibels: run
// 0's -10 is +20 dB, run 1's 0.01 is -40 dB and its 0 takes the floor.
TEST(GraphAxisAutoScaleTest, Y1OverAllRunsInDecibelsSpansTheMagnitudes) {
  constexpr int kAc = 1;
  TCWaveformDataRuns runs;
  runs.SetRunCount(2);
  const std::vector<double> traces[] = {{-10, 1, 0.1}, {0, 0.01, 1}};
  for (int i = 0; i < 2; ++i) {
    TCOutputWaveformData& run = *runs.GetRun(i);
    run.LinkRecordsToRuns(&runs);
    TCOutputWaveformDataRecord& record = run.Records[kAc];
    record.Header.PlotType = kAc;
    record.Signals = {SignalWithPhases({1, 2, 3}), SignalWithPhases(traces[i])};
    record.Signals[1].MagnitudeDisplay = 1;
  }
  TCOutputWaveformDataHeader& first = runs.GetRun(0)->Records[kAc].Header;
  first.MagnitudeAxisSignal = 1;
  first.MultipleMagnitudes = 1;
  double max = 0.0;
  double min = 0.0;
  ASSERT_TRUE(first.Y1RangeOverRuns(max, min));
  EXPECT_DOUBLE_EQ(max, 20.0);
  EXPECT_DOUBLE_EQ(min, -40.0);
}

// A trace without a single number (every point NaN) claims no place on an
// axis: the range is the other trace's alone, and an axis that follows the
// empty trace keeps the range it had, fitted as if a trace spanned it.
TEST(GraphAxisAutoScaleTest, ATraceWithoutANumberClaimsNoRange) {
  const double nan = std::nan("");
  std::vector<TCSignal> signals{SignalWithPhases({2, 3, 4}, {0.5, 1.0, 1.5}),
                                SignalWithPhases({nan, nan, nan}, {nan, nan, nan}),
                                SignalWithPhases({20, 40}, {20, 40})};
  for (TCSignal& signal : signals) signal.PhaseDisplay = 1;
  signals[2].MagnitudeDisplay = -1;
  signals[2].PhaseDisplay = -1;
  struct Case {
    int32_t display;
    double max, min;
  };
  for (const Case& c : {Case{0, 4.0, 2.0}, Case{1, 20 * std::log10(4.0), 20 * std::log10(2.0)}}) {
    SCOPED_TRACE(c.display);
    signals[0].MagnitudeDisplay = signals[1].MagnitudeDisplay = c.display;
    TCOutputWaveformDataHeader header;
    vel::testing::LinkSignals(header, signals);
    double max = 0.0;
    double min = 0.0;
    ASSERT_TRUE(header.Y1RangeOverRuns(max, min));
    EXPECT_DOUBLE_EQ(max, c.max);
    EXPECT_DOUBLE_EQ(min, c.min);
  }
  TCOutputWaveformDataHeader header;
  vel::testing::LinkSignals(header, signals);
  double max = 0.0;
  double min = 0.0;
  ASSERT_TRUE(header.Y2RangeOverRuns(max, min));
  EXPECT_DOUBLE_EQ(max, 1.5);
  EXPECT_DOUBLE_EQ(min, 0.5);

  signals[0].MagnitudeDisplay = signals[1].MagnitudeDisplay = 0;
  TCOutputWaveformDataHeader reference;
  vel::testing::LinkSignals(reference, signals);
  reference.MagnitudeAxisSignal = reference.PhaseAxisSignal = 2;
  reference.AutoScaleY1(200);
  reference.AutoScaleY2(200);
  TCOutputWaveformDataHeader empty;
  vel::testing::LinkSignals(empty, signals);
  empty.MagnitudeAxisSignal = empty.PhaseAxisSignal = 1;
  empty.MagnitudeMax = empty.PhaseMax = 40;
  empty.MagnitudeMin = empty.PhaseMin = 20;
  empty.AutoScaleY1(200);
  empty.AutoScaleY2(200);
  ExpectAxis(MagnitudeOf(empty), MagnitudeOf(reference), "y1 keeps its range");
  ExpectAxis(PhaseOf(empty), PhaseOf(reference), "y2 keeps its range");
}

// The y2 axis from the phases of its signal, stored in radians and shown
// in degrees or radians.
TEST(GraphAxisAutoScaleTest, Y2RangesFromPhasesAsWorkedByHand) {
  struct Case {
    const char* what;
    std::vector<double> phases;
    int32_t display;  // 0 degrees, 1 radians
    int32_t fixed;
    double max, min;
    int32_t divisions;
    bool quantise;
    Axis want;
  };
  const Case cases[] = {
      // -180 .. 180 over 6: 60 degrees exactly.
      {"degrees, 6 divisions", {-pi, 0.0, pi}, 0, 0, 180, -180, 6, false,
       {180.0, -180.0, 6, 1, 60.0, -1}},
      // Over 5: 72 -> 90 degrees, from -180 up five steps to 270.
      {"degrees, 5 divisions", {-pi, pi}, 0, 0, 180, -180, 5, false,
       {270.0, -180.0, 5, 1, 90.0, -1}},
      // pi / 4 = 0.785 -> 0.8 rad; -1.5708 -> -1.6; -1.6 + 3.2 = 1.6.
      {"radians", {-pi / 2, pi / 2}, 1, 0, 180, -180, 4, false,
       {1.6, -1.6, 4, 1, 0.8, -1}},
      {"fixed degrees kept", {0.0, 1.0}, 0, 1, 20.0, -100.0, 5, false,
       {20.0, -100.0, 5, 1, 24.0, 48}},
      // 120 / 5 = 24 -> 30; -100 -> -120; -120 + 150 = 30.
      {"fixed degrees rounded", {0.0, 1.0}, 0, 1, 20.0, -100.0, 5, true,
       {30.0, -120.0, 5, 1, 30.0, 48}},
      // No phases: the stored -180 .. 180 fitted over 4: 90 each.
      {"no phase values", {}, 0, 0, 180.0, -180.0, 4, false, {180.0, -180.0, 4, 1, 90.0, -1}},
  };
  for (const Case& c : cases) {
    const ScopedQuantisation quantisation(c.quantise);
    std::vector<TCSignal> signals{SignalWithPhases({1.0, 10.0}),
                                  SignalWithPhases({1.0, 1.0}, c.phases)};
    signals[1].PhaseDisplay = c.display;
    TCOutputWaveformDataHeader header;
    vel::testing::LinkSignals(header, signals);
    header.PhaseAxisSignal = 1;
    header.PhaseManualScale = c.fixed;
    header.PhaseMax = c.max;
    header.PhaseMin = c.min;
    header.PhaseDivisionsSetting = c.divisions;
    header.AutoScaleY2(240);
    ExpectAxis(PhaseOf(header), c.want, c.what);
  }
}

// Ranges over runs on the phase axis: the runs' phases are radians, the
// axis shows degrees, so the common range is turned into degrees.
TEST(GraphAxisAutoScaleTest, Y2OverAllRunsSpansEveryRunInDegrees) {
  const ScopedQuantisation quantisation(false);
  constexpr int kAcPlot = 1;
  TCWaveformDataRuns runs;
  runs.SetRunCount(3);
  const std::vector<double> phases[] = {{-pi / 2, 0.0}, {0.0, pi / 2}, {-pi / 4, pi / 4}};
  for (int i = 0; i < 3; ++i) {
    TCOutputWaveformData& run = *runs.GetRun(i);
    run.LinkRecordsToRuns(&runs);
    TCOutputWaveformDataRecord& record = run.Records[kAcPlot];
    record.Header.PlotType = kAcPlot;
    record.Signals = {SignalWithPhases({1.0, 10.0}), SignalWithPhases({1.0, 1.0}, phases[i])};
    record.Signals[1].PhaseDisplay = 0;
  }
  TCOutputWaveformDataHeader& first = runs.GetRun(0)->Records[kAcPlot].Header;
  first.PhaseAxisSignal = 1;
  first.PhaseDivisionsSetting = 3;

  first.AutoScaleY2(240);
  // Run 0's own -90 .. 0 degrees over 3: 30 a division.
  ExpectAxis(PhaseOf(first), {0.0, -90.0, 3, 1, 30.0, -1}, "this run only");

  first.MultiplePhases = 1;
  first.PhaseDivisionsSetting = 6;
  first.AutoScaleY2(240);
  // -90 .. 90 degrees over the runs, over 6: 30 a division.
  ExpectAxis(PhaseOf(first), {90.0, -90.0, 6, 1, 30.0, -1}, "over all runs");
  EXPECT_NEAR(first.CommonPhaseMax, pi / 2, 1e-12) << "the common range stays in radians";
  EXPECT_NEAR(first.CommonPhaseMin, -pi / 2, 1e-12);
}

// The x axis from the x-axis signal (or its phases), decades on a
// logarithmic axis, at least 10 pixels a division on a fixed linear one.
TEST(GraphAxisAutoScaleTest, XRangesAndDivisionsAsWorkedByHand) {
  struct Case {
    const char* what;
    std::vector<double> values, phases;
    int32_t throughPhase, logarithmic, fixed;
    double max, min;
    int32_t divisions;
    bool quantise;
    int16_t width;
    Axis want;
  };
  const Case cases[] = {
      {"logarithmic over 3 decades", {10, 100, 1000, 10000}, {}, 0, 1, 0, 1, 0, 10, false, 600,
       {10000.0, 10.0, 3, 10, 10.0, 200}},
      // 20 Hz .. 20 kHz widen to 10 Hz .. 100 kHz.
      {"logarithmic between decades", {20, 20000}, {}, 0, 1, 0, 1, 0, 10, false, 600,
       {100000.0, 10.0, 4, 10, 10.0, 150}},
      // 4 ms / 10 = 0.4 ms, a readable step already.
      {"linear time", {0, 1e-3, 4e-3}, {}, 0, 0, 0, 1, 0, 10, false, 400,
       {4e-3, 0.0, 10, 10, 4e-4, -1}},
      {"through its phases", {100, 200}, {0.0, 5.0}, 1, 0, 0, 1, 0, 10, false, 400,
       {5.0, 0.0, 10, 10, 0.5, -1}},
      // 80 / 10 = 8 pixels: 8 divisions of 10 instead.
      {"fixed, 80 pixels wide", {0, 1}, {}, 0, 0, 1, 10.0, 0.0, 10, false, 80,
       {10.0, 0.0, 8, 10, 1.25, 10}},
      {"fixed kept with quantisation off", {0, 1}, {}, 0, 0, 1, 9.7, 0.3, 10, false, 400,
       {9.7, 0.3, 10, 10, 0.94, 40}},
      // 9.4 / 10 = 0.94 -> 1; 0.3 -> 0; 0 .. 10.
      {"fixed rounded with quantisation on", {0, 1}, {}, 0, 0, 1, 9.7, 0.3, 10, true, 400,
       {10.0, 0.0, 10, 10, 1.0, 40}},
      {"empty x signal", {}, {}, 0, 0, 0, 1, 0, 10, false, 400, {1.0, 0.0, 10, 10, 0.1, -1}},
  };
  for (const Case& c : cases) {
    const ScopedQuantisation quantisation(c.quantise);
    std::vector<TCSignal> signals{SignalWithPhases(c.values, c.phases), SignalWithPhases({3.0})};
    signals[0].XFromImaginary = c.throughPhase;
    TCOutputWaveformDataHeader header;
    vel::testing::LinkSignals(header, signals);
    header.XLogarithmic = c.logarithmic;
    header.XManualScale = c.fixed;
    header.XMax = c.max;
    header.XMin = c.min;
    header.XDivisionsSetting = c.divisions;
    header.AutoScaleX(c.width);
    ExpectAxis(XOf(header), c.want, c.what);
  }

  std::vector<TCSignal> signals{SignalWithPhases({5.0, 50.0})};
  TCOutputWaveformDataHeader header;
  vel::testing::LinkSignals(header, signals);
  header.XAxisSignal = 3;
  const TCOutputWaveformDataHeader before = header;
  header.AutoScaleX(400);
  EXPECT_EQ(header, before) << "no x-axis signal: nothing changes";
}

// Fitting the divisions alone rounds the stored range, the fixed one only
// with quantisation on.
TEST(GraphAxisAutoScaleTest, FittingDivisionsAlone) {
  for (const bool quantise : {false, true}) {
    const ScopedQuantisation quantisation(quantise);
    TCOutputWaveformDataHeader header;
    header.MagnitudeManualScale = 1;
    header.MagnitudeMax = 9.7;
    header.MagnitudeMin = 0.3;
    header.PhaseManualScale = 1;
    header.PhaseMax = 20.0;
    header.PhaseMin = -100.0;
    header.FitY1Divisions();
    header.FitY2Divisions();
    if (quantise) {
      ExpectAxis(MagnitudeOf(header), {10.0, 0.0, 4, 10, 2.5, 100}, "y1 rounded");
      ExpectAxis(PhaseOf(header), {30.0, -120.0, 5, 1, 30.0, 100}, "y2 rounded");
    } else {
      ExpectAxis(MagnitudeOf(header), {9.7, 0.3, 4, 10, 2.35, 100}, "y1 kept");
      ExpectAxis(PhaseOf(header), {20.0, -100.0, 5, 1, 24.0, 100}, "y2 kept");
    }
  }
}

// Sizing a graph scales its axes first, then makes each side whole
// divisions of the scaled counts.
TEST(GraphAxisAutoScaleTest, GraphSizeHoldsTheScaledDivisions) {
  const ScopedQuantisation quantisation(false);
  struct Case {
    const char* what;
    int32_t xLog, yLog, yFixed;
    double yMax, yMin;
    int16_t width, height;
    int16_t fittedWidth, fittedHeight;
    int32_t xDivisions, yDivisions, yPixels;
  };
  const Case cases[] = {
      // x 10 .. 10 kHz: 3 decades of 10 minors, 600 / 30 = 20 pixels each.
      // y1 0.001 .. 10: 4 decades of 10 minors, 300 / 40 = 7 pixels each.
      {"decades on both axes", 1, 1, 0, 1, 0, 600, 300, 600, 280, 3, 4, 70},
      // A fixed 0 .. 12 over 10 requested on 60 pixels: 6 divisions of 10.
      {"fixed y1 on a short graph", 0, 0, 1, 12.0, 0.0, 400, 60, 400, 60, 10, 6, 10},
      {"smallest graph", 1, 1, 0, 1, 0, 5, 5, 30, 40, 3, 4, 10},
  };
  for (const Case& c : cases) {
    std::vector<TCSignal> signals{SignalWithPhases({10, 100, 1000, 10000}),
                                  SignalWithPhases({0.001, 0.01, 10.0}, {-pi / 2, 0.0})};
    signals[1].MagnitudeDisplay = 0;
    signals[1].PhaseDisplay = 0;
    TCOutputWaveformDataHeader header;
    vel::testing::LinkSignals(header, signals);
    header.MagnitudeAxisSignal = 1;
    header.PhaseAxisSignal = 1;
    header.XLogarithmic = c.xLog;
    header.MagnitudeLogarithmic = c.yLog;
    header.MagnitudeManualScale = c.yFixed;
    header.MagnitudeMax = c.yMax;
    header.MagnitudeMin = c.yMin;
    header.MagnitudeDivisionsSetting = 10;
    int16_t width = c.width;
    int16_t height = c.height;
    header.SetGraphSize(width, height);
    EXPECT_EQ(width, c.fittedWidth) << c.what;
    EXPECT_EQ(height, c.fittedHeight) << c.what;
    EXPECT_EQ(header.XDivisions, c.xDivisions) << c.what;
    EXPECT_EQ(header.MagnitudeDivisions, c.yDivisions) << c.what;
    EXPECT_EQ(header.MagnitudePixelsPerDivision, c.yPixels) << c.what;
    EXPECT_EQ(width, header.XPixelsPerDivision * header.XDivisions) << c.what;
    EXPECT_EQ(height, header.MagnitudePixelsPerDivision * header.MagnitudeDivisions) << c.what;
    // y2: -90 .. 0 degrees over 5: 18 -> 30, from -90 to 60; its pitch
    // from the fitted height.
    EXPECT_NEAR(header.PhaseMin, -90.0, kFloatSlack) << c.what;
    EXPECT_NEAR(header.PhaseMax, 60.0, kFloatSlack) << c.what;
    EXPECT_EQ(header.PhasePixelsPerDivision, height / header.PhaseDivisions) << c.what;
  }
}

// A magnitude grid smaller than the smallest side: the phase axis takes
// its pitch from the grid's own height; only then does the graph grow to
// the smallest side.
TEST(GraphAxisAutoScaleTest, PhasePitchFollowsAGridBelowTheSmallestSide) {
  const ScopedQuantisation quantisation(false);
  std::vector<TCSignal> signals{SignalWithPhases({0, 1, 2}), SignalWithPhases({1, 2}, {-1.0, 0.0})};
  signals[1].MagnitudeDisplay = 0;
  signals[1].PhaseDisplay = 1;
  TCOutputWaveformDataHeader header;
  vel::testing::LinkSignals(header, signals);
  header.MagnitudeAxisSignal = 1;
  header.PhaseAxisSignal = 1;
  header.MagnitudeDivisionsSetting = 1;
  header.MagnitudeMinorSetting = 10;
  header.PhaseDivisionsSetting = 2;
  header.PhaseMinorSetting = 1;
  int16_t width = 200;
  int16_t height = 16;
  header.SetGraphSize(width, height);
  // 16 / 10 / 1 = 1 pixel per minor: a grid of 10 pixels.
  EXPECT_EQ(header.MagnitudePixelsPerDivision, 10);
  // 10 / 1 / 2 = 5 pixels per phase division (16 would give 8).
  EXPECT_EQ(header.PhasePixelsPerDivision, 5);
  EXPECT_EQ(height, 16);
}

// Requested division counts of 0 read from a file must not reach a
// division by zero when the graph is sized.
TEST(GraphAxisAutoScaleTest, GraphSizeWithNoRequestedDivisions) {
  std::vector<TCSignal> signals{SignalWithPhases({0, 1, 2}), SignalWithPhases({1, 2}, {0.0, 1.0})};
  signals[1].MagnitudeDisplay = 0;
  signals[1].PhaseDisplay = 1;
  TCOutputWaveformDataHeader header;
  vel::testing::LinkSignals(header, signals);
  header.MagnitudeAxisSignal = 1;
  header.PhaseAxisSignal = 1;
  for (int32_t* count : {&header.XDivisionsSetting, &header.XMinorSetting,
                         &header.MagnitudeDivisionsSetting, &header.MagnitudeMinorSetting,
                         &header.PhaseDivisionsSetting, &header.PhaseMinorSetting}) {
    *count = 0;
  }
  int16_t width = 200;
  int16_t height = 100;
  header.SetGraphSize(width, height);
  EXPECT_EQ(width, 200);
  EXPECT_EQ(height, 100);
  for (const int32_t count : {header.XDivisions, header.XMinorDivisions, header.MagnitudeDivisions,
                              header.MagnitudeMinorDivisions, header.PhaseDivisions,
                              header.PhaseMinorDivisions}) {
    EXPECT_EQ(count, 1);
  }
}

}  // namespace

namespace {

// An overflowed or undefined sample must not stretch an autoscaled axis to
// the overflow value, and the log says once, not on every rescale, how many
// samples the axis left out.
TEST(GraphAxisAutoScaleTest, ValuesThatAreNoFiniteNumberAreLeftOutAndReportedOnce) {
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<TCSignal> signals{SignalWithPhases({0, 1, 2, 3}),
                                SignalWithPhases({1, inf, 3, std::nan("")}, {0.5, -inf, 1.0, 1.5})};
  signals[0].Name = "time";
  signals[1].Name = "v(out)";
  signals[1].MagnitudeDisplay = 0;
  signals[1].PhaseDisplay = 1;
  vel::testing::TestWaveformOwner owner;
  TCOutputWaveformDataHeader header;
  header.Owner = &owner;
  vel::testing::LinkSignals(header, signals);
  header.XAxisSignal = 0;
  header.MagnitudeAxisSignal = header.PhaseAxisSignal = 1;
  for (int rescale = 0; rescale < 3; ++rescale) {
    header.AutoScaleY1(200);
    header.AutoScaleY2(200);
  }
  EXPECT_LT(header.MagnitudeMax, 10.0);
  EXPECT_GE(header.MagnitudeMax, 3.0);
  EXPECT_LE(header.MagnitudeMin, 1.0);
  ASSERT_EQ(owner.lines.size(), 1u);
  EXPECT_EQ(owner.lines[0].second,
            "Signal v(out): 2 values that are not finite numbers were left out of the axis range");
  header.AutoScaleX(200);
  EXPECT_EQ(owner.lines.size(), 1u) << "a time axis of numbers alone says nothing";
}

}  // namespace
