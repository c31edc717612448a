// A wire segment ended on a wire repaints only the area its passes
// changed (the segment, wires joined, cut or made, dots shown or hidden
// anywhere on the page). Oracle: after every end, the view's pixels equal
// those of repainting the whole view.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/font_settings.h"
#include "foundation/scope_exit.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "platform/bitmap.h"
#include "platform/qt/qt_draw_context.h"
#include "schematic/page_drawing.h"
#include "schematic/page_edit_router.h"
#include "schematic/rect_buckets.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/tracked_rect.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/schematic_page_view.h"
#include "schematic/wire_connectivity.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/schematic/whole_page_dots.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::Point;
using vel::Rect;

// A view whose surface is a picture of real pixels, kept between drawings
// as a window's would be.
class PixelPageView final : public SchematicPageView, public vel::SchematicPageCanvas {
 public:
  explicit PixelPageView(vel::QtDrawContext& measure) : measure_(measure) {
    screen.Create(kWidth, kHeight);
  }
  bool HasWindow() const override { return true; }
  vel::DrawContext* BeginDrawing() override {
    surfaces_.push_back(measure_.CreateBitmapContext(screen));
    return surfaces_.back().get();
  }
  void EndDrawing(vel::DrawContext* context) override {
    std::erase_if(surfaces_, [&](const auto& s) { return s.get() == context; });
  }
  Rect GetClipBox() const override { return {0, 0, kWidth, kHeight}; }
  Point GetViewportOrigin() const override { return {}; }
  int32_t GetEditingMode() const override { return mode; }
  void SetEditingMode(int32_t newMode) override { mode = newMode; }
  void SetCursor(Cursor) override {}
  void ShowTip(Point, std::string_view) override {}
  void HideTip() override {}

  static constexpr int32_t kWidth = 480;
  static constexpr int32_t kHeight = 360;
  vel::Bitmap screen;
  int32_t mode = 0;

 private:
  vel::QtDrawContext& measure_;
  std::vector<std::unique_ptr<vel::DrawContext>> surfaces_;
};

class WireEndRepaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    previousScreen_ = vel::InstallScreenContext(measure_.get());
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    vel::SetGraphicSettings(settings);
    page_.SetZoom(1.0f);
    page_.SetView(&view_);
    page_.SetPageCanvas(&view_);
    FillPage();
  }
  void TearDown() override { vel::InstallScreenContext(previousScreen_); }

  // Rows of short wires over and beyond the view, and a few parts, on an
  // empty page, their dots shown.
  void FillPage() { FillPage(page_); }
  static void FillPage(TCSchematicManager& page) {
    for (int i = 0; i < 60; ++i) {
      const int32_t x = 20 + (i % 6) * 96;
      const int32_t y = 20 + (i / 6) * 48;
      page.AddWire(nullptr, x, y, x + 64, y);
    }
    const TCSchematicObjectData record =
        vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
    for (const Point at : {Point(300, 200), Point(420, 40)}) {
      const int32_t index = page.AddObjectCopy(record);
      ASSERT_GE(index, 0);
      page.GetObjectAt(size_t(index)).DrawWithParts(nullptr, at.x, at.y, false);
    }
    page.MarkWireEnds();
    page.Redraw();
  }

  // The view after the end, then the whole view repainted: equal pixels.
  void ExpectWholeRepaintChangesNothing() {
    const vel::Bitmap shown = view_.screen;
    page_.Redraw();
    ASSERT_TRUE(shown == view_.screen);
  }

  // The first of the page's two-pin parts (the object count when none).
  size_t FirstPart() const {
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      if (!page_.GetObjectAt(i).IsWire() && page_.GetObjectAt(i).GetPinCount() == 2) return i;
    }
    return page_.GetObjectCount();
  }

  // How many wire ends at `at` show a dot.
  int DotsAt(Point at) {
    int dots = 0;
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      const TCSchematicObject& wire = page_.GetObjectAt(i);
      if (!wire.IsWire()) continue;
      if (wire.lineStart == at) dots += wire.record.LabelAt(0).visible != 0 ? 1 : 0;
      if (wire.lineEnd == at) dots += wire.record.LabelAt(1).visible != 0 ? 1 : 0;
    }
    return dots;
  }

  void ExpectDotsOfAWholePagePass() { vel::testing::ExpectDotsOfAWholePagePass(page_); }

  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings graphics_;
  vel::testing::ScopedFontSettings fonts_;
  vel::testing::ScopedPageDrawSettings drawSettings_;
  std::unique_ptr<vel::QtDrawContext> measure_ = vel::QtDrawContext::ForMeasuring();
  vel::DrawContext* previousScreen_ = nullptr;
  vel::testing::ScopedBuiltinFixture builtins_{vel::testing::BuiltinDrawings::Started};
  PixelPageView view_{*measure_};
  TCSchematicManager page_;
};

