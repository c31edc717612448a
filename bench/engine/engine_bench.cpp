// The engine program against ngspice's own batch mode on the same decks, by
// the CPU time of the child process, best of three each:
// - a transient of about 10^6 points and 10 vectors (goal: ratio <= 1.05);
// - the start of an almost empty deck (goal: ratio <= 1.3).
// And the engine alone on 2,000 diodes of one model with 2,000 continuation
// lines (a deck of about 53 KB): peak memory and CPU time with one shared
// breakdown voltage and with a distinct one on every diode (refused), each
// beside the same deck without breakdown voltages (goal: peak within 2x).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Measures whole programs from outside: decks are written into a temporary folder, child processes
// run them there, and wait4 reports what each child used. The comparison with ngspice goes through
// BestOfThree, which needs runs that exit with 0, while the diode decks go through RunEngineOnce,
// which keeps the exit code because a refusal is one of the expected results. Both paths delete
// the folder before they judge the figures, so a failed run leaves nothing behind. The results are
// the counters and the label; the time column covers the child runs of a benchmark together.
extern char** environ;

namespace {

// The step and its upper limit are both 1 ns over 1 ms, which gives the 10^6 points. The ten
// vectors are time, the nodes in and n1 to n7, and the current of V1.
const char kTransientDeck[] =
    "rc ladder\nV1 in 0 SIN(0 1 10k)\nR1 in n1 1k\nC1 n1 0 1n\nR2 n1 n2 1k\nC2 n2 0 1n\n"
    "R3 n2 n3 1k\nC3 n3 0 1n\nR4 n3 n4 1k\nC4 n4 0 1n\nR5 n4 n5 1k\nC5 n5 0 1n\n"
    "R6 n5 n6 1k\nC6 n6 0 1n\nR7 n6 n7 1k\nC7 n7 0 1n\n.tran 1n 1m 0 1n\n.end\n";
// One resistor and an operating point leave next to nothing to solve, so the CPU time is nearly
// all start-up.
const char kEmptyDeck[] = "empty\nR1 1 0 1\n.op\n.end\n";

// Child CPU seconds (user + system) of one run, or -1 when it failed.
double ChildCpuSeconds(const std::string& program, std::vector<std::string> args, const std::string& folder) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The program name must go in before the pointers are collected below: argv points into these
  // strings, and a later insert could move them.
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns an error number instead of setting errno, and no child is left to wait
  // for.
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  // wait4 gives the usage of this one child, where getrusage would add up all children waited for
  // so far. A signal or a non-zero exit counts as failure, so a run that stopped early can't pass
  // as a fast one.
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec * 1e-6;
}

// The least of three times is the one least disturbed by other load. One failed run makes the
// whole result -1, so a best time stands for three good runs.
double BestOfThree(const std::string& program, const std::vector<std::string>& args, const std::string& folder) {
  double best = -1;
  for (int i = 0; i < 3; ++i) {
    const double t = ChildCpuSeconds(program, args, folder);
    if (t < 0) return -1;
    best = best < 0 ? t : std::min(best, t);
  }
  return best;
}

// The process ID in the folder name keeps benchmarks running at the same time apart.
void CompareWithNgspice(benchmark::State& state, const char* deck, double goal) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("velmoranth-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The stream is a temporary, closed at the end of this statement, so the deck is complete on
  // disk before a child reads it.
  std::ofstream(folder / "deck.cir") << deck;
  const std::string dir = folder.string();
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    ours = BestOfThree(VEL_XSPICE_PATH, {"-r", dir + "/ours.out", "-b", dir + "/deck.cir"}, dir);
    theirs = BestOfThree("/usr/bin/ngspice", {"-b", "-r", dir + "/theirs.raw", dir + "/deck.cir"}, dir);
  }
  std::filesystem::remove_all(folder);
  if (ours < 0 || theirs < 0) {
    state.SkipWithError("a run failed");
    return;
  }
  state.counters["xspice_cpu_s"] = ours;
  state.counters["ngspice_cpu_s"] = theirs;
  const double ratio = theirs > 0 ? ours / theirs : 0;
  state.counters["ratio"] = ratio;
  state.counters["goal_max"] = goal;
  char label[64];
  std::snprintf(label, sizeof(label), "ratio %.3f, goal <= %.2f: %s", ratio, goal, ratio <= goal ? "met" : "NOT met");
  state.SetLabel(label);
}

// The -1 values mean not measured. A child ended by a signal has its time and peak filled in but
// keeps exit code -1.
struct ChildRun {
  double cpu_s = -1;
  long peak_kib = -1;
  int exit_code = -1;
};

