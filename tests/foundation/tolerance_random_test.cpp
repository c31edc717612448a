/*
 * Tests random draws around a nominal value, the widening of large tolerances, and the share one
 * contribution has in a noise total. The draws take their numbers from the shared generator in
 * RandomSource, so a test seeds it and then either checks statistics over many draws or reseeds
 * and recomputes a single result from the same raw numbers. Reseeding right before a replay
 * matters, because drawing moves the shared sequence on. Two special seeds reach the exact ends of
 * a range in one draw.
 */
#include "foundation/tolerance_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/random_source.h"

namespace {

// Seeds whose first number is an end of the range (found once by search;
// the generator is fully specified, so they hold everywhere).
constexpr unsigned kSeedFirstZero = 22021;
// Both seeds are tied to the generator's algorithm: if that changes, they must be searched for
// again. SameSeedRepeatsTheSequenceAndOtherSeedsDiffer checks them directly, so look there first
// when the tests of range ends fail.
constexpr unsigned kSeedFirstMax = 21159;

// The extremes start at the opposite infinities, so the first value drawn replaces both.
struct Moments {
  double mean = 0;
  double deviation = 0;
  double min = std::numeric_limits<double>::infinity();
  double max = -std::numeric_limits<double>::infinity();
};

// Gathers the statistics in one pass, taking the deviation as the root of the mean square minus
// the squared mean. The count must be above 0, since both results divide by it.
template <typename Draw>
Moments Sample(int count, Draw draw) {
  Moments m;
  double sum = 0;
  double sumSquares = 0;
  for (int i = 0; i < count; ++i) {
    const double v = draw();
    // A NaN would slip past min and max, because comparisons with it are false, so it is caught
    // here.
    EXPECT_TRUE(std::isfinite(v));
    sum += v;
    sumSquares += v * v;
    m.min = std::min(m.min, v);
    m.max = std::max(m.max, v);
  }
  m.mean = sum / count;
  m.deviation = std::sqrt(sumSquares / count - m.mean * m.mean);
  return m;
}

TEST(RandomSourceTest, CoversTheFifteenBitRangeEvenly) {
  RandomSource::Seed(12345);
  constexpr int kDraws = 300000;
  int lowest = RandomSource::kRandMax;
  int highest = 0;
  double sum = 0;
  for (int i = 0; i < kDraws; ++i) {
    const int v = RandomSource::Next();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, RandomSource::kRandMax);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    sum += v;
  }
  // About nine hits per value: both ends are reached.
  EXPECT_LE(lowest, 3);
  EXPECT_GE(highest, RandomSource::kRandMax - 3);
  // The allowance is about 328, while the mean of this many even draws typically strays by only
  // about 17. A failure therefore points to a skewed generator, not to bad luck.
  EXPECT_NEAR(sum / kDraws, RandomSource::kRandMax / 2.0, 0.01 * RandomSource::kRandMax);
}

TEST(RandomSourceTest, SameSeedRepeatsTheSequenceAndOtherSeedsDiffer) {
  auto firstTen = [](unsigned seed) {
    RandomSource::Seed(seed);
    std::vector<int> values;
    for (int i = 0; i < 10; ++i) values.push_back(RandomSource::Next());
    return values;
  };
  EXPECT_EQ(firstTen(7), firstTen(7));
  EXPECT_NE(firstTen(7), firstTen(8));
  RandomSource::Seed(kSeedFirstZero);
  EXPECT_EQ(RandomSource::Next(), 0);
  RandomSource::Seed(kSeedFirstMax);
  EXPECT_EQ(RandomSource::Next(), RandomSource::kRandMax);
}

