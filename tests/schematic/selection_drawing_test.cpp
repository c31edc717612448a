// Drawing around a selection on the view: labels pictured while the
// selection moves, the rubber rectangle of rectangle selection, connection
// dots wiped from the surface, and what deleting hands back to the page
// (a probe's node, a symbol pin's number).

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/recording_draw_context.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::Point;
using vel::Rect;
using vel::testing::kResistorEntry;
using vel::testing::PlacedRecord;

// Shared ground for the tests: one page shown on a recording view, whose surface keeps a list of
// the drawing calls made on it. The order of the members matters, because C++ destroys them in
// reverse: page_ stands last, so it goes while view_, on which it is shown, still exists.
class SelectionDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    // Starts from the current settings and writes the whole structure back, so only the two draw
    // fields below differ from what was there.
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    settings.draw.hideLabelsOnMove = 1;
    vel::SetGraphicSettings(settings);
    view_.Show(page_);
  }
  // Adds a resistor and returns its index. ASSERT_GE cannot be used in a function that returns a
  // value, so a failed add is only recorded, and the check on the next line keeps the negative
  // index away from Object.
  int32_t Resistor(const char* designator, Point at) {
    const int32_t index = page_.AddObjectCopy(PlacedRecord(kResistorEntry, designator));
    EXPECT_GE(index, 0);
    if (index >= 0) Object(index).DrawWithParts(nullptr, at.x, at.y, false);
    return index;
  }
  // A negative index would become a huge size_t here, so the index must be a valid one.
  TCSchematicObject& Object(int32_t index) { return page_.GetObjectAt(size_t(index)); }
  // Counts the rectangle calls recorded since the last ClearCalls.
  size_t Rectangles() { return view_.surface.CallsOf(vel::DrawCallKind::Rectangle).size(); }

  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings graphics_;
  vel::testing::ScopedRecordingScreen screen_;
  vel::testing::ScopedBuiltinFixture builtins_{vel::testing::BuiltinDrawings::Started};
  vel::testing::ScopedPageDrawSettings drawSettings_;
  vel::testing::RecordingPageView view_;
  TCSchematicManager page_;
};

// One drag runs from begin to end with only the first of two resistors selected, then a second
// drag begins with no window to draw on.
TEST_F(SelectionDrawingTest, LabelDragPicturesTheSelectedLabelsAndReleasesThemAfter) {
  const int32_t moved = Resistor("R1", {100, 100});
  const int32_t still = Resistor("R2", {300, 100});
  ASSERT_FALSE(Object(moved).labelObjects.empty());
  page_.SelectObjectAt(moved, false);
  // Taken before the drag, to be compared after it: no pointer movement comes between begin and
  // end.
  const Point at = Object(moved).GetScreenPosition();
  for (int32_t index : {moved, still}) {
    // The fixture's labels are never measured; a text label has a size.
    TCGraphicBitMapVectorObject& label = Object(index).labelObjects[0];
    label.width = 24;
    label.height = 10;
    label.FreeScratch();
  }

  // Empties the log, so that the check for drawing below sees only the calls made by
  // BeginLabelDrag.
  view_.surface.ClearCalls();
  page_.BeginLabelDrag();
  EXPECT_FALSE(Object(moved).labelObjects[0].Image().IsNull()) << "the label is pictured";
  EXPECT_TRUE(Object(still).labelObjects[0].Image().IsNull()) << "unselected objects untouched";
  EXPECT_FALSE(view_.surface.Calls().empty()) << "erased and drawn on the view";

  page_.EndLabelDrag();
  EXPECT_TRUE(Object(moved).labelObjects[0].Image().IsNull()) << "the picture is released";
  EXPECT_EQ(Object(moved).GetScreenPosition(), at) << "nothing moves by itself";
  EXPECT_EQ(view_.begun, view_.ended) << "every borrowed surface is given back";

  // Without a window nothing is drawn or pictured.
  view_.hasWindow = false;
  // The counter still holds the surfaces borrowed by the first drag, so the test compares before
  // and after instead of expecting zero.
  const int begun = view_.begun;
  page_.BeginLabelDrag();
  EXPECT_EQ(view_.begun, begun);
  EXPECT_TRUE(Object(moved).labelObjects[0].Image().IsNull());
}

