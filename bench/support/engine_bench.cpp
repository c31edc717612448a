#include "bench/support/engine_bench.h"

#include <QEventLoop>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "simulation/run/run_road.h"
#include "simulation/settings/velmoranth_global_data.h"

extern char** environ;

namespace vel::bench {

double SecondsSince(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double ProgramSeconds(std::vector<std::string> arguments) {
  if (arguments.empty()) return -1;
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return SecondsSince(start);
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

DeckNetlister::DeckNetlister(DeckText deck, ControlFile control)
    : deck_(std::move(deck)), control_(std::move(control)) {}

bool DeckNetlister::CreateNetlist(const std::vector<TCSchematicManager*>&, const TCAnalysisSetup& setup,
                                  TCVelmoranthDoc*, int, const std::string&, const std::vector<std::string>&) {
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
  return !control_ || control_(setup);
}

EngineBenchSetting::EngineBenchSetting(const std::string& name, RunPlatform& platform)
    : folder_(std::filesystem::temp_directory_path() / ("velmoranth-" + name + "-" + std::to_string(getpid()))) {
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
  std::filesystem::remove_all(folder_, ignored);
}

void EngineBenchSetting::UseDeck(DeckNetlister::DeckText deck, DeckNetlister::ControlFile control) {
  InstallNetlisterMaker([deck = std::move(deck), control = std::move(control)](TCVelmoranthDoc&) {
    return std::make_unique<DeckNetlister>(deck, control);
  });
}

}  // namespace vel::bench
