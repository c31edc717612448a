/*
 * Compares the current row before and after the base class handles a key, and emits itemClicked
 * when a choice resulted.
 */
#include "platform/qt/page_list_widget.h"

#include <QKeyEvent>

namespace vel {

PageListWidget::PageListWidget(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void PageListWidget::keyPressEvent(QKeyEvent* event) {
  QTreeWidgetItem* before = currentItem();
  // Read beforehand because a key can select the row that is already current.
  const bool wasSelected = before != nullptr && before->isSelected();
  QTreeWidget::keyPressEvent(event);
  QTreeWidgetItem* after = currentItem();
  // The host hears of a list's choices through its clicks.
  if (after != nullptr && after->isSelected() && (after != before || !wasSelected)) {
    Q_EMIT itemClicked(after, currentColumn());
  }
}

}  // namespace vel