// The frame is drawn by inversion, so drawing it a second time at the same place takes it away.
// The counts follow from that: one call to begin, two more for a stretch, and a last one to erase.
TEST_F(SelectionDrawingTest, SelectionRectangleIsInvertedAndKeptNormalised) {
  vel::RecordingDrawContext& surface = view_.surface;
  page_.BeginSelectionRect(&surface, {-5, 10});
  EXPECT_EQ(page_.GetSelectionRect(), Rect(0, 10, 0, 10)) << "a point off the page starts at 0";
  EXPECT_EQ(Rectangles(), 1u);

  // Dragging up and right of the anchor still gives left <= right, top <= bottom.
  page_.StretchSelectionRect(&surface, {40, 3});
  // The anchor is (0, 10) and the pointer (40, 3), so left is min(0, 40) = 0, top is min(10, 3) =
  // 3, right is 40 and bottom is 10.
  EXPECT_EQ(page_.GetSelectionRect(), Rect(0, 3, 40, 10));
  EXPECT_EQ(Rectangles(), 3u) << "the old frame inverted away, the new one drawn";

  page_.EraseSelectionRect(&surface);
  EXPECT_FALSE(page_.IsSelectionRectShown());
  // Every frame was drawn an even number of times: the page is as it was.
  const auto calls = surface.CallsOf(vel::DrawCallKind::Rectangle);
  // Each call is compared with the whole list, itself included, so a frame drawn once and erased
  // once counts 2. An odd count means that an inverted frame is left on the page.
  for (const auto& call : calls) {
    size_t same = 0;
    for (const auto& other : calls) same += other.ToString() == call.ToString() ? 1 : 0;
    EXPECT_EQ(same % 2, 0u) << call.ToString();
  }
  page_.EraseSelectionRect(&surface);
  // The list in calls was copied before this second erase, so its size is the count to keep.
  EXPECT_EQ(Rectangles(), calls.size()) << "a second erase must not draw the frame back";
}

TEST_F(SelectionDrawingTest, ClearingConnectionDotsWipesThemFromTheSurface) {
  ASSERT_NE(page_.AddWire(nullptr, 10, 50, 90, 50), nullptr);
  page_.MarkWireEnds();
  // The wire is the only object on the page, hence index 0. Its labels 0 and 1 are the dots at its
  // two ends.
  TCSchematicObject& wire = Object(0);
  ASSERT_NE(wire.record.LabelAt(0).visible, 0) << "a free end shows a dot";
  wire.RebuildFromData(&view_.surface, wire.record);  // the dots as a view would have them

  view_.surface.ClearCalls();
  page_.ClearConnectionDots(&view_.surface);
  EXPECT_EQ(wire.record.LabelAt(0).visible, 0);
  EXPECT_EQ(wire.record.LabelAt(1).visible, 0);
  EXPECT_FALSE(view_.surface.Calls().empty()) << "the shown dots are repainted away";

  // Nothing shown: nothing to wipe; no surface: the geometry alone.
  view_.surface.ClearCalls();
  page_.ClearConnectionDots(&view_.surface);
  EXPECT_TRUE(view_.surface.Calls().empty());
  // The dots are marked again first. Otherwise they would still be hidden from the call above, and
  // the check after the call without a surface would prove nothing.
  page_.MarkWireEnds();
  page_.ClearConnectionDots(nullptr);
  EXPECT_EQ(wire.record.LabelAt(0).visible, 0);
}

