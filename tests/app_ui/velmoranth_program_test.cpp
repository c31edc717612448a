// The whole program started as the executable starts it, on temporary data
// and configuration folders, offscreen, with scripted answers and choosers.

#include "app/ui/velmoranth_program.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <QCoreApplication>
#include <QAbstractScrollArea>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QRadioButton>
#include <QTest>
#include <QThreadPool>
#include <QToolBar>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "app/core/command_ids.h"
#include "app/core/main_window_geometry.h"
#include "app/core/menu_tables.h"
#include "app/core/velmoranth_app.h"
#include "app/reports/general_reports_tab.h"
#include "app/ui/velmoranth_main_frame.h"
#include "document/schematic_clipboard_instance.h"
#include "document/ui/qt_schematic_template.h"
#include "document/ui/qt_schematic_view.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "foundation/data_folders.h"
#include "foundation/font.h"
#include "libraries/library_files.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/bitmap.h"
#include "platform/draw_context.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/app_ui/program_test_session.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace vel::testing {
namespace {

using Answer = MessageAnswer;
namespace cmd = vel::cmd;

class ProgramTest : public ProgramTestSession {
 protected:
  void Start(const std::string& file = "") {
    ProgramArguments arguments;
    arguments.file = file;
    StartProgram(arguments);
  }
  // Closes the main window as the user does; true when it closed.
  bool CloseWindow() {
    const bool closed = program->Frame().close();
    QCoreApplication::processEvents();
    return closed;
  }
  std::vector<TCVelmoranthDoc*> Documents() { return program->Template().Documents(); }
  TCVelmoranthMainFrame& Frame() { return program->Frame(); }
  // The offscreen screen is small: beside the menus, the bars and the
  // panes the view would not reach the points a test moves the pointer to.
  void RoomForTheView() {
    Frame().resize(1280, 1000);
    QCoreApplication::processEvents();
  }
  // A schematic saved by a program of its own, which then exits.
  std::string SavedSchematic(const std::string& name) {
    Start();
    TCVelmoranthDoc* doc = Documents().at(0);
    ui.QueueFileChoice(temp_.File(name));
    EXPECT_TRUE(program->App().SaveAs(*doc));
    EXPECT_TRUE(CloseWindow());
    program.reset();
    ui.messages.clear();
    return temp_.File(name);
  }
  std::string ReportsText() const { return GeneralReportsTab().DisplayText(); }
};

TEST_F(ProgramTest, StartsOnANewSchematicInAWindowPlacedOnTheScreen) {
  Start();
  ASSERT_EQ(Documents().size(), 1u);
  EXPECT_TRUE(Documents()[0]->GetPathName().empty());
  EXPECT_EQ(Documents()[0]->GetTitle(), "Schematic1");
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const Rect expected = InitialMainWindowRect({screen.left(), screen.top(), screen.right() + 1, screen.bottom() + 1});
  EXPECT_EQ(Frame().geometry(), QRect(expected.left, expected.top, expected.right - expected.left,
                                       expected.bottom - expected.top));
  EXPECT_EQ(Frame().DocumentArea()->viewMode(), QMdiArea::TabbedView);
  EXPECT_EQ(Frame().DocumentArea()->tabPosition(), QTabWidget::South);
  EXPECT_EQ(Frame().DocumentArea()->subWindowList().size(), 1);
}

// However a schematic comes to its window, new or opened, at the start or
// later, what the view shows must be the whole page as a fresh drawing
// makes it, parts included. A new page is drawn as its first objects go
// in and not again when shown; an opened one once its view is placed and
// scrolled where the file left it, not while the file is read.
TEST_F(ProgramTest, AShownSchematicShowsItsWholePageAsDrawnAfresh) {
  constexpr int kResistor = 35;
  Start();
  // The later starts open what each case asks for, never the last
  // workspace; the option is the process's, given back when the test ends.
  int32_t& loadLast = GetVelmoranthGlobalData().ProgramOptions.General.LoadLastWorkspace;
  const std::unique_ptr<int32_t, std::function<void(int32_t*)>> givenBack(
      new int32_t(loadLast), [&loadLast](int32_t* kept) {
        loadLast = *kept;
        delete kept;
      });
  loadLast = 0;
  TCSchematicManager& saved = *Documents().at(0)->GetManagers().front();
  ASSERT_TRUE(saved.InsertNewObject(200, 150, kResistor, 0, nullptr));
  const size_t savedObjects = saved.GetObjectCount();
  const std::string file = temp_.File("opened.qvs");
  ui.QueueFileChoice(file);
  ASSERT_TRUE(program->App().SaveAs(*Documents().at(0)));
  ASSERT_TRUE(CloseWindow());
  program.reset();
  ui.messages.clear();

  enum class Comes { kNewAtStart, kCtrlN, kOpenedAtStart, kOpenedLater };
  struct Case {
    Comes comes;
    const char* name;
  };
  for (const Case& c : {Case{Comes::kNewAtStart, "new at the start"}, Case{Comes::kCtrlN, "new by Ctrl+N"},
                        Case{Comes::kOpenedAtStart, "opened from the command line"},
                        Case{Comes::kOpenedLater, "opened later"}}) {
    SCOPED_TRACE(c.name);
    const bool opened = c.comes == Comes::kOpenedAtStart || c.comes == Comes::kOpenedLater;
    Start(c.comes == Comes::kOpenedAtStart ? file : "");
    if (c.comes == Comes::kCtrlN) QTest::keyClick(&Frame(), Qt::Key_N, Qt::ControlModifier);
    if (c.comes == Comes::kOpenedLater) {
      ASSERT_NE(program->App().OpenDocumentFile(file), nullptr);
    }
    QCoreApplication::processEvents();
    auto* view = dynamic_cast<QtSchematicView*>(Frame().ActiveView());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetDocument(), Documents().back());
    EXPECT_EQ(view->GetDocument()->GetPathName(), opened ? file : std::string());
    if (opened) {
      EXPECT_EQ(view->GetManager()->GetObjectCount(), savedObjects);
    }
    const QImage shown = view->GetBackingImage();
    ASSERT_FALSE(shown.isNull());
    QImage blank(shown.size(), shown.format());
    blank.fill(Qt::white);
    EXPECT_TRUE(shown != blank) << "the page shows its border and title block";
    view->GetDocument()->RedrawPage(view, view->GetManager());
    EXPECT_TRUE(shown == view->GetBackingImage()) << "the page was shown as drawn afresh";
    program.reset();
  }
}

