// The "Program Options" sheet on in-memory controls: every switch reaches
// its field, the fields without controls pass through, the engine path
// round trip, the checks on the engine file, "&Save Now", the page the
// sheet opens on, and the missing-engine question's Yes opening the sheet.
#include "app/program_options_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/settings/program_settings.h"
#include "foundation/data_folders.h"
#include "platform/property_sheet.h"
#include "simulation/run/engine_location.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using vel::InMemorySheetRun;
using vel::TCProgramOptionsMasterSheet;
using vel::TCPropertySheet;
using Engine = vel::TCProgramOptionsPages2;

namespace {

// The tests script a modal sheet that has no window. Run queues a script, DoModal hands the sheet
// to it, and the script works the pages' in-memory controls; the result code and the sheet's
// Options are then compared with what went in. Scripts, message answers and file choices have to
// be queued before the call that uses them. The first fixture works on its own `live` options,
// while the second goes through the program's global settings and a settings file in a temporary
// folder. The page last shown lives in the global data, so it carries over from one sheet to the
// next.
constexpr size_t kGeneralPage = 0;
constexpr size_t kEnginePage = 1;

// A reference into the global data, so the same function serves to reset the value and to read
// what a sheet stored.
int32_t& LastOptionsPage() {
  return GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastProgramOptionsPage];
}

// An executable file in `folder`.
std::string MakeProgramFile(const vel::testing::TempFolder& folder, const std::string& name) {
  const std::string path = folder.File(name);
  vel::testing::WriteFileBytes(path, "#!/bin/sh\nexit 0\n");
  // The execute permission is what separates this file from a plain one: without it Browse answers
  // with kEngineNotExecutable, as it does for notes.txt below.
  fs::permissions(path, fs::perms::owner_all);
  return path;
}

class ProgramOptionsSheetTest : public ::testing::Test {
 protected:
  // The page last shown outlives the fixture, so it is reset on the way in and on the way out.
  // Otherwise a test that ended on the engine page would make the next sheet open there, and
  // scripts that expect the general page first would fail.
  ProgramOptionsSheetTest() { LastOptionsPage() = 0; }
  ~ProgramOptionsSheetTest() override { LastOptionsPage() = 0; }

  std::unique_ptr<TCProgramOptionsMasterSheet> MakeSheet() {
    vel::ProgramOptionsSurroundings around;
    // Records `live` as it is at the moment of the call. That lets a test see whether the pages
    // had already been put into the live options when the save ran, and how often it ran.
    around.saveSettings = [this] {
      savedGenerals.push_back(live.General);
      savedEngines.push_back(live.Engine);
      return true;
    };
    // The sheet gets a pointer to the fixture's member, so the fixture has to outlive the sheet;
    // Run keeps the sheet in a local for that reason.
    around.liveOptions = &live;
    around.programFolder = "/opt/velmoranth/bin/";
    around.dataFolder = "/home/user/data/";
    // The name the engine checks compare with. The tests offer it in other letter cases and with
    // .EXE added.
    around.programFileName = "velmoranth";
    auto sheet = std::make_unique<TCProgramOptionsMasterSheet>(std::move(around));
    // The sheet starts from `live` as it stands when Run is called, so a test sets up `live`
    // first.
    sheet->Options = live;
    return sheet;
  }

  // Runs `script` in a sheet on `live` and answers the sheet's result; the
  // sheet's options afterwards in `after`.
  int Run(const std::function<void(InMemorySheetRun&)>& script, TCProgramOptions* after = nullptr) {
    auto sheet = MakeSheet();
    // Queued before DoModal, which runs it. The captures by reference hold because DoModal returns
    // before these locals go away.
    ui_.QueueSheet([&](TCPropertySheet& s) {
      InMemorySheetRun run(s);
      // This lambda returns a value, so gtest's ASSERT macros cannot be used in it. The scripts
      // return nothing and may use them; a failed ASSERT leaves the script alone, and the sheet is
      // still ended below.
      EXPECT_TRUE(run.Open());
      script(run);
      // Scripts that just look at the sheet return without pressing a button. Cancel then ends it,
      // so the result is kIdCancel in that case.
      if (!s.IsEnded()) s.PressCancel();
      return s.GetResult();
    });
    const int result = sheet->DoModal();
    if (after != nullptr) *after = sheet->Options;
    return result;
  }

