// Live waveforms while a scripted engine writes its output: the reader's
// states and their log lines, the engine commands around every read, the
// display told of each read with the stored data untouched, and the user's
// pause, stop and terminate.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <QCoreApplication>
#include <QMetaObject>

#include "results/model/output_waveform_data_header.h"
#include "results/model/x_axis_window.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "simulation/run/document_read_services.h"
#include "tests/simulation_run/marching_fixture.h"
#include "tests/simulation_run/marching_graph_windows.h"
#include "waveforms/document/headless_waveform_view.h"
#include "waveforms/graph_traces.h"

namespace {

using vel::TCMarchingReader;
using vel::TCRunRoad;
using vel::testing::AppendToFile;
using vel::testing::MarchingDoubles;
using vel::testing::MarchingFixture;
using vel::testing::MarchingPlotHeader;
using vel::testing::MarchingTime;
using vel::testing::MarchingTransientPoints;
namespace engine = vel::engine;
namespace text = vel::run_text;
namespace marching = vel::marching_text;

class MarchingReaderTest : public MarchingFixture {};

TEST_F(MarchingReaderTest, WithMarchingOffTheEngineIsNotAskedAndThePollOnlyWatchesTheExit) {
  doc_->GetAnalysisSetup()->Transient.MarchingWaveforms = 0;
  Road().Run(view_, true);
  ConnectEngine();
  AppendToFile(Output(), MarchingPlotHeader("Transient Analysis", {"time\ttime", "out\tvoltage"}, 100) +
                             MarchingTransientPoints(0, 50));
  RunCode(3);
  platform_.Tick(5);
  EXPECT_EQ(SentCodes(), (std::vector<uint32_t>{engine::kCommandStart, engine::kCommandOpeningEnd}));
  EXPECT_FALSE(Reader().IsMarching());
  EXPECT_EQ(CountLogged(text::kStatus, marching::kStarting), 0);
  EXPECT_EQ(StoredPoints(), 0) << "nothing read before the engine ends";
  EXPECT_TRUE(display_.advances.empty());
}

// Each state with its log line, and the engine paused before and
// continued after every read of the file.
TEST_F(MarchingReaderTest, TheReaderOpensReadsTheHeaderOnItsRunCodeAndReadsTheTransientOnEveryTick) {
  Road().Run(view_, true);
  EXPECT_TRUE(Reader().IsMarching());
  EXPECT_EQ(Reader().MarchingState(), TCMarchingReader::kOpening);
  EXPECT_EQ(CountLogged(text::kStatus, marching::kStarting), 1);
  ConnectEngine();
  // The marching command was waiting for the engine with the start.
  EXPECT_EQ(NewCodes(),
            (std::vector<uint32_t>{engine::kCommandStart, engine::kCommandMarching, engine::kCommandOpeningEnd}));
  EXPECT_EQ(Road().Link().Sent()[1].value, 1u);

  platform_.TickAll();  // no file yet: no error, still opening
  EXPECT_EQ(Reader().MarchingState(), TCMarchingReader::kOpening);
  EXPECT_EQ(CountLogged(text::kStatus, marching::kFileOpened), 0);
  EXPECT_EQ(NewCodes(), std::vector<uint32_t>{engine::kCommandContinue});

  AppendToFile(Output(), "");
  platform_.TickAll();
  EXPECT_EQ(Reader().MarchingState(), TCMarchingReader::kReadingHeader);
  EXPECT_EQ(CountLogged(text::kStatus, marching::kFileOpened), 1);
  NewCodes();

  AppendToFile(Output(), MarchingPlotHeader("Transient Analysis", {"time\ttime", "out\tvoltage"}, 500));
  platform_.Tick(2);  // the header is there, but not announced yet
  EXPECT_EQ(Reader().MarchingState(), TCMarchingReader::kReadingHeader);
  EXPECT_EQ(CountLogged(text::kStatus, marching::kHeaderRead), 0);
  NewCodes();

  RunCode(3);
  platform_.TickAll();
  EXPECT_EQ(Reader().MarchingState(), TCMarchingReader::kReadingData);
  EXPECT_EQ(Reader().MarchingPlotType(), 3);
  EXPECT_EQ(Reader().RunCodeIndex(), 1);
  EXPECT_EQ(CountLogged(text::kStatus, marching::kHeaderRead), 1);
  EXPECT_EQ(NewCodes(), (std::vector<uint32_t>{engine::kCommandPause, engine::kCommandContinue}));

  int written = 0;
  for (int step : {5, 20, 1, 80}) {
    AppendToFile(Output(), MarchingTransientPoints(written, written + step));
    written += step;
    platform_.TickAll();
    EXPECT_EQ(Reader().MarchingState(), TCMarchingReader::kReadingData) << "a transient stays in values";
    EXPECT_EQ(Reader().MarchingPointCount(), written);
    EXPECT_EQ(StoredPoints(), written);
    const std::vector<uint32_t> codes = NewCodes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), engine::kCommandPause);
    EXPECT_EQ(codes.back(), engine::kCommandContinue);
  }
  // The display started once the tenth point was there, for run 0.
  ASSERT_EQ(display_.begins.size(), 1u);
  EXPECT_EQ(display_.begins[0], std::make_pair(1, 3));
  ASSERT_FALSE(display_.advances.empty());
  EXPECT_EQ(display_.advances.back().runIndex, 0);
  EXPECT_EQ(display_.advances.back().points, size_t(written));
  EXPECT_EQ(Reader().MarchingPath(), Output());
}

// The first tick that finds the file goes as far as the file lets it:
// opened, its header read once announced, and every value after it, all
// after one pause. A tick that read nothing of the file pauses nothing.
struct FirstTickCase {
  const char* what;
  std::string file;
  std::vector<int> runCodes;
  int32_t state;
  int32_t plotType;
  int points;  // of the transient
  bool paused;  // the engine was paused for the tick's reads
};

void PrintTo(const FirstTickCase& c, std::ostream* out) { *out << c.what; }