TEST_F(ProgramTest, PaintThreadsAreLimitedOnlyUntilTheFirstPageIsDrawn) {
  QThreadPool& pool = *QThreadPool::globalInstance();
  const int own = pool.maxThreadCount();
  program = std::make_unique<VelmoranthProgram>(ProgramArguments{}, &ui);
  EXPECT_EQ(pool.maxThreadCount(), 1) << "nothing painted before the event loop runs";
  EXPECT_TRUE(QTest::qWaitFor([&] { return pool.maxThreadCount() == own; }))
      << "the page's first paint gives the pool its own limit back";
}

// Measuring the start: the program says when its first page is on screen,
// once, and its event loop then ends by itself without exit questions.
TEST_F(ProgramTest, QuittingAfterTheFirstPageSaysSoOnItsOutputAndEnds) {
  int ends[2] = {-1, -1};
  ASSERT_EQ(pipe(ends), 0);
  std::fflush(stdout);
  const int standardOutput = dup(STDOUT_FILENO);
  ASSERT_GE(standardOutput, 0);
  ASSERT_GE(dup2(ends[1], STDOUT_FILENO), 0);
  close(ends[1]);
  ProgramArguments arguments;
  arguments.quitAfterFirstPage = true;
  program = std::make_unique<VelmoranthProgram>(arguments, &ui);
  const bool drawnBeforeTheLoop = program->FirstPageDrawn();
  // A program that never quits fails instead of hanging the test. The guard
  // ends with this test: left pending, it fired in whichever later test ran
  // an event loop 20 s on, ended that loop (a dialog's, as if cancelled),
  // and, with no application loop running to clear the quit, left every
  // later loop ending at once.
  QTimer neverQuits;
  neverQuits.setSingleShot(true);
  QObject::connect(&neverQuits, &QTimer::timeout, [] { QCoreApplication::exit(7); });
  neverQuits.start(20000);
  const int result = QCoreApplication::exec();
  std::fflush(stdout);
  dup2(standardOutput, STDOUT_FILENO);
  close(standardOutput);
  std::string written;
  char buffer[256];
  for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) written.append(buffer, size_t(got));
  close(ends[0]);
  EXPECT_FALSE(drawnBeforeTheLoop);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(program->FirstPageDrawn());
  EXPECT_EQ(written, "first page drawn\n");
  EXPECT_TRUE(ui.messages.empty()) << "no exit question was asked";
}

// Text is measured, and label pictures are made, on the program's screen
// surface: without one every part's name and value stayed blank. It is the
// program's for as long as the program runs.
TEST_F(ProgramTest, TextIsMeasuredOnTheProgramsScreenWhileItRuns) {
  vel::LogFont font;
  font.height = -12;
  ASSERT_EQ(vel::ScreenContext(), nullptr) << "the tests' own process has none of its own";
  Start();
  const vel::Size extent = GetScaledTextExtent("R1 1k", font, 1.0f);
  EXPECT_GT(extent.cx, 12);
  EXPECT_GT(extent.cy, 6);
  EXPECT_LT(GetScaledTextExtent("R1", font, 1.0f).cx, extent.cx) << "a shorter text is narrower";
  program.reset();
  EXPECT_EQ(vel::ScreenContext(), nullptr) << "the surface goes with the program";
}

TEST_F(ProgramTest, StartupCases) {
  const std::string good = SavedSchematic("good.qvs");
  WriteFileBytes(temp_.File("damaged.qvs"), "no schematic in here");
  struct Case {
    const char* name;
    std::string commandLine;
    std::string remembered;
    std::string opened;  // empty: a new schematic
    bool reported;
  };
  const Case cases[] = {
      {"a file on the command line", good, "", good, false},
      {"the last file, present", "", good, good, false},
      {"the last file, missing", "", temp_.File("gone.qvs"), "", false},
      {"a missing file on the command line", temp_.File("missing.qvs"), "", "", true},
      {"a damaged file on the command line", temp_.File("damaged.qvs"), "", "", true},
      {"the last file, damaged", "", temp_.File("damaged.qvs"), "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // What the last exit remembered is in the settings file.
    GetVelmoranthGlobalData().ProgramOptions.General.SpareText = c.remembered;
    GetVelmoranthGlobalData().SaveToFile(GetDefaultFolder() + "Velmoranth.qvi");
    Start(c.commandLine);
    ASSERT_EQ(Documents().size(), 1u) << "never without a schematic";
    EXPECT_EQ(Documents()[0]->GetPathName(), c.opened);
    const std::string reports = ReportsText();
    const std::string& tried = c.commandLine.empty() ? c.remembered : c.commandLine;
    EXPECT_EQ(reports.find(tried + " could not be opened at start") != std::string::npos, c.reported)
        << reports;
    ui.QueueAnswer(Answer::No);  // the setup question
    EXPECT_TRUE(CloseWindow());
    program.reset();
    ui.messages.clear();
  }
}

TEST_F(ProgramTest, MenusBarsAndKeysFollowTheActiveSchematic) {
  Start();
  struct Case {
    int32_t id;
    const char* text;
    const char* key;
    bool enabled;
  };
  const Case cases[] = {
      {57600, "&New Schematic\tCtrl+N", "Ctrl+N", true},
      {57601, "&Open...\tCtrl+O", "Ctrl+O", true},
      {57603, "&Save\tCtrl+S", "Ctrl+S", true},
      {57602, "&Close", "", true},
      {32826, "Cancel\tESC", "Esc", true},
      {32851, "&Wire\tw", "W", true},
      {33390, "Undelete\tCtrl+Z", "Ctrl+Z", false},  // nothing deleted yet
      {32830, "Select &All\tCtrl +A", "Ctrl+A", true},
      {32858, "Zoom &In\ti", "I", true},
      {32845, "&Resistor", "", true},
      {33327, "Output Report Bar", "", true},
      {33429, "Model Files Tab", "", true},
      {33399, "Find Model...\tshift-f", "Shift+F", true},
      {33389, "Find On Schematic...\tCtrl+F", "Ctrl+F", true},
      {33118, "Clear Messages", "", true},
      {33382, "Probe Mode", "", true},
      {33146, "SignalOnClick TestPoint Setup", "", true},
      {33227, "PCB Netlist", "", true},
      {57665, "E&xit", "", true},
  };
  Frame().UpdateCommandUi();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    QAction* action = Frame().Action(c.id);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text().toStdString(), c.text);
    EXPECT_EQ(action->shortcut().toString().toStdString(), c.key);
    EXPECT_EQ(action->isEnabled(), c.enabled);
  }
  EXPECT_TRUE(vel::CommandMenuText(32961).empty()) << "the solder blob has no menu entry";
  // Without a schematic the view's and document's commands have nobody to
  // carry them out.
  Documents()[0]->OnCloseDocument();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Frame().UpdateCommandUi();
  for (int32_t id : {57603, 57602, 32851, 32845, 32858}) EXPECT_FALSE(Frame().Action(id)->isEnabled()) << id;
  for (int32_t id : {57600, 57601, 57665}) EXPECT_TRUE(Frame().Action(id)->isEnabled()) << id;
  // Ctrl+N through the window's keys makes a new schematic.
  QTest::keyClick(&Frame(), Qt::Key_N, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(Documents().size(), 1u);
}

