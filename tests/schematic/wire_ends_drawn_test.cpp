// Where wires meet, as a user sees it: slanted wires that share an end
// form one net, connection dots are painted at the ends that need them
// (and come back from a file), wire ends follow a zoom change, and the pin
// label switches repaint the labels they show.

#include <gtest/gtest.h>

#include "platform/bitmap.h"
#include "platform/recording_draw_context.h"
#include "schematic/wire_connectivity.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/net_page_fixture.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/support/record_bytes.h"
#include "tests/support/test_colors.h"

namespace {

using vel::Point;
using vel::Rect;

using vel::testing::kWhite;

class WireEndsDrawnTest : public vel::testing::NetPageTest {
 protected:
  WireEndsDrawnTest() { canvas_.Create(400, 300); }

  // The page painted as a repaint paints it, on a white bitmap.
  void Paint(TCSchematicManager& page) {
    vel::RecordingDrawContext surface(canvas_);
    surface.FillSolidRect({0, 0, canvas_.Width(), canvas_.Height()}, kWhite);
    page.DrawAllObjects(&surface);
  }
  // Painted pixels inside `area`.
  int Ink(const Rect& area) const {
    int count = 0;
    for (int32_t y = area.top; y < area.bottom; ++y) {
      for (int32_t x = area.left; x < area.right; ++x) {
        const vel::Color c = canvas_.GetPixel(x, y);
        if (c != kWhite && c != vel::kInvalidColor) ++count;
      }
    }
    return count;
  }
  // The dot of an 8-pixel square centred on `p` covers the pixel two right
  // and two down of it, which no horizontal or vertical wire through `p`
  // inks.
  bool DotDrawnAt(Point p) const { return Ink({p.x + 1, p.y + 1, p.x + 3, p.y + 3}) == 4; }

