#pragma once
// "DC": the operating point and the DC sweep of the first source.

#include "simulation/records/parametric_setup_data.h"
#include "simulation/records/spice_node_list.h"
#include "simulation/records/sweep_setup_data.h"
#include "simulation/setup/setup_page.h"

class TCDCSetup final : public TCSetupPage {
 public:
  enum : int { kStart = 1121, kStop = 1122, kStep = 1123, kDecades = 1108, kLinear = 1109,
               kEnable = 1120, kSource = 1128, kOperatingPoint = 1338,
               kDeviceOperatingPoints = 1339, kCollated = 1124 };
  TCDCSetup() : TCSetupPage(0, "DC") {}
  const vel::PageFormTable& FormTable() const override;

  TCDCSetupData Record;
  const TCSpiceNodeList* Sources = nullptr;
  // Offers the parametric entries' resistors as sources; never written back.
  const TCParametricSetupData* Parametric = nullptr;
  // Set by the sheet.
  std::string CollatedDCValue;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(vel::DataExchange& dx) override;
  void StoreValues() override;

 private:
  double start_ = 0.0, stop_ = 0.0, step_ = 0.0;
  int32_t kind_ = 0, enable_ = 0, operatingPoint_ = 0, deviceOperatingPoints_ = 0;
  std::string source_;
};
