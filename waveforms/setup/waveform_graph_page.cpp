/*
 * Carries a graph's axis, colour and plot-type settings between the plot header and the page's
 * controls, with member variables as the halfway stop. Loading goes from header to members to
 * controls; storing goes back, replacing unusable values on the way. Entering the page loads, and
 * leaving it stores, which can fail. Because one header serves whichever plot is shown, a switch
 * of plot must store, save the settings to the old plot's record, copy in the new record's header
 * and load again, in that order.
 */
#include "waveforms/setup/waveform_graph_page.h"

#include <algorithm>
#include <cmath>

#include "foundation/spice_value.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/records/schematic_object_data.h"

namespace {

// Without a plot size, tick counts are still held to a count no axis
// could draw.
constexpr int kTicksWithoutPlot = 10000;

}  // namespace

// Counts whole divisions in the range: 0 to 10 by 3 is 3.33, so 3. The absolute value makes
// reversed limits or a negative step count alike.
int32_t TCWaveformPropGraphSetup::TickCount(double max, double min, double unitsPerDivision, int pixels) {
  const int limit = pixels > 0 ? pixels : kTicksWithoutPlot;
  const double ticks = std::fabs(std::trunc((max - min) / unitsPerDivision));
  // A zero step gives infinity or NaN, which must be caught before the cast to an integer. A range
  // shorter than one division still counts as 1.
  if (!std::isfinite(ticks) || ticks < 1.0) return 1;
  // Compared as doubles, so a huge count never reaches the cast: 500 ticks on 200 pixels become
  // 200.
  return ticks >= double(limit) ? limit : int32_t(ticks);
}

void TCWaveformPropGraphSetup::DoDataExchange(vel::DataExchange& dx) {
  // The position in the list is the value stored: 1303 stands at index 3 and means plot type 3.
  // Reordering the ids would change what existing headers select.
  vel::DDX_Radio(dx, {1299, 1300, 1301, 1303, 1304, 1307, 1308, 1330, 1306, 1305, 1332, 1333, 1331}, plotType_);
  vel::DDX_Radio(dx, {kXLinear, kXDecades}, xDecades_);
  vel::DDX_Radio(dx, {kMagLinear, kMagDecades}, magDecades_);
  vel::DDX_Radio(dx, {kPhaseLinear, kPhaseDecades}, phaseDecades_);
  vel::DDX_Radio(dx, {kXAuto, kXManual}, xManual_);
  vel::DDX_Radio(dx, {kMagAuto, kMagManual}, magManual_);
  vel::DDX_Radio(dx, {kPhaseAuto, kPhaseManual}, phaseManual_);
  DDX_SpiceValue(dx, kXMax, xMax_);
  DDX_SpiceValue(dx, kXMin, xMin_);
  DDX_SpiceValue(dx, kXDiv, xDiv_);
  DDX_SpiceValue(dx, kMagMax, magMax_);
  DDX_SpiceValue(dx, kMagMin, magMin_);
  DDX_SpiceValue(dx, kMagDiv, magDiv_);
  DDX_SpiceValue(dx, kPhaseMax, phaseMax_);
  DDX_SpiceValue(dx, kPhaseMin, phaseMin_);
  DDX_SpiceValue(dx, kPhaseDiv, phaseDiv_);
  vel::DDX_Check(dx, kMultipleMagnitudes, multipleMagnitudes_);
  vel::DDX_Check(dx, kMultiplePhases, multiplePhases_);
  vel::DDX_Check(dx, kIntelligent, intelligent_);
}

bool TCWaveformPropGraphSetup::OnInitDialog() {
  const bool result = TCPropertyPage::OnInitDialog();
  // The colour lists are filled before Load, which selects rows in them.
  if (vel::PageControls* c = Controls()) {
    background_.Fill(*c);
    grid_.Fill(*c);
  }
  EnablePlotRadios();
  Load();
  return result;
}

bool TCWaveformPropGraphSetup::OnSetActive() {
  RememberPage(kPageIndex);
  if (vel::PageControls* c = Controls()) {
    background_.ScrollTo(*c, ColourListPageBinding::kShownFromRow);
    grid_.ScrollTo(*c, ColourListPageBinding::kShownFromRow);
  }
  Load();
  return true;
}

// A failed exchange is passed on as false, by which a property page asks to stay active.
bool TCWaveformPropGraphSetup::OnKillActive() { return Store(); }

void TCWaveformPropGraphSetup::EnablePlotRadios() {
  vel::PageControls* c = Controls();
  if (c == nullptr) return;
  for (size_t t = 0; t < kPlotRadios.size(); ++t) {
    const int id = kPlotRadios[t];
    // Pole-zero results have their own dialog.
    bool enabled = RunData != nullptr && id != kPoleZeroRadio && RunData->HasRecord(int(t));
    // Replaces the record test above, since the calculator also needs its four function rows.
    if (id == kCalculatorRadio) enabled = CalculatorAvailable();
    c->SetEnabled(id, enabled);
  }
}

