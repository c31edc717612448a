// The finished run list's output read away from the window: whatever needs
// the runs or their settings ends the read first, a closing schematic
// abandons it, and a thread that cannot start leaves the read to be done
// at once.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "document/run_commands.h"
#include "document/schematic_file.h"
#include "foundation/scope_exit.h"
#include "simulation/run/run_texts.h"
#include "tests/simulation_run/run_road_fixture.h"

namespace {

using vel::testing::RunRoadFixture;
namespace text = vel::run_text;

// A transient of `points` points, v(out) rising by 1 mV a point: long
// enough for the reader to report its progress part way through.
std::string TransientRaw(int points) {
  std::string raw =
      "Title: ramp\nDate: today\nPlotname: Transient Analysis\nFlags: real\nNo. Variables: 2\n"
      "No. Points: " + std::to_string(points) + "\nVariables:\n\t0\ttime\ttime\n\t1\tout\tvoltage\nValues:\n";
  for (int i = 0; i < points; ++i) {
    raw += " " + std::to_string(i) + "\t" + std::to_string(i) + "e-6\n\t" + std::to_string(i) + "e-3\n";
  }
  return raw;
}

// A read held at its first progress step until let go.
struct StepGate {
  std::mutex mutex;
  std::condition_variable changed;
  int steps = 0;
  int point = -1;
  int total = -1;
  bool letGo = false;

  void Hold(int at, int of) {
    std::unique_lock lock(mutex);
    if (++steps == 1) {
      point = at;
      total = of;
    }
    changed.notify_all();
    changed.wait(lock, [this] { return letGo; });
  }
  bool WaitUntilHeld() {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(60), [this] { return steps > 0; });
  }
  void LetGo() {
    std::lock_guard lock(mutex);
    letGo = true;
    changed.notify_all();
  }
};

class StagedReadTest : public RunRoadFixture {
 protected:
  // A run whose engine has ended, its output's read held.
  void EndWithTheReadHeld() {
    platform_.holdBackgroundWork = true;
    Road().Run(view_, true);
    EngineEnds(0);
    platform_.TickAll();
    ASSERT_EQ(platform_.heldWork.size(), 1u);
    ASSERT_TRUE(Road().IsLoading());
    ASSERT_EQ(doc_->Data().m_runs.GetRunCount(), 0);
  }
  bool Enabled(int32_t id) {
    vel::CommandState state;
    vel::UpdateRunCommandState(Road(), id, state);
    return state.enabled;
  }
};

// The file stores the run count: saved while the output was read, it keeps
// the run, and the schematic opened again asks for it back.
TEST_F(StagedReadTest, ASaveDuringTheReadStoresTheRunsItBringsBack) {
  TCSchematicFile file;
  TCSchematicFileSteps* previous = InstallSchematicFileSteps(&file);
  EndWithTheReadHeld();
  const std::string path = folder_.File("circuit.qvs");
  EXPECT_TRUE(doc_->DoSave(path));
  EXPECT_FALSE(Road().IsLoading());
  EXPECT_FALSE(Road().IsRunActive());
  EXPECT_TRUE(platform_.heldWork[0]->worked);
  EXPECT_FALSE(platform_.heldWork[0]->completed);  // finished by the save, not by its completion
  EXPECT_EQ(doc_->Data().m_runs.GetRunCount(), 1);
  EXPECT_TRUE(Logged(text::kStatus, text::kDataLoaded));

  TCVelmoranthDoc* opened = schematicTemplate_.MakeDocument();
  ASSERT_TRUE(opened->OnOpenDocument(path));
  EXPECT_EQ(opened->Data().m_storedRunCount, 1);
  opened->OnCloseDocument();
  InstallSchematicFileSteps(previous);
}

// Settings edited while the output was read (as the Signal Analysis sheet
// stores them) stay; the read hands back only what it measured.
TEST_F(StagedReadTest, MeasurementSettingsEditedDuringTheReadSurviveIt) {
  EndWithTheReadHeld();
  TCWaveformAnalyisisData& settings = doc_->Measurements();
  settings.FrequencyEnabled = 1;
  settings.FrequencySignal = "V(out)";
  settings.FrequencyLevel = 2.5;
  settings.PulseSignal = "V(in)";
  settings.PowerStartTime = 1e-3;
  platform_.RunHeldWork();
  EXPECT_FALSE(Road().IsLoading());
  EXPECT_TRUE(Logged(text::kStatus, text::kDataLoaded));
  const TCWaveformAnalyisisData& after = doc_->Measurements();
  EXPECT_EQ(after.FrequencyEnabled, 1);
  EXPECT_EQ(after.FrequencySignal, "V(out)");
  EXPECT_EQ(after.FrequencyLevel, 2.5);
  EXPECT_EQ(after.PulseSignal, "V(in)");
  EXPECT_EQ(after.PowerStartTime, 1e-3);
}

// "Load Spice Data Files" during the read: the read ends, and the chosen
// files are read after it.
TEST_F(StagedReadTest, LoadingFilesDuringTheReadEndsItFirst) {
  EndWithTheReadHeld();
  const std::string chosen = folder_.File("chosen.out");
  vel::testing::WriteFileBytes(chosen, vel::testing::kDividerRaw);
  ui_.QueueFilesChoice({chosen});
  Road().LoadResults();
  EXPECT_FALSE(Road().IsLoading());
  EXPECT_TRUE(Logged(text::kStatus, text::kDataLoaded));
  ASSERT_EQ(doc_->Data().m_runs.GetRunCount(), 1);
  EXPECT_EQ(doc_->Data().m_runs.GetRun(0)->OutputFile, chosen);
}

