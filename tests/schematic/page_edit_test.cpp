// Edits of a page: placing, turning, mirroring and flipping parts with
// wires attached, and the wire clean-up that follows deleting and
// undeleting wires.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "libraries/velmoranth_data_base.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/schematic_page_view.h"
#include "schematic/wire_connectivity.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/windowed_page_view.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::Point;
using vel::testing::kResistorEntry;
using vel::testing::PlacedRecord;

using vel::testing::WindowedPageView;

// Builds small circuits straight on a page, runs the page's edit commands on them and checks what
// the user would see afterwards. The fixture prepares the shared settings, the built-in table, a
// view and an empty page at zoom 1, and its helpers add parts and wires and hand back page
// indices. Tests then pass those indices to the other helpers to compare pin rectangles, wire
// ends, net names and net marks before and after an edit. An index only names a place in the
// page's list, so it has to be found again once an edit removes, splits or joins objects.
class PageEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    // Graphic settings are shared by the whole program. They are changed in a copy, so the other
    // settings keep their values, and settings_ already exists when this runs because members are
    // built before SetUp.
    settings.draw.placeOnGrid = 0;
    vel::SetGraphicSettings(settings);
    page_.SetZoom(1.0f);
    // Turning does nothing on a page without a view, so the edits under test need one attached
    // first.
    page_.SetView(&view_);
  }

  int32_t Resistor(const char* designator, Point at) {
    const int32_t index = page_.AddObjectCopy(PlacedRecord(kResistorEntry, designator));
    EXPECT_GE(index, 0);
    // Drawing with no surface still gives the part its place, and the pin rectangles the tests
    // read depend on it. The guard is needed because EXPECT_GE does not stop the test, and an
    // index of -1 would become a huge size_t.
    if (index >= 0) Object(index).DrawWithParts(nullptr, at.x, at.y, false);
    return index;
  }
  int32_t Wire(Point a, Point b, const std::string& net = "") {
    TCSchematicObject* wire = page_.AddWire(nullptr, a.x, a.y, b.x, b.y);
    EXPECT_NE(wire, nullptr);
    // Label 3 of a wire holds its net name. With an empty `net` the label stays as AddWire left
    // it.
    if (wire != nullptr && !net.empty()) TCSchematicManager::SetLabelText(*wire, 3, net);
    // Relies on AddWire appending the wire at the end. If it failed, this is the index of the last
    // older object, or -1 on an empty page.
    return int32_t(page_.GetObjectCount() - 1);
  }
  TCSchematicObject& Object(int32_t index) { return page_.GetObjectAt(size_t(index)); }
  static Point PinCentre(const TCSchematicObject& object, size_t pin) {
    return vel::RectCentre(object.GetPinRect(pin));
  }
  std::vector<vel::Rect> PinRects(int32_t index) {
    std::vector<vel::Rect> out;
    const TCSchematicObject& object = Object(index);
    for (size_t p = 0; p < object.GetPinCount(); ++p) out.push_back(object.GetPinRect(p));
    return out;
  }
  // Wire ends in page order, so comparing two results also notices wires that changed places or
  // had their ends swapped.
  std::vector<std::pair<Point, Point>> Lines() {
    std::vector<std::pair<Point, Point>> out;
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      const TCSchematicObject& o = page_.GetObjectAt(i);
      if (o.IsWire()) out.emplace_back(o.lineStart, o.lineEnd);
    }
    return out;
  }
  // End 0 is the wire's first point and end 1 its second.
  bool WireMeetsPin(int32_t wire, size_t end, int32_t part, size_t pin) {
    return vel::RectsMeet(vel::WireEndRect(Object(wire), end), Object(part).GetPinRect(pin));
  }

  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings settings_;
  vel::testing::ScopedRecordingScreen screen_;
  vel::testing::ScopedBuiltinFixture builtins_{vel::testing::BuiltinDrawings::Started};
  WindowedPageView view_;
  // Declared last, so it is destroyed first, while the view, built-in table and screen it was used
  // with still exist.
  TCSchematicManager page_;
};