std::vector<FirstTickCase> FirstTickCases() {
  const std::string transient = MarchingPlotHeader("Transient Analysis", {"time\ttime", "out\tvoltage"}, 500);
  std::vector<double> sweep;
  for (int k = 0; k < 20; ++k) sweep.insert(sweep.end(), {k * 0.5, k * 0.25});
  const std::string wholeSweep =
      MarchingPlotHeader("DC transfer characteristic", {"v-sweep\tvoltage", "out\tvoltage"}, 20) +
      MarchingDoubles(sweep);
  return {
      {"EmptyFile", "", {}, TCMarchingReader::kReadingHeader, -1, 0, false},
      {"HeaderNotAnnounced", transient, {}, TCMarchingReader::kReadingHeader, -1, 0, false},
      {"AnnouncedHeaderAlone", transient, {3}, TCMarchingReader::kReadingData, 3, 0, true},
      {"HeaderAndFirstPoints", transient + MarchingTransientPoints(0, 30), {3}, TCMarchingReader::kReadingData, 3,
       30, true},
      {"WholeSweepThenTransient", wholeSweep + transient + MarchingTransientPoints(0, 40), {0, 3},
       TCMarchingReader::kReadingData, 3, 40, true},
      {"WholeSweepTransientNotAnnounced", wholeSweep + transient + MarchingTransientPoints(0, 40), {0},
       TCMarchingReader::kReadingHeader, 0, 0, true},
  };
}

class MarchingFirstTickTest : public MarchingFixture, public ::testing::WithParamInterface<FirstTickCase> {};

TEST_P(MarchingFirstTickTest, TheTickThatOpensTheFileReadsAsFarAsTheFileGoes) {
  const FirstTickCase& c = GetParam();
  Road().Run(view_, true);
  ConnectEngine();
  platform_.TickAll();  // no file yet
  ASSERT_EQ(Reader().MarchingState(), TCMarchingReader::kOpening);
  AppendToFile(Output(), c.file);
  for (int code : c.runCodes) RunCode(code);
  NewCodes();
  platform_.TickAll();
  EXPECT_EQ(Reader().MarchingState(), c.state);
  EXPECT_EQ(Reader().MarchingPlotType(), c.plotType);
  EXPECT_EQ(Reader().RunCodeIndex(), int32_t(c.runCodes.size()));
  EXPECT_EQ(StoredPoints(), c.points);
  // One pause at most, before the first read; the tick ends going on.
  const std::vector<uint32_t> codes = NewCodes();
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(std::count(codes.begin(), codes.end(), engine::kCommandPause), c.paused ? 1 : 0);
  if (c.paused) {
    EXPECT_EQ(codes.front(), engine::kCommandPause);
  }
  EXPECT_EQ(codes.back(), engine::kCommandContinue);
}

INSTANTIATE_TEST_SUITE_P(FileContents, MarchingFirstTickTest, ::testing::ValuesIn(FirstTickCases()),
                         [](const ::testing::TestParamInfo<FirstTickCase>& tick) { return tick.param.what; });

// One run code per plot header: the second plot waits for its own.
// The signals pane can offer a marching run's names before its first
// point: each header read tells the display link its plot and names.
TEST_F(MarchingReaderTest, EachHeaderReadMakesItsNamesKnownBeforeAnyValue) {
  Road().Run(view_, true);
  ConnectEngine();
  AppendToFile(Output(), MarchingPlotHeader("Transient Analysis", {"time\ttime", "out\tvoltage"}, 500));
  platform_.Tick(2);
  EXPECT_TRUE(display_.signalsKnown.empty()) << "the header is there, but not announced yet";
  RunCode(3);
  platform_.Tick(2);
  ASSERT_EQ(Reader().MarchingState(), TCMarchingReader::kReadingData);
  ASSERT_EQ(display_.signalsKnown.size(), 1u);
  EXPECT_EQ(display_.signalsKnown[0].first, 3);
  EXPECT_EQ(display_.signalsKnown[0].second, (std::vector<std::string>{"Time", "out"}));
  EXPECT_EQ(StoredPoints(), 0);
}

TEST_F(MarchingReaderTest, ADcPlotIsReadWholeThenTheTransientOnItsOwnRunCode) {
  Road().Run(view_, true);
  ConnectEngine();
  std::vector<double> sweep;
  for (int k = 0; k < 20; ++k) sweep.insert(sweep.end(), {k * 0.5, k * 0.25});
  AppendToFile(Output(), MarchingPlotHeader("DC transfer characteristic", {"v-sweep\tvoltage", "out\tvoltage"}, 20) +
                             MarchingDoubles({sweep.begin(), sweep.begin() + 10}));
  RunCode(0);
  platform_.Tick(3);  // opened, header, the first half of the sweep
  EXPECT_EQ(Reader().MarchingPlotType(), 0);
  EXPECT_EQ(Reader().MarchingState(), TCMarchingReader::kReadingData);
  EXPECT_EQ(CountLogged(text::kStatus, marching::kDataSetRead), 0);

  AppendToFile(Output(), MarchingDoubles({sweep.begin() + 10, sweep.end()}) +
                             MarchingPlotHeader("Transient Analysis", {"time\ttime", "out\tvoltage"}, 100) +
                             MarchingTransientPoints(0, 40));
  platform_.TickAll();
  EXPECT_EQ(CountLogged(text::kStatus, marching::kDataSetRead), 1);
  EXPECT_EQ(Reader().MarchingState(), TCMarchingReader::kReadingHeader);
  platform_.Tick(2);
  EXPECT_EQ(Reader().MarchingState(), TCMarchingReader::kReadingHeader) << "the transient is not announced yet";
  EXPECT_EQ(CountLogged(text::kStatus, marching::kHeaderRead), 1);

  RunCode(3);
  platform_.Tick(2);
  EXPECT_EQ(Reader().MarchingPlotType(), 3);
  EXPECT_EQ(Reader().RunCodeIndex(), 2);
  EXPECT_EQ(CountLogged(text::kStatus, marching::kHeaderRead), 2);
  EXPECT_EQ(StoredPoints(), 40);
  const TCOutputWaveformData& run = *doc_->Data().m_runs.GetRun(0);
  ASSERT_EQ(run.Records[0].Signals.size(), 2u);
  EXPECT_EQ(run.Records[0].Signals[1].Values.values.size(), 20u);
  EXPECT_DOUBLE_EQ(run.Records[0].Signals[1].Values.values[19], 19 * 0.25);
  // Twenty points of a DC plot never started the display; the transient did.
  ASSERT_EQ(display_.begins.size(), 1u);
  EXPECT_EQ(display_.begins[0].second, 3);
  for (const auto& advance : display_.advances) EXPECT_EQ(advance.plotType, 3);
}

