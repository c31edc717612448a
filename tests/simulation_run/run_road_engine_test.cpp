// F5 on circuits drawn through the document core, with the real engine
// program and ngspice, in a folder whose name holds blanks, "$", ";" and a
// non-ASCII letter: the values loaded and shown on the page are the
// circuit's analytic ones.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
#include <optional>

#include "document/headless_view.h"
#include "document/marching_display_link.h"
#include "document/result_graphs_link.h"
#include "document/velmoranth_doc.h"
#include "libraries/model_types.h"
#include "netlist/net_list.h"
#include "platform/qt/qt_run_platform.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_record.h"
#include "schematic/graph_waveform_hooks.h"
#include "schematic/records/graph_trace_source.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "simulation/run/run_road.h"
#include "simulation/run/run_texts.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/test_marker.h"
#include "tests/simulation_run/drawn_engine_fixture.h"
#include "tests/simulation_run/marching_graph_windows.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"
#include "waveforms/document/headless_waveform_view.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/output_waveform_view_port.h"
#include "waveforms/document/schematic_graph_windows.h"
#include "waveforms/document/waveform_graphics_manager.h"
#include "waveforms/waveform_graph_hooks.h"

namespace {

using namespace vel::testing;
using vel::Point;

constexpr int kPulseEntry = 25;

class EngineRunRoadTest : public DrawnSchematicEngineTest {
 protected:
  EngineRunRoadTest() : DrawnSchematicEngineTest("circuit.qvs", kFolderName) {}

  static constexpr const char* kFolderName = "a b $HOME;x é";

  // A 1 V step (AC 1) into R1 (1k), C1 (1u) to ground; net "out".
  void DrawRc() {
    Place(kPulseEntry, "V1", {64, 160}, "PULSE(0 1 0 1n 1n 1 2) AC 1").record.sourceData->dc.acText = "1";
    Place(kResistorEntry, "R1", {160, 96}, "1k");
    Place(kCapacitorEntry, "C1", {320, 160}, "1u", 1);
    Place(kGroundEntry, "G1", {64, 320}, "");
    Place(kGroundEntry, "G2", {320, 320}, "");
    const Point node(End("C1", 0).x, End("R1", 1).y);
    Wire({End("R1", 1), node, End("C1", 0)});
    Wire({End("V1", 0), {End("V1", 0).x, End("R1", 0).y}, End("R1", 0)});
    Wire({End("V1", 1), End("G1", 0)});
    Wire({End("C1", 1), End("G2", 0)});
    Finish();
    NameNetAt(node, "out");
  }

  // F5, then the event loop until the run has finished.
  void RunToTheEnd() {
    vel::TCRunRoad& road = static_cast<vel::TCRunRoad&>(*doc_->GetRunner());
    road.Run(doc_->GetFirstView(), true);
    ASSERT_TRUE(road.IsRunActive()) << ::testing::PrintToString(LogTexts());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (road.IsRunActive() && std::chrono::steady_clock::now() < deadline) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ASSERT_FALSE(road.IsRunActive());
    // The opening went out before anything else: start first.
    ASSERT_FALSE(road.Link().Sent().empty());
    EXPECT_EQ(road.Link().Sent().front().code, vel::engine::kCommandStart);
  }
  // The signal `name` (any letter case) of the run's record of `plotType`.
  const TCSignal* Signal(int plotType, const std::string& name) {
    TCOutputWaveformData* run = doc_->Data().m_runs.GetRun(0);
    if (run == nullptr) return nullptr;
    const int index = run->FindRecord(plotType);
    if (index < 0) return nullptr;
    for (const TCSignal& signal : run->Records[size_t(index)].Signals) {
      std::string lower = signal.Name;
      for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
      if (lower == name) return &signal;
    }
    return nullptr;
  }