// The engine has ended: stop, terminate and pause have nothing to act on
// while its output is read, and a new run waits for the read.
TEST_F(StagedReadTest, DuringTheReadOnlyTheRunsCommandsThatCanActAreEnabled) {
  using namespace vel::run_command;
  EndWithTheReadHeld();
  for (int32_t id : {kStopSimulation, kTerminateEngine, kPauseContinue, kRun, kRunCurrentNetlist, kLoadResults}) {
    EXPECT_FALSE(Enabled(id)) << id;
  }
  platform_.RunHeldWork();
  for (int32_t id : {kRun, kRunCurrentNetlist, kLoadResults}) EXPECT_TRUE(Enabled(id)) << id;
}

// The schematic closed while its output is read: the read gives up before
// it begins, nothing is taken back, nothing is reported, nothing leaks.
TEST_F(StagedReadTest, ClosingTheSchematicAbandonsTheRead) {
  EndWithTheReadHeld();
  const size_t lines = ui_.logLines.size();
  const auto held = platform_.heldWork.front();
  doc_->OnCloseDocument();
  doc_ = nullptr;
  EXPECT_TRUE(held->abandoned);
  platform_.RunHeldWork();  // the completion went with the handle
  EXPECT_FALSE(held->completed);
  EXPECT_EQ(ui_.logLines.size(), lines);
  EXPECT_FALSE(Logged(text::kStatus, text::kDataLoaded));
}

// The schematic closed while the reader is inside a file, on a thread of
// its own: the close tells the read to give up, and the read stops at its
// next step, in that file. Nothing is taken back or reported, no
// completion is made, and the output stays for the next opening.
TEST_F(StagedReadTest, ClosingWhileTheReaderIsInsideAFileStopsItThere) {
  const std::string raw = TransientRaw(400);
  // Shared with the read and the join, which may outlive this body when an
  // assertion below ends it early.
  const auto gate = std::make_shared<StepGate>();
  Road().SetReadStepHook([gate](int point, int total) { gate->Hold(point, total); });
  // The close waits for the read's thread: the read is let go only then,
  // after it was told to give up.
  *platform_.beforeJoin = [gate] { gate->LetGo(); };
  // However this body ends, a read still held goes on, and neither the
  // join nor a later read comes back here.
  const vel::ScopeExit release([this, gate] {
    gate->LetGo();
    *platform_.beforeJoin = nullptr;
    if (doc_ != nullptr) Road().SetReadStepHook(nullptr);
  });
  platform_.threadBackgroundWork = true;
  Road().Run(view_, true);
  EngineEnds(0, raw.c_str());
  platform_.TickAll();
  ASSERT_TRUE(Road().IsLoading());
  ASSERT_TRUE(gate->WaitUntilHeld()) << "the reader never reached a progress step";
  EXPECT_GT(gate->point, 0);
  EXPECT_LT(gate->point, gate->total) << "held in the middle of the file";
  const size_t lines = ui_.logLines.size();

  doc_->OnCloseDocument();
  doc_ = nullptr;

  EXPECT_EQ(gate->steps, 1) << "the read went on past the step it was held at";
  ASSERT_EQ(platform_.threadedWork.size(), 1u);
  EXPECT_TRUE(platform_.threadedWork[0]->finished.load());
  EXPECT_EQ(platform_.CompleteThreadedWork(), 0) << "the completion went with the schematic";
  EXPECT_FALSE(platform_.threadedWork[0]->completed);
  EXPECT_EQ(ui_.logLines.size(), lines);
  EXPECT_FALSE(Logged(text::kStatus, text::kDataLoaded));
  ASSERT_TRUE(std::filesystem::exists(Output()));
  EXPECT_EQ(vel::testing::ReadFileBytes(Output()), raw) << "the output stays for the next opening";
}

// The same read on its own thread, left alone: its completion brings the
// runs back, read whole.
TEST_F(StagedReadTest, AReadOnItsOwnThreadBringsItsRunsBackWhole) {
  platform_.threadBackgroundWork = true;
  Road().Run(view_, true);
  EngineEnds(0, TransientRaw(400).c_str());
  platform_.TickAll();
  ASSERT_TRUE(Road().IsLoading());
  EXPECT_EQ(platform_.CompleteThreadedWork(), 1);
  EXPECT_FALSE(Road().IsLoading());
  EXPECT_TRUE(Logged(text::kStatus, text::kDataLoaded));
  ASSERT_EQ(doc_->Data().m_runs.GetRunCount(), 1);
  const TCOutputWaveformData* run = doc_->Data().m_runs.GetRun(0);
  ASSERT_NE(run, nullptr);
  ASSERT_TRUE(run->HasRecord(3));
  const TCOutputWaveformDataRecord& record = run->Records[3];
  ASSERT_EQ(record.Signals.size(), 2u);
  ASSERT_GE(record.Signals[1].Values.Size(), 400u);
  EXPECT_DOUBLE_EQ(record.Signals[1].Values.values[399], 0.399);
  doc_->OnCloseDocument();
  doc_ = nullptr;
}

// No thread to be had: the output is read at once, as before threads.
TEST_F(StagedReadTest, AThreadThatCannotStartLeavesTheReadToBeDoneAtOnce) {
  platform_.noThreadsLeft = true;
  Road().Run(view_, true);
  EngineEnds(0);
  platform_.TickAll();
  EXPECT_FALSE(Road().IsLoading());
  EXPECT_FALSE(Road().IsRunActive());
  EXPECT_TRUE(Logged(text::kStatus, text::kDataLoaded));
  ASSERT_EQ(doc_->Data().m_runs.GetRunCount(), 1);
  EXPECT_TRUE(doc_->Data().m_runs.GetRun(0)->HasRecord(13));
  // And the next run starts.
  Road().Run(view_, true);
  EXPECT_EQ(platform_.processes.size(), 2u);
}

}  // namespace