// The entries of `menu` against the table's, submenus included: a
// command's text and id, a separator (the recent files' place is one), a
// submenu's title.
void ExpectMenuHoldsTheTable(const QMenu& menu, const std::vector<MenuNode>& items) {
  using Kind = MenuNode::Kind;
  const QList<QAction*> actions = menu.actions();
  ASSERT_EQ(actions.size(), qsizetype(items.size())) << menu.title().toStdString();
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuNode& item = items[i];
    const QAction& action = *actions[qsizetype(i)];
    SCOPED_TRACE(menu.title().toStdString() + " / " + item.text);
    switch (item.kind) {
      case Kind::kCommand:
        EXPECT_EQ(action.text().toStdString(), item.text);
        EXPECT_EQ(action.data().toInt(), item.id);
        break;
      case Kind::kSeparator:
      case Kind::kRecentFiles: EXPECT_TRUE(action.isSeparator()); break;
      case Kind::kSubmenu:
        ASSERT_NE(action.menu(), nullptr);
        EXPECT_EQ(action.menu()->title().toStdString(), item.text);
        ExpectMenuHoldsTheTable(*action.menu(), item.items);
        break;
    }
  }
}

TEST_F(ProgramTest, EveryMenuOpensWithTheTablesEntries) {
  Start();
  const std::vector<MenuNode> table = MainMenuBar();
  const QList<QAction*> bar = Frame().menuBar()->actions();
  ASSERT_EQ(bar.size(), qsizetype(table.size()));
  for (size_t i = 0; i < table.size(); ++i) {
    QMenu* menu = bar[qsizetype(i)]->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title().toStdString(), table[i].text);
    // Opened twice: a menu filled on its first show is not filled again.
    for (int opening = 0; opening < 2; ++opening) {
      menu->popup(Frame().mapToGlobal(QPoint(0, 0)));
      QCoreApplication::processEvents();
      menu->hide();
      ExpectMenuHoldsTheTable(*menu, table[i].items);
    }
  }
  // A placement entry found only in a menu works from there and follows the
  // active schematic like the others.
  constexpr int32_t kIcCapacitor = 33008;
  QAction* capacitor = nullptr;
  for (QAction* action : Frame().findChildren<QAction*>()) {
    if (action->data().toInt() == kIcCapacitor && action->text() == "IC Capacitor") capacitor = action;
  }
  ASSERT_NE(capacitor, nullptr);
  EXPECT_EQ(Frame().Action(kIcCapacitor), capacitor);
  // A test point is listed in two menus under two texts; both entries place it.
  constexpr int32_t kTestPoint = 32911;
  std::vector<QAction*> testPoints;
  for (QAction* action : Frame().findChildren<QAction*>()) {
    if (action->data().toInt() == kTestPoint) testPoints.push_back(action);
  }
  ASSERT_EQ(testPoints.size(), 2u);
  for (QAction* entry : testPoints) {
    EXPECT_TRUE(entry->isEnabled());
    Frame().StatusPane(34000)->clear();
    Frame().Router().Execute(cmd::kCancel);
    entry->trigger();
    EXPECT_EQ(Frame().StatusPane(34000)->text(), "Placing a component on the schematic")
        << entry->text().toStdString();
  }
  EXPECT_TRUE(capacitor->isEnabled());
  capacitor->trigger();
  EXPECT_EQ(Frame().StatusPane(34000)->text(), "Placing a component on the schematic");
  Documents()[0]->OnCloseDocument();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Frame().UpdateCommandUi();
  EXPECT_FALSE(capacitor->isEnabled());
  for (QAction* entry : testPoints) EXPECT_FALSE(entry->isEnabled()) << entry->text().toStdString();
}

TEST_F(ProgramTest, PanesAndBars) {
  Start();
  EXPECT_EQ(Frame().StatusPane(34001)->text().toStdString(), "XSpice:" + std::string(20, '\t'));
  EXPECT_EQ(Frame().StatusPane(34000)->text().toStdString(), "Idle" + std::string(28, ' '));
  EXPECT_EQ(Frame().StatusPane(110)->text().toStdString(), "X=0, Y=0");
  QDockWidget* reports = Frame().ReportsDock();
  ASSERT_NE(reports, nullptr);
  EXPECT_EQ(reports->windowTitle(), "Reports");
  EXPECT_EQ(Frame().dockWidgetArea(reports), Qt::BottomDockWidgetArea);
  EXPECT_EQ(GeneralReportsTab().Capacity(), 1024);
  GeneralReportsTab().AddLine("kept across the toggle");
  const std::string before = ReportsText();
  for (int toggle = 0; toggle < 2; ++toggle) {
    Frame().Router().Execute(33327);
    Frame().UpdateCommandUi();
    EXPECT_EQ(reports->isVisible(), toggle == 1);
    EXPECT_EQ(Frame().Action(33327)->isChecked(), toggle == 1);
  }
  EXPECT_EQ(ReportsText(), before) << "the pane keeps its text";
  for (int32_t toggle : {33310, 33312, 33313}) {
    QToolBar* bar = Frame().ToolBarOf(toggle);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    Frame().Router().Execute(toggle);
    Frame().UpdateCommandUi();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(Frame().Action(toggle)->isChecked());
  }
  EXPECT_EQ(Frame().ToolBarOf(33310)->windowTitle(), "Standard");
  EXPECT_EQ(Frame().ToolBarOf(33312)->windowTitle(), "Zoom");
  // Buttons show the menu text without its key or mnemonic.
  EXPECT_EQ(Frame().Action(32858)->text(), "Zoom &In\ti");
  EXPECT_EQ(Frame().Action(32858)->iconText(), "Zoom In");
  EXPECT_EQ(Frame().ToolBarOf(33313)->windowTitle(), "Basic Components");
  // A placement command changes the state prompt.
  Frame().Router().Execute(32845);
  EXPECT_EQ(Frame().StatusPane(34000)->text(), "Placing a component on the schematic");
}

