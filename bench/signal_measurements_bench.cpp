// The spectrum of a long transient beside the transform library's own
// plan and execute of the same length, and each measurement on 10^6 and
// 10^7 points: the measurements must stay linear in the record length.
//
//   fft_ratio     ComputeFFT time / bare complex plan + execute  (goal <= 1.5)
//   <name>_ratio  time on 10^7 points / time on 10^6 points      (goal <= 13)
//   margins_ratio gain and phase margins and the group delay of an AC run
//                 of 10^6 points / a plain loop over the same points
//                 computing magnitude and phase from real and imaginary
//                 parts                                         (goal <= 3)

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"

namespace {

using SpectrumClock = std::chrono::steady_clock;

template <class F>
double SpectrumBestSeconds(int times, F&& f) {
  double best = 1e30;
  for (int k = 0; k < times; ++k) {
    const auto start = SpectrumClock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(SpectrumClock::now() - start).count());
  }
  return best;
}

const char* SpectrumVerdict(bool met) { return met ? "met" : "NOT met"; }

// The record `slot` of a single run, holding `signals` empty signals.
TCOutputWaveformDataRecord& OneRunRecord(TCWaveformDataRuns& runs, int slot, size_t signals) {
  runs.SetRunCount(1);
  TCOutputWaveformData& run = *runs.GetRun(0);
  run.LinkRecordsToRuns(&runs);
  TCOutputWaveformDataRecord& record = run.Records[size_t(slot)];
  record.Header.PlotType = slot;
  record.Signals.resize(signals);
  return record;
}

// One run with a transient record (time, a 1 kHz square-edged sine, the
// same 50 us later, a current) and an AC record holding a third-order loop.
std::unique_ptr<TCWaveformDataRuns> MakeMeasuredRuns(size_t points) {
  auto runs = std::make_unique<TCWaveformDataRuns>();
  runs->SetRunCount(1);
  TCOutputWaveformData& run = *runs->GetRun(0);
  run.LinkRecordsToRuns(runs.get());
  TCOutputWaveformDataRecord& tran = run.Records[3];
  tran.Header.PlotType = 3;
  tran.Signals.resize(4);
  const char* names[] = {"time", "v(out)", "v(late)", "i(r1)"};
  for (size_t s = 0; s < 4; ++s) {
    tran.Signals[s].Name = names[s];
    tran.Signals[s].Values.values.resize(points);
  }
  const double step = 1e-6;
  for (size_t i = 0; i < points; ++i) {
    const double t = double(i) * step;
    tran.Signals[0].Values.values[i] = t;
    tran.Signals[1].Values.values[i] = std::sin(2 * std::numbers::pi * 1000.0 * t);
    tran.Signals[2].Values.values[i] = std::sin(2 * std::numbers::pi * 1000.0 * (t - 50e-6));
    tran.Signals[3].Values.values[i] = 2 * tran.Signals[1].Values.values[i];
  }
  TCOutputWaveformDataRecord& ac = run.Records[1];
  ac.Header.PlotType = 1;
  ac.Signals.resize(2);
  ac.Signals[0].Name = "frequency";
  ac.Signals[1].Name = "loop";
  ac.Signals[0].Values.values.resize(points);
  ac.Signals[1].Values.values.resize(points);
  ac.Signals[1].Values2.values.resize(points);
  for (size_t i = 0; i < points; ++i) {
    const double f = 10.0 * std::pow(10.0, 4.0 * double(i) / double(points - 1));
    const double x = f / 1000.0;
    ac.Signals[0].Values.values[i] = f;
    ac.Signals[1].Values.values[i] = 4.0 / std::pow(1 + x * x, 1.5);
    ac.Signals[1].Values2.values[i] = -3 * std::atan(x);
  }
  return runs;
}

struct SpectrumMeasurement {
  const char* name;
  std::function<bool(TCOutputWaveformData&, TCWaveformAnalyisisData&)> measure;
};

std::vector<SpectrumMeasurement> Measurements() {
  return {
      {"frequency",
       [](TCOutputWaveformData& run, TCWaveformAnalyisisData&) { return run.MeasureTransientFrequency(); }},
      {"rise", [](TCOutputWaveformData& run, TCWaveformAnalyisisData& d) { return run.MeasureRiseTime(d); }},
      {"fall", [](TCOutputWaveformData& run, TCWaveformAnalyisisData& d) { return run.MeasureFallTime(d); }},
      {"width", [](TCOutputWaveformData& run, TCWaveformAnalyisisData& d) { return run.MeasurePulseWidth(d); }},
      {"period", [](TCOutputWaveformData& run, TCWaveformAnalyisisData& d) { return run.MeasurePulsePeriod(d); }},
      {"delay", [](TCOutputWaveformData& run, TCWaveformAnalyisisData& d) { return run.MeasurePulseDelay(d); }},
      {"averages",
       [](TCOutputWaveformData& run, TCWaveformAnalyisisData& d) { return run.MeasureTransientAverages(d); }},
      {"power", [](TCOutputWaveformData& run, TCWaveformAnalyisisData& d) { return run.MeasureTransientPower(d); }},
      {"loop_gain",
       [](TCOutputWaveformData& run, TCWaveformAnalyisisData& d) { return run.MeasureLoopGain("loop", d); }},
  };
}

