// The extremes of a series, plain and in decibels, against the same
// extremes taken value by value.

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
    if (std::isnan(v)) continue;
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
      {1e-3, 0.0, nan, 1e3},
  };
  for (const std::vector<double>& values : cases) {
    SCOPED_TRACE(values.size());
    const TCXArray array(values);
    EXPECT_EQ(array.Range(), BruteBounds(values, false));
    EXPECT_EQ(array.RangeDB(), BruteBounds(values, true));
  }
}

}  // namespace
