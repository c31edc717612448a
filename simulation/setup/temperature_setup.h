#pragma once
// "Temperature": the temperature sweep and the circuit temperature.

#include "simulation/records/analysis_records.h"
#include "simulation/setup/setup_page.h"

class TCTemperatureSetup final : public TCSetupPage {
 public:
  enum : int { kStart = 1124, kStop = 1125, kStep = 1126, kDecades = 1108, kLinear = 1109,
               kEnable = 1131, kTemperature = 1207 };
  TCTemperatureSetup() : TCSetupPage(7, "Temperature") {}
  const vel::PageFormTable& FormTable() const override;

  TCTemperatureSetupData Record;
  double Temperature = 27.0;  // set and read by the sheet (SPICE option TEMP)
  // The user changed the temperature's text since the page was shown. The
  // text, not the value: the edit shows a rounded value, whose reading back
  // differs from the stored one without any change by the user.
  bool TemperatureEdited() const { return edited_; }
  void OnOK() override;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(vel::DataExchange& dx) override;
  void StoreValues() override;

 private:
  double start_ = 0.0, stop_ = 0.0, step_ = 0.0;
  int32_t kind_ = 0, enable_ = 0;
  std::string shownTemperature_;
  bool edited_ = false;
};
