// A subcircuit part's own parameters reach its model statement: read over
// the schematic's parameters, they replace the header's defaults of the
// same names, and ngspice runs the result.

#include <gtest/gtest.h>

#include "foundation/expression_evaluator.h"
#include "netlist/model_lookup.h"
#include "tests/netlist/drawn_circuit_fixture.h"
#include "tests/support/ngspice_batch.h"

namespace {

using vel::testing::DrawnCircuitFixture;
using vel::testing::ReadFileBytes;

// ATT: out = G * in, G 1 unless the instance says otherwise; H is a
// default no instance changes.
class SubcircuitParametersTest : public DrawnCircuitFixture {
 protected:
  void SetUp() override {
    DrawnCircuitFixture::SetUp();
    previous_ = InstallNetlistModelLookup(&library_);
  }
  void TearDown() override {
    ClearVariables();
    InstallNetlistModelLookup(previous_);
    DrawnCircuitFixture::TearDown();
  }
  // The divider with R1 replaced by the attenuator XR1 from "in" to "out".
  void DrawAttenuator(const std::string& parameters) {
    DrawDivider();
    MakeInstance("R1", "ATT", parameters);
  }
  // Part `designator` becomes X<designator>, an instance of the library
  // subcircuit `name` with its own `parameters`.
  void MakeInstance(const std::string& designator, const std::string& name, const std::string& parameters) {
    TCSchematicObjectData& x = parts_.at(designator)->record;
    x.componentKind = 20;
    x.modelKind = TCSchematicObjectData::kSubcircuitModel;
    x.model.identity.kind = TCDataBaseIdInfo::kSubcircuit;
    x.model.identity.keyword = "SUBCKT";
    x.model.identity.name = name;
    x.model.identity.modelType = "X";
    x.model.hasValues = 1;
    x.LabelAt(2).text = name;
    x.LabelAt(3).text = "X" + designator;
    x.LabelAt(4).text = parameters;
  }

  vel::testing::SingleModelLibrary library_{"ATT",
                                            {TCNameValueData(".SUBCKT ATT in out params: G=1 H=2", 0.0),
                                             TCNameValueData("E1 out 0 in 0 {G*H/2}", 0.0),
                                             TCNameValueData(".ENDS", 0.0)}};
  TCNetlistModelLookup* previous_ = nullptr;
};

TEST_F(SubcircuitParametersTest, TheInstancesParametersSetItsModelsValues) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  setup_.Parameters.SetFromAssignmentText("gain=2");
  setup_.ParameterText = "gain=2";
  struct Case {
    const char* parameters;
    double out;
  };
  const Case cases[] = {
      {"", 10.0},             // the header's G=1
      {"G=0.25", 2.5},        // a number of the instance's own
      {"G={gain/8}", 2.5},    // read over the schematic's parameters
      {"H=1 G=3", 15.0},      // both defaults replaced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    page_.DeleteAllObjects();
    parts_.clear();
    DrawAttenuator(c.parameters);
    // A schematic-wide name the subcircuit also defines keeps its value.
    ASSERT_TRUE(SetVariable("G", 42.0));
    ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
    double g = 0.0;
    EXPECT_TRUE(LookupVariable("G", g));
    EXPECT_EQ(g, 42.0);
    EXPECT_FALSE(LookupVariable("H", g));
    const vel::testing::RawFile raw = RunEngine();
    ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log"))
                                   << ReadFileBytes(folder_.File("circuitModels.lib"));
    ASSERT_FALSE(raw.plots.empty());
    EXPECT_NEAR(raw.plots.front().Real("v(out)", 0), c.out, 1e-9)
        << ReadFileBytes(folder_.File("circuitModels.lib"));
  }
}

