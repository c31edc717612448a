// Sweeps from F5 through the real engine: a divider (10 V, R1 1k, R2 3k
// with TC1 0.004) swept over temperature one engine run per point, R2
// swept one run per value and all values in one engine run, and a user's
// re-run file. Every run's V(out) is the divider's own formula.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "libraries/model_types.h"
#include "netlist/net_list.h"
#include "platform/qt/qt_run_platform.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_record.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/records/rerun_data_set.h"
#include "simulation/run/run_road.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/simulation_run/drawn_engine_fixture.h"
#include "tests/simulation_run/run_road_fixture.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace vel::testing;
using vel::Point;

// The same coefficient is handed to DrawDivider as the text "0.004"; the two must be changed
// together, or the expected voltages no longer describe the drawn part.
constexpr double kTc1 = 0.004;

// The source (10 V) and R1 (1000 ohms) are fixed here, so only R2 varies: 1000 gives 5 V, 3000
// gives 7.5 V.
double DividerOut(double r2) { return 10.0 * r2 / (1000.0 + r2); }
// Linear about 27 degrees, where the factor is exactly 1 and R2 is its drawn 3000. At 0 degrees it
// is 3000 * (1 - 0.108) = 2676, at 100 degrees 3000 * (1 + 0.292) = 3876.
double R2AtTemperature(double t) { return 3000.0 * (1.0 + kTc1 * (t - 27.0)); }

// Draws the divider afresh for every test, since gtest builds a new fixture each time, so a test
// may change the analysis setup without putting it back. The schematic's name gives the stem of
// the files the tests look for, such as divider1.out.
class RunListEngineTest : public DrawnSchematicEngineTest {
 protected:
  RunListEngineTest() : DrawnSchematicEngineTest("divider.qvs") { DrawDivider("0.004"); }

  // Reads the option itself at each call, so a list that leaves its last temperature behind shows
  // up here.
  double Temperature() { return Analysis().SpiceOptions.TemperatureOption()->Value; }

  // V(out) of run `index`'s operating point.
  double Out(int index) { return OperatingPointNode(index, "out"); }
  // Sets up a linear sweep of R2's resistance. From 1000 to 5000 by 1000 is five values, both ends
  // included.
  void SweepR2(double start, double stop, double step) {
    TCSelectParameter entry;
    entry.ComponentName = "R2";
    entry.ParameterName = "R";
    entry.Sweep = TCSweepData{start, stop, step, TCSweepData::kLinear, 1};
    // Assigning replaces the whole list, so repeated calls leave one entry and never sweep R2
    // twice.
    Analysis().Parametric.Entries = {entry};
    Analysis().Parametric.Sweep.Enabled = 1;
    // Tests that sweep from a file set this kind to kFile, and must do so after calling this
    // helper.
    Analysis().Parametric.Sweep.Kind = TCSweepData::kLinear;
  }
};

// R2 is 2676, 3276 and 3876 ohms at the three points, so V(out) should be about 7.280, 7.661 and
// 7.949 V. The values lie far enough apart for the 1e-6 tolerance to catch results stored under
// the wrong run.
TEST_F(RunListEngineTest, ATemperatureSweepRunsOncePerTemperatureAndPutsTempBack) {
  // Both the formula for R2 and the last check of the test rest on this starting value.
  ASSERT_EQ(Temperature(), 27.0);
  Analysis().Temperature.Sweep = TCSweepData{0, 100, 50, TCSweepData::kLinear, 1, 0};
  RunToTheEnd();
  // The list reports completion once as a whole, not once for each of its three engine runs.
  EXPECT_EQ(CountLogged("Status", "Simulation Complete"), 1) << ::testing::PrintToString(LogTexts());
  EXPECT_EQ(RunNames(), (std::vector<std::string>{"TempSweep0: 0.000 Degs.", "TempSweep1: 50.000 Degs.",
                                                  "TempSweep2: 100.000 Degs."}));
  const double temperatures[] = {0, 50, 100};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Out(i), DividerOut(R2AtTemperature(temperatures[i])), 1e-6) << i;
  // The first run writes the plain name; the number in the file name starts with the second run.
  for (const char* name : {"divider.out", "divider1.out", "divider2.out"}) {
    EXPECT_TRUE(std::filesystem::exists(File(name))) << name;
  }
  // These prefixes count from 1, while the run names above count from 0.
  EXPECT_EQ(host_.prefixes, (std::vector<std::string>{"Engine Run 1 of 3: ", "Engine Run 2 of 3: ",
                                                      "Engine Run 3 of 3: "}));
  EXPECT_EQ(Temperature(), 27.0);
}

