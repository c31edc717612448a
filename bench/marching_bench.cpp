// Live waveforms on a long transient: the real engine writes about 10^6
// points (an RC driven by a sine, fixed 1 ns step) while the document,
// headless with one waveform view, reads and draws them on its 100 ms
// ticks. Printed beside their goals:
// - the share of the points the engine has written to its file that the
//   trace reaches after each marching tick, goal all of them (the file's
//   size counts them, so a reader that lags the engine shows here), and
//   beside it the share of the points the reader has stored;
// - the work of every tick while marching (reading and drawing), in wall
//   time and in the thread's CPU time: the longest and the 99th
//   percentile, goal under 20 ms each; with "Full scale marching x-axis"
//   on, and again with it off, where the axis grows with the run and its
//   last rescale redraws most of it; beside them the share of that work
//   the graph window's drawing takes (the rest reads the engine's file
//   and stores the points);
// - the wall time of F5 to loaded runs marching (a) over not marching
//   (b), run interleaved three times, medians, goal at most 1.2;
// - the engine alone with no reader, asked to march and not, so that a
//   missed ratio shows whether the engine's marching road or the front
//   end costs it;
// - the floor under a tick: a plain copy of the most points one tick
//   stored into fresh arrays on the same machine at the same time, which
//   no way of drawing can go below (a loaded machine's memory shows here).
//
// The RC is drawn on the schematic's page as a user draws it, with a test
// marker on its output, and netlisted by the program's netlister; the
// built-in drawings are loaded so that the graph window opens and draws
// the marked node's trace as in the program. The bench fails unless
// marching started and the drawn trace grew while the engine ran. Run in
// the Release build.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/engine_bench.h"
#include "builtin/components/builtin_definitions.h"
#include "builtin/symbols/builtin_drawings.h"
#include "dialogs/records/generator_data.h"
#include "document/document_links.h"
#include "document/document_windows_list.h"
#include "document/headless_view.h"
#include "document/marching_display_link.h"
#include "document/velmoranth_doc.h"
#include "engine/protocol/engine_frame.h"
#include "libraries/model_types.h"
#include "libraries/velmoranth_data_base.h"
#include "netlist/net_list.h"
#include "platform/qt/qt_run_platform.h"
#include "results/model/output_waveform_data.h"
#include "results/model/signal.h"
#include "results/model/waveform_owner.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/run/engine_link.h"
#include "simulation/run/marching_reader.h"
#include "simulation/run/run_road.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/schematic/test_marker.h"
#include "waveforms/document/headless_waveform_view.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/output_waveform_view_port.h"
#include "waveforms/document/waveform_graphics_manager.h"
#include "waveforms/document/schematic_graph_windows.h"
#include "waveforms/waveform_graph_hooks.h"

namespace {

constexpr double kStopTime = 1e-3;
constexpr double kStep = 1e-9;

using vel::testing::kCapacitorEntry;
using vel::testing::kGroundEntry;
using vel::testing::kResistorEntry;
constexpr int kSineSourceEntry = 24;

// A user's drawing on one page: parts from the built-in entries, wires
// from pin to pin, and the editor's clean-up afterwards.
class PageDrawing {
 public:
  explicit PageDrawing(TCSchematicManager& page) : page_(page) {}

  void Place(int entry, const std::string& designator, vel::Point at, const std::string& value, int turns = 0) {
    TCSchematicObjectData record = GetVelmoranthDataBase().BuiltinEntryAt(entry);
    record.LabelAt(3).text = designator;
    if (!value.empty()) record.LabelAt(2).text = value;
    // A placed source carries its generator record.
    if (record.IsIndependentSource() && !record.sourceData) record.sourceData = std::make_unique<TCGeneratorData>();
    auto object = std::make_unique<TCSchematicObject>();
    if (!object->CreateFromRecord(nullptr, record, page_.GetZoom())) {
      throw std::runtime_error(designator + " was not made");
    }
    for (int i = 0; i < turns; ++i) object->Rotate();
    object->DrawWithParts(nullptr, at.x, at.y, false);
    parts_[designator] = &page_.AppendObject(std::move(object));
  }
  vel::Point End(const std::string& designator, size_t pin) const {
    return vel::RectCentre(parts_.at(designator)->GetPinRect(pin));
  }
  void Wire(const std::vector<vel::Point>& points) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      if (page_.AddWire(nullptr, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y) == nullptr) {
        throw std::runtime_error("a wire was not drawn");
      }
    }
  }
  void Finish() {
    page_.JoinAllWires();
    page_.SplitAllWires();
    page_.PropagateAllWireNames();
  }
  void NameNetAt(vel::Point at, const std::string& name) {
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      TCSchematicObject& wire = page_.GetObjectAt(i);
      if (!wire.IsWire()) continue;
      for (size_t end = 0; end < 2; ++end) {
        if (vel::RectsMeet(vel::WireEndRect(wire, end), vel::Rect(at.x, at.y, at.x + 1, at.y + 1))) {
          wire.namedWire = 1;
          wire.record.LabelAt(vel::kWireNetLabel).text = name;
        }
      }
    }
    page_.PropagateAllWireNames();
  }

 private:
  TCSchematicManager& page_;
  std::map<std::string, TCSchematicObject*> parts_;
};

