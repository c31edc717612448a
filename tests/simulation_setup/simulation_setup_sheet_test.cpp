// The sheet as a whole: where it opens, what OK and Cancel leave in the
// working setup, the spare-slot values and the parametric coupling.
#include "simulation/setup/simulation_setup.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/simulation_setup/scripted_sheet_user.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using namespace vel::testing;

using vel::testing::ScriptedSheetUser;
using vel::testing::VisitEveryPageThenOK;

// Runs the whole setup sheet with a scripted user in place of a person and compares the working
// setup before and after. Apart from the caption test, a test fills `sheet.Setup` and builds a
// ScriptedSheetUser before calling DoModal. The user's callback then acts on the open sheet and
// returns the id it closes with. What OK stored or Cancel left alone is checked on the same setup
// once DoModal has returned.
TCSelectParameter SweptEntry(const std::string& name, int32_t enabled) {
  TCSelectParameter entry;
  entry.ComponentName = name;
  entry.Sweep.Enabled = enabled;
  return entry;
}

// The sheet keeps hold of `lastPage`: tests change it after construction and DoModal still sees
// the new value, then writes the page shown last back to it. It is declared before `sheet` because
// members are built in that order.
struct SheetRun {
  SheetRun() { sheet.Setup.SpiceOptions.BuildDefaultOptions(); }
  int32_t lastPage = 0;
  TCSimulationSetup sheet{lastPage};
};

TEST(SimulationSetupSheet, OpensOnTheLastShownPageAndMovesTheEntryAlsoOnCancel) {
  struct Case { int32_t stored; size_t tab; const char* why; };
  const Case cases[] = {
      {0, 0, "a fresh program opens on DC"},
      {3, 3, "the transient page shown last"},
      {7, 7, "the temperature page"},
      {11, 11, "the output select page"},
      {12, 12, "the schematic parameters, the last page"},
      {13, 0, "an entry past the last page opens the first page"},
      {-4, 0, "an entry no page writes"},
  };
  // Pages run from 0 to 12, so 12 is the highest entry that is honoured; 13 and -4 both fall back
  // to page 0.
  for (const Case& c : cases) {
    SheetRun run;
    run.lastPage = c.stored;
    // 99 is no page index, so a callback that never ran fails the comparison with `c.tab`.
    size_t opened = 99;
    ScriptedSheetUser user([&](TCSimulationSetup& sheet) {
      opened = sheet.GetActiveIndex();
      EXPECT_TRUE(sheet.Page(opened).IsCreated()) << c.why;
      // No case starts on page 5, so finding 5 in the entry afterwards proves that this sheet
      // wrote it, even though it was cancelled.
      EXPECT_TRUE(sheet.SetActivePage(5));
      return TCSimulationSetup::kIdCancel;
    });
    EXPECT_EQ(run.sheet.DoModal(), TCSimulationSetup::kIdCancel);
    EXPECT_EQ(opened, c.tab) << c.why;
    EXPECT_EQ(run.lastPage, 5) << "the sensitivity page was shown last: " << c.why;
  }
}

// No DoModal here: captions and indices belong to the pages from construction on, before any of
// them is created on screen.
TEST(SimulationSetupSheet, TabCaptionsAndIndicesFollowTheTabOrder) {
  SheetRun run;
  // One caption per page, compared exactly, including the trailing blanks of "Worst Case". A new
  // page needs its caption here too, since the loop below runs to kTabCount and would read past
  // the array.
  const char* captions[] = {"DC", "AC", "Noise", "Transient/Fourier", "Distortion",
                            "Sensitivity", "Pole-Zero", "Temperature", "Worst Case      ",
                            "Parametric", "Spice Options", "Output Select", "SchParam"};
  for (size_t tab = 0; tab < TCSimulationSetup::kTabCount; ++tab) {
    EXPECT_EQ(run.sheet.Page(tab).GetCaption(), captions[tab]);
    EXPECT_EQ(run.sheet.Page(tab).Index(), static_cast<int32_t>(tab));
  }
  EXPECT_STREQ(TCSimulationSetup::Caption(), "Simulation Setup");
}

