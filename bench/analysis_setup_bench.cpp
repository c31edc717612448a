// Long sweeps become list texts, and a schematic's analysis set-up is
// stored and loaded with every save and open: both must grow linearly
// with the points and with the parameter entries and output selections.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "platform/ui_services.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/records/sweep_data.h"

namespace {

// Answers Yes to the long-sweep question.
class YesUi final : public vel::UiServices {
 public:
  // Whatever the text, buttons or icon, the answer is Yes at once, so a timed pass never waits for
  // a user.
  vel::MessageAnswer ShowMessage(std::string_view, vel::MessageButtons, vel::MessageIcon,
                                 std::string_view = {}) override {
    return vel::MessageAnswer::Yes;
  }
  void SetStatusText(std::string_view) override {}
  void AddLogLine(std::string_view, std::string_view) override {}
  void SetWaitCursor(bool) override {}
  void Beep() override {}
};

void BM_SweepListText(benchmark::State& state) {
  YesUi ui;
  vel::UiServices* previous = vel::InstallUiServices(&ui);
  const auto points = double(state.range(0));
  for (auto _ : state) {
    // With an argument of 100000 the sweep runs from 0 to 99999 in steps of 1, which is 100000
    // points. It is made anew in each pass, so no pass starts with a list text left by the one
    // before.
    TCSweepData sweep{0.0, points - 1.0, 1.0, TCSweepData::kLinear, 1};
    benchmark::DoNotOptimize(sweep.CountPoints());
    benchmark::DoNotOptimize(sweep.MakeListText());
    benchmark::DoNotOptimize(sweep.ListText.size());
  }
  // `ui` is local to this function: the previous services must be back before it returns, or the
  // installed pointer would dangle.
  vel::InstallUiServices(previous);
  // Counting points as items gives a rate per point, which stays about level between the two
  // arguments while the growth is linear.
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SweepListText)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Entry 7, for example, gives the component "R7", the selected output "v(7)" and the node "7" with
// the text "v(7)".
void FillSetup(TCAnalysisSetup& setup, int entries) {
  setup.SpiceOptions.BuildDefaultOptions();
  setup.Parametric.Entries.resize(size_t(entries));
  // Only reserved, as the loop appends here; the two resized lists are filled by index.
  setup.OutputSelect.Selected.reserve(size_t(entries));
  setup.SpiceNodes.Entries.resize(size_t(entries));
  for (int i = 0; i < entries; ++i) {
    const std::string name = std::to_string(i);
    TCSelectParameter& entry = setup.Parametric.Entries[size_t(i)];
    entry.ComponentName = "R" + name;
    entry.ParameterName = "R";
    entry.Sweep = {1.0, 10.0, 1.0, TCSweepData::kLinear, 0};
    setup.OutputSelect.Selected.push_back("v(" + name + ")");
    setup.SpiceNodes.Entries[size_t(i)].Name = name;
    setup.SpiceNodes.Entries[size_t(i)].Text = "v(" + name + ")";
  }
}

void BM_SetupStoreLoad(benchmark::State& state) {
  TCAnalysisSetup setup;
  FillSetup(setup, int(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    vel::MemoryStream out;
    {
      // The inner block ends the storing archive before the stream's bytes are read for loading.
      vel::Archive ar(out, vel::Archive::Mode::Store);
      setup.Serialize(ar);
    }
    vel::MemoryStream in(out.Bytes());
    vel::Archive ar(in, vel::Archive::Mode::Load);
    TCAnalysisSetup loaded;
    loaded.Serialize(ar);
    bytes = out.Bytes().size();
    benchmark::DoNotOptimize(loaded.Parametric.Entries.size());
  }
  state.counters["bytes"] = double(bytes);
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SetupStoreLoad)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
