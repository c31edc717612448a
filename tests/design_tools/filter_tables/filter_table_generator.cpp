// Writes design_tools/records/filter_tables.cpp: the Bessel and Gaussian
// pole rows and the Chebyshev, Bessel and Gaussian ladder rows, computed
// from their definitions in quadruple precision, so that the literals keep
// every digit they carry even where the synthesis loses a few at order 18.
//
// Ladders are found by Darlington's method for equal 1 ohm terminations:
// with S21 = P(0)/P(s) (or 1/P(s) for Chebyshev, whose P(0) is 1), the
// reflection numerator F follows from |P|^2 - |F|^2 = P(0)^2 on the jw axis,
// and the input admittance (P - F)/(P + F) expands as a continued fraction
// whose terms are g1, g2, ... The zeros of F are taken in the right
// half-plane: that is the ladder whose values grow towards the load, as
// the published rows do (the left half-plane gives the same ladder turned
// round).
//
// The Chebyshev rows follow the loss 1 + e^2 Tn(x)^2, with x = w for odd n
// and x^2 = sin^2(pi/2n) + w^2 cos^2(pi/2n) for even n: the even form has
// its lowest loss zero at dc and so needs no unequal terminations.
//
// Run: vel_filter_table_generator > design_tools/records/filter_tables.cpp

#include <quadmath.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Q = __float128;

