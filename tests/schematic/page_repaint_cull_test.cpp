// A repaint skips objects that paint nothing in view: on generated pages
// the skipping repaint leaves exactly the pixels of drawing every object.
// Text objects keep their rendered pictures between drawings: what they
// paint and hit stays that of a freshly made object after their text,
// zoom or colour change.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <utility>

#include "foundation/font_settings.h"
#include "platform/bitmap.h"
#include "platform/qt/qt_draw_context.h"
#include "schematic/rect_buckets.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/page_drawing_support.h"

namespace {

using vel::Point;
using vel::Rect;

class PageRepaintCullTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    previousScreen_ = vel::InstallScreenContext(measure_.get());
  }
  void TearDown() override { vel::InstallScreenContext(previousScreen_); }

  // Parts and wires scattered over and around a small view; some parts
  // have a label moved far from them, so that only the label shows.
  static void BuildPage(TCSchematicManager& page, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> place(-300, 700);
    std::uniform_int_distribution<int> pick(0, 5);
    const TCSchematicObjectData resistor =
        vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
    const TCSchematicObjectData capacitor =
        vel::testing::PlacedRecord(vel::testing::kCapacitorEntry, "C1");
    for (int i = 0; i < 60; ++i) {
      const Point at(place(random), place(random));
      const int kind = pick(random);
      if (kind <= 1) {
        auto wire = std::make_unique<TCSchematicObject>();
        const Point to = kind == 0 ? Point(at.x + 96, at.y) : Point(at.x + 40, at.y + 70);
        ASSERT_TRUE(wire->BeginWire(nullptr, at, 1.0f));
        ASSERT_TRUE(wire->EndWire(nullptr, to, false));
        wire->Deselect();
        page.AppendObject(std::move(wire));
        continue;
      }
      TCSchematicObjectData record = kind % 2 == 0 ? resistor : capacitor;
      if (kind == 5 && record.LabelCount() > 3) {
        record.LabelAt(3).firstPoint = Point(-450, 260);  // far from its part
      }
      auto part = std::make_unique<TCSchematicObject>();
      ASSERT_TRUE(part->CreateFromRecord(nullptr, record, 1.0f));
      if (kind == 3) part->Rotate();
      if (kind == 4) part->Select();
      part->DrawWithParts(nullptr, at.x, at.y, false);
      page.AppendObject(std::move(part));
    }
  }

  vel::Bitmap Paint(TCSchematicManager& page, Point scroll, bool skipping) {
    vel::Bitmap bitmap;
    EXPECT_TRUE(bitmap.Create(400, 300));
    std::unique_ptr<vel::DrawContext> surface = measure_->CreateBitmapContext(bitmap);
    if (skipping) {
      EXPECT_TRUE(page.DrawObjectsWithin(surface.get(), scroll.x, scroll.y, bitmap.Bounds()));
    } else {
      EXPECT_TRUE(page.DrawObjectsOffset(surface.get(), scroll.x, scroll.y));
    }
    return bitmap;
  }

  vel::testing::ScopedGraphicSettings settings_;
  vel::testing::ScopedFontSettings fonts_;
  vel::testing::ScopedPageDrawSettings draw_;
  std::unique_ptr<vel::QtDrawContext> measure_ = vel::QtDrawContext::ForMeasuring();
  vel::DrawContext* previousScreen_ = nullptr;
  vel::testing::ScopedBuiltinFixture builtins_{vel::testing::BuiltinDrawings::Started};
};

TEST_F(PageRepaintCullTest, SkippingRepaintLeavesThePixelsOfDrawingEverything) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    for (const Point scroll : {Point(0, 0), Point(150, -40), Point(-120, 90)}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " scroll " << scroll.x << ","
                                      << scroll.y);
      TCSchematicManager page;
      BuildPage(page, seed);
      const vel::Bitmap everything = Paint(page, scroll, false);
      const vel::Bitmap skipping = Paint(page, scroll, true);
      EXPECT_TRUE(everything == skipping);
      // The page is one where skipping matters: some objects show, some not.
      int shown = 0;
      for (size_t i = 0; i < page.GetObjectCount(); ++i) {
        TCSchematicObject& object = page.GetObjectAt(i);
        const Point at = object.GetScreenPosition();
        shown += vel::RectsShareAPixel(object.PrepareDrawAt(at.x - scroll.x, at.y - scroll.y),
                                       Rect(0, 0, 400, 300))
                     ? 1
                     : 0;
      }
      EXPECT_GT(shown, 0);
      EXPECT_LT(size_t(shown), page.GetObjectCount());
    }
  }
}

TEST_F(PageRepaintCullTest, AnAreaIsEmptyOnlyForAnObjectThatPaintsNothing) {
  TCSchematicObject blank;
  EXPECT_TRUE(blank.PrepareDrawAt(10, 10).IsRectEmpty());
  auto wire = std::make_unique<TCSchematicObject>();
  ASSERT_TRUE(wire->BeginWire(nullptr, Point(20, 30), 1.0f));
  ASSERT_TRUE(wire->EndWire(nullptr, Point(120, 30), false));
  const Rect area = wire->PrepareDrawAt(wire->GetScreenPosition().x, wire->GetScreenPosition().y);
  // At its own place a wire paints its points and nothing else.
  EXPECT_FALSE(area.IsRectEmpty());
  EXPECT_EQ(area, wire->PaintedRect());
  // Drawn elsewhere, the area moves with it.
  const Rect moved =
      wire->PrepareDrawAt(wire->GetScreenPosition().x + 5, wire->GetScreenPosition().y - 7);
  EXPECT_EQ(moved.left, area.left + 5);
  EXPECT_EQ(moved.top, area.top - 7);
  EXPECT_EQ(moved.Width(), area.Width());
}

