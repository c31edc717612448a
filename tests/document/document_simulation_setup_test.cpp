// The Simulation Setup command on a document: the lists it gathers, the
// root's analyses it shows, what OK and Cancel write and mark.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/document_links.h"
#include "document/velmoranth_doc.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "simulation/setup/simulation_setup.h"
#include "tests/simulation_setup/scripted_sheet_user.h"
#include "tests/support/plot_types.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using namespace vel::testing;

// Gathers one source per document, or fails.
class ListFillingNetlister final : public TCDocumentNetlister {
 public:
  ListFillingNetlister(const char* source, bool succeeds) : source_(source), succeeds_(succeeds) {}
  void SetTopLevel(uint8_t) override {}
  // On failure `setup` is left untouched. On success the source list is replaced, not appended to,
  // so gathering twice still leaves one entry.
  bool CollectParts(TCAnalysisSetup& setup) override {
    if (!succeeds_) return false;
    TCOutput output;
    output.Name = source_;
    setup.Sources.Entries = {output};
    return true;
  }

 private:
  // Held as a bare pointer, not a copy, so the text must outlive the netlister; the tests pass
  // string literals.
  const char* source_;
  bool succeeds_;
};

// Runs the command without a real netlister or a user: `ui_` records status texts and log lines,
// and the installed maker supplies the source lists. Program-wide state touched here has to be put
// back in TearDown, because later tests share it.
class SetupCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program default as start-up leaves it: with the SPICE option table.
    savedOptions_ = GetVelmoranthGlobalData().AnalysisSetup.SpiceOptions.ValueOptions;
    // Changes the program-wide record, so the old option table has to be saved before this call.
    GetVelmoranthGlobalData().AnalysisSetup.SpiceOptions.BuildDefaultOptions();
    // The maker captures the fixture and reads `nextSource_` and `collects_` when it is called, so
    // a test must set them before a document asks for its netlister.
    previousMaker_ = InstallNetlisterMaker([this](TCVelmoranthDoc&) {
      return std::make_unique<ListFillingNetlister>(nextSource_, collects_);
    });
  }
  void TearDown() override {
    // The installed maker points into this fixture and must be replaced before the fixture is
    // destroyed.
    InstallNetlisterMaker(previousMaker_);
    GetVelmoranthGlobalData().AnalysisSetup.SpiceOptions.ValueOptions = savedOptions_;
    // The remembered pages are zeroed rather than restored, so a page left open by one test does
    // not carry over to the next.
    GetVelmoranthGlobalData().Remembered.LastPages.fill(0);
  }
  // The name is set before construction, so a netlister made from within the constructor would
  // already see it.
  std::unique_ptr<TCVelmoranthDoc> MakeDocument(const char* source) {
    nextSource_ = source;
    return std::make_unique<TCVelmoranthDoc>();
  }

  vel::testing::ScriptedUiServices ui_;
  const char* nextSource_ = "V1";
  bool collects_ = true;

 private:
  TCNetlisterMaker previousMaker_;
  std::vector<TCSpiceOptionsData> savedOptions_;
};

TEST_F(SetupCommandTest, ASubSchematicShowsTheRootsAnalysesWithItsOwnListsAndOkWritesBoth) {
  auto root = MakeDocument("VROOT");
  auto child = MakeDocument("VSUB");
  child->SetParent(root.get());
  // The two stops differ so that the sheet's value reveals whose analyses it was filled from.
  root->GetAnalysisSetup()->AC.Sweep.Stop = 5e6;
  child->GetAnalysisSetup()->AC.Sweep.Stop = 1e3;
  vel::testing::ScriptedSheetUser user([](TCSimulationSetup& sheet) {
    EXPECT_DOUBLE_EQ(sheet.AC.Record.Sweep.Stop, 5e6) << "the root's analyses";
    EXPECT_EQ(sheet.DC.Sources->Entries.at(0).Name, "VSUB") << "the sub-schematic's own list";
    EXPECT_TRUE(sheet.SetActivePage(0));
    // Row 0 is the single gathered source, which is why OK later leaves "VSUB" in `Source1`.
    Choose(Ctl(sheet.DC), TCDCSetup::kSource, 0);
    EXPECT_TRUE(sheet.SetActivePage(3));
    Ctl(sheet.Transient).SetText(TCTransientSetup::kStop, "2m");
    return sheet.PressOk() ? TCSimulationSetup::kIdOk : TCSimulationSetup::kIdCancel;
  });
  child->OnSimulationSetup();
  EXPECT_DOUBLE_EQ(child->GetAnalysisSetup()->Transient.Sweep.Stop, 2e-3);
  EXPECT_DOUBLE_EQ(root->GetAnalysisSetup()->Transient.Sweep.Stop, 2e-3);
  EXPECT_EQ(child->GetAnalysisSetup()->DC.Source1, "VSUB");
  EXPECT_EQ(child->GetAnalysisSetup()->Sources.Entries.at(0).Name, "VSUB");
  EXPECT_TRUE(root->GetAnalysisSetup()->Sources.Entries.empty()) << "the root keeps its lists";
  EXPECT_TRUE(child->IsModified());
  EXPECT_TRUE(root->IsModified()) << "the root's file stores the analyses too";
  EXPECT_EQ(GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastSimulationSetupPage], 3);
  // SetParent was given a raw pointer, so the link is cut while both documents are still alive.
  child->ClearParent();
}