// A wide pair is replaced by one whose ends are n/d and n·d, with d = 1 + t/n. For n = 3, t = 1, d
// is 4/3 and the ends are 2.25 and 4, so the new centre is 3.125 and the new tolerance 0.875. For
// n = -1, t = 0.5, d is 0.5 and the ends are -2 and -0.5. Where d is not a positive finite number,
// the pair stays as it was.
TEST(AdjustToleranceRangeTest, WideTolerancesBecomeLogSymmetric) {
  struct Case {
    double nominal, tolerance;
    double expectNominal, expectTolerance;
    const char* reason;
  };
  const Case cases[] = {
      {1, 1, 1.25, 0.75, "d = 2: the documented example"},
      {3, 1, 3.125, 0.875, "3t equal to n is already wide (d = 4/3)"},
      {-1, 0.5, -1.25, 0.75, "negative nominal: spread stays below zero"},
      {100, 1, 100, 1, "narrow tolerance is left alone"},
      {1, -1, 1, -1, "negative tolerance never reaches the condition"},
      {0, 1, 0, 1, "nominal 0: no ratio exists, pair kept"},
      {-1, 1, -1, 1, "d = 0 would divide by zero: pair kept"},
      {-1, 2, -1, 2, "d < 0 would flip the sign: pair kept"},
      {1, std::numeric_limits<double>::infinity(), 1, std::numeric_limits<double>::infinity(),
       "infinite d would give an infinite nominal: pair kept"},
      {1e-300, 1e300, 1e-300, 1e300, "d overflows: pair kept"},
  };
  for (const Case& c : cases) {
    double n = c.nominal;
    double t = c.tolerance;
    // The result is true for the kept pairs as well, so it does not tell a caller whether anything
    // was adjusted.
    EXPECT_TRUE(AdjustToleranceRange(n, t)) << c.reason;
    EXPECT_DOUBLE_EQ(n, c.expectNominal) << c.reason;
    EXPECT_DOUBLE_EQ(t, c.expectTolerance) << c.reason;
  }

  // The defining property: the new spread runs from n/d to n·d.
  for (double nominal : {0.5, 2.0, 1e-9, -4.0}) {
    // All three factors exceed one third of the nominal, so each pair counts as wide.
    for (double tolerance : {std::fabs(nominal) * 0.5, std::fabs(nominal) * 0.9, std::fabs(nominal) * 20}) {
      const double d = 1 + tolerance / nominal;
      // Only the negative nominal gets here: -4 with tolerance 80 gives d = 1 - 20 = -19, a pair
      // that is kept and so lacks the property.
      if (d <= 0) continue;
      double n = nominal;
      double t = tolerance;
      AdjustToleranceRange(n, t);
      // The margin scales with the expected value; a fixed one would check nothing for the nominal
      // 1e-9.
      EXPECT_NEAR(n - t, nominal / d, 1e-12 * std::fabs(nominal / d)) << nominal << " " << tolerance;
      EXPECT_NEAR(n + t, nominal * d, 1e-12 * std::fabs(nominal * d)) << nominal << " " << tolerance;
    }
  }

  double n = std::numeric_limits<double>::quiet_NaN();
  double t = 1;
  AdjustToleranceRange(n, t);
  EXPECT_TRUE(std::isnan(n));
  EXPECT_EQ(t, 1);
}

TEST(RandomUniformToleranceTest, StaysWithinTheBoundsAndIsFlatInside) {
  RandomSource::Seed(99);
  const Moments m = Sample(200000, [] { return RandomUniformTolerance(100, 1); });
  EXPECT_GE(m.min, 97.03 - 1e-12);
  EXPECT_LE(m.max, 102.97 + 1e-12);
  // The bounds above would also pass for too narrow a spread. Of 200000 draws over a width of
  // 5.94, some 340 should fall in the last 0.01 at either end.
  EXPECT_LT(m.min, 97.04);
  EXPECT_GT(m.max, 102.96);
  EXPECT_NEAR(m.mean, 100, 0.05);
  // A uniform spread of width 5.94 has deviation 5.94 / sqrt(12).
  EXPECT_NEAR(m.deviation, 5.94 / std::sqrt(12.0), 0.03);
}

// A draw r gives n + (r / 32767 - 0.5) · 5.94 · t, so the end draws lie 2.97 t from the centre.
// For the pair 1, 1 the tolerance is first adjusted to 0.75, and 2.97 · 0.75 = 2.2275.
TEST(RandomUniformToleranceTest, EndsOfTheGeneratorGiveTheEndsOfTheRange) {
  struct Case {
    unsigned seed;
    double nominal, tolerance, expect;
    const char* reason;
  };
  const Case cases[] = {
      {kSeedFirstZero, 100, 1, 97.03, "draw 0 is the lower end"},
      {kSeedFirstMax, 100, 1, 102.97, "draw 32767 is the upper end"},
      {kSeedFirstMax, 100, -1, 102.97, "negative tolerance counts by magnitude"},
      {kSeedFirstZero, 1, 1, 1.25 - 2.2275, "wide tolerance: adjusted pair 1.25 ± 0.75"},
      {kSeedFirstMax, 1, 1, 1.25 + 2.2275, "wide tolerance, upper end"},
  };
  for (const Case& c : cases) {
    RandomSource::Seed(c.seed);
    EXPECT_NEAR(RandomUniformTolerance(c.nominal, c.tolerance), c.expect, 1e-12) << c.reason;
  }
}

TEST(RandomGaussianToleranceTest, ClippedNormalSpread) {
  RandomSource::Seed(2024);
  // The clip at 4.56 sigma times a sigma of 0.6513 per unit of tolerance: 4.56 · 0.6513 =
  // 2.969928.
  constexpr double kBound = 2.969928;
  const Moments m = Sample(200000, [] { return RandomGaussianTolerance(10, 2); });
  EXPECT_GE(m.min, 10 - kBound * 2 - 1e-9);
  EXPECT_LE(m.max, 10 + kBound * 2 + 1e-9);
  EXPECT_NEAR(m.mean, 10, 0.01);
  // Clipping at 4.56 sigma removes next to nothing of a normal spread.
  EXPECT_NEAR(m.deviation, 0.6513 * 2, 0.02);

  // About 68 % of a normal spread lies within one sigma.
  RandomSource::Seed(2025);
  int inside = 0;
  constexpr int kDraws = 100000;
  // Nominal 0 is never widened, so with tolerance 1 one sigma is exactly 0.6513.
  for (int i = 0; i < kDraws; ++i) inside += std::fabs(RandomGaussianTolerance(0, 1)) <= 0.6513;
  EXPECT_NEAR(static_cast<double>(inside) / kDraws, 0.6827, 0.01);
}

