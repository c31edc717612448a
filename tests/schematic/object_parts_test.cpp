// The parts of a page object: places, hit-test priorities, editing a label
// in place and storing dragged parts back into the record.

#include <gtest/gtest.h>

#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::testing::PlacedRecord;

// Draws one built-in resistor in SetUp, because the rectangles and screen positions the tests read
// come from that draw. The tests feed those rectangles back into the hit tests, or drag and edit
// parts and check that the record follows. The scoped helpers are declared before resistor_, so
// they are in place when it is constructed and outlive it when the fixture is destroyed.
class ObjectPartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    // Pin numbers shown, just off their pins, so they can be hit.
    TCSchematicObjectData record = PlacedRecord(vel::testing::kResistorEntry, "R1");
    // The record is changed before CreateFromRecord because the object is built from it; this
    // local copy is gone once SetUp returns.
    for (TCSchematicPinData& pin : record.pins) {
      pin.PartAt(TCSchematicPinData::kPinNumber).visible = 1;
      pin.PartAt(TCSchematicPinData::kPinNumber).firstPoint = {2, 2};
    }
    EXPECT_TRUE(resistor_.CreateFromRecord(nullptr, record, 1.0f));
    // Fixed coordinates further down depend on this position: the body point {236, 104}, and the
    // stored label offset, which is measured from (200, 100).
    resistor_.DrawWithParts(nullptr, 200, 100, false);
  }
  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings settings_;
  vel::testing::ScopedRecordingScreen screen_;
  // Expectations below use the small overlaid geometry.
  vel::testing::ScopedBuiltinFixture builtins_;
  TCSchematicObject resistor_;
};