  std::string SignalNames(int plotType) {
    std::string names;
    TCOutputWaveformData* run = doc_->Data().m_runs.GetRun(0);
    const int index = run != nullptr ? run->FindRecord(plotType) : -1;
    if (index < 0) return names;
    for (const TCSignal& signal : run->Records[size_t(index)].Signals) names += signal.Name + " ";
    return names;
  }
};

TEST_F(EngineRunRoadTest, TheDividersOperatingPointIsLoadedAndShownOnThePage) {
  DrawDivider();
  RunToTheEnd();
  EXPECT_TRUE(Logged("Status", "Simulation Complete")) << ::testing::PrintToString(LogTexts());
  EXPECT_TRUE(Logged("Status", "Data loaded successfully")) << ::testing::PrintToString(LogTexts());
  EXPECT_TRUE(std::filesystem::exists(folder_.Path() / kFolderName / "circuit.out"));
  const TCSignal* out = Signal(13, "out");
  ASSERT_NE(out, nullptr);
  ASSERT_FALSE(out->Values.values.empty());
  EXPECT_NEAR(out->Values.values.front(), 7.5, 1e-9);
  const TCSignal* current = Signal(13, "v1[i]");  // the branch current, I(V1)
  ASSERT_NE(current, nullptr) << SignalNames(13);
  ASSERT_FALSE(current->Values.values.empty());
  EXPECT_NEAR(current->Values.values.front(), -2.5e-3, 1e-12);
  // The page's wire of net "out" reads its voltage.
  bool shown = false;
  for (size_t i = 0; i < page_->GetObjectCount(); ++i) {
    TCSchematicObject& wire = page_->GetObjectAt(i);
    if (wire.IsWire() && wire.record.LabelAt(vel::kWireNetLabel).text == "out") {
      shown = shown || wire.record.LabelAt(vel::kWireValueLabel).text == "7.5v";
    }
  }
  EXPECT_TRUE(shown);
}

TEST_F(EngineRunRoadTest, TheRcStepAndCornerAreTheTextbookValues) {
  DrawRc();
  TCAnalysisSetup& setup = *doc_->GetAnalysisSetup();
  setup.DC.OperatingPoint = 0;
  setup.Transient.Sweep.Enabled = 1;
  setup.Transient.Sweep.Start = 0;
  setup.Transient.Sweep.Stop = 2e-3;
  setup.Transient.MaxStep = 10e-6;
  const double corner = 1.0 / (2 * std::numbers::pi * 1e3 * 1e-6);
  setup.AC.Sweep = TCSweepData{corner, corner, 1, TCSweepData::kLinear, 1};
  RunToTheEnd();
  EXPECT_TRUE(Logged("Status", "Data loaded successfully")) << ::testing::PrintToString(LogTexts());
  const TCSignal* time = Signal(3, "time");
  const TCSignal* tran = Signal(3, "out");
  ASSERT_NE(time, nullptr);
  ASSERT_NE(tran, nullptr);
  // v(out) at one time constant, interpolated between the points around it.
  const std::vector<double>& t = time->Values.values;
  const std::vector<double>& v = tran->Values.values;
  ASSERT_EQ(t.size(), v.size());
  std::optional<double> atTau;
  for (size_t i = 1; i < t.size(); ++i) {
    if (t[i - 1] <= 1e-3 && t[i] >= 1e-3) {
      atTau = v[i - 1] + (v[i] - v[i - 1]) * (1e-3 - t[i - 1]) / (t[i] - t[i - 1]);
      break;
    }
  }
  ASSERT_TRUE(atTau.has_value());
  EXPECT_NEAR(*atTau, 1 - std::exp(-1.0), 1e-3);  // 0.6321 V
  const TCSignal* ac = Signal(1, "out");
  ASSERT_NE(ac, nullptr);
  ASSERT_FALSE(ac->Values.values.empty());
  ASSERT_FALSE(ac->Values2.values.empty());
  const double magnitude = ac->PolarForm != 0
                               ? ac->Values.values[0]
                               : std::abs(std::complex<double>(ac->Values.values[0], ac->Values2.values[0]));
  EXPECT_NEAR(20 * std::log10(magnitude), -3.0103, 1e-3);
}

// The whole road: the drawn RC, F5, the engine, the results loaded, and
// the schematic's waveform window opened with the transient graph drawn.
TEST_F(EngineRunRoadTest, AfterF5TheWaveformWindowShowsTheTransientGraph) {
  // The graph windows and the options are put back however the test ends.
  struct ScopedEngineGraphWindows {
    ScopedEngineGraphWindows() : previous(GetResultGraphsLink()), saved(General()) {
      vel::InstallSchematicGraphWindows();
    }
    ~ScopedEngineGraphWindows() {
      InstallResultGraphsLink(previous);
      General() = saved;
    }
    static TCProgramOptionsGeneral& General() { return GetVelmoranthGlobalData().ProgramOptions.General; }
    TCResultGraphsLink* previous;
    TCProgramOptionsGeneral saved;
  };
  HeadlessWaveformTemplate layouts;
  ScopedEngineGraphWindows windows;
  TCProgramOptionsGeneral& general = ScopedEngineGraphWindows::General();
  general.AutoDisplayGraphs = 1;
  general.AlwaysUseGraphDefaults = 0;
  DrawRc();
  TCAnalysisSetup& setup = *doc_->GetAnalysisSetup();
  setup.DC.OperatingPoint = 0;
  setup.Transient.Sweep.Enabled = 1;
  setup.Transient.Sweep.Start = 0;
  setup.Transient.Sweep.Stop = 2e-3;
  setup.Transient.MaxStep = 10e-6;
  RunToTheEnd();
  EXPECT_TRUE(Logged("Status", "Data loaded successfully")) << ::testing::PrintToString(LogTexts());
  TCOutputWaveformDoc* graphs =
      dynamic_cast<TCOutputWaveformDoc*>(doc_->WindowsList().FindDocument(doc_->Data().m_graphPath));
  ASSERT_NE(graphs, nullptr) << "the run opened the schematic's waveform window";
  ASSERT_EQ(layouts.Documents().size(), 1u);
  EXPECT_EQ(graphs->GetOwnerDocument(), doc_);
  ASSERT_EQ(graphs->CountViews(), 1u);
  TCOutputWaveformViewPort& view = *graphs->GetFirstView();
  EXPECT_EQ(view.GetPlotType(), 3);
  ASSERT_NE(view.GetPage(), nullptr);
  ASSERT_EQ(view.GetPage()->GetObjectCount(), 1u);
  const TCSchematicObject& graph = view.GetPage()->GetObjectAt(0);
  EXPECT_EQ(graph.objectKind, 2) << "a graph";
  EXPECT_GE(static_cast<HeadlessWaveformView&>(view).ActivateCount(), 1) << "brought forward";
  graphs->OnCloseDocument();
  EXPECT_TRUE(std::filesystem::exists(doc_->Data().m_graphPath)) << "the layout is kept";
}

class MarchingEngineTest : public EngineRunRoadTest {
 protected:
  // The RC step over 5 ms, marching as asked; the engine waits `waitMs`
  // after each point (the wait-time option) so that a run lasts over
  // several ticks.
  void SetUpRc(bool marching, int waitMs) {
    DrawRc();
    TCAnalysisSetup& setup = *doc_->GetAnalysisSetup();
    setup.DC.OperatingPoint = 0;
    setup.Transient.Sweep.Enabled = 1;
    setup.Transient.Sweep.Start = 0;
    setup.Transient.Sweep.Stop = 5e-3;
    setup.Transient.MaxStep = 10e-6;
    setup.Transient.MarchingWaveforms = marching ? 1 : 0;
    setup.Transient.FullScaleMarching = 1;
    SetStepWait(waitMs);
  }
  // How long the engine waits at each step (an unmarched run drops it).
  void SetStepWait(int waitMs) {
    for (TCSpiceOptionsData& option : doc_->GetAnalysisSetup()->SpiceOptions.ValueOptions) {
      if (option.Name != "simwaittime") continue;
      option.Value = waitMs;
      option.Include = waitMs > 0 ? 1 : 0;
    }
  }
  vel::TCRunRoad& Road() { return static_cast<vel::TCRunRoad&>(*doc_->GetRunner()); }
  // v(out) at time t, between the loaded points around it.
  std::optional<double> VoltsAt(int run, double t) {
    const TCOutputWaveformData* data = doc_->Data().m_runs.GetRun(run);
    if (data == nullptr) return std::nullopt;
    const std::vector<TCSignal>& signals = data->Records[3].Signals;
    const TCSignal* out = nullptr;
    for (const TCSignal& signal : signals) {
      if (signal.Name == "out" || signal.Name == "v(out)") out = &signal;
    }
    if (signals.empty() || out == nullptr) return std::nullopt;
    const std::vector<double>& time = signals[0].Values.values;
    const std::vector<double>& v = out->Values.values;
    for (size_t i = 1; i < time.size() && i < v.size(); ++i) {
      if (time[i - 1] <= t && time[i] >= t) {
        const double span = time[i] - time[i - 1];
        return span > 0 ? v[i - 1] + (v[i] - v[i - 1]) * (t - time[i - 1]) / span : v[i];
      }
    }
    return std::nullopt;
  }
  // The plot names of a raw output file, in file order.
  static std::string PlotNames(const std::filesystem::path& path) {
    const std::string text = ReadText(path);
    std::string names;
    for (size_t at = text.find("Plotname: "); at != std::string::npos; at = text.find("Plotname: ", at + 1)) {
      names += text.substr(at + 10, text.find('\n', at) - at - 10) + "; ";
    }
    return names;
  }
  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // A test marker on the RC's output node (where R1 meets C1), so that the
  // graphs show v(out).
  void MarkTheOutput() {
    PlaceTestMarkerOn(*page_, Point(End("C1", 0).x, End("R1", 1).y));
    Finish();
  }
  // Whether the transient's stored times all lie in 0..stop and never go
  // back (an empty or absent transient has none out of place).
  static bool StoredTimesSound(const TCOutputWaveformData& run, double stop) {
    if (run.Records.size() <= 3 || run.Records[3].Signals.empty()) return true;
    const std::vector<double>& time = run.Records[3].Signals[0].Values.values;
    return std::is_sorted(time.begin(), time.end()) &&
           std::all_of(time.begin(), time.end(), [&](double t) { return t >= 0.0 && t <= stop; });
  }
  // The one graph of the schematic's waveform window, if it is open.
  TCSchematicObject* WindowGraph() {
    auto* graphs = dynamic_cast<TCOutputWaveformDoc*>(doc_->WindowsList().FindDocument(doc_->Data().m_graphPath));
    TCOutputWaveformViewPort* view = graphs != nullptr ? graphs->GetFirstView() : nullptr;
    TCWaveformGraphicsManager* page = view != nullptr ? view->GetPage() : nullptr;
    if (page == nullptr) return nullptr;
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      TCSchematicObject& graph = page->GetObjectAt(i);
      if (graph.GetKind() == TCSchematicObjectData::kGraphObject) return &graph;
    }
    return nullptr;
  }
  // What the graph's traces draw in each pixel column: the lowest and the
  // highest row, however the traces are cut into lines.
  static std::map<int32_t, std::pair<int32_t, int32_t>> TraceColumns(const TCSchematicObject& graph) {
    std::map<int32_t, std::pair<int32_t, int32_t>> columns;
    for (size_t line = size_t(std::max(graph.firstTraceLine, 0)); line < graph.vectorLines.size(); ++line) {
      for (const TCDrawLineData& p : graph.vectorLines[line].points) {
        auto [at, fresh] = columns.try_emplace(p.x, p.y, p.y);
        if (!fresh) at->second = {std::min(at->second.first, p.y), std::max(at->second.second, p.y)};
      }
    }
    return columns;
  }
};

