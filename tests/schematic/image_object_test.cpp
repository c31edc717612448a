// Text and bitmap pictures of image objects: their rectangles in every
// orientation, moves with snapping, hit tests down to the mask, and how
// they are made and painted.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/recording_draw_context.h"
#include "schematic/records/bitmap_resources.h"
#include "schematic/records/graphic_bitmap_vector_object.h"
#include "schematic/records/page_repainter.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/support/test_colors.h"

namespace {

using vel::Color;
using vel::Point;
using vel::Rect;
using vel::testing::RecordingRepainter;
using vel::testing::ScopedFontSettings;
using vel::testing::ScopedGraphicSettings;
using vel::testing::ScopedRecordingScreen;
using vel::testing::SlotSizedFonts;
using Object = TCGraphicBitMapVectorObject;

using vel::testing::kPink;
using vel::testing::kRed;
using vel::testing::kWhite;
using vel::testing::Sized;
// Objects in these tests get their colours in the order normal, selected, highlight, as green, red
// and pink, so the ink read back from a page tells which state was painted.
constexpr Color kGreen = Color::Rgb(0, 128, 0);

// A page surface of the given size filled with white.
struct Page {
  // The context member is already attached to the bitmap when this body runs; the bitmap gets its
  // size and its white ground here, before a test paints on it.
  explicit Page(int32_t w = 40, int32_t h = 24) {
    bitmap.Create(w, h);
    vel::PatBlt(bitmap, bitmap.Bounds(), kWhite, vel::RasterOp::PatCopy);
  }
  vel::Bitmap bitmap;
  // Declared after the bitmap because it is constructed from it: members are built in declaration
  // order, so swapping the two would hand over a bitmap whose lifetime has not begun.
  vel::RecordingDrawContext context{bitmap};
  Color At(int32_t x, int32_t y) const { return bitmap.GetPixel(x, y); }
};

// "A B" at zoom 2 in slot-sized fonts: three cells of 4 x 8, the middle
// one a space, so the picture is 12 x 8 with a transparent gap at x 4..7.
Object SpacedLabel(vel::DrawContext& measure) {
  Object o;
  // An EXPECT, since an ASSERT returns without a value and cannot be used in a function that
  // returns an Object. A failure here shows up again in the caller's size and pixel checks.
  EXPECT_TRUE(o.CreateText(&measure, "A B", 2.0f, kGreen, kRed, kPink));
  return o;
}

// Calls CalcRect directly, with no picture and no surface, so that the rectangle arithmetic is
// tested apart from painting. Truncation matters here: 21 x 0.5 must become 10 and 7 x 0.5 must
// become 3, and rounding either up would shift the expected edges by a pixel.
TEST(ImageObjectGeometryTest, RectanglesInAllEightOrientations) {
  ScopedGraphicSettings settings;
  // Zoom 0.5 with odd page values: the record position (21, 41) gives
  // l = 10, b = 20 and the drawing offset (7, 9) gives c = 3, d = 4, all
  // truncated; the grab margin is max(2, trunc(8 x 0.5)) = 4.
  auto make = [](uint8_t type, int16_t kind, uint16_t w, uint16_t h, int rotation, int mirrored) {
    // The size comes from Sized and the placement from the fields set below; CalcRect works from
    // these, so it has to be called after the last of them.
    Object o = Sized(type, kind, w, h);
    o.zoom = 0.5f;
    o.recordPosition = {21, 41};
    o.drawingOffset = {7, 9};
    o.rotation = uint8_t(rotation);
    o.mirrored = uint8_t(mirrored);
    o.CalcRect(100, 100);
    return o.screenRect;
  };
  // Pins and graphs are placed by kind alone: the same band in every
  // orientation (the pin's free end lies at (ax, ay) = (110, 120)).
  struct Fixed {
    uint8_t type;
    int16_t kind;
    uint16_t w, h;
    Rect expected;
    const char* why;
  };
  // Two rows traced. The upward pin starts at y 120 and is 30 high, so its far end is at y 90 and
  // the band runs from 85 to 94 around it. The graph's top left corner is (100 + 3, 100 + 4) =
  // (103, 104): 104 - 4 and 104 + 4 give 100 and 108, and 103 + 200 + 1 gives the right edge 304.
  const Fixed fixed[] = {
      {TCGraphicObject::kPin, 3, 4, 30, {105, 85, 119, 94}, "pointing up: around the top end"},
      {TCGraphicObject::kPin, 4, 4, 30, {105, 145, 119, 154}, "pointing down: around the bottom end"},
      {TCGraphicObject::kPin, 5, 4, 30, {101, 115, 111, 154}, "pointing left: the left end"},
      {TCGraphicObject::kPin, 6, 4, 30, {109, 115, 119, 154}, "pointing right: the right end"},
      {TCGraphicObject::kGraph, 2, 200, 100, {103, 100, 304, 108},
       "a graph: a band of 4 either side of its top edge, one pixel wider"},
  };
  // Four rotations, counted from 1, times two mirror states make the eight orientations, and each
  // must give the same rectangle for a given row.
  for (const Fixed& f : fixed) {
    for (int rotation = 1; rotation <= 4; ++rotation) {
      for (int mirrored = 0; mirrored <= 1; ++mirrored) {
        EXPECT_EQ(make(f.type, f.kind, f.w, f.h, rotation, mirrored), f.expected)
            << f.why << ", rotation " << rotation << " mirrored " << mirrored;
      }
    }
  }
  // Turned components are covered by the turn-table test of the object base.
}

// MoveTo derives two positions from one target. The screen position is the target itself; the page
// position is the target divided by the zoom and then snapped to the grid, so painting follows the
// pointer exactly while the stored position stays on the grid.
TEST(ImageObjectGeometryTest, MovesSnapThePagePositionAndPaintAtTheScreenPosition) {
  ScopedGraphicSettings settings;
  ScopedFontSettings fonts(SlotSizedFonts());
  ScopedRecordingScreen screen;
  struct Case {
    float zoom;
    Point to;
    int32_t symbolEditor;
    Point logical;
    const char* why;
  };
  // In the last row 33 / 0.5 = 66 is halfway between 64 and 68 on the grid of 4 and goes up to 68,
  // and 94 likewise goes up to 96. The same target on the grid of 32 gives 64 and 96, so the x
  // value tells the two grids apart.
  const Case cases[] = {
      {1.0f, {47, 15}, 0, {32, 0}, "zoom 1: 47 and 15 to the nearest multiple of 32"},
      {1.0f, {48, 16}, 0, {64, 32}, "zoom 1: halfway goes up"},
      {0.5f, {33, 47}, 0, {64, 96}, "zoom 0.5: 66 and 94 in page units"},
      {0.5f, {15, 7}, 0, {32, 0}, "zoom 0.5: 30 and 14 in page units"},
      {0.5f, {33, 47}, 1, {68, 96}, "the symbol editor's grid 4"},
  };
  for (const Case& c : cases) {
    vel::RecordingDrawContext page;
    // The picture is made at zoom 2 and keeps that 12 x 8 size although the moves use zoom 1 or
    // 0.5; the rectangle and blit checks below rely on this.
    Object o = SpacedLabel(screen.Screen());
    o.symbolEditor = c.symbolEditor;
    ASSERT_TRUE(o.MoveTo(&page, c.to.x, c.to.y, c.zoom, true)) << c.why;
    EXPECT_EQ(o.logicalPosition, c.logical) << c.why;
    EXPECT_EQ(o.screenPosition, c.to) << c.why << ": the screen position is not snapped";
    // The hit rectangle lies one pixel right of and below the picture: a target of (47, 15) gives
    // (48, 16, 60, 24), while the blits start at (47, 15) itself.
    EXPECT_EQ(o.screenRect, Rect(c.to.x + 1, c.to.y + 1, c.to.x + 13, c.to.y + 9)) << c.why;
    const auto blits = page.CallsOf(vel::DrawCallKind::BitBlt);
    ASSERT_EQ(blits.size(), 2u) << c.why << ": clear the ink's pixels, then fill them";
    for (const auto& blit : blits) {
      // The first four integers of a recorded blit are its destination x and y, then its width and
      // height.
      EXPECT_EQ(Point(int32_t(blit.ints[0]), int32_t(blit.ints[1])), c.to) << c.why;
      EXPECT_EQ(Point(int32_t(blit.ints[2]), int32_t(blit.ints[3])), Point(12, 8)) << c.why;
    }
  }
}

// A grey page background (so that a repainted area shows), the
// slot-sized fonts and a recording screen, for the drag and erase tests.
struct GreyPageSettings {
  // Static, so that the initializer of the settings member can call it before any other member of
  // the struct exists.
  static vel::GraphicSettings Grey() {
    vel::GraphicSettings grey;
    grey.colors.pageBackground = kBackground;
    return grey;
  }
  static constexpr Color kBackground = Color::Rgb(200, 200, 200);
  // Members are set up in this order and undone in reverse, so the screen goes first, then the
  // fonts, then the grey settings.
  ScopedGraphicSettings settings{Grey()};
  ScopedFontSettings fonts{SlotSizedFonts()};
  ScopedRecordingScreen screen;
};

TEST(ImageObjectGeometryTest, DragKeepsThePagePositionAndRepaintsWhatItLeaves) {
  GreyPageSettings grey;
  // The page itself starts white while the configured page colour is grey, so a grey pixel proves
  // that the drag repainted it.
  Page page;
  Object o = SpacedLabel(grey.screen.Screen());
  ASSERT_TRUE(o.MoveTo(&page.context, 1, 1, 2.0f, true));
  const Point placed = o.logicalPosition;
  ASSERT_EQ(page.At(2, 2), kGreen);

  // No page repainter is installed yet, so this first drag has to fill the old place from a plain
  // background the object makes for itself.
  ASSERT_TRUE(o.DragTo(&page.context, 20, 10, 2.0f, true));
  EXPECT_EQ(o.logicalPosition, placed) << "a drag does not change the page position";
  EXPECT_EQ(o.screenPosition, Point(20, 10));
  EXPECT_EQ(o.screenRect, Rect(21, 11, 33, 19));
  EXPECT_EQ(page.At(2, 2), Color::Rgb(200, 200, 200)) << "the old place in plain page colour";
  EXPECT_EQ(page.At(21, 11), kGreen) << "the picture at its new place";
  EXPECT_FALSE(o.Background().IsNull()) << "the plain background made by a drag is kept";

  // Created between the two drags on purpose: from here on the object asks the installed repainter
  // to restore what it leaves, and each request is recorded.
  RecordingRepainter repainter;
  ASSERT_TRUE(o.DragTo(&page.context, 5, 5, 2.0f, true));
  // The requested area is the picture's real place, 12 x 8 at (20, 10), and not the hit rectangle,
  // which starts a pixel further on at (21, 11).
  EXPECT_EQ(repainter.rects, std::vector<Rect>{Rect(20, 10, 32, 18)})
      << "the page repaints the picture's old rectangle";
  // With no surface and drawing switched off the repainter must not be called, so its count stays
  // at the one request of the drag before.
  EXPECT_TRUE(o.DragTo(nullptr, 7, 7, 2.0f, false));
  EXPECT_EQ(o.screenPosition, Point(7, 7)) << "without drawing only the position changes";
  EXPECT_EQ(repainter.rects.size(), 1u);
}

// The page as a page manager repaints it: the area in page colour, then
// every object it lists drawn whole, in list order.
class ListedObjectsRepainter final : public vel::PageRepainter {
 public:
  // The list is declared before the saved pointer and is therefore filled before this object is
  // installed; a repaint request finds it ready.
  explicit ListedObjectsRepainter(std::vector<Object*> listed)
      : objects(std::move(listed)), previous_(vel::InstallPageRepainter(this)) {}
  ~ListedObjectsRepainter() override { vel::InstallPageRepainter(previous_); }
  // A copy's destructor would install the previous repainter a second time, possibly while the
  // original is still meant to be active, so copying is ruled out.
  ListedObjectsRepainter(const ListedObjectsRepainter&) = delete;
  ListedObjectsRepainter& operator=(const ListedObjectsRepainter&) = delete;

