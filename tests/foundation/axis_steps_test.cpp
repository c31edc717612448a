/*
 * Checks the arithmetic that turns a data range into axis bounds and a step, mostly with tables of
 * cases whose reason text is printed on failure. Power, decade and nice-step checks come first,
 * since the range fits are traced here in terms of those rounded steps. The fits take both bounds
 * by reference and change them in place, so the tests run them on copies and check the returned
 * step together with the moved bounds. A step of -1 means the steps did not reach the upper bound.
 */
#include "foundation/axis_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "tests/support/test_numbers.h"

namespace {

using vel::testing::kInf;
using vel::testing::kNaN;

// The correctly rounded double for 10^k, as a literal "1e<k>" would give.
double DecadeLiteral(int k) {
  // Parsing text gives the nearest double whatever the locale, while a computed power could be off
  // in the last digits and would be no yardstick for PowerOfTen.
  const std::string text = "1e" + std::to_string(k);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Zero has no logarithm, so 0 is expected in its place, the same answer as for 1; the sign of
// other values is dropped.
TEST(AxisLogarithmTest, MagnitudesAndZero) {
  EXPECT_EQ(Log10Abs(0), 0);
  EXPECT_DOUBLE_EQ(Log10Abs(100), 2);
  EXPECT_DOUBLE_EQ(Log10Abs(-100), 2);
  EXPECT_DOUBLE_EQ(Log10Abs(1e-3), -3);
  EXPECT_EQ(LnAbs(0), 0);
  EXPECT_DOUBLE_EQ(LnAbs(-std::numbers::e), 1);
}

TEST(PowerOfTenTest, GuardedRange) {
  struct Case {
    double x, expect;
    const char* reason;
  };
  const Case cases[] = {
      {0, 1, "plain 10^0"},
      {2, 100, "plain decade"},
      {0.5, std::sqrt(10.0), "fractional exponent"},
      {30, 1e30, "largest uncapped decade"},
      {31, 1e30, "capped above 30"},
      {kInf, 1e30, "infinite exponent is capped too"},
      {1e-38, 1, "a nonzero exponent too small to matter"},
      {-37, 1e-37, "smallest decade kept"},
      {-37.5, 0, "below 1e-37 the result is cut to 0"},
      {-kInf, 0, "minus infinity is cut to 0"},
      {kNaN, 1, "unreadable exponent counts as 0"},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(PowerOfTen(c.x), c.expect) << c.reason;
}

TEST(PowerOfTenTest, WholeDecadesAreNotBelowTheirLiteral) {
  // A decade that came out a hair under 10^k would make the decade rounding
  // of a log axis step up a whole decade too far.
  for (int k = -37; k <= 30; ++k) {
    // The loop covers just the decades PowerOfTen neither cuts nor caps. PowerOfTen may be off by
    // a few units in the last place, but the exponent must match exactly and DecadeFloor may err
    // only upwards.
    const double literal = DecadeLiteral(k);
    EXPECT_NEAR(PowerOfTen(k), literal, literal * 1e-15) << k;
    EXPECT_EQ(DecadeExponent(literal), k) << k;
    EXPECT_GE(DecadeFloor(literal), literal) << k;
  }
}

// A step within the kept decades goes up to the next rung of its own decade: 12345 is 1.2345e4,
// the next rung is 1.25, so 12500 comes back. There is no rung at 7, which is why -7 becomes -8.
TEST(NiceAxisStepTest, RoundsUpToTheLadder) {
  struct Case {
    float x, expect;
    const char* reason;
  };
  const Case cases[] = {
      {0.013f, 0.015f, "documented example, below 1"},
      {-7.0f, -8.0f, "sign is kept"},
      {0.0f, 1.0f, "no step becomes 1"},
      {1.1f, 1.25f, "first rung above 1"},
      {1.3f, 1.5f, "1.5 rung"},
      {1.6f, 2.0f, "2 rung"},
      {2.2f, 2.5f, "2.5 rung"},
      {2.7f, 3.0f, "3 rung"},
      {3.5f, 4.0f, "4 rung"},
      {4.5f, 5.0f, "5 rung"},
      {5.5f, 6.0f, "6 rung"},
      {8.5f, 9.0f, "9 rung"},
      {9.5f, 10.0f, "top of the ladder is the next decade"},
      {12345.0f, 12500.0f, "large decade"},
      {4.2e-4f, 5e-4f, "small decade"},
      {1e-40f, 1.0f, "decade below the 1e-37 cut: the step still is not 0"},
      {1e35f, 1e35f, "decade capped at 1e30: left as it is, not shrunk"},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(NiceAxisStep(c.x), c.expect) << c.reason;
  EXPECT_EQ(NiceAxisStep(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

TEST(NiceAxisStepTest, LadderValuesStay) {
  // 10 is left out because it is rung 1 of the next decade.
  const float ladder[] = {1, 1.25f, 1.5f, 2, 2.5f, 3, 4, 5, 6, 8, 9};
  for (int k = -30; k <= 30; ++k) {
    for (float v : ladder) {
      // The product is rounded to float and may land a hair above its rung; the step must still
      // stay there and not climb to the next one.
      const float step = static_cast<float>(v * DecadeLiteral(k));
      EXPECT_FLOAT_EQ(NiceAxisStep(step), step) << v << "e" << k;
      EXPECT_FLOAT_EQ(NiceAxisStep(-step), -step) << v << "e" << k;
    }
  }
}

// Up to 720 the step goes to the next listed angle, and below 5 to a sparser ladder per decade.
// Beyond 720 it is the whole turn pairs plus one: 1000 / 720 gives 1, so 2 * 720 = 1440, and 1440
// itself gives 3 * 720 = 2160. For 5e12 that count is near 6.9e9, too large for a 32-bit int;
// floats there lie 524288 apart, so the added 720 hardly shows.
TEST(NicePhaseStepTest, AnglesAndTurns) {
  struct Case {
    float x, expect;
    const char* reason;
  };
  const Case cases[] = {
      {100, 120, "documented example"},
      {1000, 1440, "documented example beyond 720"},
      {5, 5, "smallest angle"},
      {6, 7.5f, "7.5 degrees"},
      {10, 15, "15 degrees"},
      {46, 60, "60 degrees"},
      {200, 240, "240 degrees"},
      {260, 270, "270 degrees"},
      {300, 360, "full turn"},
      {720, 720, "two turns is still on the ladder"},
      {721, 1440, "next multiple of 720"},
      {1440, 2160, "a multiple counts up to the next one"},
      {-100, -120, "sign is kept"},
      {4.9f, 5, "below 5: per-decade ladder"},
      {3, 4, "small ladder has no 3"},
      {2.2f, 2.5f, "2.5 rung of the small ladder"},
      {0.13f, 0.2f, "small ladder has no 1.25 or 1.5"},
      {0, 1, "no step becomes 1"},
      {5e12f, 5.0000002e12f, "turn count beyond int range"},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(NicePhaseStep(c.x), c.expect) << c.reason;
}

struct FitCase {
  double upper, lower;
  int divisions;
  double expectStep, expectUpper, expectLower;
  const char* reason;
};

// Both bounds are in-out arguments, so the fit works on copies and has to run before they are
// compared. On a failed fit the expected bounds are those it leaves behind, not the ones passed
// in.
void ExpectFits(double (*fit)(double&, double&, int), const FitCase& c) {
  double upper = c.upper;
  double lower = c.lower;
  EXPECT_NEAR(fit(upper, lower, c.divisions), c.expectStep, 1e-6) << c.reason;
  EXPECT_NEAR(upper, c.expectUpper, 1e-6) << c.reason;
  EXPECT_NEAR(lower, c.expectLower, 1e-6) << c.reason;
}

// For 9.3 and 0.2 in 5 divisions, 9.1 / 5 = 1.82 becomes step 2, lower drops to 0 and 0 + 5 * 2 =
// 10 covers 9.3. For 10.5 and 0.5 the step is also 2, but 10 stays below 10.5: the result is -1,
// upper is kept and lower has already moved to 0. The flat trace at 5 is fitted from 2.5 to 5:
// 0.625 becomes 0.8, lower 2.4 and upper 2.4 + 3.2 = 5.6.
TEST(FitAxisRangeTest, FitsToWholeSteps) {
  const FitCase cases[] = {
      {9.3, 0.2, 5, 2, 10, 0, "documented example"},
      {10.5, 0.5, 5, -1, 10.5, 0, "steps fall short: -1, lower already moved"},
      {0.2, 9.3, 5, 2, 10, 0, "bounds given the wrong way round are swapped"},
      {-0.2, -9.3, 5, 2, 0, -10, "negative range rounds lower down"},
      {13, 3, 5, -1, 13, 2, "lower rounds up to 4 and loses a step"},
      {0, 0, 4, 0.5, 1, -1, "empty range at 0 works on -1 to 1"},
      {5, 5, 4, 0.8, 5.6, 2.4, "flat positive trace gets an axis from half its value"},
      {-5, -5, 4, 0.8, -2.4, -5.6, "flat negative trace: halved bound ends up on top"},
      {9.3, 0.2, 0, 10, 10, 0, "no divisions counts as one"},
      {9.3, 0.2, -5, -1, 9.3, 0, "negative divisions cannot reach upper"},
      {1e-40, -1e-40, 4, 1, 3, -1, "span below the float range falls back to step 1"},
      {kNaN, kNaN, 4, 0.5, 1, -1, "unreadable bounds clamp to 0"},
  };
  for (const FitCase& c : cases) ExpectFits(FitAxisRange, c);
}

// 190 to 10 in 2 divisions gives step 90 and lower 0, but two steps end at 180, short of 190,
// hence -1.
TEST(FitAxisRangeTest, PhaseAnglesFit) {
  const FitCase cases[] = {
      {100, -100, 4, 60, 120, -120, "phase step 60 degrees"},
      {180, -180, 4, 90, 180, -180, "quarter turns fit exactly"},
      {3, 0, 4, 0.8, 3.2, 0, "small phase span uses the small ladder"},
      {190, 10, 2, -1, 190, 0, "90-degree steps fall short"},
  };
  for (const FitCase& c : cases) ExpectFits(FitPhaseAxisRange, c);
}

TEST(FitAxisRangeTest, ExtremeBoundsStayFiniteAndOrdered) {
  const double pairs[][2] = {
      {kInf, 0}, {-kInf, kInf}, {kInf, kInf}, {3e38, -3e38}, {1e300, -1e300}, {kNaN, 5}, {1e-320, 0},
  };
  // Zero, negative and huge division counts are crossed with each pair, so that neither the
  // division nor the product with the step may leave a bound infinite or NaN.
  for (int divisions : {1, 4, 10, 0, -3, INT_MAX}) {
    for (const auto& pair : pairs) {
      for (auto fit : {FitAxisRange, FitPhaseAxisRange}) {
        double upper = pair[0];
        double lower = pair[1];
        const double step = fit(upper, lower, divisions);
        const std::string what = std::to_string(pair[0]) + " " + std::to_string(pair[1]) + " / " +
                                 std::to_string(divisions);
        EXPECT_TRUE(std::isfinite(step)) << what;
        EXPECT_TRUE(std::isfinite(upper)) << what;
        EXPECT_TRUE(std::isfinite(lower)) << what;
        EXPECT_GE(upper, lower) << what;
        // Only a successful fit promises that upper lies a whole number of steps above lower; zero
        // divisions count as one here too. The tolerance scales with upper, as the bounds can be
        // as large as 1e37.
        if (step > 0) {
          EXPECT_NEAR(upper, lower + std::max(divisions, 1) * step, 1e-6 * std::fabs(upper)) << what;
        }
      }
    }
  }
  // An infinite upper bound becomes the float-range limit and still fits.
  double upper = kInf;
  double lower = 0;
  EXPECT_GT(FitAxisRange(upper, lower, 4), 0);
  EXPECT_NEAR(upper, 1e37, 1e31);
  EXPECT_EQ(lower, 0);
}

// A failed fit leaves lower moved, which widens the span for the next try. With 13 and 3 in 5
// divisions, step 2 ends at 12 from lower 2, then 11 / 5 = 2.2 gives 2.5 and ends at 12.5 from 0,
// then 13 / 5 = 2.6 gives 3 and reaches 15. The case with negative divisions needs the retries to
// be limited, since no try succeeds.
TEST(FitAxisRangeRetryTest, RetriesUntilAFitSucceeds) {
  struct Case {
    double (*fit)(double&, double&, int, bool);
    FitCase c;
  };
  const Case cases[] = {
      {FitAxisRangeRetry, {10.5, 0.5, 5, 2.5, 12.5, 0, "documented example: second fit takes 2.5"}},
      {FitAxisRangeRetry, {13, 3, 5, 3, 15, 0, "third fit succeeds after lower moved twice"}},
      {FitAxisRangeRetry, {9.3, 0.2, 5, 2, 10, 0, "a first success is kept by the refit"}},
      {FitAxisRangeRetry, {9.3, 0.2, -5, -1, 9.3, 0, "never succeeds: the last -1 is returned"}},
      {FitPhaseAxisRangeRetry, {190, 10, 2, 120, 240, 0, "phase twin moves to 120 degrees"}},
  };
  for (const Case& item : cases) {
    double upper = item.c.upper;
    double lower = item.c.lower;
    EXPECT_NEAR(item.fit(upper, lower, item.c.divisions, true), item.c.expectStep, 1e-6) << item.c.reason;
    EXPECT_NEAR(upper, item.c.expectUpper, 1e-6) << item.c.reason;
    EXPECT_NEAR(lower, item.c.expectLower, 1e-6) << item.c.reason;
  }
}

// These bounds would move even in a single failed fit, so exact equality shows that no fit ran at
// all.
TEST(FitAxisRangeRetryTest, DisabledChangesNothing) {
  for (auto fit : {FitAxisRangeRetry, FitPhaseAxisRangeRetry}) {
    double upper = 10.5;
    double lower = 0.5;
    EXPECT_EQ(fit(upper, lower, 5, false), -1);
    EXPECT_EQ(upper, 10.5);
    EXPECT_EQ(lower, 0.5);
  }
}

// The exponent is rounded down, not toward zero: log10 of 0.011 is about -1.96 and must give -2.
// DecadeExponent and DecadeFloor part at the extremes, where the decade is cut or capped but the
// exponent is not.
TEST(DecadeTest, ExponentAndFloor) {
  struct Case {
    double x;
    int exponent;
    double floor;
    const char* reason;
  };
  const Case cases[] = {
      {0, 0, 1, "zero counts as exponent 0"},
      {1, 0, 1, "unit"},
      {9.99, 0, 1, "just below a decade"},
      {10, 1, 10, "exact decade"},
      {0.011, -2, 0.01, "below 1 rounds toward minus infinity"},
      {0.0099, -3, 0.001, "just below a decade below 1"},
      {-350, 2, 100, "magnitude of a negative value"},
      {2e-320, -320, 0, "subnormal: exponent kept, decade cut to 0"},
      {kNaN, 0, 1, "unreadable value counts as 0"},
      {kInf, INT_MAX, 1e30, "infinite value saturates instead of overflowing"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecadeExponent(c.x), c.exponent) << c.reason;
    EXPECT_DOUBLE_EQ(DecadeFloor(c.x), c.floor) << c.reason;
  }
}

// The count is the difference of the outward exponents: 350 goes up to 1e3 and 2 down to 1e0,
// which makes 3. It must never be 0, so equal bounds still get one decade.
TEST(DecadeTest, DecadesBetweenRoundsOutward) {
  struct Case {
    double upper, lower;
    int decades;
    double expectUpper, expectLower;
    const char* reason;
  };
  const Case cases[] = {
      {350, 2, 3, 1000, 1, "upper up, lower down"},
      {1000, 1, 3, 1000, 1, "exact decades stay"},
      {0.01, 1e-5, 3, 0.01, 1e-5, "exact decades below 1 stay too"},
      {5, 5, 1, 10, 1, "same value spans its decade"},
      {10, 10, 1, 100, 10, "same exact decade gets one decade above it"},
      {2, 350, 3, 1000, 1, "bounds the wrong way round still cover both"},
      {0, 0, 1, 10, 1, "zero bounds: one decade from 1"},
      {kNaN, kNaN, 1, 10, 1, "unreadable bounds: one decade from 1"},
      {kInf, 1, 31, 1e31, 1, "infinite upper stops at the capped decade"},
  };
  for (const Case& c : cases) {
    double upper = c.upper;
    double lower = c.lower;
    EXPECT_EQ(DecadesBetween(upper, lower), c.decades) << c.reason;
    EXPECT_DOUBLE_EQ(upper, c.expectUpper) << c.reason;
    EXPECT_DOUBLE_EQ(lower, c.expectLower) << c.reason;
  }
}

}  // namespace
