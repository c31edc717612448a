// The shell's smaller paths in the whole program started offscreen on
// temporary folders: the "Files" pane's toggle, its refresh from every
// kind of window and its double click on each kind of file it opens in a
// window of its own; the start message shown again; the Help menu; and the
// "Symbol Editor" bar serving only the symbol editor's windows.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/command_ids.h"
#include "app/core/menu_tables.h"
#include "app/core/velmoranth_app.h"
#include "app/reports/general_reports_tab.h"
#include "app/reports/log_pane_strings.h"
#include "app/ui/file_tree_dock.h"
#include "app/ui/velmoranth_main_frame.h"
#include "app/ui/velmoranth_program.h"
#include "document/document_windows_list.h"
#include "document/ui/qt_schematic_template.h"
#include "document/velmoranth_doc.h"
#include "libraries/library_files.h"
#include "libraries/ui/library_tree_widget.h"
#include "libraries/velmoranth_data_base.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/symbol_editor_template.h"
#include "symbol_editor/ui/qt_symbol_editor_template.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/schematic_graph_windows.h"
#include "tests/app_ui/program_test_session.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace vel::testing {
namespace {

using List = TCDocumentWindowsList;

// Starts the program in the constructor, so a test body begins with a live main frame and a first
// schematic already open.
class ShellPathsProgramTest : public ProgramTestSession {
 protected:
  ShellPathsProgramTest() {
    StartProgram();
  }

  TCVelmoranthMainFrame& Frame() { return program->Frame(); }
  QMdiArea& Area() { return *Frame().DocumentArea(); }
  // The first schematic, saved as `name` in the folder.
  TCVelmoranthDoc& SavedSchematic(const std::string& name) {
    TCVelmoranthDoc* doc = program->Template().Documents().at(0);
    // SaveAs asks for a file name, so the answer has to be waiting before the call.
    ui.QueueFileChoice(temp_.File(name));
    EXPECT_TRUE(program->App().SaveAs(*doc));
    return *doc;
  }
  // A file `name` made in the folder and listed by `doc`.
  std::string Listed(TCVelmoranthDoc& doc, const std::string& name, int32_t kind) {
    const std::string path = temp_.File(name);
    // Writes a filler byte only when the file is missing. A real schematic, graph or symbol made
    // earlier under this name keeps its content and can still be opened.
    if (!fs::exists(path)) WriteFileBytes(path, "x");
    // This changes the document's windows list only; the pane shows the file after the next
    // refresh command.
    doc.WindowsList().AddOrUpdateEntry(path, kind, &doc, {}, "", nullptr);
    return path;
  }
  QTreeWidget& FilesTree() { return *Frame().FilesPane()->Widget(); }
  // The texts the pane lists under its item `top`.
  std::vector<std::string> FilesOf(const std::string& top) {
    // The result keeps the pane's order. It is empty both when no top item has this text and when
    // that item has no children, so callers check for emptiness before taking the first entry.
    std::vector<std::string> texts;
    for (int i = 0; i < FilesTree().topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = FilesTree().topLevelItem(i);
      if (item->text(0).toStdString() != top) continue;
      for (int j = 0; j < item->childCount(); ++j) texts.push_back(item->child(j)->text(0).toStdString());
    }
    return texts;
  }
  // Matches both texts exactly and returns null if either is absent. Tests look the item up after
  // the refresh that lists it.
  QTreeWidgetItem* FileItem(const std::string& top, const std::string& file) {
    for (int i = 0; i < FilesTree().topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = FilesTree().topLevelItem(i);
      if (item->text(0).toStdString() != top) continue;
      for (int j = 0; j < item->childCount(); ++j) {
        if (item->child(j)->text(0).toStdString() == file) return item->child(j);
      }
    }
    return nullptr;
  }
  // As the user's: a click on the file's label, then the second press as a
  // double click.
  void DoubleClick(QTreeWidgetItem* item) {
    // The cast is unchecked: it relies on the Files pane's tree being a LibraryTreeWidget, whose
    // LabelRect tells where the text lies.
    auto& widget = static_cast<LibraryTreeWidget&>(FilesTree());
    // Scrolling comes before the rectangle is read, since scrolling moves the item and an earlier
    // position would send the clicks elsewhere.
    widget.scrollToItem(item);
    const QRect label = widget.LabelRect(item);
    const QPoint at(label.left() + label.width() / 2, label.center().y());
    // The clicks go to the viewport because that is the widget in which a scrolling view receives
    // its mouse events.
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget.viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
  }
  void Activate(QMdiSubWindow* frame) {
    // A failed assertion here leaves this helper only; the calling test goes on with whatever
    // window was active.
    ASSERT_NE(frame, nullptr);
    Area().setActiveSubWindow(frame);
    QCoreApplication::processEvents();
  }
  // The title is compared with its mnemonic mark, so callers pass "&View" and not "View". Null
  // means that no menu in the bar has this title.
  QMenu* MenuTitled(const std::string& title) {
    for (QAction* action : Frame().menuBar()->actions()) {
      if (action->menu() != nullptr && action->text().toStdString() == title) return action->menu();
    }
    return nullptr;
  }
  size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    // The search moves on by one character, so overlapping matches count: "aa" occurs twice in
    // "aaa". An empty part would match at every position, three times in "ab", so callers must
    // pass real text.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }

};

TEST_F(ShellPathsProgramTest, FilesTabTogglesThePaneAndTheRefreshCommandRelistsFromEveryKindOfWindow) {
  QDockWidget* pane = Frame().FilesPane()->Dock();
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->windowTitle().toStdString(), "Files");
  // The pane's first state is recorded, not assumed: toggle 1 must give its opposite and toggle 2
  // must bring it back.
  const bool shown = pane->isVisible();
  for (int toggle = 1; toggle <= 2; ++toggle) {
    Frame().Router().Execute(cmd::kToggleFilesPane);
    // The menu entry's check mark is brought up to date before it is compared with the pane.
    Frame().UpdateCommandUi();
    EXPECT_EQ(pane->isVisible(), toggle == 2 ? shown : !shown);
    EXPECT_EQ(Frame().Action(cmd::kToggleFilesPane)->isChecked(), pane->isVisible());
  }
  EXPECT_EQ(Frame().Action(cmd::kToggleFilesPane)->text().toStdString(), "Files Tab");

