#pragma once
// The "Files" pane: the library panes' tree widget showing the file tree
// view, docked on the left and tabbed with "Circuits". The dock exists
// from the window's start (so a restored layout finds it); its logic is
// attached once the application's documents exist, and then also serves
// the documents and the tree hub.

#include <QPointer>
#include <functional>
#include <memory>
#include <string>

class QDockWidget;
class QMainWindow;
class LibraryTreeWidget;
class TCFileTreeView;
class TCSchematicDocumentHost;
class WorkspaceFileTree;

class FileTreeDock {
 public:
  // The pane's id, also the command that shows and hides it.
  static constexpr int kFilesPane = 33430;

  // Tabbed with `neighbour` when there is one.
  FileTreeDock(QMainWindow& window, QDockWidget* neighbour);
  ~FileTreeDock();
  FileTreeDock(const FileTreeDock&) = delete;
  FileTreeDock& operator=(const FileTreeDock&) = delete;

  // The view made on `host`'s documents, attached to the tree hub and
  // listed. `openFile` opens a file as the program opens any file.
  void Connect(TCSchematicDocumentHost& host, std::function<bool(const std::string&)> openFile);
  // The view detached and gone; the pane stays, empty.
  void Disconnect();

  QDockWidget* Dock() const;
  LibraryTreeWidget* Widget() const;
  // Null until connected.
  TCFileTreeView* View() const { return view_.get(); }

 private:
  QPointer<QDockWidget> dock_;
  QPointer<LibraryTreeWidget> widget_;
  std::unique_ptr<TCFileTreeView> view_;
  WorkspaceFileTree* previousLink_ = nullptr;
};
