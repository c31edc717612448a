// The program opens what a schematic writes and links: a report created
// from the loaded runs, the netlist and the engine log appear as text
// windows of the main window that hold exactly the files' text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QDialog>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/command_ids.h"
#include "app/core/menu_tables.h"
#include "app/core/text_context_menu.h"
#include "app/core/velmoranth_app.h"
#include "app/core/windows_1252.h"
#include "app/ui/text_window.h"
#include "app/ui/velmoranth_main_frame.h"
#include "app/ui/velmoranth_program.h"
#include "document/companion_opener.h"
#include "document/document_windows_list_file.h"
#include "document/ui/qt_schematic_template.h"
#include "simulation/records/analysis_setup.h"
#include "document/velmoranth_doc.h"
#include "libraries/library_files.h"
#include "libraries/velmoranth_data_base.h"
#include "results/model/output_waveform_data.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/app_ui/program_test_session.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

class TextWindowsProgramTest : public ProgramTestSession {
 protected:
  // The text window showing `path`, or null.
  TCVelmoranthTextWindow* WindowOf(const std::string& path) {
    for (QMdiSubWindow* frame : program->Frame().DocumentArea()->subWindowList()) {
      TCVelmoranthTextWindow* window = TCVelmoranthTextWindow::OfFrame(frame);
      if (window != nullptr && window->Document().GetPathName() == path) return window;
    }
    return nullptr;
  }
  // The file's text as a window shows it: CR LF as one line break.
  static QString Shown(const std::string& bytes) {
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i)
      if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text.push_back(bytes[i]);
    const std::u16string wide = DecodeWindows1252(text);
    return QString::fromUtf16(wide.data(), qsizetype(wide.size()));
  }
  // The program started and its first schematic saved as "amp.qvs" with
  // notes of its own; the schematic's path.
  std::string StartWithSavedNotes() {
    StartProgram();
    const std::string path = temp_.File("amp.qvs");
    TCVelmoranthDoc* doc = program->Template().Documents().at(0);
    ui.QueueFileChoice(path);
    EXPECT_TRUE(program->App().SaveAs(*doc));
    WriteFileBytes(doc->Data().m_notesPath, "notes\r\n");
    return path;
  }
};

TEST_F(TextWindowsProgramTest, AReportTheNetlistAndTheLogOpenHoldingTheirFiles) {
  StartProgram();
  TCVelmoranthDoc* doc = program->Template().Documents().at(0);
  ui.QueueFileChoice(temp_.File("amp.qvs"));
  ASSERT_TRUE(program->App().SaveAs(*doc));

  // The runs a simulation of the divider left: its operating point.
  TCWaveformDataRuns& runs = doc->Data().m_runs;
  ASSERT_GE(runs.Attach(1, doc), 0);
  TCOutputWaveformData& run = *runs.Runs[0];
  run.LinkRecordsToRuns(&runs);
  run.RebindRecords();
  TCOutputWaveformDataRecord& op = run.Records[13];
  op.Header.PlotType = 13;
  op.Signals.resize(2);
  op.Signals[0].Name = "out";
  op.Signals[0].Values.values = {7.5};
  op.Signals[1].Name = "in";
  op.Signals[1].Values.values = {10};
  WriteFileBytes(temp_.File("amp.cir"), "* divider\r\nV1 in 0 DC 10\r\nR1 in out 1k\r\nR2 out 0 3k\r\n.op\r\n.end\r\n");
  WriteFileBytes(temp_.File("amp.log"), "Circuit: * divider\r\nNo. of Data Rows : 1\r\n\xB5s \x80\r\n");

  ASSERT_TRUE(program->Frame().Router().Execute(33370));  // Create DC Operating Point
  const std::string report = temp_.File("ampOpPointReport.txt");
  ASSERT_NE(WindowOf(report), nullptr);
  EXPECT_EQ(WindowOf(report)->EditorText(), Shown(ReadFileBytes(report)));
  EXPECT_NE(ReadFileBytes(report).find("out\t7.5\t7.5"), std::string::npos);

  // The report is a plain file of the program, linked to nothing: the
  // netlist opens from the schematic's window, the log from the netlist's.
  QMdiArea& area = *program->Frame().DocumentArea();
  for (QMdiSubWindow* frame : area.subWindowList())
    if (TCVelmoranthTextWindow::OfFrame(frame) == nullptr) area.setActiveSubWindow(frame);
  ASSERT_TRUE(program->Frame().Router().Execute(32780));  // &Netlist
  ASSERT_EQ(TCVelmoranthTextWindow::OfFrame(area.activeSubWindow()), WindowOf(temp_.File("amp.cir")));
  ASSERT_TRUE(program->Frame().Router().Execute(33178));  // Spice Engine Error Log
  for (const std::string& file : {temp_.File("amp.cir"), temp_.File("amp.log")}) {
    SCOPED_TRACE(file);
    TCVelmoranthTextWindow* window = WindowOf(file);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->EditorText(), Shown(ReadFileBytes(file)));
    EXPECT_EQ(window->Document().GetLinkedSchematic(), doc);
    EXPECT_EQ(window->windowTitle().toStdString(), file);
  }
  EXPECT_TRUE(ui.messages.empty());
}

