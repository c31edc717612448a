// The extremes of a series, plain and in decibels, against the same
// extremes taken value by value over its finite values.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "results/model/x_array.h"

namespace {

std::optional<std::pair<double, double>> BruteBounds(const std::vector<double>& values, bool db) {
  std::optional<std::pair<double, double>> bounds;
  for (double v : values) {
    if (!std::isfinite(v)) continue;
    const double t = db ? TCXArray::MagnitudeDB(v) : v;
    if (!bounds) bounds.emplace(t, t);
    bounds->first = std::min(bounds->first, t);
    bounds->second = std::max(bounds->second, t);
  }
  return bounds;
}

TEST(XArrayBoundsTest, BothFormsMatchAValueByValueWalk) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<std::vector<double>> cases = {
      {3.0, -7.0, 0.5},
      {nan, nan, 2.0, nan, -0.01},
      {0.0, 0.0},
      {0.0, 0.5, -2.0},
      {nan},
      {},
      {-inf, 1.0, 1e-300},
      {2.0, inf, -1.0, -inf, nan},
      {inf, -inf},
      {1e-3, 0.0, nan, 1e3},
  };
  for (const std::vector<double>& values : cases) {
    SCOPED_TRACE(values.size());
    const TCXArray array(values);
    EXPECT_EQ(array.Range(), BruteBounds(values, false));
    EXPECT_EQ(array.RangeDB(), BruteBounds(values, true));
  }
}

// Series long enough for the walk to keep several extremes side by side:
// every length around its step, a NaN and the extremes at every place,
// and zeros of both signs, whose first is the one kept, as a value-by-
// value walk keeps it.
TEST(XArrayBoundsTest, LongSeriesMatchAValueByValueWalkToTheSignOfZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (size_t n = 1; n <= 40; ++n) {
    for (size_t at = 0; at < n; ++at) {
      SCOPED_TRACE(testing::Message() << n << " values, the odd one at " << at);
      std::vector<double> values(n);
      for (size_t k = 0; k < n; ++k) values[k] = std::sin(double(k)) * 0.5;
      std::vector<std::vector<double>> variants(5, values);
      variants[0][at] = 9.0;
      variants[1][at] = -9.0;
      variants[2][at] = nan;
      // The least (then the greatest) value is zero: -0 first, +0 after it.
      for (size_t k = 0; k < n; ++k) {
        variants[3][k] = k < at ? 1.0 : k == at ? -0.0 : 0.0;
        variants[4][k] = k < at ? -1.0 : k == at ? -0.0 : 0.0;
      }
      for (const std::vector<double>& series : variants) {
        const auto walked = BruteBounds(series, false);
        const auto found = TCXArray(series).Range();
        ASSERT_EQ(found.has_value(), walked.has_value());
        if (!found) continue;
        EXPECT_EQ(*found, *walked);
        EXPECT_EQ(std::signbit(found->first), std::signbit(walked->first));
        EXPECT_EQ(std::signbit(found->second), std::signbit(walked->second));
      }
    }
  }
}

}  // namespace
