// Operations over all runs, each timed beside what it must not exceed.
//
// Counters (lower is better):
//   ranges_ratio   ComputeCommonRanges over 100 runs x 10 shown signals x
//                  10^4 points / one max-min pass over the same arrays
//                  (goal <= 2)
//   pixel_ratio    an axis label, a value at a pixel and a cursor read-out
//                  on a 10^7-point signal / the same on 10^3 points
//                  (goal <= 2: nothing scans the signal)
//   fresh_ratio    1,000 small runs read right after they were written /
//                  the same read of files last written a minute ago,
//                  which no wait would delay (goal <= 1.5: the reader
//                  does not wait for a file)

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "results/model/floating_cursor_data.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"
#include "results/reader/raw_output_reader.h"
#include "results/reader/raw_stream.h"

namespace {

using RunSetClock = std::chrono::steady_clock;

template <class F>
double RunSetSeconds(F&& f) {
  const auto start = RunSetClock::now();
  f();
  return std::chrono::duration<double>(RunSetClock::now() - start).count();
}

template <class F>
double RunSetBest(int times, F&& f) {
  double best = 1e30;
  for (int k = 0; k < times; ++k) best = std::min(best, RunSetSeconds(f));
  return best;
}

class RunSetOwner : public TCWaveformOwner {
 public:
  const TCAnalysisSetup* GetAnalysisSetup() const override { return nullptr; }
  void ReportMessage(std::string_view, std::string_view) override {}
};

void FillRuns(TCWaveformDataRuns& runs, int runCount, int signalCount, size_t points) {
  runs.SetRunCount(runCount);
  for (int r = 0; r < runCount; ++r) {
    TCOutputWaveformData& run = *runs.GetRun(r);
    run.Records.resize(TCOutputWaveformData::kRecordSlots);
    for (size_t t = 0; t < run.Records.size(); ++t) run.Records[t].Header.PlotType = t == 3 ? 3 : 15;
    TCOutputWaveformDataRecord& record = run.Records[3];
    record.Signals.resize(size_t(signalCount) + 1);
    for (size_t s = 0; s < record.Signals.size(); ++s) {
      std::vector<double>& v = record.Signals[s].Values.values;
      v.resize(points);
      for (size_t i = 0; i < points; ++i) v[i] = s == 0 ? double(i) : double((i * 7919 + s * 31 + size_t(r)) % 10007) - 5000.0;
      // Every other shown signal in decibels.
      if (s > 0) record.Signals[s].MagnitudeDisplay = int32_t(s % 2);
    }
    run.RebindRecords();
    run.LinkRecordsToRuns(&runs);
  }
}

double OnePass(const TCWaveformDataRuns& runs) {
  double high = -1e300, low = 1e300;
  for (const auto& run : runs.Runs) {
    for (const TCSignal& s : run->Records[3].Signals) {
      if (s.MagnitudeDisplay < 0) continue;
      for (double v : s.Values.values) {
        high = std::max(high, v);
        low = std::min(low, v);
      }
    }
  }
  return high - low;
}

// Label, value and read-out on one run of `points` points, repeated.
double PixelWork(size_t points) {
  TCWaveformDataRuns runs;
  FillRuns(runs, 1, 1, points);
  TCOutputWaveformDataRecord& record = runs.GetRun(0)->Records[3];
  TCSignal& x = record.Signals[0];
  x.MagnitudePixelScale = 1000.0 / double(points);
  x.PointIndex.resize(1000);
  for (size_t c = 0; c < x.PointIndex.size(); ++c) x.PointIndex[c] = int32_t(c * points / 1000);
  record.Header.MagnitudeAxisSignal = 1;
  record.Header.XUnitsPerDivision = double(points) / 10.0;
  TCFloatingCursorData cursor;
  cursor.plotType = 3;
  cursor.signalIndex = 1;
  double sink = 0.0;
  const double seconds = RunSetBest(3, [&] {
    for (int k = 0; k < 20000; ++k) {
      const int pixel = k % 1000;
      sink += double(record.Header.FormatXAxisLabel(pixel).size());
      sink += record.Header.YValueAtPixel(pixel, 0) + record.Header.XValueAtPixel(pixel);
      cursor.cursorColumn = pixel;
      runs.GetFloatingCursorReadout(cursor);
      sink += cursor.y1;
    }
  });
  benchmark::DoNotOptimize(sink);
  return seconds;
}

// 1,000 small transient runs, written just now.
std::vector<std::string> WriteSmallRuns(const std::filesystem::path& folder) {
  std::vector<std::string> paths;
  for (int k = 0; k < 1000; ++k) {
    const std::string path = (folder / ("run" + std::to_string(k) + ".out")).string();
    std::string bytes =
        "Title: small\nDate: today\nPlotname: Transient Analysis\nFlags: real\nNo. Variables: 2\n"
        "No. Points: 30\nVariables:\n\t0\ttime\ttime\n\t1\tout\tvoltage\nBinary:\n";
    std::vector<double> values(60, double(k));
    bytes.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(double));
    std::ofstream(path, std::ios::binary) << bytes;
    paths.push_back(path);
  }
  return paths;
}

