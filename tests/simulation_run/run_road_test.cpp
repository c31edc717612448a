// The run road through its interfaces: a scripted engine process and
// timer, a real channel, and the document core.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/protocol/engine_channel.h"
#include "results/model/output_waveform_data.h"
#include "simulation/run/run_texts.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/simulation_run/run_road_fixture.h"

namespace {

using vel::ProcessEnd;
using vel::TCRunRoad;
using vel::engine::Frame;
using vel::testing::kResistorEntry;
using vel::testing::PlacedRecord;
using vel::testing::RunRoadFixture;
using vel::testing::WriteFileBytes;
namespace text = vel::run_text;

class RunRoadTest : public RunRoadFixture {};

TEST_F(RunRoadTest, RunWritesTheNetlistAndStartsTheEngineWithAnArgumentList) {
  Road().Run(view_, true);
  ASSERT_EQ(platform_.processes.size(), 1u);
  EXPECT_EQ(Process().program, folder_.File("xspice"));
  const std::vector<std::string> expected = {"-r", Output(), "-b", folder_.File("circuit.cir")};
  EXPECT_EQ(Process().arguments, expected);
  EXPECT_TRUE(std::filesystem::exists(folder_.File("circuit.cir")));
  EXPECT_TRUE(Road().IsRunActive());
  ASSERT_FALSE(platform_.timers.empty());
  EXPECT_EQ(platform_.timers.front()->period, 100);
  EXPECT_EQ(host_.clears, 1);
  ASSERT_GE(ui_.logLines.size(), 4u);
  EXPECT_EQ(ui_.logLines[0].text, text::kStartingNetlister);
  EXPECT_EQ(ui_.logLines[1].text, std::string(text::kEngagingNetlister) + " " + folder_.File("circuit.qvs"));
  EXPECT_TRUE(Logged(text::kStatus, text::kStartingEngine));
  EXPECT_TRUE(Logged(text::kStatus, text::kRunningEngine));
  ASSERT_FALSE(ui_.statusTexts.empty());
  EXPECT_EQ(ui_.statusTexts.back(), text::kRunningEngine);
  EXPECT_EQ(host_.prefix, "");  // a run list of one run has no prefix
  EXPECT_EQ(Road().RunIndex(), 1);
}

// The engine chooses its road from the commands it finds waiting when it
// connects, and waits for them only a short while: the front end's opening
// is sent the moment the connection is taken, start code first.
TEST_F(RunRoadTest, OpeningCommandsGoToTheEngineAsSoonAsItConnects) {
  Road().Run(view_, true);
  EXPECT_TRUE(Road().Link().Sent().empty());  // kept until the engine is there
  vel::engine::FrameStream engine = vel::engine::ConnectChannel(Road().Link().SocketPath());
  ASSERT_TRUE(engine.IsOpen());
  platform_.WakeWatches();  // the listening socket is readable
  const std::vector<Frame> opening = {{vel::engine::kCommandStart, 0}, {vel::engine::kCommandOpeningEnd, 0}};
  EXPECT_EQ(Road().Link().Sent(), opening);
  std::vector<Frame> received;
  ASSERT_TRUE(engine.Receive(&received, 1000));
  EXPECT_EQ(received, opening);

  // Replies reach the engine status pane.
  ASSERT_TRUE(engine.Send({vel::engine::kReplyAcknowledge, 0}));
  ASSERT_TRUE(engine.Send({vel::engine::kReplyTranTime, vel::engine::FloatBits(0.001f)}));
  ASSERT_TRUE(engine.Send({vel::engine::kReplyRunCode, 13}));
  ASSERT_TRUE(engine.Send({vel::engine::kReplyExited, 0}));
  engine.Close();
  EngineEnds(0);
  platform_.WakeWatches();
  platform_.TickAll();
  const std::vector<std::string> statuses = {"XSpice ack", "Transient simulation time: 1m ...",
                                             "Transient simulation time: 1m ...",
                                             "XSpice:" + std::string(20, '\t')};
  EXPECT_EQ(host_.statusTexts, statuses);
  EXPECT_EQ(Road().RunCodes(), std::vector<int32_t>{13});
  EXPECT_TRUE(Logged(text::kStatus, text::kExited));
}

TEST_F(RunRoadTest, FinishLoadsTheRunAndReportsIt) {
  Road().Run(view_, true);
  platform_.TickAll();  // still running: nothing happens
  EXPECT_TRUE(Road().IsRunActive());
  EngineEnds(0);
  platform_.TickAll();
  EXPECT_FALSE(Road().IsRunActive());
  EXPECT_TRUE(Logged(text::kStatus, text::kSimulationComplete));
  EXPECT_TRUE(Logged(text::kStatus, text::kDataLoaded));
  EXPECT_EQ(ui_.beeps, 1);
  ASSERT_EQ(doc_->Data().m_runs.GetRunCount(), 1);
  EXPECT_EQ(doc_->Data().m_runs.GetRun(0)->RunName, "Single Run");
  EXPECT_TRUE(doc_->Data().m_runs.GetRun(0)->HasRecord(13));  // the operating point
  ASSERT_EQ(host_.engineLogs.size(), 1u);
  EXPECT_EQ(host_.engineLogs[0].second, 2);
}

// The output is read away from the window's loop: meanwhile the run stays
// active (a second F5 is refused, F7 and F9 change nothing) and the runs
// are out of the document; taken back, they answer to the document again.
TEST_F(RunRoadTest, WhileTheOutputIsReadTheRunStaysActiveAndItsRunsComeBackBound) {
  platform_.holdBackgroundWork = true;
  Road().Run(view_, true);
  EngineEnds(0);
  platform_.TickAll();
  ASSERT_EQ(platform_.heldWork.size(), 1u);
  EXPECT_TRUE(Road().IsRunActive());
  EXPECT_TRUE(Logged(text::kStatus, text::kSimulationComplete));
  EXPECT_FALSE(Logged(text::kStatus, text::kDataLoaded));
  EXPECT_EQ(doc_->Data().m_runs.GetRunCount(), 0);
  Road().Run(view_, true);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, text::kAlreadyStarted);
  Road().OnStopSimulation();
  Road().TerminateEngine();
  EXPECT_EQ(platform_.processes.size(), 1u);
  EXPECT_TRUE(Road().IsRunActive());

