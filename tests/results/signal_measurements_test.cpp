// The post-run measurements on records built from formulas: a sine's
// frequency, a ramp's rise and fall, a square wave's width, period and
// delay, the averages of an offset sine, the power of a voltage and
// current pair, and the margins of a third-order loop computed by hand.
// Times are samples: tolerances are one step unless said.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "tests/results/waveform_test_owner.h"
#include "tests/support/plot_types.h"

namespace {

using MeasSeries = std::vector<double>;
constexpr double kMeasPi = std::numbers::pi;

struct MeasNamedSeries {
  std::string name;
  MeasSeries values;
  MeasSeries phases;  // AC only
};

// One run whose record `slot` holds the axis and the given signals.
class MeasRunFixture {
 public:
  MeasRunFixture(int slot, const MeasSeries& axis, const std::vector<MeasNamedSeries>& signals) {
    runs.SetRunCount(1);
    run().LinkRecordsToRuns(&runs);
    TCOutputWaveformDataRecord& record = run().Records[size_t(slot)];
    record.Header.PlotType = slot;
    record.Signals.resize(signals.size() + 1);
    record.Signals[0].Name = slot == vel::testing::kAc ? "frequency" : "time";
    record.Signals[0].Values.values = axis;
    for (size_t i = 0; i < signals.size(); ++i) {
      record.Signals[i + 1].Name = signals[i].name;
      record.Signals[i + 1].Values.values = signals[i].values;
      record.Signals[i + 1].Values2.values = signals[i].phases;
    }
  }
  TCOutputWaveformData& run() { return *runs.GetRun(0); }
  TCWaveformDataRuns runs;
};

MeasSeries MeasTimes(int count, double step) {
  MeasSeries t(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) t[size_t(i)] = i * step;
  return t;
}

template <class F>
MeasSeries MeasMap(const MeasSeries& t, F f) {
  MeasSeries out;
  out.reserve(t.size());
  for (double x : t) out.push_back(f(x));
  return out;
}

// Pulse settings of signal `name` between `low` and `high`, edges timed
// at `mid`.
TCWaveformAnalyisisData MeasPulse(const std::string& name, double low, double high, double mid) {
  TCWaveformAnalyisisData d;
  d.PulseSignal = name;
  d.PulseMinLevel = low;
  d.PulseMaxLevel = high;
  d.PulseMidLevel = mid;
  return d;
}

// ---- frequency ----

struct FrequencyCase {
  int edge;
  int first;
  int last;
  bool enabled;
  bool succeeds;
  double frequency;  // 0: unchanged
};

TEST(SignalMeasurementTest, FrequencyOfASine) {
  const double step = 1e-6;
  const MeasSeries t = MeasTimes(5001, step);
  const MeasSeries sine = MeasMap(t, [](double x) { return std::sin(2 * kMeasPi * 1000.0 * x + 0.3); });
  const FrequencyCase cases[] = {
      {1, 2, 3, true, true, 1000.0},
      {-1, 2, 3, true, true, 1000.0},
      // Counting both edges, two crossings span one period.
      {0, 2, 4, true, true, 1000.0},
      {0, 1, 2, true, true, 1000.0},
      {1, 3, 3, true, false, 0.0},
      {1, 2, 3, false, true, 0.0},
      {1, 2, 30, true, false, 0.0},
  };
  for (const FrequencyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "edge " << c.edge << " crossings " << c.first << "-" << c.last);
    MeasRunFixture f(vel::testing::kTransient, t, {{"v(out)", sine, {}}});
    TCWaveformAnalyisisData& d = f.run().Analysis;
    d.FrequencyEnabled = c.enabled ? 1 : 0;
    d.FrequencySignal = "V(OUT)";
    d.FrequencyEdge = c.edge;
    d.FirstCrossing = c.first;
    d.LastCrossing = c.last;
    const double frequencyBefore = d.Frequency;
    const double firstBefore = d.FirstCrossingTime;
    EXPECT_EQ(f.run().MeasureTransientFrequency(), c.succeeds);
    if (c.frequency == 0.0) {
      EXPECT_EQ(d.Frequency, frequencyBefore);
      EXPECT_EQ(d.FirstCrossingTime, firstBefore);
      continue;
    }
    // The crossing times are samples: one step on each.
    const double span = 1.0 / c.frequency;
    EXPECT_NEAR(d.Frequency, c.frequency, c.frequency * 2 * step / span);
    EXPECT_GT(d.LastCrossingTime, d.FirstCrossingTime);
  }
}