struct Cx {
  Q re = 0;
  Q im = 0;
};
Cx operator+(Cx a, Cx b) { return {a.re + b.re, a.im + b.im}; }
Cx operator-(Cx a, Cx b) { return {a.re - b.re, a.im - b.im}; }
Cx operator*(Cx a, Cx b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
Cx operator/(Cx a, Cx b) {
  const Q d = b.re * b.re + b.im * b.im;
  return {(a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d};
}
Q Abs(Cx a) { return hypotq(a.re, a.im); }
Cx Sqrt(Cx a) {
  const Q r = Abs(a);
  Q x = sqrtq((r + a.re) / 2);
  Q y = sqrtq((r - a.re) / 2);
  if (a.im < 0) y = -y;
  return {x, y};
}

const Q kPi = M_PIq;
constexpr int kBesselMaxOrderForTables = 18;  // as filter_tables.h
constexpr int kGaussianMaxOrderForTables = 17;
constexpr int kChebyshevMaxOrderForTables = 17;

// Real polynomials, ascending coefficients.
using Poly = std::vector<Q>;

Poly Multiply(const Poly& a, const Poly& b) {
  Poly r(a.size() + b.size() - 1, 0);
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j) r[i + j] += a[i] * b[j];
  return r;
}
Cx Evaluate(const std::vector<Cx>& c, Cx z) {
  Cx r;
  for (size_t i = c.size(); i-- > 0;) r = r * z + c[i];
  return r;
}

// Roots of a polynomial with complex coefficients: Durand-Kerner, then a
// few Newton steps on each root.
std::vector<Cx> Roots(std::vector<Cx> c) {
  const size_t n = c.size() - 1;
  const Cx lead = c.back();
  for (Cx& v : c) v = v / lead;
  std::vector<Cx> z(n);
  Cx seed{0.4Q, 0.9Q};
  Cx power{1, 0};
  for (size_t i = 0; i < n; ++i) {
    z[i] = power;
    power = power * seed;
  }
  for (int iteration = 0; iteration < 5000; ++iteration) {
    Q change = 0;
    for (size_t i = 0; i < n; ++i) {
      Cx d{1, 0};
      for (size_t j = 0; j < n; ++j)
        if (j != i) d = d * (z[i] - z[j]);
      const Cx step = Evaluate(c, z[i]) / d;
      z[i] = z[i] - step;
      change = std::max(change, Abs(step) / std::max(Q(1), Abs(z[i])));
    }
    if (change < 1e-32Q) break;
  }
  std::vector<Cx> derivative(n);
  for (size_t k = 1; k <= n; ++k) derivative[k - 1] = c[k] * Cx{Q(k), 0};
  for (Cx& root : z) {
    for (int step = 0; step < 4; ++step) {
      const Cx d = Evaluate(derivative, root);
      if (Abs(d) == 0) break;
      root = root - Evaluate(c, root) / d;
    }
  }
  return z;
}

std::vector<Cx> RealRoots(const Poly& p) {
  std::vector<Cx> c;
  for (Q v : p) c.push_back({v, 0});
  return Roots(c);
}

// Monic product of (s - root); the imaginary parts cancel for conjugate sets.
Poly FromRoots(const std::vector<Cx>& roots) {
  std::vector<Cx> c{{1, 0}};
  for (const Cx& r : roots) {
    std::vector<Cx> next(c.size() + 1);
    for (size_t i = 0; i < c.size(); ++i) {
      next[i + 1] = next[i + 1] + c[i];
      next[i] = next[i] - c[i] * r;
    }
    c = next;
  }
  Poly p;
  for (const Cx& v : c) p.push_back(v.re);
  return p;
}

Poly Scaled(Poly p, Q factor) {
  for (Q& v : p) v *= factor;
  return p;
}

// g1 ... gn, g(n+1) of the ladder whose input admittance is num/den, num
// one degree above den.
std::vector<Q> ContinuedFraction(Poly num, Poly den, size_t n) {
  std::vector<Q> g;
  for (size_t k = 0; k < n; ++k) {
    // The degrees fall by one a step; what rounding leaves above them is
    // noise.
    num.resize(n - k + 1);
    den.resize(n - k);
    const Q term = num.back() / den.back();
    g.push_back(term);
    // num - term * s * den, whose top coefficient vanishes.
    for (size_t i = 0; i < den.size(); ++i) num[i + 1] -= term * den[i];
    num.pop_back();
    std::swap(num, den);
  }
  // What is left is a constant over a constant: the load as a conductance
  // after a shunt part, as a resistance after a series one; both read as
  // g(n+1).
  g.push_back(num.front() / den.front());
  if (n % 2 == 1) g.back() = 1 / g.back();
  return g;
}

// The ladder between equal terminations for S21 = P(0)/P(s) with the
// reflection numerator F, sign chosen so that P + F loses its top term.
std::vector<Q> Ladder(const Poly& p, Poly f) {
  const size_t n = p.size() - 1;
  f.resize(p.size(), 0);
  if ((f.back() > 0) == (p.back() > 0)) f = Scaled(f, -1);
  Poly num(p.size()), den(p.size());
  for (size_t i = 0; i < p.size(); ++i) {
    num[i] = p[i] - f[i];
    den[i] = p[i] + f[i];
  }
  den.pop_back();
  return ContinuedFraction(num, den, n);
}

// F for an all-pole P: |F(jw)|^2 = |P(jw)|^2 - P(0)^2, zeros in the right
// half-plane.
Poly ReflectionOf(const Poly& p) {
  const size_t n = p.size() - 1;
  Poly minus = p;
  for (size_t i = 1; i < minus.size(); i += 2) minus[i] = -minus[i];
  Poly even = Multiply(p, minus);  // in s^2
  // In u = -s^2.
  Poly inU(n + 1);
  for (size_t k = 0; k <= n; ++k) inU[k] = even[2 * k] * (k % 2 == 0 ? 1 : -1);
  inU[0] -= p[0] * p[0];
  size_t zeroAtDc = 0;
  while (zeroAtDc < inU.size() && fabsq(inU[zeroAtDc]) < 1e-25Q * fabsq(inU.back())) ++zeroAtDc;
  Poly rest(inU.begin() + long(zeroAtDc), inU.end());
  std::vector<Cx> zeros(zeroAtDc, Cx{0, 0});
  if (rest.size() > 1) {
    for (const Cx& u : RealRoots(rest)) {
      Cx s = Sqrt(Cx{-u.re, -u.im});
      if (s.re < 0) s = Cx{-s.re, -s.im};
      zeros.push_back(s);
    }
  }
  return Scaled(FromRoots(zeros), sqrtq(fabsq(inU.back())));
}

// Pole rows: the left half-plane roots, normalised to a product of
// magnitudes of 1, in the stored pair order.
struct PoleRow {
  std::vector<Cx> poles;
};

// For each stored pair its place among the pairs sorted by decreasing
// imaginary part (1 = largest), per order.
const std::vector<std::vector<int>> kBesselPairOrder = {
    {}, {}, {1}, {1}, {1, 2}, {1, 2}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3, 4}, {1, 3, 2, 4},
    {1, 2, 3, 5, 4}, {1, 2, 3, 4, 5}, {6, 5, 4, 3, 2, 1}, {6, 5, 4, 3, 2, 1},
    {7, 6, 5, 4, 3, 2, 1}, {7, 6, 5, 4, 3, 2, 1}, {8, 7, 6, 5, 4, 3, 2, 1},
    {8, 7, 6, 5, 4, 3, 2, 1}, {9, 8, 7, 6, 5, 4, 3, 2, 1}};
