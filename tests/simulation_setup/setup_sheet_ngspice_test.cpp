// Analyses set up through the sheet by a scripted user, run by ngspice on an
// RC low-pass, against the textbook answers. The analysis cards are formed
// here from the stored records, as the netlister forms them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/spice_value.h"
#include "simulation/setup/simulation_setup.h"
#include "tests/simulation_setup/scripted_sheet_user.h"
#include "tests/support/ngspice_batch.h"
#include "tests/support/scripted_ui_services.h"

namespace {

// Sets up a transient and an AC analysis through the sheet and has ngspice confirm that the stored
// records describe the intended runs. Each test goes from control edits through OK to sheet.Setup,
// builds a card from that record, joins it with kRCCircuit and a control block, and compares a
// printed result with the closed formula. The time constant of 1000 * 1e-6 = 1 ms also appears as
// the literals 1m and 1e-3 in the decks, so circuit, constants and decks must change together.
constexpr double kResistance = 1000.0;
constexpr double kCapacitance = 1e-6;
constexpr double kTimeConstant = kResistance * kCapacitance;

// The first line is the title, which SPICE does not read as an element. The AC test searches this
// text for DC 1 and puts DC 0 AC 1 in its place, so the source line must keep that wording; the
// unit amplitude makes the output magnitude equal the gain.
const char* const kRCCircuit =
    "RC low-pass\n"
    "V1 in 0 DC 1\n"
    "R1 in out 1k\n"
    "C1 out 0 1u IC=0\n";

// lastPage precedes the sheet constructed on it, and ui must exist before a test creates its
// scripted user.
struct OracleSheet {
  OracleSheet() { sheet.Setup.SpiceOptions.BuildDefaultOptions(); }
  int32_t lastPage = 0;
  TCSimulationSetup sheet{lastPage};
  vel::testing::ScriptedUiServices ui;
};

TEST(SetupSheetNgspice, TransientWithInitialConditionsChargesTheCapacitor) {
  ASSERT_TRUE(vel::testing::NgspiceAvailable());
  OracleSheet o;
  vel::testing::ScriptedSheetUser user([](TCSimulationSetup& s) {
    EXPECT_TRUE(s.SetActivePage(3));
    TCSetupControls& c = s.Transient.Controls();
    c[TCTransientSetup::kStart].Text = "0";
    c[TCTransientSetup::kStop].Text = "5m";
    c[TCTransientSetup::kMaxStep].Text = "10u";
    c[TCTransientSetup::kEnable].Checked = 1;
    // Without initial conditions ngspice would start from the operating point, where the output
    // already sits at 1 V and no charging could be seen.
    c[TCTransientSetup::kInitialConditions].Checked = 1;
    return s.PressOK() ? TCSimulationSetup::kIdOk : TCSimulationSetup::kIdCancel;
  });
  ASSERT_EQ(o.sheet.DoModal(user), TCSimulationSetup::kIdOk);
  const TCTransientSetupData& t = o.sheet.Setup.Transient;
  ASSERT_EQ(t.Sweep.Enabled, 1);
  ASSERT_EQ(t.UseInitialConditions, 1);
  // The order is step, stop, start: 10u, 5m and 0 with the values typed above, then uic.
  const std::string card = ".tran " + FormatSpiceValueWithMeg(t.MaxStep) + " " +
                           FormatSpiceValueWithMeg(t.Sweep.Stop) + " " +
                           FormatSpiceValueWithMeg(t.Sweep.Start) +
                           (t.UseInitialConditions != 0 ? " uic" : "");
  vel::testing::TempFolder folder;
  const std::string deck = std::string(kRCCircuit) + card +
                           "\n.control\nset numdgt=12\nrun\nmeas tran vrc find v(out) at=1m\n"
                           "print vrc\nquit\n.endc\n.end\n";
  const vel::testing::NgspiceRun run = vel::testing::RunNgspiceBatch(folder, "tran", deck);
  ASSERT_TRUE(run.ran) << run.output;
  ASSERT_EQ(run.printed.count("vrc"), 1u) << run.output;
  // At 1 ms, one time constant, the output has reached 1 - 1/e, about 0.632 V; one percent is left
  // for the numerical integration.
  const double expected = 1.0 - std::exp(-1.0);
  EXPECT_NEAR(run.printed.at("vrc"), expected, 0.01 * expected) << card;
}

TEST(SetupSheetNgspice, ACDecadeSweepFollowsTheLowPassMagnitude) {
  ASSERT_TRUE(vel::testing::NgspiceAvailable());
  OracleSheet o;
  vel::testing::ScriptedSheetUser user([](TCSimulationSetup& s) {
    EXPECT_TRUE(s.SetActivePage(1));
    TCSetupControls& c = s.AC.Controls();
    c[TCACSetup::kStart].Text = "10";
    c[TCACSetup::kStop].Text = "100k";
    c[TCACSetup::kStep].Text = "10";
    vel::testing::ClickRadio(s.AC, {TCACSetup::kDecades, TCACSetup::kOctaves, TCACSetup::kLinear},
                             TCACSetup::kDecades);
    c[TCACSetup::kEnable].Checked = 1;
    return s.PressOK() ? TCSimulationSetup::kIdOk : TCSimulationSetup::kIdCancel;
  });
  ASSERT_EQ(o.sheet.DoModal(user), TCSimulationSetup::kIdOk);
  const TCSweepData& sweep = o.sheet.Setup.AC.Sweep;
  ASSERT_EQ(sweep.Kind, TCSweepData::kDecade);
  ASSERT_EQ(sweep.Enabled, 1);
  // For a decade sweep the Step field holds the points per decade, so it comes first on the card,
  // before start and stop.
  const std::string card = ".ac dec " + FormatSpiceValueWithMeg(sweep.Step) + " " +
                           FormatSpiceValueWithMeg(sweep.Start) + " " +
                           FormatSpiceValueWithMeg(sweep.Stop);
  // The relative error against 1/sqrt(1 + (2 pi f RC)^2) at every point.
  const std::string deck =
      std::string(kRCCircuit).replace(std::string(kRCCircuit).find("DC 1"), 4, "DC 0 AC 1") + card +
      "\n.control\nset numdgt=12\nrun\n"
      "let ideal = 1/sqrt(1 + (2*pi*real(frequency)*1e-3)^2)\n"
      "let worst = vecmax(abs(mag(v(out)) - ideal)/ideal)\n"
      "let points = length(frequency)\n"
      "print worst\nprint points\nquit\n.endc\n.end\n";
  vel::testing::TempFolder folder;
  const vel::testing::NgspiceRun run = vel::testing::RunNgspiceBatch(folder, "ac", deck);
  ASSERT_TRUE(run.ran) << run.output;
  ASSERT_EQ(run.printed.count("worst"), 1u) << run.output;
  EXPECT_EQ(run.printed.at("points"), 41.0) << "four decades of ten points and the last";
  // worst is the largest relative error over the sweep, so this single bound covers every
  // frequency point.
  EXPECT_LT(run.printed.at("worst"), 1e-3) << card;
}

}  // namespace
