// Start to the first drawn page: the program started on a new schematic,
// quitting after that page's first paint, best of 9, beside `ngspice -b`
// on a one-resistor operating point and a bare Qt window, each best of 9.
// The three run in turn, round after round, so that a swing in the
// machine's load falls on all three alike instead of on one of them.
// Without a display the Qt programs run on the offscreen platform. The
// program's data and configuration folders are temporary ones, filled first
// with the settings and library files an earlier session leaves, so every
// timed run is an ordinary start.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "app/library_shutdown.h"
#include "app/library_startup.h"
#include "app/settings/program_settings.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 9;
constexpr double kGoalRatio = 3.0;
constexpr auto kRunLimit = std::chrono::seconds(60);

// Runs the program with its arguments (no shell), its output dropped;
// the wall time in milliseconds, or a negative value when it failed.
double TimedRun(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const bool spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!spawned) return -1.0;
  // A run that does not end (a question waiting for an answer nobody
  // gives) fails instead of hanging the benchmark.
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() - start > kRunLimit) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1.0;
    }
    usleep(1000);
  }
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// The best time of each command, the commands run in turn `kRuns` times;
// empty when a run failed, with the failing command's index in `failed`.
std::vector<double> BestOfInTurn(const std::vector<std::vector<std::string>>& commands, size_t& failed) {
  std::vector<double> best(commands.size(), std::numeric_limits<double>::infinity());
  for (int round = 0; round < kRuns; ++round) {
    for (size_t i = 0; i < commands.size(); ++i) {
      const double ms = TimedRun(commands[i]);
      if (ms < 0) {
        failed = i;
        return {};
      }
      best[i] = std::min(best[i], ms);
    }
  }
  return best;
}

}  // namespace

int main() {
  const fs::path scratch = fs::temp_directory_path() / ("vel-startup-bench-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  setenv("VELMORANTH_DATA_DIR", (scratch / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  // The settings file and the library set-up with its databases as an
  // earlier session's exit leaves them: without them every run would
  // rebuild the library index from the list files, which only a first
  // start does.
  LoadProgramSettings();
  if (!SaveSettingsFile()) {
    std::fprintf(stderr, "the settings file could not be written\n");
    return 1;
  }
  StartLibraries();
  if (!SaveLibrarySetupAndDataBases()) {
    std::fprintf(stderr, "the library set-up could not be written\n");
    return 1;
  }
  const fs::path deck = scratch / "one_resistor.cir";
  std::ofstream(deck) << "one resistor\nV1 1 0 1\nR1 1 0 1k\n.op\n.end\n";

  const std::vector<std::vector<std::string>> commands = {
      {VEL_PROGRAM_PATH, "--quit-after-first-page"},
      {"ngspice", "-b", deck.string()},
      {VEL_BARE_WINDOW_PATH},
  };
  const char* const names[] = {"the program", "ngspice", "the bare window"};
  size_t failed = 0;
  const std::vector<double> best = BestOfInTurn(commands, failed);
  fs::remove_all(scratch);
  if (best.empty()) {
    std::fprintf(stderr, "a run of %s failed\n", names[failed]);
    return 1;
  }
  const double program = best[0];
  const double ngspice = best[1];
  const double bare = best[2];
  std::printf("start to the first drawn page: %.1f ms (best of %d)\n", program, kRuns);
  std::printf("ngspice -b, one-resistor .op:   %.1f ms (best of %d)\n", ngspice, kRuns);
  std::printf("bare Qt window:                 %.1f ms (best of %d)\n", bare, kRuns);
  std::printf("program / ngspice: %.2fx (goal: within %.0fx)  bare window / ngspice: %.2fx\n",
              program / ngspice, kGoalRatio, bare / ngspice);
  return 0;
}
