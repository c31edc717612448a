/*
 * Solves reactance, slewing and resonance problems by cleaning a calculator's values and then
 * replacing the one its selector names. Both slew calculators go through SolveSlew with voltage
 * and current trading roles. The two LRC calculators share their fields, cleaning and file order,
 * but keep separate resonance and impedance formulas. Once an LRC part has been solved,
 * ComputeImpedance runs ComputeResonance too, so that the dependent values follow the new part.
 * The container passes one archive through its records in a fixed order, which is the file's
 * layout.
 */
#include "design_tools/records/electronic_formulars.h"

#include <cmath>

using formulars::kBoltzmann;
using formulars::kTwoPi;

VEL_IMPLEMENT_SERIAL(TCResistanceFormulars, 100)
VEL_IMPLEMENT_SERIAL(TCCapacitorFormular, 100)
VEL_IMPLEMENT_SERIAL(TCInductorFormular, 100)
VEL_IMPLEMENT_SERIAL(TCCapacitorSlewFormular, 100)
VEL_IMPLEMENT_SERIAL(TCInductorSlewFormular, 100)
VEL_IMPLEMENT_SERIAL(TCSeriesLCRFormular, 100)
VEL_IMPLEMENT_SERIAL(TCParallelLCRFormular, 100)
VEL_IMPLEMENT_SERIAL(TCBipolarFormulars, 100)
VEL_IMPLEMENT_SERIAL(TCMosFormulars, 100)
VEL_IMPLEMENT_SERIAL(TCJFetFormulars, 100)
VEL_IMPLEMENT_SERIAL(TCTransmissionLineFormulars, 100)
VEL_IMPLEMENT_SERIAL(TCTransformersFormulars, 100)
VEL_IMPLEMENT_SERIAL(TCSwitchingSuppyFormulars, 100)
VEL_IMPLEMENT_SERIAL(TCElectronicFormulars, 100)

namespace {

// A damaged file may hold infinities and NaNs; "not above 0" takes them in,
// so that no formula ever sees one.
bool IsAboveZero(double value) { return std::isfinite(value) && value > 0.0; }

void NotAboveZeroTo(double& value, double replacement) {
  if (!IsAboveZero(value)) value = replacement;
}

// The reactance calculators' cleaning: a negative value is taken as its
// size, 0 (or a value that is not a number) as 1.
void AbsoluteOrOne(double& value) {
  if (std::isfinite(value)) value = std::fabs(value);
  NotAboveZeroTo(value, 1.0);
}

}  // namespace

TCResistanceFormulars::TCResistanceFormulars() {
  // The members already hold their defaults when this runs: 4k * 25 * 1 * 100 is about 1.38e-19,
  // whose root is 3.72e-10.
  NoiseVoltage = std::sqrt(4.0 * kBoltzmann * Temperature * Bandwidth * Resistance);
}

void TCResistanceFormulars::Serialize(vel::Archive& ar) {
  ar.Transfer(Resistance);
  ar.Transfer(NoiseVoltage);
  ar.Transfer(Temperature);
  ar.Transfer(Bandwidth);
  ar.Transfer(Spare);
}

// ---- capacitor and inductor reactance

TCCapacitorFormular::TCCapacitorFormular() { Impedance = 1.0 / (kTwoPi * Frequency * Capacitance); }

void TCCapacitorFormular::Serialize(vel::Archive& ar) {
  ar.Transfer(Capacitance);
  ar.Transfer(Frequency);
  ar.Transfer(Impedance);
  ar.Transfer(Unknown);
}