  // Both the options a sheet starts from and the target that "&Save Now" writes to.
  TCProgramOptions live;
  // One entry for each save, pushed together with savedEngines, so the same index in both lists
  // belongs to the same save.
  std::vector<TCProgramOptionsGeneral> savedGenerals;
  std::vector<TCSpiceEngineOptions> savedEngines;
  vel::testing::TempFolder folder_;
  vel::testing::ScriptedUiServices ui_;
};

// Each row flips one switch in a fresh sheet and then compares the whole options structure. A
// switch wired to a neighbour's field fails twice over: its own field is unchanged and the other
// one is not. The same comparison covers the fields that have no control.
TEST_F(ProgramOptionsSheetTest, EverySwitchReachesItsOwnFieldAndTheOthersPassThrough) {
  using G = TCProgramOptionsGeneral;
  // The pointer to member lets one loop read the field in `live` and write it in the expected
  // copy.
  struct Row {
    int control;
    int32_t G::*field;
  };
  // 1357 is among them although the page shows it disabled: the in-memory control can still be
  // set, and its state has to reach the field on OK. The radio pair 1479 and 1480 is left out,
  // since two controls share one field there; it has its own test.
  const Row general[] = {
      {1149, &G::SaveWorkspaceOnExit}, {1150, &G::LoadLastWorkspace},   {1151, &G::PromptSaveModels},
      {1153, &G::PromptSaveSymbols},   {1157, &G::PromptSaveCircuits},  {1154, &G::SaveModelsOnExit},
      {1155, &G::SaveSymbolsOnExit},   {1156, &G::SaveCircuitsOnExit},  {1280, &G::AutoDisplayGraphs},
      {1355, &G::GroundFloatingAnalogInputs}, {1356, &G::GroundFloatingAnalogOutputs},
      {1357, &G::TieFloatingDigitalInputs},   {1475, &G::AlwaysUseGraphDefaults},
      {1468, &G::AutoUpdateMathData},  {1510, &G::CheckSources},        {1358, &G::LoadLastOutputData},
      {1371, &G::FlatNetlist},         {1467, &G::InterpolatedPoints},  {1474, &G::AddSubcktCurrentSources},
      {1469, &G::FlattenNestedSubckts}, {1470, &G::LockGraphSize},
  };
  using E = TCSpiceEngineOptions;
  // Kept apart from the general table because these fields belong to another structure and their
  // controls to the second page.
  const std::pair<int, int32_t E::*> engine[] = {
      {Engine::kUseDefaultCommandLine, &E::UseDefaultCommandLine}, {Engine::kRunMinimised, &E::RunMinimised},
      {Engine::kSpice3Compatible, &E::Spice3Compatible},           {Engine::kBeepWhenFinished, &E::BeepWhenFinished},
      {Engine::kShowLoadingMeter, &E::ShowLoadingMeter},           {Engine::kShowStatusWindow, &E::ShowStatusWindow},
  };
  // Fields without a control hold values no control could give them.
  live.General.SpareA = 7;
  live.General.SpareB = 8;
  live.General.SpareF = 9;
  live.General.SpareG = 24;
  live.General.SpareH = 25;
  live.General.SpareText = "kept";
  for (const Row& row : general) {
    SCOPED_TRACE(row.control);
    // Taken as zero or nonzero. A field at 0 must show an unchecked box, which is then checked and
    // comes back as 1; a nonzero field must show a checked box and comes back as 0.
    const int32_t before = live.General.*(row.field);
    TCProgramOptions after;
    ASSERT_EQ(Run([&](InMemorySheetRun& run) {
                // Checks the way from field to control before the flip; the comparison after OK
                // checks the way back.
                EXPECT_EQ(run.Controls(kGeneralPage).GetCheck(row.control), before != 0);
                run.Controls(kGeneralPage).SetCheck(row.control, before == 0);
                EXPECT_TRUE(run.Sheet().PressOk());
              }, &after),
              vel::kIdOk);
    TCProgramOptions expected = live;
    // Everything but the flipped field is expected to equal `live`, the spare values 7, 8, 9, 24
    // and 25 and the text "kept" included.
    expected.General.*(row.field) = before == 0 ? 1 : 0;
    EXPECT_EQ(after, expected);
  }
  for (const auto& [control, field] : engine) {
    SCOPED_TRACE(control);
    const int32_t before = live.Engine.*field;
    TCProgramOptions after;
    ASSERT_EQ(Run([&](InMemorySheetRun& run) {
                // The first row comes here from the general page. OK then records the engine page
                // as last shown, so later sheets already open on it, and SetActivePage has to
                // succeed for the active page too.
                ASSERT_TRUE(run.Sheet().SetActivePage(kEnginePage));
                EXPECT_EQ(run.Controls(kEnginePage).GetCheck(control), before != 0);
                run.Controls(kEnginePage).SetCheck(control, before == 0);
                EXPECT_TRUE(run.Sheet().PressOk());
              }, &after),
              vel::kIdOk);
    TCProgramOptions expected = live;
    expected.Engine.*field = before == 0 ? 1 : 0;
    EXPECT_EQ(after, expected);
  }
}