TEST_F(MarchingEngineTest, TheRunGrowsForTheGraphWindowWhileTheEngineWorksAndLoadsAsAnUnmarchedRun) {
  HeadlessWaveformTemplate layouts;
  ScopedMarchingGraphWindows windows;
  // First unmarched, as the oracle of the values; the run leaves the
  // schematic's graph window open.
  SetUpRc(false, 2);
  MarkTheOutput();
  RunToTheEnd();
  EXPECT_FALSE(Logged("Status", "Starting Waveform Marching..."));
  // The drawing's grounds are seen from the first look at the page on.
  for (const std::string& line : LogTexts()) EXPECT_EQ(line.find("No ground found"), std::string::npos) << line;
  const std::optional<double> plainTau = VoltsAt(0, 1e-3);
  const std::optional<double> plainEnd = VoltsAt(0, 5e-3 - 1e-9);
  ASSERT_TRUE(plainTau && plainEnd);
  ASSERT_NE(WindowGraph(), nullptr);

  doc_->GetAnalysisSetup()->Transient.MarchingWaveforms = 1;
  // Some fifty ticks of engine work: room for a read, F6, and a read after.
  SetStepWait(10);
  ui_.logLines.clear();
  vel::TCRunRoad& road = Road();
  road.Run(doc_->GetFirstView(), true);
  ASSERT_TRUE(road.IsRunActive()) << ::testing::PrintToString(LogTexts());
  // One look per tick while the engine lives. After the first read F6
  // holds the reading (and the engine): the count stays while paused, and
  // a read after F6 again shows the run growing, whatever the pace.
  std::vector<int32_t> seen;
  // The widths of the drawn trace, as the ticks found them while the
  // engine lived.
  std::vector<size_t> drawn;
  bool displayedLive = false;
  int lastTick = -1;
  int pausedAtTick = -1;
  int32_t pausedCount = -1;
  bool stableWhilePaused = true;
  bool continued = false;
  int unsoundTick = -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (road.IsRunActive() && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (road.TickCount() == lastTick || !road.IsRunActive() || !road.HasLiveEngine()) continue;
    lastTick = road.TickCount();
    const int32_t points = road.Marching().MarchingPointCount();
    if (points > 0 && (seen.empty() || points != seen.back())) seen.push_back(points);
    const TCOutputWaveformData* run = doc_->Data().m_runs.GetRun(0);
    const bool windowOpen = doc_->WindowsList().FindDocument(doc_->Data().m_graphPath) != nullptr;
    displayedLive = displayedLive || (run != nullptr && run->MarchingStarted != 0 && windowOpen);
    // Every tick's stored points are points of the analysis's 5 ms.
    if (run != nullptr && unsoundTick < 0 && !StoredTimesSound(*run, 5e-3)) unsoundTick = lastTick;
    const TCSchematicObject* graph = WindowGraph();
    if (graph != nullptr && run != nullptr && run->MarchingStarted != 0) {
      const size_t columns = TraceColumns(*graph).size();
      if (columns > 0 && (drawn.empty() || columns != drawn.back())) drawn.push_back(columns);
    }
    if (pausedAtTick < 0 && points > 0 && road.Marching().ReadingData()) {
      road.OnPauseContinueSimulation();
      ASSERT_TRUE(road.IsPaused());
      pausedAtTick = lastTick;
      pausedCount = points;
    } else if (road.IsPaused()) {
      stableWhilePaused = stableWhilePaused && points == pausedCount;
      if (lastTick >= pausedAtTick + 3) {
        road.OnPauseContinueSimulation();
        continued = true;
      }
    }
  }
  ASSERT_FALSE(road.IsRunActive());
  EXPECT_TRUE(Logged("Status", "Starting Waveform Marching...")) << ::testing::PrintToString(LogTexts());
  EXPECT_TRUE(Logged("Status", "Data header read"));
  EXPECT_TRUE(Logged("Status", "Data loaded successfully")) << ::testing::PrintToString(LogTexts());
  ASSERT_GT(pausedAtTick, 0) << "a read while the engine lived";
  ASSERT_TRUE(continued);
  EXPECT_TRUE(stableWhilePaused) << "nothing is read while paused";
  ASSERT_GE(seen.size(), 2u) << "the run grew after F6 again: " << ::testing::PrintToString(seen);
  EXPECT_GT(seen.back(), pausedCount);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << ::testing::PrintToString(seen);
  EXPECT_TRUE(displayedLive) << "the graph window drew the run while the engine worked";
  EXPECT_EQ(unsoundTick, -1) << "a tick found stored times outside the run or going back";
  // The trace itself grew on screen while the engine worked, column by
  // column, and never reached the whole window before the end.
  std::string widths;
  for (const size_t columns : drawn) widths += std::to_string(columns) + " ";
  ASSERT_GE(drawn.size(), 2u) << widths;
  EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end())) << widths;
  EXPECT_GT(drawn.back(), drawn.front()) << widths;
  const std::string log = ReadText(folder_.Path() / kFolderName / "circuit.log");
  EXPECT_EQ(log.find("Pause ignored"), std::string::npos) << log;

  // The loaded run is the textbook step, and the unmarched run's.
  const std::optional<double> atTau = VoltsAt(0, 1e-3);
  const std::optional<double> atEnd = VoltsAt(0, 5e-3 - 1e-9);
  ASSERT_TRUE(atTau && atEnd);
  EXPECT_NEAR(*atTau, 1 - std::exp(-1.0), 1e-3);  // 0.6321 V
  EXPECT_NEAR(*atEnd, 1 - std::exp(-5.0), 1e-3);  // 0.9933 V
  EXPECT_NEAR(*plainTau, *atTau, 1e-6);
  EXPECT_NEAR(*plainEnd, *atEnd, 1e-6);

  // After the run the window shows the loaded run as a full build of it
  // draws it.
  TCSchematicObject* graph = WindowGraph();
  ASSERT_NE(graph, nullptr);
  const auto afterRun = TraceColumns(*graph);
  ASSERT_GT(afterRun.size(), 100u) << "the marked node's trace is drawn";
  EXPECT_LT(drawn.front(), afterRun.size()) << "the first trace drawn live was the run's beginning only";
  graph->RescaleGraph(graph->zoom, false);
  EXPECT_EQ(afterRun, TraceColumns(*graph)) << "the trace equals a full build of the loaded run";

  // The same run unmarched draws the same trace in the window.
  doc_->GetAnalysisSetup()->Transient.MarchingWaveforms = 0;
  SetStepWait(0);
  RunToTheEnd();
  graph = WindowGraph();
  ASSERT_NE(graph, nullptr);
  graph->RescaleGraph(graph->zoom, false);
  EXPECT_EQ(afterRun, TraceColumns(*graph)) << "the marched trace equals the unmarched run's";
}

