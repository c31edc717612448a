#pragma once
// Library code tells the workspace tree what it changed in the libraries.
// The tree lives in the user interface; it registers an observer at
// start-up.
//
// Without one (tests, start-up before the window exists, a run without
// windows) every notice is taken as a tree takes a change it accepts: the
// notices that answer, answer true. Library operations pass the tree's
// answer on as their own, and adding a library must not fail for want of a
// window.

#include <cstdint>
#include <string_view>

class LibraryChangeObserver {
 public:
  virtual ~LibraryChangeObserver() = default;
  // The model at `modelIndex` of the library file `libraryPath` was just
  // appended; answers whether the tree now shows it.
  virtual bool UpdateModelLibraryNode(std::string_view libraryPath, int modelIndex) = 0;
  // The rest have the answers of a tree that takes every change, so an
  // observer overrides only what it shows.
  // The model library at `libraryIndex` of the model database was just
  // listed; answers whether the tree now shows it.
  virtual bool AddModelLibraryNode(int libraryIndex);
  // A model is about to leave its library: drop its tree item.
  virtual void RemoveModelTreeItem(int32_t treeItem);
  // A model was renamed: its tree item shows `text` and is selected.
  virtual void RenameModelTreeItem(int32_t treeItem, std::string_view text);
  // The list of model libraries changed: rebuild the model tree.
  virtual void RefreshModelTree();
  // The symbol file at `fileIndex` of the symbol database was just listed;
  // answers whether the tree now shows it.
  virtual bool AddSymbolLibraryNode(int fileIndex);
  // The symbols of the listed symbol file `filePath` changed (one was
  // added, or all were replaced): list its node's children again.
  virtual void UpdateSymbolLibraryNode(std::string_view filePath);
  // A symbol is about to leave its file: drop its tree item.
  virtual void RemoveSymbolTreeItem(int32_t treeItem);
  // A symbol was renamed: its tree item shows `text`.
  virtual void RenameSymbolTreeItem(int32_t treeItem, std::string_view text);
  // A symbol the program just made for the user: its tree item is
  // selected.
  virtual void SelectSymbolTreeItem(int32_t treeItem);
  // The list of symbol files changed: rebuild the symbol tree.
  virtual void RefreshSymbolTree();
  // The list of circuit folders changed: rebuild the circuits tree.
  virtual void RefreshCircuitsTree();
};

// Installs `observer` (not owned; nullptr removes it) and answers the one
// it replaces. UI thread only.
LibraryChangeObserver* RegisterLibraryChangeObserver(LibraryChangeObserver* observer);
LibraryChangeObserver* GetLibraryChangeObserver();

// Each passes the notice to the registered observer and answers its answer;
// true when there is none.
bool NotifyModelLibraryEntryAdded(std::string_view libraryPath, int modelIndex);
bool NotifyModelLibraryAdded(int libraryIndex);
void NotifyModelTreeItemRemoved(int32_t treeItem);
void NotifyModelTreeItemRenamed(int32_t treeItem, std::string_view text);
void NotifyModelTreeChanged();
bool NotifySymbolLibraryAdded(int fileIndex);
void NotifySymbolLibraryChanged(std::string_view filePath);
void NotifySymbolTreeItemRemoved(int32_t treeItem);
void NotifySymbolTreeItemRenamed(int32_t treeItem, std::string_view text);
void NotifySymbolTreeItemSelected(int32_t treeItem);
void NotifySymbolTreeChanged();
void NotifyCircuitsTreeChanged();
