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
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/velmoranth_text_doc.h"
#include "app/ui/text_window.h"
#include "app/ui/velmoranth_main_frame.h"
#include "app/ui/velmoranth_program.h"
#include "document/document_windows_list.h"
#include "document/ui/qt_schematic_view.h"
#include "document/velmoranth_doc.h"
#include "foundation/scope_exit.h"
#include "libraries/active_schematic_link.h"
#include "libraries/library_files.h"
#include "libraries/model_library_sheet_link.h"
#include "libraries/panes/library_pane_links.h"
#include "libraries/panes/workspace_tree.h"
#include "libraries/ui/library_panes_dock.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/app_ui/program_test_session.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

class LibraryProgramTest : public ProgramTestSession {
 protected:
  LibraryProgramTest() {
    StartProgram();
    view_ = dynamic_cast<QtSchematicView*>(program->Frame().ActiveView());
  }

  LibraryPanesDock& Panes() { return *program->Frame().LibraryPanes(); }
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
  EXPECT_TRUE(ui.messages.empty());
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
  QWidget* area = program->Frame().DocumentArea()->viewport();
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
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(link->OpenDocumentFile(temp_.File("missing.jcl")));
  EXPECT_EQ(ui.messages.size(), 1u);
}

// "Model Library...": the library chosen in the model library sheet opens
// as a text window marked as a model library, linked to the schematic when
// the schematic lists it and on its own otherwise. A library opened to edit
// a model from the trees is not marked; a cancelled sheet opens nothing.
TEST_F(LibraryProgramTest, TheModelLibraryCommandOpensTheChosenLibraryMarkedAsOne) {
  ASSERT_NE(view_, nullptr);
  TCVelmoranthDoc* doc = view_->GetDocument();
  ASSERT_NE(doc, nullptr);
  const std::string listed = temp_.File("Listed.lib");
  const std::string own = temp_.File("Own.lib");
  const std::string edited = temp_.File("Edited.lib");
  for (const std::string& path : {listed, own, edited}) WriteFileWithFolders(path, ".MODEL Q1 NPN(BF=90)\r\n");
  doc->WindowsList().AddOrUpdateEntry(listed, TCDocumentWindowsList::kModelLibrary, doc, {}, "");
  std::string chosen;
  std::vector<bool> editAllowed;
  const ModelLibraryBrowser before = RegisterModelLibraryBrowser([&](bool allowEditFile) {
    editAllowed.push_back(allowEditFile);
    return chosen;
  });
  // The browser reads this test's locals: it goes however the test ends.
  const ScopeExit restoreBrowser([&before] { RegisterModelLibraryBrowser(before); });
  const auto textDocument = [this](const std::string& path) -> TCVelmoranthTextDoc* {
    for (QMdiSubWindow* frame : program->Frame().DocumentArea()->subWindowList()) {
      TCVelmoranthTextWindow* window = TCVelmoranthTextWindow::OfFrame(frame);
      if (window != nullptr && window->Document().GetPathName() == path) return &window->Document();
    }
    return nullptr;
  };
  // Chosen from the schematic's own menu, its window in front.
  const auto modelLibrary = [this] {
    program->Frame().DocumentArea()->setActiveSubWindow(view_->GetFrame());
    return program->Frame().Router().Execute(33179);
  };
  for (const std::string& path : {listed, own}) {
    chosen = path;
    ASSERT_TRUE(modelLibrary()) << path;
    TCVelmoranthTextDoc* text = textDocument(path);
    ASSERT_NE(text, nullptr) << path;
    EXPECT_TRUE(text->IsModelLibrary()) << path;
  }
  EXPECT_EQ(editAllowed, (std::vector<bool>{true, true})) << "the sheet lets the user choose a file to edit";
  EXPECT_EQ(textDocument(listed)->GetLinkedSchematic(), doc);
  // A library the schematic does not list opens in a window of its own,
  // registered with the schematic as a model library all the same.
  EXPECT_EQ(textDocument(own)->GetLinkedSchematic(), doc);
  EXPECT_NE(doc->WindowsList().FindDocument(own), nullptr);

  ASSERT_TRUE(OpenLibraryTextFile(edited, "Q1"));
  ASSERT_NE(textDocument(edited), nullptr);
  EXPECT_FALSE(textDocument(edited)->IsModelLibrary());

  const qsizetype windows = program->Frame().DocumentArea()->subWindowList().size();
  chosen.clear();
  ASSERT_TRUE(modelLibrary());
  EXPECT_EQ(program->Frame().DocumentArea()->subWindowList().size(), windows);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LibraryProgramTest, TheProgramsEndTakesItsPlacementLinkAway) {
  ASSERT_NE(GetActiveSchematicLink(), nullptr);
  program.reset();
  EXPECT_EQ(GetActiveSchematicLink(), nullptr);
}

}  // namespace
}  // namespace vel::testing
