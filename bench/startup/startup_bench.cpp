// Start to the first drawn page: the program started on a new schematic,
// quitting after that page's first paint, beside a bare Qt window, best of
// 9 each; the goal is the program within 2.5 times the bare window, the
// floor any Qt program of ours stands on. `ngspice -b` on a one-resistor
// operating point is timed too, for information. The program and the bare
// window say on their output when the window is drawn and on screen; that
// moment is the figure, and the time to their end (tearing the window
// down, the process going) is printed beside it. ngspice's figure is its
// whole run. The programs run in turn, round after round, so that a swing
// in the machine's load falls on all alike instead of on one of them.
//
// After those rounds the program is opened on a schematic of 50 pages and
// 20,000 objects (made first by vel_large_schematic), best of 5: the time
// from its first drawn page to the process's end is its whole teardown,
// the documents, the window, the toolkit, the libraries and the system's
// release of the memory, and is held against 100 ms. What the open adds
// to the start (its first drawn page less the new schematic's) is held
// against the save and open benchmark's open of the same schematic
// (BM_OpenSchematic; each run is the mean of its three opens): the goal
// is within 1.2 times. The new schematic's start, the program on the
// large one and the benchmark run in turn, best of 5 each. A
// process that opens the file as it starts is given every page of the
// opened document anew, where the benchmark's rounds mostly reuse pages
// they have (the pages each was given are printed): for information, the
// benchmark's open is also run once per process (vel_open_once, the same
// code), in turn with the program's runs, best of 5.
//
// Without a display the Qt programs run on the offscreen platform. The
// program's data, configuration and runtime folders are temporary ones,
// filled first with the settings and library files an earlier session
// leaves, so every timed run is an ordinary start. The library part of
// that start (the set-up, the built-in table and every model library the
// data folder ships) is timed in this process and printed beside it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "app/library_startup.h"
#include "bench/startup/program_session.h"
#include "libraries/velmoranth_data_base.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 9;
// Each run on the large schematic opens 20,000 objects first.
constexpr int kLargeRuns = 5;
// The program's first drawn page against the bare window's.
constexpr double kGoalRatio = 2.5;
// The program's teardown after opening the large schematic.
constexpr double kTeardownGoalMs = 100.0;
// The program's open against the open benchmark's.
constexpr double kOpenGoalRatio = 1.2;
constexpr auto kRunLimit = std::chrono::seconds(60);
// What the program and the bare window write once their first page is on
// screen.
constexpr std::string_view kDrawnLine = "first page drawn\n";

