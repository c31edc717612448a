// The pole steps against independent oracles: the Butterworth formula, the
// Chebyshev magnitude response, and the roots of the Bessel and Gaussian
// defining polynomials found here; with the stored pair order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "design_tools/records/filter_tables.h"
#include "design_tools/records/glorvanic_filter.h"
#include "tests/design_tools/filter_oracles.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::testing::AllPoleResponse;
using vel::testing::Complex;
using vel::testing::PolynomialRoots;

// Copies the poles into the re/im form that AllPoleResponse reads, in list order and without their
// names.
std::vector<FilterPole> PolesOf(const TCGlorvanicFilter& filter) {
  std::vector<FilterPole> poles;
  for (const TCComplexPoleZero& p : filter.Poles) poles.push_back({p.Real, p.Imaginary});
  return poles;
}

TEST(FilterPoles, ButterworthMatchesTheTextbookAnglesForEveryOrder) {
  for (int n = 1; n <= 18; ++n) {
    TCGlorvanicFilter filter;
    filter.Order = n;
    ASSERT_TRUE(filter.ComputeButterworthPoles());
    ASSERT_EQ(filter.Poles.size(), size_t(n));
    // Pair k holds -sin((2k-1)pi/2n) +- j cos((2k-1)pi/2n), the real pole last.
    for (int k = 1; k <= n / 2; ++k) {
      // For n = 3 and k = 1 the angle is 30 degrees, so the pair is -0.5 +- j 0.866, stored at
      // indices 0 and 1 with the positive imaginary part first.
      const double angle = (2 * k - 1) * std::numbers::pi / (2 * n);
      const TCComplexPoleZero& upper = filter.Poles[size_t(2 * k - 2)];
      const TCComplexPoleZero& lower = filter.Poles[size_t(2 * k - 1)];
      EXPECT_NEAR(upper.Real, -std::sin(angle), 1e-9) << n;
      EXPECT_NEAR(upper.Imaginary, std::cos(angle), 1e-9) << n;
      EXPECT_NEAR(lower.Real, -std::sin(angle), 1e-9) << n;
      EXPECT_NEAR(lower.Imaginary, -std::cos(angle), 1e-9) << n;
    }
    if (n % 2 == 1) {
      EXPECT_NEAR(filter.Poles.back().Real, -1, 1e-9);
      EXPECT_NEAR(filter.Poles.back().Imaginary, 0, 1e-9);
    }
    for (const TCComplexPoleZero& p : filter.Poles) EXPECT_EQ(p.Name, "Pole");
  }
  // The ten-digit pi/2 leaves the real pole of order 3 slightly off the axis.
  TCGlorvanicFilter third;
  third.Order = 3;
  third.ComputeButterworthPoles();
  // The accepted range is -4.2e-10 to -4.0e-10, so an exact zero fails here although it passes the
  // 1e-9 bound above. Changing the constant's precision in the pole step breaks this line first.
  EXPECT_NEAR(third.Poles[2].Imaginary, -4.1e-10, 0.1e-10);
}

TEST(FilterPoles, ChebyshevPolesHaveTheEquirippleResponse) {
  for (const double ripple : {0.01, 0.1, 0.5, 1.0, 3.0}) {
    // The squared ripple factor, chosen so that 10 log10(1 + eps2) equals the ripple: 3 dB gives
    // 0.9953.
    const long double eps2 = std::pow(10.0L, ripple / 10) - 1;
    for (int n = 1; n <= 17; ++n) {
      TCGlorvanicFilter filter;
      filter.Approximation = TCGlorvanicFilter::kChebyshev;
      filter.ActiveRipple = ripple;
      filter.Order = n;
      ASSERT_TRUE(filter.ComputeChebyshevPoles());
      const std::vector<FilterPole> poles = PolesOf(filter);
      // The all-pole response is proportional to 1/sqrt(1 + e^2 Tn(w)^2).
      std::vector<long double> ratios;
      for (const long double w : {0.2L, 0.7L, 1.0L, 1.5L}) {
        const long double t = vel::testing::ChebyshevT(n, w);
        // If the poles are right, this product does not depend on w. It need not be 1, because
        // AllPoleResponse is scaled to 1 at w = 0: odd orders give 1, even orders sqrt(1 + eps2),
        // about 1.4125 at 3 dB. That is why the ratios are compared with the first one and not
        // with 1.
        ratios.push_back(AllPoleResponse(poles, w) * std::sqrt(1 + eps2 * t * t));
      }
      for (const long double r : ratios) EXPECT_NEAR(double(r / ratios[0]), 1.0, 1e-7) << ripple << " dB, n " << n;
    }
  }
}