bool TCWaveformPropGraphSetup::CalculatorAvailable() const {
  return RunData != nullptr && Runs != nullptr && RunData->Records.size() > size_t(kCalculatorPlot) &&
         Runs->MathFunctions.size() >= kCalculatorRows;
}

void TCWaveformPropGraphSetup::SetReadOnlyStates() {
  vel::PageControls* c = Controls();
  if (c == nullptr) return;
  const bool xAuto = xManual_ == 0, magAuto = magManual_ == 0, phaseAuto = phaseManual_ == 0;
  c->SetReadOnly(kXMax, xAuto);
  c->SetReadOnly(kXMin, xAuto);
  // The x step is locked on a decade axis even under manual scaling; the magnitude and phase steps
  // depend on their manual flags alone.
  c->SetReadOnly(kXDiv, xAuto || xDecades_ != 0);
  c->SetReadOnly(kMagMax, magAuto);
  c->SetReadOnly(kMagMin, magAuto);
  c->SetReadOnly(kMagDiv, magAuto);
  c->SetReadOnly(kPhaseMax, phaseAuto);
  c->SetReadOnly(kPhaseMin, phaseAuto);
  c->SetReadOnly(kPhaseDiv, phaseAuto);
}

void TCWaveformPropGraphSetup::Load() {
  TCOutputWaveformDataHeader* h = Header();
  vel::PageControls* c = Controls();
  if (h == nullptr || c == nullptr) return;
  plotType_ = h->PlotType;
  xDecades_ = h->XLogarithmic;
  magDecades_ = h->MagnitudeLogarithmic;
  phaseDecades_ = h->PhaseLogarithmic;
  xManual_ = h->XManualScale;
  magManual_ = h->MagnitudeManualScale;
  phaseManual_ = h->PhaseManualScale;
  xMax_ = h->XMax;
  xMin_ = h->XMin;
  xDiv_ = h->XUnitsPerDivision;
  magMax_ = h->MagnitudeMax;
  magMin_ = h->MagnitudeMin;
  magDiv_ = h->MagnitudeUnitsPerDivision;
  phaseMax_ = h->PhaseMax;
  phaseMin_ = h->PhaseMin;
  phaseDiv_ = h->PhaseUnitsPerDivision;
  multipleMagnitudes_ = h->MultipleMagnitudes;
  multiplePhases_ = h->MultiplePhases;
  intelligent_ = h->IntelligentDefault;
  background_.Select(*c, h->BackgroundColour.ref);
  grid_.Select(*c, h->GridColour.ref);
  // Pushes the members to the controls, so they must all be set by now.
  UpdateData(false);
  SetReadOnlyStates();
}

bool TCWaveformPropGraphSetup::Store() {
  TCOutputWaveformDataHeader* h = Header();
  vel::PageControls* c = Controls();
  // With no header or controls there is nothing to store, and true lets the page be left.
  if (h == nullptr || c == nullptr) return true;
  // The header is untouched until the whole exchange has succeeded, so a rejected field leaves no
  // half-stored settings.
  if (!UpdateData(true)) return false;
  h->BackgroundColour = vel::Color(background_.Picked(*c, h->BackgroundColour.ref));
  h->GridColour = vel::Color(grid_.Picked(*c, h->GridColour.ref));
  // A radio group with none checked keeps what the header had.
  if (plotType_ >= 0) h->PlotType = plotType_;
  // A group with none checked yields a negative value, stored as 0: linear here, automatic for the
  // scale flags below.
  h->XLogarithmic = std::max(0, xDecades_);
  h->MagnitudeLogarithmic = std::max(0, magDecades_);
  h->PhaseLogarithmic = std::max(0, phaseDecades_);
  h->XManualScale = std::max(0, xManual_);
  h->MagnitudeManualScale = std::max(0, magManual_);
  h->PhaseManualScale = std::max(0, phaseManual_);
  // The values are stored as typed: "10u" is 1e-5, not its nearest float.
  h->XMax = xMax_;
  h->XMin = xMin_;
  // A zero step is replaced by 1 before it can serve as a divisor; the magnitude and phase steps
  // get the same treatment ahead of TickCount.
  h->XUnitsPerDivision = xDiv_ == 0.0 ? 1.0 : xDiv_;
  h->MagnitudeMax = magMax_;
  h->MagnitudeMin = magMin_;
  h->MagnitudeUnitsPerDivision = magDiv_ == 0.0 ? 1.0 : magDiv_;
  h->PhaseMax = phaseMax_;
  h->PhaseMin = phaseMin_;
  h->PhaseUnitsPerDivision = phaseDiv_ == 0.0 ? 1.0 : phaseDiv_;
  h->MultipleMagnitudes = multipleMagnitudes_;
  h->MultiplePhases = multiplePhases_;
  h->IntelligentDefault = intelligent_ != 0 ? 1 : 0;
  const int height = h->PlotRect.bottom - h->PlotRect.top;
  // Uses the header's corrected values: -5 to 5 by 2 gives 5 divisions, held to the plot height in
  // pixels.
  h->MagnitudeDivisionsSetting =
      TickCount(h->MagnitudeMax, h->MagnitudeMin, h->MagnitudeUnitsPerDivision, height);
  h->PhaseDivisionsSetting = TickCount(h->PhaseMax, h->PhaseMin, h->PhaseUnitsPerDivision, height);
  return true;
}

