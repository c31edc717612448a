#include "results/model/x_array.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/archive_exception.h"
#include "tests/support/record_bytes.h"

namespace {

using vel::testing::ByteBuilder;
using vel::testing::Load;
using vel::testing::Store;
using Values = std::vector<double>;

constexpr double kLimit = TCXArray::kDivideByZeroLimit;
constexpr double kZeroDB = TCXArray::kZeroMagnitudeDB;

// ---- stored form ----------------------------------------------------------

TEST(XArrayStoredFormTest, IsACountThenTheDoubles) {
  TCXArray array{1.5, -2.0, 1e-300};
  EXPECT_EQ(Store(array), ByteBuilder().I32(3).F64(1.5).F64(-2.0).F64(1e-300).bytes());

  TCXArray loaded{9.0};
  loaded.searchPosition = 4;
  EXPECT_EQ(Load(loaded, Store(array)), 0u);
  EXPECT_EQ(loaded.values, array.values);
  // Only the values are stored; the search state is the reader's own.
  EXPECT_EQ(loaded.searchPosition, 4);
}

TEST(XArrayStoredFormTest, EmptyArrayIsACountOfZero) {
  TCXArray empty;
  EXPECT_EQ(Store(empty), ByteBuilder().I32(0).bytes());
}

TEST(XArrayStoredFormTest, CountBeyondTheBytesLeftIsRefusedBeforeAllocating) {
  // A damaged count of two billion values with two values' bytes behind it.
  const auto bytes = ByteBuilder().I32(2000000000).F64(1.0).F64(2.0).bytes();
  TCXArray loaded;
  try {
    Load(loaded, bytes);
    FAIL() << "a count the bytes cannot hold was accepted";
  } catch (const vel::ArchiveException& e) {
    EXPECT_EQ(e.kind(), vel::ArchiveException::Kind::BadCount);
  }
}

TEST(XArrayStoredFormTest, ShortReadRaisesEndOfFile) {
  const auto bytes = ByteBuilder().I32(2).F64(1.0).U32(0).bytes();  // 12 bytes for 16
  TCXArray loaded;
  EXPECT_THROW(Load(loaded, bytes), vel::ArchiveException);
}

// ---- element access, copy and reset -----------------------------------------

TEST(XArrayAccessTest, AtRaisesOutsideTheArray) {
  TCXArray array{1.0, 2.0};
  EXPECT_EQ(array.At(1), 2.0);
  EXPECT_THROW(array.At(2), std::invalid_argument);
  const TCXArray& constant = array;
  EXPECT_THROW(constant.At(size_t(-1)), std::invalid_argument);
}

TEST(XArrayAccessTest, CopyTakesTheSearchStateAndResetClearsIt) {
  TCXArray array{1.0, 2.0, 3.0};
  array.searchPosition = 2;
  array.lastFoundValue = 7.0;
  array.searchForward = false;
  array.validCount = 2;
  TCXArray copy;
  copy.Copy(array);
  EXPECT_EQ(copy.values, array.values);
  EXPECT_EQ(copy.searchPosition, 2);
  EXPECT_EQ(copy.lastFoundValue, 7.0);
  EXPECT_FALSE(copy.searchForward);
  EXPECT_EQ(copy.validCount, 2);

  EXPECT_EQ(copy.Reset(), 3);
  EXPECT_EQ(copy.values, (Values{0.0, 0.0, 0.0}));
  EXPECT_EQ(copy.searchPosition, 0);
  EXPECT_EQ(copy.lastFoundValue, 0.0);
  EXPECT_TRUE(copy.searchForward);
  EXPECT_EQ(copy.validCount, 0);
  // A new array starts its searches as if the last value found were 1.
  EXPECT_EQ(TCXArray().lastFoundValue, 1.0);
}

// ---- arithmetic ------------------------------------------------------------

struct PairCase {
  const char* name;
  TCXArray (TCXArray::*op)(const TCXArray&) const;
  Values a, b, expected;
};

TEST(XArrayArithmeticTest, ElementWiseWithASecondArray) {
  const PairCase cases[] = {
      {"add", &TCXArray::Add, {1, 2, 3}, {10, 20, 30}, {11, 22, 33}},
      {"subtract", &TCXArray::Subtract, {1, 2, 3}, {10, 20, 30}, {-9, -18, -27}},
      {"multiply", &TCXArray::Multiply, {1, -2, 3}, {10, 20, 0}, {10, -40, 0}},
      {"divide", &TCXArray::Divide, {1, 6, -3}, {4, 3, 2}, {0.25, 2, -1.5}},
      // Over zero a ratio stays drawable: 0/0 reads as 1, the rest as a
      // large number of the numerator's sign.
      {"divide by zero", &TCXArray::Divide, {0, 2, -2}, {0, 0, 0}, {1, kLimit, -kLimit}},
      {"power", &TCXArray::Power, {2, 9, 4}, {10, 0.5, -1}, {1024, 3, 0.25}},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TCXArray a(c.a);
    const TCXArray b(c.b);
    EXPECT_EQ((a.*c.op)(b).values, c.expected);
    // The operands stay as they were.
    EXPECT_EQ(a.values, c.a);
    EXPECT_EQ(b.values, c.b);
  }
}

// A missing value over zero stays missing: a NaN must not turn into the
// drawable limit and hide that the numerator had no value.
TEST(XArrayArithmeticTest, NotANumberOverZeroStaysNotANumber) {
  const TCXArray numerator{std::numeric_limits<double>::quiet_NaN()};
  const TCXArray zero{0.0};
  const TCXArray ratio = numerator.Divide(zero);
  ASSERT_EQ(ratio.Size(), 1);
  EXPECT_TRUE(std::isnan(ratio.values[0]));
}

TEST(XArrayArithmeticTest, MismatchedLengthsGiveAnEmptyArray) {
  const TCXArray three{1, 2, 3};
  const TCXArray four{1, 2, 3, 4};
  for (auto op : {&TCXArray::Add, &TCXArray::Subtract, &TCXArray::Multiply, &TCXArray::Divide,
                  &TCXArray::Power}) {
    EXPECT_TRUE((three.*op)(four).IsEmpty());
    EXPECT_TRUE((four.*op)(three).IsEmpty());
  }
}

TEST(XArrayArithmeticTest, OneArgumentFunctions) {
  const TCXArray a{0.0, 10.0, -100.0};
  EXPECT_EQ(a.Scale(-2).values, (Values{-0.0, -20, 200}));
  EXPECT_EQ(a.DivideBy(4).values, (Values{0, 2.5, -25}));
  EXPECT_EQ(a.DivideBy(0).values, (Values{1, kLimit, -kLimit}));
  EXPECT_EQ(TCXArray({-4, 9, 0}).SqrtAbs().values, (Values{2, 3, 0}));
  // Decibels of zero are plotted as 0 rather than minus infinity.
  EXPECT_EQ(a.DB20().values, (Values{0, 20, 40}));
  EXPECT_EQ(a.DB10().values, (Values{0, 10, 20}));

  const TCXArray angles{0.0, std::numbers::pi / 2, std::numbers::pi};
  const Values sines = angles.Sin().values;
  const Values cosines = angles.Cos().values;
  const Values expectedSines{0, 1, 0}, expectedCosines{1, 0, -1};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(sines[i], expectedSines[i], 1e-15);
    EXPECT_NEAR(cosines[i], expectedCosines[i], 1e-15);
  }
  EXPECT_TRUE(TCXArray().Sin().IsEmpty());
}

