/*
 * Pins down the integer geometry of points and rectangles: snapping to a grid, turning about a
 * centre, mirroring, scaling and containment. Most cases sit in tables beside a short reason,
 * which is printed when a row fails. The expected values fix the edges of the arithmetic, namely
 * which way halves and negatives round and what happens past the int32 range. No state is shared
 * between the tests, so they can run in any order.
 */
#include "schematic/records/point_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using vel::Point;
using vel::Rect;

TEST(PointHelpersTest, SnapToGridRoundsWithTruncatingDivision) {
  struct Case {
    int32_t value;
    int32_t grid;
    int32_t snapped;
    const char* why;
  };
  // The rows follow (value + grid / 2) / grid * grid in integer division. Truncation makes the
  // step around zero wider than the others: with grid 10, everything from -14 to 4 snaps to 0. In
  // the last row the rounded value would be 2147483650, so the clamped result is not a multiple of
  // the grid.
  const Case cases[] = {
      {14, 10, 10, "below the half step rounds down"},
      {15, 10, 20, "the half step rounds up"},
      {4, 10, 0, "small positive values go to 0"},
      {5, 10, 10, "positive half step goes up"},
      {-5, 10, 0, "(-5 + 5) / 10 is 0"},
      {-6, 10, 0, "-1 / 10 truncates to 0: negatives lean toward zero"},
      {-14, 10, 0, "-9 / 10 truncates to 0"},
      {-15, 10, -10, "-10 / 10 is exactly -1"},
      {-16, 10, -10, "-11 / 10 truncates to -1"},
      {-25, 10, -20, "-20 / 10 is exactly -2"},
      {-26, 10, -20, "-21 / 10 truncates to -2, not -30"},
      {16, 32, 32, "the page grid's half step"},
      {15, 32, 0, "just below the page grid's half step"},
      {2, 5, 0, "odd grid: 5/2 halves to 2"},
      {3, 5, 5, "odd grid: 3 + 2 reaches the step"},
      {std::numeric_limits<int32_t>::max(), 10, std::numeric_limits<int32_t>::max(),
       "a coordinate at the int32 limit is clamped, not overflowed"},
  };
  for (const Case& c : cases) {
    Point out;
    SnapToGrid(out, c.value, c.value, c.grid);
    EXPECT_EQ(out, Point(c.snapped, c.snapped)) << c.value << " grid " << c.grid << ": " << c.why;
  }
}

TEST(PointHelpersTest, SnapToGridSnapsEachAxisAndGridZeroLeavesThePoint) {
  Point out;
  SnapToGrid(out, 14, 15, 10);
  EXPECT_EQ(out, Point(10, 20));
  // A zero grid cannot be divided by, yet the point must still be written: `out` holds (10, 20)
  // from the call before.
  SnapToGrid(out, 14, -15, 0);
  EXPECT_EQ(out, Point(14, -15));
}

TEST(PointHelpersTest, RotatePointGivesTheTurnedOffsetFromTheCentre) {
  struct Case {
    Point point;
    Point centre;
    double sine;
    double cosine;
    Point expected;
    const char* why;
  };
  const double s45 = std::sin(std::numbers::pi / 4);
  // The last four rows are not the sine and cosine of a real angle. They put x right at or beside
  // a half, where the rounding rule shows.
  const Case cases[] = {
      {{10, 0}, {0, 0}, 1, 0, {0, 10}, "a quarter turn; y grows downward so this is clockwise"},
      {{15, 7}, {5, 7}, 1, 0, {0, 10}, "the centre is subtracted and not added back"},
      {{10, 0}, {0, 0}, 0, -1, {-10, 0}, "a half turn"},
      {{1, 0}, {0, 0}, s45, s45, {1, 1}, "0.7071 rounds up to 1"},
      {{1, 0}, {0, 0}, 0, 0.5, {1, 0}, "+0.5 rounds away from zero"},
      {{1, 0}, {0, 0}, 0, -0.5, {-1, 0}, "-0.5 rounds away from zero"},
      {{1, 0}, {0, 0}, 0, -0.4999, {0, 0}, "just above -0.5 stays 0 despite the wider step"},
      {{1, 0}, {0, 0}, 0, 0.4999, {0, 0}, "just below +0.5 stays 0"},
  };
  for (const Case& c : cases) {
    Point out;
    RotatePoint(out, c.point, c.sine, c.cosine, c.centre);
    EXPECT_EQ(out, c.expected) << c.why;
  }
}