// The whole road: the shipped divider run by the engine, its operating
// point report created, and the netlist and the log it wrote opened: each
// window holds its file's text.
TEST_F(TextWindowsProgramTest, AfterARunTheReportNetlistAndLogWindowsHoldTheirFiles) {
  StartProgram();
  TCSpiceEngineOptions& engine = GetVelmoranthGlobalData().ProgramOptions.Engine;
  engine = TCSpiceEngineOptions();
  engine.EnginePath = VEL_XSPICE_PATH;
  const std::string schematic = temp_.File("Divider.qvs");
  std::filesystem::copy_file(std::string(VEL_SOURCE_DIR) + "/data/Examples/Divider.qvs", schematic);
  TCVelmoranthDoc* doc = program->App().OpenDocumentFile(schematic);
  ASSERT_NE(doc, nullptr);
  TCAnalysisSetup& setup = *doc->GetAnalysisSetup();
  setup.DC.OperatingPoint = 1;
  setup.DC.Sweep1.Enabled = 0;
  setup.AC.Sweep.Enabled = 0;
  setup.Transient.Sweep.Enabled = 0;
  ASSERT_TRUE(program->Frame().Router().Execute(32796));  // Run
  // The engine's run is bounded: a minute is far beyond a divider's.
  const auto hasOperatingPoint = [doc] {
    const TCOutputWaveformData* run = doc->Data().m_runs.GetRun(0);
    return run != nullptr && run->HasRecord(13);
  };
  ASSERT_TRUE(QTest::qWaitFor(hasOperatingPoint, 60000)) << "the run loaded its operating point";

  QMdiArea& area = *program->Frame().DocumentArea();
  const auto activateSchematic = [&] {
    for (QMdiSubWindow* frame : area.subWindowList())
      if (TCVelmoranthTextWindow::OfFrame(frame) == nullptr) area.setActiveSubWindow(frame);
  };
  activateSchematic();
  ASSERT_TRUE(program->Frame().Router().Execute(33370));  // Create DC Operating Point
  activateSchematic();
  ASSERT_TRUE(program->Frame().Router().Execute(32780));  // &Netlist
  activateSchematic();
  ASSERT_TRUE(program->Frame().Router().Execute(33178));  // Spice Engine Error Log
  for (const std::string& file :
       {temp_.File("DividerOpPointReport.txt"), doc->Data().m_netlistPath, doc->Data().m_logPath}) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(ReadFileBytes(file).empty());
    TCVelmoranthTextWindow* window = WindowOf(file);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->EditorText(), Shown(ReadFileBytes(file)));
  }
}

// Accepts the next modal dialog once it shows (the print dialog), after
// `look` has seen it; looks again every 10 ms, a bounded number of times.
class AcceptModalDialogOnce {
 public:
  explicit AcceptModalDialogOnce(std::function<void(QDialog&)> look) : look_(std::move(look)) { Look(1000); }

 private:
  void Look(int triesLeft) {
    QTimer::singleShot(triesLeft == 1000 ? 0 : 10, &timers_, [this, triesLeft] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog != nullptr) {
        look_(*dialog);
        dialog->accept();
      } else if (triesLeft > 0) {
        Look(triesLeft - 1);
      }
    });
  }

  std::function<void(QDialog&)> look_;
  QObject timers_;
};

// How many pages a PDF file of Qt's writer holds: one page object each.
int CountPdfPages(const std::string& pdf) {
  int pages = 0;
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1)) {
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  return pages;
}

