#pragma once
// While one lives, opening a schematic does not read the last run's
// output of its file: a child shows its root's runs, and a schematic
// opened for a job of another one shows none.

#include <cstdint>

#include "simulation/settings/velmoranth_global_data.h"

class TCLastOutputLoadOff {
 public:
  TCLastOutputLoadOff() : saved_(Option()) { Option() = 0; }
  ~TCLastOutputLoadOff() { Option() = saved_; }
  TCLastOutputLoadOff(const TCLastOutputLoadOff&) = delete;
  TCLastOutputLoadOff& operator=(const TCLastOutputLoadOff&) = delete;

 private:
  static int32_t& Option() { return GetVelmoranthGlobalData().ProgramOptions.General.LoadLastOutputData; }
  int32_t saved_;
};
