/*
 * Watches a widget's events for drags that carry a library item and passes other events on. The
 * item's format name is only a marker: a drop reads no data from the event but tells the workspace
 * tree hub to drop the dragged item.
 */
#include "libraries/ui/library_drop_target.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include "libraries/panes/workspace_tree.h"
#include "libraries/ui/library_tree_widget.h"

LibraryDropTarget::LibraryDropTarget(QWidget& widget, std::function<void(QPoint)> beforeDrop)
    : QObject(&widget), beforeDrop_(std::move(beforeDrop)) {
  widget.setAcceptDrops(true);
  widget.installEventFilter(this);
}

LibraryDropTarget* LibraryDropTarget::Install(QWidget& widget, std::function<void(QPoint)> beforeDrop) {
  // Parented to the widget, which deletes it.
  return new LibraryDropTarget(widget, std::move(beforeDrop));
}

bool LibraryDropTarget::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases; a drag without
      // the library format goes on to the base filter.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (drag->mimeData() == nullptr || !drag->mimeData()->hasFormat(kLibraryItemMimeType)) break;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (drop->mimeData() == nullptr || !drop->mimeData()->hasFormat(kLibraryItemMimeType)) break;
      if (beforeDrop_) beforeDrop_(drop->position().toPoint());
      GetWorkspaceTree().DropDraggedItem();
      drop->acceptProposedAction();
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
