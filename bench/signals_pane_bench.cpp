// The signals pane filled from a record of 10,000 signals, beside a bare
// list widget filled with the same names one insertion each, in one run.
// The pane's own work (reading the record, one insertion per name, no
// sorting) should cost at most twice the bare filling.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "waveforms/ui/signals_pane_widget.h"
#include "bench/gui_application.h"

namespace {

constexpr int kPaneSignals = 10000;
constexpr double kPaneGoalRatio = 2.0;

double PaneMedianMs(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times.empty() ? 0.0 : times[times.size() / 2];
}

void BM_SignalsPaneFillBesideBareList(benchmark::State& state) {
  if (!vel::bench::EnsureWidgetApplication()) {
    state.SkipWithError("needs a widget application; run this benchmark on its own");
    return;
  }
  TCWaveformDataRuns runs;
  runs.SetRunCount(1);
  TCOutputWaveformData& run = *runs.GetRun(0);
  run.Records.resize(TCOutputWaveformData::kRecordSlots);
  TCOutputWaveformDataRecord& record = run.Records[3];
  record.Header.PlotType = 3;
  record.Signals.resize(kPaneSignals);
  for (int i = 0; i < kPaneSignals; ++i) record.Signals[size_t(i)].Name = "x" + std::to_string(i) + ".out";
  {
    SignalsPaneWidget pane([] { return nullptr; });
    QTreeWidget bare;
    std::vector<double> paneTimes;
    std::vector<double> bareTimes;
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      pane.Document().FillSignalList(&runs, 3);
      paneTimes.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      start = std::chrono::steady_clock::now();
      bare.clear();
      bare.setHeaderLabels({QString::fromStdString(run.RunName)});
      for (const TCSignal& signal : record.Signals) {
        auto* item = new QTreeWidgetItem(&bare);  // owned by the widget
        item->setText(0, QString::fromStdString(signal.Name));
      }
      bareTimes.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double paneMs = PaneMedianMs(paneTimes);
    const double bareMs = PaneMedianMs(bareTimes);
    state.counters["pane fill ms"] = paneMs;
    state.counters["bare fill ms"] = bareMs;
    state.counters["ratio"] = bareMs > 0.0 ? paneMs / bareMs : 0.0;
    state.counters["goal ratio"] = kPaneGoalRatio;
    state.counters["items"] = pane.topLevelItemCount();
  }
}
// The time shown is both fills of an iteration; the counters split it.
BENCHMARK(BM_SignalsPaneFillBesideBareList)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
