#include "libraries/ui/library_tree_widget.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleOptionViewItem>
#include <algorithm>

#include "libraries/panes/library_tree_pane.h"

LibraryTreeWidget::LibraryTreeWidget(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(true);
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setUniformRowHeights(true);
}

LibraryTreeWidget::~LibraryTreeWidget() = default;

std::unique_ptr<QMenu> LibraryTreeWidget::BuildContextMenu() {
  auto menu = std::make_unique<QMenu>(this);
  if (pane_ == nullptr) return menu;
  for (const LibraryPaneMenuRow& row : pane_->Menu()) {
    QString text = QString::fromUtf8(row.text.data(), static_cast<qsizetype>(row.text.size()));
    const qsizetype tab = text.indexOf('\t');
    const QString shortcut = tab >= 0 ? text.mid(tab + 1) : QString();
    if (tab >= 0) text = text.left(tab) + '\t' + shortcut;
    QAction* action = menu->addAction(text);
    action->setStatusTip(QString::fromUtf8(row.prompt.data(), static_cast<qsizetype>(row.prompt.size())));
    action->setEnabled(pane_->IsCommandEnabled(row.id));
    const int id = row.id;
    LibraryTreePane* pane = pane_;
    connect(action, &QAction::triggered, this, [pane, id] { pane->RunCommand(id); });
  }
  return menu;
}

void LibraryTreeWidget::mousePressEvent(QMouseEvent* event) {
  // The right button leaves the selection alone: the menu acts on it.
  if (event->button() == Qt::RightButton) {
    event->accept();
    return;
  }
  QTreeWidget::mousePressEvent(event);
  if (pane_ != nullptr && event->button() == Qt::LeftButton) {
    pane_->OnClick(QtLibraryTree::HandleOf(itemAt(event->position().toPoint())));
  }
}

QRect LibraryTreeWidget::LabelRect(QTreeWidgetItem* item) const {
  if (item == nullptr) return {};
  // The row's visual rectangle starts at the icon and runs to the pane's
  // right edge; the delegate's size is the icon and the text alone.
  const QRect row = visualItemRect(item);
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = row;
  const QModelIndex index = indexFromItem(item);
  const int width = itemDelegateForIndex(index)->sizeHint(option, index).width();
  return QRect(row.left(), row.top(), std::min(width, row.width()), row.height());
}

void LibraryTreeWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  QTreeWidgetItem* item = itemAt(point);
  const bool onLabel = LabelRect(item).contains(point);
  // A library item opens and closes as in any tree; its entries are placed
  // instead.
  if (item == nullptr || item->parent() == nullptr) QTreeWidget::mouseDoubleClickEvent(event);
  if (pane_ != nullptr) pane_->OnDoubleClick(QtLibraryTree::HandleOf(item), onLabel);
  event->accept();
}

void LibraryTreeWidget::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu = BuildContextMenu();
  menu->exec(event->globalPos());
}

void LibraryTreeWidget::keyboardSearch(const QString& /*search*/) {
  // Typed letters never move the selection.
}

void LibraryTreeWidget::startDrag(Qt::DropActions /*supportedActions*/) {
  if (pane_ == nullptr) return;
  pane_->BeginDrag();
  // The drag owns its data; QDrag itself is parented to this widget.
  auto* drag = new QDrag(this);
  auto mime = std::make_unique<QMimeData>();
  mime->setData(kLibraryItemMimeType, QByteArray());
  drag->setMimeData(mime.release());
  drag->exec(Qt::CopyAction);
  pane_->CancelDrag();
}