// Each transform, repeated until it must give the starting orientation,
// turns the part's pins away from and back onto the wires at its pins; the
// wires themselves and their net names never change.
TEST_F(PageEditTest, TurningAPartWithWiresAttachedKeepsTheWiresAndTheirNets) {
  struct Case {
    void (TCSchematicManager::*edit)();
    int repeats;
    uint8_t firstRotation;
    uint8_t firstMirrored;
    bool pinsMove;
    const char* why;
  };
  // A part starts at rotation 1, not mirrored. One quarter turn gives 2, and a flip's half turn
  // gives 3 with the mirror set. On a level two-pin part the half turn swaps the pin places and
  // the mirror swaps them back, hence pinsMove is false there.
  const Case cases[] = {
      {&TCSchematicManager::RotateSelection, 4, 2, 0, true, "four quarter turns make a full turn"},
      {&TCSchematicManager::MirrorSelection, 2, 1, 1, true, "mirrored twice is as drawn"},
      {&TCSchematicManager::FlipSelection, 2, 3, 1, false,
       "a flip is a half turn and a mirror: a level two-pin part keeps its pin places"},
  };
  for (const Case& c : cases) {
    page_.ClearObjects();
    const int32_t r = Resistor("R1", {200, 100});
    const int32_t in = Wire(PinCentre(Object(r), 0) - Point(64, 0), PinCentre(Object(r), 0), "IN");
    const int32_t out =
        Wire(PinCentre(Object(r), 1), PinCentre(Object(r), 1) + Point(64, 0), "OUT");
    ASSERT_TRUE(WireMeetsPin(in, 1, r, 0)) << c.why;
    ASSERT_TRUE(WireMeetsPin(out, 0, r, 1)) << c.why;
    const auto pinsBefore = PinRects(r);
    const auto linesBefore = Lines();
    page_.SelectObjectAt(r, false);

    (page_.*c.edit)();
    EXPECT_EQ(Object(r).record.rotation, c.firstRotation) << c.why;
    EXPECT_EQ(Object(r).record.mirrored, c.firstMirrored) << c.why;
    EXPECT_EQ(PinRects(r) != pinsBefore, c.pinsMove) << c.why;
    // Starts at 1 because the first edit was already made and checked above.
    for (int i = 1; i < c.repeats; ++i) (page_.*c.edit)();

    EXPECT_EQ(Object(r).record.rotation, 1) << c.why;
    EXPECT_EQ(Object(r).record.mirrored, 0) << c.why;
    EXPECT_EQ(PinRects(r), pinsBefore) << c.why;
    EXPECT_EQ(Lines(), linesBefore) << c.why << ": wires stay where they were drawn";
    EXPECT_TRUE(WireMeetsPin(in, 1, r, 0)) << c.why;
    EXPECT_TRUE(WireMeetsPin(out, 0, r, 1)) << c.why;
    EXPECT_EQ(Object(in).GetLabelText(3), "IN") << c.why;
    EXPECT_EQ(Object(out).GetLabelText(3), "OUT") << c.why;
    // Marks are cleared first so that a mark left by an earlier walk cannot count. The walk starts
    // at the IN wire and must not pass through the resistor to OUT.
    page_.ClearVisitedMarks();
    page_.MarkNet(in);
    EXPECT_EQ(Object(out).wireMark, 0) << c.why << ": the part still separates the nets";
  }
}

// The hovered object takes precedence over the selection: R2 goes from rotation 1 to 2 while the
// selected R1 stays at 1.
TEST_F(PageEditTest, TheObjectUnderTheMouseTurnsAloneAndNothingTurnsWithoutAWindow) {
  const int32_t a = Resistor("R1", {100, 100});
  const int32_t b = Resistor("R2", {300, 100});
  page_.SelectObjectAt(a, false);
  page_.SetHoveredObject(&Object(b));
  page_.RotateSelection();
  EXPECT_EQ(Object(a).record.rotation, 1) << "selected, but not under the mouse";
  EXPECT_EQ(Object(b).record.rotation, 2);

  // With the hover cleared, the selected R1 would be the one to turn, so its unchanged rotation is
  // due to the missing view.
  page_.SetHoveredObject(nullptr);
  page_.SetView(nullptr);
  page_.RotateSelection();
  EXPECT_EQ(Object(a).record.rotation, 1) << "no window, no edit";
}