  platform_.RunHeldWork();
  EXPECT_FALSE(Road().IsRunActive());
  EXPECT_TRUE(Logged(text::kStatus, text::kDataLoaded));
  EXPECT_FALSE(Logged(text::kStatus, text::kSimulationStopped));
  TCWaveformDataRuns& runs = doc_->Data().m_runs;
  ASSERT_EQ(runs.GetRunCount(), 1);
  const TCOutputWaveformData& run = *runs.GetRun(0);
  ASSERT_TRUE(run.HasRecord(13));
  EXPECT_EQ(run.Owner.Get(), doc_);
  for (const TCOutputWaveformDataRecord& record : run.Records) {
    EXPECT_EQ(record.Owner.Get(), doc_);
    EXPECT_EQ(record.Header.RunsLink, &runs);
    for (const TCSignal& signal : record.Signals) EXPECT_EQ(signal.Owner.Get(), doc_);
  }
  // The next run starts as any other.
  Road().Run(view_, true);
  EXPECT_EQ(platform_.processes.size(), 2u);
}

// What the reader reports while it reads away from the window is told
// after the read, in its place: after "Loading data..." and before the
// runs are reported loaded.
TEST_F(RunRoadTest, TheReadersLinesOfAStagedReadReachTheLogInTheirPlace) {
  platform_.holdBackgroundWork = true;
  Road().Run(view_, true);
  EngineEnds(0);
  platform_.TickAll();
  const auto at = [&](const std::string& title, const std::string& start) {
    for (size_t i = 0; i < ui_.logLines.size(); ++i) {
      if (ui_.logLines[i].title == title && ui_.logLines[i].text.rfind(start, 0) == 0) return int(i);
    }
    return -1;
  };
  EXPECT_EQ(at(text::kStatus, "Reading "), -1);
  platform_.RunHeldWork();
  const int loading = at(text::kStatus, text::kLoadingData);
  const int reading = at(text::kStatus, "Reading ");
  const int loaded = at(text::kStatus, text::kDataLoaded);
  EXPECT_GE(loading, 0);
  EXPECT_GT(reading, loading);
  EXPECT_GT(loaded, reading);
}

// An engine that fails or crashes, or whose end is not known, is an error,
// never "Simulation Complete";
// what it wrote is still loaded.
TEST_F(RunRoadTest, FailedAndCrashedEnginesAreReportedAndTheirOutputLoaded) {
  struct Case {
    ProcessEnd end;
    std::string error;
  };
  const Case cases[] = {
      {{false, 1, 0}, "The engine ended with exit code 1; its log tells why"},
      {{true, 0, 11}, "The engine crashed (signal 11)"},
      {{true, 0, 0}, "The engine crashed (ended by a signal)"},
      // Reaped elsewhere: an exit code of 0 that nobody saw is no success.
      {{false, 0, 0, false}, "How the engine ended is not known"},
  };
  for (const Case& c : cases) {
    ui_.logLines.clear();
    Road().Run(view_, true);
    WriteFileBytes(Output(), vel::testing::kDividerRaw);
    platform_.processes.back()->end = c.end;
    platform_.processes.back()->running = false;
    platform_.TickAll();
    EXPECT_TRUE(Logged(text::kError, c.error)) << c.error;
    EXPECT_FALSE(Logged(text::kStatus, text::kSimulationComplete)) << c.error;
    EXPECT_TRUE(Logged(text::kStatus, text::kDataLoaded)) << c.error;
  }
}

TEST_F(RunRoadTest, NothingWrittenShowsTheEngineLog) {
  Road().Run(view_, true);
  EngineEnds(1, nullptr);
  platform_.TickAll();
  EXPECT_TRUE(Logged(text::kError, text::kLoadError));
  ASSERT_EQ(host_.engineLogs.size(), 1u);
  EXPECT_EQ(host_.engineLogs[0], std::make_pair(folder_.File("circuit.log"), 1));
  EXPECT_EQ(ui_.beeps, 2);
}

