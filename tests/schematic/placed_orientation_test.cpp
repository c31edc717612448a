// Parts of the real start-up table placed turned and mirrored: every pin's
// connection point (the middle of its band, where a wire is joined) must
// lie on the free end of a stub that is drawn straight out of the part's
// own drawing. The check reads pixels only: the part drawn without pins
// gives the body, the part drawn with them the stubs, and a stub is a
// straight run of 32 page units whose inner end touches the body. A pin
// left unturned while its drawing turns has its stub hanging in empty
// space and fails. Placement, rotate, mirror, flip, rebuild, rescale and
// a reload of the saved record all go through the same check, and a wire
// drawn to a connection point must join that pin and no other.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "builtin/symbols/builtin_drawings.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/recording_draw_context.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::Point;
using Pixels = std::set<std::pair<int32_t, int32_t>>;

constexpr int32_t kStub = 32;  // page units from a pin's offset to its free end
constexpr std::array<Point, 4> kDirections = {Point(0, -1), Point(0, 1), Point(-1, 0), Point(1, 0)};
const Point kAt{400, 400};

Pixels Drawn(TCSchematicObject& object) {
  vel::RecordingDrawContext surface;
  object.DrawAt(&surface, kAt.x, kAt.y);
  Pixels out;
  for (const vel::DrawCall& call : surface.CallsOf(vel::DrawCallKind::SetPixel)) {
    out.emplace(int32_t(call.ints[0]), int32_t(call.ints[1]));
  }
  return out;
}

bool Has(const Pixels& pixels, Point p) { return pixels.count({p.x, p.y}) != 0; }

bool Near(const Pixels& pixels, Point p, int32_t reach) {
  for (int32_t dx = -reach; dx <= reach; ++dx) {
    for (int32_t dy = -reach; dy <= reach; ++dy) {
      if (Has(pixels, Point(p.x + dx, p.y + dy))) return true;
    }
  }
  return false;
}

// The free end of a drawn stub near `point` and the way it points out, or
// nothing: a straight run of drawn pixels `length` long ending within
// `slack` of the point, whose inner end touches the body and whose free
// end lies off it.
std::optional<std::pair<Point, Point>> StubEndNear(const Pixels& all, const Pixels& body, Point point,
                                                   int32_t length, int32_t slack) {
  for (int32_t dx = -slack; dx <= slack; ++dx) {
    for (int32_t dy = -slack; dy <= slack; ++dy) {
      const Point end(point.x + dx, point.y + dy);
      for (const Point& d : kDirections) {
        bool straight = true;
        for (int32_t k = 0; k <= length && straight; ++k) {
          straight = Has(all, Point(end.x - k * d.x, end.y - k * d.y));
        }
        if (!straight) continue;
        const Point inner(end.x - length * d.x, end.y - length * d.y);
        if (Near(body, inner, 1) && !Has(body, end)) return std::pair{end, d};
      }
    }
  }
  return std::nullopt;
}

class PlacedOrientationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    vel::SetGraphicSettings(settings);
  }

  static TCSchematicObjectData Placed(int entry, int rotation, int mirrored) {
    TCSchematicObjectData record = vel::testing::PlacedRecord(entry, "U1");
    if (rotation > 0) record.rotation = uint8_t(rotation);
    if (mirrored >= 0) record.mirrored = uint8_t(mirrored);
    return record;
  }

  // Every shown pin of `object` (already built at `zoom`) ends on a stub
  // drawn out of its body; answers the free ends and their directions.
  std::vector<std::pair<Point, Point>> CheckPins(TCSchematicObject& object, float zoom) {
    std::vector<std::pair<Point, Point>> ends;
    object.DrawWithParts(nullptr, kAt.x, kAt.y, false);
    const Pixels all = Drawn(object);
    TCSchematicObjectData bareRecord = object.record;
    bareRecord.pins.clear();
    TCSchematicObject bare;
    EXPECT_TRUE(bare.CreateFromRecord(nullptr, bareRecord, zoom));
    bare.DrawWithParts(nullptr, kAt.x, kAt.y, false);
    const Pixels body = Drawn(bare);
    EXPECT_FALSE(body.empty()) << "the body is drawn";
    EXPECT_EQ(object.GetPinCount(), object.record.pins.size());
    const int32_t z = int32_t(zoom);
    for (size_t j = 0; j < object.GetPinCount(); ++j) {
      if (object.record.pins[j].visible == 0) continue;
      const Point connection = vel::RectCentre(object.GetPinRect(j));
      const auto end = StubEndNear(all, body, connection, kStub * z, z);
      EXPECT_TRUE(end.has_value()) << "pin " << j << " at " << connection.x - kAt.x << ","
                                   << connection.y - kAt.y << " is not on the end of a drawn stub";
      if (end) ends.push_back(*end);
    }
    return ends;
  }

  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings settings_;
  vel::testing::ScopedRecordingScreen screen_;
  vel::testing::ScopedBuiltinFixture builtins_{vel::testing::BuiltinDrawings::Started};
};