TEST_F(PageEditTest, AnEditedResistorBecomesTheDefaultOfTheNextOne) {
  const int32_t edited = Resistor("R1", {100, 100});
  const int32_t other = Resistor("R2", {300, 100});
  // Two different values show which resistor the defaults were taken from.
  Object(edited).record.LabelAt(1).value = "4.7k";
  Object(other).record.LabelAt(1).value = "999";
  page_.SelectObjectAt(edited, false);
  page_.SetHoveredObject(nullptr);
  page_.StoreSelectionAsDefaults();

  const TCSchematicObjectData& entry = GetVelmoranthDataBase().BuiltinEntryAt(kResistorEntry);
  EXPECT_EQ(entry.LabelAt(1).value, "4.7k") << "the selected one, not every resistor";
  for (const TCSchematicPinData& pin : entry.pins) {
    ASSERT_EQ(pin.parts.size(), 5u);
    EXPECT_EQ(pin.parts[2].text, "?V") << "a pin voltage belongs to the one part";
    EXPECT_EQ(pin.parts[3].text, "?A");
  }
  // No record is passed, so the new part is built from the table entry and picks up the stored
  // value.
  ASSERT_TRUE(page_.InsertNewObject(400, 300, kResistorEntry, 0, nullptr));
  EXPECT_EQ(Object(int32_t(page_.GetObjectCount() - 1)).record.LabelAt(1).value, "4.7k");
}

TEST_F(PageEditTest, DeletingAndUndeletingAWireRunsTheCleanUp) {
  // A crossbar split at a T-junction by its stem.
  Wire({0, 100}, {128, 100}, "BAR");
  Wire({64, 100}, {64, 200});
  // The bar becomes (0,100)-(64,100) and (64,100)-(128,100), which with the stem makes three
  // wires.
  page_.SplitAllWires();
  ASSERT_EQ(Lines().size(), 3u);

  // Taking the stem away leaves two collinear pieces, joined again.
  page_.SelectObjectAt(0, false);  // the stem stays first after the split
  ASSERT_TRUE(Object(0).lineStart == Point(64, 100));
  page_.DeleteSelection(true);
  EXPECT_EQ(Lines(), (std::vector<std::pair<Point, Point>>{{{0, 100}, {128, 100}}}))
      << "one wire spanning both pieces";
  EXPECT_EQ(Object(0).GetLabelText(3), "BAR") << "the joined wire keeps the net name";

  // Bringing the stem back splits the crossbar again and shows the junction dot.
  page_.Undelete();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  // The stem is looked up by its ends, since undeleting and splitting again may leave it at
  // another index.
  int32_t stem = -1;
  for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
    const TCSchematicObject& o = Object(int32_t(i));
    if (o.lineStart == Point(64, 100) && o.lineEnd == Point(64, 200)) stem = int32_t(i);
  }
  ASSERT_GE(stem, 0);
  EXPECT_NE(Object(stem).record.LabelAt(0).visible, 0) << "a dot at the junction";
  for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
    page_.ClearVisitedMarks();
    page_.MarkNet(stem);
    EXPECT_NE(Object(int32_t(i)).wireMark, 0) << "wire " << i << " joins the stem's net";
  }
}

TEST_F(PageEditTest, InsertingPlacesTheNewObjectAloneSelectedAtThePoint) {
  const int32_t old = Resistor("R1", {100, 100});
  page_.SelectObjectAt(old, false);
  ASSERT_TRUE(page_.InsertNewObject(400, 300, kResistorEntry, 0, nullptr));
  ASSERT_EQ(page_.GetObjectCount(), 2u);
  const TCSchematicObject& added = Object(1);
  EXPECT_FALSE(page_.IsObjectSelected(old));
  EXPECT_TRUE(added.IsSelected());
  EXPECT_EQ(page_.GetCurrentObject(), &added);
  // The screen position is the top left corner, so adding half the size gives the centre.
  EXPECT_EQ(Point(added.GetScreenPosition().x + added.halfSize.cx,
                  added.GetScreenPosition().y + added.halfSize.cy),
            Point(400, 300))
      << "centred on the point";
  Point at;
  ASSERT_TRUE(page_.GetSelectedItemPosition(at));
  EXPECT_TRUE(added.screenRect.PtInRect(at)) << "the middle of the selected object";
  EXPECT_EQ(at, Point(added.screenRect.left + added.halfSize.cx,
                      added.screenRect.top + added.halfSize.cy));

  TCSchematicObjectData broken = PlacedRecord(kResistorEntry, "R9");
  broken.objectKind = 30000;  // outside the built-in table
  EXPECT_FALSE(page_.InsertNewObject(10, 10, 0, 0, &broken));
  EXPECT_EQ(page_.GetObjectCount(), 2u);
  // Exactly one message means the earlier successful insert reported nothing, and the assertion
  // guards the access to messages[0].
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "Unable to create symbol");
}

}  // namespace
