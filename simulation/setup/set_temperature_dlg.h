#pragma once
// "Set Temperature": the circuit temperature of a schematic (its SPICE
// option TEMP) in a dialog of its own.

#include "platform/property_sheet.h"

// The temperature as a schematic document keeps it.
class TCOperatingTemperature {
 public:
  virtual ~TCOperatingTemperature() = default;
  virtual double GetOperatingTemperature() = 0;
  virtual void SetOperatingTemperature(double value) = 0;
};

class TCSetTemperaturePage final : public vel::TCPropertyPage {
 public:
  enum : int { kTemplate = 248, kTemperature = 1207 };
  TCSetTemperaturePage() : TCPropertyPage(kTemplate, "Set Temperature") {}
  void DoDataExchange(vel::DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;

  double Temperature = 0.0;
  TCOperatingTemperature* Document = nullptr;
};

class TCSetTemperatureDlg final : public vel::TCPropertySheet {
 public:
  TCSetTemperatureDlg() : TCPropertySheet("Set Temperature") { AddPage(page_); }
  TCSetTemperaturePage& Page() { return page_; }

 private:
  TCSetTemperaturePage page_;
};