TEST_F(ProgramTest, TheReportsPaneStartsAtItsOwnSizeAtTheBottom) {
  Start();
  QDockWidget* reports = Frame().ReportsDock();
  ASSERT_NE(reports, nullptr);
  ASSERT_TRUE(reports->isVisible());
  EXPECT_EQ(reports->height(), 150);
  // Nothing docks beside it yet, so it spans the frame: at least its own width.
  EXPECT_GE(reports->width(), 500);
}

TEST_F(ProgramTest, TheCoordinatePaneFollowsThePointerOverASchematicView) {
  Start();
  QMdiSubWindow* frame = Frame().DocumentArea()->activeSubWindow();
  ASSERT_NE(frame, nullptr);
  auto* view = qobject_cast<QAbstractScrollArea*>(frame->widget());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(Frame().ActiveView(), nullptr);
  TCSchematicManager* page = Frame().ActiveView()->GetManager();
  ASSERT_NE(page, nullptr);
  struct Case {
    float zoom;
    QPoint pointer;
  };
  const Case cases[] = {{1.0f, {123, 45}}, {2.0f, {201, 99}}, {0.5f, {37, 61}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    page->ApplyZoom(c.zoom, 0);
    QCoreApplication::processEvents();
    QTest::mouseMove(view->viewport(), c.pointer);
    QCoreApplication::processEvents();
    Frame().UpdateCommandUi();
    // The page point under the pointer: the view's scroll offset added, the
    // zoom divided out, each truncated toward zero.
    const Point scroll = Frame().ActiveView()->GetScrollPosition();
    const int x = int((float(c.pointer.x()) + float(scroll.x)) / c.zoom);
    const int y = int((float(c.pointer.y()) + float(scroll.y)) / c.zoom);
    EXPECT_EQ(Frame().StatusPane(110)->text().toStdString(),
              "X=" + std::to_string(x) + ", Y=" + std::to_string(y));
  }
}

TEST_F(ProgramTest, StartReportsFollowTheWelcomeText) {
  // A damaged settings file is reported in a message box while the main
  // window does not exist yet. That box fails here: the fault goes to the
  // log before the Reports pane exists and must show after its whole
  // welcome text.
  fs::create_directories(temp_.File("data") + "/Default");
  WriteFileBytes(GetDefaultFolder() + "Velmoranth.qvi", std::string(64, '\x07'));
  ui.FailNextMessage();
  Start();
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages[0].text.rfind("The Velmoranth.ini file is corrupted", 0), 0u)
      << ui.messages[0].text;
  const std::string reports = ReportsText();
  const size_t welcome = reports.find("***Welcome***");
  ASSERT_NE(welcome, std::string::npos) << reports;
  const std::string lastHint = "Read the Windows Help (green ? button)!";
  const size_t lastHintAt = reports.find(lastHint, welcome);
  ASSERT_NE(lastHintAt, std::string::npos) << reports;
  const std::string fault = "System error: the message box failed";
  const size_t report = reports.find(fault);
  ASSERT_NE(report, std::string::npos) << reports;
  EXPECT_GT(report, lastHintAt + lastHint.size()) << reports;
  EXPECT_EQ(reports.find(fault, report + 1), std::string::npos) << "reported once: " << reports;
}

TEST_F(ProgramTest, TheReportsPaneHoldsTheStartsTextBeforeTheFirstPaint) {
  // No turn of the event loop after the start: the window's first paint
  // must find the text, or the pane is laid out and drawn again after it.
  program = std::make_unique<VelmoranthProgram>(ProgramArguments{}, &ui);
  auto* pane = qobject_cast<QPlainTextEdit*>(program->Frame().ReportsDock()->widget());
  ASSERT_NE(pane, nullptr);
  EXPECT_NE(pane->toPlainText().toStdString().find("***Welcome***"), std::string::npos)
      << pane->toPlainText().toStdString();
}

TEST_F(ProgramTest, WhatTheLibrariesReportWhileTheWindowIsBuiltFollowsTheWelcomeText) {
  // A file where the shipped System folder goes: the libraries' start,
  // which runs beside the window's building, reports it and goes on.
  fs::create_directories(temp_.File("data"));
  WriteFileBytes(temp_.File("data") + "/System", "not a folder");
  Start();
  const std::string reports = ReportsText();
  const size_t welcome = reports.find("***Welcome***");
  ASSERT_NE(welcome, std::string::npos) << reports;
  const size_t report = reports.find("Warning: Not a folder: ");
  ASSERT_NE(report, std::string::npos) << reports;
  EXPECT_GT(report, welcome) << reports;
  EXPECT_EQ(reports.find("Warning: Not a folder: ", report + 1), std::string::npos) << "reported once: " << reports;
  // The libraries were loaded before the first schematic: its page holds
  // the title block and the ground taken from them.
  ASSERT_EQ(Documents().size(), 1u);
  EXPECT_EQ(Documents()[0]->GetManagers().at(0)->GetObjectCount(), 2u);
}