  // The fill is limited to the rectangle but the objects are not clipped to it. If the list holds
  // the object being dragged, its Draw is entered from inside its own DragTo.
  void RepaintRect(vel::DrawContext& context, const Rect& rect) override {
    context.FillSolidRect(rect, vel::GetGraphicSettings().colors.pageBackground);
    for (Object* object : objects) object->Draw(&context);
  }

  // Pointers to objects owned by the test, which must outlive the repainter. Public because an
  // erase case replaces the list after installation.
  std::vector<Object*> objects;

 private:
  vel::PageRepainter* previous_;
};

// What an erase or a drag leaves is what drawing the page afresh makes:
// nothing of the object left at its old place, what lay under it back
// exactly. With a page repainter the repaint also draws the dragged object
// itself, which makes its pictures (its kept background too) again while
// the drag is using them; without one the area is put back from the
// object's plain background.
TEST(ImageObjectGeometryTest, WhatAnEraseOrADragLeavesIsWhatAFreshDrawingOfThePageShows) {
  // Each case paints a starting page, lets the object drag or erase itself, then draws a second
  // page from scratch with what is left and compares the two pixel by pixel.
  GreyPageSettings grey;
  ScopedRecordingScreen& screen = grey.screen;
  constexpr Color kBackground = GreyPageSettings::kBackground;
  enum class Kind { kText, kLine };
  enum class Action { kErase, kDrag };
  struct Case {
    Kind kind;
    Action action;
    bool repainter;
    const char* name;
  };
  // Text or line, drag or erase, with or without a repainter: the eight combinations. The cases
  // with a repainter add a second object underneath, so that there is something besides page
  // colour to restore.
  const Case cases[] = {
      {Kind::kText, Action::kDrag, false, "a text dragged on a plain page"},
      {Kind::kText, Action::kErase, false, "a text erased from a plain page"},
      {Kind::kText, Action::kDrag, true, "a text dragged off another"},
      {Kind::kText, Action::kErase, true, "a text erased from over another"},
      {Kind::kLine, Action::kDrag, false, "a line dragged on a plain page"},
      {Kind::kLine, Action::kErase, false, "a line erased from a plain page"},
      {Kind::kLine, Action::kDrag, true, "a line dragged off a text"},
      {Kind::kLine, Action::kErase, true, "a line erased from over a text"},
  };
  constexpr int32_t kWidth = 60;
  constexpr int32_t kHeight = 40;
  // Held by pointer because the page's context is attached to the bitmap beside it; a moved or
  // copied Page would leave its context tied to the old bitmap.
  const auto drawAfresh = [&](const std::vector<Object*>& objects) {
    auto fresh = std::make_unique<Page>(kWidth, kHeight);
    fresh->context.FillSolidRect(fresh->bitmap.Bounds(), kBackground);
    for (Object* object : objects) object->Draw(&fresh->context);
    return fresh;
  };
  for (const Case& c : cases) {
    Object under = SpacedLabel(screen.Screen());
    // Placed without drawing. Its picture covers x 4 to 15 and y 4 to 11, so both the text placed
    // at (8, 6) and the line along y = 8 cross it.
    ASSERT_TRUE(under.MoveTo(nullptr, 4, 4, 2.0f, false)) << c.name;
    Object moved;
    float zoom = 2.0f;
    if (c.kind == Kind::kText) {
      moved = SpacedLabel(screen.Screen());
      ASSERT_TRUE(moved.MoveTo(nullptr, 8, 6, zoom, false)) << c.name;
    } else {
      zoom = 1.0f;
      moved.zoom = zoom;
      ASSERT_TRUE(moved.CreateLine(2, 8, 30, 8, 2, kGreen, kRed, kPink, 4)) << c.name;
    }
    // Without a repainter nothing could put back what lies under the object.
    std::vector<Object*> page = c.repainter ? std::vector<Object*>{&under, &moved} : std::vector<Object*>{&moved};
    // Painted before a repainter is installed, so the starting page comes from plain Draw calls
    // alone.
    const std::unique_ptr<Page> shown = drawAfresh(page);
    int inked = 0;
    for (int32_t y = 0; y < kHeight; ++y) {
      for (int32_t x = 0; x < kWidth; ++x) inked += shown->At(x, y) != kBackground;
    }
    // Two blank pages would also compare equal, so the case first makes sure that something
    // visible was there to remove.
    ASSERT_GT(inked, 0) << c.name << ": the page shows its objects before";
    std::optional<ListedObjectsRepainter> repainter;
    // The repainter takes its own copy of the list. Later changes to the local one do not reach
    // it, which is why the erase branch assigns the shortened list again.
    if (c.repainter) repainter.emplace(page);
    if (c.action == Action::kDrag) {
      // The target is clear of the old place: a text that covered x 8 to 19 now covers x 30 to 41,
      // so the whole old area must be restored.
      ASSERT_TRUE(moved.DragTo(&shown->context, 30, 20, zoom, true)) << c.name;
    } else {
      // The page no longer lists what it erases.
      page.pop_back();
      if (repainter) repainter->objects = page;
      // The moved object is last in either list, so it has just been taken off. Were it still
      // listed, the repaint that Erase asks for would draw it right back.
      ASSERT_TRUE(moved.Erase(&shown->context)) << c.name;
    }
    repainter.reset();
    // After a drag the list still holds the moved object, which draws at its new position; after
    // an erase it is gone, and without a repainter the expected page is plain grey.
    const std::unique_ptr<Page> fresh = drawAfresh(page);
    int differing = 0;
    for (int32_t y = 0; y < kHeight; ++y) {
      for (int32_t x = 0; x < kWidth; ++x) differing += shown->At(x, y) != fresh->At(x, y);
    }
    EXPECT_EQ(differing, 0) << c.name;
  }
}

// An exact test passes two stages: the point must lie in the nudged rectangle, and then the mask
// pixel at the point minus the screen position must not be transparent.
TEST(ImageObjectHitTest, ExactTestReadsTheMaskAtTheScreenPosition) {
  ScopedGraphicSettings settings;
  ScopedFontSettings fonts(SlotSizedFonts());
  ScopedRecordingScreen screen;
  Object o = SpacedLabel(screen.Screen());
  ASSERT_TRUE(o.MoveTo(nullptr, 100, 50, 2.0f, true));
  ASSERT_EQ(o.screenRect, Rect(101, 51, 113, 59));
  struct Case {
    Point at;
    bool exact;
    bool hit;
    const char* why;
  };
  // With the object at (100, 50), the point (102, 52) reads mask pixel (2, 2) in the A, and (105,
  // 52) reads (5, 2) in the gap at x 4 to 7. The point (112, 52) asks for (12, 2), one past the 12
  // pixel wide mask, and still counts as a hit. Left and top edges belong to the rectangle, right
  // and bottom ones do not.
  const Case cases[] = {
      {{102, 52}, true, true, "on the ink of the A"},
      {{105, 52}, true, false, "over the space: a transparent mask pixel"},
      {{105, 52}, false, true, "without the exact flag the rectangle decides"},
      {{110, 57}, true, true, "on the ink of the B"},
      {{112, 52}, true, true,
       "the rectangle is nudged a pixel past the picture: a pixel the mask lacks is not black"},
      {{100, 52}, false, false, "left of the nudged rectangle"},
      {{113, 52}, true, false, "the right edge is outside"},
  };
  for (const Case& c : cases) EXPECT_EQ(o.HitTest(c.at.x, c.at.y, c.exact), c.hit) << c.why;
  EXPECT_TRUE(o.Mask().IsNull()) << "the mask made for the test is not kept";
  // The same point was a hit in the table above, so the refusal can come from this flag alone.
  o.hitTestable = 0;
  EXPECT_FALSE(o.HitTest(102, 52, true)) << "not hit-testable";
}

// Bitmap resources for the tests, by number.
class TestResources final : public vel::BitmapResources {
 public:
  // Puts itself in place of the current resources and remembers them; the destructor restores
  // them, so nested instances have to end in reverse order.
  TestResources() : previous_(vel::InstallBitmapResources(this)) {}
  ~TestResources() override { vel::InstallBitmapResources(previous_); }
  // An unknown number returns false and leaves the caller's picture as it was; this is how the
  // tests provoke a failing load.
  bool Load(int32_t id, vel::Bitmap& picture) const override {
    const auto found = pictures.find(id);
    if (found == pictures.end()) return false;
    picture = found->second;
    return true;
  }
  // Public, since a test fills it after the object has already been installed.
  std::map<int32_t, vel::Bitmap> pictures;

