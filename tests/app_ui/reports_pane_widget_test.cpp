/*
 * Checks the window that shows a log pane's lines, and the docking of that window in a main
 * window. The pane stores lines up to its capacity and drops the oldest; the widget takes them
 * over later, when the event loop turns or when ShowPendingLines is called. Tests therefore add
 * lines first, flush, and only then compare the text. The pane is declared outside the widget and
 * must outlive it.
 */
#include "app/ui/reports_pane_widget.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QScrollBar>
#include <QTextBlock>
#include <memory>
#include <string>

namespace {

// Builds the text a widget should show, one line per entry; an empty entry still counts, so {"",
// "after"} gives a newline followed by "after".
QString Joined(std::initializer_list<const char*> lines) {
  QStringList list;
  for (const char* line : lines) list << line;
  return list.join('\n');
}

class ReportsPaneWidgetTest : public ::testing::Test {
 protected:
  // A capacity of four lets a handful of lines overflow the ring.
  void SetUp() override {
    pane.MakeReady();
    pane.SetCapacity(4);
  }
  TCGeneralReportsTab pane;
};

TEST_F(ReportsPaneWidgetTest, ShowsTheLinesTheRingKeeps) {
  ReportsPaneWidget widget(pane);
  // Five lines into four places: "a" is lost before the widget ever shows it.
  for (const char* line : {"a", "b", "c", "d", "e"}) pane.AddLine(line);
  widget.ShowPendingLines();
  EXPECT_EQ(widget.toPlainText(), Joined({"b", "c", "d", "e"}));
  // Later lines push out the oldest shown ones.
  pane.AddLine("f");
  // A labelled text takes one line, so "f" and this one push out "b" and "c".
  pane.AddLabelledText("Status", "g");
  widget.ShowPendingLines();
  EXPECT_EQ(widget.toPlainText(), Joined({"d", "e", "f", "Status: g"}));
  EXPECT_EQ(widget.document()->blockCount(), 4);
}

TEST_F(ReportsPaneWidgetTest, LinesShowOnceTheEventLoopTurns) {
  ReportsPaneWidget widget(pane);
  pane.AddLine("Simulation Complete");
  // Adding a line only marks it as pending; the widget is still empty here.
  EXPECT_EQ(widget.toPlainText(), "");
  QCoreApplication::processEvents();
  EXPECT_EQ(widget.toPlainText(), "Simulation Complete");
}

TEST_F(ReportsPaneWidgetTest, ClearEmptiesTheWindowAndDropsWhatWasPending) {
  ReportsPaneWidget widget(pane);
  pane.AddLine("shown");
  widget.ShowPendingLines();
  pane.AddLine("pending");
  pane.Clear();
  pane.AddLine("");
  pane.AddLine("after");
  widget.ShowPendingLines();
  // An empty line keeps its place.
  EXPECT_EQ(widget.toPlainText(), Joined({"", "after"}));
}

TEST_F(ReportsPaneWidgetTest, AManyLineLogShowsItsLastLinesInOneGo) {
  pane.SetCapacity(1024);
  ReportsPaneWidget widget(pane);
  for (int i = 1; i <= 3000; ++i) pane.AddLine("line " + std::to_string(i));
  widget.ShowPendingLines();
  ASSERT_EQ(widget.document()->blockCount(), 1024);
  // Of 3000 lines the last 1024 stay, so the first one kept is 3000 - 1024 + 1 = 1977.
  EXPECT_EQ(widget.document()->firstBlock().text(), "line 1977");
  EXPECT_EQ(widget.document()->lastBlock().text(), "line 3000");
}

TEST_F(ReportsPaneWidgetTest, AWindowOpenedLateShowsWhatIsStored) {
  pane.AddLine("early");
  ReportsPaneWidget widget(pane);
  widget.ShowPendingLines();
  EXPECT_EQ(widget.toPlainText(), "early");
}

TEST_F(ReportsPaneWidgetTest, ThePaneOutlivesItsWindow) {
  {
    // The widget is destroyed with a line still pending; adding another and running the events
    // must not reach for it.
    ReportsPaneWidget widget(pane);
    pane.AddLine("while shown");
  }
  pane.AddLine("after the window closed");
  QCoreApplication::processEvents();
  EXPECT_EQ(pane.LineCount(), 2);
}

TEST(ReportsDockTest, TheReportsPaneIsDockedAndWelcomes) {
  TCGeneralReportsTab pane;
  QMainWindow window;
  QDockWidget* dock = DockReportsPane(window, pane);
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(dock->windowTitle(), "Reports");
  EXPECT_EQ(window.dockWidgetArea(dock), Qt::BottomDockWidgetArea);
  // The test never makes the pane ready itself, so docking must have done it.
  EXPECT_TRUE(pane.IsReady());
  auto* widget = dynamic_cast<ReportsPaneWidget*>(dock->widget());
  ASSERT_NE(widget, nullptr);
  widget->ShowPendingLines();
  EXPECT_EQ(widget->document()->firstBlock().text(), "***Welcome***");
  EXPECT_EQ(widget->document()->blockCount(), 18);
  EXPECT_FALSE(widget->isReadOnly());
}

}  // namespace
