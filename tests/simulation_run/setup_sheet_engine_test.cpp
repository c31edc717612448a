// Analyses set up the way a user sets them: the Simulation Setup command
// on a drawn RC low-pass (V1 1 V, DC and AC 1, R1 1k, C1 1u to ground, net
// "out"), a scripted user on the sheet, OK; then F5 netlists the document
// with the real netlister and runs the engine program. The sheet's lists
// come from the page, the control file holds the cards the sheet set, and
// the loaded results are the textbook ones.

#include <gtest/gtest.h>


#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "document/velmoranth_doc.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_record.h"
#include "simulation/run/run_road.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "simulation/setup/simulation_setup.h"
#include "tests/netlist/scoped_default_library.h"
#include "tests/simulation_run/drawn_engine_fixture.h"
#include "tests/simulation_setup/scripted_sheet_user.h"

namespace {

using namespace vel::testing;
using vel::Point;

constexpr double kSheetRcResistance = 1e3;
constexpr double kSheetRcCapacitance = 1e-6;
constexpr double kSheetRcTau = kSheetRcResistance * kSheetRcCapacitance;
constexpr int kSheetTransientPlot = 3;
constexpr int kSheetAcPlot = 1;
constexpr int kSheetDcPlot = 0;
constexpr size_t kCapacitorIcLabel = 7;

bool HoldsNoCase(const std::vector<std::string>& names, const std::string& wanted) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& name) { return EqualNoCase(name, wanted); });
}

class SetupSheetEngineTest : public DrawnSchematicEngineTest {
 protected:
  SetupSheetEngineTest() : DrawnSchematicEngineTest("lowpass.qvs") {
    // The shipped library describes the parts a sweep may vary.
    library_.emplace(folder_.File("library") + "/", ShippedDefaultLibraryText());
    GetVelmoranthGlobalData().Remembered.LastPages.fill(0);
    TCAnalysisSetup& setup = *doc_->GetAnalysisSetup();
    setup.DC.OperatingPoint = 0;
    setup.Transient.Sweep.Enabled = 0;
    setup.AC.Sweep.Enabled = 0;
  }
  ~SetupSheetEngineTest() override {
    GetVelmoranthGlobalData().Remembered.LastPages.fill(0);
  }

  void DrawLowPass() {
    ASSERT_TRUE(library_->Loaded());
    TCSchematicObject& source = Place(kSourceEntry, "V1", {64, 160}, "DC 1 AC 1");
    TCGeneratorData& data = *source.record.sourceData;
    data.sourceKind = TCGeneratorData::kDCVoltage;
    data.dc.dcValue = 1.0;
    data.dc.dcText = "1";
    data.dc.acText = "1";
    Place(kResistorEntry, "R1", {160, 96}, "1k");
    TCSchematicObject& capacitor = Place(kCapacitorEntry, "C1", {320, 160}, "1u", 1);
    // The capacitor's initial condition: empty at the start of a run that
    // skips the operating point.
    ASSERT_GT(capacitor.record.LabelCount(), kCapacitorIcLabel);
    capacitor.record.LabelAt(kCapacitorIcLabel).text = "0";
    capacitor.record.LabelAt(kCapacitorIcLabel).value = "0";
    Place(kGroundEntry, "G1", {64, 320}, "");
    Place(kGroundEntry, "G2", {320, 320}, "");
    const Point node(End("C1", 0).x, End("R1", 1).y);
    Wire({End("R1", 1), node, End("C1", 0)});
    Wire({End("V1", 0), {End("V1", 0).x, End("R1", 0).y}, End("R1", 0)});
    Wire({End("V1", 1), End("G1", 0)});
    Wire({End("C1", 1), End("G2", 0)});
    Finish();
    NameNetAt(node, "out");
  }