// The unknown is cleaned along with the inputs, so a selector outside 0 to 2 still leaves three
// positive values. With 1e-9 and 1000 the impedance becomes about 159155.
void TCCapacitorFormular::Solve() {
  AbsoluteOrOne(Capacitance);
  AbsoluteOrOne(Frequency);
  AbsoluteOrOne(Impedance);
  switch (Unknown) {
    case kCapacitance: Capacitance = 1.0 / (kTwoPi * Frequency * Impedance); break;
    case kFrequency: Frequency = 1.0 / (kTwoPi * Capacitance * Impedance); break;
    case kImpedance: Impedance = 1.0 / (kTwoPi * Frequency * Capacitance); break;
    default: break;
  }
}

TCInductorFormular::TCInductorFormular() { Impedance = kTwoPi * Frequency * Inductance; }

void TCInductorFormular::Serialize(vel::Archive& ar) {
  ar.Transfer(Inductance);
  ar.Transfer(Frequency);
  ar.Transfer(Impedance);
  ar.Transfer(Unknown);
}

void TCInductorFormular::Solve() {
  AbsoluteOrOne(Inductance);
  AbsoluteOrOne(Frequency);
  AbsoluteOrOne(Impedance);
  switch (Unknown) {
    case kInductance: Inductance = Impedance / (kTwoPi * Frequency); break;
    case kFrequency: Frequency = Impedance / (kTwoPi * Inductance); break;
    case kImpedance: Impedance = kTwoPi * Frequency * Inductance; break;
    default: break;
  }
}

// ---- slewing

namespace {

// The frequency leads and the old time is discarded: 1000 gives about 1.59e-4, and a frequency of
// 0 first becomes 1, giving 0.159.
void TieTimeToFrequency(double& frequency, double& time) {
  NotAboveZeroTo(frequency, 1.0);
  time = 1.0 / (kTwoPi * frequency);
}

void TieFrequencyToTime(double& frequency, double& time) {
  NotAboveZeroTo(time, 1.0);
  frequency = 1.0 / (kTwoPi * time);
}

// The inductor's slew relations are the capacitor's with current and
// voltage swapped: effect = part * cause / t, with t = 1/(2.pi.f). For a
// capacitor the cause is the voltage and the effect the current; for an
// inductor the other way round.
enum class SlewRole { kPart, kFrequency, kTime, kCause, kEffect, kNone };

// Part, cause and effect are solved from the time alone, so an edited frequency counts only after
// TimeFromFrequency has run. A part of 1e-6, a cause of 10 and a time of 1e-3 give an effect of
// 0.01.
void SolveSlew(SlewRole unknown, double& part, double& cause, double& effect, double& frequency, double& time) {
  for (double* value : {&part, &cause, &effect, &frequency, &time}) NotAboveZeroTo(*value, 1.0);
  switch (unknown) {
    case SlewRole::kPart: part = effect * time / cause; break;
    case SlewRole::kFrequency:
      frequency = effect / (kTwoPi * part * cause);
      // The time follows, or the next solve of V or I would use a time
      // that no longer belongs to the frequency shown.
      TieTimeToFrequency(frequency, time);
      break;
    case SlewRole::kTime:
      time = cause * part / effect;
      // The tie cleans the new time before using it, so a quotient that overflowed to infinity
      // becomes 1 instead of making the frequency 0.
      TieFrequencyToTime(frequency, time);
      break;
    case SlewRole::kCause: cause = effect * time / part; break;
    case SlewRole::kEffect: effect = cause * part / time; break;
    case SlewRole::kNone: break;
  }
}

}  // namespace

void TCCapacitorSlewFormular::Serialize(vel::Archive& ar) {
  ar.Transfer(Capacitance);
  ar.Transfer(Current);
  ar.Transfer(Frequency);
  ar.Transfer(Time);
  ar.Transfer(Voltage);
  ar.Transfer(Unknown);
}

void TCCapacitorSlewFormular::TimeFromFrequency() { TieTimeToFrequency(Frequency, Time); }
void TCCapacitorSlewFormular::FrequencyFromTime() { TieFrequencyToTime(Frequency, Time); }