const std::vector<std::vector<int>> kGaussianPairOrder = {
    {}, {}, {1}, {1}, {1, 2}, {1, 2}, {1, 2, 3}, {2, 1, 3}, {1, 2, 3, 4}, {1, 3, 2, 4},
    {1, 2, 3, 5, 4}, {1, 2, 4, 3, 5}, {1, 2, 3, 4, 6, 5}, {1, 2, 6, 5, 4, 3},
    {1, 2, 3, 4, 5, 7, 6}, {1, 2, 3, 4, 5, 7, 6}, {1, 2, 3, 4, 5, 6, 8, 7},
    {1, 2, 3, 4, 5, 6, 7, 8}};

std::vector<Cx> Arrange(std::vector<Cx> lhp, const std::vector<int>& pairOrder, bool negativeSecondPairFirst) {
  const size_t n = lhp.size();
  Q product = 1;
  for (const Cx& p : lhp) product *= Abs(p);
  const Q scale = powq(product, Q(1) / Q(n));
  for (Cx& p : lhp) p = Cx{p.re / scale, p.im / scale};
  std::vector<Cx> upper;
  Cx real{0, 0};
  for (const Cx& p : lhp) {
    if (fabsq(p.im) < 1e-20Q) real = Cx{p.re, 0};
    else if (p.im > 0) upper.push_back(p);
  }
  std::sort(upper.begin(), upper.end(), [](const Cx& a, const Cx& b) { return a.im > b.im; });
  std::vector<Cx> row;
  for (size_t k = 0; k < pairOrder.size(); ++k) {
    const Cx p = upper.at(size_t(pairOrder[k] - 1));
    const Cx conj{p.re, -p.im};
    if (negativeSecondPairFirst && k == 1) {
      row.push_back(conj);
      row.push_back(p);
    } else {
      row.push_back(p);
      row.push_back(conj);
    }
  }
  if (n % 2 == 1) row.push_back(real);
  if (row.size() != n) {
    std::fprintf(stderr, "pole row of order %zu: %zu poles\n", n, row.size());
    std::exit(1);
  }
  return row;
}

std::vector<Cx> LeftHalf(const std::vector<Cx>& roots) {
  std::vector<Cx> lhp;
  for (const Cx& r : roots)
    if (r.re < 0) lhp.push_back(r);
  return lhp;
}

std::vector<Cx> BesselPoles(int n) {
  // Reverse Bessel polynomial: a_k = (2n-k)! / (2^(n-k) k! (n-k)!).
  Poly theta(size_t(n) + 1);
  for (int k = 0; k <= n; ++k) {
    Q a = 1;
    for (int i = n - k + 1; i <= 2 * n - k; ++i) a *= i;  // (2n-k)!/(n-k)!
    for (int i = 2; i <= k; ++i) a /= i;
    a /= powq(2, n - k);
    theta[size_t(k)] = a;
  }
  return Arrange(RealRoots(theta), kBesselPairOrder[size_t(n)], n == 4);
}

