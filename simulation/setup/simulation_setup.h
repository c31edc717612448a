#pragma once
// The "Simulation Setup" sheet: distributes a working analysis setup into its
// pages, has the program's sheet host show them (the tabbed dialog, or a
// scripted user in tests), and on OK gathers them back with the settings
// that live in the spare slots.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/property_sheet.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/setup/ac_setup.h"
#include "simulation/setup/dc_setup.h"
#include "simulation/setup/distortion_setup.h"
#include "simulation/setup/noise_setup.h"
#include "simulation/setup/output_select_setup.h"
#include "simulation/setup/param_defs.h"
#include "simulation/setup/parameter_setup.h"
#include "simulation/setup/pole_zero_setup.h"
#include "simulation/setup/rerun_setup.h"
#include "simulation/setup/sensitivities_setup.h"
#include "simulation/setup/spice_options_setup.h"
#include "simulation/setup/temperature_setup.h"
#include "simulation/setup/transient_setup.h"

class TCSimulationSetup final : public vel::TCPropertySheet {
 public:
  static constexpr int kIdOk = vel::kIdOk;
  static constexpr int kIdCancel = vel::kIdCancel;
  static constexpr size_t kTabCount = 13;
  static constexpr size_t kMinSpareValues = 43;
  static constexpr size_t kMinSpareTexts = 21;
  static constexpr size_t kMinNumericOptions = TCBerklySpiceOptionsSetupData::kTemperatureOption + 1;

  // `lastActivePage` is the sheet's entry of the last-active-page table.
  explicit TCSimulationSetup(int32_t& lastActivePage);
  TCSimulationSetup(const TCSimulationSetup&) = delete;
  TCSimulationSetup& operator=(const TCSimulationSetup&) = delete;

  static const char* Caption() { return "Simulation Setup"; }

  // Throws std::invalid_argument when the working setup lacks the spare
  // slots or numeric options the sheet keeps its values in.
  int DoModal() override;

  TCSetupPage& Page(size_t tab) { return *tabs_[tab]; }

  // The working setup: filled by the caller, read after OK.
  TCAnalysisSetup Setup;
  // Measured by the transient page's "Calculate"; may be null.
  TCTransientFrequencyTarget* FrequencyTarget = nullptr;

  TCDCSetup DC;
  TCACSetup AC;
  TCNoiseSetup Noise;
  TCTransientSetup Transient;
  TCDistortionSetup Distortion;
  TCSensitivitiesSetup Sensitivity;
  TCPoleZeroSetup PoleZero;
  TCTemperatureSetup Temperature;

  TCReRunSetup WorstCase;
  TCParameterSetup Parameter;
  TCSpiceOptionsSetup SpiceOptions;
  TCOutputSelectSetup OutputSelect;
  TCParamDefs ParamDefs;

 private:
  void CheckInvariants() const;
  void Distribute();
  void Gather();
  void CoupleParametricSweep();
  size_t StartTab() const;

  int32_t& lastActivePage_;
  std::array<TCSetupPage*, kTabCount> tabs_;
};
