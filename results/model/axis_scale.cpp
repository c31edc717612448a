// Divisions and units per division of a header's three axes from their
// limits, and the x axis from its signal. The x axis fits its range with
// the division count it had and then takes the requested one; the two y
// axes take the requested count first.

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/axis_steps.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"

namespace {

// A count below the requested minimum of one division.
int AtLeastOne(int count) { return count < 1 ? 1 : count; }

bool FitEnabled(int manualScale) { return manualScale == 0 || IsAxisScaleQuantisationOn(); }

}  // namespace

void TCOutputWaveformDataHeader::SetXAxisScale() {
  XMinorDivisions = XMinorSetting;
  XDivisionsSetting = AtLeastOne(XDivisionsSetting);
  FitAxisRangeRetry(XMax, XMin, AtLeastOne(XDivisions), FitEnabled(XManualScale));
  XDivisions = XDivisionsSetting;
  XUnitsPerDivision = (XMax - XMin) / XDivisions;
  // A zero span (one point, a flat sweep) would leave the label snapping
  // dividing by zero.
  if (XUnitsPerDivision == 0.0) XUnitsPerDivision = 1.0;
}

void TCOutputWaveformDataHeader::SetMagnitudeAxisScale() {
  MagnitudeDivisionsSetting = AtLeastOne(MagnitudeDivisionsSetting);
  MagnitudeDivisions = MagnitudeDivisionsSetting;
  FitAxisRangeRetry(MagnitudeMax, MagnitudeMin, MagnitudeDivisions, FitEnabled(MagnitudeManualScale));
  MagnitudeMinorDivisions = MagnitudeMinorSetting;
  MagnitudeUnitsPerDivision = (MagnitudeMax - MagnitudeMin) / MagnitudeDivisions;
  if (MagnitudeUnitsPerDivision == 0.0) MagnitudeUnitsPerDivision = 1.0;
}

void TCOutputWaveformDataHeader::SetPhaseAxisScale() {
  PhaseDivisionsSetting = AtLeastOne(PhaseDivisionsSetting);
  PhaseDivisions = PhaseDivisionsSetting;
  FitPhaseAxisRangeRetry(PhaseMax, PhaseMin, PhaseDivisions, FitEnabled(PhaseManualScale));
  PhaseMinorDivisions = PhaseMinorSetting;
  PhaseUnitsPerDivision = (PhaseMax - PhaseMin) / PhaseDivisions;
  if (PhaseUnitsPerDivision == 0.0) PhaseUnitsPerDivision = 1.0;
}

void TCOutputWaveformDataHeader::SetXAxisFromSignal(uint16_t width, vel::OptionalXWindow xWindow) {
  const std::vector<TCSignal>* signals = Signals.Get();
  if (signals == nullptr || XAxisSignal < 0 || size_t(XAxisSignal) >= signals->size()) return;
  const TCSignal& x = (*signals)[size_t(XAxisSignal)];
  if (XManualScale == 0) {
    const TCXArray& values = x.XFromImaginary ? x.Values2 : x.Values;
    // Without a number the axis keeps the limits it had.
    if (xWindow) {
      XMin = xWindow->low;
      XMax = xWindow->high;
    } else if (const auto range = values.Range()) {
      XMax = range->second;
      XMin = range->first;
    }
    if (XLogarithmic == 0) {
      SetXAxisScale();
      return;
    }
  }
  if (XLogarithmic == 0) {
    if (XUnitsPerDivision == 0.0) XUnitsPerDivision = 1.0;
    // In double and clamped before it meets an int: a tiny unit per
    // division asks for more divisions than an int holds.
    const double wanted = std::fabs(std::trunc((XMax - XMin) / XUnitsPerDivision));
    const double most = std::max(1.0, double(width));
    XDivisions = int32_t(std::isfinite(wanted) ? std::clamp(wanted, 1.0, most) : most);
    XPixelsPerDivision = int32_t(width) / XDivisions;
    if (XPixelsPerDivision < 10) {
      XPixelsPerDivision = 10;
      XDivisions = AtLeastOne(int32_t(width) / 10);
    }
    XMinorDivisions = XMinorSetting;
    return;
  }
  XDivisions = AtLeastOne(std::abs(DecadesBetween(XMax, XMin)));
  XPixelsPerDivision = int32_t(width) / XDivisions;
  XMinorDivisions = XMinorSetting;
}