// The same files as last changed a minute ago: a reader that waited for a
// file to settle would not wait for these.
std::vector<std::string> AgedSmallRuns(const std::filesystem::path& folder) {
  std::vector<std::string> paths = WriteSmallRuns(folder);
  const auto aged = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1);
  for (const std::string& path : paths) std::filesystem::last_write_time(path, aged);
  return paths;
}

double ReadSmallRuns(const std::vector<std::string>& paths) {
  RunSetOwner owner;
  TCWaveformDataRuns runs;
  runs.Attach(1, &owner);
  TCOutputWaveformData& run = *runs.Runs[0];
  return RunSetSeconds([&] {
    for (const std::string& path : paths) {
      TCRawOutputReader reader(run, nullptr);
      TCRawStream stream;
      const int64_t length = reader.OpenRawFile(stream, path, &runs, 0);
      benchmark::DoNotOptimize(reader.ReadOpenRun(stream, nullptr, length));
    }
  });
}

void BM_RunSetRatios(benchmark::State& state) {
  TCWaveformDataRuns big;
  FillRuns(big, 100, 10, 10000);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vel_run_set_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  for (auto _ : state) {
    const double ranges = RunSetBest(3, [&] { benchmark::DoNotOptimize(big.ComputeCommonRanges()); });
    const double pass = RunSetBest(3, [&] { benchmark::DoNotOptimize(OnePass(big)); });
    const double large = PixelWork(10'000'000);
    const double small = PixelWork(1000);
    double fresh = 1e30, plain = 1e30;
    for (int k = 0; k < 3; ++k) {
      fresh = std::min(fresh, ReadSmallRuns(WriteSmallRuns(folder)));
      plain = std::min(plain, ReadSmallRuns(AgedSmallRuns(folder)));
    }
    state.SetIterationTime(ranges);
    state.counters["ranges_ms"] = ranges * 1e3;
    state.counters["one_pass_ms"] = pass * 1e3;
    state.counters["ranges_ratio"] = ranges / pass;
    state.counters["pixel_ratio"] = large / small;
    state.counters["fresh_ms"] = fresh * 1e3;
    state.counters["fresh_ratio"] = fresh / plain;
    const auto verdict = [](bool met) { return met ? "met" : "NOT met"; };
    char label[256];
    std::snprintf(label, sizeof(label),
                  "ranges_ratio %.2f (goal <= 2: %s), pixel_ratio %.2f (goal <= 2: %s), fresh_ratio %.2f "
                  "(goal <= 1.5: %s)",
                  ranges / pass, verdict(ranges / pass <= 2), large / small, verdict(large / small <= 2),
                  fresh / plain, verdict(fresh / plain <= 1.5));
    state.SetLabel(label);
  }
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_RunSetRatios)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