TEST(SignalMeasurementTest, TransientPreconditions) {
  const MeasSeries t = MeasTimes(10, 1.0);
  {
    MeasRunFixture f(vel::testing::kTransient, t, {{"short", {1, 2, 3}, {}}});
    TCWaveformAnalyisisData d;
    d.PulseSignal = "short";
    EXPECT_FALSE(f.run().MeasureRiseTime(d));
    d.PulseSignal = "absent";
    EXPECT_FALSE(f.run().MeasurePulseWidth(d));
  }
  TCOutputWaveformData bare;
  TCWaveformAnalyisisData d;
  EXPECT_THROW(bare.MeasureTransientAverages(d), std::invalid_argument);
  EXPECT_THROW(bare.MeasureLoopGain("x", d), std::invalid_argument);
}

// ---- pulses ----

// 0 V to 1 V between 1 us and 2 us, in 10 ns steps over 3 us.
struct MeasRamp {
  MeasSeries t = MeasTimes(301, 10e-9);
  MeasSeries up;
  MeasSeries down;
  MeasRamp() {
    for (size_t i = 0; i < t.size(); ++i) {
      const double v = i < 100 ? 0.0 : i > 200 ? 1.0 : double(i - 100) / 100.0;
      up.push_back(v);
      down.push_back(1.0 - v);
    }
  }
};

TEST(SignalMeasurementTest, RiseAndFallOfARamp) {
  const MeasRamp ramp;
  MeasRunFixture f(vel::testing::kTransient, ramp.t, {{"up", ramp.up, {}}, {"down", ramp.down, {}}});
  TCWaveformAnalyisisData d;
  d.PulseMinLevel = 0.0;
  d.PulseMaxLevel = 1.0;
  d.PulseMidLevel = 0.5;
  const double step = 10e-9;
  d.PulseSignal = "up";
  ASSERT_TRUE(f.run().MeasureRiseTime(d));
  EXPECT_NEAR(d.RiseTime, 0.8e-6, step);
  EXPECT_NEAR(d.RiseMidTime, 1.5e-6, step);
  d.PulseSignal = "down";
  ASSERT_TRUE(f.run().MeasureFallTime(d));
  EXPECT_NEAR(d.FallTime, 0.8e-6, step);
  EXPECT_NEAR(d.FallMidTime, 1.5e-6, step);

  // 90 % of 0..2 V is never reached: false, and the rise keeps its results.
  d.PulseSignal = "up";
  d.PulseMaxLevel = 2.0;
  d.RiseTime = 7.0;
  EXPECT_FALSE(f.run().MeasureRiseTime(d));
  EXPECT_EQ(d.RiseTime, 7.0);
  d.PulseSignal = "down";
  EXPECT_FALSE(f.run().MeasureFallTime(d));
  EXPECT_EQ(d.FallTime, 0.0);
}

TEST(SignalMeasurementTest, ASecondEdgeNeverLaterGivesNoResult) {
  // Twelve ripples across 90 % first, then a single rise across 10 %: every
  // 90 % edge the retries reach lies before the 10 % edge.
  MeasSeries v{0.5};
  for (int i = 0; i < 12; ++i) {
    v.insert(v.end(), {0.85, 0.85, 0.95, 0.95});
  }
  v.insert(v.end(), {0.0, 0.5, 0.5});
  const MeasSeries t = MeasTimes(int(v.size()), 1.0);
  MeasRunFixture f(vel::testing::kTransient, t, {{"p", v, {}}});
  TCWaveformAnalyisisData d = MeasPulse("p", 0.0, 1.0, 0.3);
  d.RiseTime = 5.0;
  EXPECT_FALSE(f.run().MeasureRiseTime(d));
  EXPECT_EQ(d.RiseTime, 5.0);
}

TEST(SignalMeasurementTest, LevelsOfAPulseFromMinusOneToOne) {
  // With the initial levels (-1..1) L10 is -0.8 and L90 0.8: a ramp from
  // -1 to 1 over 100 steps of 1 s crosses them 80 steps apart.
  MeasSeries t = MeasTimes(121, 1.0);
  MeasSeries v = MeasMap(t, [](double x) { return x < 10 ? -1.0 : x > 110 ? 1.0 : -1.0 + (x - 10) / 50.0; });
  MeasRunFixture f(vel::testing::kTransient, t, {{"p", v, {}}});
  TCWaveformAnalyisisData d;
  d.PulseSignal = "p";
  ASSERT_TRUE(f.run().MeasureRiseTime(d));
  EXPECT_NEAR(d.RiseTime, 80.0, 1.0);
  EXPECT_NEAR(d.RiseMidTime, 60.0, 1.0);
}

