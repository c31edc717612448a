/*
 * Builds and runs the main window: a tabbed document area, docked panes, menus, bars and a status
 * bar. A triggered action goes to the router, whose chain of command targets is made from the
 * window active at that moment; this class is one of the links and answers for the panes, the bars
 * and printing. A timer, the opening of a menu and the end of a command run UpdateCommandUi, which
 * asks the same chain for the state of the actions. Recent files, text windows and help wait for
 * SetApplication. The destructor cuts filters, handlers and signals while the members still live.
 */
#include "app/ui/velmoranth_main_frame.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <exception>

#include "app/core/app_strings.h"
#include "app/ui/text_window.h"
#include "app/ui/theme_switcher.h"
#include "app/ui/text_window_opener.h"
#include "app/core/command_ids.h"
#include "libraries/panes/find_model_dialog.h"
#include "libraries/panes/workspace_tree.h"
#include "libraries/ui/library_drop_target.h"
#include "libraries/ui/library_panes_dock.h"
#include "app/core/main_window_geometry.h"
#include "app/core/status_panes.h"
#include "app/core/velmoranth_app.h"
#include "app/ui/cursor_pane_widget.h"
#include "app/ui/file_tree_dock.h"
#include "app/ui/help_commands.h"
#include "app/reports/general_reports_tab.h"
#include "foundation/data_folders.h"
#include <QShortcut>
#include "app/ui/reports_pane_widget.h"
#include "app/ui/widget_map_file.h"
#include "document/active_schematic.h"
#include "document/create_symbol_commands.h"
#include "document/ui/qt_schematic_template.h"
#include "app/core/graph_menu.h"
#include "app/core/text_context_menu.h"
#include "waveforms/ui/qt_waveform_template.h"
#include "symbol_editor/ui/qt_symbol_editor_template.h"
#include "waveforms/ui/qt_waveform_view.h"
#include "waveforms/ui/signals_pane_widget.h"
#include "waveforms/document/waveform_view_focus.h"
#include "app/core/signals_list_hub.h"
#include "document/ui/qt_schematic_view.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "platform/guarded.h"
#include "platform/ui_services.h"
#include "schematic/schematic_manager.h"
#include "schematic/ui/page_printer.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace {

// The profile sections of the window placement and of the bar and pane
// layouts.
constexpr const char* kPlacementSection = "VelmoranthMainWindow";
constexpr const char* kBarsSection = "TOOLBARSBars";
constexpr const char* kPanesSection = "TOOLBARSPanes";
constexpr const char* kRecentSection = "Recent File List";
// Qt refuses to restore a state saved under another version number, so raising one of these drops
// the layouts stored before. As the two differ, a bar state cannot be restored as a pane state by
// mistake.
constexpr int kBarsVersion = 1;
constexpr int kPanesVersion = 2;
constexpr int kUpdateIntervalMs = 200;

// Asked only before restoring: SaveLayouts stores without it, so the last layout is at hand once
// the flag is set.
bool LayoutFlagSet() { return GetVelmoranthGlobalData().Generic.SavedFlag != 0; }

QString MenuText(const std::string& text) { return QString::fromStdString(text); }

// The schematic view a document window holds, or null for any other window.
TCVelmoranthViewPort* ViewPortOfFrame(QMdiSubWindow* frame) {
  return frame != nullptr ? dynamic_cast<TCVelmoranthViewPort*>(frame->widget()) : nullptr;
}

}  // namespace