TEST_F(MarchingReaderTest, PauseStopsTheReadingAndContinueResumesIt) {
  MarchToValues(12);
  ui_.logLines.clear();
  Road().OnPauseContinueSimulation();
  ASSERT_TRUE(Road().IsPaused());
  EXPECT_TRUE(Logged(text::kStatus, text::kPaused));
  NewCodes();
  AppendToFile(Output(), MarchingTransientPoints(12, 30));
  platform_.Tick(3);
  EXPECT_EQ(StoredPoints(), 12) << "nothing is read while paused";
  EXPECT_TRUE(NewCodes().empty()) << "a paused engine is not told to go on";
  Road().OnPauseContinueSimulation();
  EXPECT_FALSE(Road().IsPaused());
  EXPECT_EQ(NewCodes(), std::vector<uint32_t>{engine::kCommandContinue});
  platform_.TickAll();
  EXPECT_EQ(StoredPoints(), 30);
}

// When the reading of the transient stops (a pause, the plot's end) the
// display is told once to draw every point stored; not while it reads on.
TEST_F(MarchingReaderTest, TheDisplayCatchesUpWhenTheReadingOfTheTransientStops) {
  using CatchUps = std::vector<std::pair<int, size_t>>;
  MarchToValues(12);
  EXPECT_TRUE(display_.catchUps.empty()) << "not while reading";
  Road().OnPauseContinueSimulation();
  platform_.Tick(3);
  EXPECT_EQ(display_.catchUps, (CatchUps{{0, 12}})) << "once per pause";
  Road().OnPauseContinueSimulation();
  AppendToFile(Output(), MarchingTransientPoints(12, 30));
  platform_.TickAll();
  EXPECT_EQ(display_.catchUps.size(), 1u);
  AppendToFile(Output(), MarchingTransientPoints(30, 40) +
                             MarchingPlotHeader("Transient Analysis", {"time\ttime", "out\tvoltage"}, 100));
  platform_.TickAll();
  ASSERT_EQ(Reader().MarchingState(), TCMarchingReader::kReadingHeader) << "the plot ended";
  EXPECT_EQ(display_.catchUps, (CatchUps{{0, 12}, {0, 40}}));
  Road().OnStopSimulation();
  EXPECT_EQ(display_.catchUps.size(), 2u) << "nothing is read: nothing to catch up";
  EngineEnds(0, nullptr);
  platform_.Tick(TCRunRoad::kGraceTicks + TCRunRoad::kKillTicks + 2);
}

// F6 means something only while values are read.
TEST_F(MarchingReaderTest, PauseIsRefusedBeforeTheReaderReadsValues) {
  Road().Run(view_, true);
  Road().OnPauseContinueSimulation();
  EXPECT_FALSE(Road().IsPaused());
}

TEST_F(MarchingReaderTest, AHeaderErrorStopsTheEngineAndShowsTheEngineLog) {
  Road().Run(view_, true);
  ConnectEngine();
  AppendToFile(Output(), "Nonsense: this is no raw file\nDate: today\n");
  RunCode(3);
  platform_.Tick(2);
  EXPECT_FALSE(Reader().IsMarching());
  EXPECT_EQ(Reader().MarchingState(), TCMarchingReader::kIdle);
  const std::vector<uint32_t> codes = SentCodes();
  EXPECT_NE(std::find(codes.begin(), codes.end(), engine::kCommandStop), codes.end());
  EXPECT_EQ(codes.back(), engine::kCommandStop) << "not told to go on after the stop";
  EXPECT_TRUE(Logged(text::kError, text::kLoadError));
  ASSERT_EQ(host_.engineLogs.size(), 1u);
  EXPECT_EQ(host_.engineLogs[0], std::make_pair(folder_.File("circuit.log"), 1));
  platform_.Tick(2);
  EXPECT_EQ(CountLogged(text::kError, text::kLoadError), 1);
}

// The user's stop is no load error: the reader closes quietly and the run
// keeps the points read whole.
TEST_F(MarchingReaderTest, StopAndTerminateCloseTheReaderWithoutAnErrorLine) {
  const struct {
    const char* what;
    void (vel::TCRunRoad::*command)();
  } cases[] = {{"F7", &vel::TCRunRoad::OnStopSimulation}, {"F9", &vel::TCRunRoad::TerminateEngine}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MarchToValues(25);
    // Half a point more: never shown.
    AppendToFile(Output(), MarchingDoubles({MarchingTime(25)}));
    platform_.TickAll();
    (Road().*c.command)();
    EXPECT_FALSE(Reader().IsMarching());
    EXPECT_EQ(Reader().MarchingState(), TCMarchingReader::kIdle);
    EXPECT_FALSE(Logged(text::kError, text::kLoadError));
    EXPECT_TRUE(host_.engineLogs.empty());
    EXPECT_EQ(StoredPoints(), 25);
    const TCOutputWaveformData& run = *doc_->Data().m_runs.GetRun(0);
    EXPECT_EQ(run.Records[3].Signals[1].Values.values.size(), 25u);
    // The display draws every point kept, once.
    EXPECT_EQ(display_.catchUps, (std::vector<std::pair<int, size_t>>{{0, 25}}));
    display_.catchUps.clear();
    // The next run starts from a clean slate.
    EngineEnds(0, nullptr);
    platform_.Tick(TCRunRoad::kGraceTicks + TCRunRoad::kKillTicks + 2);
    ASSERT_FALSE(Road().IsRunActive());
    ASSERT_FALSE(Road().HasLiveEngine());
    std::filesystem::remove(Output());
    host_.engineLogs.clear();
    ui_.logLines.clear();
  }
}