 private:
  const vel::BitmapResources* previous_;
};

// Create comes first because the fill takes its area from the bitmap's bounds.
vel::Bitmap Filled(int32_t w, int32_t h, Color c) {
  vel::Bitmap b;
  b.Create(w, h);
  vel::PatBlt(b, b.Bounds(), c, vel::RasterOp::PatCopy);
  return b;
}

// Pictures 3 x 3: 1 green, 2 its mask with a transparent centre, 3 red, 4 pink.
TestResources& ThreeByThree(TestResources& resources) {
  resources.pictures[1] = Filled(3, 3, kGreen);
  // In a mask white marks the ink and black, the default Color, marks the transparent pixels. One
  // black pixel in the middle makes the smallest hole that still has ink on every side.
  vel::Bitmap mask = Filled(3, 3, kWhite);
  mask.SetPixel(1, 1, Color());
  resources.pictures[2] = mask;
  resources.pictures[3] = Filled(3, 3, kRed);
  resources.pictures[4] = Filled(3, 3, kPink);
  return resources;
}

TEST(ImageObjectHitTest, BitmapMaskHoleIsNoExactHit) {
  ScopedGraphicSettings settings;
  TestResources resources;
  ThreeByThree(resources);
  Object o;
  o.drawingType = TCGraphicObject::kComponentLabel;
  ASSERT_TRUE(o.LoadBitmap(1, 2, 3, 4));
  ASSERT_TRUE(o.MoveTo(nullptr, 10, 10, 1.0f, true));
  ASSERT_EQ(o.screenRect, Rect(11, 11, 14, 14));
  // The mask is indexed from the position (10, 10), not from the rectangle's corner (11, 11), so
  // the corner of the rectangle already reads the centre pixel. Counting from the rectangle would
  // read (0, 0), which has ink.
  EXPECT_FALSE(o.HitTest(11, 11, true)) << "mask pixel (1, 1) is the transparent centre";
  EXPECT_TRUE(o.HitTest(11, 11, false));
  EXPECT_TRUE(o.HitTest(12, 11, true)) << "mask pixel (2, 1) has ink";
}

// The fonts are built so that each slot gives a different picture size, which lets the width and
// height alone reveal the slot that was chosen. For a pin, slot 2 has cells of 6 x 12, and three
// of them make 18 x 12.
TEST(ImageObjectPictureTest, TextPictureSizeAndFontFollowTheDrawingType) {
  ScopedGraphicSettings settings;
  ScopedFontSettings fonts(SlotSizedFonts());
  vel::RecordingDrawContext measure;
  // Slot s draws cells (s + 1) x 2 wide and (s + 1) x 4 high; "abc" is three cells.
  struct Case {
    uint8_t type;
    int16_t kind;
    int16_t fontChoice;
    float zoom;
    uint16_t w, h;
    const char* why;
  };
  const Case cases[] = {
      {TCGraphicObject::kComponentLabel, 1, -1, 1.0f, 6, 4, "a component label: slot 0"},
      {TCGraphicObject::kNoDrawing, 1, -1, 1.0f, 6, 4, "no type yet: becomes a label, slot 0"},
      {TCGraphicObject::kPin, 1, -1, 1.0f, 18, 12, "a pin: slot 2"},
      {TCGraphicObject::kPinLabel, 1, -1, 1.0f, 18, 12, "a pin label: slot 2"},
      {TCGraphicObject::kFreeText, 15, 0, 1.0f, 30, 20, "a free text with choice 0: slot 4"},
      {TCGraphicObject::kFreeText, 15, 2, 1.0f, 30, 20, "choice 2: slot 4"},
      {TCGraphicObject::kFreeText, 15, 3, 1.0f, 12, 8, "choice 3: the added-text slot 1"},
      {TCGraphicObject::kFreeText, 15, -1, 1.0f, 12, 8, "no choice: slot 1"},
      {TCGraphicObject::kGraph, 2, -1, 1.0f, 24, 16, "a graph: slot 3"},
      {TCGraphicObject::kLineOrWire, 13, -1, 1.0f, 6, 4, "any other type: slot 0"},
      {TCGraphicObject::kComponentLabel, 1, -1, 2.0f, 12, 8, "the font is scaled by the zoom"},
      {TCGraphicObject::kComponentLabel, 666, -1, 1.0f, 8, 8,
       "a connection-dot label: a square of the dot size, whatever its text"},
      {TCGraphicObject::kComponentLabel, 666, -1, 0.5f, 4, 4, "zoom 0.5 with dot size 8: 4 x 4"},
  };
  for (const Case& c : cases) {
    Object o;
    o.drawingType = c.type;
    o.objectKind = c.kind;
    o.textFontChoice = c.fontChoice;
    ASSERT_TRUE(o.CreateText(&measure, "abc", c.zoom, kGreen, kRed, kPink)) << c.why;
    EXPECT_EQ(o.width, c.w) << c.why;
    EXPECT_EQ(o.height, c.h) << c.why;
    EXPECT_EQ(o.halfSize, vel::Size(c.w / 2, c.h / 2)) << c.why;
    EXPECT_EQ(o.imageReady, 1) << c.why;
    EXPECT_EQ(o.textImage, 1) << c.why;
    EXPECT_EQ(o.imageKind, TCGraphicObject::kTextImage) << c.why;
    EXPECT_EQ(o.currentColor, kGreen) << c.why;
    // The type is read from the object and not from the table, because CreateText turns an object
    // without a type into a label.
    EXPECT_EQ(o.Background().IsNull(), o.drawingType != TCGraphicObject::kFreeText)
        << c.why << ": with labels hidden on moves only free texts keep a background";
    EXPECT_TRUE(o.Image().IsNull()) << c.why << ": text objects hold no picture between drawings";
  }
  // A fresh object with no type or font choice set falls back to the first font slot.
  EXPECT_EQ(Object().TextFont(), vel::GetFontSettings().fonts[0]);
}

// A dot's picture made by a given question about its font is the one
// CreateText makes after asking the surface: the same font asked (the
// dot's own at the new zoom), the same object, answer and background, at
// every zoom, dot size and choice of backgrounds, and the same refusal
// when the font does not select.
TEST(ImageObjectPictureTest, ADotToldItsFontAnswerIsTheDotCreateTextMakes) {
  struct Case {
    float zoom;
    int32_t dotSize;
    int32_t hideLabelsOnMove;
    bool fontsFail;
    const char* why;
  };
  const Case cases[] = {
      {1.0f, 8, 1, false, "the usual dot"},
      {0.5f, 8, 1, false, "half zoom: a 4 x 4 square"},
      {2.0f, 5, 1, false, "an odd size at zoom 2"},
      {1.0f, 8, 0, false, "labels shown on moves: a background of the square's size"},
      {1.0f, 8, 1, true, "a font that does not select: no picture either way"},
      {1.0f, 4096, 1, false, "a square beyond the largest picture: refused either way"},
  };
  // Two equal dots are made side by side, one by asking a surface and one through the callback,
  // each with its own recording, so that the questions asked can be compared as well as the
  // results.
  for (const Case& c : cases) {
    vel::GraphicSettings chosen;
    chosen.draw.connectionDotSize = c.dotSize;
    chosen.draw.hideLabelsOnMove = c.hideLabelsOnMove;
    ScopedGraphicSettings settings(chosen);
    vel::RecordingDrawContext measure;
    measure.SetFontsFail(c.fontsFail);
    Object asked;
    asked.objectKind = Object::kConnectionDotLabel;
    // Copied before either picture is made; the comparison after the two calls means something
    // because both start from the same state.
    Object told = asked;
    vel::RecordingDrawContext question;
    question.SetFontsFail(c.fontsFail);
    // Save and Restore around the selection leave the surface's own font as it was; the callback
    // answers the question without a lasting effect.
    const auto selects = [&question](const vel::LogFont& font) {
      question.Save();
      const bool selected = question.SelectFont(font);
      question.Restore();
      return selected;
    };
    const bool askedMade = asked.CreateText(&measure, ".", c.zoom, kGreen, kRed, kPink);
    const bool toldMade = told.CreateDotPicture(selects, ".", c.zoom, kGreen, kRed, kPink);
    // Picks out the font selections alone, as text, so that other calls recorded on the two
    // surfaces do not count as a difference.
    const auto fontsAsked = [](const vel::RecordingDrawContext& surface) {
      std::vector<std::string> lines;
      for (const vel::DrawCall& call : surface.CallsOf(vel::DrawCallKind::SelectFont)) {
        lines.push_back(call.ToString());
      }
      return lines;
    };
    EXPECT_EQ(fontsAsked(question), fontsAsked(measure)) << c.why;
    EXPECT_EQ(toldMade, askedMade) << c.why;
    EXPECT_EQ(told, asked) << c.why;
    EXPECT_EQ(told.Background().IsNull(), asked.Background().IsNull()) << c.why;
    EXPECT_EQ(told.Background().bitmap.GetSize(), asked.Background().bitmap.GetSize()) << c.why;
  }
  // Accepts whatever font it is given, so the two refusals below must come from the object's kind
  // and from the empty text.
  const auto anyFontSelects = [](const vel::LogFont&) { return true; };
  Object label;
  const Object before = label;
  EXPECT_FALSE(label.CreateDotPicture(anyFontSelects, ".", 1.0f, kGreen, kRed, kPink)) << "no dot";
  Object dot;
  dot.objectKind = Object::kConnectionDotLabel;
  const Object plainDot = dot;
  EXPECT_FALSE(dot.CreateDotPicture(anyFontSelects, "", 1.0f, kGreen, kRed, kPink)) << "no text";
  EXPECT_EQ(label, before) << "a refusal changes nothing";
  EXPECT_EQ(dot, plainDot) << "a refusal changes nothing";
}

TEST(ImageObjectPictureTest, TextPictureRefusals) {
  ScopedGraphicSettings settings;
  vel::RecordingDrawContext measure;
  Object o;
  // Snapshot for the comparison after the two refused calls: bad arguments have to be turned down
  // before any field is written.
  const Object before = o;
  EXPECT_FALSE(o.CreateText(&measure, "", 1.0f, kGreen, kRed, kPink)) << "an empty text";
  EXPECT_FALSE(o.CreateText(nullptr, "R1", 1.0f, kGreen, kRed, kPink)) << "no surface";
  EXPECT_EQ(o, before) << "a refusal changes nothing";
  measure.SetFontsFail(true);
  // Unlike the two refusals above, this one is checked for the ready flag and not for an unchanged
  // object.
  EXPECT_FALSE(o.CreateText(&measure, "R1", 1.0f, kGreen, kRed, kPink));
  EXPECT_EQ(o.imageReady, 0) << "no font, no picture";

  vel::GraphicSettings shown;
  shown.draw.hideLabelsOnMove = 0;
  // Nested inside the first settings guard, so it takes over for the rest of the test and is
  // undone first.
  ScopedGraphicSettings labelsShown(shown);
  measure.SetFontsFail(false);
  Object label;
  ASSERT_TRUE(label.CreateText(&measure, "R1", 1.0f, kGreen, kRed, kPink));
  EXPECT_EQ(label.Background().bitmap.GetSize(), vel::Size(label.width, label.height))
      << "labels shown on moves get an object-sized background";
}

// At (1, 1) the 12 x 8 picture covers x 1 to 12 and y 1 to 8, which puts the A at x 1 to 4, the
// gap at 5 to 8 and the B at 9 to 12. The pixels read below are chosen from these ranges.
TEST(ImageObjectPictureTest, PaintingThroughTheMaskLeavesTheGapsAlone) {
  ScopedGraphicSettings settings;
  ScopedFontSettings fonts(SlotSizedFonts());
  ScopedRecordingScreen screen;
  Page page;
  // A colour found nowhere else in the test, so that neither the white ground nor an ink can be
  // mistaken for it.
  page.bitmap.SetPixel(6, 3, Color::Rgb(1, 2, 3));  // under the space once drawn at (1, 1)
  Object o = SpacedLabel(screen.Screen());
  ASSERT_TRUE(o.MoveTo(&page.context, 1, 1, 2.0f, true));
  EXPECT_EQ(page.At(1, 1), kGreen) << "the A's ink";
  EXPECT_EQ(page.At(6, 3), Color::Rgb(1, 2, 3)) << "what lies under the space shows through";
  EXPECT_EQ(page.At(9, 8), kGreen) << "the B's ink";
  EXPECT_EQ(page.At(13, 1), kWhite) << "right of the picture";
  EXPECT_EQ(page.At(0, 0), kWhite);
  EXPECT_TRUE(o.Image().IsNull() && o.Mask().IsNull()) << "freed after the drawing";

  struct Look {
    void (*apply)(Object&);
    Color ink;
    const char* why;
  };
  // The steps build on one another and their order matters. The highlight is set while the object
  // is still selected and must win over red; the final Deselect alone must bring back green, with
  // no separate call to end the highlight.
  const Look looks[] = {
      {[](Object& x) { x.Select(); }, kRed, "selected"},
      {[](Object& x) { x.SetHighlight(true); }, kPink, "highlighted"},
      {[](Object& x) { x.Deselect(); }, kGreen, "normal again"},
  };
  for (const Look& look : looks) {
    look.apply(o);
    ASSERT_TRUE(o.Draw(&page.context)) << look.why;
    EXPECT_EQ(page.At(1, 1), look.ink) << look.why;
    EXPECT_EQ(o.currentColor, look.ink) << look.why;
  }
  // Drawn elsewhere in the current, normal colour; the 12 x 8 picture still fits the 40 x 24 page.
  ASSERT_TRUE(o.DrawAt(&page.context, 20, 12));
  EXPECT_EQ(page.At(20, 12), kGreen);
  EXPECT_EQ(o.screenPosition, Point(1, 1)) << "DrawAt does not move the object";

  Object none;
  EXPECT_FALSE(none.Draw(&page.context)) << "no picture";
  EXPECT_FALSE(none.DrawAt(&page.context, 0, 0));
  EXPECT_FALSE(o.Draw(nullptr)) << "no surface";
  // A text's picture is freed after each drawing and made anew for the next on the screen context,
  // so taking the screen away makes the same Draw fail.
  vel::InstallScreenContext(nullptr);
  EXPECT_FALSE(o.Draw(&page.context)) << "without a screen no text picture can be made";
  // Puts the screen back, so that the guard finds at its end what it had installed.
  vel::InstallScreenContext(&screen.Screen());
}

TEST(ImageObjectPictureTest, PrintingDrawsTextAndDotsDirectly) {
  ScopedFontSettings fonts(SlotSizedFonts());
  vel::RecordingDrawContext measure;
  Object label;
  ASSERT_TRUE(label.CreateText(&measure, "R1", 1.0f, kGreen, kRed, kPink));
  Object dot;
  dot.objectKind = Object::kConnectionDotLabel;
  ASSERT_TRUE(dot.CreateText(&measure, "x", 0.5f, kGreen, kRed, kPink));

  // The same two objects are printed under both settings, each time on a fresh recording, so the
  // counts of one below belong to a single pass.
  for (int blackAndWhite = 0; blackAndWhite <= 1; ++blackAndWhite) {
    vel::GraphicSettings print;
    print.colors.blackWhitePrinting = blackAndWhite;
    ScopedGraphicSettings settings(print);
    vel::RecordingDrawContext printer;
    ASSERT_TRUE(label.DrawText(&printer, 30, 40));
    ASSERT_TRUE(dot.DrawText(&printer, 5, 6));
    const auto texts = printer.CallsOf(vel::DrawCallKind::TextOut);
    // One text and, further down, one rectangle: the label must not draw a square and the dot must
    // not print its text "x".
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].ToString(), "TextOut 30 40 \"R1\"");
    const auto colours = printer.CallsOf(vel::DrawCallKind::SetTextColor);
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_EQ(colours[0].color, blackAndWhite ? Color() : kGreen) << "black for black-and-white";
    const auto squares = printer.CallsOf(vel::DrawCallKind::Rectangle);
    ASSERT_EQ(squares.size(), 1u);
    // The side is 8 x 0.5 = 4, so the square at (5, 6) ends at (9, 10).
    EXPECT_EQ(squares[0].ToString(), "Rectangle 5 6 9 10") << "dot size 8 at zoom 0.5";
    const auto brushes = printer.CallsOf(vel::DrawCallKind::SetBrush);
    ASSERT_EQ(brushes.size(), 1u);
    EXPECT_EQ(brushes[0].color, Color()) << "a black square in either mode";
  }
  vel::RecordingDrawContext failing;
  failing.SetFontsFail(true);
  EXPECT_FALSE(label.DrawText(&failing, 0, 0));
  EXPECT_FALSE(label.DrawText(nullptr, 0, 0));
}