// Each start-up step that may fail, made to throw in turn: through a
// message box that fails where the step reports something, else through
// the step probe. The fault is logged under "System error" after the
// welcome text, and every later step still runs.
TEST_F(ProgramTest, AStartupStepThatThrowsIsLoggedAndTheStartGoesOn) {
  // The libraries' step starts (on a thread of its own) before the window
  // is built; the clipboard file is read once they are loaded.
  const std::vector<std::string> allSteps = {"settings", "libraries", "layouts", "clipboard file",
                                             "start-up schematic"};
  enum class Fault { Probe, SettingsReportBox, OpenReportBox };
  struct Case {
    const char* step;
    Fault fault;
    size_t documents;
  };
  const Case cases[] = {
      {"settings", Fault::SettingsReportBox, 1},
      {"layouts", Fault::Probe, 1},
      {"clipboard file", Fault::Probe, 1},
      {"libraries", Fault::Probe, 1},
      // A missing command-line file's report fails: a new schematic all the same.
      {"start-up schematic", Fault::OpenReportBox, 1},
      // The step broke before anything opened: a new schematic all the same.
      {"start-up schematic", Fault::Probe, 1},
  };
  fs::create_directories(GetDefaultFolder());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.step) + (c.fault == Fault::Probe ? ", probe" : ", report box"));
    ResetGeneralReportsTab();
    RestoreGlobalData();
    // A whole settings file, so that only the fault asked for shows a box.
    GetVelmoranthGlobalData().SaveToFile(GetDefaultFolder() + "Velmoranth.qvi");
    std::string file;
    if (c.fault == Fault::SettingsReportBox) {
      WriteFileBytes(GetDefaultFolder() + "Velmoranth.qvi", std::string(64, '\x07'));
    }
    if (c.fault == Fault::OpenReportBox) file = temp_.File("missing.qvs");
    if (c.fault != Fault::Probe) ui.FailNextMessage();
    const std::string fault =
        c.fault == Fault::Probe ? std::string("the ") + c.step + " step broke" : "the message box failed";
    std::vector<std::string> ran;
    SetStartupStepProbe([&](std::string_view step) {
      ran.emplace_back(step);
      if (c.fault == Fault::Probe && step == c.step) throw std::runtime_error(fault);
    });
    Start(file);
    SetStartupStepProbe(nullptr);

    EXPECT_EQ(ran, allSteps) << "every step was reached";
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(Documents().size(), c.documents);
    Frame().UpdateCommandUi();
    EXPECT_TRUE(Frame().Action(cmd::kNewSchematic)->isEnabled());
    const std::string reports = ReportsText();
    const size_t welcome = reports.find("***Welcome***");
    const size_t logged = reports.find("System error: " + fault);
    ASSERT_NE(logged, std::string::npos) << reports;
    EXPECT_GT(logged, welcome) << reports;
    EXPECT_EQ(reports.find("System error", logged + 1), std::string::npos) << "logged once: " << reports;
    if (c.fault == Fault::SettingsReportBox) {
      // The paths and the libraries' views are set whatever the box did.
      EXPECT_EQ(GetVelmoranthGlobalData().Generic.ClipboardPath, GetDefaultFolder() + "Velmoranth.jcb");
      EXPECT_EQ(GetLibrarySetupPath(), GetDefaultFolder() + "Velmoranth.jdb");
    }
    program.reset();
    ui.messages.clear();
  }
}

TEST_F(ProgramTest, TheExitAsksAboutAModifiedSchematicAndCancelKeepsTheProgram) {
  Start();
  TCVelmoranthDoc* doc = Documents()[0];
  doc->SetModifiedFlag(true);
  ui.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(CloseWindow());
  EXPECT_TRUE(Frame().isVisible());
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().text, "Do you wish to save the schematic Schematic1");
  // The layouts were saved before the question, also when it was cancelled.
  QSettings settings;
  EXPECT_FALSE(settings.value("VelmoranthMainWindow/Placement").toByteArray().isEmpty());
  EXPECT_FALSE(settings.value("TOOLBARSBars/State").toByteArray().isEmpty());
  // A question that fails keeps the program open, the fault logged.
  ui.FailNextMessage();
  EXPECT_FALSE(CloseWindow());
  EXPECT_TRUE(Frame().isVisible());
  EXPECT_NE(ReportsText().find("System error"), std::string::npos) << ReportsText();
  // No, then the setup: the program closes and remembers nothing to reopen.
  ui.QueueAnswer(Answer::No);
  ui.QueueAnswer(Answer::No);
  EXPECT_TRUE(CloseWindow());
}

TEST_F(ProgramTest, WhatTheSchematicsCopiedIsOnTheClipboardOfTheNextStart) {
  constexpr int kResistor = 35;
  Start();
  TCSchematicManager& held = *GetSchematicClipboard().GetPage();
  held.DeleteAllObjects();
  ASSERT_TRUE(held.InsertNewObject(100, 100, kResistor, 0, nullptr));
  ui.QueueAnswer(Answer::Yes);  // the program setup is saved
  ASSERT_TRUE(CloseWindow());
  program.reset();
  const std::string file = GetVelmoranthGlobalData().Generic.ClipboardPath;
  ASSERT_TRUE(fs::exists(file)) << file;

  held.DeleteAllObjects();
  Start();
  // A load whole replaces the held page.
  TCSchematicManager& read = *GetSchematicClipboard().GetPage();
  ASSERT_EQ(read.GetObjectCount(), 1u) << "the file is read into the clipboard the schematics paste from";
  EXPECT_EQ(read.GetObjectAt(0).GetKind(), kResistor);
  read.DeleteAllObjects();
}

TEST_F(ProgramTest, ThePlacementIsRestoredOnceTheSettingsWereSaved) {
  // A first start: no saved settings, so the layout flag is clear and the
  // window takes its default place.
  Start();
  EXPECT_EQ(GetVelmoranthGlobalData().Generic.SavedFlag, 0);
  EXPECT_NE(Frame().geometry().size(), QSize(900, 700));
  Frame().setGeometry(100, 120, 900, 700);
  // The exit saves the settings (and with them the flag) unasked.
  ASSERT_TRUE(CloseWindow());
  program.reset();
  Start();
  EXPECT_NE(GetVelmoranthGlobalData().Generic.SavedFlag, 0);
  EXPECT_EQ(Frame().geometry().size(), QSize(900, 700));
}

// Calls `act` with the modal dialog shown while it lives, until `act` says
// it answered one. A command may run the event loop before its dialog is up
// (a print dialog asks the print system for its printers first, which under
// the sanitizers on a loaded machine can take many seconds), so the dialog is
// looked for again for as long as the watch lives: no time budget that a slow
// machine could outrun. Only a modal dialog that `act` keeps refusing is
// given up on, and rejected, so no modal loop is left running. Its timers end
// with it, so nothing reaches a finished test's locals.
class ModalDialogWatch {
 public:
  explicit ModalDialogWatch(std::function<bool(QDialog&)> act) : act_(std::move(act)) { Look(0, kRefusalsAllowed); }

