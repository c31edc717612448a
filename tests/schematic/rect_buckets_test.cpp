// The grid that files rectangles answers as asking every rectangle does,
// from one thread or several at once, and its cell lookup without a
// division gives the quotient a division gives, over the edges where a
// rounded product could be one off.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "schematic/rect_buckets.h"

namespace {

using vel::Rect;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(CellDividerTest, QuotientIsThatOfADivisionAtEveryEdge) {
  // Cells from the smallest a grid makes to wider than the coordinates,
  // powers of two and their neighbours (where rounding turns), and primes.
  const int64_t divisors[] = {1,          2,          3,          32,         33,
                              63,         64,         96,         1000,       65521,
                              65535,      65536,      65537,      1048575,    2147483647,
                              2147483648, 4294967295, 4294967296, 4294967297, 8589934591,
                              int64_t(1) << 40};
  // The largest offset a grid meets (the whole coordinate range) and the
  // largest the divider is made for.
  const int64_t largest[] = {int64_t(kMax) - kMin, int64_t(1) << 40};
  std::mt19937_64 random(7);
  for (const int64_t d : divisors) {
    SCOPED_TRACE(d);
    const vel::CellDivider divider(d);
    std::vector<int64_t> offsets = {0, 1, 2, d - 1, d, d + 1, 2 * d - 1, 2 * d, 2 * d + 1};
    for (const int64_t top : largest) {
      const int64_t lastMultiple = top / d * d;
      offsets.insert(offsets.end(), {lastMultiple - 1, lastMultiple, lastMultiple + 1, top - 1, top});
    }
    for (int k = 0; k < 2000; ++k) {
      // Near multiples of the cell, where a quotient turns, and anywhere.
      const int64_t anywhere = int64_t(random() % ((uint64_t(1) << 40) + 1));
      const int64_t multiple = anywhere / d * d;
      offsets.insert(offsets.end(), {anywhere, multiple - 1, multiple});
    }
    for (const int64_t offset : offsets) {
      if (offset < 0 || offset > (int64_t(1) << 40)) continue;
      ASSERT_EQ(divider.Quotient(offset), offset / d) << "offset " << offset;
    }
  }
}

// Every id filed under a rectangle sharing a pixel with `area`, ascending.
std::vector<int32_t> PlainMeeting(const std::vector<Rect>& rects, const Rect& area) {
  std::vector<int32_t> met;
  if (area.IsRectEmpty()) return met;
  for (size_t i = 0; i < rects.size(); ++i) {
    if (!rects[i].IsRectEmpty() && vel::RectsShareAPixel(rects[i], area)) met.push_back(int32_t(i));
  }
  return met;
}

TEST(RectBucketsTest, MeetingIsThatOfAskingEveryRectangle) {
  struct Case {
    const char* why;
    Rect extent;  // where the rectangles are drawn from
    int32_t largestSide;
  };
  const Case cases[] = {
      {"a page of short wires", Rect(0, 0, 3000, 2000), 80},
      {"left of and above the origin", Rect(-5000, -3000, 100, 50), 300},
      {"a long thin strip (cells made larger)", Rect(-100000, 0, 100000, 40), 500},
      {"the whole coordinate range", Rect(kMin, kMin, kMax, kMax), kMax},
      {"near the largest coordinates", Rect(kMax - 4000, kMax - 4000, kMax, kMax), 900},
      {"near the smallest coordinates", Rect(kMin, kMin, kMin + 4000, kMin + 4000), 900},
  };
  std::mt19937 random(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    auto coordinate = [&](int32_t low, int32_t high) {
      return int32_t(low + int64_t(random() % (uint64_t(int64_t(high) - low) + 1)));
    };
    auto someRect = [&] {
      const int32_t left = coordinate(c.extent.left, c.extent.right);
      const int32_t top = coordinate(c.extent.top, c.extent.bottom);
      const int32_t right = int32_t(std::min<int64_t>(kMax, int64_t(left) + coordinate(0, c.largestSide)));
      const int32_t bottom = int32_t(std::min<int64_t>(kMax, int64_t(top) + coordinate(0, c.largestSide)));
      return Rect(left, top, right, bottom);
    };
    std::vector<Rect> rects;
    for (int k = 0; k < 400; ++k) rects.push_back(someRect());
    // Filed beyond the grid's extent too: kept in its border cells.
    rects.push_back(Rect(kMin, kMin, kMin + 10, kMin + 10));
    rects.push_back(Rect(kMax - 10, kMax - 10, kMax, kMax));
    rects.push_back(Rect(kMin, 0, kMax, 1));
    Rect extent;
    for (size_t i = 0; i + 3 < rects.size(); ++i) extent = vel::UnionOfRects(extent, rects[i]);
    vel::RectBuckets buckets(extent, rects.size(), 64);
    for (size_t i = 0; i < rects.size(); ++i) buckets.Add(rects[i], int32_t(i));

    std::vector<Rect> areas = {Rect(kMin, kMin, kMax, kMax), Rect(kMax - 1, kMax - 1, kMax, kMax),
                               Rect(kMin, kMin, kMin + 1, kMin + 1), Rect(0, 0, 0, 0),
                               Rect(-1, -1, 1, 1)};
    for (int k = 0; k < 300; ++k) areas.push_back(someRect());
    for (const Rect& area : areas) {
      std::vector<int32_t> met;
      buckets.ForEachMeeting(area, [&](int32_t id) { met.push_back(id); });
      std::sort(met.begin(), met.end());
      ASSERT_EQ(met, PlainMeeting(rects, area))
          << "area " << area.left << "," << area.top << " " << area.right << "," << area.bottom;
    }

    // Threads asking at once (the page passes split among threads do)
    // each get every answer whole: a question leaves nothing behind that
    // another could trip over.
    std::vector<std::vector<int32_t>> expected;
    for (const Rect& area : areas) expected.push_back(PlainMeeting(rects, area));
    std::atomic<size_t> wrong{0};
    std::vector<std::thread> askers;
    for (int t = 0; t < 4; ++t) {
      askers.emplace_back([&] {
        for (int round = 0; round < 5; ++round) {
          for (size_t a = 0; a < areas.size(); ++a) {
            std::vector<int32_t> met;
            buckets.ForEachMeeting(areas[a], [&](int32_t id) { met.push_back(id); });
            std::sort(met.begin(), met.end());
            if (met != expected[a]) ++wrong;
          }
        }
      });
    }
    for (std::thread& asker : askers) asker.join();
    EXPECT_EQ(wrong.load(), 0u);
  }
}

}  // namespace