// 1479 stands for mode 0 and 1480 for mode 1. The first run also relies on the default options
// showing 1479 as the chosen one.
TEST_F(ProgramOptionsSheetTest, TheX2CursorRadioPairStoresItsChoice) {
  TCProgramOptions after;
  Run([](InMemorySheetRun& run) {
    EXPECT_TRUE(run.Controls(kGeneralPage).GetCheck(1479));
    EXPECT_FALSE(run.Controls(kGeneralPage).GetCheck(1480));
    // Both halves of the pair are set by hand, so the test does not depend on the in-memory
    // controls clearing the other button.
    run.Controls(kGeneralPage).SetCheck(1479, false);
    run.Controls(kGeneralPage).SetCheck(1480, true);
    run.Sheet().PressOk();
  }, &after);
  EXPECT_EQ(after.General.X2CursorMode, 1);
  // The digital-input switch is shown but cannot be used.
  Run([](InMemorySheetRun& run) { EXPECT_FALSE(run.Controls(kGeneralPage).IsEnabled(1357)); });
}

// Edits both pages, with a page change in between, so an edit that was taken over when its page
// was left would show up in the options after Cancel.
TEST_F(ProgramOptionsSheetTest, CancelKeepsTheOptionsAsTheyWere) {
  TCProgramOptions after;
  EXPECT_EQ(Run([](InMemorySheetRun& run) {
              run.Controls(kGeneralPage).SetCheck(1149, false);
              ASSERT_TRUE(run.Sheet().SetActivePage(kEnginePage));
              run.Controls(kEnginePage).SetText(Engine::kEnginePath, "/elsewhere/xspice");
              run.Sheet().PressCancel();
            }, &after),
            vel::kIdCancel);
  EXPECT_EQ(after, live);
}

TEST_F(ProgramOptionsSheetTest, TheEnginePathAndCommandLineMakeTheRoundTrip) {
  // Blanks, quotes, a dollar, a semicolon and letters beyond ASCII.
  const std::string odd = "/home/ü ser/it's $HOME; x/xspice";
  live.Engine.EnginePath = "/usr/lib/velmoranth/xspice";
  // With the default command line in use the field is read-only, so the switch is turned off for a
  // command line to be typed.
  live.Engine.UseDefaultCommandLine = 0;
  TCProgramOptions after;
  Run([&](InMemorySheetRun& run) {
    ASSERT_TRUE(run.Sheet().SetActivePage(kEnginePage));
    vel::InMemoryControls& page = run.Controls(kEnginePage);
    EXPECT_EQ(page.GetText(Engine::kEnginePath), "/usr/lib/velmoranth/xspice");
    EXPECT_EQ(page.GetText(Engine::kProgramFolder), "/opt/velmoranth/bin/");
    EXPECT_EQ(page.GetText(Engine::kDataFolder), "/home/user/data/");
    EXPECT_TRUE(page.IsReadOnly(Engine::kProgramFolder));
    EXPECT_TRUE(page.IsReadOnly(Engine::kDataFolder));
    page.SetText(Engine::kEnginePath, odd);
    page.SetText(Engine::kCommandLine, "-b \"%s\"");
    // Puts text into a read-only display field, which a user could not do. The second sheet must
    // show the folder from the surroundings again, not this text.
    page.SetText(Engine::kProgramFolder, "typed over");
    run.Sheet().PressOk();
  }, &after);
  // The path has to come back character for character, with no quoting, trimming or escaping on
  // the way.
  EXPECT_EQ(after.Engine.EnginePath, odd);
  EXPECT_EQ(after.Engine.CommandLine, "-b \"%s\"");
  // The sheet shows again what it stored.
  live = after;
  Run([&](InMemorySheetRun& run) {
    ASSERT_TRUE(run.Sheet().SetActivePage(kEnginePage));
    EXPECT_EQ(run.Controls(kEnginePage).GetText(Engine::kEnginePath), odd);
    EXPECT_EQ(run.Controls(kEnginePage).GetText(Engine::kProgramFolder), "/opt/velmoranth/bin/");
  });
}