TEST_F(WireEndRepaintTest, EndsOnWiresLeaveThePixelsOfAWholeRepaint) {
  // Straight down from a wire to the middle of the one below (joined with
  // the chain, the wire below cut), across rows, and one out of view.
  struct Segment {
    Point from, to;
  };
  const Segment segments[] = {
      {{52, 20}, {52, 68}},     {{52, 68}, {52, 116}},  {{148, 116}, {148, 164}},
      {{244, 20}, {244, 260}},  {{340, 260}, {340, 308}}, {{532, 404}, {532, 452}},
      {{436, 308}, {436, 356}}, {{20, 164}, {84, 164}},
  };
  for (const Segment& s : segments) {
    SCOPED_TRACE(testing::Message() << s.from.x << "," << s.from.y << " to " << s.to.x << ","
                                    << s.to.y);
    page_.BeginWireSegment(0, s.from.x, s.from.y);
    EXPECT_EQ(page_.EndWireSegment(0, s.to.x, s.to.y), 7);
    ExpectWholeRepaintChangesNothing();
  }
}

// Objects read into the page (as a file's page is read) keep the dots they
// were stored with; a wire stored without dots, far from the segment, gets
// them at the next segment end anywhere on the page, and its corner of the
// view is repainted.
TEST_F(WireEndRepaintTest, DotsChangedAwayFromTheSegmentAreRepainted) {
  vel::MemoryStream stored;
  {
    // A page that never gave its wire dots.
    TCSchematicManager other;
    other.SetZoom(1.0f);
    ASSERT_NE(other.AddWire(nullptr, 404, 284, 468, 284), nullptr);
    vel::Archive ar(stored, vel::Archive::Mode::Store);
    other.SerializeObjects(ar);
  }
  vel::MemoryStream file(stored.Bytes());
  vel::Archive ar(file, vel::Archive::Mode::Load);
  page_.SerializeObjects(ar);
  const size_t far = page_.GetObjectCount() - 1;
  ASSERT_TRUE(page_.GetObjectAt(far).IsWire());
  ASSERT_FALSE(page_.GetObjectAt(far).EndMarkersUpToDate(true, true));
  page_.Redraw();
  page_.BeginWireSegment(0, 52, 20);
  EXPECT_EQ(page_.EndWireSegment(0, 52, 68), 7);
  EXPECT_TRUE(page_.GetObjectAt(far).EndMarkersUpToDate(true, true))
      << "the pass showed the dots of its free ends";
  ExpectWholeRepaintChangesNothing();
}

