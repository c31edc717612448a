// Editing a page through real views: a divider placed and wired with mouse
// and key events, part in one view and part in a second at another zoom,
// is the same circuit in both; selection, move, delete and undelete reach
// both, and the frame titles carry the modified mark.

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "schematic/records/graphic_settings.h"
#include "schematic/records/point_helpers.h"
#include "tests/document_ui/schematic_view_fixture.h"
#include "tests/schematic/pin_nets.h"

namespace vel::testing {
namespace {

constexpr int32_t kResistor = 32845;
constexpr int32_t kCapacitor = 32846;
constexpr int32_t kGround = 32929;
constexpr int32_t kDcSource = 32985;

struct PlacedObject {
  int kind;
  Point at;  // page units
  std::string designator;
};

std::vector<PlacedObject> PageOf(QtSchematicView* view) {
  std::vector<PlacedObject> objects;
  TCSchematicManager& page = *view->GetManager();
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& object = page.GetObjectAt(i);
    objects.push_back({object.GetKind(), object.logicalPosition,
                       object.IsWire() ? std::string() : object.GetLabelText(3)});
  }
  return objects;
}

// Both views hold the same objects in the same order at the same page
// positions.
void ExpectSamePage(QtSchematicView* one, QtSchematicView* two) {
  const std::vector<PlacedObject> first = PageOf(one);
  const std::vector<PlacedObject> second = PageOf(two);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].kind, second[i].kind) << i;
    EXPECT_EQ(first[i].at, second[i].at) << i;
    EXPECT_EQ(first[i].designator, second[i].designator) << i;
  }
}

class SchematicViewEditingTest : public SchematicViewTest {
 protected:
  void SetUp() override {
    SchematicViewTest::SetUp();
    b = SecondView();
    ASSERT_NE(b, nullptr);
    // The second view two steps closer.
    Key(b, Qt::Key_I);
    Key(b, Qt::Key_I);
    Settle();
    ASSERT_NE(a->GetManager()->GetZoom(), b->GetManager()->GetZoom());
    ASSERT_EQ(a->GetManager()->GetPageNumber(), b->GetManager()->GetPageNumber());
  }
  QtSchematicView* b = nullptr;
};

TEST_F(SchematicViewEditingTest, ADividerBuiltInTwoViewsHasItsNetsInBoth) {
  const size_t first = Count(a);  // after the new page's title block and ground
  // The resistor and capacitor through the first view, the source and a
  // ground through the closer one, where it shows the page's top left.
  Place(a, kResistor, {200, 120});
  Place(a, kCapacitor, {360, 120});
  Place(b, kDcSource, {120, 240});
  Place(b, kGround, {420, 450});
  ASSERT_EQ(Count(a), first + 4);
  const size_t r = first, c = first + 1, v = first + 2, g = first + 3;
  const std::vector<PlacedObject> parts = PageOf(a);
  EXPECT_EQ(std::vector<int>({parts[r].kind, parts[c].kind, parts[v].kind, parts[g].kind}),
            std::vector<int>({35, 37, 23, 22}));
  EXPECT_EQ(parts[r].designator, "R1");
  EXPECT_EQ(parts[c].designator, "C1");
  ExpectSamePage(a, b);

  // Two wires through each view, from pin to pin, each click where that
  // view shows the point. The ground's wires meet on a bus a grid step
  // above it, as a user draws them, so that no wire is joined across a pin.
  const auto bus = [&](QtSchematicView* view) {
    const float zoom = view->GetManager()->GetZoom();
    return PinPoint(view, g, 0).y() - ScaleCoordinate(GetGraphicSettings().draw.gridSize, zoom);
  };
  const auto pin = &PinPoint;
  WireThrough(b, {pin(b, v, 0), {pin(b, r, 0).x(), pin(b, v, 0).y()}, pin(b, r, 0)});
  WireThrough(a, {pin(a, r, 1), pin(a, c, 0)});
  WireThrough(b, {pin(b, v, 1), {pin(b, v, 1).x(), bus(b)}, {pin(b, g, 0).x(), bus(b)}, pin(b, g, 0)});
  WireThrough(a, {pin(a, c, 1), {pin(a, c, 1).x(), bus(a)}, {pin(a, g, 0).x(), bus(a)}});
  EXPECT_EQ(a->GetMode(), 0);
  EXPECT_EQ(b->GetMode(), 0);
  ASSERT_GT(Count(a), first + 4) << "the wires went in";
  const std::vector<PlacedObject> page = PageOf(a);
  for (size_t i = first + 4; i < page.size(); ++i) EXPECT_EQ(page[i].kind, 13) << i;

  const std::map<std::string, PinRef> pins = {
      {"V1.1", {v, 0}}, {"V1.2", {v, 1}}, {"R1.1", {r, 0}}, {"R1.2", {r, 1}},
      {"C1.1", {c, 0}}, {"C1.2", {c, 1}}, {"GND", {g, 0}}};
  const std::set<Net> divider = {{"V1.1", "R1.1"}, {"R1.2", "C1.1"}, {"V1.2", "C1.2", "GND"}};
  EXPECT_EQ(PinNets(*a->GetManager(), pins), divider);
  EXPECT_EQ(PinNets(*b->GetManager(), pins), divider);
  ExpectSamePage(a, b);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(TitleMarked(a));
  EXPECT_TRUE(TitleMarked(b));
}