TEST(XArrayArithmeticTest, LargeResultsHoldEveryValue) {
  // Millions of points take the path that asks for huge pages.
  TCXArray ramp;
  ramp.values.resize((size_t(1) << 21) + 3);
  for (size_t i = 0; i < ramp.Size(); ++i) ramp.values[i] = double(i);
  const TCXArray scaled = ramp.Scale(0.5);
  ASSERT_EQ(scaled.Size(), ramp.Size());
  for (size_t i = 0; i < scaled.Size(); i += 4099) ASSERT_EQ(scaled.values[i], double(i) / 2);
  EXPECT_EQ(scaled.values.back(), double(ramp.Size() - 1) / 2);
  EXPECT_EQ(ramp.Add(ramp).values.back(), double(ramp.Size() - 1) * 2);
}

TEST(XArrayArithmeticTest, DerivativeSkipsStepsOfZeroWidth) {
  // At the repeated x the slope is 0 and the next slope is measured from
  // the value before the step (1 to 3 over one unit).
  EXPECT_EQ(TCXArray({0, 1, 1, 3}).Derivative(TCXArray{0, 1, 1, 2}).values, (Values{1, 1, 0, 2}));
  // A straight line of slope -3 over uneven steps.
  EXPECT_EQ(TCXArray({0, -3, -9, -30}).Derivative(TCXArray{0, 1, 3, 10}).values,
            (Values{-3, -3, -3, -3}));
  // Two values, or an x series of another length, give nothing.
  EXPECT_TRUE(TCXArray({0, 1}).Derivative(TCXArray{0, 1}).IsEmpty());
  EXPECT_TRUE(TCXArray({0, 1, 2}).Derivative(TCXArray{0, 1, 2, 3}).IsEmpty());
}