// A 1 kHz square wave of 30 % duty between 0 and 1 V in 1 us steps, and
// the same shifted 50 us later.
struct MeasSquare {
  MeasSeries t = MeasTimes(5000, 1e-6);
  MeasSeries v;
  MeasSeries late;
  // High from 100 us to 400 us of every millisecond.
  static double High(size_t i) { return i % 1000 >= 100 && i % 1000 < 400 ? 1.0 : 0.0; }
  MeasSquare() {
    for (size_t i = 0; i < t.size(); ++i) {
      v.push_back(High(i));
      late.push_back(i >= 50 && High(i - 50) ? 1.0 : 0.0);
    }
  }
};

struct PulseCase {
  int polarity;
  double width;
  double period;
};

TEST(SignalMeasurementTest, WidthPeriodAndDelayOfASquareWave) {
  const MeasSquare sq;
  MeasRunFixture f(vel::testing::kTransient, sq.t, {{"sq", sq.v, {}}, {"late", sq.late, {}}});
  const double step = 1e-6;
  const PulseCase cases[] = {{1, 0.3e-3, 1e-3}, {-1, 0.7e-3, 1e-3}, {0, 0.0, 1e-3}};
  for (const PulseCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "polarity " << c.polarity);
    TCWaveformAnalyisisData d;
    d.PulseSignal = "sq";
    d.PulseMidLevel = 0.5;
    d.PulsePolarity = c.polarity;
    if (c.width > 0) {
      ASSERT_TRUE(f.run().MeasurePulseWidth(d));
      EXPECT_NEAR(d.PulseWidth, c.width, step);
    }
    ASSERT_TRUE(f.run().MeasurePulsePeriod(d));
    EXPECT_NEAR(d.PulsePeriod, c.period, step);

    d.PulseSignal = "late";
    d.PulseReferenceSignal = "sq";
    ASSERT_TRUE(f.run().MeasurePulseDelay(d));
    EXPECT_NEAR(d.PulseDelay, 50e-6, step);
  }
}

TEST(SignalMeasurementTest, PulseFailures) {
  const MeasSquare sq;
  const MeasSeries shortRef(10, 0.0);
  MeasRunFixture f(vel::testing::kTransient, sq.t, {{"sq", sq.v, {}}, {"ref", shortRef, {}}});
  TCWaveformAnalyisisData d;
  d.PulseSignal = "sq";
  d.PulseMidLevel = 0.5;
  // A reference that is shorter than the time axis is not read.
  d.PulseReferenceSignal = "ref";
  d.PulseDelay = 3.0;
  EXPECT_FALSE(f.run().MeasurePulseDelay(d));
  EXPECT_EQ(d.PulseDelay, 0.0);
  // Five periods hold five rising edges: the period from the fifth has no
  // later edge, and there is no sixth to start a width.
  d.PulseCount = 4;
  EXPECT_FALSE(f.run().MeasurePulsePeriod(d));
  EXPECT_EQ(d.PulsePeriod, 0.0);
  d.PulseCount = 5;
  EXPECT_FALSE(f.run().MeasurePulseWidth(d));
}

// ---- averages and power ----