TCWaveformAnalyisisData MeasuredSettings() {
  TCWaveformAnalyisisData d;
  d.FrequencySignal = d.PulseSignal = d.AveragesSignal = d.PowerVoltageSignal = "v(out)";
  d.PulseReferenceSignal = "v(late)";
  d.PowerCurrentSignal = "i(r1)";
  d.PulseMinLevel = -0.9;
  d.PulseMaxLevel = 0.9;
  return d;
}

// Writes over far more memory than the caches hold, so that each measurement
// starts with its record in main memory whatever its length: a record of
// 10^6 points would otherwise be read from cache and one of 10^7 not.
void EvictCaches() {
  static std::vector<char> sweep(size_t(1) << 30);
  for (size_t i = 0; i < sweep.size(); i += 64) sweep[i] = char(sweep[i] + 1);
  benchmark::DoNotOptimize(sweep.data());
}

template <class F>
double ColdBestSeconds(int times, F&& f) {
  double best = 1e30;
  for (int k = 0; k < times; ++k) {
    EvictCaches();
    best = std::min(best, SpectrumBestSeconds(1, f));
  }
  return best;
}

std::vector<double> TimeEach(size_t points) {
  std::unique_ptr<TCWaveformDataRuns> runs = MakeMeasuredRuns(points);
  TCOutputWaveformData& run = *runs->GetRun(0);
  run.Analysis = MeasuredSettings();
  run.Analysis.FrequencyEnabled = 1;
  std::vector<double> seconds;
  for (const SpectrumMeasurement& m : Measurements()) {
    TCWaveformAnalyisisData d = MeasuredSettings();
    bool ok = true;
    seconds.push_back(ColdBestSeconds(5, [&] { ok = m.measure(run, d); }));
    if (!ok) std::fprintf(stderr, "%s measured nothing on %zu points\n", m.name, points);
  }
  return seconds;
}