  TCVelmoranthDoc& amp = SavedSchematic("amp.qvs");
  // The active window is noted after each opening step, because a new window comes to the front.
  // The three pointers must differ, or the cases below would try the same window twice.
  QMdiSubWindow* schematicFrame = Area().activeSubWindow();
  ASSERT_NE(schematicFrame, nullptr);
  // The schematic's graph window and its notes as a text window.
  ASSERT_TRUE(Frame().Router().Execute(32777));
  QCoreApplication::processEvents();
  QMdiSubWindow* graphFrame = Area().activeSubWindow();
  ASSERT_NE(amp.OnOpenDesignNotes(), nullptr);
  QCoreApplication::processEvents();
  QMdiSubWindow* textFrame = Area().activeSubWindow();
  ASSERT_TRUE(graphFrame != schematicFrame && textFrame != graphFrame && textFrame != schematicFrame);
  // The pane lists what it found at its last refresh: the saved schematic
  // joins it at the next one.
  ASSERT_TRUE(Frame().Router().Execute(cmd::kSchematicFilesTreeRefresh));

  // Each case lists a file of its own. With a shared name, the second case would find the file
  // already in the pane and its check before the refresh would fail.
  struct Case {
    const char* window;
    QMdiSubWindow* frame;
    const char* file;  // listed after the pane last listed
  };
  const Case cases[] = {{"schematic", schematicFrame, "first.txt"},
                        {"graph", graphFrame, "second.txt"},
                        {"text", textFrame, "third.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    Activate(c.frame);
    // The file is added after the pane's last refresh and looked for twice: zero times before the
    // command, once after it.
    Listed(amp, c.file, List::kPlainText);
    std::vector<std::string> files = FilesOf("amp");
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.front(), "amp.qvs");
    EXPECT_EQ(std::count(files.begin(), files.end(), c.file), 0) << "not listed before the refresh";
    Frame().UpdateCommandUi();
    EXPECT_TRUE(Frame().Router().Update(cmd::kSchematicFilesTreeRefresh).enabled);
    ASSERT_TRUE(Frame().Router().Execute(cmd::kSchematicFilesTreeRefresh));
    files = FilesOf("amp");
    EXPECT_EQ(std::count(files.begin(), files.end(), c.file), 1) << "listed after it";
  }
  // None of the refreshes may have raised a message box.
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ShellPathsProgramTest, DisplayStartMessageShowsTheWelcomeTextAgain) {
  const std::string welcome(LogPaneString(log_pane_ids::kWelcome));
  const std::string lastHint(LogPaneString(log_pane_ids::kLastWelcomeHint));
  // Counting an empty text would give meaningless numbers, so this is checked first.
  ASSERT_FALSE(welcome.empty());
  // The session resets the log pane before it starts the program, so exactly one welcome is
  // expected whatever ran earlier.
  EXPECT_EQ(Count(GeneralReportsTab().DisplayText(), welcome), 1u) << "once at the start";
  // A marker between the two welcomes: its position must be before the last welcome, which shows
  // that the text was appended and not put at the top.
  GeneralReportsTab().AddLine("a line between");
  QAction* entry = Frame().Action(cmd::kDisplayStartMessage);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text().toStdString(), "&Display Start Message");
  // Triggering the action takes the same path as choosing the menu entry.
  entry->trigger();
  const std::string text = GeneralReportsTab().DisplayText();
  EXPECT_EQ(Count(text, welcome), 2u);
  EXPECT_EQ(Count(text, lastHint), 2u) << "the whole text, its last hint included";
  EXPECT_LT(text.find("a line between"), text.rfind(welcome)) << "shown again after what came before";
  // It is the View menu's.
  QMenu* view = MenuTitled("&View");
  ASSERT_NE(view, nullptr);
  // The View menu must hold this very action, not another one with the same text.
  EXPECT_TRUE(view->actions().contains(entry));
}

