#pragma once
// A library tree pane's widget: a QTreeWidget that hands clicks, double
// clicks, its pop-up menu and drags to the pane's logic. Dragging starts a
// Qt drag carrying kLibraryItemMimeType; a schematic view that takes the
// drop asks the workspace tree hub to drop the dragged item.

#include <QTreeWidget>
#include <memory>

#include "libraries/ui/qt_library_tree.h"

class LibraryTreePane;

// The drag's payload type; the payload itself is empty: the hub knows
// which tree drags and what it has selected.
inline constexpr const char* kLibraryItemMimeType = "application/x-velmoranth-library-item";

class LibraryTreeWidget final : public QTreeWidget {
 public:
  explicit LibraryTreeWidget(QWidget* parent = nullptr);
  ~LibraryTreeWidget() override;

  // The control the pane's logic fills; made with the widget.
  LibraryTreeControl& Control() { return control_; }
  // Not owned; the pane outlives nothing here but must outlive the widget's
  // events.
  void SetPane(LibraryTreePane* pane) { pane_ = pane; }

  // The pane's pop-up menu at `globalPos`, built from its rows (tests drive
  // it through the returned menu's actions before it runs).
  std::unique_ptr<class QMenu> BuildContextMenu();
  // Where `item`'s icon and text are drawn: a double click places only
  // there. Empty for none.
  QRect LabelRect(QTreeWidgetItem* item) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyboardSearch(const QString& search) override;
  void startDrag(Qt::DropActions supportedActions) override;

 private:
  QtLibraryTree control_{*this};
  LibraryTreePane* pane_ = nullptr;
};
