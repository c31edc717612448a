// The "Parametric" page through the sheet with a scripted user: the run
// count, the parameter choice, where edits go, and the re-run file buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/file_helpers.h"
#include "foundation/spice_value.h"
#include "simulation/setup/simulation_setup.h"
#include "tests/simulation_setup/scripted_sheet_user.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace {

using vel::testing::ClickControl;
using vel::testing::ScriptedSheetUser;

TCSelectParameter SweptEntry(const std::string& name, double start, double stop, double step,
                             int32_t kind, int32_t enabled) {
  TCSelectParameter entry;
  entry.ComponentName = name;
  entry.Sweep = TCSweepData(start, stop, step, kind, enabled);
  return entry;
}

struct ParametricRun {
  ParametricRun() { sheet.Setup.SpiceOptions.BuildDefaultOptions(); }
  int32_t lastPage = 9;  // the page's own index: the sheet opens on it
  TCSimulationSetup sheet{lastPage};
  vel::testing::ScriptedUiServices ui;
  std::vector<std::string> opened;

  int Run(const std::function<bool(TCParameterSetup&)>& edit) {
    sheet.Parameter.OpenDocument = [this](const std::string& path) {
      opened.push_back(path);
      return true;
    };
    ScriptedSheetUser user([&](TCSimulationSetup& s) {
      if (!edit(s.Parameter)) return TCSimulationSetup::kIdCancel;
      return s.PressOK() ? TCSimulationSetup::kIdOk : TCSimulationSetup::kIdCancel;
    });
    return sheet.DoModal(user);
  }
  TCParametricSetupData& Stored() { return sheet.Setup.Parametric; }
};

std::string NumRunsShown(TCParameterSetup& page) {
  return page.Controls()[TCParameterSetup::kNumRuns].Text;
}

