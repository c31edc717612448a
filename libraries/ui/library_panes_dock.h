#pragma once
// The library panes of the main window: "Model Files", "Symbol Files" and
// "Circuits" tabbed on the left, the "Model" and "Symbol" previews above
// them. Connect, once the libraries have loaded, attaches the panes' logic
// to the workspace tree hub, registers the hub for the library notices and
// the previews for the trees and the symbol chooser as the symbol library
// sheet, and lists the libraries. The registrations
// are undone when it goes; the widgets, which their docks own, then no
// longer reach the panes.
//
// The panes are built while the libraries load on another thread, so
// nothing built before Connect may read them (the symbol preview's page
// reads nothing of the built-in table when made).

#include <QPointer>
#include <utility>
#include <vector>
#include <memory>

#include "libraries/panes/circuits_tree_view.h"
#include "libraries/panes/model_preview.h"
#include "libraries/panes/model_symbol_tab.h"
#include "libraries/panes/model_tree_view.h"
#include "libraries/panes/symbol_tree_view.h"
#include "libraries/circuit_properties_dialog_link.h"
#include "libraries/model_library_sheet_link.h"
#include "libraries/symbol_library_sheet_link.h"
#include "libraries/ui/find_model_dialog_widget.h"
#include "libraries/ui/library_tree_widget.h"
#include "libraries/ui/model_preview_widget.h"
#include "libraries/ui/symbol_preview_widget.h"

class QDockWidget;
class QMainWindow;
class QWidget;
class LibraryChangeObserver;
class LibraryPreviewLink;

class LibraryPanesDock {
 public:
  // The panes' ids, also the commands that show and hide them.
  enum Pane : int {
    kModelPreviewPane = 33424,
    kSymbolPreviewPane = 33425,
    kCircuitsPane = 33426,
    kSymbolFilesPane = 33428,
    kModelFilesPane = 33429,
  };

  explicit LibraryPanesDock(QMainWindow& window);
  ~LibraryPanesDock();
  // Not before the libraries have loaded: the trees read them at once.
  void Connect();
  LibraryPanesDock(const LibraryPanesDock&) = delete;
  LibraryPanesDock& operator=(const LibraryPanesDock&) = delete;

  // Null for an id that is not a library pane.
  QDockWidget* Dock(int pane) const;
  // Shows a closed pane, closes a shown one; false for another id.
  bool TogglePane(int pane);

  TCModelTreeView& ModelTree() { return *modelTree_; }
  TCSymbolTreeView& SymbolTree() { return *symbolTree_; }
  TCCircuitsTreeView& CircuitsTree() { return *circuitsTree_; }
  LibraryTreeWidget& ModelTreeWidget() { return *modelWidget_; }
  LibraryTreeWidget& SymbolTreeWidget() { return *symbolWidget_; }
  LibraryTreeWidget& CircuitsTreeWidget() { return *circuitsWidget_; }
  ModelPreviewWidget& ModelPreviewBox() { return *modelText_; }
  TCModelPreview& ModelPreview() { return modelPreview_; }
  TCSymbolPreView& SymbolPreview() { return symbolPreview_; }
  SymbolPreviewWidget& SymbolPreviewBox() { return *symbolPicture_; }

 private:
  QDockWidget* AddDock(QMainWindow& window, const char* title, int pane, QWidget* content);

  // Widgets belong to their docks, the docks to the window.
  QPointer<LibraryTreeWidget> modelWidget_;
  QPointer<LibraryTreeWidget> symbolWidget_;
  QPointer<LibraryTreeWidget> circuitsWidget_;
  QPointer<ModelPreviewWidget> modelText_;
  std::unique_ptr<TCModelTreeView> modelTree_;
  std::unique_ptr<TCSymbolTreeView> symbolTree_;
  std::unique_ptr<TCCircuitsTreeView> circuitsTree_;
  QWidget* window_;
  TCModelPreview modelPreview_;
  QtFindModelDialogRunner findModelRunner_;
  TCSymbolPreView symbolPreview_;
  QPointer<SymbolPreviewWidget> symbolPicture_;
  TCModelSymbolTab previews_{modelPreview_, &symbolPreview_};
  bool connected_ = false;
  LibraryChangeObserver* previousObserver_ = nullptr;
  LibraryPreviewLink* previousPreviews_ = nullptr;
  SymbolLibrarySheet previousSheet_;
  ModelLibrarySheet previousModelSheet_;
  ModelLibraryBrowser previousModelBrowser_;
  CircuitPropertiesDialog previousCircuitDialog_;
  std::vector<std::pair<int, QPointer<QDockWidget>>> docks_;
};
