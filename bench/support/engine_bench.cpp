/*
 * Times an engine program and a document's own run of it, then prints the two wall times as a
 * ratio. The engine alone goes through a spawned child process, while the document's run goes
 * through its runner and is watched from a Qt event loop until it is idle. A failed timing comes
 * back as -1, which the ratio printer turns into a failure line. The setting object installs the
 * run road and the netlister maker globally, so it has to outlive the runs timed under it.
 */
#include "bench/support/engine_bench.h"

#include <QEventLoop>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "document/velmoranth_doc.h"
#include "results/model/output_waveform_data.h"
#include "simulation/run/run_road.h"
#include "simulation/settings/velmoranth_global_data.h"

extern char** environ;

namespace vel::bench {

double SecondsSince(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Taken by value because argv holds writable pointers into these strings, which must stay alive
// and unmoved until the spawn.
double ProgramSeconds(std::vector<std::string> arguments) {
  if (arguments.empty()) return -1;
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The clock starts before the spawn, so the cost of starting the process is part of the figure.
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  // Death by a signal and a nonzero exit code both count as failure, so a crashed run never yields
  // a short time.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return SecondsSince(start);
}

double EngineSeconds(const std::string& netlist, const std::string& output) {
  return ProgramSeconds({VEL_XSPICE_PATH, "-r", output, "-b", netlist});
}

void WaitForTheRoad(const TCRunRoad& road, int lookMs) {
  if (!road.IsRunActive()) return;
  QEventLoop loop;
  QTimer look;
  look.setTimerType(Qt::PreciseTimer);
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    if (!road.IsRunActive()) loop.quit();
  });
  look.start(lookMs);
  loop.exec();
}

double ListSeconds(TCVelmoranthDoc& doc, int runs) {
  // The cast is unchecked: the document's runner must really be a TCRunRoad.
  auto& road = static_cast<TCRunRoad&>(*doc.GetRunner());
  const auto start = std::chrono::steady_clock::now();
  road.Run(doc.GetFirstView(), true);
  // A fine look keeps the figure honest.
  WaitForTheRoad(road, 1);
  // Read before the checks below, which therefore add nothing to the figure.
  const double seconds = SecondsSince(start);
  if (doc.Data().m_runs.GetRunCount() != runs) return -1;
  for (int i = 0; i < runs; ++i) {
    const TCOutputWaveformData* run = doc.Data().m_runs.GetRun(i);
    if (run == nullptr || !run->HasRecord(3)) return -1;
  }
  return seconds;
}

bool PrintRatio(const char* what, const char* ours, double list, const char* floor, double alone, double goal) {
  if (list <= 0 || alone <= 0) {
    std::printf("%s: a step failed (%s %.3f s, %s %.3f s)\n", what, ours, list, floor, alone);
    return false;
  }
  const double ratio = list / alone;
  std::printf("%s: %s %.3f s; %s %.3f s; ratio %.3f, goal <= %.2f: %s (margin %+.0f %%)\n", what, ours, list,
              floor, alone, ratio, goal, ratio <= goal ? "met" : "NOT met", 100.0 * (goal - ratio) / goal);
  std::fflush(stdout);
  return true;
}

// Keeps the services that were installed before, so nested instances must end in reverse order.
QuietUiServices::QuietUiServices() : previous_(InstallUiServices(this)) {}

QuietUiServices::~QuietUiServices() { InstallUiServices(previous_); }

MessageAnswer QuietUiServices::ShowMessage(std::string_view, MessageButtons buttons, MessageIcon, std::string_view) {
  return FirstButtonAnswer(buttons);
}

void QuietUiServices::AddLogLine(std::string_view title, std::string_view text) {
  if (title == "Status") {
    statusLines_.emplace_back(std::chrono::steady_clock::now(), std::string(text));
    return;
  }
  std::fprintf(stderr, "%.*s: %.*s\n", int(title.size()), title.data(), int(text.size()), text.data());
}

double QuietUiServices::SecondsBetween(std::string_view from, std::string_view to) const {
  auto first = statusLines_.begin();
  while (first != statusLines_.end() && first->second != from) ++first;
  if (first == statusLines_.end()) return -1;
  // Searches backwards, so with A at 0 s and B at 1 s and 3 s, A to B gives 3. It stops at the
  // first match itself, compared by address because the iterator types differ; equal texts thus
  // need two lines.
  for (auto last = statusLines_.rbegin(); last != statusLines_.rend() && &*last != &*first; ++last) {
    if (last->second == to) return std::chrono::duration<double>(last->first - first->first).count();
  }
  return -1;
}

DeckNetlister::DeckNetlister(DeckText deck, ControlFile control)
    : deck_(std::move(deck)), control_(std::move(control)) {}

bool DeckNetlister::CreateNetlist(const std::vector<TCSchematicManager*>&, const TCAnalysisSetup& setup,
                                  TCVelmoranthDoc*, int, const std::string&, const std::vector<std::string>&) {
  // Only the path is kept here; SaveNetlist writes to it, so this call must come first.
  path_ = setup.NetlistFilePath;
  return true;
}

bool DeckNetlister::SaveNetlist() {
  std::ofstream out(path_, std::ios::binary);
  out << deck_(path_);
  return bool(out);
}

bool DeckNetlister::PrepareControlFile(const std::vector<TCSchematicManager*>&, const TCAnalysisSetup& setup,
                                       TCVelmoranthDoc*, int) {
  // An empty control function counts as success.
  return !control_ || control_(setup);
}

EngineBenchSetting::EngineBenchSetting(const std::string& name, RunPlatform& platform)
    : folder_(std::filesystem::temp_directory_path() / ("velmoranth-" + name + "-" + std::to_string(getpid()))) {
  // The process id keeps concurrent benchmarks apart; a leftover folder from an earlier process
  // with the same id is cleared first.
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  InstallRunRoad(&platform);
  TCSpiceEngineOptions& engine = GetVelmoranthGlobalData().ProgramOptions.Engine;
  engine.EnginePath = VEL_XSPICE_PATH;
  engine.BeepWhenFinished = 0;
}

EngineBenchSetting::~EngineBenchSetting() {
  InstallRunRoad(nullptr);
  InstallNetlisterMaker({});
  std::error_code ignored;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(folder_, ignored);
}

void EngineBenchSetting::UseDeck(DeckNetlister::DeckText deck, DeckNetlister::ControlFile control) {
  // Each call copies both functions into a new netlister, so one maker serves many runs, each with
  // its own path.
  InstallNetlisterMaker([deck = std::move(deck), control = std::move(control)](TCVelmoranthDoc&) {
    return std::make_unique<DeckNetlister>(deck, control);
  });
}

}  // namespace vel::bench
