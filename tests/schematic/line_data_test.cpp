/*
 * Checks the record that holds a straight line or an arc together with the pixels it covers. The
 * geometry (end points, radius, angles, sweep) and the points list are separate state: Rasterise
 * turns the first into the second, so points are stale after a field is set by hand until it runs
 * again. Scaling and loading rasterise on their own, and the stored form leaves the points out.
 * Rasterise answers 0 for a line, the degrees drawn for an arc, and a negative step count for a
 * line it refuses. The later tests cover clipping, merging traces by their shown counts and
 * searching the points.
 */
#include "schematic/records/line_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "tests/support/record_bytes.h"

namespace {

using vel::Point;
using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

// Colours are dropped, so the comparisons below look at positions alone.
std::vector<Point> PointsOf(const TCLineData& line) {
  std::vector<Point> result;
  for (const TCDrawLineData& p : line.points) result.emplace_back(p.x, p.y);
  return result;
}

// Points whose x and y both equal the given values, for merge cases.
std::vector<TCDrawLineData> Trace(std::initializer_list<int32_t> values) {
  std::vector<TCDrawLineData> result;
  for (int32_t v : values) result.push_back({vel::Color(), v, v});
  return result;
}

// The x values are enough for the merge cases, since Trace gives each point equal x and y. Default
// points added as spare room show up here as 0.
std::vector<int32_t> Xs(const TCLineData& line) {
  std::vector<int32_t> result;
  for (const TCDrawLineData& p : line.points) result.push_back(p.x);
  return result;
}

TEST(LineDataTest, ConstructedAsTheDrawingsExpect) {
  const TCLineData line;
  EXPECT_EQ(line.kind, 0);
  EXPECT_EQ(line.startAngle, 0);
  EXPECT_EQ(line.endAngle, 0);
  EXPECT_EQ(line.radius, 1);
  EXPECT_EQ(line.scale, 1.0f);
  EXPECT_EQ(line.firstShown, 0);
  EXPECT_EQ(line.shownCount, 0);
  EXPECT_TRUE(line.points.empty());
}

TEST(LineDataTest, LineRasterisesToTheCountingWalk) {
  TCLineData line = TCLineData::Line({0, 0}, {10, 3});
  EXPECT_EQ(line.Rasterise(), 0);
  // Worked by hand: the y counter passes 10 after rounds 3, 6 and 10.
  const std::vector<Point> expected = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1},
                                       {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 3}};
  EXPECT_EQ(PointsOf(line), expected);
}

// The number of steps is the larger of the two axis distances, and a line has one point more than
// it has steps. From (0, 0) to (-7, 100) that is 100 steps and 101 points; equal ends give 0 steps
// and a single point.
TEST(LineDataTest, EveryLineHasStepsPlusOneConnectedPointsFromStartToEnd) {
  struct Case {
    Point from;
    Point to;
    const char* why;
  };
  const Case cases[] = {
      {{10, 3}, {0, 0}, "walks backwards"},
      {{0, 0}, {3, 3}, "diagonal"},
      {{-5, 7}, {-5, -20}, "vertical, negative coordinates"},
      {{4, 4}, {4, 4}, "a single point"},
      {{0, 0}, {-7, 100}, "steep, x falling"},
      {{0, 0}, {4095, 1}, "the longest line accepted"},
  };
  for (const Case& c : cases) {
    TCLineData line = TCLineData::Line(c.from, c.to);
    ASSERT_EQ(line.Rasterise(), 0) << c.why;
    const int steps = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
    const std::vector<Point> points = PointsOf(line);
    ASSERT_EQ(points.size(), size_t(steps + 1)) << c.why;
    EXPECT_EQ(points.front(), c.from) << c.why;
    EXPECT_EQ(points.back(), c.to) << c.why;
    for (size_t i = 1; i < points.size(); ++i) {
      ASSERT_LE(std::abs(points[i].x - points[i - 1].x), 1) << c.why;
      ASSERT_LE(std::abs(points[i].y - points[i - 1].y), 1) << c.why;
    }
  }
}