// The schematic's parameters reach a subcircuit's body: named there
// directly, through a header default, and hidden by a default of the same
// name; ngspice gives out = 10 V times the body's gain.
TEST_F(SubcircuitParametersTest, TheBodySeesTheSchematicsParameters) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  setup_.Parameters.SetFromAssignmentText("gain=2 G=4");
  setup_.ParameterText = "gain=2 G=4";
  struct Case {
    const char* header;
    const char* body;
    const char* parameters;
    double out;
  };
  const Case cases[] = {
      {".SUBCKT ATT in out", "E1 out 0 in 0 {gain/8}", "", 2.5},
      {".SUBCKT ATT in out params: K={gain/4}", "E1 out 0 in 0 {K}", "", 5.0},
      {".SUBCKT ATT in out params: G=1", "E1 out 0 in 0 {G}", "", 10.0},
      {".SUBCKT ATT in out params: G=1", "E1 out 0 in 0 {G*gain/8}", "G={G/2}", 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.header) + " / " + c.body + " / " + c.parameters);
    vel::testing::SingleModelLibrary library{
        "ATT", {TCNameValueData(c.header, 0.0), TCNameValueData(c.body, 0.0),
                TCNameValueData(".ENDS", 0.0)}};
    InstallNetlistModelLookup(&library);
    page_.DeleteAllObjects();
    parts_.clear();
    DrawAttenuator(c.parameters);
    const bool made = Netlist();
    InstallNetlistModelLookup(&library_);
    ASSERT_TRUE(made) << ::testing::PrintToString(netlist_.Messages());
    const std::string models = ReadFileBytes(folder_.File("circuitModels.lib"));
    // Every expression is folded before the engine sees it.
    EXPECT_EQ(models.find('{'), std::string::npos) << models;
    const vel::testing::RawFile raw = RunEngine();
    ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log")) << models;
    ASSERT_FALSE(raw.plots.empty());
    EXPECT_NEAR(raw.plots.front().Real("v(out)", 0), c.out, 1e-9) << models;
  }
}

// A schematic value only the engine could read (it names what nothing
// defines) goes to no subcircuit: the header's own default and the
// schematic's other values still fold, and ngspice runs the body.
TEST_F(SubcircuitParametersTest, ASchematicValueTheEvaluatorCannotReadSpoilsNoSubcircuit) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  setup_.Parameters.SetFromAssignmentText("gain=2 odd={nosuch*2} half={gain/4}");
  setup_.ParameterText = "gain=2 odd={nosuch*2} half={gain/4}";
  vel::testing::SingleModelLibrary library{
      "ATT", {TCNameValueData(".SUBCKT ATT in out params: G=1", 0.0),
              TCNameValueData("E1 out 0 in 0 {G*gain*half}", 0.0), TCNameValueData(".ENDS", 0.0)}};
  InstallNetlistModelLookup(&library);
  DrawAttenuator("");
  const bool made = Netlist();
  InstallNetlistModelLookup(&library_);
  ASSERT_TRUE(made) << ::testing::PrintToString(netlist_.Messages());
  const std::string models = ReadFileBytes(folder_.File("circuitModels.lib"));
  EXPECT_EQ(models.find('{'), std::string::npos) << models;
  EXPECT_EQ(models.find("nosuch"), std::string::npos) << models;
  EXPECT_EQ(models.find("params:"), std::string::npos) << models;
  const vel::testing::RawFile raw = RunEngine();
  ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log")) << models;
  ASSERT_FALSE(raw.plots.empty());
  // G 1, gain 2, half 0.5: out = 10 V.
  EXPECT_NEAR(raw.plots.front().Real("v(out)", 0), 10.0, 1e-9) << models;
}

// Both resistors of the divider as instances of one library subcircuit
// of 1k: its definition is written once, and ngspice reads the netlist
// without a word about a redefined subcircuit and gives half the supply.
TEST_F(SubcircuitParametersTest, ASubcircuitUsedTwiceIsDefinedOnce) {
  vel::testing::SingleModelLibrary library{"RES1K",
                                           {TCNameValueData(".SUBCKT RES1K a b", 0.0),
                                            TCNameValueData("R1 a b 1k", 0.0),
                                            TCNameValueData(".ENDS", 0.0)}};
  InstallNetlistModelLookup(&library);
  DrawDivider();
  for (const char* designator : {"R1", "R2"}) MakeInstance(designator, "RES1K", "");
  const bool made = Netlist();
  InstallNetlistModelLookup(&library_);
  ASSERT_TRUE(made) << ::testing::PrintToString(netlist_.Messages());
  const std::string models = ReadFileBytes(folder_.File("circuitModels.lib"));
  const size_t first = models.find(".SUBCKT RES1K");
  ASSERT_NE(first, std::string::npos) << models;
  EXPECT_EQ(models.find(".SUBCKT RES1K", first + 1), std::string::npos) << models;
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  const vel::testing::RawFile raw = RunEngine();
  const std::string log = ReadFileBytes(folder_.File("run.log"));
  ASSERT_TRUE(raw.error.empty()) << raw.error << log;
  EXPECT_EQ(log.find("redefinition"), std::string::npos) << log;
  ASSERT_FALSE(raw.plots.empty());
  EXPECT_NEAR(raw.plots.front().Real("v(out)", 0), 5.0, 1e-9) << models;
}

}  // namespace
