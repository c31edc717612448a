#pragma once
// LibraryTreeControl on a QTreeWidget: handles map to the widget's items,
// and each item carries its handle, so a click finds its handle without a
// search.

#include <QIcon>
#include <memory>
#include <array>
#include <unordered_map>

#include "libraries/panes/library_tree_control.h"

class QTreeWidget;
class QTreeWidgetItem;

class QtLibraryTree final : public LibraryTreeControl {
 public:
  // Not owned; the widget outlives this object.
  explicit QtLibraryTree(QTreeWidget& widget);

  Item InsertItem(Item parent, std::string_view text, int image, int selectedImage,
                  int32_t data) override;
  bool IsItem(Item item) const override { return items_.count(item) != 0; }
  Item Parent(Item item) const override;
  std::string Text(Item item) const override;
  void SetText(Item item, std::string_view text) override;
  int32_t Data(Item item) const override;
  bool DeleteItem(Item item) override;
  void DeleteAll() override;
  Item Selected() const override;
  void Select(Item item) override;
  void Expand(Item item) override;
  void Collapse(Item item) override;
  bool IsExpanded(Item item) const override;
  std::vector<Item> Children(Item parent) const override;

  // The handle a widget item carries; kNoItem for null.
  static Item HandleOf(const QTreeWidgetItem* item);

 private:
  QTreeWidgetItem* Find(Item item) const;
  void Forget(QTreeWidgetItem* item);

  QTreeWidget& widget_;
  std::unordered_map<Item, QTreeWidgetItem*> items_;
  std::array<QIcon, 4> icons_;
  Item next_ = 1;
};