TEST(SimulationSetupSheet, CancelAfterEditsOnEveryPageLeavesTheStoredSetupByteForByte) {
  vel::testing::ScriptedUiServices ui;
  SheetRun run;
  run.sheet.Setup.Sources.Entries = vel::testing::NamedOutputs({"V1", "V2"});
  run.sheet.Setup.OutputNodes.Entries = vel::testing::NamedOutputs({"out", "in"});
  run.sheet.Setup.PoleZeroNodes.Entries = vel::testing::NamedOutputs({"out", "in"});
  // Taken after the names are filled in and before the sheet opens, so any difference found later
  // was made by the sheet.
  const vel::testing::Bytes before = vel::testing::Store(run.sheet.Setup);
  ScriptedSheetUser user([](TCSimulationSetup& sheet) {
    for (size_t tab = 0; tab < TCSimulationSetup::kTabCount; ++tab) {
      // Moving on also validates the page being left, so each pass checks the edits of the pass
      // before it.
      EXPECT_TRUE(sheet.SetActivePage(tab));
      TCSetupPage& page = sheet.Page(tab);
      for (const vel::FormRow& row : FormRows(page)) {
        vel::InMemoryControls& c = Ctl(page);
        // Inverting the box, rather than setting it, makes the edit a real change whatever the
        // setup held.
        if (row.kind == vel::FormRowKind::kCheck) c.SetCheck(row.id, !c.GetCheck(row.id));
        if (row.kind == vel::FormRowKind::kField) c.SetText(row.id, "7");
        if (row.kind == vel::FormRowKind::kCombo) Choose(Ctl(page), row.id, 1);
      }
    }
    // The last page is left by no pass of the loop, so this move validates its edits. It is also
    // why the entry checked after Cancel is 0.
    EXPECT_TRUE(sheet.SetActivePage(0)) << "every edit validates";
    return TCSimulationSetup::kIdCancel;
  });
  EXPECT_EQ(run.sheet.DoModal(), TCSimulationSetup::kIdCancel);
  EXPECT_EQ(vel::testing::Store(run.sheet.Setup), before);
  EXPECT_EQ(run.lastPage, 0);
}

// The entry is 0, so only the DC page is shown before OK and the transient page never gets
// controls to store from.
TEST(SimulationSetupSheet, OkWithoutShowingTheTransientPageKeepsItsValuesButForTheCycleRule) {
  SheetRun run;
  std::vector<float>& spare = run.sheet.Setup.ReRun.Reserved.Values;
  spare[2] = 1.0f;
  spare[4] = -1.0f;
  spare[5] = 3.0f;
  spare[6] = 2.0f;
  spare[7] = 2.5f;
  spare[38] = 1.0f;
  // With slots 0 and 24 both at 0, OK would write 2 into slot 24, as the third case of
  // LoopGainPairLoadsAndStores shows, and the byte comparison would fail.
  spare[24] = 2.0f;  // the loop-gain pair in its written form: plot off, node impedance
  run.sheet.Setup.ReRun.Reserved.Texts[1] = "out";
  run.sheet.Setup.Transient.Sweep.Stop = 7e-3;
  run.sheet.Setup.Transient.MaxStep = 0.0;
  TCAnalysisSetup expected;
  expected.Copy(run.sheet.Setup);
  // The one value OK changes without the page being shown: slot 6 goes from 2 to 4. Everything
  // else in the copy must match byte for byte.
  expected.ReRun.Reserved.Values[6] = 4.0f;
  ScriptedSheetUser user([](TCSimulationSetup& sheet) {
    EXPECT_TRUE(sheet.PressOk());
    return TCSimulationSetup::kIdOk;
  });
  ASSERT_EQ(run.sheet.DoModal(), TCSimulationSetup::kIdOk);
  EXPECT_EQ(vel::testing::Store(run.sheet.Setup), vel::testing::Store(expected))
      << "the DC page shown and left unchanged, the rest carried through";
  EXPECT_EQ(run.sheet.Setup.Transient.MaxStep, 0.0) << "a page never shown stores nothing";
}