// Starts with the default command line in use, as in fresh options, so the field is read-only at
// first. Switching to and fro must change just the access to the field, not its words.
TEST_F(ProgramOptionsSheetTest, TheCommandLineIsReadOnlyWhileTheDefaultOneIsUsed) {
  live.Engine.CommandLine = "my words";
  TCProgramOptions after;
  Run([](InMemorySheetRun& run) {
    ASSERT_TRUE(run.Sheet().SetActivePage(kEnginePage));
    vel::InMemoryControls& page = run.Controls(kEnginePage);
    EXPECT_TRUE(page.IsReadOnly(Engine::kCommandLine));
    page.SetCheck(Engine::kUseDefaultCommandLine, false);
    // SetCheck changes the box's state and nothing more; Command delivers the click that makes the
    // page look at it. Without this call the field would stay read-only.
    run.Sheet().Command(Engine::kUseDefaultCommandLine);
    EXPECT_FALSE(page.IsReadOnly(Engine::kCommandLine));
    page.SetCheck(Engine::kUseDefaultCommandLine, true);
    run.Sheet().Command(Engine::kUseDefaultCommandLine);
    EXPECT_TRUE(page.IsReadOnly(Engine::kCommandLine));
    EXPECT_EQ(page.GetText(Engine::kCommandLine), "my words");
    // The words are stored on OK even while the default command line is in use, so they are there
    // when the user turns the switch off again.
    run.Sheet().PressOk();
  }, &after);
  EXPECT_EQ(after.Engine.CommandLine, "my words");
}

TEST_F(ProgramOptionsSheetTest, BrowseTakesARunnableFileAndRefusesTheProgramItself) {
  const std::string engine = MakeProgramFile(folder_, "XSPICE");
  // Differs from the program's name "velmoranth" in letter case, and lies in another folder than
  // programFolder. It is runnable, so the refusal comes from the name alone.
  const std::string itself = MakeProgramFile(folder_, "VelMoranth");
  // The same name with an .EXE ending has to be recognised as well.
  const std::string itselfExe = MakeProgramFile(folder_, "VELMORANTH.EXE");
  const std::string notRunnable = folder_.File("notes.txt");
  vel::testing::WriteFileBytes(notRunnable, "text");
  live.Engine.EnginePath = "/usr/lib/velmoranth/xspice";
  // One Browse click. `chosen` is nullopt for a cancelled chooser and an empty string for a
  // chooser that answered with no name; both leave the path alone without a message.
  struct Case {
    std::optional<std::string> chosen;
    std::string message;  // empty: none
    std::string pathAfter;
  };
  const Case cases[] = {
      {std::nullopt, "", live.Engine.EnginePath},
      {std::string(), "", live.Engine.EnginePath},
      {itself, vel::kEngineIsThisProgram, live.Engine.EnginePath},
      {itselfExe, vel::kEngineIsThisProgram, live.Engine.EnginePath},
      {notRunnable, vel::kEngineNotExecutable, live.Engine.EnginePath},
      {folder_.File("missing"), vel::kEngineNotExecutable, live.Engine.EnginePath},
      {engine, "", engine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.value_or("(cancel)"));
    // The scripted services last for the whole test, so the records of the case before are dropped
    // and the counts below stand for one click.
    ui_.messages.clear();
    ui_.fileChoosers.clear();
    ui_.QueueFileChoice(c.chosen);
    TCProgramOptions after;
    Run([&](InMemorySheetRun& run) {
      ASSERT_TRUE(run.Sheet().SetActivePage(kEnginePage));
      run.Sheet().Command(Engine::kBrowse);
      EXPECT_EQ(run.Controls(kEnginePage).GetText(Engine::kEnginePath), c.pathAfter);
      // Browse changes the text in the control; OK then shows that the options receive the same
      // path, old or new.
      run.Sheet().PressOk();
    }, &after);
    ASSERT_EQ(ui_.fileChoosers.size(), 1u);
    // The chooser starts from the path in the field, which is still the one in `live` when the
    // button is pressed.
    EXPECT_EQ(ui_.fileChoosers[0].initialPath, live.Engine.EnginePath);
    EXPECT_EQ(after.Engine.EnginePath, c.pathAfter);
    if (c.message.empty()) {
      EXPECT_TRUE(ui_.messages.empty());
    } else {
      ASSERT_EQ(ui_.messages.size(), 1u);
      EXPECT_EQ(ui_.messages[0].text, c.message);
    }
  }
}

