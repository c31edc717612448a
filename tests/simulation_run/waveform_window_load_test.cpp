// "Load Spice Data Files" given in a waveform window: the owner schematic
// reads the chosen outputs with its services, and a parametric sweep that
// names a collated test point gets its plot of value against parameter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/run_commands.h"
#include "results/model/output_waveform_data.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/run/run_texts.h"
#include "tests/simulation_run/run_road_fixture.h"
#include "waveforms/document/headless_waveform_view.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/schematic_graph_windows.h"
#include "waveforms/document/waveform_view_commands.h"

namespace {

using vel::testing::RunRoadFixture;
using vel::testing::WriteFileBytes;

// A transient of node a: 0 at the start, `level` from 1 ms on.
std::string TransientOfNodeA(double level) {
  // std::to_string writes six decimals, so a level of 10 becomes "10.000000". Points 1 and 2 carry
  // the same value, so the signal is flat from 1 ms to 2 ms and a test point between them reads
  // `level` itself.
  const std::string value = std::to_string(level);
  return "Title: sweep\n"
         "Date: today\n"
         "Plotname: Transient Analysis\n"
         "Flags: real\n"
         "No. Variables: 2\n"
         "No. Points: 3\n"
         "Variables:\n"
         "\t0\ttime\ttime\n"
         "\t1\ta\tvoltage\n"
         "Values:\n"
         " 0\t0.0e+00\n"
         "\t0.0e+00\n"
         "\n"
         " 1\t1.0e-03\n"
         "\t" + value + "\n"
         "\n"
         " 2\t2.0e-03\n"
         "\t" + value + "\n"
         "\n";
}

// Adds nothing to the fixture; it gives these tests a suite name of their own while the document,
// the scripted services and the folder come from RunRoadFixture.
class WaveformWindowLoadTest : public RunRoadFixture {};

TEST_F(WaveformWindowLoadTest, LoadingASweepFromTheWaveformWindowCollatesItsTestPoint) {
  HeadlessWaveformTemplate layouts;
  TCOutputWaveformDoc* graphs = vel::OnGraphicalDisplay(*doc_);
  ASSERT_NE(graphs, nullptr);
  TCOutputWaveformViewPort& view = *graphs->GetFirstView();

  // R2 swept 1k, 2k, 3k, one engine run each; the test point is node a at
  // 1.5 ms.
  TCParametricSetupData& sweep = doc_->GetAnalysisSetup()->Parametric;
  sweep.Entries.resize(1);
  sweep.Entries[0].ParameterName = "R2";
  // From 1000 to 3000 in linear steps of 1000 gives three values, which has to match the three
  // output files written below.
  sweep.Entries[0].Sweep = TCSweepData(1000.0, 3000.0, 1000.0, TCSweepData::kLinear, 1);
  sweep.Sweep.SweepTarget = 2;
  sweep.Sweep.Enabled = 1;
  sweep.CollatedEnable = 1;
  sweep.CollatedSignal = "a";
  // 1.5 ms lies between the stored points at 1 ms and 2 ms. Both hold the run's level, so the
  // expected result does not depend on how the value between them is worked out.
  sweep.CollatedTime = "1.5m";
  std::vector<std::string> outputs;
  for (int k = 0; k < 3; ++k) {
    // The files are queued in sweep order with levels 10, 20 and 30. A file that was matched to
    // the wrong parameter value would show up in the collated series.
    outputs.push_back(folder_.File("sweep" + std::to_string(k) + ".out"));
    WriteFileBytes(outputs.back(), TransientOfNodeA(10.0 * (k + 1)));
  }
  // The answer to the file question is queued before the command runs, because the command asks
  // for the files while it is running.
  ui_.QueueFilesChoice(outputs);

  vel::CommandState state;
  ASSERT_TRUE(vel::UpdateWaveformCommand(view, vel::run_command::kLoadResults, state));
  EXPECT_TRUE(state.enabled);
  ASSERT_TRUE(vel::RunWaveformCommand(view, vel::run_command::kLoadResults));

  const TCWaveformDataRuns& runs = doc_->Data().m_runs;
  // One run per chosen file; the collated plot is not a run of its own but a record inside the
  // first run.
  ASSERT_EQ(runs.GetRunCount(), 3);
  const TCOutputWaveformData* first = runs.GetRun(0);
  ASSERT_NE(first, nullptr);
  // Checked before the lambda below indexes Records[3], so a missing plot ends the test here
  // instead of reading past the records.
  ASSERT_TRUE(first->HasRecord(3));
  // An unknown signal name gives an empty vector, so a missing series fails the comparison and
  // prints what was expected.
  auto series = [&](const std::string& name) {
    for (const TCSignal& signal : first->Records[3].Signals) {
      if (signal.Name == name) return signal.Values.values;
    }
    return std::vector<double>{};
  };
  // Entry k pairs the k-th parameter value with the k-th level: for k = 1 that is 1000 + 1000 =
  // 2000 ohms against 10 * (1 + 1) = 20.
  EXPECT_EQ(series("R2_ParamX"), (std::vector<double>{1000.0, 2000.0, 3000.0}));
  EXPECT_EQ(series("a_ValueY"), (std::vector<double>{10.0, 20.0, 30.0}));
  EXPECT_TRUE(Logged(vel::run_text::kStatus, vel::run_text::kGraphsUpdated));
  graphs->OnCloseDocument();
}

TEST_F(WaveformWindowLoadTest, ATestPointOutsideTheSweepIsAWarningInTheLog) {
  HeadlessWaveformTemplate layouts;
  TCOutputWaveformDoc* graphs = vel::OnGraphicalDisplay(*doc_);
  ASSERT_NE(graphs, nullptr);
  TCParametricSetupData& sweep = doc_->GetAnalysisSetup()->Parametric;
  sweep.Entries.resize(1);
  sweep.Entries[0].ParameterName = "R2";
  sweep.Entries[0].Sweep = TCSweepData(1000.0, 2000.0, 1000.0, TCSweepData::kLinear, 1);
  sweep.Sweep.SweepTarget = 2;
  sweep.Sweep.Enabled = 1;
  sweep.CollatedEnable = 1;
  sweep.CollatedSignal = "a";
  // 5 ms is past the last stored time of 2 ms, so neither run has a value to collate.
  sweep.CollatedTime = "5m";
  std::vector<std::string> outputs;
  for (int k = 0; k < 2; ++k) {
    outputs.push_back(folder_.File("late" + std::to_string(k) + ".out"));
    WriteFileBytes(outputs.back(), TransientOfNodeA(1.0));
  }
  ui_.QueueFilesChoice(outputs);
  // The load still succeeds: a test point that cannot be found costs the collated plot and a
  // warning, not the results themselves.
  ASSERT_TRUE(vel::RunWaveformCommand(*graphs->GetFirstView(), vel::run_command::kLoadResults));
  EXPECT_TRUE(LoggedStarting("Warning", "Unable to find parameter collated test point: "));
  graphs->OnCloseDocument();
}

}  // namespace
