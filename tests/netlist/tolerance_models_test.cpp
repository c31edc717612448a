// Worst-case runs: component lines name nominal "_XN" models, resistors
// and capacitors name models of their own that carry the corner's value,
// and the control file holds one statement per model under the nominal
// name. The divider's corner currents are checked in ngspice.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "netlist/corner_names.h"
#include "netlist/passive_models.h"
#include "tests/engine/engine_process.h"
#include "tests/netlist/drawn_circuit_fixture.h"
#include "tests/support/ngspice_batch.h"

namespace {

using vel::testing::DrawnCircuitFixture;
using vel::testing::ReadFileBytes;
using namespace vel::testing::netlist_entries;

class ToleranceModelsTest : public DrawnCircuitFixture {
 protected:
  void WorstCase(const std::string& passiveCorner) {
    setup_.ReRun.Mode = TCReRun::kModeWorstCase;
    setup_.ReRun.Texts.at(1) = passiveCorner;
    setup_.ReRun.ResistorTolerance = 5.0;
  }
  std::string ControlText() const {
    std::string joined;
    for (const std::string& line : netlist_.ControlLines()) joined += line + "\n";
    return joined;
  }
  bool HasCard(const std::string& line) const {
    const auto& lines = netlist_.ControlLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  std::string LineOf(const std::string& element) const {
    const int index = netlist_.FindComponentLine(element);
    return index > 0 ? netlist_.Lines().at(size_t(index)).Text : std::string();
  }
};

TEST(CornerNamesTest, OnlyARealCornerSuffixIsReplaced) {
  using namespace vel::corner_names;
  struct Case {
    const char* name;
    bool suffix;
    const char* nominal;
  };
  for (const Case& c : {Case{"Q2N2222", false, "Q2N2222_XN"}, Case{"Q2N2907", false, "Q2N2907_XN"},
                        Case{"RMOD_XS", true, "RMOD_XN"}, Case{"rmod_xw", true, "rmod_XN"},
                        Case{"AB_XQ", false, "AB_XQ_XN"}, Case{"_X", false, "_X_XN"},
                        Case{"", false, "_XN"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HasCornerSuffix(c.name), c.suffix);
    EXPECT_EQ(WithCornerSuffix(c.name, "_XN"), c.nominal);
  }
  EXPECT_EQ(CornerOfCode("_XS"), Corner::kStrong);
  EXPECT_EQ(CornerOfCode("_XW"), Corner::kWeak);
  EXPECT_EQ(CornerOfCode("_XN"), Corner::kNominal);
  EXPECT_EQ(CornerOfCode(""), Corner::kNominal);
}

TEST_F(ToleranceModelsTest, ResistorsNameModelsOfTheirOwnWithTheCornersValue) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  DrawDivider();
  const std::string base =
      vel::corner_names::WithoutCornerSuffix(parts_.at("R1")->record.model.identity.name);
  struct Case {
    const char* corner;
    double r1, r2;
    const char* r1Text;
  };
  // A resistor whose model has values names its per-instance model too.
  for (const int hasValues : {0, 1}) {
  for (const Case& c : {Case{"_XS", 950.0, 2850.0, "950"}, Case{"_XW", 1050.0, 3150.0, "1.05k"},
                        Case{"", 1000.0, 3000.0, "1k"}}) {
    SCOPED_TRACE(std::string(c.corner) + " hasValues " + std::to_string(hasValues));
    for (const char* name : {"R1", "R2"}) parts_.at(name)->record.model.hasValues = hasValues;
    WorstCase(c.corner);
    ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
    EXPECT_EQ(LineOf("R1"), "R1 in out " + base + "R1_XN W=1 L=1 ");
    EXPECT_TRUE(HasCard(".MODEL " + base + "R1_XN R(RSH=" + c.r1Text + ")")) << ControlText();
    const vel::testing::RawFile raw = RunEngine();
    ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log"));
    ASSERT_FALSE(raw.plots.empty());
    EXPECT_NEAR(raw.plots.front().Real("i(v1)", 0), -10.0 / (c.r1 + c.r2), 1e-12);
  }
  }
}

// A transistor without model values names its model by its label's word;
// in a worst-case run the statement keeps that word, so the engine finds
// the model the line names.
TEST_F(ToleranceModelsTest, ATransistorNamedByItsLabelFindsItsModelInAWorstCaseRun) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  vel::testing::TestNpnLibrary library;
  TCNetlistModelLookup* previous = InstallNetlistModelLookup(&library);
  DrawTransistorStage();
  TCSchematicObjectData& q1 = parts_.at("Q1")->record;
  q1.model.hasValues = 0;
  q1.LabelAt(2).text = "QLAB";
  WorstCase("_XS");
  const bool made = Netlist();
  InstallNetlistModelLookup(previous);
  ASSERT_TRUE(made) << ::testing::PrintToString(netlist_.Messages());
  EXPECT_EQ(LineOf("Q1"), "Q1 col base 0 QLAB");
  EXPECT_TRUE(HasCard(".MODEL QLAB NPN(BF=100)")) << ControlText();
  EXPECT_EQ(ControlText().find("QLAB_XN"), std::string::npos) << ControlText();
  const vel::testing::RawFile raw = RunEngine();
  ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log"));
  ASSERT_FALSE(raw.plots.empty());
  // IC = BF IB = 1 mA through RC, whose strong corner is 950 ohms.
  EXPECT_NEAR(raw.plots.front().Real("v(col)", 0), 5.0 - 1e-3 * 950.0, 1e-4);
}

TEST_F(ToleranceModelsTest, PassiveModelLinesFollowTheirRules) {
  DrawDivider();
  TCSchematicObjectData& r1 = parts_.at("R1")->record;
  const std::string base = vel::corner_names::WithoutCornerSuffix(r1.model.identity.name);
  WorstCase("_XS");
  r1.LabelAt(7).value = "1m";
  EXPECT_EQ(PassiveModelLines(r1, setup_),
            std::vector<std::string>{".MODEL " + base + "R1_XN R(RSH=950 TC1=1m)"});
  // A resistor named by the re-run prefix takes the fixed strong value.
  r1.LabelAt(3).text = "RQWC";
  setup_.ReRun.Texts.at(8) = "_XS";
  EXPECT_EQ(PassiveModelLines(r1, setup_).at(0), ".MODEL " + base + "RQWC_XN R(RSH=1 TC1=1m)");
  setup_.ReRun.ResistorTolerance = 0.0;
  EXPECT_EQ(PassiveModelLines(r1, setup_).at(0), ".MODEL " + base + "RQWC_XN R(RSH=1k TC1=1m)");
  // In a device sweep the swept resistor takes the run's value; one that
  // another part's sweep leaves alone keeps its own (no tolerance here).
  setup_.ReRun.Mode = 0;
  r1.LabelAt(3).text = "R1";
  r1.LabelAt(7).value = "0";
  setup_.Parametric.Sweep.Enabled = 1;
  setup_.Parametric.Sweep.SweepTarget = 2;
  // The current sweep value is a run-time text: the stored file name is
  // never read as a value.
  setup_.Parametric.ReRunFileName = "9k";
  setup_.Parametric.CurrentSweepValueText = "2.2k";
  TCSelectParameter swept;
  swept.ComponentName = "R2";
  swept.Sweep.Enabled = 1;
  setup_.Parametric.Entries = {swept};
  EXPECT_EQ(PassiveModelLines(r1, setup_).at(0), ".MODEL " + base + "R1_XN R(RSH=1k)");
  setup_.Parametric.Entries.front().ComponentName = "R1";
  EXPECT_EQ(PassiveModelLines(r1, setup_).at(0), ".MODEL " + base + "R1_XN R(RSH=2.2k)");
  // Only resistors, capacitors and inductors have one.
  EXPECT_TRUE(PassiveModelLines(parts_.at("V1")->record, setup_).empty());
}

TEST_F(ToleranceModelsTest, TwoModelsAlikeButForTheirLastCharactersKeepTheirStatements) {
  vel::testing::TestNpnLibrary library;
  TCNetlistModelLookup* previous = InstallNetlistModelLookup(&library);
  DrawTransistorStage();
  // A second transistor on the first one's pins, of a model whose name
  // differs only in its last three characters.
  TCSchematicObject& q2 = Place(kNpnEntry, "Q2", {288, 160});
  parts_.at("Q1")->record.model.identity.name = "Q2N2222";
  q2.record.model.identity.name = "Q2N2907";
  setup_.ReRun.Mode = TCReRun::kModeWorstCase;
  const bool made = Netlist();
  InstallNetlistModelLookup(previous);
  ASSERT_TRUE(made) << ::testing::PrintToString(netlist_.Messages());
  EXPECT_NE(LineOf("Q1").find(" Q2N2222_XN "), std::string::npos) << LineOf("Q1");
  EXPECT_NE(LineOf("Q2").find(" Q2N2907_XN "), std::string::npos) << LineOf("Q2");
  const std::string control = ControlText();
  EXPECT_NE(control.find("* Model Q2N2222_XN is data from model Q2N2222\n"), std::string::npos)
      << control;
  EXPECT_NE(control.find(".MODEL Q2N2222_XN NPN"), std::string::npos) << control;
  EXPECT_NE(control.find(".MODEL Q2N2907_XN NPN"), std::string::npos) << control;
}

TEST_F(ToleranceModelsTest, APrivateModelTakesNoOtherPartsStatementAway) {
  vel::testing::TestNpnLibrary library;
  TCNetlistModelLookup* previous = InstallNetlistModelLookup(&library);
  DrawTransistorStage();
  TCSchematicObject& q2 = Place(kNpnEntry, "Q2", {288, 160});
  q2.record.model.identity.name = parts_.at("Q1")->record.model.identity.name;
  // Instance parameters make Q1's model its own.
  parts_.at("Q1")->record.LabelAt(8).text = "OFF=1";
  const bool made = Netlist();
  InstallNetlistModelLookup(previous);
  ASSERT_TRUE(made) << ::testing::PrintToString(netlist_.Messages());
  const std::string model = q2.record.model.identity.name;
  const std::string control = ControlText();
  EXPECT_NE(control.find(".MODEL " + model + " NPN"), std::string::npos) << control;
  // Q1's own statement, under the name its line writes.
  EXPECT_NE(LineOf("Q1").find(" Q1" + model + " "), std::string::npos) << LineOf("Q1");
  EXPECT_NE(control.find(".MODEL Q1" + model + " NPN"), std::string::npos) << control;
}

// Every model of a Monte Carlo run is private; in a device sweep of
// another part a resistor's line and its statement still use one name.
TEST_F(ToleranceModelsTest, APrivateResistorModelInToleranceModeMatchesItsLine) {
  DrawDivider();
  setup_.ReRun.Mode = 2;
  setup_.Parametric.Sweep.Enabled = 1;
  setup_.Parametric.Sweep.SweepTarget = 2;
  setup_.Parametric.ComponentName = "V1";
  // The swept source is written through its wrapper.
  TCSelectParameter swept;
  swept.ComponentName = "V1";
  swept.ParameterName = "DCVALUE";
  swept.Sweep.Enabled = 1;
  setup_.Parametric.Entries = {swept};
  for (const char* name : {"R1", "R2"}) {
    parts_.at(name)->record.modelKind = TCSchematicObjectData::kSpiceModel;
  }
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  ASSERT_NE(parts_.at("R1")->record.netlistFlag, 0);
  for (const char* name : {"R1", "R2"}) {
    SCOPED_TRACE(name);
    const std::string line = LineOf(name);
    // "<R> <node> <node> <model> W=1 L=1"
    std::istringstream words(line);
    std::string designator, a, b, model;
    words >> designator >> a >> b >> model;
    ASSERT_FALSE(model.empty()) << line;
    EXPECT_NE(ControlText().find("\n.MODEL " + model + " R("), std::string::npos)
        << line << "\n" << ControlText();
  }
}

TEST_F(ToleranceModelsTest, ADiodeWithoutValuesNamesABareModelThatRuns) {
  // 1 mA into the anode; the cathode on ground. No library holds its model.
  Place(kCurrentSourceEntry, "I1", {96, 224}, "DC 1m", 2);
  TCSchematicObject& diode = Place(kDiodeEntry, "D1", {288, 160});
  diode.record.model.hasValues = 0;
  diode.record.model.identity.name = "DPLAIN";
  diode.record.model.identity.modelType = "D";
  diode.record.LabelAt(5).value = "";
  Place(vel::testing::kGroundEntry, "G1", {256, 352});
  Wire({End("I1", 1), {End("I1", 1).x, End("D1", 0).y}, End("D1", 0)});
  const int32_t bus = 320;
  Wire({End("D1", 1), {End("D1", 1).x, bus}});
  Wire({End("I1", 0), {End("I1", 0).x, bus}});
  Wire({{End("I1", 0).x, bus}, {End("D1", 1).x, bus}});
  Wire({{End("G1", 0).x, bus}, End("G1", 0)});
  FinishDrawing();
  NameNetAt(End("D1", 0), "a");
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  EXPECT_TRUE(HasCard(".MODEL DPLAIN D")) << ControlText();
  // The program's own engine (ngspice alone refuses the diode's
  // positional area) with the engine's default IS of 1e-14 and N of 1.
  vel::testing::WriteFileBytes(folder_.File("circuit.lib"), "");
  const int code = vel::testing::RunXspice(
      {"-r", folder_.File("run.raw"), "-b", folder_.File("circuit.cir")}, folder_.Path().string());
  const vel::testing::RawFile raw = vel::testing::ReadRawFile(folder_.File("run.raw"));
  ASSERT_EQ(code, 0) << ReadFileBytes(folder_.File("circuit.log"));
  ASSERT_TRUE(raw.error.empty()) << raw.error;
  ASSERT_FALSE(raw.plots.empty());
  const double vt = 1.380649e-23 * 300.15 / 1.602176634e-19;
  EXPECT_NEAR(raw.plots.front().Real("a", 0), vt * std::log(1 + 1e-3 / 1e-14), 1e-4);
}

}  // namespace

