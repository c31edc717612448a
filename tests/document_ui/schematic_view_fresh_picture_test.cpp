// What a view shows after each edit, made in one of two views of a page at
// different zooms: every view shows exactly the picture a fresh drawing of
// its page makes, with nothing left behind, nothing missing and no view
// waiting for a scroll to catch up.

#include <string>
#include <utility>

#include <QImage>

#include "document/schematic_clipboard_instance.h"
#include "document/view_commands.h"
#include "schematic/schematic_clipboard.h"
#include "tests/document_ui/schematic_view_fixture.h"

namespace vel::testing {
namespace {

constexpr int32_t kFreshPictureResistor = 32845;

class FreshPictureTest : public SchematicViewTest {
 protected:
  void SetUp() override {
    SchematicViewTest::SetUp();
    b = SecondView();
    ASSERT_NE(b, nullptr);
    Key(b, Qt::Key_I);  // the second view one step closer
    Settle();
    ASSERT_NE(a->GetManager()->GetZoom(), b->GetManager()->GetZoom());
  }

  // What `view` shows now equals what a whole fresh drawing of its page
  // shows; the pixels that differ are counted for the message.
  static void ExpectShownAsDrawnAfresh(QtSchematicView* view, const std::string& after) {
    Settle();
    const QImage shown = view->GetBackingImage().copy();
    ASSERT_FALSE(shown.isNull()) << after;
    view->GetDocument()->RedrawPage(view, view->GetManager());
    const QImage fresh = view->GetBackingImage();
    ASSERT_EQ(shown.size(), fresh.size()) << after;
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != fresh.pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << "pixels stale after " << after;
  }
  // Both views hold the same page: a view left without the edit would
  // match its own fresh drawing as well.
  void ExpectBothAsDrawnAfresh(const std::string& after) {
    ASSERT_EQ(Count(a), Count(b)) << after;
    ExpectShownAsDrawnAfresh(a, after + " (the view that edited)");
    ExpectShownAsDrawnAfresh(b, after + " (the other view)");
  }