// A second F5 is refused and changes nothing of the run: a paused engine
// stays paused, and can be continued.
TEST_F(RunRoadTest, ASecondRunIsRefusedAndLeavesThePauseAsItWas) {
  TCAnalysisSetup& setup = *doc_->GetAnalysisSetup();
  setup.Transient.Sweep.Enabled = 1;
  setup.Transient.MarchingWaveforms = 1;
  Road().Run(view_, true);
  // F6 pauses while the live reader reads values: a transient header in
  // the file, announced by the engine.
  WriteFileBytes(Output(),
                 "Title: t\nDate: d\nPlotname: Transient Analysis\nFlags: real\nNo. Variables: 2\n"
                 "No. Points: 10\nVariables:\n\t0\ttime\ttime\n\t1\tout\tvoltage\nBinary:\n");
  Road().OnEngineReply({vel::engine::kReplyRunCode, 3});
  platform_.Tick(3);
  ASSERT_TRUE(Road().Marching().ReadingData());
  Road().OnPauseContinueSimulation();
  ASSERT_TRUE(Road().IsPaused());
  ui_.logLines.clear();
  Road().Run(view_, true);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, text::kAlreadyStarted);
  EXPECT_EQ(platform_.processes.size(), 1u);
  EXPECT_TRUE(Road().IsPaused());
  EXPECT_EQ(host_.clears, 2);  // the pane is cleared and the start logged all the same
  EXPECT_TRUE(Logged(text::kStatus, text::kStartingNetlister));
  Road().OnPauseContinueSimulation();
  EXPECT_FALSE(Road().IsPaused());
  EXPECT_TRUE(Logged(text::kStatus, text::kContinued));
}

// F7 lets the run go at once but follows the engine until it has ended:
// a new run waits for it, and a hung one is ended after a grace period.
TEST_F(RunRoadTest, StopFollowsTheEngineUntilItHasEnded) {
  platform_.nextProcess.ignoresTerminate = true;
  Road().Run(view_, true);
  Road().OnStopSimulation();
  EXPECT_FALSE(Road().IsRunActive());
  EXPECT_TRUE(Road().HasLiveEngine());
  EXPECT_EQ(ui_.statusTexts.back(), text::kSimulationCanceled);
  Road().Run(view_, true);
  EXPECT_EQ(platform_.processes.size(), 1u);
  ASSERT_FALSE(ui_.messages.empty());
  EXPECT_EQ(ui_.messages.back().text, text::kEngineStillEnding);
  platform_.Tick(TCRunRoad::kGraceTicks);
  EXPECT_EQ(Process().terminates, 1);
  EXPECT_EQ(Process().kills, 0);
  platform_.Tick(TCRunRoad::kKillTicks);
  EXPECT_EQ(Process().kills, 1);
  platform_.TickAll();
  EXPECT_FALSE(Road().HasLiveEngine());
  EXPECT_FALSE(platform_.AnyTimerActive());
  EXPECT_FALSE(Logged(text::kStatus, text::kDataLoaded));  // a stop loads nothing
  Road().Run(view_, true);
  EXPECT_EQ(platform_.processes.size(), 2u);
}

// F9 posts the stop and keeps following: a hung engine is ended, and what
// it wrote is loaded as a stopped run.
TEST_F(RunRoadTest, TerminateEndsAHungEngineAndLoadsWhatItWrote) {
  platform_.nextProcess.ignoresTerminate = true;
  Road().Run(view_, true);
  vel::engine::FrameStream engine = vel::engine::ConnectChannel(Road().Link().SocketPath());
  platform_.WakeWatches();
  Road().TerminateEngine();
  EXPECT_TRUE(Road().IsRunActive());
  const std::vector<Frame> sent = {{vel::engine::kCommandStart, 0},
                                   {vel::engine::kCommandOpeningEnd, 0},
                                   {vel::engine::kCommandStop, 0}};
  EXPECT_EQ(Road().Link().Sent(), sent);
  WriteFileBytes(Output(), vel::testing::kDividerRaw);
  platform_.Tick(TCRunRoad::kGraceTicks);
  EXPECT_EQ(Process().terminates, 1);
  platform_.Tick(TCRunRoad::kKillTicks);
  EXPECT_EQ(Process().kills, 1);
  platform_.TickAll();
  EXPECT_FALSE(Road().IsRunActive());
  // Our own kill is part of the stop: no crash, no error.
  EXPECT_TRUE(Logged(text::kStatus, text::kEngineEndedAfterStop));
  EXPECT_FALSE(LoggedStarting(text::kError, "The engine crashed"));
  EXPECT_TRUE(Logged(text::kStatus, text::kSimulationStopped));
  EXPECT_TRUE(Logged(text::kStatus, text::kDataLoaded));
}