// After every end the dots are asked again only near what the end changed
// (after the first end, which finds them not yet known). At the end each
// wire's dots equal those a pass over the whole page gives, worked out
// again on a copy of the page. The ends meet wire middles (T-junctions,
// the wire below cut), chain corners, free ends and a resistor's pin.
TEST_F(WireEndRepaintTest, DotsGivenNearEachEndEqualThoseOfAWholePagePass) {
  std::vector<Point> pins;
  for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
    const TCSchematicObject& object = page_.GetObjectAt(i);
    if (!object.IsWire() && object.GetPinCount() == 2) {
      pins.push_back(vel::RectCentre(object.GetPinRect(0)));
    }
  }
  ASSERT_EQ(pins.size(), 2u);
  struct Segment {
    Point from, to;
  };
  const Segment segments[] = {
      {{52, 20}, {52, 68}},    {{52, 68}, {52, 116}},   {{148, 116}, {148, 164}},
      {{244, 20}, {244, 260}}, {{20, 164}, {84, 164}},  {{340, 260}, {340, 308}},
      {{pins[0].x, pins[0].y + 48}, pins[0]},           {{436, 308}, {436, 356}},
  };
  size_t wholePagePasses = 0;
  for (size_t s = 0; s < std::size(segments); ++s) {
    const Segment& segment = segments[s];
    SCOPED_TRACE(testing::Message() << segment.from.x << "," << segment.from.y << " to "
                                    << segment.to.x << "," << segment.to.y);
    page_.BeginWireSegment(0, segment.from.x, segment.from.y);
    EXPECT_EQ(page_.EndWireSegment(0, segment.to.x, segment.to.y), 7);
    if (s == 0) wholePagePasses = page_.GetWholePageDotPassCount();
    EXPECT_EQ(page_.GetWholePageDotPassCount(), wholePagePasses);
    ExpectWholeRepaintChangesNothing();
  }

  ExpectDotsOfAWholePagePass();
}

// A property edit rebuilds a part in place (as a component or pin edit
// does) and moves its pin away from where two wire ends met it: the next
// segment end, far from the part, takes their dots away without walking
// the whole page, and shows it.
TEST_F(WireEndRepaintTest, DotsWhereAPropertyEditMovedAPinAwayChangeAtAFarSegmentEnd) {
  page_.BeginWireSegment(0, 52, 20);
  ASSERT_EQ(page_.EndWireSegment(0, 52, 68), 7);  // the dots known from here
  const size_t part = FirstPart();
  ASSERT_LT(part, page_.GetObjectCount());
  const Point pin = vel::RectCentre(page_.GetObjectAt(part).GetPinRect(0));
  // A corner of two wire ends on the pin.
  page_.BeginWireSegment(0, pin.x - 64, pin.y);
  ASSERT_EQ(page_.EndWireSegment(0, pin.x, pin.y), 7);
  page_.BeginWireSegment(0, pin.x, pin.y + 64);
  ASSERT_EQ(page_.EndWireSegment(0, pin.x, pin.y), 7);
  ASSERT_EQ(DotsAt(pin), 2) << "the pin gives the corner its dots";

  TCSchematicObjectData turned = page_.GetObjectAt(part).record;
  turned.rotation = 2;
  ASSERT_TRUE(page_.RefreshObjectAt(int32_t(part), turned));
  ASSERT_NE(vel::RectCentre(page_.GetObjectAt(part).GetPinRect(0)), pin);
  page_.Redraw();  // as the document does after an edit

  const size_t wholePagePasses = page_.GetWholePageDotPassCount();
  page_.BeginWireSegment(0, 436, 308);
  EXPECT_EQ(page_.EndWireSegment(0, 436, 356), 7);
  EXPECT_EQ(page_.GetWholePageDotPassCount(), wholePagePasses);
  EXPECT_EQ(DotsAt(pin), 0) << "two wire ends alone meet without a dot";
  ExpectWholeRepaintChangesNothing();
  ExpectDotsOfAWholePagePass();
}

