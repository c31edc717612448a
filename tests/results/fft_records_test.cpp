// Spectra of plot records checked against DFTs summed in the test: a DC
// level and a tone read as their amplitudes on an axis of k / (m dt), odd
// and composite lengths, unequal steps, the inverse of an AC record, the
// test-points option, the display defaults and the loop over runs.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <complex>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <fftw3.h>

#include "results/model/fft_transform.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_data_runs.h"
#include "tests/results/waveform_test_owner.h"
#include "tests/support/plot_types.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using FftSeries = std::vector<double>;
using FftComplex = std::complex<double>;
constexpr double kFftPi = std::numbers::pi;
constexpr int kFftSlot = 10;
constexpr int kIfftSlot = 11;

// Runs whose transient (or AC) record holds an axis and the given signals.
struct FftRunsFixture {
  explicit FftRunsFixture(int count = 1) {
    runs.SetRunCount(count);
    for (int i = 0; i < count; ++i) runs.GetRun(i)->LinkRecordsToRuns(&runs);
  }
  TCOutputWaveformDataRecord& Record(int run, int slot) { return runs.GetRun(run)->Records[size_t(slot)]; }
  void Fill(int run, int slot, const FftSeries& axis, const std::vector<FftSeries>& values,
            const std::vector<FftSeries>& phases = {}) {
    TCOutputWaveformDataRecord& r = Record(run, slot);
    r.Header.PlotType = slot;
    r.Signals.resize(values.size() + 1);
    r.Signals[0].Name = "axis";
    r.Signals[0].Values.values = axis;
    for (size_t i = 0; i < values.size(); ++i) {
      r.Signals[i + 1].Name = "s" + std::to_string(i + 1);
      r.Signals[i + 1].Values.values = values[i];
      r.Signals[i + 1].MagnitudeDisplay = 0;
      if (i < phases.size()) r.Signals[i + 1].Values2.values = phases[i];
    }
  }
  TCWaveformDataRuns runs;
};

FftSeries FftTimes(size_t m, double step) {
  FftSeries t(m);
  for (size_t i = 0; i < m; ++i) t[i] = double(i) * step;
  return t;
}

FftComplex BinOf(const TCSignal& s, size_t k) {
  return std::polar(s.Values.values[k], s.Values2.values[k]);
}

// The DFT summed term by term.
std::vector<FftComplex> NaiveDft(const std::vector<FftComplex>& x, int sign) {
  const size_t m = x.size();
  std::vector<FftComplex> out(m);
  for (size_t k = 0; k < m; ++k) {
    FftComplex sum = 0.0;
    for (size_t j = 0; j < m; ++j) {
      const double angle = sign * 2 * kFftPi * double((j * k) % m) / double(m);
      sum += x[j] * FftComplex(std::cos(angle), std::sin(angle));
    }
    out[k] = sum;
  }
  return out;
}

TEST(FftRecordTest, ToneAndDCReadAsAmplitudes) {
  FftRunsFixture f;
  const size_t m = 1000;
  const FftSeries t = FftTimes(m, 1e-6);
  FftSeries y;
  for (double x : t) y.push_back(0.5 + std::sin(2 * kFftPi * 10e3 * x));
  f.Fill(0, vel::testing::kTransient, t, {y});
  f.runs.CalculateFFT();
  const TCOutputWaveformDataRecord& fft = f.Record(0, kFftSlot);
  ASSERT_EQ(fft.Signals.size(), 2u);
  EXPECT_EQ(fft.Signals[0].Name, "FFT Frequency");
  const TCSignal& s = fft.Signals[1];
  // Bins 0 to m/2: zero to half the sampling rate, no mirror above it.
  ASSERT_EQ(s.Values.Size(), m / 2 + 1);
  EXPECT_NEAR(s.Values.values[0], 0.5, 1e-12);
  EXPECT_NEAR(s.Values.values[10], 1.0, 1e-12);
  for (size_t k = 0; k <= m / 2; ++k) {
    if (k == 0 || k == 10) continue;
    EXPECT_LT(s.Values.values[k], 1e-9) << "bin " << k;
  }
  // k / (m dt) from 0: 1 kHz steps up to 500 kHz.
  const FftSeries& axis = fft.Signals[0].Values.values;
  ASSERT_EQ(axis.size(), m / 2 + 1);
  EXPECT_DOUBLE_EQ(axis[0], 0.0);
  EXPECT_NEAR(axis[1], 1000.0, 1e-9);
  EXPECT_NEAR(axis.back(), 500e3, 1e-6);
  // The first time the display defaults apply: decibels, no phase.
  EXPECT_EQ(s.MagnitudeDisplay, 1);
  EXPECT_EQ(s.PhaseDisplay, -1);
}