TEST_F(PlacedOrientationTest, PinsEndOnTheirStubsInEveryPlacedOrientation) {
  struct Case {
    int entry;
    int rotation;  // 0: as the entry places it
    int mirrored;  // -1: as the entry places it
  };
  std::vector<Case> cases = {{44, 0, -1}, {46, 0, -1}, {48, 0, -1}, {95, 0, -1}, {89, 0, -1}};
  for (int entry : {43, 40}) {
    for (int rotation = 1; rotation <= 4; ++rotation) {
      for (int mirrored = 0; mirrored <= 1; ++mirrored) cases.push_back({entry, rotation, mirrored});
    }
  }
  for (float zoom : {1.0f, 2.0f}) {
    for (const Case& c : cases) {
      const TCSchematicObjectData record = Placed(c.entry, c.rotation, c.mirrored);
      SCOPED_TRACE("entry " + std::to_string(c.entry) + " rotation " +
                   std::to_string(record.rotation) + " mirrored " +
                   std::to_string(record.mirrored) + " zoom " + std::to_string(int(zoom)));
      TCSchematicObject object;
      ASSERT_TRUE(object.CreateFromRecord(nullptr, record, zoom));
      EXPECT_EQ(CheckPins(object, zoom).size(), object.record.pins.size());
      // Built again from its own record, as a rebuild and a reload do: the
      // pins already turned are not turned a second time.
      const TCSchematicObjectData saved = object.record;
      ASSERT_TRUE(object.RebuildFromData(nullptr, saved));
      CheckPins(object, zoom);
      TCSchematicObject reloaded;
      ASSERT_TRUE(reloaded.CreateFromRecord(nullptr, saved, zoom));
      CheckPins(reloaded, zoom);
      // A symbol whose library is gone keeps the pins it was saved with.
      TCSchematicObjectData orphan = saved;
      orphan.symbol.libraryFile = "Missing.qvm";
      TCSchematicObject orphaned;
      ASSERT_TRUE(orphaned.CreateFromRecord(nullptr, orphan, zoom));
      CheckPins(orphaned, zoom);
      for (size_t j = 0; j < saved.pins.size(); ++j) {
        EXPECT_EQ(orphaned.record.pins[j].firstPoint, saved.pins[j].firstPoint) << "pin " << j;
      }
    }
  }
}

TEST_F(PlacedOrientationTest, RotateMirrorFlipAndRescaleTurnThePinsWithTheDrawing) {
  for (const bool orphan : {false, true}) {
    for (int entry : {43, 40, 44}) {
      SCOPED_TRACE("entry " + std::to_string(entry) + (orphan ? " without its library" : ""));
      TCSchematicObjectData record = Placed(entry, 0, -1);
      if (orphan) record.symbol.libraryFile = "Missing.qvm";
      TCSchematicObject object;
      ASSERT_TRUE(object.CreateFromRecord(nullptr, record, 1.0f));
      const TCSchematicObjectData start = object.record;
      for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE("after " + std::to_string(step + 1) + " quarter turns");
        object.Rotate();
        CheckPins(object, 1.0f);
        object.Mirror();
        CheckPins(object, 1.0f);
        object.Mirror();
      }
      for (size_t j = 0; j < start.pins.size(); ++j) {
        EXPECT_EQ(object.record.pins[j].firstPoint, start.pins[j].firstPoint)
            << "four turns bring pin " << j << " back";
      }
      object.Flip();
      CheckPins(object, 1.0f);
      ASSERT_TRUE(object.RescaleToZoom(2.0f));
      CheckPins(object, 2.0f);
    }
  }
}

TEST_F(PlacedOrientationTest, APageLoadedBackKeepsEveryPinOnItsStub) {
  for (float zoom : {1.0f, 2.0f}) {
    SCOPED_TRACE("zoom " + std::to_string(int(zoom)));
    TCSchematicManager page;
    page.SetZoom(zoom);
    for (const auto& [entry, rotation, mirrored] :
         {std::tuple{44, 0, -1}, std::tuple{48, 0, -1}, std::tuple{95, 0, -1}, std::tuple{43, 4, 1},
          std::tuple{40, 2, 0}}) {
      ASSERT_GE(page.AddObjectCopy(Placed(entry, rotation, mirrored)), 0);
    }
    // One more turned on the page after placing, as the editor turns it.
    const int32_t turned = page.AddObjectCopy(Placed(43, 0, -1));
    ASSERT_GE(turned, 0);
    page.GetObjectAt(size_t(turned)).Rotate();
    page.GetObjectAt(size_t(turned)).Mirror();

    TCSchematicManager loaded;
    vel::testing::Load(loaded, vel::testing::Store(page));
    ASSERT_EQ(loaded.GetObjectCount(), page.GetObjectCount());
    for (size_t i = 0; i < loaded.GetObjectCount(); ++i) {
      SCOPED_TRACE("object " + std::to_string(i));
      TCSchematicObject& object = loaded.GetObjectAt(i);
      EXPECT_TRUE(object.RebuiltOnLoad());
      EXPECT_EQ(CheckPins(object, zoom).size(), object.record.pins.size());
      const TCSchematicObjectData& before = page.GetObjectAt(i).record;
      for (size_t j = 0; j < before.pins.size(); ++j) {
        EXPECT_EQ(object.record.pins[j].firstPoint, before.pins[j].firstPoint) << "pin " << j;
      }
    }
  }
}

