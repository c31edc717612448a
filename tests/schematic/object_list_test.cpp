// The page's object list: selection by point, rectangle and all, the page
// hit test, copying between pages and pasting, deleting and undeleting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/schematic_page_view.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::Point;
using vel::testing::kCapacitorEntry;
using vel::testing::kResistorEntry;
using vel::testing::PlacedRecord;

// Answers the page's question about its window from a flag, so a test can take the window away in
// the middle of a case without any real window.
class LiveView : public SchematicPageView {
 public:
  bool HasWindow() const override { return alive; }
  bool alive = true;
};

// Gives each test a page at zoom 1 with grid placement off, so that coordinates passed to Place
// and AddWire are the ones the expectations can use. Place appends to the list and Designators
// reads it back in list order, which is also drawing order, so one comparison checks both which
// objects are there and how they are stacked.
class ObjectListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    vel::SetGraphicSettings(settings);
    page_.SetZoom(1.0f);
    // The page is given a pointer to view_, which is declared before page_ and therefore outlives
    // it. Without a live view, hit tests find nothing and selecting has no effect.
    page_.SetView(&view_);
  }

  // A resistor placed with its top-left corner at `at`; answers its index.
  int32_t Place(int entry, const char* designator, Point at, TCSchematicManager& page) {
    // Adding only appends the copy; the DrawWithParts call, with no device to draw on, is what
    // puts it at the wanted point. A negative index means the add failed, and it is passed on to
    // the caller after the failure is reported.
    const int32_t index = page.AddObjectCopy(PlacedRecord(entry, designator));
    EXPECT_GE(index, 0);
    if (index >= 0) page.GetObjectAt(size_t(index)).DrawWithParts(nullptr, at.x, at.y, false);
    return index;
  }
  int32_t Place(int entry, const char* designator, Point at) {
    return Place(entry, designator, at, page_);
  }
  TCSchematicObject& Object(int32_t index) { return page_.GetObjectAt(size_t(index)); }
  // Integer midpoint of a rectangle, used as a point to click and as the place where a pin meets
  // wires.
  static Point Centre(const vel::Rect& r) {
    return Point((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  std::vector<std::string> Designators(TCSchematicManager& page) {
    std::vector<std::string> out;
    for (size_t i = 0; i < page.GetObjectCount(); ++i) {
      out.push_back(page.GetObjectAt(i).GetLabelText(3));
    }
    return out;
  }
  // The record's stored bytes: equal records give equal bytes.
  static vel::testing::Bytes RecordBytes(TCSchematicObjectData& record) {
    return vel::testing::Store(record);
  }

  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings settings_;
  vel::testing::ScopedRecordingScreen screen_;
  // Expectations below use the small overlaid geometry.
  vel::testing::ScopedBuiltinFixture builtins_;
  LiveView view_;
  TCSchematicManager page_;
};

// Both resistors stand at the same place, so only their order in the list can decide the hit. The
// probe is (36, 4) from their corner.
TEST_F(ObjectListTest, TheLaterObjectInTheListWinsTheHit) {
  const int32_t below = Place(kResistorEntry, "R1", {200, 100});
  const int32_t above = Place(kResistorEntry, "R2", {200, 100});
  // Clear of the labels above the body.
  const Point body(236, 104);
  TCHitTestResult hit = page_.HitTest(body.x, body.y, false, false, false);
  EXPECT_EQ(hit.objectIndex, above) << "drawn last, so drawn on top";
  EXPECT_EQ(hit.hitPart, TCGraphicObject::kComponentSymbol);
  EXPECT_EQ(page_.FindObjectAt(body.x, body.y, false), above);

  // The viewport origin is taken off before the objects are asked.
  page_.SetViewportOrigin({50, 20});
  // The point moves with the origin: (286, 124) less (50, 20) is (236, 104) again, so the same
  // resistor must answer.
  hit = page_.HitTest(body.x + 50, body.y + 20, false, false, false);
  EXPECT_EQ(hit.objectIndex, above);
  // Put back so that the last check, which uses the bare body point, can fail only for want of a
  // window.
  page_.SetViewportOrigin({0, 0});

  EXPECT_EQ(page_.HitTest(5000, 5000, false, false, false).objectIndex, -1) << "empty space";
  view_.alive = false;
  EXPECT_EQ(page_.HitTest(body.x, body.y, false, false, false).objectIndex, -1)
      << "without a window nothing is hit";
  (void)below;
}

TEST_F(ObjectListTest, PinsOnlyHitLooksThroughABodyAbove) {
  // The capacitor is drawn over the resistor's second pin.
  const int32_t resistor = Place(kResistorEntry, "R1", {200, 100});
  const vel::Rect pin = Object(resistor).GetPinRect(1);
  // One pixel in from the corner of the pin's rectangle, to be clear of its edge.
  const Point pinPoint(pin.left + 1, pin.top + 1);
  const int32_t cap = Place(kCapacitorEntry, "C1", {0, 0});
  // The capacitor comes later in the list, so it lies on top. Taking off half its size centres its
  // body on the pin point, which covers the pin completely at that spot.
  TCSchematicObject& capacitor = Object(cap);
  capacitor.DrawWithParts(nullptr, pinPoint.x - capacitor.halfSize.cx,
                          pinPoint.y - capacitor.halfSize.cy, false);

  struct Case {
    bool pinsOnly;
    int32_t object;
    const char* why;
  };
  const Case cases[] = {
      {false, cap, "a plain hit takes the body on top"},
      {true, resistor, "pins only: the pin below still answers"},
  };
  // The same point is asked twice and only pinsOnly differs, so the change of answer comes from
  // the flag and not from the geometry.
  for (const Case& c : cases) {
    const TCHitTestResult hit = page_.HitTest(pinPoint.x, pinPoint.y, false, false, c.pinsOnly);
    EXPECT_EQ(hit.objectIndex, c.object) << c.why;
    if (c.pinsOnly) {
      EXPECT_EQ(hit.hitPart, TCGraphicObject::kPin);
      EXPECT_EQ(hit.pinIndex, 1);
    }
  }
}

TEST_F(ObjectListTest, SelectionByPointRectangleAndAll) {
  const int32_t r1 = Place(kResistorEntry, "R1", {100, 100});
  const int32_t r2 = Place(kResistorEntry, "R2", {400, 100});
  const int32_t title = Place(kCapacitorEntry, "T1", {0, 0});
  // The kind is changed on the placed object alone, which is enough for SelectAll to pass it over
  // and for IndexOfTitleBlock to find it.
  Object(title).objectKind = TCSchematicObjectData::kTitleBlockObject;

  // By point: the hit test names the object, the page selects it.
  const Point p = Centre(Object(r2).screenRect);
  // A miss would hand over -1, which SelectObjectAt ignores, so it would show up below as a
  // missing selection.
  page_.SelectObjectAt(page_.HitTest(p.x, p.y, false, false, false).objectIndex, false);
  EXPECT_EQ(std::vector<bool>({page_.IsObjectSelected(r1), page_.IsObjectSelected(r2)}),
            std::vector<bool>({false, true}));
  page_.DeselectAll(false);
  EXPECT_FALSE(page_.HasSelection());

  // By rectangle: wholly inside only with `whole`, touching otherwise.
  const vel::Rect r1Rect = Object(r1).screenRect;
  const vel::Rect around(r1Rect.left - 2, r1Rect.top - 2, r1Rect.right + 2, r1Rect.bottom + 2);
  // Reaches from 10 outside the resistor's top-left corner to 4 inside it, so the two overlap in a
  // 4 by 4 patch. The other rectangle leaves a margin of 2 on every side.
  const vel::Rect corner(r1Rect.left - 10, r1Rect.top - 10, r1Rect.left + 4, r1Rect.top + 4);
  struct Case {
    vel::Rect rect;
    bool whole;
    bool selected;
    const char* why;
  };
  const Case cases[] = {
      {around, true, true, "the rectangle encloses the resistor"},
      {corner, true, false, "only a corner is inside: not whole"},
      {corner, false, true, "a touching rectangle is enough without whole"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, as a selection left by the case before would hide a rectangle that
    // selects nothing.
    page_.DeselectAll(false);
    page_.SelectObjectsInRect(c.rect, c.whole);
    EXPECT_EQ(page_.IsObjectSelected(r1), c.selected) << c.why;
    // R2 stands 300 to the right, well outside both rectangles.
    EXPECT_FALSE(page_.IsObjectSelected(r2)) << c.why;
  }

  page_.DeselectAll(false);
  page_.SelectAll();
  EXPECT_TRUE(page_.IsObjectSelected(r1));
  EXPECT_TRUE(page_.IsObjectSelected(r2));
  EXPECT_FALSE(page_.IsObjectSelected(title)) << "SelectAll never takes the title block";
  EXPECT_EQ(page_.IndexOfTitleBlock(), title);

  // A selected label counts as a selection of part of the object.
  page_.DeselectAll(false);
  // Label 3 holds the designator. Selecting it leaves the object itself unselected, so code that
  // acts on whole objects must ask IsObjectSelected, while HasSelection is true for either.
  page_.SetLabelSelected(r1, 3, true, false);
  EXPECT_FALSE(page_.IsObjectSelected(r1));
  EXPECT_TRUE(page_.IsObjectPartSelected(r1));
  EXPECT_TRUE(page_.HasSelection());
  Point at;
  ASSERT_TRUE(page_.GetSelectedItemPosition(at));
  // Accepts a point inside the label's rectangle or the label's own position, so the test does not
  // fix which point of the label is answered.
  EXPECT_TRUE(Object(r1).labelObjects[3].screenRect.PtInRect(at) ||
              at == Object(r1).labelObjects[3].GetScreenPosition())
      << "the position of the selected label";
  page_.DeselectAll(false);
  EXPECT_FALSE(page_.IsObjectPartSelected(r1));
}

TEST_F(ObjectListTest, BadIndexesAndAbsentViewsChangeNothing) {
  const int32_t r1 = Place(kResistorEntry, "R1", {100, 100});
  page_.SelectObjectAt(-1, false);
  // The page holds one object, so 7 is past the end just as -1 is before the start; both are
  // ignored without a throw.
  page_.SelectObjectAt(7, false);
  EXPECT_FALSE(page_.HasSelection());
  EXPECT_FALSE(page_.IsObjectSelected(99));
  EXPECT_EQ(page_.GetObjectDataAt(-1), nullptr);
  EXPECT_EQ(page_.GetObjectDataAt(40), nullptr) << "past the end is no object, not object 0";
  // The count itself is the first index past the end, the boundary that an off-by-one check would
  // let through.
  EXPECT_EQ(page_.GetObjectDataAt(int32_t(page_.GetObjectCount())), nullptr);
  EXPECT_EQ(page_.GetObjectDataAt(r1), &Object(r1).record);
  // An unknown library entry throws, unlike a bad list index, which gives null or is ignored.
  EXPECT_THROW(page_.AddObjectFromBuiltin(100000), std::invalid_argument);
  view_.alive = false;
  // The index is valid this time, so only the absent window can be the reason for the refusal.
  page_.SelectObjectAt(r1, false);
  EXPECT_FALSE(page_.IsObjectSelected(r1)) << "a page without a window is not edited";
}

// Nothing is selected here, yet both objects arrive: CopyObjectsTo takes the whole list, where
// PasteIntoPage works from the selection. The target has no view, which copying does not need.
TEST_F(ObjectListTest, CopyToAnotherPageKeepsEveryRecordEqual) {
  Place(kResistorEntry, "R1", {100, 100});
  Place(kCapacitorEntry, "C1", {300, 100});
  TCSchematicManager other;
  // The same zoom as the source page, so that the screen positions compared below are in the same
  // scale.
  other.SetZoom(1.0f);
  ASSERT_TRUE(page_.CopyObjectsTo(&other, ""));
  ASSERT_EQ(other.GetObjectCount(), page_.GetObjectCount());
  for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
    EXPECT_EQ(RecordBytes(other.GetObjectAt(i).record), RecordBytes(page_.GetObjectAt(i).record))
        << "object " << i;
    EXPECT_EQ(other.GetObjectAt(i).GetScreenPosition(), page_.GetObjectAt(i).GetScreenPosition());
    EXPECT_NE(&other.GetObjectAt(i), &page_.GetObjectAt(i)) << "copies, not shared objects";
  }
  EXPECT_FALSE(page_.CopyObjectsTo(nullptr, "")) << "no target";
}

TEST_F(ObjectListTest, PasteSkipsTheBlockThatStandsForTheTargetItself) {
  TCSchematicManager clipboard;
  clipboard.SetZoom(1.0f);
  Place(kResistorEntry, "R1", {100, 100}, clipboard);
  const int32_t block = Place(kResistorEntry, "X1", {200, 100}, clipboard);
  // This path is what makes X1 a block standing for another schematic. It differs from the target
  // path given to PasteIntoPage only in case.
  clipboard.GetObjectAt(size_t(block)).record.symbol.schematicPath = "/designs/Top.qvs";
  Place(kCapacitorEntry, "C1", {300, 100}, clipboard);
  // The block is selected too, so that its absence after the paste is due to its path and not to
  // the selection.
  for (size_t i = 0; i < clipboard.GetObjectCount(); ++i) clipboard.GetObjectAt(i).Select();

  // Already on the target and selected, to show that pasting appends after it at index 1 and takes
  // the selection away from it.
  const int32_t old = Place(kResistorEntry, "R9", {500, 500});
  Object(old).Select();

  ASSERT_TRUE(clipboard.PasteIntoPage(&page_, 600, 300, "/DESIGNS/top.qvs"));
  EXPECT_EQ(Designators(page_), (std::vector<std::string>{"R9", "R1", "C1"}))
      << "the block naming the target's own file (in any case) is left out";
  EXPECT_TRUE(ui_.messages.empty()) << "no message box: the copy goes on";
  ASSERT_FALSE(ui_.statusTexts.empty());
  EXPECT_EQ(ui_.statusTexts.back(), "Cannot add a component to itself");
  EXPECT_FALSE(page_.IsObjectSelected(0)) << "the target's own selection is cleared";
  EXPECT_TRUE(page_.IsObjectSelected(1)) << "pasted objects are the new selection";
  EXPECT_TRUE(page_.IsObjectSelected(2));
  // The first pasted object is centred on the paste point, the next keeps its distance.
  const TCSchematicObject& first = page_.GetObjectAt(1);
  EXPECT_EQ(Point(first.GetScreenPosition().x + first.halfSize.cx,
                  first.GetScreenPosition().y + first.halfSize.cy),
            Point(600, 300));
  // R1 stood at x = 100 and C1 at x = 300, so 200 must remain between them. The block left out
  // from the middle does not disturb the spacing.
  EXPECT_EQ(page_.GetObjectAt(2).GetScreenPosition().x - first.GetScreenPosition().x, 200);
  // The offset is the paste point less the object's corner, which for the centred first object
  // equals half its size.
  EXPECT_EQ(first.GetOffset(), Point(600, 300) - first.GetScreenPosition())
      << "objects follow the mouse from the paste point";

  TCSchematicManager empty;
  EXPECT_FALSE(empty.PasteIntoPage(&page_, 0, 0, "")) << "nothing selected on the clipboard";
}

TEST_F(ObjectListTest, DeleteAndUndeleteKeepTheDrawingOrder) {
  // All four share one place, because this test looks only at names and order.
  for (const char* name : {"R1", "R2", "R3", "R4"}) Place(kResistorEntry, name, {100, 100});
  struct Step {
    std::vector<int32_t> select;
    bool keep;
    std::vector<std::string> after;
    size_t kept;
    const char* why;
  };
  // Indexes refer to the list as the step before left it: after R2 goes, 0 and 2 are R1 and R4.
  const Step steps[] = {
      {{1}, true, {"R1", "R3", "R4"}, 1, "the others keep their order"},
      {{0, 2}, true, {"R3"}, 2, "a second keeping delete replaces the kept list"},
  };
  for (const Step& s : steps) {
    page_.DeselectAll(false);
    for (int32_t i : s.select) page_.SelectObjectAt(i, false);
    page_.DeleteSelection(s.keep);
    EXPECT_EQ(Designators(page_), s.after) << s.why;
    // The count is 2 after the second step, not 3, since R2 was dropped from the kept list when
    // the new delete replaced it.
    EXPECT_EQ(page_.GetDeletedCount(), s.kept) << s.why;
  }
  // R2 can no longer come back. R1 and R4 are appended behind R3, so an undeleted object may end
  // up above others that it used to lie under.
  page_.Undelete();
  EXPECT_EQ(Designators(page_), (std::vector<std::string>{"R3", "R1", "R4"}))
      << "only the last delete comes back, at the end, in its own order";
  EXPECT_EQ(page_.GetDeletedCount(), 0u);
  page_.Undelete();
  EXPECT_EQ(page_.GetObjectCount(), 3u) << "a second undelete has nothing to bring";

  page_.DeselectAll(false);
  page_.SelectObjectAt(0, false);
  // Index 0 is R3 by now, so R1 and R4 remain.
  page_.DeleteSelection(false);
  EXPECT_EQ(page_.GetDeletedCount(), 0u) << "a delete without keep keeps nothing";
  EXPECT_EQ(Designators(page_), (std::vector<std::string>{"R1", "R4"}));

  // The object under the mouse is deleted alone, whatever is selected.
  page_.SelectObjectAt(0, false);
  // R1 is selected and R4 is under the mouse. Only R4 goes, which shows that the hovered object
  // takes precedence over the selection and that R1 survives although selected.
  page_.SetHoveredObject(&Object(1));
  page_.DeleteSelection(true);
  EXPECT_EQ(Designators(page_), (std::vector<std::string>{"R1"}));
  // The page has to let go of the pointer here, because the object it named has left the list.
  EXPECT_EQ(page_.GetHoveredObject(), nullptr);
  page_.Undelete();
  EXPECT_EQ(Designators(page_), (std::vector<std::string>{"R1", "R4"}));
}

// Two wires meeting end to end take no dot there unless a pin meets them:
// a part deleted from that joint takes the dot with it at once, and brought
// back by Undelete gives it back, whether it was deleted as the selection
// or as the object under the mouse.
TEST_F(ObjectListTest, APartDeletedFromAWireJointOrBroughtBackChangesItsDotAtOnce) {
  // The part goes in first and its pin 0 fixes the joint, so both wires are drawn to the pin's
  // true centre. Grid placement is off in SetUp; a snapped end could miss the pin.
  const int32_t part = Place(kResistorEntry, "R1", {200, 100});
  const Point joint = Centre(Object(part).GetPinRect(0));
  ASSERT_NE(page_.AddWire(nullptr, joint.x - 64, joint.y, joint.x, joint.y), nullptr);
  ASSERT_NE(page_.AddWire(nullptr, joint.x, joint.y, joint.x + 64, joint.y), nullptr);
  // Sets the dots for the starting state. The test does not call it again, so every later change
  // of a dot must come from DeleteSelection or Undelete themselves.
  page_.MarkWireEnds();
  // Whether both wire ends at the joint show their dot.
  auto jointDotted = [&] {
    // The first wire ends at the joint and the second starts there, so a right answer is 0 or 2. A
    // count of 1 means that the two ends were marked differently.
    int dotted = 0;
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      const TCSchematicObject& wire = page_.GetObjectAt(i);
      if (!wire.IsWire()) continue;
      // Labels 0 and 1 of a wire stand for its start and its end, so this picks the one lying on
      // the joint.
      const size_t end = wire.lineStart == joint ? 0 : 1;
      dotted += wire.record.LabelAt(end).visible != 0 ? 1 : 0;
    }
    EXPECT_NE(dotted, 1) << "the two ends at the joint agree";
    return dotted == 2;
  };
  ASSERT_TRUE(jointDotted()) << "the pin meets the joint";
  // The second pass runs on the page as the first one left it, so it also depends on Undelete
  // having restored the part fully.
  for (const bool hovered : {false, true}) {
    SCOPED_TRACE(hovered ? "deleted under the mouse" : "deleted as the selection");
    page_.DeselectAll(false);
    // Undelete puts the part back at the end of the list.
    int32_t index = -1;
    // The part is the only object that is not a wire. It starts at index 0 and is at 2 after the
    // first pass, so it is looked up each time.
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      if (!page_.GetObjectAt(i).IsWire()) index = int32_t(i);
    }
    ASSERT_GE(index, 0);
    if (hovered) {
      // Nothing is selected in this pass, so the delete can find the part only through the hovered
      // pointer.
      page_.SetHoveredObject(&Object(index));
    } else {
      page_.SelectObjectAt(index, false);
    }
    page_.DeleteSelection(true);
    EXPECT_FALSE(jointDotted()) << "two wire ends alone meet there";
    page_.Undelete();
    EXPECT_TRUE(jointDotted()) << "the pin is back";
  }
}

}  // namespace