TEST(FftRecordTest, OddAndCompositeLengthsMatchASummedDft) {
  std::mt19937 random(57);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  for (size_t m : {131u, 262u}) {
    SCOPED_TRACE(m);
    FftRunsFixture f;
    FftSeries y(m);
    for (double& v : y) v = value(random);
    f.Fill(0, vel::testing::kTransient, FftTimes(m, 1e-3), {y});
    f.runs.CalculateFFT();
    const TCSignal& s = f.Record(0, kFftSlot).Signals[1];
    ASSERT_EQ(s.Values.Size(), m / 2 + 1);
    const std::vector<FftComplex> expected = NaiveDft(std::vector<FftComplex>(y.begin(), y.end()), -1);
    double largest = 0.0;
    for (const FftComplex& c : expected) largest = std::max(largest, std::abs(c));
    for (size_t k = 0; k <= m / 2; ++k) {
      const double factor = (k == 0 || 2 * k == m) ? 1.0 / double(m) : 2.0 / double(m);
      EXPECT_LT(std::abs(BinOf(s, k) - expected[k] * factor), 1e-9 * largest * 2.0 / double(m)) << "bin " << k;
    }
  }
}

// Evenly sampled data against the transform library's own real transform
// of the same samples: every bin from zero to half the sampling rate, as
// amplitudes, and the frequency axis k / (m dt).
TEST(FftRecordTest, EvenSamplesMatchTheTransformLibrary) {
  std::mt19937 random(11);
  std::normal_distribution<double> noise(0.0, 0.2);
  for (const size_t m : {1000u, 999u}) {
    SCOPED_TRACE(m);
    const double dt = 2e-6;
    const FftSeries t = FftTimes(m, dt);
    FftSeries y;
    for (double x : t) y.push_back(0.3 + 2.0 * std::cos(2 * kFftPi * 25e3 * x + 0.4) + noise(random));
    FftRunsFixture f;
    f.Fill(0, vel::testing::kTransient, t, {y});
    f.runs.CalculateFFT();
    const TCOutputWaveformDataRecord& fft = f.Record(0, kFftSlot);
    const size_t bins = m / 2 + 1;
    ASSERT_EQ(fft.Signals[0].Values.Size(), bins);
    ASSERT_EQ(fft.Signals[1].Values.Size(), bins);

    std::vector<double> in(y);
    std::vector<fftw_complex> out(bins);
    fftw_plan plan = fftw_plan_dft_r2c_1d(int(m), in.data(), out.data(), FFTW_ESTIMATE);
    ASSERT_NE(plan, nullptr);
    fftw_execute(plan);
    fftw_destroy_plan(plan);
    for (size_t k = 0; k < bins; ++k) {
      const double factor = (k == 0 || 2 * k == m) ? 1.0 / double(m) : 2.0 / double(m);
      const FftComplex want = FftComplex(out[k][0], out[k][1]) * factor;
      EXPECT_LT(std::abs(BinOf(fft.Signals[1], k) - want), 1e-12) << "bin " << k;
      EXPECT_NEAR(fft.Signals[0].Values.values[k], double(k) / (double(m) * dt), 1e-6) << "bin " << k;
    }
    EXPECT_NEAR(fft.Signals[0].Values.values.back(), double(m / 2) / (double(m) * dt), 1e-6)
        << "the axis ends at half the sampling rate";
  }
}

