// The passive calculators against the textbook formulas (full pi, complex
// impedances), their solve round trips, the documented edge cases with the
// faults mended beside them, and the 320-byte file form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "design_tools/records/electronic_formulars.h"
#include "tests/design_tools/formulars_oracles.h"
#include "tests/support/record_bytes.h"

// A named namespace: the folder's test files share one unit in the unity
// build, and their file-local names must not meet.
namespace electronic_formulars_test {

using namespace formulars_oracle;

// Drives each calculator the same way: set the known values, name the wanted one in Unknown, call
// Solve, and compare with independently written formulas. The round-trip tests then spoil a value
// in a copy and solve for it again, so a Solve that does nothing can't pass. Single cases sit in a
// table of act and check functions, each run on a fresh TCElectronicFormulars, and the last tests
// cover copying and the stored bytes. The points below feed both LCR calculators, with l, c, r and
// f in henry, farad, ohm and hertz.
struct LCRPoint {
  double l, c, r, f;
};

// Below, at and above resonance, high and low Q, audio to RF.
constexpr LCRPoint kLCRPoints[] = {
    {1e-6, 1e-9, 100.0, 1000.0},      // the defaults: far below resonance
    {10e-3, 100e-9, 10.0, 5000.0},    // near the 5.03 kHz resonance
    {1e-6, 1e-9, 1.0, 5.0329212e6},   // at resonance, high Q
    {220e-6, 47e-12, 2.2e3, 2.5e6},   // above resonance
    {0.5, 2e-6, 0.1, 50.0},           // mains, almost lossless
};

// Each part value serves once as a capacitance and once as an inductance. With 1e-9 at 1000 Hz the
// capacitor gives 1/(2.pi.f.C), about 159155 ohm; with 1.0 at 1e-3 Hz the inductor gives 2.pi.f.L,
// about 0.0062832 ohm.
TEST(ReactanceFormulasTest, AgreeWithTheTextbookAndSolveBackEachValue) {
  const struct {
    double part, f;
  } points[] = {{1e-9, 1000.0}, {2.2e-6, 50.0}, {10e-12, 100e6}, {4.7e-3, 1.0}, {1.0, 1e-3}};
  for (const auto& p : points) {
    SCOPED_TRACE(::testing::Message() << "part " << p.part << " at " << p.f << " Hz");
    TCCapacitorFormular cap;
    cap.Capacitance = p.part;
    cap.Frequency = p.f;
    cap.Unknown = TCCapacitorFormular::kImpedance;
    cap.Solve();
    EXPECT_TRUE(Near(CapacitiveReactance(p.f, p.part), cap.Impedance));
    for (int32_t unknown : {TCCapacitorFormular::kCapacitance, TCCapacitorFormular::kFrequency}) {
      // The copy carries the impedance just computed, which is what the spoilt value has to be
      // recovered from.
      TCCapacitorFormular solved = cap;
      (unknown == TCCapacitorFormular::kCapacitance ? solved.Capacitance : solved.Frequency) = 7.0;
      solved.Unknown = unknown;
      solved.Solve();
      // Both values are checked whichever was unknown, so solving for one must also leave the
      // other as entered.
      EXPECT_TRUE(Near(p.part, solved.Capacitance));
      EXPECT_TRUE(Near(p.f, solved.Frequency));
    }

    TCInductorFormular ind;
    ind.Inductance = p.part;
    ind.Frequency = p.f;
    ind.Unknown = TCInductorFormular::kImpedance;
    ind.Solve();
    EXPECT_TRUE(Near(InductiveReactance(p.f, p.part), ind.Impedance));
    for (int32_t unknown : {TCInductorFormular::kInductance, TCInductorFormular::kFrequency}) {
      TCInductorFormular solved = ind;
      (unknown == TCInductorFormular::kInductance ? solved.Inductance : solved.Frequency) = 7.0;
      solved.Unknown = unknown;
      solved.Solve();
      EXPECT_TRUE(Near(p.part, solved.Inductance));
      EXPECT_TRUE(Near(p.f, solved.Frequency));
    }
  }
}

// The time stands for 1/(2.pi.f), the time a sine would take to reach its peak at its steepest
// slope, so I = C.V/T and V = L.I/T. For the first point T is 1.5915e-4 s, and 1e-6 F at 10 V
// draws 0.062832 A.
TEST(SlewFormulasTest, CurrentAndVoltageFollowTheSineSlewAndEveryUnknownSolvesBack) {
  const struct {
    double part, other, f, v;
  } points[] = {{1e-6, 0.5, 1000.0, 10.0}, {47e-12, 2e-3, 10e6, 3.3}, {0.1, 20.0, 0.5, 400.0}};
  for (const auto& p : points) {
    SCOPED_TRACE(::testing::Message() << "part " << p.part << " at " << p.f << " Hz");
    TCCapacitorSlewFormular cap;
    cap.Capacitance = p.part;
    cap.Voltage = p.v;
    cap.Frequency = p.f;
    // Must follow the assignment of the frequency, because it derives the time from it; the two
    // have to agree before Solve.
    cap.TimeFromFrequency();
    cap.Unknown = TCCapacitorSlewFormular::kCurrent;
    cap.Solve();
    EXPECT_TRUE(Near(Omega(p.f) * p.part * p.v, cap.Current)) << "I = 2.pi.f.C.V";
    for (int32_t unknown : {TCCapacitorSlewFormular::kCapacitance, TCCapacitorSlewFormular::kFrequency,
                            TCCapacitorSlewFormular::kTime, TCCapacitorSlewFormular::kVoltage}) {
      TCCapacitorSlewFormular solved = cap;
      solved.Unknown = unknown;
      // Indexed by the selector itself, so the order here must match the selector numbers. In any
      // other order the test would spoil a value that Solve is not asked to find.
      double* values[] = {&solved.Capacitance, &solved.Frequency, &solved.Time, &solved.Voltage};
      *values[unknown] = 3.0;
      // The time holds the same information as the frequency, so it is spoilt too; Solve must then
      // find the frequency from the remaining values and bring the time back in line with it.
      if (unknown == TCCapacitorSlewFormular::kFrequency) solved.Time = 3.0;
      solved.Solve();
      // All four values are compared for every unknown, which shows that the three not asked for
      // come out of Solve correct as well.
      EXPECT_TRUE(Near(p.part, solved.Capacitance)) << "unknown " << unknown;
      EXPECT_TRUE(Near(p.f, solved.Frequency)) << "unknown " << unknown;
      EXPECT_TRUE(Near(1.0 / Omega(p.f), solved.Time)) << "unknown " << unknown;
      EXPECT_TRUE(Near(p.v, solved.Voltage)) << "unknown " << unknown;
    }

    // The same round trip for the inductor, with voltage and current changing places: the current
    // is entered and the voltage computed.
    TCInductorSlewFormular ind;
    ind.Inductance = p.part;
    ind.Current = p.other;
    ind.Frequency = p.f;
    ind.TimeFromFrequency();
    ind.Unknown = TCInductorSlewFormular::kVoltage;
    ind.Solve();
    EXPECT_TRUE(Near(Omega(p.f) * p.part * p.other, ind.Voltage)) << "V = 2.pi.f.L.I";
    for (int32_t unknown : {TCInductorSlewFormular::kInductance, TCInductorSlewFormular::kFrequency,
                            TCInductorSlewFormular::kTime, TCInductorSlewFormular::kCurrent}) {
      TCInductorSlewFormular solved = ind;
      solved.Unknown = unknown;
      // Voltage is listed although the loop never selects it, so that Current keeps the slot its
      // selector number points to.
      double* values[] = {&solved.Inductance, &solved.Frequency, &solved.Time, &solved.Voltage, &solved.Current};
      *values[unknown] = 3.0;
      if (unknown == TCInductorSlewFormular::kFrequency) solved.Time = 3.0;
      solved.Solve();
      EXPECT_TRUE(Near(p.part, solved.Inductance)) << "unknown " << unknown;
      EXPECT_TRUE(Near(p.f, solved.Frequency)) << "unknown " << unknown;
      EXPECT_TRUE(Near(1.0 / Omega(p.f), solved.Time)) << "unknown " << unknown;
      EXPECT_TRUE(Near(p.other, solved.Current)) << "unknown " << unknown;
    }
  }
}

// Either LRC calculator at a point, its dependent values computed.
template <class Formular>
Formular At(const LCRPoint& p) {
  Formular s;
  s.Inductance = p.l;
  s.Capacitance = p.c;
  s.Resistance = p.r;
  s.Frequency = p.f;
  // Comes after all four inputs because impedance, resonance, quality and bandwidth are derived
  // from them. It is called directly, not through Solve, so the default Unknown plays no part.
  s.ComputeImpedance();
  return s;
}
const auto SeriesAt = At<TCSeriesLCRFormular>;
const auto ParallelAt = At<TCParallelLCRFormular>;

// For 1 uH, 1 nF and 100 ohm the resonance is 1/(2.pi.sqrt(LC)) = 5.0329 MHz, Q is sqrt(L/C)/R =
// 31.623/100 = 0.31623, and the bandwidth, resonance over Q, is 15.915 MHz.
TEST(SeriesLCRTest, ImpedanceResonanceQAndBandwidthAreTheTextbooks) {
  for (const LCRPoint& p : kLCRPoints) {
    SCOPED_TRACE(::testing::Message() << "L " << p.l << " C " << p.c << " R " << p.r << " f " << p.f);
    const TCSeriesLCRFormular s = SeriesAt(p);
    EXPECT_TRUE(Near(std::abs(SeriesImpedance(p.l, p.c, p.r, p.f)), s.Impedance));
    EXPECT_TRUE(Near(SeriesResonance(p.l, p.c), s.Resonance));
    EXPECT_TRUE(Near(SeriesQuality(p.l, p.c, p.r), s.Quality));
    EXPECT_TRUE(Near(SeriesResonance(p.l, p.c) / SeriesQuality(p.l, p.c, p.r), s.Bandwidth));
  }
}

// Each part starts from the same computed base and changes only its own copy, so one unknown's
// result can't help the next.
TEST(SeriesLCRTest, EachUnknownSolvedGivesTheEnteredValueBack) {
  for (const LCRPoint& p : kLCRPoints) {
    SCOPED_TRACE(::testing::Message() << "L " << p.l << " C " << p.c << " R " << p.r << " f " << p.f);
    const TCSeriesLCRFormular base = SeriesAt(p);
    // L and C from the resonance entered.
    for (int32_t unknown : {TCLCRValues::kInductance, TCLCRValues::kCapacitance}) {
      TCSeriesLCRFormular s = base;
      s.Unknown = unknown;
      (unknown == TCLCRValues::kInductance ? s.Inductance : s.Capacitance) = 0.5;
      // Solve has the resonance and the other part to work from: L = 1/(4.pi^2.Fo^2.C), which for
      // 5.0329212 MHz and 1 nF gives 1 uH back from the spoilt 0.5.
      s.Solve();
      EXPECT_TRUE(Near(p.l, s.Inductance));
      EXPECT_TRUE(Near(p.c, s.Capacitance));
      EXPECT_TRUE(Near(base.Resonance, SeriesResonance(s.Inductance, s.Capacitance)));
    }
    // R from an impedance above the reactance (a resistance of the
    // reactance's size, so that Z^2 - X^2 keeps its digits).
    const double reactance = std::abs(SeriesImpedance(p.l, p.c, 0.0, p.f));
    const double resistance = reactance + 33.0;
    TCSeriesLCRFormular r = base;
    r.Unknown = TCLCRValues::kResistance;
    // Built as Z = sqrt(X^2 + R^2), so the resistance Solve must find, sqrt(Z^2 - X^2), is known
    // beforehand.
    r.Impedance = std::hypot(reactance, resistance);
    r.Solve();
    EXPECT_TRUE(Near(resistance, r.Resistance));
    EXPECT_TRUE(Near(r.Impedance, std::abs(SeriesImpedance(p.l, p.c, r.Resistance, p.f))));
    // f from an impedance above R: the frequency above resonance.
    TCSeriesLCRFormular f = base;
    f.Unknown = TCLCRValues::kFrequency;
    // Always above R, so a reactance that makes up the difference exists: for 100 ohm, Z is 310
    // and X is sqrt(310^2 - 100^2), about 293.4 ohm.
    f.Impedance = 3.0 * p.r + 10.0;
    f.Solve();
    // The same size of reactance occurs once below resonance, where the capacitor dominates, and
    // once above it; this pins the upper one as the answer.
    EXPECT_GT(f.Frequency, f.Resonance);
    // The reactance can be a small difference of two large terms, which magnifies a tiny error in
    // the frequency, hence the explicit tolerance. With 0.5 H and 2 uF both terms are near 500 ohm
    // while Z is only 10.3.
    EXPECT_TRUE(Near(3.0 * p.r + 10.0, std::abs(SeriesImpedance(p.l, p.c, p.r, f.Frequency)), 1e-8));
    EXPECT_EQ(f.Impedance, 3.0 * p.r + 10.0) << "the impedance stays as entered";
  }
}

// The phase near resonance turns at about 2Q per relative step of
// frequency; the ten-digit pi moves Fo by a relative 1.3e-10.
double PhaseTolerance(double quality) { return 2.0 * quality * kTolerance + 1e-12; }

// The resistance lies in series with the coil, and the capacitor across both. Resonance is the
// frequency at which the whole is purely resistive, w^2 = 1/(LC) - R^2/L^2, so it is checked by
// the phase of the impedance, not by a second formula for Fo.
TEST(ParallelLCRTest, ImpedanceIsTheTextbooksAndRealAtTheResonanceFound) {
  for (const LCRPoint& p : kLCRPoints) {
    SCOPED_TRACE(::testing::Message() << "L " << p.l << " C " << p.c << " R " << p.r << " f " << p.f);
    const TCParallelLCRFormular s = ParallelAt(p);
    EXPECT_TRUE(Near(std::abs(ParallelImpedance(p.l, p.c, p.r, p.f)), s.Impedance));
    EXPECT_TRUE(Near(SeriesQuality(p.l, p.c, p.r), s.Quality));
    // A resonance of 0 means that there is none, because R^2/L^2 exceeds 1/(LC). The first point
    // is such a case, with 1e16 against 1e15, and so is the fourth, with 1e14 against about
    // 9.7e13.
    if (s.Resonance > 0.0) {
      EXPECT_NEAR(std::arg(ParallelImpedance(p.l, p.c, p.r, s.Resonance)), 0.0, PhaseTolerance(s.Quality))
          << "real at Fo";
      EXPECT_TRUE(Near(s.Resonance / s.Quality, s.Bandwidth));
    } else {
      EXPECT_EQ(s.Bandwidth, 0.0);
    }
  }
}

// Asks for a resonance other than the base's, so the base values themselves are no solution and
// each unknown really has to move.
TEST(ParallelLCRTest, LCAndRSolvedForTheEnteredResonanceGiveItBack) {
  for (const LCRPoint& p : kLCRPoints) {
    SCOPED_TRACE(::testing::Message() << "L " << p.l << " C " << p.c << " R " << p.r << " f " << p.f);
    TCParallelLCRFormular base = ParallelAt(p);
    // Without a resonance there is no frequency to scale down and solve for.
    if (base.Resonance == 0.0) continue;
    for (int32_t unknown : {TCLCRValues::kInductance, TCLCRValues::kCapacitance, TCLCRValues::kResistance}) {
      TCParallelLCRFormular s = base;
      // A lower target stays within reach of all three unknowns, while a higher one could pass
      // 1/(LC), which no resistance can reach. For 1 uH, 1 nF and 1 ohm, w^2 falls from 9.99e14 to
      // 8.09e14, which needs about 13.8 ohm.
      s.Resonance = 0.9 * base.Resonance;
      s.Unknown = unknown;
      s.Solve();
      EXPECT_TRUE(Near(0.9 * base.Resonance, s.Resonance, 1e-8)) << "unknown " << unknown;
      EXPECT_NEAR(std::arg(ParallelImpedance(s.Inductance, s.Capacitance, s.Resistance, s.Resonance)), 0.0,
                  PhaseTolerance(s.Quality));
    }
  }
}

// The defaults read as the calculators have always shown them.
TEST(FormularDefaultsTest, ReadAsDocumented) {
  // Nothing is solved before the values are read, so construction alone must leave the dependent
  // values in step with the default inputs.
  const TCElectronicFormulars f;
  const struct {
    const char* what;
    double value, expected, tolerance;
  } rows[] = {
      {"resistor noise 100 ohm, 25, 1 Hz", f.Resistance.NoiseVoltage, 3.7157e-10, 1e-4},
      {"capacitor 1 nF at 1 kHz", f.Capacitor.Impedance, 159.15494e3, 1e-7},
      {"inductor 1 uH at 1 kHz", f.Inductor.Impedance, 0.0062832, 1e-5},
      {"series Fo", f.SeriesLCR.Resonance, 5.0329212e6, 1e-7},
      {"series Q", f.SeriesLCR.Quality, 0.31623, 1e-4},
      {"series bandwidth", f.SeriesLCR.Bandwidth, 15.915494e6, 1e-7},
      {"series Z", f.SeriesLCR.Impedance, 159.15497e3, 1e-7},
      {"parallel Q", f.ParallelLCR.Quality, 0.31623, 1e-4},
      {"parallel Z", f.ParallelLCR.Impedance, 99.999984, 1e-7},
  };
  // Each row has its own tolerance because the expected figures are written with different numbers
  // of digits.
  for (const auto& row : rows) EXPECT_TRUE(Near(row.expected, row.value, row.tolerance)) << row.what;
  EXPECT_EQ(f.ParallelLCR.Resonance, 0.0) << "1/(LC) < R^2/L^2: no real resonance";
  EXPECT_EQ(f.ParallelLCR.Bandwidth, 0.0);
  // The selectors are compared as plain numbers because they are stored as such in the file:
  // renumbering them would change what a saved file means.
  EXPECT_EQ(f.Capacitor.Unknown, 2);
  EXPECT_EQ(f.CapacitorSlew.Unknown, 3);
  EXPECT_EQ(f.SeriesLCR.Unknown, 4);
  EXPECT_EQ(f.Resistance.Temperature, 25.0);
}

// The documented cases and the faults mended beside them, one row each.
struct SolveCase {
  // One row of the table: act changes and solves a record that starts from the defaults, check
  // reads the result, and why names the row in a failure message.
  const char* why;
  std::function<void(TCElectronicFormulars&)> act;
  std::function<void(const TCElectronicFormulars&)> check;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Rows set only what they change and rely on the defaults for the rest: 1 nF at 1 kHz for the
// capacitor, and 1 uH, 1 nF, 100 ohm and 1 kHz for both LCR calculators. A changed default
// therefore alters the numbers expected here.
const SolveCase kSolveCases[] = {
    {"a capacitance of 1 nF comes back from 1 kHz and 159.15494k",
     [](auto& f) {
       f.Capacitor.Unknown = 0;
       // A wrong starting value, so that the expected 1 nF can come only from
       // 1/(2.pi.1000.159154.94).
       f.Capacitor.Capacitance = 5.0;
       f.Capacitor.Impedance = 159.15494e3;
       f.Capacitor.Solve();
     },
     [](const auto& f) { EXPECT_TRUE(Near(1e-9, f.Capacitor.Capacitance, 1e-7)); }},
    {"a capacitance of -2n is solved as 2n",
     [](auto& f) {
       // Solve drops the sign and writes the cleaned value back into the field, then computes the
       // impedance from it: about 79577 ohm for 2 nF at 1 kHz.
       f.Capacitor.Capacitance = -2e-9;
       f.Capacitor.Solve();
     },
     [](const auto& f) {
       EXPECT_EQ(f.Capacitor.Capacitance, 2e-9);
       EXPECT_TRUE(Near(CapacitiveReactance(1000.0, 2e-9), f.Capacitor.Impedance));
     }},
    {"a capacitance of 0 is solved as 1",
     [](auto& f) {
       // A capacitance of 0 would put a zero under the fraction 1/(2.pi.f.C), so it is replaced by
       // 1 before the impedance is computed.
       f.Capacitor.Capacitance = 0.0;
       f.Capacitor.Solve();
     },
     [](const auto& f) { EXPECT_EQ(f.Capacitor.Capacitance, 1.0); }},
    {"1 uF at 10 V and 1 kHz draws 0.062832 A, which gives 1 uF back",
     [](auto& f) {
       auto& s = f.CapacitorSlew;
       s.Capacitance = 1e-6;
       s.Voltage = 10.0;
       s.Frequency = 1000.0;
       s.TimeFromFrequency();
       s.Unknown = TCCapacitorSlewFormular::kCurrent;
       s.Solve();
       // Checked inside act because the lines that follow overwrite the current and solve a second
       // time.
       EXPECT_TRUE(Near(1.5915e-4, s.Time, 1e-4));
       EXPECT_TRUE(Near(0.062832, s.Current, 1e-5));
       // Enters the rounded reading in place of the full result, so C = I.T/V = 0.062832 x
       // 1.5915e-4 / 10 returns 1 uF only to about five digits.
       s.Current = 0.062832;
       s.Unknown = TCCapacitorSlewFormular::kCapacitance;
       s.Solve();
     },
     [](const auto& f) { EXPECT_TRUE(Near(1e-6, f.CapacitorSlew.Capacitance, 1e-5)); }},
    {"series: an impedance below the reactance has no resistance: nothing changes",
     [](auto& f) {
       f.SeriesLCR.Unknown = TCLCRValues::kResistance;
       // The default reactance is about 159155 ohm, so Z^2 - X^2 is negative and has no real root.
       f.SeriesLCR.Impedance = 1000.0;
       f.SeriesLCR.Solve();
     },
     [](const auto& f) {
       // The expected record is the defaults plus the two entries made above; comparing whole
       // records shows that no dependent value was recomputed either.
       TCSeriesLCRFormular expected;
       expected.Unknown = TCLCRValues::kResistance;
       expected.Impedance = 1000.0;
       EXPECT_EQ(f.SeriesLCR, expected);
     }},
    {"parallel with 10 ohm resonates at 4.7746483 MHz",
     [](auto& f) {
       // With 10 ohm, w^2 = 1e15 - 1e14 = 9e14, so w is 3e7 and Fo is 3e7/(2.pi) = 4.7746 MHz. The
       // default 100 ohm has no resonance.
       f.ParallelLCR.Resistance = 10.0;
       f.ParallelLCR.Solve();
     },
     [](const auto& f) { EXPECT_TRUE(Near(4.7746483e6, f.ParallelLCR.Resonance, 1e-7)); }},
    {"parallel with the frequency unknown: f stays as entered, the rest follows",
     [](auto& f) {
       // The parallel calculator does not solve for the frequency. Choosing it as the unknown
       // still recomputes the impedance and the resonance from the frequency entered.
       f.ParallelLCR.Unknown = TCLCRValues::kFrequency;
       f.ParallelLCR.Frequency = 2500.0;
       f.ParallelLCR.Resistance = 10.0;
       f.ParallelLCR.Solve();
     },
     [](const auto& f) {
       EXPECT_EQ(f.ParallelLCR.Frequency, 2500.0);
       EXPECT_TRUE(Near(std::abs(ParallelImpedance(1e-6, 1e-9, 10.0, 2500.0)), f.ParallelLCR.Impedance));
       EXPECT_GT(f.ParallelLCR.Resonance, 0.0);
     }},
    {"parallel: no inductance resonates at Fo 0, and none at a resonance C cannot reach",
     [](auto& f) {
       f.ParallelLCR.Unknown = TCLCRValues::kInductance;
       f.ParallelLCR.Solve();  // Fo 0 by default
       // At 1e12 Hz w^2 is about 3.9e25, far above 1/(LC) = 1e15, so R^2 would have to be
       // negative. Both solves must leave the inductance and the resistance at their defaults.
       f.ParallelLCR.Resonance = 1e12;
       f.ParallelLCR.Unknown = TCLCRValues::kResistance;
       f.ParallelLCR.Solve();  // 1/(LC) - w^2 < 0
     },
     [](const auto& f) {
       EXPECT_EQ(f.ParallelLCR.Inductance, 1e-6);
       EXPECT_EQ(f.ParallelLCR.Resistance, 100.0);
     }},
    // Mended: with Fo 0, L = 1/(4pi^2.Fo^2.C) was infinite and was shown
    // and stored.
    {"series, L or C unknown with Fo 0 (or below): nothing changes",
     [](auto& f) {
       // A resonance below 0 is cleaned to 0, not to 1 as a capacitance is, and 0 counts as no
       // resonance to solve for.
       f.SeriesLCR.Resonance = -5.0;
       f.SeriesLCR.Unknown = TCLCRValues::kInductance;
       f.SeriesLCR.Solve();
       f.SeriesLCR.Unknown = TCLCRValues::kCapacitance;
       f.SeriesLCR.Solve();
     },
     [](const auto& f) {
       EXPECT_EQ(f.SeriesLCR.Inductance, 1e-6);
       EXPECT_EQ(f.SeriesLCR.Capacitance, 1e-9);
       EXPECT_EQ(f.SeriesLCR.Resonance, 0.0) << "cleaned";
     }},
    // Mended: the time was left as it was, disagreeing with f.
    {"slewing with the frequency unknown: the time follows the new frequency",
     [](auto& f) {
       f.CapacitorSlew.Unknown = TCCapacitorSlewFormular::kFrequency;
       // The default capacitance and voltage multiply to 1, so f = I/(2.pi) = 0.3183 Hz and the
       // time becomes 1/2 s. The inductor likewise gives 3/(2.pi) = 0.4775 Hz and 1/3 s.
       f.CapacitorSlew.Current = 2.0;
       f.CapacitorSlew.Solve();
       f.InductorSlew.Unknown = TCInductorSlewFormular::kFrequency;
       f.InductorSlew.Voltage = 3.0;
       f.InductorSlew.Solve();
     },
     [](const auto& f) {
       EXPECT_TRUE(Near(2.0 / (formulars::kTwoPi), f.CapacitorSlew.Frequency));
       // Uses the calculators' own kTwoPi instead of the full pi, which is what allows a tolerance
       // as tight as 1e-15.
       EXPECT_TRUE(Near(1.0 / (formulars::kTwoPi * f.CapacitorSlew.Frequency), f.CapacitorSlew.Time, 1e-15));
       EXPECT_TRUE(Near(3.0 / (formulars::kTwoPi), f.InductorSlew.Frequency));
       EXPECT_TRUE(Near(1.0 / (formulars::kTwoPi * f.InductorSlew.Frequency), f.InductorSlew.Time, 1e-15));
     }},
    // Mended: values that are not numbers passed "not above 0" and every
    // formula after it.
    {"values that are not finite are cleaned as not above 0",
     [](auto& f) {
       // Every ordered comparison with NaN is false, so a test for "0 or less" alone would let it
       // through, and each result computed from it would be NaN as well.
       f.Capacitor.Capacitance = kNaN;
       f.Capacitor.Solve();
       f.Inductor.Frequency = -kInf;
       f.Inductor.Solve();
       f.CapacitorSlew.Voltage = kNaN;
       f.CapacitorSlew.Unknown = TCCapacitorSlewFormular::kCurrent;
       f.CapacitorSlew.Solve();
       f.SeriesLCR.Inductance = kInf;
       // Quality is a dependent value, so it is not replaced by 1 but has to be computed anew from
       // the cleaned inputs.
       f.SeriesLCR.Quality = kNaN;
       f.SeriesLCR.Solve();
       f.ParallelLCR.Resonance = kNaN;
       f.ParallelLCR.Unknown = TCLCRValues::kCapacitance;
       f.ParallelLCR.Solve();
     },
     [](const auto& f) {
       EXPECT_EQ(f.Capacitor.Capacitance, 1.0);
       EXPECT_EQ(f.Inductor.Frequency, 1.0);
       EXPECT_EQ(f.CapacitorSlew.Voltage, 1.0);
       EXPECT_EQ(f.SeriesLCR.Inductance, 1.0);
       // The results are only required to be finite here; what they amount to after cleaning is
       // covered by the other rows.
       for (double v : {f.Capacitor.Impedance, f.Inductor.Impedance, f.CapacitorSlew.Current, f.SeriesLCR.Quality,
                        f.SeriesLCR.Impedance, f.ParallelLCR.Capacitance, f.ParallelLCR.Impedance}) {
         EXPECT_TRUE(std::isfinite(v)) << v;
       }
     }},
    {"a selector naming no value computes nothing",
     [](auto& f) {
       f.Capacitor.Unknown = 9;
       // The frequency is changed so that a recomputed impedance would show: check still expects
       // the value for the default 1 kHz.
       f.Capacitor.Frequency = 5.0;
       f.Capacitor.Solve();
       f.SeriesLCR.Unknown = -1;
       f.SeriesLCR.Frequency = 5.0;
       f.SeriesLCR.Solve();
     },
     [](const auto& f) {
       EXPECT_TRUE(Near(159.15494e3, f.Capacitor.Impedance, 1e-7));
       EXPECT_TRUE(Near(159.15497e3, f.SeriesLCR.Impedance, 1e-7));
     }},
};

TEST(FormularSolveCasesTest, EachCaseAndFault) {
  for (const SolveCase& c : kSolveCases) {
    SCOPED_TRACE(c.why);
    // A new record for every row, so no row depends on the order of the table or on what an
    // earlier one left behind.
    TCElectronicFormulars f;
    c.act(f);
    c.check(f);
  }
}

// Changes something in each of the seven records, mixing values and selectors, because a record
// that Copy left out would still equal its defaults and pass unnoticed.
TEST(ElectronicFormularsTest, CopyTakesEveryValueAndSelectorOfTheSeven) {
  TCElectronicFormulars source;
  source.Resistance.Spare = 9.0;
  source.Capacitor.Unknown = 0;
  source.Inductor.Frequency = 2.0;
  source.CapacitorSlew.Time = 3.0;
  source.InductorSlew.Unknown = 1;
  source.SeriesLCR.Frequency = 4.0;
  source.ParallelLCR.Resistance = 5.0;
  TCElectronicFormulars copy;
  copy.Copy(source);
  EXPECT_EQ(copy.Resistance, source.Resistance);
  EXPECT_EQ(copy.Capacitor, source.Capacitor);
  EXPECT_EQ(copy.Inductor, source.Inductor);
  EXPECT_EQ(copy.CapacitorSlew, source.CapacitorSlew);
  EXPECT_EQ(copy.InductorSlew, source.InductorSlew);
  EXPECT_EQ(copy.SeriesLCR, source.SeriesLCR);
  EXPECT_EQ(copy.ParallelLCR, source.ParallelLCR);
}

// ---- the file "Velmoranth.jff"

using vel::testing::ByteBuilder;

// Eight doubles and a 32-bit selector, 68 bytes, used for the series and the parallel record
// alike. The order is that of the file: the entered values first, then the derived ones.
void PackLCR(ByteBuilder& b, const TCLCRValues& v) {
  b.F64(v.Inductance).F64(v.Capacitance).F64(v.Resistance).F64(v.Frequency);
  b.F64(v.Quality).F64(v.Bandwidth).F64(v.Resonance).F64(v.Impedance).I32(v.Unknown);
}

// The layout, packed field by field.
vel::testing::Bytes PackByHand(const TCElectronicFormulars& f) {
  // Written out by hand so that the layout is checked against something other than the record's
  // own storing code. The sizes are 40 for the resistor, 28 each for capacitor and inductor, 44
  // for each slew record and 68 for each LCR record, 320 in all with no padding.
  ByteBuilder b;
  const auto& r = f.Resistance;
  b.F64(r.Resistance).F64(r.NoiseVoltage).F64(r.Temperature).F64(r.Bandwidth).F64(r.Spare);
  b.F64(f.Capacitor.Capacitance).F64(f.Capacitor.Frequency).F64(f.Capacitor.Impedance).I32(f.Capacitor.Unknown);
  b.F64(f.Inductor.Inductance).F64(f.Inductor.Frequency).F64(f.Inductor.Impedance).I32(f.Inductor.Unknown);
  const auto& cs = f.CapacitorSlew;
  b.F64(cs.Capacitance).F64(cs.Current).F64(cs.Frequency).F64(cs.Time).F64(cs.Voltage).I32(cs.Unknown);
  const auto& is = f.InductorSlew;
  // The inductor's slew record begins with the current and has the inductance third, unlike the
  // capacitor's, which begins with the capacitance.
  b.F64(is.Current).F64(is.Frequency).F64(is.Inductance).F64(is.Time).F64(is.Voltage).I32(is.Unknown);
  PackLCR(b, f.SeriesLCR);
  PackLCR(b, f.ParallelLCR);
  return b.bytes();
}

TEST(FormularsFileTest, TheDefaultsAre320BytesInTheDocumentedOrder) {
  TCElectronicFormulars defaults;
  const vel::testing::Bytes bytes = vel::testing::Store(defaults);
  ASSERT_EQ(bytes.size(), 320u);
  EXPECT_EQ(bytes, PackByHand(defaults));
  // The series record's frequency follows R, at byte 208.
  double frequency = 0.0;
  // Checks one absolute position apart from PackByHand: the records before the series one take 40
  // + 28 + 28 + 44 + 44 = 184 bytes, and L, C and R take 24 more. The copy through memcpy avoids
  // reading a double through a byte pointer.
  std::memcpy(&frequency, bytes.data() + 208, sizeof frequency);
  EXPECT_EQ(frequency, 1000.0);
}

// The values set here do not fit together, such as a quality of 7.5 beside the default parts, so
// the test also shows that loading keeps the stored numbers and does not recompute them.
TEST(FormularsFileTest, AHandPackedFileLoadsIntoItsFields) {
  TCElectronicFormulars expected;
  expected.Resistance.Temperature = 300.0;
  expected.Capacitor.Capacitance = 4.7e-6;
  expected.Inductor.Unknown = 0;
  expected.CapacitorSlew.Voltage = 12.0;
  expected.InductorSlew.Inductance = 0.25;
  expected.SeriesLCR.Frequency = 60.0;
  expected.SeriesLCR.Resonance = 61.0;
  expected.ParallelLCR.Quality = 7.5;
  expected.ParallelLCR.Unknown = 2;
  TCElectronicFormulars loaded;
  EXPECT_EQ(vel::testing::Load(loaded, PackByHand(expected)), 0u);
  EXPECT_EQ(loaded.Resistance, expected.Resistance);
  EXPECT_EQ(loaded.Capacitor, expected.Capacitor);
  EXPECT_EQ(loaded.Inductor, expected.Inductor);
  EXPECT_EQ(loaded.CapacitorSlew, expected.CapacitorSlew);
  EXPECT_EQ(loaded.InductorSlew, expected.InductorSlew);
  EXPECT_EQ(loaded.SeriesLCR, expected.SeriesLCR);
  EXPECT_EQ(loaded.ParallelLCR, expected.ParallelLCR);
}

}  // namespace electronic_formulars_test
