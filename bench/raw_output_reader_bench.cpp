// The engine output reader on a long transient: a binary file of a
// million points of ten variables (80 MB) read whole, beside a plain
// read() and sum of the same bytes and beside ngspice's own `load` of the
// same file, all in the same run. The marching form reads the same file as
// it grows in 64 KiB slices. A thousand small finished runs read through
// the normal open against the same files opened with no open step at all.
//
// Counters (higher is better for the first three):
//   vs_ngspice   ngspice load time / reader time        (goal >= 5)
//   vs_plain     plain read time / reader time          (goal >= 0.3)
//   march_ratio  whole-file read time / marching time   (goal >= 0.5)
//   wait_ratio   small runs with the wait / without     (goal <= 1.5)
// Apart: the peak memory of reading, in a child process, a text file of
// one point and exactly as many variables as the reader takes, beside a
// cost of 2 KiB a variable.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "results/reader/raw_output_reader.h"
#include "results/reader/raw_read_services.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int64_t kRawPoints = 1'000'000;
constexpr int kRawVariables = 10;
constexpr size_t kSlice = 64 * 1024;
constexpr int kSmallRuns = 1000;

class NullOwner : public TCWaveformOwner {
 public:
  const TCAnalysisSetup* GetAnalysisSetup() const override { return nullptr; }
  void ReportMessage(std::string_view, std::string_view) override {}
};

// The document of a marched run knows how many points its transient
// settings ask for.
class PlannedSpan : public TCRawReadServices {
 public:
  int GetAnalysisAxisSpan(int) override { return int(kRawPoints); }
};

std::string Header(const std::string& plotName, int variables, int64_t points) {
  std::string text = "Title: * long transient\nDate: Mon Dec 14 10:00:00  2026\nPlotname: " + plotName +
                     "\nFlags: real\nNo. Variables: " + std::to_string(variables) +
                     "\nNo. Points: " + std::to_string(points) + "\nVariables:\n\t0\ttime\ttime\n";
  for (int v = 1; v < variables; ++v) text += "\t" + std::to_string(v) + "\tn" + std::to_string(v) + "\tvoltage\n";
  return text + "Binary:\n";
}

struct Files {
  std::filesystem::path folder;
  std::string big;
  std::string bigBytes;
  std::vector<std::string> small;
};

const Files& TheFiles() {
  static const Files files = [] {
    Files f;
    f.folder = std::filesystem::temp_directory_path() / ("vel_raw_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(f.folder);
    f.big = (f.folder / "long.out").string();
    std::vector<double> values(size_t(kRawPoints) * kRawVariables);
    for (int64_t p = 0; p < kRawPoints; ++p) {
      values[size_t(p) * kRawVariables] = double(p) * 1e-9;
      for (int v = 1; v < kRawVariables; ++v) values[size_t(p) * kRawVariables + v] = std::sin(double(p) * 1e-4 * v);
    }
    f.bigBytes = Header("Transient Analysis", kRawVariables, kRawPoints);
    f.bigBytes.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(double));
    std::ofstream(f.big, std::ios::binary).write(f.bigBytes.data(), std::streamsize(f.bigBytes.size()));
    for (int k = 0; k < kSmallRuns; ++k) {
      const std::string path = (f.folder / ("run" + std::to_string(k) + ".out")).string();
      std::string bytes = Header("Transient Analysis", 3, 20);
      std::vector<double> small(60, double(k));
      bytes.append(reinterpret_cast<const char*>(small.data()), small.size() * sizeof(double));
      std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
      f.small.push_back(path);
    }
    // Finished runs: older than the open's settling time.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return f;
  }();
  // Registered once the files exist, so it runs before they are destroyed
  // (a handler registered while they were still being made would run after,
  // on a path already gone, and leave the folder behind).
  static const bool removedAtExit = std::atexit([] { std::filesystem::remove_all(TheFiles().folder); }) == 0;
  (void)removedAtExit;
  return files;
}

template <class F>
double Seconds(F&& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double PlainReadSum(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  std::vector<double> buffer(1 << 17);
  double sum = 0.0;
  while (true) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size() * sizeof(double));
    if (got <= 0) break;
    const size_t n = size_t(got) / sizeof(double);
    for (size_t k = 0; k < n; ++k) sum += buffer[k];
  }
  ::close(fd);
  return sum;
}

