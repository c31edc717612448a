#pragma once
// The "Model Files" pane's logic: one top-level item per model library in
// database order, one child per model in library order. Placing, previews,
// the library file commands and the pane's own copy buffer. Qt-free: it
// works on a LibraryTreeControl and reaches the user through vel::Ui().

#include <array>
#include <string>

#include "libraries/data_base_clipboard.h"
#include "libraries/panes/library_pane_menu.h"
#include "libraries/panes/library_tree_pane.h"

class TCModelTreeView : public LibraryTreePane {
 public:
  enum Command : int {
    kPlaceModel = 33379,
    kSelectModelSymbol = 33285,
    kAddModelFile = 33293,
    kEditModelFile = 33291,
    kRenameModel = 33295,
    kCopyModel = 33333,
    kPasteModel = 33364,
    kRemove = 33334,
    kFindModel = 33397,
    kRefresh = 33335,
    kProperties = 33296,
  };
  static const std::array<LibraryPaneMenuRow, 11>& MenuRows();
  std::span<const LibraryPaneMenuRow> Menu() const override { return MenuRows(); }

  explicit TCModelTreeView(LibraryTreeControl& tree) : LibraryTreePane(tree) {}

  // Empties the tree and the id pool and lists every library; the last
  // library's item ends selected.
  void Refresh();
  // False when the index is outside the database; the library's item is
  // appended with its models and left collapsed.
  bool InsertLibraryItem(int libraryIndex);
  // The model's item appended to its library's item and selected. False
  // for a negative index, a library not listed or not shown, or an index
  // past its models.
  bool InsertModelItem(const std::string& libraryPath, int modelIndex);

  std::string GetSelectedLibraryPath() const { return SelectedRootPath(true); }
  int GetSelectedLibraryIndex() const;
  int GetSelectedModelIndex() const;
  // Look-ups through the library records, not scans of the tree: kNoItem
  // when the library (or model) is not found.
  Item FindLibraryItem(const std::string& path) const;
  Item FindModelItem(const std::string& path, const std::string& modelName) const;

  // A click on `item` (kNoItem: the blank): selects it and shows a model
  // in the previews.
  void OnClick(Item item) override;
  // A double click on `item`; `onLabel` when the icon or the label was hit.
  // Places a model only with an active schematic.
  void OnDoubleClick(Item item, bool onLabel) override;
  // Runs a command of the menu; false for an id the pane does not serve.
  bool RunCommand(int command) override;
  // Whether a menu command is offered in the pane's present state.
  bool IsCommandEnabled(int command) const override;

  void PlaceSelectedModel();
  void OnSelectModelSymbol();
  void OnAddModelFile();
  void OnEditModelFile();
  void OnRenameModel();
  void OnCopyModel();
  void OnPasteModel();
  void OnRemove();
  void OnFindModel();
  void OnProperties();

 private:
  void FillLibrary(int libraryIndex);
  // Opens the rename prompt on `modelName` of the library at `path`.
  void RenameEntry(const std::string& path, const std::string& modelName);

  TCDataBaseClipboard copyBuffer_;
};
