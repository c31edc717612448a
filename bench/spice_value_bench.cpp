// Engineering values are parsed and formatted for every label, model
// parameter and report line; these measure values per second both ways.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "foundation/spice_value.h"

namespace {

const std::vector<std::string>& SampleTexts() {
  static const std::vector<std::string> texts = {
      "4k7", "10k", "2.2u", "100n", "1Meg", "-3.3", "1e-12", "47p", "1.5m", "220", "0.5", "12G"};
  return texts;
}

void BM_ParseSpiceValue(benchmark::State& state) {
  const auto& texts = SampleTexts();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      // A fresh copy keeps the shared texts unchanged whatever the parser does to its argument;
      // making it counts in the measured time.
      std::string copy = text;
      benchmark::DoNotOptimize(ParseSpiceValueWithMeg(copy));
    }
  }
  // Items are values, not passes: 1,000 iterations over the 12 texts count as 12,000.
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(texts.size()));
}
BENCHMARK(BM_ParseSpiceValue);

void BM_FormatSpiceValue(benchmark::State& state) {
  // The same twelve quantities as SampleTexts, in the same order (4700 for 4k7, 1.2e10 for 12G),
  // so both rates cover equal magnitudes.
  const std::vector<double> values = {4700, 1e4, 2.2e-6, 1e-7, 1e6, -3.3, 1e-12, 4.7e-11,
                                      1.5e-3, 220, 0.5, 1.2e10};
  for (auto _ : state) {
    for (double value : values) benchmark::DoNotOptimize(FormatSpiceValueWithMeg(value));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(values.size()));
}
BENCHMARK(BM_FormatSpiceValue);

}  // namespace