namespace {

TEST_F(ToleranceModelsTest, AModelTextWithALineBreakIsANetlistErrorAndNoFile) {
  vel::testing::TestNpnLibrary library;
  TCNetlistModelLookup* previous = InstallNetlistModelLookup(&library);
  DrawTransistorStage();
  parts_.at("Q1")->record.model.identity.name = "QN\r\n.END";
  const bool made = Netlist();
  InstallNetlistModelLookup(previous);
  EXPECT_FALSE(made);
  const auto& messages = netlist_.Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      "Netlist error: The model QN\r\n.END of Q1 holds a line break or another "
                      "control character"),
            messages.end())
      << ::testing::PrintToString(messages);
  EXPECT_FALSE(std::filesystem::exists(folder_.File("circuitModels.lib")));
}

// A resistor's own model in a worst-case run carries its model name too.
TEST_F(ToleranceModelsTest, APassiveModelNameWithALineBreakIsANetlistErrorInAWorstCaseRun) {
  DrawDivider();
  parts_.at("R1")->record.model.identity.name = "RM\n.END";
  WorstCase("_XS");
  EXPECT_FALSE(Netlist());
  const auto& messages = netlist_.Messages();
  EXPECT_NE(std::find_if(messages.begin(), messages.end(),
                         [](const std::string& m) {
                           return m.rfind("Netlist error: The model RM\n.END", 0) == 0 &&
                                  m.find(" of R1 holds a line break") != std::string::npos;
                         }),
            messages.end())
      << ::testing::PrintToString(messages);
  EXPECT_FALSE(std::filesystem::exists(folder_.File("circuitModels.lib")));
}

}  // namespace

