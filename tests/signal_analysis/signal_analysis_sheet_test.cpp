// The signal analysis sheet on what the engine computes for sources whose
// pulse timing, averages and power are known in closed form. The sheet is
// driven as a user would: values typed, "Calculate" pressed, results read.

#include <cmath>
#include <functional>
#include <string>

#include "foundation/spice_value.h"
#include "results/analysis/analysis_page_lists.h"
#include "results/analysis/signal_analysis_sheet.h"
#include "results/reader/read_all_runs.h"
#include "schematic/net_names.h"
#include "schematic/records/component_label_services.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "tests/document/document_fixture.h"
#include "tests/support/ngspice_batch.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

// 0 to 1 V pulses: 1 us delay, 1 us edges, 5 us flat top, 20 us period.
const char* kPulseDeck = R"(* pulse
V1 p 0 PULSE(0 1 1u 1u 1u 5u 20u)
R1 p 0 1k
.tran 10n 50u 0 10n
.end
)";

// 1 V, 1 kHz sine on a 1 k resistor, a 1 V level beside it.
const char* kSineDeck = R"(* sine
V1 in 0 SIN(0 1 1k)
R1 in 0 1k
V2 dc 0 DC 1
R2 dc 0 1k
.save all @r1[i]
.tran 1u 10m 0 1u
.end
)";

constexpr double kPulseStep = 10e-9;

double ValueOf(InMemoryControls& controls, int id) {
  double value = -1e99;
  EXPECT_TRUE(ParseValueFromWindow(controls.GetText(id), value)) << id << ": " << controls.GetText(id);
  return value;
}

class SignalAnalysisSheetTest : public DocumentTest {
 protected:
  void SetUp() override {
    doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    // A resistor's current flows into pin 0 and out of pin 1.
    SetDeviceQuantityNamesFunction([](const TCSchematicObjectData&, std::vector<std::string>& names) {
      names = {"i", "-i"};
      return true;
    });
    GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastSignalAnalysisPage] = 0;
  }
  void TearDown() override { SetDeviceQuantityNamesFunction(nullptr); }

  // The deck run by the engine and read as the document's runs.
  bool RunDeck(const char* deck) {
    if (!NgspiceAvailable()) return false;
    WriteFileBytes(folder.File("deck.cir"), deck);
    const NgspiceRun ran = RunNgspiceOnFile(folder, "deck.cir", folder.File("deck.log"), folder.File("deck.raw"));
    EXPECT_TRUE(ran.ran) << ReadFileBytes(folder.File("deck.log"));
    return ReadAllRuns(doc->Data().m_runs, folder.File("deck.raw"), 1, TCWaveformOwnerLink(doc), nullptr, nullptr, 0);
  }
  // The row of list `id` named `name` chosen.
  static void Choose(InMemoryControls& controls, int id, const std::string& name) {
    const auto& rows = controls.ListRows(id);
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].at(0) == name) {
        controls.SetListSelection(id, int(i));
        return;
      }
    }
    std::string shown;
    for (const auto& row : rows) shown += row.at(0) + " ";
    ADD_FAILURE() << name << " is not in list " << id << ": " << shown;
  }
  // The sheet opened by the command, `script` driving it; answers what the
  // script answered.
  void RunSheet(std::function<int(TCPropertySheet&, InMemorySheetRun&)> script) {
    ui.QueueSheet([script](TCPropertySheet& sheet) {
      InMemorySheetRun run(sheet);
      if (!run.Open()) return kIdCancel;
      return script(sheet, run);
    });
    OnSignalAnalysis(*doc);
  }

  TempFolder folder;
  TCVelmoranthDoc* doc = nullptr;
};