// A 10 kHz trapezoid pulse train (0 to 1, 1 us edges, 50 us from the
// start of one edge to the start of the next, 100 us period) sampled as
// the engine does: finely along the edges, coarsely on the flats. Its
// spectrum reads the analytic amplitudes of the train's harmonics,
// 2 A (w / T) |sinc(pi n w / T)| |sinc(pi n tr / T)| with w = 50 us, and
// falls all the way to half the sampling rate: nothing rises again at the
// top of the axis.
TEST(FftRecordTest, APulseTrainReadsTheTrapezoidSpectrum) {
  constexpr double kPeriod = 100e-6, kEdge = 1e-6, kWidth = 50e-6;
  constexpr int kPeriods = 10;
  auto level = [&](double time) {
    const double u = std::fmod(time, kPeriod);
    if (u < kEdge) return u / kEdge;
    if (u < kWidth) return 1.0;
    if (u < kWidth + kEdge) return 1.0 - (u - kWidth) / kEdge;
    return 0.0;
  };
  FftSeries t;
  for (double time = 0.0; time < kPeriods * kPeriod - 1e-12;) {
    t.push_back(time);
    const double u = std::fmod(time, kPeriod);
    const bool nearEdge = u < 2 * kEdge || (u > kWidth - kEdge && u < kWidth + 2 * kEdge) || u > kPeriod - kEdge;
    time += nearEdge ? 0.1e-6 : 1e-6;
  }
  t.push_back(kPeriods * kPeriod);
  FftSeries y;
  for (double time : t) y.push_back(level(time));
  FftRunsFixture f;
  f.Fill(0, vel::testing::kTransient, t, {y});
  f.runs.CalculateFFT();
  const TCOutputWaveformDataRecord& fft = f.Record(0, kFftSlot);
  const FftSeries& frequency = fft.Signals[0].Values.values;
  const FftSeries& amplitude = fft.Signals[1].Values.values;
  const size_t m = t.size();
  ASSERT_EQ(frequency.size(), m / 2 + 1);
  const double nyquist = double(m - 1) / (2.0 * t.back());
  EXPECT_NEAR(frequency.back(), nyquist, nyquist * 2.0 / double(m));
  auto sinc = [](double x) { return x == 0.0 ? 1.0 : std::sin(x) / x; };
  auto analytic = [&](int n) {
    if (n == 0) return kWidth / kPeriod;
    return 2.0 * kWidth / kPeriod * std::fabs(sinc(kFftPi * n * kWidth / kPeriod)) *
           std::fabs(sinc(kFftPi * n * kEdge / kPeriod));
  };
  // The bin nearest each harmonic (the record spans its last sample, so
  // the bins fall a little short of the harmonics).
  auto binOf = [&](double hz) {
    size_t best = 0;
    for (size_t k = 0; k < frequency.size(); ++k) {
      if (std::fabs(frequency[k] - hz) < std::fabs(frequency[best] - hz)) best = k;
    }
    return best;
  };
  EXPECT_NEAR(amplitude[0], analytic(0), 0.01);
  for (int n = 1; n <= 21; n += 2) {
    SCOPED_TRACE(n);
    EXPECT_NEAR(amplitude[binOf(n / kPeriod)], analytic(n), 0.03 * analytic(n) + 2e-3);
  }
  // The upper half of the axis stays below the quarter before it: the
  // spectrum falls to the end.
  double upper = 0.0, below = 0.0;
  for (size_t k = 0; k < frequency.size(); ++k) {
    if (frequency[k] > nyquist / 2) upper = std::max(upper, amplitude[k]);
    else if (frequency[k] > nyquist / 4) below = std::max(below, amplitude[k]);
  }
  EXPECT_LT(upper, below) << "the spectrum rises again towards the end of its axis";
  EXPECT_LT(upper, 4.0 * analytic(int(nyquist / 2 * kPeriod) | 1) + 1e-3);
}

TEST(FftRecordTest, UnequalStepsAreResampled) {
  // 500 samples 0.25 us apart, then 500 evenly over the rest of 0..999 us.
  FftSeries t;
  for (int i = 0; i < 500; ++i) t.push_back(i * 0.25e-6);
  const double start = t.back();
  for (int i = 1; i <= 500; ++i) t.push_back(start + (999e-6 - start) * i / 500.0);
  FftSeries y;
  for (double x : t) y.push_back(std::sin(2 * kFftPi * 10e3 * x));
  FftRunsFixture f;
  f.Fill(0, vel::testing::kTransient, t, {y});
  f.runs.CalculateFFT();
  const TCSignal& s = f.Record(0, kFftSlot).Signals[1];
  EXPECT_NEAR(s.Values.values[10], 1.0, 0.01);
  EXPECT_NEAR(f.Record(0, kFftSlot).Signals[0].Values.values[10], 10e3, 1e-6);
}