TCVelmoranthMainFrame::TCVelmoranthMainFrame(TCGeneralReportsTab& reports)
    : router_([this] {
        // The chain runs from the narrowest target to the widest: the document window in front,
        // the schematic's document commands, this window, the application. It is made anew at each
        // call, so it follows the active window and an application set later.
        std::vector<vel::CommandTarget*> chain;
        if (area_ != nullptr) {
          chain.push_back(QtSchematicTemplate::CommandTargetOfFrame(area_->activeSubWindow()));
          chain.push_back(QtWaveformTemplate::CommandTargetOfFrame(area_->activeSubWindow()));
          chain.push_back(QtSymbolEditorTemplate::CommandTargetOfFrame(area_->activeSubWindow()));
          if (TCVelmoranthTextWindow* text = TCVelmoranthTextWindow::OfFrame(area_->activeSubWindow()))
            chain.push_back(&text->Document());
        }
        // A waveform window's commands stop at its view: none falls to the
        // schematic that was active before it.
        // So do a symbol editor's.
        const bool waveform = area_ != nullptr && (QtWaveformTemplate::ViewOfFrame(area_->activeSubWindow()) ||
                                                   QtSymbolEditorTemplate::ViewOfFrame(area_->activeSubWindow()));
        TCVelmoranthViewPort* view = waveform ? nullptr : ActiveView();
        // With no schematic in front the document commands are still asked for, with a null
        // document.
        if (app_ != nullptr) chain.push_back(app_->DocumentCommandsFor(view ? view->GetDocument() : nullptr));
        chain.push_back(this);
        // app_ goes in unchecked and is null until SetApplication gives one, so code walking the
        // links has to expect null entries.
        chain.push_back(app_);
        return chain;
      }) {
  setWindowTitle("Velmoranth");
  setObjectName("VelmoranthMainFrame");
  area_ = new QMdiArea(this);
  area_->setViewMode(QMdiArea::TabbedView);
  area_->setTabPosition(QTabWidget::South);
  area_->setTabsClosable(true);
  area_->setDocumentMode(true);
  setCentralWidget(area_);
  // A library item dragged from a tree onto a schematic is placed there:
  // the view under the drop point becomes the active one first, and the
  // drop point its last mouse point. The drag held the mouse, so the view
  // saw no move since the pointer entered it.
  LibraryDropTarget::Install(*area_->viewport(), [this](QPoint point) {
    // childAt gives the innermost widget under the drop, so the loop climbs to the document window
    // around it. A drop on the bare area meets no such window and changes nothing.
    for (QWidget* hit = area_->viewport()->childAt(point); hit != nullptr; hit = hit->parentWidget()) {
      auto* frame = qobject_cast<QMdiSubWindow*>(hit);
      if (frame == nullptr) continue;
      area_->setActiveSubWindow(frame);
      // Views take their mouse points on their scroll area's viewport.
      if (auto* view = qobject_cast<QAbstractScrollArea*>(frame->widget())) {
        // mapFrom needs an ancestor as its first argument; the area's viewport is one, since the
        // document windows are its children. The result is in the pixels of the view's own
        // viewport, as its mouse events are.
        const QPoint at = view->viewport()->mapFrom(area_->viewport(), point);
        SetLastSchematicMousePoint({at.x(), at.y()});
      }
      return;
    }
  });

  BuildMenus();
  BuildToolBars();
  BuildStatusBar();
  // The Reports pane keeps the whole width under the library panes.
  setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
  // Comes before the files pane, whose constructor is given the circuits dock made here.
  libraryPanes_ = std::make_unique<LibraryPanesDock>(*this);
  reportsTab_ = &reports;
  filesPane_ = std::make_unique<FileTreeDock>(*this, libraryPanes_->Dock(vel::cmd::kToggleCircuitsPane));
  if (QDockWidget* models = libraryPanes_->Dock(vel::cmd::kToggleModelFilesPane)) models->raise();
  // F1 anywhere in the window: the general help page.
  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  QObject::connect(help, &QShortcut::activated, this, [this] { router_.Execute(vel::cmd::kHelp); });
  reports_ = DockReportsPane(*this, reports);
  reports_->setObjectName("ReportsPane");
  reports_->setWindowTitle("Reports");
  resizeDocks({reports_}, {150}, Qt::Vertical);
  resizeDocks({reports_}, {500}, Qt::Horizontal);
  cursorPane_ = DockCursorPane(*this);
  resizeDocks({cursorPane_}, {150}, Qt::Horizontal);
  DockSignalsPane();

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect box = screen->geometry();
    // The right and bottom edges lie one past the last pixel: a screen 1920 wide at 0 gives 1920,
    // where QRect::right() would say 1919. The width is therefore plain right minus left below.
    const vel::Rect place =
        vel::InitialMainWindowRect({box.left(), box.top(), box.left() + box.width(), box.top() + box.height()});
    setGeometry(place.left, place.top, place.right - place.left, place.bottom - place.top);
  }
  QSettings settings;
  std::vector<std::string> recent;
  // Entries are numbered from 1 and an empty one is skipped, so a gap closes up: File1 and File3
  // alone become the first and second path. They wait in recentPaths_ until SetApplication hands
  // them on.
  for (int i = 1; i <= 16; ++i) {
    const QString path = settings.value(QString("%1/File%2").arg(kRecentSection).arg(i)).toString();
    if (!path.isEmpty()) recent.push_back(path.toStdString());
  }
  recentPaths_ = recent;

  // The main window owns the schematic views' right-button menu.
  QtSchematicView::SetContextMenuHandler([this](QPoint at) { ShowSchematicContextMenu(at); });
  QtWaveformView::SetContextMenuHandler([this](QPoint at) { ShowWaveformContextMenu(at); });
  TCVelmoranthTextWindow::SetContextMenuHandler([this](QPoint at) { ShowTextContextMenu(at); });

  // The pointer's last place over a schematic view feeds the coordinates.
  qApp->installEventFilter(this);
  updateTimer_ = new QTimer(this);
  updateTimer_->setInterval(kUpdateIntervalMs);
  QObject::connect(updateTimer_, &QTimer::timeout, this, [this] { UpdateCommandUi(); });
  updateTimer_->start();
  StartWidgetMap();
  QObject::connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* frame) {
    // Behind tabs a document window fills the area, whatever placement its
    // file remembered.
    if (frame != nullptr && !frame->isMaximized()) frame->showMaximized();
    SignalsFollowWindow(frame);
    UpdateCommandUi();
  });
}

TCVelmoranthMainFrame::~TCVelmoranthMainFrame() {
  // The base classes' destruction still makes the area and the menus
  // signal: nothing of this class may answer them then.
  qApp->removeEventFilter(this);
  QtSchematicView::SetContextMenuHandler({});
  // The signals tree is a child widget and goes with the base class, after the members of this
  // class; the hub lets go of it here while both still live.
  if (signalsHub_) signalsHub_->AttachSignalsTree(nullptr);
  QtWaveformView::SetContextMenuHandler({});
  TCVelmoranthTextWindow::SetContextMenuHandler({});
  updateTimer_->stop();
  if (filesPane_) filesPane_->Disconnect();
  QObject::disconnect(area_, nullptr, this, nullptr);
  // Menus and actions are children of the window too and outlive the maps and the router that
  // their slots use.
  for (QMenu* menu : findChildren<QMenu*>()) QObject::disconnect(menu, nullptr, this, nullptr);
  for (auto& [id, action] : actions_) QObject::disconnect(action, nullptr, this, nullptr);
  for (QAction* action : otherTextActions_) QObject::disconnect(action, nullptr, this, nullptr);
}

