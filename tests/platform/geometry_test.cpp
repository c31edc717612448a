/*
 * Pins the edge rules of Rect with hand-worked values. Sizes and corners clamp to the int32_t
 * range instead of wrapping, and the set operations write into the rectangle they are called on.
 */
#include "platform/geometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace vel {
namespace {

TEST(RectTest, SizesPastTheCoordinateRangeSaturate) {
  const Rect whole(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  EXPECT_EQ(whole.Width(), INT32_MAX);
  EXPECT_EQ(whole.Height(), INT32_MAX);
  // The two edges sum to -1, and halving that toward zero gives 0; rounding down would give -1.
  EXPECT_EQ(whole.CenterPoint(), Point(0, 0));
  EXPECT_EQ(Rect(INT32_MAX, 0, INT32_MIN, 0).Width(), INT32_MIN);
  EXPECT_EQ(Rect(Point(INT32_MAX - 5, INT32_MIN + 1), Size(40, -30)), Rect(INT32_MAX - 5, INT32_MIN + 1, INT32_MAX, INT32_MIN));
  EXPECT_EQ(Rect(Point(10, 20), Size(5, 6)), Rect(10, 20, 15, 26));
}

TEST(RectTest, HitTestExcludesRightAndBottomEdges) {
  const Rect r(0, 0, 10, 5);
  EXPECT_TRUE(r.PtInRect({0, 0}));
  EXPECT_TRUE(r.PtInRect({9, 4}));
  EXPECT_FALSE(r.PtInRect({10, 4}));
  EXPECT_FALSE(r.PtInRect({9, 5}));
}

TEST(RectTest, EmptyIntersectionClearsTheResult) {
  Rect r(1, 2, 3, 4);
  // These touch at x = 5 but share no area, because a right edge is exclusive.
  EXPECT_FALSE(r.IntersectRect(Rect(0, 0, 5, 5), Rect(5, 0, 9, 5)));
  EXPECT_TRUE(r.IsRectNull());
  EXPECT_TRUE(r.IntersectRect(Rect(0, 0, 5, 5), Rect(3, 3, 9, 9)));
  EXPECT_EQ(r, Rect(3, 3, 5, 5));
}

TEST(RectTest, UnionIgnoresEmptyOperands) {
  Rect r;
  EXPECT_TRUE(r.UnionRect(Rect(0, 0, 0, 0), Rect(2, 2, 4, 4)));
  EXPECT_EQ(r, Rect(2, 2, 4, 4));
  EXPECT_TRUE(r.UnionRect(Rect(0, 0, 1, 1), Rect(2, 2, 4, 4)));
  EXPECT_EQ(r, Rect(0, 0, 4, 4));
}

TEST(RectTest, NormalizeSwapsReversedCorners) {
  Rect r(10, 8, 2, 1);
  EXPECT_TRUE(r.IsRectEmpty());
  r.NormalizeRect();
  EXPECT_EQ(r, Rect(2, 1, 10, 8));
  EXPECT_EQ(r.Width(), 8);
  // Vertically (1 + 8) / 2 is 4.5, which becomes 4.
  EXPECT_EQ(r.CenterPoint(), Point(6, 4));
}

}  // namespace
}  // namespace vel
