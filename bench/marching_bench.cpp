// Live waveforms on a long transient: the real engine writes about 10^6
// points (an RC driven by a sine, fixed 1 ns step) while the document,
// headless with one waveform view, reads and draws them on its 100 ms
// ticks. Printed beside their goals:
// - the work of every tick while marching (reading and drawing): the
//   longest and the 99th percentile, goal under 20 ms each;
// - the wall time of F5 to loaded runs marching (a) over not marching
//   (b), goal at most 1.2;
// - the engine alone, asked to march with no reader, so that a missed
//   ratio shows whether the engine's marching road or the front end
//   costs it.
//
// The netlist is written by a netlister stand-in; run in the Release build.

#include <QApplication>
#include <QElapsedTimer>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/document_links.h"
#include "document/headless_view.h"
#include "document/marching_display_link.h"
#include "document/velmoranth_doc.h"
#include "engine/protocol/engine_frame.h"
#include "platform/qt/qt_run_platform.h"
#include "results/model/output_waveform_data.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/run/engine_link.h"
#include "simulation/run/run_road.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "waveforms/document/headless_waveform_view.h"
#include "waveforms/document/schematic_graph_windows.h"
#include "waveforms/waveform_graph_hooks.h"

namespace {

const char kDeck[] =
    "rc driven by a sine\r\nV1 in 0 SIN(0 1 2k)\r\nR1 in out 1k\r\nC1 out 0 100n\r\n"
    ".tran 1n 1m 0 1n\r\n.end\r\n";
constexpr double kStopTime = 1e-3;

class SineDeckNetlister final : public TCDocumentNetlister {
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
  bool PrepareControlFile(const std::vector<TCSchematicManager*>&, const TCAnalysisSetup&, TCVelmoranthDoc*,
                          int) override {
    return true;
  }

 private:
  std::string path_;
};

// The program's platform, with the time each timer tick takes recorded.
class TimedTicksPlatform final : public vel::RunPlatform {
 public:
  class TimedTimer final : public vel::RepeatingTimer {
   public:
    TimedTimer(std::unique_ptr<vel::RepeatingTimer> timer, std::vector<double>& ticks)
        : timer_(std::move(timer)), ticks_(ticks) {}
    void Start(int periodMs, std::function<void()> tick) override {
      timer_->Start(periodMs, [this, tick = std::move(tick)] {
        QElapsedTimer clock;
        clock.start();
        tick();
        ticks_.push_back(double(clock.nsecsElapsed()) / 1e6);
      });
    }
    void Stop() override { timer_->Stop(); }
    bool Active() const override { return timer_->Active(); }

   private:
    std::unique_ptr<vel::RepeatingTimer> timer_;
    std::vector<double>& ticks_;
  };

  std::unique_ptr<vel::ChildProcess> MakeProcess() override { return platform_.MakeProcess(); }
  std::unique_ptr<vel::RepeatingTimer> MakeTimer() override {
    return std::make_unique<TimedTimer>(platform_.MakeTimer(), ticks);
  }
  std::unique_ptr<vel::ReadableWatch> WatchReadable(int descriptor, std::function<void()> ready) override {
    return platform_.WatchReadable(descriptor, std::move(ready));
  }

  std::vector<double> ticks;  // ms of work per tick

