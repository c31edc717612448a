// Symbol editor windows in the running program: a `.sym` opened from File >
// Open belongs to the first schematic, the "&Symbol" menu stands in the bar
// only while an editor is the active window (where Ctrl+N makes a new
// symbol file), and an editor closed by hand comes back from its
// schematic's windows list linked to that schematic again.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <memory>
#include <string>

#include "app/core/command_ids.h"
#include "app/core/library_text_opening.h"
#include "app/core/menu_tables.h"
#include "app/core/velmoranth_app.h"
#include "app/ui/velmoranth_main_frame.h"
#include "app/ui/velmoranth_program.h"
#include "document/document_windows_list.h"
#include "document/ui/qt_schematic_template.h"
#include "document/velmoranth_doc.h"
#include "libraries/create_symbol_dialog_link.h"
#include "libraries/library_files.h"
#include "libraries/velmoranth_data_base.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/symbol_editor_template.h"
#include "symbol_editor/ui/qt_symbol_editor_template.h"
#include "tests/app_ui/program_test_session.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/schematic_graph_windows.h"
#include "waveforms/ui/qt_waveform_template.h"

namespace vel::testing {
namespace {

class SymbolEditorProgramTest : public ProgramTestSession {
 protected:
  SymbolEditorProgramTest() {
    StartProgram();
  }

  TCVelmoranthMainFrame& Frame() { return program->Frame(); }
  TCVelmoranthDoc& Schematic() { return *program->Template().Documents().at(0); }
  std::vector<TCSymbolEditorDoc*> Editors() { return GetSymbolEditorTemplate()->Documents(); }
  // An empty symbol file written as the editor writes one, at `name`.
  std::string SymbolFile(const std::string& name) {
    const std::string path = temp_.File(name);
    TCSymbolEditorDoc empty;
    EXPECT_TRUE(empty.OnSaveDocument(path));
    return path;
  }
  QAction* SymbolMenu() {
    for (QAction* action : Frame().menuBar()->actions()) {
      if (action->text().toStdString() == kSymbolEditorMenuText) return action;
    }
    return nullptr;
  }
  bool EditorIsActive() {
    return QtSymbolEditorTemplate::ViewOfFrame(Frame().DocumentArea()->activeSubWindow()) != nullptr;
  }

};

TEST_F(SymbolEditorProgramTest, TheSymbolMenuShowsWhileAnEditorIsActiveWhereCtrlNMakesASymbolFile) {
  QAction* menu = SymbolMenu();
  ASSERT_NE(menu, nullptr);
  QMdiSubWindow* schematicFrame = Frame().DocumentArea()->activeSubWindow();
  ASSERT_NE(schematicFrame, nullptr);
  Frame().UpdateCommandUi();
  EXPECT_FALSE(menu->isVisible());
  EXPECT_TRUE(Frame().Router().Update(cmd::kSymbolEditor).enabled);

  const std::string path = SymbolFile("Opened.sym");
  ASSERT_TRUE(program->App().OpenFile(path));
  QCoreApplication::processEvents();
  ASSERT_EQ(Editors().size(), 1u);
  TCSymbolEditorDoc& opened = *Editors().front();
  // The first top-level schematic takes it as its own.
  EXPECT_EQ(opened.GetParentSchematic(), &Schematic());
  const TCDocumentWindowsList::Entry* entry = Schematic().WindowsList().FindEntry(path);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->kind, TCDocumentWindowsList::kSymbol);
  ASSERT_TRUE(EditorIsActive());

  Frame().UpdateCommandUi();
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(Frame().Action(cmd::kNewSchematic)->text().toStdString(), "&New Symbol File\tCtrl+N");
  // The editor's own entries serve, its drawing tools and edits among
  // them; what it never serves stays grey.
  for (int32_t id : {cmd::kOpen, cmd::kSave, cmd::kZoomIn, cmd::kRefreshLibraryTrees, 33052, 33158, 33150,
                     cmd::kCopy, cmd::kPaste}) {
    EXPECT_TRUE(Frame().Router().Update(id).enabled) << id;
  }
  for (int32_t id : {33154, 32871}) {
    EXPECT_FALSE(Frame().Router().Update(id).enabled) << id;
  }

