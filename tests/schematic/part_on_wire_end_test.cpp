// A two-pin part dropped on a wire with one pin exactly on the wire's end:
// the cut leaves the wire from the other pin on, and nothing at the pin on
// the end but the pin itself and whatever else met the wire there. The
// part is the start-up table's resistor, placed, pasted or moved there by
// the pointer; the outcome is read as a user meets it: the wires on the
// page, their dots, the nets of the pins and the file saved and opened.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "schematic/wire_connectivity.h"
#include "tests/schematic/editing_machine_fixture.h"
#include "tests/schematic/pin_nets.h"
#include "tests/schematic/whole_page_dots.h"
#include "tests/support/record_bytes.h"

namespace part_on_wire_end {

using vel::Point;
using vel::Rect;

struct Line {
  Point from, to;
  friend bool operator==(const Line&, const Line&) = default;
  friend bool operator<(const Line& a, const Line& b) {
    return std::tie(a.from.x, a.from.y, a.to.x, a.to.y) <
           std::tie(b.from.x, b.from.y, b.to.x, b.to.y);
  }
  friend void PrintTo(const Line& l, std::ostream* os) {
    *os << "(" << l.from.x << "," << l.from.y << ")-(" << l.to.x << "," << l.to.y << ")";
  }
};

// The wires of a page as they lie, sorted.
std::vector<Line> LinesOf(TCSchematicManager& page) {
  std::vector<Line> out;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& w = page.GetObjectAt(i);
    if (w.IsWire()) out.push_back({w.lineStart, w.lineEnd});
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A wire end and whether it shows a dot.
struct End {
  Point at;
  bool dot;
  friend bool operator==(const End&, const End&) = default;
  friend bool operator<(const End& a, const End& b) {
    return std::tie(a.at.x, a.at.y, a.dot) < std::tie(b.at.x, b.at.y, b.dot);
  }
  friend void PrintTo(const End& e, std::ostream* os) {
    *os << "(" << e.at.x << "," << e.at.y << (e.dot ? ") with a dot" : ")");
  }
};

// Every wire end of a page, sorted.
std::vector<End> EndsOf(TCSchematicManager& page) {
  std::vector<End> out;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& w = page.GetObjectAt(i);
    if (!w.IsWire()) continue;
    for (size_t end = 0; end < 2; ++end) {
      out.push_back({end == 0 ? w.lineStart : w.lineEnd, w.record.LabelAt(end).visible != 0});
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The line the page lays for a wire drawn from `from` to `to`: straight
// wires run left to right or downwards, whichever way they were drawn.
Line LaidAs(Point from, Point to) {
  TCSchematicManager scratch;
  scratch.SetZoom(1.0f);
  const TCSchematicObject* wire = scratch.AddWire(nullptr, from.x, from.y, to.x, to.y);
  if (wire == nullptr) {
    ADD_FAILURE() << "no wire laid";
    return {};
  }
  return {wire->lineStart, wire->lineEnd};
}

class PartOnWireEndTest : public vel::testing::EditingMachineTest {
 protected:
  // A part appended where its pin `pin` lies on `at`, upright or level;
  // answers its index.
  size_t AppendResistorWithPinAt(size_t pin, Point at, bool upright) {
    auto part = std::make_unique<TCSchematicObject>();
    EXPECT_TRUE(part->CreateFromRecord(
        nullptr, vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R2"), 1.0f));
    part->DrawWithParts(nullptr, at.x, at.y, false);
    for (int turns = 0; turns < 4; ++turns) {
      if ((PinCentre(*part, 0).x == PinCentre(*part, 1).x) == upright) break;
      part->Rotate();
      part->DrawWithParts(nullptr, at.x, at.y, false);
    }
    EXPECT_EQ(PinCentre(*part, 0).x == PinCentre(*part, 1).x, upright);
    const Point shift = at - PinCentre(*part, pin);
    part->DrawWithParts(nullptr, at.x + shift.x, at.y + shift.y, false);
    page_.AppendObject(std::move(part));
    return Count() - 1;
  }

  // Starts placing (or pasting) a resistor with the pointer at `grab`,
  // turned upright when asked: the part floats, last on the page.
  void FloatResistor(Point grab, bool pasted, bool upright) {
    router_.MouseMove(0, 0, grab.x, grab.y);
    if (pasted) {
      clip_.DeleteAllObjects();
      ASSERT_GE(clip_.AddObjectCopy(vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1")),
                0);
      clip_.SelectAll();
      ASSERT_TRUE(clip_.PasteIntoPage(&page_, grab.x, grab.y, ""));
      router_.SetMode(5);
    } else {
      ASSERT_TRUE(router_.Place(vel::testing::kResistorEntry, 0, nullptr));
      ASSERT_EQ(router_.GetMode(), 4);
    }
    // A part may come turned as the last one was left: turned until it
    // lies as asked.
    const TCSchematicObject& floating = Object(Count() - 1);
    for (int turns = 0; turns < 4; ++turns) {
      if ((PinCentre(floating, 0).x == PinCentre(floating, 1).x) == upright) break;
      page_.RotateSelection();
    }
    ASSERT_EQ(PinCentre(floating, 0).x == PinCentre(floating, 1).x, upright);
    router_.MouseMove(0, 0, grab.x, grab.y);
  }

  // Drops the floating part with the pointer moved by `by`, and ends the
  // placing or pasting.
  void Drop(Point grab, Point by) {
    const Point at = grab + by;
    router_.MouseMove(0, 0, at.x, at.y);
    router_.ButtonDown(0, vel::testing::kLeft, at.x, at.y);
    router_.ButtonUp(0, 0, at.x, at.y);
    router_.Cancel();
  }

  // Drags the part by its body by `by`, then clicks empty paper.
  void Move(const TCSchematicObject& part, Point by) {
    const Point grab = Centre(part);
    const Point to = grab + by;
    router_.ButtonDown(0, vel::testing::kLeft, grab.x, grab.y);
    ASSERT_EQ(router_.GetMode(), 1);
    router_.MouseMove(0, vel::testing::kLeft, grab.x, grab.y);
    ASSERT_EQ(router_.GetMode(), 2);
    router_.MouseMove(0, vel::testing::kLeft, to.x, to.y);
    router_.ButtonUp(0, 0, to.x, to.y);
    Click({1900, 1500});
  }

  TCSchematicManager clip_;
};

// Every shape of wire, the pin on either end of it, the wire drawn either
// way, the part placed, pasted or moved there, the end alone or a corner
// where a second wire turns away. The outcome each time: one wire from the
// inner pin to the far end (laid as that wire drawn alone) and no wire of
// no length; dots at the inner pin and the far end, none at the pin on the
// end unless the turning wire ends there; the pin on the end on a net
// apart (the turning wire's, or none), the inner pin on the far end's;
// and the file saved and opened again holds the same wires and dots.
TEST_F(PartOnWireEndTest, APinDroppedOnAWiresEndLeavesNoWireOfNoLength) {
  enum class Shape { kLevel, kUpright, kFalling, kRising };
  enum class Way { kPlaced, kPasted, kMoved };
  const std::pair<Shape, const char*> shapes[] = {{Shape::kLevel, "level"},
                                                  {Shape::kUpright, "upright"},
                                                  {Shape::kFalling, "slanted, falling"},
                                                  {Shape::kRising, "slanted, rising"}};
  const std::pair<Way, const char*> ways[] = {
      {Way::kPlaced, "placed"}, {Way::kPasted, "pasted"}, {Way::kMoved, "moved"}};
  const Point grab(600, 700);
  const Point target(400, 400);  // where the pin on the end lands
  for (const auto& [shape, shapeName] : shapes) {
    for (const size_t onEnd : {size_t(0), size_t(1)}) {
      for (const bool drawnToIt : {false, true}) {
        for (const auto& [way, wayName] : ways) {
          for (const bool corner : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << shapeName << ", pin " << onEnd + 1 << " on the end, drawn "
                         << (drawnToIt ? "to" : "from") << " it, " << wayName
                         << (corner ? ", a corner" : ""));
            page_.DeleteAllObjects();
            const bool upright = shape == Shape::kUpright;
            ASSERT_NO_FATAL_FAILURE(FloatResistor(grab, way == Way::kPasted, upright));
            // Held by address: the cut takes wires out of the list.
            const TCSchematicObject& r1 = Object(Count() - 1);
            // A part to be moved lies away from the wire first.
            if (way == Way::kMoved) Drop(grab, {0, 0});
            const Point pinOnEnd = PinCentre(r1, onEnd);
            const Point inner = PinCentre(r1, 1 - onEnd);
            const Point by = target - pinOnEnd;
            const Point innerAfter = inner + by;
            // The pins' span, from the pin on the end into the wire.
            const Point span = inner - pinOnEnd;
            // A slanted wire passes the inner pin a little off its centre,
            // still inside its rectangle.
            const Rect innerRect = r1.GetPinRect(1 - onEnd);
            const int32_t off = std::max(1, (innerRect.bottom - 1 - inner.y) / 2);
            const int32_t lean = shape == Shape::kFalling ? off
                                 : shape == Shape::kRising ? -off
                                                           : 0;
            const Point far = target + Point(3 * span.x, 3 * span.y + 3 * lean);
            const Point from = drawnToIt ? far : target;
            const Point to = drawnToIt ? target : far;
            ASSERT_NE(page_.AddWire(nullptr, from.x, from.y, to.x, to.y), nullptr);
            ASSERT_EQ(vel::IsStraightDirection(Object(Count() - 1).lineDirection),
                      shape == Shape::kLevel || shape == Shape::kUpright);
            std::vector<Line> expected = {
                LaidAs(drawnToIt ? far : innerAfter, drawnToIt ? innerAfter : far)};
            // A second wire turning away from the pin's end, across the
            // pins' span.
            const Point turnEnd = target + Point(span.y, -span.x);
            if (corner) {
              ASSERT_NE(page_.AddWire(nullptr, target.x, target.y, turnEnd.x, turnEnd.y), nullptr);
              expected.push_back(LaidAs(target, turnEnd));
            }
            std::sort(expected.begin(), expected.end());
            // A part on the far end, turned across the wire.
            const TCSchematicObject& r2 = Object(AppendResistorWithPinAt(0, far, !upright));
            page_.MarkWireEnds();

            if (way == Way::kMoved) {
              ASSERT_NO_FATAL_FAILURE(Move(r1, by));
            } else {
              Drop(grab, by);
            }
            ASSERT_EQ(router_.GetMode(), 0);
            ASSERT_EQ(PinCentre(r1, onEnd), target) << "the pin lies on the wire's end";

            EXPECT_EQ(LinesOf(page_), expected);
            std::vector<End> ends = {{innerAfter, true}, {far, true}};
            if (corner) ends.insert(ends.end(), {{target, true}, {turnEnd, true}});
            std::sort(ends.begin(), ends.end());
            EXPECT_EQ(EndsOf(page_), ends) << "every wire end with its dot";
            ASSERT_NO_FATAL_FAILURE(vel::testing::ExpectDotsOfAWholePagePass(page_));

            const size_t at1 = size_t(page_.IndexOfObject(&r1));
            const size_t at2 = size_t(page_.IndexOfObject(&r2));
            const vel::testing::PinNetGrouping nets = vel::testing::GroupPinsByNet(
                page_, {{"R1.end", {at1, onEnd}},
                        {"R1.inner", {at1, 1 - onEnd}},
                        {"R2.far", {at2, 0}},
                        {"R2.away", {at2, 1}}});
            std::set<vel::testing::Net> expectedNets = {{"R1.inner", "R2.far"}};
            std::vector<std::string> unwired = {"R2.away"};
            if (corner) {
              expectedNets.insert({"R1.end"});
            } else {
              unwired.insert(unwired.begin(), "R1.end");
            }
            EXPECT_EQ(nets.nets, expectedNets);
            EXPECT_EQ(nets.unwired, unwired);
            EXPECT_TRUE(nets.onSeveralNets.empty());

            TCSchematicManager opened;
            vel::testing::Load(opened, vel::testing::Store(page_));
            ASSERT_EQ(opened.GetObjectCount(), Count());
            EXPECT_EQ(LinesOf(opened), expected) << "the file opened again";
            EXPECT_EQ(EndsOf(opened), EndsOf(page_)) << "the file opened again";
          }
        }
      }
    }
  }
}

// A part exactly as long as the wire, dropped with its pins on both ends,
// takes the wire's place: no wire is left between the pins, and each pin
// keeps what met the wire's end it lies on (here a wire turning away).
TEST_F(PartOnWireEndTest, APartAsLongAsTheWireTakesItsPlace) {
  const Point grab(600, 700);
  for (const bool drawnBackwards : {false, true}) {
    for (const bool pasted : {false, true}) {
      SCOPED_TRACE(testing::Message() << (drawnBackwards ? "drawn backwards, " : "")
                                      << (pasted ? "pasted" : "placed"));
      page_.DeleteAllObjects();
      ASSERT_NO_FATAL_FAILURE(FloatResistor(grab, pasted, false));
      const TCSchematicObject& part = Object(Count() - 1);
      const Point by = Point(400, 400) - PinCentre(part, 0);
      const Point a = PinCentre(part, 0) + by;
      const Point b = PinCentre(part, 1) + by;
      ASSERT_NE(drawnBackwards ? page_.AddWire(nullptr, b.x, b.y, a.x, a.y)
                               : page_.AddWire(nullptr, a.x, a.y, b.x, b.y),
                nullptr);
      ASSERT_NE(page_.AddWire(nullptr, a.x, a.y, a.x, a.y - 96), nullptr);
      ASSERT_NE(page_.AddWire(nullptr, b.x, b.y, b.x, b.y + 96), nullptr);
      page_.MarkWireEnds();

      Drop(grab, by);
      const std::vector<Line> left = {{{a.x, a.y - 96}, a}, {b, {b.x, b.y + 96}}};
      EXPECT_EQ(LinesOf(page_), left);
      const std::vector<End> ends = {
          {{a.x, a.y - 96}, true}, {a, true}, {b, true}, {{b.x, b.y + 96}, true}};
      EXPECT_EQ(EndsOf(page_), ends);
      const size_t at = size_t(page_.IndexOfObject(&part));
      const vel::testing::PinNetGrouping nets =
          vel::testing::GroupPinsByNet(page_, {{"R1.1", {at, 0}}, {"R1.2", {at, 1}}});
      const std::set<vel::testing::Net> apart = {{"R1.1"}, {"R1.2"}};
      EXPECT_EQ(nets.nets, apart);
      EXPECT_TRUE(nets.unwired.empty());
    }
  }
}

// The wire a pin lands on the end of stays as the piece that is left,
// whichever way it was drawn: the name a user gave it stays on it.
TEST_F(PartOnWireEndTest, AWireKeepsItsNameWhenAPinLandsOnItsEnd) {
  const Point grab(600, 700);
  const Point target(400, 400);
  for (const bool drawnToIt : {false, true}) {
    SCOPED_TRACE(drawnToIt ? "drawn to the pin's end" : "drawn from it");
    page_.DeleteAllObjects();
    ASSERT_NO_FATAL_FAILURE(FloatResistor(grab, false, false));
    const TCSchematicObject& r1 = Object(Count() - 1);
    const Point by = target - PinCentre(r1, 0);
    const Point far = target + Point(3 * (PinCentre(r1, 1).x - PinCentre(r1, 0).x), 0);
    const Point from = drawnToIt ? far : target;
    const Point to = drawnToIt ? target : far;
    ASSERT_NE(page_.AddWire(nullptr, from.x, from.y, to.x, to.y), nullptr);
    page_.SetObjectLabel(int32_t(Count() - 1), vel::kWireNetLabel, "OUT", 2);
    Drop(grab, by);
    ASSERT_EQ(PinCentre(r1, 0), target);
    std::vector<const TCSchematicObject*> wires;
    for (size_t i = 0; i < Count(); ++i) {
      if (Object(i).IsWire()) wires.push_back(&Object(i));
    }
    ASSERT_EQ(wires.size(), 1u);
    EXPECT_EQ(LinesOf(page_), std::vector<Line>{LaidAs(drawnToIt ? far : PinCentre(r1, 1),
                                                       drawnToIt ? PinCentre(r1, 1) : far)});
    EXPECT_EQ(wires[0]->GetLabelText(vel::kWireNetLabel), "OUT");
    EXPECT_EQ(wires[0]->namedWire, 1);
  }
}

}  // namespace part_on_wire_end
