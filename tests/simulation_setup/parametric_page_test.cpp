// The "Parametric" page through the sheet with a scripted user: the run
// count, the parameter choice, where edits go, and the re-run file buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/file_helpers.h"
#include "foundation/spice_value.h"
#include "simulation/setup/simulation_setup.h"
#include "tests/simulation_setup/scripted_sheet_user.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace vel::testing;

using vel::testing::ClickControl;
using vel::testing::ScriptedSheetUser;

// The tests here fill the parametric setup with sweep entries, show the sheet on its "Parametric"
// page, and check the page while it is open and the record after OK. Entries are mostly built by
// SweptEntry, from a component name and the five sweep values. ParametricRun shows the sheet: its
// Run hands the page to the test's edit, presses OK unless the edit returns false, and collects
// the paths the page asks to have opened. The record has to be filled through Stored before Run,
// because the page takes its first selection and field states from it. Tests of the file buttons
// work in a temporary folder and compare the files byte by byte.
TCSelectParameter SweptEntry(const std::string& name, double start, double stop, double step,
                             int32_t kind, int32_t enabled) {
  TCSelectParameter entry;
  entry.ComponentName = name;
  entry.Sweep = TCSweepData(start, stop, step, kind, enabled);
  return entry;
}

// Members are initialised in the order declared, so lastPage has its value before the sheet is
// built from it. The defaults for the SPICE options are filled in afterwards, in the constructor
// body.
struct ParametricRun {
  ParametricRun() { sheet.Setup.SpiceOptions.BuildDefaultOptions(); }
  int32_t lastPage = 9;  // the page's own index: the sheet opens on it
  TCSimulationSetup sheet{lastPage};
  vel::testing::ScriptedUiServices ui;
  // The last showing's controls, read by the checks after the sheet closed.
  std::optional<ScriptedSheetUser> user;
  // Paths in the order the page asked for them. The list is not cleared between showings, so a
  // test that calls Run twice has to clear it itself.
  std::vector<std::string> opened;

  // Returns kIdOk only when the edit returned true and the sheet accepted OK. A refused OK comes
  // back as Cancel, so it cannot pass for a stored page. The script in user refers to this call's
  // edit and must not be used after Run returns.
  int Run(const std::function<bool(TCParameterSetup&)>& edit) {
    // Takes the place of opening an editor: the path is noted and success reported, so the file
    // buttons can be tested without a window.
    sheet.Parameter.OpenDocument = [this](const std::string& path) {
      opened.push_back(path);
      return true;
    };
    user.emplace([&](TCSimulationSetup& s) {
      if (!edit(s.Parameter)) return TCSimulationSetup::kIdCancel;
      return s.PressOk() ? TCSimulationSetup::kIdOk : TCSimulationSetup::kIdCancel;
    });
    return sheet.DoModal();
  }
  TCParametricSetupData& Stored() { return sheet.Setup.Parametric; }
};

// The count as the user reads it. NumRuns gives the number behind it, and the two are checked
// separately because large counts are formatted.
std::string NumRunsShown(TCParameterSetup& page) {
  return Ctl(page).GetText(TCParameterSetup::kNumRuns);
}

// R1 runs from 1 to 10 in steps of 1, which is 10 points; the file sweep does not change the
// product, and C1 is disabled, so the count is 10. Enabling C1, with 3 points from 1 to 3, makes
// it 10 times 3, or 30. With every sweep off the count is 0, not the 1 that an empty product would
// give.
TEST(ParametricPage, CalculateMultipliesThePointsOfEnabledSweeps) {
  ParametricRun run;
  run.Stored().Entries = {SweptEntry("R1", 1, 10, 1, TCSweepData::kLinear, 1),
                          SweptEntry("R2", 0, 0, 1, TCSweepData::kFile, 1),
                          SweptEntry("C1", 1, 3, 1, TCSweepData::kLinear, 0)};
  ASSERT_EQ(run.Run([](TCParameterSetup& page) {
    EXPECT_EQ(page.NumRuns(), 10.0) << "the file sweep has no points of its own";
    EXPECT_EQ(NumRunsShown(page), "10");
    // Enabling acts on the component shown, so C1 has to be chosen, and the command sent, before
    // the box is clicked.
    Choose(Ctl(page), TCParameterSetup::kComponent, 2);
    page.OnCommand(TCParameterSetup::kComponent);
    ClickControl(page, TCParameterSetup::kEnableParameter);
    page.OnCommand(TCParameterSetup::kCalculate);
    EXPECT_EQ(page.NumRuns(), 30.0) << "a third sweep of 3 points";
    page.OnCommand(TCParameterSetup::kClearAll);
    EXPECT_EQ(page.NumRuns(), 0.0);
    page.OnCommand(TCParameterSetup::kCalculate);
    EXPECT_EQ(page.NumRuns(), 0.0) << "no enabled sweep";
    return true;
  }), TCSimulationSetup::kIdOk);
  // Clear All acts on the entries' enable marks and not just on the count, and OK stores that.
  EXPECT_EQ(run.Stored().CountEnabled(), 0);
}