// ---- extremes --------------------------------------------------------------

struct ExtremeCase {
  const char* why;
  Values values;
  int validCount;
  int from, to;
  double max, min;
};

TEST(XArrayExtremesTest, MaxAndMinOverAnInclusiveRange) {
  const ExtremeCase cases[] = {
      {"to 0 is the last value; the scan starts at from, not from - 1", {5, 9, 1, 3}, 0, 2, 0, 3, 1},
      {"a range of one value gives that value", {7}, 0, 0, 0, 7, 7},
      {"from == to inside the array", {5, 9, 1, 3}, 0, 1, 1, 9, 9},
      {"the whole array", {5, 9, 1, 3}, 0, 0, 3, 9, 1},
      {"a negative from and a to past the end are clamped", {5, 9, 1, 3}, 0, -5, 100, 9, 1},
      {"a range past the end holds nothing", {5, 9, 1, 3}, 0, 10, 12, 0, 0},
      {"a range backwards holds nothing", {5, 9, 1, 3}, 0, 3, 1, 0, 0},
      {"a valid count stops the scan and fixes the end", {5, 9, 1, 3}, 2, 0, 3, 9, 5},
      {"a valid count not below the size means all", {5, 9, 1, 3}, 4, 0, 1, 9, 1},
      {"an empty array", {}, 0, 0, 0, 0, 0},
  };
  for (const ExtremeCase& c : cases) {
    SCOPED_TRACE(c.why);
    TCXArray array(c.values);
    array.validCount = c.validCount;
    EXPECT_EQ(array.Max(c.from, c.to), c.max);
    EXPECT_EQ(array.Min(c.from, c.to), c.min);
  }
}

TEST(XArrayExtremesTest, DecibelsOfTheExtremes) {
  TCXArray array{0.1, 10, -100};
  // The decibels of the magnitudes: -100 is the loudest, 0.1 the quietest.
  EXPECT_DOUBLE_EQ(array.MaxDB(), 40);
  EXPECT_DOUBLE_EQ(array.MinDB(), -20);
  array.validCount = 2;
  EXPECT_DOUBLE_EQ(array.MaxDB(), 20) << "only the valid values count";
  EXPECT_DOUBLE_EQ(array.MinDB(), -20);
  // Mixed signs and a zero: the zero takes the floor for 0, which lies
  // above the -20 dB of 0.1.
  const TCXArray mixed{-10, 0, 0.1, 1};
  EXPECT_DOUBLE_EQ(mixed.MaxDB(), 20);
  EXPECT_DOUBLE_EQ(mixed.MinDB(), -20);
  const TCXArray small{0, 1e-3, -1e-2};
  EXPECT_EQ(small.MaxDB(), kZeroDB);
  EXPECT_DOUBLE_EQ(small.MinDB(), -60);
  EXPECT_EQ(TCXArray({-1, 0}).MaxDB(), 0) << "|-1| is 0 dB, just above the floor for 0";
  EXPECT_EQ(TCXArray({-1, 0}).MinDB(), kZeroDB);
  EXPECT_EQ(TCXArray().MaxDB(), 0);
  EXPECT_EQ(TCXArray().MinDB(), 0);
}

