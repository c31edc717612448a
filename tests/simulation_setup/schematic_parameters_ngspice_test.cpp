// Schematic parameters and the circuit temperature set through the sheet
// and the temperature dialog, run by ngspice on a divider, against the
// divider formula. The .param and .OPTIONS lines are formed here from the
// stored records, as the netlister forms them.
#include <gtest/gtest.h>

#include <string>

#include "foundation/spice_value.h"
#include "platform/property_sheet.h"
#include "simulation/setup/set_temperature_dlg.h"
#include "simulation/setup/simulation_setup.h"
#include "tests/simulation_setup/scripted_sheet_user.h"
#include "tests/support/ngspice_batch.h"
#include "tests/support/scripted_ui_services.h"

namespace {

constexpr double kSupply = 10.0;
constexpr double kTop = 4700.0;
constexpr double kBottom = 10000.0;
constexpr double kTopTc1 = 0.01;

// The temperature as a schematic keeps it: option TEMP of its setup.
class SetupTemperature final : public TCOperatingTemperature {
 public:
  explicit SetupTemperature(TCAnalysisSetup& setup) : setup_(setup) {}
  double GetOperatingTemperature() override { return setup_.SpiceOptions.ValueOptions.at(8).Value; }
  void SetOperatingTemperature(double value) override {
    setup_.SpiceOptions.ValueOptions.at(8).Value = value;
  }

 private:
  TCAnalysisSetup& setup_;
};

// The divider's output at the operating point, the lines of `setup` put in.
double DividerOutput(const TCAnalysisSetup& setup) {
  std::string deck = "divider\nVs in 0 DC " + FormatSpiceValueWithMeg(kSupply) + "\n";
  for (const TCNameValueData& item : setup.Parameters.items) {
    deck += ".param " + item.name + "=" +
            (item.isText ? item.textValue : FormatSpiceValueWithMeg(item.value)) + "\n";
  }
  deck += ".OPTIONS TEMP=" + FormatSpiceValueWithMeg(setup.SpiceOptions.ValueOptions.at(8).Value) +
          "\nR1 in out {Rtop} tc1=" + FormatSpiceValueWithMeg(kTopTc1) +
          "\nR2 out 0 " + FormatSpiceValueWithMeg(kBottom) +
          "\n.op\n.control\nset numdgt=12\nrun\nlet vout = v(out)\nprint vout\nquit\n.endc\n.end\n";
  vel::testing::TempFolder folder;
  const vel::testing::NgspiceRun run = vel::testing::RunNgspiceBatch(folder, "divider", deck);
  EXPECT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.printed.count("vout"), 1u) << run.output << deck;
  return run.printed.count("vout") != 0 ? run.printed.at("vout") : -1.0;
}

struct DividerSheet {
  DividerSheet() { sheet.Setup.SpiceOptions.BuildDefaultOptions(); }
  int32_t lastPage = 12;
  TCSimulationSetup sheet{lastPage};
  vel::testing::ScriptedUiServices ui;
};

// "Rtop" = 4k7 typed on the parameters page, after Insert.
void DefineTopResistor(DividerSheet& d) {
  vel::testing::ScriptedSheetUser user([](TCSimulationSetup& s) {
    TCParamDefs& page = s.ParamDefs;
    page.OnCommand(TCParamDefs::kInsert);
    page.Controls()[TCParamDefs::kName].Text = "Rtop";
    page.Controls()[TCParamDefs::kValue].Text = "4k7";
    return s.PressOK() ? TCSimulationSetup::kIdOk : TCSimulationSetup::kIdCancel;
  });
  ASSERT_EQ(d.sheet.DoModal(user), TCSimulationSetup::kIdOk);
}

TEST(SchematicParametersNgspice, ADividerTopTakenFromASchematicParameter) {
  ASSERT_TRUE(vel::testing::NgspiceAvailable());
  DividerSheet d;
  d.sheet.Setup.SpiceOptions.ValueOptions[8].Value = 27.0;
  DefineTopResistor(d);
  const double expected = kSupply * kBottom / (kTop + kBottom);
  EXPECT_NEAR(DividerOutput(d.sheet.Setup), expected, 1e-6 * expected);
}

TEST(SchematicParametersNgspice, TheTemperatureDialogWarmsTheTopResistor) {
  ASSERT_TRUE(vel::testing::NgspiceAvailable());
  DividerSheet d;
  d.sheet.Setup.SpiceOptions.ValueOptions[8].Value = 27.0;
  DefineTopResistor(d);
  SetupTemperature temperature(d.sheet.Setup);
  TCSetTemperatureDlg dialog;
  dialog.Page().Document = &temperature;
  d.ui.QueueSheet([](vel::TCPropertySheet& sheet) {
    vel::InMemorySheetRun run(sheet);
    if (!run.Open()) return vel::kIdCancel;
    run.Controls(0).SetText(TCSetTemperaturePage::kTemperature, "77");
    sheet.PressOk();
    return sheet.GetResult();
  });
  ASSERT_EQ(dialog.DoModal(), vel::kIdOk);
  const double warmTop = kTop * (1.0 + kTopTc1 * (77.0 - 27.0));
  const double expected = kSupply * kBottom / (warmTop + kBottom);
  EXPECT_NEAR(DividerOutput(d.sheet.Setup), expected, 1e-6 * expected);
}

}  // namespace