TEST_F(ShellPathsProgramTest, TheFilesPanesDoubleClickOpensABlockAGraphAndASymbolEachInItsWindow) {
  TCVelmoranthDoc& amp = SavedSchematic("amp.qvs");
  // A block schematic of its own file, a graph layout and a symbol file.
  const std::string block = temp_.File("stage.qvs");
  // A copy is used so that the test works on its own file and leaves the example alone.
  fs::copy_file(std::string(VEL_SOURCE_DIR) + "/data/Examples/Divider.qvs", block);
  const std::string graph = temp_.File("sweep.qvg");
  TCOutputWaveformDoc* made = OpenGraphDocument(amp, graph);
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(fs::exists(graph));
  // The graph window was opened only to get a layout file on disk. It is closed again so that the
  // double click has something to open.
  made->OnCloseDocument();
  QCoreApplication::processEvents();
  const std::string symbol = temp_.File("part.sym");
  {
    TCSymbolEditorDoc empty;
    ASSERT_TRUE(empty.OnSaveDocument(symbol));
  }
  // Listed as plain text although it is a schematic; the double click must still open it as one.
  Listed(amp, "stage.qvs", List::kPlainText);
  Listed(amp, "sweep.qvg", List::kGraphLayout);
  Listed(amp, "part.sym", List::kSymbol);
  ASSERT_TRUE(Frame().Router().Execute(cmd::kSchematicFilesTreeRefresh));
  // The count before the click, against which exactly one more schematic is expected.
  const size_t schematics = program->Template().Documents().size();
  // Were the graph still open, the check after its double click would pass without the click doing
  // anything.
  ASSERT_EQ(amp.WindowsList().FindDocument(graph), nullptr) << "closed before the click";

  // The block: a schematic of its own, a child of this one not yet tied to
  // a block ("X?").
  QTreeWidgetItem* blockItem = FileItem("amp", "stage.qvs");
  ASSERT_NE(blockItem, nullptr);
  DoubleClick(blockItem);
  ASSERT_EQ(program->Template().Documents().size(), schematics + 1);
  TCVelmoranthDoc* child = nullptr;
  // The new document is found by its path, so the test does not depend on where the template puts
  // it in its list.
  for (TCVelmoranthDoc* doc : program->Template().Documents()) {
    if (doc->GetPathName() == block) child = doc;
  }
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->GetRootDocument(), &amp);
  // The search takes the path and the instance together; a result below zero means that no entry
  // has both.
  const int index = amp.WindowsList().FindEntryByPath(block, "X?");
  EXPECT_GE(index, 0) << "listed with the instance X?";

  // The layout: its graph window.
  QTreeWidgetItem* graphItem = FileItem("amp", "sweep.qvg");
  ASSERT_NE(graphItem, nullptr);
  DoubleClick(graphItem);
  EXPECT_NE(amp.WindowsList().FindDocument(graph), nullptr) << "its graph window is open";

  // The symbol file: the symbol editor.
  ASSERT_TRUE(GetSymbolEditorTemplate()->Documents().empty());
  QTreeWidgetItem* symbolItem = FileItem("amp", "part.sym");
  ASSERT_NE(symbolItem, nullptr);
  DoubleClick(symbolItem);
  ASSERT_EQ(GetSymbolEditorTemplate()->Documents().size(), 1u);
  EXPECT_EQ(GetSymbolEditorTemplate()->Documents().front()->GetPathName(), symbol);
  // ViewOfFrame gives null for a window that is not a symbol editor, so this also tells which kind
  // of window is in front.
  EXPECT_NE(QtSymbolEditorTemplate::ViewOfFrame(Area().activeSubWindow()), nullptr) << "the editor comes forward";
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ShellPathsProgramTest, TheHelpMenuHoldsItsEntries) {
  QMenu* help = MenuTitled("&Help");
  ASSERT_NE(help, nullptr);
  // A menu is filled when it first opens.
  help->popup(Frame().mapToGlobal(QPoint(0, 0)));
  QCoreApplication::processEvents();
  help->hide();
  std::vector<std::pair<int, std::string>> entries;
  for (QAction* action : help->actions()) {
    // The command id is read from the action's data. Separators are left out, so the comparison
    // covers only the entries and their order.
    if (!action->isSeparator()) entries.emplace_back(action->data().toInt(), action->text().toStdString());
  }
  EXPECT_EQ(entries, (std::vector<std::pair<int, std::string>>{{57670, "Help\tF1"},
                                                               {33180, "ReadMe.txt"},
                                                               {33183, "XSpice Manual"},
                                                               {33184, "Spice3 Manual"},
                                                               {57664, "&About..."}}));
  // Enabled states are refreshed first; otherwise the loop could read those of an earlier moment.
  Frame().UpdateCommandUi();
  for (QAction* action : help->actions()) {
    if (action->isSeparator()) continue;
    EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
  }
}