// A temperature list the front end would run launch by launch runs, with
// marching, as the one launch: that engine is asked to march and its file
// is read while it lives (each engine waits 10 ms a step, so the launch
// lasts some fifty ticks at any pace of the machine).
TEST_F(MarchingEngineTest, ATemperatureListWithMarchingIsOneLaunchReadWhileItRuns) {
  SetUpRc(true, 10);
  TCAnalysisSetup& setup = *doc_->GetAnalysisSetup();
  setup.Temperature.Sweep = TCSweepData{0, 100, 50, TCSweepData::kLinear, 1, 0};
  vel::TCRunRoad& road = Road();
  road.Run(doc_->GetFirstView(), true);
  ASSERT_TRUE(road.IsRunActive()) << ::testing::PrintToString(LogTexts());
  const std::string file = (folder_.Path() / kFolderName / "circuit.out").string();
  bool readWhileAlive = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (road.IsRunActive() && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!road.HasLiveEngine()) continue;
    const vel::TCMarchingReader& reader = road.Marching();
    readWhileAlive = readWhileAlive ||
                     (reader.ReadingData() && reader.MarchingPath() == file && reader.MarchingPointCount() > 0);
  }
  ASSERT_FALSE(road.IsRunActive());
  EXPECT_EQ(road.RunIndex(), 1);
  EXPECT_TRUE(readWhileAlive);
  const std::string log = ReadText(folder_.Path() / kFolderName / "circuit.log");
  EXPECT_FALSE(log.empty());
  EXPECT_EQ(log.find("Pause ignored"), std::string::npos) << log;
  const std::vector<vel::engine::Frame>& sent = road.Link().Sent();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), vel::engine::Frame{vel::engine::kCommandMarching, 1}), 1);
  EXPECT_TRUE(Logged("Status", "Data loaded successfully")) << ::testing::PrintToString(LogTexts());
  const std::optional<double> atTau = VoltsAt(0, 1e-3);
  ASSERT_TRUE(atTau);
  EXPECT_NEAR(*atTau, 1 - std::exp(-1.0), 1e-3);
}

