#pragma once
// The two sweep analyses: the AC sweep and the DC sweeps with the
// operating point switches.

#include <cstdint>
#include <string>

#include "platform/archive.h"
#include "simulation/records/sweep_data.h"

class TCACSetupData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCACSetupData)
 public:
  // Sweep, PrintFlag, PlotFlag.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCACSetupData& source) { *this = source; }
  friend bool operator==(const TCACSetupData&, const TCACSetupData&) = default;

  // Enabled is "Enable AC Sweep".
  TCSweepData Sweep{10.0, 100000000.0, 50.0, TCSweepData::kLinear, 1};
  // The .PRINT and .PLOT flags of the analysis cards; no page sets them.
  int32_t PrintFlag = 0;
  int32_t PlotFlag = 0;
};

class TCDCSetupData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCDCSetupData)
 public:
  // Sweep1, Sweep2, Source1, Source2, PrintFlag, PlotFlag, then one flags
  // word: bit 0 OperatingPoint, bit 1 ShowDeviceOperatingPoints.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCDCSetupData& source) { *this = source; }
  // Everything but the swept sources, which name one schematic's parts.
  void CopySettings(const TCDCSetupData& source);
  friend bool operator==(const TCDCSetupData&, const TCDCSetupData&) = default;

  // The DC page stores its radio index in Kind (0 "Decades", 1 "Linear").
  // Sweep1.Enabled is "Enable DC Sweep"; Sweep2 is the nested sweep.
  TCSweepData Sweep1{0.0, 5.0, 0.01, TCSweepData::kOctave, 0};
  TCSweepData Sweep2{0.0, 5.0, 0.01, TCSweepData::kOctave, 0};
  std::string Source1;
  std::string Source2;
  int32_t PrintFlag = 0;
  int32_t PlotFlag = 0;
  int32_t OperatingPoint = 1;
  int32_t ShowDeviceOperatingPoints = 0;
};
