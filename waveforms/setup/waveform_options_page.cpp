/*
 * Moves the waveform settings and the graph's tick counts between the page's controls and two
 * working copies. The program's settings are copied into settings_ once, when the dialog starts;
 * OnSetActive and OnKillActive then work on that copy, and OnOK writes it back to the global data.
 * The tick counts live in the graph header of the sheet's record copy and take part while HasTicks
 * holds.
 */
#include "waveforms/setup/waveform_options_page.h"

#include "foundation/spice_value.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "simulation/settings/velmoranth_global_data.h"

// The program's waveform settings keep the digits in IntC, the snap
// distance in IntE, automatic selection in IntF and quantisation in IntG.

void TCWaveformOptionsPropPage::DoDataExchange(vel::DataExchange& dx) {
  vel::DDX_Int(dx, kDigits, digits_);
  vel::DDX_Int(dx, kSnap, snap_);
  vel::DDX_Radio(dx, {kManualSelection, kAutoSelection}, selection_);
  vel::DDX_Check(dx, kQuantisation, quantisation_);
  // Without ticks the six members keep their values and their controls are not exchanged.
  if (!HasTicks()) return;
  vel::DDX_Int(dx, kXMajor, xMajor_);
  vel::DDX_Int(dx, kMagMajor, magMajor_);
  vel::DDX_Int(dx, kPhaseMajor, phaseMajor_);
  vel::DDX_Int(dx, kXMinor, xMinor_);
  vel::DDX_Int(dx, kMagMinor, magMinor_);
  vel::DDX_Int(dx, kPhaseMinor, phaseMinor_);
}

bool TCWaveformOptionsPropPage::HasTicks() const {
  const TCOutputWaveformDataHeader* h = Header();
  return h != nullptr && h->Signals.Get() != nullptr && RunData != nullptr && !RunData->Records.empty();
}

bool TCWaveformOptionsPropPage::OnInitDialog() {
  settings_ = GetVelmoranthGlobalData().Waveform;
  return OnSetActive();
}

// Loads from settings_, not from the global data, so edits made before switching to another page
// are still there on return.
bool TCWaveformOptionsPropPage::OnSetActive() {
  RememberPage(kPageIndex);
  digits_ = settings_.IntC;
  snap_ = settings_.IntE;
  selection_ = settings_.IntF;
  quantisation_ = settings_.IntG;
  if (const TCOutputWaveformDataHeader* h = Header(); h != nullptr && HasTicks()) {
    xMajor_ = h->XDivisionsSetting;
    magMajor_ = h->MagnitudeDivisionsSetting;
    phaseMajor_ = h->PhaseDivisionsSetting;
    xMinor_ = h->XMinorSetting;
    magMinor_ = h->MagnitudeMinorSetting;
    phaseMinor_ = h->PhaseMinorSetting;
  }
  UpdateData(false);
  return true;
}

bool TCWaveformOptionsPropPage::OnKillActive() {
  if (!UpdateData(true)) return false;
  settings_.IntC = digits_;
  settings_.IntE = snap_;
  // selection_ starts at -1, meaning neither radio; a negative value leaves the stored choice as
  // it was.
  if (selection_ >= 0) settings_.IntF = selection_;
  settings_.IntG = quantisation_;
  // These go to the record copy's header, so they are dropped with the copy when the sheet is
  // cancelled.
  if (TCOutputWaveformDataHeader* h = Header(); h != nullptr && HasTicks()) {
    h->XDivisionsSetting = xMajor_;
    h->MagnitudeDivisionsSetting = magMajor_;
    h->PhaseDivisionsSetting = phaseMajor_;
    h->XMinorSetting = xMinor_;
    h->MagnitudeMinorSetting = magMinor_;
    h->PhaseMinorSetting = phaseMinor_;
  }
  return true;
}

void TCWaveformOptionsPropPage::OnOK() {
  GetVelmoranthGlobalData().Waveform = settings_;
  // 1 to 12 digits are taken; anything else leaves the formatter alone.
  if (settings_.IntC >= 1) SetSignificantDigits(unsigned(settings_.IntC));
  SetAxisScaleQuantisation(settings_.IntG != 0);
}
