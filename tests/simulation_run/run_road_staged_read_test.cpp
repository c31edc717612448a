// The finished run list's output read away from the window: whatever needs
// the runs or their settings ends the read first, a closing schematic
// abandons it, and a thread that cannot start leaves the read to be done
// at once.

#include <gtest/gtest.h>

#include "document/run_commands.h"
#include "document/schematic_file.h"
#include "simulation/run/run_texts.h"
#include "tests/simulation_run/run_road_fixture.h"

namespace {

using vel::testing::RunRoadFixture;
namespace text = vel::run_text;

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
