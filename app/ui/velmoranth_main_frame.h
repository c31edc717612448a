#pragma once
// The main window: the document windows in a QMdiArea (tabs at the bottom),
// the menu bar and the tool bars built from the menu tables, the "Reports"
// pane, and the status panes for the engine status (34001), the state
// prompt (34000) and the pointer's page position (110). Every menu, bar
// and key choice goes through the one command router (active view, its
// document, this frame, the application); the frame itself takes the bar
// and pane toggles and printing. Closing it saves the layouts and the
// window placement first, then runs the application's exit save, which may
// keep the program open.

#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/command_router.h"
#include "app/core/menu_tables.h"
#include "app/core/tool_bar_customization.h"
#include "app/ui/widget_map_file.h"
#include "platform/command_target.h"
#include "platform/geometry.h"

class QAction;
class QDockWidget;
class LibraryPanesDock;
class TCSignalsListHub;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QTimer;
class QToolBar;
class TCGeneralReportsTab;
class TCVelmoranthApp;
class TCVelmoranthViewPort;
namespace vel {
class ThemeSwitcher;
}
class FileTreeDock;
class HelpCommands;

class TCVelmoranthMainFrame final : public QMainWindow, public vel::CommandTarget {
 public:
  // Places itself on `screen` (95 % x 90 %, centred), or where it was left
  // when the layout flag of the settings is set.
  explicit TCVelmoranthMainFrame(TCGeneralReportsTab& reports);
  ~TCVelmoranthMainFrame() override;

  // The application link of the chain; the frame is usable before it, for
  // the template needs the document area first.
  void SetApplication(TCVelmoranthApp* app);
  QMdiArea* DocumentArea() const { return area_; }
  vel::CommandRouter& Router() { return router_; }
  QAction* Action(int32_t id) const;
  QToolBar* ToolBarOf(int32_t toggleCommand) const;
  // The buttons the user gave the bars; a bar changed here shows it after
  // RebuildToolBar.
  vel::ToolBarCustomization& BarCustomization() { return barCustomization_; }
  void RebuildToolBar(int32_t toggleCommand);
  // The libraries have loaded: placement buttons show their parts'
  // drawings from now on (before, the drawings are still being built on
  // another thread and the buttons show their texts).
  void ShowPartDrawings();
  // The look chosen from View > Themes (the start look until one is).
  int32_t CurrentTheme() const;
  QDockWidget* ReportsDock() const { return reports_; }
  LibraryPanesDock* LibraryPanes() const { return libraryPanes_.get(); }
  // The "Files" pane; its view exists once the application is set.
  FileTreeDock* FilesPane() const { return filesPane_.get(); }
  // The Help menu and every help request; null until the application is
  // set.
  HelpCommands* Help() const { return help_.get(); }
  // Shows the Reports pane's gathered lines now instead of at its next
  // turn of the event loop.
  void ShowPendingReports();
  QLabel* StatusPane(int32_t id) const;
  // The printer that print, preview and print setup share (landscape),
  // made at the first of them: making it loads the print system, which
  // costs the start more than anything else.
  QPrinter& Printer();
  // The bars' and panes' states and the menus' enabled and check marks
  // from the router, and the status panes; also run on a timer.
  void UpdateCommandUi();
  // Keeps the widget map file current, when the environment names one.
  void StartWidgetMap();
  void SetEngineStatusText(const std::string& text);
  // The state prompt: what the views say they are doing.
  void SetStatePrompt(std::string_view text);
  const std::string& StatePrompt() const { return statePrompt_; }
  // Rebuilds the recent-file entries of the File menu and stores the list.
  void RecentFilesChanged();
  // Toolbar and pane layouts and the window placement, restored only when
  // the layout flag is set.
  void RestoreLayouts();
  void SaveLayouts();
  // The active schematic view: that of the active document window.
  TCVelmoranthViewPort* ActiveView() const;
  // Once the first schematic page has been drawn, `reached` runs once.
  void SetFirstPagePaintedHandler(std::function<void()> reached);

