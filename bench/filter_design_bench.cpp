// The filter designer's share of placing a filter: Design plus writing the
// values into the loaded 18th-order ladder template (Bessel, capacitor
// first, low-pass), beside loading that template from its file. One run
// of twenty of each; the ratio is printed beside its goal: designing must
// cost little next to reading the circuit.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "design_tools/records/glorvanic_filter.h"
#include "schematic/schematic_clipboard.h"
#include "tests/schematic/builtin_fixture.h"

namespace {

constexpr double kGoalDesignRatio = 0.25;
constexpr int kRepeats = 20;

using Clock = std::chrono::steady_clock;

template <class Work>
double RepeatedMilliseconds(Work work) {
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < kRepeats; ++i) work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_FilterDesignAndApply(benchmark::State& state) {
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  const std::string path = std::string(VEL_SHIPPED_DATA_DIR) + "System/VelmoranthFilters/LCRa_LP18.jcl";
  TCGlorvanicFilter filter;
  filter.Method = TCGlorvanicFilter::kLadderCLC;
  filter.Approximation = TCGlorvanicFilter::kBessel;
  filter.Order = 18;
  filter.Frequency = 1e6;
  filter.ScalingResistance = 50;
  TCVelmoranthClipboard clipboard;
  for (auto _ : state) {
    bool loaded = true;
    const double load = RepeatedMilliseconds([&] { loaded = clipboard.LoadFromFile(path) && loaded; });
    bool applied = true;
    const double design = RepeatedMilliseconds([&] {
      applied = filter.Design() && clipboard.ApplyFilterValues(filter.PartValues()) && applied;
    });
    if (!loaded || !applied) {
      state.SkipWithError("the template did not load or take the design");
      return;
    }
    state.counters["load_ms"] = load / kRepeats;
    state.counters["design_apply_ms"] = design / kRepeats;
    state.counters["design_over_load"] = design / load;
    state.counters["goal_ratio"] = kGoalDesignRatio;
  }
}
BENCHMARK(BM_FilterDesignAndApply)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