// A NaN (a calculator's power of a negative base) is skipped wherever it
// sits; NaN alone has no extremes and gives 0, as an empty range does.
TEST(XArrayExtremesTest, NoNumberIsSkippedWhereverItSits) {
  const double nan = std::nan("");
  const ExtremeCase cases[] = {
      {"NaN first", {nan, 1, 2}, 0, 0, 0, 2, 1},
      {"NaN between", {1, nan, 2}, 0, 0, 0, 2, 1},
      {"NaN last", {1, 2, nan}, 0, 0, 0, 2, 1},
      {"NaN at the range's start", {5, nan, 1, 3}, 0, 1, 3, 3, 1},
      {"NaN alone", {nan, nan}, 0, 0, 0, 0, 0},
      {"a range of NaN alone", {4, nan, nan}, 0, 1, 2, 0, 0},
  };
  for (const ExtremeCase& c : cases) {
    SCOPED_TRACE(c.why);
    TCXArray array(c.values);
    array.validCount = c.validCount;
    EXPECT_EQ(array.Max(c.from, c.to), c.max);
    EXPECT_EQ(array.Min(c.from, c.to), c.min);
  }
  const TCXArray decibels{nan, 0.1, nan, 10};
  EXPECT_DOUBLE_EQ(decibels.MaxDB(), 20);
  EXPECT_DOUBLE_EQ(decibels.MinDB(), -20);
  EXPECT_EQ(TCXArray({nan}).MaxDB(), 0);
  EXPECT_EQ(TCXArray({nan}).MinDB(), 0);
}

// A series says whether it holds a number at all, so a range built over
// several series can leave out one without a number instead of taking 0.
TEST(XArrayExtremesTest, RangeIsMissingWithoutANumber) {
  const double nan = std::nan("");
  using Range = std::optional<std::pair<double, double>>;
  EXPECT_EQ(TCXArray({nan, 3, nan, -1}).Range(), Range({-1.0, 3.0}));
  EXPECT_EQ(TCXArray({nan, nan}).Range(), std::nullopt);
  EXPECT_EQ(TCXArray().Range(), std::nullopt);
  EXPECT_EQ(TCXArray({nan, nan}).RangeDB(), std::nullopt);
  EXPECT_EQ(TCXArray({nan, 0.1, 10}).RangeDB(), Range({-20.0, 20.0}));
  TCXArray reading{nan, nan, 5};
  reading.validCount = 2;
  EXPECT_EQ(reading.Range(), std::nullopt) << "only the valid values count";
}

TEST(XArrayExtremesTest, ValueDBOfOneValue) {
  const TCXArray array{0, -10, 0.001};
  EXPECT_EQ(array.ValueDB(0), kZeroDB);
  EXPECT_DOUBLE_EQ(array.ValueDB(1), 20);
  EXPECT_DOUBLE_EQ(array.ValueDB(2), -60);
  EXPECT_EQ(array.ValueDB(3), 0);
  EXPECT_EQ(array.ValueDB(-1), 0);
}

TEST(XArrayExtremesTest, MagnitudeDBWithAFloor) {
  // The series' own reading: only an exact zero is special.
  EXPECT_EQ(TCXArray::MagnitudeDB(0.0), kZeroDB);
  EXPECT_DOUBLE_EQ(TCXArray::MagnitudeDB(1e-30), -600);
  EXPECT_DOUBLE_EQ(TCXArray::MagnitudeDB(-100), 40);
  // The measurements' floor: a zero and anything below 1e-20 read -400 dB.
  const double floor = TCXArray::kMeasuredMagnitudeFloor;
  const double floorDB = TCXArray::kMeasuredFloorDB;
  EXPECT_EQ(TCXArray::MagnitudeDB(0.0, floor, floorDB), -400.0);
  EXPECT_EQ(TCXArray::MagnitudeDB(-1e-30, floor, floorDB), -400.0);
  EXPECT_DOUBLE_EQ(TCXArray::MagnitudeDB(1e-19, floor, floorDB), -380);
  EXPECT_TRUE(std::isnan(TCXArray::MagnitudeDB(std::nan(""), floor, floorDB)));
}