// A list of two launches, each marching its own file while its engine
// lives. The road's restrictions leave no such list with marching on, so
// the test builds one: the front end steps two temperatures with marching
// off, and marching is turned on for the first launch by the test, as the
// road turns it on for the next. Each run loads as the unmarched run.
// Each engine waits 5 ms a step, so that a launch of some 500 steps lasts
// over twenty ticks at any pace of the machine.
TEST_F(MarchingEngineTest, EachLaunchOfATwoRunListMarchesItsOwnFileWhileItsEngineLives) {
  constexpr int kWaitMs = 5;
  SetUpRc(false, 0);
  TCAnalysisSetup& setup = *doc_->GetAnalysisSetup();
  RunToTheEnd();
  const std::optional<double> plainTau = VoltsAt(0, 1e-3);
  const std::optional<double> plainEnd = VoltsAt(0, 5e-3 - 1e-9);
  ASSERT_TRUE(plainTau && plainEnd);

  setup.Temperature.Sweep = TCSweepData{0, 50, 50, TCSweepData::kLinear, 1, 0};
  ui_.logLines.clear();
  vel::TCRunRoad& road = Road();
  road.Run(doc_->GetFirstView(), true);
  ASSERT_TRUE(road.IsRunActive()) << ::testing::PrintToString(LogTexts());
  ASSERT_EQ(doc_->Data().m_runs.GetRunCount(), 2) << "a list of two launches";
  ASSERT_EQ(road.RunIndex(), 1);
  ASSERT_FALSE(road.Marching().IsMarching());
  setup.Transient.MarchingWaveforms = 1;
  ASSERT_TRUE(road.Marching().StartMarchingWaveforms(true, doc_->Data().m_outputPath));
  // The list was built unmarched, which drops the wait from the first
  // launch's options: that engine is given it in the channel (the progress
  // rates' wait), before it connects, as the marching command; the second
  // launch's options are written when it starts, and take it from the
  // setup, as a marching list's would.
  vel::TCXSpiceProgressData rates;
  rates.WaitTimeMs = kWaitMs;
  road.PostProgressRates(rates);
  SetStepWait(kWaitMs);

  const std::filesystem::path log = folder_.Path() / kFolderName / "circuit.log";
  std::string readPath[2];
  bool readWhileAlive[2] = {false, false};
  bool pauseIgnored[2] = {false, false};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (road.IsRunActive() && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const int launch = road.RunIndex() - 1;
    if (launch < 0 || launch > 1 || !road.HasLiveEngine()) continue;
    // Each launch's engine writes the log afresh: it is looked at while
    // that engine lives.
    pauseIgnored[launch] = pauseIgnored[launch] || ReadText(log).find("Pause ignored") != std::string::npos;
    const vel::TCMarchingReader& reader = road.Marching();
    if (reader.ReadingData() && reader.MarchingPointCount() > 0) {
      readWhileAlive[launch] = true;
      readPath[launch] = reader.MarchingPath();
    }
  }
  ASSERT_FALSE(road.IsRunActive());
  EXPECT_EQ(road.RunIndex(), 2);
  EXPECT_TRUE(Logged("Status", "Data loaded successfully")) << ::testing::PrintToString(LogTexts());
  const std::vector<vel::engine::Frame>& sent = road.Link().Sent();
  EXPECT_GE(std::count(sent.begin(), sent.end(), vel::engine::Frame{vel::engine::kCommandMarching, 1}), 1)
      << "the second launch was asked to march by the road";
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch);
    EXPECT_TRUE(readWhileAlive[launch]) << "the launch's file was read while its engine lived";
    EXPECT_FALSE(pauseIgnored[launch]) << "the engine took the marching command";
    const std::optional<double> atTau = VoltsAt(launch, 1e-3);
    const std::optional<double> atEnd = VoltsAt(launch, 5e-3 - 1e-9);
    ASSERT_TRUE(atTau && atEnd);
    EXPECT_NEAR(*atTau, *plainTau, 1e-6);
    EXPECT_NEAR(*atEnd, *plainEnd, 1e-6);
  }
  EXPECT_EQ(readPath[0], doc_->Data().m_outputPath);
  EXPECT_EQ(readPath[1], (folder_.Path() / kFolderName / "circuit1.out").string());
}

