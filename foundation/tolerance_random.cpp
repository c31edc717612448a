#include "foundation/tolerance_random.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "foundation/random_source.h"

namespace {

// 0 to 1 inclusive, as rand() / RAND_MAX.
double UnitDraw() {
  return static_cast<double>(RandomSource::Next()) / RandomSource::kRandMax;
}

constexpr double kUniformWidth = 5.94;  // ±2.97 tolerances
constexpr double kGaussianSigma = 0.6513;
constexpr double kGaussianClip = 4.56;  // 4.56 × 0.6513 ≈ 2.97 as well

}  // namespace

bool AdjustToleranceRange(double& nominal, double& tolerance) {
  const double n = nominal;
  const double t = tolerance;
  if (n == 0.0 || !(3.0 * t >= n && 3.0 * t >= -n)) return true;
  const double d = 1.0 + t / n;
  // A negative nominal with t >= |n| would need the logarithm of a
  // non-positive ratio; such a pair keeps its linear spread.
  if (!(d > 0.0)) return true;
  const double newNominal = n * (d + 1.0 / d) / 2.0;
  const double newTolerance = n * (d - 1.0 / d) / 2.0;
  if (!std::isfinite(newNominal) || !std::isfinite(newTolerance)) return true;
  nominal = newNominal;
  tolerance = newTolerance;
  return true;
}

double RandomUniformTolerance(double nominal, double tolerance) {
  if (tolerance == 0.0) return nominal;
  tolerance = std::fabs(tolerance);
  AdjustToleranceRange(nominal, tolerance);
  const double r = UnitDraw();
  return nominal + (r - 0.5) * kUniformWidth * tolerance;
}

double RandomGaussianTolerance(double nominal, double tolerance) {
  if (tolerance == 0.0) return nominal;
  tolerance = std::fabs(tolerance);
  const double u1 = UnitDraw();
  const double u2 = UnitDraw();
  const double c = std::cos(2.0 * std::numbers::pi * u2);
  // u1 == 0 means an infinite radius; taking the clip's bound directly
  // avoids infinity × a cosine that could round to 0.
  double g = u1 == 0.0 ? std::copysign(kGaussianClip, c) : std::sqrt(-2.0 * std::log(u1)) * c;
  if (g > kGaussianClip) g = kGaussianClip;
  if (g < -kGaussianClip) g = -kGaussianClip;
  return nominal + kGaussianSigma * tolerance * g;
}

double RandomNoTolerance() { return 0.0; }

double NoiseContributionPercent(double contribution, double total) {
  // Written so that NaN falls into the "no share" answer.
  if (!(contribution > 0.0) || !(total > 0.0)) return 0.0;
  if (total <= contribution) return 100.0;
  // The ratio first: squaring large noise totals separately would overflow.
  const double ratio = contribution / total;
  return (1.0 - std::sqrt(1.0 - ratio * ratio)) * 100.0;
}

int RandomIntegerFromClock() {
  RandomSource::SeedFromClock();
  return RandomSource::Next();
}

std::string MakeRandomNumberText() {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, RandomIntegerFromClock());
  return std::string(buffer, result.ptr);
}