void TCVelmoranthMainFrame::DockSignalsPane() {
  // Clicks reach the graphs only while a waveform window is the active one.
  auto activeWaveformDocument = [this]() -> TCOutputWaveformDoc* {
    // The area is asked at each call, so the pane keeps no document that a closed window could
    // leave behind.
    QtWaveformView* view = QtWaveformTemplate::ViewOfFrame(area_->activeSubWindow());
    return view != nullptr ? view->GetDocument() : nullptr;
  };
  auto dock = std::make_unique<QDockWidget>("Signals", this);
  dock->setObjectName("SignalsDock");
  auto list = std::make_unique<SignalsPaneWidget>(activeWaveformDocument, dock.get());
  signalsHub_ = std::make_unique<TCSignalsListHub>();
  // The hub takes the list's document while the list is still held here. The next line gives the
  // widget to the dock, and the dock then passes to the window as its child, so the unique_ptrs
  // only guard the steps in between.
  signalsHub_->AttachSignalsTree(&list->Document());
  dock->setWidget(list.release());
  addDockWidget(Qt::LeftDockWidgetArea, dock.get());
  signalsPane_ = dock.release();
  resizeDocks({signalsPane_}, {200}, Qt::Horizontal);
  resizeDocks({signalsPane_}, {250}, Qt::Vertical);
}

void TCVelmoranthMainFrame::SignalsFollowWindow(QMdiSubWindow* frame) {
  if (frame == nullptr) {
    // The area also has no active window while the program is not the
    // one in front: only an area with no window left empties the pane.
    if (area_->subWindowList().isEmpty()) FollowActiveDocument(nullptr, nullptr);
    return;
  }
  QtWaveformView* waveform = QtWaveformTemplate::ViewOfFrame(frame);
  TCVelmoranthViewPort* view = ViewPortOfFrame(frame);
  TCVelmoranthDoc* schematic = view != nullptr ? view->GetDocument() : nullptr;
  // A text window of a schematic (its netlist, its output) stands for it.
  if (TCVelmoranthTextWindow* text = TCVelmoranthTextWindow::OfFrame(frame)) {
    schematic = text->Document().GetLinkedSchematic();
  }
  // A schematic window gives its document, no graph and -1; a graph window gives a null schematic,
  // its document and its plot type. A window that is neither, and no text window of a schematic,
  // gives null, null and -1, while the early return above leaves the pane as it was.
  FollowActiveDocument(schematic, waveform != nullptr ? waveform->GetDocument() : nullptr,
                       waveform != nullptr ? waveform->GetPlotType() : -1);
}

// Can be called again with another application, or with null to let go of the current one; what
// was made for the old one is taken down before the null test, so both cases pass through it.
void TCVelmoranthMainFrame::SetApplication(TCVelmoranthApp* app) {
  app_ = app;
  // The opener installs itself over the one before it and puts that back
  // when it goes: the old one goes first, so nothing freed stays installed.
  textWindows_.reset();
  help_.reset();
  if (filesPane_) filesPane_->Disconnect();
  if (app_ == nullptr) return;
  // The callbacks read app_ when they run and do not keep the argument, so after a call with null
  // they answer null or false.
  textWindows_ = std::make_unique<TCTextWindowOpener>(
      *area_, [this](TCVelmoranthDoc* doc) { return app_ != nullptr ? app_->DocumentCommandsFor(doc) : nullptr; });
  textWindows_->SetPrinter([this]() -> QPrinter& { return Printer(); });
  auto openFile = [this](const std::string& path) { return app_ != nullptr && app_->OpenFile(path); };
  help_ = std::make_unique<HelpCommands>(this, GetProgramFolder(), openFile);
  if (filesPane_) filesPane_->Connect(app_->Host(), openFile);
  // The stored paths must be in the list before RecentFilesChanged runs, for that method clears
  // the stored section and writes it again from the list: with an empty list the user's recent
  // files would be lost. The callback is set after Assign, and the menu is then filled by one
  // explicit call.
  app_->RecentFiles().Assign(recentPaths_);
  app_->SetRecentFilesChanged([this] { RecentFilesChanged(); });
  // The zero timer lets the command that asked for the exit return first; the window closes from
  // the event loop, through closeEvent and its saving.
  app_->SetExitRequest([this] { QTimer::singleShot(0, this, [this] { close(); }); });
  RecentFilesChanged();
  UpdateCommandUi();
}

// ---- building ---------------------------------------------------------------------

QAction* TCVelmoranthMainFrame::CommandAction(int32_t id, const QString& text) {
  // The first caller settles the text: later ones get the same action whatever text they pass.
  // MenuEntryAction relies on this to notice a command listed under a second text.
  if (auto found = actions_.find(id); found != actions_.end()) return found->second;
  auto* action = new QAction(text, this);
  action->setData(id);
  action->setStatusTip(QString::fromStdString(vel::CommandPrompt(id)));
  QList<QKeySequence> keys;
  for (const std::string& key : vel::KeysOfCommand(id)) keys << QKeySequence(QString::fromStdString(key), QKeySequence::PortableText);
  if (!keys.isEmpty()) {
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
  }
  // A checkable action flips its own check mark when it is clicked, whatever the command then did.
  // Updating right after the command puts the mark back in step with the real state, without
  // waiting for the timer.
  QObject::connect(action, &QAction::triggered, this, [this, id] {
    router_.Execute(id);
    UpdateCommandUi();
  });
  addAction(action);  // keys work while the menu is closed and the bar hidden
  actions_[id] = action;
  return action;
}

