// The probe switches, the PCB netlist, Find and Clear Messages through a
// real schematic view: Probe Mode's check mark and what a left press then
// carries, the test-point default the dialog sets, and both surviving the
// settings file.

#include <string>
#include <vector>

#include "dialogs/sheets/test_point_dialog.h"
#include "document/probe_settings.h"
#include "document/view_input_rules.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/page_drawing.h"
#include "schematic/schematic_manager.h"
#include "simulation/settings/program_settings_file.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/document_ui/schematic_view_fixture.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

namespace cmd = view_command;

class SchematicViewProbeCommandsTest : public SchematicViewTest {
 protected:
  void TearDown() override {
    GetVelmoranthGlobalData().Draw = savedDraw_;
    GetVelmoranthGlobalData().Config = savedConfig_;
    SetPageDrawSettings(savedPage_);
    TCSchematicManager::SetDefaultProbe(savedProbe_);
    SchematicViewTest::TearDown();
  }
  CommandState StateOf(int32_t id) {
    CommandState state;
    EXPECT_TRUE(a->OnUpdateCommand(id, state)) << id;
    return state;
  }
  static uint32_t LeftPressFlags() {
    MouseKeys keys;
    keys.left = true;
    return ComposeMouseFlags(keys, MouseAction::kDown, GetPageDrawSettings().probeMode != 0);
  }

 private:
  TCVelmoranthDrawData savedDraw_ = GetVelmoranthGlobalData().Draw;
  TCVelmoranthConfigData savedConfig_ = GetVelmoranthGlobalData().Config;
  PageDrawSettings savedPage_ = GetPageDrawSettings();
  TCTestPointData savedProbe_ = TCSchematicManager::DefaultProbe();
};

TEST_F(SchematicViewProbeCommandsTest, ProbeModeTogglesItsMarkAndWhatAPressCarries) {
  ASSERT_FALSE(StateOf(cmd::kProbeMode).checked);
  EXPECT_EQ(LeftPressFlags() & mouse_flag::kProbe, 0u);
  EXPECT_TRUE(a->OnCommand(cmd::kProbeMode));
  EXPECT_TRUE(StateOf(cmd::kProbeMode).checked);
  EXPECT_EQ(GetVelmoranthGlobalData().Draw.SpareInt1, 1);
  EXPECT_EQ(LeftPressFlags() & mouse_flag::kProbe, mouse_flag::kProbe) << "a plain press probes";
  EXPECT_TRUE(a->OnCommand(cmd::kProbeMode));
  EXPECT_FALSE(StateOf(cmd::kProbeMode).checked);
  EXPECT_EQ(LeftPressFlags() & mouse_flag::kProbe, 0u);
}

TEST_F(SchematicViewProbeCommandsTest, TheTestPointDefaultIsChosenAppliedAndSaved) {
  // The format names start-up gives the library.
  std::vector<std::string>& formats = GetVelmoranthDataBase().acDisplayFormats;
  const std::vector<std::string> savedFormats = formats;
  GetVelmoranthDataBase().SetACDisplayFormats();
  std::string designatorShown;
  ui.QueueSheet([&](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    if (!run.Open()) return kIdCancel;
    InMemoryControls& controls = run.ActiveControls();
    designatorShown = controls.GetText(TCTestPointPage::kDesignator);
    // It opens on the configured default: "Magnitude (DB) and Phase (Deg)".
    EXPECT_TRUE(controls.GetCheck(TCTestPointPage::kDbAndDegrees));
    controls.SetCheck(TCTestPointPage::kDbAndDegrees, false);
    controls.SetCheck(TCTestPointPage::kMagnitudeDb, true);
    return sheet.PressOk() ? kIdOk : kIdCancel;
  });
  TCVelmoranthGlobalData& settings = GetVelmoranthGlobalData();
  // The copy and the "set" flag start apart from what the choice gives, so
  // each write shows.
  settings.Config.TestPoint.value2 = 7;
  settings.Config.TestPoint.value6 = 0;
  EXPECT_TRUE(StateOf(cmd::kTestPointSetup).enabled);
  EXPECT_TRUE(a->OnCommand(cmd::kTestPointSetup));
  EXPECT_EQ(designatorShown, TCTestPointPage::kNoLabels) << "a marker without labels";
  EXPECT_EQ(settings.Config.TestPoint.value1, 1);
  EXPECT_EQ(settings.Config.TestPoint.value2, 1);
  EXPECT_EQ(settings.Config.TestPoint.value6, 1);
  EXPECT_EQ(TCSchematicManager::DefaultProbe().value1, 1) << "the next probe starts from it";

  // Cancel changes nothing.
  EXPECT_TRUE(a->OnCommand(cmd::kTestPointSetup));
  EXPECT_EQ(settings.Config.TestPoint.value1, 1);

  // Both switches go into the settings file and come back from it.
  ASSERT_TRUE(a->OnCommand(cmd::kProbeMode));
  TempFolder folder;
  ASSERT_TRUE(SaveProgramSettingsFile(settings, folder.Path().string() + "/"));
  TCVelmoranthGlobalData read;
  ASSERT_EQ(read.Draw.SpareInt1, 0);
  const SettingsLoadReport report = LoadProgramSettingsFile(read, folder.Path().string() + "/");
  ASSERT_EQ(report.outcome, SettingsLoadOutcome::Loaded);
  EXPECT_EQ(read.Draw.SpareInt1, 1);
  EXPECT_EQ(read.Config.TestPoint.value1, 1);
  EXPECT_EQ(read.Config.TestPoint.value2, 1);
  formats = savedFormats;
}

TEST_F(SchematicViewProbeCommandsTest, FindAndThePcbNetlistAreOffered) {
  for (int32_t id : {cmd::kFindOnSchematic, cmd::kPcbNetlist, cmd::kClearMessages, cmd::kProbeMode}) {
    EXPECT_TRUE(StateOf(id).enabled) << id;
  }
}

}  // namespace
}  // namespace vel::testing