// V1 (a 1 V, 2 kHz sine) into R1 (1k), C1 (100n) to ground; net "out"
// carries a test marker, so the graph shows its trace.
void DrawSineRc(TCSchematicManager& page) {
  PageDrawing drawing(page);
  drawing.Place(kSineSourceEntry, "V1", {64, 160}, "SIN(0 1 2k)");
  drawing.Place(kResistorEntry, "R1", {160, 96}, "1k");
  drawing.Place(kCapacitorEntry, "C1", {320, 160}, "100n", 1);
  drawing.Place(kGroundEntry, "G1", {64, 320}, "");
  drawing.Place(kGroundEntry, "G2", {320, 320}, "");
  const vel::Point node(drawing.End("C1", 0).x, drawing.End("R1", 1).y);
  drawing.Wire({drawing.End("R1", 1), node, drawing.End("C1", 0)});
  drawing.Wire({drawing.End("V1", 0), {drawing.End("V1", 0).x, drawing.End("R1", 0).y}, drawing.End("R1", 0)});
  drawing.Wire({drawing.End("V1", 1), drawing.End("G1", 0)});
  drawing.Wire({drawing.End("C1", 1), drawing.End("G2", 0)});
  drawing.Finish();
  drawing.NameNetAt(node, "out");
  vel::testing::PlaceTestMarkerOn(page, node);
  drawing.Finish();
}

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
        const size_t drawsBefore = owner_.drawMs != nullptr ? owner_.drawMs->size() : 0;
        // The bench's own look at the engine's file is no part of the tick.
        if (owner_.beforeTick) owner_.beforeTick();
        const double cpuBefore = ThreadCpuMs();
        clock.start();
        tick();
        owner_.ticks.push_back(double(clock.nsecsElapsed()) / 1e6);
        owner_.cpuTicks.push_back(ThreadCpuMs() - cpuBefore);
        double drawn = 0;
        for (size_t k = drawsBefore; owner_.drawMs != nullptr && k < owner_.drawMs->size(); ++k) {
          drawn += (*owner_.drawMs)[k];
        }
        owner_.drawTicks.push_back(drawn);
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
  std::vector<double> drawTicks;  // of those, in the graph window's drawing
  std::vector<double>* drawMs = nullptr;  // the timed display link's calls
  std::function<void()> beforeTick;  // outside the timed part of the tick
  std::function<void()> afterTick;

 private:
  vel::QtRunPlatform platform_;
};

// The graph window's part of each tick, timed: the marching display the
// program's link finds is handed back wrapped, so that the drawing's share
// of a tick shows beside what reading the file costs. A wrapper whose
// window has gone does nothing and is dropped at the next look-up, which
// the reader's link to it then reads as gone, as it would the window.
class TimedDisplay final : public TCMarchingDisplay {
 public:
  TimedDisplay(TCMarchingDisplay& display, std::vector<double>& drawMs) : display_(&display), drawMs_(drawMs) {}
  void BeginMarchingWaveforms(int marchingRunNumber, int plotType) override {
    Timed([&](TCMarchingDisplay& d) { d.BeginMarchingWaveforms(marchingRunNumber, plotType); });
  }
  void AdvanceMarchingWaveforms(int runIndex, int plotType, double xEnd) override {
    Timed([&](TCMarchingDisplay& d) { d.AdvanceMarchingWaveforms(runIndex, plotType, xEnd); });
  }
  void CatchUpMarchingWaveforms(int runIndex, int plotType) override {
    Timed([&](TCMarchingDisplay& d) { d.CatchUpMarchingWaveforms(runIndex, plotType); });
  }
  TCMarchingDisplay* Wrapped() const { return display_.Get(); }

