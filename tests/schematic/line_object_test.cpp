// Line objects: building them from two end points, drawing them
// interactively with held (orthogonal) ends, their geometry summary for the
// connectivity code, and the line count a file may bring.

#include <gtest/gtest.h>

#include <vector>

#include "platform/recording_draw_context.h"
#include "schematic/records/graphic_bitmap_vector_object.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/support/record_bytes.h"
#include "tests/support/test_colors.h"

namespace {

using vel::Color;
using vel::Point;
using vel::Rect;
using vel::testing::RecordingRepainter;
using vel::testing::ScopedGraphicSettings;
using Object = TCGraphicBitMapVectorObject;

constexpr Color kPurple = Color::Rgb(127, 0, 127);
using vel::testing::kPink;
using vel::testing::kRed;

// Only the type and kind are set. The object has no geometry until CreateLine or BeginLine gives
// it some.
Object Wire() {
  Object o;
  o.drawingType = TCGraphicObject::kLineOrWire;
  o.objectKind = Object::kWire;
  return o;
}

std::pair<Point, Point> Ends(const TCLineData& line) { return {line.first, line.second}; }

// Horizontal lines are stored left to right and vertical ones top to bottom, whichever way they
// were given; slanted lines keep their direction. Directions 1 to 4 are the quadrants of a slanted
// line, 5 is horizontal and 6 vertical, with y growing downward.
TEST(LineObjectTest, CreateLineOrdersStraightLinesAndStacksTheirThickness) {
  ScopedGraphicSettings settings;  // grab distance 8: the margin d is 8 at zoom 1
  struct Case {
    Point from, to;
    int32_t count;
    Point position;
    uint16_t w, h;
    int32_t direction;
    uint8_t rotation;
    std::vector<std::pair<Point, Point>> lines;
    Rect rect;  // checked for straight lines only
    const char* why;
  };
  // For a straight line the length is one side of the size and the line count the other. The
  // rectangle adds the margin of 8 across the line but not along it: y 10 with two lines gives 10
  // - 8 = 2 to 10 + 2 + 8 = 20, while x stays 10 to 50.
  const Case cases[] = {
      {{50, 10}, {10, 10}, 2, {10, 10}, 40, 2, 5, 1,
       {{{10, 10}, {50, 10}}, {{10, 11}, {50, 11}}}, {10, 2, 50, 20},
       "right to left turns round; the second line one pixel down"},
      {{5, 40}, {5, 0}, 3, {5, 0}, 3, 40, 6, 2,
       {{{5, 0}, {5, 40}}, {{6, 0}, {6, 40}}, {{7, 0}, {7, 40}}}, {-3, 0, 16, 40},
       "bottom to top turns round; extra lines step right"},
      {{0, 0}, {10, 10}, 2, {0, 0}, 10, 10, 4, 1, {{{0, 0}, {10, 10}}, {{0, 0}, {10, 10}}}, {},
       "below and right: quadrant 4; slanted lines do not step"},
      {{0, 10}, {10, 0}, 1, {0, 10}, 10, 10, 1, 1, {{{0, 10}, {10, 0}}}, {},
       "above and right: quadrant 1"},
      {{10, 10}, {0, 0}, 1, {10, 10}, 10, 10, 2, 1, {{{10, 10}, {0, 0}}}, {},
       "above and left: quadrant 2, kept as given"},
      {{10, 0}, {0, 10}, 1, {10, 0}, 10, 10, 3, 1, {{{10, 0}, {0, 10}}}, {},
       "below and left: quadrant 3"},
      {{7, 7}, {7, 7}, 1, {7, 7}, 0, 1, 5, 1, {{{7, 7}, {7, 7}}}, {7, -1, 7, 16},
       "a point is a horizontal line of no length"},
  };
  for (const Case& c : cases) {
    Object o = Wire();
    ASSERT_TRUE(o.CreateLine(c.from.x, c.from.y, c.to.x, c.to.y, c.count, kPurple, kRed, kPink, 5))
        << c.why;
    EXPECT_EQ(o.screenPosition, c.position) << c.why;
    EXPECT_EQ(o.lineStart, c.lines.front().first) << c.why;
    EXPECT_EQ(o.lineEnd, c.lines.front().second) << c.why;
    EXPECT_EQ(o.width, c.w) << c.why;
    EXPECT_EQ(o.height, c.h) << c.why;
    // Halves are rounded down: a thickness of 3 gives 1.
    EXPECT_EQ(o.halfSize, vel::Size(c.w / 2, c.h / 2)) << c.why;
    EXPECT_EQ(o.lineDirection, c.direction) << c.why;
    EXPECT_EQ(o.rotation, c.rotation) << c.why;
    EXPECT_EQ(o.lineCount, c.count) << c.why;
    // The distance of 5 passed in is stored, yet the rectangles checked below use the margin of 8
    // from the settings.
    EXPECT_EQ(o.grabDistance, 5) << c.why << ": the distance given is kept";
    EXPECT_EQ(o.imageKind, TCGraphicObject::kVectorDrawing) << c.why;
    EXPECT_EQ(o.imageReady, 1) << c.why;
    ASSERT_EQ(o.vectorLines.size(), c.lines.size()) << c.why;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      const TCLineData& line = o.vectorLines[i];
      EXPECT_EQ(Ends(line), c.lines[i]) << c.why << ", line " << i;
      // CreateLine must leave each line rasterised, with no separate call, and the points must run
      // in the same direction as the stored ends.
      ASSERT_FALSE(line.points.empty()) << c.why;
      EXPECT_EQ(Point(line.points.front().x, line.points.front().y), c.lines[i].first) << c.why;
      EXPECT_EQ(Point(line.points.back().x, line.points.back().y), c.lines[i].second) << c.why;
    }
    if (c.direction == 5 || c.direction == 6) {
      EXPECT_EQ(o.screenRect, c.rect) << c.why;
    }
  }
}