TEST(FilterPoles, ChebyshevPublishedValues) {
  const struct {
    int method;
    double activeRipple;
    int rippleIndex;
    int n;
    FilterPole first;
    FilterPole last;
  } cases[] = {
      {TCGlorvanicFilter::kTwoPoleOpAmp, 1.0, 0, 3, {-0.2470853, 0.9659987}, {-0.4941706, 0}},
      {TCGlorvanicFilter::kEqualRCOpAmp, 0.5, 0, 2, {-0.71281226, 1.0040425}, {-0.71281226, -1.0040425}},
      // A ladder takes its ripple from the index (2: 0.5 dB), not the active ripple.
      {TCGlorvanicFilter::kLadderLCL, 3.0, 2, 2, {-0.71281226, 1.0040425}, {-0.71281226, -1.0040425}},
  };
  for (const auto& c : cases) {
    TCGlorvanicFilter filter;
    filter.Method = c.method;
    // In each case the active ripple and the indexed ripple differ, so a step that reads the wrong
    // one gets other poles. The second and third cases reach the same 0.5 dB poles by the two
    // different routes.
    filter.ActiveRipple = c.activeRipple;
    filter.PassiveRippleIndex = c.rippleIndex;
    filter.Order = c.n;
    ASSERT_TRUE(filter.ComputeChebyshevPoles());
    EXPECT_NEAR(filter.Poles.front().Real, c.first.re, 1e-7);
    EXPECT_NEAR(filter.Poles.front().Imaginary, c.first.im, 1e-7);
    // The last pole is the real one for an odd order, and the lower half of the last pair for an
    // even order.
    EXPECT_NEAR(filter.Poles.back().Real, c.last.re, 1e-7);
    EXPECT_NEAR(filter.Poles.back().Imaginary, c.last.im, 1e-7);
  }
}

// The n left half-plane roots, scaled to a product of magnitudes of 1.
std::vector<Complex> Normalised(std::vector<Complex> roots) {
  // PolynomialRoots may hand over both half-planes, as it does for the Gaussian squares, and only
  // roots with a negative real part belong to a stable filter. A lost or extra root shows up in
  // the size check of ExpectTableRow.
  std::vector<Complex> lhp;
  for (const Complex& r : roots)
    if (r.real() < 0) lhp.push_back(r);
  long double product = 1;
  for (const Complex& r : lhp) product *= std::abs(r);
  // The scale is the geometric mean of the magnitudes: 2 and 8 have the product 16, so both are
  // divided by 4 and become 0.5 and 2.
  const long double scale = std::pow(product, 1.0L / lhp.size());
  for (Complex& r : lhp) r /= scale;
  return lhp;
}

// Builds the coefficients (2n - k)! / (2^(n - k) k! (n - k)!) in ascending powers. The first
// product already leaves out the common factor (n - k)!. For n = 2 they are 3, 3, 1, with roots
// -1.5 +- j 0.866 of magnitude 1.732, which Normalised turns into -0.866 +- j 0.5.
std::vector<Complex> BesselRoots(int n) {
  std::vector<long double> a(size_t(n) + 1);
  for (int k = 0; k <= n; ++k) {
    long double v = 1;
    for (int i = n - k + 1; i <= 2 * n - k; ++i) v *= i;
    for (int i = 2; i <= k; ++i) v /= i;
    a[size_t(k)] = v / std::pow(2.0L, n - k);
  }
  return Normalised(PolynomialRoots(a));
}

std::vector<Complex> GaussianRoots(int n) {
  // In u = s^2: sum (-ln2 u)^k / k!.
  std::vector<long double> a(size_t(n) + 1);
  long double term = 1;
  // The comma expression raises k before the division, so term is divided by the new k; the other
  // order would divide by zero on the first pass. For n = 1 the coefficients are 1 and -0.6931.
  for (int k = 0; k <= n; ++k, term *= -std::log(2.0L) / k) a[size_t(k)] = term;
  std::vector<Complex> roots;
  for (const Complex& u : PolynomialRoots(a)) {
    // Each root u yields both of its square roots, so n values of u make 2n values of s. These lie
    // in opposite pairs, and Normalised keeps the n on the left. For n = 1, u = 1.4427 gives s =
    // +-1.2011, and -1.2011 is scaled to -1.
    roots.push_back(std::sqrt(u));
    roots.push_back(-std::sqrt(u));
  }
  return Normalised(roots);
}