  vel::Bitmap canvas_;
};

TEST_F(WireEndsDrawnTest, SlantedWiresThatShareAnEndAreOneNetWithoutADotThere) {
  struct Case {
    Point a1, a2, b1, b2;
    const char* why;
  };
  const Case cases[] = {
      {{0, 0}, {64, 64}, {64, 64}, {128, 128}, "one slanted line drawn in two pieces"},
      {{0, 128}, {64, 64}, {64, 64}, {128, 128}, "a roof"},
      {{0, 64}, {64, 128}, {64, 128}, {128, 64}, "a V"},
      {{0, 0}, {64, 64}, {64, 64}, {0, 128}, "down-right, then down-left"},
      {{64, 64}, {0, 0}, {64, 64}, {128, 0}, "both drawn away from the shared end"},
      {{0, 64}, {64, 64}, {64, 64}, {128, 128}, "a straight wire ending where a slanted one starts"},
      {{64, 0}, {64, 64}, {64, 64}, {0, 128}, "a vertical wire ending where a slanted one starts"},
  };
  for (const Case& c : cases) {
    page_.DeleteAllObjects();
    const int32_t a = Wire(c.a1.x, c.a1.y, c.a2.x, c.a2.y);
    const int32_t b = Wire(c.b1.x, c.b1.y, c.b2.x, c.b2.y);
    EXPECT_TRUE(SameNet(a, b)) << c.why << " (from the first)";
    EXPECT_TRUE(SameNet(b, a)) << c.why << " (from the second)";
    page_.MarkWireEnds();
    Paint(page_);
    const Point shared(64, c.a2 == Point(64, 64) || c.a1 == Point(64, 64) ? 64 : 128);
    EXPECT_FALSE(DotDrawnAt(shared)) << c.why << ": two ends meeting show no dot";
    EXPECT_TRUE(DotDrawnAt(c.b1 == shared ? c.b2 : c.b1)) << c.why << ": the free end shows one";
  }
}

TEST_F(WireEndsDrawnTest, ATJunctionIsPaintedWithADotAndFreeEndsWithTheirOwn) {
  Wire(0, 100, 128, 100);
  Wire(64, 100, 64, 200);
  Wire(200, 40, 264, 40);
  Wire(264, 40, 264, 104);  // a corner: no dot
  page_.SplitAllWires();
  Paint(page_);
  EXPECT_TRUE(DotDrawnAt({64, 100})) << "the junction";
  EXPECT_TRUE(DotDrawnAt({128, 100})) << "the far end of the right piece, at that end";
  EXPECT_TRUE(DotDrawnAt({64, 200})) << "the far end of the stem";
  EXPECT_FALSE(DotDrawnAt({264, 40})) << "a corner of two ends";
  EXPECT_FALSE(DotDrawnAt({96, 100})) << "nothing along a wire";

  page_.SetDisplayConnectionDots(false);
  page_.MarkWireEnds();
  Paint(page_);
  EXPECT_FALSE(DotDrawnAt({64, 100})) << "dots switched off";
}

// With the table the program builds at start-up, whose wire entry gives
// its first labels anchors of their own, every dot is painted on the wire
// end it marks: at zoom 1 and 2, and on the page read back from its file.
TEST_F(WireEndsDrawnTest, DotsSitOnTheirWireEndsWithTheStartUpTable) {
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  canvas_.Create(700, 500);
  Wire(40, 100, 200, 100);
  Wire(120, 100, 120, 180);  // a T-junction at (120, 100), a free end below
  Wire(240, 40, 320, 40);
  Wire(320, 40, 320, 120);  // a corner at (320, 40) between two free ends
  page_.SplitAllWires();
  page_.MarkWireEnds();
  struct Spot {
    Point at;
    bool dot;
    const char* why;
  };
  const Spot spots[] = {
      {{120, 100}, true, "the T-junction"},     {{40, 100}, true, "a free end"},
      {{200, 100}, true, "the other free end"}, {{120, 180}, true, "the stem's free end"},
      {{240, 40}, true, "a corner's free end"}, {{320, 120}, true, "its other free end"},
      {{320, 40}, false, "the corner"},         {{184, 100}, false, "beside the junction"},
      {{184, 112}, false, "right of the junction, where its entry's anchors point"},
  };
  auto check = [&](TCSchematicManager& page, int32_t scale, const char* when) {
    Paint(page);
    for (const Spot& s : spots) {
      const Point at(s.at.x * scale, s.at.y * scale);
      EXPECT_EQ(DotDrawnAt(at), s.dot) << when << ", zoom " << scale << ": " << s.why;
    }
  };
  check(page_, 1, "as drawn");
  TCSchematicManager loaded;
  vel::testing::Load(loaded, vel::testing::Store(page_));
  ASSERT_EQ(loaded.GetObjectCount(), page_.GetObjectCount());
  check(loaded, 1, "read back");
  for (TCSchematicManager* page : {&page_, &loaded}) {
    page->SetZoom(2.0f);
    page->RescaleObjects(2.0f);
    check(*page, 2, page == &page_ ? "as drawn" : "read back");
  }
}

TEST_F(WireEndsDrawnTest, DotsComeBackFromAFileWithTheirSize) {
  Wire(0, 100, 128, 100);
  Wire(64, 100, 64, 200);
  page_.SplitAllWires();
  const vel::testing::Bytes stored = vel::testing::Store(page_);

  TCSchematicManager loaded;
  vel::testing::Load(loaded, stored);
  ASSERT_EQ(loaded.GetObjectCount(), page_.GetObjectCount());
  bool sawDot = false;
  for (size_t i = 0; i < loaded.GetObjectCount(); ++i) {
    const TCSchematicObject& wire = loaded.GetObjectAt(i);
    for (size_t end = 0; end < 2; ++end) {
      if (wire.record.LabelAt(end).visible == 0) continue;
      sawDot = true;
      EXPECT_EQ(wire.labelObjects[end].width, 8) << "wire " << i << " end " << end;
      EXPECT_EQ(wire.labelObjects[end].height, 8) << "wire " << i << " end " << end;
    }
  }
  EXPECT_TRUE(sawDot);
  Paint(loaded);
  EXPECT_TRUE(DotDrawnAt({64, 100})) << "the loaded page paints the junction";
}

TEST_F(WireEndsDrawnTest, WireEndsFollowAZoomChange) {
  const int32_t first = Wire(86, 182, 122, 182);
  page_.SetZoom(0.5f);
  page_.RescaleObjects(0.5f);
  const TCSchematicObject& wire = Object(first);
  EXPECT_EQ(wire.lineEnd, Point(61, 91));
  EXPECT_EQ(vel::RectCentre(vel::WireEndRect(wire, 0)), Point(43, 91)) << "the start's rectangle";
  EXPECT_EQ(vel::RectCentre(vel::WireEndRect(wire, 1)), Point(61, 91)) << "the end's rectangle";

  // Drawing on from the wire's end at the new zoom continues its net.
  const int32_t next = Wire(61, 91, 61, 150);
  EXPECT_TRUE(SameNet(first, next));
  page_.MarkWireEnds();
  EXPECT_EQ(Object(first).record.LabelAt(1).visible, 0) << "no dot where the two ends meet";
  EXPECT_EQ(Object(next).record.LabelAt(0).visible, 0);
}

TEST_F(WireEndsDrawnTest, ComponentPinsFollowAZoomChange) {
  vel::testing::ScopedBuiltinFixture builtins;
  auto object = std::make_unique<TCSchematicObject>();
  ASSERT_TRUE(object->CreateFromRecord(
      nullptr, vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1"), 1.0f));
  object->DrawWithParts(nullptr, 64, 64, false);
  TCSchematicObject& resistor = page_.AppendObject(std::move(object));
  const Point before = vel::RectCentre(resistor.GetPinRect(1));
  page_.RescaleObjects(0.5f);
  const Point after = vel::RectCentre(resistor.GetPinRect(1));
  // Half its distance from the page origin, give or take the pixel that
  // truncating the halved offsets and grab margin costs.
  EXPECT_NEAR(after.x, before.x / 2, 1);
  EXPECT_NEAR(after.y, before.y / 2, 1);
  EXPECT_GT(before.x, 100) << "the pin lies away from the origin to begin with";
}

// The three pin label switches ("&Pin/Net Names", "&DC Pin Voltages", "DC
// &Pin Currents") change what the page paints.
TEST_F(WireEndsDrawnTest, PinLabelSwitchesRepaintTheLabels) {
  vel::testing::ScopedBuiltinFixture builtins;
  TCSchematicObjectData record = vel::testing::PlacedRecord(vel::testing::kSourceEntry, "V1");
  record.componentKind = 9;
  const char* texts[] = {"", "", "5v", "1ma", "VIN"};
  for (TCSchematicPinData& pin : record.pins) {
    pin.parts.resize(TCSchematicPinData::kComponentPartCount);
    for (size_t slot = 2; slot < pin.parts.size(); ++slot) {
      pin.parts[slot].text = texts[slot];
      pin.parts[slot].visible = 0;
      // Apart from the symbol, its other labels and each other.
      pin.parts[slot].firstPoint = Point(40, int32_t(slot) * 30 - 90);
    }
  }
  auto object = std::make_unique<TCSchematicObject>();
  ASSERT_TRUE(object->CreateFromRecord(nullptr, record, 1.0f));
  object->DrawWithParts(nullptr, 100, 100, false);
  TCSchematicObject& source = page_.AppendObject(std::move(object));
  vel::testing::RecordingPageView view;
  view.Show(page_);

  struct Case {
    void (TCSchematicManager::*show)(bool);
    size_t slot;
  };
  const Case cases[] = {{&TCSchematicManager::ShowPinNetNames, 4},
                        {&TCSchematicManager::ShowPinVoltages, 2},
                        {&TCSchematicManager::ShowPinCurrents, 3}};
  for (const Case& c : cases) {
    auto area = [&] {
      const Point at = source.PinLabelPlace(source.screenPosition, 0, c.slot);
      return Rect(at.x, at.y, at.x + 8, at.y + 8);
    };
    Paint(page_);
    EXPECT_EQ(Ink(area()), 0) << "slot " << c.slot << " hidden at first";
    const int repaints = view.begun;
    (page_.*c.show)(true);
    EXPECT_GT(view.begun, repaints) << "slot " << c.slot << ": the page is repainted";
    Paint(page_);
    EXPECT_GT(Ink(area()), 0) << "slot " << c.slot << " shown";
    (page_.*c.show)(false);
    Paint(page_);
    EXPECT_EQ(Ink(area()), 0) << "slot " << c.slot << " hidden again";
  }
}

}  // namespace