// The check on typed text runs when the field loses the focus, not while the text changes, so each
// SetText is followed by KillFocus.
TEST_F(ProgramOptionsSheetTest, TypingTheProgramItselfAsEngineIsPutBack) {
  live.Engine.EnginePath = "/usr/lib/velmoranth/xspice";
  TCProgramOptions after;
  Run([](InMemorySheetRun& run) {
    ASSERT_TRUE(run.Sheet().SetActivePage(kEnginePage));
    vel::InMemoryControls& page = run.Controls(kEnginePage);
    // No such file is created here: the typed path is refused by its last part, "VELMORANTH",
    // compared without regard to letter case. The field then returns to the path it held before.
    page.SetText(Engine::kEnginePath, "/opt/VELMORANTH");
    run.Sheet().KillFocus(Engine::kEnginePath);
    EXPECT_EQ(page.GetText(Engine::kEnginePath), "/usr/lib/velmoranth/xspice");
    // Any other path is taken as typed, even one that is not there.
    page.SetText(Engine::kEnginePath, "/nowhere/engine");
    run.Sheet().KillFocus(Engine::kEnginePath);
    EXPECT_EQ(page.GetText(Engine::kEnginePath), "/nowhere/engine");
    run.Sheet().PressOk();
  }, &after);
  // Exactly one message for two edits, so the missing /nowhere/engine was accepted silently.
  // Browse, in contrast, refuses a file that is not there.
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, vel::kEngineIsThisProgram);
  EXPECT_EQ(after.Engine.EnginePath, "/nowhere/engine");
}

// The save has to gather both pages, the one without the button too. The engine page is edited
// first and left, then the general page is edited and the command sent from there.
TEST_F(ProgramOptionsSheetTest, SaveNowPutsBothPagesIntoTheLiveOptionsBeforeSaving) {
  TCProgramOptions after;
  EXPECT_EQ(Run([](InMemorySheetRun& run) {
              ASSERT_TRUE(run.Sheet().SetActivePage(kEnginePage));
              run.Controls(kEnginePage).SetCheck(Engine::kBeepWhenFinished, false);
              ASSERT_TRUE(run.Sheet().SetActivePage(kGeneralPage));
              run.Controls(kGeneralPage).SetCheck(1149, false);
              run.Sheet().Command(vel::TCProgramOptionsPages1::kSaveNow);
              // Saving does not end the sheet, so Cancel can still follow it and gives the sheet's
              // result.
              EXPECT_FALSE(run.Sheet().IsEnded());
              run.Sheet().PressCancel();
            }, &after),
            vel::kIdCancel);
  ASSERT_EQ(savedGenerals.size(), 1u);
  // These entries were taken inside the save callback. Zeros here prove that `live` was updated
  // before the save, which the checks on `live` further down could not tell.
  EXPECT_EQ(savedGenerals[0].SaveWorkspaceOnExit, 0);
  EXPECT_EQ(savedEngines[0].BeepWhenFinished, 0);
  // Cancel undoes nothing that was saved.
  EXPECT_EQ(live.General.SaveWorkspaceOnExit, 0);
  EXPECT_EQ(live.Engine.BeepWhenFinished, 0);
}

// The first sheet ends with OK, the second by the Cancel that Run presses for it. The page is
// remembered either way, unlike the options.
TEST_F(ProgramOptionsSheetTest, TheSheetOpensOnThePageLastShown) {
  Run([](InMemorySheetRun& run) {
    EXPECT_EQ(run.Sheet().GetActiveIndex(), kGeneralPage);
    ASSERT_TRUE(run.Sheet().SetActivePage(kEnginePage));
    run.Sheet().PressOk();
  });
  EXPECT_EQ(LastOptionsPage(), 1);
  Run([](InMemorySheetRun& run) {
    EXPECT_EQ(run.Sheet().GetActiveIndex(), kEnginePage);
    ASSERT_TRUE(run.Sheet().SetActivePage(kGeneralPage));
  });
  EXPECT_EQ(LastOptionsPage(), 0);
}