TEST(FftRecordTest, InverseOfAnACRecordGivesTheSequenceBack) {
  const size_t m = 96;
  std::vector<FftComplex> x(m);
  for (size_t j = 0; j < m; ++j) x[j] = FftComplex(std::cos(0.3 * double(j)) + 0.01 * double(j), 0.0);
  const std::vector<FftComplex> spectrum = NaiveDft(x, -1);
  FftSeries magnitude;
  FftSeries phase;
  for (const FftComplex& c : spectrum) {
    magnitude.push_back(std::abs(c));
    phase.push_back(std::arg(c));
  }
  FftRunsFixture f;
  const double df = 1000.0;
  f.Fill(0, vel::testing::kAc, FftTimes(m, df), {magnitude}, {phase});
  f.runs.CalculateFFT();
  const TCOutputWaveformDataRecord& ifft = f.Record(0, kIfftSlot);
  EXPECT_EQ(ifft.Signals[0].Name, "IFFT Time");
  EXPECT_NEAR(ifft.Signals[0].Values.values[1], 1.0 / (double(m) * df), 1e-15);
  const TCSignal& s = ifft.Signals[1];
  for (size_t j = 0; j < m; ++j) EXPECT_LT(std::abs(BinOf(s, j) - x[j]), 1e-9) << "point " << j;
  // From an AC record the magnitude is shown as a value.
  EXPECT_EQ(s.MagnitudeDisplay, 0);
  EXPECT_EQ(s.PhaseDisplay, -1);
}

TEST(FftRecordTest, TestpointsOnlySkipsHiddenSignals) {
  vel::testing::TestWaveformOwner owner;
  owner.setup.ReRun.Reserved.Values[39] = 1.0f;
  FftRunsFixture f;
  const FftSeries t = FftTimes(8, 1.0);
  f.Fill(0, vel::testing::kTransient, t, {FftSeries(8, 1.0), FftSeries(8, 2.0)});
  TCOutputWaveformDataRecord& fft = f.Record(0, kFftSlot);
  fft.Header.Owner = &owner;
  fft.Signals.resize(3);
  // Signal 1 hidden on both axes keeps what it held; signal 2 is shown.
  fft.Signals[1].Values.values = {7.0};
  fft.Signals[1].MagnitudeDisplay = -1;
  fft.Signals[1].PhaseDisplay = -1;
  fft.Signals[2].MagnitudeDisplay = 0;
  f.runs.CalculateFFT();
  EXPECT_EQ(fft.Signals[1].Values.values, FftSeries{7.0});
  EXPECT_EQ(fft.Signals[1].MagnitudeDisplay, -1);
  EXPECT_NEAR(fft.Signals[2].Values.values[0], 2.0, 1e-12);

  // Without the option every signal is transformed.
  owner.setup.ReRun.Reserved.Values[39] = 0.0f;
  f.runs.CalculateFFT();
  EXPECT_NEAR(fft.Signals[1].Values.values[0], 1.0, 1e-12);
}

TEST(FftRecordTest, DisplayDefaultsOnlyWhilePending) {
  FftRunsFixture f;
  f.Fill(0, vel::testing::kTransient, FftTimes(8, 1.0), {FftSeries(8, 1.0), FftSeries(8, 1.0)});
  f.Record(0, vel::testing::kTransient).Signals[2].MagnitudeDisplay = -1;
  TCOutputWaveformDataRecord& fft = f.Record(0, kFftSlot);
  fft.Signals.resize(3);
  fft.Signals[2].MagnitudeDisplay = 5;
  f.runs.CalculateFFT();
  // A source hidden on its magnitude axis leaves the magnitude mode alone.
  EXPECT_EQ(fft.Signals[1].MagnitudeDisplay, 1);
  EXPECT_EQ(fft.Signals[2].MagnitudeDisplay, 5);
  EXPECT_EQ(fft.Signals[2].PhaseDisplay, -1);
  // Once applied, the user's choices stay.
  fft.Header.DefaultsPending = 0;
  fft.Signals[1].MagnitudeDisplay = 0;
  fft.Signals[1].PhaseDisplay = 0;
  f.runs.CalculateFFT();
  EXPECT_EQ(fft.Signals[1].MagnitudeDisplay, 0);
  EXPECT_EQ(fft.Signals[1].PhaseDisplay, 0);
}