// A failure the system reports while closing the file is told as a status
// line; a stop that closes it cleanly says nothing of the kind.
TEST_F(MarchingReaderTest, AFailureClosingTheFileIsToldAsAStatusLine) {
  for (const bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "the file's descriptor gone" : "a clean close");
    MarchToValues(5);
    if (failing) {
      // The descriptor the reader holds is closed behind its back, so its
      // own close fails as a failing file system's would.
      const std::filesystem::path file = std::filesystem::canonical(Output());
      int closed = 0;
      for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == file) {
          ::close(std::stoi(entry.path().filename().string()));
          ++closed;
        }
      }
      ASSERT_EQ(closed, 1);
    }
    Road().OnStopSimulation();
    EXPECT_EQ(Logged(text::kStatus, marching::kCloseError), failing);
    EXPECT_FALSE(Logged(text::kError, text::kLoadError));
    EngineEnds(0, nullptr);
    platform_.Tick(TCRunRoad::kGraceTicks + TCRunRoad::kKillTicks + 2);
    ASSERT_FALSE(Road().IsRunActive());
    std::filesystem::remove(Output());
    ui_.logLines.clear();
  }
}

// The display gets the window's end as an argument: the stored x values
// are those of the file at every call, and a reader of the run's headers
// during a call sees the settings it sees between calls.
TEST_F(MarchingReaderTest, TheDisplayIsToldTheXEndAndTheStoredXNeverChanges) {
  for (const int fullScale : {1, 0}) {
    SCOPED_TRACE(fullScale);
    doc_->GetAnalysisSetup()->Transient.FullScaleMarching = fullScale;
    display_.advances.clear();
    MarchToValues(15);
    int written = 15;
    for (int step : {7, 30, 3}) {
      AppendToFile(Output(), MarchingTransientPoints(written, written + step));
      written += step;
      platform_.TickAll();
    }
    ASSERT_GE(display_.advances.size(), 4u);
    for (const auto& advance : display_.advances) {
      EXPECT_TRUE(advance.storedXMatchesFile);
      const double expected = fullScale != 0 ? 5e-3 : MarchingTime(int(advance.points) - 1);
      EXPECT_DOUBLE_EQ(advance.xEnd, expected);
    }
    const std::vector<double>& time = doc_->Data().m_runs.GetRun(0)->Records[3].Signals[0].Values.values;
    ASSERT_EQ(time.size(), size_t(written));
    EXPECT_DOUBLE_EQ(time.back(), MarchingTime(written - 1));
    const std::vector<double> between =
        vel::testing::RecordingMarchingDisplay::XSettings(doc_->Data().m_runs.GetRun(0)->Records[3].Header);
    for (const auto& advance : display_.advances) EXPECT_EQ(advance.xSettings, between);
    Road().OnStopSimulation();
    EngineEnds(0, nullptr);
    platform_.Tick(TCRunRoad::kGraceTicks + TCRunRoad::kKillTicks + 2);
    std::filesystem::remove(Output());
  }
}

// The program's graph hooks, watched: at every trace build inside a
// rescale that stretches the x axis (its window handed to the resize),
// the run's transient settings and stored times as a reader sees them
// then; after the marching draw that made it, the settings it left.
class XRangeWatchingHooks final : public vel::GraphWaveformHooks {
 public:
  struct Rescale {
    std::vector<double> during;
    std::vector<double> after;
    bool storedXMatchesFile = true;
    double graphXEnd = 0;  // where the graph's axis ends after the draw
    double lastTime = 0;   // the run's last stored time then
  };
  XRangeWatchingHooks(const vel::GraphWaveformHooks& inner, const TCWaveformDataRuns& runs)
      : inner_(inner), runs_(runs), previous_(vel::InstallGraphWaveformHooks(this)) {}
  ~XRangeWatchingHooks() override { vel::InstallGraphWaveformHooks(previous_); }
  XRangeWatchingHooks(const XRangeWatchingHooks&) = delete;
  XRangeWatchingHooks& operator=(const XRangeWatchingHooks&) = delete;

  bool UpdateFloatingCursors(TCSchematicObject& graph, vel::Point point, TCFloatingCursorData& cursor,
                             bool select) const override {
    return inner_.UpdateFloatingCursors(graph, point, cursor, select);
  }
  void ClearGraphSignals(TCSchematicObject& graph) const override { inner_.ClearGraphSignals(graph); }
  bool SelectGraphSignal(TCSchematicObject& graph, const TCTestPointData& probe) const override {
    return inner_.SelectGraphSignal(graph, probe);
  }
  bool SetGraphSignalColour(TCSchematicObject& graph, const TCTestPointData& probe) const override {
    return inner_.SetGraphSignalColour(graph, probe);
  }
  void AttachGraphRuns(TCSchematicObject& graph, TCWaveformDataRuns* runs, std::vector<TCSignal>* signals,
                       int32_t first, int32_t last) const override {
    inner_.AttachGraphRuns(graph, runs, signals, first, last);
  }
  void BuildGraphTraces(TCSchematicObject& graph, bool keep) const override {
    const TCOutputWaveformData* run = runs_.GetRun(0);
    const bool stretched = stretching_;
    stretching_ = false;
    if (run != nullptr && run->Records.size() > 3 && stretched) {
      Rescale seen;
      seen.during = vel::testing::RecordingMarchingDisplay::XSettings(run->Records[3].Header);
      const std::vector<double>& time = run->Records[3].Signals[0].Values.values;
      for (size_t k = 0; k < time.size(); ++k) {
        seen.storedXMatchesFile = seen.storedXMatchesFile && time[k] == MarchingTime(int(k));
      }
      rescales.push_back(seen);
    }
    inner_.BuildGraphTraces(graph, keep);
  }
  void BuildGraphLabels(TCSchematicObject& graph) const override { inner_.BuildGraphLabels(graph); }
  bool ResizeGraph(TCSchematicObject& graph, vel::OptionalXWindow xWindow) const override {
    stretching_ = xWindow.has_value();
    return inner_.ResizeGraph(graph, xWindow);
  }
  void SetGraphRect(TCSchematicObject& graph, const vel::Rect& rect) const override {
    inner_.SetGraphRect(graph, rect);
  }
  bool DrawGraph(TCSchematicObject& graph, vel::DrawContext* context, int32_t point, double xEnd) const override {
    const size_t before = rescales.size();
    const bool drawn = inner_.DrawGraph(graph, context, point, xEnd);
    const TCOutputWaveformData* run = runs_.GetRun(0);
    for (size_t k = before; k < rescales.size() && run != nullptr; ++k) {
      rescales[k].after = vel::testing::RecordingMarchingDisplay::XSettings(run->Records[3].Header);
      rescales[k].graphXEnd = graph.record.waveformHeader->XMax;
      rescales[k].lastTime = run->Records[3].Signals[0].Values.values.back();
    }
    return drawn;
  }
  void ForgetGraph(const TCSchematicObject& graph) const noexcept override { inner_.ForgetGraph(graph); }