// Print from a text window goes to the printer the whole program shares
// (here a PDF file): the page holds the window's text, and the shared
// printer keeps the layout the schematic pages print with.
TEST_F(TextWindowsProgramTest, PrintFromATextWindowPutsItsTextOnTheSharedPrinter) {
  StartProgram();
  const std::string notes = temp_.File("notes.txt");
  WriteFileBytes(notes, "Velmoranth print check\r\nsecond line 4k7 resistor\r\n");
  TCCompanionOpener* opener = GetCompanionOpener();
  ASSERT_NE(opener, nullptr);
  ASSERT_TRUE(opener->OpenFile(notes));
  TCVelmoranthTextWindow* window = WindowOf(notes);
  ASSERT_NE(window, nullptr);
  program->Frame().DocumentArea()->setActiveSubWindow(window);

  QPrinter& printer = program->Frame().Printer();
  const std::string pdf = temp_.File("notes.pdf");
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  const QPageLayout before = printer.pageLayout();
  ASSERT_TRUE(program->Frame().Router().Update(cmd::kPrint).enabled);
  bool dialogOnSharedPrinter = false;
  {
    const AcceptModalDialogOnce answer([&](QDialog& dialog) {
      auto* printDialog = qobject_cast<QPrintDialog*>(&dialog);
      dialogOnSharedPrinter = printDialog != nullptr && printDialog->printer() == &printer;
    });
    ASSERT_TRUE(program->Frame().Router().Execute(cmd::kPrint));
  }
  EXPECT_TRUE(dialogOnSharedPrinter);
  const std::string printed = ReadFileBytes(pdf);
  ASSERT_EQ(printed.substr(0, 4), "%PDF") << "the text went to the shared printer";
  EXPECT_EQ(CountPdfPages(printed), 1) << "two short lines take one page";
  EXPECT_TRUE(printer.pageLayout().isEquivalentTo(before)) << "the text's margins stay the text's";

  // The page's own text, where the system has a PDF text extractor.
  if (QFile::exists("/usr/bin/pdftotext")) {
    QProcess extract;
    extract.start("/usr/bin/pdftotext", {QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(extract.waitForFinished(60000));
    const QString text = QString::fromUtf8(extract.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Velmoranth print check")) << text.toStdString();
    EXPECT_TRUE(text.contains("second line 4k7 resistor")) << text.toStdString();
  }
}

// The results commands say what they do in the status bar as the pointer
// rests on them; a command without a prompt says nothing.
TEST_F(TextWindowsProgramTest, ResultCommandsCarryTheirStatusBarPrompts) {
  StartProgram();
  struct PromptCase {
    int32_t id;
    const char* prompt;
  };
  const PromptCase cases[] = {
      {33363, "Save the data files as colum data text files"},
      // The short name after the newline is not part of the prompt.
      {33386, "Setup/generate waveform/signal analysis"},
      {33375, "Create an AC Sweep data report"},
      {33473, "View ordered component nosie"},
      {33393, "View transient power report"},
      {33474, ""},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(CommandPrompt(c.id), c.prompt);
    QAction* action = program->Frame().Action(c.id);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->statusTip().toStdString(), c.prompt);
  }
}

// The right button and the menu key of a text window show the program's
// menu of text windows; its analysis toggles act on the schematic the text
// belongs to.
TEST_F(TextWindowsProgramTest, TheTextWindowsMenuOpensWhereAskedAndTogglesTheSchematicsAnalyses) {
  StartProgram();
  TCVelmoranthDoc* doc = program->Template().Documents().at(0);
  ui.QueueFileChoice(temp_.File("amp.qvs"));
  ASSERT_TRUE(program->App().SaveAs(*doc));
  WriteFileBytes(doc->Data().m_notesPath, "notes\r\n");
  ASSERT_NE(doc->OnOpenDesignNotes(), nullptr);
  TCVelmoranthTextWindow* window = WindowOf(doc->Data().m_notesPath);
  ASSERT_NE(window, nullptr);
  auto* editor = window->findChild<QPlainTextEdit*>();
  ASSERT_NE(editor, nullptr);

  // The program's menu of text windows comes up for the right button.
  {
    const QPoint at(40, 30);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, editor->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(editor->viewport(), &request);
  }
  QMenu* menu = program->Frame().findChild<QMenu*>("TextContextMenu");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  menu->hide();

  // Where it is asked to open: at the pointer, or from the menu key just
  // inside the text's top left corner.
  struct MenuCase {
    const char* why;
    QContextMenuEvent::Reason reason;
    QPoint local;
    QPoint expected;
  };
  const MenuCase cases[] = {
      {"menu key", QContextMenuEvent::Keyboard, QPoint(0, 0), editor->viewport()->mapToGlobal(QPoint(5, 5))},
      {"right button", QContextMenuEvent::Mouse, QPoint(40, 30), editor->viewport()->mapToGlobal(QPoint(40, 30))}};
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.why);
    QPoint asked(-1, -1);
    TCVelmoranthTextWindow::SetContextMenuHandler([&asked](QPoint at) { asked = at; });
    QContextMenuEvent request(c.reason, c.local, editor->viewport()->mapToGlobal(c.local));
    QCoreApplication::sendEvent(c.reason == QContextMenuEvent::Keyboard ? static_cast<QWidget*>(editor)
                                                                        : editor->viewport(),
                                &request);
    EXPECT_EQ(asked, c.expected);
  }
  TCVelmoranthTextWindow::SetContextMenuHandler({});

  // Its items: the editing commands first, the notes last.
  const std::vector<MenuNode> items = TextWindowContextMenu();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.front().id, kTextUndo);
  EXPECT_EQ(items.back().text, "&Design Notes");
  QAction* enableAc = nullptr;
  std::function<void(QMenu&)> look = [&](QMenu& shown) {
    for (QAction* action : shown.actions()) {
      if (action->menu() != nullptr) look(*action->menu());
      else if (action->data().toInt() == 32803) enableAc = action;
    }
  };
  look(*menu);
  ASSERT_NE(enableAc, nullptr) << "Enable AC is on the menu";
  const int32_t acBefore = doc->GetAnalysisSetup()->AC.Sweep.Enabled;
  doc->SetModifiedFlag(false);
  program->Frame().DocumentArea()->setActiveSubWindow(window);
  enableAc->trigger();
  EXPECT_NE(doc->GetAnalysisSetup()->AC.Sweep.Enabled, acBefore);
  EXPECT_TRUE(doc->IsModified());
}