bool ReadWhole(const std::string& path) {
  NullOwner owner;
  TCWaveformDataRuns runs;
  runs.Attach(1, &owner);
  TCRawOutputReader reader(*runs.Runs[0], nullptr);
  const bool ok = reader.ReadRun(path, runs, nullptr);
  benchmark::DoNotOptimize(runs.Runs[0]->Records[3].Signals.data());
  return ok;
}

// Reader time of a marched read of `bytes`, appended in slices to a fresh
// file; the appends themselves are not counted.
double MarchSeconds(const Files& files) {
  const std::string path = (files.folder / "march.out").string();
  { std::ofstream(path, std::ios::trunc); }
  NullOwner owner;
  TCWaveformDataRuns runs;
  runs.Attach(1, &owner);
  TCOutputWaveformData& run = *runs.Runs[0];
  PlannedSpan document;
  TCRawOutputReader reader(run, &document);
  TCRawStream stream;
  const int64_t length = reader.OpenRawFile(stream, path, &runs, 0);
  run.MarchingPlotType = 3;
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
  double seconds = 0.0;
  bool inPlot = false;
  for (size_t at = 0; at < files.bigBytes.size(); at += kSlice) {
    const size_t n = std::min(kSlice, files.bigBytes.size() - at);
    if (::write(fd, files.bigBytes.data() + at, n) != ssize_t(n)) break;
    seconds += Seconds([&] {
      TCRawReadScope scope;
      if (!inPlot) inPlot = reader.ReadRawHeader(stream, length) > 0;
      if (inPlot) reader.ReadRawValues(stream);
    });
  }
  ::close(fd);
  seconds += Seconds([&] { reader.FinishRecordRead(0); });
  if (run.Records[3].Signals[1].Values.Size() != size_t(kRawPoints)) return 1e9;
  return seconds;
}