  mutable std::vector<Rescale> rescales;

 private:
  const vel::GraphWaveformHooks& inner_;
  const TCWaveformDataRuns& runs_;
  const vel::GraphWaveformHooks* previous_;
  mutable bool stretching_ = false;  // a resize given a window: its trace build comes next
};

// The graph window's real graph stretches its x axis while the run grows
// (to the analysis's end with full scale, by a factor without): inside
// every such rescale the run's stored times are the file's and its
// transient settings are those the rescale leaves, and no graph stays
// stretched over nothing.
TEST_F(MarchingReaderTest, TheRealGraphRescalesWithoutWritingTheStoredTimesOrTheRunsSettings) {
  HeadlessWaveformTemplate layouts;
  vel::testing::ScopedMarchingGraphWindows windows;
  // The window opened by the first run keeps its axis for the next: the
  // axis that grows with the data comes first.
  for (const int fullScale : {0, 1}) {
    SCOPED_TRACE(fullScale);
    doc_->GetAnalysisSetup()->Transient.FullScaleMarching = fullScale;
    XRangeWatchingHooks watch(*vel::GetGraphWaveformHooks(), doc_->Data().m_runs);
    MarchToValues(15);
    int written = 15;
    for (int step : {7, 30, 3, 120}) {
      AppendToFile(Output(), MarchingTransientPoints(written, written + step));
      written += step;
      platform_.TickAll();
    }
    ASSERT_EQ(StoredPoints(), written);
    const TCOutputWaveformData* run = doc_->Data().m_runs.GetRun(0);
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->MarchingStarted, 0) << "the graph window showed the run";
    ASSERT_FALSE(watch.rescales.empty()) << "the axis was stretched while the run grew";
    for (const XRangeWatchingHooks::Rescale& rescale : watch.rescales) {
      EXPECT_TRUE(rescale.storedXMatchesFile);
      EXPECT_EQ(rescale.during, rescale.after);
      ASSERT_FALSE(rescale.during.empty());
      EXPECT_EQ(rescale.during[0], 0.0) << "the axis stays automatic";
      // The run's last point lies inside the axis the graph shows: the
      // analysis's end with full scale.
      EXPECT_GE(rescale.graphXEnd, rescale.lastTime);
      if (fullScale != 0) {
        EXPECT_NEAR(rescale.graphXEnd, 5e-3, 1e-6);
      }
    }
    // A full-scale axis that reached the analysis's end is not stretched
    // again at every read.
    if (fullScale != 0) {
      EXPECT_EQ(watch.rescales.size(), 1u);
    }
    Road().OnStopSimulation();
    EngineEnds(0, nullptr);
    platform_.Tick(TCRunRoad::kGraceTicks + TCRunRoad::kKillTicks + 2);
    std::filesystem::remove(Output());
  }
}

// A launch of a list, as the road hands it to a reader: the launch that
// runs run `runIndex` of the list (a later one unless told), with the run
// codes sent so far.
class LaterLaunchOfAList final : public vel::TCMarchingRun {
 public:
  int RunIndex() const override { return runIndex; }
  int runIndex = 2;
  bool IsPaused() const override { return false; }
  void PostEngineCommand(uint32_t code, uint32_t) override { posted.push_back(code); }
  void ShowEngineLogAfterFailure() override {}
  const std::vector<int32_t>& RunCodes() const override { return codes; }
  const std::vector<TCTestPointData>& TestPoints() const override { return markers; }
  std::vector<uint32_t> posted;
  std::vector<int32_t> codes;
  std::vector<TCTestPointData> markers;
};

// The schematic's own page with a transient graph showing the output node
// (a choice of its own it keeps) and an AC graph; the program's graph
// hooks, and a graph window only when `window` (the recording display).
class MarchingPageGraphsTest : public MarchingFixture {
 protected:
  using Pixels = std::vector<std::vector<std::pair<int32_t, int32_t>>>;

  void PlaceGraphs(bool window) {
    InstallMarchingDisplayLink(&display_);
    display_.present = window;
    TCSchematicManager& page = *doc_->GetManagers().front();
    auto addGraph = [&](int plotType, const std::string& name) -> TCSchematicObject* {
      page.SetActiveGraphName(name);
      TCOutputWaveformDataHeader plot;
      plot.PlotType = plotType;
      return page.AddOrUpdateGraph(&plot) ? page.FindGraphByName(name) : nullptr;
    };
    transient_ = addGraph(3, "W1");
    ac_ = addGraph(1, "W2");
    ASSERT_NE(transient_, nullptr);
    ASSERT_NE(ac_, nullptr);
    ASSERT_NE(transient_, ac_);
    TCDisplayedSignals out;
    out.SignalIndex = 1;
    out.MagnitudeDisplay = 0;
    transient_->record.waveformHeader->DisplayedSignals = {out};
  }
  // Every line's points as drawn, in order.
  static Pixels Lines(const TCSchematicObject& graph) {
    Pixels lines;
    for (const TCLineData& line : graph.vectorLines) {
      lines.emplace_back();
      for (const TCDrawLineData& p : line.points) lines.back().emplace_back(p.x, p.y);
    }
    return lines;
  }
  // The transient's traces as a set of pixels, however they are cut: of
  // every run, or of the run `run` only.
  std::set<std::pair<int32_t, int32_t>> TracePixels(int run = -1) const {
    const std::map<size_t, vel::TraceMapping> mappings = vel::TraceMappings(*transient_);
    std::set<std::pair<int32_t, int32_t>> drawn;
    for (size_t line = size_t(std::max(transient_->firstTraceLine, 0)); line < transient_->vectorLines.size();
         ++line) {
      const auto mapping = mappings.find(line);
      if (run >= 0 && (mapping == mappings.end() || mapping->second.run != run)) continue;
      for (const TCDrawLineData& p : transient_->vectorLines[line].points) drawn.emplace(p.x, p.y);
    }
    return drawn;
  }
  size_t TraceColumns(int run = -1) const {
    std::set<int32_t> xs;
    for (const auto& [x, y] : TracePixels(run)) xs.insert(x);
    return xs.size();
  }