TEST(RandomGaussianToleranceTest, ZeroFirstDrawGivesTheClipBoundNotInfinity) {
  // u1 = 0 is an infinite Box-Muller radius; the result is the clip bound.
  RandomSource::Seed(kSeedFirstZero);
  const double v = RandomGaussianTolerance(0, 1);
  EXPECT_NEAR(std::fabs(v), 4.56 * 0.6513, 1e-12);

  // Replays the sequence and discards u1, because the sign of the clipped result comes from the
  // cosine of the second number alone.
  RandomSource::Seed(kSeedFirstZero);
  RandomSource::Next();
  const double u2 = RandomSource::Next() / 32767.0;
  EXPECT_EQ(std::signbit(v), std::signbit(std::cos(2 * std::numbers::pi * u2)));
}

TEST(ToleranceDrawTest, DrawsTakeTheirNumbersFromTheSharedSource) {
  RandomSource::Seed(5);
  const int r = RandomSource::Next();
  RandomSource::Seed(5);
  // The tolerance is narrow for this nominal (3 · 0.5 is far below 50), so the formula applies
  // without adjustment.
  EXPECT_DOUBLE_EQ(RandomUniformTolerance(50, 0.5), 50 + (r / 32767.0 - 0.5) * 5.94 * 0.5);

  RandomSource::Seed(6);
  // The two numbers are drawn in separate statements to fix their order: the first sets the
  // radius, the second the angle.
  const double u1 = RandomSource::Next() / 32767.0;
  const double u2 = RandomSource::Next() / 32767.0;
  const double g = std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
  RandomSource::Seed(6);
  EXPECT_DOUBLE_EQ(RandomGaussianTolerance(50, 0.5), 50 + 0.6513 * 0.5 * std::clamp(g, -4.56, 4.56));
}

TEST(ToleranceDrawTest, ZeroToleranceReturnsNominalWithoutDrawing) {
  RandomSource::Seed(31);
  const int first = RandomSource::Next();
  RandomSource::Seed(31);
  EXPECT_EQ(RandomUniformTolerance(4.7e3, 0), 4.7e3);
  EXPECT_EQ(RandomGaussianTolerance(-2.2e-6, 0), -2.2e-6);
  EXPECT_EQ(RandomUniformTolerance(1, -0.0), 1);
  // Still the first number of the sequence, so none of the three calls above consumed a draw.
  EXPECT_EQ(RandomSource::Next(), first);
  EXPECT_EQ(RandomNoTolerance(), 0);
}

// The share is how far the total falls when the contribution is taken out in squares: for 3 of 5,
// sqrt(25 - 9) = 4, a drop of 1 in 5 or 20 %. Shares therefore need not add up to 100; 3 and 4
// together make 5 but give 20 and 40.
TEST(NoiseContributionPercentTest, ShareOfRootSumSquareTotal) {
  struct Case {
    double contribution, total, expect;
    const char* reason;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {3, 5, 20, "3-4-5: without 3 the total drops to 4"},
      {4, 5, 40, "3-4-5 the other way"},
      {5, 5, 100, "the whole total"},
      {6, 5, 100, "more than the total still counts as all of it"},
      {0, 5, 0, "no contribution"},
      {-1, 5, 0, "negative contribution"},
      {3, 0, 0, "no total"},
      {3, -5, 0, "negative total"},
      {3e200, 5e200, 20, "large values must not overflow when squared"},
      {nan, 5, 0, "unreadable contribution"},
      {3, nan, 0, "unreadable total"},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(NoiseContributionPercent(c.contribution, c.total), c.expect, 1e-9) << c.reason;
  }
}

TEST(RandomIntegerFromClockTest, SeedsWithTheCurrentSecond) {
  auto nowSeconds = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  // A call that straddles a second boundary is simply tried again.
  bool checked = false;
  for (int attempt = 0; attempt < 5 && !checked; ++attempt) {
    const auto before = nowSeconds();
    const int value = RandomIntegerFromClock();
    const auto after = nowSeconds();
    // Equal readings on both sides prove which second the call used as its seed.
    if (before != after) continue;
    RandomSource::Seed(static_cast<unsigned>(before));
    EXPECT_EQ(value, RandomSource::Next());
    checked = true;
  }
  // Without this the test would pass even if every attempt had been skipped.
  EXPECT_TRUE(checked);
}

TEST(RandomIntegerFromClockTest, TextIsPlainDecimal) {
  const std::string text = MakeRandomNumberText();
  // std::stoi below throws on an empty text, so this has to stop the test first.
  ASSERT_FALSE(text.empty());
  ASSERT_LE(text.size(), 5u);
  for (char c : text) EXPECT_TRUE(c >= '0' && c <= '9') << text;
  const int value = std::stoi(text);
  EXPECT_GE(value, 0);
  EXPECT_LE(value, RandomSource::kRandMax);
}

}  // namespace