  const size_t schematics = program->Template().Documents().size();
  QTest::keyClick(&Frame(), Qt::Key_N, Qt::ControlModifier);
  QCoreApplication::processEvents();
  ASSERT_EQ(Editors().size(), 2u);
  EXPECT_EQ(program->Template().Documents().size(), schematics);
  TCSymbolEditorDoc& made = *Editors().back();
  EXPECT_EQ(made.GetParentSchematic(), nullptr);
  EXPECT_TRUE(made.GetPathName().empty());

  // Back on the schematic the menu goes, and Ctrl+N makes schematics again.
  Frame().DocumentArea()->setActiveSubWindow(schematicFrame);
  QCoreApplication::processEvents();
  Frame().UpdateCommandUi();
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(Frame().Action(cmd::kNewSchematic)->text().toStdString(), "&New Schematic\tCtrl+N");
  QTest::keyClick(&Frame(), Qt::Key_N, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(program->Template().Documents().size(), schematics + 1);
  EXPECT_EQ(Editors().size(), 2u);
}

// What a reopened workspace asks of an entry of kind 5: the windows list
// opens the `.sym` again in an editor of its own, linked to the schematic.
TEST_F(SymbolEditorProgramTest, AClosedEditorReopensFromItsSchematicsWindowsList) {
  const std::string path = SymbolFile("Listed.sym");
  ASSERT_TRUE(program->App().OpenFile(path));
  QCoreApplication::processEvents();
  ASSERT_EQ(Editors().size(), 1u);
  Editors().front()->OnCloseDocument();
  QCoreApplication::processEvents();
  EXPECT_TRUE(Editors().empty());
  const TCDocumentWindowsList::Entry* entry = Schematic().WindowsList().FindEntry(path);
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(entry->open);

  TCAssociatedDocument* reopened = Schematic().WindowsList().OpenEntry(path, &Schematic());
  QCoreApplication::processEvents();
  ASSERT_NE(reopened, nullptr);
  ASSERT_EQ(Editors().size(), 1u);
  TCSymbolEditorDoc& editor = *Editors().front();
  EXPECT_EQ(static_cast<TCAssociatedDocument*>(&editor), reopened);
  EXPECT_EQ(editor.GetParentSchematic(), &Schematic());
  EXPECT_EQ(editor.GetPathName(), path);
  entry = Schematic().WindowsList().FindEntry(path);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->open);
  EXPECT_TRUE(EditorIsActive());
}

// Closing a schematic offers its modified editors first: Cancel keeps both
// open, No lets the drawing go and both close. A `.sym` opened with no
// schematic left stands alone.
TEST_F(SymbolEditorProgramTest, ClosingTheSchematicAsksAboutItsModifiedEditorFirst) {
  const std::string path = SymbolFile("Asked.sym");
  ASSERT_TRUE(program->App().OpenFile(path));
  QCoreApplication::processEvents();
  ASSERT_EQ(Editors().size(), 1u);
  Editors().front()->SetModifiedFlag(true);
  TCVelmoranthDoc& schematic = Schematic();
  ASSERT_FALSE(schematic.IsModified());

  ui.messages.clear();
  ui.QueueAnswer(MessageAnswer::Cancel);
  EXPECT_FALSE(program->App().Close(schematic));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find(path), std::string::npos) << ui.messages[0].text;
  ASSERT_EQ(Editors().size(), 1u);
  EXPECT_TRUE(Editors().front()->IsModified());
  EXPECT_EQ(program->Template().Documents().size(), 1u);

  ui.QueueAnswer(MessageAnswer::No);
  EXPECT_TRUE(program->App().Close(schematic));
  QCoreApplication::processEvents();
  EXPECT_TRUE(Editors().empty());
  EXPECT_TRUE(program->Template().Documents().empty());

