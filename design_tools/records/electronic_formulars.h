#pragma once
// The formula calculators: one small record per textbook relation of a
// passive part, each holding its values in SI units and an unknown
// selector that names the value to compute from the others. The container
// TCElectronicFormulars holds one of each; the program-wide one lives in
// "Velmoranth.jff" beside the settings file, which is exactly the
// container's Serialize output (320 bytes: no class tag, no end marker).
//
// The constants are the ten-digit literals the calculators have always
// used, so a result differs from the exact value in the tenth digit.
//
// Every Solve cleans its inputs first. A value that is not finite (a
// damaged file can hold one) counts as "not above 0" there, so it never
// reaches a formula. A solve that has no answer (the root of a negative
// number, a resonance of 0) leaves the values as the cleaning left them.

#include <cstdint>

#include "platform/archive.h"

namespace formulars {
inline constexpr double kPi = 3.141592654;
inline constexpr double kTwoPi = 6.283185307;
inline constexpr double kBoltzmann = 1.380658e-23;
}  // namespace formulars

// A resistor's thermal noise: stored and copied; nothing solves it.
class TCResistanceFormulars : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCResistanceFormulars)
 public:
  TCResistanceFormulars();
  void Serialize(vel::Archive& ar) override;
  friend bool operator==(const TCResistanceFormulars&, const TCResistanceFormulars&) = default;

  double Resistance = 100.0;
  double NoiseVoltage = 0.0;
  double Temperature = 25.0;  // as stored: no offset is added
  double Bandwidth = 1.0;
  double Spare = 2.0;
};

// Z = 1/(2.pi.f.C).
class TCCapacitorFormular : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCCapacitorFormular)
 public:
  enum : int32_t { kCapacitance = 0, kFrequency = 1, kImpedance = 2 };
  TCCapacitorFormular();
  void Serialize(vel::Archive& ar) override;
  void Solve();
  friend bool operator==(const TCCapacitorFormular&, const TCCapacitorFormular&) = default;

  double Capacitance = 1e-9;
  double Frequency = 1000.0;
  double Impedance = 0.0;
  int32_t Unknown = kImpedance;
};

// Z = 2.pi.f.L.
class TCInductorFormular : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCInductorFormular)
 public:
  enum : int32_t { kInductance = 0, kFrequency = 1, kImpedance = 2 };
  TCInductorFormular();
  void Serialize(vel::Archive& ar) override;
  void Solve();
  friend bool operator==(const TCInductorFormular&, const TCInductorFormular&) = default;

  double Inductance = 1e-6;
  double Frequency = 1000.0;
  double Impedance = 0.0;
  int32_t Unknown = kImpedance;
};

// A sine of amplitude V at f across C: I = C.V/t with t = 1/(2.pi.f).
class TCCapacitorSlewFormular : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCCapacitorSlewFormular)
 public:
  enum : int32_t { kCapacitance = 0, kFrequency = 1, kTime = 2, kVoltage = 3, kCurrent = 4 };
  void Serialize(vel::Archive& ar) override;
  void Solve();
  // Keep t and f tied when the user edits one of them.
  void TimeFromFrequency();
  void FrequencyFromTime();
  friend bool operator==(const TCCapacitorSlewFormular&, const TCCapacitorSlewFormular&) = default;

  double Capacitance = 1.0;
  double Current = 1.0;
  double Frequency = 1.0;
  double Time = 1.0;
  double Voltage = 1.0;
  int32_t Unknown = kVoltage;
};

// V = L.I/t with t = 1/(2.pi.f).
class TCInductorSlewFormular : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCInductorSlewFormular)
 public:
  enum : int32_t { kInductance = 0, kFrequency = 1, kTime = 2, kVoltage = 3, kCurrent = 4 };
  void Serialize(vel::Archive& ar) override;
  void Solve();
  void TimeFromFrequency();
  void FrequencyFromTime();
  friend bool operator==(const TCInductorSlewFormular&, const TCInductorSlewFormular&) = default;

  double Current = 1.0;
  double Frequency = 1.0;
  double Inductance = 1.0;
  double Time = 1.0;
  double Voltage = 1.0;
  int32_t Unknown = kVoltage;
};

