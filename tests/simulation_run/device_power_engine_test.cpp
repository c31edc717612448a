// Device power through the real engine: a 1 V, 1 kHz sine into R1 (1k)
// and R2 (3k) in series, run for five whole periods. Each resistor takes
// Vrms^2 R / (R1 + R2)^2 on average, and what the source gives is what the
// resistors take.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "foundation/spice_value.h"
#include "libraries/model_types.h"
#include "netlist/net_list.h"
#include "platform/qt/qt_run_platform.h"
#include "results/model/output_waveform_data.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/run/run_road.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/simulation_run/drawn_engine_fixture.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace vel::testing;
using vel::Point;

constexpr int kSineSourceEntry = 24;
constexpr double kSeriesR1 = 1000.0;
constexpr double kSeriesR2 = 3000.0;
constexpr double kSineAmplitude = 1.0;
constexpr size_t kPowerSlot = 3;

// The average power of a resistor R in series with the other one, from
// the sine's RMS value.
double ResistorPower(double r) {
  const double vrms = kSineAmplitude / std::sqrt(2.0);
  return vrms * vrms * r / ((kSeriesR1 + kSeriesR2) * (kSeriesR1 + kSeriesR2));
}

class DevicePowerEngineTest : public DrawnSchematicEngineTest {
 protected:
  DevicePowerEngineTest() : DrawnSchematicEngineTest("series.qvs") {
    // The power report is named after the schematic's own file.
    doc_->SetPathName(File("series.qvs"));
    DrawSeriesPair();
    TCAnalysisSetup& setup = Analysis();
    setup.DC.OperatingPoint = 0;
    setup.Transient.Sweep.Enabled = 1;
    setup.Transient.Sweep.Start = 0.0;
    setup.Transient.Sweep.Stop = 5e-3;
    setup.Transient.Sweep.Step = 2e-6;
    setup.Transient.MaxStep = 2e-6;
  }

  // V1 (sine, 1 V, 1 kHz) into R1, R2 to ground.
  void DrawSeriesPair() {
    Place(kSineSourceEntry, "V1", {64, 160}, "SIN(0 1 1k 0 0)");
    Place(kResistorEntry, "R1", {160, 96}, "1k");
    Place(kResistorEntry, "R2", {320, 160}, "3k", 1);
    Place(kGroundEntry, "G1", {192, 320}, "");
    Wire({End("V1", 0), {End("V1", 0).x, End("R1", 0).y}, End("R1", 0)});
    Wire({End("R1", 1), {End("R2", 0).x, End("R1", 1).y}, End("R2", 0)});
    const int32_t bus = 288;
    Wire({End("V1", 1), {End("V1", 1).x, bus}});
    Wire({End("R2", 1), {End("R2", 1).x, bus}});
    Wire({{End("V1", 1).x, bus}, {End("R2", 1).x, bus}});
    Wire({{End("G1", 0).x, bus}, End("G1", 0)});
    Finish();
  }

  // F5 to the end of the run, which loaded its transient.
  void RunToTheEnd() {
    DrawnSchematicEngineTest::RunToTheEnd();
    ASSERT_NE(doc_->Data().m_runs.GetRunRecord(0, 3), nullptr) << ::testing::PrintToString(LogTexts());
  }
  float StoredPower(const std::string& designator) const {
    const std::vector<float>& spare = parts_.at(designator)->record.extension.Values;
    return spare.size() > kPowerSlot ? spare[kPowerSlot] : 0.0f;
  }
};

TEST_F(DevicePowerEngineTest, EachResistorTakesItsShareAndTheSourceGivesTheSumInTheReport) {
  RunToTheEnd();
  std::vector<std::string> names;
  std::vector<double> powers;
  std::vector<std::string> unmeasured;
  ASSERT_TRUE(doc_->MeasureTransientRun(&names, &powers, 0, &unmeasured));
  EXPECT_TRUE(unmeasured.empty()) << ::testing::PrintToString(unmeasured);
  ASSERT_EQ(names, (std::vector<std::string>{"V1", "R1", "R2"})) << "page and object order";
  ASSERT_EQ(powers.size(), names.size());
  EXPECT_NEAR(powers[1], ResistorPower(kSeriesR1), 0.005 * ResistorPower(kSeriesR1));  // 31.25 uW
  EXPECT_NEAR(powers[2], ResistorPower(kSeriesR2), 0.005 * ResistorPower(kSeriesR2));  // 93.75 uW
  // What the source gives (a negative power) the resistors take.
  double sum = 0.0;
  double largest = 0.0;
  for (double power : powers) {
    sum += power;
    largest = std::max(largest, std::fabs(power));
  }
  EXPECT_LT(powers[0], 0.0);
  EXPECT_NEAR(sum, 0.0, 1e-3 * largest);
  // Every device carries its power for the page.
  EXPECT_FLOAT_EQ(StoredPower("R1"), float(powers[1]));
  EXPECT_FLOAT_EQ(StoredPower("R2"), float(powers[2]));

  // The report lists the same powers under the run's name.
  ASSERT_EQ(doc_->GetPathName(), File("series.qvs"));
  ASSERT_TRUE(doc_->CreateTransPowerReport());
  std::string expected = "Transient Power report from all runs\r\n\r\nRun name: " +
                         doc_->Data().m_runs.GetRun(0)->RunName + "\r\n";
  for (size_t i = 0; i < names.size(); ++i) expected += names[i] + " " + FormatSpiceValue(powers[i]) + "W\r\n";
  std::ifstream report(File("seriesTransPowerReport.txt"), std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, expected);
}

// The end of every run list that loads a transient measures the devices:
// the parts then carry the powers of the run just loaded.
TEST_F(DevicePowerEngineTest, TheRunsEndStoresThePowersOfTheTransientJustLoaded) {
  // Only the power's own place is cleared: the others say whether the
  // part is netlisted at all.
  for (const char* part : {"V1", "R1", "R2"}) parts_.at(part)->record.extension.Values.at(kPowerSlot) = 0.0f;
  RunToTheEnd();
  EXPECT_NEAR(StoredPower("R1"), ResistorPower(kSeriesR1), 0.005 * ResistorPower(kSeriesR1));
  EXPECT_NEAR(StoredPower("R2"), ResistorPower(kSeriesR2), 0.005 * ResistorPower(kSeriesR2));
  EXPECT_LT(StoredPower("V1"), 0.0f);
}

}  // namespace