// A text window stands for its schematic: the schematic's window, its
// graph windows, the temperature and the re-run files are offered there,
// and the window commands reach the schematic.
TEST_F(TextWindowsProgramTest, ATextWindowOffersItsSchematicsWindowsAndFiles) {
  StartProgram();
  TCVelmoranthDoc* doc = program->Template().Documents().at(0);
  ui.QueueFileChoice(temp_.File("amp.qvs"));
  ASSERT_TRUE(program->App().SaveAs(*doc));
  QMdiArea& area = *program->Frame().DocumentArea();
  QMdiSubWindow* schematicFrame = area.activeSubWindow();
  ASSERT_NE(schematicFrame, nullptr);
  WriteFileBytes(doc->Data().m_notesPath, "notes\r\n");
  ASSERT_NE(doc->OnOpenDesignNotes(), nullptr);
  TCVelmoranthTextWindow* window = WindowOf(doc->Data().m_notesPath);
  ASSERT_NE(window, nullptr);
  auto activateNotes = [&] {
    QMdiSubWindow* frame = nullptr;
    for (QMdiSubWindow* candidate : area.subWindowList())
      if (TCVelmoranthTextWindow::OfFrame(candidate) == window) frame = candidate;
    ASSERT_NE(frame, nullptr);
    area.setActiveSubWindow(frame);
    ASSERT_EQ(area.activeSubWindow(), frame);
  };
  activateNotes();

  struct Offer {
    int32_t id;
    bool enabled;
  };
  // Pole-zero lists need a run that has them: none here.
  const Offer offers[] = {{32982, true}, {32777, true}, {33051, true}, {33130, true}, {33415, true},
                          {33416, true}, {33417, true}, {33418, true}, {33421, true}, {33074, false}};
  for (const Offer& offer : offers) {
    SCOPED_TRACE(offer.id);
    EXPECT_EQ(program->Frame().Router().Update(offer.id).enabled, offer.enabled);
  }

  // "&Graphical Display" opens the schematic's layout.
  ASSERT_TRUE(program->Frame().Router().Execute(32777));
  EXPECT_NE(doc->WindowsList().FindDocument(doc->Data().m_graphPath), nullptr);
  // "&Schematic" brings the schematic's own window forward.
  activateNotes();
  ASSERT_TRUE(program->Frame().Router().Execute(32982));
  EXPECT_EQ(area.activeSubWindow(), schematicFrame);
  EXPECT_TRUE(ui.messages.empty());
}

