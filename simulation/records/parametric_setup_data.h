#pragma once
// The parameter sweep: the sweepable parameters of a schematic (at most
// one active: the first whose sweep is enabled), the run-list sweep, the
// parameter-list re-run file and the collated parameter plot.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive.h"
#include "simulation/records/sweep_data.h"

class TCSpiceParameters;

// The component name of the entry that stands for the schematic's own
// parameter list.
inline constexpr std::string_view kSchematicParametersName = "SchParams";

class TCSelectParameter : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSelectParameter)
 public:
  // ParameterIndex, ParameterName, ComponentName, Version (2 whenever
  // stored), then the Sweep only when Version is positive.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCSelectParameter& source) { *this = source; }
  friend bool operator==(const TCSelectParameter&, const TCSelectParameter&) = default;

  int32_t Version = 2;
  int32_t ParameterIndex = 0;
  std::string ParameterName;
  // The set the parameter belongs to; not owned, never stored.
  TCSpiceParameters* ParameterSet = nullptr;
  // A reference designator, or "SchParams" for the schematic parameters.
  std::string ComponentName;
  // Enabled marks the parameter as swept.
  TCSweepData Sweep;
};

class TCParametricSetupData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCParametricSetupData)
 public:
  // Sweep, SelectedIndex, ComponentName, ReRunFileName, a count, then the
  // entries. The model name and the collated plot travel elsewhere.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCParametricSetupData& source) { *this = source; }
  friend bool operator==(const TCParametricSetupData&, const TCParametricSetupData&) = default;

  // Index of the active entry, -1 when none.
  int FindFirstEnabled() const;
  int GetActiveSweepIndex() const { return FindFirstEnabled(); }
  // An entry with exactly this component name (case counts) is swept.
  bool IsSweptParameter(std::string_view componentName) const;
  int CountEnabled() const;
  void DisableAll();
  // Clears the sweep of the first "SchParams" entry.
  void DisableSchematicParameters();
  // False without entries; else whether every enabled entry is a resistor,
  // inductor, capacitor or independent source (by its first letter).
  bool EnabledAreDevices() const;
  // First or Next of the active sweep; 0.0 without one.
  double FirstSweepValue();
  double NextSweepValue();
  int CountSweepPoints();
  std::string GetSweepParameterName() const;
  int GetSweepParameterIndex() const;

  int32_t SelectedIndex = 0;
  std::string ComponentName;
  std::string ReRunFileName;
  // Never stored.
  std::string ModelName;
  // The value of a one-run-per-value sweep for the run being prepared, as
  // the netlist reads it; never stored.
  std::string CurrentSweepValueText;
  // The collated parameter plot: the signal and the test point of each
  // analysis at which every run's value is collected. Kept in the re-run
  // record's spare slots.
  std::string CollatedSignal;
  std::string CollatedACFrequency;
  std::string CollatedDCValue;
  std::string CollatedTime;
  std::string CollatedNoiseFrequency;
  std::string CollatedDistortionPoint;
  int32_t CollatedEnable = 0;
  // Enabled is "Enable Runs".
  TCSweepData Sweep{1.0, 1.0, 1.0, TCSweepData::kLinear, 0, 5};
  std::vector<TCSelectParameter> Entries;
};
