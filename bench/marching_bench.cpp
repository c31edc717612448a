// Live waveforms on a long transient: the real engine writes about 10^6
// points (an RC driven by a sine, fixed 1 ns step) while the document,
// headless with one waveform view, reads and draws them on its 100 ms
// ticks. Printed beside their goals:
// - the work of every tick while marching (reading and drawing), in wall
//   time and in the thread's CPU time: the longest and the 99th
//   percentile, goal under 20 ms each;
// - the wall time of F5 to loaded runs marching (a) over not marching
//   (b), run interleaved three times, medians, goal at most 1.2;
// - the engine alone, asked to march with no reader, so that a missed
//   ratio shows whether the engine's marching road or the front end
//   costs it.
//
// The netlist is written by a netlister stand-in; the built-in drawings
// are loaded so that the graph window opens and draws as in the program.
// The bench fails unless marching started and the drawn trace grew while
// the engine ran. Run in the Release build.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "builtin/components/builtin_definitions.h"
#include "builtin/symbols/builtin_drawings.h"
#include "document/document_links.h"
#include "document/document_windows_list.h"
#include "document/headless_view.h"
#include "document/marching_display_link.h"
#include "document/velmoranth_doc.h"
#include "engine/protocol/engine_frame.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/qt/qt_run_platform.h"
#include "results/model/output_waveform_data.h"
#include "schematic/schematic_object.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/run/engine_link.h"
#include "simulation/run/run_road.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "waveforms/document/headless_waveform_view.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/output_waveform_view_port.h"
#include "waveforms/document/waveform_graphics_manager.h"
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
    TimedTimer(std::unique_ptr<vel::RepeatingTimer> timer, TimedTicksPlatform& owner)
        : timer_(std::move(timer)), owner_(owner) {}
    void Start(int periodMs, std::function<void()> tick) override {
      timer_->Start(periodMs, [this, tick = std::move(tick)] {
        QElapsedTimer clock;
        const double cpuBefore = ThreadCpuMs();
        clock.start();
        tick();
        owner_.ticks.push_back(double(clock.nsecsElapsed()) / 1e6);
        owner_.cpuTicks.push_back(ThreadCpuMs() - cpuBefore);
        if (owner_.afterTick) owner_.afterTick();
      });
    }
    void Stop() override { timer_->Stop(); }
    bool Active() const override { return timer_->Active(); }

   private:
    std::unique_ptr<vel::RepeatingTimer> timer_;
    TimedTicksPlatform& owner_;
  };

  std::unique_ptr<vel::ChildProcess> MakeProcess() override { return platform_.MakeProcess(); }
  std::unique_ptr<vel::RepeatingTimer> MakeTimer() override {
    return std::make_unique<TimedTimer>(platform_.MakeTimer(), *this);
  }
  std::unique_ptr<vel::ReadableWatch> WatchReadable(int descriptor, std::function<void()> ready) override {
    return platform_.WatchReadable(descriptor, std::move(ready));
  }

  static double ThreadCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
  }

  std::vector<double> ticks;     // wall ms of work per tick
  std::vector<double> cpuTicks;  // the thread's CPU ms per tick
  std::function<void()> afterTick;

 private:
  vel::QtRunPlatform platform_;
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct RoadRun {
  double seconds = -1;
  std::vector<double> ticks;
  std::vector<double> cpuTicks;
  size_t points = 0;
  bool marchingStarted = false;
  int32_t firstColumns = -1;  // the drawn trace's width when first seen while the engine ran
  int32_t mostColumns = -1;   // and its widest while the engine ran
};

// The width in columns of the traces drawn on the schematic's graph
// window; -1 when no window or no trace is there.
int32_t DrawnColumns(TCVelmoranthDoc& doc) {
  auto* graphs = dynamic_cast<TCOutputWaveformDoc*>(doc.WindowsList().FindDocument(doc.Data().m_graphPath));
  if (graphs == nullptr) return -1;
  int32_t widest = -1;
  for (TCOutputWaveformViewPort* view : graphs->GetViews()) {
    TCWaveformGraphicsManager* page = view != nullptr ? view->GetPage() : nullptr;
    if (page == nullptr) continue;
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      const TCSchematicObject& graph = page->GetObjectAt(i);
      if (graph.GetKind() != TCSchematicObjectData::kGraphObject) continue;
      for (size_t line = size_t(std::max(graph.firstTraceLine, 0)); line < graph.vectorLines.size(); ++line) {
        int32_t low = INT32_MAX, high = INT32_MIN;
        for (const TCDrawLineData& p : graph.vectorLines[line].points) {
          low = std::min(low, p.x);
          high = std::max(high, p.x);
        }
        if (high >= low) widest = std::max(widest, high - low);
      }
    }
  }
  return widest;
}

