// The symbol editor window on Qt: the view draws the library symbol into
// its window at every zoom, takes the scroll keys, and its frame asks
// about unsaved changes when it is closed by hand.

#include <QCoreApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "document/active_schematic.h"
#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "symbol_editor/symbol_editor_commands.h"
#include "symbol_editor/ui/qt_symbol_editor_template.h"
#include "symbol_editor/ui/qt_symbol_editor_view.h"
#include "tests/symbol_editor/symbol_editor_fixture.h"

namespace vel::testing {
namespace {

// Opens a library symbol in the editor window and checks its picture, scrolling, title, closing
// and effect on the active schematic. The fixture's constructor puts the symbol "Box" into the
// library, so it must run before OpenBox loads it; OpenBox returns a view at the origin and
// freshly painted. Settle also runs deferred deletions, which teardown and the closing test need
// before they go on.
void Settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// Pixels of the window's picture that are not the page's background.
int DrawnPixels(const QImage& image) {
  // The bottom right corner stands for the background, so the symbol must not reach it; were that
  // pixel drawn on, the background itself would be counted.
  const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) drawn += image.pixel(x, y) != background;
  }
  return drawn;
}

class QtSymbolEditorViewTest : public SymbolEditorTest {
 protected:
  QtSymbolEditorViewTest() {
    area_.resize(900, 700);
    area_.show();
    TCSchematicObjectData symbol = ResistorRecord();
    symbol.symbol.lines = {TCLineData::Line({0, 0}, {64, 0}), TCLineData::Line({64, 0}, {64, 64}),
                           TCLineData::Line({64, 64}, {0, 64}), TCLineData::Line({0, 64}, {0, 0})};
    // The far corner of the square made by the four lines, (0, 0) to (64, 64). Symbol and pins
    // have to agree on it, so it is copied to each pin.
    symbol.secondPoint = {64, 64};
    for (TCSchematicPinData& pin : symbol.pins) pin.secondPoint = symbol.secondPoint;
    AddSymbol(symbol, "Box");
  }
  ~QtSymbolEditorViewTest() override {
    for (TCSymbolEditorDoc* doc : editors_.Documents()) doc->OnCloseDocument();
    Settle();
  }

  QtSymbolEditorView& OpenBox() {
    TCSymbolEditorDoc* doc = editors_.OpenNewDocument();
    EXPECT_NE(doc, nullptr);
    auto* view = dynamic_cast<QtSymbolEditorView*>(doc->GetFirstView());
    view->ShowView();
    doc->EditSymbol(view, LibraryPath(), "Box");
    view->GetFrame()->resize(600, 400);
    Settle();
    // Done after settling, so that the resize has reached the view and the picture is painted at
    // its final size.
    view->ScrollTo(0, 0);
    view->Repaint();
    return *view;
  }

  QMdiArea area_;
  QtSymbolEditorTemplate editors_{&area_};
};

TEST_F(QtSymbolEditorViewTest, TheSymbolIsDrawnAtEveryZoom) {
  QtSymbolEditorView& view = OpenBox();
  TCSymbolEditorDoc& doc = *view.GetDocument();
  ASSERT_EQ(view.GetManager()->GetObjectCount(), 6u);  // four lines, two pins
  EXPECT_GT(DrawnPixels(view.GetBackingImage()), 0);
  // Ends when the document refuses a further step out. Each pass returns to the origin, where the
  // symbol lies, before it paints and counts.
  while (doc.CanZoomOut(&view)) {
    RunSymbolEditorCommand(view, symbol_command::kZoomOut);
    view.ScrollTo(0, 0);
    view.Repaint();
    SCOPED_TRACE(view.GetManager()->GetZoom());
    EXPECT_GT(DrawnPixels(view.GetBackingImage()), 0);
  }
  while (doc.CanZoomIn(&view)) RunSymbolEditorCommand(view, symbol_command::kZoomIn);
  view.ScrollTo(0, 0);
  view.Repaint();
  EXPECT_FLOAT_EQ(view.GetManager()->GetZoom(), 4.0f);
  EXPECT_GT(DrawnPixels(view.GetBackingImage()), 0);
  // At zoom 4 a page of 8181 units a side gives 4 * 8181 = 32724.
  EXPECT_EQ(view.GetScrollSizes(), Size(32724, 32724));
}

TEST_F(QtSymbolEditorViewTest, TheScrollKeysMoveTheScrollBars) {
  QtSymbolEditorView& view = OpenBox();
  view.setFocus();
  QTest::keyClick(&view, Qt::Key_Right);
  EXPECT_EQ(view.GetScrollPosition(), Point(128, 0));
  QTest::keyClick(&view, Qt::Key_Down);
  EXPECT_EQ(view.GetScrollPosition(), Point(128, 8));
  // The viewport origin is the scroll position negated: one step right of 128 and one step down of
  // 8 give (-128, -8).
  EXPECT_EQ(view.GetManager()->GetViewportOrigin(), Point(-128, -8));
}

TEST_F(QtSymbolEditorViewTest, TheTitleShowsThePathAndTheModifiedMark) {
  QtSymbolEditorView& view = OpenBox();
  TCSymbolEditorDoc& doc = *view.GetDocument();
  const QString path = QString::fromStdString(Folder() + "Box.sym");
  EXPECT_EQ(view.GetFrame()->windowTitle(), "Symbol Editor " + path);
  doc.SetModifiedFlag(true);
  EXPECT_EQ(view.GetFrame()->windowTitle(), "Symbol Editor " + path + "*");
}

TEST_F(QtSymbolEditorViewTest, ClosingAModifiedEditorByHandAsksFirst) {
  QtSymbolEditorView& view = OpenBox();
  TCSymbolEditorDoc& doc = *view.GetDocument();
  doc.SetModifiedFlag(true);
  QMdiSubWindow* frame = view.GetFrame();
  // Closing the frame asks the question, unlike OnCloseDocument in the teardown, so the answer has
  // to be queued first. Cancel keeps the document open; No lets it go.
  ui_.QueueAnswer(MessageAnswer::Cancel);
  EXPECT_FALSE(frame->close());
  EXPECT_EQ(editors_.Documents().size(), 1u);
  ui_.QueueAnswer(MessageAnswer::No);
  EXPECT_TRUE(frame->close());
  Settle();
  EXPECT_TRUE(editors_.Documents().empty());
}

// Status-bar coordinates and engine replies never refer to a symbol page:
// the editor taking the focus leaves no schematic active.
TEST_F(QtSymbolEditorViewTest, TakingTheFocusLeavesNoSchematicActive) {
  HeadlessSchematicTemplate schematics;
  TCVelmoranthDoc* schematic = schematics.OpenNewDocument();
  ASSERT_NE(schematic, nullptr);
  QtSymbolEditorView& view = OpenBox();
  // Set after OpenBox, because opening the editor could itself take the focus and clear it. The
  // assertion below makes sure that the null found later comes from the event sent here.
  SetActiveSchematic(schematic, schematic->GetFirstView());
  ASSERT_EQ(GetActiveSchematicDocument(), schematic);
  // Made by hand, so the result does not depend on the window system granting the focus.
  QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(&view, &focusIn);
  EXPECT_EQ(GetActiveSchematicDocument(), nullptr);
  EXPECT_EQ(GetActiveSchematicView(), nullptr);
}

}  // namespace
}  // namespace vel::testing