TEST(LineDataTest, LineOfMoreThan4095StepsIsRefusedAndKeepsItsPoints) {
  TCLineData line = TCLineData::Line({0, 0}, {2, 0});
  line.Rasterise();
  // 4096 steps is one over the limit. The answer is the step count negated, and the three points
  // of the earlier walk survive, so the length must be checked before the old points are dropped.
  line.second = {4096, 5};
  EXPECT_EQ(line.Rasterise(), -4096);
  EXPECT_EQ(PointsOf(line), (std::vector<Point>{{0, 0}, {1, 0}, {2, 0}}));

  // The span is 4,000,000,000, more than the 2,147,483,647 an int32 can hold. It has to be worked
  // out in a wider type and then limited, or the overflow could turn a refusal into an accepted
  // line.
  line.second = {0, -2000000000};
  line.first = {0, 2000000000};
  EXPECT_EQ(line.Rasterise(), -std::numeric_limits<int32_t>::max())
      << "a span beyond int32 still answers a negative step count";
}

TEST(LineDataTest, ArcTakesItsSweepFromTheAnglesAndSkipsRepeatedPixels) {
  // Radius 3 about (10, 20): x falls from 3 to 2 after 0 degrees, to 1 after
  // 48.2, to 0 after 70.5; y rises to 1 at 19.5 and to 2 at 41.8.
  TCLineData arc = TCLineData::Arc({10, 20}, 3, 0, 90);
  EXPECT_EQ(arc.Rasterise(), 90);
  EXPECT_EQ(arc.Sweep(), 90) << "a zero sweep is replaced by end - start";
  // The 90 degrees, 0 to 89, shrink to six points because neighbouring degrees often fall on the
  // same pixel. x is already 12 at 1 degree, as 3 * cos(1) is just under 3 and is cut to 2; y
  // reaches 21 at 20 degrees and 22 at 42.
  const std::vector<Point> expected = {{13, 20}, {12, 20}, {12, 21}, {12, 22}, {11, 22}, {10, 22}};
  EXPECT_EQ(PointsOf(arc), expected);
  // Arcs are walked one after another: a longer walk just before leaves
  // nothing behind in this arc's points.
  TCLineData wide = TCLineData::Arc({0, 0}, 100, 0, 360);
  wide.Rasterise();
  ASSERT_GT(wide.points.size(), expected.size());
  EXPECT_EQ(arc.Rasterise(), 90);
  EXPECT_EQ(PointsOf(arc), expected) << "rasterised again after a full circle";
}

// Whatever the start angle, each degree's point is the centre plus the
// radius along that degree (the drawings' own degree divisor), truncated:
// angles near and far from a whole turn, negative and beyond two turns.
TEST(LineDataTest, ArcPointsFollowEachDegreeAtAnyStartAngle) {
  // The expected values need the same divisor as the code under test. Where a product lies close
  // to a whole number, truncation turns a tiny difference in the angle into a whole pixel.
  constexpr double kDegreesPerRadian = 57.29577951308;
  for (const int32_t start : {-100000, -1080, -721, -720, -719, -45, 0, 359, 1000, 1079, 1080, 1081, 7201}) {
    for (const int32_t radius : {7, 250, 4000}) {
      TCLineData arc = TCLineData::Arc({-30, 40}, radius, start, start + 360);
      ASSERT_EQ(arc.Rasterise(), 360);
      std::vector<Point> expected;
      for (int32_t degree = start; degree < start + 360; ++degree) {
        const double angle = double(degree) / kDegreesPerRadian;
        // The offset is truncated before the centre is added. Truncating the sum would differ for
        // a negative centre: with centre -30 and offset 6.9 this gives -30 + 6 = -24, while -23.1
        // would be cut to -23.
        const Point point(-30 + int32_t(std::trunc(std::cos(angle) * radius)),
                          40 + int32_t(std::trunc(std::sin(angle) * radius)));
        // Only a repeat directly after the same pixel is skipped; a pixel met again later in the
        // turn would be kept.
        if (expected.empty() || expected.back() != point) expected.push_back(point);
      }
      EXPECT_EQ(PointsOf(arc), expected) << "start " << start << ", radius " << radius;
    }
  }
}