TEST(PointHelpersTest, FourQuarterTurnsReturnToTheStart) {
  // With the library's sine and cosine of 90 degrees the cosine is 6e-17,
  // not 0: the rounding must absorb it on both sides of zero.
  const double sine = std::sin(std::numbers::pi / 2);
  const double cosine = std::cos(std::numbers::pi / 2);
  const Point centres[] = {{0, 0}, {100, -40}, {-7, 3}};
  const Point starts[] = {{10, 0}, {0, -10}, {-3, 7}, {123, 456}, {-1000, -1}, {0, 0}};
  for (const Point& centre : centres) {
    for (const Point& start : starts) {
      Point p = start;
      for (int turn = 0; turn < 4; ++turn) {
        Point offset;
        RotatePoint(offset, p, sine, cosine, centre);
        // The helper answers an offset, so the centre goes back on before the next turn. Start
        // (10, 0) about (100, -40) gives offset (-40, -90) and the point (60, -130).
        p = centre + offset;
        // Four turns the wrong way, or no turn at all, would also end at the start, so the first
        // turn is checked for its direction.
        if (turn == 0) {
          EXPECT_EQ(p, Point(centre.x - (start.y - centre.y), centre.y + (start.x - centre.x)));
        }
      }
      EXPECT_EQ(p, start) << "start " << start.x << "," << start.y;
    }
  }
}

TEST(PointHelpersTest, MirrorAndScale) {
  Point out;
  // The new x is 10 - 3, so the mirror axis lies at half the number passed, here 5.
  MirrorPoint(out, {3, 4}, 10);
  EXPECT_EQ(out, Point(7, 4));
  MirrorPoint(out, {3, 4}, 0);
  EXPECT_EQ(out, Point(-3, 4));
  MirrorPoint(out, {std::numeric_limits<int32_t>::min(), 1}, 10);
  EXPECT_EQ(out, Point(std::numeric_limits<int32_t>::max(), 1)) << "clamped, not overflowed";

  Point p(7, -7);
  ScalePoint(p, 0.5f);
  EXPECT_EQ(p, Point(3, -3)) << "truncation toward zero on both sides";
  p = Point(1000, 3);
  // Converting an out-of-range float to an integer is undefined in C++, so the product has to be
  // clamped before the conversion.
  ScalePoint(p, 1e30f);
  EXPECT_EQ(p, Point(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()));
  EXPECT_EQ(vel::TruncToInt32(std::nan("")), 0);
}

TEST(PointHelpersTest, RectContainsRectExcludesTheRightAndBottomEdges) {
  struct Case {
    Rect inner;
    bool contained;
    const char* why;
  };
  // A corner at 10 is already outside, so a rectangle does not contain its own equal.
  const Rect outer(0, 0, 10, 10);
  const Case cases[] = {
      {{1, 1, 9, 9}, true, "strictly inside"},
      {{0, 0, 9, 9}, true, "left and top edges belong to the rectangle"},
      {{0, 0, 10, 9}, false, "the right edge does not"},
      {{0, 0, 9, 10}, false, "the bottom edge does not"},
      {{2, 2, 5, 11}, false, "sticking out below"},
      {{-1, 2, 5, 5}, false, "sticking out to the left"},
      {{5, 5, 1, 1}, true, "only corners are tested, so an inverted rectangle inside counts"},
  };
  for (const Case& c : cases) EXPECT_EQ(RectContainsRect(outer, c.inner), c.contained) << c.why;
  EXPECT_TRUE(PointEquals({3, 4}, 3, 4));
  EXPECT_FALSE(PointEquals({3, 4}, 4, 3));
}

}  // namespace