// Returns once the road has finished: the thread sleeps in the event loop
// until a timer or the engine wakes it, with a look every 100 ms.
void WaitForTheRoad(const vel::TCRunRoad& road) {
  QEventLoop loop;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    if (!road.IsRunActive()) loop.quit();
  });
  look.start(100);
  if (road.IsRunActive()) loop.exec();
}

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
  platform.cpuTicks.clear();
  RoadRun result;
  platform.afterTick = [&] {
    if (!road.HasLiveEngine()) return;
    const TCOutputWaveformData* run = doc.Data().m_runs.GetRun(0);
    result.marchingStarted = result.marchingStarted || (run != nullptr && run->MarchingStarted != 0);
    if (!result.marchingStarted) return;
    const int32_t columns = DrawnColumns(doc);
    if (columns < 0) return;
    if (result.firstColumns < 0) result.firstColumns = columns;
    result.mostColumns = std::max(result.mostColumns, columns);
  };
  const auto start = std::chrono::steady_clock::now();
  road.Run(doc.GetFirstView(), true);
  WaitForTheRoad(road);
  result.seconds = Seconds(start);
  platform.afterTick = nullptr;
  result.ticks = platform.ticks;
  result.cpuTicks = platform.cpuTicks;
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
  {
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
      if (!engine->Running()) loop.quit();
    });
    look.start(20);
    if (engine->Running()) loop.exec();
  }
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

double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

// The marching ticks without the last, which finds the engine ended and
// loads every run whole: that is the end of the run, not a marching tick.
std::vector<double> MarchingTicks(const std::vector<double>& ticks) {
  return std::vector<double>(ticks.begin(), ticks.end() - (ticks.empty() ? 0 : 1));
}

double Longest(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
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
  // The built-in drawings, as the program loads them: the graph window's
  // layout takes its labels from them.
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  vel::builtin::DefineBuiltinComponents(library);
  vel::builtin::SetBuiltinNames(library);
  vel::builtin::RegisterBuiltinDrawingBuild();
  library.BuildBuiltinDrawings();
  int result = 0;
  {
    HeadlessWaveformTemplate layouts;
    HeadlessSchematicTemplate schematicTemplate;
    TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
    doc->SetupWorkingFiles((folder / "sine.qvs").string());

    constexpr int kRounds = 3;
    std::vector<double> plainSeconds, marchedSeconds, ratios;
    std::vector<double> wallTicks, cpuTicks;
    for (int round = 0; round < kRounds && result == 0; ++round) {
      const RoadRun marched = RunThroughTheRoad(*doc, platform, true);
      const RoadRun plainRun = RunThroughTheRoad(*doc, platform, false);
      std::printf("round %d: marching %.3f s, not marching %.3f s; %zu / %zu points; marching %s, "
                  "drawn trace %d -> %d columns while the engine ran\n",
                  round + 1, marched.seconds, plainRun.seconds, marched.points, plainRun.points,
                  marched.marchingStarted ? "started" : "NOT started", marched.firstColumns, marched.mostColumns);
      if (plainRun.points == 0 || marched.points == 0) {
        std::printf("marching bench: a run failed\n");
        result = 1;
        break;
      }
      if (!marched.marchingStarted || marched.firstColumns < 0 || marched.mostColumns <= marched.firstColumns) {
        std::printf("marching bench: nothing was drawn live; the figures would not measure marching\n");
        result = 1;
        break;
      }
      plainSeconds.push_back(plainRun.seconds);
      marchedSeconds.push_back(marched.seconds);
      ratios.push_back(marched.seconds / plainRun.seconds);
      const std::vector<double> wall = MarchingTicks(marched.ticks);
      const std::vector<double> cpu = MarchingTicks(marched.cpuTicks);
      wallTicks.insert(wallTicks.end(), wall.begin(), wall.end());
      cpuTicks.insert(cpuTicks.end(), cpu.begin(), cpu.end());
      std::printf("  closing tick (loads every run whole): %.2f ms wall\n",
                  marched.ticks.empty() ? 0.0 : marched.ticks.back());
    }
    const double alone = result == 0 ? EngineAlone(*doc, plain) : -1;
    if (result == 0) {
      const double wallMax = Longest(wallTicks), wallP99 = Percentile(wallTicks, 0.99);
      const double cpuMax = Longest(cpuTicks), cpuP99 = Percentile(cpuTicks, 0.99);
      std::printf("marching tick work over %d runs (%zu ticks, reading and drawing), goal < 20 ms each:\n",
                  kRounds, wallTicks.size());
      std::printf("  wall: longest %.2f ms, 99th percentile %.2f ms: %s\n", wallMax, wallP99,
                  wallMax < 20 && wallP99 < 20 ? "met" : "NOT met");
      std::printf("  thread CPU: longest %.2f ms, 99th percentile %.2f ms: %s\n", cpuMax, cpuP99,
                  cpuMax < 20 && cpuP99 < 20 ? "met" : "NOT met");
      const double ratio = Median(marchedSeconds) / Median(plainSeconds);
      std::printf("F5 to runs loaded, medians of %d interleaved runs: marching %.3f s, not marching %.3f s; "
                  "ratio %.3f (median of the rounds' ratios %.3f), goal <= 1.2: %s\n",
                  kRounds, Median(marchedSeconds), Median(plainSeconds), ratio, Median(ratios),
                  ratio <= 1.2 ? "met" : "NOT met");
      std::printf("engine alone, asked to march, no reader: %.3f s\n", alone);
    }
  }
  vel::InstallRunRoad(nullptr);
  InstallNetlisterMaker({});
  InstallMarchingDisplayLink(nullptr);
  std::filesystem::remove_all(folder);
  return result;
}