 private:
  template <class Call>
  void Timed(Call&& call) {
    TCMarchingDisplay* display = display_.Get();
    if (display == nullptr) return;
    const double before = TimedTicksPlatform::ThreadCpuMs();
    call(*display);
    drawMs_.push_back(TimedTicksPlatform::ThreadCpuMs() - before);
  }
  TCWeakLink<TCMarchingDisplay> display_;
  std::vector<double>& drawMs_;
};

class TimedDisplayLink final : public TCMarchingDisplayLink {
 public:
  explicit TimedDisplayLink(TCMarchingDisplayLink& link) : link_(link) {}
  TCMarchingDisplay* FindMarchingDisplay(TCVelmoranthDoc& doc, bool mayOpen,
                                         const std::vector<TCTestPointData>& testPoints) override {
    std::erase_if(wrapped_, [](const std::unique_ptr<TimedDisplay>& wrapped) { return !wrapped->Wrapped(); });
    TCMarchingDisplay* display = link_.FindMarchingDisplay(doc, mayOpen, testPoints);
    if (display == nullptr) return nullptr;
    for (const auto& wrapped : wrapped_) {
      if (wrapped->Wrapped() == display) return wrapped.get();
    }
    wrapped_.push_back(std::make_unique<TimedDisplay>(*display, drawMs));
    return wrapped_.back().get();
  }
  void MarchingSignalsKnown(TCVelmoranthDoc& doc, int plotType) override { link_.MarchingSignalsKnown(doc, plotType); }

  std::vector<double> drawMs;  // thread CPU ms of each call into a graph window

 private:
  TCMarchingDisplayLink& link_;
  std::vector<std::unique_ptr<TimedDisplay>> wrapped_;
};

struct RoadRun {
  double seconds = -1;
  std::vector<double> ticks;
  std::vector<double> cpuTicks;
  std::vector<double> drawTicks;  // thread CPU ms of each tick spent drawing
  size_t points = 0;
  bool marchingStarted = false;
  int32_t firstColumns = -1;  // the drawn trace's width when first seen while the engine ran
  int32_t mostColumns = -1;   // and its widest while the engine ran
  std::vector<size_t> pointsAtTick;  // the run's stored points after each tick
  std::vector<double> drawnShares;   // per marching tick: points drawn over points stored
  std::vector<double> writtenShares; // per marching tick: points drawn over points the engine wrote
};

// Counts the transient points the engine has written to its binary
// output file, from the file's size: the transient plot's header gives
// where its values start and how many doubles a point holds.
class WrittenPoints {
 public:
  explicit WrittenPoints(std::string path) : path_(std::move(path)) {}

  // -1 until the transient's header is in the file.
  int64_t Count() {
    std::error_code error;
    const auto size = std::filesystem::file_size(path_, error);
    if (error) return -1;
    if (dataStart_ < 0 && !ReadHeader()) return -1;
    return size <= uint64_t(dataStart_) ? 0 : int64_t((size - uint64_t(dataStart_)) / uint64_t(pointBytes_));
  }

 private:
  bool ReadHeader() {
    std::ifstream file(path_, std::ios::binary);
    std::string head(1 << 20, '\0');
    file.read(head.data(), std::streamsize(head.size()));
    head.resize(size_t(file.gcount()));
    const size_t plot = head.find("Plotname: Transient");
    if (plot == std::string::npos) return false;
    const size_t flags = head.find("Flags:", plot);
    const size_t variables = head.find("No. Variables:", plot);
    const size_t values = head.find("Binary:\n", plot);
    if (flags == std::string::npos || variables == std::string::npos || values == std::string::npos) return false;
    const int count = std::atoi(head.c_str() + variables + std::strlen("No. Variables:"));
    if (count <= 0) return false;
    const bool complex = head.compare(flags, std::strlen("Flags: complex"), "Flags: complex") == 0;
    pointBytes_ = int64_t(count) * (complex ? 16 : 8);
    dataStart_ = int64_t(values + std::strlen("Binary:\n"));
    return true;
  }

