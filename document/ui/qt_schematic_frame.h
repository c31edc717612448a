#pragma once
// The frame of one schematic view in the main window's area. Closing it by
// hand closes the view; closing a document's last view asks the
// template's handler first and then closes the document.

#include <QMdiSubWindow>

class QtSchematicTemplate;

class QtSchematicFrame final : public QMdiSubWindow {
 public:
  explicit QtSchematicFrame(QtSchematicTemplate& owner);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QtSchematicTemplate& owner_;
};
