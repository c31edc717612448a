#include "simulation/setup/distortion_setup.h"

namespace {
constexpr TCControlRow kDistortionRows[] = {
    {TCDistortionSetup::kHarmonic, TCControlKind::kRadio, "T.H.D", 1},
    {TCDistortionSetup::kIntermodulation, TCControlKind::kRadio, "I.M.D.", 1},
    {TCDistortionSetup::kFactor, TCControlKind::kEdit, "Intermodulation Frequency factor 0 < F < 1"},
    {TCDistortionSetup::kEnable, TCControlKind::kCheck, "Enable Distortion Run"},
    {TCDistortionSetup::kCollated, TCControlKind::kEdit, "Collated Parameter Plot Test Point:"},
    {0, TCControlKind::kLabel, "Make sure a voltage/current source has a THD or IMD value "},
};
}  // namespace

std::span<const TCControlRow> TCDistortionSetup::ControlTable() const { return kDistortionRows; }

bool TCDistortionSetup::OnInitDialog() {
  type_ = Record.Type;
  enable_ = Record.Enabled;
  factor_ = Record.FrequencyFactor;
  spareA_ = Record.SpareA;
  spareB_ = Record.SpareB;
  UpdateData(false);
  return true;
}

bool TCDistortionSetup::ExchangeValues(bool save) {
  ExchangeRadio(save, {kHarmonic, kIntermodulation}, type_);
  if (!ExchangeValue(save, kFactor, factor_)) return false;
  ExchangeCheck(save, kEnable, enable_);
  ExchangeText(save, kCollated, CollatedPoint);
  return true;
}

void TCDistortionSetup::StoreValues() {
  Record.Type = type_;
  Record.Enabled = enable_;
  Record.FrequencyFactor = factor_;
  Record.SpareA = spareA_;
  Record.SpareB = spareB_;
}