// A property edit rebuilds a part in place and moves its pin onto or away
// from a corner of two wire ends: the corner's dots change at once, with
// no further edit and without walking the whole page, and the view shows
// them (and the part where it now lies) as a whole repaint does.
TEST_F(WireEndRepaintTest, DotsWhereAPropertyEditMovedAPinChangeAtOnce) {
  struct Case {
    const char* name;
    bool turnedBefore;  // else turned by the edit
    int dotsBefore;
    int dotsAfter;
  };
  const Case cases[] = {
      {"pin moved away from the corner", false, 2, 0},
      {"pin moved onto the corner", true, 0, 2},
  };
  constexpr uint8_t kTurned = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page_.DeleteAllObjects();
    ASSERT_NO_FATAL_FAILURE(FillPage());
    const size_t part = FirstPart();
    ASSERT_LT(part, page_.GetObjectCount());
    // The corner lies where the upright part has its first pin.
    const Point corner = vel::RectCentre(page_.GetObjectAt(part).GetPinRect(0));
    TCSchematicObjectData record = page_.GetObjectAt(part).record;
    const uint8_t upright = record.rotation;
    ASSERT_NE(upright, kTurned);
    if (c.turnedBefore) {
      record.rotation = kTurned;
      ASSERT_TRUE(page_.RefreshObjectAt(int32_t(part), record));
    }
    ASSERT_NE(page_.AddWire(nullptr, corner.x - 64, corner.y, corner.x, corner.y), nullptr);
    ASSERT_NE(page_.AddWire(nullptr, corner.x, corner.y + 64, corner.x, corner.y), nullptr);
    page_.MarkWireEnds();  // the dots known from here
    page_.Redraw();
    ASSERT_EQ(DotsAt(corner), c.dotsBefore);

    const size_t wholePagePasses = page_.GetWholePageDotPassCount();
    record.rotation = c.turnedBefore ? upright : kTurned;
    ASSERT_TRUE(page_.RefreshObjectAt(int32_t(part), record));
    EXPECT_EQ(vel::RectCentre(page_.GetObjectAt(part).GetPinRect(0)) == corner, c.turnedBefore);
    EXPECT_EQ(page_.GetWholePageDotPassCount(), wholePagePasses);
    EXPECT_EQ(DotsAt(corner), c.dotsAfter);
    ExpectWholeRepaintChangesNothing();
    ExpectDotsOfAWholePagePass();
  }
}

// The wires of two pages alike, wire by wire: line, name, named flag and
// the dots at both ends.
void ExpectSameWires(const TCSchematicManager& a, const TCSchematicManager& b) {
  ASSERT_EQ(a.GetObjectCount(), b.GetObjectCount());
  for (size_t i = 0; i < a.GetObjectCount(); ++i) {
    const TCSchematicObject& x = a.GetObjectAt(i);
    const TCSchematicObject& y = b.GetObjectAt(i);
    ASSERT_EQ(x.IsWire(), y.IsWire()) << "object " << i;
    if (!x.IsWire()) continue;
    EXPECT_EQ(x.lineStart, y.lineStart) << "wire " << i;
    EXPECT_EQ(x.lineEnd, y.lineEnd) << "wire " << i;
    EXPECT_EQ(x.GetLabelText(3), y.GetLabelText(3)) << "wire " << i;
    EXPECT_EQ(x.namedWire, y.namedWire) << "wire " << i;
    for (size_t end = 0; end < 2; ++end) {
      EXPECT_EQ(x.record.LabelAt(end).visible, y.record.LabelAt(end).visible)
          << "wire " << i << " end " << end;
    }
  }
}

// Draws the chain of wire segments through `path` on both pages: on
// `indexed` its hit index asked (so filed) before each end, on `walked` a
// geometry change noted before each of its clicks, after the other page's
// index was asked, so that its passes never find the index current and
// walk every wire. The wires alike after every end; the walked page's
// passes never answered through the index.
void EndSegmentsOnBothPages(TCSchematicManager& indexed, TCSchematicManager& walked,
                            const std::vector<Point>& path) {
  indexed.BeginWireSegment(0, path[0].x, path[0].y);
  vel::NoteDrawnGeometryChanged();
  walked.BeginWireSegment(0, path[0].x, path[0].y);
  for (size_t s = 1; s < path.size(); ++s) {
    SCOPED_TRACE(testing::Message() << "to " << path[s].x << "," << path[s].y);
    indexed.HitCandidatesAt(path[s]);
    const int32_t mode = indexed.EndWireSegment(0, path[s].x, path[s].y);
    vel::NoteDrawnGeometryChanged();
    ASSERT_EQ(walked.EndWireSegment(0, path[s].x, path[s].y), mode);
    ASSERT_NO_FATAL_FAILURE(ExpectSameWires(indexed, walked));
    if (mode == 7) {
      // Ended on a wire: the chain goes on from there.
      indexed.BeginWireSegment(0, path[s].x, path[s].y);
      vel::NoteDrawnGeometryChanged();
      walked.BeginWireSegment(0, path[s].x, path[s].y);
    }
  }
  EXPECT_EQ(walked.GetWireScansThroughHitIndexCount(), 0u);
}