// Through the program's own settings and settings file.
class ProgramOptionsSettingsTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the data folders already point into the
  // temporary folder when the settings are loaded.
  ProgramOptionsSettingsTest() { LoadProgramSettings(); }
  ~ProgramOptionsSettingsTest() override {
    // The settings are global to the test program. Copying a freshly made object over them puts
    // the defaults back for the tests that follow.
    GetVelmoranthGlobalData().CopyAll(*std::make_unique<TCVelmoranthGlobalData>());
  }

  vel::testing::TempFolder temp_;
  // Its initializer uses temp_, so temp_ has to be declared first.
  vel::testing::ScopedDataFolders folders_{temp_.File("data"), {}};
  vel::testing::ScriptedUiServices ui_;
};

TEST_F(ProgramOptionsSettingsTest, SaveNowThenCancelLeavesTheOptionsInEffectAndOnDisk) {
  // A reference into the global settings, so the checks after the sheet see the values the program
  // itself would use.
  TCProgramOptions& options = GetVelmoranthGlobalData().ProgramOptions;
  // The switch must start on, or clearing it below would change nothing and the test would prove
  // nothing.
  ASSERT_EQ(options.General.LoadLastOutputData, 1);
  ui_.QueueSheet([](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    EXPECT_TRUE(run.Open());
    run.Controls(kGeneralPage).SetCheck(1358, false);
    sheet.Command(vel::TCProgramOptionsPages1::kSaveNow);
    sheet.PressCancel();
    return sheet.GetResult();
  });
  // The result is still kIdCancel: the save in between does not turn the sheet's end into an OK.
  EXPECT_EQ(vel::RunProgramOptions(0), vel::kIdCancel);
  EXPECT_EQ(ui_.sheetCaptions, std::vector<std::string>{"Program Options"});
  EXPECT_EQ(options.General.LoadLastOutputData, 0);
  // Read into a separate object, so the value can come from the file alone and not from the
  // settings in memory.
  auto reloaded = std::make_unique<TCVelmoranthGlobalData>();
  ASSERT_TRUE(reloaded->LoadFromFile(GetDefaultFolder() + "Velmoranth.qvi"));
  EXPECT_EQ(reloaded->ProgramOptions.General.LoadLastOutputData, 0);
}

// The path to the engine leads nowhere, so LocateEngineProgram asks. Yes runs the installed
// opener, the sheet comes up on the engine page, and OK stores the path typed there. The search
// then has to answer with the new path instead of giving up.
TEST_F(ProgramOptionsSettingsTest, YesToTheMissingEngineQuestionOpensTheEnginePage) {
  TCSpiceEngineOptions& engine = GetVelmoranthGlobalData().ProgramOptions.Engine;
  engine.EnginePath = temp_.File("moved away");
  const std::string found = MakeProgramFile(temp_, "xspice found");
  vel::InstallProgramOptionsSheet();
  // No page has the index 99, so the check below also fails if the sheet never opened.
  size_t pageShown = 99;
  ui_.QueueAnswer(vel::MessageAnswer::Yes);
  ui_.QueueSheet([&](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    EXPECT_TRUE(run.Open());
    pageShown = sheet.GetActiveIndex();
    // Writes to whichever page is active, so the path lands in the right field just when the sheet
    // really opened on the engine page.
    run.ActiveControls().SetText(Engine::kEnginePath, found);
    EXPECT_TRUE(sheet.PressOk());
    return sheet.GetResult();
  });
  std::vector<std::string> reported;
  const std::optional<std::string> located =
      vel::LocateEngineProgram([&](const char*, const std::string& text) { reported.push_back(text); });
  // The opener is shared by the whole program. It is taken out before the ASSERT below, which
  // would leave the test early and let later tests open a sheet they did not queue.
  vel::InstallProgramOptionsOpener({});
  EXPECT_EQ(pageShown, kEnginePage);
  ASSERT_TRUE(located.has_value());
  EXPECT_EQ(*located, found);
  EXPECT_EQ(engine.EnginePath, found);
  // A question that was settled must not be followed by a report that the engine is missing.
  EXPECT_TRUE(reported.empty());
}

}  // namespace