QAction* TCVelmoranthMainFrame::MenuEntryAction(int32_t id, const QString& text) {
  QAction* shared = CommandAction(id, text);
  if (shared->text() == text) return shared;
  // A command listed again under another text (a test point in two menus)
  // keeps that text in its second menu; it carries no keys, for the first
  // action has them.
  auto* entry = new QAction(text, this);
  entry->setData(id);
  entry->setStatusTip(shared->statusTip());
  QObject::connect(entry, &QAction::triggered, this, [this, id] {
    router_.Execute(id);
    UpdateCommandUi();
  });
  // actions_ holds one action for each id, so these extra ones are listed apart; UpdateCommandUi
  // and the destructor go through both.
  otherTextActions_.push_back(entry);
  return entry;
}

void TCVelmoranthMainFrame::ShowSchematicContextMenu(QPoint at) {
  // Built at the first right click and kept for the later ones, which only update it. popup
  // returns at once, so the menu has to outlive this call. The text and waveform menus below work
  // the same way.
  if (contextMenu_ == nullptr) {
    contextMenu_ = new QMenu(this);
    contextMenu_->setObjectName("SchematicContextMenu");
    AddMenuItems(*contextMenu_, vel::SchematicContextMenu());
  }
  UpdateCommandUi();
  contextMenu_->popup(at);
}

void TCVelmoranthMainFrame::ShowTextContextMenu(QPoint at) {
  if (textContextMenu_ == nullptr) {
    textContextMenu_ = new QMenu(this);
    textContextMenu_->setObjectName("TextContextMenu");
    AddMenuItems(*textContextMenu_, vel::TextWindowContextMenu());
  }
  UpdateCommandUi();
  textContextMenu_->popup(at);
}

void TCVelmoranthMainFrame::ShowWaveformContextMenu(QPoint at) {
  if (waveformContextMenu_ == nullptr) {
    waveformContextMenu_ = new QMenu(this);
    waveformContextMenu_->setObjectName("WaveformContextMenu");
    AddMenuItems(*waveformContextMenu_, vel::WaveformContextMenu());
  }
  UpdateCommandUi();
  waveformContextMenu_->popup(at);
}

void TCVelmoranthMainFrame::AddMenuItems(QMenu& menu, const std::vector<vel::MenuNode>& items) {
  using Kind = vel::MenuNode::Kind;
  for (const vel::MenuNode& item : items) {
    switch (item.kind) {
      case Kind::kCommand: menu.addAction(MenuEntryAction(item.id, MenuText(item.text))); break;
      case Kind::kSeparator: menu.addSeparator(); break;
      // Only the separator is made here. RecentFilesChanged inserts the file entries above it
      // later and does nothing without it.
      case Kind::kRecentFiles: recentSeparator_ = menu.addSeparator(); break;
      case Kind::kSubmenu: {
        QMenu* submenu = menu.addMenu(MenuText(item.text));
        AddMenuItems(*submenu, item.items);
        // Submenus update at their own opening; a top menu is connected in BuildMenus, and a
        // context menu is updated just before it pops up.
        QObject::connect(submenu, &QMenu::aboutToShow, this, [this] { UpdateCommandUi(); });
        break;
      }
    }
  }
}

namespace {

// A menu whose commands have no keys, the recent files and the bars aside,
// is needed only once it opens.
bool MayWaitForItsFirstShow(const vel::MenuNode& menu) {
  using Kind = vel::MenuNode::Kind;
  // One hit anywhere in the tree settles it: a single command with a key, two submenus down, has
  // the whole top menu built at the start, since a key works only once its action exists. Recent
  // files count too, for RecentFilesChanged needs their separator before the menu is opened. An
  // empty menu may wait.
  for (const vel::MenuNode& item : menu.items) {
    if (item.kind == Kind::kRecentFiles) return false;
    if (item.kind == Kind::kCommand && !vel::KeysOfCommand(item.id).empty()) return false;
    if (item.kind == Kind::kSubmenu && !MayWaitForItsFirstShow(item)) return false;
  }
  return true;
}

}  // namespace

void TCVelmoranthMainFrame::BuildMenus() {
  for (vel::MenuNode& top : vel::MainMenuBar()) {
    QMenu* menu = menuBar()->addMenu(MenuText(top.text));
    // The menus are recognised by their text, so this literal has to match the menu table. Were
    // the text changed there alone, fileMenu_ would not be set and the recent files would not
    // appear.
    if (top.text == "&File") fileMenu_ = menu;
    if (top.text == vel::kSymbolEditorMenuText) symbolMenu_ = menu;
    // The placement menus hold most of the entries; they are filled when
    // first opened (their commands have no keys, and those on a bar are
    // made with the bar), which keeps their many actions out of the start.
    if (MayWaitForItsFirstShow(top)) {
      unbuiltMenus_.push_back({menu, std::move(top.items)});
      QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu] { BuildMenuOnFirstShow(menu); });
    } else {
      AddMenuItems(*menu, top.items);
    }
    // Connected after the slot that fills a waiting menu: Qt runs slots in the order they were
    // connected, so at the first opening the entries exist before their states are set.
    QObject::connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandUi(); });
  }
  // Keys without a menu entry (the scroll keys) still need an action.
  for (const vel::Accelerator& accelerator : vel::Accelerators()) {
    // Runs after the menus, so a command already listed there keeps its menu text: CommandAction
    // returns the existing action and this caption goes unused.
    CommandAction(accelerator.command, QString::fromStdString(vel::CommandCaption(accelerator.command)));
  }
}

