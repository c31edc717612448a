// The synthesis steps: the published part values as a table, the op-amp
// sections against the textbook Sallen-Key w0 and Q of their pole pairs,
// and the ladders against R g / w and g / (R w).

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "design_tools/records/glorvanic_filter.h"
#include "tests/support/scripted_ui_services.h"

namespace {

// Looks parts up by name. A repeated name would keep only its last value, and reading an absent
// name with [] gives 0, so a missing part appears as a wrong w0 or Q and not as a lookup error.
std::map<std::string, double> ByName(const TCGlorvanicFilter& filter) {
  std::map<std::string, double> values;
  for (const TCGlorvanicFilterData& part : filter.Parts) values[part.Name] = part.Value;
  return values;
}

// Keeps list order and repeated names, which the uniqueness check needs and a map would hide.
std::vector<std::string> Names(const TCGlorvanicFilter& filter) {
  std::vector<std::string> names;
  for (const TCGlorvanicFilterData& part : filter.Parts) names.push_back(part.Name);
  return names;
}

// Sets up and designs one filter. It uses EXPECT_TRUE because the ASSERT macros cannot be used in
// a function that returns a value, so a failed design is reported and the filter is still
// returned.
TCGlorvanicFilter Designed(int method, int type, int approximation, int order, double frequency = 1000,
                           double r = 10000, double c = 10e-9) {
  TCGlorvanicFilter filter;
  filter.Method = method;
  filter.Type = type;
  filter.Approximation = approximation;
  filter.Order = order;
  filter.Frequency = frequency;
  filter.ScalingResistance = r;
  filter.ScalingCapacitance = c;
  EXPECT_TRUE(filter.Design()) << method << " " << type << " " << approximation << " " << order;
  return filter;
}

constexpr int kLP = TCGlorvanicFilter::kLowPass;
constexpr int kHP = TCGlorvanicFilter::kHighPass;

TEST(FilterSynthesis, PublishedPartValues) {
  const struct {
    int method;
    int type;
    int order;
    double frequency;
    double r;
    std::vector<std::pair<std::string, double>> parts;  // in list order
  } cases[] = {
      {TCGlorvanicFilter::kTwoPoleOpAmp, kLP, 2, 1000, 10000,
       {{"R1", 10000}, {"C1", 22.5079e-9}, {"R2", 10000}, {"C2", 11.2540e-9}}},
      {TCGlorvanicFilter::kTwoPoleOpAmp, kHP, 2, 1000, 10000,
       {{"C1", 10e-9}, {"R1", 11.254e3}, {"C2", 10e-9}, {"R2", 22.508e3}}},
      {TCGlorvanicFilter::kEqualRCOpAmp, kLP, 3, 1000, 10000,
       {{"R1", 10000}, {"R2", 10000}, {"C1", 15.9155e-9}, {"C2", 15.9155e-9}, {"R3", 10000}, {"R4", 10000},
        {"R5", 10000}, {"C3", 15.9155e-9}}},
      {TCGlorvanicFilter::kLadderCLC, kLP, 3, 1e6, 50,
       {{"RSOURCE", 50}, {"C1", 3.1831e-9}, {"L1", 15.9155e-6}, {"C2", 3.1831e-9}, {"RLOAD", 50}}},
      {TCGlorvanicFilter::kLadderLCL, kLP, 3, 1e6, 50,
       {{"RSOURCE", 50}, {"L1", 7.9577e-6}, {"C1", 6.3662e-9}, {"L2", 7.9577e-6}, {"RLOAD", 50}}},
      {TCGlorvanicFilter::kTwoPoleOpAmp, kLP, 1, 1000, 10000, {{"R1", 10000}, {"C1", 15.9155e-9}}},
      {TCGlorvanicFilter::kTwoPoleOpAmp, kHP, 1, 1000, 10000, {{"C1", 10e-9}, {"R1", 15.9155e3}}},
      {TCGlorvanicFilter::kEqualRCOpAmp, kLP, 1, 1000, 10000, {{"R1", 10000}, {"C1", 15.9155e-9}}},
      {TCGlorvanicFilter::kLadderCLC, kLP, 1, 1e6, 50, {{"RSOURCE", 50}, {"C1", 6.3662e-9}, {"RLOAD", 50}}},
      {TCGlorvanicFilter::kLadderLCL, kHP, 1, 1e6, 50, {{"RSOURCE", 50}, {"L1", 3.9789e-6}, {"RLOAD", 50}}},
  };
  for (const auto& c : cases) {
    const TCGlorvanicFilter filter =
        Designed(c.method, c.type, TCGlorvanicFilter::kButterworth, c.order, c.frequency, c.r);
    ASSERT_EQ(filter.Parts.size(), c.parts.size()) << c.method << " " << c.order;
    for (size_t i = 0; i < c.parts.size(); ++i) {
      EXPECT_EQ(filter.Parts[i].Name, c.parts[i].first);
      // The ratio keeps one tolerance usable for farads and ohms alike. For the first case 1 / (w
      // R) is 15.9155 nF; the pole pair's real part of -0.7071 makes C1 1.4142 times that, 22.508
      // nF, and C2 0.7071 times that, 11.254 nF.
      EXPECT_NEAR(filter.Parts[i].Value / c.parts[i].second, 1.0, 5e-5) << c.parts[i].first;
    }
  }
}

TEST(FilterSynthesis, NamesForEveryMethodAndOrder) {
  // Names once each; counts 2n, 3n (3n - 1 odd), n + 2.
  for (int method = 0; method <= 3; ++method) {
    // Order 17 is the limit because the Chebyshev ladders need a table row, and the last one is
    // 17.
    for (int n = 1; n <= 17; ++n) {
      for (const int type : {kLP, kHP}) {
        const TCGlorvanicFilter filter = Designed(method, type, TCGlorvanicFilter::kChebyshev, n);
        // An equal-component pair takes four resistors and two capacitors, and a single real pole
        // one of each: order 5 gives 2 * 6 + 2 = 14 = 3 * 5 - 1. The ladders have n elements and
        // the two end resistors.
        const size_t expected = method == 0 ? 2 * n : method == 1 ? (n % 2 == 0 ? 3 * n : 3 * n - 1) : n + 2;
        EXPECT_EQ(filter.Parts.size(), expected) << method << " " << n;
        std::vector<std::string> names = Names(filter);
        // adjacent_find sees only neighbours, so the names must be sorted first.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << method << " " << n;
      }
    }
  }
}

double Magnitude(const TCComplexPoleZero& p) { return std::hypot(p.Real, p.Imaginary); }

// w0 and Q of every op-amp section against those of its pole pair: the
// textbook unity-gain Sallen-Key (equal R low-pass, equal C high-pass) and
// the equal-component section of gain 1 + R(4k+4)/R(4k+3).
TEST(FilterSynthesis, OpAmpSectionsHaveTheirPolePairs) {
  // Must match the default frequency of Designed, 1000 Hz, since no frequency is passed below.
  const double w = 2 * std::numbers::pi * 1000;
  for (const int approximation : {TCGlorvanicFilter::kButterworth, TCGlorvanicFilter::kChebyshev,
                                  TCGlorvanicFilter::kBessel, TCGlorvanicFilter::kGaussian}) {
    for (const int type : {kLP, kHP}) {
      const bool hp = type == kHP;
      const TCGlorvanicFilter twoPole = Designed(TCGlorvanicFilter::kTwoPoleOpAmp, type, approximation, 5);
      const TCGlorvanicFilter equal = Designed(TCGlorvanicFilter::kEqualRCOpAmp, type, approximation, 5);
      std::map<std::string, double> v = ByName(twoPole);
      std::map<std::string, double> e = ByName(equal);
      for (int k = 0; k < 2; ++k) {
        const TCComplexPoleZero& pole = twoPole.Poles[size_t(2 * k)];
        // Going from low-pass to high-pass replaces s by 1/s, which inverts the pole's magnitude
        // but leaves its Q alone. The first Butterworth pair of order 5 has the magnitude 1 and
        // the real part -0.3090, so its Q is 1.618 for both types.
        const double expectedW0 = hp ? w / Magnitude(pole) : w * Magnitude(pole);
        const double expectedQ = Magnitude(pole) / (2 * -pole.Real);
        // Two-pole sections use two resistors and two capacitors per pair, so pair 1 has R3, R4,
        // C3 and C4.
        const std::string a = std::to_string(2 * k + 1), b = std::to_string(2 * k + 2);
        const double r1 = v["R" + a], r2 = v["R" + b], c1 = v["C" + a], c2 = v["C" + b];
        const double w0 = 1 / std::sqrt(r1 * r2 * c1 * c2);
        // Low-pass: C1 in the feedback; high-pass: R1 in the feedback, R2 to ground.
        const double bandwidth = hp ? (c1 + c2) / (r2 * c1 * c2) : (r1 + r2) / (r1 * r2 * c1);
        EXPECT_NEAR(w0 / expectedW0, 1, 1e-8) << approximation << " " << type << " pair " << k;
        EXPECT_NEAR((w0 / bandwidth) / expectedQ, 1, 1e-8) << approximation << " " << type << " pair " << k;

        // Equal-component sections use four resistors per pair but still two capacitors: pair 1
        // has R5 to R8 with C3 and C4. That is why the capacitor names a and b are shared with the
        // section above.
        const std::string ra = std::to_string(4 * k + 1), rb = std::to_string(4 * k + 2);
        const std::string rg = std::to_string(4 * k + 3), rf = std::to_string(4 * k + 4);
        const double rc = e["R" + ra] * e["C" + a];
        EXPECT_EQ(e["R" + ra], e["R" + rb]);
        EXPECT_EQ(e["C" + a], e["C" + b]);
        // With equal R and C the gain alone sets Q, as 1 / (3 - gain). A Q of 1.618 needs a gain
        // of 2.382, and the gain has to stay below 3.
        const double gain = 1 + e["R" + rf] / e["R" + rg];
        EXPECT_NEAR((1 / rc) / expectedW0, 1, 1e-8) << approximation << " " << type << " equal-RC pair " << k;
        EXPECT_NEAR((1 / (3 - gain)) / expectedQ, 1, 1e-8) << approximation << " " << type << " equal-RC " << k;
      }
      // The real pole's first-order section.
      const double sigma = -twoPole.Poles[4].Real;
      const double corner = hp ? w / sigma : w * sigma;
      // The two pairs have used up C1 to C4 in both designs, but R1 to R4 in one and R1 to R8 in
      // the other, so the last resistor is R5 here and R9 below.
      EXPECT_NEAR(1 / (v["R5"] * v["C5"]) / corner, 1, 1e-8);
      EXPECT_NEAR(1 / (e["R9"] * e["C5"]) / corner, 1, 1e-8);
    }
  }
}

TEST(FilterSynthesis, LaddersScaleTheirPrototype) {
  const double f = 1e6, r = 50, w = 2 * std::numbers::pi * f;
  for (const int approximation : {TCGlorvanicFilter::kButterworth, TCGlorvanicFilter::kChebyshev,
                                  TCGlorvanicFilter::kBessel, TCGlorvanicFilter::kGaussian}) {
    for (const int method : {TCGlorvanicFilter::kLadderCLC, TCGlorvanicFilter::kLadderLCL}) {
      for (const int type : {kLP, kHP}) {
        const int n = 6;
        const TCGlorvanicFilter filter = Designed(method, type, approximation, n, f, r);
        ASSERT_EQ(filter.Parts.size(), size_t(n) + 2);
        EXPECT_EQ(filter.Parts.front().Name, "RSOURCE");
        EXPECT_EQ(filter.Parts.back().Name, "RLOAD");
        EXPECT_EQ(filter.Parts.back().Value, r);
        for (int i = 1; i <= n; ++i) {
          // The Butterworth values come from their closed form, for i = 1 and n = 6 2 sin(15
          // degrees) = 0.5176. The others are read from the filter's own table, so for them this
          // test covers the scaling and not the table values.
          double g = approximation == TCGlorvanicFilter::kButterworth
                         ? 2 * std::sin((2 * i - 1) * std::numbers::pi / (2 * n))
                         : filter.ElementTable[size_t(i) - 1];
          // A high-pass ladder keeps the method's order of capacitors and inductors and inverts
          // each prototype value. With g = 2, 50 ohms and 1 MHz, the inductor is 50 / (2 w) =
          // 3.979 uH.
          if (type == kHP) g = 1 / g;
          const TCGlorvanicFilterData& part = filter.Parts[size_t(i)];
          // Capacitors stand at odd positions in a CLC ladder and at even ones in an LCL ladder.
          // Each kind is numbered on its own, so positions 1, 2, 3 of a CLC ladder are C1, L1, C2.
          const bool capacitor = (i % 2 == 1) == (method == TCGlorvanicFilter::kLadderCLC);
          EXPECT_EQ(part.Name, std::string(capacitor ? "C" : "L") + std::to_string((i + 1) / 2));
          EXPECT_NEAR(part.Value / (capacitor ? g / (r * w) : r * g / w), 1, 1e-8) << part.Name;
        }
      }
    }
  }
}

TEST(FilterSynthesis, TypeAndTableChecksComeFirst) {
  TCGlorvanicFilter filter;
  // A marker part: it must still be the only one after each refused step, which shows that the
  // type is checked before the list is cleared.
  filter.Parts = {{"X1", 3.0}};
  filter.Type = TCGlorvanicFilter::kNotch;
  filter.Order = 2;
  // Fills in valid poles, so that the notch type is what makes the steps fail, not an empty pole
  // list.
  filter.ComputeButterworthPoles();
  for (bool (TCGlorvanicFilter::*step)() :
       {&TCGlorvanicFilter::SynthesizeTwoPoleOpAmp, &TCGlorvanicFilter::SynthesizeEqualRCOpAmp,
        &TCGlorvanicFilter::SynthesizeButterworthLadder, &TCGlorvanicFilter::SynthesizeTableLadder}) {
    EXPECT_FALSE((filter.*step)());
    ASSERT_EQ(filter.Parts.size(), 1u);
  }
  // A table ladder needs exactly n + 1 values.
  filter.Type = kLP;
  // Order 2 needs two elements and the load. Two values are refused; {1, 2, 1} is accepted and
  // gives two elements plus RSOURCE and RLOAD, four parts in place of the marker.
  filter.ElementTable = {1, 2};
  EXPECT_FALSE(filter.SynthesizeTableLadder());
  filter.ElementTable = {1, 2, 1};
  EXPECT_TRUE(filter.SynthesizeTableLadder());
  EXPECT_EQ(filter.Parts.size(), 4u);
}

}  // namespace