namespace {

// A library that knows the nominal model only.
class NominalOnlyLibrary final : public TCNetlistModelLookup {
 public:
  const TCSpiceParameters* FindModel(const TCSpiceParameters& model) override {
    return npn_.FindModel(model);
  }
  const TCSpiceParameters* FindCornerModel(const TCSpiceParameters&) override { return nullptr; }

 private:
  vel::testing::TestNpnLibrary npn_;
};

TEST_F(ToleranceModelsTest, AMissingCornerModelIsLoggedAndTheNominalDataWritten) {
  NominalOnlyLibrary library;
  TCNetlistModelLookup* previous = InstallNetlistModelLookup(&library);
  DrawTransistorStage();
  parts_.at("Q1")->record.model.identity.name = "QN";
  setup_.ReRun.Mode = TCReRun::kModeWorstCase;
  for (std::string& text : setup_.ReRun.Texts) text = "_XS";
  const bool made = Netlist();
  InstallNetlistModelLookup(previous);
  ASSERT_TRUE(made) << ::testing::PrintToString(netlist_.Messages());
  const auto& messages = netlist_.Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Warning: Unable to find model QN_XS for Q1"),
            messages.end())
      << ::testing::PrintToString(messages);
  EXPECT_TRUE(HasCard("* Model QN_XN is data from model QN")) << ControlText();
  EXPECT_TRUE(HasCard(".MODEL QN_XN NPN(BF=100)")) << ControlText();
}

}  // namespace