using vel::bench::Clock;
using vel::bench::EndsBefore;
using vel::bench::MillisecondsLeft;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Reads the child's output into `said` until `until` appears in it, or
// with `until` empty until the output ends; false when the output ends
// first or the deadline passes.
bool ReadOutputBefore(int output, Clock::time_point deadline, std::string& said, std::string_view until) {
  char buffer[4096];
  while (until.empty() || said.find(until) == std::string::npos) {
    pollfd readable{output, POLLIN, 0};
    const int ready = poll(&readable, 1, MillisecondsLeft(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready != 1) return false;
    const ssize_t got = read(output, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return until.empty() && got == 0;
    said.append(buffer, size_t(got));
  }
  return true;
}

struct RunTimes {
  double toDrawn = -1.0;  // start to the line, for the programs that say it
  double toEnd = -1.0;    // start to the end; negative when the run failed
  double drawnToEnd = -1.0;  // the line to the end, for the programs that say it
  double newPages = -1.0;  // memory pages the process was given (page faults)
  double reportedOpen = -1.0;  // "open <ms> ms" said before the line, if said
};

// The figure of an "open <ms> ms" line of `said` (written in the C
// locale's form); negative without one.
double ReportedOpen(const std::string& said) {
  constexpr std::string_view kOpen = "open ";
  size_t at = said.starts_with(kOpen) ? 0 : said.find("\nopen ");
  if (at == std::string::npos) return -1.0;
  if (at != 0) ++at;
  const char* figure = said.c_str() + at + kOpen.size();
  char* end = nullptr;
  const double ms = std::strtod(figure, &end);
  return end != figure && std::string_view(end).starts_with(" ms") ? ms : -1.0;
}

// Runs the program with its arguments (no shell), its errors dropped. A
// program that says when its first page is drawn writes into a pipe read
// here, and so does one whose whole output is kept in `wholeOutput`; any
// other's output is dropped.
RunTimes TimedRun(const std::vector<std::string>& command, bool saysWhenDrawn,
                  std::string* wholeOutput = nullptr) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const bool piped = saysWhenDrawn || wholeOutput != nullptr;
  int output[2] = {-1, -1};
  if (piped && pipe2(output, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (piped) {
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  const auto deadline = start + kRunLimit;
  pid_t child = 0;
  const bool spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (piped) close(output[1]);
  if (!spawned) {
    if (piped) close(output[0]);
    return {};
  }
  RunTimes times;
  bool said = true;
  std::string text;
  if (saysWhenDrawn) {
    said = ReadOutputBefore(output[0], deadline, text, kDrawnLine);
    if (said) times.toDrawn = MillisecondsBetween(start, Clock::now());
    times.reportedOpen = ReportedOpen(text);
  }
  if (wholeOutput != nullptr) {
    said = said && ReadOutputBefore(output[0], deadline, text, {});
    *wholeOutput = text;
  }
  // A run that does not end (a question waiting for an answer nobody
  // gives) fails instead of hanging the benchmark.
  const bool ended = said && EndsBefore(child, deadline);
  const auto end = Clock::now();
  if (piped) close(output[0]);
  if (!ended) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return {};
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  times.toEnd = MillisecondsBetween(start, end);
  times.newPages = double(usage.ru_minflt) + double(usage.ru_majflt);
  if (saysWhenDrawn) times.drawnToEnd = times.toEnd - times.toDrawn;
  return times;
}

struct BenchmarkOpen {
  double ms = -1.0;        // "open s" of its CSV line, in milliseconds
  double newPages = -1.0;  // "new pages/open"
};

// The open benchmark's open, negative figures when it could not be run or
// read.
BenchmarkOpen RunOpenBenchmark() {
  std::string said;
  const RunTimes run = TimedRun(
      {VEL_FILE_BENCH_PATH, "--benchmark_filter=BM_OpenSchematic", "--benchmark_format=csv"}, false, &said);
  if (run.toEnd < 0) return {};
  // A header line naming the columns, then the benchmark's line.
  std::vector<std::vector<std::string>> rows;
  size_t start = 0;
  while (start < said.size()) {
    const size_t end = std::min(said.find('\n', start), said.size());
    std::vector<std::string> cells;
    std::string cell;
    for (size_t i = start; i < end; ++i) {
      if (said[i] == ',') {
        cells.push_back(cell);
        cell.clear();
      } else if (said[i] != '"') {
        cell += said[i];
      }
    }
    cells.push_back(cell);
    rows.push_back(std::move(cells));
    start = end + 1;
  }
  for (size_t r = 0; r + 1 < rows.size(); ++r) {
    const auto cell = [&](const char* name) {
      const auto column = std::find(rows[r].begin(), rows[r].end(), name);
      const size_t index = size_t(column - rows[r].begin());
      if (column == rows[r].end() || index >= rows[r + 1].size()) return -1.0;
      return std::strtod(rows[r + 1][index].c_str(), nullptr);
    };
    const double seconds = cell("open s");
    if (seconds < 0.0) continue;
    return {seconds * 1000.0, cell("new pages/open")};
  }
  return {};
}

struct Program {
  const char* name;
  std::vector<std::string> command;
  bool saysWhenDrawn;
};

// One round of `programs` run in turn, each one's figures kept in `best`
// where they are better; false when a run failed, with the failing
// program's index in `failed`.
bool RunInTurnOnce(const std::vector<Program>& programs, std::vector<RunTimes>& best, size_t& failed) {
  for (size_t i = 0; i < programs.size(); ++i) {
    const RunTimes times = TimedRun(programs[i].command, programs[i].saysWhenDrawn);
    if (times.toEnd < 0) {
      failed = i;
      return false;
    }
    best[i].toDrawn = std::min(best[i].toDrawn, times.toDrawn);
    best[i].toEnd = std::min(best[i].toEnd, times.toEnd);
    best[i].drawnToEnd = std::min(best[i].drawnToEnd, times.drawnToEnd);
    best[i].newPages = std::min(best[i].newPages, times.newPages);
    best[i].reportedOpen = std::min(best[i].reportedOpen, times.reportedOpen);
  }
  return true;
}

// The best times of each program, the programs run in turn `runs` times;
// with `benchmark`, the open benchmark runs after them in every round and
// its best open is kept there, so that a swing in the machine's load falls
// on the program's open and the benchmark's alike (the two are held
// against each other). Empty when a run failed, with the failing
// program's index in `failed` (the benchmark's is one past the programs').
std::vector<RunTimes> BestOfInTurn(const std::vector<Program>& programs, int runs, size_t& failed,
                                   BenchmarkOpen* benchmark = nullptr) {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  std::vector<RunTimes> best(programs.size(), RunTimes{kNone, kNone, kNone, kNone, kNone});
  if (benchmark != nullptr) *benchmark = {kNone, kNone};
  for (int round = 0; round < runs; ++round) {
    if (!RunInTurnOnce(programs, best, failed)) return {};
    if (benchmark == nullptr) continue;
    const BenchmarkOpen open = RunOpenBenchmark();
    if (open.ms <= 0.0) {
      failed = programs.size();
      return {};
    }
    benchmark->ms = std::min(benchmark->ms, open.ms);
    benchmark->newPages = std::min(benchmark->newPages, open.newPages);
  }
  return best;
}

}  // namespace

// The library start of the program's session, in this process, best of
// `runs`: the built-in table, the set-up and every model library of the
// data folder the program starts on; with the number of models loaded.
struct LibraryLoad {
  double ms = -1.0;
  size_t libraries = 0;
  size_t models = 0;
};

LibraryLoad TimeLibraryLoad(int runs) {
  LibraryLoad best;
  for (int run = 0; run < runs; ++run) {
    ResetVelmoranthDataBase();
    const auto start = Clock::now();
    StartLibraries();
    const double ms = MillisecondsBetween(start, Clock::now());
    if (best.ms < 0.0 || ms < best.ms) best.ms = ms;
  }
  const std::vector<TCModelDataBaseData>& libraries = GetVelmoranthDataBase().modelDataBase.libraries;
  best.libraries = libraries.size();
  for (const TCModelDataBaseData& library : libraries) best.models += library.models.entries.size();
  return best;
}

int main() {
  const fs::path scratch = fs::temp_directory_path() / ("vel-startup-bench-" + std::to_string(getpid()));
  // The settings file and the library set-up with its databases as an
  // earlier session's exit leaves them.
  if (!vel::bench::PrepareProgramSession(scratch)) return 1;
  const LibraryLoad libraryLoad = TimeLibraryLoad(kRuns);
  const fs::path deck = scratch / "one_resistor.cir";
  std::ofstream(deck) << "one resistor\nV1 1 0 1\nR1 1 0 1k\n.op\n.end\n";
  const fs::path large = scratch / "large.qvs";
  if (TimedRun({VEL_LARGE_SCHEMATIC_PATH, large.string()}, false).toEnd < 0) {
    std::fprintf(stderr, "the large schematic could not be made\n");
    fs::remove_all(scratch);
    return 1;
  }

  const std::vector<Program> programs = {
      {"the program", {VEL_PROGRAM_PATH, "--quit-after-first-page"}, true},
      {"the bare window", {VEL_BARE_WINDOW_PATH}, true},
      {"ngspice", {"ngspice", "-b", deck.string()}, false},
  };
  // The large schematic's runs come after the start's rounds: releasing
  // its memory would otherwise weigh on the runs beside it. Its open is
  // what it adds to a new schematic's start, both timed in the same
  // rounds; in turn with them the open benchmark's open of the same file
  // in a process of its own, whose memory is new as the program's is, and
  // the open benchmark itself.
  const std::vector<Program> onLargeSchematic = {
      {"the program on a new schematic beside the large one", {VEL_PROGRAM_PATH, "--quit-after-first-page"}, true},
      {"the program on the large schematic", {VEL_PROGRAM_PATH, "--quit-after-first-page", large.string()}, true},
      {"the open benchmark's open in a process of its own", {VEL_OPEN_ONCE_PATH, large.string()}, true},
  };
  size_t failed = 0;
  std::vector<RunTimes> best = BestOfInTurn(programs, kRuns, failed);
  const char* failedName = best.empty() ? programs[failed].name : nullptr;
  BenchmarkOpen benchmark;
  if (failedName == nullptr) {
    const std::vector<RunTimes> largeBest = BestOfInTurn(onLargeSchematic, kLargeRuns, failed, &benchmark);
    if (largeBest.empty()) {
      failedName = failed < onLargeSchematic.size() ? onLargeSchematic[failed].name : "the open benchmark";
    }
    best.insert(best.end(), largeBest.begin(), largeBest.end());
  }
  fs::remove_all(scratch);
  const double benchmarkOpen = benchmark.ms;
  if (failedName != nullptr) {
    std::fprintf(stderr, "a run of %s failed\n", failedName);
    return 1;
  }
  const RunTimes& program = best[0];
  const RunTimes& bare = best[1];
  const double ngspice = best[2].toEnd;
  const RunTimes& newBesideLarge = best[3];
  const RunTimes& onLarge = best[4];
  const double freshOpen = best[5].reportedOpen;
  const double ratio = program.toDrawn / bare.toDrawn;
  std::printf("start to the first drawn page: %.1f ms, to the program's end %.1f ms (best of %d)\n",
              program.toDrawn, program.toEnd, kRuns);
  std::printf("bare Qt window:                %.1f ms drawn, %.1f ms to its end (best of %d)\n",
              bare.toDrawn, bare.toEnd, kRuns);
  std::printf("program / bare window: %.2fx (goal: within %.1fx, %s)\n", ratio, kGoalRatio,
              ratio <= kGoalRatio ? "met" : "NOT met");
  std::printf("library load of the data folder, within that start: %.1f ms (%zu model libraries, %zu entries;"
              " best of %d, in this process)\n",
              libraryLoad.ms, libraryLoad.libraries, libraryLoad.models, kRuns);
  std::printf("ngspice -b, one-resistor .op:  %.1f ms (best of %d; information only: program / ngspice %.2fx)\n",
              ngspice, kRuns, program.toDrawn / ngspice);
  std::printf("50 pages, 20,000 objects:      first page drawn %.1f ms; teardown, that page to the process's end:"
              " %.1f ms (best of %d; goal: within %.0f ms, %s)\n",
              onLarge.toDrawn, onLarge.drawnToEnd, kLargeRuns, kTeardownGoalMs,
              onLarge.drawnToEnd <= kTeardownGoalMs ? "met" : "NOT met");
  const double programOpen = onLarge.toDrawn - newBesideLarge.toDrawn;
  // What a fresh process pays on top of the work itself: the pages its
  // open is given for the first time (the fewest of each program's runs).
  std::printf("memory pages given by the open: the program %.0f (its start on the large schematic less a new"
              " schematic's), the open benchmark %.0f per open (information only)\n",
              onLarge.newPages - newBesideLarge.newPages, benchmark.newPages);
  const double openRatio = programOpen / benchmarkOpen;
  std::printf("the program's open, its first page less a new schematic's (that one %.1f ms in the same rounds):"
              " %.1f ms; the open benchmark's open %.1f ms (best of %d, in turn): %.2fx (goal: within %.1fx, %s)\n",
              newBesideLarge.toDrawn, programOpen, benchmarkOpen, kLargeRuns, openRatio, kOpenGoalRatio,
              openRatio <= kOpenGoalRatio ? "met" : "NOT met");
  // The same open in a process whose memory is new, as the program's is.
  if (freshOpen <= 0.0) {
    std::printf("the open benchmark's open in a process of its own could not be read\n");
    return 1;
  }
  std::printf("the open benchmark's open in a process of its own: %.1f ms (best of %d; information only: the"
              " program's open %.2fx that)\n",
              freshOpen, kLargeRuns, programOpen / freshOpen);
  return 0;
}
