#pragma once
// The little a library tree pane needs of a tree control: items with a
// text, two images, an int of data and a parent; selecting, expanding,
// collapsing and deleting them. Items are known by handles the control
// hands out (never 0, never reused while the control lives), so pane logic
// keeps no pointers into a widget. The Qt tree implements it in
// libraries/ui/, MemoryLibraryTree in memory for tests and headless runs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LibraryTreeControl {
 public:
  using Item = int32_t;
  static constexpr Item kNoItem = 0;

  virtual ~LibraryTreeControl() = default;
  // Appends an item as the last child of `parent` (kNoItem: a top-level
  // item). kNoItem when `parent` is not an item of the tree.
  virtual Item InsertItem(Item parent, std::string_view text, int image, int selectedImage,
                          int32_t data) = 0;
  virtual bool IsItem(Item item) const = 0;
  // kNoItem for a top-level item or a handle that is not an item.
  virtual Item Parent(Item item) const = 0;
  virtual std::string Text(Item item) const = 0;
  virtual void SetText(Item item, std::string_view text) = 0;
  virtual int32_t Data(Item item) const = 0;
  // Deletes the item with its children; false for a handle that is not an
  // item. A deleted selection leaves nothing selected.
  virtual bool DeleteItem(Item item) = 0;
  virtual void DeleteAll() = 0;
  virtual Item Selected() const = 0;
  // kNoItem clears the selection.
  virtual void Select(Item item) = 0;
  virtual void Expand(Item item) = 0;
  virtual void Collapse(Item item) = 0;
  virtual bool IsExpanded(Item item) const = 0;
  // The children of `parent` in order; kNoItem: the top-level items.
  virtual std::vector<Item> Children(Item parent) const = 0;

  // The item itself when it is top level, else its top-level ancestor.
  Item TopLevelOf(Item item) const {
    if (!IsItem(item)) return kNoItem;
    for (Item up = Parent(item); up != kNoItem; up = Parent(item)) item = up;
    return item;
  }
};
