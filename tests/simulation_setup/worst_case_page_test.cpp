// The "Worst Case" page through the sheet with a scripted user: corner
// counts, Monte Carlo's one corner per class, the presets and the values.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "simulation/setup/simulation_setup.h"
#include "tests/simulation_setup/scripted_sheet_user.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using namespace vel::testing;

using vel::testing::ClickControl;
using vel::testing::ClickRadio;
using vel::testing::ScriptedSheetUser;

// Drives the Worst Case page from the stored record to its controls and back. A test prepares
// `Stored()`, calls Run with an edit that works the page's controls, and checks `Stored()` again
// after the sheet has closed. The mode decides how the page behaves: in worst case the run count
// is the product of the checked corners, while in Monte Carlo it is a typed number and each class
// has one corner. Run answers kIdCancel when OK is refused, so a test that expects kIdOk also
// checks that the page validated.
struct WorstCaseRun {
  WorstCaseRun() { sheet.Setup.SpiceOptions.BuildDefaultOptions(); }
  int32_t lastPage = 8;  // the page's own index: the sheet opens on it
  TCSimulationSetup sheet{lastPage};
  vel::testing::ScriptedUiServices ui;
  // The last showing's controls, read by the checks after the sheet closed.
  std::optional<ScriptedSheetUser> user;

  // Opens the sheet on the page, runs `edit`, then OK (Cancel when `edit`
  // answers false).
  int Run(const std::function<bool(TCReRunSetup&)>& edit) {
    // The user outlives this call, but its callback holds `edit` by reference, so the callback
    // must not run again once Run has returned.
    user.emplace([&](TCSimulationSetup& s) {
      if (!edit(s.WorstCase)) return TCSimulationSetup::kIdCancel;
      return s.PressOk() ? TCSimulationSetup::kIdOk : TCSimulationSetup::kIdCancel;
    });
    return sheet.DoModal();
  }
  // The sheet's own working record, not a copy: input before Run, result after it.
  TCReRun& Stored() { return sheet.Setup.ReRun; }
};

// `group` is the class in page order, 0 for NPN/D up to 8 for temperature; `corner` is 0 for
// strong, 1 for nominal and 2 for weak.
int Corner(size_t group, size_t corner) { return TCReRunSetup::kCornerIds[group][corner]; }
std::string RunsShown(TCReRunSetup& page) { return Ctl(page).GetText(TCReRunSetup::kRuns); }
void ClickMode(TCReRunSetup& page, int id) {
  ClickRadio(page, {TCReRunSetup::kModeDisable, TCReRunSetup::kModeWC, TCReRunSetup::kModeMC}, id);
}

// The product over the page's classes of the corners checked, as the boxes show them.
int ProductOfCheckedCorners(TCReRunSetup& page) {
  // Starting from 1, a class without a checked corner contributes 0 and brings the whole product
  // to 0.
  int product = 1;
  for (size_t group = 0; group < TCReRun::kPageGroupCount; ++group) {
    int checked = 0;
    for (size_t corner = 0; corner < 3; ++corner) checked += Ctl(page).GetCheck(Corner(group, corner));
    product *= checked;
  }
  return product;
}