// One run of the engine on `deck` in `folder`, whatever its exit.
ChildRun RunEngineOnce(const std::string& folder, const std::string& deck) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {VEL_XSPICE_PATH, "-r", folder + "/out.raw", "-b", folder + "/" + deck};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ChildRun run;
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.cpu_s = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec * 1e-6;
  // Linux gives ru_maxrss in KiB, so it is stored without conversion.
  run.peak_kib = usage.ru_maxrss;
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// 2,000 diodes of a model with 2,000 continuation lines; `bv` gives the
// k-th diode's breakdown text (empty: none).
template <class Bv>
std::string DiodeDeck(Bv bv) {
  std::string text = "breakdown diodes\nV1 a 0 1\n.model dz d is=1e-14\n";
  // Lines starting with + continue the line before them, so they must follow .model directly,
  // ahead of the first diode.
  for (int k = 0; k < 2000; ++k) text += "+ n=1.0\n";
  for (int k = 0; k < 2000; ++k) {
    const std::string value = bv(k);
    // With k = 0 the line is "D0 a 0 dz" for an empty value and "D0 a 0 dz bv=5.1" for the shared
    // one.
    text += "D" + std::to_string(k) + " a 0 dz" + (value.empty() ? "" : " bv=" + value) + "\n";
  }
  return text + ".op\n.end\n";
}

void BM_BreakdownDiodeDecks(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("velmoranth-bench-bv-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string shared_deck = DiodeDeck([](int) { return std::string("5.1"); });
  std::ofstream(folder / "plain.cir") << DiodeDeck([](int) { return std::string(); });
  std::ofstream(folder / "shared.cir") << shared_deck;
  // k + 1 gives the values 1 to 2000, so no two diodes share one and none gets zero.
  std::ofstream(folder / "distinct.cir") << DiodeDeck([](int k) { return std::to_string(k + 1); });
  const std::string dir = folder.string();
  ChildRun runs[3];
  const char* names[3] = {"plain.cir", "shared.cir", "distinct.cir"};
  for (auto _ : state) {
    for (int d = 0; d < 3; ++d) {
      for (int i = 0; i < 3; ++i) {
        const ChildRun run = RunEngineOnce(dir, names[d]);
        // Keeps the run with the lowest peak; the first is taken whatever it gave, and a later one
        // without a measurement can't replace it. The CPU time and exit code come from that same
        // run, so the time shown is not necessarily the lowest of the three.
        if (runs[d].peak_kib < 0 || (run.peak_kib >= 0 && run.peak_kib < runs[d].peak_kib)) runs[d] = run;
      }
    }
  }
  std::filesystem::remove_all(folder);
  // The plain deck's peak is the divisor of both ratios, so it must be above zero. With a plain
  // peak of 10,000 KiB, a distinct peak of 15,000 gives 1.50x.
  if (runs[0].peak_kib <= 0) {
    state.SkipWithError("the engine could not be run");
    return;
  }
  const double shared = double(runs[1].peak_kib) / double(runs[0].peak_kib);
  const double distinct = double(runs[2].peak_kib) / double(runs[0].peak_kib);
  state.counters["plain_peak_kib"] = double(runs[0].peak_kib);
  state.counters["shared_peak_kib"] = double(runs[1].peak_kib);
  state.counters["distinct_peak_kib"] = double(runs[2].peak_kib);
  state.counters["plain_cpu_s"] = runs[0].cpu_s;
  state.counters["shared_cpu_s"] = runs[1].cpu_s;
  state.counters["distinct_cpu_s"] = runs[2].cpu_s;
  char label[256];
  std::snprintf(label, sizeof(label),
                "%zu-byte deck: one BV %.2fx (exit %d), a BV each %.2fx (exit %d, refused expected); goal <= 2x: %s",
                shared_deck.size(), shared, runs[1].exit_code, distinct, runs[2].exit_code,
                shared <= 2 && distinct <= 2 && runs[2].exit_code != 0 ? "met" : "NOT met");
  state.SetLabel(label);
}

void BM_TransientMillionPointsTenVectors(benchmark::State& state) { CompareWithNgspice(state, kTransientDeck, 1.05); }
void BM_EmptyDeckStart(benchmark::State& state) { CompareWithNgspice(state, kEmptyDeck, 1.3); }

// One iteration is enough, as its body already repeats every run three times; otherwise the
// library would choose the number of iterations itself.
BENCHMARK(BM_TransientMillionPointsTenVectors)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_EmptyDeckStart)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BreakdownDiodeDecks)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