TEST(LineObjectTest, LineCountsBeyondWhatALineObjectDrawsAreHeld) {
  Object thick = Wire();
  // The count is held in CreateLine itself, and the height follows the held count, not the 30000
  // asked for.
  ASSERT_TRUE(thick.CreateLine(0, 0, 100, 0, 30000, kPurple, kRed, kPink, 8));
  EXPECT_EQ(thick.lineCount, Object::kMaxLineCount);
  EXPECT_EQ(thick.vectorLines.size(), size_t(Object::kMaxLineCount));
  EXPECT_EQ(thick.height, Object::kMaxLineCount);

  Object none = Wire();
  // True does not mean that there is something to draw: with a count of 0 the call succeeds, and
  // only the later MoveTo fails.
  ASSERT_TRUE(none.CreateLine(0, 0, 100, 0, 0, kPurple, kRed, kPink, 8));
  EXPECT_TRUE(none.vectorLines.empty()) << "a line count of 0 makes no lines";
  EXPECT_FALSE(none.MoveTo(nullptr, 0, 0, 1.0f, true)) << "and there is nothing to move";

  // A damaged count read from a file: a wire is rebuilt from it, one
  // rasterised line per unit, so it is held on load; other objects keep it.
  struct Case {
    uint8_t drawingType;
    int16_t stored;
    int16_t loaded;
    const char* why;
  };
  const Case cases[] = {
      {TCGraphicObject::kLineOrWire, 30000, Object::kMaxLineCount, "far too many lines"},
      {TCGraphicObject::kLineOrWire, 0, 1, "no lines: the wire could not be drawn"},
      {TCGraphicObject::kLineOrWire, -5, 1, "a negative count"},
      {TCGraphicObject::kLineOrWire, 3, 3, "a usable count stays"},
      {TCGraphicObject::kComponentSymbol, 30000, 30000, "not a line object"},
  };
  for (const Case& c : cases) {
    Object stored;
    stored.drawingType = c.drawingType;
    stored.lineCount = c.stored;
    Object loaded;
    // Storing writes the count as it stands; it is while loading that a line or wire gets it held
    // to 1 up to the maximum. The drawing type decides, so it has to be known before the count is
    // judged.
    vel::testing::Load(loaded, vel::testing::Store(stored));
    EXPECT_EQ(loaded.lineCount, c.loaded) << c.why;
  }
  Object damaged = Wire();
  damaged.lineCount = 30000;
  Object rebuilt;
  vel::testing::Load(rebuilt, vel::testing::Store(damaged));
  // Each line of this length has 4001 points, so 30000 of them would mean about 120 million points
  // to rasterise.
  ASSERT_TRUE(rebuilt.CreateLine(0, 0, 4000, 0, rebuilt.lineCount, kPurple, kRed, kPink, 8));
  EXPECT_EQ(rebuilt.vectorLines.size(), size_t(Object::kMaxLineCount))
      << "rebuilding the loaded wire makes 32 lines, not 30000";
}

TEST(LineObjectTest, SetLineAtTakesTheIndexAsSixteenBits) {
  Object o;
  EXPECT_TRUE(o.SetLineAt(0, 0, 3, 0, 2));
  ASSERT_EQ(o.vectorLines.size(), 3u) << "the array grows to the index";
  EXPECT_EQ(o.vectorLines[2].points.size(), 4u) << "and the line is rasterised";
  // The index is cut to a signed 16-bit value before use: 65537 - 65536 = 1, and 40000 - 65536 =
  // -25536. The negative one must be refused before the array is touched, which the unchanged size
  // confirms.
  EXPECT_TRUE(o.SetLineAt(0, 0, 1, 0, 65536 + 1)) << "65537 is index 1 in 16 bits";
  EXPECT_EQ(o.vectorLines[1].second, Point(1, 0));
  EXPECT_FALSE(o.SetLineAt(0, 0, 1, 0, 40000)) << "a negative 16-bit index is refused";
  EXPECT_EQ(o.vectorLines.size(), 3u);
}