  bool OnCommand(int32_t id) override;
  bool OnUpdateCommand(int32_t id, vel::CommandState& state) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolBars();
  // A bar's buttons from the customisation; a hidden bar gets them when
  // it first shows.
  void FillToolBar(int32_t toggleCommand);
  void OpenCustomize();
  bool OnBarCommand(int32_t id);
  bool OnUpdateBarCommand(int32_t id, vel::CommandState& state);
  void BuildStatusBar();
  void AddMenuItems(QMenu& menu, const std::vector<vel::MenuNode>& items);
  // The schematic view's right-button menu at screen point `at`; made on
  // its first showing and kept.
  void ShowSchematicContextMenu(QPoint at);
  void ShowWaveformContextMenu(QPoint at);
  void ShowTextContextMenu(QPoint at);
  void BuildMenuOnFirstShow(QMenu* menu);
  // The action of a menu entry: the command's own, or one of its own when
  // the command already shows another text.
  QAction* MenuEntryAction(int32_t id, const QString& text);
  QAction* CommandAction(int32_t id, const QString& text);
  void UpdateStatusPanes();
  // The symbol editor's menu only while one of its windows is active.
  void ShowSymbolEditorMenu();
  // The entries whose texts differ in a waveform window read as that
  // window's while one is active.
  void ShowWaveformMenuTexts();
  // The "Signals" pane, left, and the hub that fills it.
  void DockSignalsPane();
  // The signals pane lists the results of the window just activated.
  void SignalsFollowWindow(QMdiSubWindow* frame);
  void PrintActivePage(bool preview);
  void PrintSetup();

  TCVelmoranthApp* app_ = nullptr;
  vel::CommandRouter router_;
  QMdiArea* area_ = nullptr;
  QDockWidget* reports_ = nullptr;
  QDockWidget* cursorPane_ = nullptr;  // the floating cursors' values
  std::unique_ptr<LibraryPanesDock> libraryPanes_;
  QDockWidget* signalsPane_ = nullptr;  // the names of the shown plot
  std::unique_ptr<TCSignalsListHub> signalsHub_;
  QMenu* fileMenu_ = nullptr;
  QMenu* symbolMenu_ = nullptr;
  QMenu* contextMenu_ = nullptr;
  QMenu* waveformContextMenu_ = nullptr;
  QMenu* textContextMenu_ = nullptr;
  QAction* recentSeparator_ = nullptr;
  std::vector<QAction*> recentActions_;
  std::vector<std::string> recentPaths_;
  std::map<int32_t, QAction*> actions_;
  // Top menus made empty, with the items they get when first shown.
  struct UnbuiltMenu {
    QMenu* menu;
    std::vector<vel::MenuNode> items;
  };
  std::vector<UnbuiltMenu> unbuiltMenus_;
  // Entries of a command shown under a second text, updated with the rest.
  std::vector<QAction*> otherTextActions_;
  std::map<int32_t, QToolBar*> toolBars_;
  std::set<int32_t> filledBars_;
  bool partDrawings_ = false;
  vel::ToolBarCustomization barCustomization_;
  std::unique_ptr<vel::ThemeSwitcher> themes_;
  std::map<int32_t, QLabel*> statusPanes_;
  QTimer* updateTimer_ = nullptr;
  // Kept only when the environment names a widget map file.
  std::unique_ptr<vel::WidgetMapFile> widgetMap_;
  std::unique_ptr<QPrinter> printer_;
  // Opens companions and reports as text windows while the frame lives.
  std::unique_ptr<class TCTextWindowOpener> textWindows_;
  std::string engineStatus_;
  // "Idle" and 28 blanks until a view says more.
  std::string statePrompt_ = "Idle                            ";
  vel::Point lastMouse_;
  std::function<void()> firstPagePainted_;
  bool closing_ = false;
  // The log pane's text, for its welcome shown again.
  TCGeneralReportsTab* reportsTab_ = nullptr;
  std::unique_ptr<FileTreeDock> filesPane_;
  std::unique_ptr<HelpCommands> help_;
};
