// The "Program Options" sheet on screen: both pages' forms carry every
// control the pages read, a click on "Use default command line" frees the
// "Command" edit at once, and OK takes what was clicked and typed.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/program_options_sheet.h"
#include "dialogs/ui/program_options_forms.h"
#include "platform/qt/qt_property_sheet.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/support/scripted_ui_services.h"

namespace vel {
namespace {

using EnginePage = TCProgramOptionsPages2;

// The page shown last is kept in the program-wide data, so it is zeroed both before and after a
// test; left alone, one test's page would decide where the next test's sheet opens.
class ProgramOptionsWidgetsTest : public ::testing::Test {
 protected:
  ProgramOptionsWidgetsTest() {
    RegisterProgramOptionsForms();
    LastPage() = 0;
  }
  ~ProgramOptionsWidgetsTest() override { LastPage() = 0; }
  // Gives a reference, so tests can set the remembered page by plain assignment.
  static int32_t& LastPage() {
    return GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastProgramOptionsPage];
  }
  // Finds a control by the id held in its object name, searching nested children of one tab page.
  // It returns null when no name matches, so callers check before using the result.
  static QWidget* Control(QtPropertySheetDialog& dialog, int page, int id) {
    for (QWidget* child : dialog.Tabs()->widget(page)->findChildren<QWidget*>()) {
      if (QtPageControls::IdOfName(child->objectName()) == id) return child;
    }
    return nullptr;
  }
  testing::ScriptedUiServices ui_;
};

TEST_F(ProgramOptionsWidgetsTest, TheFormsCarryEveryControlThePagesUse) {
  TCProgramOptionsMasterSheet sheet({});
  QtPropertySheetDialog dialog(sheet, nullptr);
  ASSERT_TRUE(dialog.Start());
  ASSERT_EQ(dialog.Tabs()->count(), 2);
  EXPECT_EQ(dialog.Tabs()->tabText(0), "General");
  EXPECT_EQ(dialog.Tabs()->tabText(1), "Spice Engine\\Program Folders");
  const int general[] = {1149, 1150, 1151, 1153, 1157, 1154, 1155, 1156, 1280, 1355, 1356, 1357,
                         1475, 1479, 1480, 1468, 1510, 1358, 1371, 1467, 1474, 1469, 1470, 1152};
  for (int id : general) EXPECT_NE(Control(dialog, 0, id), nullptr) << id;
  const int engine[] = {1264, 1340, 1341, 1342, 1343, 1344, 1261, 1262, 1260, 1581, 1582};
  dialog.Tabs()->setCurrentIndex(1);
  for (int id : engine) EXPECT_NE(Control(dialog, 1, id), nullptr) << id;
  dialog.reject();
}

TEST_F(ProgramOptionsWidgetsTest, ClicksAndTypingReachTheOptionsOnOk) {
  TCProgramOptionsMasterSheet sheet({});
  sheet.Options.Engine.CommandLine = "words";
  // Must be set before the sheet runs: the script then expects tab index 1 to be current as soon
  // as the dialog starts.
  LastPage() = 1;
  // Queued before DoModal, this script stands in for the user and works the real dialog over the
  // sheet it is handed.
  ui_.QueueSheet([](TCPropertySheet& shown) {
    QtPropertySheetDialog dialog(shown, nullptr);
    EXPECT_TRUE(dialog.Start());
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 1);
    auto* command = qobject_cast<QLineEdit*>(Control(dialog, 1, EnginePage::kCommandLine));
    auto* useDefault = qobject_cast<QAbstractButton*>(Control(dialog, 1, EnginePage::kUseDefaultCommandLine));
    auto* path = qobject_cast<QLineEdit*>(Control(dialog, 1, EnginePage::kEnginePath));
    // An ASSERT macro returns nothing, which a lambda returning a result cannot do, so a missing
    // control is reported by hand and the sheet is cancelled.
    if (!command || !useDefault || !path) {
      ADD_FAILURE() << "a control is missing";
      return kIdCancel;
    }
    // The edit starts read-only because the default command line is in use; one click must free it
    // without waiting for OK.
    EXPECT_TRUE(command->isReadOnly());
    QTest::mouseClick(useDefault, Qt::LeftButton);
    EXPECT_FALSE(command->isReadOnly());
    path->setText(QString::fromUtf8("/opt/my engines/xspice"));
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    return shown.GetResult();
  });
  EXPECT_EQ(sheet.DoModal(), kIdOk);
  EXPECT_EQ(sheet.Options.Engine.UseDefaultCommandLine, 0);
  EXPECT_EQ(sheet.Options.Engine.EnginePath, "/opt/my engines/xspice");
  // The words were never typed over, so freeing the edit and pressing OK must leave them as they
  // were set.
  EXPECT_EQ(sheet.Options.Engine.CommandLine, "words");
}

}  // namespace
}  // namespace vel