void TCVelmoranthMainFrame::BuildMenuOnFirstShow(QMenu* menu) {
  const auto found = std::find_if(unbuiltMenus_.begin(), unbuiltMenus_.end(),
                                  [menu](const UnbuiltMenu& unbuilt) { return unbuilt.menu == menu; });
  // The slot stays connected, so each later opening comes here too and finds nothing left to
  // build.
  if (found == unbuiltMenus_.end()) return;
  // The items are moved out first because erase ends the life of the entry they are in.
  const std::vector<vel::MenuNode> items = std::move(found->items);
  unbuiltMenus_.erase(found);
  AddMenuItems(*menu, items);
}

void TCVelmoranthMainFrame::BuildStatusBar() {
  // The order of this list is the order of the panes from left to right.
  for (int32_t id : {vel::cmd::kEngineStatusPane, vel::cmd::kStatePromptPane, vel::cmd::kCoordinatePane}) {
    auto* pane = new QLabel(this);
    pane->setObjectName(QString("StatusPane%1").arg(id));
    statusBar()->addPermanentWidget(pane);
    statusPanes_[id] = pane;
  }
  SetEngineStatusText(vel::DefaultEngineStatusText());
}

// ---- state --------------------------------------------------------------------------

void TCVelmoranthMainFrame::ShowPendingReports() {
  if (auto* pane = dynamic_cast<ReportsPaneWidget*>(reports_->widget())) pane->ShowPendingLines();
}

// Null also for a command whose menu has not been opened yet, as its action is not made until
// then; callers have to test the result.
QAction* TCVelmoranthMainFrame::Action(int32_t id) const {
  const auto found = actions_.find(id);
  return found != actions_.end() ? found->second : nullptr;
}

QToolBar* TCVelmoranthMainFrame::ToolBarOf(int32_t toggleCommand) const {
  const auto found = toolBars_.find(toggleCommand);
  return found != toolBars_.end() ? found->second : nullptr;
}

QLabel* TCVelmoranthMainFrame::StatusPane(int32_t id) const {
  const auto found = statusPanes_.find(id);
  return found != statusPanes_.end() ? found->second : nullptr;
}

TCVelmoranthViewPort* TCVelmoranthMainFrame::ActiveView() const {
  if (area_ != nullptr) {
    // With another kind of window in front, no schematic is the one the
    // commands act on.
    if (QMdiSubWindow* frame = area_->activeSubWindow()) return ViewPortOfFrame(frame);
  }
  // Reached when the area names no active window, which also happens while another program is in
  // front. The active schematic view kept outside this class then stands in, so commands do not
  // lose their schematic.
  return GetActiveSchematicView();
}

void TCVelmoranthMainFrame::StartWidgetMap() {
  const std::string path = vel::WidgetMapPathFromEnvironment();
  // No path, no map and no timer; the timer's slot can therefore use widgetMap_ without a test.
  if (path.empty()) return;
  widgetMap_ = std::make_unique<vel::WidgetMapFile>(path);
  auto* timer = new QTimer(this);
  timer->setInterval(kUpdateIntervalMs);
  QObject::connect(timer, &QTimer::timeout, this, [this] { widgetMap_->Update(*this); });
  timer->start();
}

// Runs several times a second from the timer, so what it calls has to stay cheap and must not add
// to or remove from actions_ while the loop goes over it.
void TCVelmoranthMainFrame::UpdateCommandUi() {
  vel::GuardedRun([&] {
    // One window is active for the whole pass: its links are asked once.
    const std::vector<vel::CommandTarget*> links = router_.Links();
    const auto update = [&links](int32_t id, QAction* action) {
      const vel::CommandState state = vel::CommandRouter::Update(id, links);
      action->setEnabled(state.enabled);
      // An action becomes checkable the first time its state is checked and stays so. A pane's
      // entry thus can lose its mark when the pane is hidden, while a command that is never
      // checked gets no check box. This comes before setChecked because only a checkable action
      // shows a mark.
      action->setCheckable(state.checked || action->isCheckable());
      // setChecked emits toggled but not triggered, so updating a mark does not run the command.
      action->setChecked(state.checked);
    };
    ShowSymbolEditorMenu();
    ShowWaveformMenuTexts();
    for (const auto& [id, action] : actions_) update(id, action);
    for (QAction* action : otherTextActions_) update(action->data().toInt(), action);
    UpdateStatusPanes();
  });
}

