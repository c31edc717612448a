// The menus' and bars' state update that runs every 200 ms, against the
// plainest code that sets the same actions' states.
//
// With all fifteen bars shown and every menu built, one UpdateCommandUi
// pass (each action asks the command router, which walks the active
// window, its document, the frame and the application) beside a loop
// setting the same actions' enabled and checked states from a table. The
// goals: at most 4x the plain loop, and under 2 ms a pass.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/core/menu_tables.h"
#include "app/ui/velmoranth_main_frame.h"
#include "app/ui/velmoranth_program.h"
#include "bench/gui_application.h"
#include "bench/startup/program_session.h"

namespace {

constexpr double kGoalRatio = 4.0;
constexpr double kGoalMilliseconds = 2.0;
constexpr int kPasses = 200;

double MedianMs(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times.empty() ? 0.0 : times[times.size() / 2];
}

struct ActionState {
  QAction* action;
  bool enabled;
  bool checked;
};

// What the plain loop changes on an action, as the frame had it.
struct FoundState {
  QAction* action;
  bool enabled;
  bool checkable;
  bool checked;
};

void Restore(const std::vector<FoundState>& found) {
  for (const FoundState& row : found) {
    row.action->setCheckable(row.checkable);
    row.action->setChecked(row.checked);
    row.action->setEnabled(row.enabled);
  }
}

void BM_CommandUiPassBesidePlainLoop(benchmark::State& state) {
  if (!vel::bench::EnsureWidgetApplication()) {
    state.SkipWithError("needs a widget application; run this benchmark on its own");
    return;
  }
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("vel_command_ui_bench_" + std::to_string(::getpid()));
  if (!vel::bench::PrepareProgramSession(scratch)) {
    state.SkipWithError("the program's folders could not be prepared");
    return;
  }
  auto program = std::make_unique<VelmoranthProgram>(ProgramArguments{});
  TCVelmoranthMainFrame& frame = program->Frame();
  // Every bar shown and filled, every menu built.
  for (const vel::ToolBarTable& table : vel::ToolBars()) {
    if (QToolBar* bar = frame.ToolBarOf(table.toggleCommand); bar != nullptr && !bar->isVisible()) {
      frame.Router().Execute(table.toggleCommand);
    }
  }
  for (QAction* top : frame.menuBar()->actions()) {
    if (QMenu* menu = top->menu()) Q_EMIT menu->aboutToShow();
  }
  QCoreApplication::processEvents();
  frame.UpdateCommandUi();
  std::vector<ActionState> table;
  std::vector<FoundState> found;
  for (QAction* action : frame.findChildren<QAction*>()) {
    if (action->isSeparator() || action->menu() != nullptr) continue;
    table.push_back({action, !action->isEnabled(), !action->isChecked()});
    found.push_back({action, action->isEnabled(), action->isCheckable(), action->isChecked()});
  }
  double ratio = 0;
  double passMs = 0;
  for (auto _ : state) {
    std::vector<double> real;
    std::vector<double> plain;
    for (int i = 0; i < kPasses; ++i) {
      auto start = std::chrono::steady_clock::now();
      frame.UpdateCommandUi();
      real.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      // The plain loop flips every state each time, so Qt cannot skip the
      // change the way it skips an unchanged one.
      for (ActionState& row : table) {
        row.enabled = !row.enabled;
        row.checked = !row.checked;
      }
      start = std::chrono::steady_clock::now();
      for (const ActionState& row : table) {
        row.action->setEnabled(row.enabled);
        row.action->setCheckable(row.checked || row.action->isCheckable());
        row.action->setChecked(row.checked);
      }
      plain.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      // The plain loop makes actions checkable and flips their states; the
      // frame gets them back as it had them, so the next pass of its own
      // update (and whatever runs after this benchmark) meets the frame as
      // it was.
      Restore(found);
    }
    passMs = MedianMs(real);
    ratio = passMs / std::max(1e-6, MedianMs(plain));
  }
  state.counters["actions"] = double(table.size());
  state.counters["pass_ms"] = passMs;
  state.counters["ratio"] = ratio;
  std::printf("UpdateCommandUi: %zu actions, %.3f ms a pass (goal under %.1f ms), %.2fx the plain loop (goal at most %.1fx)\n",
              table.size(), passMs, kGoalMilliseconds, ratio, kGoalRatio);
  program.reset();
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
}
BENCHMARK(BM_CommandUiPassBesidePlainLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