// ---- crossings ---------------------------------------------------------------

struct CrossingCase {
  const char* why;
  Values values;
  double level;
  int n, direction;
  int expected;
};

TEST(XArrayCrossingTest, FindCrossing) {
  const CrossingCase cases[] = {
      {"first rising crossing", {0, 1, 0, 1}, 0.5, -1, +1, 1},
      {"first falling crossing, numbered 0", {0, 1, 0, 1}, 0.5, 0, -1, 2},
      {"no second rising crossing: every step changed side", {0, 1, 0, 1}, 0.5, 1, +1, -1},
      {"a step on one side re-arms the count", {0, 1, 1, 0, 0, 1}, 0.5, 1, +1, 5},
      {"either direction", {0, 1, 1, 0}, 0.5, 1, 0, 3},
      {"a value at the level is below it", {0, 0.5, 1}, 0.5, -1, +1, 2},
      {"no crossing, but the last value is the level", {0, 0.5, 1}, 1, -1, 0, 2},
      {"no crossing at all", {0, 0.5, 0.7}, 1, -1, 0, -1},
      {"a falling crossing is not a rising one", {1, 0}, 0.5, -1, +1, -1},
      {"an empty array", {}, 0.5, -1, 0, -1},
  };
  for (const CrossingCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(TCXArray(c.values).FindCrossing(c.level, c.n, c.direction), c.expected);
  }
}

TEST(XArrayCrossingTest, FindCrossingFromEnd) {
  const CrossingCase cases[] = {
      {"the walk's first step, either way", {0, 1, 0, 1}, 0.5, -1, 0, 2},
      {"rising in the walk's order", {0, 1, 0, 1}, 0.5, -1, +1, 1},
      {"the second crossing from the end", {0, 1, 1, 0, 0, 1}, 0.5, 1, 0, 2},
      {"no crossing, but value 0 is the level", {1, 0.5, 0}, 1, -1, 0, 0},
      {"no crossing at all", {0.2, 0.5, 0}, 1, -1, 0, -1},
      {"an empty array", {}, 0.5, -1, 0, -1},
  };
  for (const CrossingCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(TCXArray(c.values).FindCrossingFromEnd(c.level, c.n, c.direction), c.expected);
  }
}

// The walk as the rule reads, one step at a time, to check the walk that
// skips runs of values on one side.
int CrossingByTheRule(const Values& v, double level, int n, int direction, bool fromEnd) {
  const int size = int(v.size());
  if (size == 0) return -1;
  const auto side = [level](double x) { return level - x >= 0 ? 1 : -1; };
  bool armed = true;
  int counted = 0;
  for (int k = 0; k < size; ++k) {
    const int i = fromEnd ? size - 1 - k : k;
    const int before = k == 0 ? i : (fromEnd ? i + 1 : i - 1);
    if (side(v[i]) == side(v[before])) {
      armed = true;
      continue;
    }
    if (!armed) continue;
    bool counts = true;
    if (direction > 0) counts = v[i] >= v[before] && v[i] > level;
    if (direction < 0) counts = v[i] < v[before] && v[i] <= level;
    if (!counts) continue;
    if (n == -1 || counted == n) return i;
    ++counted;
    armed = false;
  }
  const double edge = fromEnd ? v.front() : v.back();
  return edge == level ? (fromEnd ? 0 : size - 1) : -1;
}

