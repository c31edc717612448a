// A pin's stub as drawn: the built-in stub entry of its kind, scaled to the
// pin's zoom, one pixel per step along the stub. Pins of one kind share a
// stub, so these cases also check that a pin never draws a stub made for
// another zoom or from an entry that has changed since, and that each pin
// owns its points.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "libraries/velmoranth_data_base.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/schematic_pin_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/support/record_bytes.h"

namespace {

// The pixels of an axis-parallel stub from the origin to `end`.
std::vector<vel::Point> StraightPixels(vel::Point end) {
  std::vector<vel::Point> pixels;
  const int32_t steps = std::max(std::abs(end.x), std::abs(end.y));
  auto along = [](int32_t to, int32_t k) { return to == 0 ? 0 : (to > 0 ? k : -k); };
  for (int32_t k = 0; k <= steps; ++k) pixels.push_back({along(end.x, k), along(end.y, k)});
  return pixels;
}

std::vector<vel::Point> DrawnPixels(const TCSchematicPinObject& pin) {
  std::vector<vel::Point> pixels;
  for (const TCLineData& line : pin.vectorLines) {
    for (const TCDrawLineData& p : line.points) pixels.push_back({p.x, p.y});
  }
  return pixels;
}

TCSchematicPinObject StubPin(int16_t kind, float zoom) {
  TCSchematicPinData record;
  record.objectKind = kind;
  TCSchematicPinObject pin;
  EXPECT_TRUE(pin.BuildFromRecord(record, zoom, 1, 0, false));
  return pin;
}

// Lays a stub of `end` over the entry of `kind`, as the fixture lays its own.
void SetStub(int16_t kind, vel::Point end) {
  TCLineData line = TCLineData::Line({0, 0}, end);
  line.Rasterise();
  GetVelmoranthDataBase().BuiltinEntryAt(kind).symbol.lines = {line};
}

// The stub of `kind` as every pin once built it for itself: each line of
// the entry copied into a fresh line, then scaled and rasterised.
std::vector<TCLineData> StubBuiltAlone(int16_t kind, float zoom) {
  std::vector<TCLineData> lines;
  for (const TCLineData& source : GetVelmoranthDataBase().BuiltinEntryAt(kind).symbol.lines) {
    TCLineData line;
    line.CopyGeometry(source);
    line.Scale(zoom);
    lines.push_back(line);
  }
  return lines;
}

class PinStubTest : public ::testing::Test {
 protected:
  vel::testing::ScopedGraphicSettings settings_;
  vel::testing::ScopedBuiltinFixture builtins_;
};

TEST_F(PinStubTest, AStubIsItsEntrysLineScaledToThePinsZoom) {
  constexpr int32_t L = vel::testing::kStubLength;
  struct Case {
    int16_t kind;
    float zoom;
    vel::Point stubEnd;  // laid over the entry first; (0, 0) keeps the fixture's
    vel::Point drawnEnd;
    const char* why;
  };
  const Case cases[] = {
      {6, 1.0f, {}, {L, 0}, "pointing right at full size"},
      {5, 1.0f, {}, {-L, 0}, "pointing left: the other stub of a wire"},
      {6, 2.0f, {}, {2 * L, 0}, "the same stub at another zoom is drawn longer"},
      {6, 1.0f, {}, {L, 0}, "and back at full size, not the stub of the last zoom"},
      {3, 0.5f, {}, {0, -L / 2}, "pointing up at half size"},
      {4, 0.5f, {}, {0, L / 2}, "pointing down at half size"},
      {6, 1.0f, {12, 0}, {12, 0}, "an entry changed since is drawn as it now is"},
      {6, 1.0f, {L, 0}, {L, 0}, "and again as it was once it is put back"},
      {5, 2.0f, {-3, 0}, {-6, 0}, "a changed entry at another zoom"},
  };
  for (const Case& c : cases) {
    if (c.stubEnd != vel::Point()) SetStub(c.kind, c.stubEnd);
    const TCSchematicPinObject pin = StubPin(c.kind, c.zoom);
    EXPECT_EQ(DrawnPixels(pin), StraightPixels(c.drawnEnd)) << c.why;
    EXPECT_EQ(pin.GetKind(), c.kind) << c.why;
  }
}

TEST_F(PinStubTest, EveryPinOwnsItsStubsPoints) {
  TCSchematicPinObject first = StubPin(6, 1.0f);
  // Moving one pin's drawing must leave the stub the next pin is made with.
  first.MoveVectorPoints(100, 50);
  ASSERT_NE(DrawnPixels(first), StraightPixels({vel::testing::kStubLength, 0}));
  const TCSchematicPinObject second = StubPin(6, 1.0f);
  EXPECT_EQ(DrawnPixels(second), StraightPixels({vel::testing::kStubLength, 0}));
}

TEST_F(PinStubTest, EachFieldOfAChangedEntryReachesTheNextPin) {
  constexpr int16_t kKind = 6;
  const TCLineData straight = TCLineData::Line({0, 0}, {8, 0});
  const TCLineData arc = TCLineData::Arc({0, 0}, 4, 0, 90);
  struct Case {
    TCLineData before;
    void (*change)(TCLineData&);
    float zoom;
    const char* why;
  };
  const Case cases[] = {
      {straight, [](TCLineData& l) { l.second = {8, 3}; }, 1.0f, "the end point"},
      {straight, [](TCLineData& l) { l.first = {0, 2}; }, 1.0f, "the start point"},
      {straight, [](TCLineData& l) { l.first = {1, 0}; }, 2.0f, "the start point, zoomed"},
      {straight, [](TCLineData& l) { l.kind = 2; }, 1.0f, "the kind"},
      {straight, [](TCLineData& l) { l.scale = 2.0f; }, 1.0f, "the scale"},
      {straight, [](TCLineData& l) { l.shownCount = 3; }, 1.0f, "the points shown"},
      {straight, [](TCLineData& l) { l.firstShown = 2; }, 1.0f, "the first point shown"},
      {arc, [](TCLineData& l) { l.radius = 6; }, 2.0f, "an arc's radius"},
      {arc, [](TCLineData& l) { l.startAngle = 30; }, 1.0f, "an arc's start angle"},
      {arc, [](TCLineData& l) { l.endAngle = 180; }, 1.0f, "an arc's end angle"},
      {arc, [](TCLineData& l) { l.SetSweep(45); }, 1.0f, "an arc's sweep"},
      {arc, [](TCLineData& l) { l.first = {2, 2}; }, 2.0f, "an arc's centre"},
  };
  std::vector<TCLineData>& entryLines = GetVelmoranthDataBase().BuiltinEntryAt(kKind).symbol.lines;
  for (const Case& c : cases) {
    entryLines = {c.before};
    entryLines[0].Rasterise();
    const std::vector<TCLineData> was = StubPin(kKind, c.zoom).vectorLines;
    ASSERT_EQ(was, StubBuiltAlone(kKind, c.zoom)) << c.why << ": before the change";
    c.change(entryLines[0]);
    const std::vector<TCLineData> now = StubPin(kKind, c.zoom).vectorLines;
    EXPECT_EQ(now, StubBuiltAlone(kKind, c.zoom)) << c.why;
    EXPECT_NE(now, was) << c.why << ": the change shows";
  }
}

TEST_F(PinStubTest, PinsOfAPageReadBackDrawTheirEntrysStub) {
  RegisterSchematicCoreClasses();
  TCSchematicManager page;
  page.SetZoom(1.0f);
  const int32_t wires[][4] = {{0, 40, 96, 40}, {40, 0, 40, 96}, {200, 120, 120, 120},
                              {160, 200, 160, 140}};
  for (const auto& w : wires) ASSERT_NE(page.AddWire(nullptr, w[0], w[1], w[2], w[3]), nullptr);
  const vel::testing::Bytes stored = vel::testing::Store(page);

  const size_t pinCount = 2 * std::size(wires);
  auto checkPins = [pinCount](const TCSchematicManager& loaded, const char* when) {
    size_t pins = 0;
    for (size_t i = 0; i < loaded.GetObjectCount(); ++i) {
      for (const TCSchematicPinObject& pin : loaded.GetObjectAt(i).pinObjects) {
        ++pins;
        EXPECT_FALSE(pin.vectorLines.empty()) << when << ", object " << i;
        EXPECT_EQ(pin.vectorLines, StubBuiltAlone(pin.GetKind(), pin.zoom))
            << when << ", object " << i << ", kind " << pin.GetKind();
      }
    }
    EXPECT_EQ(pins, pinCount) << when;
  };
  TCSchematicManager first;
  vel::testing::Load(first, stored);
  checkPins(first, "read back");

  // Other stubs between two loads: the second page draws them, not the
  // ones the first page left behind.
  SetStub(3, {0, -5});
  SetStub(4, {0, 11});
  SetStub(5, {-3, 0});
  SetStub(6, {13, 0});
  TCSchematicManager second;
  vel::testing::Load(second, stored);
  checkPins(second, "read back after the stubs changed");
}

}  // namespace