TEST(LineDataTest, ArcSweepIsAbsoluteAndCappedAtAFullTurn) {
  struct Case {
    int32_t start;
    int32_t end;
    int32_t sweep;
    int32_t answered;
    Point firstPoint;
    const char* why;
  };
  const Case cases[] = {
      {0, 90, 0, 90, {100, 0}, "sweep from the angles"},
      {90, 0, 0, 90, {0, 100}, "a negative sweep draws forward from the start angle"},
      {0, 0, 400, 360, {100, 0}, "a stored sweep above 360 is capped"},
      {0, 0, -30, 30, {100, 0}, "a negative stored sweep counts by its size"},
  };
  for (const Case& c : cases) {
    TCLineData arc = TCLineData::Arc({0, 0}, 100, c.start, c.end);
    // A sweep of 0 means none is stored, so the angles decide: from 90 to 0 gives |0 - 90| = 90.
    // Any other value wins over the angles by its size, up to 360.
    arc.SetSweep(c.sweep);
    EXPECT_EQ(arc.Rasterise(), c.answered) << c.why;
    ASSERT_FALSE(arc.points.empty());
    EXPECT_LE(arc.points.size(), size_t(c.answered)) << c.why;
    EXPECT_EQ(PointsOf(arc).front(), c.firstPoint) << c.why;
  }
  TCLineData quarter = TCLineData::Arc({0, 0}, 100, 0, 90);
  quarter.Rasterise();
  // At 89 degrees 100 * cos is 1.7 and 100 * sin is 99.98, cut to 1 and 99. The end angle itself
  // is not drawn.
  EXPECT_EQ(PointsOf(quarter).back(), Point(1, 99)) << "the last angle drawn is 89";
}

TEST(LineDataTest, MirroringAnArcSwapsAndReflectsItsAngles) {
  struct Case {
    int32_t start;
    int32_t end;
    int32_t mirroredStart;
    int32_t mirroredEnd;
    const char* why;
  };
  const Case cases[] = {
      {0, 90, 90, -180, "0 is not above 0, so it becomes -180; the ends swap"},
      {0, 360, -180, 180, "equal angles after mirroring become a full turn"},
      {30, 60, 120, 150, "positive angles become 180 - a"},
      {-90, -30, -150, -90, "others become -a - 180"},
  };
  for (const Case& c : cases) {
    TCLineData arc = TCLineData::Arc({5, 0}, 10, c.start, c.end);
    // x becomes the argument minus x, so 5 turns into 20 - 5 = 15. Each angle is converted first
    // and the two then change places: 30 and 60 become 150 and 120, stored as 120 to 150. The swap
    // keeps the arc running forward from its start angle.
    arc.Mirror(20);
    EXPECT_EQ(arc.startAngle, c.mirroredStart) << c.why;
    EXPECT_EQ(arc.endAngle, c.mirroredEnd) << c.why;
    EXPECT_EQ(arc.first, Point(15, 0)) << "the centre is mirrored about the axis";
  }
  // The stored sweep is kept, so the mirrored quarter still draws from 90.
  TCLineData arc = TCLineData::Arc({0, 0}, 100, 0, 90);
  // The stored sweep matters here. After mirroring, the angles are 90 and -180, and without a
  // stored sweep Rasterise would take |-180 - 90| = 270 degrees instead of the quarter.
  arc.SetSweep(90);
  arc.Mirror(0);
  EXPECT_EQ(arc.Rasterise(), 90);
  EXPECT_EQ(PointsOf(arc).front(), Point(0, 100));
  EXPECT_EQ(PointsOf(arc).back(), Point(-99, 1));

  TCLineData line = TCLineData::Line({1, 2}, {3, 4});
  line.Mirror(10);
  EXPECT_EQ(line.first, Point(9, 2));
  EXPECT_EQ(line.second, Point(7, 4));
}