// The state prompt shows "Running Spice Engine..." only while an engine
// runs: every end of a run puts how it ended in its place.
TEST_F(RunRoadTest, TheStatePromptShowsHowTheRunEnded) {
  enum class End { kDone, kEngineFailed, kNothingWritten, kStopped, kTerminated, kStartRefused };
  struct Case {
    const char* why;
    End end;
    const char* prompt;
  };
  const Case cases[] = {
      {"the engine finished and its output loaded", End::kDone, text::kSimulationComplete},
      {"the engine ended with an error; what it wrote is still loaded", End::kEngineFailed, text::kErrorsInRun},
      {"the engine wrote nothing to load", End::kNothingWritten, text::kLoadError},
      {"F7 cancels at once", End::kStopped, text::kSimulationCanceled},
      {"F9 lets the engine end, then loads what it wrote", End::kTerminated, text::kSimulationCanceled},
      {"the engine program could not be started", End::kStartRefused, text::kErrorsInRun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ui_.statusTexts.clear();
    platform_.nextProcess.refuseStart = c.end == End::kStartRefused;
    Road().Run(view_, true);
    if (c.end != End::kStartRefused) {
      ASSERT_FALSE(ui_.statusTexts.empty());
      EXPECT_EQ(ui_.statusTexts.back(), text::kRunningEngine);
    }
    switch (c.end) {
      case End::kDone: EngineEnds(0); break;
      case End::kEngineFailed: EngineEnds(1); break;
      case End::kNothingWritten: EngineEnds(0, nullptr); break;
      case End::kStopped:
        Road().OnStopSimulation();
        EngineEnds(0, nullptr);
        break;
      case End::kTerminated:
        Road().TerminateEngine();
        EngineEnds(0);
        break;
      case End::kStartRefused: break;
    }
    platform_.TickAll();
    ASSERT_FALSE(Road().IsRunActive());
    ASSERT_FALSE(ui_.statusTexts.empty());
    EXPECT_EQ(ui_.statusTexts.back(), c.prompt);
  }
}

// F5 on a schematic that was never saved: its working files have no name
// yet. One message says so, and nothing is netlisted or run.
TEST_F(RunRoadTest, ANeverSavedSchematicAsksToBeSavedAndRunsNothing) {
  TCVelmoranthDoc* fresh = schematicTemplate_.OpenNewDocument();
  ASSERT_NE(fresh, nullptr);
  ASSERT_TRUE(fresh->GetSchematicPath().empty());
  TCRunRoad& road = static_cast<TCRunRoad&>(*fresh->GetRunner());
  for (bool regenerate : {true, false}) {
    ui_.messages.clear();
    ui_.logLines.clear();
    ui_.statusTexts.clear();
    road.Run(fresh->GetFirstView(), regenerate);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "You must save the schematic at least once to view this file");
    EXPECT_TRUE(platform_.processes.empty());
    EXPECT_FALSE(road.IsRunActive());
    EXPECT_TRUE(controlRuns_.empty()) << "no control file asked for";
    EXPECT_TRUE(ui_.statusTexts.empty()) << ::testing::PrintToString(ui_.statusTexts);
    for (const auto& line : ui_.logLines) {
      EXPECT_EQ(line.title, text::kStatus) << line.text;
      EXPECT_EQ(line.text, text::kStartingNetlister);
    }
  }
}

// The debug run leaves its engine waiting and unpolled; no second engine
// starts on its files until it has ended.
TEST_F(RunRoadTest, ADebugRunKeepsItsEngineAndBlocksRunUntilItEnds) {
  Road().RunDebugMode(view_, true);
  const std::vector<std::string> expected = {"-r", Output(), folder_.File("circuit.cir")};
  EXPECT_EQ(Process().arguments, expected);
  EXPECT_FALSE(Road().IsRunActive());
  EXPECT_TRUE(Road().HasLiveEngine());
  platform_.Tick(TCRunRoad::kGraceTicks + TCRunRoad::kKillTicks);
  EXPECT_EQ(Process().terminates, 0);  // it waits by design
  Road().Run(view_, true);
  EXPECT_EQ(platform_.processes.size(), 1u);
  ASSERT_FALSE(ui_.messages.empty());
  EXPECT_EQ(ui_.messages.back().text, text::kDebugEngineWaiting);  // it ends only when told
  EngineEnds(0);
  platform_.TickAll();
  EXPECT_FALSE(Road().HasLiveEngine());
  Road().Run(view_, true);
  EXPECT_EQ(platform_.processes.size(), 2u);
}

// No file, a folder, or a file this user may not run: no engine.
TEST_F(RunRoadTest, AMissingEngineIsAnErrorAndNoRun) {
  WriteFileBytes(folder_.File("not runnable"), "#!/bin/sh\n");
  for (const std::string& path : {folder_.File("no engine here"), folder_.Path().string(), folder_.File("not runnable")}) {
    ui_.logLines.clear();
    GetVelmoranthGlobalData().ProgramOptions.Engine.EnginePath = path;
    Road().Run(view_, true);
    EXPECT_TRUE(platform_.processes.empty()) << path;
    EXPECT_FALSE(Road().IsRunActive()) << path;
    EXPECT_TRUE(LoggedStarting(text::kError, text::kEngineMissing)) << path;
  }
}

// An engine named without a folder is the file found in the current
// folder, run by its full path: no program of that name on PATH answers.
TEST_F(RunRoadTest, AnEngineNamedWithoutAFolderRunsTheFileFound) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder_.Path());
  GetVelmoranthGlobalData().ProgramOptions.Engine.EnginePath = "sh";
  WriteFileBytes(folder_.File("sh"), "");
  std::filesystem::permissions(folder_.File("sh"), std::filesystem::perms::owner_all);
  Road().Run(view_, true);
  std::filesystem::current_path(before);
  ASSERT_EQ(platform_.processes.size(), 1u);
  const std::filesystem::path program = Process().program;
  EXPECT_TRUE(program.is_absolute()) << program;
  EXPECT_TRUE(std::filesystem::equivalent(program, folder_.File("sh"))) << program;
}