// Find selects the text looked for; Replace changes every occurrence and
// the text is then modified.
TEST_F(TextWindowsProgramTest, FindAndReplaceWorkOnTheWindowsText) {
  StartProgram();
  const std::string path = temp_.File("deck.cir");
  WriteFileBytes(path, "R1 in out 1k\r\nR2 out 0 1k\r\n");
  ASSERT_TRUE(GetCompanionOpener()->OpenFile(path));
  TCVelmoranthTextWindow* window = WindowOf(path);
  ASSERT_NE(window, nullptr);
  program->Frame().DocumentArea()->setActiveSubWindow(window);
  auto* editor = window->findChild<QPlainTextEdit*>();
  ASSERT_NE(editor, nullptr);

  ui.QueueText("out");
  ASSERT_TRUE(program->Frame().Router().Execute(kTextFind));
  EXPECT_EQ(editor->textCursor().selectedText(), "out");
  const int first = editor->textCursor().selectionStart();
  ASSERT_TRUE(program->Frame().Router().Execute(kTextFindNext));
  EXPECT_GT(editor->textCursor().selectionStart(), first) << "the next one, on the second line";

  ui.QueueText("1k");
  ui.QueueText("4k7");
  ASSERT_TRUE(program->Frame().Router().Execute(kTextReplace));
  EXPECT_EQ(window->EditorText().toStdString(), "R1 in out 4k7\nR2 out 0 4k7\n");
  EXPECT_TRUE(window->Document().IsModified());
}

// The notes and the graph layout of a schematic, each moved, come back in
// their real frames where they were when the schematic was closed, with
// the frames side by side. Behind tabs, where the area shows every frame
// maximised, each keeps the place and the state it was given (a normal
// frame, not the tab's look) from one close to the next.
TEST_F(TextWindowsProgramTest, ClosedWithItsNotesAndGraphsTheSchematicReopensThemWhereTheyWere) {
  const std::string path = StartWithSavedNotes();
  ASSERT_FALSE(::testing::Test::HasFailure());
  QMdiArea& area = *program->Frame().DocumentArea();
  auto placed = [](int32_t left, int32_t top) {
    WindowPlacement placement = WindowPlacement::Default();
    placement.flags = 0;
    placement.showCommand = WindowPlacement::kShowNormal;
    placement.normalPosition = {left, top, left + 420, top + 260};
    return placement;
  };
  auto rectOf = [](const WindowPlacement& placement) {
    const Rect& r = placement.normalPosition;
    return QRect(r.left, r.top, r.Width(), r.Height());
  };
  struct Case {
    const char* name;
    QMdiArea::ViewMode mode;
  };
  const Case cases[] = {{"frames side by side", QMdiArea::SubWindowView}, {"frames behind tabs", QMdiArea::TabbedView}};
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    area.setViewMode(c.mode);
    TCVelmoranthDoc* doc = program->App().OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    const std::string notes = doc->Data().m_notesPath;
    const std::string graph = doc->Data().m_graphPath;
    ASSERT_NE(doc->OnOpenDesignNotes(), nullptr);
    ASSERT_TRUE(program->Frame().Router().Execute(32777));
    QCoreApplication::processEvents();
    TCAssociatedDocument* notesDoc = doc->WindowsList().FindDocument(notes);
    TCAssociatedDocument* graphDoc = doc->WindowsList().FindDocument(graph);
    ASSERT_NE(notesDoc, nullptr);
    ASSERT_NE(graphDoc, nullptr);
    const WindowPlacement notesPlace = placed(30 + round, 40);
    const WindowPlacement graphPlace = placed(150, 70 + round);
    ++round;
    notesDoc->SetFramePlacement(notesPlace);
    graphDoc->SetFramePlacement(graphPlace);
    QCoreApplication::processEvents();
    ASSERT_TRUE(program->App().Close(*doc));
    QCoreApplication::processEvents();

    TCVelmoranthDoc* again = program->App().OpenDocumentFile(path);
    ASSERT_NE(again, nullptr);
    QCoreApplication::processEvents();
    notesDoc = again->WindowsList().FindDocument(notes);
    graphDoc = again->WindowsList().FindDocument(graph);
    ASSERT_NE(notesDoc, nullptr) << "the notes reopened";
    ASSERT_NE(graphDoc, nullptr) << "the graph layout reopened";
    const bool tabbed = c.mode == QMdiArea::TabbedView;
    for (const auto& [document, place] : {std::pair{notesDoc, notesPlace}, std::pair{graphDoc, graphPlace}}) {
      // Side by side the frame itself is where it was.
      bool atPlace = false;
      for (QMdiSubWindow* frame : area.subWindowList()) {
        atPlace = atPlace || (!frame->isMaximized() && frame->geometry() == rectOf(place));
      }
      EXPECT_TRUE(atPlace || tabbed) << rectOf(place).x() << "," << rectOf(place).y();
      const std::optional<WindowPlacement> now = document->GetFramePlacement();
      ASSERT_TRUE(now.has_value());
      EXPECT_EQ(now->normalPosition, place.normalPosition);
      EXPECT_EQ(now->showCommand, WindowPlacement::kShowNormal);
    }
    ASSERT_TRUE(program->App().Close(*again));
    QCoreApplication::processEvents();
  }
  EXPECT_TRUE(ui.messages.empty());
}