// Marching draws the transient while the engine works; every other
// analysis of the run beside it is as much the run's as unmarched: it is in
// the engine's output, loaded into the run, and offered by the graph
// window. Each case runs marched, then unmarched as the oracle.
TEST_F(MarchingEngineTest, EveryAnalysisBesideAMarchingTransientReachesTheOutputAndTheGraphs) {
  HeadlessWaveformTemplate layouts;
  ScopedMarchingGraphWindows windows;
  SetUpRc(true, 0);
  struct Case {
    const char* why;
    std::function<void(TCAnalysisSetup&)> setUp;
    std::vector<int32_t> plots;  // the plot types the run holds, the transient among them
  };
  const auto ac = [](TCAnalysisSetup& s) { s.AC.Sweep = TCSweepData{10, 10e6, 20, TCSweepData::kDecade, 1}; };
  const auto op = [](TCAnalysisSetup& s) { s.DC.OperatingPoint = 1; };
  const auto dc = [](TCAnalysisSetup& s) {
    s.DC.Source1 = "V1";
    s.DC.Sweep1 = TCSweepData{0, 1, 0.1, TCSweepData::kLinear, 1};
  };
  const Case cases[] = {
      {"an AC sweep in decades (the engine writes it before the transient)", ac, {1, 3}},
      {"the operating point", op, {3, 13}},
      {"a linear DC sweep of the source", dc, {0, 3}},
      {"a DC sweep in decades, which the engine steps itself",
       [](TCAnalysisSetup& s) {
         s.DC.Source1 = "V1";
         s.DC.Sweep1 = TCSweepData{1e-3, 1, 5, TCSweepData::kDecade, 1};
       },
       {0, 3}},
      {"a temperature sweep the engine runs as a DC sweep",
       [](TCAnalysisSetup& s) { s.Temperature.Sweep = TCSweepData{0, 100, 50, TCSweepData::kLinear, 1, 1}; }, {0, 3}},
      {"the AC sweep, the operating point and a DC sweep together",
       [&](TCAnalysisSetup& s) {
         ac(s);
         op(s);
         dc(s);
       },
       {0, 1, 3, 13}},
  };
  const std::string output = (folder_.Path() / kFolderName / "circuit.out").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<int32_t> offered[2];  // the window's graphs, marched and unmarched
    for (const bool marching : {true, false}) {
      SCOPED_TRACE(marching ? "marching" : "unmarched");
      TCAnalysisSetup& setup = *doc_->GetAnalysisSetup();
      setup.DC.OperatingPoint = 0;
      setup.DC.Sweep1.Enabled = 0;
      setup.AC.Sweep.Enabled = 0;
      setup.Temperature.Sweep.Enabled = 0;
      c.setUp(setup);
      setup.Transient.MarchingWaveforms = marching ? 1 : 0;
      ui_.logLines.clear();
      RunToTheEnd();
      ASSERT_TRUE(Logged("Status", "Data loaded successfully")) << ::testing::PrintToString(LogTexts());
      EXPECT_EQ(Logged("Status", "Starting Waveform Marching..."), marching);
      const TCOutputWaveformData* run = doc_->Data().m_runs.GetRun(0);
      ASSERT_NE(run, nullptr);
      std::vector<int32_t> held;
      for (const int32_t plot : {0, 1, 3, 13}) {
        if (run->HasRecord(plot)) held.push_back(plot);
      }
      EXPECT_EQ(held, c.plots) << PlotNames(output);
      auto* graphs = dynamic_cast<TCOutputWaveformDoc*>(doc_->WindowsList().FindDocument(doc_->Data().m_graphPath));
      ASSERT_NE(graphs, nullptr);
      for (TCOutputWaveformViewPort* view : graphs->GetViews()) offered[marching ? 0 : 1].push_back(view->GetPlotType());
      std::sort(offered[marching ? 0 : 1].begin(), offered[marching ? 0 : 1].end());
    }
    // The window offers a graph of every plot drawn as a graph.
    EXPECT_EQ(offered[0], offered[1]);
    for (const int32_t plot : c.plots) {
      if (plot == 13) continue;  // the operating point is shown on the schematic
      EXPECT_TRUE(std::count(offered[0].begin(), offered[0].end(), plot) == 1) << plot;
    }
  }
}

}  // namespace