// For each stored pair, its place among the pairs by decreasing imaginary
// part.
const std::vector<std::vector<int>> kBesselPairOrder = {
    {}, {}, {1}, {1}, {1, 2}, {1, 2}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3, 4}, {1, 3, 2, 4},
    {1, 2, 3, 5, 4}, {1, 2, 3, 4, 5}, {6, 5, 4, 3, 2, 1}, {6, 5, 4, 3, 2, 1},
    {7, 6, 5, 4, 3, 2, 1}, {7, 6, 5, 4, 3, 2, 1}, {8, 7, 6, 5, 4, 3, 2, 1},
    {8, 7, 6, 5, 4, 3, 2, 1}, {9, 8, 7, 6, 5, 4, 3, 2, 1}};
// Indexed by order, so entries 0 and 1 are empty: order 1 has no pair. In order 7, {2, 1, 3} means
// that the pair with the second largest imaginary part is stored first. A longer table needs more
// entries here, since the test indexes without a bounds check.
const std::vector<std::vector<int>> kGaussianPairOrder = {
    {}, {}, {1}, {1}, {1, 2}, {1, 2}, {1, 2, 3}, {2, 1, 3}, {1, 2, 3, 4}, {1, 3, 2, 4},
    {1, 2, 3, 5, 4}, {1, 2, 4, 3, 5}, {1, 2, 3, 4, 6, 5}, {1, 2, 6, 5, 4, 3},
    {1, 2, 3, 4, 5, 7, 6}, {1, 2, 3, 4, 5, 7, 6}, {1, 2, 3, 4, 5, 6, 8, 7},
    {1, 2, 3, 4, 5, 6, 7, 8}};

// Checks one stored row in two ways: every pole lies close to a computed root, and the pairs stand
// in the expected order. The size checks stop the function early, before the indexing below could
// leave the row.
void ExpectTableRow(std::span<const FilterPole> row, const std::vector<Complex>& roots,
                    const std::vector<int>& pairOrder, int n, const char* name) {
  ASSERT_EQ(row.size(), size_t(n)) << name << " " << n;
  ASSERT_EQ(roots.size(), size_t(n)) << name << " " << n;
  for (const FilterPole& p : row) {
    long double nearest = 1e9;
    // The root finder returns its roots in no agreed order, so each pole is matched with its
    // nearest root and not by position.
    for (const Complex& r : roots) nearest = std::min(nearest, std::abs(r - Complex(p.re, p.im)));
    EXPECT_LT(double(nearest), 1e-8) << name << " " << n << ": " << p.re << " " << p.im;
  }
  // Conjugate pairs in the stored order, the real pole last and exactly real.
  std::vector<double> upper;
  for (const FilterPole& p : row)
    if (p.im > 0) upper.push_back(p.im);
  // Sorting through reverse iterators puts the largest imaginary part first, so a position in this
  // list is the place that pairOrder counts.
  std::sort(upper.rbegin(), upper.rend());
  for (size_t k = 0; k < size_t(n / 2); ++k) {
    const FilterPole& a = row[2 * k];
    const FilterPole& b = row[2 * k + 1];
    EXPECT_EQ(a.re, b.re);
    EXPECT_EQ(a.im, -b.im);
    // Order 4 of the Bessel table stores its second pair with the negative imaginary part first,
    // and this is the one exception accepted. The string_view makes the comparison look at the
    // text, not at the pointers.
    const bool negativeFirst = std::string_view(name) == "Bessel" && n == 4 && k == 1;
    EXPECT_EQ(a.im < 0, negativeFirst) << name << " " << n << " pair " << k;
    const double im = std::abs(a.im);
    // An exact search works because upper holds the same doubles. Places count from 1; a value
    // that is not found gives upper.size() + 1, which matches no entry of pairOrder.
    const size_t place = size_t(std::find(upper.begin(), upper.end(), im) - upper.begin()) + 1;
    EXPECT_EQ(place, size_t(pairOrder[k])) << name << " " << n << " pair " << k;
  }
  if (n % 2 == 1) {
    EXPECT_EQ(row.back().im, 0.0);
  }
}

TEST(FilterPoles, BesselRowsAreTheRootsOfTheReverseBesselPolynomial) {
  for (int n = 1; n <= kBesselMaxOrder; ++n) {
    ExpectTableRow(BesselPoleRow(n), BesselRoots(n), kBesselPairOrder[size_t(n)], n, "Bessel");
  }
  // An order past the table gives an empty row, which callers can test for before they read a
  // pole.
  EXPECT_TRUE(BesselPoleRow(19).empty());
}