// Two pages shown in views of their own at one zoom.
struct TwoPages {
  explicit TwoPages(vel::QtDrawContext& measure, float zoom)
      : indexedView(measure), walkedView(measure) {
    for (auto [page, view] : {std::pair(&indexed, &indexedView), std::pair(&walked, &walkedView)}) {
      page->SetZoom(zoom);
      page->SetView(view);
      page->SetPageCanvas(view);
    }
  }
  PixelPageView indexedView, walkedView;
  TCSchematicManager indexed, walked;
};

// The join and split passes of a wire end find the wires near it through
// the hit index, filed before the end with what the end changed since
// offered too; the areas asked reach as far as a wire rectangle does at
// the page's zoom. Oracle: the same ends on a second page whose passes
// walk every wire. The ends join chains, cut wires below, cross wires,
// overlap a wire along its line, meet a part's pin and continue from
// where the last one ended.
TEST_F(WireEndRepaintTest, WiresFoundThroughTheHitIndexAreThoseOfAWalkOverEveryWire) {
  for (const float zoom : {0.5f, 1.0f, 1.5f, 2.0f}) {
    SCOPED_TRACE(testing::Message() << "zoom " << zoom);
    TwoPages pages(*measure_, zoom);
    ASSERT_NO_FATAL_FAILURE(FillPage(pages.indexed));
    ASSERT_NO_FATAL_FAILURE(FillPage(pages.walked));
    Point pin;
    for (size_t i = 0; i < pages.indexed.GetObjectCount(); ++i) {
      const TCSchematicObject& object = pages.indexed.GetObjectAt(i);
      if (!object.IsWire() && object.GetPinCount() == 2) {
        pin = vel::RectCentre(object.GetPinRect(1));
      }
    }
    const std::vector<Point> path = {
        {52, 20},   {52, 68},   {52, 116},  {148, 116}, {148, 164}, {244, 164}, {244, 20},
        {244, 260}, {340, 260}, {340, 308}, {20, 308},  {84, 308},  {84, 404},  {532, 404},
        {532, 452}, {436, 452}, {436, 356}, {100, 356}, {100, 20},  {pin.x, 20}, pin,
        {pin.x + 96, pin.y},    {pin.x + 96, 452},      {30, 452},  {30, 164},  {200, 164},
    };
    const size_t scans = pages.indexed.GetWireScansThroughHitIndexCount();
    ASSERT_NO_FATAL_FAILURE(EndSegmentsOnBothPages(pages.indexed, pages.walked, path));
    // Two passes (joins and splits) at least for every end but a few.
    EXPECT_GE(pages.indexed.GetWireScansThroughHitIndexCount() - scans, path.size());
  }
}

// Wires a stored page may hold: fewer than two end pins, or pins away
// from the wire's ends.
struct StoredWireCase {
  const char* name;
  size_t pinsKept;
  int32_t pinShift;  // the pins kept moved down by this much
  int32_t end;       // the stored wire runs from x = 130 to here
};
const StoredWireCase kStoredWireCases[] = {{"no pins", 0, 0, 200},
                                           {"one pin", 1, 0, 200},
                                           {"pins off the ends", 2, 40, 200},
                                           {"no length and no pins", 0, 0, 130}};