TEST_F(SelectionDrawingTest, DeletedProbeLeavesItsNodeInTheProbeRecord) {
  // Turns a placed resistor into a probe. The parts of its first pin are resized before the text
  // is set, so that slot 4, which holds the node name, exists.
  auto probe = [this](const char* node, Point at) {
    const int32_t index = Resistor("P", at);
    TCSchematicObject& marker = Object(index);
    marker.objectKind = vel::kProbeObjectKind;
    marker.record.pins[0].parts.resize(TCSchematicPinData::kComponentPartCount);
    // The pin object holds its own copy of the pin data, so it is brought in line after the
    // record's parts were resized.
    marker.pinObjects[0].pinRecord = marker.record.pins[0];
    EXPECT_TRUE(TCSchematicManager::SetPinSlotText(marker, 0, 4, node));
    return index;
  };
  // Selected, or only under the pointer: the delete takes it either way.
  for (const bool hovered : {false, true}) {
    SCOPED_TRACE(hovered ? "under the pointer" : "selected");
    // Both passes use the same page and probe record. Without this reset, the name "out" left by
    // the first pass would let the second one succeed even if its delete handed nothing over.
    page_.DeleteAllObjects();
    page_.Probe() = {};
    const int32_t deleted = probe("out", {100, 100});
    // A second probe with another node stays on the page, so taking the name from the wrong marker
    // would give "in".
    probe("in", {300, 100});
    if (hovered) {
      page_.SetHoveredObject(&Object(deleted));
    } else {
      page_.SelectObjectAt(deleted, false);
    }
    page_.DeleteSelection(false);
    ASSERT_EQ(page_.GetObjectCount(), 1u);
    EXPECT_EQ(page_.Probe().firstName, "out") << "only the deleted probe's node";
  }
}

// Pool ids start at 0 and pin numbers at 1. Each case takes ids 0 and 1, deletes one object
// labelled with the number under test, and reads from the next Take whether an id came back.
TEST_F(SelectionDrawingTest, DeletedSymbolPinsGiveTheirNumbersBack) {
  struct Case {
    const char* number;
    int16_t kind;
    bool symbolEditor;
    bool givenBack;
    const char* reason;
  };
  const Case cases[] = {
      {"2", 8, true, true, "pin number 2 is pool id 1"},
      {"2", 11, true, true, "the last pin kind"},
      {"2", 8, false, false, "ordinary pages keep no pin pool"},
      {"2", kResistorEntry, true, false, "not a pin object"},
      {"abc", 8, true, false, "an edited label must not put a stray id in the pool"},
      {"0", 8, true, false, "numbers start at 1"},
      {"1.5", 8, true, false, "only whole numbers were handed out"},
      {"100000", 8, true, false, "a number past every id the pool holds"},
  };
  // Selected, or only under the pointer: the delete takes it either way.
  for (const Case& c : cases) {
    for (const bool hovered : {false, true}) {
      SCOPED_TRACE(std::string(c.reason) + (hovered ? ", under the pointer" : ", selected"));
      // A new page for each pass gives a new pool, so the ids taken below are 0 and 1 every time.
      TCSchematicManager page;
      page.SetZoom(1.0f);
      page.SetView(&view_);
      page.SetSymbolEditorPage(c.symbolEditor);
      ASSERT_EQ(page.PinNumberPool().Take(), 0);
      ASSERT_EQ(page.PinNumberPool().Take(), 1);
      const int32_t index = page.AddObjectCopy(PlacedRecord(kResistorEntry, "X"));
      ASSERT_GE(index, 0);
      TCSchematicObject& pin = page.GetObjectAt(size_t(index));
      pin.objectKind = c.kind;
      // Slot 1 of a pin holds its number as text, which is why labels such as "abc" or "1.5" can
      // occur at all.
      ASSERT_TRUE(TCSchematicManager::SetPinSlotText(pin, 0, 1, c.number));
      if (hovered) {
        page.SetHoveredObject(&pin);
      } else {
        page.SelectObjectAt(index, false);
      }
      page.DeleteSelection(false);
      EXPECT_EQ(page.GetObjectCount(), 0u);
      // If "2" is given back, id 1 is free again and is the next one taken. If nothing is given
      // back, ids 0 and 1 are still in use and the next is 2.
      EXPECT_EQ(page.PinNumberPool().Take(), c.givenBack ? 1 : 2);
    }
  }
}