TEST(XArrayCrossingTest, AgreesWithTheRuleOnNoisySignals) {
  std::mt19937 random(2024);
  // Coarse values so that repeats and values exactly at the level are common.
  std::uniform_int_distribution<int> step(-2, 2);
  for (int trial = 0; trial < 200; ++trial) {
    Values v(1 + random() % 60);
    int halfSteps = 0;
    for (double& x : v) x = (halfSteps += step(random)) / 2.0;
    const TCXArray array(v);
    for (double level : {-1.0, 0.0, 0.5, 1.0}) {
      for (int n : {-1, 0, 1, 2, 5}) {
        for (int direction : {-1, 0, 1}) {
          SCOPED_TRACE(testing::Message() << "trial " << trial << " level " << level << " n " << n
                                          << " direction " << direction);
          ASSERT_EQ(array.FindCrossing(level, n, direction),
                    CrossingByTheRule(v, level, n, direction, false));
          ASSERT_EQ(array.FindCrossingFromEnd(level, n, direction),
                    CrossingByTheRule(v, level, n, direction, true));
        }
      }
    }
  }
}

// ---- the tolerance search --------------------------------------------------

TEST(XArraySearchTest, FollowsTheValuesAndTurnsWithThem) {
  TCXArray ramp{0, 1, 2, 3, 2, 1, 0};
  struct Step {
    double target;
    int expected;
    bool forwardAfter;
  };
  const Step steps[] = {
      {2, 2, true},   // from 0 upward; 2 is not below the initial 1
      {3, 3, true},
      {2, 4, false},  // onward from 3, the values now fall
      {1, 1, false},  // downward from 4: 3 and 2 do not match, 1 does
      {9, -1, false}, // nothing near: the search state stays
      {3, 3, true},   // downward from 1 to 0, then wrapping from the top: 6, 5, 4, 3
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.target);
    EXPECT_EQ(ramp.FindNear(step.target, 0.1), step.expected);
    EXPECT_EQ(ramp.searchForward, step.forwardAfter);
  }
  EXPECT_EQ(ramp.searchPosition, 3);
  EXPECT_EQ(ramp.lastFoundValue, 3);
}

TEST(XArraySearchTest, WrapsForwardAndStartsOverFromABadPosition) {
  TCXArray ramp{0, 1, 2, 3, 2, 1, 0};
  ramp.searchPosition = 5;
  EXPECT_EQ(ramp.FindNear(3, 0.1), 3);  // 5, 6, then 0 up
  ramp.searchPosition = 70;
  ramp.searchForward = true;
  EXPECT_EQ(ramp.FindNear(1, 0.5), 1);
  ramp.searchPosition = -3;
  EXPECT_EQ(ramp.FindNear(0, 0), 0);
  TCXArray empty;
  EXPECT_EQ(empty.FindNear(0, 1), -1);
}

TEST(XArraySearchTest, InDecibels) {
  TCXArray gains{0.5, 0, 1, 10};
  // A zero magnitude reads as (almost exactly) 0 dB.
  EXPECT_EQ(gains.FindNearDB(0, 0.1), 1);
  EXPECT_EQ(gains.lastFoundValue, kZeroDB);
  EXPECT_EQ(gains.FindNearDB(20, 0.5), 3);
  EXPECT_EQ(gains.lastFoundValue, 20);
  EXPECT_EQ(TCXArray().FindNearDB(0, 1), -1);
}

// ---- integrals and averages ------------------------------------------------

// n samples per period of amplitude * sin(2 pi t) + offset over one period.
struct Sampled {
  TCXArray t, y;
};

Sampled SineOverOnePeriod(int n, double amplitude, double offset, double phase = 0) {
  Sampled s;
  for (int i = 0; i <= n; ++i) {
    const double t = double(i) / n;
    s.t.values.push_back(t);
    s.y.values.push_back(amplitude * std::sin(2 * std::numbers::pi * t + phase) + offset);
  }
  return s;
}

