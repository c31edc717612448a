// The library trees of the running program reach its schematics: a model
// double clicked or dragged from the "Model Files" tree floats on the active
// page, where the drop put it, and a circuit file opened for the trees
// says whether it was read.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "app/reports/general_reports_tab.h"
#include "app/ui/velmoranth_main_frame.h"
#include "app/ui/velmoranth_program.h"
#include "document/ui/qt_schematic_view.h"
#include "libraries/active_schematic_link.h"
#include "libraries/library_files.h"
#include "libraries/panes/workspace_tree.h"
#include "libraries/ui/library_panes_dock.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

class LibraryProgramTest : public ::testing::Test {
 protected:
  LibraryProgramTest() {
    QCoreApplication::setOrganizationName("Corvane");
    QCoreApplication::setApplicationName("Velmoranth");
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(temp_.File("config")));
    saved_ = std::make_unique<TCVelmoranthGlobalData>();
    saved_->Copy(GetVelmoranthGlobalData());
    ResetGeneralReportsTab();
    program_ = std::make_unique<VelmoranthProgram>(ProgramArguments{}, &ui_);
    QCoreApplication::processEvents();
    view_ = dynamic_cast<QtSchematicView*>(program_->Frame().ActiveView());
  }
  ~LibraryProgramTest() override {
    program_.reset();
    GetVelmoranthGlobalData().Copy(*saved_);
    ResetVelmoranthDataBase();
    SetLibrarySetupPath("");
  }

  LibraryPanesDock& Panes() { return *program_->Frame().LibraryPanes(); }
  TCSchematicManager& Page() { return *view_->GetManager(); }

  // A model library holding one NPN transistor model, listed: its item in
  // the window's model tree, expanded.
  QTreeWidgetItem* ListedModel() {
    const std::string path = temp_.File("Bipolar.lib");
    WriteFileWithFolders(path, "* bipolar parts\r\n.MODEL QDROP_XN NPN(BF=120)\r\n");
    EXPECT_TRUE(GetVelmoranthDataBase().AddModelLibraryFile(path));
    LibraryTreeWidget& tree = Panes().ModelTreeWidget();
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
      QTreeWidgetItem* library = tree.topLevelItem(i);
      if (library->text(0) != "Bipolar") continue;
      library->setExpanded(true);
      return library->childCount() == 1 ? library->child(0) : nullptr;
    }
    return nullptr;
  }

  // The last object on the page: the floating one after a placement.
  const TCSchematicObject& Floating() { return Page().GetObjectAt(Page().GetObjectCount() - 1); }

  TempFolder temp_;
  ScopedDataFolders folders_{temp_.File("data"), {}};
  ScriptedUiServices ui_;
  std::unique_ptr<TCVelmoranthGlobalData> saved_;
  std::unique_ptr<VelmoranthProgram> program_;
  QtSchematicView* view_ = nullptr;
};

TEST_F(LibraryProgramTest, AModelDoubleClickedInTheTreeFloatsOnTheActivePage) {
  ASSERT_NE(view_, nullptr);
  ASSERT_NE(GetActiveSchematicLink(), nullptr);
  QTreeWidgetItem* model = ListedModel();
  ASSERT_NE(model, nullptr);
  const size_t before = Page().GetObjectCount();
  LibraryTreeWidget& tree = Panes().ModelTreeWidget();
  const QRect row = tree.visualItemRect(model);
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, QPoint(row.left() + 4, row.center().y()));
  ASSERT_EQ(Page().GetObjectCount(), before + 1);
  EXPECT_EQ(Floating().record.model.identity.name, "QDROP_XN");
  EXPECT_TRUE(Floating().IsSelected());
  EXPECT_EQ(view_->GetMode(), 4) << "the part floats with the pointer";
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(LibraryProgramTest, AModelDroppedOnAViewFloatsAtTheDropPoint) {
  ASSERT_NE(view_, nullptr);
  QTreeWidgetItem* model = ListedModel();
  ASSERT_NE(model, nullptr);
  LibraryTreeWidget& tree = Panes().ModelTreeWidget();
  tree.setCurrentItem(model);
  QWidget* port = view_->viewport();
  const QPoint target(217, 143);
  // Where the part floats when placed with the pointer last at `target`.
  QTest::mouseMove(port, target);
  ASSERT_TRUE(GetWorkspaceTree().PlaceSelectedModel());
  const Point expected = Floating().GetScreenPosition();
  QTest::keyClick(view_, Qt::Key_Escape);
  const size_t before = Page().GetObjectCount();

  // The pointer left the view elsewhere; a drag holds the mouse, so the
  // view sees no move before the drop.
  QTest::mouseMove(port, QPoint(30, 20));
  QWidget* area = program_->Frame().DocumentArea()->viewport();
  const QPoint dropAt = port->mapTo(area, target);
  Panes().ModelTree().BeginDrag();
  QMimeData mime;
  mime.setData(kLibraryItemMimeType, QByteArray());
  QDragEnterEvent enter(dropAt, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(area, &enter);
  QDropEvent drop(QPointF(dropAt), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(area, &drop);
  ASSERT_EQ(Page().GetObjectCount(), before + 1);
  EXPECT_EQ(Floating().record.model.identity.name, "QDROP_XN");
  EXPECT_EQ(Floating().GetScreenPosition(), expected);
}

TEST_F(LibraryProgramTest, ACircuitFileOpenedForTheTreesAnswersWhetherItWasRead) {
  ASSERT_NE(view_, nullptr);
  const std::string path = temp_.File("Empty.jcl");
  {
    TCVelmoranthClipboard circuit;
    ASSERT_TRUE(circuit.SaveToFile(path));
  }
  ActiveSchematicLink* link = GetActiveSchematicLink();
  ASSERT_NE(link, nullptr);
  // An empty circuit has nothing to float, but it was read.
  EXPECT_TRUE(link->OpenDocumentFile(path));
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_FALSE(link->OpenDocumentFile(temp_.File("missing.jcl")));
  EXPECT_EQ(ui_.messages.size(), 1u);
}

TEST_F(LibraryProgramTest, TheProgramsEndTakesItsPlacementLinkAway) {
  ASSERT_NE(GetActiveSchematicLink(), nullptr);
  program_.reset();
  EXPECT_EQ(GetActiveSchematicLink(), nullptr);
}

}  // namespace
}  // namespace vel::testing
