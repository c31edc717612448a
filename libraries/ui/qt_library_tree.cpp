#include "libraries/ui/qt_library_tree.h"

#include <QApplication>
#include <memory>
#include <QStyle>
#include <QTreeWidget>

namespace {
// The item's handle and the pane's int data, beside the display text.
constexpr int kHandleRole = Qt::UserRole;
constexpr int kDataRole = Qt::UserRole + 1;
}  // namespace

QtLibraryTree::QtLibraryTree(QTreeWidget& widget) : widget_(widget) {
  QStyle* style = QApplication::style();
  icons_ = {style->standardIcon(QStyle::SP_DirClosedIcon), style->standardIcon(QStyle::SP_DirOpenIcon),
            style->standardIcon(QStyle::SP_FileIcon), style->standardIcon(QStyle::SP_FileIcon)};
}

LibraryTreeControl::Item QtLibraryTree::HandleOf(const QTreeWidgetItem* item) {
  return item == nullptr ? kNoItem : item->data(0, kHandleRole).toInt();
}

QTreeWidgetItem* QtLibraryTree::Find(Item item) const {
  auto it = items_.find(item);
  return it == items_.end() ? nullptr : it->second;
}

LibraryTreeControl::Item QtLibraryTree::InsertItem(Item parent, std::string_view text, int image,
                                                   int /*selectedImage*/, int32_t data) {
  QTreeWidgetItem* parentItem = nullptr;
  if (parent != kNoItem) {
    parentItem = Find(parent);
    if (parentItem == nullptr) return kNoItem;
  }
  const Item handle = next_++;
  // Filled before it joins the tree: an item outside a tree tells no view
  // of each change, so a fill of thousands costs one insertion each.
  auto item = std::make_unique<QTreeWidgetItem>();
  item->setText(0, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  if (image >= 0 && static_cast<size_t>(image) < icons_.size()) item->setIcon(0, icons_[static_cast<size_t>(image)]);
  item->setData(0, kHandleRole, handle);
  item->setData(0, kDataRole, data);
  items_[handle] = item.get();
  // The tree (or the parent item) owns the new item from here on.
  if (parentItem != nullptr) {
    parentItem->addChild(item.release());
  } else {
    widget_.addTopLevelItem(item.release());
  }
  return handle;
}

LibraryTreeControl::Item QtLibraryTree::Parent(Item item) const {
  const QTreeWidgetItem* found = Find(item);
  return found == nullptr ? kNoItem : HandleOf(found->parent());
}

std::string QtLibraryTree::Text(Item item) const {
  const QTreeWidgetItem* found = Find(item);
  return found == nullptr ? std::string() : found->text(0).toStdString();
}

void QtLibraryTree::SetText(Item item, std::string_view text) {
  if (QTreeWidgetItem* found = Find(item)) {
    found->setText(0, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
}

int32_t QtLibraryTree::Data(Item item) const {
  const QTreeWidgetItem* found = Find(item);
  return found == nullptr ? 0 : found->data(0, kDataRole).toInt();
}

void QtLibraryTree::Forget(QTreeWidgetItem* item) {
  for (int i = 0; i < item->childCount(); ++i) Forget(item->child(i));
  items_.erase(HandleOf(item));
}

bool QtLibraryTree::DeleteItem(Item item) {
  QTreeWidgetItem* found = Find(item);
  if (found == nullptr) return false;
  bool selectionGoes = false;
  for (const QTreeWidgetItem* up = widget_.currentItem(); up != nullptr; up = up->parent()) {
    selectionGoes = selectionGoes || up == found;
  }
  Forget(found);
  // Deleting a QTreeWidgetItem takes it and its children out of the tree.
  std::unique_ptr<QTreeWidgetItem> doomed(found);
  doomed.reset();
  // The widget moves its current item to a neighbour; the panes expect a
  // deleted selection to leave nothing selected, as no neighbour was chosen.
  if (selectionGoes) widget_.setCurrentItem(nullptr);
  return true;
}

void QtLibraryTree::DeleteAll() {
  items_.clear();
  widget_.clear();
}

LibraryTreeControl::Item QtLibraryTree::Selected() const { return HandleOf(widget_.currentItem()); }

void QtLibraryTree::Select(Item item) { widget_.setCurrentItem(Find(item)); }

void QtLibraryTree::Expand(Item item) {
  if (QTreeWidgetItem* found = Find(item)) found->setExpanded(true);
}

void QtLibraryTree::Collapse(Item item) {
  if (QTreeWidgetItem* found = Find(item)) found->setExpanded(false);
}

bool QtLibraryTree::IsExpanded(Item item) const {
  const QTreeWidgetItem* found = Find(item);
  return found != nullptr && found->isExpanded();
}

std::vector<LibraryTreeControl::Item> QtLibraryTree::Children(Item parent) const {
  std::vector<Item> children;
  if (parent == kNoItem) {
    for (int i = 0; i < widget_.topLevelItemCount(); ++i) children.push_back(HandleOf(widget_.topLevelItem(i)));
    return children;
  }
  const QTreeWidgetItem* found = Find(parent);
  if (found == nullptr) return children;
  for (int i = 0; i < found->childCount(); ++i) children.push_back(HandleOf(found->child(i)));
  return children;
}
