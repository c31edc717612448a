#pragma once
// The "Simulation Setup" sheet: distributes a working analysis setup into its
// pages, lets a loop (a window or a scripted user) show them, and on OK
// gathers them back with the settings that live in the spare slots.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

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

class TCSimulationSetup;

// The modal loop: shows the sheet until the user ends it, answering
// TCSimulationSetup::kIdOk or kIdCancel.
class TCSetupSheetLoop {
 public:
  virtual ~TCSetupSheetLoop() = default;
  virtual int Run(TCSimulationSetup& sheet) = 0;
};

class TCSimulationSetup {
 public:
  static constexpr int kIdOk = 1;
  static constexpr int kIdCancel = 2;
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
  int DoModal(TCSetupSheetLoop& loop);

  // ---- what the loop does ----------------------------------------------------
  TCSetupPage& Page(size_t tab) { return *tabs_[tab]; }
  size_t ActiveTab() const { return active_; }
  // Leaves the active page (which may refuse) and shows page `tab`.
  bool SetActivePage(size_t tab);
  // OK: leaves the active page, then every shown page's OnOK. False when
  // the active page refuses its values (the sheet stays open).
  bool PressOK();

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
  size_t active_ = 0;
};