void TCVelmoranthMainFrame::ShowSymbolEditorMenu() {
  const bool editor = area_ != nullptr && QtSymbolEditorTemplate::ViewOfFrame(area_->activeSubWindow()) != nullptr;
  // Hiding the menu's own action takes its title off the menu bar, not just its entries.
  if (symbolMenu_ != nullptr) symbolMenu_->menuAction()->setVisible(editor);
  // Ctrl+N makes what the active window edits; the File menu says which.
  if (QAction* fileNew = Action(vel::cmd::kNewSchematic)) {
    // Qt shows the part after the tab in the shortcut column. Setting the text an action already
    // has does nothing, so the repeated passes cause no redraw until the kind of window in front
    // changes.
    fileNew->setText(editor ? "&New Symbol File\tCtrl+N" : "&New Schematic\tCtrl+N");
  }
}

void TCVelmoranthMainFrame::ShowWaveformMenuTexts() {
  const bool waveform = area_ != nullptr && QtWaveformTemplate::ViewOfFrame(area_->activeSubWindow()) != nullptr;
  for (const vel::WindowMenuText& entry : vel::WaveformWindowMenuTexts()) {
    QAction* action = Action(entry.command);
    // Commands of a menu not yet opened have no action; the first pass after the menu is built
    // gives them their text.
    if (action == nullptr) continue;
    // Both cases write the text, so leaving a graph window puts the usual wording back.
    action->setText(waveform ? QString::fromUtf8(entry.text)
                             : QString::fromStdString(vel::CommandMenuText(entry.command)));
  }
}

void TCVelmoranthMainFrame::SetEngineStatusText(const std::string& text) {
  engineStatus_ = text;
  if (QLabel* pane = StatusPane(vel::cmd::kEngineStatusPane)) pane->setText(QString::fromStdString(text));
}

void TCVelmoranthMainFrame::SetStatePrompt(std::string_view text) {
  // A part's description may run over lines; the bar stays one line high.
  statePrompt_ = vel::OneLineStatusText(text);
  if (QLabel* pane = StatusPane(vel::cmd::kStatePromptPane)) pane->setText(QString::fromStdString(statePrompt_));
}

void TCVelmoranthMainFrame::UpdateStatusPanes() {
  // The prompt is written again from the kept string at each pass, so the label comes back to it
  // if something else wrote there.
  if (QLabel* pane = StatusPane(vel::cmd::kStatePromptPane)) {
    pane->setText(QString::fromStdString(statePrompt_));
  }
  QtWaveformView* graphView = area_ != nullptr ? QtWaveformTemplate::ViewOfFrame(area_->activeSubWindow()) : nullptr;
  if (graphView != nullptr) {
    if (QLabel* pane = StatusPane(vel::cmd::kCoordinatePane)) {
      pane->setText(QString::fromStdString(vel::WaveformCoordinatePaneText(*graphView, lastMouse_)));
    }
    // A graph window works out its coordinates its own way; the schematic's zoom and scrolling do
    // not apply to it.
    return;
  }
  TCVelmoranthViewPort* view = ActiveView();
  float zoom = 1.0f;
  vel::Point origin;
  if (view != nullptr) {
    if (TCSchematicManager* manager = view->GetManager()) zoom = manager->GetZoom();
    const vel::Point scroll = view->GetScrollPosition();
    // The origin is the scroll position with its sign turned: scrolled to (120, 40), it is (-120,
    // -40). Without a view the origin stays as constructed and the zoom 1, and the pane still
    // shows the last mouse point.
    origin = {-scroll.x, -scroll.y};
  }
  if (QLabel* pane = StatusPane(vel::cmd::kCoordinatePane)) {
    pane->setText(QString::fromStdString(vel::CoordinatePaneText(lastMouse_, origin, zoom)));
  }
}

void TCVelmoranthMainFrame::RecentFilesChanged() {
  // The application, the File menu and the separator must all be there; SetApplication calls this
  // again once it has an application.
  if (app_ == nullptr || fileMenu_ == nullptr || recentSeparator_ == nullptr) return;
  for (QAction* action : recentActions_) {
    fileMenu_->removeAction(action);
    // The entry leaves the map before its action goes, or UpdateCommandUi would reach a deleted
    // object. The deletion is put off because the change may come from this very action: opening a
    // recent file can reorder the list while its triggered signal is still running.
    actions_.erase(action->data().toInt());
    action->deleteLater();
  }
  recentActions_.clear();
  const TCRecentFileList& list = app_->RecentFiles();
  QSettings settings;
  // The whole section goes first, so a list that shrank from five paths to three leaves no File4
  // and File5 behind.
  settings.remove(kRecentSection);
  for (size_t i = 0; i < list.Paths().size(); ++i) {
    // Ids count from 0 and stored names from 1: the second path has the id kRecentFirst + 1 and is
    // stored as File2.
    const auto id = int32_t(vel::cmd::kRecentFirst + int32_t(i));
    auto* action = new QAction(QString::fromStdString(list.MenuText(i)), this);
    action->setData(id);
    QObject::connect(action, &QAction::triggered, this, [this, id] { router_.Execute(id); });
    // Each entry goes in just above the separator and so below the one before it, which keeps the
    // order of the list.
    fileMenu_->insertAction(recentSeparator_, action);
    recentActions_.push_back(action);
    actions_[id] = action;
    settings.setValue(QString("%1/File%2").arg(kRecentSection).arg(i + 1),
                      QString::fromStdString(list.Paths()[i]));
  }
}