void TCCapacitorSlewFormular::Solve() {
  // Indexed by the selector, so the order must match the enum: 3 is the voltage, here the cause,
  // and 4 the current, here the effect.
  const SlewRole roles[] = {SlewRole::kPart, SlewRole::kFrequency, SlewRole::kTime, SlewRole::kCause, SlewRole::kEffect};
  SolveSlew(Unknown >= 0 && Unknown < 5 ? roles[Unknown] : SlewRole::kNone, Capacitance, Voltage, Current, Frequency,
            Time);
}

// The order of these calls is the file layout and differs from the capacitor's: the part comes
// third here, not first.
void TCInductorSlewFormular::Serialize(vel::Archive& ar) {
  ar.Transfer(Current);
  ar.Transfer(Frequency);
  ar.Transfer(Inductance);
  ar.Transfer(Time);
  ar.Transfer(Voltage);
  ar.Transfer(Unknown);
}

void TCInductorSlewFormular::TimeFromFrequency() { TieTimeToFrequency(Frequency, Time); }
void TCInductorSlewFormular::FrequencyFromTime() { TieFrequencyToTime(Frequency, Time); }

void TCInductorSlewFormular::Solve() {
  // The last two roles are swapped against the capacitor's table, because selector 3 still names
  // the voltage, which is the effect here. The call below swaps its current and voltage arguments
  // to match.
  const SlewRole roles[] = {SlewRole::kPart, SlewRole::kFrequency, SlewRole::kTime, SlewRole::kEffect, SlewRole::kCause};
  SolveSlew(Unknown >= 0 && Unknown < 5 ? roles[Unknown] : SlewRole::kNone, Inductance, Current, Voltage, Frequency,
            Time);
}

// ---- LRC circuits

void TCLCRValues::Transfer(vel::Archive& ar) {
  ar.Transfer(Inductance);
  ar.Transfer(Capacitance);
  ar.Transfer(Resistance);
  ar.Transfer(Frequency);
  ar.Transfer(Quality);
  ar.Transfer(Bandwidth);
  ar.Transfer(Resonance);
  ar.Transfer(Impedance);
  ar.Transfer(Unknown);
}

void TCLCRValues::Clean() {
  for (double* value : {&Inductance, &Capacitance, &Resistance, &Frequency}) NotAboveZeroTo(*value, 1.0);
  // These three may be 0, which the solvers read as "no resonance"; the values above are divisors
  // and so become 1.
  for (double* value : {&Quality, &Bandwidth, &Resonance}) NotAboveZeroTo(*value, 0.0);
  NotAboveZeroTo(Impedance, 1.0);
}

namespace {

// The reactance of L and C in series at f.
double SeriesReactance(const TCLCRValues& v) {
  // Negative below resonance, 0 at it and positive above, so callers square it or keep its sign.
  return kTwoPi * v.Frequency * v.Inductance - 1.0 / (kTwoPi * v.Frequency * v.Capacitance);
}

double QualityOf(const TCLCRValues& v) {
  // This is sqrt(L/C)/R: the defaults 1e-6, 1e-9 and 100 give sqrt(0.1), about 0.316.
  return std::sqrt(std::fabs(v.Inductance / v.Capacitance / v.Resistance / v.Resistance));
}

}  // namespace

TCSeriesLCRFormular::TCSeriesLCRFormular() { ComputeImpedance(); }

void TCSeriesLCRFormular::ComputeResonance() {
  Resonance = 1.0 / (kTwoPi * std::sqrt(Inductance * Capacitance));
  Quality = QualityOf(*this);
  Bandwidth = Resonance / Quality;
}

void TCSeriesLCRFormular::ComputeImpedance() {
  ComputeResonance();
  const double x = SeriesReactance(*this);
  Impedance = std::sqrt(Resistance * Resistance + x * x);
}

