// The results of a run of 1e6 AC and 1e6 transient points shown by the
// waveform document (ShowResults: a view per plot type, each graph made
// and drawn), beside binding the same two graphs, already made, to the run
// once, which builds each trace once. Goal: ShowResults within 1.5x.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "libraries/velmoranth_data_base.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "schematic/schematic_manager.h"
#include "tests/schematic/builtin_fixture.h"
#include "waveforms/document/headless_waveform_view.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/waveform_graphics_manager.h"
#include "waveforms/waveform_graph_hooks.h"

namespace {

constexpr size_t kWaveformBenchPoints = 1'000'000;

void FillWaveformBenchRuns(TCWaveformDataRuns& runs) {
  runs.SetRunCount(1);
  TCOutputWaveformData& run = *runs.GetRun(0);
  run.Records.resize(TCOutputWaveformData::kRecordSlots);
  for (auto& record : run.Records) record.Header.PlotType = 15;
  for (int type : {1, 3}) {
    TCOutputWaveformDataRecord& record = run.Records[size_t(type)];
    record.Header.PlotType = type;
    TCSignal x, y;
    x.Name = type == 3 ? "time" : "frequency";
    y.Name = "out";
    y.MagnitudeDisplay = 0;
    x.Values.values.resize(kWaveformBenchPoints);
    y.Values.values.resize(kWaveformBenchPoints);
    for (size_t i = 0; i < kWaveformBenchPoints; ++i) {
      const double t = double(i + 1) / double(kWaveformBenchPoints);
      x.Values.values[i] = type == 3 ? 1e-3 * t : 10.0 * std::pow(1e4, t);
      y.Values.values[i] = std::sin(40.0 * t) * std::exp(-t);
    }
    record.Signals = {std::move(x), std::move(y)};
  }
  run.RebindRecords();
  run.LinkRecordsToRuns(&runs);
  for (int type : {1, 3}) run.Records[size_t(type)].Header.RebuildDisplayedSignals();
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

void BM_WaveformShowResults(benchmark::State& state) {
  vel::testing::ScopedBuiltinFixture builtins;
  vel::InstallWaveformGraphs();
  HeadlessSchematicTemplate schematics;
  TCVelmoranthDoc* owner = schematics.OpenNewDocument();
  FillWaveformBenchRuns(owner->Data().m_runs);
  TCOutputWaveformData& run = *owner->Data().m_runs.GetRun(0);
  const TCSchematicObjectData box = GetVelmoranthDataBase().BuiltinEntryAt(2);
  double shown = 0;
  double bound = 0;
  for (auto _ : state) {
    // ShowResults on a fresh window: two views, a graph made on each.
    {
      GetVelmoranthDataBase().SizeWaveformEntry(box.width, box.height);
      HeadlessWaveformTemplate layouts;
      TCOutputWaveformDoc* doc = layouts.MakeDocument();
      doc->SetOwner(owner);
      const auto start = std::chrono::steady_clock::now();
      doc->ShowResults("bench.out");
      shown += Seconds(std::chrono::steady_clock::now() - start);
      if (doc->CountViews() != 2) state.SkipWithError("ShowResults did not give two views");
    }
    // The reference: the same two graphs on two waveform pages, made
    // untimed, then each bound to the run once (which builds its trace).
    {
      GetVelmoranthDataBase().SizeWaveformEntry(box.width, box.height);
      HeadlessWaveformTemplate layouts;
      TCOutputWaveformDoc* doc = layouts.MakeDocument();
      doc->SetOwner(owner);
      TCOutputWaveformViewPort* second = layouts.CreateDocumentFrame(*doc);
      TCOutputWaveformViewPort* views[] = {doc->GetFirstView(), second};
      const int types[] = {1, 3};
      for (int i = 0; i < 2; ++i) {
        views[i]->GetPage()->SetRunData(&owner->Data().m_runs);
        views[i]->GetPage()->AddOrUpdateGraph(&run.Records[size_t(types[i])].Header);
      }
      const auto start = std::chrono::steady_clock::now();
      for (TCOutputWaveformViewPort* view : views) view->GetPage()->AttachRunsToGraphsByName(&run);
      bound += Seconds(std::chrono::steady_clock::now() - start);
    }
  }
  const double ratio = bound > 0 ? shown / bound : 0;
  state.counters["show_s"] = shown / double(state.iterations());
  state.counters["two_traces_s"] = bound / double(state.iterations());
  state.counters["ratio"] = ratio;
  state.counters["goal_ratio"] = 1.5;
  std::printf("waveform ShowResults / two traces built once: %.2f (goal <= 1.5)\n", ratio);
}

BENCHMARK(BM_WaveformShowResults)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