TEST_F(SignalAnalysisSheetTest, PulseTimingOfARealPulse) {
  if (!RunDeck(kPulseDeck)) GTEST_SKIP() << "ngspice is not installed";
  double rise = 0, fall = 0, width = 0, period = 0, negativeWidth = 0;
  RunSheet([&](TCPropertySheet& sheet, InMemorySheetRun& run) {
    InMemoryControls& c = run.ActiveControls();
    EXPECT_EQ(sheet.GetActiveIndex(), 0u);
    Choose(c, TCAnalysisTranProp::kSignalList, "v(p)");
    Choose(c, TCAnalysisTranProp::kReferenceList, "v(p)");
    c.SetText(TCAnalysisTranProp::kMaxLevel, "1");
    c.SetText(TCAnalysisTranProp::kMidLevel, "0.5");
    c.SetText(TCAnalysisTranProp::kMinLevel, "0");
    c.SetCheck(TCAnalysisTranProp::kPositive, true);
    c.SetCheck(TCAnalysisTranProp::kNegative, false);
    sheet.Command(analysis_page::kCalculate);
    rise = ValueOf(c, TCAnalysisTranProp::kRise);
    fall = ValueOf(c, TCAnalysisTranProp::kFall);
    width = ValueOf(c, TCAnalysisTranProp::kWidth);
    period = ValueOf(c, TCAnalysisTranProp::kPeriod);
    EXPECT_EQ(c.GetText(TCAnalysisTranProp::kDelayAt), c.GetText(TCAnalysisTranProp::kPeriodAt));
    c.SetCheck(TCAnalysisTranProp::kPositive, false);
    c.SetCheck(TCAnalysisTranProp::kNegative, true);
    sheet.Command(analysis_page::kCalculate);
    negativeWidth = ValueOf(c, TCAnalysisTranProp::kWidth);
    EXPECT_TRUE(sheet.PressOk());
    return kIdOk;
  });
  // 10 % to 90 % of a 1 us edge; the flat top plus half of each edge.
  EXPECT_NEAR(rise, 0.8e-6, kPulseStep);
  EXPECT_NEAR(fall, 0.8e-6, kPulseStep);
  EXPECT_NEAR(width, 6e-6, kPulseStep);
  EXPECT_NEAR(period, 20e-6, kPulseStep);
  EXPECT_NEAR(negativeWidth, 14e-6, kPulseStep);
  // OK keeps what the sheet chose: the falling-first direction.
  EXPECT_EQ(doc->Measurements().PulsePolarity, -1);
  EXPECT_EQ(doc->Measurements().PulseSignal, "v(p)");
  EXPECT_NEAR(doc->Measurements().PulseWidth, 14e-6, kPulseStep);
}

