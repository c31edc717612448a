// The loop-gain settings of the analysis setup reach the measurement
// settings before a run: the chosen form, and the source's two nodes.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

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

// The transient page's frequency measurement travels in the same spare
// slots and reaches the measurements whatever loop-gain form is chosen
// (the results of the earlier measurement are undefined again):
// cycles are truncated, the edge is a whole number, and a damaged value
// saturates instead of overflowing.
TEST_F(LoopGainSettingsTest, TheFrequencyMeasurementSettingsReachTheMeasurements) {
  const TCWaveformAnalyisisData& m = doc_->Measurements();
  const struct {
    float enabled, edge, first, last, level;
    uint8_t wantEnabled;
    int32_t wantEdge, wantFirst, wantLast;
  } cases[] = {
      {1.0f, -1.0f, 3.9f, 7.2f, 2.5f, 1, -1, 3, 7},
      {0.0f, 1.0f, 1.0f, 2.0f, -0.75f, 0, 1, 1, 2},
      {2.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), 1e20f, 0.0f, 1, 0, 0,
       std::numeric_limits<int32_t>::max()},
  };
  for (const auto& c : cases) {
    Choose("V1", 0.0f, 0.0f, 0.0f);
    Values()[2] = c.enabled;
    Values()[4] = c.edge;
    Values()[5] = c.first;
    Values()[6] = c.last;
    Values()[7] = c.level;
    doc_->GetAnalysisSetup()->ReRun.Reserved.Texts[1] = "v(out)";
    // An earlier run's results, undefined again before the next measures.
    doc_->Measurements().Frequency = 1e3;
    doc_->Measurements().FirstCrossingTime = 2e-3;
    doc_->Measurements().LastCrossingTime = 5e-3;
    vel::ApplyLoopGainSettings(*doc_);
    EXPECT_EQ(m.Frequency, -1.0);
    EXPECT_EQ(m.FirstCrossingTime, -1.0);
    EXPECT_EQ(m.LastCrossingTime, -1.0);
    EXPECT_EQ(m.DerivedSignalsEnabled, 0) << "no loop-gain form chosen";
    EXPECT_EQ(m.FrequencyEnabled, c.wantEnabled) << c.enabled;
    EXPECT_EQ(m.FrequencyEdge, c.wantEdge) << c.edge;
    EXPECT_EQ(m.FirstCrossing, c.wantFirst) << c.first;
    EXPECT_EQ(m.LastCrossing, c.wantLast) << c.last;
    EXPECT_EQ(m.FrequencyLevel, double(c.level));
    EXPECT_EQ(m.FrequencySignal, "v(out)");
  }

  // A setup from before the slots existed leaves the settings as they are.
  doc_->GetAnalysisSetup()->ReRun.Reserved.Values.assign(2, 0.0f);
  doc_->GetAnalysisSetup()->ReRun.Reserved.Texts.assign(1, "V1");
  doc_->Measurements().FrequencySignal = "kept";
  doc_->Measurements().FirstCrossing = 4;
  vel::ApplyLoopGainSettings(*doc_);
  EXPECT_EQ(m.FrequencySignal, "kept");
  EXPECT_EQ(m.FirstCrossing, 4);
}

}  // namespace
