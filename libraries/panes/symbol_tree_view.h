#pragma once
// The "Symbol Files" pane's logic: one top-level item per symbol file in
// database order, one child per symbol in file order. Placing, previews,
// the symbol file commands and the pane's own copy buffer. Qt-free.

#include <array>
#include <string>

#include "libraries/data_base_clipboard.h"
#include "libraries/panes/library_pane_menu.h"
#include "libraries/panes/library_tree_pane.h"

class TCSchematicObjectData;

class TCSymbolTreeView : public LibraryTreePane {
 public:
  enum Command : int {
    kPlaceSymbol = 33380,
    kAddSymbolFile = 33294,
    kNewSymbolFile = 33288,
    kNewSymbol = 33290,
    kEditSymbol = 33292,
    kRenameSymbol = 33295,
    kCopySymbol = 33333,
    kPasteSymbol = 33364,
    kCopyAndPasteSymbolFile = 33404,
    kRemove = 33334,
    kOpenAttachedSchematic = 33360,
    kRefresh = 33335,
    kProperties = 33296,
  };
  static const std::array<LibraryPaneMenuRow, 13>& MenuRows();
  std::span<const LibraryPaneMenuRow> Menu() const override { return MenuRows(); }

  explicit TCSymbolTreeView(LibraryTreeControl& tree) : LibraryTreePane(tree) {}

  void Refresh();
  bool InsertSymbolFileItem(int fileIndex);
  bool InsertSymbolItem(const std::string& filePath, int symbolIndex);
  // The symbols of a listed file listed again under its item; the symbol
  // just stored (the one without an item) ends selected.
  void RefillSymbolFileItem(const std::string& filePath);

  std::string GetSelectedSymbolFilePath() const { return SelectedRootPath(false); }
  int GetSelectedSymbolFileIndex() const;
  int GetSelectedSymbolIndex() const;
  Item FindSymbolFileItem(const std::string& path) const;
  Item FindSymbolItem(const std::string& path, const std::string& name) const;

  void OnClick(Item item) override;
  void OnDoubleClick(Item item, bool onLabel) override;
  bool RunCommand(int command) override;
  bool IsCommandEnabled(int command) const override;

  void PlaceSelectedSymbol();
  // The selected symbol in the symbol editor of the first top-level
  // schematic.
  void OnEditSymbol();
  void OnAddSymbolFile();
  void OnNewSymbolFile();
  void OnNewSymbol();
  void OnRenameSymbol();
  void OnCopySymbol();
  void OnPasteSymbol();
  void OnCopyAndPasteSymbolFile();
  void OnRemove();
  void OnOpenAttachedSchematic();
  void OnProperties();

 private:
  void FillFile(int fileIndex);
  void RenameEntry(const std::string& path, const std::string& name);
  // The save chooser of a pasted symbol file, then the paste; false when
  // nothing was pasted.
  bool PasteSymbolFileAs();
  const TCSchematicObjectData* SelectedSymbol() const;

  TCDataBaseClipboard copyBuffer_;
};