TEST(LineDataTest, ScaleRotateAndAngleShifts) {
  TCLineData line = TCLineData::Line({10, 21}, {30, -41});
  line.Scale(0.5f);
  // 21 * 0.5 = 10.5 becomes 10 and -41 * 0.5 = -20.5 becomes -20. The scaled line runs 10 across
  // and 30 up, hence the 31 points below.
  EXPECT_EQ(line.first, Point(5, 10));
  EXPECT_EQ(line.second, Point(15, -20)) << "truncated toward zero";
  EXPECT_EQ(line.points.size(), 31u) << "scaling rasterises again";
  EXPECT_EQ(line.scale, 1.0f) << "the stored scale is not the applied factor";

  TCLineData arc = TCLineData::Arc({10, 10}, 7, 0, 90);
  arc.second.x = 99;
  arc.Scale(2.0f);
  EXPECT_EQ(arc.first, Point(20, 20));
  EXPECT_EQ(arc.radius, 14);
  EXPECT_EQ(arc.second.x, 99) << "an arc's second point is not scaled";
  EXPECT_EQ(arc.Sweep(), 90);

  TCLineData turned = TCLineData::Line({15, 5}, {5, 15});
  // The last two arguments act as sine and cosine, here a quarter turn. The result is relative to
  // the pivot, which is not added back: (15, 5) lies (10, 0) from the pivot and turns into (0,
  // 10), not (5, 15). A caller that wants page coordinates must add the pivot itself.
  turned.Rotate({5, 5}, 1.0, 0.0);
  EXPECT_EQ(turned.first, Point(0, 10));
  EXPECT_EQ(turned.second, Point(-10, 0));
  TCLineData turnedArc = TCLineData::Arc({15, 5}, 3, 0, 90);
  turnedArc.second = {1, 2};
  turnedArc.Rotate({5, 5}, 1.0, 0.0);
  EXPECT_EQ(turnedArc.first, Point(0, 10));
  EXPECT_EQ(turnedArc.second, Point(1, 2)) << "an arc keeps its second point";

  // The angles are still 0 and 90 at this point: Rotate moves an arc's centre but leaves its
  // angles, so turning an arc takes both calls.
  turnedArc.AddToAngles(90);
  EXPECT_EQ(turnedArc.startAngle, 90);
  EXPECT_EQ(turnedArc.endAngle, 180);
}

TEST(LineDataTest, FileFormIsGeometryOnly) {
  TCLineData arc = TCLineData::Arc({5, 6}, 9, 10, 100);
  arc.scale = 2.0f;
  arc.second = {7, -8};
  arc.firstShown = 3;
  arc.shownCount = 4;
  // The order is kind, scale, first point, second point, radius, start angle, end angle. Neither
  // the sweep nor the points nor the shown indices are written, so a loaded record has to rebuild
  // or reset them.
  const Bytes expected =
      ByteBuilder().I32(1).F32(2.0f).Pt(5, 6).Pt(7, -8).I32(9).I32(10).I32(100).bytes();
  EXPECT_EQ(Store(arc), expected);

  TCLineData loaded;
  Load(loaded, expected);
  EXPECT_EQ(loaded.Sweep(), 90) << "a loaded arc's sweep is |end - start|, whatever was stored";
  EXPECT_EQ(loaded.second.x, 7);
  EXPECT_EQ(loaded.first, Point(5, 6));
  EXPECT_EQ(loaded.radius, 9);
  EXPECT_EQ(loaded.scale, 2.0f);
  EXPECT_EQ(loaded.firstShown, 0) << "shown indices are not stored";
  EXPECT_EQ(loaded.shownCount, 0);
  EXPECT_FALSE(loaded.points.empty()) << "points are rasterised on load";

  TCLineData line = TCLineData::Line({0, 0}, {10, 3});
  TCLineData loadedLine;
  Load(loadedLine, Store(line));
  // Loading gave the copy its points, so the original needs a walk of its own before the two can
  // compare equal.
  line.Rasterise();
  EXPECT_EQ(loadedLine, line);

  TCLineData shortRead;
  // One byte short is enough: the read must end in an exception, not in a record whose last field
  // is half filled.
  Bytes cut = expected;
  cut.resize(cut.size() - 1);
  try {
    Load(shortRead, cut);
    FAIL() << "a short record must not load";
  } catch (const vel::ArchiveException& e) {
    EXPECT_EQ(e.kind(), vel::ArchiveException::Kind::EndOfFile);
  }
}