  // The command with `script` as the user; the lists the sheet offered
  // are checked against the drawn page first.
  void RunSetupCommand(const std::function<void(TCSimulationSetup&)>& script) {
    ScriptedSheetUser user([&](TCSimulationSetup& sheet) {
      listsSeen_ = true;
      const std::vector<std::string> sources = NamesOf(sheet.DC.Sources);
      EXPECT_TRUE(HoldsNoCase(sources, "V1")) << ::testing::PrintToString(sources);
      const std::vector<std::string> outputs = NamesOf(sheet.Noise.Outputs);
      EXPECT_TRUE(std::any_of(outputs.begin(), outputs.end(),
                              [](const std::string& name) { return ToLowerCopy(name).find("out") != std::string::npos; }))
          << ::testing::PrintToString(outputs);
      std::vector<std::string> sweepable;
      for (const TCSelectParameter& entry : sheet.Parameter.Record.Entries) sweepable.push_back(entry.ComponentName);
      EXPECT_TRUE(HoldsNoCase(sweepable, "R1")) << ::testing::PrintToString(sweepable);
      EXPECT_TRUE(HoldsNoCase(sweepable, "C1")) << ::testing::PrintToString(sweepable);
      // The DC page's source list is the page's own sources.
      EXPECT_TRUE(sheet.SetActivePage(0));
      const std::vector<std::string>& offered = Items(Ctl(sheet.DC), TCDCSetup::kSource);
      EXPECT_TRUE(HoldsNoCase(offered, "V1")) << ::testing::PrintToString(offered);
      EXPECT_TRUE(HoldsNoCase(offered, "R1")) << "a resistor of the sweep entries";
      script(sheet);
      return sheet.PressOk() ? TCSimulationSetup::kIdOk : TCSimulationSetup::kIdCancel;
    });
    doc_->OnSimulationSetup();
    ASSERT_TRUE(listsSeen_) << "the sheet was shown";
    EXPECT_TRUE(doc_->IsModified()) << "OK marks the schematic modified";
  }

  static std::string ToLowerCopy(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }

  void RunToTheEnd() {
    DrawnSchematicEngineTest::RunToTheEnd();
    ASSERT_TRUE(Logged("Status", "Data loaded successfully")) << ::testing::PrintToString(LogTexts());
  }

  // The netlist's card of part `designator` (any case), from whichever
  // file of the run's folder holds it.
  std::string PartCard(const std::string& designator) const {
    const std::string start = ToLowerCopy(designator) + " ";
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream file(entry.path(), std::ios::binary);
      std::string line;
      while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (ToLowerCopy(line).rfind(start, 0) == 0) return line;
      }
    }
    return {};
  }

  // The control file's card that begins with `keyword` (any case).
  std::string ControlCard(const std::string& keyword) const {
    std::ifstream file(folder_.File("lowpassModels.lib"), std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (ToLowerCopy(line).rfind(ToLowerCopy(keyword), 0) == 0) return line;
    }
    return {};
  }

  const TCSignal* Signal(int plotType, const std::string& name) {
    TCOutputWaveformData* run = doc_->Data().m_runs.GetRun(0);
    if (run == nullptr) return nullptr;
    const int index = run->FindRecord(plotType);
    if (index < 0) return nullptr;
    for (const TCSignal& signal : run->Records[size_t(index)].Signals) {
      if (ToLowerCopy(signal.Name) == name) return &signal;
    }
    return nullptr;
  }

  bool listsSeen_ = false;
  std::optional<ScopedDefaultLibrary> library_;
};

