/*
 * Puts the library trees and previews into docks and links them to the rest of the program in two
 * stages. The constructor makes the widgets, gives each tree widget its pane and lays out the
 * docks; Connect later attaches the panes to the hub, installs the handlers and registrations and
 * fills the trees. The destructor cuts the widgets off from the panes and then, after a Connect,
 * undoes the links. Widgets are held through QPointers, since the window may delete them first.
 */
#include "libraries/ui/library_panes_dock.h"

#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>

#include "libraries/panes/circuit_properties_dialog.h"
#include "libraries/panes/model_library_sheet.h"
#include "libraries/panes/symbol_library_sheet.h"
#include "libraries/panes/workspace_tree.h"
#include "libraries/ui/library_sheet_forms.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "libraries/ui/library_tree_widget.h"
#include "libraries/ui/model_preview_widget.h"

// The object name, such as LibraryPane33424 for the model preview, is the key by which QMainWindow
// saves and restores its layout, so it must stay unique and unchanged. The list keeps only a
// QPointer to the dock.
QDockWidget* LibraryPanesDock::AddDock(QMainWindow& window, const char* title, int pane, QWidget* content) {
  auto dock = std::make_unique<QDockWidget>(title, &window);
  dock->setObjectName(QString("LibraryPane%1").arg(pane));
  // The panes give way to any window size the user restores.
  content->setMinimumSize(1, 1);
  dock->setWidget(content);
  window.addDockWidget(Qt::LeftDockWidgetArea, dock.get());
  docks_.emplace_back(pane, dock.get());
  return dock.release();
}

LibraryPanesDock::LibraryPanesDock(QMainWindow& window) : window_(&window), findModelRunner_(&window) {
  // Each content widget is handed to its dock, which owns it from then on.
  auto modelText = std::make_unique<ModelPreviewWidget>(modelPreview_, nullptr);
  modelText_ = modelText.get();
  QDockWidget* modelPreviewDock = AddDock(window, "Model", kModelPreviewPane, modelText.release());
  auto symbolPicture = std::make_unique<SymbolPreviewWidget>(symbolPreview_, nullptr);
  symbolPicture_ = symbolPicture.get();
  QDockWidget* symbolPreviewDock = AddDock(window, "Symbol", kSymbolPreviewPane, symbolPicture.release());

  auto modelWidget = std::make_unique<LibraryTreeWidget>();
  auto symbolWidget = std::make_unique<LibraryTreeWidget>();
  auto circuitsWidget = std::make_unique<LibraryTreeWidget>();
  modelWidget_ = modelWidget.get();
  symbolWidget_ = symbolWidget.get();
  circuitsWidget_ = circuitsWidget.get();
  // Named for whoever drives the window from outside (the widget map).
  modelWidget_->setObjectName("ModelFilesTree");
  symbolWidget_->setObjectName("SymbolFilesTree");
  circuitsWidget_->setObjectName("CircuitsTree");
  // Each pane is built on its widget's tree control, so the widget must exist first; SetPane then
  // gives the widget the way back.
  modelTree_ = std::make_unique<TCModelTreeView>(modelWidget_->Control());
  symbolTree_ = std::make_unique<TCSymbolTreeView>(symbolWidget_->Control());
  circuitsTree_ = std::make_unique<TCCircuitsTreeView>(circuitsWidget_->Control());
  modelWidget_->SetPane(modelTree_.get());
  symbolWidget_->SetPane(symbolTree_.get());
  circuitsWidget_->SetPane(circuitsTree_.get());
  QDockWidget* modelDock = AddDock(window, "Model Files", kModelFilesPane, modelWidget.release());
  QDockWidget* symbolDock = AddDock(window, "Symbol Files", kSymbolFilesPane, symbolWidget.release());
  QDockWidget* circuitsDock = AddDock(window, "Circuits", kCircuitsPane, circuitsWidget.release());
  // The previews above, the trees tabbed below them. A split beside a
  // tabbed dock would join its tabs, so the split comes first.
  window.splitDockWidget(modelPreviewDock, modelDock, Qt::Vertical);
  window.tabifyDockWidget(modelPreviewDock, symbolPreviewDock);
  window.tabifyDockWidget(modelDock, symbolDock);
  window.tabifyDockWidget(modelDock, circuitsDock);
  // Brings Model Files and Model to the front of their tab groups.
  modelDock->raise();
  modelPreviewDock->raise();
}