void TCWaveformPropGraphSetup::SwitchPlotType() {
  TCOutputWaveformDataHeader* h = Header();
  if (h == nullptr || Record == nullptr || RunData == nullptr || RunData->Records.empty()) return;
  const int32_t old = h->PlotType;
  if (!Store()) return;
  const int32_t chosen = h->PlotType;
  // Store has just written the newly checked type. Going from plot 1 to plot 3, the header holds 3
  // with plot 1's settings, so 1 is put back before they are saved.
  h->PlotType = old;
  // The settings made for the old plot stay with its record.
  const int oldAt = old >= 0 ? RunData->FindRecord(old) : -1;
  if (oldAt >= 0) KeepGraphSettingsInFirstRun(RunData->Records[size_t(oldAt)], *h);
  const int at = RunData->FindRecord(chosen);
  // If the chosen plot has no record, the header stays on the old plot and Load returns the radio
  // to it.
  if (at >= 0) {
    const TCOutputWaveformDataRecord& record = RunData->Records[size_t(at)];
    h->Copy(record.Header);
    Record->SetGraphTexts(record.Header);
  }
  Load();
}

void TCWaveformPropGraphSetup::SwitchToCalculator() {
  TCOutputWaveformDataHeader* h = Header();
  // Without the calculator record or its four rows there is nothing to
  // switch to: the radios go back to the plot shown.
  if (h == nullptr || Record == nullptr || !CalculatorAvailable()) {
    Load();
    return;
  }
  const int32_t old = std::max(0, h->PlotType);
  if (!Store()) return;
  // Undoes the type Store took from the radios, so the settings are saved under the plot they were
  // made for.
  h->PlotType = old;
  const int oldAt = RunData->FindRecord(old);
  if (oldAt >= 0) KeepGraphSettingsInFirstRun(RunData->Records[size_t(oldAt)], *h);
  TCOutputWaveformDataRecord& calculator = RunData->Records[size_t(kCalculatorPlot)];
  // The calculator plot is not copied onto itself; its existing record is simply shown again.
  if (old != kCalculatorPlot && oldAt >= 0) {
    Runs->MathFunctions[0].SourcePlotType = old;
    calculator.Copy(RunData->Records[size_t(oldAt)]);
    // Follows the copy, so the record counts as the calculator's whatever type came over from the
    // source.
    calculator.Header.PlotType = kCalculatorPlot;
    calculator.BindHeader();
  }
  h->Copy(calculator.Header);
  h->PlotType = kCalculatorPlot;
  Record->SetGraphTexts(calculator.Header);
  for (size_t i = 0; i < kCalculatorRows; ++i) Runs->MathFunctions[i].CalculatorEnabled = 1;
  Load();
}

void TCWaveformPropGraphSetup::OnCommand(int id) {
  TCOutputWaveformDataHeader* h = Header();
  vel::PageControls* c = Controls();
  if (h == nullptr || c == nullptr) return;
  switch (id) {
    case kXLinear:
    case kXDecades:
    case kMagLinear:
    case kMagDecades:
    case kPhaseLinear:
    case kPhaseDecades:
      // Stores first because the read-only states depend on xDecades_, which is refreshed from the
      // controls by the exchange inside Store.
      Store();
      SetReadOnlyStates();
      return;
    case kXAuto:
    case kXManual:
      // Header and member are set together without an exchange, so numbers still being typed are
      // neither read nor rejected here.
      h->XManualScale = xManual_ = id == kXManual ? 1 : 0;
      SetReadOnlyStates();
      return;
    case kMagAuto:
    case kMagManual:
      h->MagnitudeManualScale = magManual_ = id == kMagManual ? 1 : 0;
      SetReadOnlyStates();
      return;
    case kPhaseAuto:
    case kPhaseManual:
      h->PhaseManualScale = phaseManual_ = id == kPhaseManual ? 1 : 0;
      SetReadOnlyStates();
      return;
    case kBackground:
      h->BackgroundColour = vel::Color(background_.Picked(*c, h->BackgroundColour.ref));
      return;
    case kGrid:
      h->GridColour = vel::Color(grid_.Picked(*c, h->GridColour.ref));
      return;
    default:
      break;
  }
  // Tested before the general search: this id is also among kPlotRadios and would otherwise be
  // switched to like an ordinary plot.
  if (id == kCalculatorRadio) {
    SwitchToCalculator();
    return;
  }
  if (id == kPoleZeroRadio) return;
  if (std::find(kPlotRadios.begin(), kPlotRadios.end(), id) != kPlotRadios.end()) SwitchPlotType();
}