  // The page's transient graph grows at every read, with a graph window
  // or without; the AC graph keeps every point it drew; when the reading
  // stops, the transient's graph draws what a full build of the points read
  // draws.
  void MarchThePageGraphs(bool window) {
    vel::testing::ScopedMarchingGraphWindows windows;
    PlaceGraphs(window);
    const Pixels acLines = Lines(*ac_);
    const std::vector<double> acX = vel::testing::RecordingMarchingDisplay::XSettings(*ac_->record.waveformHeader);
    MarchToValues(15);
    std::vector<size_t> widths = {TraceColumns()};
    std::vector<size_t> windowPoints = {display_.advances.empty() ? 0 : display_.advances.back().points};
    int written = 15;
    for (int step : {40, 60, 80}) {
      AppendToFile(Output(), MarchingTransientPoints(written, written + step));
      written += step;
      platform_.TickAll();
      widths.push_back(TraceColumns());
      windowPoints.push_back(display_.advances.empty() ? 0 : display_.advances.back().points);
    }
    ASSERT_EQ(StoredPoints(), written);
    EXPECT_GT(widths.front(), 0u) << "drawn from the first points on";
    for (size_t k = 1; k < widths.size(); ++k) EXPECT_GT(widths[k], widths[k - 1]) << "read " << k;
    if (window) {
      EXPECT_EQ(display_.begins.size(), 1u) << "the window showed the run too";
      for (size_t k = 1; k < windowPoints.size(); ++k) EXPECT_GT(windowPoints[k], windowPoints[k - 1]) << "read " << k;
      EXPECT_EQ(windowPoints.back(), size_t(written));
    } else {
      EXPECT_TRUE(display_.begins.empty()) << "no window showed the run";
    }
    const TCOutputWaveformData* run = doc_->Data().m_runs.GetRun(0);
    ASSERT_NE(run, nullptr);
    EXPECT_NE(ac_->record.waveformHeader->Signals.Get(), &run->Records[3].Signals) << "the AC graph is not the transient's";
    EXPECT_EQ(Lines(*ac_), acLines) << "the AC graph drew nothing anew";
    EXPECT_EQ(vel::testing::RecordingMarchingDisplay::XSettings(*ac_->record.waveformHeader), acX);
    ASSERT_EQ(transient_->record.waveformHeader->DisplayedSignals.size(), 1u);
    EXPECT_EQ(transient_->record.waveformHeader->DisplayedSignals[0].SignalIndex, 1) << "its own trace kept";
    // F7: the reading stops, the graph catches up.
    Road().OnStopSimulation();
    const auto marched = TracePixels();
    vel::TraceResumePoints none;
    ASSERT_TRUE(vel::BuildGraphTraces(*transient_, 0, none));
    EXPECT_EQ(marched, TracePixels());
    EngineEnds(0, nullptr);
    platform_.Tick(TCRunRoad::kGraceTicks + TCRunRoad::kKillTicks + 2);
  }

  // At every tick the transient graph's trace is what a full build of
  // every point written so far draws, however much the engine wrote since
  // the tick before.
  void EveryTickDrawsEveryPointWritten() {
    vel::testing::ScopedMarchingGraphWindows windows;
    PlaceGraphs(true);
    MarchToValues(15);
    int written = 15;
    for (int step : {30, 45000, 1, 120000, 7}) {
      SCOPED_TRACE(step);
      AppendToFile(Output(), MarchingTransientPoints(written, written + step));
      written += step;
      platform_.Tick(1);
      ASSERT_EQ(StoredPoints(), written);
      const auto marched = TracePixels();
      vel::TraceResumePoints none;
      ASSERT_TRUE(vel::BuildGraphTraces(*transient_, 0, none));
      EXPECT_EQ(marched, TracePixels());
      // The graph window is told of the last point written.
      ASSERT_FALSE(display_.advances.empty());
      EXPECT_EQ(display_.advances.back().points, size_t(written));
    }
    Road().OnStopSimulation();
    EngineEnds(0, nullptr);
    platform_.Tick(TCRunRoad::kGraceTicks + TCRunRoad::kKillTicks + 2);
  }

  void MarchTheSecondLaunch(bool window) {
    vel::testing::ScopedMarchingGraphWindows windows;
    PlaceGraphs(window);
    const Pixels acLines = Lines(*ac_);
    MarchToValues(15);
    AppendToFile(Output(), MarchingTransientPoints(15, 300));
    platform_.TickAll();
    ASSERT_EQ(StoredPoints(0), 300);
    doc_->Data().m_runs.SetRunCount(2);
    LaterLaunchOfAList launch;
    launch.codes = {3};  // the first engine's plot
    TCMarchingReader reader(*doc_, launch);
    const std::string second = folder_.File("second launch.out");
    ASSERT_TRUE(reader.StartMarchingWaveforms(true, second));
    AppendToFile(second, MarchingPlotHeader("Transient Analysis", {"time\ttime", "out\tvoltage"}, 500) +
                             MarchingTransientPoints(0, 15));
    reader.PollMarching(true);
    reader.PollMarching(true);
    launch.codes.push_back(3);  // the second engine's plot
    reader.PollMarching(true);
    reader.PollMarching(true);
    ASSERT_EQ(reader.MarchingState(), TCMarchingReader::kReadingData);
    ASSERT_EQ(StoredPoints(1), 15);
    const auto firstRun = TracePixels(0);
    EXPECT_FALSE(firstRun.empty()) << "the first run is drawn whole beside the second";
    std::vector<size_t> widths = {TraceColumns(1)};
    int written = 15;
    for (int step : {40, 60, 80}) {
      AppendToFile(second, MarchingTransientPoints(written, written + step));
      written += step;
      reader.PollMarching(true);
      widths.push_back(TraceColumns(1));
    }
    ASSERT_EQ(StoredPoints(1), written);
    EXPECT_EQ(StoredPoints(0), 300) << "the first run is left as it was";
    EXPECT_GT(widths.front(), 0u) << "drawn from the second run's first points on";
    for (size_t k = 1; k < widths.size(); ++k) EXPECT_GT(widths[k], widths[k - 1]) << "read " << k;
    EXPECT_EQ(TracePixels(0), firstRun) << "the first run's trace stays as drawn";
    if (window) {
      ASSERT_FALSE(display_.begins.empty());
      EXPECT_EQ(display_.begins.back(), std::make_pair(2, 3)) << "the window shows the second run too";
      ASSERT_FALSE(display_.advances.empty());
      EXPECT_EQ(display_.advances.back().runIndex, 1);
      EXPECT_EQ(display_.advances.back().points, size_t(written));
    } else {
      EXPECT_TRUE(display_.begins.empty()) << "no window showed either run";
    }
    EXPECT_EQ(Lines(*ac_), acLines) << "the AC graph drew nothing anew";
    // The reading stops: the graph catches up.
    reader.EndMarching();
    const auto marched = TracePixels();
    vel::TraceResumePoints none;
    ASSERT_TRUE(vel::BuildGraphTraces(*transient_, 0, none));
    EXPECT_EQ(marched, TracePixels());
    Road().OnStopSimulation();
    EngineEnds(0, nullptr);
    platform_.Tick(TCRunRoad::kGraceTicks + TCRunRoad::kKillTicks + 2);
  }