TEST_F(RunListEngineTest, TempIsBackAfterAStopInTheListAndAfterAFailedNetlist) {
  Analysis().Temperature.Sweep = TCSweepData{0, 100, 50, TCSweepData::kLinear, 1, 0};
  RunToTheEnd(2);
  EXPECT_EQ(Temperature(), 27.0);
  EXPECT_FALSE(Road().IsRunActive());
  // The stop came in the middle of the list: its last run never started.
  EXPECT_EQ(CountLogged("Status", "Simulation Complete"), 0) << ::testing::PrintToString(LogTexts());
  EXPECT_FALSE(std::filesystem::exists(File("divider2.out")));
  // The stopped engine ends before the next F5 may start one.
  WaitUntil([&] { return !Road().HasLiveEngine(); });
  ASSERT_FALSE(Road().HasLiveEngine());
  // An option whose name breaks its card fails the control file.
  TCSpiceOptionsData& broken = Analysis().SpiceOptions.ValueOptions[0];
  broken.Name = "A\nB";
  // A broken name does harm only while the option is included; clearing this flag is enough to
  // make the setup usable again.
  broken.Include = 1;
  // Started directly, not through RunToTheEnd, because the failure must show as soon as Run
  // returns.
  Road().Run(doc_->GetFirstView(), true);
  EXPECT_FALSE(Road().IsRunActive());
  EXPECT_EQ(CountLogged("Error", "Invalid parameter sweep setup"), 1) << ::testing::PrintToString(LogTexts());
  EXPECT_EQ(Temperature(), 27.0);
  // The failed start leaves the set at three runs, one for each of 0, 50 and 100 degrees.
  EXPECT_EQ(doc_->Data().m_runs.GetRunCount(), 3);
  // A netlist that cannot be saved (a folder stands in its place) stops
  // the list before its first run.
  broken.Include = 0;
  // The file has to go first, as create_directory cannot put a folder where a regular file stands.
  std::filesystem::remove(doc_->Data().m_netlistPath);
  std::filesystem::create_directory(doc_->Data().m_netlistPath);
  Road().Run(doc_->GetFirstView(), true);
  EXPECT_FALSE(Road().IsRunActive()) << ::testing::PrintToString(LogTexts());
  EXPECT_FALSE(Road().HasLiveEngine());
  EXPECT_EQ(CountLogged("Status", "Simulation Complete"), 0) << ::testing::PrintToString(LogTexts());
  EXPECT_EQ(Temperature(), 27.0);
}