void TCSeriesLCRFormular::Solve() {
  Clean();
  // Taken before anything is recomputed, since ComputeImpedance overwrites the Resonance that
  // serves as an input when L or C is the unknown.
  const double omegaSquared = kTwoPi * kTwoPi * Resonance * Resonance;
  switch (Unknown) {
    case kInductance:
    case kCapacitance:
      // A resonance of 0 (cleaned from nothing or less) has no part for
      // it; solving on would store an infinite value.
      if (omegaSquared == 0.0) return;
      if (Unknown == kInductance) {
        Inductance = 1.0 / (omegaSquared * Capacitance);
      } else {
        Capacitance = 1.0 / (omegaSquared * Inductance);
      }
      ComputeImpedance();
      break;
    case kResistance: {
      const double x = SeriesReactance(*this);
      // Z^2 = R^2 + x^2 turned round: Z = 5 and x = 3 give R = 4. An impedance smaller than the
      // reactance has no resistance to match.
      const double d = Impedance * Impedance - x * x;
      if (d < 0.0) return;
      Resistance = std::sqrt(d);
      ComputeImpedance();
      break;
    }
    case kFrequency: {
      // Resonance, Q and bandwidth do not depend on the frequency, so they are refreshed even if
      // no frequency fits the impedance.
      ComputeResonance();
      const double d = Impedance * Impedance - Resistance * Resistance;
      if (d < 0.0) return;
      // The root above resonance of 2.pi.f.L - 1/(2.pi.f.C) = sqrt(d).
      const double x = std::sqrt(d) / Inductance;
      // The positive root of w^2 - x.w - 1/(L.C) = 0. With L = C = 1, R = 3 and Z = 5, x is 4, w
      // is 4.236 and f about 0.674. Z is the input here and is not recomputed.
      Frequency = (x / 2.0 + std::sqrt(x * x + 4.0 / (Inductance * Capacitance)) / 2.0) / kTwoPi;
      break;
    }
    case kImpedance:
    case kResonance:
    case kQuality:
    case kBandwidth: ComputeImpedance(); break;
    default: break;
  }
}

TCParallelLCRFormular::TCParallelLCRFormular() { ComputeImpedance(); }

void TCParallelLCRFormular::ComputeResonance() {
  // This is w^2 at resonance. The series resistance lowers it, and from R^2 = L/C upwards no
  // resonance is left: the defaults give 1e15 - 1e16, so Fo and the bandwidth become 0, while R =
  // 10 leaves 9e14 and Fo of about 4.77e6.
  const double b = 1.0 / (Inductance * Capacitance) - Resistance * Resistance / (Inductance * Inductance);
  Resonance = b > 0.0 ? std::sqrt(b) / kTwoPi : 0.0;
  Quality = QualityOf(*this);
  Bandwidth = Quality != 0.0 ? Resonance / Quality : 0.0;
}

void TCParallelLCRFormular::ComputeImpedance() {
  ComputeResonance();
  const double omega = kTwoPi * Frequency;
  const double x = SeriesReactance(*this);
  double denominator = Resistance * Resistance + x * x;
  // R and x can both be 0; dividing by 1 instead keeps that case from dividing by 0.
  if (denominator == 0.0) denominator = 1.0;
  // |(R + jwL)(1/jwC) / (R + jwL + 1/jwC)|, multiplied out.
  const double d = (Inductance - x / omega) * Resistance / Capacitance;
  // d is the real part and g the imaginary part with its sign turned, which the squaring drops. g
  // = 0 is the condition that ComputeResonance solves for.
  const double g = (x * Inductance + Resistance * Resistance / omega) / Capacitance;
  Impedance = std::sqrt(d * d + g * g) / denominator;
}