TEST(WorstCasePage, RunCountIsTheProductOfCheckedCornersPerClass) {
  WorstCaseRun run;
  run.Stored().Mode = TCReRun::kModeWorstCase;
  run.Stored().SelectNominalCorners();
  // Two corners here and one in every other class give 2 runs. Adding nominal makes it 3, and
  // emptying the PFET class makes it 3 times 0.
  TCWorstCaseData& npn = run.Stored().WorstCase[0];
  npn.Strong = 1;
  npn.Nominal = 0;
  npn.Weak = 1;
  ASSERT_EQ(run.Run([](TCReRunSetup& page) {
    EXPECT_EQ(ProductOfCheckedCorners(page), 2);
    EXPECT_EQ(RunsShown(page), "2") << "NPN/D strong and weak, the rest nominal";
    EXPECT_TRUE(Ctl(page).IsReadOnly(TCReRunSetup::kRuns)) << "a count, not a setting, in WC";
    ClickControl(page, Corner(0, 1));
    EXPECT_EQ(ProductOfCheckedCorners(page), 3);
    EXPECT_EQ(RunsShown(page), "3") << "NPN/D nominal added";
    // Nominal is this class's only corner, so the click unchecks it. Worst case accepts an empty
    // class, and OK stores it that way.
    ClickControl(page, Corner(3, 1));
    EXPECT_EQ(ProductOfCheckedCorners(page), 0);
    EXPECT_EQ(RunsShown(page), "0") << "PFET/PMOS without a corner";
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.Stored().WorstCase[3].Nominal, 0);
  EXPECT_EQ(run.Stored().WorstCase[0].Nominal, 1);
}

TEST(WorstCasePage, SwitchingToMonteCarloFromTwoRunsResetsEveryClassToNominal) {
  WorstCaseRun run;
  run.Stored().SelectNominalCorners();
  // Strong joins nominal in one class, which gives the two runs shown before the switch.
  run.Stored().WorstCase[0].Strong = 1;
  run.Stored().MonteCarloRuns = 25.0;
  ASSERT_EQ(run.Run([](TCReRunSetup& page) {
    EXPECT_EQ(RunsShown(page), "2");
    ClickMode(page, TCReRunSetup::kModeMC);
    for (size_t group = 0; group < TCReRun::kPageGroupCount; ++group) {
      EXPECT_EQ(Ctl(page).GetCheck(Corner(group, 0)), 0) << group;
      EXPECT_EQ(Ctl(page).GetCheck(Corner(group, 1)), 1) << group;
      EXPECT_EQ(Ctl(page).GetCheck(Corner(group, 2)), 0) << group;
    }
    // The field changes its source with the mode: the product 2 gives way to the stored count 25.
    EXPECT_EQ(RunsShown(page), "25") << "the Monte Carlo count";
    EXPECT_FALSE(Ctl(page).IsReadOnly(TCReRunSetup::kRuns)) << "editable in MC";
    Ctl(page).SetText(TCReRunSetup::kRuns, "40");
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.Stored().Mode, TCReRun::kModeMonteCarlo);
  EXPECT_EQ(run.Stored().MonteCarloRuns, 40.0);
  EXPECT_EQ(run.Stored().RunEngineOnce, 1.0) << "Monte Carlo runs the engine once";
}

TEST(WorstCasePage, CornerClickInMonteCarloLeavesOneCornerPerClassAndAddsInWorstCase) {
  struct Case { int32_t mode; int32_t strong, nominal, weak; const char* why; };
  const Case cases[] = {
      {TCReRun::kModeMonteCarlo, 0, 0, 1, "MC: Weak is the only corner of PNP"},
      {TCReRun::kModeWorstCase, 0, 1, 1, "WC: Weak joins Nominal"},
  };
  for (const Case& c : cases) {
    WorstCaseRun run;
    run.Stored().Mode = c.mode;
    run.Stored().SelectNominalCorners();
    ASSERT_EQ(run.Run([](TCReRunSetup& page) {
      // The weak corner of PNP, clicked while nominal is checked. Monte Carlo treats the three
      // boxes as a choice and clears nominal, giving 0, 0, 1; worst case treats them as separate
      // and gives 0, 1, 1.
      ClickControl(page, Corner(1, 2));
      return true;
    }), TCSimulationSetup::kIdOk) << c.why;
    const TCWorstCaseData& pnp = run.Stored().WorstCase[1];
    EXPECT_EQ(pnp.Strong, c.strong) << c.why;
    EXPECT_EQ(pnp.Nominal, c.nominal) << c.why;
    EXPECT_EQ(pnp.Weak, c.weak) << c.why;
  }
}

TEST(WorstCasePage, PresetsSetEveryOneOfTheEighteenClasses) {
  // `s`, `n`, `w` are strong, nominal and weak for the ordinary classes; the `t` fields are the
  // same for temperature, where strong means the highest and weak the lowest. Strong with minimum
  // temperature is therefore 1, 0, 0 and 0, 0, 1.
  struct Case { int button; int32_t s, n, w; int32_t ts, tn, tw; };
  // The corners of every class, then of the temperature class.
  const Case cases[] = {
      {TCReRunSetup::kSelectAll, 1, 1, 1, 1, 1, 1}, {TCReRunSetup::kClearAll, 0, 0, 0, 0, 0, 0},
      {TCReRunSetup::kAllNominal, 0, 1, 0, 0, 1, 0}, {TCReRunSetup::kAllMaxMin, 1, 0, 1, 1, 0, 1},
      {TCReRunSetup::kStrongMaxT, 1, 0, 0, 1, 0, 0}, {TCReRunSetup::kStrongMinT, 1, 0, 0, 0, 0, 1},
      {TCReRunSetup::kWeakMaxT, 0, 0, 1, 1, 0, 0}, {TCReRunSetup::kWeakMinT, 0, 0, 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    WorstCaseRun run;
    // The loop after the sheet closes indexes the record up to kGroupCount, so a shorter list must
    // stop the test here.
    ASSERT_EQ(run.Stored().WorstCase.size(), TCReRun::kGroupCount);
    ASSERT_EQ(run.Run([&](TCReRunSetup& page) {
      page.OnCommand(c.button);
      // The page shows the preset at once, before OK. The nominal box is left to the check of the
      // stored record.
      const bool temperatureShown = Ctl(page).GetCheck(Corner(8, 0)) == c.ts &&
                                    Ctl(page).GetCheck(Corner(8, 2)) == c.tw;
      EXPECT_TRUE(temperatureShown) << c.button;
      return true;
    }), TCSimulationSetup::kIdOk);
    // Runs to kGroupCount rather than kPageGroupCount: a preset must also reach the classes that
    // have no boxes on the page.
    for (size_t group = 0; group < TCReRun::kGroupCount; ++group) {
      const TCWorstCaseData& data = run.Stored().WorstCase[group];
      const bool temperature = group == TCReRun::kTemperatureGroup;
      EXPECT_EQ(data.Strong, temperature ? c.ts : c.s) << c.button << " group " << group;
      EXPECT_EQ(data.Nominal, temperature ? c.tn : c.n) << c.button << " group " << group;
      EXPECT_EQ(data.Weak, temperature ? c.tw : c.w) << c.button << " group " << group;
    }
  }
}

TEST(WorstCasePage, StoredModeThreeShowsWorstCaseAndIsLeftAsOne) {
  WorstCaseRun run;
  // Not the value kModeWorstCase has, yet shown as worst case. Opening the page and pressing OK is
  // enough to replace it with kModeWorstCase.
  run.Stored().Mode = 3;
  ASSERT_EQ(run.Run([](TCReRunSetup& page) {
    EXPECT_EQ(Ctl(page).GetCheck(TCReRunSetup::kModeWC), 1);
    EXPECT_EQ(Ctl(page).GetCheck(TCReRunSetup::kModeDisable), 0);
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.Stored().Mode, TCReRun::kModeWorstCase);
}

TEST(WorstCasePage, MonteCarloCountIsShownTruncatedAndStoredWhole) {
  WorstCaseRun run;
  run.Stored().Mode = TCReRun::kModeMonteCarlo;
  run.Stored().SelectNominalCorners();
  // Cut to 8, not rounded to 9. OK reads the count back from the text, so the fraction is lost
  // even when nobody edits the field.
  run.Stored().MonteCarloRuns = 8.9;
  ASSERT_EQ(run.Run([](TCReRunSetup& page) {
    EXPECT_EQ(RunsShown(page), "8");
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.Stored().MonteCarloRuns, 8.0);
}

TEST(WorstCasePage, ValuesTypedBeforeAPresetOrACornerClickAreKept) {
  // One preset and one corner, since both redraw the page. `int{}` gives the two list elements the
  // same type, which the braced list needs.
  for (int button : {int{TCReRunSetup::kAllMaxMin}, Corner(2, 0)}) {
    WorstCaseRun run;
    ASSERT_EQ(run.Run([&](TCReRunSetup& page) {
      Ctl(page).SetText(TCReRunSetup::kResistorTolerance, "2.5");
      Ctl(page).SetText(TCReRunSetup::kHighTemperature, "85");
      // The click must save the typed text before it redraws the page from the record; otherwise
      // the old tolerance would come back on screen and be stored by OK.
      ClickControl(page, button);
      EXPECT_EQ(Ctl(page).GetText(TCReRunSetup::kResistorTolerance), "2.5") << button;
      return true;
    }), TCSimulationSetup::kIdOk);
    EXPECT_EQ(run.Stored().ResistorTolerance, 2.5) << button;
    EXPECT_EQ(run.Stored().HighTemperature, 85.0) << button;
  }
}

TEST(WorstCasePage, AnUnreadableValueRefusesTheClickAndKeepsTheRecord) {
  for (int button : {int{TCReRunSetup::kSelectAll}, Corner(2, 0)}) {
    WorstCaseRun run;
    run.Stored().SelectNominalCorners();
    ASSERT_EQ(run.Run([&](TCReRunSetup& page) {
      // A readable value next to the unreadable one: the refused save must drop this one too, so
      // the record keeps 5 and not 1.5.
      Ctl(page).SetText(TCReRunSetup::kResistorTolerance, "1.5");
      Ctl(page).SetText(TCReRunSetup::kCapacitorTolerance, "lots");
      ClickControl(page, button);
      EXPECT_EQ(Ctl(page).GetCheck(Corner(2, 0)), 0) << "the click undone: " << button;
      // The field goes back to the stored 5, and with the bad text gone the OK that follows is
      // accepted.
      EXPECT_EQ(Ctl(page).GetText(TCReRunSetup::kCapacitorTolerance), "5") << button;
      return true;
    }), TCSimulationSetup::kIdOk);
    ASSERT_FALSE(run.ui.messages.empty()) << button;
    EXPECT_EQ(run.ui.messages.front().text, "Invalid value") << button;
    // Class 2 is the one the corner click aims at; class 5 would be reached only by the select-all
    // preset.
    EXPECT_EQ(run.Stored().WorstCase[2].Strong, 0) << button;
    EXPECT_EQ(run.Stored().WorstCase[5].Strong, 0) << button;
    EXPECT_EQ(run.Stored().ResistorTolerance, 5.0) << "nothing stored from the refused save";
  }
}

TEST(WorstCasePage, AnInvalidValueKeepsTheUserOnThePage) {
  WorstCaseRun run;
  ASSERT_EQ(run.Run([](TCReRunSetup& page) {
    Ctl(page).SetText(TCReRunSetup::kQwcValue2, "x");
    // Leaving the page is refused and the focus goes to the offending field. The edit then answers
    // false, because the bad text is still there and OK would be refused as well.
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(Ctl(page).GetFocus(), TCReRunSetup::kQwcValue2);
    return false;
  }), TCSimulationSetup::kIdCancel);
}

// The distribution radios, "Run XSpice engine once" and the worst-case
// mode radios change their own controls only: the run count typed for Monte
// Carlo and a tolerance typed before the click stay on screen and are stored.
TEST(WorstCasePage, DistributionRunOnceAndModeClicksKeepTypedValues) {
  struct Click {
    const char* name;
    std::function<void(TCReRunSetup&)> press;
    // The count is typed only when this is Monte Carlo, since in worst case the field is a
    // read-only product.
    int32_t mode;  // the mode the sheet opens in
  };
  const Click clicks[] = {
      {"Gaussian",
       [](TCReRunSetup& page) {
         ClickRadio(page, {TCReRunSetup::kUniform, TCReRunSetup::kGaussian}, TCReRunSetup::kGaussian);
       },
       TCReRun::kModeMonteCarlo},
      {"Uniform",
       [](TCReRunSetup& page) {
         ClickRadio(page, {TCReRunSetup::kUniform, TCReRunSetup::kGaussian}, TCReRunSetup::kUniform);
       },
       TCReRun::kModeMonteCarlo},
      {"Run once", [](TCReRunSetup& page) { ClickControl(page, TCReRunSetup::kRunOnce); },
       TCReRun::kModeMonteCarlo},
      {"WC", [](TCReRunSetup& page) { ClickMode(page, TCReRunSetup::kModeWC); },
       TCReRun::kModeDisabled},
      {"Disable", [](TCReRunSetup& page) { ClickMode(page, TCReRunSetup::kModeDisable); },
       TCReRun::kModeWorstCase},
  };
  for (const Click& click : clicks) {
    WorstCaseRun run;
    run.Stored().Mode = click.mode;
    run.Stored().SelectNominalCorners();
    // Differs from the 40 typed below, so a click that redraws the page from the record would show
    // 10.
    run.Stored().MonteCarloRuns = 10;
    // The Gaussian click thus lands on the radio already chosen, while the Uniform click changes
    // it; neither may disturb the typed text.
    run.Stored().Distribution = TCReRun::kGaussian;
    ASSERT_EQ(run.Run([&](TCReRunSetup& page) {
      if (click.mode == TCReRun::kModeMonteCarlo) Ctl(page).SetText(TCReRunSetup::kRuns, "40");
      Ctl(page).SetText(TCReRunSetup::kResistorTolerance, "2.5");
      click.press(page);
      if (click.mode == TCReRun::kModeMonteCarlo) {
        EXPECT_EQ(RunsShown(page), "40") << click.name;
      }
      EXPECT_EQ(Ctl(page).GetText(TCReRunSetup::kResistorTolerance), "2.5") << click.name;
      return true;
    }), TCSimulationSetup::kIdOk) << click.name;
    if (click.mode == TCReRun::kModeMonteCarlo) {
      EXPECT_EQ(run.Stored().MonteCarloRuns, 40.0) << click.name;
    }
    EXPECT_EQ(run.Stored().ResistorTolerance, 2.5) << click.name;
  }
}

// The clicks themselves still take effect.
TEST(WorstCasePage, DistributionAndRunOnceClicksAreStored) {
  WorstCaseRun run;
  // Not Monte Carlo on purpose: there OK sets RunEngineOnce to 1 by itself, and the check below
  // would pass without the click.
  run.Stored().Mode = TCReRun::kModeWorstCase;
  run.Stored().SelectNominalCorners();
  // Distribution and RunEngineOnce both start opposite to what the clicks choose, so the stored
  // values can only come from the clicks.
  run.Stored().Distribution = TCReRun::kUniform;
  run.Stored().RunEngineOnce = 0.0;
  ASSERT_EQ(run.Run([](TCReRunSetup& page) {
    ClickRadio(page, {TCReRunSetup::kUniform, TCReRunSetup::kGaussian}, TCReRunSetup::kGaussian);
    ClickControl(page, TCReRunSetup::kRunOnce);
    EXPECT_EQ(Ctl(page).GetCheck(TCReRunSetup::kGaussian), 1);
    EXPECT_EQ(Ctl(page).GetCheck(TCReRunSetup::kUniform), 0);
    EXPECT_EQ(Ctl(page).GetCheck(TCReRunSetup::kRunOnce), 1);
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.Stored().Distribution, TCReRun::kGaussian);
  EXPECT_EQ(run.Stored().RunEngineOnce, 1.0);
}

}  // namespace