TEST(FftRecordTest, ASignalOfTheWrongLengthIsEmptiedAndWarned) {
  vel::testing::TestWaveformOwner owner;
  FftRunsFixture f;
  f.Fill(0, vel::testing::kTransient, FftTimes(8, 1.0), {FftSeries(8, 1.0), FftSeries(5, 1.0), FftSeries(8, 3.0)});
  TCOutputWaveformDataRecord& fft = f.Record(0, kFftSlot);
  fft.Header.Owner = &owner;
  fft.Signals.resize(4);
  fft.Signals[2].Values.values = {9.0, 9.0};
  f.runs.CalculateFFT();
  EXPECT_TRUE(fft.Signals[2].Values.IsEmpty());
  EXPECT_NEAR(fft.Signals[3].Values.values[0], 3.0, 1e-12);
  ASSERT_EQ(owner.lines.size(), 1u);
  EXPECT_EQ(owner.lines[0].first, "Warning");
}

// Every bin of a transform sums every point: one NaN or infinity in a
// signal leaves it without a spectrum and says so, while its neighbours
// are transformed as usual.
TEST(FftRecordTest, ASignalWithValuesThatAreNoNumberIsEmptiedAndWarned) {
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    vel::testing::TestWaveformOwner owner;
    FftRunsFixture f;
    FftSeries spoiled(8, 1.0);
    spoiled[3] = bad;
    f.Fill(0, vel::testing::kTransient, FftTimes(8, 1.0), {FftSeries(8, 1.0), spoiled});
    TCOutputWaveformDataRecord& fft = f.Record(0, kFftSlot);
    fft.Header.Owner = &owner;
    fft.Signals.resize(3);
    f.runs.CalculateFFT();
    EXPECT_NEAR(fft.Signals[1].Values.values[0], 1.0, 1e-12);
    EXPECT_TRUE(fft.Signals[2].Values.IsEmpty()) << bad;
    ASSERT_EQ(owner.lines.size(), 1u) << bad;
    EXPECT_EQ(owner.lines[0].first, "Warning");
    EXPECT_NE(owner.lines[0].second.find("holds 1 value that is not a finite number"), std::string::npos)
        << owner.lines[0].second;
  }
}

TEST(FftRecordTest, EveryRunGetsItsSpectra) {
  FftRunsFixture f(3);
  for (int run = 0; run < 3; ++run) {
    f.Fill(run, vel::testing::kTransient, FftTimes(16, 1.0), {FftSeries(16, double(run + 1))});
    f.Fill(run, vel::testing::kAc, FftTimes(16, 1.0), {FftSeries(16, 0.0)}, {FftSeries(16, 0.0)});
    f.Record(run, vel::testing::kAc).Signals[1].Values.values[0] = 16.0 * (run + 1);
  }
  f.runs.CalculateFFT();
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    EXPECT_NEAR(f.Record(run, kFftSlot).Signals[1].Values.values[0], run + 1.0, 1e-12);
    // A spectrum with only a DC bin inverts to a constant.
    EXPECT_NEAR(f.Record(run, kIfftSlot).Signals[1].Values.values[7], run + 1.0, 1e-12);
  }
  // Without runs nothing happens.
  TCWaveformDataRuns none;
  none.CalculateFFT();
}

