// The whole program's memory on hostile files: each run starts the Release
// program on a file, lets it draw its first page and quit, and reads the
// child's peak resident memory from its end. A hostile file (or settings
// file) is held against the program on its plain twin with the settings a
// user has: the goal is under ten times that. The program on a new
// schematic is printed for scale.
//
// - fonts: a settings file with every font at 2,022 pixels, the program
//   opening the Divider example and a schematic of 200 resistors;
// - zoom: 100 resistors stored at zoom 30;
// - symbols: 300 resistors whose symbols hold 60 lines of 4,000 pixels
//   each (the file is refused; what the refusal costs is the figure);
// - symbols to the bound: as many such resistors as the file may hold (it
//   opens and is drawn).
// Whether the document core opens each hostile file is printed beside what
// is expected; a run ended by the limit while its peak still rose is cut
// short, not met.
//
// The schematics are made by vel_hostile_schematics; the folders are
// temporary ones, as the start-up benchmark keeps them.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/startup/program_session.h"
#include "foundation/data_folders.h"
#include "simulation/settings/program_settings_file.h"
#include "simulation/settings/velmoranth_global_data.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 3;
constexpr double kGoalRatio = 10.0;
// A run that shows a question nobody answers is ended here; its peak up to
// then is its figure only when it had settled: the peak read a second
// before the end must be the peak at the end, or the run was cut short.
constexpr auto kRunLimit = std::chrono::seconds(10);
constexpr auto kSettleTime = std::chrono::seconds(1);
constexpr int32_t kHostileFontPixels = 2022;

struct PeakRun {
  long peakKiB = -1;  // negative when the program could not be started
  bool ended = false;
  bool cutShort = false;  // ended by the limit while its memory still grew
};

// The child's peak resident memory so far, from its status; -1 if unread.
long PeakSoFarKiB(pid_t child) {
  std::FILE* status = std::fopen(("/proc/" + std::to_string(child) + "/status").c_str(), "r");
  if (status == nullptr) return -1;
  long kib = -1;
  char line[256];
  while (std::fgets(line, sizeof(line), status) != nullptr) {
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
  }
  std::fclose(status);
  return kib;
}

// The program on `file` (none: a new schematic) with its data folder at
// `dataFolder`, to its end or the limit.
PeakRun RunProgram(const fs::path& dataFolder, const std::string& file) {
  setenv("VELMORANTH_DATA_DIR", dataFolder.c_str(), 1);
  std::vector<std::string> words = {VEL_PROGRAM_PATH, "--quit-after-first-page"};
  if (!file.empty()) words.push_back(file);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const bool spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!spawned) return {};
  PeakRun run;
  const auto deadline = vel::bench::Clock::now() + kRunLimit;
  run.ended = vel::bench::EndsBefore(child, deadline - kSettleTime);
  if (!run.ended) {
    const long before = PeakSoFarKiB(child);
    run.ended = vel::bench::EndsBefore(child, deadline);
    if (!run.ended) {
      const long atEnd = PeakSoFarKiB(child);
      run.cutShort = before < 0 || atEnd != before;
      kill(child, SIGKILL);
    }
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return {};
  run.ended = run.ended && WIFEXITED(status);
  run.peakKiB = usage.ru_maxrss;
  return run;
}

// The lowest peak of `kRuns` runs: what the file costs, without another
// process's pressure on the page cache.
PeakRun LowestPeak(const fs::path& dataFolder, const std::string& file) {
  PeakRun lowest;
  for (int i = 0; i < kRuns; ++i) {
    const PeakRun run = RunProgram(dataFolder, file);
    if (run.peakKiB < 0) return run;
    if (lowest.peakKiB < 0 || run.peakKiB < lowest.peakKiB) lowest = run;
    lowest.cutShort = lowest.cutShort || run.cutShort;
  }
  return lowest;
}

// Every font of the settings at the hostile size, written where the
// program finds its settings in the data folder `dataFolder` (this
// process's data folder is `plainData`).
bool WriteHostileSettings(const fs::path& plainData, const fs::path& dataFolder) {
  // This process draws nothing: its own settings may take the sizes.
  TCVelmoranthGlobalData& settings = GetVelmoranthGlobalData();
  for (size_t slot = 0; slot < settings.Fonts.Fonts.size(); ++slot) {
    settings.Fonts.Fonts[slot].height = -kHostileFontPixels;
    settings.Fonts.PointSizes[slot] = kHostileFontPixels * 720 / 96;
  }
  const fs::path settingsFolder = dataFolder / fs::path(GetDefaultFolder()).lexically_relative(plainData);
  return SaveProgramSettingsFile(settings, settingsFolder.string());
}

enum class Expect { Opens, Refused };

