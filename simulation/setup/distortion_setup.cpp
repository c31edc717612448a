/*
 * Runs the distortion page: OnInitDialog copies Record into working fields, DoDataExchange ties
 * them to the controls, and StoreValues copies them back. CollatedPoint is exchanged directly and
 * does not pass through Record.
 */
#include "simulation/setup/distortion_setup.h"

#include "foundation/spice_value.h"

namespace {

using K = vel::FormRowKind;
using DistortionPage = TCDistortionSetup;

const vel::PageFormTable kDistortionForm = TCSetupPage::MakeForm(
    4,
    {{"Type", {{K::kRadio, "T.H.D", DistortionPage::kHarmonic}, {K::kRadio, "I.M.D.", DistortionPage::kIntermodulation}}},
     {nullptr,
      {{K::kField, "Intermodulation Frequency factor 0 < F < 1", DistortionPage::kFactor},
       {K::kCheck, "Enable Distortion Run", DistortionPage::kEnable},
       {K::kField, "Collated Parameter Plot Test Point:", DistortionPage::kCollated},
       {K::kNote, "Make sure a voltage/current source has a THD or IMD value "}}}});

}  // namespace

const vel::PageFormTable& TCDistortionSetup::FormTable() const { return kDistortionForm; }

bool TCDistortionSetup::OnInitDialog() {
  type_ = Record.Type;
  enable_ = Record.Enabled;
  factor_ = Record.FrequencyFactor;
  // The two spare values have no control; they are carried along so that StoreValues puts back
  // what was loaded.
  spareA_ = Record.SpareA;
  spareB_ = Record.SpareB;
  UpdateData(false);
  return true;
}

void TCDistortionSetup::DoDataExchange(vel::DataExchange& dx) {
  // The position in this list is the stored Type: 0 for harmonic, 1 for intermodulation.
  DDX_RadioKeep(dx, {kHarmonic, kIntermodulation}, type_);
  DDX_SpiceValue(dx, kFactor, factor_);
  DDX_Check(dx, kEnable, enable_);
  DDX_Text(dx, kCollated, CollatedPoint);
}

void TCDistortionSetup::StoreValues() {
  Record.Type = type_;
  Record.Enabled = enable_;
  Record.FrequencyFactor = factor_;
  Record.SpareA = spareA_;
  Record.SpareB = spareB_;
}