  // A list of two runs from its first launch on: the run being read takes
  // the graph's trace choice as a single run does, its columns grow at
  // every read, and when the reading stops they are a full build's.
  void MarchTheFirstLaunchOfTwoRuns() {
    vel::testing::ScopedMarchingGraphWindows windows;
    PlaceGraphs(false);
    doc_->Data().m_runs.SetRunCount(2);
    ASSERT_EQ(doc_->Data().m_runs.GetRunCount(), 2);
    LaterLaunchOfAList launch;
    launch.runIndex = 1;
    TCMarchingReader reader(*doc_, launch);
    const std::string first = folder_.File("first launch.out");
    ASSERT_TRUE(reader.StartMarchingWaveforms(true, first));
    AppendToFile(first, MarchingPlotHeader("Transient Analysis", {"time\ttime", "out\tvoltage"}, 500) +
                            MarchingTransientPoints(0, 15));
    reader.PollMarching(true);
    reader.PollMarching(true);
    launch.codes.push_back(3);  // the first engine's plot
    reader.PollMarching(true);
    reader.PollMarching(true);
    ASSERT_EQ(reader.MarchingState(), TCMarchingReader::kReadingData);
    ASSERT_EQ(StoredPoints(0), 15);
    EXPECT_EQ(doc_->Data().m_runs.GetRunCount(), 2) << "the list keeps its two runs";
    std::vector<size_t> widths = {TraceColumns(0)};
    int written = 15;
    for (int step : {40, 60, 80}) {
      AppendToFile(first, MarchingTransientPoints(written, written + step));
      written += step;
      reader.PollMarching(true);
      widths.push_back(TraceColumns(0));
    }
    ASSERT_EQ(StoredPoints(0), written);
    EXPECT_GT(widths.front(), 0u) << "drawn from the first run's first points on";
    for (size_t k = 1; k < widths.size(); ++k) EXPECT_GT(widths[k], widths[k - 1]) << "read " << k;
    ASSERT_EQ(transient_->record.waveformHeader->DisplayedSignals.size(), 1u);
    EXPECT_EQ(transient_->record.waveformHeader->DisplayedSignals[0].SignalIndex, 1) << "its own trace kept";
    // The reading stops: the graph catches up.
    reader.EndMarching();
    const auto marched = TracePixels(0);
    vel::TraceResumePoints none;
    ASSERT_TRUE(vel::BuildGraphTraces(*transient_, 0, none));
    EXPECT_EQ(marched, TracePixels(0));
  }

  TCSchematicObject* transient_ = nullptr;
  TCSchematicObject* ac_ = nullptr;
};

TEST_F(MarchingPageGraphsTest, TheSchematicPagesTransientGraphGrowsWithTheRunWithoutAWindow) {
  MarchThePageGraphs(false);
}

TEST_F(MarchingPageGraphsTest, TheSchematicPagesTransientGraphGrowsBesideTheGraphWindow) {
  MarchThePageGraphs(true);
}

// The page's graphs follow the plot they were bound to: a read of another
// plot of the same run (its x a swept voltage far beyond the transient's
// axis) neither stretches nor draws them, nor catches them up.
TEST_F(MarchingPageGraphsTest, AReadOfAnotherPlotLeavesThePageGraphsAsTheyAre) {
  vel::testing::ScopedMarchingGraphWindows windows;
  PlaceGraphs(false);
  MarchToValues(15);
  TCOutputWaveformData& run = *doc_->Data().m_runs.GetRun(0);
  TCSignal sweep;
  for (int k = 0; k <= 20; ++k) sweep.Values.values.push_back(5.0 * k);
  ASSERT_GE(run.Records.size(), 1u);
  run.Records[0].Signals = {sweep, sweep};
  TCDocumentReadServices services(*doc_);
  services.StartMarchingDisplay(run, 3, 14);
  const Pixels lines = Lines(*transient_);
  const std::vector<double> x = vel::testing::RecordingMarchingDisplay::XSettings(*transient_->record.waveformHeader);
  ASSERT_GT(TraceColumns(), 0u) << "bound and drawn";
  services.UpdateMarchingDisplay(run, 0, 20);
  services.CatchUpMarchingDisplay(run, 0);
  EXPECT_EQ(Lines(*transient_), lines);
  EXPECT_EQ(vel::testing::RecordingMarchingDisplay::XSettings(*transient_->record.waveformHeader), x);
  Road().OnStopSimulation();
  EngineEnds(0, nullptr);
  platform_.Tick(TCRunRoad::kGraceTicks + TCRunRoad::kKillTicks + 2);
}

// No graph window at the tenth point: a window there later is taken up.
TEST_F(MarchingReaderTest, TheDisplayStartsAtALaterReadWhenNoWindowWasThereAtFirst) {
  display_.present = false;
  MarchToValues(12);
  EXPECT_TRUE(display_.begins.empty());
  const int asked = display_.finds;
  EXPECT_GE(asked, 1);
  display_.present = true;
  AppendToFile(Output(), MarchingTransientPoints(12, 20));
  platform_.TickAll();
  ASSERT_EQ(display_.begins.size(), 1u);
  ASSERT_FALSE(display_.advances.empty());
  EXPECT_EQ(display_.advances.back().points, 20u);
  AppendToFile(Output(), MarchingTransientPoints(20, 22));
  platform_.TickAll();
  EXPECT_EQ(display_.begins.size(), 1u) << "started once";
}