struct Case {
  const char* what;
  std::string plainFile;
  std::string hostileFile;
  bool hostileSettings;
  Expect expect;
};

// Whether the document core opens `file`, asked of the schematic maker.
bool DocumentCoreOpens(const std::string& file) {
  pid_t child = 0;
  std::string maker = VEL_HOSTILE_SCHEMATICS_PATH;
  std::string flag = "--opens";
  std::string path = file;
  char* argv[] = {maker.data(), flag.data(), path.data(), nullptr};
  int status = -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const bool spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!spawned || waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main() {
  const fs::path scratch = fs::temp_directory_path() / ("vel-hostile-memory-bench-" + std::to_string(getpid()));
  if (!vel::bench::PrepareProgramSession(scratch)) return 1;
  const fs::path plainData = scratch / "data";
  const fs::path hostileData = scratch / "data-hostile";
  std::error_code error;
  fs::copy(plainData, hostileData, fs::copy_options::recursive, error);
  const fs::path files = scratch / "files";
  fs::create_directories(files);
  int made = -1;
  if (!error && WriteHostileSettings(plainData, hostileData)) {
    pid_t maker = 0;
    std::string folder = files.string();
    std::string maker_path = VEL_HOSTILE_SCHEMATICS_PATH;
    char* argv[] = {maker_path.data(), folder.data(), nullptr};
    if (posix_spawn(&maker, argv[0], nullptr, nullptr, argv, environ) == 0) waitpid(maker, &made, 0);
  }
  if (made != 0) {
    std::fprintf(stderr, "the settings or schematics could not be made\n");
    fs::remove_all(scratch);
    return 1;
  }
  // A copy in the scratch folder: opening a schematic writes its missing
  // graph layout beside it, and the shipped folder stays as it is.
  const std::string divider = (files / "Divider.qvs").string();
  std::error_code copied;
  fs::copy_file(std::string(VEL_EXAMPLES_FOLDER) + "/Divider.qvs", divider, copied);
  if (copied) {
    std::fprintf(stderr, "the example could not be copied\n");
    fs::remove_all(scratch);
    return 1;
  }
  const auto named = [&files](const char* name) { return (files / name).string(); };
  const std::vector<Case> cases = {
      {"fonts at 2,022 px, Divider example", divider, divider, true, Expect::Opens},
      {"fonts at 2,022 px, 200 resistors", named("plain_resistors.qvs"), named("hostile_resistors.qvs"), true,
       Expect::Opens},
      {"100 resistors stored at zoom 30", named("plain_zoom.qvs"), named("hostile_zoom.qvs"), false, Expect::Opens},
      {"300 symbols of 60 4,000-px lines", named("plain_symbols.qvs"), named("hostile_symbols.qvs"), false,
       Expect::Refused},
      {"symbols of 60 4,000-px lines to the bound", named("plain_symbols_bound.qvs"),
       named("hostile_symbols_bound.qvs"), false, Expect::Opens},
  };
  const PeakRun fresh = LowestPeak(plainData, "");
  std::printf("the program on a new schematic: peak %ld KiB (lowest of %d)\n", fresh.peakKiB, kRuns);
  bool allRan = fresh.peakKiB >= 0;
  for (const Case& c : cases) {
    const PeakRun plain = LowestPeak(plainData, c.plainFile);
    const PeakRun hostile = LowestPeak(c.hostileSettings ? hostileData : plainData, c.hostileFile);
    if (plain.peakKiB < 0 || hostile.peakKiB < 0) {
      std::printf("%-40s: the program could not be started\n", c.what);
      allRan = false;
      continue;
    }
    const double ratio = double(hostile.peakKiB) / double(plain.peakKiB);
    const bool opens = DocumentCoreOpens(c.hostileFile);
    const bool asExpected = opens == (c.expect == Expect::Opens);
    const bool cutShort = hostile.cutShort || plain.cutShort;
    const char* verdict = cutShort ? "cut short, not met" : !asExpected ? "NOT met" : ratio < kGoalRatio ? "met" : "NOT met";
    std::printf("%-40s: %6ld KiB%s against %6ld KiB plain%s (%.2fx; goal under %.0fx, %s)\n", c.what,
                hostile.peakKiB, hostile.ended ? "" : " (ended by the limit)", plain.peakKiB,
                plain.ended ? "" : " (ended by the limit)", ratio, kGoalRatio, verdict);
    std::printf("%-40s  file of %ju bytes, %s by the document core (expected: %s)\n", "",
                std::uintmax_t(fs::file_size(c.hostileFile, error)), opens ? "opened" : "refused",
                c.expect == Expect::Opens ? "opened" : "refused");
  }
  fs::remove_all(scratch);
  return allRan ? 0 : 1;
}
