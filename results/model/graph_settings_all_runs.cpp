// A graph's display settings spread over the records of the same plot in
// every run, so that every run's trace of a graph looks alike.

#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_data_runs.h"

namespace {

// What a graph hands its runs: titles, colours, axis layout and the axis
// choices; never the magnitude and phase limits, which follow each run's
// own values.
void CopyDisplaySettings(const TCOutputWaveformDataHeader& from, TCOutputWaveformDataHeader& to) {
  // Signal indices are copied as they are, without a check against the target's signals.
  // SetGraphRect tests the range before it uses one.
  to.XAxisSignal = from.XAxisSignal;
  to.GraphTitle = from.GraphTitle;
  to.GraphHint = from.GraphHint;
  to.PlotName = from.PlotName;
  // These common limits do travel, unlike MagnitudeMax, MagnitudeMin, PhaseMax and PhaseMin.
  to.CommonMagnitudeMax = from.CommonMagnitudeMax;
  to.CommonMagnitudeMin = from.CommonMagnitudeMin;
  to.CommonPhaseMax = from.CommonPhaseMax;
  to.CommonPhaseMin = from.CommonPhaseMin;
  to.Colour1 = from.Colour1;
  to.Colour2 = from.Colour2;
  to.Colour3 = from.Colour3;
  to.GridColour = from.GridColour;
  to.BackgroundColour = from.BackgroundColour;
  to.XAxisName = from.XAxisName;
  to.XPixelsPerDivision = from.XPixelsPerDivision;
  to.XReserved = from.XReserved;
  to.XDivisions = from.XDivisions;
  to.XMinorDivisions = from.XMinorDivisions;
  to.XLogarithmic = from.XLogarithmic;
  to.XManualScale = from.XManualScale;
  // The x step and limits have to travel together: FormatXAxisLabel counts steps of this size from
  // XMin.
  to.XUnitsPerDivision = from.XUnitsPerDivision;
  to.XMax = from.XMax;
  to.XMin = from.XMin;
  // MagnitudeUnitsPerDivision is not copied, nor is its phase counterpart. SetGraphRect derives
  // them from limits that stay with each run.
  to.MagnitudePixelsPerDivision = from.MagnitudePixelsPerDivision;
  to.MagnitudeReserved = from.MagnitudeReserved;
  to.MagnitudeDivisions = from.MagnitudeDivisions;
  to.MagnitudeMinorDivisions = from.MagnitudeMinorDivisions;
  to.MagnitudeLogarithmic = from.MagnitudeLogarithmic;
  to.MagnitudeManualScale = from.MagnitudeManualScale;
  to.PhasePixelsPerDivision = from.PhasePixelsPerDivision;
  to.PhaseReserved = from.PhaseReserved;
  to.PhaseDivisions = from.PhaseDivisions;
  to.PhaseMinorDivisions = from.PhaseMinorDivisions;
  to.PhaseLogarithmic = from.PhaseLogarithmic;
  to.PhaseManualScale = from.PhaseManualScale;
  to.XDivisionsSetting = from.XDivisionsSetting;
  to.MagnitudeDivisionsSetting = from.MagnitudeDivisionsSetting;
  to.PhaseDivisionsSetting = from.PhaseDivisionsSetting;
  to.XMinorSetting = from.XMinorSetting;
  to.MagnitudeMinorSetting = from.MagnitudeMinorSetting;
  to.PhaseMinorSetting = from.PhaseMinorSetting;
  to.SelectedSignal = from.SelectedSignal;
  to.MultipleMagnitudes = from.MultipleMagnitudes;
  to.MultiplePhases = from.MultiplePhases;
  to.MagnitudeAxisSignal = from.MagnitudeAxisSignal;
  to.PhaseAxisSignal = from.PhaseAxisSignal;
  to.IntelligentDefault = from.IntelligentDefault;
  to.DefaultMagnitudeDisplay = from.DefaultMagnitudeDisplay;
  to.DefaultPhaseDisplay = from.DefaultPhaseDisplay;
  to.SelectedRun = from.SelectedRun;
}

}  // namespace

// The header copies its settings to the record of the same plot type in each run, leaving itself
// out. The signals' display modes and the DisplayedSignals list are not part of this;
// ApplyDisplayedSignals carries the choice of traces.
void TCOutputWaveformDataHeader::CopySettingsToAllRuns() const {
  const TCWaveformDataRuns* runs = RunsLink.Get();
  if (runs == nullptr || runs->GetRunCount() == 0 || runs->GetRun(0) == nullptr) return;
  for (int i = 0; i < runs->GetRunCount(); ++i) {
    TCOutputWaveformData* run = runs->GetRun(i);
    const int at = run == nullptr ? -1 : run->FindRecord(PlotType);
    // A missing run or plot ends the copying, it is not passed over. If run 1 of three lacks the
    // plot, run 0 has the new settings and run 2 keeps its old ones.
    if (at < 0) return;
    TCOutputWaveformDataHeader& target = run->Records[size_t(at)].Header;
    if (&target != this) CopyDisplaySettings(*this, target);
  }
}

// The header only has to exist; its plot type is not consulted. The colour goes to all records of
// every run that is present, and a false return means nothing was changed.
bool TCWaveformDataRuns::SetBackgroundColourAllRuns(const TCOutputWaveformDataHeader* header,
                                                    vel::Color colour) {
  if (header == nullptr || GetRunCount() == 0 || GetRun(0) == nullptr) return false;
  for (const auto& run : Runs) {
    if (run == nullptr) continue;
    for (TCOutputWaveformDataRecord& record : run->Records) record.Header.BackgroundColour = colour;
  }
  return true;
}