// The stored objects of a page at `zoom` holding the wire 130,100 to
// c.end,100 as `c` leaves it, then the wires `more`.
void StoreWireAsLeft(const StoredWireCase& c, float zoom,
                     const std::vector<std::pair<Point, Point>>& more, std::vector<uint8_t>& bytes) {
  TCSchematicManager source;
  source.SetZoom(zoom);
  source.AddWire(nullptr, 130, 100, c.end, 100);
  TCSchematicObject& wire = source.GetObjectAt(0);
  ASSERT_GE(wire.pinObjects.size(), c.pinsKept);
  wire.pinObjects.resize(c.pinsKept);
  for (TCSchematicPinObject& pin : wire.pinObjects) {
    pin.screenPosition.y += c.pinShift;
    pin.screenRect.OffsetRect(0, c.pinShift);
  }
  for (const auto& [from, to] : more) source.AddWire(nullptr, from.x, from.y, to.x, to.y);
  vel::MemoryStream stored;
  {
    vel::Archive ar(stored, vel::Archive::Mode::Store);
    source.SerializeObjects(ar);
  }
  bytes = stored.Bytes();
}

// `page` holding the objects `stored`, then drawn in its view.
void ReadStored(TCSchematicManager& page, const std::vector<uint8_t>& stored) {
  vel::MemoryStream file(stored);
  vel::Archive ar(file, vel::Archive::Mode::Load);
  page.SerializeObjects(ar);
  page.Redraw();
}

// A stored page may hold a wire with fewer than two end pins, or pins
// away from its ends: then nothing the hit index files for it covers the
// strip its wire rectangle reaches past its ends, and a segment ended in
// that strip must still join it. Read back from our own format, the wire
// 130,100-200,100 is joined by a segment from 40,100 to 123,100 exactly as
// a walk over every wire joins it.
TEST_F(WireEndRepaintTest, WiresWithoutPinsAtTheirEndsAreFoundThroughTheHitIndex) {
  for (const StoredWireCase& c : kStoredWireCases) {
    // At 1.125 the scaled grab margin is odd: a wire rectangle then
    // reaches one pixel further across than the margin asked around it.
    for (const float zoom : {1.0f, 1.125f, 2.0f}) {
      SCOPED_TRACE(testing::Message() << c.name << ", zoom " << zoom);
      std::vector<uint8_t> stored;
      ASSERT_NO_FATAL_FAILURE(StoreWireAsLeft(c, zoom, {}, stored));
      TwoPages pages(*measure_, zoom);
      for (TCSchematicManager* page : {&pages.indexed, &pages.walked}) ReadStored(*page, stored);
      ASSERT_EQ(pages.indexed.GetObjectCount(), 1u);
      const size_t scans = pages.indexed.GetWireScansThroughHitIndexCount();
      ASSERT_NO_FATAL_FAILURE(
          EndSegmentsOnBothPages(pages.indexed, pages.walked, {{40, 100}, {123, 100}}));
      EXPECT_GT(pages.indexed.GetWireScansThroughHitIndexCount(), scans);
      // A wire of no length: the pages agree (the walk meets it through its
      // wire rectangle, a grab margin round its point).
      if (c.end == 130) continue;
      // Joined into one wire, as the walk joins it (the next segment,
      // not yet stretched, follows it).
      const TCSchematicObject& joined = pages.walked.GetObjectAt(0);
      EXPECT_EQ(joined.lineStart, Point(40, 100));
      EXPECT_EQ(joined.lineEnd, Point(200, 100));
    }
  }
}


// A wire as the page holds it: its line and its pins' rectangles.
struct LaidWire {
  Point from, to;
  std::vector<Rect> pins;
  bool operator==(const LaidWire&) const = default;
};
LaidWire LaidAs(const TCSchematicObject& wire) {
  LaidWire laid{wire.lineStart, wire.lineEnd, {}};
  for (size_t p = 0; p < wire.GetPinCount(); ++p) laid.pins.push_back(wire.GetPinRect(p));
  return laid;
}
bool HoldsWireLaidAs(TCSchematicManager& page, const LaidWire& laid) {
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    if (page.GetObjectAt(i).IsWire() && LaidAs(page.GetObjectAt(i)) == laid) return true;
  }
  return false;
}