// A run of the list that cannot be prepared ends the list as a failure:
// nothing is loaded, no stale output of an earlier list stands in for the
// missing runs, and TEMP is back.
TEST_F(RunListEngineTest, ARunThatCannotBePreparedEndsTheListWithoutLoading) {
  // Planted under the name the third run would write. If it survived, it could pass for that run's
  // result.
  vel::testing::WriteFileBytes(File("divider2.out"), "stale output of an earlier list\n");
  Analysis().Temperature.Sweep = TCSweepData{0, 100, 50, TCSweepData::kLinear, 1, 0};
  // The callback acts while the list is under way: the stale file must be gone by then, and the
  // option it breaks makes the second run fail, since the first is already prepared.
  RunToTheEnd(1, [this] {
    EXPECT_FALSE(std::filesystem::exists(File("divider2.out")));
    // An option whose name breaks its card fails the next control file.
    TCSpiceOptionsData& broken = Analysis().SpiceOptions.ValueOptions[0];
    broken.Name = "A\nB";
    broken.Include = 1;
  });
  const std::vector<std::string> log = LogTexts();
  EXPECT_EQ(CountLogged("Error", "The next run of the list could not be prepared; the list stops"), 1)
      << ::testing::PrintToString(log);
  EXPECT_EQ(CountLogged("Status", "Simulation Complete"), 0) << ::testing::PrintToString(log);
  EXPECT_EQ(CountLogged("Status", "Data loaded successfully"), 0) << ::testing::PrintToString(log);
  // This is the second run's output, so its absence shows that the failing run never reached the
  // engine.
  EXPECT_FALSE(std::filesystem::exists(File("divider1.out")));
  EXPECT_FALSE(std::filesystem::exists(File("divider2.out")));
  EXPECT_EQ(Temperature(), 27.0);
  // The next list starts afresh and completes.
  Analysis().SpiceOptions.ValueOptions[0].Include = 0;
  // The list can be over while its engine is still alive, and a new list must not start until that
  // engine has gone.
  WaitUntil([&] { return !Road().HasLiveEngine(); });
  ASSERT_FALSE(Road().HasLiveEngine());
  RunToTheEnd();
  EXPECT_EQ(CountLogged("Status", "Simulation Complete"), 1) << ::testing::PrintToString(LogTexts());
  EXPECT_EQ(Temperature(), 27.0);
  // A missing record reads as -2.0, so a positive value is enough to show that every run was
  // loaded.
  for (int i = 0; i < 3; ++i) EXPECT_GT(Out(i), 0.0) << i;

  // The same failure after a list that loaded leaves none of its results
  // to list or probe.
  RunToTheEnd(1, [this] { Analysis().SpiceOptions.ValueOptions[0].Include = 1; });
  // The log gathers over the whole test, so this counts one failure from each broken list. The
  // option still bears its broken name, which is why including it again was enough.
  EXPECT_EQ(CountLogged("Error", "The next run of the list could not be prepared; the list stops"), 2)
      << ::testing::PrintToString(LogTexts());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Out(i), -2.0) << i << ": no record of the list before";
}

// With an engine run per value there is no base run: run 0 is already the 1k point, so run i
// stands for 1000 * (i + 1) ohms.
TEST_F(RunListEngineTest, ASweepOneRunPerValueLaunchesTheEngineForEachValue) {
  SweepR2(1000, 5000, 1000);
  Analysis().ReRun.RunEngineOnce = 0;
  RunToTheEnd();
  EXPECT_EQ(CountLogged("Status", "Running Spice Engine..."), 5) << ::testing::PrintToString(LogTexts());
  // Asserted, not merely expected, because the next line indexes into the names.
  ASSERT_EQ(RunNames().size(), 5u);
  EXPECT_EQ(RunNames()[1], "R=2K");
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(Out(i), DividerOut(1000.0 * (i + 1)), 1e-6) << i;
  // The stored file name is the user's, never a sweep value.
  EXPECT_EQ(Analysis().Parametric.ReRunFileName, "");
}

// One launch yields six result sets. The base run takes index 0 with R2 as drawn, which moves the
// swept values up by one: run i is i * 1000 ohms.
TEST_F(RunListEngineTest, ASweepInOneEngineRunHasABaseRunAndNamedRuns) {
  SweepR2(1000, 5000, 1000);
  Analysis().ReRun.RunEngineOnce = 1;
  RunToTheEnd();
  EXPECT_EQ(CountLogged("Status", "Running Spice Engine..."), 1) << ::testing::PrintToString(LogTexts());
  EXPECT_EQ(RunNames(), (std::vector<std::string>{"Base Run", "R2 R=1K", "R2 R=2K", "R2 R=3K", "R2 R=4K",
                                                  "R2 R=5K"}));
  EXPECT_TRUE(std::filesystem::exists(File("dividerRRN.rrn")));
  // At 27 degrees the formula gives the drawn 3000 ohms, so the base run should read 7.5 V.
  EXPECT_NEAR(Out(0), DividerOut(R2AtTemperature(27)), 1e-6);
  for (int i = 1; i <= 5; ++i) EXPECT_NEAR(Out(i), DividerOut(1000.0 * i), 1e-6) << i;
}