 private:
  static constexpr int kRefusalsAllowed = 1000;

  void Look(int delayMs, int refusalsLeft) {
    QTimer::singleShot(delayMs, &timers_, [this, refusalsLeft] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        Look(10, refusalsLeft);
      } else if (act_(*dialog)) {
        return;
      } else if (refusalsLeft > 0) {
        Look(10, refusalsLeft - 1);
      } else {
        dialog->reject();
      }
    });
  }

  std::function<bool(QDialog&)> act_;
  QObject timers_;
};

std::unique_ptr<ModalDialogWatch> AnswerNextDialog(std::function<void(QDialog&)> look) {
  return std::make_unique<ModalDialogWatch>([look](QDialog& dialog) {
    look(dialog);
    dialog.accept();
    return true;
  });
}

// A part is selected by a click on any of its pieces, its name label too:
// Delete takes it whether the pointer still rests on the label or has
// left it. Parts are described in the status bar on one line.
TEST_F(ProgramTest, APartSelectedByItsNameLabelIsDeletedAndTheBarStaysOneLineHigh) {
  Start();
  RoomForTheView();
  auto* view = dynamic_cast<QtSchematicView*>(Frame().ActiveView());
  ASSERT_NE(view, nullptr);
  TCSchematicManager& page = *view->GetManager();
  QWidget* port = view->viewport();
  const QPoint drop(260, 200);
  QTest::mouseMove(port, drop);
  view->OnCommand(32845);  // a resistor
  QTest::mouseMove(port, drop + QPoint(2, 2));
  QTest::mouseClick(port, Qt::LeftButton, {}, drop + QPoint(2, 2));
  QTest::keyClick(view, Qt::Key_Escape);
  QCoreApplication::processEvents();
  const size_t count = page.GetObjectCount();
  const size_t part = count - 1;
  ASSERT_EQ(page.GetObjectAt(part).GetLabelText(3), "R1");
  const int barHeight = Frame().statusBar()->height();
  const auto holdsResistor = [&page] {
    for (size_t i = 0; i < page.GetObjectCount(); ++i) {
      if (page.GetObjectAt(i).GetLabelText(3) == "R1") return true;
    }
    return false;
  };
  for (const bool pointerStays : {false, true}) {
    SCOPED_TRACE(pointerStays ? "pointer on the label" : "pointer moved away");
    const TCGraphicBitMapVectorObject& label = page.GetObjectAt(part).labelObjects.at(3);
    ASSERT_NE(label.hitTestable, 0) << "the name label shows";
    const Point scroll = view->GetScrollPosition();
    const Point centre = vel::RectCentre(label.screenRect);
    const QPoint on(centre.x - scroll.x, centre.y - scroll.y);
    QTest::mouseMove(port, on);
    QTest::mouseClick(port, Qt::LeftButton, {}, on);
    ASSERT_TRUE(page.GetObjectAt(part).IsLabelSelected(3));
    // The part's body is described in several lines (its name, value and
    // model); the bar shows them in one and keeps its height.
    const Point body = vel::RectCentre(page.GetObjectAt(part).screenRect);
    QTest::mouseMove(port, QPoint(body.x - scroll.x, body.y - scroll.y));
    QCoreApplication::processEvents();
    ASSERT_NE(TCSchematicManager::GetStatusText().find('\n'), std::string::npos) << "the case this checks";
    const QString described = Frame().StatusPane(cmd::kStatePromptPane)->text();
    EXPECT_FALSE(described.isEmpty());
    EXPECT_FALSE(described.contains('\n')) << described.toStdString();
    EXPECT_EQ(Frame().statusBar()->height(), barHeight);
    QTest::mouseMove(port, on + QPoint(1, 0));
    QCoreApplication::processEvents();
    // The name label described.
    const QString prompt = Frame().StatusPane(cmd::kStatePromptPane)->text();
    EXPECT_FALSE(prompt.isEmpty());
    EXPECT_FALSE(prompt.contains('\n')) << prompt.toStdString();
    EXPECT_EQ(Frame().statusBar()->height(), barHeight);
    if (!pointerStays) {
      QTest::mouseMove(port, {40, 420});
      QCoreApplication::processEvents();
    }
    if (pointerStays) {
      // The part lies over the title block, which the hover finds first
      // when nothing there is selected; the selected part is what it shows.
      ASSERT_NE(page.GetHoveredObject(), nullptr) << "the case this checks";
      EXPECT_EQ(page.GetHoveredObject()->GetLabelText(3), "R1");
      EXPECT_TRUE(prompt.startsWith("R1")) << prompt.toStdString();
    }
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(page.GetObjectCount(), count - 1);
    EXPECT_FALSE(holdsResistor()) << "the part itself went, not what the pointer rests on";
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(page.GetObjectCount(), count);
    ASSERT_TRUE(holdsResistor());
    QTest::keyClick(view, Qt::Key_Escape);
  }
}

TEST_F(ProgramTest, PrintAndPreviewDrawTheActivePage) {
  Start();
  QPrinter& printer = Frame().Printer();
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  const std::string pdf = temp_.File("page.pdf");
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  Frame().UpdateCommandUi();
  for (int32_t id : {cmd::kPrint, cmd::kPrintPreview}) EXPECT_TRUE(Frame().Action(id)->isEnabled()) << id;

  {
    const auto answer = AnswerNextDialog([](QDialog&) {});
    Frame().Router().Execute(cmd::kPrint);
  }
  const std::string printed = ReadFileBytes(pdf);
  EXPECT_EQ(printed.substr(0, 4), "%PDF") << "the page went to the printer";

  int previewPages = -1;
  {
    const auto answer = AnswerNextDialog([&](QDialog& dialog) {
      if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) previewPages = preview->pageCount();
    });
    Frame().Router().Execute(cmd::kPrintPreview);
  }
  EXPECT_EQ(previewPages, 1) << "the preview drew the page";
}