  QtSchematicView* b = nullptr;
};

TEST_F(FreshPictureTest, EveryEditLeavesEveryViewAsAFreshDrawing) {
  const size_t first = Count(a);
  // A placement started with the pointer on the title block's corner,
  // which the start of a placement used to wipe: both views scrolled to
  // show the corner (and drawn there, as a scroll of the program's draws).
  const auto scrollTo = [this](QtSchematicView* view, Point to) {
    view->ScrollToPosition(to);
    doc->RedrawPage(view, view->GetManager());
    Settle();
  };
  QPoint onCorner;
  for (QtSchematicView* view : {a, b}) {
    const Rect title = view->GetManager()->GetObjectAt(0).GetRectWithParts();
    scrollTo(view, {title.left - 100, title.top - 100});
    const Point scroll = view->GetScrollPosition();
    const QPoint corner(title.left - scroll.x + 10, title.top - scroll.y + 10);
    ASSERT_TRUE(view->viewport()->rect().contains(corner)) << "the corner shown";
    if (view == a) onCorner = corner;
  }
  Move(a, onCorner);
  a->OnCommand(kFreshPictureResistor);
  ExpectBothAsDrawnAfresh("the start of a placement on the title block");
  Key(a, Qt::Key_Escape);
  ExpectBothAsDrawnAfresh("Esc on the title block");
  ASSERT_EQ(Count(a), first) << "the cancelled copy left";
  for (QtSchematicView* view : {a, b}) scrollTo(view, {0, 0});
  Move(a, {150, 150});
  a->OnCommand(kFreshPictureResistor);
  ExpectBothAsDrawnAfresh("the start of a placement");
  Move(a, {170, 160});
  ExpectBothAsDrawnAfresh("moving the floating part");
  Click(a, {170, 160});
  ExpectBothAsDrawnAfresh("a drop");
  ASSERT_EQ(Count(a), first + 2) << "the dropped part and its floating copy";
  Move(a, {175, 165});
  Move(a, {320, 240});
  ExpectBothAsDrawnAfresh("moving the next copy off the dropped part");
  Key(a, Qt::Key_Escape);
  ExpectBothAsDrawnAfresh("Esc");
  ASSERT_EQ(Count(a), first + 1) << "the cancelled copy left";

  const size_t resistor = first;
  const struct {
    Qt::Key key;
    const char* name;
  } turns[] = {{Qt::Key_R, "Rotate"}, {Qt::Key_M, "Mirror"}, {Qt::Key_F, "Flip"}};
  for (const auto& turn : turns) {
    Click(a, CentreOf(a, resistor));
    ASSERT_EQ(a->GetMode(), 1);
    // The pointer off the part, so that the selection is what turns.
    Move(a, {500, 420});
    const auto turnOf = [&](QtSchematicView* view) {
      const TCSchematicObject& part = view->GetManager()->GetObjectAt(resistor);
      return std::pair(int(part.rotation), int(part.mirrored));
    };
    const auto before = turnOf(a);
    Key(a, turn.key);
    EXPECT_NE(turnOf(a), before) << turn.name;
    EXPECT_EQ(turnOf(b), turnOf(a)) << turn.name << " in the other view";
    ExpectBothAsDrawnAfresh(turn.name);
    Key(a, Qt::Key_Escape);
    ExpectBothAsDrawnAfresh(std::string("Esc after ") + turn.name);
  }
  // The page with the part in place and nothing selected, to hold Undelete
  // against: a part brought back without its pins or labels would match
  // its own fresh drawing as well.
  Settle();
  const QImage beforeDeleteA = a->GetBackingImage().copy();
  const QImage beforeDeleteB = b->GetBackingImage().copy();
  Click(a, CentreOf(a, resistor));
  Move(a, {500, 420});
  Key(a, Qt::Key_Delete);
  ASSERT_EQ(Count(a), first);
  ExpectBothAsDrawnAfresh("Delete");
  EXPECT_NE(a->GetBackingImage(), beforeDeleteA) << "the deleted part still shows";
  Key(a, Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(Count(a), first + 1);
  ExpectBothAsDrawnAfresh("Undelete");
  Key(a, Qt::Key_Escape);
  Settle();
  EXPECT_EQ(a->GetBackingImage(), beforeDeleteA) << "the part back whole, pins and labels included";
  EXPECT_EQ(b->GetBackingImage(), beforeDeleteB) << "the part back whole in the other view";
}

// Selecting and deselecting a part repaints it as a fresh drawing does:
// the part erased and drawn again by itself took the grid points under it
// along (the other view, which shows the selection too, as well). The
// labels' and pins' own selections take the same repaint (the page's unit
// tests hold them to it); the labels take no room to click on this test's
// page.
TEST_F(FreshPictureTest, SelectingAndDeselectingAPartLeavesTheGridUnderIt) {
  Place(a, kFreshPictureResistor, {200, 160});
  const size_t resistor = Count(a) - 1;
  const TCSchematicObject& part = a->GetManager()->GetObjectAt(resistor);
  const QPoint away(500, 420);
  const struct {
    QPoint at;
    const char* name;
  } clicks[] = {{CentreOf(a, resistor), "a click selecting the part"},
                {away, "a click deselecting it"}};
  for (const auto& click : clicks) {
    Click(a, click.at);
    Move(a, away);  // the hover frame off the part
    ExpectBothAsDrawnAfresh(click.name);
  }
  EXPECT_FALSE(part.IsSelected());
}

// A copy taken with the pointer on a part clears the hover mark from the
// screen too: a frame left drawn showed a mark the page no longer knew of.
// The copy keeps the part hovered (a cut deletes what it copied); the
// picture copy, which takes the whole selection, lets the hover go. (The
// other view may show a hover of its own, the pointer being over it too.)
TEST_F(FreshPictureTest, ACopyUnderThePointerLeavesNoHoverMarkDrawn) {
  Place(a, kFreshPictureResistor, {200, 160});
  const size_t resistor = Count(a) - 1;
  TCSchematicManager& page = *a->GetManager();
  const TCSchematicObject* part = &page.GetObjectAt(resistor);
  Click(a, CentreOf(a, resistor));  // selected, for the picture copy to take
  TCSchematicManager& held = *GetSchematicClipboard().GetPage();
  const struct {
    int32_t command;
    const char* name;
    bool stillHovered;
  } copies[] = {{view_command::kCopy, "Copy", true},
                {view_command::kCopyPicture, "Copy to Clipboard", false}};
  for (const auto& copy : copies) {
    Move(a, {500, 420});
    Move(a, CentreOf(a, resistor));
    ASSERT_TRUE(page.IsHoverMarkShown()) << copy.name;
    ASSERT_EQ(page.GetHoveredObject(), part) << copy.name;
    held.DeleteAllObjects();
    a->OnCommand(copy.command);
    EXPECT_FALSE(page.IsHoverMarkShown()) << copy.name;
    EXPECT_EQ(page.GetHoveredObject() == part, copy.stillHovered) << copy.name;
    ASSERT_EQ(held.GetObjectCount(), 1u) << copy.name;
    EXPECT_EQ(held.GetObjectAt(0).GetLabelText(3), "R1") << copy.name;
    ExpectShownAsDrawnAfresh(a, std::string(copy.name) + " with the pointer on a part");
  }
  held.DeleteAllObjects();
}

// A selection rectangle drawn over parts and let go: every view shows the
// parts selected, and nothing of the rectangle, as a fresh drawing does.
// Ctrl selects what the rectangle touches: its edge then runs across the
// part it takes last, whose repaint must come before the rectangle is
// drawn again over it.
TEST_F(FreshPictureTest, ASelectionRectangleLeavesEveryViewAsAFreshDrawing) {
  Place(a, kFreshPictureResistor, {200, 160});
  Place(a, kFreshPictureResistor, {300, 160});
  const size_t n = Count(a);
  const auto drag = [this](QPoint to) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), a->viewport()->mapToGlobal(QPointF(to)),
                     Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(a->viewport(), &move);
  };
  const QPoint from(120, 100);
  const QPoint last = CentreOf(a, n - 1);
  Move(a, from);
  QTest::mousePress(a->viewport(), Qt::LeftButton, {}, from);
  for (const QPoint to : {QPoint(130, 110), CentreOf(a, n - 2), last}) drag(to);
  QTest::mouseRelease(a->viewport(), Qt::LeftButton, Qt::ControlModifier, last);
  EXPECT_TRUE(a->GetManager()->GetObjectAt(n - 1).IsSelected());
  EXPECT_TRUE(a->GetManager()->GetObjectAt(n - 2).IsSelected());
  ExpectBothAsDrawnAfresh("a selection rectangle let go");
}

// A look changed while the hover frame shows (a selection made by a
// command, the pointer resting on the part): the frame stays whole, and
// leaving the part erases it without a trace.
TEST_F(FreshPictureTest, ALookChangedUnderTheHoverFrameLeavesNoTraceOfIt) {
  Place(a, kFreshPictureResistor, {200, 160});
  const size_t resistor = Count(a) - 1;
  TCSchematicManager& page = *a->GetManager();
  Move(a, CentreOf(a, resistor));
  ASSERT_TRUE(page.IsHoverMarkShown());
  for (const bool select : {true, false}) {
    if (select) {
      page.SelectObjectAt(int32_t(resistor), false);
    } else {
      page.DeselectObjectAt(int32_t(resistor), false);
    }
    EXPECT_TRUE(page.IsHoverMarkShown());
    Move(a, {500, 420});
    ExpectShownAsDrawnAfresh(a, select ? "a selection under the hover frame" : "a deselection under it");
    Move(a, CentreOf(a, resistor));
  }
}

// A click on another part moves the selection to it: the part it leaves
// shows unselected at once, in every view.
TEST_F(FreshPictureTest, AClickOnAnotherPartLeavesTheFirstUnselectedOnScreen) {
  Place(a, kFreshPictureResistor, {200, 160});
  Place(a, kFreshPictureResistor, {320, 160});
  const size_t second = Count(a) - 1;
  const size_t first = second - 1;
  Click(a, CentreOf(a, first));
  Click(a, CentreOf(a, second));
  ASSERT_FALSE(a->GetManager()->GetObjectAt(first).IsSelected());
  ASSERT_TRUE(a->GetManager()->GetObjectAt(second).IsSelected());
  Move(a, {500, 420});
  ExpectBothAsDrawnAfresh("a click on another part");
}

// Checked as the frame first shows, before anything resizes it (a resize
// repaints the view by itself).
TEST_F(FreshPictureTest, ANewViewShowsItsPageAtOnce) {
  Place(a, kFreshPictureResistor, {200, 160});
  const auto expectShown = [](QtSchematicView* view, const std::string& made) {
    ASSERT_NE(view, nullptr) << made;
    Settle();
    QImage blank(view->GetBackingImage().size(), view->GetBackingImage().format());
    blank.fill(Qt::white);
    EXPECT_NE(view->GetBackingImage(), blank) << made << " shows its page";
    ExpectShownAsDrawnAfresh(view, made);
  };
  for (int round = 0; round < 2; ++round) {
    expectShown(ViewOf(doc->OpenPageInNewView(a)), "a new view of the page");
  }
  QtSchematicView* copied = ViewOf(doc->OnCopyPage(a));
  expectShown(copied, "a copied page");
  ASSERT_NE(copied, nullptr);
  // A page whose last view closed, shown again.
  TCSchematicManager* kept = copied->GetManager();
  ASSERT_NE(kept, nullptr);
  copied->CloseFrame();
  Settle();
  ASSERT_EQ(kept->GetView(), nullptr);
  expectShown(ViewOf(doc->ShowPageInNewView(kept)), "a kept page shown again");
  expectShown(ViewOf(doc->OnNewPage(a)), "a new page");
}

// Parts floating at once in two pages: the second drop takes the number the
// first drop took from what it showed, and its part (in every view of its
// page) carries the number it took.
TEST_F(FreshPictureTest, PartsFloatingInTwoPagesDropWithDistinctDesignators) {
  QtSchematicView* c = ViewOf(doc->OnNewPage(a));
  ASSERT_NE(c, nullptr);
  Arrange(c, {0, 100});
  Settle();
  Move(a, {200, 160});
  a->OnCommand(kFreshPictureResistor);
  Move(c, {200, 160});
  c->OnCommand(kFreshPictureResistor);
  ASSERT_EQ(a->GetManager()->GetCurrentObject()->GetLabelText(3), "R1");
  ASSERT_EQ(c->GetManager()->GetCurrentObject()->GetLabelText(3), "R1");
  Click(c, {200, 160});
  Key(c, Qt::Key_Escape);
  Click(a, {200, 160});
  Key(a, Qt::Key_Escape);
  EXPECT_EQ(c->GetManager()->GetObjectAt(Count(c) - 1).GetLabelText(3), "R1");
  EXPECT_EQ(a->GetManager()->GetObjectAt(Count(a) - 1).GetLabelText(3), "R2");
  EXPECT_EQ(b->GetManager()->GetObjectAt(Count(b) - 1).GetLabelText(3), "R2");
  ExpectBothAsDrawnAfresh("a drop that took another number");
}

// The number a floating part shows is used up only when it is dropped.
TEST_F(FreshPictureTest, CancelledCopiesUseUpNoDesignators) {
  Place(a, kFreshPictureResistor, {200, 160});  // R1 dropped, its copy cancelled
  Place(a, kFreshPictureResistor, {300, 160});
  Move(a, {400, 160});
  a->OnCommand(kFreshPictureResistor);
  Key(a, Qt::Key_Escape);  // floated, never dropped
  Place(a, kFreshPictureResistor, {400, 260});
  const size_t n = Count(a);
  EXPECT_EQ(a->GetManager()->GetObjectAt(n - 3).GetLabelText(3), "R1");
  EXPECT_EQ(a->GetManager()->GetObjectAt(n - 2).GetLabelText(3), "R2");
  EXPECT_EQ(a->GetManager()->GetObjectAt(n - 1).GetLabelText(3), "R3");
  EXPECT_EQ(b->GetManager()->GetObjectAt(n - 1).GetLabelText(3), "R3");
}

TEST_F(FreshPictureTest, EveryViewOfAChangedSchematicCarriesTheMark) {
  doc->SetModifiedFlag(false);
  ASSERT_FALSE(TitleMarked(a));
  Place(a, kFreshPictureResistor, {200, 160});
  EXPECT_TRUE(TitleMarked(a));
  EXPECT_TRUE(TitleMarked(b));
  doc->SetModifiedFlag(false);
  EXPECT_FALSE(TitleMarked(a));
  EXPECT_FALSE(TitleMarked(b));
}

}  // namespace
}  // namespace vel::testing
