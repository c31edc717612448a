// The built-in drawings after a start: the numbers the placement rule
// needs (size, anchor, frame offset, pins, line 0), the checks every
// drawing must pass, the two run-time setters and the copies made from the
// DC voltage source.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libraries/velmoranth_data_base.h"
#include "tests/builtin/symbols/built_table_fixture.h"

namespace vel::testing {
namespace {

// Starts the built-in table the way the program does and measures the finished drawings, so a
// change in a builder or in the scaling shows up as a wrong number. Each test gets its own
// database from the fixture, filled before the test body runs. A pin's offset counts from the
// entry's anchor, while the anchor and the frame count from the place where the entry is put. The
// two helpers use that to tell whether a stub ends on the frame; the other tests compare chosen
// entries with fixed numbers.
constexpr int32_t kStub = 32;  // a pin's stub in page units

// The pin kind decides which way the stub leaves its connection: 3 up, 4 down, 5 left, 6 right,
// with y growing downwards. Another kind gives a zero step, so the end computed from it is the
// connection itself.
Point StubDirection(int16_t kind) {
  switch (kind) {
    case 3: return {0, -1};
    case 4: return {0, 1};
    case 5: return {-1, 0};
    case 6: return {1, 0};
    default: return {0, 0};
  }
}

// The frame starts at the drawing offset, not at the origin, and its edges belong to it. For the
// resistor, offset (0, 16) and size 128 by 32 span x 0 to 128 and y 16 to 48, so (0, 32) is on the
// left edge, while (32, 32) lies inside and gives false.
bool OnFrameBorder(const TCSchematicObjectData& entry, Point p) {
  const int32_t left = entry.drawingOffset.x, top = entry.drawingOffset.y;
  const int32_t right = left + entry.width, bottom = top + entry.height;
  const bool inX = p.x >= left && p.x <= right, inY = p.y >= top && p.y <= bottom;
  return (inX && (p.y == top || p.y == bottom)) || (inY && (p.x == left || p.x == right));
}

class BuiltDrawingsTest : public BuiltTableTest {
 protected:
  void SetUp() override { Start(db_); }
  TCVelmoranthDataBase db_;
};

TEST_F(BuiltDrawingsTest, TheResistorIsInPageUnitsWithItsZigZagAroundTheReferencePoint) {
  const TCSchematicObjectData& r = db_.BuiltinEntryAt(35);
  EXPECT_EQ(r.objectKind, 35);
  EXPECT_EQ(r.width, 128);
  EXPECT_EQ(r.height, 32);
  // The width, the anchor and the pins have to fit together: 64 less or plus the pin offset of 32
  // puts the connections at x 32 and 96, and stubs of 32 then end at 0 and 128, the two sides of
  // the frame.
  EXPECT_EQ(r.secondPoint, (Point{64, 32}));
  EXPECT_EQ(r.drawingOffset, (Point{0, 16}));
  EXPECT_EQ(r.vectorSymbol, 1);
  ASSERT_EQ(r.pins.size(), 2u);
  EXPECT_EQ(r.pins[0].objectKind, 5);
  EXPECT_EQ(r.pins[0].firstPoint, (Point{-32, 0}));
  EXPECT_EQ(r.pins[1].objectKind, 6);
  EXPECT_EQ(r.pins[1].firstPoint, (Point{32, 0}));
  for (const TCSchematicPinData& pin : r.pins) {
    EXPECT_EQ(pin.secondPoint, (Point{64, 32})) << "each pin carries the entry's anchor";
    EXPECT_EQ(pin.visible, 1);
  }
  ASSERT_EQ(r.symbol.lines.size(), 6u);
  EXPECT_EQ(r.symbol.lines[0].first, (Point{0, 0}));
  EXPECT_EQ(r.symbol.lines[0].second, (Point{8, -16}));
  ASSERT_FALSE(r.symbol.lines[0].points.empty()) << "the scale pass rasterises";
  EXPECT_EQ(r.symbol.lines[0].points[0].x, 0);
  EXPECT_EQ(r.symbol.lines[0].points[0].y, 0);
}

// Every stub's outer end lies on the frame, where wires meet the symbol's
// outline, except where the artwork itself reaches past it.
TEST_F(BuiltDrawingsTest, EveryShownStubEndsOnTheFrameAndNoPinNumberRepeats) {
  const struct {
    int entry;
    std::vector<int> pins;  // empty: every pin
    const char* why;
  } exceptions[] = {
      {16, {}, "the test marker's stub hangs below its small frame"},
      {81, {1}, "the wiper rises above the resistor's frame"},
      {165, {}, "the motor's leads run past its frame"},
      {166, {}, "the motor's leads run past it; the tacho stubs start on its edge"},
      // Centre taps point away from the core, out of the frame.
      {142, {1, 4}, "centre taps"},
      {143, {1, 4, 7, 10}, "centre taps"},
      {144, {1, 4, 7, 10, 13, 16}, "centre taps"},
      {145, {1, 4, 7, 10, 13, 16, 19, 22}, "centre taps"},
      {172, {1}, "the primary's centre tap"},
      {173, {1, 6}, "the primaries' centre taps"},
      {146, {0}, "a1 ends inside the frame widened for the secondary"},
      {157, {1, 4}, "the grids leave the inherited wide frame sideways"},
      {158, {1, 4, 8}, "the grids and the heater's centre tap leave the frame sideways"},
      // Supplies of the two-input analog gates reach past the top and bottom.
      {98, {3, 4}, "supplies"},  {99, {3, 4}, "supplies"},  {100, {3, 4}, "supplies"},
      {101, {3, 4}, "supplies"}, {102, {3, 4}, "supplies"}, {103, {3, 4}, "supplies"},
      {178, {5, 6}, "supplies"}, {179, {5, 6}, "supplies"}, {180, {5, 6}, "supplies"},
      {181, {5, 6}, "supplies"},
      // The counter has no pins.
      {108, {}, "no drawing"},
  };
  // True when the entry is listed and its list either names this pin or is empty. Entry 81 is thus
  // excused for pin 1 alone and its other pins are still measured, while entry 16 is excused as a
  // whole.
  auto excepted = [&](int entry, int pin) {
    return std::any_of(std::begin(exceptions), std::end(exceptions), [&](const auto& e) {
      return e.entry == entry && (e.pins.empty() || std::count(e.pins.begin(), e.pins.end(), pin) > 0);
    });
  };
  for (int index : builtin::BuiltDrawingEntries()) {
    const TCSchematicObjectData& entry = db_.BuiltinEntryAt(index);
    std::set<std::string> numbers;
    for (size_t j = 0; j < entry.pins.size(); ++j) {
      const TCSchematicPinData& pin = entry.pins[j];
      // A pin may hold fewer parts than the number's place needs, so the size is checked before
      // the part is read. An empty number does not enter the set, so several unnumbered pins do
      // not count as repeats.
      if (pin.parts.size() > TCSchematicPinData::kPinNumber) {
        const std::string& number = pin.PartAt(TCSchematicPinData::kPinNumber).text;
        if (!number.empty()) {
          EXPECT_TRUE(numbers.insert(number).second) << index << " repeats " << number;
        }
      }
      // This skip stands after the number check, so the numbers of hidden and excepted pins are
      // still compared; only the place where their stub ends goes unmeasured.
      if (pin.visible == 0 || excepted(index, int(j))) continue;
      const Point dir = StubDirection(pin.objectKind);
      const Point end{entry.secondPoint.x + pin.firstPoint.x + kStub * dir.x,
                      entry.secondPoint.y + pin.firstPoint.y + kStub * dir.y};
      EXPECT_TRUE(OnFrameBorder(entry, end))
          << "entry " << index << " pin " << j << " ends at " << end.x << "," << end.y;
    }
  }
}

TEST_F(BuiltDrawingsTest, EveryBuiltEntryNamesItselfAndIsDrawnFromLines) {
  for (int index : builtin::BuiltDrawingEntries()) {
    const TCSchematicObjectData& entry = db_.BuiltinEntryAt(index);
    EXPECT_EQ(entry.objectKind, index);
    EXPECT_EQ(entry.vectorSymbol, index == 15 ? 0 : 1) << index;
    // The counter keeps the (empty) drawing it holds.
    if (index == 15 || index == 2 || index == 108) continue;
    ASSERT_FALSE(entry.symbol.lines.empty()) << index;
    EXPECT_FALSE(entry.symbol.lines[0].points.empty()) << index << ": line 0 gives the reference point";
  }
  for (int arrow : {3, 4, 5, 6}) EXPECT_EQ(db_.BuiltinEntryAt(arrow).visible, 1) << arrow;
  EXPECT_EQ(db_.BuiltinEntryAt(15).visible, 1);
}

// Only the start angle and the size of the sweep pick the half drawn.
TEST_F(BuiltDrawingsTest, TheFuseHalvesBulgeToOppositeSidesAndLineZeroIsOnePoint) {
  const TCSchematicObjectData& fuse = db_.BuiltinEntryAt(153);
  ASSERT_EQ(fuse.symbol.lines.size(), 3u);
  EXPECT_EQ(fuse.symbol.lines[0].points.size(), 1u);
  // y grows downwards, so points at 0 or more lie on or below the reference point's level and
  // points at 0 or less on or above it. The sign alone tells the two halves apart.
  for (const TCDrawLineData& p : fuse.symbol.lines[1].points) EXPECT_GE(p.y, 0) << "right half down";
  for (const TCDrawLineData& p : fuse.symbol.lines[2].points) EXPECT_LE(p.y, 0) << "left half up";
  EXPECT_EQ(fuse.symbol.lines[1].radius, 16);
  EXPECT_EQ(fuse.symbol.lines[1].startAngle, 0) << "angles are never scaled";
  EXPECT_EQ(fuse.symbol.lines[1].endAngle, -180);
}

TEST_F(BuiltDrawingsTest, TheSourcesPutTheirPinsAtTheCircleAndTheGroundFromAbove) {
  const TCSchematicObjectData& dc = db_.BuiltinEntryAt(23);
  EXPECT_EQ(dc.secondPoint, (Point{0, 64}));
  EXPECT_EQ(dc.symbol.lines[0].points[0].x, -32) << "the circle starts on its left";
  EXPECT_EQ(dc.symbol.lines[0].points[0].y, 64);
  EXPECT_EQ(dc.pins[0].firstPoint, (Point{32, -32}));
  EXPECT_EQ(dc.pins[1].firstPoint, (Point{32, 32}));
  for (int same : {24, 26, 27, 28}) {
    EXPECT_EQ(db_.BuiltinEntryAt(same).symbol.lines.size(), 4u) << same;
  }
  EXPECT_EQ(db_.BuiltinEntryAt(25).symbol.lines.size(), 9u);
  EXPECT_EQ(db_.BuiltinEntryAt(31).symbol.lines.size(), 11u);
  const TCSchematicObjectData& ground = db_.BuiltinEntryAt(22);
  EXPECT_EQ(ground.width, 64);
  EXPECT_EQ(ground.secondPoint, (Point{32, 32}));
  ASSERT_EQ(ground.symbol.lines.size(), 4u);
  EXPECT_EQ(ground.symbol.lines[2].first, (Point{-20, 8}));
  EXPECT_EQ(ground.symbol.lines[3].second, (Point{8, 16}));
}

TEST_F(BuiltDrawingsTest, TheTitleBlockKeepsItsDefinedPlaceAndHasNoPin) {
  const TCSchematicObjectData& title = db_.BuiltinEntryAt(168);
  EXPECT_EQ(title.width, 640);
  EXPECT_EQ(title.height, 480);
  EXPECT_TRUE(title.pins.empty());
  EXPECT_EQ(title.symbol.lines.size(), 17u);
  EXPECT_EQ(title.secondPoint, (Point{0, 0}));
  EXPECT_EQ(title.LabelAt(0).text, "Title:") << "no builder writes text";
}

TEST_F(BuiltDrawingsTest, TheMotorAndLampAreSubcircuitPartsMadeFromTheDcSource) {
  const struct {
    int entry;
    const char* name;
    const char* label0;
    const char* label2;
    size_t pins;
    size_t lines;
  } cases[] = {
      {165, "Motor", "Moter", "Moter_XN", 2, 12},
      {166, "Motor with Tacho", "MoterTacho", "MoterTacho", 4, 14},
      {167, "Florecent Lamp", "Florecent Lamp", "CCFL", 2, 5},
  };
  for (const auto& c : cases) {
    // The three parts share one loop because they all take the same subcircuit fields; the table
    // holds only what differs. The trace adds the entry's number to a failure, which the shared
    // lines could not tell apart.
    SCOPED_TRACE(c.entry);
    const TCSchematicObjectData& e = db_.BuiltinEntryAt(c.entry);
    EXPECT_EQ(e.objectKind, c.entry);
    EXPECT_EQ(e.symbol.symbolName, c.name) << "keeps its own name";
    EXPECT_EQ(db_.DeviceLetter(c.entry), "X");
    EXPECT_EQ(e.modelKind, 1);
    EXPECT_EQ(e.componentKind, 20);
    EXPECT_EQ(e.modelLabelSync, 0);
    EXPECT_EQ(e.model.identity.kind, 1);
    EXPECT_EQ(e.model.identity.modelType, "X");
    EXPECT_EQ(e.model.identity.keyword, "X");
    EXPECT_EQ(e.LabelAt(0).text, c.label0);
    EXPECT_EQ(e.LabelAt(2).text, c.label2);
    EXPECT_EQ(e.LabelAt(3).text, "X?");
    EXPECT_EQ(e.LabelAt(1).visible, 1);
    EXPECT_EQ(e.LabelAt(1).flagA, 0);
    EXPECT_EQ(e.pins.size(), c.pins);
    EXPECT_EQ(e.symbol.lines.size(), c.lines);
    EXPECT_EQ(e.secondPoint, (Point{0, 64})) << "the source's frame and anchor";
    EXPECT_EQ(e.width, 64);
    EXPECT_EQ(e.height, 128);
  }
  EXPECT_EQ(db_.BuiltinEntryAt(165).LabelCount(), 4u);
  EXPECT_EQ(db_.BuiltinEntryAt(167).LabelCount(), 5u) << "the label refresh grows it";
  EXPECT_EQ(db_.BuiltinEntryAt(167).LabelAt(1).text, "CCFL");
  const TCSchematicObjectData& motor = db_.BuiltinEntryAt(165);
  // From the anchor (0, 64) the pins now join at (32, 0) and (32, 128), each 32 further out than
  // the DC source's own (32, 32) and (32, 96).
  EXPECT_EQ(motor.pins[0].firstPoint, (Point{32, -64})) << "moved out to the lead's end";
  EXPECT_EQ(motor.pins[1].firstPoint, (Point{32, 64}));
  const TCSchematicObjectData& tacho = db_.BuiltinEntryAt(166);
  // The tacho is made from the motor and adds two pins on the right: (0, 64) plus (64, 32) joins
  // at (64, 96), as far right as the entry is wide. An added pin needs the entry's anchor too, or
  // it would be measured from another point than the copied ones.
  EXPECT_EQ(tacho.pins[2].firstPoint, (Point{64, 32}));
  EXPECT_EQ(tacho.pins[3].firstPoint, (Point{64, -32}));
  EXPECT_EQ(tacho.pins[3].secondPoint, (Point{0, 64}));
  EXPECT_EQ(tacho.pins[2].objectKind, 6);
  const struct {
    size_t pin;
    const char* name;
    const char* number;
  } tachoPins[] = {{2, "f+", "3"}, {3, "f-", "4"}};
  for (const auto& p : tachoPins) {
    const TCSchematicPinData& pin = tacho.pins[p.pin];
    ASSERT_EQ(pin.parts.size(), 5u);
    EXPECT_EQ(pin.parts[0].text, p.name);
    EXPECT_EQ(pin.parts[1].text, p.number);
    // The two added pins are given a name and a number only. Their other three labels exist but
    // are empty, so the count stays at five and reading them by index is valid.
    for (size_t k = 2; k < 5; ++k) EXPECT_EQ(pin.parts[k].text, "") << "pin " << p.pin << " label " << k;
  }
  EXPECT_EQ(tacho.LabelAt(3).text, "X?") << "the motor's";
}

}  // namespace
}  // namespace vel::testing
