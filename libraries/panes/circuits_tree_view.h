#pragma once
// The "Circuits" pane's logic: one top-level item per circuit folder, one
// child per circuit file (".jcl") found in it. Opening a circuit puts it in
// the paste buffer of the active schematic. Qt-free.

#include <array>
#include <string>

#include "libraries/panes/library_pane_menu.h"
#include "libraries/panes/library_tree_pane.h"

class TCCircuitsTreeView : public LibraryTreePane {
 public:
  enum Command : int {
    kPlaceCircuit = 33381,
    kAddFolder = 33351,
    kRemoveFolder = 33297,
    kRefresh = 33335,
    kProperties = 33296,
  };
  static const std::array<LibraryPaneMenuRow, 5>& MenuRows();
  std::span<const LibraryPaneMenuRow> Menu() const override { return MenuRows(); }

  explicit TCCircuitsTreeView(LibraryTreeControl& tree) : LibraryTreePane(tree) {}

  // Every folder scanned again for circuit files, then listed.
  void Refresh();
  std::string GetSelectedFolderPath() const { return SelectedRootPath(true); }

  void OnClick(Item item) override;
  void OnDoubleClick(Item item, bool onLabel) override;
  // Properties only once a circuit properties dialog is registered.
  bool IsCommandEnabled(int command) const override;
  bool RunCommand(int command) override;

  void OpenSelectedCircuit();
  void OnAddFolder();
  void OnRemoveFolder();
  void OnProperties();

 private:
  void FillTree();
  void OpenCircuit(const std::string& folderPath, const std::string& name);
};