// Where a wire paints bounds every point of its lines: drawn straight or
// slanted, and holding lines no drawing of a wire makes (an arc, as lines
// got otherwise than by drawing or rebuilding the wire could hold).
TEST_F(PageRepaintCullTest, AWireAreaBoundsEveryPointOfItsLines) {
  struct Case {
    const char* what;
    Point from, to;
    bool arc;
  };
  const Case cases[] = {
      {"straight", {20, 30}, {320, 30}, false},
      {"slanted", {20, 30}, {95, 260}, false},
      {"upward", {20, 300}, {140, 35}, false},
      {"an arc in its lines", {20, 30}, {320, 30}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TCSchematicObject wire;
    ASSERT_TRUE(wire.BeginWire(nullptr, c.from, 1.0f));
    ASSERT_TRUE(wire.EndWire(nullptr, c.to, false));
    if (c.arc) {
      const vel::ColorTriple& colours = vel::GetGraphicSettings().colors.wire;
      ASSERT_TRUE(wire.CreateVector({TCLineData::Arc(c.from, 40, 0, 270)}, 80, 80,
                                    colours.normal, colours.selected, colours.highlight));
      ASSERT_EQ(wire.drawingType, TCGraphicObject::kLineOrWire);
    }
    const Point at = wire.GetScreenPosition();
    const Rect area = wire.PrepareDrawAt(at.x, at.y);
    Rect points(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
                std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min());
    for (const TCLineData& line : wire.vectorLines) {
      for (const TCDrawLineData& point : line.points) {
        points.left = std::min(points.left, point.x);
        points.top = std::min(points.top, point.y);
        points.right = std::max(points.right, point.x + 1);
        points.bottom = std::max(points.bottom, point.y + 1);
      }
    }
    ASSERT_LT(points.left, points.right) << "the lines hold points";
    EXPECT_EQ(area, points);
  }
}

// Text objects: what a kept picture paints equals what a new object with
// the same text, zoom and look paints.
class TextPictureKeepingTest : public PageRepaintCullTest {
 protected:
  TCGraphicBitMapVectorObject Label(const std::string& text, float zoom) {
    const vel::ColorTriple& c = vel::GetGraphicSettings().colors.label;
    TCGraphicBitMapVectorObject label;
    label.drawingType = TCGraphicObject::kComponentLabel;
    EXPECT_TRUE(label.CreateText(measure_.get(), text, zoom, c.normal, c.selected, c.highlight));
    return label;
  }
  vel::Bitmap Painted(TCGraphicBitMapVectorObject& label) {
    vel::Bitmap bitmap;
    EXPECT_TRUE(bitmap.Create(200, 80));
    std::unique_ptr<vel::DrawContext> surface = measure_->CreateBitmapContext(bitmap);
    EXPECT_TRUE(label.DrawAt(surface.get(), 4, 4));
    return bitmap;
  }
};

// The oracle of each change is the same change made to a twin that was
// never painted before it, so that it holds no picture.
TEST_F(TextPictureKeepingTest, APictureKeptFollowsTextZoomAndLook) {
  struct Change {
    const char* why;
    void (*apply)(TCGraphicBitMapVectorObject&);
  };
  const Change changes[] = {
      {"text changed in place", [](TCGraphicBitMapVectorObject& o) { o.text = "C8"; }},
      {"zoom changed", [](TCGraphicBitMapVectorObject& o) { o.zoom = 0.5f; }},
      {"selected", [](TCGraphicBitMapVectorObject& o) { o.Select(); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.why);
    TCGraphicBitMapVectorObject kept = Label("R1", 1.0f);
    TCGraphicBitMapVectorObject twin = Label("R1", 1.0f);
    const vel::Bitmap before = Painted(kept);
    EXPECT_TRUE(Painted(kept) == before) << "painted again from the kept picture";
    change.apply(kept);
    change.apply(twin);
    const vel::Bitmap after = Painted(kept);
    EXPECT_TRUE(after == Painted(twin));
    EXPECT_FALSE(after == before);
    // The exact hit test reads the same mask as the twin's.
    for (int32_t x = -2; x < 40; x += 3) {
      for (int32_t y = -2; y < 30; y += 3) {
        const int32_t px = kept.screenPosition.x + x;
        const int32_t py = kept.screenPosition.y + y;
        ASSERT_EQ(kept.HitTest(px, py, true), twin.HitTest(px, py, true)) << x << "," << y;
      }
    }
  }
}

TEST_F(TextPictureKeepingTest, AFontChangeMakesThePictureAgain) {
  TCGraphicBitMapVectorObject kept = Label("R1", 1.0f);
  TCGraphicBitMapVectorObject twin = Label("R1", 1.0f);
  const vel::Bitmap before = Painted(kept);
  vel::FontSettings other = vel::GetFontSettings();
  for (auto& font : other.fonts) {
    font.weight = vel::LogFont::kWeightBold;
    font.italic = 1;
  }
  vel::testing::ScopedFontSettings scoped(other);
  const vel::Bitmap after = Painted(kept);
  EXPECT_FALSE(after == before);
  EXPECT_TRUE(after == Painted(twin));
}

}  // namespace