// The same stored wires, and beyond one end, along the wire's line, a
// stored wire ending at a corner. A segment from a wire above ends on
// that corner: the corner's dots (two wire ends, and the strip of the
// stored wire that only its wire rectangle reaches) are those a pass over
// the whole page gives, worked out again on a copy of the page read from
// its stored objects. The corner lies where its end square just meets the
// stored wire's rectangle, the furthest anything of that wire reaches and
// where nothing else it files may cover the strip (on the near side of a
// wire without end pins, at each zoom), or a pixel further, where nothing
// of it reaches. Both lie off the stored wire's rectangle: no pass cuts
// it and lays it again with end pins, and the wires at the corner stay as
// laid. (Read back, a wire with two pins has them placed on its ends
// again: that case shows a wire whose pins do cover the strip.)
TEST_F(WireEndRepaintTest, DotsNearStoredWiresWithoutPinsAtTheirEndsEqualThoseOfAWholePagePass) {
  for (const StoredWireCase& c : kStoredWireCases) {
    for (const float zoom : {1.0f, 1.125f, 2.0f}) {
      // The stored wire's rectangle, and how far an end square reaches
      // either side of its end, as this zoom gives them.
      std::vector<uint8_t> alone;
      ASSERT_NO_FATAL_FAILURE(StoreWireAsLeft(c, zoom, {}, alone));
      TCSchematicManager alonePage;
      alonePage.SetZoom(zoom);
      ReadStored(alonePage, alone);
      const Rect reached = alonePage.GetObjectAt(0).WireRect();
      const TCSchematicObject* probe = alonePage.AddWire(nullptr, 0, 300, 60, 300);
      ASSERT_NE(probe, nullptr);
      const Rect square = vel::WireEndRect(*probe, 1);
      const int32_t reachLeft = 60 - square.left;
      const int32_t reachRight = square.right - 1 - 60;
      for (const int32_t side : {-1, 1}) {
        const int32_t touching =
            side < 0 ? reached.left - reachRight : reached.right - 1 + reachLeft;
        for (const int32_t past : {0, 1}) {
          const int32_t x = touching + side * past;
          SCOPED_TRACE(testing::Message() << c.name << ", zoom " << zoom << ", corner at x " << x);
          std::vector<uint8_t> stored;
          // Beyond the end, a wire ending at x; above, the wire the
          // segments begin on.
          ASSERT_NO_FATAL_FAILURE(StoreWireAsLeft(
              c, zoom,
              {{Point(x + side * 60, 100), Point(x, 100)}, {Point(20, 40), Point(400, 40)}},
              stored));
          PixelPageView view(*measure_);
          TCSchematicManager page;
          page.SetZoom(zoom);
          page.SetView(&view);
          page.SetPageCanvas(&view);
          ReadStored(page, stored);
          const LaidWire storedWire = LaidAs(page.GetObjectAt(0));
          const LaidWire beyond = LaidAs(page.GetObjectAt(1));
          const TCSchematicObject& corner = page.GetObjectAt(1);
          const Rect cornerSquare =
              vel::WireEndRect(corner, corner.lineEnd == Point(x, 100) ? 1 : 0);
          ASSERT_EQ(vel::RectsShareAPixel(cornerSquare, page.GetObjectAt(0).WireRect()),
                    past == 0);
          // A segment far away: the dots known from here.
          page.BeginWireSegment(0, 380, 100);
          ASSERT_EQ(page.EndWireSegment(0, 380, 40), 7);
          const size_t wholePagePasses = page.GetWholePageDotPassCount();
          page.BeginWireSegment(0, x, 40);
          ASSERT_EQ(page.EndWireSegment(0, x, 100), 7);
          EXPECT_EQ(page.GetWholePageDotPassCount(), wholePagePasses);
          EXPECT_TRUE(HoldsWireLaidAs(page, storedWire)) << "the stored wire as laid";
          EXPECT_TRUE(HoldsWireLaidAs(page, beyond)) << "the wire beyond it as laid";
          ASSERT_NO_FATAL_FAILURE(vel::testing::ExpectDotsOfAWholePagePass(page));
        }
      }
    }
  }
}