TEST_F(ShellPathsProgramTest, TheSymbolEditorBarServesTheEditorsWindowOnly) {
  const ToolBarTable* bar = nullptr;
  for (const ToolBarTable& table : ToolBars()) {
    if (std::string(table.title) == "Symbol Editor") bar = &table;
  }
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->buttons, (std::vector<int32_t>{33158, 33150, 33151, 33152, 33153, 0, 33278, 33279}));
  // The bar shown, so that its buttons are there to see.
  QToolBar* shown = Frame().ToolBarOf(bar->toggleCommand);
  ASSERT_NE(shown, nullptr);
  // The command flips the bar's state, so it runs only when the bar is hidden; run on a visible
  // bar, it would hide it.
  if (!shown->isVisible()) Frame().Router().Execute(bar->toggleCommand);
  // Taken before the symbol file is opened, while the schematic is still the active window.
  QMdiSubWindow* schematicFrame = Area().activeSubWindow();
  ASSERT_NE(schematicFrame, nullptr);
  const std::string symbol = temp_.File("part.sym");
  {
    TCSymbolEditorDoc empty;
    ASSERT_TRUE(empty.OnSaveDocument(symbol));
  }
  ASSERT_TRUE(program->App().OpenFile(symbol));
  QCoreApplication::processEvents();
  QMdiSubWindow* editorFrame = Area().activeSubWindow();
  ASSERT_NE(QtSymbolEditorTemplate::ViewOfFrame(editorFrame), nullptr);
  struct Case {
    const char* window;
    QMdiSubWindow* frame;
    bool enabled;
  };
  // The editor comes up twice, before and after the schematic, to show that buttons greyed for the
  // schematic are enabled again on return.
  for (const Case& c : {Case{"symbol editor", editorFrame, true}, Case{"schematic", schematicFrame, false},
                        Case{"symbol editor again", editorFrame, true}}) {
    SCOPED_TRACE(c.window);
    Activate(c.frame);
    Frame().UpdateCommandUi();
    for (QAction* button : shown->actions()) {
      if (button->isSeparator()) continue;
      EXPECT_EQ(button->isEnabled(), c.enabled) << button->text().toStdString();
    }
    // Separators are actions too, so the bar must hold one action per table entry: eight, with the
    // 0 counted. The number must not change as windows are switched.
    EXPECT_EQ(shown->actions().size(), qsizetype(bar->buttons.size()));
  }
}

}  // namespace
}  // namespace vel::testing