TEST(FftRecordTest, TheLoopStopsAtARunWithoutTheSourceRecord) {
  FftRunsFixture f(3);
  for (int run : {0, 2}) f.Fill(run, vel::testing::kTransient, FftTimes(16, 1.0), {FftSeries(16, run + 1.0)});
  // Run 1's transient slot holds no transient plot; run 2's stale spectrum
  // shows whether the loop reached it.
  TCOutputWaveformDataRecord& late = f.Record(2, kFftSlot);
  late.Signals.resize(2);
  late.Signals[1].Values.values = {9.0};
  f.runs.CalculateFFT();
  EXPECT_NEAR(f.Record(0, kFftSlot).Signals[1].Values.values[0], 1.0, 1e-12);
  EXPECT_EQ(late.Signals[1].Values.values, FftSeries{9.0});
  EXPECT_FALSE(f.runs.GetRun(1)->ComputeFFT(kFftSlot, vel::testing::kTransient));

  // Given by headers: from the source's plot type into the target's slot.
  f.Fill(1, vel::testing::kTransient, FftTimes(16, 1.0), {FftSeries(16, 2.0)});
  TCOutputWaveformDataRecord& target = f.Record(0, kFftSlot);
  target.Header.SlotIndex = kFftSlot;
  f.runs.ComputeFFTAllRuns(target.Header, f.Record(0, vel::testing::kTransient).Header);
  EXPECT_NEAR(late.Signals[1].Values.values[0], 3.0, 1e-12);
}

// A transform whose allocation or transforms can be made to fail.
class FftFailingTransform final : public TCFFT {
 public:
  bool refuseBuffers = false;
  int failingTransforms = 0;
  bool AllocateWorkArrays(size_t n) override {
    // A length beyond the library's range: the refusal a real request gets.
    return TCFFT::AllocateWorkArrays(refuseBuffers ? size_t(INT_MAX) + 1 : n);
  }
  bool Transform(size_t n, const double* inReal, const double* inImaginary, double* outReal,
                 double* outImaginary) override {
    if (Fail()) return false;
    return TCFFT::Transform(n, inReal, inImaginary, outReal, outImaginary);
  }
  bool TransformReal(size_t n, const double* in, double* outReal, double* outImaginary,
                     bool fillMirror) override {
    if (Fail()) return false;
    return TCFFT::TransformReal(n, in, outReal, outImaginary, fillMirror);
  }

 private:
  bool Fail() { return failingTransforms > 0 && failingTransforms-- > 0; }
};

TEST(FftRecordTest, AFailedTransformLeavesTheSignalEmptyAndWarns) {
  for (int source : {vel::testing::kTransient, vel::testing::kAc}) {
    SCOPED_TRACE(source);
    vel::testing::TestWaveformOwner owner;
    FftRunsFixture f;
    const FftSeries t = FftTimes(8, 1.0);
    if (source == vel::testing::kAc) {
      f.Fill(0, source, t, {FftSeries(8, 1.0), FftSeries(8, 2.0)}, {FftSeries(8, 0.0), FftSeries(8, 0.0)});
    } else {
      f.Fill(0, source, t, {FftSeries(8, 1.0), FftSeries(8, 2.0)});
    }
    const int slot = source == vel::testing::kAc ? kIfftSlot : kFftSlot;
    TCOutputWaveformDataRecord& out = f.Record(0, slot);
    out.Header.Owner = &owner;
    out.Signals.resize(3);
    out.Signals[1].Values.values = {9.0, 9.0};
    FftFailingTransform fft;
    fft.failingTransforms = 1;
    TCOutputWaveformDataHeader::ComputeFFT(out.Header, f.Record(0, source).Header, fft);
    EXPECT_TRUE(out.Signals[1].Values.IsEmpty());
    EXPECT_TRUE(out.Signals[1].Values2.IsEmpty());
    // The signals after it are still transformed: a spectrum holds bins 0
    // to m/2, an inverse all m points.
    ASSERT_EQ(out.Signals[2].Values.Size(), source == vel::testing::kAc ? 8u : 8u / 2 + 1);
    EXPECT_NEAR(out.Signals[2].Values.values[0], 2.0, 1e-12);
    ASSERT_EQ(owner.lines.size(), 1u);
    EXPECT_EQ(owner.lines[0].first, "Warning");
    EXPECT_NE(owner.lines[0].second.find("s1"), std::string::npos);
  }
}

