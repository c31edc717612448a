#pragma once
// The cursor pane ("Waveform Data Display"): a two-column tree of the
// floating cursors' values under a category naming the signal, the pane
// title naming the run. It is the program's cursor read-out while it lives.

#include <QTreeWidget>

#include "schematic/cursor_readout.h"

class QDockWidget;
class QMainWindow;

class CursorPaneWidget final : public QTreeWidget, public vel::CursorReadout {
 public:
  explicit CursorPaneWidget(QWidget* parent = nullptr);
  ~CursorPaneWidget() override;
  CursorPaneWidget(const CursorPaneWidget&) = delete;
  CursorPaneWidget& operator=(const CursorPaneWidget&) = delete;

  void UpdateCursorReadout(const TCFloatingCursorData& cursor) override;
  void ResetCursorReadout() override;

 private:
  QTreeWidgetItem* category_ = nullptr;
  vel::CursorReadout* previous_ = nullptr;
};

// The pane docked on the right of `window`, titled "Run: Normal".
QDockWidget* DockCursorPane(QMainWindow& window);