void TCParallelLCRFormular::Solve() {
  Clean();
  const double omegaSquared = kTwoPi * kTwoPi * Resonance * Resonance;
  switch (Unknown) {
    case kInductance: {
      if (omegaSquared == 0.0) return;
      // The larger root of w^2.L^2 - L/C + R^2 = 0.
      const double c = 1.0 / (omegaSquared * Capacitance);
      // Negative when R is too large for this resonance and C, and then no inductance fits. With
      // w^2 = 1, C = 0.2 and R = 2, c is 5, d is 9 and L becomes 4; the smaller root would be 1.
      const double d = c * c - 4.0 * Resistance * Resistance / omegaSquared;
      if (d < 0.0) return;
      Inductance = (c + std::sqrt(d)) / 2.0;
      ComputeImpedance();
      break;
    }
    case kCapacitance:
      // Needs no test for a resonance of 0, as R^2/L keeps the divisor above 0: L = 1 and R = 100
      // then give C = 1e-4, the limit where resonance just vanishes.
      Capacitance = 1.0 / (Inductance * omegaSquared + Resistance * Resistance / Inductance);
      ComputeImpedance();
      break;
    case kResistance: {
      // Negative when the wanted resonance lies above that of L and C alone, which no resistance
      // can reach. A resonance of 0 gives R = sqrt(L/C), about 31.6 for the default parts.
      const double b = 1.0 / (Inductance * Capacitance) - omegaSquared;
      if (b < 0.0) return;
      Resistance = Inductance * std::sqrt(b);
      ComputeImpedance();
      break;
    }
    case kFrequency:
    case kImpedance:
    case kResonance:
    case kQuality:
    case kBandwidth: ComputeImpedance(); break;
    default: break;
  }
}

// ---- the container

void TCElectronicFormulars::Serialize(vel::Archive& ar) {
  // The sizes add up to the file's length: 40 for the resistance, 28 for each reactance, 44 for
  // each slew and 68 for each LRC record make 320. The placeholders add nothing.
  Resistance.Serialize(ar);
  Capacitor.Serialize(ar);
  Inductor.Serialize(ar);
  CapacitorSlew.Serialize(ar);
  InductorSlew.Serialize(ar);
  SeriesLCR.Serialize(ar);
  ParallelLCR.Serialize(ar);
  Bipolar.Serialize(ar);
  Mos.Serialize(ar);
  JFet.Serialize(ar);
  TransmissionLine.Serialize(ar);
  Transformers.Serialize(ar);
  SwitchingSupply.Serialize(ar);
}

void TCElectronicFormulars::Copy(const TCElectronicFormulars& source) {
  // Whole records are assigned, so a field added to a calculator comes along by itself, while a
  // new calculator needs a line here and in Serialize.
  Resistance = source.Resistance;
  Capacitor = source.Capacitor;
  Inductor = source.Inductor;
  CapacitorSlew = source.CapacitorSlew;
  InductorSlew = source.InductorSlew;
  SeriesLCR = source.SeriesLCR;
  ParallelLCR = source.ParallelLCR;
}

TCElectronicFormulars& GetElectronicFormulars() {
  // Built on the first call and kept until the program ends, so every caller shares and changes
  // the same object.
  static TCElectronicFormulars formulars;
  return formulars;
}

// Registers the same classes that the macros at the top implement, the empty placeholders
// included; a new record class needs an entry in both lists.
void RegisterElectronicFormularsClasses() {
  vel::ClassRegistry& registry = vel::ClassRegistry::Instance();
  registry.Register<TCResistanceFormulars>();
  registry.Register<TCCapacitorFormular>();
  registry.Register<TCInductorFormular>();
  registry.Register<TCCapacitorSlewFormular>();
  registry.Register<TCInductorSlewFormular>();
  registry.Register<TCSeriesLCRFormular>();
  registry.Register<TCParallelLCRFormular>();
  registry.Register<TCBipolarFormulars>();
  registry.Register<TCMosFormulars>();
  registry.Register<TCJFetFormulars>();
  registry.Register<TCTransmissionLineFormulars>();
  registry.Register<TCTransformersFormulars>();
  registry.Register<TCSwitchingSuppyFormulars>();
  registry.Register<TCElectronicFormulars>();
}