// Side by side, the notes given a place, then moved by the user and
// maximised: the schematic's workspace keeps them maximised over the place
// the user moved them to, not the one they were first given, and opened
// again the notes restored sit there.
TEST_F(TextWindowsProgramTest, NotesMovedAndThenMaximisedAreKeptOverThePlaceTheyWereMovedTo) {
  const std::string path = StartWithSavedNotes();
  ASSERT_FALSE(::testing::Test::HasFailure());
  program->Frame().DocumentArea()->setViewMode(QMdiArea::SubWindowView);
  TCVelmoranthDoc* doc = program->App().OpenDocumentFile(path);
  ASSERT_NE(doc, nullptr);
  const std::string notes = doc->Data().m_notesPath;
  const std::string workspace = doc->GetProjectWorkspaceFile();
  ASSERT_NE(doc->OnOpenDesignNotes(), nullptr);
  QCoreApplication::processEvents();
  WindowPlacement given = WindowPlacement::Default();
  given.showCommand = WindowPlacement::kShowNormal;
  given.normalPosition = {30, 40, 450, 300};
  doc->WindowsList().FindDocument(notes)->SetFramePlacement(given);
  QCoreApplication::processEvents();
  const QRect moved(140, 90, 380, 240);
  TCVelmoranthTextWindow* window = WindowOf(notes);
  ASSERT_NE(window, nullptr);
  window->setGeometry(moved);
  QCoreApplication::processEvents();
  window->showMaximized();
  QCoreApplication::processEvents();
  ASSERT_TRUE(window->isMaximized());
  ASSERT_TRUE(program->App().Close(*doc));
  QCoreApplication::processEvents();

  const std::string bytes = ReadFileBytes(workspace);
  std::vector<TCDocumentWindowsList::Entry> stored;
  ASSERT_TRUE(LoadWindowsList(std::vector<uint8_t>(bytes.begin(), bytes.end()), stored));
  const auto kept = std::find_if(stored.begin(), stored.end(), [&](const auto& entry) { return entry.path == notes; });
  ASSERT_NE(kept, stored.end());
  EXPECT_TRUE(kept->open);
  EXPECT_TRUE(kept->placementValid);
  EXPECT_EQ(kept->placement.showCommand, WindowPlacement::kShowMaximised);
  EXPECT_EQ(kept->placement.normalPosition, (Rect{140, 90, 520, 330}));

  TCVelmoranthDoc* again = program->App().OpenDocumentFile(path);
  ASSERT_NE(again, nullptr);
  QCoreApplication::processEvents();
  ASSERT_NE(again->WindowsList().FindDocument(notes), nullptr) << "the notes reopened";
  window = WindowOf(notes);
  ASSERT_NE(window, nullptr);
  window->showNormal();
  QCoreApplication::processEvents();
  EXPECT_EQ(window->geometry(), moved);
  ASSERT_TRUE(program->App().Close(*again));
  QCoreApplication::processEvents();
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace vel::testing