TEST_F(RunRoadTest, AnEngineThatCannotStartIsReported) {
  platform_.nextProcess.refuseStart = true;
  Road().Run(view_, true);
  EXPECT_FALSE(Road().IsRunActive());
  EXPECT_TRUE(LoggedStarting(text::kSystemError, text::kUnableToStartEngine));
  EXPECT_TRUE(Logged(text::kError, text::kErrorsInRun));
}

TEST_F(RunRoadTest, AFailedNetlistStartsNoEngine) {
  failNetlist_ = true;
  Road().Run(view_, true);
  EXPECT_TRUE(platform_.processes.empty());
  EXPECT_TRUE(Logged(text::kError, text::kUnableToCompleteNetlist));
  EXPECT_TRUE(Logged(text::kError, text::kNoNetlistFound));
  EXPECT_FALSE(Road().IsRunActive());
}

// The loop-gain source carries AC 1.0 only while its run lasts: every way a
// run ends puts it back, and TEMP with it.
TEST_F(RunRoadTest, EveryEndPutsBackTheLoopGainSourceAndTemperature) {
  struct EndPath {
    const char* name;
    std::function<void(RunRoadTest&)> end;
  };
  const EndPath paths[] = {
      {"finish", [](RunRoadTest& t) { t.EngineEnds(0); t.platform_.TickAll(); }},
      {"failed load", [](RunRoadTest& t) { t.EngineEnds(1, nullptr); t.platform_.TickAll(); }},
      {"stop", [](RunRoadTest& t) { t.Road().OnStopSimulation(); t.EngineEnds(0, nullptr); t.platform_.TickAll(); }},
      {"terminate", [](RunRoadTest& t) { t.Road().TerminateEngine(); t.EngineEnds(0, nullptr); t.platform_.TickAll(); }},
      {"debug run, F9", [](RunRoadTest& t) { t.Road().TerminateEngine(); t.EngineEnds(0, nullptr); t.platform_.TickAll(); }},
      {"debug run, ends by itself", [](RunRoadTest& t) { t.EngineEnds(0, nullptr); t.platform_.TickAll(); }},
  };
  TCSchematicObject& source = PlaceSource("0.0");
  TCAnalysisSetup& setup = *doc_->GetAnalysisSetup();
  setup.ReRun.Reserved.Texts.resize(2);
  setup.ReRun.Reserved.Texts[0] = "V1";
  setup.ReRun.Reserved.Values.resize(34);
  setup.ReRun.Reserved.Values[0] = 1.0f;
  ASSERT_GT(setup.SpiceOptions.ValueOptions.size(), 8u);
  const double temperature = setup.SpiceOptions.ValueOptions[8].Value;
  for (const EndPath& path : paths) {
    const bool debug = std::string(path.name).rfind("debug", 0) == 0;
    if (debug) {
      // The netlist is written with AC 1.0; the debug run then lets go.
      Road().RunDebugMode(view_, true);
      ASSERT_TRUE(Road().HasLiveEngine()) << path.name;
      EXPECT_TRUE(Logged(text::kStatus, text::kLoopGainOn)) << path.name;
    } else {
      Road().Run(view_, true);
      ASSERT_TRUE(Road().IsRunActive()) << path.name;
      EXPECT_EQ(source.record.sourceData->dc.acText, "1.0") << path.name;
      setup.SpiceOptions.ValueOptions[8].Value = temperature + 10;  // as a temperature list would
    }
    path.end(*this);
    EXPECT_EQ(source.record.sourceData->dc.acText, "0.0") << path.name;
    EXPECT_EQ(setup.SpiceOptions.ValueOptions[8].Value, temperature) << path.name;
    EXPECT_FALSE(Road().HasLiveEngine()) << path.name;
  }
  // A failed netlist ends the run before the engine: the source too.
  failNetlist_ = true;
  Road().Run(view_, true);
  EXPECT_EQ(source.record.sourceData->dc.acText, "0.0");
}

// The designer-run switch lasts one run: whatever ends it clears it, and a
// designer run with nothing chosen does not start.
TEST_F(RunRoadTest, TheDesignerSwitchLastsOneRun) {
  std::vector<float>& values = doc_->GetAnalysisSetup()->ReRun.Reserved.Values;
  values.assign(34, 0.0f);
  Road().OnRunDeviceDesigner();
  EXPECT_TRUE(platform_.processes.empty());
  EXPECT_TRUE(LoggedStarting(text::kError, "No devices have been selected"));
  values[33] = 3.0f;
  Road().OnRunDeviceDesigner();
  ASSERT_TRUE(Road().IsRunActive());
  EXPECT_EQ(values[32], 1.0f);
  EngineEnds(0);
  platform_.TickAll();
  EXPECT_EQ(values[32], 0.0f);
  failNetlist_ = true;
  Road().OnRunDeviceDesigner();
  EXPECT_EQ(values[32], 0.0f);
}