void LibraryPanesDock::Connect() {
  // A second run would save this object's own registrations as the earlier ones, and the
  // destructor would put them back instead of removing them.
  if (connected_) return;
  connected_ = true;
  TCWorkspaceTree& hub = GetWorkspaceTree();
  hub.AttachModelTree(modelTree_.get());
  hub.AttachSymbolTree(symbolTree_.get());
  hub.AttachCircuitsTree(circuitsTree_.get());
  previousObserver_ = RegisterLibraryChangeObserver(&hub);
  previews_.SetModelShownHandler([this] {
    if (modelText_ != nullptr) modelText_->ShowPreviewText();
  });
  previews_.SetSymbolShownHandler([this] {
    if (symbolPicture_ != nullptr) symbolPicture_->ShowPage();
  });
  previousPreviews_ = RegisterLibraryPreviewLink(&previews_);
  // A click on a schematic's part shows its symbol and the model it uses.
  TCSchematicManager::SetPreviewHook(
      [this](const TCSchematicObject& object) { previews_.ShowSchematicObject(object.record); });
  // The forms are registered ahead of the sheets, and they stay registered after this object goes.
  RegisterLibrarySheetForms();
  previousSheet_ = RegisterSymbolLibrarySheet(ChooseSymbolInLibrarySheet);
  previousModelSheet_ = RegisterModelLibrarySheet(ChooseModelInLibrarySheet);
  previousModelBrowser_ = RegisterModelLibraryBrowser(
      [](bool allowEditFile) { return RunModelLibrarySheet(-1, -1, allowEditFile); });
  previousCircuitDialog_ = RegisterCircuitPropertiesDialog(RunCircuitPropertiesDialog);
  // Comes last, when the trees are attached and the handlers are in place.
  hub.RefreshAll();
}

LibraryPanesDock::~LibraryPanesDock() {
  if (symbolPicture_ != nullptr) symbolPicture_->Detach();
  // The widgets may outlive the panes. Without a pane a tree widget builds an empty menu and
  // starts no drag, so a late event reaches no freed pane.
  for (LibraryTreeWidget* widget : {modelWidget_.data(), symbolWidget_.data(), circuitsWidget_.data()}) {
    if (widget != nullptr) widget->SetPane(nullptr);
  }
  // Without Connect the saved values are empty, and registering them would remove what others
  // installed.
  if (!connected_) return;
  // The hook captures this object; it is cleared, not restored, as no earlier one was kept.
  TCSchematicManager::SetPreviewHook(nullptr);
  RegisterCircuitPropertiesDialog(previousCircuitDialog_);
  RegisterModelLibraryBrowser(previousModelBrowser_);
  RegisterModelLibrarySheet(previousModelSheet_);
  RegisterSymbolLibrarySheet(previousSheet_);
  RegisterLibraryPreviewLink(previousPreviews_);
  RegisterLibraryChangeObserver(previousObserver_);
  TCWorkspaceTree& hub = GetWorkspaceTree();
  hub.AttachModelTree(nullptr);
  hub.AttachSymbolTree(nullptr);
  hub.AttachCircuitsTree(nullptr);
}

QDockWidget* LibraryPanesDock::Dock(int pane) const {
  for (const auto& [id, dock] : docks_) {
    // Null also for a known id once the window has deleted that dock; TogglePane then answers
    // false.
    if (id == pane) return dock.data();
  }
  return nullptr;
}

bool LibraryPanesDock::TogglePane(int pane) {
  QDockWidget* dock = Dock(pane);
  if (dock == nullptr) return false;
  dock->setVisible(!dock->isVisible());
  return true;
}