// ngspice's load of the file: a batch run that loads it, less one that
// does not (the engine's start and end).
double RunNgspice(const Files& files, const std::string& name, bool load) {
  const std::string deck = (files.folder / name).string();
  std::ofstream(deck) << "* load\n.control\n" << (load ? "load " + files.big + "\n" : "") << "quit\n.endc\n.end\n";
  std::string arg0 = "ngspice", arg1 = "-b", arg2 = deck;
  char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const auto start = Clock::now();
  const int spawned = posix_spawnp(&pid, "ngspice", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1.0;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double SmallRuns(const Files& files, bool wait) {
  NullOwner owner;
  TCWaveformDataRuns runs;
  runs.Attach(1, &owner);
  TCOutputWaveformData& run = *runs.Runs[0];
  return Seconds([&] {
    for (const std::string& path : files.small) {
      TCRawOutputReader reader(run, nullptr);
      TCRawStream stream;
      int64_t length = 0;
      if (wait) {
        length = reader.OpenRawFile(stream, path, &runs, 0);
      } else {
        run.LoadCache(path, &runs);
        stream.Open(path);
        run.ClearAllRecords();
        run.RebindRecords();
        length = int64_t(std::filesystem::file_size(path));
      }
      benchmark::DoNotOptimize(reader.ReadOpenRun(stream, nullptr, length));
    }
  });
}

template <class F>
double Best(int times, F&& f) {
  double best = 1e30;
  for (int k = 0; k < times; ++k) best = std::min(best, f());
  return best;
}

void BM_RawReaderRatios(benchmark::State& state) {
  const Files& files = TheFiles();
  for (auto _ : state) {
    const double plain = Best(3, [&] {
      double sum = 0;
      const double s = Seconds([&] { sum = PlainReadSum(files.big); });
      benchmark::DoNotOptimize(sum);
      return s;
    });
    const double whole = Best(3, [&] { return Seconds([&] { ReadWhole(files.big); }); });
    const double march = Best(3, [&] { return MarchSeconds(files); });
    const double ngspiceLoad = Best(2, [&] { return RunNgspice(files, "load.cir", true); });
    const double ngspiceBare = Best(2, [&] { return RunNgspice(files, "bare.cir", false); });
    const double ngspice = ngspiceLoad - ngspiceBare;
    const double withWait = Best(3, [&] { return SmallRuns(files, true); });
    const double noWait = Best(3, [&] { return SmallRuns(files, false); });
    state.SetIterationTime(whole);
    state.counters["plain_ms"] = plain * 1e3;
    state.counters["reader_ms"] = whole * 1e3;
    state.counters["march_ms"] = march * 1e3;
    state.counters["ngspice_ms"] = ngspice * 1e3;
    state.counters["small_wait_ms"] = withWait * 1e3;
    state.counters["small_nowait_ms"] = noWait * 1e3;
    state.counters["vs_ngspice"] = ngspice / whole;
    state.counters["vs_plain"] = plain / whole;
    state.counters["march_ratio"] = whole / march;
    state.counters["wait_ratio"] = withWait / noWait;
    // Each figure beside its goal.
    const auto verdict = [](bool met) { return met ? "met" : "NOT met"; };
    char label[256];
    std::snprintf(label, sizeof(label),
                  "vs_ngspice %.2f (goal >= 5: %s), vs_plain %.3f (goal >= 0.3: %s), march_ratio %.2f (goal >= 0.5: "
                  "%s), wait_ratio %.2f (goal <= 1.5: %s)",
                  ngspice / whole, verdict(ngspice / whole >= 5), plain / whole, verdict(plain / whole >= 0.3),
                  whole / march, verdict(whole / march >= 0.5), withWait / noWait, verdict(withWait / noWait <= 1.5));
    state.SetLabel(label);
  }
}
BENCHMARK(BM_RawReaderRatios)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

long ResidentKiB(const char* field) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  long kib = -1;
  char line[256];
  const size_t length = std::strlen(field);
  while (std::fgets(line, sizeof(line), status) != nullptr) {
    if (std::strncmp(line, field, length) == 0) {
      kib = std::atol(line + length);
      break;
    }
  }
  std::fclose(status);
  return kib;
}

void BM_RawReaderAtTheVariableBound(benchmark::State& state) {
  const int64_t variables = TCRawOutputReader::kMaxVariables;
  const std::string path = (TheFiles().folder / "bound.out").string();
  {
    std::string text = "Title: * many variables\nDate: Mon Dec 14 10:00:00  2026\nPlotname: Transient Analysis\n"
                       "Flags: real\nNo. Variables: " + std::to_string(variables) + "\nNo. Points: 1\nVariables:\n"
                       "\t0\ttime\ttime\n";
    for (int64_t v = 1; v < variables; ++v) text += "\t" + std::to_string(v) + "\tn" + std::to_string(v) + "\tvoltage\n";
    text += "Values:\n 0\t0.0e+00\n";
    for (int64_t v = 1; v < variables; ++v) text += "\t1.0e+00\n";
    std::ofstream(path, std::ios::binary).write(text.data(), std::streamsize(text.size()));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  const auto fileBytes = std::filesystem::file_size(path);
  long growthKiB = -1;
  bool read = false;
  for (auto _ : state) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) break;
    const pid_t child = fork();
    if (child == 0) {
      close(pipeEnds[0]);
      const long before = ResidentKiB("VmRSS:");
      const bool ok = ReadWhole(path);
      long answer[2] = {ResidentKiB("VmHWM:") - before, ok ? 1 : 0};
      const ssize_t written = write(pipeEnds[1], answer, sizeof(answer));
      _exit(written == ssize_t(sizeof(answer)) ? 0 : 1);
    }
    close(pipeEnds[1]);
    long answer[2] = {-1, 0};
    const ssize_t got = child > 0 ? ::read(pipeEnds[0], answer, sizeof(answer)) : 0;
    close(pipeEnds[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    if (got == ssize_t(sizeof(answer))) {
      growthKiB = answer[0];
      read = answer[1] != 0;
    }
  }
  const double perVariable = growthKiB * 1024.0 / double(variables);
  state.counters["peak_growth_kib"] = double(growthKiB);
  state.counters["bytes_per_variable"] = perVariable;
  char label[256];
  std::snprintf(label, sizeof(label),
                "%lld variables, file %ju bytes: %s, read peak +%ld KiB, %.0f bytes a variable (goal <= 2048: %s)",
                (long long)variables, std::uintmax_t(fileBytes), read ? "read" : "NOT read", growthKiB, perVariable,
                read && growthKiB >= 0 && perVariable <= 2048 ? "met" : "NOT met");
  state.SetLabel(label);
}
BENCHMARK(BM_RawReaderAtTheVariableBound)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
