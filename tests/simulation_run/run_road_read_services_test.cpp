// A finished run's results are read with the document's services: the
// derived AC signal its measurement settings ask for is computed, and the
// node-set files its options ask for are written beside the output.

#include <gtest/gtest.h>

#include <filesystem>

#include "results/model/output_waveform_data.h"
#include "schematic/records/schematic_pin_data.h"
#include "schematic/schematic_object.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/run/run_texts.h"
#include "tests/simulation_run/run_road_fixture.h"

namespace {

using vel::testing::RunRoadFixture;
using vel::testing::ReadFileBytes;
using vel::testing::WriteFileBytes;
namespace text = vel::run_text;

// 2 V at node a driving 2 mA out of V1's positive node, then the end of a
// transient of the same circuit.
constexpr const char* kAcThenTransientRaw =
    "Title: load\n"
    "Date: today\n"
    "Plotname: AC Analysis\n"
    "Flags: complex\n"
    "No. Variables: 3\n"
    "No. Points: 1\n"
    "Variables:\n"
    "\t0\tfrequency\tfrequency\n"
    "\t1\ta\tvoltage\n"
    "\t2\tv1#branch\tcurrent\n"
    "Values:\n"
    " 0\t1.0e+01,0.0e+00\n"
    "\t2.0e+00,0.0e+00\n"
    "\t-2.0e-03,0.0e+00\n"
    "\n"
    "Title: load\n"
    "Date: today\n"
    "Plotname: Transient Analysis\n"
    "Flags: real\n"
    "No. Variables: 2\n"
    "No. Points: 2\n"
    "Variables:\n"
    "\t0\ttime\ttime\n"
    "\t1\ta\tvoltage\n"
    "Values:\n"
    " 0\t0.0e+00\n"
    "\t1.0e+00\n"
    "\n"
    " 1\t1.0e-03\n"
    "\t1.5e+00\n"
    "\n";

class RunRoadReadServicesTest : public RunRoadFixture {};

TEST_F(RunRoadReadServicesTest, TheLoadComputesTheImpedanceAndWritesTheNodeSetFile) {
  // The impedance form at V1, chosen as the setup sheet leaves it; the run
  // finds the source's nodes on the page.
  TCSchematicObject& source = PlaceSource("1");
  ASSERT_EQ(source.record.pins.size(), 2u);
  source.record.pins[0].parts.at(TCSchematicPinData::kNetName).text = "a";
  source.record.pins[1].parts.at(TCSchematicPinData::kNetName).text = "0";
  TCReserved& spare = doc_->GetAnalysisSetup()->ReRun.Reserved;
  ASSERT_FALSE(spare.Texts.empty());
  ASSERT_GT(spare.Values.size(), 25u);
  spare.Texts[0] = "V1";
  spare.Values[0] = 0.0f;
  spare.Values[24] = 1.0f;
  doc_->GetAnalysisSetup()->SpiceOptions.NodesetFromTransient = 1;

  Road().Run(view_, true);
  EngineEnds(0, kAcThenTransientRaw);
  platform_.TickAll();
  ASSERT_TRUE(Logged(text::kStatus, text::kDataLoaded));
  const TCOutputWaveformData& run = *doc_->Data().m_runs.GetRun(0);
  ASSERT_TRUE(run.HasRecord(1));
  const std::vector<TCSignal>& ac = run.Records[1].Signals;
  ASSERT_EQ(ac.size(), 4u);
  EXPECT_EQ(ac[3].Name, "Impedance");
  ASSERT_EQ(ac[3].Values.Size(), 1u);
  EXPECT_NEAR(ac[3].Values.values[0], 1000.0, 1e-6);
  EXPECT_EQ(ReadFileBytes(folder_.File("circuit0.tns")), ".NODESET V(a)=1.500000e+000\r\n");
}

TEST_F(RunRoadReadServicesTest, AFinishedRunListShowsTheEndOfRunReportsItsSetupAsksFor) {
  for (const float loopGainLines : {0.0f, 1.0f}) {
    ui_.logLines.clear();
    std::vector<float>& values = doc_->GetAnalysisSetup()->ReRun.Reserved.Values;
    values.assign(33, 0.0f);
    values[0] = loopGainLines;
    Road().Run(view_, true);
    EngineEnds(0);
    platform_.TickAll();
    ASSERT_TRUE(Logged(text::kStatus, text::kDataLoaded));
    EXPECT_EQ(LoggedStarting("Loop Gain/Phase", "Phase Margin="), loopGainLines == 1.0f);
    EXPECT_EQ(LoggedStarting("Loop Gain/Phase", "Zero Phase Frequency="), loopGainLines == 1.0f);
  }
}

}  // namespace