TEST(SignalMeasurementTest, AveragesOfAnOffsetSine) {
  // Five whole periods of 0.5 + sin, 1000 samples a period.
  const MeasSeries t = MeasTimes(5001, 1e-3);
  const MeasSeries y = MeasMap(t, [](double x) { return 0.5 + std::sin(2 * kMeasPi * x); });
  MeasRunFixture f(vel::testing::kTransient, t, {{"y", y, {}}});
  TCWaveformAnalyisisData d;
  d.AveragesSignal = "y";
  ASSERT_TRUE(f.run().MeasureTransientAverages(d));
  EXPECT_NEAR(d.Average, 0.5, 1e-9);
  EXPECT_NEAR(d.Rms, std::sqrt(0.75), 1e-9);
  EXPECT_NEAR(d.RmsRipple, 1 / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(d.PeakToPeak, 2.0, 1e-9);
  // A window of whole periods inside the data, ending on the last sample.
  d.AveragesStartTime = 1.0;
  d.AveragesEndTime = 5.0;
  ASSERT_TRUE(f.run().MeasureTransientAverages(d));
  EXPECT_NEAR(d.Average, 0.5, 1e-9);
  // A window opening before the data counts from its first sample: the
  // stretch without data is no stretch of zeros.
  d.AveragesStartTime = -1.0;
  d.AveragesEndTime = 0.0;
  ASSERT_TRUE(f.run().MeasureTransientAverages(d));
  EXPECT_NEAR(d.PeakToPeak, 2.0, 1e-9);
  EXPECT_NEAR(d.Average, 0.5, 1e-9);
  EXPECT_NEAR(d.Rms, std::sqrt(0.75), 1e-9);
  EXPECT_NEAR(d.RmsRipple, 1 / std::sqrt(2.0), 1e-9);
  // An end beyond the data measures nothing.
  d.AveragesStartTime = 1.0;
  d.AveragesEndTime = 5.5;
  EXPECT_FALSE(f.run().MeasureTransientAverages(d));
  EXPECT_EQ(d.Average, 0.0);
}

TEST(SignalMeasurementTest, AveragesCountOnlyTheWindow) {
  // A constant 1 over 0..10 s in 1 s steps averages 1, whether the end is
  // given as 0 or as the last time.
  const MeasSeries t = MeasTimes(11, 1.0);
  // A step from 0 to 2 at 4 s (the sample at 4 s already 2).
  const MeasSeries step = MeasMap(t, [](double x) { return x < 4 ? 0.0 : 2.0; });
  MeasRunFixture f(vel::testing::kTransient, t, {{"one", MeasSeries(11, 1.0), {}}, {"step", step, {}}});
  TCWaveformAnalyisisData d;
  d.AveragesSignal = "one";
  for (double end : {0.0, 10.0}) {
    d.AveragesEndTime = end;
    ASSERT_TRUE(f.run().MeasureTransientAverages(d));
    EXPECT_DOUBLE_EQ(d.Average, 1.0);
    EXPECT_DOUBLE_EQ(d.Rms, 1.0);
    EXPECT_EQ(d.PeakToPeak, 0.0);
  }
  // Between samples: [2.5, 6.25] holds the interval (3,4] with its
  // right-hand value 2 for 1 s and (4, 6.25] at 2, so 2 x 3.25 / 3.75.
  d.AveragesSignal = "step";
  d.AveragesStartTime = 2.5;
  d.AveragesEndTime = 6.25;
  ASSERT_TRUE(f.run().MeasureTransientAverages(d));
  EXPECT_DOUBLE_EQ(d.Average, 2.0 * 3.25 / 3.75);
  EXPECT_DOUBLE_EQ(d.PeakToPeak, 2.0);
}

TEST(SignalMeasurementTest, PowerOfAVoltageAndCurrent) {
  const MeasSeries t = MeasTimes(4001, 1e-3);
  const MeasSeries v = MeasMap(t, [](double x) { return std::sin(2 * kMeasPi * x); });
  const MeasSeries i = MeasMap(t, [](double x) { return 2 * std::sin(2 * kMeasPi * x); });
  MeasRunFixture f(vel::testing::kTransient, t, {{"v(a)", v, {}}, {"i(r1)", i, {}}});
  TCWaveformAnalyisisData d;
  d.PowerVoltageSignal = "v(a)";
  d.PowerCurrentSignal = "i(r1)";
  d.PowerScale = 3.0;
  ASSERT_TRUE(f.run().MeasureTransientPower(d));
  EXPECT_NEAR(d.AveragePower, 1.0, 1e-9);
  EXPECT_NEAR(d.ScaledPower, 3.0, 1e-9);
  // The same current named the other way round.
  d.PowerCurrentSignal = "-i(r1)";
  ASSERT_TRUE(f.run().MeasureTransientPower(d));
  EXPECT_NEAR(d.AveragePower, -1.0, 1e-9);
  // Windows reaching past the data on either side average over the data.
  d.PowerCurrentSignal = "i(r1)";
  const double windows[][2] = {{-1.0, 0.0}, {-1.0, 4.0}, {0.0, 6.0}, {-2.0, 8.0}};
  for (const auto& w : windows) {
    SCOPED_TRACE(testing::Message() << "window " << w[0] << ".." << w[1]);
    d.PowerStartTime = w[0];
    d.PowerEndTime = w[1];
    ASSERT_TRUE(f.run().MeasureTransientPower(d));
    EXPECT_NEAR(d.AveragePower, 1.0, 1e-9);
  }
  d.PowerVoltageSignal = "v(absent)";
  EXPECT_FALSE(f.run().MeasureTransientPower(d));
  EXPECT_EQ(d.AveragePower, 0.0);
}

// ---- loop gain ----

// L = gain / (1 + j f / 1 kHz)^3 from 10 Hz to 100 kHz, 1000 points a decade.
struct MeasLoop {
  MeasSeries f;
  MeasSeries magnitude;
  MeasSeries phase;
  explicit MeasLoop(double gain) {
    for (int i = 0; i <= 4000; ++i) {
      const double freq = 10.0 * std::pow(10.0, i / 1000.0);
      const double x = freq / 1000.0;
      f.push_back(freq);
      magnitude.push_back(gain / std::pow(1 + x * x, 1.5));
      phase.push_back(-3 * std::atan(x));
    }
  }
};

TEST(SignalMeasurementTest, MarginsOfAThirdOrderLoop) {
  const MeasLoop loop(4.0);
  MeasRunFixture fx(vel::testing::kAc, loop.f, {{"loop", loop.magnitude, loop.phase}});
  TCWaveformAnalyisisData d;
  ASSERT_TRUE(fx.run().MeasureLoopGain("loop", d));
  const double stepRatio = std::pow(10.0, 1 / 1000.0);
  // -180 degrees where atan x = 60 degrees: x = sqrt 3, |L| = 4 / 8.
  EXPECT_NEAR(d.GainMargin, 20 * std::log10(2.0), 0.05);
  EXPECT_GE(d.ZeroPhaseFrequency, 1000 * std::sqrt(3.0));
  EXPECT_LE(d.ZeroPhaseFrequency, 1000 * std::sqrt(3.0) * stepRatio);
  // |L| = 1 where 1 + x^2 = 4^(2/3).
  const double xu = std::sqrt(std::pow(4.0, 2.0 / 3.0) - 1);
  EXPECT_NEAR(d.PhaseMargin, 180 - 3 * std::atan(xu) * 180 / kMeasPi, 0.2);
  EXPECT_LE(d.UnityGainFrequency, 1000 * xu);
  EXPECT_GE(d.UnityGainFrequency, 1000 * xu / stepRatio);
  EXPECT_NEAR(d.LowFrequencyGain, 20 * std::log10(4.0), 0.01);
}

TEST(SignalMeasurementTest, UndefinedMargins) {
  // Never reaching -180 degrees: a first-order loop.
  MeasSeries f = MeasTimes(200, 10.0);
  f[0] = 1.0;
  const MeasSeries mag = MeasMap(f, [](double x) { return 10.0 / std::hypot(1.0, x / 100.0); });
  const MeasSeries phase = MeasMap(f, [](double x) { return -std::atan(x / 100.0); });
  // Never above 1, and a zero magnitude at the first point.
  const MeasSeries small = MeasMap(f, [](double x) { return x < 2 ? 0.0 : 0.5; });
  const MeasSeries falling = MeasMap(f, [](double x) { return -4 * std::atan(x / 100.0); });
  MeasRunFixture fx(vel::testing::kAc, f, {{"first", mag, phase}, {"small", small, falling}});
  TCWaveformAnalyisisData d;
  ASSERT_TRUE(fx.run().MeasureLoopGain("first", d));
  EXPECT_EQ(d.GainMargin, -100.0);
  EXPECT_EQ(d.ZeroPhaseFrequency, 0.0);
  // |L| = 1 at 100 sqrt(99) Hz, between the samples at 990 and 1000 Hz.
  EXPECT_NEAR(d.UnityGainFrequency, 100 * std::sqrt(99.0), 0.01);
  EXPECT_NEAR(d.PhaseMargin, 180 - std::atan(std::sqrt(99.0)) * 180 / kMeasPi, 0.01);

  TCWaveformAnalyisisData e;
  ASSERT_TRUE(fx.run().MeasureLoopGain("small", e));
  EXPECT_EQ(e.PhaseMargin, -1000.0);
  EXPECT_EQ(e.UnityGainFrequency, 0.0);
  // A zero magnitude is far below unity gain, not at it.
  EXPECT_EQ(e.LowFrequencyGain, -400.0);
  EXPECT_NEAR(e.GainMargin, -20 * std::log10(0.5), 1e-12);

  // A zero magnitude where the phase crosses the reference: the loop is
  // far below unity there, a gain margin at the measurement floor.
  MeasSeries zeroAtCrossing = MeasMap(f, [](double x) { return 2.0 / std::hypot(1.0, x / 100.0); });
  TCWaveformAnalyisisData g;
  ASSERT_EQ(g.LoopGainPhaseReference, -180.0);
  // -180 degrees at 86.7 Hz, between the samples at 80 and 90 Hz.
  const MeasSeries steeper = MeasMap(f, [](double x) { return -4.4 * std::atan(x / 100.0); });
  const auto at = std::find_if(steeper.begin(), steeper.end(), [](double p) { return p <= -kMeasPi; });
  ASSERT_NE(at, steeper.end());
  zeroAtCrossing[size_t(at - steeper.begin())] = 0.0;
  MeasRunFixture gx(vel::testing::kAc, f, {{"zero", zeroAtCrossing, steeper}});
  ASSERT_TRUE(gx.run().MeasureLoopGain("zero", g));
  EXPECT_EQ(g.GainMargin, 400.0);
  EXPECT_NEAR(g.ZeroPhaseFrequency, 100 * std::tan(kMeasPi / 4.4), 0.5);

  EXPECT_FALSE(fx.run().MeasureLoopGain("absent", e));
}

// ---- results that are not in the data ----

// A 0/1 pulse train whose edges fall between two samples (1 us steps, high
// from 10 us to 30 us of every 40 us): the 10 % and 90 % levels of an edge
// are crossed at one sample, so the rise and fall take no sample time, and
// the next pulse is no part of this edge.
TEST(SignalMeasurementTest, EdgesFasterThanAStepTakeNoSampleTime) {
  const double step = 1e-6;
  const MeasSeries t = MeasTimes(200, step);
  const MeasSeries pulses = MeasMap(t, [step](double x) {
    const long k = std::lround(x / step) % 40;
    return k >= 10 && k < 30 ? 1.0 : 0.0;
  });
  MeasRunFixture f(vel::testing::kTransient, t, {{"v(p)", pulses, {}}});
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    TCWaveformAnalyisisData d = MeasPulse("v(p)", 0.0, 1.0, 0.5);
    d.PulseCount = n;
    ASSERT_TRUE(f.run().MeasureRiseTime(d));
    EXPECT_EQ(d.RiseTime, 0.0);
    EXPECT_NEAR(d.RiseMidTime, (10 + 40 * n) * step, 1e-12);
    ASSERT_TRUE(f.run().MeasureFallTime(d));
    EXPECT_EQ(d.FallTime, 0.0);
    EXPECT_NEAR(d.FallMidTime, (30 + 40 * n) * step, 1e-12);
  }
}

