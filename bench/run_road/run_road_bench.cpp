// F5 to the runs loaded, for a transient of about 10^6 points, against
// `ngspice -b -r` on the same netlist (wall time of one run each; goal:
// ratio <= 1.10), and the longest gap between two ticks of a 10 ms timer
// of the same event loop during the run (goal: under 50 ms): the window
// never waits on the engine.
//
// The netlist is written by a netlister stand-in (the drawn page's
// netlisting is a few milliseconds of a run of seconds).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/document_links.h"
#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "platform/qt/qt_run_platform.h"
#include "simulation/run/run_road.h"
#include "simulation/settings/velmoranth_global_data.h"

extern char** environ;

namespace {

const char kDeck[] =
    "rc ladder\r\nV1 in 0 SIN(0 1 10k)\r\nR1 in n1 1k\r\nC1 n1 0 1n\r\nR2 n1 n2 1k\r\nC2 n2 0 1n\r\n"
    "R3 n2 n3 1k\r\nC3 n3 0 1n\r\n.tran 1n 1m 0 1n\r\n.end\r\n";

class DeckNetlister final : public TCDocumentNetlister {
 public:
  void SetTopLevel(uint8_t) override {}
  bool CreateNetlist(const std::vector<TCSchematicManager*>&, const TCAnalysisSetup& setup, TCVelmoranthDoc*, int,
                     const std::string&, const std::vector<std::string>&) override {
    path_ = setup.NetlistFilePath;
    return true;
  }
  bool SaveNetlist() override {
    std::ofstream(path_, std::ios::binary) << kDeck;
    return true;
  }
  // The deck holds its own analysis: no control file to write.
  bool PrepareControlFile(const std::vector<TCSchematicManager*>&, const TCAnalysisSetup&, TCVelmoranthDoc*,
                          int) override {
    return true;
  }

 private:
  std::string path_;
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Wall seconds of one ngspice batch run, -1 when it failed.
double NgspiceSeconds(const std::string& netlist, const std::string& raw) {
  std::vector<std::string> args = {"/usr/bin/ngspice", "-b", "-r", raw, netlist};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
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
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("velmoranth-road-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  vel::QtRunPlatform platform;
  vel::InstallRunRoad(&platform);
  InstallNetlisterMaker([](TCVelmoranthDoc&) { return std::make_unique<DeckNetlister>(); });
  GetVelmoranthGlobalData().ProgramOptions.Engine.EnginePath = VEL_XSPICE_PATH;
  GetVelmoranthGlobalData().ProgramOptions.Engine.BeepWhenFinished = 0;
  int result = 0;
  {
    HeadlessSchematicTemplate schematicTemplate;
    TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
    doc->SetupWorkingFiles((folder / "ladder.qvs").string());
    auto& road = static_cast<vel::TCRunRoad&>(*doc->GetRunner());

    // The probe: a 10 ms timer of the same loop; its longest gap.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
      longestGap = std::max(longestGap, sinceTick.restart());
    });
    const auto start = std::chrono::steady_clock::now();
    road.Run(doc->GetFirstView(), true);
    sinceTick.start();
    probe.start(10);
    double engineEnded = 0;
    while (road.IsRunActive()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
      if (engineEnded == 0 && !road.HasLiveEngine()) engineEnded = Seconds(start);
    }
    const double ours = Seconds(start);
    // One more tick of the probe: the gap over the run's last step counts.
    int ticks = 0;
    QObject::connect(&probe, &QTimer::timeout, [&] { ++ticks; });
    while (ticks == 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    probe.stop();
    const TCOutputWaveformData* run = doc->Data().m_runs.GetRun(0);
    const bool loaded = run != nullptr && run->HasRecord(3);
    const double theirs = NgspiceSeconds((folder / "ladder.cir").string(), (folder / "theirs.raw").string());
    if (!loaded || theirs <= 0) {
      std::printf("run road bench: a run failed (loaded %d, ngspice %.3f s)\n", int(loaded), theirs);
      result = 1;
    } else {
      const double ratio = ours / theirs;
      std::printf("F5 to runs loaded: %.3f s; ngspice -b -r: %.3f s; ratio %.3f, goal <= 1.10: %s\n", ours, theirs,
                  ratio, ratio <= 1.10 ? "met" : "NOT met");
      std::printf("  of which: engine process ended at %.3f s, then %.3f s to the runs loaded\n", engineEnded,
                  ours - engineEnded);
      std::printf("longest gap between timer ticks: %lld ms, goal < 50 ms: %s\n", static_cast<long long>(longestGap),
                  longestGap < 50 ? "met" : "NOT met");
    }
  }
  vel::InstallRunRoad(nullptr);
  InstallNetlisterMaker({});
  std::filesystem::remove_all(folder);
  return result;
}