TEST(XArrayIntegralTest, RightHandRectangles) {
  const TCXArray t{0, 1, 2, 3};
  const TCXArray y{0, 1, 2, 3};
  // Each interval counts with its right-hand value: 1 + 2 + 3.
  EXPECT_EQ(y.Integrate(t, 0, 0), 6);
  // Only the part of each interval inside the window counts: the interval
  // that ends at `from` adds nothing, one cut by either end its clipped width.
  EXPECT_EQ(y.Integrate(t, 1, 2), 2);
  EXPECT_EQ(y.Integrate(t, 1.5, 2), 1);
  EXPECT_EQ(y.Integrate(t, 0.5, 2.25), 0.5 * 1 + 2 + 0.25 * 3);
  // A window beyond the data holds nothing.
  EXPECT_EQ(y.Integrate(t, 4, 5), 0);
  EXPECT_EQ(y.Integrate(TCXArray{0, 1, 2}, 0, 0), 0);
  EXPECT_EQ(TCXArray{1}.Integrate(TCXArray{0}, 0, 0), 0);
}

TEST(XArrayIntegralTest, AverageOfAConstant) {
  const TCXArray t{0, 1, 2};
  const TCXArray y{2, 2, 2};
  EXPECT_EQ(y.Average(t, 0, 0), 2);
  EXPECT_EQ(y.Average(t, 1, 1), 0);
  EXPECT_EQ(y.Average(TCXArray{0}, 0, 0), 0);
  // A window reaching past the data averages over the part it covers.
  const double windows[][2] = {{-1, 2}, {1, 5}, {-3, 7}, {0.5, 1.5}};
  for (const auto& w : windows) {
    SCOPED_TRACE(testing::Message() << "window " << w[0] << ".." << w[1]);
    EXPECT_EQ(y.Average(t, w[0], w[1]), 2);
    EXPECT_EQ(y.RMS(t, w[0], w[1], false), 2);
    EXPECT_EQ(y.RMS(t, w[0], w[1], true), 0);
    EXPECT_EQ(t.AverageProduct(y, y, w[0], w[1]), 4);
  }
  // A window beside the data covers none of it.
  EXPECT_EQ(y.Average(t, 3, 5), 0);
  EXPECT_EQ(y.RMS(t, -5, -1, false), 0);
  EXPECT_EQ(t.AverageProduct(y, y, 3, 5), 0);
}

TEST(XArrayIntegralTest, RmsOfASineIsItsAmplitudeOverRootTwo) {
  const double amplitude = 3.0, offset = 1.5;
  const Sampled pure = SineOverOnePeriod(1000, amplitude, 0);
  EXPECT_NEAR(pure.y.RMS(pure.t, 0, 0, false), amplitude / std::sqrt(2.0), 1e-12);
  const Sampled shifted = SineOverOnePeriod(1000, amplitude, offset);
  EXPECT_NEAR(shifted.y.Average(shifted.t, 0, 0), offset, 1e-12);
  EXPECT_NEAR(shifted.y.RMS(shifted.t, 0, 0, true), amplitude / std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(shifted.y.RMS(shifted.t, 0, 0, false),
              std::sqrt(amplitude * amplitude / 2 + offset * offset), 1e-12);
  EXPECT_EQ(shifted.y.RMS(shifted.t, 0.5, 0.5, false), 0);
  EXPECT_EQ(shifted.y.RMS(TCXArray{0, 1}, 0, 0, false), 0);
}

TEST(XArrayIntegralTest, AverageProductIsTheRealPower) {
  const double volts = 10.0, amps = 0.2;
  const Sampled v = SineOverOnePeriod(1000, volts, 0);
  const Sampled inPhase = SineOverOnePeriod(1000, amps, 0);
  const Sampled quadrature = SineOverOnePeriod(1000, amps, 0, std::numbers::pi / 2);
  EXPECT_NEAR(v.t.AverageProduct(v.y, inPhase.y, 0, 0), volts * amps / 2, 1e-12);
  EXPECT_NEAR(v.t.AverageProduct(v.y, quadrature.y, 0, 0), 0, 1e-12);
  EXPECT_EQ(v.t.AverageProduct(v.y, TCXArray{1, 2}, 0, 0), 0);
  EXPECT_EQ(v.t.AverageProduct(v.y, inPhase.y, 0.25, 0.25), 0);
}

}  // namespace