// A file the reader refuses leaves the reader's own lines in the log pane,
// followed by the failure; a good one is loaded into the runs.
TEST_F(RunRoadTest, LoadSpiceDataFilesKeepsTheReadersLines) {
  const std::string damaged = folder_.File("damaged.out");
  WriteFileBytes(damaged, "Title: x\nPlotname: Operating Point\nFlags: real\nNo. Variables: 9\n");
  ui_.QueueFileChoice(damaged);
  Road().LoadResults();
  EXPECT_EQ(host_.clears, 0);
  EXPECT_TRUE(Logged(text::kError, text::kErrorsInDataFile));
  EXPECT_TRUE(Logged(text::kStatus, text::kGraphsUpdated));
  EXPECT_FALSE(ui_.waitCursor);
  const std::string good = folder_.File("good.out");
  WriteFileBytes(good, vel::testing::kDividerRaw);
  ui_.QueueFileChoice(good);
  ui_.logLines.clear();
  Road().LoadResults();
  EXPECT_FALSE(Logged(text::kError, text::kErrorsInDataFile));
  ASSERT_NE(doc_->Data().m_runs.GetRun(0), nullptr);
  EXPECT_EQ(doc_->Data().m_runs.GetRun(0)->RunName, good);
  EXPECT_TRUE(doc_->Data().m_runs.GetRun(0)->HasRecord(13));
}

// The bill of materials is the last netlist's: what an earlier netlist
// wrote into it is gone when the next one starts.
TEST_F(RunRoadTest, CreateNetlistWritesTheNetlist) {
  doc_->GetBillOfMaterials().emplace_back();
  Road().OnCreateNetlist();
  EXPECT_TRUE(doc_->GetBillOfMaterials().empty()) << "the stand-in netlister writes no part";
  EXPECT_TRUE(std::filesystem::exists(folder_.File("circuit.cir")));
  EXPECT_TRUE(Logged(text::kStatus, text::kNetlistCreated));
  EXPECT_TRUE(platform_.processes.empty());
}

// A netlist on its own reads the corners the setup chooses, never those
// the last corner of a run left in the corner texts.
TEST_F(RunRoadTest, ANetlistOnItsOwnForgetsTheLastCornersTexts) {
  TCReRun& reRun = doc_->GetAnalysisSetup()->ReRun;
  for (TCWorstCaseData& group : reRun.WorstCase) group.SetNominalOnly();
  reRun.Mode = 3;
  reRun.Texts[0] = "_XW";
  reRun.Texts[2] = "_XS";
  Road().OnCreateNetlist();
  EXPECT_TRUE(Logged(text::kStatus, text::kNetlistCreated));
  EXPECT_EQ(reRun.Texts[0], "_XN");
  EXPECT_EQ(reRun.Texts[2], "_XN");
}

// A debug run asked for while a run is followed is refused and leaves that
// run followed: it still finishes and loads.
TEST_F(RunRoadTest, ARefusedDebugRunLeavesTheActiveRunAlone) {
  Road().Run(view_, true);
  ASSERT_TRUE(Road().IsRunActive());
  Road().RunDebugMode(view_, true);
  EXPECT_EQ(platform_.processes.size(), 1u);
  ASSERT_FALSE(ui_.messages.empty());
  EXPECT_EQ(ui_.messages.back().text, text::kAlreadyStarted);
  EXPECT_TRUE(Road().IsRunActive());
  EngineEnds(0);
  platform_.TickAll();
  EXPECT_FALSE(Road().IsRunActive());
  EXPECT_TRUE(Logged(text::kStatus, text::kDataLoaded));
  EXPECT_FALSE(Road().HasLiveEngine());
}

// F8 keeps the netlist but not a stale control file: the run list writes
// the control file of its run from the setup as it is now, and a control
// file that cannot be written starts no engine.
TEST_F(RunRoadTest, TheRunListWritesTheControlFileOfItsRun) {
  WriteFileBytes(folder_.File("circuit.cir"), "* kept\r\n.END\r\n");
  Road().Run(view_, false);
  EXPECT_EQ(controlRuns_, std::vector<int>{0});
  ASSERT_EQ(platform_.processes.size(), 1u);
  EngineEnds(0);
  platform_.TickAll();
  failControlFile_ = true;
  Road().Run(view_, false);
  EXPECT_EQ(platform_.processes.size(), 1u);
  EXPECT_TRUE(Logged(text::kError, text::kInvalidSweepSetup));
  EXPECT_FALSE(Road().IsRunActive());
}

// The last run's log is gone before the engine starts: an engine that
// cannot start leaves no old log to be read as its own.
TEST_F(RunRoadTest, TheLastRunsLogIsDeletedBeforeTheStart) {
  const std::string log = doc_->Data().m_logPath;
  ASSERT_FALSE(log.empty());
  WriteFileBytes(log, "old run\n");
  platform_.nextProcess.refuseStart = true;
  Road().Run(view_, true);
  EXPECT_FALSE(std::filesystem::exists(log));
}

