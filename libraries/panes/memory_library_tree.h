/*
 * Stores library tree items without a widget behind them, each reachable by its handle, and adds
 * to the tree interface the reading of an item's images and a count of items.
 */
#pragma once
// A library tree held in memory: what the pane logic works on in tests and
// in runs without windows.

#include <unordered_map>

#include "libraries/panes/library_tree_control.h"

class MemoryLibraryTree final : public LibraryTreeControl {
 public:
  Item InsertItem(Item parent, std::string_view text, int image, int selectedImage,
                  int32_t data) override;
  bool IsItem(Item item) const override { return nodes_.count(item) != 0; }
  Item Parent(Item item) const override;
  std::string Text(Item item) const override;
  void SetText(Item item, std::string_view text) override;
  int32_t Data(Item item) const override;
  bool DeleteItem(Item item) override;
  void DeleteAll() override;
  Item Selected() const override { return selected_; }
  // A handle that is not an item clears the selection, so `selected_` is either `kNoItem` or was
  // an item when it was selected.
  void Select(Item item) override { selected_ = IsItem(item) ? item : kNoItem; }
  void Expand(Item item) override;
  void Collapse(Item item) override;
  bool IsExpanded(Item item) const override;
  std::vector<Item> Children(Item parent) const override;

  int Image(Item item) const;
  int SelectedImage(Item item) const;
  // Counts the items of all levels, not just the top-level ones.
  size_t Count() const { return nodes_.size(); }

 private:
  struct Node {
    Item parent = kNoItem;
    std::string text;
    int image = 0;
    int selectedImage = 0;
    int32_t data = 0;
    bool expanded = false;
    std::vector<Item> children;
  };
  const Node* Find(Item item) const;

  std::unordered_map<Item, Node> nodes_;
  std::vector<Item> roots_;
  // Starts above `kNoItem`, which is 0, so a new item's handle is not taken for "none".
  Item next_ = 1;
  Item selected_ = kNoItem;
};