namespace {

// An engine ended by a signal, as the system tells it: the Error names the
// signal, and the run is not reported complete.
TEST_F(EngineRunRoadTest, AnEngineEndedByASignalIsReportedWithItsNumber) {
  const std::string engine = folder_.File("crashing engine $1.sh");
  vel::testing::WriteFileBytes(engine, "#!/bin/sh\nkill -SEGV $$\n");
  std::filesystem::permissions(engine, std::filesystem::perms::owner_all);
  GetVelmoranthGlobalData().ProgramOptions.Engine.EnginePath = engine;
  DrawDivider();
  vel::TCRunRoad& road = static_cast<vel::TCRunRoad&>(*doc_->GetRunner());
  road.Run(doc_->GetFirstView(), true);
  ASSERT_TRUE(road.IsRunActive()) << ::testing::PrintToString(LogTexts());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (road.IsRunActive() && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  ASSERT_FALSE(road.IsRunActive());
  EXPECT_FALSE(road.HasLiveEngine());
  EXPECT_TRUE(Logged("Error", "The engine crashed (signal 11)")) << ::testing::PrintToString(LogTexts());
  EXPECT_FALSE(Logged("Status", "Simulation Complete")) << ::testing::PrintToString(LogTexts());
  EXPECT_FALSE(Logged("Status", "Data loaded successfully"));
}

}  // namespace