// Every progress reply has its own status text; the current-run reply and
// the word blocks change no status.
TEST_F(RunRoadTest, EveryProgressReplyHasItsStatusText) {
  struct Case {
    uint32_t code;
    float value;
    const char* status;
  };
  const Case cases[] = {
      {vel::engine::kReplyDCValue, 2.5f, "DC Sweep Value: 2.5 ..."},
      {vel::engine::kReplyACFrequency, 1e6f, "AC Simulation Frequency: 1Meg ..."},
      {vel::engine::kReplyNoiseValue, 1000.0f, "Noise Analysis Value: 1K ..."},
      {vel::engine::kReplyOperatingPointValue, 0.5f, "Operating Point Value: 500m ..."},
  };
  for (const Case& c : cases) {
    Road().OnEngineReply({c.code, vel::engine::FloatBits(c.value)});
    ASSERT_FALSE(host_.statusTexts.empty());
    EXPECT_EQ(host_.statusTexts.back(), c.status);
  }
  const size_t shown = host_.statusTexts.size();
  Road().OnEngineReply({vel::engine::kReplyCurrentRun, 3});
  Road().OnEngineReply({vel::engine::kReplyBlockStart, 1});
  Road().OnEngineReply({vel::engine::kReplyBlockWord, 7});
  Road().OnEngineReply({vel::engine::kReplyBlockEnd, 0});
  EXPECT_EQ(Road().CurrentRun(), 3);
  EXPECT_EQ(host_.statusTexts.size(), shown);
}

// In re-run mode 3 the engine numbers its outputs from 1: the finish reads
// the run from there.
TEST_F(RunRoadTest, AllCornersInOneRunAreReadFromTheFirstNumberedOutput) {
  doc_->GetAnalysisSetup()->ReRun.Mode = 3;
  Road().Run(view_, true);
  WriteFileBytes(folder_.File("circuit1.out"), vel::testing::kDividerRaw);
  EngineEnds(0, nullptr);
  platform_.TickAll();
  EXPECT_TRUE(Logged(text::kStatus, text::kDataLoaded));
  EXPECT_TRUE(doc_->Data().m_runs.GetRun(0)->HasRecord(13));
}

// An earlier list's numbered outputs never pass for this list's: a corner
// whose re-run wrote nothing loads nothing.
TEST_F(RunRoadTest, ACornerThatWroteNothingNeverLoadsAnEarlierListsOutput) {
  TCReRun& reRun = doc_->GetAnalysisSetup()->ReRun;
  for (TCWorstCaseData& group : reRun.WorstCase) group.SetNominalOnly();
  reRun.WorstCase[5].SetStrongAndWeak();
  reRun.Mode = 3;
  for (int i = 2; i <= 4; ++i) {
    WriteFileBytes(folder_.File("circuit" + std::to_string(i) + ".out"), vel::testing::kDividerRaw);
  }
  Road().Run(view_, true);
  const int runs = doc_->Data().m_runs.GetRunCount();
  ASSERT_EQ(runs, 2);
  WriteFileBytes(folder_.File("circuit1.out"), vel::testing::kDividerRaw);
  EngineEnds(0, nullptr);
  platform_.TickAll();
  EXPECT_TRUE(doc_->Data().m_runs.GetRun(0)->HasRecord(13));
  EXPECT_FALSE(doc_->Data().m_runs.GetRun(1)->HasRecord(13));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("circuit2.out")));
}

// The progress rates reach the engine as codes 3, 4, 5 and 12, in that
// order; a rate below 1 goes as 100 and a negative wait as none.
TEST_F(RunRoadTest, TheProgressRatesGoToTheEngineInOrder) {
  Road().Run(view_, true);
  vel::engine::FrameStream engine = vel::engine::ConnectChannel(Road().Link().SocketPath());
  ASSERT_TRUE(engine.IsOpen());
  platform_.WakeWatches();
  vel::TCXSpiceProgressData rates;
  rates.DCRate = 0;
  rates.ACRate = 25;
  rates.TranRate = -3;
  rates.WaitTimeMs = -1;
  Road().PostProgressRates(rates);
  rates.WaitTimeMs = 40;
  Road().PostProgressRates(rates);
  namespace e = vel::engine;
  const std::vector<Frame> sent = {{e::kCommandStart, 0},     {e::kCommandOpeningEnd, 0}, {e::kCommandDCRate, 100}, {e::kCommandACRate, 25},
                                   {e::kCommandTranRate, 100}, {e::kCommandWaitTime, 0}, {e::kCommandDCRate, 100},
                                   {e::kCommandACRate, 25},    {e::kCommandTranRate, 100}, {e::kCommandWaitTime, 40}};
  EXPECT_EQ(Road().Link().Sent(), sent);
  std::vector<Frame> received;
  for (int wait = 0; wait < 10 && received.size() < sent.size(); ++wait) {
    if (!engine.Receive(&received, 200)) break;
  }
  EXPECT_EQ(received, sent);
}

