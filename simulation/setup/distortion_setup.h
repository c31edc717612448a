/*
 * Declares the distortion page, which edits private copies of its public Record.
 */
#pragma once
// "Distortion": harmonic or intermodulation distortion.

#include "simulation/records/analysis_records.h"
#include "simulation/setup/setup_page.h"

class TCDistortionSetup final : public TCSetupPage {
 public:
  enum : int { kHarmonic = 1141, kIntermodulation = 1142, kFactor = 1143, kEnable = 1131,
               kCollated = 1593 };
  TCDistortionSetup() : TCSetupPage(4, "Distortion") {}
  const vel::PageFormTable& FormTable() const override;

  TCDistortionData Record;
  std::string CollatedPoint;  // set and read by the sheet

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(vel::DataExchange& dx) override;
  void StoreValues() override;

 private:
  // Zero until OnInitDialog loads them; calling StoreValues earlier would overwrite Record, spare
  // values included, with zeros.
  int32_t type_ = 0, enable_ = 0, spareA_ = 0, spareB_ = 0;
  double factor_ = 0.0;
};
