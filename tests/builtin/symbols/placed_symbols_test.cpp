// Parts from the real start placed on a page: where a wire meets each pin
// follows from the drawing alone (the object's position plus the zoom
// times anchor plus pin offset, then the stub's length in its direction),
// at zoom 1 and at zoom 2. A pin elsewhere would be a wrong circuit.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "libraries/velmoranth_data_base.h"
#include "platform/recording_draw_context.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "tests/builtin/symbols/built_table_fixture.h"
#include "tests/schematic/page_drawing_support.h"

namespace vel::testing {
namespace {

constexpr int32_t kStubLength = 32;  // page units

Point Direction(int16_t kind) {
  switch (kind) {
    case 3: return {0, -1};
    case 4: return {0, 1};
    case 5: return {-1, 0};
    case 6: return {1, 0};
    default: return {0, 0};
  }
}

class PlacedSymbolsTest : public BuiltTableTest {
 protected:
  void SetUp() override {
    ASSERT_FALSE(Start(GetVelmoranthDataBase()));
    GraphicSettings settings = GetGraphicSettings();
    savedSettings_ = settings;
    settings.draw.placeOnGrid = 0;
    SetGraphicSettings(settings);
  }
  void TearDown() override {
    SetGraphicSettings(savedSettings_);
    ResetVelmoranthDataBase();
  }
  GraphicSettings savedSettings_;
};

TEST_F(PlacedSymbolsTest, PinsConnectWhereAnchorOffsetAndStubPutThem) {
  const struct {
    int entry;
    const char* name;
    // The expected connection points at zoom 1, from the drawings' numbers
    // doubled: anchor + pin offset + 32 along the stub.
    // In pin order, which is node order.
    Point pins[5];
    size_t pinCount;
  } cases[] = {
      {35, "resistor", {{0, 32}, {128, 32}}, 2},
      {23, "DC voltage source", {{32, 0}, {32, 128}}, 2},
      {22, "ground", {{32, 0}}, 1},
      {43, "NPN transistor", {{128, 0}, {0, 64}, {128, 128}}, 3},
      {49, "four-terminal NMOS", {{128, 0}, {0, 64}, {128, 128}, {160, 64}}, 4},
      {68, "op-amp", {{0, 32}, {0, 160}, {96, 0}, {96, 192}, {256, 96}}, 5},
      {73, "two-input AND gate", {{0, 32}, {0, 96}, {192, 64}}, 3},
      {109, "triode", {{64, 0}, {0, 128}, {32, 224}}, 3},
  };
  const Point at{320, 192};
  for (float zoom : {1.0f, 2.0f}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at zoom " + std::to_string(int(zoom)));
      TCSchematicManager page;
      RecordingPageView view;
      view.clip = {0, 0, 1200, 800};
      view.Show(page);
      page.SetZoom(zoom);
      const TCSchematicObjectData& entry = GetVelmoranthDataBase().BuiltinEntryAt(c.entry);
      const int32_t index = page.AddObjectCopy(entry);
      ASSERT_GE(index, 0);
      TCSchematicObject& object = page.GetObjectAt(size_t(index));
      object.DrawWithParts(nullptr, at.x, at.y, false);
      ASSERT_EQ(object.GetPinCount(), c.pinCount);
      std::vector<Point> ends;
      for (size_t j = 0; j < c.pinCount; ++j) {
        const TCSchematicPinData& pin = entry.pins[j];
        const Point dir = Direction(pin.objectKind);
        const int32_t z = int32_t(zoom);
        const Point arithmetic{at.x + z * (entry.secondPoint.x + pin.firstPoint.x + kStubLength * dir.x),
                               at.y + z * (entry.secondPoint.y + pin.firstPoint.y + kStubLength * dir.y)};
        EXPECT_EQ(arithmetic, (Point{at.x + z * c.pins[j].x, at.y + z * c.pins[j].y})) << "pin " << j;
        // Wires join a pin by its band around the stub's outer end; the band
        // is centred on the stub's picture, whose width is 1 drawn unit.
        const Rect band = object.GetPinRect(j);
        EXPECT_TRUE(band.PtInRect(arithmetic)) << "pin " << j;
        EXPECT_LE(std::abs(RectCentre(band).x - arithmetic.x), z) << "pin " << j;
        EXPECT_LE(std::abs(RectCentre(band).y - arithmetic.y), z) << "pin " << j;
        ends.push_back(arithmetic);
      }
      // The drawing is placed by the same rule: line 0's first point on
      // the position plus the zoomed anchor.
      page.Redraw();
      const Point reference{at.x + int32_t(zoom) * entry.secondPoint.x,
                            at.y + int32_t(zoom) * entry.secondPoint.y};
      auto drawnAt = [&](Point p) {
        for (const DrawCall& call : view.surface.CallsOf(DrawCallKind::SetPixel)) {
          if (call.ints[0] == p.x && call.ints[1] == p.y) return true;
        }
        return false;
      };
      EXPECT_TRUE(drawnAt(reference)) << "the reference point " << reference.x << "," << reference.y;
      for (const Point& end : ends) EXPECT_TRUE(drawnAt(end)) << "a stub's end " << end.x << "," << end.y;
    }
  }
}

}  // namespace
}  // namespace vel::testing