// A square wave that ends on the crossing level: 0/1 with three rising
// edges, the last sample 0 V. Crossings 2..3 need a fourth edge, which is
// not there: no frequency, and no crossing read at the last sample.
TEST(SignalMeasurementTest, AMissingCrossingFailsEvenWhenTheLastSampleIsOnTheLevel) {
  const double step = 1e-5;
  const MeasSeries t = MeasTimes(351, step);
  const MeasSeries square = MeasMap(t, [step](double x) {
    const long k = std::lround(x / step);
    return (k % 100) >= 50 && k < 350 ? 1.0 : 0.0;
  });
  ASSERT_EQ(square.back(), 0.0);
  MeasRunFixture f(vel::testing::kTransient, t, {{"v(sq)", square, {}}});
  TCWaveformAnalyisisData& d = f.run().Analysis;
  d.FrequencyEnabled = 1;
  d.FrequencySignal = "v(sq)";
  d.FirstCrossing = 2;
  d.LastCrossing = 3;
  EXPECT_FALSE(f.run().MeasureTransientFrequency());
  EXPECT_EQ(d.Frequency, 0.0);
  // Crossings 1..2 exist: one period of 1 ms.
  d.FirstCrossing = 1;
  d.LastCrossing = 2;
  ASSERT_TRUE(f.run().MeasureTransientFrequency());
  EXPECT_NEAR(d.Frequency, 1000.0, 1e-6);
  // The same for a pulse edge that is not there.
  TCWaveformAnalyisisData p = MeasPulse("v(sq)", 0.0, 1.0, 0.0);
  p.PulseCount = 2;
  EXPECT_FALSE(f.run().MeasurePulsePeriod(p));
}