  std::string path_;
  int64_t dataStart_ = -1;
  int64_t pointBytes_ = 8;
};

// The trace's last drawn point over `written`, the points the engine had
// written when the tick began; -1 when either is not known yet.
double WrittenShare(const TCOutputWaveformData* run, int64_t written) {
  if (run == nullptr || !run->HasRecord(3) || run->Records[3].Signals.empty()) return -1;
  const TCSignal& x = run->Records[3].Signals[0];
  if (x.PointIndex.empty()) return -1;
  const int32_t last = *std::max_element(x.PointIndex.begin(), x.PointIndex.end());
  if (last < 0 || written <= 0) return -1;
  return double(last + 1) / double(written);
}

// The share of the run's stored points the graph's trace reaches: the
// x signal's table of the last point drawn at each pixel column, over the
// points stored. -1 when nothing is stored or drawn yet.
double DrawnShare(const TCOutputWaveformData* run) {
  if (run == nullptr || !run->HasRecord(3) || run->Records[3].Signals.empty()) return -1;
  const TCSignal& x = run->Records[3].Signals[0];
  const size_t stored = x.Values.values.size();
  if (stored == 0 || x.PointIndex.empty()) return -1;
  const int32_t last = *std::max_element(x.PointIndex.begin(), x.PointIndex.end());
  return last < 0 ? -1 : double(last + 1) / double(stored);
}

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

// F5 to loaded runs, marching or not; with `fullScale` off the x axis
// grows with the run and is rescaled late in it, over most of its points.
RoadRun RunThroughTheRoad(TCVelmoranthDoc& doc, TimedTicksPlatform& platform, bool marching, bool fullScale = true) {
  TCAnalysisSetup& setup = *doc.GetAnalysisSetup();
  setup.Transient.Sweep.Enabled = 1;
  setup.Transient.Sweep.Start = 0;
  setup.Transient.Sweep.Stop = kStopTime;
  setup.Transient.MaxStep = kStep;
  setup.Transient.MarchingWaveforms = marching ? 1 : 0;
  setup.Transient.FullScaleMarching = fullScale ? 1 : 0;
  auto& road = static_cast<vel::TCRunRoad&>(*doc.GetRunner());
  platform.ticks.clear();
  platform.cpuTicks.clear();
  platform.drawTicks.clear();
  RoadRun result;
  std::unique_ptr<WrittenPoints> written;
  int64_t writtenAtTick = -1;
  // The points written when a tick begins are those it can read: what the
  // engine adds while the tick reads and draws is the next tick's.
  platform.beforeTick = [&] {
    if (!written && !road.Marching().MarchingPath().empty()) {
      written = std::make_unique<WrittenPoints>(road.Marching().MarchingPath());
    }
    writtenAtTick = written ? written->Count() : -1;
  };
  platform.afterTick = [&] {
    const TCOutputWaveformData* run = doc.Data().m_runs.GetRun(0);
    const bool hasPoints = run != nullptr && run->HasRecord(3) && !run->Records[3].Signals.empty();
    result.pointsAtTick.push_back(hasPoints ? run->Records[3].Signals[0].Values.values.size() : 0);
    if (!road.HasLiveEngine()) return;
    result.marchingStarted = result.marchingStarted || (run != nullptr && run->MarchingStarted != 0);
    if (!result.marchingStarted) return;
    if (const double share = DrawnShare(run); share >= 0) result.drawnShares.push_back(share);
    if (const double share = WrittenShare(run, writtenAtTick); share >= 0) result.writtenShares.push_back(share);
    const int32_t columns = DrawnColumns(doc);
    if (columns < 0) return;
    if (result.firstColumns < 0) result.firstColumns = columns;
    result.mostColumns = std::max(result.mostColumns, columns);
  };
  const auto start = std::chrono::steady_clock::now();
  road.Run(doc.GetFirstView(), true);
  // The thread sleeps in the event loop until a timer or the engine wakes it.
  vel::bench::WaitForTheRoad(road, 100);
  result.seconds = vel::bench::SecondsSince(start);
  platform.beforeTick = nullptr;
  platform.afterTick = nullptr;
  result.ticks = platform.ticks;
  result.cpuTicks = platform.cpuTicks;
  result.drawTicks = platform.drawTicks;
  const TCOutputWaveformData* run = doc.Data().m_runs.GetRun(0);
  if (run != nullptr && run->HasRecord(3) && !run->Records[3].Signals.empty()) {
    result.points = run->Records[3].Signals[0].Values.values.size();
  }
  return result;
}