// The values both LRC calculators hold; the file puts the frequency after
// R, ahead of Q, BW and Fo.
struct TCLCRValues {
  enum : int32_t {
    kInductance = 0, kCapacitance = 1, kResistance = 2, kFrequency = 3,
    kImpedance = 4, kResonance = 5, kQuality = 6, kBandwidth = 7
  };
  void Transfer(vel::Archive& ar);
  // L, C, R and f not above 0 become 1; Q, BW and Fo not above 0 become 0;
  // Z not above 0 becomes 1.
  void Clean();
  friend bool operator==(const TCLCRValues&, const TCLCRValues&) = default;

  double Inductance = 1e-6;
  double Capacitance = 1e-9;
  double Resistance = 100.0;
  double Quality = 0.0;
  double Bandwidth = 0.0;
  double Resonance = 0.0;  // Fo
  double Frequency = 1000.0;
  double Impedance = 0.0;
  int32_t Unknown = kImpedance;
};

// R, L and C in series.
class TCSeriesLCRFormular : public vel::Serializable, public TCLCRValues {
  VEL_DECLARE_SERIAL(TCSeriesLCRFormular)
 public:
  TCSeriesLCRFormular();
  void Serialize(vel::Archive& ar) override { Transfer(ar); }
  void Solve();
  void ComputeResonance();
  void ComputeImpedance();
  friend bool operator==(const TCSeriesLCRFormular&, const TCSeriesLCRFormular&) = default;
};

// R in series with L, that branch in parallel with C; Fo is where the
// impedance is real.
class TCParallelLCRFormular : public vel::Serializable, public TCLCRValues {
  VEL_DECLARE_SERIAL(TCParallelLCRFormular)
 public:
  TCParallelLCRFormular();
  void Serialize(vel::Archive& ar) override { Transfer(ar); }
  // The frequency is never solved for: chosen as the unknown, only the
  // dependent values are recomputed.
  void Solve();
  void ComputeResonance();
  void ComputeImpedance();
  friend bool operator==(const TCParallelLCRFormular&, const TCParallelLCRFormular&) = default;
};

// Calculators that hold nothing yet: they store nothing and are not copied.
#define VEL_EMPTY_FORMULARS(Class)                 \
  class Class : public vel::Serializable {         \
    VEL_DECLARE_SERIAL(Class)                      \
   public:                                         \
    void Serialize(vel::Archive&) override {}      \
  };
VEL_EMPTY_FORMULARS(TCBipolarFormulars)
VEL_EMPTY_FORMULARS(TCMosFormulars)
VEL_EMPTY_FORMULARS(TCJFetFormulars)
VEL_EMPTY_FORMULARS(TCTransmissionLineFormulars)
VEL_EMPTY_FORMULARS(TCTransformersFormulars)
VEL_EMPTY_FORMULARS(TCSwitchingSuppyFormulars)
#undef VEL_EMPTY_FORMULARS

class TCElectronicFormulars : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCElectronicFormulars)
 public:
  // Each record in turn, nothing around them.
  void Serialize(vel::Archive& ar) override;
  // Every value and selector of the seven calculators; the placeholders
  // are left alone.
  void Copy(const TCElectronicFormulars& source);

  TCResistanceFormulars Resistance;
  TCCapacitorFormular Capacitor;
  TCInductorFormular Inductor;
  TCCapacitorSlewFormular CapacitorSlew;
  TCInductorSlewFormular InductorSlew;
  TCSeriesLCRFormular SeriesLCR;
  TCParallelLCRFormular ParallelLCR;
  TCBipolarFormulars Bipolar;
  TCMosFormulars Mos;
  TCJFetFormulars JFet;
  TCTransmissionLineFormulars TransmissionLine;
  TCTransformersFormulars Transformers;
  TCSwitchingSuppyFormulars SwitchingSupply;
};

// The program's calculators, made with their defaults before the settings
// load.
TCElectronicFormulars& GetElectronicFormulars();

void RegisterElectronicFormularsClasses();