TEST_F(PlacedOrientationTest, EveryDrawnPartPlacedAsTheTablePlacesItHasItsPinsOnItsStubs) {
  // Left out, each for its reason:
  const std::set<int> without = {
      2, 15,           // the graph box and the text label: no pins
      8, 9, 10, 11,    // the symbol editor's pin pieces: their drawing is the stub itself
      108,             // the counter: no pins, and its placement command is never enabled
      167,             // the lamp: its upper lead runs on over its stub by design
  };
  for (float zoom : {1.0f, 2.0f}) {
    for (int entry : vel::builtin::BuiltDrawingEntries()) {
      if (without.count(entry) != 0) continue;
      SCOPED_TRACE("entry " + std::to_string(entry) + " zoom " + std::to_string(int(zoom)));
      TCSchematicObject object;
      ASSERT_TRUE(object.CreateFromRecord(nullptr, Placed(entry, 0, -1), zoom));
      CheckPins(object, zoom);
    }
  }
}

TEST_F(PlacedOrientationTest, AWireDrawnToAConnectionPointJoinsThatPinOnly) {
  for (float zoom : {1.0f, 2.0f}) {
    for (const auto& [entry, rotation, mirrored] :
         {std::tuple{44, 0, -1}, std::tuple{43, 2, 1}, std::tuple{40, 3, 0}, std::tuple{89, 0, -1},
          std::tuple{106, 0, -1}, std::tuple{107, 0, -1}, std::tuple{107, 3, 1}}) {
      SCOPED_TRACE("entry " + std::to_string(entry) + " rotation " + std::to_string(rotation) +
                   " zoom " + std::to_string(int(zoom)));
      TCSchematicManager page;
      page.SetZoom(zoom);
      const int32_t index = page.AddObjectCopy(Placed(entry, rotation, mirrored));
      ASSERT_GE(index, 0);
      TCSchematicObject& part = page.GetObjectAt(size_t(index));
      const auto ends = CheckPins(part, zoom);
      ASSERT_EQ(ends.size(), part.GetPinCount());
      std::vector<int32_t> wires;
      for (size_t j = 0; j < ends.size(); ++j) {
        const auto [end, d] = ends[j];
        const int32_t run = 64 * int32_t(zoom);
        const TCSchematicObject* wire =
            page.AddWire(nullptr, end.x, end.y, end.x + run * d.x, end.y + run * d.y);
        ASSERT_NE(wire, nullptr);
        wires.push_back(int32_t(page.GetObjectCount() - 1));
        // Either end of the wire may be its start: the page keeps a
        // straight wire's start on its left or upper end.
        for (size_t k = 0; k < part.GetPinCount(); ++k) {
          const vel::Rect pin = part.GetPinRect(k);
          const bool joined = vel::RectsMeet(vel::WireEndRect(*wire, 0), pin) ||
                              vel::RectsMeet(vel::WireEndRect(*wire, 1), pin);
          EXPECT_EQ(joined, k == j) << "wire to pin " << j << " against pin " << k;
        }
      }
      // Each pin's wire is a net of its own: no two of them touch.
      for (size_t j = 0; j < wires.size(); ++j) {
        page.ClearVisitedMarks();
        page.MarkNet(wires[j]);
        for (size_t k = 0; k < wires.size(); ++k) {
          if (k == j) continue;
          EXPECT_EQ(page.GetObjectAt(size_t(wires[k])).wireMark, 0)
              << "the nets of pins " << j << " and " << k;
        }
      }
    }
  }
}

// The flip-flops' drawings are built where the table gives none: the
// pins they lay on the frame keep the names and the order of the
// flip-flops' pin rows, which the netlist follows.
TEST_F(PlacedOrientationTest, TheFlipFlopsPlacedPinsKeepTheirNamesInOrder) {
  const struct {
    int entry;
    std::vector<std::string> names;
  } rows[] = {{106, {"D", "CK", "Q", "/Q", "P", "C", "VDD", "VSS"}},
              {107, {"J", "K", "CK", "Q", "/Q", "P", "C", "VDD", "VSS"}}};
  for (const auto& row : rows) {
    SCOPED_TRACE("entry " + std::to_string(row.entry));
    TCSchematicManager page;
    const int32_t index = page.AddObjectCopy(Placed(row.entry, 0, -1));
    ASSERT_GE(index, 0);
    const TCSchematicObject& part = page.GetObjectAt(size_t(index));
    ASSERT_EQ(part.GetPinCount(), row.names.size());
    std::vector<std::string> names;
    for (size_t pin = 0; pin < part.GetPinCount(); ++pin) names.push_back(part.GetPinLabelText(pin, 0));
    EXPECT_EQ(names, row.names);
  }
}

}  // namespace