// The four ids are the picture, its mask, the selected and the highlighted picture. The first
// three must not be zero; a zero for the fourth makes the selected picture stand in.
TEST(ImageObjectPictureTest, BitmapResourcesAndTheirCopies) {
  ScopedGraphicSettings settings;
  TestResources resources;
  ThreeByThree(resources);
  Object o;
  const Object before = o;
  EXPECT_FALSE(o.LoadBitmap(0, 2, 3, 4)) << "no picture id";
  EXPECT_FALSE(o.LoadBitmap(1, 0, 3, 4)) << "no mask id";
  EXPECT_FALSE(o.LoadBitmap(1, 2, 0, 4)) << "no selected id";
  EXPECT_EQ(o, before);
  // Ids 1 to 3 exist and 99 does not, so this fails on a missing resource and not on an argument,
  // and whatever was loaded by then has to be dropped.
  EXPECT_FALSE(o.LoadBitmap(1, 2, 3, 99)) << "a missing resource";
  EXPECT_TRUE(o.Image().IsNull() && o.Mask().IsNull() && o.SelectedImage().IsNull())
      << "a failed load keeps none of what it loaded";
  EXPECT_EQ(o.imageReady, 0);

  ASSERT_TRUE(o.LoadBitmap(1, 2, 3, 0));
  EXPECT_EQ(o.imageKind, TCGraphicObject::kBitmapResource);
  EXPECT_EQ(o.width, 3);
  // Half of 3 is truncated to 1.
  EXPECT_EQ(o.halfSize, vel::Size(1, 1));
  EXPECT_EQ(o.HighlightImage().bitmap, resources.pictures[3]) << "highlight id 0 takes the selected";

  Page page;
  ASSERT_TRUE(o.MoveTo(&page.context, 2, 2, 1.0f, true));
  EXPECT_EQ(page.At(2, 2), kGreen);
  // The hole at mask pixel (1, 1) falls on page pixel (2 + 1, 2 + 1), where the white ground stays
  // visible.
  EXPECT_EQ(page.At(3, 3), kWhite) << "the mask's transparent centre";
  o.Select();
  ASSERT_TRUE(o.Draw(&page.context));
  EXPECT_EQ(page.At(2, 2), kRed) << "selected: the selected picture";
  EXPECT_FALSE(o.Image().IsNull()) << "resource pictures are kept between drawings";

  Object copy;
  // The source is selected at this point. The copy takes over that choice of picture, which is why
  // it draws red below without a Select of its own.
  copy.CopyFrom(o);
  EXPECT_EQ(copy.imageReady, 1);
  EXPECT_EQ(copy.currentImage, Object::ImageChoice::kSelectedImage);
  EXPECT_EQ(copy.Image().bitmap, o.Image().bitmap);
  EXPECT_EQ(copy.Mask().bitmap, o.Mask().bitmap);
  EXPECT_EQ(copy.SelectedImage().bitmap, o.SelectedImage().bitmap);
  // The copy does not take the source's place at (2, 2): its 3 x 3 rectangle is worked out for the
  // origin and then nudged by one pixel.
  EXPECT_EQ(copy.screenRect, Rect(1, 1, 4, 4)) << "computed at (0, 0)";
  ASSERT_TRUE(copy.DrawAt(&page.context, 10, 10));
  EXPECT_EQ(page.At(10, 10), kRed);
}

// A text object holds no picture between drawings, so there is none to copy. The copy needs the
// text, font and colours to render its own when it is drawn.
TEST(ImageObjectPictureTest, CopiedTextObjectsRenderTheirOwnPicture) {
  ScopedGraphicSettings settings;
  ScopedFontSettings fonts(SlotSizedFonts());
  ScopedRecordingScreen screen;
  Object label = SpacedLabel(screen.Screen());
  Object copy;
  copy.CopyFrom(label);
  EXPECT_EQ(copy.imageReady, 1);
  EXPECT_EQ(copy.width, 12);
  EXPECT_EQ(copy.height, 8);
  Page page;
  ASSERT_TRUE(copy.MoveTo(&page.context, 0, 0, 2.0f, true));
  EXPECT_EQ(page.At(0, 0), kGreen);
  // Drawn at (0, 0), the gap covers page x 4 to 7, so this pixel shows that the copy's mask was
  // made too.
  EXPECT_EQ(page.At(5, 0), kWhite);
}

}  // namespace