// A file that grew much between two ticks is read whole at the next:
// the display is told of its last point, and nothing is lost or read twice.
TEST_F(MarchingReaderTest, AFileThatGrewMuchIsReadWholeAtTheNextTick) {
  MarchToValues(12);
  for (const int total : {12 + 65000, 12 + 65000 + 1, 12 + 65000 + 1 + 150000}) {
    SCOPED_TRACE(total);
    AppendToFile(Output(), MarchingTransientPoints(StoredPoints(), total));
    platform_.Tick(1);
    ASSERT_EQ(StoredPoints(), total);
    ASSERT_FALSE(display_.advances.empty());
    EXPECT_EQ(display_.advances.back().points, size_t(total));
    EXPECT_TRUE(display_.advances.back().storedXMatchesFile);
  }
}

// A window that cannot be opened is tried once per launch: later reads
// only look for a window already open.
TEST_F(MarchingReaderTest, AWindowIsOpenedAtMostOncePerLaunch) {
  display_.present = false;
  MarchToValues(12);
  AppendToFile(Output(), MarchingTransientPoints(12, 20));
  platform_.TickAll();
  AppendToFile(Output(), MarchingTransientPoints(20, 30));
  platform_.TickAll();
  EXPECT_GE(display_.finds, 2) << "every read looks for a window";
  EXPECT_EQ(display_.openAllowed, 1);
  EXPECT_TRUE(display_.begins.empty());
}

// A tick never runs queued events: what was posted before it arrives
// only after it has returned.
TEST_F(MarchingReaderTest, EventsPostedBeforeATickAreDeliveredOnlyAfterIt) {
  MarchToValues(5);
  bool delivered = false;
  bool deliveredDuringACall = false;
  display_.onCall = [&] { deliveredDuringACall = deliveredDuringACall || delivered; };
  QMetaObject::invokeMethod(qApp, [&] { delivered = true; }, Qt::QueuedConnection);
  AppendToFile(Output(), MarchingTransientPoints(5, 40));
  platform_.TickAll();
  EXPECT_FALSE(delivered);
  EXPECT_FALSE(deliveredDuringACall);
  ASSERT_FALSE(display_.advances.empty()) << "the display was called within the tick";
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(delivered);
}

// The schematic closed between two ticks takes its reader with it.
TEST_F(MarchingReaderTest, ClosingTheSchematicBetweenTicksLeavesNoReadBehind) {
  MarchToValues(20);
  doc_->OnCloseDocument();
  doc_ = nullptr;
  AppendToFile(Output(), MarchingTransientPoints(20, 40));
  platform_.Tick(3);
  EXPECT_FALSE(platform_.AnyTimerActive());
}

// Every launch marches its own file: the one the road launched it with,
// read from its start, headers waiting for the codes the new engine sends
// (not those of the engine before), shown as the run it belongs to.
TEST_F(MarchingReaderTest, EachLaunchOfARunListMarchesItsOwnFile) {
  MarchToValues(12);
  doc_->Data().m_runs.SetRunCount(2);
  LaterLaunchOfAList launch;
  launch.codes = {3};  // the first engine's plot
  launch.markers.resize(1);
  launch.markers[0].firstName = "out";
  TCMarchingReader reader(*doc_, launch);
  const std::string second = folder_.File("any name the road chose.out");
  ASSERT_TRUE(reader.StartMarchingWaveforms(true, second));
  ASSERT_FALSE(launch.posted.empty());
  EXPECT_EQ(launch.posted.back(), engine::kCommandMarching);
  EXPECT_EQ(reader.MarchingState(), TCMarchingReader::kOpening);
  EXPECT_EQ(reader.RunCodeIndex(), 0) << "the state starts over";

  AppendToFile(second, MarchingPlotHeader("Transient Analysis", {"time\ttime", "out\tvoltage"}, 100) +
                           MarchingTransientPoints(0, 30));
  reader.PollMarching(true);
  EXPECT_EQ(reader.MarchingPath(), second);
  reader.PollMarching(true);
  EXPECT_EQ(reader.MarchingState(), TCMarchingReader::kReadingHeader)
      << "the code the engine before sent is not this file's";
  launch.codes.push_back(3);
  reader.PollMarching(true);
  reader.PollMarching(true);
  EXPECT_EQ(reader.MarchingState(), TCMarchingReader::kReadingData);
  EXPECT_EQ(StoredPoints(1), 30);
  EXPECT_EQ(StoredPoints(0), 12) << "the first run is left as it was";
  ASSERT_FALSE(display_.begins.empty());
  EXPECT_EQ(display_.begins.back(), std::make_pair(2, 3));
  EXPECT_EQ(display_.lastTestPoints, launch.markers) << "the window shows the launch's marked nodes";
  ASSERT_FALSE(display_.advances.empty());
  EXPECT_EQ(display_.advances.back().runIndex, 1);
  reader.EndMarching();
}

// The second launch of a two-run list, read as the road hands it to its
// reader: the page's transient graph grows with the second run at every
// read, with a graph window or without, as it grew with the first; the
// first run's trace stays as drawn, the AC graph draws nothing anew, and
// when the reading stops the graph draws what a full build draws.
TEST_F(MarchingPageGraphsTest, EveryTicksTraceCoversEveryPointWrittenSoFar) { EveryTickDrawsEveryPointWritten(); }

TEST_F(MarchingPageGraphsTest, TheSecondLaunchGrowsTheSchematicPagesTransientGraphWithoutAWindow) {
  MarchTheSecondLaunch(false);
}

TEST_F(MarchingPageGraphsTest, TheSecondLaunchGrowsTheSchematicPagesTransientGraphBesideTheGraphWindow) {
  MarchTheSecondLaunch(true);
}

TEST_F(MarchingPageGraphsTest, TheFirstLaunchOfATwoRunListGrowsTheSchematicPagesTransientGraph) {
  MarchTheFirstLaunchOfTwoRuns();
}

}  // namespace