TEST_F(RunListEngineTest, AUsersReRunFileRunsAsBaseRunAndItsRuns) {
  // Each block names a run, then gives component, value and parameter. R2 at 2k should give 6.667
  // V and at 4k 8 V.
  vel::testing::WriteFileBytes(File("mine.rrn"), ".rerun A\r\nR2 2k R\r\n.rrend\r\n.rerun B\r\nR2 4k R\r\n.rrend\r\n");
  SweepR2(1000, 5000, 1000);
  // Overrides the linear kind set by SweepR2. The entry for 1k to 5k stays in the setup but must
  // add no runs of its own.
  Analysis().Parametric.Sweep.Kind = TCSweepData::kFile;
  Analysis().Parametric.ReRunFileName = File("mine.rrn");
  RunToTheEnd();
  EXPECT_EQ(RunNames(), (std::vector<std::string>{"Base Run", "A", "B"})) << ::testing::PrintToString(LogTexts());
  EXPECT_NEAR(Out(1), DividerOut(2000), 1e-6);
  EXPECT_NEAR(Out(2), DividerOut(4000), 1e-6);
}

TEST_F(RunListEngineTest, AReRunFileIsMadeFromItsGeneratorWhenAsked) {
  vel::testing::WriteFileBytes(File("gen.rrg"), "R2 : 2k 4k\n");
  SweepR2(1000, 5000, 1000);
  Analysis().Parametric.Sweep.Kind = TCSweepData::kFile;
  // Only gen.rrg exists at this point; the named gen.rrn has to be produced from it before the
  // engine can read it.
  Analysis().Parametric.ReRunFileName = File("gen.rrn");
  std::vector<float>& spare = Analysis().ReRun.Reserved.Values;
  // Grown only when too short for the slot written next, so a longer vector keeps its size.
  if (spare.size() <= 36) spare.resize(37);
  spare[36] = 1.0f;
  RunToTheEnd();
  // Only the generator's two values appear beside the base run; names for 1k, 3k or 5k would mean
  // the linear entry had been used.
  EXPECT_EQ(RunNames(), (std::vector<std::string>{"Base Run", "R2 R=2K", "R2 R=4K"}))
      << ::testing::PrintToString(LogTexts());
  EXPECT_NEAR(Out(1), DividerOut(2000), 1e-6);
  EXPECT_NEAR(Out(2), DividerOut(4000), 1e-6);
}

TEST_F(RunListEngineTest, AMissingNamedReRunFileIsReportedByItsName) {
  SweepR2(1000, 5000, 1000);
  Analysis().Parametric.Sweep.Kind = TCSweepData::kFile;
  Analysis().Parametric.ReRunFileName = File("absent.rrn");
  // A decoy under the schematic's own default name: it must not be run in place of the missing
  // file the user named.
  vel::testing::WriteFileBytes(File("divider.rrn"), ".rerun other\r\nR2 9k R\r\n.rrend\r\n");
  Road().Run(doc_->GetFirstView(), true);
  EXPECT_FALSE(Road().IsRunActive());
  EXPECT_EQ(CountLogged("Status", "Unable to find ReRun file " + File("absent.rrn")), 1)
      << ::testing::PrintToString(LogTexts());
  // The failure leaves the user's file name in the setup and does not swap in the default one.
  EXPECT_EQ(Analysis().Parametric.ReRunFileName, File("absent.rrn"));
}

TEST_F(RunListEngineTest, MarchingTurnsOffTheAnalysesOfSeveralResultSetsInOrder) {
  TCAnalysisSetup& s = Analysis();
  s.Transient.Sweep.Enabled = 1;
  s.Transient.MarchingWaveforms = 1;
  s.Noise.Enabled = 1;
  s.Sensitivity.EnableDC = 1;
  s.Distortion.Enabled = 1;
  doc_->ApplyMarchingRestrictions();
  // Compared letter for letter and in order, so rewording a message or reordering the checks fails
  // here.
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Warning: Marching transient waveform disables noise analysis",
                                                  "Warning: Marching transient waveform disables dc sensitivity",
                                                  "Warning: Marching transient waveform disables distorion analysis"}));
  EXPECT_EQ(s.Noise.Enabled + s.Sensitivity.EnableDC + s.Distortion.Enabled, 0);
  // Without the transient analysis marching goes silently.
  s.Transient.Sweep.Enabled = 0;
  doc_->ApplyMarchingRestrictions();
  EXPECT_EQ(s.Transient.MarchingWaveforms, 0);
  // Still the three lines of the first call: the second one added none.
  EXPECT_EQ(LogTexts().size(), 3u);
}