// An undone delete makes the pins' numbers theirs again, so no two pins of
// a symbol share one: a pin whose number went to a pin drawn in between
// takes a new number and keeps its name.
TEST_F(SelectionDrawingTest, UndeletedSymbolPinsTakeTheirNumbersAgain) {
  struct Case {
    bool drawnBetween;
    const char* undeletedNumber;
    const char* undeletedNet;  // the pool id, one less
    const char* laterNumber;
  };
  // Three pins take numbers 1 to 3, and deleting the second frees id 1. With nothing in between,
  // the undo takes id 1 again (number 2, net 1) and the later pin gets id 3, number 4. With a pin
  // drawn in between, that pin takes id 1, the undeleted one gets id 3 (number 4, net 3), and the
  // later one id 4, number 5.
  const Case cases[] = {{false, "2", "1", "4"}, {true, "4", "3", "5"}};
  for (const Case& c : cases) {
    for (const bool hovered : {false, true}) {
      SCOPED_TRACE(std::string(c.drawnBetween ? "a pin drawn in between" : "nothing in between") +
                   (hovered ? ", under the pointer" : ", selected"));
      TCSchematicManager page;
      page.SetZoom(1.0f);
      page.SetView(&view_);
      page.SetSymbolEditorPage(true);
      const auto addPin = [&page] {
        const int32_t index = page.AddObjectCopy(PlacedRecord(kResistorEntry, "X"));
        EXPECT_GE(index, 0);
        TCSchematicObject& pin = page.GetObjectAt(size_t(index));
        pin.objectKind = 8;
        page.NumberNewSymbolPin(pin);
        // Pins are followed by serial, because the delete and the undo take the object off the
        // page and put it back, so an index or a reference kept from before cannot be relied on.
        return pin.Serial();
      };
      const auto pinOf = [&page](uint64_t serial) { return vel::testing::ObjectWithSerial(page, serial); };
      addPin();
      const uint64_t second = addPin();
      addPin();
      ASSERT_NE(pinOf(second), nullptr);
      ASSERT_EQ(TCSchematicManager::PinSlotText(*pinOf(second), 0, 1), "2");
      // The name in slot 0 is set by hand, so that the test can tell whether a new number leaves
      // it alone.
      ASSERT_TRUE(TCSchematicManager::SetPinSlotText(*pinOf(second), 0, 0, "CLK"));
      if (hovered) {
        page.SetHoveredObject(pinOf(second));
      } else {
        page.SelectObjectAt(int32_t(page.IndexOfObject(pinOf(second))), false);
      }
      page.DeleteSelection(true);
      ASSERT_EQ(pinOf(second), nullptr);
      if (c.drawnBetween) addPin();
      page.Undelete();
      const uint64_t later = addPin();
      const TCSchematicObject* undeleted = pinOf(second);
      ASSERT_NE(undeleted, nullptr);
      EXPECT_EQ(TCSchematicManager::PinSlotText(*undeleted, 0, 1), c.undeletedNumber);
      EXPECT_EQ(TCSchematicManager::PinSlotText(*undeleted, 0, 0), "CLK");
      // What its net label shows, when pin net names are shown.
      ASSERT_GT(undeleted->pinObjects[0].pinLabels.size(), vel::kPinNetSlot);
      EXPECT_EQ(undeleted->pinObjects[0].pinLabels[vel::kPinNetSlot].text, c.undeletedNet);
      EXPECT_EQ(TCSchematicManager::PinSlotText(*pinOf(later), 0, 1), c.laterNumber);
      std::set<std::string> numbers;
      for (size_t i = 0; i < page.GetObjectCount(); ++i) {
        // Goes over every pin on the page, not just the undeleted one: insert reports false as
        // soon as a number is already in the set.
        const std::string number = TCSchematicManager::PinSlotText(page.GetObjectAt(i), 0, 1);
        EXPECT_TRUE(numbers.insert(number).second) << "number " << number << " twice";
      }
    }
  }
}

}  // namespace