TEST(FilterPoles, GaussianRowsAreTheRootsOfTheCutExponential) {
  for (int n = 1; n <= kGaussianMaxOrder; ++n) {
    ExpectTableRow(GaussianPoleRow(n), GaussianRoots(n), kGaussianPairOrder[size_t(n)], n, "Gaussian");
  }
  EXPECT_TRUE(GaussianPoleRow(18).empty());
}

// The tolerance follows the digits quoted: 0.866025403 is cut after nine places and lies 8e-10
// below the true value, so it needs 1e-9.
TEST(FilterPoles, PublishedLowOrders) {
  const struct {
    std::span<const FilterPole> row;
    std::vector<FilterPole> expected;
    double tolerance;
  } cases[] = {
      {BesselPoleRow(1), {{-1, 0}}, 1e-12},
      {BesselPoleRow(2), {{-0.866025403, 0.5}, {-0.866025403, -0.5}}, 1e-9},
      {BesselPoleRow(3), {{-0.745640385, 0.711366625}, {-0.745640385, -0.711366625}, {-0.941600026533, 0}}, 1e-9},
      {GaussianPoleRow(1), {{-1, 0}}, 1e-12},
      {GaussianPoleRow(2), {{-0.92387953, 0.38268343}, {-0.92387953, -0.38268343}}, 1e-8},
      {GaussianPoleRow(3), {{-0.85244029, 0.58339409}, {-0.85244029, -0.58339409}, {-0.93720439, 0}}, 1e-8},
      {GaussianPoleRow(4),
       {{-0.79387665, 0.71274313}, {-0.79387665, -0.71274313}, {-0.91101913, 0.22043418}, {-0.91101913, -0.22043418}},
       1e-8},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.row.size(), c.expected.size());
    for (size_t i = 0; i < c.row.size(); ++i) {
      EXPECT_NEAR(c.row[i].re, c.expected[i].re, c.tolerance) << i;
      EXPECT_NEAR(c.row[i].im, c.expected[i].im, c.tolerance) << i;
    }
  }
}

TEST(FilterPoles, StepsByTypeAndOrderLimit) {
  // Stands in for the user interface and collects the messages of every step in the loop, so it
  // has to live for the whole test and be cleared for each case.
  vel::testing::ScriptedUiServices ui;
  const int bandPass = TCGlorvanicFilter::kBandPass;
  const int lowPass = TCGlorvanicFilter::kLowPass;
  const struct {
    int approximation;
    int type;
    int order;
    bool succeeds;
    size_t poles;     // after the step; 99 when the earlier 99 stay
    size_t elements;  // 99 when the earlier table stays
    // A refusal is not always announced: 101 Butterworth poles raise one message, a billion
    // Chebyshev poles none.
    int messages;
    const char* why;
  } cases[] = {
      {TCGlorvanicFilter::kButterworth, bandPass, 4, true, 4, 99, 0, "Butterworth never looks at the type"},
      {TCGlorvanicFilter::kButterworth, lowPass, 101, false, 99, 99, 1, "a list of more than 100 poles is refused"},
      {TCGlorvanicFilter::kChebyshev, lowPass, 17, true, 17, 18, 0, "the last table row"},
      {TCGlorvanicFilter::kChebyshev, lowPass, 18, false, 18, 0, 0, "beyond the table: poles, no table, silent"},
      {TCGlorvanicFilter::kChebyshev, bandPass, 4, false, 4, 0, 0, "not low- or high-pass"},
      {TCGlorvanicFilter::kChebyshev, lowPass, 1000000000, false, 99, 99, 0, "a billion poles are refused, silently"},
      {TCGlorvanicFilter::kBessel, lowPass, 18, true, 18, 19, 0, "the last Bessel row"},
      {TCGlorvanicFilter::kBessel, lowPass, 19, false, 99, 99, 1, "beyond the Bessel table"},
      {TCGlorvanicFilter::kBessel, bandPass, 5, false, 5, 0, 0, "Bessel loads the poles, empties the table"},
      {TCGlorvanicFilter::kGaussian, lowPass, 17, true, 17, 18, 0, "the last Gaussian row"},
      {TCGlorvanicFilter::kGaussian, lowPass, 18, false, 99, 99, 1, "beyond the Gaussian table"},
      {TCGlorvanicFilter::kGaussian, bandPass, 5, false, 99, 99, 0, "Gaussian changes nothing"},
  };
  for (const auto& c : cases) {
    ui.messages.clear();
    TCGlorvanicFilter filter;
    // No step in the cases produces 99 poles or 99 table values, so a size of 99 afterwards proves
    // that the step left that list alone.
    filter.Poles.resize(99);
    filter.ElementTable.assign(99, 7.0);
    filter.Type = c.type;
    filter.Order = c.order;
    filter.Approximation = c.approximation;
    bool result = false;
    switch (c.approximation) {
      case TCGlorvanicFilter::kButterworth: result = filter.ComputeButterworthPoles(); break;
      case TCGlorvanicFilter::kChebyshev: result = filter.ComputeChebyshevPoles(); break;
      case TCGlorvanicFilter::kBessel: result = filter.LoadBesselPoles(); break;
      default: result = filter.LoadGaussianPoles(); break;
    }
    EXPECT_EQ(result, c.succeeds) << c.why;
    EXPECT_EQ(filter.Poles.size(), c.poles) << c.why;
    EXPECT_EQ(filter.ElementTable.size(), c.elements) << c.why;
    ASSERT_EQ(int(ui.messages.size()), c.messages) << c.why;
    if (c.messages > 0) {
      EXPECT_EQ(ui.messages[0].text, "Feature not currently supported");
    }
    // After a success that fills the table, its last value is the load, 1. Butterworth succeeds
    // without touching the table, whose last value is then still the filler 7.0, so those cases
    // are skipped.
    if (c.succeeds && c.elements != 99) {
      EXPECT_EQ(filter.ElementTable.back(), 1.0) << c.why;
    }
  }
}