// The engine on its own, asked to march or not, with nobody reading its
// file: the engine's own marching road beside its streaming one.
double EngineAlone(TCVelmoranthDoc& doc, vel::QtRunPlatform& platform, bool marching) {
  vel::EngineLink link(platform, [](const vel::engine::Frame&) {});
  std::string reason;
  if (!link.Open(doc.GetEngineMessageName(), &reason)) return -1;
  link.Post({vel::engine::kCommandStart, 0});
  if (marching) link.Post({vel::engine::kCommandMarching, 1});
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
  const double seconds = vel::bench::SecondsSince(start);
  link.Close();
  return engine->End().exitCode == 0 ? seconds : -1;
}

// The `count` longest marching ticks of a run by thread CPU, with where
// in the run they came: what to look at when the longest misses its goal.
void PrintLongestTicks(const RoadRun& run, size_t count) {
  const size_t marching = run.cpuTicks.empty() ? 0 : run.cpuTicks.size() - 1;
  std::vector<size_t> order(marching);
  for (size_t i = 0; i < marching; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return run.cpuTicks[a] > run.cpuTicks[b]; });
  order.resize(std::min(order.size(), count));
  for (size_t i : order) {
    const size_t before = i > 0 && i - 1 < run.pointsAtTick.size() ? run.pointsAtTick[i - 1] : 0;
    const size_t after = i < run.pointsAtTick.size() ? run.pointsAtTick[i] : 0;
    std::printf("  long tick %zu of %zu: %.2f ms CPU, %.2f ms wall; points stored %zu -> %zu\n", i + 1, marching,
                run.cpuTicks[i], run.ticks[i], before, after);
  }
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

// The longest and the 99th percentile tick, by wall and thread CPU time,
// beside the goal.
void PrintTickFigures(const char* what, int rounds, const std::vector<double>& wallTicks,
                      const std::vector<double>& cpuTicks, const std::vector<double>& drawTicks) {
  const double wallMax = Longest(wallTicks), wallP99 = Percentile(wallTicks, 0.99);
  const double cpuMax = Longest(cpuTicks), cpuP99 = Percentile(cpuTicks, 0.99);
  std::printf("%s over %d runs (%zu ticks, reading and drawing), goal < 20 ms each:\n", what, rounds,
              wallTicks.size());
  std::printf("  wall: longest %.2f ms, 99th percentile %.2f ms: %s\n", wallMax, wallP99,
              wallMax < 20 && wallP99 < 20 ? "met" : "NOT met");
  std::printf("  thread CPU: longest %.2f ms, 99th percentile %.2f ms: %s\n", cpuMax, cpuP99,
              cpuMax < 20 && cpuP99 < 20 ? "met" : "NOT met");
  // Where the work goes: the graph window's drawing against the rest of
  // the tick (reading the engine's file and storing the points).
  double cpuSum = 0, drawSum = 0;
  for (double t : cpuTicks) cpuSum += t;
  for (double t : drawTicks) drawSum += t;
  std::printf("  of the thread CPU, drawing the graphs: %.1f %% (longest drawing part of a tick %.2f ms, "
              "99th percentile %.2f ms); reading and storing the points: the rest\n",
              cpuSum > 0 ? 100.0 * drawSum / cpuSum : 0.0, Longest(drawTicks), Percentile(drawTicks, 0.99));
}