TEST(FftRecordTest, RefusedBuffersSayOutOfMemory) {
  vel::testing::ScriptedUiServices ui;
  FftRunsFixture f;
  f.Fill(0, vel::testing::kTransient, FftTimes(8, 1.0), {FftSeries(8, 1.0)});
  TCOutputWaveformDataRecord& out = f.Record(0, kFftSlot);
  out.Signals.resize(2);
  out.Signals[1].Values.values = {7.0};
  FftFailingTransform fft;
  fft.refuseBuffers = true;
  TCOutputWaveformDataHeader::ComputeFFT(out.Header, f.Record(0, vel::testing::kTransient).Header, fft);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Out of memory");
  EXPECT_EQ(ui.messages[0].buttons, vel::MessageButtons::Ok);
  EXPECT_EQ(ui.messages[0].icon, vel::MessageIcon::Error);
  // Nothing was computed, and nothing that was there is lost.
  EXPECT_EQ(out.Signals[1].Values.values, FftSeries{7.0});
}

TEST(FftRecordTest, AutoFftIsTheSetupsSpareValue) {
  vel::testing::TestWaveformOwner owner;
  FftRunsFixture f;
  EXPECT_EQ(f.runs.IsAutoFFTEnabled(), 0);
  f.runs.Owner = &owner;
  EXPECT_EQ(f.runs.IsAutoFFTEnabled(), 0);
  owner.setup.ReRun.Reserved.Values[38] = 1.0f;
  EXPECT_EQ(f.runs.IsAutoFFTEnabled(), 1);
  owner.setup.ReRun.Reserved.Values.resize(38);
  EXPECT_EQ(f.runs.IsAutoFFTEnabled(), 0);
  owner.hasSetup = false;
  EXPECT_EQ(f.runs.IsAutoFFTEnabled(), 0);
}

TEST(FftTransformTest, ComplexTransformMatchesASummedDft) {
  TCFFT fft;
  EXPECT_FALSE(fft.HasWorkArrays());
  EXPECT_FALSE(fft.AllocateWorkArrays(0));
  // A length the library cannot plan is refused before anything is allocated.
  EXPECT_FALSE(fft.AllocateWorkArrays(size_t(1) << 40));
  EXPECT_FALSE(fft.HasWorkArrays());
  const size_t n = 131;
  ASSERT_TRUE(fft.AllocateWorkArrays(n));
  EXPECT_TRUE(fft.HasWorkArrays());
  std::vector<FftComplex> x(n);
  FftSeries re(n), im(n), outRe(n), outIm(n);
  for (size_t j = 0; j < n; ++j) {
    x[j] = FftComplex(std::sin(0.1 * double(j * j)), std::cos(0.7 * double(j)));
    re[j] = x[j].real();
    im[j] = x[j].imag();
  }
  // A length other than the buffers' is refused.
  EXPECT_FALSE(fft.Transform(n - 1, re.data(), im.data(), outRe.data(), outIm.data()));
  ASSERT_TRUE(fft.Transform(n, re.data(), im.data(), outRe.data(), outIm.data()));
  const std::vector<FftComplex> expected = NaiveDft(x, -1);
  for (size_t k = 0; k < n; ++k) EXPECT_LT(std::abs(FftComplex(outRe[k], outIm[k]) - expected[k]), 1e-9);
  EXPECT_EQ(re[3], x[3].real());
  fft.FreeWorkArrays();
  EXPECT_FALSE(fft.HasWorkArrays());
}

TEST(FftTransformTest, RealTransformMatchesASummedDftForEveryLength) {
  for (size_t n : {1u, 2u, 3u, 8u, 130u, 131u, 262u}) {
    SCOPED_TRACE(n);
    TCFFT fft;
    ASSERT_TRUE(fft.AllocateWorkArrays(n));
    std::vector<FftComplex> x(n);
    FftSeries in(n), outRe(n), outIm(n);
    for (size_t j = 0; j < n; ++j) {
      in[j] = std::cos(0.37 * double(j * j)) + 0.25;
      x[j] = in[j];
    }
    ASSERT_TRUE(fft.TransformReal(n, in.data(), outRe.data(), outIm.data(), true));
    const std::vector<FftComplex> expected = NaiveDft(x, -1);
    for (size_t k = 0; k < n; ++k)
      EXPECT_LT(std::abs(FftComplex(outRe[k], outIm[k]) - expected[k]), 1e-9) << "bin " << k;
    const double* half = fft.LastHalfSpectrum();
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half[2 * (n / 2)], outRe[n / 2]);
  }
}

}  // namespace
