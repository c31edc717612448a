// Device power of the transient runs: each device's pins summed from
// hand-built runs, devices whose pins cannot be measured, devices without a
// designator, and the power report's order.

#include <filesystem>
#include <string>
#include <vector>

#include "schematic/net_names.h"
#include "schematic/records/component_label_services.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "tests/document/document_fixture.h"
#include "tests/support/plot_types.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

// A 2 V source at net "a" drives R1 (a to b) and R2 (b to ground), both
// 1 kOhm: 1 mA through both, 1 mW in each (V^2/R with 1 V across each).
class DevicePowerReportTest : public DocumentTest {
 protected:
  void SetUp() override {
    doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    doc->SetPathName(powerFolder.File("amp.qvs"));
    page = FirstView(doc)->GetManager();
    ASSERT_NE(page, nullptr);
    // Each part's current flows into pin 0 (i) and out of pin 1 (-i).
    SetDeviceQuantityNamesFunction([](const TCSchematicObjectData&, std::vector<std::string>& names) {
      names = {"i", "-i"};
      return true;
    });
  }
  void TearDown() override { SetDeviceQuantityNamesFunction(nullptr); }
  // A resistor named `designator` between the two nets; answers it.
  TCSchematicObject& Resistor(const char* designator, const std::string& from, const std::string& to) {
    const int32_t index = page->AddObjectCopy(PlacedRecord(kResistorEntry, designator));
    EXPECT_GE(index, 0);
    TCSchematicObject& object = page->GetObjectAt(size_t(index));
    TCSchematicManager::SetPinSlotText(object, 0, vel::kPinNetSlot, from);
    TCSchematicManager::SetPinSlotText(object, 1, vel::kPinNetSlot, to);
    return object;
  }
  // `count` transient runs of the divider over 1 ms; `signals` are the
  // extra (name, value) pairs, constant over the run.
  void TransientRuns(int count, const std::vector<std::pair<std::string, double>>& signals) {
    TCWaveformDataRuns& runs = doc->Data().m_runs;
    ASSERT_GE(runs.Attach(count, doc), 0);
    for (int i = 0; i < count; ++i) {
      TCOutputWaveformData& run = *runs.Runs[size_t(i)];
      run.LinkRecordsToRuns(&runs);
      run.RebindRecords();
      run.RunName = "run" + std::to_string(i + 1);
      TCOutputWaveformDataRecord& tran = run.Records[kTransient];
      tran.Header.PlotType = kTransient;
      tran.Signals.resize(signals.size() + 1);
      tran.Signals[0].Name = "time";
      tran.Signals[0].Values.values = {0.0, 0.5e-3, 1e-3};
      for (size_t s = 0; s < signals.size(); ++s) {
        tran.Signals[s + 1].Name = signals[s].first;
        tran.Signals[s + 1].Values.values.assign(3, signals[s].second);
      }
    }
  }

  TempFolder powerFolder;
  TCVelmoranthDoc* doc = nullptr;
  TCSchematicManager* page = nullptr;
};

TEST_F(DevicePowerReportTest, PowersInPageOrderAndUnmeasuredDevicesCleared) {
  TCSchematicObject& r1 = Resistor("R1", "a", "b");
  TCSchematicObject& r3 = Resistor("R3", "c", "0");  // net c was not saved by the engine
  Resistor("R2", "b", "0");
  r3.record.extension.Values.assign(4, 0.0f);
  r3.record.extension.Values[3] = 0.25f;  // an earlier run's power
  r1.record.extension.Values.clear();     // the spare list grows to hold the power
  // R2's grounded pin adds nothing; R1's pin 1 gives back 1 V x 1 mA.
  TransientRuns(2, {{"a", 2.0}, {"b", 1.0}, {"R1[i]", 1e-3}, {"R2[i]", 1e-3}});

  std::vector<std::string> names;
  std::vector<double> powers;
  std::vector<std::string> unmeasured;
  ASSERT_TRUE(doc->MeasureTransientRun(&names, &powers, 0, &unmeasured));
  EXPECT_EQ(names, (std::vector<std::string>{"R1", "R2"}));
  ASSERT_EQ(powers.size(), 2u);
  EXPECT_NEAR(powers[0], 1e-3, 1e-12);
  EXPECT_NEAR(powers[1], 1e-3, 1e-12);
  EXPECT_EQ(unmeasured, std::vector<std::string>{"R3"});
  ASSERT_EQ(r1.record.extension.Values.size(), 4u);
  EXPECT_FLOAT_EQ(r1.record.extension.Values[3], 1e-3f);
  EXPECT_EQ(r3.record.extension.Values[3], 0.0f) << "no earlier power stands for this run";
  EXPECT_FALSE(doc->MeasureTransientRun(&names, &powers, 2, &unmeasured)) << "no third run";

  TCWaveformAnalyisisData record = doc->Measurements();
  ASSERT_TRUE(doc->CalculateDevicePower("R1", record, 0));
  EXPECT_NEAR(record.AveragePower, 1e-3, 1e-12);
  EXPECT_FALSE(doc->CalculateDevicePower("R3", record, 0));
  EXPECT_FALSE(doc->CalculateDevicePower("R9", record, 0));

  ASSERT_TRUE(doc->CreateTransPowerReport());
  EXPECT_EQ(ReadFileBytes(powerFolder.File("ampTransPowerReport.txt")),
            "Transient Power report from all runs\r\n\r\n"
            "Run name: run1\r\nR1 1mW\r\nR3 not measured\r\nR2 1mW\r\n\r\n"
            "Run name: run2\r\nR1 1mW\r\nR3 not measured\r\nR2 1mW\r\n");
}

TEST_F(DevicePowerReportTest, DevicesWithoutADesignatorLabelAreSkipped) {
  Resistor("R1", "a", "b");
  TCSchematicObject& bare = Resistor("R2", "b", "0");
  ASSERT_TRUE(bare.record.SetLabelCount(3));
  TransientRuns(1, {{"a", 2.0}, {"b", 1.0}, {"R1[i]", 1e-3}, {"R2[i]", 1e-3}});
  std::vector<std::string> names;
  std::vector<std::string> unmeasured;
  ASSERT_TRUE(doc->MeasureTransientRun(&names, nullptr, 0, &unmeasured));
  EXPECT_EQ(names, std::vector<std::string>{"R1"});
  EXPECT_TRUE(unmeasured.empty());
}

TEST_F(DevicePowerReportTest, WithoutTransientResultsNothingIsMeasured) {
  Resistor("R1", "a", "b");
  std::vector<std::string> names{"stale"};
  EXPECT_FALSE(doc->MeasureTransientRun(&names, nullptr, 0, nullptr));
  EXPECT_TRUE(names.empty());
  EXPECT_FALSE(doc->CreateTransPowerReport());
  EXPECT_FALSE(std::filesystem::exists(powerFolder.File("ampTransPowerReport.txt")));
}

}  // namespace
}  // namespace vel::testing
