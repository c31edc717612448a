#pragma once
// What the model, symbol and circuits tree panes share: the tree control
// they fill, the pool of ids that top-level items carry as their data (the
// id's recorded name is the library's full path), and the dragging flag.
// A library is always found from its top-level item's id, never from the
// item's text: two libraries may show the same title.

#include <span>
#include <string>

#include "foundation/number_stack.h"
#include "libraries/panes/library_pane_menu.h"
#include "libraries/panes/library_tree_control.h"

class LibraryTreePane {
 public:
  using Item = LibraryTreeControl::Item;
  // Images of every tree: a library (folder) and an entry, each with its
  // selected form.
  enum Image : int { kLibraryImage = 0, kLibrarySelectedImage = 1, kEntryImage = 2,
                     kEntrySelectedImage = 3 };

  explicit LibraryTreePane(LibraryTreeControl& tree) : tree_(tree) {}
  virtual ~LibraryTreePane() = default;
  LibraryTreePane(const LibraryTreePane&) = delete;
  LibraryTreePane& operator=(const LibraryTreePane&) = delete;

  // What the widget hands on. A click on `item` (kNoItem: the blank)
  // selects it and shows the entry in the previews; a double click, with
  // `onLabel` when the icon or label was hit, places the entry.
  virtual void OnClick(Item item) = 0;
  virtual void OnDoubleClick(Item item, bool onLabel) = 0;
  // The pop-up menu's rows in order, whether each is offered now, and the
  // command run; false for an id the pane does not serve.
  virtual std::span<const LibraryPaneMenuRow> Menu() const = 0;
  virtual bool IsCommandEnabled(int /*command*/) const { return true; }
  virtual bool RunCommand(int command) = 0;

  LibraryTreeControl& Tree() { return tree_; }
  const LibraryTreeControl& Tree() const { return tree_; }
  const TCNamedNumberStack& IdPool() const { return ids_; }

  // The text of the selected item when it is an entry, else "".
  std::string GetSelectedEntryName() const;
  // The full path recorded for the id of the selected item's top-level
  // item; "" when nothing is selected or the id is not in the pool. With
  // `requireText` also "" when the selected item's text is empty.
  std::string SelectedRootPath(bool requireText) const;
  // The path recorded for the id a top-level item carries; "" when none.
  std::string RootPath(Item rootItem) const;

  // Deletes the item; a top-level item gives its id back first. False for
  // a handle that is not an item and for a top-level item whose id the
  // pool does not take back.
  bool DeleteItem(Item item);

  bool IsDragging() const { return dragging_; }
  void BeginDrag() { dragging_ = true; }
  void CancelDrag() { dragging_ = false; }

 protected:
  // Empties the tree and the id pool.
  void Clear();
  // A top-level item for the library at `path`, carrying a fresh id.
  Item InsertRoot(const std::string& title, const std::string& path);
  Item InsertEntry(Item root, const std::string& text) {
    return tree_.InsertItem(root, text, kEntryImage, kEntrySelectedImage, 0);
  }

 private:
  LibraryTreeControl& tree_;
  TCNamedNumberStack ids_;
  bool dragging_ = false;
};