TEST(LineDataTest, ClipToRectangleMovesOutsideEndsToTheEdges) {
  struct Case {
    Point from;
    Point to;
    bool clipped;
    Point clippedFrom;
    Point clippedTo;
    const char* why;
  };
  // The rectangle is (0, 0) with width 100 and height 50.
  const Case cases[] = {
      {{10, 10}, {20, 30}, true, {10, 10}, {20, 30}, "inside stays as it is"},
      {{-10, 10}, {110, 10}, true, {0, 10}, {100, 10}, "horizontal: x clamped"},
      {{50, -5}, {50, 80}, true, {50, 0}, {50, 50}, "vertical: y clamped"},
      {{101, 0}, {150, 10}, false, {}, {}, "both right of the width"},
      {{0, -1}, {50, -5}, false, {}, {}, "both above"},
      {{0, 51}, {50, 60}, false, {}, {}, "both below the height"},
      {{-10, -10}, {60, 60}, true, {0, 0}, {50, 50}, "slanted through two edges"},
      {{60, 60}, {-10, -10}, true, {0, 0}, {50, 50}, "ends are ordered by x"},
      {{-5, 0}, {2, 3}, true, {0, 2}, {2, 3}, "5 * 3 / 7 = 2: product before division"},
      {{-20, 40}, {20, 80}, false, {}, {}, "passes outside the bottom-left corner"},
  };
  // An end outside is moved along the line to the edge. From (-5, 0) to (2, 3) the left edge lies
  // 5 of 7 columns in, so y is 15 / 7 = 2; dividing 3 by 7 first would give 0. The line from (-20,
  // 40) to (20, 80) reaches x 0 at y 60, below the height of 50, and is refused.
  for (const Case& c : cases) {
    TCLineData line = TCLineData::Line(c.from, c.to);
    EXPECT_EQ(line.ClipToRectangle(0, 0, 100, 50), c.clipped) << c.why;
    if (c.clipped) {
      EXPECT_EQ(line.first, c.clippedFrom) << c.why;
      EXPECT_EQ(line.second, c.clippedTo) << c.why;
    } else {
      EXPECT_EQ(line.first, c.from) << c.why << ": a refused line is unchanged";
      EXPECT_EQ(line.second, c.to) << c.why;
    }
  }
  // Clipping works relative to the rectangle's corner: x 0 to 200 becomes -10 to 190, is held to 0
  // to 100, and goes back as 10 to 110.
  TCLineData offset = TCLineData::Line({0, 30}, {200, 30});
  EXPECT_TRUE(offset.ClipToRectangle(10, 20, 100, 50));
  EXPECT_EQ(offset.first, Point(10, 30)) << "stored back plus left and top";
  EXPECT_EQ(offset.second, Point(110, 30));
  // Coordinate differences here exceed int32. The check asks only that the call returns, not what
  // it answers.
  TCLineData huge = TCLineData::Line({std::numeric_limits<int32_t>::min(), -2000000000},
                                     {std::numeric_limits<int32_t>::max(), 2000000000});
  EXPECT_NO_THROW(huge.ClipToRectangle(std::numeric_limits<int32_t>::max(), 0, 100, 50));
  EXPECT_FALSE(TCLineData::Line({1, 1}, {2, 2}).ClipToRectangle(0, 0, -1, 10));
}

