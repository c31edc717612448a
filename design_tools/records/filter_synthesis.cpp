// The synthesis steps of the filter design: the normalised poles or ladder
// prototype turned into named parts at the record's frequency and
// impedance. The names are the template circuits' designators.
//
// 2 pi is taken to ten digits, as the record always has.

#include <cmath>
#include <utility>

#include "design_tools/records/glorvanic_filter.h"

namespace {

constexpr double kTwoPi = 6.283185307;

// The magnitude, as a scale that must not be 0.
double NonZero(double value) { return value == 0 ? 1 : value; }

}  // namespace

void TCGlorvanicFilter::SetPart(size_t index, char letter, int number, double value) {
  Parts[index].Name = std::string(1, letter) + std::to_string(number);
  Parts[index].Value = value;
}

// Unity-gain Sallen-Key sections with equal resistors (low-pass) or equal
// capacitors (high-pass), one resistor and one capacitor per pole; an odd
// order ends with a first-order RC section.
bool TCGlorvanicFilter::SynthesizeTwoPoleOpAmp() {
  if (!IsLowOrHighPass() || Poles.size() != size_t(Order)) return false;
  const size_t n = size_t(Order);
  const bool highPass = Type == kHighPass;
  const double d = highPass ? ScalingCapacitance : ScalingResistance;
  const double omega = kTwoPi * Frequency;
  const char first = highPass ? 'C' : 'R';
  const char second = highPass ? 'R' : 'C';
  const auto shape = [&](const TCComplexPoleZero& pole, double& h, double& m) {
    h = -pole.Real;
    m = NonZero(pole.Real * pole.Real + pole.Imaginary * pole.Imaginary);
    if (highPass) {
      m = 1 / m;
      h = 1 / h;
    }
  };
  Parts.resize(2 * n);
  for (size_t i = 0; i < 2 * (n / 2); ++i) {
    double h = 0, m = 0;
    shape(Poles[i], h, m);
    SetPart(2 * i, first, int(i + 1), d);
    SetPart(2 * i + 1, second, int(i + 1), i % 2 == 0 ? 1 / (h * d * omega) : h / (d * omega * m));
  }
  if (n % 2 == 1) {
    double h = 0, m = 0;
    shape(Poles[n - 1], h, m);
    SetPart(2 * n - 2, first, int(n), d);
    SetPart(2 * n - 1, second, int(n), h / (m * d * omega));
  }
  return true;
}

// Equal-component Sallen-Key sections, the Q set by the gain resistors.
// High-pass takes the same names and gain but the inverted poles, whose
// magnitude is 1/w0: for poles off the unit circle (every approximation
// but Butterworth) the low-pass capacitors would put the cut-off elsewhere.
bool TCGlorvanicFilter::SynthesizeEqualRCOpAmp() {
  if (!IsLowOrHighPass() || Poles.size() != size_t(Order)) return false;
  const size_t n = size_t(Order);
  const bool highPass = Type == kHighPass;
  const double r = ScalingResistance;
  const double omega = kTwoPi * Frequency;
  Parts.resize(n % 2 == 0 ? 3 * n : 3 * n - 1);
  for (size_t k = 0; k < n / 2; ++k) {
    const TCComplexPoleZero& pole = Poles[2 * k + 1];
    const double h = -pole.Real;
    const double w0 = NonZero(std::sqrt(pole.Real * pole.Real + pole.Imaginary * pole.Imaginary));
    const double gain = 2 * (1 - h / w0);
    const double c = highPass ? w0 / (r * omega) : 1 / (r * omega * w0);
    const int resistor = int(4 * k);
    const int capacitor = int(2 * k);
    SetPart(6 * k, 'R', resistor + 1, r);
    SetPart(6 * k + 1, 'R', resistor + 2, r);
    SetPart(6 * k + 2, 'C', capacitor + 1, c);
    SetPart(6 * k + 3, 'C', capacitor + 2, c);
    SetPart(6 * k + 4, 'R', resistor + 3, r);
    SetPart(6 * k + 5, 'R', resistor + 4, r * gain);
  }
  if (n % 2 == 1) {
    const double sigma = NonZero(-Poles[n - 1].Real);
    SetPart(3 * n - 3, 'R', int(4 * (n / 2) + 1), r);
    SetPart(3 * n - 2, 'C', int(2 * (n / 2) + 1), highPass ? sigma / (r * omega) : 1 / (r * omega * sigma));
  }
  return true;
}

// The Butterworth prototype is the table ladder of g(i) = 2 sin((2i-1)pi/2n)
// with g(n+1) = 1.
bool TCGlorvanicFilter::SynthesizeButterworthLadder() {
  if (!IsLowOrHighPass()) return false;
  std::vector<double> g(size_t(Order) + 1, 1.0);
  for (int i = 1; i <= Order; ++i) g[size_t(i) - 1] = 2 * std::sin((2 * i - 1) * 1.570796327 / Order);
  const std::vector<double> saved = std::exchange(ElementTable, g);
  const bool done = SynthesizeTableLadder();
  ElementTable = saved;
  return done;
}

// RSOURCE, the reactive parts g(i) from the source side, RLOAD. High-pass
// is the same ladder with g inverted, so a "C" part always receives a
// capacitance and an "L" part an inductance.
bool TCGlorvanicFilter::SynthesizeTableLadder() {
  if (!IsLowOrHighPass() || ElementTable.size() != size_t(Order) + 1) return false;
  const size_t n = size_t(Order);
  const double r = ScalingResistance;
  const double omega = kTwoPi * Frequency;
  const bool capacitorFirst = Method == kLadderCLC;
  Parts.resize(n + 2);
  Parts[0] = {"RSOURCE", r * ElementTable[n]};
  for (size_t i = 1; i <= n; ++i) {
    double g = ElementTable[i - 1];
    if (Type == kHighPass) g = 1 / g;
    const bool capacitor = (i % 2 == 1) == capacitorFirst;
    SetPart(i, capacitor ? 'C' : 'L', int((i + 1) / 2), capacitor ? g / (r * omega) : r * g / omega);
  }
  Parts[n + 1] = {"RLOAD", r};
  return true;
}