TEST(ParametricPage, CalculateMultipliesThePointsOfEnabledSweeps) {
  ParametricRun run;
  run.Stored().Entries = {SweptEntry("R1", 1, 10, 1, TCSweepData::kLinear, 1),
                          SweptEntry("R2", 0, 0, 1, TCSweepData::kFile, 1),
                          SweptEntry("C1", 1, 3, 1, TCSweepData::kLinear, 0)};
  ASSERT_EQ(run.Run([](TCParameterSetup& page) {
    EXPECT_EQ(page.NumRuns(), 10.0) << "the file sweep has no points of its own";
    EXPECT_EQ(NumRunsShown(page), "10");
    page.Controls().Choose(TCParameterSetup::kComponent, 2);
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
  EXPECT_EQ(run.Stored().CountEnabled(), 0);
}

TEST(ParametricPage, ThreeLongSweepsCountPastAnyInt) {
  ParametricRun run;
  for (const char* name : {"R1", "R2", "R3"}) {
    run.Stored().Entries.push_back(SweptEntry(name, 1, 10000, 1, TCSweepData::kLinear, 1));
  }
  ASSERT_EQ(run.Run([](TCParameterSetup& page) {
    EXPECT_EQ(page.NumRuns(), 1e12);
    double shown = 0.0;
    std::string text = NumRunsShown(page);
    EXPECT_TRUE(DDX_SpiceValue(true, text, shown)) << text;
    EXPECT_DOUBLE_EQ(shown, 1e12) << "an engineering value: " << text;
    return true;
  }), TCSimulationSetup::kIdOk);
}

TEST(ParametricPage, ParameterChoiceTakesSizesAlwaysAndOthersOnlyWhenTheModelDoes) {
  ParametricRun run;
  TCSpiceParameters mos;
  mos.identity.name = "N1";
  mos.identity.modelType = "nmos";
  mos.items = {TCNameValueData("VTO", 0.7), TCNameValueData("W", 1e-6), TCNameValueData("ws", 1.0)};
  TCSelectParameter entry = SweptEntry("M1", 1, 2, 1, TCSweepData::kLinear, 0);
  entry.ParameterSet = &mos;
  entry.ParameterName = "VTO";
  run.Stored().Entries = {entry};
  ASSERT_EQ(run.Run([&](TCParameterSetup& page) {
    EXPECT_EQ(page.Controls()[TCParameterSetup::kParameter].Items,
              (std::vector<std::string>{"VTO", "W", "ws"}));
    page.Controls().Choose(TCParameterSetup::kParameter, 1);
    page.OnCommand(TCParameterSetup::kParameter);
    EXPECT_TRUE(run.ui.messages.empty()) << "W is a size: always swept";
    page.Controls().Choose(TCParameterSetup::kParameter, 2);
    page.OnCommand(TCParameterSetup::kParameter);
    return true;
  }), TCSimulationSetup::kIdOk);
  ASSERT_EQ(run.ui.messages.size(), 1u);
  EXPECT_EQ(run.ui.messages[0].text, "Sorry chum, You ain't allowed to sweep that parameter");
  const TCSelectParameter& stored = run.Stored().Entries.at(0);
  EXPECT_EQ(stored.ParameterName, "W") << "the refused choice is not taken";
  EXPECT_EQ(stored.ParameterIndex, 1);
  EXPECT_EQ(run.Stored().ModelName, "N1");
}

TEST(ParametricPage, AnEditGoesToTheEntryShownWhenItWasTyped) {
  ParametricRun run;
  run.Stored().Entries = {SweptEntry("R1", 1, 10, 1, TCSweepData::kLinear, 0),
                          SweptEntry("R2", 5, 50, 5, TCSweepData::kLinear, 0)};
  ASSERT_EQ(run.Run([](TCParameterSetup& page) {
    page.Controls()[TCParameterSetup::kStart].Text = "2";
    page.Controls().Choose(TCParameterSetup::kComponent, 1);
    page.OnCommand(TCParameterSetup::kComponent);
    EXPECT_EQ(page.Controls()[TCParameterSetup::kStart].Text, "5") << "R2's own start shown";
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.Stored().Entries[0].Sweep.Start, 2.0);
  EXPECT_EQ(run.Stored().Entries[1].Sweep.Start, 5.0);
  EXPECT_EQ(run.Stored().ComponentName, "R2");
  EXPECT_EQ(run.Stored().Sweep.SweepTarget, 5) << "a range sweep";
}

TEST(ParametricPage, APartInsideASubCircuitCannotEnableRuns) {
  ParametricRun run;
  run.Stored().Entries = {SweptEntry("R1:X1", 1, 10, 1, TCSweepData::kLinear, 0),
                          SweptEntry("R2", 1, 10, 1, TCSweepData::kLinear, 0)};
  run.Stored().ComponentName = "R1:X1";
  ASSERT_EQ(run.Run([](TCParameterSetup& page) {
    EXPECT_FALSE(page.Controls()[TCParameterSetup::kEnableRuns].Enabled);
    page.Controls().Choose(TCParameterSetup::kComponent, 1);
    page.OnCommand(TCParameterSetup::kComponent);
    EXPECT_FALSE(page.Controls()[TCParameterSetup::kEnableRuns].Enabled)
        << "for the rest of the page's life";
    return true;
  }), TCSimulationSetup::kIdOk);
}

TEST(ParametricPage, AStoredSelectionPastTheEntriesShowsTheFirstAndNoEntriesShowNothing) {
  {
    ParametricRun run;
    run.Stored().Entries = {SweptEntry("R1", 3, 30, 3, TCSweepData::kLinear, 0)};
    run.Stored().SelectedIndex = 4;
    ASSERT_EQ(run.Run([](TCParameterSetup& page) {
      EXPECT_EQ(page.Controls()[TCParameterSetup::kComponent].Selection, 0);
      EXPECT_EQ(page.Controls()[TCParameterSetup::kComponent].Text, "R1");
      EXPECT_EQ(page.Controls()[TCParameterSetup::kStart].Text, "3") << "the first entry shown";
      return true;
    }), TCSimulationSetup::kIdOk);
    EXPECT_EQ(run.Stored().SelectedIndex, 0);
  }
  {
    ParametricRun run;
    run.Stored().SelectedIndex = 2;
    ASSERT_EQ(run.Run([](TCParameterSetup& page) {
      EXPECT_TRUE(page.Controls()[TCParameterSetup::kComponent].Items.empty());
      EXPECT_EQ(page.NumRuns(), 0.0);
      return true;
    }), TCSimulationSetup::kIdOk);
  }
}

TEST(ParametricPage, LeavingStoresTheReRunFileTrimmedAndTheFileTarget) {
  ParametricRun run;
  run.Stored().Entries = {SweptEntry("R1", 1, 10, 1, TCSweepData::kFile, 1)};
  ASSERT_EQ(run.Run([](TCParameterSetup& page) {
    EXPECT_FALSE(page.Controls()[TCParameterSetup::kReRunFile].ReadOnly) << "a file sweep";
    EXPECT_FALSE(page.Controls()[TCParameterSetup::kComponent].Enabled);
    page.Controls()[TCParameterSetup::kReRunFile].Text = "  runs.rrn \t";
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.Stored().ReRunFileName, "runs.rrn");
  EXPECT_EQ(run.Stored().Sweep.SweepTarget, 3);
  EXPECT_EQ(run.Stored().Entries[0].Sweep.Kind, TCSweepData::kFile);
}

TEST(ParametricPage, EditButtonsCreateTheFileEmptyBesideTheNameAndOpenIt) {
  vel::testing::TempFolder folder;
  ParametricRun run;
  run.Stored().Entries = {SweptEntry("R1", 1, 10, 1, TCSweepData::kLinear, 0)};
  run.Stored().ReRunFileName = folder.File("sweep.rrn");
  vel::testing::WriteFileBytes(folder.File("sweep.rrn"), "R1 1k\r\n");
  ASSERT_EQ(run.Run([](TCParameterSetup& page) {
    page.OnCommand(TCParameterSetup::kEditRRG);
    page.OnCommand(TCParameterSetup::kEditRRN);
    EXPECT_FALSE(page.Controls()[TCParameterSetup::kGenerateRRN].Enabled);
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_TRUE(run.ui.messages.empty());
  EXPECT_EQ(run.opened, (std::vector<std::string>{folder.File("sweep.rrg"), folder.File("sweep.rrn")}));
  EXPECT_TRUE(FileExists(folder.File("sweep.rrg")));
  EXPECT_EQ(vel::testing::ReadFileBytes(folder.File("sweep.rrg")), "");
  EXPECT_EQ(vel::testing::ReadFileBytes(folder.File("sweep.rrn")), "R1 1k\r\n") << "kept as it was";
}

TEST(ParametricPage, AFileThatCannotBeCreatedIsReportedAndNotOpened) {
  vel::testing::TempFolder folder;
  ParametricRun run;
  run.Stored().Entries = {SweptEntry("R1", 1, 10, 1, TCSweepData::kLinear, 0)};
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

TEST(ParametricPage, WithoutAReRunFileNameTheEditButtonsDoNothing) {
  ParametricRun run;
  run.Stored().Entries = {SweptEntry("R1", 1, 10, 1, TCSweepData::kLinear, 0)};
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

TEST(ParametricPage, BrowseTakesTheChosenFile) {
  ParametricRun run;
  run.Stored().Entries = {SweptEntry("R1", 1, 10, 1, TCSweepData::kFile, 0)};
  run.ui.QueueFileChoice(std::string("/data/chosen.rrn"));
  ASSERT_EQ(run.Run([](TCParameterSetup& page) {
    page.OnCommand(TCParameterSetup::kBrowse);
    EXPECT_EQ(page.Controls()[TCParameterSetup::kReRunFile].Text, "/data/chosen.rrn");
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.Stored().ReRunFileName, "/data/chosen.rrn");
}

}  // namespace