// The numbers of a card after its keyword, read as the engine reads them.
std::vector<std::string> CardWords(const std::string& card) {
  std::vector<std::string> words;
  std::string word;
  for (char c : card + " ") {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += char(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return words;
}

TEST_F(SetupSheetEngineTest, ATransientWithInitialConditionsSetOnTheSheetChargesTheCapacitor) {
  DrawLowPass();
  RunSetupCommand([](TCSimulationSetup& sheet) {
    ASSERT_TRUE(sheet.SetActivePage(3));
    vel::InMemoryControls& c = Ctl(sheet.Transient);
    c.SetText(TCTransientSetup::kStart, "0");
    c.SetText(TCTransientSetup::kStop, "5m");  // five time constants
    c.SetText(TCTransientSetup::kMaxStep, "10u");  // a hundredth of one
    c.SetCheck(TCTransientSetup::kEnable, 1);
    c.SetCheck(TCTransientSetup::kInitialConditions, 1);
  });
  const TCTransientSetupData& stored = doc_->GetAnalysisSetup()->Transient;
  ASSERT_EQ(stored.Sweep.Enabled, 1);
  ASSERT_EQ(stored.UseInitialConditions, 1);

  RunToTheEnd();
  const std::vector<std::string> card = CardWords(ControlCard(".TRAN"));
  ASSERT_GE(card.size(), 4u) << ControlCard(".TRAN");
  EXPECT_EQ(card[1], "10u");
  EXPECT_EQ(card[2], "5m");
  EXPECT_EQ(card[3], "0");
  EXPECT_EQ(card.back(), "uic");
  EXPECT_TRUE(ControlCard(".AC").empty()) << "no AC sweep was asked for";
  // IC 0 is the engine's own start under UIC: the card names no other.
  const std::vector<std::string> c1 = CardWords(PartCard("C1"));
  ASSERT_GE(c1.size(), 4u) << PartCard("C1");
  EXPECT_EQ(c1[3], "1u");
  for (const std::string& word : c1) {
    if (word.rfind("ic=", 0) == 0) {
      EXPECT_DOUBLE_EQ(std::stod(word.substr(3)), 0.0) << PartCard("C1");
    }
  }

  const TCSignal* time = Signal(kSheetTransientPlot, "time");
  const TCSignal* out = Signal(kSheetTransientPlot, "out");
  ASSERT_NE(time, nullptr);
  ASSERT_NE(out, nullptr);
  const std::vector<double>& t = time->Values.values;
  const std::vector<double>& v = out->Values.values;
  ASSERT_EQ(t.size(), v.size());
  ASSERT_FALSE(t.empty());
  // The capacitor starts at its IC of 0, not at the operating point's 1 V:
  // the first point holds the charge of its own first step.
  EXPECT_LT(t.front(), 0.01 * kSheetRcTau);
  EXPECT_NEAR(v.front(), 1.0 - std::exp(-t.front() / kSheetRcTau), 1e-6) << t.front();
  EXPECT_NEAR(t.back(), 5 * kSheetRcTau, 1e-9);
  std::optional<double> atTau;
  for (size_t i = 1; i < t.size(); ++i) {
    if (t[i - 1] <= kSheetRcTau && t[i] >= kSheetRcTau) {
      atTau = v[i - 1] + (v[i] - v[i - 1]) * (kSheetRcTau - t[i - 1]) / (t[i] - t[i - 1]);
      break;
    }
  }
  ASSERT_TRUE(atTau.has_value());
  const double expected = 1.0 - std::exp(-1.0);
  EXPECT_NEAR(*atTau, expected, 0.01 * expected);
}

TEST_F(SetupSheetEngineTest, AnACDecadeSweepSetOnTheSheetFollowsTheLowPassMagnitude) {
  DrawLowPass();
  RunSetupCommand([](TCSimulationSetup& sheet) {
    ASSERT_TRUE(sheet.SetActivePage(1));
    vel::InMemoryControls& c = Ctl(sheet.AC);
    c.SetText(TCACSetup::kStart, "10");
    c.SetText(TCACSetup::kStop, "100k");
    c.SetText(TCACSetup::kStep, "10");
    ClickRadio(sheet.AC, {TCACSetup::kDecades, TCACSetup::kOctaves, TCACSetup::kLinear}, TCACSetup::kDecades);
    c.SetCheck(TCACSetup::kEnable, 1);
  });
  const TCSweepData& stored = doc_->GetAnalysisSetup()->AC.Sweep;
  ASSERT_EQ(stored.Enabled, 1);
  ASSERT_EQ(stored.Kind, TCSweepData::kDecade);

  RunToTheEnd();
  const std::vector<std::string> card = CardWords(ControlCard(".AC"));
  ASSERT_EQ(card.size(), 5u) << ControlCard(".AC");
  EXPECT_EQ(card[1], "dec");
  EXPECT_EQ(card[2], "10");
  EXPECT_EQ(card[3], "10");
  EXPECT_EQ(card[4], "100k");
  EXPECT_TRUE(ControlCard(".TRAN").empty()) << "no transient was asked for";

  const TCSignal* frequency = Signal(kSheetAcPlot, "frequency");
  const TCSignal* out = Signal(kSheetAcPlot, "out");
  ASSERT_NE(frequency, nullptr);
  ASSERT_NE(out, nullptr);
  const std::vector<double>& f = frequency->Values.values;
  ASSERT_EQ(f.size(), 41u) << "four decades of ten points and the last";
  ASSERT_EQ(out->Values.values.size(), f.size());
  for (size_t i = 0; i < f.size(); ++i) {
    const double magnitude =
        out->PolarForm != 0 ? out->Values.values[i]
                            : std::abs(std::complex<double>(out->Values.values[i], out->Values2.values.at(i)));
    const double ideal = 1.0 / std::sqrt(1.0 + std::pow(2 * std::numbers::pi * f[i] * kSheetRcTau, 2));
    EXPECT_NEAR(magnitude, ideal, 1e-3 * ideal) << "at " << f[i] << " Hz";
  }
}

// A sub-schematic linked to its root as opening one will link it: the
// sheet offers the lists of the sub-schematic's own drawn parts, shows the
// root's analyses, and OK writes the analyses into both files (both marked
// modified) while the root keeps its own lists.
TEST_F(SetupSheetEngineTest, ASubSchematicsSheetOffersItsOwnPartsAndWritesTheRootsAnalyses) {
  DrawLowPass();
  TCVelmoranthDoc* root = schematicTemplate_.OpenNewDocument();
  ASSERT_NE(root, nullptr);
  root->SetModifiedFlag(false);
  root->GetAnalysisSetup()->AC.Sweep.Stop = 5e6;
  doc_->GetAnalysisSetup()->AC.Sweep.Stop = 1e3;
  doc_->SetParent(root);
  ASSERT_EQ(doc_->GetRootDocument(), root);
  // The drawing already marked the sub-schematic: only OK may mark it now.
  doc_->SetModifiedFlag(false);
  RunSetupCommand([](TCSimulationSetup& sheet) {
    EXPECT_DOUBLE_EQ(sheet.AC.Record.Sweep.Stop, 5e6) << "the root's analyses are shown";
    ASSERT_TRUE(sheet.SetActivePage(3));
    Ctl(sheet.Transient).SetText(TCTransientSetup::kStop, "2m");
  });
  const TCAnalysisSetup& child = *doc_->GetAnalysisSetup();
  const TCAnalysisSetup& top = *root->GetAnalysisSetup();
  EXPECT_DOUBLE_EQ(child.Transient.Sweep.Stop, 2e-3);
  EXPECT_DOUBLE_EQ(top.Transient.Sweep.Stop, 2e-3) << "the root's file stores the analyses";
  EXPECT_DOUBLE_EQ(child.AC.Sweep.Stop, 5e6);
  EXPECT_DOUBLE_EQ(top.AC.Sweep.Stop, 5e6);
  EXPECT_TRUE(HoldsNoCase(NamesOf(&child.Sources), "V1")) << "the sub-schematic keeps its own lists";
  EXPECT_TRUE(top.Sources.Entries.empty()) << "the root's lists are the root's";
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_TRUE(root->IsModified());
  doc_->ClearParent();
}

// The DC source chosen from the list the page offers: with the capacitor
// open, v(out) follows V1 at every point of the sweep.
TEST_F(SetupSheetEngineTest, ADCSweepOfTheSourceChosenOnTheSheetFollowsTheSource) {
  DrawLowPass();
  RunSetupCommand([](TCSimulationSetup& sheet) {
    vel::InMemoryControls& c = Ctl(sheet.DC);
    const std::vector<std::string> offered = Items(c, TCDCSetup::kSource);
    const auto v1 = std::find_if(offered.begin(), offered.end(),
                                 [](const std::string& name) { return EqualNoCase(name, "V1"); });
    ASSERT_NE(v1, offered.end());
    Choose(c, TCDCSetup::kSource, int(v1 - offered.begin()));
    c.SetText(TCDCSetup::kStart, "0");
    c.SetText(TCDCSetup::kStop, "2");
    c.SetText(TCDCSetup::kStep, "500m");
    ClickRadio(sheet.DC, {TCDCSetup::kDecades, TCDCSetup::kLinear}, TCDCSetup::kLinear);
    c.SetCheck(TCDCSetup::kEnable, true);
  });
  ASSERT_EQ(doc_->GetAnalysisSetup()->DC.Sweep1.Enabled, 1);
  ASSERT_TRUE(EqualNoCase(doc_->GetAnalysisSetup()->DC.Source1, "V1"));

  RunToTheEnd();
  const std::vector<std::string> card = CardWords(ControlCard(".DC"));
  ASSERT_GE(card.size(), 5u) << ControlCard(".DC");
  EXPECT_EQ(card[1], "v1");
  EXPECT_EQ(card[2], "0");
  EXPECT_EQ(card[4], "500m");

  TCOutputWaveformData* run = doc_->Data().m_runs.GetRun(0);
  ASSERT_NE(run, nullptr);
  const int record = run->FindRecord(kSheetDcPlot);
  ASSERT_GE(record, 0);
  const std::vector<double>& swept = run->Records[size_t(record)].Signals.at(0).Values.values;
  const TCSignal* out = Signal(kSheetDcPlot, "out");
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(swept.size(), 5u) << "0 to 2 V in steps of 0.5 V";
  ASSERT_EQ(out->Values.values.size(), swept.size());
  for (size_t i = 0; i < swept.size(); ++i) {
    EXPECT_NEAR(swept[i], 0.5 * double(i), 1e-12);
    EXPECT_NEAR(out->Values.values[i], swept[i], 1e-9) << "at " << swept[i] << " V";
  }
}

}  // namespace