TEST_F(SignalAnalysisSheetTest, AveragesAndPowerOfARealSine) {
  if (!RunDeck(kSineDeck)) GTEST_SKIP() << "ngspice is not installed";
  // The names as the program's own engine link gives them: nodes bare,
  // device currents as "<device>[i]".
  for (TCSignal& signal : doc->Data().m_runs.GetRun(0)->Records[3].Signals) {
    std::string& name = signal.Name;
    if (name.rfind("v(", 0) == 0 && name.back() == ')') name = name.substr(2, name.size() - 3);
    if (name.rfind("i(@", 0) == 0 && name.back() == ')') name = name.substr(3, name.size() - 4);
  }
  TCSchematicManager* page = FirstView(doc)->GetManager();
  const int32_t index = page->AddObjectCopy(PlacedRecord(kResistorEntry, "R1"));
  ASSERT_GE(index, 0);
  TCSchematicObject& r1 = page->GetObjectAt(size_t(index));
  TCSchematicManager::SetPinSlotText(r1, 0, vel::kPinNetSlot, "in");
  TCSchematicManager::SetPinSlotText(r1, 1, vel::kPinNetSlot, "0");

  std::string rms, peakToPeak, average, dcAverage, pastEnd, power;
  RunSheet([&](TCPropertySheet& sheet, InMemorySheetRun& run) {
    EXPECT_TRUE(sheet.SetActivePage(2));
    InMemoryControls& c = run.ActiveControls();
    Choose(c, TCAnalysisTranRMSProp::kSignalList, "in");
    sheet.Command(analysis_page::kCalculate);
    rms = c.GetText(TCAnalysisTranRMSProp::kRms);
    peakToPeak = c.GetText(TCAnalysisTranRMSProp::kPeakToPeak);
    average = c.GetText(TCAnalysisTranRMSProp::kAverage);
    Choose(c, TCAnalysisTranRMSProp::kSignalList, "dc");
    sheet.Command(analysis_page::kCalculate);
    dcAverage = c.GetText(TCAnalysisTranRMSProp::kAverage);
    c.SetText(TCAnalysisTranRMSProp::kEnd, "20m");
    sheet.Command(analysis_page::kCalculate);
    pastEnd = c.GetText(TCAnalysisTranRMSProp::kRms);
    EXPECT_EQ(c.GetText(TCAnalysisTranRMSProp::kAverage), analysis_page::kFailed);

    EXPECT_TRUE(sheet.SetActivePage(1));
    InMemoryControls& p = run.ActiveControls();
    Choose(p, TCAnalysisTranPowerProp::kComponentList, "R1");
    sheet.Command(analysis_page::kCalculate);
    power = p.GetText(TCAnalysisTranPowerProp::kPower);
    EXPECT_EQ(ValueOf(p, analysis_page::kDataStart), 0.0);
    EXPECT_NEAR(ValueOf(p, analysis_page::kDataStop), 10e-3, 1e-9);
    sheet.PressCancel();
    return kIdCancel;
  });
  double value = 0;
  ASSERT_TRUE(ParseValueFromWindow(rms, value)) << rms;
  EXPECT_NEAR(value, 1 / std::sqrt(2.0), 1e-3);
  ASSERT_TRUE(ParseValueFromWindow(peakToPeak, value)) << peakToPeak;
  EXPECT_NEAR(value, 2.0, 1e-3);
  ASSERT_TRUE(ParseValueFromWindow(average, value)) << average;
  EXPECT_NEAR(value, 0.0, 1e-3);
  ASSERT_TRUE(ParseValueFromWindow(dcAverage, value)) << dcAverage;
  EXPECT_NEAR(value, 1.0, 1e-3);
  EXPECT_EQ(pastEnd, analysis_page::kFailed);
  // V^2 / 2R for a sine of 1 V peak on 1 k.
  ASSERT_TRUE(ParseValueFromWindow(power, value)) << power;
  EXPECT_NEAR(value, 0.5e-3, 1e-6);

  // Cancel: the settings are as they were, the last page is remembered.
  EXPECT_EQ(doc->Measurements().AveragesSignal, "");
  EXPECT_EQ(GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastSignalAnalysisPage], 1);
  size_t opened = 99;
  RunSheet([&](TCPropertySheet& sheet, InMemorySheetRun&) {
    opened = sheet.GetActiveIndex();
    sheet.PressCancel();
    return kIdCancel;
  });
  EXPECT_EQ(opened, 1u);
}

TEST_F(SignalAnalysisSheetTest, PolarityRadiosAndEmptyRuns) {
  // A stored 0 (either direction) checks neither radio; nothing is loaded,
  // so the lists are empty and "Calculate" leaves the results alone.
  doc->Measurements().PulsePolarity = 0;
  TCAnalysisMainPropPage sheet;
  sheet.Settings = &doc->Data();
  sheet.Runs = &doc->Data().m_runs;
  sheet.Document = doc;
  sheet.Data.Copy(doc->Measurements());
  sheet.Data.PulsePolarity = 0;
  ui.QueueSheet([](TCPropertySheet& s) {
    InMemorySheetRun run(s);
    if (!run.Open()) return kIdCancel;
    InMemoryControls& c = run.ActiveControls();
    EXPECT_FALSE(c.GetCheck(TCAnalysisTranProp::kNegative));
    EXPECT_FALSE(c.GetCheck(TCAnalysisTranProp::kPositive));
    EXPECT_TRUE(c.ListRows(TCAnalysisTranProp::kSignalList).empty());
    c.SetText(TCAnalysisTranProp::kRise, "7");
    s.Command(analysis_page::kCalculate);
    EXPECT_EQ(c.GetText(TCAnalysisTranProp::kRise), "7");
    // A level that is no value keeps the sheet open.
    c.SetText(TCAnalysisTranProp::kMidLevel, "half");
    EXPECT_FALSE(s.PressOk());
    c.SetText(TCAnalysisTranProp::kMidLevel, "0.5");
    EXPECT_TRUE(s.PressOk());
    return kIdOk;
  });
  EXPECT_EQ(sheet.DoModal(), kIdOk);
  EXPECT_EQ(sheet.Data.PulsePolarity, 0);
  EXPECT_EQ(sheet.Data.PulseMidLevel, 0.5);
}

}  // namespace
}  // namespace vel::testing
