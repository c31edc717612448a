/*
 * Forwards library changes to a single registered observer, so that library code needs no
 * knowledge of the user interface. Each notice function reads the current observer from one shared
 * slot and calls the matching virtual method at once, on the caller's thread. Notices are not
 * queued or replayed, so an observer registered later has to build its own picture of earlier
 * changes.
 */
#include "foundation/library_change_notice.h"

namespace {

// Returns a reference to the pointer itself, so that registration writes the same slot the notices
// read.
LibraryChangeObserver*& Observer() {
  static LibraryChangeObserver* observer = nullptr;
  return observer;
}

}  // namespace

bool LibraryChangeObserver::AddModelLibraryNode(int) { return true; }
void LibraryChangeObserver::RemoveModelTreeItem(int32_t) {}
void LibraryChangeObserver::RenameModelTreeItem(int32_t, std::string_view) {}
void LibraryChangeObserver::RefreshModelTree() {}
bool LibraryChangeObserver::AddSymbolLibraryNode(int) { return true; }
void LibraryChangeObserver::UpdateSymbolLibraryNode(std::string_view) {}
void LibraryChangeObserver::RemoveSymbolTreeItem(int32_t) {}
void LibraryChangeObserver::RenameSymbolTreeItem(int32_t, std::string_view) {}
void LibraryChangeObserver::SelectSymbolTreeItem(int32_t) {}
void LibraryChangeObserver::RefreshSymbolTree() {}
void LibraryChangeObserver::RefreshCircuitsTree() {}

LibraryChangeObserver* RegisterLibraryChangeObserver(LibraryChangeObserver* observer) {
  // Read before the slot is overwritten, so a caller can install an observer for a while and then
  // register the previous one again.
  LibraryChangeObserver* previous = Observer();
  Observer() = observer;
  return previous;
}

LibraryChangeObserver* GetLibraryChangeObserver() { return Observer(); }

// TCSpiceParametersList::LoadFile calls this after appending each entry it keeps, so the third one
// arrives with index 2; it ignores the answer.
bool NotifyModelLibraryEntryAdded(std::string_view libraryPath, int modelIndex) {
  LibraryChangeObserver* observer = Observer();
  // The null test must stand first: it short-circuits the call and supplies the true answer.
  return observer == nullptr || observer->UpdateModelLibraryNode(libraryPath, modelIndex);
}

bool NotifyModelLibraryAdded(int libraryIndex) {
  LibraryChangeObserver* observer = Observer();
  return observer == nullptr || observer->AddModelLibraryNode(libraryIndex);
}

void NotifyModelTreeItemRemoved(int32_t treeItem) {
  if (LibraryChangeObserver* observer = Observer()) observer->RemoveModelTreeItem(treeItem);
}

// The text is passed on as a view, so an observer that needs it after the call must copy it.
void NotifyModelTreeItemRenamed(int32_t treeItem, std::string_view text) {
  if (LibraryChangeObserver* observer = Observer()) observer->RenameModelTreeItem(treeItem, text);
}

void NotifyModelTreeChanged() {
  if (LibraryChangeObserver* observer = Observer()) observer->RefreshModelTree();
}

bool NotifySymbolLibraryAdded(int fileIndex) {
  LibraryChangeObserver* observer = Observer();
  return observer == nullptr || observer->AddSymbolLibraryNode(fileIndex);
}

void NotifySymbolLibraryChanged(std::string_view filePath) {
  if (LibraryChangeObserver* observer = Observer()) observer->UpdateSymbolLibraryNode(filePath);
}

void NotifySymbolTreeItemRemoved(int32_t treeItem) {
  if (LibraryChangeObserver* observer = Observer()) observer->RemoveSymbolTreeItem(treeItem);
}

void NotifySymbolTreeItemRenamed(int32_t treeItem, std::string_view text) {
  if (LibraryChangeObserver* observer = Observer()) observer->RenameSymbolTreeItem(treeItem, text);
}

void NotifySymbolTreeItemSelected(int32_t treeItem) {
  if (LibraryChangeObserver* observer = Observer()) observer->SelectSymbolTreeItem(treeItem);
}

void NotifySymbolTreeChanged() {
  if (LibraryChangeObserver* observer = Observer()) observer->RefreshSymbolTree();
}

void NotifyCircuitsTreeChanged() {
  if (LibraryChangeObserver* observer = Observer()) observer->RefreshCircuitsTree();
}
