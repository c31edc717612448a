// The data files and the AC report over the runs.
//
//   export_ratio  ExportTextFiles of a transient record of 10^5 points x 10
//                 signals / a bare loop writing the same numbers with
//                 FormatExponent into a file                      (goal <= 1.5)
//   ac_ratio      AC report over 100 runs / over 10 runs, 10 signals of
//                 10^4 points each                                 (goal <= 12)

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/number_text.h"
#include "results/model/waveform_data_runs.h"

namespace {

using ReportClock = std::chrono::steady_clock;

// Runs f `times` times and keeps the shortest pass, since outside load can only lengthen one. Each
// pass repeats the whole work, so f must be repeatable: the callers below write the same paths on
// each pass. With `times` at 0, f never runs and 1e30 comes back.
template <class F>
double ReportBestSeconds(int times, F&& f) {
  double best = 1e30;
  for (int k = 0; k < times; ++k) {
    const auto start = ReportClock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(ReportClock::now() - start).count());
  }
  return best;
}

const char* ReportVerdict(bool met) { return met ? "met" : "NOT met"; }

// `runCount` runs whose record `type` holds an axis and `signals` signals
// of `points` points (with phases for AC).
std::unique_ptr<TCWaveformDataRuns> MakeReportRuns(int runCount, int type, int signals, size_t points) {
  auto runs = std::make_unique<TCWaveformDataRuns>();
  runs->SetRunCount(runCount);
  for (int r = 0; r < runCount; ++r) {
    TCOutputWaveformData& run = *runs->GetRun(r);
    run.RunName = "run " + std::to_string(r);
    run.LinkRecordsToRuns(runs.get());
    // `type` serves as both the index into Records and the plot type, and nothing checks it here.
    // The benchmarks pass 3 for the transient and 1 for AC.
    TCOutputWaveformDataRecord& record = run.Records[size_t(type)];
    record.Header.PlotType = type;
    record.Header.PlotTitle = "Plot";
    // One entry more than `signals`, because entry 0 is the axis: 10 signals make 11 entries,
    // which is why the loop runs to s <= signals.
    record.Signals.resize(size_t(signals) + 1);
    for (size_t s = 0; s <= size_t(signals); ++s) {
      TCSignal& signal = record.Signals[s];
      signal.Name = s == 0 ? "axis" : "signal" + std::to_string(s);
      signal.Values.values.resize(points);
      // Only AC signals get second values; the axis keeps Values2 empty, so the fill below must
      // test the same condition before it writes there.
      if (type == 1 && s > 0) signal.Values2.values.resize(points);
      for (size_t k = 0; k < points; ++k) {
        // The run number shifts the sine, so runs differ in their data: point 500 of signal 2 is
        // sin(1.000) in run 0 and sin(1.001) in run 1. The axis is the same in each run.
        signal.Values.values[k] = s == 0 ? 1e-6 * double(k) : std::sin(0.001 * double(k * s + size_t(r)));
        if (type == 1 && s > 0) signal.Values2.values[k] = std::cos(0.002 * double(k + s));
      }
    }
  }
  return runs;
}

// A folder of this run's own: two runs at once must not write each
// other's files.
std::string ReportBenchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velmoranth-report-bench-XXXXXX").string();
  // mkdtemp creates the folder and overwrites the X's in place, so `pattern` holds the real path
  // only after this call succeeds.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder for the benchmark");
  return pattern;
}

void BM_ExportBesideBareLoop(benchmark::State& state) {
  const size_t points = 100'000;
  const int signals = 10;
  auto runs = MakeReportRuns(1, 3, signals, points);
  const std::string folder = ReportBenchFolder();
  const std::string base = folder + "/export";
  // A reference into the runs, so the bare loop formats the very numbers the export is given,
  // without a copy.
  const std::vector<TCSignal>& list = runs->GetRun(0)->Records[3].Signals;
  for (auto _ : state) {
    const double ours = ReportBestSeconds(3, [&] { runs->ExportTextFiles(base); });
    // The same numbers and separators, straight into a file.
    const double bare = ReportBestSeconds(3, [&] {
      // Binary mode truncates the file on each pass and leaves the "\r\n" below as written.
      std::FILE* f = std::fopen((folder + "/bare.txt").c_str(), "wb");
      if (f == nullptr) return;
      // The axis value is formatted again for each signal: 10 signals of 100,000 points give a
      // million lines and two million FormatExponent calls.
      for (size_t s = 1; s < list.size(); ++s) {
        for (size_t k = 0; k < points; ++k) {
          const std::string a = FormatExponent(list[0].Values.values[k]);
          const std::string b = FormatExponent(list[s].Values.values[k]);
          std::fputs(a.c_str(), f);
          std::fputc('\t', f);
          std::fputs(b.c_str(), f);
          std::fputs("\t0.0\r\n", f);
        }
      }
      // Closing inside the timed pass counts the flush of the last buffered text.
      std::fclose(f);
    });
    // The floor keeps the division finite if the bare time comes out as zero.
    const double ratio = ours / std::max(bare, 1e-9);
    state.counters["export_ms"] = ours * 1e3;
    state.counters["bare_ms"] = bare * 1e3;
    char label[128];
    std::snprintf(label, sizeof(label), "export_ratio %.2f (goal <= 1.5: %s)", ratio, ReportVerdict(ratio <= 1.5));
    // Manual timing needs a value for each iteration; this constant is only a placeholder, and the
    // measured figures are in the counters and the label.
    state.SetIterationTime(1.0);
    state.SetLabel(label);
    std::printf("%s\n", label);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ExportBesideBareLoop)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ACReportOverRuns(benchmark::State& state) {
  // Both sets are built before any timing. The larger one holds 21 million values: 100 runs of 11
  // value arrays and 10 phase arrays, 10,000 points each.
  auto ten = MakeReportRuns(10, 1, 10, 10'000);
  auto hundred = MakeReportRuns(100, 1, 10, 10'000);
  const std::string folder = ReportBenchFolder();
  for (auto _ : state) {
    const double small = ReportBestSeconds(3, [&] { ten->WriteACSweepReport(folder + "/ac10.txt"); });
    const double large = ReportBestSeconds(3, [&] { hundred->WriteACSweepReport(folder + "/ac100.txt"); });
    // Ten times the runs should cost about ten times the time, so 12 leaves a fifth for overhead:
    // 50 ms against 550 ms gives 11 and meets the goal, while quadratic growth would give near
    // 100.
    const double ratio = large / std::max(small, 1e-9);
    state.counters["runs10_ms"] = small * 1e3;
    state.counters["runs100_ms"] = large * 1e3;
    char label[128];
    std::snprintf(label, sizeof(label), "ac_ratio %.2f (goal <= 12: %s)", ratio, ReportVerdict(ratio <= 12.0));
    state.SetIterationTime(1.0);
    state.SetLabel(label);
    std::printf("%s\n", label);
  }
  std::filesystem::remove_all(folder);
}
// One iteration is enough, as the body already repeats each report three times.
BENCHMARK(BM_ACReportOverRuns)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