// Windows and axes that hold no answer fail instead of reporting 0 or a
// negative frequency.
TEST(SignalMeasurementTest, AveragesAndFrequenciesWithoutAnAnswerFail) {
  struct Case {
    const char* why;
    MeasSeries t;
    MeasSeries v;
    double start, end;
  };
  const Case averages[] = {
      {"a single point spans no time", {0.0}, {1.0}, 0.0, 0.0},
      {"a window whose start lies after its end", {0, 1, 2, 3}, {1, 1, 1, 1}, 2.0, 1.0},
      {"a window that opens at the last sample", {0, 1, 2, 3}, {1, 1, 1, 1}, 3.0, 0.0},
  };
  for (const Case& c : averages) {
    MeasRunFixture f(vel::testing::kTransient, c.t, {{"v", c.v, {}}});
    TCWaveformAnalyisisData d;
    d.AveragesSignal = "v";
    d.AveragesStartTime = c.start;
    d.AveragesEndTime = c.end;
    EXPECT_FALSE(f.run().MeasureTransientAverages(d)) << c.why;
    EXPECT_EQ(d.Average, 0.0) << c.why;
  }
  // A time axis that runs backwards: the crossings come in reverse order.
  MeasSeries backwards = MeasTimes(5001, 1e-6);
  std::reverse(backwards.begin(), backwards.end());
  const MeasSeries sine = MeasMap(MeasTimes(5001, 1e-6), [](double x) { return std::sin(2 * kMeasPi * 1000.0 * x + 0.3); });
  MeasRunFixture f(vel::testing::kTransient, backwards, {{"v", sine, {}}});
  f.run().Analysis.FrequencyEnabled = 1;
  f.run().Analysis.FrequencySignal = "v";
  EXPECT_FALSE(f.run().MeasureTransientFrequency());
  EXPECT_EQ(f.run().Analysis.Frequency, 0.0);
}

