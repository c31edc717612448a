/*
 * Keeps the tree's top-level items and the id pool in step: a library's item carries an id, and
 * the pool's entry for that id holds the path the queries return.
 */
#include "libraries/panes/library_tree_pane.h"

std::string LibraryTreePane::GetSelectedEntryName() const {
  const Item selected = tree_.Selected();
  if (!tree_.IsItem(selected) || tree_.Parent(selected) == LibraryTreeControl::kNoItem) return {};
  return tree_.Text(selected);
}

std::string LibraryTreePane::RootPath(Item rootItem) const {
  if (!tree_.IsItem(rootItem)) return {};
  const int index = ids_.FindIdIndex(tree_.Data(rootItem));
  if (index < 0) return {};
  return ids_.Entries()[static_cast<size_t>(index)].name;
}

std::string LibraryTreePane::SelectedRootPath(bool requireText) const {
  const Item selected = tree_.Selected();
  if (!tree_.IsItem(selected)) return {};
  if (requireText && tree_.Text(selected).empty()) return {};
  // An entry is inserted with data 0 and has no id of its own, so the climb to the top-level item
  // comes first.
  return RootPath(tree_.TopLevelOf(selected));
}

bool LibraryTreePane::DeleteItem(Item item) {
  if (!tree_.IsItem(item)) return false;
  if (tree_.Parent(item) == LibraryTreeControl::kNoItem) {
    const int32_t id = tree_.Data(item);
    // The pool is asked before the tree: if it refuses the id, nothing has been deleted and the
    // item is still there.
    if (id < 0 || !ids_.GiveBack(id)) return false;
  }
  return tree_.DeleteItem(item);
}

void LibraryTreePane::Clear() {
  tree_.DeleteAll();
  ids_.Reset();
}

LibraryTreePane::Item LibraryTreePane::InsertRoot(const std::string& title,
                                                  const std::string& path) {
  // The pool records "<name> <id>"; the path alone is what the queries
  // read back, so the entry is named afresh.
  const int id = ids_.TakeNamed("");
  if (id < 0) return LibraryTreeControl::kNoItem;
  // The entry is found through the id, since `SetEntry` takes a position in the pool and not the
  // id.
  ids_.SetEntry(ids_.FindIdIndex(id), TCPageIdData{id, path});
  return tree_.InsertItem(LibraryTreeControl::kNoItem, title, kLibraryImage,
                          kLibrarySelectedImage, id);
}
