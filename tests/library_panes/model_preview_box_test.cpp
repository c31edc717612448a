// The "Model" preview's text box offscreen: its pop-up menu lists the edit
// rows, Find, Find Next, Replace, "Save Changes" and "Refresh" in order,
// and Ctrl+F, F3 and Ctrl+H find and replace while the box has the focus.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <memory>

#include "libraries/panes/model_preview.h"
#include "libraries/ui/model_preview_widget.h"
#include "tests/library_panes/library_panes_fixture.h"

namespace vel::testing {
namespace {

class ModelPreviewBoxTest : public LibraryPanesTest {
 protected:
  ModelPreviewBoxTest() {
    box_.setPlainText(".MODEL Q1 NPN(BF=100)\n.MODEL Q2 NPN(BF=200)\n");
    window_.setCentralWidget(&box_);
    window_.show();
    box_.setFocus();
    QApplication::processEvents();
  }
  ~ModelPreviewBoxTest() override { window_.takeCentralWidget(); }

  // The line of the box's cursor and what it has selected.
  int CursorLine() const { return box_.textCursor().blockNumber(); }
  QString Selected() const { return box_.textCursor().selectedText(); }

  TCModelPreview preview_;
  ModelPreviewWidget box_{preview_, nullptr};
  QMainWindow window_;
};

TEST_F(ModelPreviewBoxTest, ThePopUpMenuListsItsRowsInOrder) {
  const std::unique_ptr<QMenu> menu = box_.MakeContextMenu();
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) texts << action->text();
  }
  EXPECT_EQ(texts, (QStringList{"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "Cu&t\tCtrl+X", "&Copy\tCtrl+C",
                                "&Paste\tCtrl+V", "&Delete\tDelete", "Select A&ll\tCtrl+A", "&Find...\tCtrl+F",
                                "F&ind Next\tF3", "R&eplace\tCtrl+H", "Save Changes", "Refresh"}));
}

TEST_F(ModelPreviewBoxTest, TheKeysFindFindTheNextAndReplace) {
  // Ctrl+F asks and finds the first place; F3 goes on to the next, and
  // past the last starts from the top again.
  ui_.QueueText("NPN");
  QTest::keyClick(&box_, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(Selected(), "NPN");
  EXPECT_EQ(CursorLine(), 0);
  QTest::keyClick(&box_, Qt::Key_F3);
  EXPECT_EQ(Selected(), "NPN");
  EXPECT_EQ(CursorLine(), 1);
  QTest::keyClick(&box_, Qt::Key_F3);
  EXPECT_EQ(CursorLine(), 0);
  EXPECT_TRUE(ui_.messages.empty());

  // A text that is nowhere is said so, and the cursor stays.
  ui_.QueueText("PNP");
  QTest::keyClick(&box_, Qt::Key_F, Qt::ControlModifier);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "Cannot find \"PNP\"");
  EXPECT_EQ(CursorLine(), 0);

  // Ctrl+H replaces every place; one Undo takes the whole replacement back.
  ui_.QueueText("NPN");
  ui_.QueueText("PNP");
  QTest::keyClick(&box_, Qt::Key_H, Qt::ControlModifier);
  EXPECT_EQ(box_.toPlainText(), ".MODEL Q1 PNP(BF=100)\n.MODEL Q2 PNP(BF=200)\n");
  box_.undo();
  EXPECT_EQ(box_.toPlainText(), ".MODEL Q1 NPN(BF=100)\n.MODEL Q2 NPN(BF=200)\n");
  // Cancelled, nothing is asked further and nothing changes.
  QTest::keyClick(&box_, Qt::Key_H, Qt::ControlModifier);
  EXPECT_EQ(box_.toPlainText(), ".MODEL Q1 NPN(BF=100)\n.MODEL Q2 NPN(BF=200)\n");
  EXPECT_EQ(ui_.messages.size(), 1u);
}

}  // namespace
}  // namespace vel::testing
