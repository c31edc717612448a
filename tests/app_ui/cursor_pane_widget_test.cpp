// The cursor pane: its first rows, and the values of a cursor read-out
// shown through the program's read-out channel.

#include <gtest/gtest.h>

#include <QDockWidget>
#include <QFontMetrics>
#include <QMainWindow>
#include <QTreeWidget>
#include <memory>

#include "app/ui/cursor_pane_widget.h"
#include "schematic/cursor_readout.h"
#include "results/model/floating_cursor_data.h"

namespace {

TEST(CursorPaneWidgetTest, StartsEmptyAndShowsAReadout) {
  QMainWindow window;
  QDockWidget* dock = DockCursorPane(window);
  auto* pane = dynamic_cast<CursorPaneWidget*>(dock->widget());
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(vel::GetCursorReadout(), pane) << "the pane is the program's read-out";
  EXPECT_EQ(dock->windowTitle(), "Run: Normal");
  QTreeWidgetItem* category = pane->topLevelItem(0);
  ASSERT_NE(category, nullptr);
  EXPECT_EQ(category->text(0), "None");
  ASSERT_EQ(category->childCount(), 3);
  EXPECT_EQ(category->child(0)->text(0), "X1: 0.0");
  EXPECT_EQ(category->child(2)->text(1), "DY: 0.0");

  TCFloatingCursorData cursor;
  cursor.runName = "Single Run";
  cursor.readoutLabel = "Mag. of ";
  cursor.signalText = "out";
  cursor.x1 = 1e-3;
  cursor.y1 = 0.5;
  cursor.dx = 1e-3;
  cursor.dy = 0.5;
  vel::UpdateCursorReadout(cursor);
  EXPECT_EQ(dock->windowTitle(), "Run: Single Run");
  EXPECT_EQ(category->text(0), "Mag. of out");
  EXPECT_EQ(category->child(0)->text(0), "X1: 1m");
  EXPECT_EQ(category->child(0)->text(1), "Y1: 500m");
  EXPECT_EQ(category->child(1)->text(0), "X2: 0");

  // Long values keep every character: each column is as wide as its
  // widest text and nothing is elided.
  cursor.x1 = 61.03515625e-6;
  cursor.y1 = -123.456789e-9;
  cursor.dx = -987.654321e3;
  cursor.dy = 1.23456789e12;
  vel::UpdateCursorReadout(cursor);
  EXPECT_EQ(pane->textElideMode(), Qt::ElideNone);
  const QFontMetrics metrics = pane->fontMetrics();
  for (int row = 0; row < category->childCount(); ++row) {
    for (int column = 0; column < 2; ++column) {
      const QString text = category->child(row)->text(column);
      EXPECT_GE(pane->columnWidth(column) - (column == 0 ? pane->indentation() : 0),
                metrics.horizontalAdvance(text))
          << text.toStdString();
    }
  }

  std::unique_ptr<QDockWidget>(dock).reset();  // the pane goes with its dock
  EXPECT_EQ(vel::GetCursorReadout(), nullptr) << "a closed pane is no longer written to";
}

}  // namespace