// What this machine takes, now, to copy `rows` points
// (`columns` values each, rows into columns, as the reader stores them)
// into fresh arrays of the run's size: the floor under any tick's reading,
// whatever it draws. The longest and the median of `ticks` copies, in the
// thread's CPU ms.
std::pair<double, double> TickCopyFloor(size_t rows, size_t columns, int ticks) {
  std::vector<double> file(rows * columns * size_t(ticks));
  for (size_t i = 0; i < file.size(); ++i) file[i] = double(i) * 1e-9;
  std::vector<std::vector<double>> stored(columns);
  for (std::vector<double>& column : stored) column.reserve(rows * size_t(ticks));
  std::vector<double> times;
  for (int t = 0; t < ticks; ++t) {
    const double before = TimedTicksPlatform::ThreadCpuMs();
    const double* row = file.data() + size_t(t) * rows * columns;
    for (size_t r = 0; r < rows; ++r, row += columns) {
      for (size_t c = 0; c < columns; ++c) stored[c].push_back(row[c]);
    }
    times.push_back(TimedTicksPlatform::ThreadCpuMs() - before);
  }
  return {Longest(times), Median(times)};
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TimedTicksPlatform platform;
  vel::QtRunPlatform plain;
  vel::bench::EngineBenchSetting setting("marching-bench", platform);
  vel::InstallWaveformGraphs();
  vel::InstallSchematicGraphWindows();
  TCMarchingDisplayLink* programLink = GetMarchingDisplayLink();
  if (programLink == nullptr) {
    std::printf("marching bench: the graph windows installed no marching link\n");
    return 1;
  }
  TimedDisplayLink timedLink(*programLink);
  InstallMarchingDisplayLink(&timedLink);
  platform.drawMs = &timedLink.drawMs;
  // Drawn parts name their device quantities and are netlisted as in the
  // program.
  RegisterSchematicCoreClasses();
  InstallDeviceQuantityNames();
  InstallDocumentNetlister();
  vel::GraphicSettings graphics = vel::GetGraphicSettings();
  graphics.draw.placeOnGrid = 0;
  vel::SetGraphicSettings(graphics);
  TCVelmoranthGlobalData& global = GetVelmoranthGlobalData();
  global.AnalysisSetup.SpiceOptions.BuildDefaultOptions();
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
    doc->SetupWorkingFiles(setting.File("sine rc.qvs"));
    doc->GetAnalysisSetup()->AC.Sweep.Enabled = 0;
    doc->GetAnalysisSetup()->DC.OperatingPoint = 0;
    TCSchematicManager& page = *doc->GetManagers().front();
    page.SetZoom(1.0f);
    DrawSineRc(page);

    constexpr int kRounds = 3;
    std::vector<double> plainSeconds, marchedSeconds, ratios;
    std::vector<double> wallTicks, cpuTicks, drawTicks;
    std::vector<double> shares;  // of the points stored, drawn after each marching tick
    std::vector<double> writtenShares;  // of the points written, drawn after each marching tick
    size_t mostInATick = 0;  // the most points one marching tick stored
    const auto noteMostInATick = [&](const RoadRun& run) {
      for (size_t i = 1; i + 1 < run.pointsAtTick.size(); ++i) {
        if (run.pointsAtTick[i] > run.pointsAtTick[i - 1])
          mostInATick = std::max(mostInATick, run.pointsAtTick[i] - run.pointsAtTick[i - 1]);
      }
    };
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
      const std::vector<double> draw = MarchingTicks(marched.drawTicks);
      wallTicks.insert(wallTicks.end(), wall.begin(), wall.end());
      cpuTicks.insert(cpuTicks.end(), cpu.begin(), cpu.end());
      drawTicks.insert(drawTicks.end(), draw.begin(), draw.end());
      std::printf("  closing tick (loads every run whole): %.2f ms wall\n",
                  marched.ticks.empty() ? 0.0 : marched.ticks.back());
      PrintLongestTicks(marched, 3);
      if (round == 0) {
        std::printf("  points drawn over points written, tick by tick:");
        for (double share : marched.writtenShares) std::printf(" %.3f", share);
        std::printf("\n");
      }
      noteMostInATick(marched);
      shares.insert(shares.end(), marched.drawnShares.begin(), marched.drawnShares.end());
      writtenShares.insert(writtenShares.end(), marched.writtenShares.begin(), marched.writtenShares.end());
    }
    // Without "Full scale marching x-axis" the axis grows geometrically:
    // its last rescale comes when most of the run is stored.
    std::vector<double> lateWallTicks, lateCpuTicks, lateDrawTicks;
    for (int round = 0; round < kRounds && result == 0; ++round) {
      const RoadRun marched = RunThroughTheRoad(*doc, platform, true, false);
      std::printf("round %d, x axis growing with the run: marching %.3f s; %zu points; marching %s\n", round + 1,
                  marched.seconds, marched.points, marched.marchingStarted ? "started" : "NOT started");
      if (marched.points == 0 || !marched.marchingStarted) {
        std::printf("marching bench: the run without full scale failed or did not march\n");
        result = 1;
        break;
      }
      const std::vector<double> wall = MarchingTicks(marched.ticks);
      const std::vector<double> cpu = MarchingTicks(marched.cpuTicks);
      const std::vector<double> draw = MarchingTicks(marched.drawTicks);
      lateWallTicks.insert(lateWallTicks.end(), wall.begin(), wall.end());
      lateCpuTicks.insert(lateCpuTicks.end(), cpu.begin(), cpu.end());
      lateDrawTicks.insert(lateDrawTicks.end(), draw.begin(), draw.end());
      PrintLongestTicks(marched, 3);
      shares.insert(shares.end(), marched.drawnShares.begin(), marched.drawnShares.end());
      writtenShares.insert(writtenShares.end(), marched.writtenShares.begin(), marched.writtenShares.end());
    }
    // The engine alone, marching and not, interleaved as the runs above.
    std::vector<double> aloneMarching, aloneStreaming;
    for (int round = 0; round < kRounds && result == 0; ++round) {
      aloneMarching.push_back(EngineAlone(*doc, plain, true));
      aloneStreaming.push_back(EngineAlone(*doc, plain, false));
    }
    const TCOutputWaveformData* lastRun = doc->Data().m_runs.GetRun(0);
    const size_t columns =
        lastRun != nullptr && lastRun->HasRecord(3) ? lastRun->Records[3].Signals.size() : size_t(0);
    if (result == 0) {
      const double leastWritten =
          writtenShares.empty() ? 0 : *std::min_element(writtenShares.begin(), writtenShares.end());
      std::printf("points drawn at each marching tick over points the engine wrote (%zu ticks), goal all: "
                  "least %.4f, median %.4f: %s\n",
                  writtenShares.size(), leastWritten, Median(writtenShares),
                  !writtenShares.empty() && leastWritten >= 1.0 ? "met" : "NOT met");
      const double least = shares.empty() ? 0 : *std::min_element(shares.begin(), shares.end());
      std::printf("points drawn at each marching tick over points the reader stored (%zu ticks): least %.4f, "
                  "median %.4f\n",
                  shares.size(), least, Median(shares));
      PrintTickFigures("marching tick work, full scale x axis", kRounds, wallTicks, cpuTicks, drawTicks);
      PrintTickFigures("marching tick work, x axis growing with the run", kRounds, lateWallTicks, lateCpuTicks,
                       lateDrawTicks);
      const double ratio = Median(marchedSeconds) / Median(plainSeconds);
      std::printf("F5 to runs loaded, medians of %d interleaved runs: marching %.3f s, not marching %.3f s; "
                  "ratio %.3f (median of the rounds' ratios %.3f), goal <= 1.2: %s\n",
                  kRounds, Median(marchedSeconds), Median(plainSeconds), ratio, Median(ratios),
                  ratio <= 1.2 ? "met" : "NOT met");
      const auto failed = [](const std::vector<double>& seconds) {
        return seconds.empty() || *std::min_element(seconds.begin(), seconds.end()) < 0;
      };
      const double alone = Median(aloneMarching), streaming = Median(aloneStreaming);
      if (failed(aloneMarching) || failed(aloneStreaming)) {
        std::printf("engine alone: a run failed; no figure\n");
      } else {
        std::printf("engine alone, no reader, medians of %d interleaved runs: asked to march %.3f s, not "
                    "marching %.3f s; ratio %.3f (what the engine's own marching road costs of the ratio above)\n",
                    kRounds, alone, streaming, alone / streaming);
      }
      if (columns > 0 && mostInATick > 0) {
        const auto [longest, median] = TickCopyFloor(mostInATick, columns, 40);
        std::printf("floor: a plain copy of the most points one tick stored (%zu of %zu values) into fresh "
                    "arrays, 40 times: longest %.2f ms, median %.2f ms thread CPU\n",
                    mostInATick, columns, longest, median);
      }
    }
  }
  InstallMarchingDisplayLink(nullptr);
  SetDeviceQuantityNamesFunction(nullptr);
  return result;
}