void BM_MeasurementsAreLinear(benchmark::State& state) {
  for (auto _ : state) {
    const std::vector<double> small = TimeEach(1'000'000);
    const std::vector<double> large = TimeEach(10'000'000);
    const std::vector<SpectrumMeasurement> list = Measurements();
    std::string label;
    bool all = true;
    for (size_t i = 0; i < list.size(); ++i) {
      // A measurement that stops at an early edge takes microseconds either
      // way; its ratio is noise around 1.
      const double ratio = large[i] / std::max(small[i], 1e-9);
      all = all && ratio <= 13.0;
      state.counters[std::string(list[i].name) + "_1e6_ms"] = small[i] * 1e3;
      state.counters[std::string(list[i].name) + "_1e7_ms"] = large[i] * 1e3;
      char part[96];
      std::snprintf(part, sizeof(part), "%s %.2f, ", list[i].name, ratio);
      label += part;
    }
    label += std::string("each 10^7/10^6 (goal <= 13: ") + SpectrumVerdict(all) + ")";
    state.SetIterationTime(1.0);
    state.SetLabel(label);
    std::printf("%s\n", label.c_str());
  }
}
BENCHMARK(BM_MeasurementsAreLinear)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SpectrumBesideBareTransform(benchmark::State& state) {
  const size_t n = size_t(1) << 20;
  // Time and one signal, equal steps.
  TCWaveformDataRuns runs;
  TCOutputWaveformDataRecord& tran = OneRunRecord(runs, 3, 2);
  TCOutputWaveformData& run = *runs.GetRun(0);
  tran.Signals[0].Values.values.resize(n);
  tran.Signals[1].Values.values.resize(n);
  for (size_t i = 0; i < n; ++i) {
    tran.Signals[0].Values.values[i] = double(i) * 1e-6;
    tran.Signals[1].Values.values[i] = 0.5 + std::sin(2 * std::numbers::pi * double(i) / 1000.0);
  }
  fftw_complex* in = fftw_alloc_complex(n);
  fftw_complex* out = fftw_alloc_complex(n);
  for (size_t i = 0; i < n; ++i) {
    in[i][0] = tran.Signals[1].Values.values[i];
    in[i][1] = 0.0;
  }
  for (auto _ : state) {
    const double ours = SpectrumBestSeconds(
        5, [&] { TCOutputWaveformDataHeader::ComputeFFT(run.Records[10].Header, tran.Header); });
    const double bare = SpectrumBestSeconds(5, [&] {
      fftw_plan plan = fftw_plan_dft_1d(int(n), in, out, FFTW_FORWARD, FFTW_ESTIMATE);
      fftw_execute(plan);
      fftw_destroy_plan(plan);
    });
    benchmark::DoNotOptimize(out[1][0]);
    state.SetIterationTime(ours);
    state.counters["compute_fft_ms"] = ours * 1e3;
    state.counters["bare_fftw_ms"] = bare * 1e3;
    state.counters["fft_ratio"] = ours / bare;
    char label[160];
    std::snprintf(label, sizeof(label), "fft_ratio %.2f (ComputeFFT %.1f ms, bare %.1f ms; goal <= 1.5: %s)",
                  ours / bare, ours * 1e3, bare * 1e3, SpectrumVerdict(ours / bare <= 1.5));
    state.SetLabel(label);
    std::printf("%s\n", label);
  }
  fftw_free(in);
  fftw_free(out);
}
BENCHMARK(BM_SpectrumBesideBareTransform)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The loop 1e3 / ((1 + jf/10)(1 + jf/1e4)(1 + jf/1e6)) from 1 Hz over
// seven decades: the margins read between samples and the group delay
// read at the middle of each step, beside the plainest pass over the same
// number of points that a result must make at least once.
void BM_MarginsAndGroupDelayBesidePolarForm(benchmark::State& state) {
  constexpr size_t kPoints = 1'000'000;
  TCWaveformDataRuns runs;
  TCOutputWaveformDataRecord& ac = OneRunRecord(runs, 1, 2);
  TCOutputWaveformData& run = *runs.GetRun(0);
  ac.Signals[0].Name = "frequency";
  ac.Signals[1].Name = "loop";
  std::vector<double> re(kPoints), im(kPoints);
  std::vector<double>& f = ac.Signals[0].Values.values;
  std::vector<double>& magnitude = ac.Signals[1].Values.values;
  std::vector<double>& phase = ac.Signals[1].Values2.values;
  f.resize(kPoints);
  magnitude.resize(kPoints);
  phase.resize(kPoints);
  for (size_t i = 0; i < kPoints; ++i) {
    f[i] = std::pow(10.0, 7.0 * double(i) / double(kPoints - 1));
    const std::complex<double> j(0.0, 1.0);
    const std::complex<double> loop = 1e3 / ((1.0 + j * f[i] / 10.0) * (1.0 + j * f[i] / 1e4) * (1.0 + j * f[i] / 1e6));
    re[i] = loop.real();
    im[i] = loop.imag();
    magnitude[i] = std::abs(loop);
    phase[i] = -(std::atan(f[i] / 10.0) + std::atan(f[i] / 1e4) + std::atan(f[i] / 1e6));
  }
  std::vector<double> plainMagnitude(kPoints), plainPhase(kPoints);
  for (auto _ : state) {
    TCWaveformAnalyisisData d;
    double delayAtUnity = 0.0;
    const double ours = SpectrumBestSeconds(5, [&] {
      run.MeasureLoopGain("loop", d);
      const TCXArray delay = ac.Signals[1].Values2.LogMidpointDerivative(ac.Signals[0].Values)
                                 .Scale(-1.0 / (2.0 * std::numbers::pi));
      delayAtUnity = delay.values[kPoints / 2];
    });
    const double plain = SpectrumBestSeconds(5, [&] {
      for (size_t i = 0; i < kPoints; ++i) {
        plainMagnitude[i] = std::sqrt(re[i] * re[i] + im[i] * im[i]);
        plainPhase[i] = std::atan2(im[i], re[i]);
      }
      benchmark::DoNotOptimize(plainMagnitude.data());
      benchmark::DoNotOptimize(plainPhase.data());
    });
    benchmark::DoNotOptimize(delayAtUnity);
    const double ratio = ours / plain;
    state.SetIterationTime(ours);
    state.counters["margins_ms"] = ours * 1e3;
    state.counters["polar_loop_ms"] = plain * 1e3;
    state.counters["margins_ratio"] = ratio;
    char label[224];
    std::snprintf(label, sizeof(label),
                  "margins_ratio %.2f (margins + group delay %.1f ms, plain polar loop %.1f ms; goal <= 3: %s; "
                  "PM %.3f deg, GM %.3f dB)",
                  ratio, ours * 1e3, plain * 1e3, SpectrumVerdict(ratio <= 3.0), d.PhaseMargin, d.GainMargin);
    state.SetLabel(label);
    std::printf("%s\n", label);
  }
}
BENCHMARK(BM_MarginsAndGroupDelayBesidePolarForm)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