void TCVelmoranthMainFrame::RestoreLayouts() {
  if (!LayoutFlagSet()) return;
  QSettings settings;
  const QByteArray placement = settings.value(QString(kPlacementSection) + "/Placement").toByteArray();
  if (!placement.isEmpty()) restoreGeometry(placement);
  // A layout that does not load leaves the built-in arrangement.
  // Only a bar whose buttons the stored list changes is built again: the
  // others already show what they would get.
  std::map<int32_t, std::vector<int32_t>> built;
  // The button lists are noted before Load overwrites them and compared after it. Rebuilding comes
  // before restoreState, so the stored placement is applied to bars that have their final buttons.
  for (const auto& [toggle, bar] : toolBars_) built[toggle] = barCustomization_.Buttons(toggle);
  barCustomization_.Load(settings.value(QString(kBarsSection) + "/Buttons").toString().toStdString());
  for (const auto& [toggle, buttons] : built) {
    if (barCustomization_.Buttons(toggle) != buttons) RebuildToolBar(toggle);
  }
  const QByteArray bars = settings.value(QString(kBarsSection) + "/State").toByteArray();
  if (!bars.isEmpty()) restoreState(bars, kBarsVersion);
  const QByteArray panes = settings.value(QString(kPanesSection) + "/State").toByteArray();
  // Either state covers bars and docks alike, as saveState takes both; where both load, the one
  // restored last settles the arrangement.
  if (!panes.isEmpty()) restoreState(panes, kPanesVersion);
}

void TCVelmoranthMainFrame::SaveLayouts() {
  QSettings settings;
  settings.setValue(QString(kPanesSection) + "/State", saveState(kPanesVersion));
  settings.setValue(QString(kBarsSection) + "/State", saveState(kBarsVersion));
  settings.setValue(QString(kBarsSection) + "/Buttons", QString::fromStdString(barCustomization_.Save()));
  settings.setValue(QString(kPlacementSection) + "/Placement", saveGeometry());
  // Written out at once, since the layouts are to be kept even if the exit goes no further.
  settings.sync();
}

void TCVelmoranthMainFrame::SetFirstPagePaintedHandler(std::function<void()> reached) {
  // Held for one call only: eventFilter takes it out at the first paint of a schematic view that
  // has a manager.
  firstPagePainted_ = std::move(reached);
}

// ---- commands ------------------------------------------------------------------------

bool TCVelmoranthMainFrame::OnCommand(int32_t id) {
  // Bars and help are asked before the switch, in the same order as in OnUpdateCommand. True means
  // the command was taken here; false leaves it to the links after this one.
  if (OnBarCommand(id)) return true;
  if (help_ && help_->OnCommand(id)) return true;
  switch (id) {
    case vel::cmd::kToggleModelPreviewPane:
    case vel::cmd::kToggleSymbolPreviewPane:
    case vel::cmd::kToggleCircuitsPane:
    case vel::cmd::kToggleSymbolFilesPane:
    case vel::cmd::kToggleModelFilesPane: return libraryPanes_->TogglePane(id);
    case vel::cmd::kToggleFilesPane:
      filesPane_->Dock()->setVisible(!filesPane_->Dock()->isVisible());
      return true;
    case vel::cmd::kSchematicFilesTreeRefresh: GetWorkspaceTree().RefreshFileTree(); return true;
    case vel::cmd::kDisplayStartMessage:
      if (reportsTab_ != nullptr) reportsTab_->ShowWelcome();
      return true;
    case vel::cmd::kRefreshLibraryTrees: GetWorkspaceTree().RefreshAll(); return true;
    case vel::cmd::kFindModel: RunFindModelCommand(); return true;
    case vel::cmd::kCreateSymbolForModel: vel::RunCreateSymbolForModelCommand(); return true;
    case vel::cmd::kToggleReportsPane:
      // Hiding keeps the pane's window, and with it its text.
      reports_->setVisible(!reports_->isVisible());
      return true;
    case vel::cmd::kToggleCursorPane:
      cursorPane_->setVisible(!cursorPane_->isVisible());
      return true;
    case vel::cmd::kToggleSignalsPane:
      signalsPane_->setVisible(!signalsPane_->isVisible());
      return true;
    case vel::cmd::kPrint:
    case vel::cmd::kPrintDirect: PrintActivePage(false); return true;
    case vel::cmd::kPrintPreview: PrintActivePage(true); return true;
    case vel::cmd::kPrintSetup: PrintSetup(); return true;
    default: return false;
  }
}

// Answers for the same commands as OnCommand: a case added there needs its partner here, or the
// action's state is left to the links that follow.
bool TCVelmoranthMainFrame::OnUpdateCommand(int32_t id, vel::CommandState& state) {
  if (OnUpdateBarCommand(id, state)) return true;
  if (help_ && help_->OnUpdateCommand(id, state)) return true;
  switch (id) {
    case vel::cmd::kToggleFilesPane: state.checked = filesPane_->Dock()->isVisible(); return true;
    case vel::cmd::kSchematicFilesTreeRefresh:
    // Returning true with the state untouched claims the command and keeps the state as it was
    // handed in.
    case vel::cmd::kDisplayStartMessage: return true;
    case vel::cmd::kToggleReportsPane: state.checked = reports_->isVisible(); return true;
    case vel::cmd::kToggleCursorPane: state.checked = cursorPane_->isVisible(); return true;
    case vel::cmd::kToggleSignalsPane: state.checked = signalsPane_->isVisible(); return true;
    case vel::cmd::kToggleModelPreviewPane:
    case vel::cmd::kToggleSymbolPreviewPane:
    case vel::cmd::kToggleCircuitsPane:
    case vel::cmd::kToggleSymbolFilesPane:
    case vel::cmd::kToggleModelFilesPane: state.checked = libraryPanes_->Dock(id)->isVisible(); return true;
    case vel::cmd::kRefreshLibraryTrees:
    case vel::cmd::kFindModel:
    case vel::cmd::kCreateSymbolForModel: return true;
    case vel::cmd::kPrint:
    case vel::cmd::kPrintDirect:
    case vel::cmd::kPrintPreview: {
      TCVelmoranthViewPort* view = ActiveView();
      // The same test as the early return in PrintActivePage, so the commands are offered only
      // when there is a page to print.
      state.enabled = view != nullptr && view->GetManager() != nullptr;
      return true;
    }
    case vel::cmd::kPrintSetup: return true;
    default: return false;
  }
}

