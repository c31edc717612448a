// Every result value, calculator operation and measurement runs over these
// series, and a long transient holds ten million points. The memory-bound
// operations are measured in bytes read and written per second beside a
// plain summing loop over the same array in the same run; the ones bound by
// the maths library in time per value.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "results/model/x_array.h"

namespace {

constexpr int64_t kXPoints = 10'000'000;
constexpr int64_t kXBytes = kXPoints * int64_t(sizeof(double));

// A 1 V sine of 1000 points per period over a time axis of 1 us steps.
struct Series {
  TCXArray time, signal, other;
};

const Series& Sample() {
  static const Series series = [] {
    Series s;
    s.time.values.resize(kXPoints);
    s.signal.values.resize(kXPoints);
    s.other.values.resize(kXPoints);
    for (int64_t i = 0; i < kXPoints; ++i) {
      s.time.values[size_t(i)] = double(i) * 1e-6;
      s.signal.values[size_t(i)] = std::sin(2 * std::numbers::pi * double(i) / 1000.0);
      // Every 97th divisor is zero, as a ratio of two signals meets now and then.
      s.other.values[size_t(i)] = i % 97 == 0 ? 0.0 : 0.5 + double(i % 13);
    }
    return s;
  }();
  return series;
}

void BM_PlainSumLoop(benchmark::State& state) {
  const std::vector<double>& values = Sample().signal.values;
  for (auto _ : state) {
    double sum = 0.0;
    for (double v : values) sum += v;
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kXBytes);
}
BENCHMARK(BM_PlainSumLoop)->Unit(benchmark::kMillisecond);

// Two series read, one written.
void BM_Add(benchmark::State& state) {
  const Series& s = Sample();
  for (auto _ : state) benchmark::DoNotOptimize(s.signal.Add(s.other));
  state.SetBytesProcessed(int64_t(state.iterations()) * 3 * kXBytes);
}
BENCHMARK(BM_Add)->Unit(benchmark::kMillisecond);

void BM_Divide(benchmark::State& state) {
  const Series& s = Sample();
  for (auto _ : state) benchmark::DoNotOptimize(s.signal.Divide(s.other));
  state.SetBytesProcessed(int64_t(state.iterations()) * 3 * kXBytes);
}
BENCHMARK(BM_Divide)->Unit(benchmark::kMillisecond);

// One read, one written.
void BM_Scale(benchmark::State& state) {
  const Series& s = Sample();
  for (auto _ : state) benchmark::DoNotOptimize(s.signal.Scale(2.5));
  state.SetBytesProcessed(int64_t(state.iterations()) * 2 * kXBytes);
}
BENCHMARK(BM_Scale)->Unit(benchmark::kMillisecond);

// The y and x series read once; with the mean removed, twice.
void BM_RMS(benchmark::State& state) {
  const Series& s = Sample();
  const bool removeMean = state.range(0) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(s.signal.RMS(s.time, 0.0, 0.0, removeMean));
  state.SetBytesProcessed(int64_t(state.iterations()) * (removeMean ? 4 : 2) * kXBytes);
}
BENCHMARK(BM_RMS)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A crossing number beyond the last walks all 20,000 crossings to the end.
void BM_FindCrossing(benchmark::State& state) {
  const Series& s = Sample();
  for (auto _ : state) benchmark::DoNotOptimize(s.signal.FindCrossing(0.25, 1'000'000, 0));
  state.SetBytesProcessed(int64_t(state.iterations()) * kXBytes);
}
BENCHMARK(BM_FindCrossing)->Unit(benchmark::kMillisecond);

// Bound by the maths library: time per value.
template <class Op>
void PerValue(benchmark::State& state, Op op) {
  const Series& s = Sample();
  for (auto _ : state) benchmark::DoNotOptimize(op(s));
  state.SetItemsProcessed(int64_t(state.iterations()) * kXPoints);
  // Seconds per value, shown with its SI prefix ("5.1n" is 5.1 ns).
  state.counters["per_value"] = benchmark::Counter(
      double(kXPoints) * double(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Sin(benchmark::State& state) { PerValue(state, [](const Series& s) { return s.signal.Sin(); }); }
void BM_Cos(benchmark::State& state) { PerValue(state, [](const Series& s) { return s.signal.Cos(); }); }
void BM_Power(benchmark::State& state) {
  PerValue(state, [](const Series& s) { return s.other.Power(s.signal); });
}
void BM_DB10(benchmark::State& state) { PerValue(state, [](const Series& s) { return s.signal.DB10(); }); }
void BM_DB20(benchmark::State& state) { PerValue(state, [](const Series& s) { return s.signal.DB20(); }); }
BENCHMARK(BM_Sin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Power)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DB10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DB20)->Unit(benchmark::kMillisecond);

}  // namespace
