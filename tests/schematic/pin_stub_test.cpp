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
#include "schematic/schematic_pin_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"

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

}  // namespace
