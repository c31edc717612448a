#pragma once
// Independent filter arithmetic for the tests, in long double: Chebyshev
// polynomials, polynomial roots (Durand-Kerner), the response of a pole
// set, and the response of an LC ladder between resistors worked out by a
// chain of ABCD matrices.

#include <cmath>
#include <complex>
#include <vector>

namespace vel::testing {

using Complex = std::complex<long double>;

// Tn(x) by the three-term recursion.
inline long double ChebyshevT(int n, long double x) {
  long double previous = 1, current = x;
  if (n == 0) return previous;
  for (int k = 1; k < n; ++k) {
    const long double next = 2 * x * current - previous;
    previous = current;
    current = next;
  }
  return current;
}

// The roots of sum c[k] s^k (real coefficients, ascending).
inline std::vector<Complex> PolynomialRoots(const std::vector<long double>& c) {
  const size_t n = c.size() - 1;
  std::vector<Complex> z(n);
  const Complex seed(0.4L, 0.9L);
  Complex power = 1;
  for (size_t i = 0; i < n; ++i, power *= seed) z[i] = power;
  const auto value = [&](Complex s) {
    Complex r = 0;
    for (size_t k = c.size(); k-- > 0;) r = r * s + c[k] / c[n];
    return r;
  };
  for (int iteration = 0; iteration < 3000; ++iteration) {
    long double change = 0;
    for (size_t i = 0; i < n; ++i) {
      Complex d = 1;
      for (size_t j = 0; j < n; ++j)
        if (j != i) d *= z[i] - z[j];
      const Complex step = value(z[i]) / d;
      z[i] -= step;
      change = std::max(change, std::abs(step));
    }
    if (change < 1e-17L) break;
  }
  return z;
}

// |H(jw)| / |H(0)| of the all-pole filter with these poles.
template <class Poles>
long double AllPoleResponse(const Poles& poles, long double w) {
  long double r = 1;
  for (const auto& p : poles) {
    const Complex pole(p.re, p.im);
    r *= std::abs(pole) / std::abs(Complex(0, w) - pole);
  }
  return r;
}

// V(load)/V(source) of a ladder from a source resistor through g1 ... gn
// (shunt C first) into a load resistor, all normalised.
inline Complex LadderTransfer(const std::vector<long double>& g, long double source, long double load,
                              long double w) {
  // ABCD chain: shunt admittance [[1,0],[Y,1]], series impedance [[1,Z],[0,1]].
  Complex a = 1, b = 0, c = 0, d = 1;
  for (size_t i = 0; i < g.size(); ++i) {
    const Complex x(0, w * g[i]);
    if (i % 2 == 0) {  // shunt
      a += b * x;
      c += d * x;
    } else {  // series
      b += a * x;
      d += c * x;
    }
  }
  return load / (a * load + b + source * (c * load + d));
}

}  // namespace vel::testing