// Print Setup from its menu entry opens Qt's page set-up dialog on the
// printer that print and preview share, showing its landscape page. The
// dialog is driven as a user would: Portrait chosen, then Cancel keeps the
// page as it was, OK takes Portrait.
TEST_F(ProgramTest, PrintSetupShowsTheLandscapePageThenSetsThePageRectangleAndRedraws) {
  Start();
  auto* view = Frame().DocumentArea()->findChild<QtSchematicView*>();
  ASSERT_NE(view, nullptr);
  const vel::Color kMark(0x00FF00FF);
  TCPrinterData fromScreen;
  fromScreen.SetMarginsFromScreen();
  QAction* command = Frame().Action(cmd::kPrintSetup);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->text(), "P&rint Setup...");
  Frame().UpdateCommandUi();
  EXPECT_TRUE(command->isEnabled());
  QPrinter& printer = Frame().Printer();
  struct Case {
    bool accept;
    QPageLayout::Orientation after;
  };
  const Case cases[] = {{false, QPageLayout::Landscape}, {true, QPageLayout::Portrait}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accept ? "OK" : "Cancel");
    const QPageLayout before = printer.pageLayout();
    // Whatever the answer, the page rectangle is the screen's again and
    // the views are redrawn (the mark on the page's picture goes).
    GetVelmoranthGlobalData().Printer.PageRect = vel::Rect(1, 2, 3, 4);
    ASSERT_NE(view->GetBackingBitmap(), nullptr);
    view->GetBackingBitmap()->SetPixel(0, 0, kMark);
    bool seen = false;
    bool onTheSharedPrinter = false;
    bool showsLandscape = false;
    const ModalDialogWatch watch([&](QDialog& shown) {
      auto* dialog = qobject_cast<QPageSetupDialog*>(&shown);
      if (dialog == nullptr) return false;
      seen = true;
      onTheSharedPrinter = dialog->printer() == &printer;
      auto* landscape = dialog->findChild<QRadioButton*>("landscape");
      auto* portrait = dialog->findChild<QRadioButton*>("portrait");
      showsLandscape = landscape != nullptr && landscape->isChecked();
      // On its round mark: a click beside the short label misses.
      if (portrait != nullptr) QTest::mouseClick(portrait, Qt::LeftButton, {}, QPoint(6, portrait->height() / 2));
      if (c.accept) {
        dialog->accept();
      } else {
        dialog->reject();
      }
      return true;
    });
    command->trigger();
    ASSERT_TRUE(seen) << "the page set-up dialog opened";
    EXPECT_TRUE(onTheSharedPrinter);
    EXPECT_TRUE(showsLandscape) << "it shows the printer's landscape page";
    EXPECT_EQ(printer.pageLayout().orientation(), c.after);
    if (!c.accept) {
      EXPECT_TRUE(printer.pageLayout().isEquivalentTo(before)) << "Cancel changes nothing";
    }
    EXPECT_EQ(GetVelmoranthGlobalData().Printer.PageRect, fromScreen.PageRect);
    EXPECT_NE(view->GetBackingBitmap()->GetPixel(0, 0), kMark);
  }
}

TEST_F(ProgramTest, OpenExamplesStartsInTheExamplesFolderAndOpenFollowsIt) {
  const std::string example = SavedSchematic("example.qvs");
  Start();
  ui.QueueFileChoice(example);
  Frame().Router().Execute(cmd::kOpenExamples);
  ASSERT_FALSE(ui.fileChoosers.empty());
  EXPECT_EQ(ui.fileChoosers.back().initialPath, GetExamplesFolder());
  EXPECT_EQ(ui.fileChoosers.back().defaultExtension, "qvs");
  EXPECT_EQ(ui.fileChoosers.back().filter.rfind("Schematic Files (*.qvs)| *.qvs|", 0), 0u);
  bool opened = false;
  for (TCVelmoranthDoc* doc : Documents()) opened |= doc->GetPathName() == example;
  EXPECT_TRUE(opened);
  // The next Open starts where the example came from; a cancelled chooser
  // opens nothing.
  const size_t documents = Documents().size();
  ui.QueueFileChoice(std::nullopt);
  Frame().Router().Execute(57601);
  EXPECT_EQ(ui.fileChoosers.back().initialPath, temp_.File("") + "*.qvs");
  EXPECT_EQ(Documents().size(), documents);
}

TEST_F(ProgramTest, AnOpenedSchematicFillsTheAreaWhateverPlaceItsFileRemembers) {
  // The shipped example remembers a small normal window; it is opened once
  // the program runs, and once from the command line.
  // One saved by the program itself remembers its window maximised.
  // A copy: closing a schematic may write its working files beside it.
  const std::string example = temp_.File("Divider.qvs");
  std::filesystem::copy_file(std::string(VEL_SOURCE_DIR) + "/data/Examples/Divider.qvs", example);
  const std::string maximised = SavedSchematic("maximised.qvs");
  struct Case {
    std::string file;
    bool atStart;
  };
  for (const Case& c : {Case{example, false}, Case{example, true}, Case{maximised, false}, Case{maximised, true}}) {
    SCOPED_TRACE(c.file + (c.atStart ? ", from the command line" : ", opened later"));
    Start(c.atStart ? c.file : "");
    if (!c.atStart) program->App().OpenDocumentFile(c.file);
    QApplication::processEvents();
    QMdiSubWindow* frame = Frame().DocumentArea()->activeSubWindow();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(frame->size(), Frame().DocumentArea()->viewport()->size());
    ASSERT_NE(frame->widget(), nullptr);
    EXPECT_EQ(frame->widget()->width(), Frame().DocumentArea()->viewport()->width());
    // The window system may size the main window only after the file is
    // open: the document window still fills the area.
    Frame().resize(Frame().size() - QSize(120, 80));
    QApplication::processEvents();
    EXPECT_EQ(frame->size(), Frame().DocumentArea()->viewport()->size()) << "after a resize";
    program.reset();
  }
}

