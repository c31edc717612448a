/*
 * Passes requests and change notices on to the attached trees, testing each pointer before use.
 * Without a tree the answer depends on the request: the library notices that return a value answer
 * true, so a library change does not fail for want of a pane, while the file tree's requests and
 * the two model commands answer false. During a drag, DropDraggedItem finds the dragging tree,
 * acts on its selection and then ends the drag in the three library trees.
 */
#include "libraries/panes/workspace_tree.h"

#include "libraries/panes/circuits_tree_view.h"
#include "libraries/panes/model_tree_view.h"
#include "libraries/panes/symbol_tree_view.h"

TCWorkspaceTree& GetWorkspaceTree() {
  static TCWorkspaceTree hub;
  return hub;
}

// True only says that a model tree is attached; an item it does not hold leaves the selection
// alone and still answers true.
bool TCWorkspaceTree::SelectModelTreeItem(LibraryTreeControl::Item item) {
  if (modelTree_ == nullptr) return false;
  if (modelTree_->Tree().IsItem(item)) modelTree_->Tree().Select(item);
  return true;
}

bool TCWorkspaceTree::PlaceSelectedModel() {
  if (modelTree_ == nullptr) return false;
  modelTree_->PlaceSelectedModel();
  return true;
}

void TCWorkspaceTree::RefreshAll() {
  RefreshModelTree();
  RefreshSymbolTree();
  RefreshFileTree();
  RefreshCircuitsTree();
}

bool TCWorkspaceTree::RefreshFileTree() { return fileTree_ != nullptr && fileTree_->RefreshFileTree(); }

bool TCWorkspaceTree::AddFileToSchematic(TCVelmoranthDoc* schematic, const std::string& path) {
  return fileTree_ != nullptr && fileTree_->AddFileToSchematic(schematic, path);
}

bool TCWorkspaceTree::RemoveSchematic(TCVelmoranthDoc* schematic) {
  return fileTree_ != nullptr && fileTree_->RemoveSchematic(schematic);
}

bool TCWorkspaceTree::IsDragging() const {
  return (modelTree_ != nullptr && modelTree_->IsDragging()) ||
         (symbolTree_ != nullptr && symbolTree_->IsDragging()) ||
         (circuitsTree_ != nullptr && circuitsTree_->IsDragging());
}

// At most one tree acts, the first found dragging in the order models, symbols, circuits.
// CancelDrag must come last, since the dragging state is what picks the tree. True tells that a
// tree was dragging, even if it had nothing selected to place.
bool TCWorkspaceTree::DropDraggedItem() {
  bool dropped = false;
  if (modelTree_ != nullptr && modelTree_->IsDragging()) {
    modelTree_->PlaceSelectedModel();
    dropped = true;
  } else if (symbolTree_ != nullptr && symbolTree_->IsDragging()) {
    symbolTree_->PlaceSelectedSymbol();
    dropped = true;
  } else if (circuitsTree_ != nullptr && circuitsTree_->IsDragging()) {
    circuitsTree_->OpenSelectedCircuit();
    dropped = true;
  }
  CancelDrag();
  return dropped;
}

void TCWorkspaceTree::CancelDrag() {
  if (modelTree_ != nullptr) modelTree_->CancelDrag();
  if (symbolTree_ != nullptr) symbolTree_->CancelDrag();
  if (circuitsTree_ != nullptr) circuitsTree_->CancelDrag();
}

bool TCWorkspaceTree::UpdateModelLibraryNode(std::string_view libraryPath, int modelIndex) {
  if (modelTree_ == nullptr) return true;
  return modelTree_->InsertModelItem(std::string(libraryPath), modelIndex);
}

bool TCWorkspaceTree::AddModelLibraryNode(int libraryIndex) {
  return modelTree_ == nullptr || modelTree_->InsertLibraryItem(libraryIndex);
}

void TCWorkspaceTree::RemoveModelTreeItem(int32_t treeItem) {
  if (modelTree_ != nullptr) modelTree_->DeleteItem(treeItem);
}

void TCWorkspaceTree::RenameModelTreeItem(int32_t treeItem, std::string_view text) {
  if (modelTree_ == nullptr || !modelTree_->Tree().IsItem(treeItem)) return;
  modelTree_->Tree().SetText(treeItem, text);
  modelTree_->Tree().Select(treeItem);
}

void TCWorkspaceTree::RefreshModelTree() {
  if (modelTree_ != nullptr) modelTree_->Refresh();
}

bool TCWorkspaceTree::AddSymbolLibraryNode(int fileIndex) {
  return symbolTree_ == nullptr || symbolTree_->InsertSymbolFileItem(fileIndex);
}

void TCWorkspaceTree::UpdateSymbolLibraryNode(std::string_view filePath) {
  if (symbolTree_ != nullptr) symbolTree_->RefillSymbolFileItem(std::string(filePath));
}

void TCWorkspaceTree::RemoveSymbolTreeItem(int32_t treeItem) {
  if (symbolTree_ != nullptr) symbolTree_->DeleteItem(treeItem);
}

// The symbol pane finds a double-clicked symbol by its item's text, so the text has to follow a
// rename in the database.
void TCWorkspaceTree::RenameSymbolTreeItem(int32_t treeItem, std::string_view text) {
  if (symbolTree_ == nullptr || !symbolTree_->Tree().IsItem(treeItem)) return;
  symbolTree_->Tree().SetText(treeItem, text);
  symbolTree_->Tree().Select(treeItem);
}

void TCWorkspaceTree::SelectSymbolTreeItem(int32_t treeItem) {
  if (symbolTree_ == nullptr || !symbolTree_->Tree().IsItem(treeItem)) return;
  symbolTree_->Tree().Select(treeItem);
}

void TCWorkspaceTree::RefreshSymbolTree() {
  if (symbolTree_ != nullptr) symbolTree_->Refresh();
}

void TCWorkspaceTree::RefreshCircuitsTree() {
  if (circuitsTree_ != nullptr) circuitsTree_->Refresh();
}