QPrinter& TCVelmoranthMainFrame::Printer() {
  // Made at first use and then kept: page setup, printing, the preview and the text windows share
  // this one printer, so what is chosen in one dialog holds for the others.
  if (!printer_) {
    // Print pages default to landscape.
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageOrientation(QPageLayout::Landscape);
  }
  return *printer_;
}

void TCVelmoranthMainFrame::PrintActivePage(bool preview) {
  TCVelmoranthViewPort* view = ActiveView();
  TCSchematicManager* manager = view != nullptr ? view->GetManager() : nullptr;
  if (manager == nullptr) return;
  if (preview) {
    QPrintPreviewDialog dialog(&Printer(), this);
    // The preview asks for its pages whenever it has to draw them afresh, for instance after a
    // change of paper, so the page is printed from the manager each time and not once beforehand.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
                     [manager](QPrinter* printer) { vel::PrintPageOn(*manager, *printer); });
    dialog.exec();
    return;
  }
  QPrintDialog dialog(&Printer(), this);
  // Cancelling ends quietly; only a print that was confirmed and then failed gives a message.
  if (dialog.exec() != QDialog::Accepted) return;
  if (!vel::PrintPageOn(*manager, Printer())) vel::ShowMessage("The page could not be printed.");
}

void TCVelmoranthMainFrame::PrintSetup() {
  QPageSetupDialog dialog(&Printer(), this);
  dialog.exec();
  // Called however the dialog was left, as its result is not looked at.
  if (app_ != nullptr) app_->AfterPrintSetup();
}

// ---- events --------------------------------------------------------------------------

void TCVelmoranthMainFrame::closeEvent(QCloseEvent* event) {
  // Once a close has been agreed to, a further close event passes straight through, so the user is
  // not asked about saving twice.
  if (closing_) {
    event->accept();
    return;
  }
  // Layouts and placement first: they are kept also when the exit is
  // cancelled. An exit save that fails part way keeps the program open:
  // closing then would drop what the user has not been asked about.
  vel::GuardedRun([&] { SaveLayouts(); });
  // Without an application there is nothing to save and the window may close. The false is the
  // answer that stands when the saving fails.
  const bool mayClose =
      vel::Guarded(false, [&] { return app_ == nullptr || app_->SaveAllOnExit(); });
  if (!mayClose) {
    event->ignore();
    return;
  }
  closing_ = true;
  event->accept();
}

bool TCVelmoranthMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (area_ == nullptr) return QMainWindow::eventFilter(watched, event);
  const QEvent::Type type = event->type();
  // This runs for every event of every object in the program, so the cheap test of the type comes
  // before the casts and the climb through the parents.
  if (type != QEvent::MouseMove && type != QEvent::Paint) return QMainWindow::eventFilter(watched, event);
  auto* widget = qobject_cast<QWidget*>(watched);
  // Keeps to widgets inside the document area; bars, panes and dialogs do not move the
  // coordinates.
  if (widget == nullptr || !area_->isAncestorOf(widget)) return QMainWindow::eventFilter(watched, event);
  QMdiSubWindow* frame = nullptr;
  // The event comes to the innermost widget, so the parents are climbed up to the document window
  // that holds it.
  for (QWidget* up = widget; up != nullptr && frame == nullptr; up = up->parentWidget()) {
    frame = qobject_cast<QMdiSubWindow*>(up);
  }
  TCVelmoranthViewPort* view = frame != nullptr ? ViewPortOfFrame(frame) : nullptr;
  if (view == nullptr) {
    // A graph window's pointer feeds the same coordinate pane.
    if (type == QEvent::MouseMove && QtWaveformTemplate::ViewOfFrame(frame) != nullptr) {
      // The type test above makes the cast valid. The position is relative to the widget that got
      // the event, not to the main window.
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      lastMouse_ = {at.x(), at.y()};
    }
    return QMainWindow::eventFilter(watched, event);
  }
  if (type == QEvent::MouseMove) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    lastMouse_ = {at.x(), at.y()};
  } else if (firstPagePainted_ && view->GetManager() != nullptr) {
    // The page is drawn when its paint event has run: hand on after it.
    auto reached = std::move(firstPagePainted_);
    // A moved-from std::function has no defined content, so it is emptied outright; this is what
    // keeps later paints from calling the handler again.
    firstPagePainted_ = nullptr;
    QTimer::singleShot(0, this, [reached] { reached(); });
  }
  // The event is only watched here: the base class's answer lets it go on to its widget, which
  // still has to paint or follow the mouse.
  return QMainWindow::eventFilter(watched, event);
}
