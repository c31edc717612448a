#pragma once
// Textbook formulas of the passive calculators, with the full pi and
// complex arithmetic: the oracles the calculators answer to. The
// calculators' ten-digit pi differs in the tenth digit, hence the 1e-9.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace formulars_oracle {

inline constexpr double kTolerance = 1e-9;
using Complex = std::complex<double>;

inline double Omega(double f) { return 2.0 * std::numbers::pi * f; }
inline double CapacitiveReactance(double f, double c) { return 1.0 / (Omega(f) * c); }
inline double InductiveReactance(double f, double l) { return Omega(f) * l; }

inline Complex SeriesImpedance(double l, double c, double r, double f) {
  return Complex(r, Omega(f) * l - 1.0 / (Omega(f) * c));
}
inline double SeriesResonance(double l, double c) { return 1.0 / (2.0 * std::numbers::pi * std::sqrt(l * c)); }
inline double SeriesQuality(double l, double c, double r) { return std::sqrt(l / c) / r; }

// R + jwL in parallel with 1/jwC.
inline Complex ParallelImpedance(double l, double c, double r, double f) {
  const Complex branch(r, Omega(f) * l);
  const Complex capacitor = 1.0 / Complex(0.0, Omega(f) * c);
  return branch * capacitor / (branch + capacitor);
}

inline ::testing::AssertionResult Near(double expected, double actual, double tolerance = kTolerance) {
  const double scale = std::max(std::fabs(expected), 1e-300);
  if (std::isfinite(actual) && std::fabs(actual - expected) <= tolerance * scale) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "expected " << expected << ", got " << actual << " (relative "
                                       << std::fabs(actual - expected) / scale << ")";
}

}  // namespace formulars_oracle
