#pragma once
// The hub of the three library trees and the "Files" pane: what library
// code, the documents and the other panes ask of "the model tree", "the
// symbol tree", "the circuits tree" and "the file tree". It takes the
// library change notices for them (register it as the
// LibraryChangeObserver, and as the documents' WorkspaceFileTree) and finds
// whichever tree is dragging. A tree not attached yet takes no notice and
// answers as a tree would; the file tree's requests then answer false.

#include "foundation/library_change_notice.h"
#include "foundation/workspace_file_tree.h"
#include "libraries/panes/library_tree_control.h"

class TCModelTreeView;
class TCSymbolTreeView;
class TCCircuitsTreeView;

class TCWorkspaceTree final : public LibraryChangeObserver, public WorkspaceFileTree {
 public:
  // Not owned; nullptr detaches.
  void AttachModelTree(TCModelTreeView* tree) { modelTree_ = tree; }
  void AttachSymbolTree(TCSymbolTreeView* tree) { symbolTree_ = tree; }
  void AttachCircuitsTree(TCCircuitsTreeView* tree) { circuitsTree_ = tree; }
  void AttachFileTree(WorkspaceFileTree* tree) { fileTree_ = tree; }
  WorkspaceFileTree* FileTree() const { return fileTree_; }
  TCModelTreeView* ModelTree() const { return modelTree_; }
  TCSymbolTreeView* SymbolTree() const { return symbolTree_; }
  TCCircuitsTreeView* CircuitsTree() const { return circuitsTree_; }

  // The model tree's item selected; false without a model tree.
  bool SelectModelTreeItem(LibraryTreeControl::Item item);
  // The model selected in the model tree placed; false without a tree.
  bool PlaceSelectedModel();
  // The four trees rebuilt: models, symbols, files, circuits.
  void RefreshAll();

  // The file tree's requests, handed on to the attached one.
  bool RefreshFileTree() override;
  bool AddFileToSchematic(TCVelmoranthDoc* schematic, const std::string& path) override;
  bool RemoveSchematic(TCVelmoranthDoc* schematic) override;

  // Dragging from any tree onto a schematic view.
  bool IsDragging() const;
  // The dragging tree's selection placed (or its circuit opened); then no
  // tree drags. False when none was dragging.
  bool DropDraggedItem();
  void CancelDrag();

  // Library change notices.
  bool UpdateModelLibraryNode(std::string_view libraryPath, int modelIndex) override;
  bool AddModelLibraryNode(int libraryIndex) override;
  void RemoveModelTreeItem(int32_t treeItem) override;
  void RenameModelTreeItem(int32_t treeItem, std::string_view text) override;
  void RefreshModelTree() override;
  bool AddSymbolLibraryNode(int fileIndex) override;
  void UpdateSymbolLibraryNode(std::string_view filePath) override;
  void RemoveSymbolTreeItem(int32_t treeItem) override;
  void RenameSymbolTreeItem(int32_t treeItem, std::string_view text) override;
  void SelectSymbolTreeItem(int32_t treeItem) override;
  void RefreshSymbolTree() override;
  void RefreshCircuitsTree() override;

 private:
  TCModelTreeView* modelTree_ = nullptr;
  TCSymbolTreeView* symbolTree_ = nullptr;
  TCCircuitsTreeView* circuitsTree_ = nullptr;
  WorkspaceFileTree* fileTree_ = nullptr;
};

// The program's hub, made on first use.
TCWorkspaceTree& GetWorkspaceTree();
