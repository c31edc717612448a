/*
 * Builds the pane's widgets at once, and its view later in Connect(), which hands the view to the
 * widget, the hub and the workspace link. Disconnect() takes it back from each before deleting it,
 * since they were given plain pointers.
 */
#include "app/ui/file_tree_dock.h"

#include <QDockWidget>
#include <QMainWindow>

#include "app/core/file_tree_view.h"
#include "libraries/panes/workspace_tree.h"
#include "libraries/ui/library_tree_widget.h"

FileTreeDock::FileTreeDock(QMainWindow& window, QDockWidget* neighbour) {
  auto dock = std::make_unique<QDockWidget>("Files", &window);
  dock->setObjectName(QString("LibraryPane%1").arg(kFilesPane));
  auto widget = std::make_unique<LibraryTreeWidget>();
  // Named for whoever drives the window from outside (the widget map).
  widget->setObjectName("FilesTree");
  // Files are opened, never dragged onto a page.
  widget->setDragEnabled(false);
  widget->setMinimumSize(1, 1);
  widget_ = widget.get();
  // The dock owns the widget from here; widget_ only watches it.
  dock->setWidget(widget.release());
  window.addDockWidget(Qt::LeftDockWidgetArea, dock.get());
  if (neighbour != nullptr) window.tabifyDockWidget(neighbour, dock.get());
  dock_ = dock.release();
}

FileTreeDock::~FileTreeDock() { Disconnect(); }

QDockWidget* FileTreeDock::Dock() const { return dock_.data(); }

LibraryTreeWidget* FileTreeDock::Widget() const { return widget_.data(); }

void FileTreeDock::Connect(TCSchematicDocumentHost& host, std::function<bool(const std::string&)> openFile) {
  // A second call replaces the first view.
  Disconnect();
  if (widget_ == nullptr) return;
  view_ = std::make_unique<TCFileTreeView>(widget_->Control(), host, std::move(openFile));
  widget_->SetPane(view_.get());
  TCWorkspaceTree& hub = GetWorkspaceTree();
  hub.AttachFileTree(view_.get());
  // The link registered before is kept, for Disconnect() to put back.
  previousLink_ = RegisterWorkspaceFileTree(&hub);
  view_->Refresh();
}

void FileTreeDock::Disconnect() {
  if (!view_) return;
  if (widget_ != nullptr) widget_->SetPane(nullptr);
  TCWorkspaceTree& hub = GetWorkspaceTree();
  // Cleared only while the hub still holds this view, so another attached since stays.
  if (hub.FileTree() == view_.get()) hub.AttachFileTree(nullptr);
  RegisterWorkspaceFileTree(previousLink_);
  previousLink_ = nullptr;
  view_.reset();
}