std::vector<Cx> GaussianPoles(int n) {
  // Sum of (-ln2 s^2)^k / k! in u = s^2: roots in u, then both square roots.
  Poly inU(size_t(n) + 1);
  Q term = 1;
  for (int k = 0; k <= n; ++k) {
    inU[size_t(k)] = term;
    term *= -logq(2) / Q(k + 1);
  }
  std::vector<Cx> roots;
  for (const Cx& u : RealRoots(inU)) {
    const Cx s = Sqrt(u);
    roots.push_back(s);
    roots.push_back(Cx{-s.re, -s.im});
  }
  return Arrange(LeftHalf(roots), kGaussianPairOrder[size_t(n)], false);
}

// P(s) with P(0) = 1 for the given poles.
Poly NormalisedDenominator(const std::vector<Cx>& poles) {
  Poly p = FromRoots(poles);
  return Scaled(p, 1 / p[0]);
}

std::vector<Q> ChebyshevRow(Q rippleDb, int n) {
  const Q eps = sqrtq(powq(10, rippleDb / 10) - 1);
  const Q a = asinhq(1 / eps) / n;
  std::vector<Cx> poles;
  Poly f{1};
  if (n % 2 == 1) {
    for (int k = 1; k <= n; ++k) {
      const Q theta = (2 * k - 1) * kPi / (2 * n);
      poles.push_back({-sinhq(a) * sinq(theta), coshq(a) * cosq(theta)});
    }
    // F = e 2^(n-1) s prod (s^2 + w_k^2) over the positive zeros.
    f = Poly{0, 1};
    for (int k = 1; k <= (n - 1) / 2; ++k) {
      const Q w = cosq((2 * k - 1) * kPi / (2 * n));
      f = Multiply(f, Poly{w * w, 0, 1});
    }
    f = Scaled(f, eps * powq(2, n - 1));
  } else {
    const Q s0 = sinq(kPi / (2 * n));
    const Q c0 = cosq(kPi / (2 * n));
    for (int k = 1; k <= n; ++k) {
      const Q theta = (2 * k - 1) * kPi / (2 * n);
      // x = cos(theta + j a); s^2 = (s0^2 - x^2) / c0^2.
      const Cx x{cosq(theta) * coshq(a), -sinq(theta) * sinhq(a)};
      const Cx x2 = x * x;
      Cx s = Sqrt(Cx{(s0 * s0 - x2.re) / (c0 * c0), -x2.im / (c0 * c0)});
      if (s.re > 0) s = Cx{-s.re, -s.im};
      poles.push_back(s);
    }
    f = Poly{1};
    for (int k = 1; k <= n / 2; ++k) {
      const Q xk = cosq((2 * k - 1) * kPi / (2 * n));
      const Q w2 = (xk * xk - s0 * s0) / (c0 * c0);
      f = Multiply(f, Poly{c0 * c0 * (fabsq(w2) < 1e-30Q ? 0 : w2), 0, c0 * c0});
    }
    f = Scaled(f, eps * powq(2, n - 1));
  }
  return Ladder(NormalisedDenominator(poles), f);
}

std::vector<Q> AllPoleRow(const std::vector<Cx>& poles) {
  const Poly p = NormalisedDenominator(poles);
  return Ladder(p, ReflectionOf(p));
}

