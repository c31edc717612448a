#pragma once
// The smaller analyses of a setup: noise, sensitivity, the temperature
// sweep, pole-zero and distortion. Each settings-only copy leaves out what
// names one schematic's nodes and sources.

#include <cstdint>
#include <string>

#include "platform/archive.h"
#include "simulation/records/sweep_data.h"

class TCNoiseSetupData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCNoiseSetupData)
 public:
  // Enabled, ComponentNoise, PointsPerSummary, OutputIndex, InputSource,
  // OutputNode, ExtraText, PrintFlag, PlotFlag.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCNoiseSetupData& source) { *this = source; }
  // Enabled, ComponentNoise, PointsPerSummary, PrintFlag, PlotFlag.
  void CopySettings(const TCNoiseSetupData& source);
  friend bool operator==(const TCNoiseSetupData&, const TCNoiseSetupData&) = default;

  int32_t Enabled = 0;
  int32_t ComponentNoise = 0;
  // N of "at every Nth point, output each component's noise".
  std::string PointsPerSummary = "1";
  // The source input noise is referred to, and the output node.
  std::string InputSource = "???";
  std::string OutputNode = "???";
  std::string ExtraText;
  int32_t OutputIndex = 0;
  int32_t PrintFlag = 0;
  int32_t PlotFlag = 0;
};

class TCSensitivitySetupData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSensitivitySetupData)
 public:
  // EnableAC, EnableDC, DCOutputIndex, ACOutputIndex, SpareA, SpareB,
  // ACOutput, DCOutput, ExtraText.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCSensitivitySetupData& source) { *this = source; }
  // EnableAC, EnableDC, SpareA, SpareB.
  void CopySettings(const TCSensitivitySetupData& source);
  friend bool operator==(const TCSensitivitySetupData&, const TCSensitivitySetupData&) = default;

  std::string ACOutput;
  std::string DCOutput;
  std::string ExtraText;
  int32_t ACOutputIndex = 0;
  int32_t DCOutputIndex = 0;
  int32_t EnableDC = 0;
  int32_t EnableAC = 0;
  int32_t SpareA = 0;
  int32_t SpareB = 0;
};

class TCTemperatureSetupData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCTemperatureSetupData)
 public:
  // The sweep alone. Loading always makes it a .DC temperature sweep
  // inside one engine run (SweepTarget 1).
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCTemperatureSetupData& source) { *this = source; }
  friend bool operator==(const TCTemperatureSetupData&, const TCTemperatureSetupData&) = default;

  bool First(double& value) { return Sweep.First(value); }
  bool Next(double& value) { return Sweep.Next(value); }
  int CountPoints() { return Sweep.CountPoints(); }

  // Enabled is "Enable temperature sweep".
  TCSweepData Sweep{0.0, 70.0, 10.0, TCSweepData::kOctave, 0, 1};
};

class TCPoleZeroData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCPoleZeroData)
 public:
  enum : int32_t { kPoles = 0, kZeros = 1, kPolesAndZeros = 2 };

  // Type, Enabled, the four nodes, SpareA, SpareB.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCPoleZeroData& source) { *this = source; }
  // Enabled and Type.
  void CopySettings(const TCPoleZeroData& source);
  friend bool operator==(const TCPoleZeroData&, const TCPoleZeroData&) = default;

  std::string InputPositive;
  std::string InputNegative;
  std::string OutputPositive;
  std::string OutputNegative;
  int32_t SpareA = 0;
  int32_t SpareB = 0;
  int32_t Type = kPolesAndZeros;
  int32_t Enabled = 0;
};

class TCDistortionData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCDistortionData)
 public:
  enum : int32_t { kHarmonic = 0, kIntermodulation = 1 };

  // 24 bytes: Type, Enabled, FrequencyFactor (double), SpareA, SpareB.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCDistortionData& source) { *this = source; }
  friend bool operator==(const TCDistortionData&, const TCDistortionData&) = default;

  int32_t Type = kHarmonic;
  int32_t Enabled = 0;
  // The intermodulation frequency factor, 0 < F < 1.
  double FrequencyFactor = 0.9;
  int32_t SpareA = 0;
  int32_t SpareB = 0;
};