// ---- values that are no number ----

// 2 V with a NaN and an infinity among its samples: the averages are
// those of the finite samples, the crossings of a sine pass over a NaN,
// and the log says how many values were left out.
TEST(SignalMeasurementTest, ValuesThatAreNoNumberAreLeftOutAndCounted) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const MeasSeries t = MeasTimes(1001, 1e-6);
  MeasSeries level(t.size(), 2.0);
  level[100] = nan;
  level[700] = std::numeric_limits<double>::infinity();
  MeasSeries sine = MeasMap(t, [](double x) { return std::sin(2 * kMeasPi * 5000.0 * x + 0.3); });
  MeasSeries clean = sine;
  sine[450] = nan;
  MeasRunFixture f(vel::testing::kTransient, t, {{"v(dc)", level, {}}, {"v(s)", sine, {}}, {"v(c)", clean, {}}});
  vel::testing::TestWaveformOwner owner;
  f.run().Owner = &owner;

  TCWaveformAnalyisisData d;
  d.AveragesSignal = "v(dc)";
  ASSERT_TRUE(f.run().MeasureTransientAverages(d));
  EXPECT_NEAR(d.Average, 2.0, 1e-12);
  EXPECT_NEAR(d.Rms, 2.0, 1e-12);
  EXPECT_NEAR(d.RmsRipple, 0.0, 1e-9);
  EXPECT_EQ(d.PeakToPeak, 0.0);
  ASSERT_EQ(owner.lines.size(), 1u);
  EXPECT_EQ(owner.lines[0].first, "Warning");
  EXPECT_NE(owner.lines[0].second.find("v(dc): 2 values that are not finite numbers were left out"),
            std::string::npos)
      << owner.lines[0].second;

  TCWaveformAnalyisisData& a = f.run().Analysis;
  a.FrequencyEnabled = 1;
  a.FrequencySignal = "v(c)";
  ASSERT_TRUE(f.run().MeasureTransientFrequency());
  const double withoutNaN = a.Frequency;
  a.FrequencySignal = "v(s)";
  ASSERT_TRUE(f.run().MeasureTransientFrequency());
  EXPECT_EQ(a.Frequency, withoutNaN);
  EXPECT_EQ(owner.lines.size(), 2u);
}

// ---- margins read between samples ----

// L(f) = 1e3 / ((1 + j f/10)(1 + j f/1e4)(1 + j f/1e6)) swept by decades.
struct SweptLoop {
  MeasSeries f, magnitude, phase;
  SweptLoop(double first, int decades, int perDecade, std::complex<double> (*loop)(double)) {
    for (int i = 0; i <= decades * perDecade; ++i) {
      const double freq = first * std::pow(10.0, double(i) / perDecade);
      f.push_back(freq);
      magnitude.push_back(std::abs(loop(freq)));
      // The sum of the pole angles: unwrapped, as a loop's phase is read.
      phase.push_back(std::arg(loop(freq)) - (std::arg(loop(freq)) > 0 ? 2 * kMeasPi : 0.0));
    }
  }
};