std::string Number(Q v, int digits) {
  char buffer[80];
  quadmath_snprintf(buffer, sizeof buffer, "%.*Qg", digits, v);
  std::string text = buffer;
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

void PrintPoleTable(const char* name, int maxOrder, std::vector<Cx> (*make)(int), int digits) {
  std::printf("constexpr FilterPole %s[] = {\n", name);
  for (int n = 1; n <= maxOrder; ++n) {
    std::printf("    // %d\n", n);
    for (const Cx& p : make(n)) {
      // The real pole of an odd order is exactly real.
      const Q im = fabsq(p.im) < 1e-25Q ? 0 : p.im;
      std::printf("    {%s, %s},\n", Number(p.re, digits).c_str(), Number(im, digits).c_str());
    }
  }
  std::printf("};\n\n");
}

void PrintRow(const std::vector<Q>& g, int n, int digits) {
  std::printf("    ");
  for (size_t i = 0; i < g.size(); ++i) {
    // g(n+1) is 1 by the equal terminations; the synthesis gives it to
    // about 1e-25.
    const Q v = i + 1 == g.size() ? 1 : g[i];
    std::printf("%s%s", Number(v, digits).c_str(), i + 1 == g.size() ? "," : ", ");
  }
  std::printf("  // %d\n", n);
}

const char* const kAccessors = R"(// Row n of a triangular table of rows n long starts after n(n-1)/2 entries;
// of rows n + 1 long, after (n-1)(n+2)/2.
constexpr size_t PoleRowStart(int n) { return size_t(n) * size_t(n - 1) / 2; }
constexpr size_t ElementRowStart(int n) { return size_t(n - 1) * size_t(n + 2) / 2; }
constexpr size_t kChebyshevGroupSize = ElementRowStart(kChebyshevMaxOrder + 1);

static_assert(std::size(kBesselPoles) == PoleRowStart(kBesselMaxOrder + 1));
static_assert(std::size(kGaussianPoles) == PoleRowStart(kGaussianMaxOrder + 1));
static_assert(std::size(kBesselElements) == ElementRowStart(kBesselMaxOrder + 1));
static_assert(std::size(kGaussianElements) == ElementRowStart(kGaussianMaxOrder + 1));
static_assert(std::size(kChebyshevElements) == kChebyshevGroupSize * kChebyshevRippleCount);

}  // namespace

std::span<const FilterPole> BesselPoleRow(int n) {
  if (n < 1 || n > kBesselMaxOrder) return {};
  return {kBesselPoles + PoleRowStart(n), size_t(n)};
}

std::span<const FilterPole> GaussianPoleRow(int n) {
  if (n < 1 || n > kGaussianMaxOrder) return {};
  return {kGaussianPoles + PoleRowStart(n), size_t(n)};
}

std::span<const double> BesselElementRow(int n) {
  if (n < 1 || n > kBesselMaxOrder) return {};
  return {kBesselElements + ElementRowStart(n), size_t(n) + 1};
}

std::span<const double> GaussianElementRow(int n) {
  if (n < 1 || n > kGaussianMaxOrder) return {};
  return {kGaussianElements + ElementRowStart(n), size_t(n) + 1};
}

std::span<const double> ChebyshevElementRow(int rippleIndex, int n) {
  if (rippleIndex < 0 || rippleIndex >= kChebyshevRippleCount || n < 1 || n > kChebyshevMaxOrder) return {};
  return {kChebyshevElements + size_t(rippleIndex) * kChebyshevGroupSize + ElementRowStart(n), size_t(n) + 1};
}
)";

}  // namespace

int main() {
  std::printf(
      "// Generated by tests/design_tools/filter_tables/filter_table_generator.cpp;\n"
      "// change that program and run it again rather than editing the numbers.\n\n"
      "#include \"design_tools/records/filter_tables.h\"\n\n#include <iterator>\n\n"
      "namespace {\n\n");
  PrintPoleTable("kBesselPoles", kBesselMaxOrderForTables, BesselPoles, 12);
  PrintPoleTable("kGaussianPoles", kGaussianMaxOrderForTables, GaussianPoles, 12);
  std::printf("constexpr double kBesselElements[] = {\n");
  for (int n = 1; n <= kBesselMaxOrderForTables; ++n) PrintRow(AllPoleRow(BesselPoles(n)), n, 12);
  std::printf("};\n\nconstexpr double kGaussianElements[] = {\n");
  for (int n = 1; n <= kGaussianMaxOrderForTables; ++n) PrintRow(AllPoleRow(GaussianPoles(n)), n, 12);
  std::printf("};\n\n// By ripple index (0.01, 0.1, 0.5, 1.0 and 3.0 dB), then order.\n");
  std::printf("constexpr double kChebyshevElements[] = {\n");
  const Q ripples[] = {0.01Q, 0.1Q, 0.5Q, 1.0Q, 3.0Q};
  for (Q r : ripples) {
    std::printf("    // %s dB\n", Number(r, 3).c_str());
    for (int n = 1; n <= kChebyshevMaxOrderForTables; ++n) PrintRow(ChebyshevRow(r, n), n, 8);
  }
  std::printf("};\n\n%s", kAccessors);
  return 0;
}