// Whether parts may change while the engine runs is told with the opening's
// end: the engine can only be halted for a change when it knows before it
// starts (it runs faster when it need not be).
TEST_F(RunRoadTest, TheOpeningsEndTellsTheEngineWhetherPartsMayChangeWhileItRuns) {
  for (const int32_t realTime : {0, 1}) {
    SCOPED_TRACE(realTime);
    doc_->GetAnalysisSetup()->Transient.RealTimeChanges = realTime;
    Road().Run(view_, true);
    vel::engine::FrameStream engine = vel::engine::ConnectChannel(Road().Link().SocketPath());
    ASSERT_TRUE(engine.IsOpen());
    platform_.WakeWatches();
    const uint32_t flags = realTime != 0 ? vel::engine::kOpeningRealTimeChanges : 0;
    const std::vector<Frame> opening = {{vel::engine::kCommandStart, 0}, {vel::engine::kCommandOpeningEnd, flags}};
    std::vector<Frame> received;
    ASSERT_TRUE(engine.Receive(&received, 1000));
    EXPECT_EQ(received, opening);
    engine.Close();
    EngineEnds(0);
    platform_.WakeWatches();
    platform_.TickAll();
    ASSERT_FALSE(Road().IsRunActive());
  }
}

// An engine opened without real-time changes cannot take one: turning the
// setting on while it runs sends nothing to it, and the status line says
// why the edit does not reach the run.
TEST_F(RunRoadTest, AChangeForAnEngineOpenedWithoutRealTimeChangesIsNotSentAndTheStatusSaysWhy) {
  doc_->GetAnalysisSetup()->Transient.RealTimeChanges = 0;
  Road().Run(view_, true);
  vel::engine::FrameStream engine = vel::engine::ConnectChannel(Road().Link().SocketPath());
  ASSERT_TRUE(engine.IsOpen());
  platform_.WakeWatches();
  doc_->GetAnalysisSetup()->Transient.RealTimeChanges = 1;
  doc_->SendParameterChange("R1", 4700.0f, 0);
  ASSERT_FALSE(ui_.statusTexts.empty());
  EXPECT_EQ(ui_.statusTexts.back(), text::kRunWithoutRealTimeChanges);
  std::vector<Frame> received;
  for (int wait = 0; wait < 3; ++wait)
    if (!engine.Receive(&received, 100)) break;
  const std::vector<Frame> opening = {{vel::engine::kCommandStart, 0}, {vel::engine::kCommandOpeningEnd, 0}};
  EXPECT_EQ(received, opening) << "only the opening reaches the engine";
  engine.Close();
  EngineEnds(0);
  platform_.WakeWatches();
  platform_.TickAll();
  ASSERT_FALSE(Road().IsRunActive());
}

// A part's new value reaches the live engine as the parameter-change block,
// under its lower-case name, only with real-time changes on, a resistor's
// value not 0 and an engine to take it.
TEST_F(RunRoadTest, APartsNewValueReachesTheLiveEngine) {
  doc_->GetAnalysisSetup()->Transient.RealTimeChanges = 1;
  doc_->SendParameterChange("R1", 4700.0f, 0);  // no engine yet
  Road().Run(view_, true);
  vel::engine::FrameStream engine = vel::engine::ConnectChannel(Road().Link().SocketPath());
  ASSERT_TRUE(engine.IsOpen());
  platform_.WakeWatches();
  TCSchematicObjectData zero = vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
  zero.LabelAt(2).text = "0";
  TCSchematicObject resistorOfNoValue;
  ASSERT_TRUE(resistorOfNoValue.CreateFromRecord(nullptr, zero, 1.0f));
  ASSERT_EQ(resistorOfNoValue.record.componentKind, 4);
  doc_->SendPassiveValue(resistorOfNoValue);  // a resistor of no value is no change
  doc_->GetAnalysisSetup()->Transient.RealTimeChanges = 0;
  doc_->SendParameterChange("R1", 1.0f, 0);
  doc_->GetAnalysisSetup()->Transient.RealTimeChanges = 1;
  doc_->SendParameterChange("Rload", 2200.0f, 3);
  std::vector<Frame> received;
  for (int wait = 0; wait < 10; ++wait) {
    if (!engine.Receive(&received, 200)) break;
    if (!received.empty() && received.back().code == vel::engine::kCommandBlockEnd) break;
  }
  ASSERT_FALSE(received.empty());
  ASSERT_GE(received.size(), 2u);
  EXPECT_EQ(received[0].code, vel::engine::kCommandStart);
  EXPECT_EQ(received[1].code, vel::engine::kCommandOpeningEnd);
  vel::engine::WordBlockReceiver block(vel::engine::kCommandBlockStart);
  for (size_t i = 2; i < received.size(); ++i) EXPECT_TRUE(block.Feed(received[i])) << i;
  ASSERT_TRUE(block.HasBlock());
  EXPECT_EQ(block.Header(), vel::engine::kBlockParameterChange);
  std::string reason;
  const auto change = vel::engine::DecodeParameterChange(block.Payload(), &reason);
  ASSERT_TRUE(change.has_value()) << reason;
  EXPECT_EQ(change->device, "rload");
  EXPECT_EQ(change->value, 2200.0f);
  EXPECT_EQ(change->extra, 3);
}

}  // namespace

// "Clear Messages" empties the log pane the runs write to, from the
// schematic itself, with no run involved.
TEST_F(RunRoadTest, ClearMessagesEmptiesTheLogPane) {
  const int before = host_.clears;
  doc_->ClearMessagePane();
  EXPECT_EQ(host_.clears, before + 1);
  EXPECT_FALSE(Road().IsRunActive());
}
