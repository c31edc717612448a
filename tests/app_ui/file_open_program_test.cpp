// File > Open in the whole program started offscreen: the schematic it
// opened is the page in front once the file chooser has gone, and a
// schematic already open (on its own or as a block's child) comes to the
// front instead of opening again.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <string>

#include "app/core/velmoranth_app.h"
#include "app/ui/velmoranth_main_frame.h"
#include "app/ui/velmoranth_program.h"
#include "document/ui/qt_schematic_template.h"
#include "document/ui/qt_schematic_view.h"
#include "document/velmoranth_doc.h"
#include "schematic/records/hit_test_result.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/app_ui/program_test_session.h"

namespace fs = std::filesystem;

namespace vel::testing {
namespace {

class FileOpenProgramTest : public ProgramTestSession {
 protected:
  FileOpenProgramTest() {
    GetVelmoranthGlobalData().ProgramOptions.General.LoadLastOutputData = 0;
    StartProgram();
    for (const char* name : {"Divider.qvs", "Hierarchy.qvs", "HierarchyFilter.qvs"}) {
      fs::copy_file(std::string(VEL_SOURCE_DIR) + "/data/Examples/" + name, temp_.File(name));
    }
  }

  QMdiArea& Area() { return *program->Frame().DocumentArea(); }
  int Tabs() { return int(Area().subWindowList().size()); }
  // The schematic of the page in front; null when another kind of window
  // (or none) is in front.
  TCVelmoranthDoc* InFront() {
    QtSchematicView* view = QtSchematicTemplate::ViewOfFrame(Area().activeSubWindow());
    return view != nullptr ? view->GetDocument() : nullptr;
  }
  // File > Open choosing `name`: the chooser is a window of its own that
  // holds the keyboard while it is up, and the main window takes it back
  // once the chooser has gone, as a file dialog does.
  TCVelmoranthDoc* OpenThroughTheChooser(const std::string& name) {
    program->Frame().activateWindow();
    QWidget chooser;
    chooser.show();
    chooser.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&chooser));
    ui.QueueFileChoice(temp_.File(name));
    TCVelmoranthDoc* opened = program->App().OnFileOpen();
    chooser.close();
    program->Frame().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&program->Frame()));
    QCoreApplication::processEvents();
    return opened;
  }
};

TEST_F(FileOpenProgramTest, TheSchematicOpenedIsThePageInFront) {
  const int before = Tabs();
  TCVelmoranthDoc* divider = OpenThroughTheChooser("Divider.qvs");
  ASSERT_NE(divider, nullptr);
  EXPECT_EQ(Tabs(), before + 1);
  EXPECT_EQ(InFront(), divider);

  TCVelmoranthDoc* hierarchy = OpenThroughTheChooser("Hierarchy.qvs");
  ASSERT_NE(hierarchy, nullptr);
  EXPECT_EQ(Tabs(), before + 2);
  EXPECT_EQ(InFront(), hierarchy);

  // Open already, behind another: it comes to the front, in its one tab.
  EXPECT_EQ(OpenThroughTheChooser("Divider.qvs"), divider);
  EXPECT_EQ(Tabs(), before + 2);
  EXPECT_EQ(InFront(), divider);
}

TEST_F(FileOpenProgramTest, ABlocksSchematicOpenAsItsChildComesToTheFront) {
  TCVelmoranthDoc* top = OpenThroughTheChooser("Hierarchy.qvs");
  ASSERT_NE(top, nullptr);
  TCSchematicManager& page = *top->GetManagers().front();
  TCHitTestResult hit;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& object = page.GetObjectAt(i);
    if (object.record.modelKind == TCSchematicObjectData::kSchematicModel) hit.objectIndex = int32_t(i);
  }
  ASSERT_GE(hit.objectIndex, 0) << "the example holds no block";
  hit.hitPart = 1;
  top->DescendIntoSchematic(top->GetFirstView()->GetManager(), top->GetFirstView(), hit);
  QCoreApplication::processEvents();
  TCVelmoranthDoc* child = InFront();
  ASSERT_NE(child, nullptr);
  ASSERT_EQ(child->GetParent(), top);
  top->ActivateViewFrame();
  QCoreApplication::processEvents();
  ASSERT_EQ(InFront(), top);
  const int tabs = Tabs();

  EXPECT_EQ(OpenThroughTheChooser("HierarchyFilter.qvs"), child);
  EXPECT_EQ(Tabs(), tabs);
  EXPECT_EQ(InFront(), child);
}

// A schematic read without a window (as a run reads a block's schematic)
// is not the one the user asked to see: File > Open shows it in a tab.
TEST_F(FileOpenProgramTest, ASchematicHeldWithoutAWindowOpensInATab) {
  TCVelmoranthDoc* held = program->Template().OpenHiddenDocument(temp_.File("HierarchyFilter.qvs"));
  ASSERT_NE(held, nullptr);
  const int before = Tabs();
  TCVelmoranthDoc* shown = OpenThroughTheChooser("HierarchyFilter.qvs");
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown, held);
  EXPECT_FALSE(shown->IsHidden());
  EXPECT_EQ(Tabs(), before + 1);
  EXPECT_EQ(InFront(), shown);
  held->OnCloseDocument();
}

}  // namespace
}  // namespace vel::testing
