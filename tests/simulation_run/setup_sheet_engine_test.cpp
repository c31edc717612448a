// Analyses set up the way a user sets them: the Simulation Setup command
// on a drawn RC low-pass (V1 1 V, DC and AC 1, R1 1k, C1 1u to ground, net
// "out"), a scripted user on the sheet, OK; then F5 netlists the document
// with the real netlister and runs the engine program. The sheet's lists
// come from the page, the control file holds the cards the sheet set, and
// the loaded results are the textbook ones.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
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
#include "simulation/setup/setup_sheet_host.h"
#include "simulation/setup/simulation_setup.h"
#include "tests/netlist/scoped_default_library.h"
#include "tests/simulation_run/drawn_run_fixture.h"
#include "tests/simulation_setup/scripted_sheet_user.h"

namespace {

using namespace vel::testing;
using vel::Point;

constexpr double kSheetRcResistance = 1e3;
constexpr double kSheetRcCapacitance = 1e-6;
constexpr double kSheetRcTau = kSheetRcResistance * kSheetRcCapacitance;
constexpr int kSheetTransientPlot = 3;
constexpr int kSheetAcPlot = 1;

std::vector<std::string> EntryNames(const TCSpiceNodeList* list) {
  std::vector<std::string> names;
  for (const TCOutput& entry : EntriesOf(list)) names.push_back(entry.Name);
  return names;
}

bool HoldsNoCase(const std::vector<std::string>& names, const std::string& wanted) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& name) { return EqualNoCase(name, wanted); });
}

class SetupSheetEngineTest : public DrawnRunFixture {
 protected:
  SetupSheetEngineTest() : DrawnRunFixture("", "lowpass.qvs") {
    // The shipped library describes the parts a sweep may vary.
    library_.emplace(folder_.File("library") + "/", ShippedDefaultLibraryText());
    GetVelmoranthGlobalData().Remembered.LastPages.fill(0);
    TCAnalysisSetup& setup = *doc_->GetAnalysisSetup();
    setup.DC.OperatingPoint = 0;
    setup.Transient.Sweep.Enabled = 0;
    setup.AC.Sweep.Enabled = 0;
  }
  ~SetupSheetEngineTest() override {
    InstallSetupSheetLoop(nullptr);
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
    Place(kCapacitorEntry, "C1", {320, 160}, "1u", 1);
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
      const std::vector<std::string> sources = EntryNames(sheet.DC.Sources);
      EXPECT_TRUE(HoldsNoCase(sources, "V1")) << ::testing::PrintToString(sources);
      const std::vector<std::string> outputs = EntryNames(sheet.Noise.Outputs);
      EXPECT_TRUE(std::any_of(outputs.begin(), outputs.end(),
                              [](const std::string& name) { return ToLowerCopy(name).find("out") != std::string::npos; }))
          << ::testing::PrintToString(outputs);
      std::vector<std::string> sweepable;
      for (const TCSelectParameter& entry : sheet.Parameter.Record.Entries) sweepable.push_back(entry.ComponentName);
      EXPECT_TRUE(HoldsNoCase(sweepable, "R1")) << ::testing::PrintToString(sweepable);
      EXPECT_TRUE(HoldsNoCase(sweepable, "C1")) << ::testing::PrintToString(sweepable);
      // The DC page's source list is the page's own sources.
      EXPECT_TRUE(sheet.SetActivePage(0));
      const std::vector<std::string>& offered = sheet.DC.Controls()[TCDCSetup::kSource].Items;
      EXPECT_TRUE(HoldsNoCase(offered, "V1")) << ::testing::PrintToString(offered);
      EXPECT_TRUE(HoldsNoCase(offered, "R1")) << "a resistor of the sweep entries";
      script(sheet);
      return sheet.PressOK() ? TCSimulationSetup::kIdOk : TCSimulationSetup::kIdCancel;
    });
    InstallSetupSheetLoop(&user);
    doc_->OnSimulationSetup();
    InstallSetupSheetLoop(nullptr);
    ASSERT_TRUE(listsSeen_) << "the sheet was shown";
    EXPECT_TRUE(doc_->IsModified()) << "OK marks the schematic modified";
  }

  static std::string ToLowerCopy(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }

  void RunToTheEnd() {
    vel::TCRunRoad& road = static_cast<vel::TCRunRoad&>(*doc_->GetRunner());
    road.Run(doc_->GetFirstView(), true);
    ASSERT_TRUE(road.IsRunActive()) << ::testing::PrintToString(LogTexts());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (road.IsRunActive() && std::chrono::steady_clock::now() < deadline) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ASSERT_FALSE(road.IsRunActive());
    ASSERT_TRUE(Logged("Status", "Data loaded successfully")) << ::testing::PrintToString(LogTexts());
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
    TCSetupControls& c = sheet.Transient.Controls();
    c[TCTransientSetup::kStart].Text = "0";
    c[TCTransientSetup::kStop].Text = "5m";  // five time constants
    c[TCTransientSetup::kMaxStep].Text = "10u";  // a hundredth of one
    c[TCTransientSetup::kEnable].Checked = 1;
    c[TCTransientSetup::kInitialConditions].Checked = 1;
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

  const TCSignal* time = Signal(kSheetTransientPlot, "time");
  const TCSignal* out = Signal(kSheetTransientPlot, "out");
  ASSERT_NE(time, nullptr);
  ASSERT_NE(out, nullptr);
  const std::vector<double>& t = time->Values.values;
  const std::vector<double>& v = out->Values.values;
  ASSERT_EQ(t.size(), v.size());
  ASSERT_FALSE(t.empty());
  // The capacitor starts empty: the first point holds at most the charge
  // of its own step.
  EXPECT_LE(v.front(), 1.0 - std::exp(-t.front() / kSheetRcTau) + 1e-6) << t.front();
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
    TCSetupControls& c = sheet.AC.Controls();
    c[TCACSetup::kStart].Text = "10";
    c[TCACSetup::kStop].Text = "100k";
    c[TCACSetup::kStep].Text = "10";
    ClickRadio(sheet.AC, {TCACSetup::kDecades, TCACSetup::kOctaves, TCACSetup::kLinear}, TCACSetup::kDecades);
    c[TCACSetup::kEnable].Checked = 1;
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

}  // namespace
