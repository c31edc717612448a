#include "platform/geometry.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

TEST(RectTest, HitTestExcludesRightAndBottomEdges) {
  const Rect r(0, 0, 10, 5);
  EXPECT_TRUE(r.PtInRect({0, 0}));
  EXPECT_TRUE(r.PtInRect({9, 4}));
  EXPECT_FALSE(r.PtInRect({10, 4}));
  EXPECT_FALSE(r.PtInRect({9, 5}));
}

TEST(RectTest, EmptyIntersectionClearsTheResult) {
  Rect r(1, 2, 3, 4);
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
  EXPECT_EQ(r.CenterPoint(), Point(6, 4));
}

}  // namespace
}  // namespace vel
