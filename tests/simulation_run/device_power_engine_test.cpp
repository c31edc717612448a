// Device power through the real engine: a 1 V, 1 kHz sine into R1 (1k)
// and R2 (3k) in series, run for five whole periods. Each resistor takes
// Vrms^2 R / (R1 + R2)^2 on average, and what the source gives is what the
// resistors take.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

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
#include "tests/simulation_run/run_road_fixture.h"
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

class DevicePowerEngineTest : public ::testing::Test {
 protected:
  DevicePowerEngineTest() {
    RegisterSchematicCoreClasses();
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    vel::SetGraphicSettings(settings);
    InstallDeviceQuantityNames();
    previousNetlister_ = GetNetlisterMaker();
    InstallDocumentNetlister();
    previousHost_ = vel::InstallRunWindowHost(&host_);
    vel::InstallRunRoad(&platform_);
    savedEngine_ = GetVelmoranthGlobalData().ProgramOptions.Engine;
    TCSpiceEngineOptions& engine = GetVelmoranthGlobalData().ProgramOptions.Engine;
    engine = TCSpiceEngineOptions();
    engine.EnginePath = VEL_XSPICE_PATH;
    savedOptions_ = GetVelmoranthGlobalData().AnalysisSetup.SpiceOptions;
    GetVelmoranthGlobalData().AnalysisSetup.SpiceOptions.BuildDefaultOptions();
    doc_ = schematicTemplate_.OpenNewDocument();
    doc_->SetPathName(folder_.File("series.qvs"));
    doc_->SetupWorkingFiles(folder_.File("series.qvs"));
    page_ = doc_->GetManagers().front().get();
    page_->SetZoom(1.0f);
    DrawSeriesPair();
    TCAnalysisSetup& setup = *doc_->GetAnalysisSetup();
    setup.AC.Sweep.Enabled = 0;
    setup.DC.OperatingPoint = 0;
    setup.Transient.Sweep.Enabled = 1;
    setup.Transient.Sweep.Start = 0.0;
    setup.Transient.Sweep.Stop = 5e-3;
    setup.Transient.Sweep.Step = 2e-6;
    setup.Transient.MaxStep = 2e-6;
  }
  ~DevicePowerEngineTest() override {
    GetVelmoranthGlobalData().ProgramOptions.Engine = savedEngine_;
    GetVelmoranthGlobalData().AnalysisSetup.SpiceOptions = savedOptions_;
    vel::InstallRunRoad(nullptr);
    vel::InstallRunWindowHost(previousHost_);
    InstallNetlisterMaker(previousNetlister_);
    SetDeviceQuantityNamesFunction(nullptr);
  }

  TCSchematicObject& Place(int entry, const std::string& designator, Point at, const std::string& value,
                           int turns = 0) {
    TCSchematicObjectData record = PlacedRecord(entry, designator.c_str());
    record.LabelAt(2).text = value;
    if (record.IsIndependentSource() && !record.sourceData) record.sourceData = std::make_unique<TCGeneratorData>();
    auto object = std::make_unique<TCSchematicObject>();
    EXPECT_TRUE(object->CreateFromRecord(nullptr, record, page_->GetZoom()));
    for (int i = 0; i < turns; ++i) object->Rotate();
    object->DrawWithParts(nullptr, at.x, at.y, false);
    TCSchematicObject& placed = page_->AppendObject(std::move(object));
    parts_[designator] = &placed;
    return placed;
  }
  Point End(const std::string& designator, size_t pin) {
    return vel::RectCentre(parts_.at(designator)->GetPinRect(pin));
  }
  void Wire(const std::vector<Point>& points) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      ASSERT_NE(page_->AddWire(nullptr, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y), nullptr);
    }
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
    page_->JoinAllWires();
    page_->SplitAllWires();
    page_->PropagateAllWireNames();
  }

  vel::TCRunRoad& Road() { return static_cast<vel::TCRunRoad&>(*doc_->GetRunner()); }

  // F5, then the event loop (sleeping in its dispatcher) until the run has
  // ended, with a generous bound rather than a hang.
  void RunToTheEnd() {
    Road().Run(doc_->GetFirstView(), true);
    ASSERT_TRUE(Road().IsRunActive()) << ::testing::PrintToString(LogTexts());
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
      if (!Road().IsRunActive()) loop.quit();
    });
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    check.start(10);
    bound.start(180000);
    loop.exec();
    ASSERT_FALSE(Road().IsRunActive());
    ASSERT_NE(doc_->Data().m_runs.GetRunRecord(0, 3), nullptr) << ::testing::PrintToString(LogTexts());
  }
  std::vector<std::string> LogTexts() const {
    std::vector<std::string> texts;
    for (const auto& line : ui_.logLines) texts.push_back(line.title + ": " + line.text);
    return texts;
  }
  float StoredPower(const std::string& designator) const {
    const std::vector<float>& spare = parts_.at(designator)->record.extension.Values;
    return spare.size() > kPowerSlot ? spare[kPowerSlot] : 0.0f;
  }

  ScopedGraphicSettings graphics_;
  ScopedRecordingScreen screen_;
  ScopedBuiltinFixture builtins_{BuiltinDrawings::Started};
  ScriptedUiServices ui_;
  HeadlessSchematicTemplate schematicTemplate_;
  TempFolder folder_;
  vel::QtRunPlatform platform_;
  RecordingRunWindowHost host_;
  TCVelmoranthDoc* doc_ = nullptr;
  TCSchematicManager* page_ = nullptr;
  std::map<std::string, TCSchematicObject*> parts_;

 private:
  TCNetlisterMaker previousNetlister_;
  vel::RunWindowHost* previousHost_ = nullptr;
  TCSpiceEngineOptions savedEngine_;
  TCBerklySpiceOptionsSetupData savedOptions_;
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
  ASSERT_EQ(doc_->GetPathName(), folder_.File("series.qvs"));
  ASSERT_TRUE(doc_->CreateTransPowerReport());
  std::string expected = "Transient Power report from all runs\r\n\r\nRun name: " +
                         doc_->Data().m_runs.GetRun(0)->RunName + "\r\n";
  for (size_t i = 0; i < names.size(); ++i) expected += names[i] + " " + FormatSpiceValue(powers[i]) + "W\r\n";
  std::ifstream report(folder_.File("seriesTransPowerReport.txt"), std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, expected);
}

// The end of a run list measures the devices only when the schematic asks
// for it; the parts then carry the powers of the run just loaded.
TEST_F(DevicePowerEngineTest, TheRunsEndStoresThePowersOnlyWhenTheSchematicAsksForThem) {
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "asked" : "not asked");
    // Only the power's own place is cleared: the others say whether the
    // part is netlisted at all.
    for (const char* part : {"V1", "R1", "R2"}) parts_.at(part)->record.extension.Values.at(kPowerSlot) = 0.0f;
    doc_->SetMeasuresDevicePower(asked);
    RunToTheEnd();
    if (!asked) {
      EXPECT_EQ(StoredPower("R1"), 0.0f);
      EXPECT_EQ(StoredPower("R2"), 0.0f);
      continue;
    }
    EXPECT_NEAR(StoredPower("R1"), ResistorPower(kSeriesR1), 0.005 * ResistorPower(kSeriesR1));
    EXPECT_NEAR(StoredPower("R2"), ResistorPower(kSeriesR2), 0.005 * ResistorPower(kSeriesR2));
    EXPECT_LT(StoredPower("V1"), 0.0f);
  }
}

}  // namespace