// A part dropped on a wire, placed or pasted, cuts it and gives the dots
// at its pins; then the next copy floats. A placed copy is made from the
// dropped part's record and its built-in entry, and cannot be made once
// that entry has gone from the built-in table; a pasted copy comes from
// the clipboard, and cannot be made once the clipboard is empty. Either
// way the view shows the dropped part, the cut wire and any copy floating
// on exactly as a whole repaint of the page does, with the pointer still.
TEST_F(WireEndRepaintTest, APartDroppedOnAWireIsShownWhetherOrNotTheNextCopyCanBeMade) {
  constexpr int32_t kWireY = 330;
  struct Case {
    const char* name;
    bool pasted;  // else placed
    bool nextCopyPossible;
    int32_t mode;  // after the drop
  };
  const Case cases[] = {{"placed, the next copy floats", false, true, 4},
                        {"placed, no copy can be made", false, false, 0},
                        {"pasted, the next copy floats", true, true, 5},
                        {"pasted, no copy can be made", true, false, 0}};
  const auto countWires = [this] {
    size_t n = 0;
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) n += page_.GetObjectAt(i).IsWire() ? 1 : 0;
    return n;
  };
  // The document's repeated paste: the clipboard's selection floats on.
  TCSchematicManager clip;
  vel::PageEditHooks hooks;
  hooks.pasteAgain = [&](TCSchematicManager& page, int32_t x, int32_t y) {
    return clip.PasteIntoPage(&page, x, y, "");
  };
  vel::GraphicSettings settings = vel::GetGraphicSettings();
  settings.draw.repeatPasting = 1;
  vel::SetGraphicSettings(settings);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page_.DeleteAllObjects();
    ASSERT_NO_FATAL_FAILURE(FillPage());
    ASSERT_NE(page_.AddWire(nullptr, 20, kWireY, 460, kWireY), nullptr);
    page_.MarkWireEnds();
    page_.Redraw();
    const Point grab(240, 250);
    if (c.pasted) {
      clip.DeleteAllObjects();
      ASSERT_GE(
          clip.AddObjectCopy(vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R5")), 0);
      clip.SelectAll();
      ASSERT_TRUE(hooks.pasteAgain(page_, grab.x, grab.y));
    } else {
      ASSERT_TRUE(
          page_.InsertNewObject(grab.x, grab.y, vel::testing::kResistorEntry, 0, nullptr));
    }
    const TCSchematicObject& floating = page_.GetObjectAt(page_.GetObjectCount() - 1);
    const Point pin0 = vel::RectCentre(floating.GetPinRect(0));
    const Point pin1 = vel::RectCentre(floating.GetPinRect(1));
    ASSERT_EQ(pin0.y, pin1.y) << "a level resistor";
    const Point drop(grab.x, grab.y + kWireY - pin0.y);
    page_.Redraw();
    const size_t wires = countWires();
    std::vector<TCSchematicObjectData>& table = GetVelmoranthDataBase().builtinTable;
    const vel::ScopeExit restoreTable([&table, whole = table] { table = whole; });
    if (!c.nextCopyPossible) {
      if (c.pasted) {
        clip.DeleteAllObjects();
      } else {
        table.resize(size_t(vel::testing::kResistorEntry));
      }
    }
    vel::PageEditRouter router(hooks);
    router.AddManager(&page_);
    router.SetMode(c.pasted ? 5 : 4);
    router.MouseMove(0, 0, drop.x, drop.y);
    router.ButtonDown(0, TCSchematicManager::kLeftButton, drop.x, drop.y);
    EXPECT_EQ(router.GetMode(), c.mode);
    EXPECT_EQ(countWires(), wires + 1) << "the wire below cut";
    ExpectWholeRepaintChangesNothing();
    if (c.mode == 4) page_.CancelPlacement();
    if (c.mode == 5) page_.CancelPaste();
  }
}

}  // namespace
