#pragma once
// The built-in tables of the filter designer: the normalised poles of the
// Bessel and Gaussian approximations and the element values of the equally
// terminated LC ladders of the Chebyshev, Bessel and Gaussian ones. The
// numbers are computed from their definitions by
// tests/design_tools/filter_tables/filter_table_generator.cpp, which writes
// filter_tables.cpp.

#include <cstddef>
#include <span>

struct FilterPole {
  double re;
  double im;
};

inline constexpr int kBesselMaxOrder = 18;
inline constexpr int kGaussianMaxOrder = 17;
inline constexpr int kChebyshevMaxOrder = 17;
// 0.01, 0.1, 0.5, 1.0 and 3.0 dB.
inline constexpr int kChebyshevRippleCount = 5;

// Order n's poles, conjugate pairs first in the stored order, then the
// real pole of an odd order; empty outside the table.
std::span<const FilterPole> BesselPoleRow(int n);
std::span<const FilterPole> GaussianPoleRow(int n);
// g1 ... gn, g(n+1) from the source side; empty outside the table.
std::span<const double> BesselElementRow(int n);
std::span<const double> GaussianElementRow(int n);
std::span<const double> ChebyshevElementRow(int rippleIndex, int n);