TEST(LineObjectTest, SlantedWireIsHitNearItsLine) {
  ScopedGraphicSettings settings;
  Object o = Wire();
  ASSERT_TRUE(o.CreateLine(0, 0, 20, 10, 1, kPurple, kRed, kPink, 8));
  ASSERT_TRUE(o.MoveTo(nullptr, 0, 0, 1.0f, false));  // computes the rectangle and the line equation
  // Right and bottom lie one past the last pixel, so the end point (20, 10) is still inside.
  EXPECT_EQ(o.screenRect, Rect(0, 0, 21, 11));
  EXPECT_FLOAT_EQ(o.slope, 0.5f);
  EXPECT_FLOAT_EQ(o.intercept, 0.0f);
  struct Case {
    Point at;
    bool hit;
    const char* why;
  };
  // The slope is 10 / 20 = 0.5, so at x 18 the line is at y 9 and a click at y 1 is exactly 8
  // away, which still counts. At (19, 0) the line is over 9 below, and going across it is met only
  // at x 0, so neither distance is within 8.
  const Case cases[] = {
      {{10, 5}, true, "on the line"},
      {{18, 1}, true, "8 above the line at x 18: the grab distance"},
      {{19, 0}, false, "9 above it, and far from it across"},
      {{10, 12}, false, "outside the rectangle"},
  };
  for (const Case& c : cases) EXPECT_EQ(o.HitTest(c.at.x, c.at.y, true), c.hit) << c.why;
}

TEST(LineObjectTest, WireInfoStretchesStraightWiresAlongThemselves) {
  ScopedGraphicSettings settings;
  struct Case {
    float zoom;
    Point from, to;
    Rect rect;
    int32_t direction;
    const char* why;
  };
  // In the first case the wire's own rectangle reaches 8 to each side, y 12 to 29. Half the grab
  // distance, 4, comes off each side and is added at each end: y 16 to 25 and x 6 to 54.
  const Case cases[] = {
      {1.0f, {10, 20}, {50, 20}, {6, 16, 54, 25}, 5,
       "horizontal at zoom 1, grab 8: 4 longer each way, 4 thinner each side"},
      {0.5f, {20, 10}, {20, 50}, {18, 8, 23, 52}, 6, "vertical at zoom 0.5: by trunc(8 x 0.5) / 2 = 2"},
      {1.0f, {0, 0}, {10, 10}, {0, 0, 11, 11}, 4,
       "a slanted wire keeps its rectangle, both end pixels inside"},
  };
  for (const Case& c : cases) {
    Object o = Wire();
    // The zoom is set before CreateLine and the same value is passed to MoveTo, so that both steps
    // work with one scale.
    o.zoom = c.zoom;
    ASSERT_TRUE(o.CreateLine(c.from.x, c.from.y, c.to.x, c.to.y, 1, kPurple, kRed, kPink, 8));
    ASSERT_TRUE(o.MoveTo(nullptr, o.screenPosition.x, o.screenPosition.y, c.zoom, false));
    const TCWireInfo& info = o.GetWireInfo();
    // The record belongs to the object and is returned by reference; it must be copied if it is to
    // outlive the object.
    EXPECT_EQ(&info, &o.HeldWireInfo()) << c.why;
    EXPECT_EQ(info.rect, c.rect) << c.why;
    EXPECT_EQ(info.firstPoint, c.from) << c.why;
    EXPECT_EQ(info.secondPoint, c.to) << c.why;
    EXPECT_EQ(info.direction, c.direction) << c.why;
  }
}

