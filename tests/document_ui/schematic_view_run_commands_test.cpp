// The view's simulation commands: F5 to F9 reach the root schematic's run
// road, their states follow the engine's, and the analysis switches change
// the setup by their table and mark the schematic modified.

#include <string>
#include <vector>

#include "document/analysis_switches.h"
#include "simulation/records/analysis_setup.h"
#include "tests/document_ui/schematic_view_fixture.h"

namespace vel::testing {
namespace {

namespace cmd = view_command;

class RecordingRunner final : public TCDocumentRunner {
 public:
  void Run(TCVelmoranthViewPort*, bool regenerate) override { calls.push_back(regenerate ? "F5" : "F8"); }
  void RunDebugMode(TCVelmoranthViewPort*, bool) override { calls.push_back("debug"); }
  void OnStopSimulation() override { calls.push_back("F7"); }
  void TerminateEngine() override { calls.push_back("F9"); }
  void OnPauseContinueSimulation() override { calls.push_back("F6"); }
  void OnCreateNetlist() override { calls.push_back("netlist"); }
  bool IsRunActive() const override { return active; }
  bool HasLiveEngine() override { return engine; }
  bool IsPaused() const override { return paused; }

  std::vector<std::string> calls;
  bool active = false;
  bool engine = false;
  bool paused = false;
};

class SchematicViewRunCommandsTest : public SchematicViewTest {
 protected:
  void SetUp() override {
    previous_ = InstallRunnerMaker([this](TCVelmoranthDoc&) {
      auto runner = std::make_unique<RecordingRunner>();
      runner_ = runner.get();
      return runner;
    });
    SchematicViewTest::SetUp();
    ASSERT_NE(doc->GetRunner(), nullptr);
  }
  void TearDown() override { InstallRunnerMaker(previous_); }
  CommandState StateOf(int32_t id) {
    CommandState state;
    EXPECT_TRUE(a->OnUpdateCommand(id, state)) << id;
    return state;
  }

  RecordingRunner* runner_ = nullptr;

 private:
  TCRunnerMaker previous_;
};

TEST_F(SchematicViewRunCommandsTest, FunctionKeysReachTheRunRoad) {
  for (Qt::Key key : {Qt::Key_F5, Qt::Key_F8, Qt::Key_F6, Qt::Key_F7, Qt::Key_F9}) Key(a, key);
  a->OnCommand(cmd::kRunDebug);
  a->OnCommand(cmd::kCreateNetlist);
  const std::vector<std::string> expected = {"F5", "F8", "F6", "F7", "F9", "debug", "netlist"};
  EXPECT_EQ(runner_->calls, expected);
}

// No second engine on the same files: the run commands wait until no
// engine of the schematic lives; stop and terminate reach any that does.
TEST_F(SchematicViewRunCommandsTest, RunCommandsAreEnabledByTheEnginesState) {
  struct Case {
    const char* why;
    bool active, engine, paused;
    bool run, stop, pause, pauseChecked;
  };
  const Case cases[] = {
      {"idle", false, false, false, true, false, false, false},
      {"running", true, true, false, false, true, true, false},
      {"paused", true, true, true, false, true, true, true},
      {"an engine stopped and still ending, or a debug run's", false, true, false, false, true, false, false},
  };
  for (const Case& c : cases) {
    runner_->active = c.active;
    runner_->engine = c.engine;
    runner_->paused = c.paused;
    for (int32_t id : {cmd::kRun, cmd::kRunCurrentNetlist, cmd::kRunDebug, cmd::kCreateNetlist}) {
      EXPECT_EQ(StateOf(id).enabled, c.run) << c.why << " " << id;
    }
    for (int32_t id : {cmd::kStopSimulation, cmd::kTerminateEngine}) {
      EXPECT_EQ(StateOf(id).enabled, c.stop) << c.why << " " << id;
    }
    EXPECT_EQ(StateOf(cmd::kPauseContinue).enabled, c.pause) << c.why;
    EXPECT_EQ(StateOf(cmd::kPauseContinue).checked, c.pauseChecked) << c.why;
  }
}

TEST_F(SchematicViewRunCommandsTest, AnalysisSwitchesFlipTheirFlagAndMarkTheSchematicModified) {
  TCAnalysisSetup& setup = *doc->GetAnalysisSetup();
  setup.DC.OperatingPoint = 5;  // any value but 0 reads as on
  doc->SetModifiedFlag(false);
  EXPECT_TRUE(StateOf(33113).checked);
  a->OnCommand(33113);
  EXPECT_EQ(setup.DC.OperatingPoint, 0);
  EXPECT_TRUE(doc->IsModified());
  a->OnCommand(33113);
  EXPECT_EQ(setup.DC.OperatingPoint, 1);
  EXPECT_TRUE(StateOf(33113).checked);
}

// Side effects come only with switching on; the temperature sweep's
// combine flag keeps it (and marching) beside the run lists.
TEST_F(SchematicViewRunCommandsTest, SwitchingOnTurnsOffWhatCannotRunWithIt) {
  TCAnalysisSetup& setup = *doc->GetAnalysisSetup();
  auto reset = [&](int32_t combine) {
    setup.Parametric.Sweep.Enabled = 0;
    setup.ReRun.Mode = 2;
    setup.Statistics.Value = 1;
    setup.Temperature.Sweep.Enabled = 1;
    setup.Temperature.Sweep.SweepTarget = combine;
    setup.Transient.MarchingWaveforms = 1;
  };
  reset(0);
  a->OnCommand(32804);  // parametric on
  EXPECT_EQ(setup.Parametric.Sweep.Enabled, 1);
  EXPECT_EQ(setup.ReRun.Mode, 0);
  EXPECT_EQ(setup.Statistics.Value, 0);
  EXPECT_EQ(setup.Temperature.Sweep.Enabled, 0);
  EXPECT_EQ(setup.Transient.MarchingWaveforms, 0);
  reset(1);
  a->OnCommand(32804);
  EXPECT_EQ(setup.Temperature.Sweep.Enabled, 1);
  EXPECT_EQ(setup.Transient.MarchingWaveforms, 1);
  // Switching off changes nothing else.
  setup.Parametric.Sweep.Enabled = 1;
  reset(0);
  setup.Parametric.Sweep.Enabled = 1;
  a->OnCommand(32804);
  EXPECT_EQ(setup.Parametric.Sweep.Enabled, 0);
  EXPECT_EQ(setup.ReRun.Mode, 2);
  EXPECT_EQ(setup.Temperature.Sweep.Enabled, 1);
  // Monte Carlo: 2 becomes 0, anything else 2; the loop-gain plot 1.0 and 2.0.
  setup.ReRun.Mode = 3;
  a->OnCommand(33470);
  EXPECT_EQ(setup.ReRun.Mode, 2);
  a->OnCommand(33470);
  EXPECT_EQ(setup.ReRun.Mode, 0);
  setup.ReRun.Reserved.Values.assign(1, 0.0f);
  a->OnCommand(33374);
  EXPECT_EQ(setup.ReRun.Reserved.Values[0], 1.0f);
  EXPECT_TRUE(StateOf(33374).checked);
  a->OnCommand(33374);
  EXPECT_EQ(setup.ReRun.Reserved.Values[0], 2.0f);
  // Pole-zero needs the AC sweep.
  setup.AC.Sweep.Enabled = 0;
  a->OnCommand(32977);
  EXPECT_EQ(setup.AC.Sweep.Enabled, 1);
}

}  // namespace
}  // namespace vel::testing
