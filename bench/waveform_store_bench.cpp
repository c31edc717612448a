// Every value of an engine output file passes through StoreBinaryPoint
// while a run is read, so a long transient must store at memory speed.
// The store of a million binary points of ten real variables (80 MB) is
// measured beside a plain copy of the same bytes in the same iteration;
// the counter copy_ratio is the store's time over the copy's. AC points
// (polar conversion) and noise points (square roots) are bound by the
// maths library and are reported per value.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "results/model/output_waveform_data.h"

namespace {

constexpr int64_t kPoints = 1'000'000;
constexpr int kVariables = 10;
constexpr int64_t kBytes = kPoints * kVariables * int64_t(sizeof(double));

// The value section of a transient plot as the engine writes it: point by
// point, each point its ten doubles.
const std::vector<double>& BinarySection() {
  static const std::vector<double> section = [] {
    std::vector<double> values(size_t(kPoints) * kVariables);
    for (int64_t p = 0; p < kPoints; ++p) {
      values[size_t(p) * kVariables] = double(p) * 1e-9;
      for (int v = 1; v < kVariables; ++v)
        values[size_t(p) * kVariables + v] = std::sin(double(p) * 1e-3 * v);
    }
    return values;
  }();
  return section;
}

std::vector<TCSignal> PreparedSignals(int count, bool complex) {
  std::vector<TCSignal> signals(static_cast<size_t>(count));
  for (TCSignal& s : signals) {
    s.IsComplex = complex ? 1 : 0;
    s.Values.values.assign(size_t(kPoints), 0.0);
    if (complex) s.Values2.values.assign(size_t(kPoints), 0.0);
  }
  return signals;
}

void BM_StoreBinaryTransientPoints(benchmark::State& state) {
  const std::vector<double>& section = BinarySection();
  const auto* bytes = reinterpret_cast<const unsigned char*>(section.data());
  std::vector<TCSignal> signals = PreparedSignals(kVariables, false);
  std::vector<double> copy(section.size());
  double storeSeconds = 0.0;
  double copySeconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    size_t offset = 0;
    for (int64_t p = 0; p < kPoints; ++p) {
      for (int v = 0; v < kVariables; ++v) {
        double value;
        std::memcpy(&value, bytes + offset, sizeof value);  // as the reader takes it off the file
        offset += sizeof value;
        signals[size_t(v)].StoreBinaryPoint(value, 0.0, size_t(p), v == 0 ? -1 : 3);
      }
    }
    benchmark::ClobberMemory();
    const auto middle = std::chrono::steady_clock::now();
    std::memcpy(copy.data(), section.data(), size_t(kBytes));
    benchmark::ClobberMemory();
    const auto end = std::chrono::steady_clock::now();
    storeSeconds += std::chrono::duration<double>(middle - start).count();
    copySeconds += std::chrono::duration<double>(end - middle).count();
  }
  const double iterations = double(state.iterations());
  state.counters["store_MBps"] = double(kBytes) * iterations / storeSeconds / 1e6;
  state.counters["copy_MBps"] = double(kBytes) * iterations / copySeconds / 1e6;
  state.counters["copy_ratio"] = storeSeconds / copySeconds;
}
BENCHMARK(BM_StoreBinaryTransientPoints)->Unit(benchmark::kMillisecond)->UseRealTime();

// Complex points of an AC plot: each one converted to magnitude and phase.
void BM_StoreBinaryAcPoints(benchmark::State& state) {
  std::vector<TCSignal> signals = PreparedSignals(1, true);
  TCSignal& s = signals[0];
  for (auto _ : state) {
    for (int64_t p = 0; p < kPoints; ++p)
      s.StoreBinaryPoint(1.0 + double(p & 1023) * 1e-3, double(p & 511) * 1e-3 - 0.25, size_t(p), 1);
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_value"] = benchmark::Counter(
      double(kPoints), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StoreBinaryAcPoints)->Unit(benchmark::kMillisecond);

// Noise spectrum points: the root of each power density.
void BM_StoreBinaryNoisePoints(benchmark::State& state) {
  std::vector<TCSignal> signals = PreparedSignals(1, false);
  TCSignal& s = signals[0];
  for (auto _ : state) {
    for (int64_t p = 0; p < kPoints; ++p) s.StoreBinaryPoint(double(p & 1023) * 1e-18, 0.0, size_t(p), 2);
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_value"] = benchmark::Counter(
      double(kPoints), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StoreBinaryNoisePoints)->Unit(benchmark::kMillisecond);

}  // namespace