 private:
  vel::QtRunPlatform platform_;
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct RoadRun {
  double seconds = -1;
  std::vector<double> ticks;
  size_t points = 0;
};

// F5 to loaded runs, marching or not.
RoadRun RunThroughTheRoad(TCVelmoranthDoc& doc, TimedTicksPlatform& platform, bool marching) {
  TCAnalysisSetup& setup = *doc.GetAnalysisSetup();
  setup.Transient.Sweep.Enabled = 1;
  setup.Transient.Sweep.Start = 0;
  setup.Transient.Sweep.Stop = kStopTime;
  setup.Transient.MarchingWaveforms = marching ? 1 : 0;
  setup.Transient.FullScaleMarching = 1;
  auto& road = static_cast<vel::TCRunRoad&>(*doc.GetRunner());
  platform.ticks.clear();
  RoadRun result;
  const auto start = std::chrono::steady_clock::now();
  road.Run(doc.GetFirstView(), true);
  while (road.IsRunActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  result.seconds = Seconds(start);
  result.ticks = platform.ticks;
  const TCOutputWaveformData* run = doc.Data().m_runs.GetRun(0);
  if (run != nullptr && run->HasRecord(3) && !run->Records[3].Signals.empty()) {
    result.points = run->Records[3].Signals[0].Values.values.size();
  }
  return result;
}

// The engine asked to march, with nobody reading its file.
double EngineAlone(TCVelmoranthDoc& doc, vel::QtRunPlatform& platform) {
  vel::EngineLink link(platform, [](const vel::engine::Frame&) {});
  std::string reason;
  if (!link.Open(doc.GetEngineMessageName(), &reason)) return -1;
  link.Post({vel::engine::kCommandStart, 0});
  link.Post({vel::engine::kCommandMarching, 1});
  std::unique_ptr<vel::ChildProcess> engine = platform.MakeProcess();
  const std::string raw = doc.Data().m_outputPath + ".alone.out";
  const auto start = std::chrono::steady_clock::now();
  if (!engine->Start(VEL_XSPICE_PATH, {"-r", raw, "-b", doc.Data().m_netlistPath}, &reason)) return -1;
  while (engine->Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  const double seconds = Seconds(start);
  link.Close();
  return engine->End().exitCode == 0 ? seconds : -1;
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t at = std::min(values.size() - 1, size_t(share * double(values.size() - 1) + 0.5));
  return values[at];
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("velmoranth-marching-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  TimedTicksPlatform platform;
  vel::QtRunPlatform plain;
  vel::InstallRunRoad(&platform);
  vel::InstallWaveformGraphs();
  vel::InstallSchematicGraphWindows();
  InstallNetlisterMaker([](TCVelmoranthDoc&) { return std::make_unique<SineDeckNetlister>(); });
  TCVelmoranthGlobalData& global = GetVelmoranthGlobalData();
  global.ProgramOptions.Engine.EnginePath = VEL_XSPICE_PATH;
  global.ProgramOptions.Engine.BeepWhenFinished = 0;
  global.ProgramOptions.General.AutoDisplayGraphs = 1;
  global.ProgramOptions.General.AlwaysUseGraphDefaults = 0;
  int result = 0;
  {
    HeadlessWaveformTemplate layouts;
    HeadlessSchematicTemplate schematicTemplate;
    TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
    doc->SetupWorkingFiles((folder / "sine.qvs").string());

    const RoadRun plainRun = RunThroughTheRoad(*doc, platform, false);
    const RoadRun marched = RunThroughTheRoad(*doc, platform, true);
    const double alone = EngineAlone(*doc, plain);
    if (plainRun.points == 0 || marched.points == 0 || alone <= 0) {
      std::printf("marching bench: a run failed (points %zu unmarched, %zu marched; engine alone %.3f s)\n",
                  plainRun.points, marched.points, alone);
      result = 1;
    } else {
      const double longest = marched.ticks.empty() ? 0 : *std::max_element(marched.ticks.begin(), marched.ticks.end());
      const double p99 = Percentile(marched.ticks, 0.99);
      // The last tick finds the engine ended and loads every run whole:
      // that is the end of the run, not a marching tick.
      std::vector<double> reading(marched.ticks.begin(), marched.ticks.end() - (marched.ticks.empty() ? 0 : 1));
      const double readingLongest = reading.empty() ? 0 : *std::max_element(reading.begin(), reading.end());
      const double readingP99 = Percentile(reading, 0.99);
      std::printf("transient points: %zu marched, %zu unmarched\n", marched.points, plainRun.points);
      std::printf("marching tick work (%zu ticks, reading and drawing): longest %.2f ms, 99th percentile %.2f ms; "
                  "goal < 20 ms each: %s\n",
                  reading.size(), readingLongest, readingP99,
                  readingLongest < 20 && readingP99 < 20 ? "met" : "NOT met");
      std::printf("  with the closing tick (loads every run whole): longest %.2f ms, 99th percentile %.2f ms\n",
                  longest, p99);
      const double ratio = marched.seconds / plainRun.seconds;
      std::printf("F5 to runs loaded: marching %.3f s, not marching %.3f s; ratio %.3f, goal <= 1.2: %s\n",
                  marched.seconds, plainRun.seconds, ratio, ratio <= 1.2 ? "met" : "NOT met");
      std::printf("engine alone, asked to march, no reader: %.3f s\n", alone);
    }
  }
  vel::InstallRunRoad(nullptr);
  InstallNetlisterMaker({});
  InstallMarchingDisplayLink(nullptr);
  std::filesystem::remove_all(folder);
  return result;
}