// Opening a schematic writes nothing beside it: a fresh copy of the shipped
// example, opened once the program runs and once from the command line,
// leaves its folder as it found it. What a close writes is not asked here.
TEST_F(ProgramTest, OpeningASchematicWritesNothingBesideIt) {
  const fs::path folder = temp_.File("example");
  using Listing = std::vector<std::tuple<std::string, uintmax_t, fs::file_time_type>>;
  const auto list = [&] {
    Listing files;
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
      files.emplace_back(file.path().filename().string(), file.file_size(), file.last_write_time());
    }
    std::sort(files.begin(), files.end());
    return files;
  };
  for (const bool atStart : {false, true}) {
    SCOPED_TRACE(atStart ? "from the command line" : "opened later");
    fs::remove_all(folder);
    fs::create_directory(folder);
    const std::string example = (folder / "Divider.qvs").string();
    fs::copy_file(std::string(VEL_SOURCE_DIR) + "/data/Examples/Divider.qvs", example);
    const Listing before = list();
    Start(atStart ? example : "");
    if (!atStart) {
      ASSERT_NE(program->App().OpenDocumentFile(example), nullptr);
    }
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const std::vector<TCVelmoranthDoc*> open = Documents();
    EXPECT_TRUE(std::any_of(open.begin(), open.end(),
                            [&](TCVelmoranthDoc* doc) { return doc->GetPathName() == example; }));
    EXPECT_EQ(list(), before);
    program.reset();
  }
}

TEST_F(ProgramTest, RecentSchematicsAreInTheFileMenuAndKeptForTheNextStart) {
  const std::string first = SavedSchematic("first.qvs");
  const std::string second = SavedSchematic("second.qvs");
  WriteFileBytes(temp_.File("notes.txt"), "text");
  Start();
  for (const std::string& path : {first, temp_.File("notes.txt"), second}) {
    program->App().OpenDocumentFile(path);
  }
  const auto entry = [&](int k) {
    QAction* action = Frame().Action(cmd::kRecentFirst + k);
    return action != nullptr && action->isVisible() ? action->text().toStdString() : std::string();
  };
  EXPECT_EQ(entry(0), "&1 " + second) << "newest first, schematics only";
  EXPECT_EQ(entry(1), "&2 " + first);
  EXPECT_EQ(entry(2), "");
  ASSERT_TRUE(CloseWindow());
  program.reset();

  // The next start lists them again; one that has gone leaves the list
  // when chosen, and nothing opens.
  fs::remove(second);
  Start();
  EXPECT_EQ(entry(0), "&1 " + second);
  EXPECT_EQ(entry(1), "&2 " + first);
  const size_t documents = Documents().size();
  Frame().Router().Execute(cmd::kRecentFirst);
  EXPECT_EQ(Documents().size(), documents);
  EXPECT_EQ(entry(0), "&1 " + first);
  EXPECT_EQ(entry(1), "");
}

TEST_F(ProgramTest, BarAndPaneLayoutsAreSavedOnCloseAndRestoredOnlyWithTheLayoutFlag) {
  // A first start: the layout flag is clear; the Zoom bar and the Reports
  // pane are hidden, and the close saves both layouts and the settings.
  Start();
  ASSERT_EQ(GetVelmoranthGlobalData().Generic.SavedFlag, 0);
  Frame().Router().Execute(33312);
  Frame().Router().Execute(33327);
  ASSERT_FALSE(Frame().ToolBarOf(33312)->isVisible());
  ASSERT_TRUE(CloseWindow());
  program.reset();
  {
    QSettings settings;
    EXPECT_FALSE(settings.value("TOOLBARSBars/State").toByteArray().isEmpty());
    EXPECT_FALSE(settings.value("TOOLBARSPanes/State").toByteArray().isEmpty());
    EXPECT_FALSE(settings.value("VelmoranthMainWindow/Placement").toByteArray().isEmpty());
  }
  // With the flag (the settings were saved) the layouts come back.
  Start();
  ASSERT_NE(GetVelmoranthGlobalData().Generic.SavedFlag, 0);
  EXPECT_FALSE(Frame().ToolBarOf(33312)->isVisible());
  EXPECT_FALSE(Frame().ReportsDock()->isVisible());
  EXPECT_TRUE(Frame().ToolBarOf(33310)->isVisible());
  program.reset();
  // Without it (no settings file) the built-in arrangement stays.
  fs::remove(GetDefaultFolder() + "Velmoranth.qvi");
  RestoreGlobalData();
  Start();
  ASSERT_EQ(GetVelmoranthGlobalData().Generic.SavedFlag, 0);
  EXPECT_TRUE(Frame().ToolBarOf(33312)->isVisible());
  EXPECT_TRUE(Frame().ReportsDock()->isVisible());
}

// A part floats at the same place under the pointer however its placement
// began: the first of a session starts where the pointer never was (the
// view's corner), a later one where the pointer last left the view, each
// copy after a drop where that drop was.
TEST_F(ProgramTest, TheFirstPlacementOfASessionFloatsWhereEveryLaterOneDoes) {
  struct Case {
    const char* part;
    int32_t command;
  };
  const Case cases[] = {{"a resistor (wide)", 32845}, {"a DC source (tall)", 32985}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    Start();
    RoomForTheView();
    auto* view = dynamic_cast<QtSchematicView*>(Frame().ActiveView());
    ASSERT_NE(view, nullptr);
    TCSchematicManager& page = *view->GetManager();
    QWidget* port = view->viewport();
    const QPoint pointer(301, 243);
    // Where the floating part is, from the pointer, once the pointer has
    // come to rest on `pointer`.
    const auto floating = [&] {
      QTest::mouseMove(port, pointer + QPoint(9, 5));
      QTest::mouseMove(port, pointer);
      const TCSchematicObject& part = page.GetObjectAt(page.GetObjectCount() - 1);
      EXPECT_TRUE(part.IsSelected());
      const Point scroll = view->GetScrollPosition();
      const Point at = part.GetScreenPosition();
      return std::pair(at.x - scroll.x - pointer.x(), at.y - scroll.y - pointer.y());
    };
    view->OnCommand(c.command);
    const std::pair<int, int> first = floating();
    const Size half = page.GetObjectAt(page.GetObjectCount() - 1).halfSize;
    EXPECT_EQ(first, std::pair(-half.cx, -half.cy)) << "centred on the pointer";
    QTest::mouseClick(port, Qt::LeftButton, {}, pointer);
    EXPECT_EQ(floating(), first) << "the copy after the drop";
    QTest::keyClick(view, Qt::Key_Escape);
    for (const QPoint left : {QPoint(203, 10), QPoint(17, 129)}) {
      QTest::mouseMove(port, left);
      view->OnCommand(c.command);
      EXPECT_EQ(floating(), first) << "begun with the pointer last at " << left.x() << "," << left.y();
      QTest::keyClick(view, Qt::Key_Escape);
    }
    program.reset();
  }
}

}  // namespace
}  // namespace vel::testing