  ASSERT_TRUE(program->App().OpenFile(path));
  QCoreApplication::processEvents();
  ASSERT_EQ(Editors().size(), 1u);
  EXPECT_EQ(Editors().front()->GetParentSchematic(), nullptr);
}

// "&Symbol Editor" serves from a text window too: the first schematic's
// symbol file opens in an editor linked to it. At the exit a modified
// editor asks first: Cancel stops the exit with the editor still modified.
TEST_F(SymbolEditorProgramTest, ATextWindowOpensTheSchematicsEditorAndTheExitAsksAboutItsEdits) {
  const std::string notes = temp_.File("notes.txt");
  WriteFileBytes(notes, "a note\n");
  ASSERT_NE(OpenLibraryText(&Schematic(), notes, ""), nullptr);
  QCoreApplication::processEvents();
  ASSERT_FALSE(EditorIsActive());
  ASSERT_NE(Frame().DocumentArea()->activeSubWindow(), nullptr);
  ASSERT_NE(Frame().DocumentArea()->activeSubWindow()->windowTitle().toStdString().find("notes.txt"),
            std::string::npos);
  Frame().UpdateCommandUi();
  ASSERT_TRUE(Frame().Router().Update(cmd::kSymbolEditor).enabled);
  EXPECT_TRUE(Frame().Router().Execute(cmd::kSymbolEditor));
  QCoreApplication::processEvents();
  ASSERT_EQ(Editors().size(), 1u);
  EXPECT_EQ(Editors().front()->GetParentSchematic(), &Schematic());

  Editors().front()->SetModifiedFlag(true);
  ASSERT_FALSE(Schematic().IsModified());
  const std::string editorPath = Editors().front()->GetPathName();
  ui.messages.clear();
  ui.QueueAnswer(MessageAnswer::Cancel);
  EXPECT_FALSE(program->App().CloseAllSchematicsOnExit());
  // The one question is the editor's: the schematic itself has no edits.
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find(editorPath.empty() ? std::string("Symbol Editor") : editorPath),
            std::string::npos)
      << ui.messages[0].text;
  ASSERT_EQ(Editors().size(), 1u);
  EXPECT_TRUE(Editors().front()->IsModified());
  EXPECT_EQ(program->Template().Documents().size(), 1u);

  ui.QueueAnswer(MessageAnswer::No);
  EXPECT_TRUE(program->App().CloseAllSchematicsOnExit());
  QCoreApplication::processEvents();
  EXPECT_TRUE(Editors().empty());
}

// "Create Symbol For Model..." makes a library symbol and needs no
// schematic: it serves with a schematic, a symbol editor or a graph window
// in front alike, and runs its dialog from each.
TEST_F(SymbolEditorProgramTest, CreateSymbolForModelServesWhateverWindowIsInFront) {
  int dialogs = 0;
  const CreateSymbolForModelDialog previous =
      RegisterCreateSymbolForModelDialog([&dialogs](TCCreateSymbolFromSchematicData&) {
        ++dialogs;
        return false;
      });
  const auto check = [&](const char* front) {
    SCOPED_TRACE(front);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Frame().Router().Update(cmd::kCreateSymbolForModel).enabled);
    const int before = dialogs;
    EXPECT_TRUE(Frame().Router().Execute(cmd::kCreateSymbolForModel));
    EXPECT_EQ(dialogs, before + 1);
  };
  check("schematic");
  ASSERT_TRUE(program->App().OpenFile(SymbolFile("Front.sym")));
  QCoreApplication::processEvents();
  ASSERT_TRUE(EditorIsActive());
  check("symbol editor");
  ASSERT_NE(OpenGraphDocument(Schematic(), temp_.File("front.qvg")), nullptr);
  QCoreApplication::processEvents();
  ASSERT_NE(QtWaveformTemplate::ViewOfFrame(Frame().DocumentArea()->activeSubWindow()), nullptr);
  check("graph window");
  RegisterCreateSymbolForModelDialog(previous);
}

}  // namespace
}  // namespace vel::testing