TEST_F(SetupCommandTest, CancelChangesAndMarksNothing) {
  auto doc = MakeDocument("V1");
  // Gathering first puts the source list into the snapshot; otherwise the bytes could differ after
  // Cancel merely because the list had been filled.
  doc->InitAnalysis();
  const vel::testing::Bytes before = vel::testing::Store(*doc->GetAnalysisSetup());
  vel::testing::ScriptedSheetUser user([](TCSimulationSetup& sheet) {
    // The edit is made before moving to another page, so Cancel has to discard input from a page
    // already left as well.
    Ctl(sheet.DC).SetText(TCDCSetup::kStop, "9");
    EXPECT_TRUE(sheet.SetActivePage(2));
    return TCSimulationSetup::kIdCancel;
  });
  doc->OnSimulationSetup();
  EXPECT_EQ(vel::testing::Store(*doc->GetAnalysisSetup()), before);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastSimulationSetupPage], 2) << "the entry still moves";
}

TEST_F(SetupCommandTest, FailedGatheringIsShownInTheStatePrompt) {
  collects_ = false;
  auto doc = MakeDocument("V1");
  doc->InitAnalysis();
  ASSERT_FALSE(ui_.statusTexts.empty());
  // The match is exact, spacing and spelling included, so changing the message means changing this
  // text.
  EXPECT_EQ(ui_.statusTexts.back(), "Analysis Initalization  failed");
}

TEST_F(SetupCommandTest, CalculateKeepsTheFrequencySettingsOnTheRoot) {
  auto root = MakeDocument("V1");
  auto child = MakeDocument("V2");
  child->SetParent(root.get());
  vel::testing::ScriptedSheetUser user([](TCSimulationSetup& sheet) {
    EXPECT_TRUE(sheet.SetActivePage(3));
    vel::InMemoryControls& c = Ctl(sheet.Transient);
    vel::testing::ClickControl(sheet.Transient, TCTransientSetup::kAverageFrequency);
    vel::testing::ClickRadio(sheet.Transient,
                             {TCTransientSetup::kPositiveEdge, TCTransientSetup::kNegativeEdge},
                             TCTransientSetup::kNegativeEdge);
    c.SetText(TCTransientSetup::kCrossing, "1.5");
    // Calculate stores the typed settings by itself: the sheet ends with Cancel, yet the root
    // holds them afterwards, with the negative edge stored as -1.
    sheet.Transient.OnCommand(TCTransientSetup::kCalculate);
    return TCSimulationSetup::kIdCancel;
  });
  child->OnSimulationSetup();
  EXPECT_EQ(root->Measurements().FrequencyEnabled, 1);
  EXPECT_EQ(root->Measurements().FrequencyEdge, -1);
  EXPECT_DOUBLE_EQ(root->Measurements().FrequencyLevel, 1.5);
  EXPECT_EQ(child->Measurements().FrequencyEnabled, 0);
  child->ClearParent();
}

// Square waves of 1 kHz and 2 kHz already loaded: "Calculate" measures
// them at once with the settings typed, one log line pair per run.
TEST_F(SetupCommandTest, CalculateMeasuresTheLoadedRunsWithTheTypedSettings) {
  auto root = MakeDocument("V1");
  TCWaveformDataRuns& runs = root->Data().m_runs;
  // Two runs are needed, as the loop below indexes `Runs` 0 and 1.
  ASSERT_GE(runs.Attach(2, root.get()), 0);
  const double periods[] = {1e-3, 0.5e-3};
  const char* names[] = {"slow", "fast"};
  for (int r = 0; r < 2; ++r) {
    TCOutputWaveformData& run = *runs.Runs[size_t(r)];
    run.LinkRecordsToRuns(&runs);
    run.RebindRecords();
    run.RunName = names[r];
    TCOutputWaveformDataRecord& tran = run.Records[vel::testing::kTransient];
    tran.Header.PlotType = vel::testing::kTransient;
    tran.Signals.resize(2);
    tran.Signals[0].Name = "time";
    tran.Signals[1].Name = "out";
    // Ten periods, each low for its first half and high for its second.
    for (int k = 0; k <= 40; ++k) {
      tran.Signals[0].Values.values.push_back(k * periods[r] / 4);
      // Samples 0 and 1 of a period are low, 2 and 3 high, so period n, counted from 0, first
      // reads high at k = 4n + 2.
      tran.Signals[1].Values.values.push_back((k % 4) < 2 ? -1.0 : 1.0);
    }
  }
  // The script does not choose a signal, so the one to measure is named here.
  root->Measurements().FrequencySignal = "out";
  vel::testing::ScriptedSheetUser user([](TCSimulationSetup& sheet) {
    EXPECT_TRUE(sheet.SetActivePage(3));
    vel::InMemoryControls& c = Ctl(sheet.Transient);
    vel::testing::ClickControl(sheet.Transient, TCTransientSetup::kAverageFrequency);
    c.SetText(TCTransientSetup::kCrossing, "0");
    c.SetText(TCTransientSetup::kFirstCycle, "1");
    c.SetText(TCTransientSetup::kLastCycle, "5");
    sheet.Transient.OnCommand(TCTransientSetup::kCalculate);
    return TCSimulationSetup::kIdCancel;
  });
  root->OnSimulationSetup();
  std::vector<std::string> lines;
  for (const auto& line : ui_.logLines) lines.push_back(line.title + ": " + line.text);
  // Cycles 1 to 5 run from the rise at k = 6 to the one at k = 22. For "slow" that is 6 × 0.25 ms
  // = 1.5 ms to 5.5 ms: four periods in 4 ms, or 1 kHz. For "fast" the step is 0.125 ms, giving
  // 0.75 ms to 2.75 ms and 2 kHz. The comparison also fixes the order: run by run, frequency line
  // first.
  const std::vector<std::string> expected = {
      "Transient Frequency: slow: Frequency=1KHz",
      "Transient Frequency: slow: First Xing Time=1.5mS - Last Xing Time=5.5mS",
      "Transient Frequency: fast: Frequency=2KHz",
      "Transient Frequency: fast: First Xing Time=750uS - Last Xing Time=2.75mS",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