// With the hold on, the larger distance decides the axis and the other coordinate is taken from
// the start. From (40, 40) to (10, 42) it is 30 against 2, so the end becomes (10, 40); only then
// is the line put in left-to-right order.
TEST(LineObjectTest, EndLineHoldsTheEndToTheNearerAxis) {
  ScopedGraphicSettings settings;
  struct Case {
    Point start, end;
    bool orthogonal;
    Point lineStart, lineEnd;
    int32_t direction;
    const char* why;
  };
  const Case cases[] = {
      {{0, 0}, {30, 4}, true, {0, 0}, {30, 0}, 5, "mostly across: held horizontal"},
      {{0, 0}, {4, 30}, true, {0, 0}, {0, 30}, 6, "mostly down: held vertical"},
      {{0, 0}, {5, -5}, true, {0, 0}, {5, 0}, 5, "a tie is held horizontal"},
      {{0, 0}, {30, 4}, false, {0, 0}, {30, 4}, 4, "not held: slanted"},
      {{40, 40}, {10, 42}, true, {10, 40}, {40, 40}, 5, "held leftward, then turned round"},
  };
  for (const Case& c : cases) {
    Object o = Wire();
    ASSERT_TRUE(o.BeginLine(nullptr, c.start.x, c.start.y, kPurple, kRed, kPink, 1, 8)) << c.why;
    // The drag cannot be left out: a begun line has no points until it is first stretched, and
    // EndLine refuses it in that state.
    ASSERT_TRUE(o.DragLineEnd(nullptr, c.end.x, c.end.y)) << c.why;
    ASSERT_TRUE(o.EndLine(nullptr, c.end.x, c.end.y, c.orthogonal)) << c.why;
    EXPECT_EQ(o.lineStart, c.lineStart) << c.why;
    EXPECT_EQ(o.lineEnd, c.lineEnd) << c.why;
    EXPECT_EQ(o.lineDirection, c.direction) << c.why;
    ASSERT_EQ(o.vectorLines.size(), 1u) << c.why;
    EXPECT_EQ(Ends(o.vectorLines[0]), std::make_pair(c.lineStart, c.lineEnd)) << c.why;
  }
}

TEST(LineObjectTest, DrawingALineStretchesItAndRepaintsWhatItLeaves) {
  ScopedGraphicSettings settings;
  vel::RecordingDrawContext page;
  RecordingRepainter repainter;
  Object o = Wire();
  EXPECT_FALSE(o.EndLine(&page, 5, 5, false)) << "no line begun";
  EXPECT_FALSE(o.BeginLine(&page, 10, 10, kPurple, kRed, kPink, 0, 8)) << "a count of 0";

  ASSERT_TRUE(o.BeginLine(&page, 10, 10, kPurple, kRed, kPink, 2, 8));
  EXPECT_EQ(o.selected, 1) << "the line being drawn is selected";
  EXPECT_EQ(o.currentColor, kRed);
  ASSERT_EQ(o.vectorLines.size(), 2u);
  EXPECT_EQ(o.vectorLines[1].first, Point(11, 11)) << "line i starts at (x + i, y + i)";
  EXPECT_FALSE(o.EndLine(&page, 40, 10, false)) << "not yet stretched: no points";

  ASSERT_TRUE(o.DragLineEnd(&page, 40, 20));
  EXPECT_EQ(o.lineEnd, Point(40, 20));
  EXPECT_EQ(Ends(o.vectorLines[0]), std::make_pair(Point(10, 10), Point(40, 20)));
  // While being drawn, line i is shifted by i in both x and y at both ends. This differs from the
  // finished wire, whose second line lies straight below the first.
  EXPECT_EQ(Ends(o.vectorLines[1]), std::make_pair(Point(11, 11), Point(41, 21)));
  EXPECT_TRUE(repainter.rects.empty()) << "nothing was drawn before the first stretch";
  const auto pixels = page.CallsOf(vel::DrawCallKind::SetPixel);
  // 30 steps across give 31 points for each of the two lines.
  ASSERT_EQ(pixels.size(), 2u * 31u) << "every point of both lines";
  for (const auto& pixel : pixels) EXPECT_EQ(pixel.color, kRed);

  ASSERT_TRUE(o.DragLineEnd(&page, 40, 10));
  // The area covers both shifted lines as they were before this drag: the second ended at (41,
  // 21), and right and bottom lie one past that.
  EXPECT_EQ(repainter.rects, std::vector<Rect>{Rect(10, 10, 42, 22)})
      << "the stretched lines' old area is repainted";

  // The recorded calls are cleared so that the pixel count at the end covers EndLine alone.
  page.ClearCalls();
  // The end is given at y 12 but held to the start's y 10, as 30 across outweighs 2 down.
  ASSERT_TRUE(o.EndLine(&page, 40, 12, true));
  EXPECT_EQ(repainter.rects.back(), Rect(10, 10, 42, 12)) << "and the rubber line's area at the end";
  EXPECT_EQ(o.lineDirection, 5);
  EXPECT_EQ(o.lineStart, Point(10, 10));
  EXPECT_EQ(o.lineEnd, Point(40, 10));
  EXPECT_EQ(o.height, 2) << "two lines thick";
  EXPECT_EQ(o.logicalPosition, Point(0, 0)) << "placed, and snapped to the page grid";
  EXPECT_EQ(page.CallsOf(vel::DrawCallKind::SetPixel).size(), 2u * 31u)
      << "the ended line is painted";
}

}  // namespace
