// The ladder element tables against independent oracles: the classical
// Chebyshev recursion for odd orders, the loss of every Chebyshev row
// worked out from its ladder, and the response of every Bessel and
// Gaussian ladder against its pole row.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "design_tools/records/filter_tables.h"
#include "design_tools/records/glorvanic_filter.h"
#include "tests/design_tools/filter_oracles.h"

namespace {

using vel::testing::LadderTransfer;

// Each position pairs with the same ripple index in ChebyshevElementRow, so this order must match
// the order of the table's ripple rows. The loops read kRipples[r] up to kChebyshevRippleCount, so
// a larger count needs another value here.
constexpr double kRipples[] = {0.01, 0.1, 0.5, 1.0, 3.0};

// Drops the last value, the load resistance, and keeps g1 ... gn for LadderTransfer: {2, 1}
// becomes {2}. The row must not be empty, because end() - 1 is taken without a check.
std::vector<long double> Prototype(std::span<const double> row) {
  return std::vector<long double>(row.begin(), row.end() - 1);
}

// Loss in dB of a ladder between equal terminations, 0 dB at full power
// transfer.
long double LossDb(std::span<const double> row, long double w) {
  const long double load = row.back();
  // With source and load both 1 and no loss in between, V(load)/V(source) is 1/2, so the factor 2
  // brings full transfer to 1 and the loss to 0 dB.
  return -20 * std::log10(2 * std::abs(LadderTransfer(Prototype(row), 1, load, w)));
}

TEST(FilterElementTables, OddChebyshevRowsFollowTheClassicalRecursion) {
  // 17.37 in the textbooks is 40 / ln 10 to four digits; the rounded
  // constant alone moves the 3 dB rows by 6e-5.
  const long double fortyOverLn10 = 40 / std::log(10.0L);
  for (int r = 0; r < kChebyshevRippleCount; ++r) {
    // With 1 dB and n = 1, beta is 2.856, gamma below is sinh(1.428) = 1.965, and the first
    // element is 2 / 1.965 = 1.0177.
    const long double beta = std::log(1 / std::tanh(kRipples[r] / fortyOverLn10));
    for (int n = 1; n <= kChebyshevMaxOrder; n += 2) {
      const long double gamma = std::sinh(beta / (2 * n));
      const auto a = [&](int k) { return std::sin((2 * k - 1) * std::numbers::pi_v<long double> / (2 * n)); };
      const auto b = [&](int k) {
        const long double s = std::sin(k * std::numbers::pi_v<long double> / n);
        return gamma * gamma + s * s;
      };
      const std::span<const double> row = ChebyshevElementRow(r, n);
      ASSERT_EQ(row.size(), size_t(n) + 1);
      long double g = 2 * a(1) / gamma;
      EXPECT_NEAR(row[0] / g, 1.0, 1e-7) << kRipples[r] << " dB, n " << n;
      for (int k = 2; k <= n; ++k) {
        // The g on the right is still element k - 1. The recursion feeds on its own values, never
        // on the row's, so a wrong table entry cannot carry over into later expectations.
        g = 4 * a(k - 1) * a(k) / (b(k - 1) * g);
        EXPECT_NEAR(row[size_t(k) - 1] / g, 1.0, 1e-7) << kRipples[r] << " dB, n " << n << ", g" << k;
      }
      EXPECT_EQ(row.back(), 1.0);
    }
  }
}

TEST(FilterElementTables, EveryChebyshevRowHasItsLossFunction) {
  for (int r = 0; r < kChebyshevRippleCount; ++r) {
    const long double eps2 = std::pow(10.0L, kRipples[r] / 10) - 1;
    for (int n = 1; n <= kChebyshevMaxOrder; ++n) {
      const std::span<const double> row = ChebyshevElementRow(r, n);
      ASSERT_EQ(row.size(), size_t(n) + 1);
      const long double s0 = std::sin(std::numbers::pi_v<long double> / (2 * n));
      const long double c0 = std::cos(std::numbers::pi_v<long double> / (2 * n));
      for (const long double w : {0.0L, 0.3L, 0.7L, 1.0L, 1.5L, 3.0L}) {
        // An even Tn is not zero at w = 0, which equal terminations cannot give, so the frequency
        // is remapped. For n = 2, w = 0 gives x = 0.7071 and T2 = 0, hence no loss, while w = 1
        // still gives x = 1 and the full ripple.
        const long double x = n % 2 == 1 ? w : std::sqrt(s0 * s0 + w * w * c0 * c0);
        const long double t = vel::testing::ChebyshevT(n, x);
        const long double expected = 10 * std::log10(1 + eps2 * t * t);
        // The difference is taken in dB, not as a ratio, because the expected loss is 0 at some
        // points.
        EXPECT_NEAR(double(LossDb(row, w)), double(expected), 1e-5)
            << kRipples[r] << " dB, n " << n << ", w " << double(w);
      }
    }
  }
}

TEST(FilterElementTables, PublishedRows) {
  const struct {
    std::span<const double> row;
    std::vector<double> expected;
  } cases[] = {
      {ChebyshevElementRow(0, 1), {0.09602579, 1}},
      {ChebyshevElementRow(1, 2), {0.55248605, 0.55248605, 1}},
      {ChebyshevElementRow(2, 3), {1.5962801, 1.0966917, 1.5962801, 1}},
      {ChebyshevElementRow(3, 3), {2.0235926, 0.99410244, 2.0235926, 1}},
      {ChebyshevElementRow(3, 4), {1.5674903, 1.5537441, 1.5537441, 1.5674903, 1}},
      {ChebyshevElementRow(4, 5), {3.4812879, 0.7619192, 4.537546, 0.7619192, 3.4812879, 1}},
      {BesselElementRow(1), {2, 1}},
      {BesselElementRow(2), {0.732050807569, 2.73205080757, 1}},
      {BesselElementRow(3), {0.473979630417, 1.3632885053, 3.09515601294, 1}},
      {BesselElementRow(4), {0.353459379658, 1.01839806439, 1.63772975826, 3.39258454358, 1}},
      {GaussianElementRow(1), {2, 1}},
      {GaussianElementRow(2), {0.65855195002, 3.03696618003, 1}},
      {GaussianElementRow(3), {0.423099073923, 1.3168185158, 3.58973175107, 1}},
      {GaussianElementRow(4), {0.316416612215, 0.946973013323, 1.66468375556, 4.00960300678, 1}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.row.size(), c.expected.size());
    // The comparison is exact, so each literal must parse to the very double held in the table.
    for (size_t i = 0; i < c.row.size(); ++i) EXPECT_EQ(c.row[i], c.expected[i]) << i;
  }
}

// Equal terminations give the same magnitude when the element values are read backwards, so the
// response alone cannot fix the direction; the rising order checked at the end does.
void ExpectLadderMatchesPoles(std::span<const double> elements, std::span<const FilterPole> poles, int n,
                              const char* name) {
  ASSERT_EQ(elements.size(), size_t(n) + 1) << name << " " << n;
  const std::vector<long double> g = Prototype(elements);
  // Dividing by the value at w = 0 removes the half lost in the terminations. The row {2, 1} then
  // gives 1 / sqrt(1 + w^2), just as the pole -1 does.
  const long double dc = std::abs(LadderTransfer(g, 1, 1, 0));
  for (const long double w : {0.3L, 0.7L, 1.0L, 1.5L, 3.0L}) {
    const long double ladder = std::abs(LadderTransfer(g, 1, 1, w)) / dc;
    const long double expected = vel::testing::AllPoleResponse(poles, w);
    EXPECT_NEAR(double(ladder / expected), 1.0, 1e-6) << name << " " << n << ", w " << double(w);
  }
  // The values grow from the source side towards the load.
  for (int i = 1; i < n; ++i) EXPECT_LT(elements[size_t(i) - 1], elements[size_t(i)]) << name << " " << n;
}

TEST(FilterElementTables, BesselAndGaussianLaddersHaveTheirPoles) {
  for (int n = 1; n <= kBesselMaxOrder; ++n) ExpectLadderMatchesPoles(BesselElementRow(n), BesselPoleRow(n), n, "Bessel");
  for (int n = 1; n <= kGaussianMaxOrder; ++n) {
    ExpectLadderMatchesPoles(GaussianElementRow(n), GaussianPoleRow(n), n, "Gaussian");
  }
}

}  // namespace
