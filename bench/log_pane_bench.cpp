// A run's engine log can grow to a million lines (a long transient with
// convergence trouble). Showing it filtered in the log pane is measured
// beside a plain loop that only reads the same file line by line.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/reports/general_reports_tab.h"

namespace {

constexpr int kLines = 1'000'000;

// A log file of engine lines that the filter passes and drops in turn;
// removed at exit.
class SampleLog {
 public:
  SampleLog() : path_(std::filesystem::temp_directory_path() / "velmoranth-bench-engine.log") {
    const char* lines[] = {
        "Doing analysis at TEMP = 27.000000 and TNOM = 27.000000\r\n",
        "Warning: D1: breakdown current increased to 1.000000e-10 to resolve ambiguity\r\n",
        "Note: starting Gmin stepping\r\n",
        "One successful Gmin step\r\n",
        "One successful Gmin step\r\n",
        "data wrote 1024 points\r\n",
        "Trying gmin =   1.0000E-03 Note: One successful gmin step\r\n",
        "\r\n",
        "Timestep too small; time = 1.23456e-07, timestep = 1.25e-21: trouble with node \"out\"\r\n",
        "No. of Data Rows : 1024\r\n",
    };
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < kLines; ++i) out << lines[i % std::size(lines)];
  }
  ~SampleLog() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  std::string Path() const { return path_.string(); }
  int64_t Bytes() const { return int64_t(std::filesystem::file_size(path_)); }

 private:
  std::filesystem::path path_;
};

const SampleLog& Log() {
  static const SampleLog log;
  return log;
}

void BM_PlainLineReadingLoop(benchmark::State& state) {
  const std::string path = Log().Path();
  for (auto _ : state) {
    std::ifstream in(path);
    std::string line;
    int64_t lines = 0;
    while (std::getline(in, line)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
  state.SetBytesProcessed(int64_t(state.iterations()) * Log().Bytes());
}
BENCHMARK(BM_PlainLineReadingLoop)->Unit(benchmark::kMillisecond);

void BM_ShowLogFileFiltered(benchmark::State& state) {
  const std::string path = Log().Path();
  TCGeneralReportsTab pane;
  pane.MakeReady();
  for (auto _ : state) {
    pane.ShowLogFile(path, TCGeneralReportsTab::kFilterLines);
    benchmark::DoNotOptimize(pane.LineCount());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
  state.SetBytesProcessed(int64_t(state.iterations()) * Log().Bytes());
}
BENCHMARK(BM_ShowLogFileFiltered)->Unit(benchmark::kMillisecond);

}  // namespace