// Each case clicks the middle of one part's rectangle; where parts overlap
// the earlier kind in the order labels, pin labels, pins, body wins.
TEST_F(ObjectPartsTest, HitsReportThePartInPriorityOrder) {
  const vel::Rect label = resistor_.labelObjects[3].screenRect;
  const vel::Rect pinNumber = resistor_.pinObjects[1].pinLabels[1].screenRect;
  const vel::Rect pin = resistor_.pinObjects[1].screenRect;
  auto centre = [](const vel::Rect& r) {
    return vel::Point((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  struct Case {
    const char* why;
    vel::Point at;
    int part;
  };
  // A hit names its part by number: 3 for a label, 4 for a pin, 5 for a pin's label. The body
  // answers with kComponentSymbol.
  const Case cases[] = {
      {"the designator label", centre(label), 3},
      {"pin 2's number", centre(pinNumber), 5},
      {"pin 2's stub end, beside its number", {pin.left + 1, pin.top + 1}, 4},
      {"the body, clear of the label above it", {236, 104}, TCGraphicObject::kComponentSymbol},
  };
  for (const Case& c : cases) {
    TCHitTestResult hit;
    ASSERT_TRUE(resistor_.HitTest(&hit, c.at.x, c.at.y, false)) << c.why;
    EXPECT_EQ(hit.hitPart, c.part) << c.why;
  }
  // A label hit also has to say which label it was and what it reads, since the part number 3 is
  // the same for all labels.
  TCHitTestResult hit;
  ASSERT_TRUE(resistor_.HitTest(&hit, centre(label).x, centre(label).y, false));
  EXPECT_EQ(hit.labelIndex, 3);
  EXPECT_EQ(hit.text, "R1");
  // A miss returns false, and so does a call with no result to fill in.
  EXPECT_FALSE(resistor_.HitTest(&hit, 1000, 1000, false));
  EXPECT_FALSE(resistor_.HitTest(nullptr, 224, 100, false));
}

TEST_F(ObjectPartsTest, FewerPinObjectsThanPinsMeansNoPinHits) {
  // The rectangle is copied before pop_back, since the pin object it belongs to is about to go.
  const vel::Rect pin = resistor_.pinObjects[1].screenRect;
  // Only the drawn pin is removed. The record keeps its pins, so the two lists now differ in
  // length.
  resistor_.pinObjects.pop_back();
  TCHitTestResult hit;
  const bool hitSomething = resistor_.HitTest(&hit, pin.left + 1, pin.top + 1, false);
  // The point may still fall on another part, so the test rules out a pin hit but accepts a miss
  // or a different part.
  EXPECT_TRUE(!hitSomething || hit.hitPart != 4);
  const vel::Rect label = resistor_.labelObjects[3].screenRect;
  ASSERT_TRUE(resistor_.HitTest(&hit, label.left + 1, label.top + 1, false));
  EXPECT_EQ(hit.hitPart, 3) << "labels are still hit";
}

TEST_F(ObjectPartsTest, AWiresEndMarkersAreNeverLabelHits) {
  TCSchematicObject wire;
  ASSERT_TRUE(wire.BeginWire(nullptr, {0, 64}, 1.0f));
  ASSERT_TRUE(wire.EndWire(nullptr, {128, 64}, false));
  // The marker is switched on before the draw because its image and rectangle are read right after
  // it.
  wire.ShowStartMarker();
  wire.DrawWithParts(nullptr, wire.screenPosition.x, wire.screenPosition.y, false);
  const TCGraphicBitMapVectorObject& marker = wire.labelObjects[0];
  ASSERT_EQ(marker.imageReady, 1) << "the start marker is shown as a square";
  EXPECT_EQ(marker.width, vel::GetGraphicSettings().draw.connectionDotSize);
  const vel::Rect r = marker.screenRect;
  TCHitTestResult hit;
  const bool hitSomething = wire.HitTest(&hit, (r.left + r.right) / 2, (r.top + r.bottom) / 2, false);
  // The marker sits at the wire's start, so the wire itself may answer here. Only a label hit is
  // ruled out.
  EXPECT_TRUE(!hitSomething || hit.hitPart != 3);
}

TEST_F(ObjectPartsTest, RectanglesFindTheObjectFirstThenLabelsThenPinLabels) {
  const vel::Rect label = resistor_.labelObjects[3].screenRect;
  const vel::Rect number = resistor_.pinObjects[1].pinLabels[1].screenRect;
  struct Case {
    const char* why;
    vel::Rect rect;
    bool skipPins;
    int part;  // 0: nothing
  };
  // Each small rectangle is a part's own grown by one unit on every side: it encloses that part
  // but is too small to take in the whole object.
  const Case cases[] = {
      {"around everything: the object", {0, 0, 400, 400}, false, TCGraphicObject::kComponentSymbol},
      {"around the label alone", {label.left - 1, label.top - 1, label.right + 1, label.bottom + 1},
       false, 3},
      {"around pin 2's number", {number.left - 1, number.top - 1, number.right + 1, number.bottom + 1},
       false, 5},
      {"around pin 2's number, pins skipped",
       {number.left - 1, number.top - 1, number.right + 1, number.bottom + 1}, true, 0},
  };
  for (const Case& c : cases) {
    TCHitTestResult hit;
    const bool found = resistor_.HitTestRect(&hit, c.rect, true, c.skipPins);
    // hitPart is compared only after a hit; for a miss the return value is the whole answer.
    EXPECT_EQ(found, c.part != 0) << c.why;
    if (found) {
      EXPECT_EQ(hit.hitPart, c.part) << c.why;
    }
  }
  // The result is filled in by hand to show which fields pick the rectangle: part 5 needs both the
  // pin index and the label index within that pin.
  TCHitTestResult pinLabel;
  pinLabel.hitPart = 5;
  pinLabel.pinIndex = 1;
  pinLabel.labelIndex = 1;
  EXPECT_EQ(resistor_.GetPartRect(pinLabel), number);
  pinLabel.labelIndex = 9;
  EXPECT_EQ(resistor_.GetPartRect(pinLabel), vel::Rect()) << "an index outside gives nothing";
}

TEST_F(ObjectPartsTest, EditingATextObjectReachesItsRecord) {
  TCSchematicObjectData record;
  record.objectKind = TCSchematicObjectData::kTextObject;
  record.text = "note";
  TCSchematicObject note;
  ASSERT_TRUE(note.CreateFromRecord(nullptr, record, 1.0f));
  ASSERT_EQ(note.imageReady, 1);
  // A text object keeps its words as label 0 and again in record.text, so an edit has to reach
  // both.
  ASSERT_TRUE(note.SetLabelText(nullptr, 0, "a longer note", false));
  EXPECT_EQ(note.GetText(), "a longer note");
  EXPECT_EQ(note.record.text, "a longer note") << "what a file keeps";
}

TEST_F(ObjectPartsTest, DraggingASelectedLabelMovesOnlyThatLabel) {
  const vel::Point body = resistor_.screenPosition;
  const vel::Point pin = resistor_.pinObjects[0].screenPosition;
  resistor_.SelectLabel(3, true);
  // With a zero offset the drag target is simply the label's new position.
  resistor_.labelObjects[3].SetOffset(0, 0);
  ASSERT_TRUE(resistor_.DragWithParts(nullptr, 300, 40, false, false));
  EXPECT_EQ(resistor_.labelObjects[3].screenPosition, vel::Point(300, 40));
  EXPECT_EQ(resistor_.screenPosition, body);
  EXPECT_EQ(resistor_.pinObjects[0].screenPosition, pin);
  resistor_.StorePartOffsets();
  // The label is stored relative to the body: (300, 40) less (200, 100) gives (100, -60) at scale
  // 1.
  EXPECT_EQ(resistor_.record.LabelAt(3).firstPoint, vel::Point(100, -60));
  resistor_.Deselect();
  EXPECT_FALSE(resistor_.DragWithParts(nullptr, 0, 0, false, false)) << "nothing selected";
}

TEST_F(ObjectPartsTest, ADraggedObjectGoesAtTheTargetWithItsParts) {
  // The page takes the grab offset off the mouse point; adding it again
  // here made a dragged part jump to the mouse.
  resistor_.Select();
  // The offset is nonzero so that adding it again would show: the object would land at (307, 45)
  // instead of (300, 40).
  resistor_.SetOffset(7, 5);
  // The distance is taken before the drag; the pin has to keep it, whatever the target.
  const vel::Point pinFromBody = resistor_.pinObjects[0].screenPosition - resistor_.screenPosition;
  ASSERT_TRUE(resistor_.DragWithParts(nullptr, 300, 40, false, false));
  EXPECT_EQ(resistor_.screenPosition, vel::Point(300, 40));
  EXPECT_EQ(resistor_.pinObjects[0].screenPosition - resistor_.screenPosition, pinFromBody);
}

TEST_F(ObjectPartsTest, EditingALabelInPlaceChangesRecordAndPicture) {
  // The old width is kept for comparison, since a longer text only widens the label if its picture
  // is drawn anew.
  const uint16_t before = resistor_.labelObjects[3].width;
  // Both refusals, an empty text and an index outside the labels, come before the accepted edit,
  // so they are tried on the label's first text.
  EXPECT_FALSE(resistor_.SetLabelText(nullptr, 3, "", false));
  EXPECT_EQ(resistor_.GetLabelText(3), "R1") << "an empty text leaves the label";
  EXPECT_FALSE(resistor_.SetLabelText(nullptr, 99, "R9", false));
  ASSERT_TRUE(resistor_.SetLabelText(nullptr, 3, "R100000", false));
  EXPECT_EQ(resistor_.GetLabelText(3), "R100000");
  EXPECT_GT(resistor_.labelObjects[3].width, before) << "the picture was made again";
  ASSERT_TRUE(resistor_.SetPinLabelText(nullptr, 1, 1, "B"));
  EXPECT_EQ(resistor_.GetPinLabelText(1, 1), "B");
  EXPECT_EQ(resistor_.pinObjects[1].pinRecord.parts[1].text, "B");
}

TEST_F(ObjectPartsTest, ADraggedLabelIsStoredInPageUnitsForTheCurrentOrientation) {
  TCSchematicObjectData record = PlacedRecord(vel::testing::kResistorEntry, "R1");
  TCGraphicObjectData& label = record.LabelAt(3);
  label.SetLabelLocationCount(2);
  // All four orientation entries start equal in both lists, so any entry that differs afterwards
  // was written by StorePartOffsets.
  for (size_t m = 0; m < 2; ++m) {
    label.LabelLocationsAt(m).RemoveAll();
    for (int r = 0; r < 4; ++r) label.LabelLocationsAt(m).Add({0, -20});
  }
  TCSchematicObject object;
  ASSERT_TRUE(object.CreateFromRecord(nullptr, record, 0.5f));
  object.Rotate();
  object.DrawWithParts(nullptr, 100, 100, false);
  // Ten screen units at scale 0.5 are 20 page units, so x goes from 0 to 20 while y stays at -20.
  object.labelObjects[3].screenPosition.x += 10;
  object.StorePartOffsets();
  // One Rotate makes entry 1 current. That entry and firstPoint take the new place, and entry 0
  // keeps the old one.
  EXPECT_EQ(object.record.LabelAt(3).LabelLocationsAt(0).At(1), vel::Point(20, -20));
  EXPECT_EQ(object.record.LabelAt(3).firstPoint, vel::Point(20, -20));
  EXPECT_EQ(object.record.LabelAt(3).LabelLocationsAt(0).At(0), vel::Point(0, -20));
}

TEST_F(ObjectPartsTest, SelectingALabelHighlightsTheObject) {
  resistor_.SelectLabel(3, true);
  EXPECT_TRUE(resistor_.IsLabelSelected(3));
  EXPECT_EQ(resistor_.highlighted, 1);
  vel::Point at;
  // With a label selected, the selected position is the label's own and not the body's.
  ASSERT_TRUE(resistor_.GetSelectedPartPosition(at));
  EXPECT_EQ(at, resistor_.labelObjects[3].screenPosition);
  resistor_.SelectLabel(99, true);  // outside: nothing happens
}

}  // namespace