TEST(FilterPoles, ALowerGaussianOrderLeavesNothingOfAHigherOne) {
  TCGlorvanicFilter filter;
  filter.Approximation = TCGlorvanicFilter::kGaussian;
  filter.Order = 9;
  ASSERT_TRUE(filter.LoadGaussianPoles());
  // The same filter object is used again on purpose: both lists must shrink from order 9 to 3
  // poles and 4 values, not just have their front overwritten.
  filter.Order = 3;
  ASSERT_TRUE(filter.LoadGaussianPoles());
  EXPECT_EQ(filter.Poles.size(), 3u);
  EXPECT_EQ(filter.ElementTable.size(), 4u);
}

TEST(FilterPoles, ChebyshevRippleSettings) {
  // An active ripple not above 0 (or not a number) becomes 1 dB.
  for (const double ripple : {0.0, -2.0, std::nan(""), double(INFINITY)}) {
    TCGlorvanicFilter filter;
    filter.ActiveRipple = ripple;
    filter.Order = 3;
    ASSERT_TRUE(filter.ComputeChebyshevPoles());
    // The corrected ripple is written back to the field, so the caller sees 1 dB afterwards.
    // Infinity is treated like the other unusable values.
    EXPECT_EQ(filter.ActiveRipple, 1.0);
    EXPECT_NEAR(filter.Poles[0].Real, -0.2470853, 1e-7);
  }
  // A ladder's negative index becomes 0; an index past the ripple values
  // (a damaged file) fails with nothing changed.
  TCGlorvanicFilter ladder;
  ladder.Method = TCGlorvanicFilter::kLadderCLC;
  ladder.Order = 1;
  ladder.PassiveRippleIndex = -4;
  // Order 1 leaves exactly one pole, which the failing call further down must not disturb.
  ASSERT_TRUE(ladder.ComputeChebyshevPoles());
  EXPECT_EQ(ladder.PassiveRippleIndex, 0);
  EXPECT_NEAR(ladder.ElementTable[0], 0.09602579, 1e-8);
  // There are five ripple values, so 4 is the last valid index and 5 the first one past them. The
  // order is raised to 3 so that a step which changed the poles before failing would show a
  // different count.
  ladder.PassiveRippleIndex = 5;
  ladder.Order = 3;
  EXPECT_FALSE(ladder.ComputeChebyshevPoles());
  EXPECT_EQ(ladder.Poles.size(), 1u);
  // An op-amp design with that index gets a table sized, not read.
  TCGlorvanicFilter opAmp;
  opAmp.PassiveRippleIndex = 5;
  opAmp.Order = 3;
  EXPECT_TRUE(opAmp.ComputeChebyshevPoles());
  EXPECT_EQ(opAmp.ElementTable.size(), 4u);
}

}  // namespace