// The three temperatures would otherwise mean three engine launches; with marching on there is one
// launch and one run, under the single-run name.
TEST_F(RunListEngineTest, WithMarchingATemperatureListRunsOnceAsASingleRun) {
  Analysis().Transient.Sweep = TCSweepData{0, 1e-3, 1e-4, TCSweepData::kLinear, 1};
  Analysis().Transient.MarchingWaveforms = 1;
  Analysis().Temperature.Sweep = TCSweepData{0, 100, 50, TCSweepData::kLinear, 1, 0};
  RunToTheEnd();
  EXPECT_EQ(RunNames(), std::vector<std::string>{"Single Run"});
  EXPECT_EQ(CountLogged("Status", "Running Spice Engine..."), 1);
  EXPECT_EQ(CountLogged("Status", "Data loaded successfully"), 1) << ::testing::PrintToString(LogTexts());
}

}  // namespace

namespace {

TEST_F(RunListEngineTest, ReRunFileCommandsSayWhichFileIsMissing) {
  doc_->OnOpenMonteCarloReRunFile();
  doc_->OnOpenMultiParameterSweepReRunFile();
  doc_->OnOpenWorstCaseReRunFile();
  doc_->OnOpenReRunGeneratorFile();
  doc_->OnWriteTestReRunFile();
  // One line per command, in the order called. The last two commands share a text because both
  // need the generator file.
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{
                            "Status: Unable to find Monte Carlo ReRun file. Run a MC first.",
                            "Status: Unable to find Parameter sweep reun file. You must run a parameter sweep first.",
                            "Status: Unable to find worst case rerun file.",
                            "Status: Unable to find the external reun file geneator file",
                            "Status: Unable to find the external reun file geneator file"}));
  // The parameter-list file of a schematic that names none is its own, made new.
  doc_->OnOpenParameterListReRunFile();
  // The command also stores the path it made up, so the setup names the file from here on.
  EXPECT_EQ(Analysis().Parametric.ReRunFileName, File("divider.rrn"));
  EXPECT_TRUE(std::filesystem::exists(File("divider.rrn")));
}

// From a sub-schematic the file is still the root schematic's.
TEST_F(RunListEngineTest, TheParameterListFileOfASubSchematicIsTheRootsFile) {
  // The child has a path of its own, sub.qvs, so a file made from the wrong document would appear
  // as sub.rrn. The parent must be set before the command, which finds the root through it.
  TCVelmoranthDoc child;
  child.SetupWorkingFiles(File("sub.qvs"));
  child.SetParent(doc_);
  child.OnOpenParameterListReRunFile();
  EXPECT_EQ(Analysis().Parametric.ReRunFileName, File("divider.rrn"));
  EXPECT_TRUE(std::filesystem::exists(File("divider.rrn")));
  EXPECT_FALSE(std::filesystem::exists(File("sub.rrn")));
}