std::complex<double> ThreePoleLoop(double f) {
  const std::complex<double> j(0.0, 1.0);
  return 1e3 / ((1.0 + j * f / 10.0) * (1.0 + j * f / 1e4) * (1.0 + j * f / 1e6));
}

double ThreePolePhase(double f) { return -(std::atan(f / 10.0) + std::atan(f / 1e4) + std::atan(f / 1e6)); }

// The root of a monotonic g between a and b, by halving.
template <class G>
double Root(G g, double a, double b) {
  for (int i = 0; i < 200; ++i) {
    const double c = 0.5 * (a + b);
    if ((g(a) > 0) == (g(c) > 0)) a = c; else b = c;
  }
  return 0.5 * (a + b);
}

TEST(SignalMeasurementTest, MarginsAreReadBetweenTheSamplesEitherSide) {
  const double unity = Root([](double f) { return std::abs(ThreePoleLoop(f)) - 1.0; }, 1e3, 1e5);
  const double minus180 = Root([](double f) { return ThreePolePhase(f) + kMeasPi; }, 1e4, 1e6);
  const double phaseMargin = 180.0 + ThreePolePhase(unity) * 180.0 / kMeasPi;    // 51.45
  const double gainMargin = -20.0 * std::log10(std::abs(ThreePoleLoop(minus180)));  // 40.10
  ASSERT_NEAR(phaseMargin, 51.45, 0.01);
  ASSERT_NEAR(gainMargin, 40.10, 0.01);
  for (const int perDecade : {10, 20}) {
    for (const double first : {1.0, 1.3, 3.7}) {
      SCOPED_TRACE(testing::Message() << perDecade << " points a decade from " << first << " Hz");
      SweptLoop loop(first, 7, perDecade, ThreePoleLoop);
      MeasRunFixture fx(vel::testing::kAc, loop.f, {{"loop", loop.magnitude, loop.phase}});
      TCWaveformAnalyisisData d;
      ASSERT_TRUE(fx.run().MeasureLoopGain("loop", d));
      EXPECT_NEAR(d.PhaseMargin, phaseMargin, 0.1);
      EXPECT_NEAR(d.GainMargin, gainMargin, 0.05);
      EXPECT_NEAR(d.UnityGainFrequency, unity, 0.005 * unity);
      EXPECT_NEAR(d.ZeroPhaseFrequency, minus180, 0.005 * minus180);
      EXPECT_NEAR(d.LowFrequencyGain, 20 * std::log10(std::abs(ThreePoleLoop(first))), 1e-9);
    }
  }
}

// The same loop with its gain raised until the phase margin is 0.06
// degrees: read at a sample it would look 2.6 degrees safe.
TEST(SignalMeasurementTest, AMarginalLoopReadsMarginal) {
  static double gain;
  const auto loopOf = [](double f) { return gain / 1e3 * ThreePoleLoop(f); };
  const auto marginOf = [&](double g) {
    gain = g;
    const double unity = Root([&](double f) { return std::abs(loopOf(f)) - 1.0; }, 1e3, 1e6);
    return 180.0 + ThreePolePhase(unity) * 180.0 / kMeasPi;
  };
  const double margin = 0.06;
  gain = Root([&](double g) { return marginOf(g) - margin; }, 1e3, 1e6);
  const double unity = Root([&](double f) { return std::abs(loopOf(f)) - 1.0; }, 1e3, 1e6);
  for (const double first : {1.0, 1.3, 3.7}) {
    SCOPED_TRACE(first);
    SweptLoop loop(first, 7, 10, [](double f) { return gain / 1e3 * ThreePoleLoop(f); });
    MeasRunFixture fx(vel::testing::kAc, loop.f, {{"loop", loop.magnitude, loop.phase}});
    TCWaveformAnalyisisData d;
    ASSERT_TRUE(fx.run().MeasureLoopGain("loop", d));
    EXPECT_NEAR(d.PhaseMargin, margin, 0.01);
    EXPECT_NEAR(d.UnityGainFrequency, unity, 0.005 * unity);
  }
}

}  // namespace