// New points go in at the line's own shown count, or after all its points when that is 0. The
// number taken is the other record's shown count, limited to its points, with 0 meaning all. When
// a shown count is involved and the result reaches the end of the array, the array becomes twice
// the new count: shown 2 plus 2 points is 4, so three points grow to 8. With six points there is
// room, and the 5 and 6 stay behind the shown part.
TEST(LineDataTest, MergeExtendsATraceByTheOtherRecordsShownPoints) {
  struct Case {
    std::vector<TCDrawLineData> points;
    int32_t shown;
    std::vector<TCDrawLineData> otherPoints;
    int32_t otherFirstShown;
    int32_t otherShown;
    std::vector<int32_t> mergedXs;
    int32_t firstShown;
    int32_t shownCount;
    const char* why;
  };
  const Case cases[] = {
      {Trace({1, 2}), 0, {}, 0, 0, {1, 2}, 0, 0, "nothing to take"},
      {{}, 0, Trace({1, 2, 3}), 1, 2, {1, 2, 0}, 1, 2, "empty line takes the first shown points"},
      {{}, 0, Trace({1, 2, 3}), 0, 0, {1, 2, 3}, 0, 0, "shown count 0 means all points"},
      {Trace({1, 2}), 0, Trace({3, 4}), 0, 0, {1, 2, 3, 4}, 0, 0, "neither shown: append all"},
      {Trace({1, 2}), 0, Trace({3, 4, 5}), 0, 2, {1, 2, 3, 4, 0, 0, 0, 0}, 0, 4,
       "t points after the n present, room for as many again"},
      {Trace({1, 2}), 0, Trace({3, 4, 5}), 0, 5, {1, 2, 3, 4, 5, 0, 0, 0, 0, 0}, 0, 5,
       "a shown count beyond the other's points is limited to them"},
      {Trace({1, 2, 3}), 2, Trace({7, 8}), 0, 0, {1, 2, 7, 8, 0, 0, 0, 0}, 2, 4,
       "from the shown count on, growing when it reaches the end"},
      {Trace({1, 2, 3, 4, 5, 6}), 2, Trace({7, 8}), 0, 0, {1, 2, 7, 8, 5, 6}, 2, 4,
       "room enough: overwritten in place"},
      {Trace({1, 2, 3}), 1, Trace({7, 8, 9}), 0, 5, {1, 7, 8, 9, 0, 0, 0, 0}, 1, 4,
       "both shown: t limited to the other's points"},
  };
  for (const Case& c : cases) {
    TCLineData line;
    line.points = c.points;
    line.shownCount = c.shown;
    TCLineData other;
    other.points = c.otherPoints;
    other.firstShown = c.otherFirstShown;
    other.shownCount = c.otherShown;
    other.second = {77, 88};
    line.Merge(other);
    EXPECT_EQ(Xs(line), c.mergedXs) << c.why;
    EXPECT_EQ(line.firstShown, c.firstShown) << c.why;
    EXPECT_EQ(line.shownCount, c.shownCount) << c.why;
    EXPECT_EQ(line.second, Point(77, 88)) << c.why << ": the end comes from the other record";
    // Merge also corrects the other record: a shown count of 5 over three points must have come
    // down by now, so the argument cannot be treated as read-only.
    EXPECT_LE(size_t(other.shownCount), other.points.size()) << c.why;
  }
}

TEST(LineDataTest, PointSearches) {
  TCLineData line = TCLineData::Line({0, 0}, {10, 3});
  line.Rasterise();  // (0,0) (1,0) (2,0) (3,1) (4,1) (5,1) (6,2) (7,2) (8,2) (9,2) (10,3)
  EXPECT_EQ(line.FindPointByX(5, 0), 5);
  EXPECT_EQ(line.FindPointByX(-1, 1), 0) << "within the tolerance";
  EXPECT_EQ(line.FindPointByX(20, 2), -1);

  int32_t x = 4;
  EXPECT_TRUE(line.IsPointXNear(3, x, 1));
  EXPECT_EQ(x, 3) << "the point's x is written back";
  x = 5;
  // The point's x is written back even when the answer is false, so a caller that still needs its
  // own value must keep a copy.
  EXPECT_FALSE(line.IsPointXNear(3, x, 1));
  EXPECT_EQ(x, 3);
  x = 42;
  // With eleven points, index 11 is one past the end. The tolerance of 100 would accept nearly any
  // point, so the false answer comes from the index check.
  EXPECT_FALSE(line.IsPointXNear(11, x, 100));
  EXPECT_FALSE(line.IsPointXNear(-1, x, 100));
  EXPECT_EQ(x, 42) << "an index outside leaves the coordinate";
  int32_t y = 1;
  EXPECT_TRUE(line.IsPointYNear(3, y, 0));

  EXPECT_EQ(line.FindPointNear(5, 1, 0), 5);
  EXPECT_EQ(line.FindPointNear(5, 2, 1), 6) << "first point with that y within x +- tolerance";
  EXPECT_EQ(line.FindPointNear(11, 0, 5), -1) << "no point has exactly that x";
  // The one point with y 3 has x 10, outside the 4 to 6 that the tolerance allows.
  EXPECT_EQ(line.FindPointNear(5, 3, 1), -1);
}

}  // namespace