// Each sweep has 10000 points, so the product is 10000 cubed, or 1e12. A 32-bit int ends near
// 2.1e9, which is why the count is held as a double; a double holds 1e12 exactly, so the first
// check can compare for equality.
TEST(ParametricPage, ThreeLongSweepsCountPastAnyInt) {
  ParametricRun run;
  for (const char* name : {"R1", "R2", "R3"}) {
    run.Stored().Entries.push_back(SweptEntry(name, 1, 10000, 1, TCSweepData::kLinear, 1));
  }
  ASSERT_EQ(run.Run([](TCParameterSetup& page) {
    EXPECT_EQ(page.NumRuns(), 1e12);
    double shown = 0.0;
    std::string text = NumRunsShown(page);
    // The shown text is read back into a number, so the test does not depend on how the count is
    // spelled.
    EXPECT_TRUE(DDX_SpiceValue(true, text, shown)) << text;
    EXPECT_DOUBLE_EQ(shown, 1e12) << "an engineering value: " << text;
    return true;
  }), TCSimulationSetup::kIdOk);
}

// W is accepted without a message, while ws is refused for this nmos set. After the refusal the
// entry keeps W and its index 1, the last choice that was accepted, rather than going back to VTO.
TEST(ParametricPage, ParameterChoiceTakesSizesAlwaysAndOthersOnlyWhenTheModelDoes) {
  ParametricRun run;
  TCSpiceParameters mos;
  mos.identity.name = "N1";
  mos.identity.modelType = "nmos";
  mos.items = {TCNameValueData("VTO", 0.7), TCNameValueData("W", 1e-6), TCNameValueData("ws", 1.0)};
  TCSelectParameter entry = SweptEntry("M1", 1, 2, 1, TCSweepData::kLinear, 0);
  // The entry holds a pointer to the local set, so mos has to stay alive until the showing and the
  // checks are over.
  entry.ParameterSet = &mos;
  entry.ParameterName = "VTO";
  run.Stored().Entries = {entry};
  ASSERT_EQ(run.Run([&](TCParameterSetup& page) {
    EXPECT_EQ(Items(Ctl(page), TCParameterSetup::kParameter),
              (std::vector<std::string>{"VTO", "W", "ws"}));
    Choose(Ctl(page), TCParameterSetup::kParameter, 1);
    page.OnCommand(TCParameterSetup::kParameter);
    EXPECT_TRUE(run.ui.messages.empty()) << "W is a size: always swept";
    Choose(Ctl(page), TCParameterSetup::kParameter, 2);
    page.OnCommand(TCParameterSetup::kParameter);
    return true;
  }), TCSimulationSetup::kIdOk);
  // Exactly one message: the refused ws gives it, and neither loading the page nor choosing W adds
  // another.
  ASSERT_EQ(run.ui.messages.size(), 1u);
  EXPECT_EQ(run.ui.messages[0].text, "Sorry chum, You ain't allowed to sweep that parameter");
  const TCSelectParameter& stored = run.Stored().Entries.at(0);
  EXPECT_EQ(stored.ParameterName, "W") << "the refused choice is not taken";
  EXPECT_EQ(stored.ParameterIndex, 1);
  EXPECT_EQ(run.Stored().ModelName, "N1");
}

