// A drawn divider whose top resistor is the schematic parameter {Rtop}:
// the parameter defined on the setup sheet's "SchParam" page, the
// temperature set by the document's Set Temperature command, the circuit
// netlisted and run in ngspice, against the divider formula.

#include <gtest/gtest.h>

#include <string>

#include "document/velmoranth_doc.h"
#include "platform/property_sheet.h"
#include "simulation/setup/set_temperature_dlg.h"
#include "simulation/setup/simulation_setup.h"
#include "tests/netlist/drawn_circuit_fixture.h"
#include "tests/simulation_setup/scripted_sheet_user.h"
#include "tests/support/ngspice_batch.h"

namespace {

using namespace vel::testing;

using vel::testing::DrawnCircuitFixture;
using vel::testing::ReadFileBytes;

constexpr double kParamDividerSupply = 10.0;
constexpr double kParamDividerTop = 4700.0;
constexpr double kParamDividerBottom = 10000.0;
constexpr double kParamDividerTc1 = 0.01;

class SchematicParameterDividerTest : public DrawnCircuitFixture {
 protected:
  void SetUp() override {
    DrawnCircuitFixture::SetUp();
    TCAnalysisSetup& setup = *doc_.GetAnalysisSetup();
    setup.SpiceOptions.BuildDefaultOptions();
    setup.AC.Sweep.Enabled = 0;
  }

  // "Rtop" = 4k7 typed on "SchParam" after Insert, then OK; the sheet's
  // setup becomes the document's, as the Simulation Setup command does.
  void DefineTopResistorOnTheSheet() {
    int32_t lastPage = 12;
    TCSimulationSetup sheet(lastPage);
    sheet.Setup.Copy(*doc_.GetAnalysisSetup());
    vel::testing::ScriptedSheetUser user([](TCSimulationSetup& s) {
      TCParamDefs& page = s.ParamDefs;
      page.OnCommand(TCParamDefs::kInsert);
      Ctl(page).SetText(TCParamDefs::kName, "Rtop");
      Ctl(page).SetText(TCParamDefs::kValue, "4k7");
      return s.PressOk() ? TCSimulationSetup::kIdOk : TCSimulationSetup::kIdCancel;
    });
    ASSERT_EQ(sheet.DoModal(), TCSimulationSetup::kIdOk);
    doc_.GetAnalysisSetup()->Copy(sheet.Setup);
  }

  // Set Temperature on the document, `text` typed, OK.
  void SetTemperatureByCommand(const std::string& text) {
    ui_.QueueSheet([text](vel::TCPropertySheet& sheet) {
      vel::InMemorySheetRun run(sheet);
      if (!run.Open()) return vel::kIdCancel;
      run.Controls(0).SetText(TCSetTemperaturePage::kTemperature, text);
      sheet.PressOk();
      return sheet.GetResult();
    });
    doc_.OnSetTemperature();
  }

  // The divider with R1 = {Rtop} (TC1 0.01) and R2 = 10k, netlisted with
  // the document's setup; the engine's v(out), or -1 when it gave none.
  double DividerOutput() {
    DrawDivider("10k");
    TCSchematicObjectData& top = parts_.at("R1")->record;
    top.LabelAt(2).text = top.LabelAt(2).value = "{Rtop}";
    top.LabelAt(7).text = top.LabelAt(7).value = "0.01";
    setup_.Copy(*doc_.GetAnalysisSetup());
    UseStem("circuit");
    EXPECT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
    const std::string netlist = ReadFileBytes(folder_.File("circuit.cir"));
    EXPECT_NE(netlist.find("\r\nR1 in out 4.7k TC1=10m\r\n"), std::string::npos) << netlist;
    const vel::testing::RawFile raw = RunEngine();
    EXPECT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log"));
    return raw.plots.empty() ? -1.0 : raw.plots.front().Real("v(out)", 0);
  }

  TCVelmoranthDoc doc_;
};

TEST_F(SchematicParameterDividerTest, TheTopResistorIsTheSchematicParameter) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  DefineTopResistorOnTheSheet();
  const double expected =
      kParamDividerSupply * kParamDividerBottom / (kParamDividerTop + kParamDividerBottom);
  EXPECT_NEAR(DividerOutput(), expected, 1e-6 * expected);
}

TEST_F(SchematicParameterDividerTest, TheTemperatureCommandWarmsTheTopResistor) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  DefineTopResistorOnTheSheet();
  SetTemperatureByCommand("77");
  const double warmTop = kParamDividerTop * (1.0 + kParamDividerTc1 * (77.0 - 27.0));
  const double expected = kParamDividerSupply * kParamDividerBottom / (warmTop + kParamDividerBottom);
  EXPECT_NEAR(DividerOutput(), expected, 1e-6 * expected);
}

// A sub-schematic's parts read the root schematic's parameters.
TEST_F(SchematicParameterDividerTest, ASubSchematicReadsTheRootsParameters) {
  DefineTopResistorOnTheSheet();
  TCVelmoranthDoc child;
  child.SetParent(&doc_);
  child.GetAnalysisSetup()->Parameters.items.clear();
  netlist_.CreateNetlist(Pages(), setup_, &child);
  ParameterExpressionContext* root = netlist_.RootDocument();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->EvaluateParameterExpression("{Rtop*2}"), 9400.0);
  EXPECT_EQ(root->EvaluateParameterExpression("4k7"), 4700.0);
  EXPECT_EQ(root->FormatParameterList(), "Rtop=4.7K ");
}

}  // namespace
