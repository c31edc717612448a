// The loop-gain settings of the analysis setup reach the measurement
// settings before a run: the chosen form, and the source's two nodes.

#include <gtest/gtest.h>

#include "results/model/waveform_analysis_data.h"
#include "schematic/records/schematic_pin_data.h"
#include "simulation/run/loop_gain_settings.h"
#include "simulation/run/run_texts.h"
#include "tests/simulation_run/run_road_fixture.h"

namespace {

namespace text = vel::run_text;

class LoopGainSettingsTest : public vel::testing::RunRoadFixture {
 public:
  // Spare values as a setup sheet leaves them: the source, and the three
  // form switches.
  void Choose(const std::string& source, float loopGain, float impedance, float power) {
    TCReserved& spare = doc_->GetAnalysisSetup()->ReRun.Reserved;
    spare.Texts.assign(2, std::string());
    spare.Texts[0] = source;
    spare.Values.assign(34, 0.0f);
    spare.Values[0] = loopGain;
    spare.Values[1] = -90.0f;
    spare.Values[24] = impedance;
    spare.Values[25] = power;
  }
  std::vector<float>& Values() { return doc_->GetAnalysisSetup()->ReRun.Reserved.Values; }
  static void SetNets(TCSchematicObject& part, const char* a, const char* b) {
    ASSERT_EQ(part.record.pins.size(), 2u);
    part.record.pins[0].parts.at(TCSchematicPinData::kNetName).text = a;
    part.record.pins[1].parts.at(TCSchematicPinData::kNetName).text = b;
  }
};

TEST_F(LoopGainSettingsTest, TheChosenFormAndTheSourcesNodesReachTheMeasurements) {
  SetNets(PlaceSource("0.0"), "in", "fb");
  const TCWaveformAnalyisisData& m = doc_->Measurements();
  Choose("V1", 0.0f, 1.0f, 7.0f);  // impedance wins over power
  vel::ApplyLoopGainSettings(*doc_);
  EXPECT_EQ(m.Text1, "V1");
  EXPECT_EQ(m.LoopGainPhaseReference, -90.0);
  EXPECT_EQ(m.DerivedSignalsEnabled, 1);
  EXPECT_EQ(m.DerivedSignalKind, 1);
  EXPECT_EQ(m.DerivedSignalA, "in");
  EXPECT_EQ(m.DerivedSignalB, "fb");
  EXPECT_EQ(Values()[25], 7.0f);  // kept: only the first form clears it
  Choose("V1", 1.0f, 1.0f, 7.0f);
  vel::ApplyLoopGainSettings(*doc_);
  EXPECT_EQ(m.DerivedSignalKind, 0);
  EXPECT_EQ(Values()[24], 1.0f);
  EXPECT_EQ(Values()[25], 0.0f);
  Choose("V1", 0.0f, 0.5f, 0.0f);  // nothing chosen: the form slots cleared
  vel::ApplyLoopGainSettings(*doc_);
  EXPECT_EQ(m.DerivedSignalsEnabled, 0);
  EXPECT_EQ(Values()[24], 0.0f);
  EXPECT_TRUE(ui_.logLines.empty());
}

// A source that is missing, or whose two pins share a net, gives no nodes
// and a warning; a setup without the spare slots chooses nothing.
TEST_F(LoopGainSettingsTest, AnUnusableSourceIsAWarningAndNoNodes) {
  SetNets(PlaceSource("0.0"), "in", "in");
  const TCWaveformAnalyisisData& m = doc_->Measurements();
  for (const char* source : {"V9", "V1"}) {
    ui_.logLines.clear();
    doc_->Measurements().DerivedSignalA = "old";
    Choose(source, 1.0f, 0.0f, 0.0f);
    vel::ApplyLoopGainSettings(*doc_);
    EXPECT_TRUE(m.DerivedSignalA.empty()) << source;
    EXPECT_TRUE(m.DerivedSignalB.empty()) << source;
    EXPECT_TRUE(Logged(text::kWarning, text::kNoLoopGainSource)) << source;
  }
  ui_.logLines.clear();
  doc_->GetAnalysisSetup()->ReRun.Reserved.Values.clear();
  doc_->GetAnalysisSetup()->ReRun.Reserved.Texts.clear();
  vel::ApplyLoopGainSettings(*doc_);
  EXPECT_EQ(m.DerivedSignalsEnabled, 0);
  EXPECT_TRUE(ui_.logLines.empty());
}

}  // namespace