// The start typed while R1 is shown must go to R1, although the component list already stands on
// R2 when the page hears of the change. The page therefore has to remember which entry it shows
// and store into that one before loading the next. R1 ends with start 2, and R2 keeps its 5.
TEST(ParametricPage, AnEditGoesToTheEntryShownWhenItWasTyped) {
  ParametricRun run;
  run.Stored().Entries = {SweptEntry("R1", 1, 10, 1, TCSweepData::kLinear, 0),
                          SweptEntry("R2", 5, 50, 5, TCSweepData::kLinear, 0)};
  ASSERT_EQ(run.Run([](TCParameterSetup& page) {
    Ctl(page).SetText(TCParameterSetup::kStart, "2");
    Choose(Ctl(page), TCParameterSetup::kComponent, 1);
    page.OnCommand(TCParameterSetup::kComponent);
    EXPECT_EQ(Ctl(page).GetText(TCParameterSetup::kStart), "5") << "R2's own start shown";
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.Stored().Entries[0].Sweep.Start, 2.0);
  EXPECT_EQ(run.Stored().Entries[1].Sweep.Start, 5.0);
  // The record also follows the last entry shown: its component name and sweep target are those of
  // R2, not of the entry that was edited.
  EXPECT_EQ(run.Stored().ComponentName, "R2");
  EXPECT_EQ(run.Stored().Sweep.SweepTarget, 5) << "a range sweep";
}

// The colon in "R1:X1" marks the part as lying inside a sub-circuit. Showing it once disables the
// enable box, and choosing plain R2 afterwards does not bring the box back.
TEST(ParametricPage, APartInsideASubCircuitCannotEnableRuns) {
  ParametricRun run;
  run.Stored().Entries = {SweptEntry("R1:X1", 1, 10, 1, TCSweepData::kLinear, 0),
                          SweptEntry("R2", 1, 10, 1, TCSweepData::kLinear, 0)};
  // Names the stored component, so the page opens on the part inside the sub-circuit.
  run.Stored().ComponentName = "R1:X1";
  ASSERT_EQ(run.Run([](TCParameterSetup& page) {
    EXPECT_FALSE(Ctl(page).IsEnabled(TCParameterSetup::kEnableRuns));
    Choose(Ctl(page), TCParameterSetup::kComponent, 1);
    page.OnCommand(TCParameterSetup::kComponent);
    EXPECT_FALSE(Ctl(page).IsEnabled(TCParameterSetup::kEnableRuns))
        << "for the rest of the page's life";
    return true;
  }), TCSimulationSetup::kIdOk);
}

TEST(ParametricPage, AStoredSelectionPastTheEntriesShowsTheFirstAndNoEntriesShowNothing) {
  {
    ParametricRun run;
    run.Stored().Entries = {SweptEntry("R1", 3, 30, 3, TCSweepData::kLinear, 0)};
    // Only index 0 exists, so 4 points past the entries. The page shows R1, and OK writes 0 over
    // the stale index.
    run.Stored().SelectedIndex = 4;
    ASSERT_EQ(run.Run([](TCParameterSetup& page) {
      EXPECT_EQ(Ctl(page).GetListSelection(TCParameterSetup::kComponent), 0);
      EXPECT_EQ(Ctl(page).GetText(TCParameterSetup::kComponent), "R1");
      EXPECT_EQ(Ctl(page).GetText(TCParameterSetup::kStart), "3") << "the first entry shown";
      return true;
    }), TCSimulationSetup::kIdOk);
    EXPECT_EQ(run.Stored().SelectedIndex, 0);
  }
  {
    ParametricRun run;
    // No entries at all, yet a stored index of 2: the page must not index the empty list, and OK
    // must still go through.
    run.Stored().SelectedIndex = 2;
    ASSERT_EQ(run.Run([](TCParameterSetup& page) {
      EXPECT_TRUE(Items(Ctl(page), TCParameterSetup::kComponent).empty());
      EXPECT_EQ(page.NumRuns(), 0.0);
      return true;
    }), TCSimulationSetup::kIdOk);
  }
}

// With a file sweep the re-run file name can be edited, while the component cannot be chosen
// because the file names the parts. Blanks and tabs on both sides of the name are cut off when the
// page is left, and the stored target is 3, where a range sweep gives 5.
TEST(ParametricPage, LeavingStoresTheReRunFileTrimmedAndTheFileTarget) {
  ParametricRun run;
  run.Stored().Entries = {SweptEntry("R1", 1, 10, 1, TCSweepData::kFile, 1)};
  ASSERT_EQ(run.Run([](TCParameterSetup& page) {
    EXPECT_FALSE(Ctl(page).IsReadOnly(TCParameterSetup::kReRunFile)) << "a file sweep";
    EXPECT_FALSE(Ctl(page).IsEnabled(TCParameterSetup::kComponent));
    Ctl(page).SetText(TCParameterSetup::kReRunFile, "  runs.rrn \t");
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.Stored().ReRunFileName, "runs.rrn");
  EXPECT_EQ(run.Stored().Sweep.SweepTarget, 3);
  EXPECT_EQ(run.Stored().Entries[0].Sweep.Kind, TCSweepData::kFile);
}

// The generator file takes the name of the re-run file with .rrg in place of .rrn, so "sweep.rrn"
// leads to "sweep.rrg" in the same folder. Only a file that does not exist is created, and it is
// created empty.
TEST(ParametricPage, EditButtonsCreateTheFileEmptyBesideTheNameAndOpenIt) {
  vel::testing::TempFolder folder;
  ParametricRun run;
  run.Stored().Entries = {SweptEntry("R1", 1, 10, 1, TCSweepData::kLinear, 0)};
  run.Stored().ReRunFileName = folder.File("sweep.rrn");
  // Given contents, so that emptying an existing file on Edit would be noticed.
  vel::testing::WriteFileBytes(folder.File("sweep.rrn"), "R1 1k\r\n");
  ASSERT_EQ(run.Run([](TCParameterSetup& page) {
    page.OnCommand(TCParameterSetup::kEditRRG);
    page.OnCommand(TCParameterSetup::kEditRRN);
    EXPECT_TRUE(Ctl(page).IsEnabled(TCParameterSetup::kGenerateRRN));
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_TRUE(run.ui.messages.empty());
  EXPECT_EQ(run.opened, (std::vector<std::string>{folder.File("sweep.rrg"), folder.File("sweep.rrn")}));
  EXPECT_TRUE(FileExists(folder.File("sweep.rrg")));
  EXPECT_EQ(vel::testing::ReadFileBytes(folder.File("sweep.rrg")), "");
  EXPECT_EQ(vel::testing::ReadFileBytes(folder.File("sweep.rrn")), "R1 1k\r\n") << "kept as it was";
}

// The folder "gone" is never made, so the generator file cannot be created in it. The message
// gives the full .rrg path that was tried, and since there is no file the open request must not be
// sent.
TEST(ParametricPage, AFileThatCannotBeCreatedIsReportedAndNotOpened) {
  vel::testing::TempFolder folder;
  ParametricRun run;
  run.Stored().Entries = {SweptEntry("R1", 1, 10, 1, TCSweepData::kLinear, 0)};
  // Joined with a plain slash, the same way as in the expected message, because the two texts are
  // compared exactly.
  const std::string missingFolder = folder.File("gone") + "/sweep.rrn";
  run.Stored().ReRunFileName = missingFolder;
  ASSERT_EQ(run.Run([](TCParameterSetup& page) {
    page.OnCommand(TCParameterSetup::kEditRRG);
    return true;
  }), TCSimulationSetup::kIdOk);
  ASSERT_EQ(run.ui.messages.size(), 1u);
  EXPECT_EQ(run.ui.messages[0].text, "Unable to create file " + folder.File("gone") + "/sweep.rrg");
  EXPECT_TRUE(run.opened.empty());
}

// An empty name with an extension added would be ".rrg" or ".rrn" in the working folder, so the
// buttons have to stop before they build a path.
TEST(ParametricPage, WithoutAReRunFileNameTheEditButtonsDoNothing) {
  ParametricRun run;
  run.Stored().Entries = {SweptEntry("R1", 1, 10, 1, TCSweepData::kLinear, 0)};
  // Such files may already lie in the working folder, so their state before and after is compared
  // instead of expecting none.
  const bool before = FileExists(".rrg") || FileExists(".rrn");
  ASSERT_EQ(run.Run([](TCParameterSetup& page) {
    page.OnCommand(TCParameterSetup::kEditRRG);
    page.OnCommand(TCParameterSetup::kEditRRN);
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_TRUE(run.opened.empty());
  EXPECT_TRUE(run.ui.messages.empty());
  EXPECT_EQ(FileExists(".rrg") || FileExists(".rrn"), before) << "nothing made in the working folder";
}

// The answer to the file dialog is queued before the page asks for it. The chosen path shows in
// the edit at once and reaches the record only through OK.
TEST(ParametricPage, BrowseTakesTheChosenFile) {
  ParametricRun run;
  run.Stored().Entries = {SweptEntry("R1", 1, 10, 1, TCSweepData::kFile, 0)};
  run.ui.QueueFileChoice(std::string("/data/chosen.rrn"));
  ASSERT_EQ(run.Run([](TCParameterSetup& page) {
    page.OnCommand(TCParameterSetup::kBrowse);
    EXPECT_EQ(Ctl(page).GetText(TCParameterSetup::kReRunFile), "/data/chosen.rrn");
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.Stored().ReRunFileName, "/data/chosen.rrn");
}

// An entry whose parameter cannot be shown (a set with no parameters, a
// stored index past the set) keeps its component selected: the fields show
// its sweep, and an edit and leaving the page go to it, never to entry 0.
TEST(ParametricPage, AnEntryWithoutAShownParameterKeepsItsSelectionAndItsEdits) {
  // Both sets are pointed to by the entries below, so they are declared outside the loop and
  // outlive each showing.
  TCSpiceParameters noParameters;
  noParameters.identity.name = "E";
  TCSpiceParameters oneParameter;
  oneParameter.identity.name = "F";
  oneParameter.items.emplace_back("BF", 100.0);
  struct Case {
    const char* name;
    TCSpiceParameters* set;
    int32_t parameterIndex;
  };
  // Two ways to have no parameter to show: a set without items, and index 3 in a set that holds a
  // single one.
  const Case cases[] = {{"empty set", &noParameters, 0}, {"index past the set", &oneParameter, 3}};
  for (const Case& c : cases) {
    ParametricRun run;
    // Q2's sweep of 5 to 50 shares no value with R1's 1 to 10, so a value that lands in the wrong
    // entry can be recognised.
    TCSelectParameter q2 = SweptEntry("Q2", 5, 50, 5, TCSweepData::kLinear, 0);
    q2.ParameterSet = c.set;
    q2.ParameterIndex = c.parameterIndex;
    run.Stored().Entries = {SweptEntry("R1", 1, 10, 1, TCSweepData::kLinear, 0), q2};
    ASSERT_EQ(run.Run([&](TCParameterSetup& page) {
      Choose(Ctl(page), TCParameterSetup::kComponent, 1);
      page.OnCommand(TCParameterSetup::kComponent);
      EXPECT_EQ(Ctl(page).GetListSelection(TCParameterSetup::kComponent), 1) << c.name;
      EXPECT_EQ(Ctl(page).GetText(TCParameterSetup::kStart), "5") << c.name;
      // Nothing is clicked after this edit, so it is OK that has to store it, and into entry 1.
      // Falling back to entry 0 would give R1 the start 7 and Q2's stop of 50.
      Ctl(page).SetText(TCParameterSetup::kStart, "7");
      return true;
    }), TCSimulationSetup::kIdOk) << c.name;
    const std::vector<TCSelectParameter>& entries = run.Stored().Entries;
    EXPECT_EQ(entries[0].Sweep.Start, 1.0) << c.name << ": R1's sweep stays";
    EXPECT_EQ(entries[0].Sweep.Stop, 10.0) << c.name;
    EXPECT_EQ(entries[1].Sweep.Start, 7.0) << c.name;
    EXPECT_EQ(entries[1].Sweep.Stop, 50.0) << c.name;
    EXPECT_EQ(run.Stored().SelectedIndex, 1) << c.name;
  }
}

// Where the component list has "NONE", a parameter that cannot be shown
// selects it, as the page always did.
TEST(ParametricPage, AnEntryWithoutAShownParameterSelectsNoneWhereListed) {
  TCSpiceParameters noParameters;
  ParametricRun run;
  TCSelectParameter q2 = SweptEntry("Q2", 5, 50, 5, TCSweepData::kLinear, 0);
  q2.ParameterSet = &noParameters;
  // "NONE" is at index 0, so the expected selection 0 means "NONE" was chosen although the record
  // names Q2 at index 1.
  run.Stored().Entries = {SweptEntry("NONE", 0, 0, 1, TCSweepData::kLinear, 0), q2};
  run.Stored().SelectedIndex = 1;
  run.Stored().ComponentName = "Q2";
  ASSERT_EQ(run.Run([](TCParameterSetup& page) {
    EXPECT_EQ(Ctl(page).GetListSelection(TCParameterSetup::kComponent), 0);
    // Only what the page shows is of interest here, so the sheet is cancelled and Cancel is the
    // expected result.
    return false;
  }), TCSimulationSetup::kIdCancel);
}

// The field states per sweep kind: as loaded, and after clicking a radio
// (Step then read-only for File and List).
TEST(ParametricPage, FieldStatesFollowTheSweepKind) {
  // The flags do not all point the same way: for the first four, true means read-only, while for
  // combos true means that the component and parameter lists are enabled.
  struct States {
    bool startStop, step, list, file, combos;
  };
  struct Case {
    int32_t kind;
    int radio;
    States loaded;
    States clicked;
  };
  // Read the first row as: start, stop and step can be edited, the list and the file name cannot,
  // and both combos are enabled. File and List differ between their two columns only in Step,
  // which can be edited after loading and is read-only after the radio was clicked.
  const Case cases[] = {
      {TCSweepData::kLinear, TCParameterSetup::kLinear, {false, false, true, true, true},
       {false, false, true, true, true}},
      {TCSweepData::kDecade, TCParameterSetup::kDecades, {false, false, true, true, true},
       {false, false, true, true, true}},
      {TCSweepData::kFile, TCParameterSetup::kFile, {true, false, true, false, false},
       {true, true, true, false, false}},
      {TCSweepData::kList, TCParameterSetup::kListKind, {true, false, false, true, true},
       {true, true, false, true, true}},
  };
  // Start and Stop share a flag, as do the two combos, so each pair must agree. The text names the
  // moment and the kind, since the same checks run twice for each case.
  const auto expectStates = [](TCParameterSetup& page, const States& want, const std::string& what) {
    vel::InMemoryControls& c = Ctl(page);
    EXPECT_EQ(c.IsReadOnly(TCParameterSetup::kStart), want.startStop) << what;
    EXPECT_EQ(c.IsReadOnly(TCParameterSetup::kStop), want.startStop) << what;
    EXPECT_EQ(c.IsReadOnly(TCParameterSetup::kStep), want.step) << what;
    EXPECT_EQ(c.IsReadOnly(TCParameterSetup::kList), want.list) << what;
    EXPECT_EQ(c.IsReadOnly(TCParameterSetup::kReRunFile), want.file) << what;
    EXPECT_EQ(c.IsEnabled(TCParameterSetup::kComponent), want.combos) << what;
    EXPECT_EQ(c.IsEnabled(TCParameterSetup::kParameter), want.combos) << what;
  };
  for (const Case& c : cases) {
    ParametricRun run;
    run.Stored().Entries = {SweptEntry("R1", 1, 10, 1, c.kind, 0)};
    // The kind is set in the entry and in the record's own sweep, so the page finds the same kind
    // wherever it looks when loading.
    run.Stored().Sweep.Kind = c.kind;
    ASSERT_EQ(run.Run([&](TCParameterSetup& page) {
      const std::string kind = std::to_string(c.kind);
      expectStates(page, c.loaded, "loaded, kind " + kind);
      // The user moves to the kind's radio from another one.
      page.OnCommand(c.kind == TCSweepData::kLinear ? TCParameterSetup::kListKind
                                                    : TCParameterSetup::kLinear);
      page.OnCommand(c.radio);
      expectStates(page, c.clicked, "clicked, kind " + kind);
      // The states are checked while the page is open, so nothing needs to be stored and the sheet
      // is cancelled.
      return false;
    }), TCSimulationSetup::kIdCancel);
  }
}

}  // namespace

// Generate is pressed three times in one showing. Without a generator file, and with a line that
// gives no values, it reports a message and opens nothing. The third generator gives R1 two values
// and C1 one, so 2 times 1 makes two runs; the file is written and opened without a further
// message.
TEST(ParametricPage, GenerateMakesTheReRunFileFromItsGeneratorOrSaysWhyNot) {
  vel::testing::TempFolder folder;
  ParametricRun run;
  run.Stored().Entries = {SweptEntry("R1", 1, 10, 1, TCSweepData::kLinear, 0)};
  run.Stored().ReRunFileName = folder.File("gen.rrn");
  ASSERT_EQ(run.Run([&folder](TCParameterSetup& page) {
    page.OnCommand(TCParameterSetup::kGenerateRRN);  // no generator file yet
    vel::testing::WriteFileBytes(folder.File("gen.rrg"), "R1 :\r\n");  // no values: no runs
    page.OnCommand(TCParameterSetup::kGenerateRRN);
    vel::testing::WriteFileBytes(folder.File("gen.rrg"), "R1 : 1k 2k\r\nC1 : 1n\r\n");
    page.OnCommand(TCParameterSetup::kGenerateRRN);
    return true;
  }), TCSimulationSetup::kIdOk);
  // Two messages and one opened file for three presses, so each press ended in exactly one of the
  // two outcomes.
  ASSERT_EQ(run.ui.messages.size(), 2u);
  EXPECT_EQ(run.ui.messages[0].text, "Unable to find the external reun file geneator file " + folder.File("gen.rrg"));
  EXPECT_EQ(run.ui.messages[1].text, "Unable to create the external ReRun rrn file from a .rrg generator file");
  EXPECT_EQ(run.opened, std::vector<std::string>{folder.File("gen.rrn")});
  // Each run is a block from .rerun to .rrend with CRLF line ends. The heading writes the value in
  // engineering form, "1K", while the row below it keeps "1k" as typed in the generator. Every run
  // lists all the parts, so C1 is repeated with its single value.
  EXPECT_EQ(vel::testing::ReadFileBytes(folder.File("gen.rrn")),
            ".rerun R1 R=1K; C1 C=1n\r\nR1 1k R \r\nC1 1n C \r\n.rrend\r\n"
            ".rerun R1 R=2K; C1 C=1n\r\nR1 2k R \r\nC1 1n C \r\n.rrend\r\n");
}

// A name stored on another system: backslashes, and letters in another case
// than the files on the disk. The generator checked is the one read, and
// the runs land beside it.
TEST(ParametricPage, GenerateReadsTheGeneratorItFoundUnderAStoredName) {
  vel::testing::TempFolder folder;
  ParametricRun run;
  run.Stored().Entries = {SweptEntry("R1", 1, 10, 1, TCSweepData::kLinear, 0)};
  vel::testing::WriteFileBytes(folder.File("Sweep.rrg"), "R1 : 1k 2k\r\n");
  std::string stored = folder.File("SWEEP.rrn");
  // The folder part is converted too, so the whole stored path has to be translated before
  // anything on the disk can be found.
  for (char& c : stored) c = c == '/' ? '\\' : c;
  run.Stored().ReRunFileName = stored;
  ASSERT_EQ(run.Run([](TCParameterSetup& page) {
    page.OnCommand(TCParameterSetup::kGenerateRRN);
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_TRUE(run.ui.messages.empty());
  // The open request carries the name exactly as stored, backslashes included, while the file
  // itself is written under the spelling found on the disk.
  EXPECT_EQ(run.opened, std::vector<std::string>{stored});
  // Read as "Sweep.rrn": the runs take their name from the generator that was found, not from the
  // letters of the stored name. Two values for one part give two runs.
  EXPECT_EQ(vel::testing::ReadFileBytes(folder.File("Sweep.rrn")),
            ".rerun R1 R=1K\r\nR1 1k R \r\n.rrend\r\n.rerun R1 R=2K\r\nR1 2k R \r\n.rrend\r\n");
  // Without the generator the message names the file that was looked for.
  std::filesystem::remove(folder.File("Sweep.rrg"));
  // The first showing left one path here, and without clearing it the check for no opened file
  // would fail.
  run.opened.clear();
  ASSERT_EQ(run.Run([](TCParameterSetup& page) {
    page.OnCommand(TCParameterSetup::kGenerateRRN);
    return true;
  }), TCSimulationSetup::kIdOk);
  ASSERT_EQ(run.ui.messages.size(), 1u);
  // With no file on the disk to take the spelling from, the message keeps the stored capitals, but
  // with forward slashes and the .rrg extension.
  EXPECT_EQ(run.ui.messages[0].text,
            "Unable to find the external reun file geneator file " + folder.File("SWEEP.rrg"));
  EXPECT_TRUE(run.opened.empty());
}