TEST_F(RunListEngineTest, TheGeneratorKeyAndTheSweepFileCommandWriteTheirFiles) {
  // Two values of R2 and three of R1 make 2 * 3 = 6 runs, every combination; sweeping each part
  // alone would give five.
  vel::testing::WriteFileBytes(File("divider.rrg"), "R2 : 1k 2k\r\nR1 : 5 6 7\r\n");
  doc_->OnWriteTestReRunFile();
  TCReRunDataSet set;
  set.Enabled = 1;
  ASSERT_TRUE(set.ReadReRunFile(File("divider.rrn")));
  EXPECT_EQ(set.Runs.size(), 6u);
  SweepR2(1000, 3000, 1000);
  // Writes to dividerRRN.rrn, apart from the divider.rrn made above, so the two commands do not
  // overwrite each other.
  doc_->OnCreateMultipleParameterSweepFile();
  TCReRunDataSet sweep;
  sweep.Enabled = 1;
  ASSERT_TRUE(sweep.ReadReRunFile(File("dividerRRN.rrn")));
  EXPECT_EQ(sweep.Runs.size(), 3u);
  EXPECT_TRUE(LogTexts().empty()) << ::testing::PrintToString(LogTexts());
}

}  // namespace

namespace {

// A list of 10,000 runs is built without a question; one of 10,001 asks
// once, and No builds nothing and leaves TEMP and the runs as they were;
// one longer than a run set holds is refused unasked, with its status
// line. The temperature list and the one-run-per-value sweep alike.
TEST_F(RunListEngineTest, ListsPastTenThousandRunsAskOnceAndListsPastTheRunSetAreRefused) {
  using vel::MessageAnswer;
  constexpr double kTooMany = double(TCReRunDataSet::kMaxRuns);  // points 0 .. kMaxRuns
  // Every list starts at 0 with step 1, so a stop of 9999 means 10,000 runs and 10000 means
  // 10,001. Where no question is due, the answer column is not used.
  const struct {
    double stop;
    bool asks;
    MessageAnswer answer;
    bool built;
  } cases[] = {
      {9999, false, MessageAnswer::No, true},
      {10000, true, MessageAnswer::No, false},
      {10000, true, MessageAnswer::Yes, true},
      {kTooMany, false, MessageAnswer::Yes, false},
  };
  for (const bool temperatureList : {true, false}) {
    for (const auto& c : cases) {
      const std::string why =
          std::string(temperatureList ? "temperature" : "parameter") + " list to " + std::to_string(c.stop);
      // Back to one run before each case, so that a refused build is told apart from the thousands
      // of runs a former case left.
      doc_->Data().m_runs.SetRunCount(1, 8);
      ui_.messages.clear();
      ui_.logLines.clear();
      if (c.asks) ui_.QueueAnswer(c.answer);
      bool built = false;
      if (temperatureList) {
        Analysis().Temperature.Sweep = TCSweepData{0, c.stop, 1, TCSweepData::kLinear, 1, 0};
        built = doc_->BuildTemperatureRunList("");
        if (!built) {
          // Checked before RestoreTemperature, which would hide a refused build that had already
          // changed TEMP.
          EXPECT_EQ(Temperature(), 27.0) << why;
        }
        doc_->RestoreTemperature();
        // Switched off so that the temperature list plays no part in the parameter cases that
        // follow.
        Analysis().Temperature.Sweep.Enabled = 0;
      } else {
        SweepR2(0, c.stop, 1);
        Analysis().ReRun.RunEngineOnce = 0;
        built = doc_->BuildSweepRunList();
        Analysis().Parametric.Sweep.Enabled = 0;
      }
      EXPECT_EQ(built, c.built) << why;
      // The longest list must raise no question either, though it is well past the limit that
      // asks: it is refused first.
      EXPECT_EQ(ui_.messages.size(), c.asks ? 1u : 0u) << why;
      if (c.asks && !ui_.messages.empty()) {
        EXPECT_EQ(ui_.messages[0].text, "Do you wish to perform over 10,000 runs?");
        EXPECT_EQ(ui_.messages[0].buttons, vel::MessageButtons::YesNo);
      }
      EXPECT_EQ(doc_->Data().m_runs.GetRunCount(), built ? int(c.stop) + 1 : 1) << why;
      // Comparing doubles for equality is exact here, as the stop is copied from the same
      // constant. A list refused by answering No logs nothing of this kind.
      EXPECT_EQ(CountLogged("Status", "Unable to create the external ReRun rrn file from a .rrg generator file"),
                c.stop == kTooMany ? 1 : 0)
          << why;
      EXPECT_EQ(Temperature(), 27.0) << why;
    }
  }
}

}  // namespace
