#pragma once
// Makes a widget (the schematic views' area) take library items dragged
// from the library trees: a drop asks the workspace tree hub to drop the
// dragged tree's selection. `beforeDrop` runs first with the drop point in
// the widget's coordinates (the frame activates the view under it and
// makes the point its last mouse point).

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

class LibraryDropTarget final : public QObject {
 public:
  // Installs itself on `widget`, which owns it from then on.
  static LibraryDropTarget* Install(QWidget& widget, std::function<void(QPoint)> beforeDrop = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  LibraryDropTarget(QWidget& widget, std::function<void(QPoint)> beforeDrop);
  std::function<void(QPoint)> beforeDrop_;
};