TEST(SimulationSetupSheet, LoopGainPairLoadsAndStores) {
  // `v0` and `v24` go into slots 0 and 24, `plot` and `choice` are what the page makes of them,
  // and the last two are what OK writes. A nonzero slot 0 means loop gain, with 1 for plot on and
  // 2 for plot off; otherwise slot 24 says the same for node impedance. So 0 and 0 load as node
  // impedance with the plot off and are written as 0 and 2.
  struct Case { float v0, v24; int32_t plot; int32_t choice; float out0, out24; };
  // Stored again unchanged, the pairs come back in their written form.
  const Case cases[] = {
      {2.0f, 0.0f, 0, TCACSetup::kChoiceLoopGain, 2.0f, 0.0f},
      {0.0f, 1.0f, 1, TCACSetup::kChoiceNodeImpedance, 0.0f, 1.0f},
      {0.0f, 0.0f, 0, TCACSetup::kChoiceNodeImpedance, 0.0f, 2.0f},
      {1.0f, 0.0f, 1, TCACSetup::kChoiceLoopGain, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SheetRun run;
    run.sheet.Setup.ReRun.Reserved.Values[0] = c.v0;
    run.sheet.Setup.ReRun.Reserved.Values[24] = c.v24;
    ScriptedSheetUser user([&](TCSimulationSetup& sheet) {
      // Read before any page is visited: the members are already loaded when the user's callback
      // starts.
      EXPECT_EQ(sheet.AC.PlotEnable, c.plot) << c.v0 << "," << c.v24;
      EXPECT_EQ(sheet.AC.Choice, c.choice) << c.v0 << "," << c.v24;
      return VisitEveryPageThenOK(sheet);
    });
    ASSERT_EQ(run.sheet.DoModal(), TCSimulationSetup::kIdOk);
    EXPECT_EQ(run.sheet.Setup.ReRun.Reserved.Values[0], c.out0);
    EXPECT_EQ(run.sheet.Setup.ReRun.Reserved.Values[24], c.out24);
  }
}

TEST(SimulationSetupSheet, LoopGainChoiceEditedOnThePage) {
  SheetRun run;
  ScriptedSheetUser user([](TCSimulationSetup& sheet) {
    EXPECT_TRUE(sheet.SetActivePage(1));
    vel::testing::ClickControl(sheet.AC, TCACSetup::kPlotEnable);
    vel::testing::ClickRadio(sheet.AC, {TCACSetup::kLoopGain, TCACSetup::kNodeImpedance},
                             TCACSetup::kNodeImpedance);
    return VisitEveryPageThenOK(sheet);
  });
  ASSERT_EQ(run.sheet.DoModal(), TCSimulationSetup::kIdOk);
  // Slot 0 at 0 with slot 24 at 1 stands for node impedance with the plot on. Had the plot click
  // been lost, slot 24 would hold 2.
  EXPECT_EQ(run.sheet.Setup.ReRun.Reserved.Values[0], 0.0f);
  EXPECT_EQ(run.sheet.Setup.ReRun.Reserved.Values[24], 1.0f);
}

TEST(SimulationSetupSheet, ParametricSweepCoupling) {
  struct Case {
    int32_t mode;
    std::vector<TCSelectParameter> entries;
    double runOnce;
    int32_t sweepAfter;
    bool schParamsSweptAfter;
    const char* why;
  };
  const Case cases[] = {
      {TCReRun::kModeMonteCarlo, {SweptEntry("R1", 1)}, 1.0, 0, false,
       "Monte Carlo switches the parametric sweep off and runs the engine once"},
      {TCReRun::kModeDisabled, {SweptEntry("R1", 1), SweptEntry("SchParams", 1)}, 1.0, 1, false,
       "two enabled entries: the schematic parameters go off, the engine runs once"},
      {TCReRun::kModeDisabled, {SweptEntry("SchParams", 1)}, 0.0, 1, true,
       "schematic parameters alone need an engine run per value"},
      {TCReRun::kModeDisabled, {SweptEntry("Q1", 1)}, 1.0, 1, false,
       "a swept transistor runs the engine once"},
  };
  for (const Case& c : cases) {
    SheetRun run;
    TCAnalysisSetup& a = run.sheet.Setup;
    a.ReRun.Mode = c.mode;
    // Neither 0 nor 1, so either expected result must have been written by OK.
    a.ReRun.RunEngineOnce = 0.5;
    // On in every case, so the 0 expected for Monte Carlo is a change and the 1 in the others
    // shows the sweep was left on.
    a.Parametric.Sweep.Enabled = 1;
    a.Parametric.Entries = c.entries;
    ScriptedSheetUser user([](TCSimulationSetup& sheet) { return VisitEveryPageThenOK(sheet); });
    ASSERT_EQ(run.sheet.DoModal(), TCSimulationSetup::kIdOk);
    EXPECT_EQ(a.ReRun.RunEngineOnce, c.runOnce) << c.why;
    EXPECT_EQ(a.Parametric.Sweep.Enabled, c.sweepAfter) << c.why;
    // In the R1 and Q1 cases this is false simply because the list has no such entry; only the
    // two-entry case shows it being switched off.
    EXPECT_EQ(a.Parametric.IsSweptParameter("SchParams"), c.schParamsSweptAfter) << c.why;
  }
}

TEST(SimulationSetupSheet, SpareSlotsAndCollatedFieldsOfTheLaterPagesComeBack) {
  SheetRun run;
  TCAnalysisSetup& a = run.sheet.Setup;
  a.ReRun.Reserved.Texts[11] = "2.5";
  a.ReRun.Reserved.Values[34] = 3e-12f;
  a.ReRun.Reserved.Values[35] = 50.0f;
  a.ReRun.Reserved.Values[36] = 1.0f;
  a.ReRun.Reserved.Values[37] = 1e-9f;
  // Only the Parametric fields are set here. OK itself must copy the signal to text slot 12 and
  // the enable flag to value slot 41, which are checked below.
  a.Parametric.CollatedSignal = "v(out)";
  a.Parametric.CollatedEnable = 1;
  a.Parametric.CollatedACFrequency = "1k";
  a.Parameters.SetFromAssignmentText("RL=1k");
  TCAnalysisSetup before;
  before.Copy(a);
  ScriptedSheetUser user([](TCSimulationSetup& sheet) { return VisitEveryPageThenOK(sheet); });
  ASSERT_EQ(run.sheet.DoModal(), TCSimulationSetup::kIdOk);
  EXPECT_EQ(a.ReRun.Reserved.Texts[11], "2.5");
  // Exact float comparison: the value must pass through the page and back without losing a digit.
  EXPECT_EQ(a.ReRun.Reserved.Values[34], 3e-12f);
  EXPECT_EQ(a.ReRun.Reserved.Values[35], 50.0f);
  EXPECT_EQ(a.ReRun.Reserved.Values[36], 1.0f);
  EXPECT_EQ(a.ReRun.Reserved.Values[37], 1e-9f);
  EXPECT_EQ(a.ReRun.Reserved.Texts[12], "v(out)") << "the collated signal in both places";
  EXPECT_EQ(a.ReRun.Reserved.Values[41], 1.0f);
  EXPECT_EQ(a.Parametric.CollatedACFrequency, "1k");
  EXPECT_EQ(a.Parameters, before.Parameters);
  EXPECT_EQ(a.SpiceOptions, before.SpiceOptions);
  EXPECT_EQ(a.OutputSelect, before.OutputSelect);
}

TEST(SimulationSetupSheet, ASetupWithoutTheSpareSlotsIsRefused) {
  SheetRun run;
  // Leaves slots 0 to 41, one short of slot 42, which holds the AC sweep mode. The list is cut
  // after construction, so DoModal has to check the size itself.
  run.sheet.Setup.ReRun.Reserved.Values.resize(42);
  ScriptedSheetUser user([](TCSimulationSetup&) { return TCSimulationSetup::kIdOk; });
  EXPECT_THROW(run.sheet.DoModal(), std::invalid_argument);
}

}  // namespace