TEST_F(SchematicViewEditingTest, EveryViewOfThePageShowsEachEdit) {
  Settle();
  const QImage before = b->GetBackingImage().copy();
  ASSERT_FALSE(before.isNull());
  // Near the page's corner, so that it lies in sight in both zooms.
  Place(a, kResistor, {100, 100});
  Settle();
  ASSERT_EQ(b->GetBackingImage().size(), before.size());
  EXPECT_NE(b->GetBackingImage(), before) << "the second view drew the new part";
  // And a third view of another zoom made afterwards shows it too.
  QtSchematicView* c = ViewOf(doc->OpenPageInNewView(a));
  ASSERT_NE(c, nullptr);
  Settle();
  ExpectSamePage(a, c);
}

TEST_F(SchematicViewEditingTest, SelectMoveDeleteAndUndeleteReachBothViews) {
  Place(a, kResistor, {200, 200});
  const size_t resistor = Count(a) - 1;
  const size_t count = Count(a);

  Click(a, CentreOf(a, resistor));
  EXPECT_EQ(a->GetMode(), 1);
  EXPECT_EQ(b->GetMode(), 1);
  EXPECT_TRUE(b->GetManager()->GetObjectAt(resistor).IsSelected());

  // Drag it 80 pixels to the right.
  const QPoint from = CentreOf(a, resistor);
  const double zoom = a->GetManager()->GetZoom();
  const Point startA = a->GetManager()->GetObjectAt(resistor).GetScreenPosition();
  QTest::mousePress(a->viewport(), Qt::LeftButton, {}, from);
  for (int step = 1; step <= 8; ++step) {
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(10 * step, 0)),
                     a->viewport()->mapToGlobal(QPointF(from + QPoint(10 * step, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(a->viewport(), &move);
  }
  QTest::mouseRelease(a->viewport(), Qt::LeftButton, {}, from + QPoint(80, 0));
  const Point endA = a->GetManager()->GetObjectAt(resistor).GetScreenPosition();
  EXPECT_GT(endA.x, startA.x) << "moved right";
  EXPECT_NEAR((endA.x - startA.x) / zoom, 80 / zoom, 16 / zoom) << "by the drag, snapped";
  ExpectSamePage(a, b);

  doc->SetModifiedFlag(false);
  doc->UpdateAllFrameTitles();
  ASSERT_FALSE(TitleMarked(a));
  CommandState undelete;
  ASSERT_TRUE(a->OnUpdateCommand(view_command::kUndelete, undelete));
  EXPECT_FALSE(undelete.enabled) << "nothing deleted yet";

  Click(a, CentreOf(a, resistor));
  Key(a, Qt::Key_Delete);
  EXPECT_EQ(Count(a), count - 1);
  EXPECT_EQ(Count(b), count - 1);
  EXPECT_TRUE(TitleMarked(a));
  EXPECT_TRUE(TitleMarked(b));
  ASSERT_TRUE(a->OnUpdateCommand(view_command::kUndelete, undelete));
  EXPECT_TRUE(undelete.enabled);

  doc->SetModifiedFlag(false);
  doc->UpdateAllFrameTitles();
  Key(a, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Count(a), count);
  EXPECT_EQ(Count(b), count);
  EXPECT_TRUE(doc->IsModified()) << "an undelete changes the page";
  EXPECT_TRUE(TitleMarked(a));
  ASSERT_TRUE(a->OnUpdateCommand(view_command::kUndelete, undelete));
  EXPECT_FALSE(undelete.enabled);
  ExpectSamePage(a, b);
}

// A band dragged over a part in one quick motion (the first move the view
// sees is already at the far corner) starts where the button went down and
// selects the part, from an idle page and from one with a selection.
TEST_F(SchematicViewEditingTest, TheSelectionBandStartsAtThePressPoint) {
  Place(a, kResistor, {200, 200});
  const size_t resistor = Count(a) - 1;
  Place(a, kCapacitor, {400, 200});
  const size_t capacitor = Count(a) - 1;
  // A band 12 pixels round the resistor with its labels.
  const Rect r = a->GetManager()->GetObjectAt(resistor).GetRectWithParts();
  const Point scroll = a->GetScrollPosition();
  const QPoint from(r.left - 12 - scroll.x, r.top - 12 - scroll.y);
  const QPoint to(r.right + 12 - scroll.x, r.bottom + 12 - scroll.y);
  const Rect other = a->GetManager()->GetObjectAt(capacitor).GetRectWithParts();
  ASSERT_LT(to.x(), other.left - scroll.x) << "the band leaves the capacitor out";
  ASSERT_GE(from.x(), 0);
  ASSERT_GE(from.y(), 0);
  for (const bool startSelected : {false, true}) {
    SCOPED_TRACE(startSelected ? "a part selected before" : "nothing selected before");
    Click(a, startSelected ? CentreOf(a, capacitor) : QPoint(20, 20));
    Settle();
    ASSERT_EQ(a->GetManager()->GetObjectAt(capacitor).IsSelected(), startSelected);
    QTest::mousePress(a->viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), a->viewport()->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(a->viewport(), &move);
    EXPECT_EQ(a->GetMode(), 3) << "the band is drawn";
    const Rect band = a->GetManager()->GetSelectionRect();
    EXPECT_GE(band.right - band.left, to.x() - from.x() - 2) << "from the press point";
    EXPECT_GE(band.bottom - band.top, to.y() - from.y() - 2) << "from the press point";
    QTest::mouseRelease(a->viewport(), Qt::LeftButton, {}, to);
    Settle();
    EXPECT_TRUE(a->GetManager()->GetObjectAt(resistor).IsSelected()) << "inside the band";
    EXPECT_FALSE(a->GetManager()->GetObjectAt(capacitor).IsSelected()) << "outside the band";
    Click(a, QPoint(20, 20));
    Settle();
  }
}

TEST_F(SchematicViewEditingTest, TurningTheSelectionMarksTheDocumentModified) {
  Place(a, kResistor, {200, 200});
  const size_t resistor = Count(a) - 1;
  for (const Qt::Key key : {Qt::Key_R, Qt::Key_M, Qt::Key_F}) {
    Click(a, CentreOf(a, resistor));
    ASSERT_EQ(a->GetMode(), 1);
    doc->SetModifiedFlag(false);
    doc->UpdateAllFrameTitles();
    const uint8_t rotation = b->GetManager()->GetObjectAt(resistor).rotation;
    const uint8_t mirrored = b->GetManager()->GetObjectAt(resistor).mirrored;
    Key(a, key);
    EXPECT_TRUE(doc->IsModified()) << key;
    EXPECT_TRUE(TitleMarked(b)) << key;
    const TCSchematicObject& turned = b->GetManager()->GetObjectAt(resistor);
    EXPECT_TRUE(turned.rotation != rotation || turned.mirrored != mirrored)
        << "the other view's copy turned too: " << key;
    Key(a, Qt::Key_Escape);
  }
  ExpectSamePage(a, b);
}

TEST_F(SchematicViewEditingTest, SelectAllSelectsEveryCopy) {
  Place(a, kResistor, {200, 200});
  Key(a, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(a->GetMode(), 1);
  EXPECT_EQ(b->GetMode(), 1);
  EXPECT_TRUE(b->GetManager()->HasSelection());
}

}  // namespace
}  // namespace vel::testing
