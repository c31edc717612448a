/*
 * Stores and loads one plot's settings in a single routine. The fixed fields go through Transfer
 * calls shared by both directions, so the order of those calls is the stored form. The variable
 * names and closing marker follow in separate branches for saving and loading.
 */
#include "results/model/output_waveform_data_header.h"

#include "platform/ui_services.h"

VEL_IMPLEMENT_SERIAL(TCOutputWaveformDataHeader, 100)

namespace {
// A variable name is at least its one length byte.
constexpr size_t kSmallestStoredName = 1;
}  // namespace

void TCOutputWaveformDataHeader::Serialize(vel::Archive& ar) {
  ar.Transfer(SlotIndex);
  ar.Transfer(GraphTitle);
  ar.Transfer(GraphHint);
  ar.Transfer(PlotName);
  // No count is stored with these five texts, so changing kRawTextCount would shift every field
  // after them in files already saved.
  for (std::string& text : RawTexts) ar.Transfer(text);
  ar.Transfer(SectionLine);
  ar.Transfer(FileName);
  for (vel::Color* colour : {&Colour1, &Colour2, &Colour3, &GridColour, &BackgroundColour})
    ar.Transfer(colour->ref);
  ar.Transfer(PlotType);
  ar.Transfer(XAxisName);

  for (int32_t* value : {&XPixelsPerDivision, &XReserved, &XDivisions, &XMinorDivisions,
                         &XLogarithmic, &XManualScale})
    ar.Transfer(*value);
  for (double* value : {&XUnitsPerDivision, &XMax, &XMin}) ar.Transfer(*value);
  for (int32_t* value : {&MagnitudePixelsPerDivision, &MagnitudeReserved, &MagnitudeDivisions,
                         &MagnitudeMinorDivisions, &MagnitudeLogarithmic, &MagnitudeManualScale})
    ar.Transfer(*value);
  for (double* value : {&MagnitudeUnitsPerDivision, &MagnitudeMax, &MagnitudeMin}) ar.Transfer(*value);
  for (int32_t* value : {&PhasePixelsPerDivision, &PhaseReserved, &PhaseDivisions,
                         &PhaseMinorDivisions, &PhaseLogarithmic, &PhaseManualScale})
    ar.Transfer(*value);
  // The minimum goes first here: the default pair is stored as -180 then 180, and the order used
  // for the other axes would load it swapped.
  for (double* value : {&PhaseUnitsPerDivision, &PhaseMin, &PhaseMax}) ar.Transfer(*value);

  for (int32_t* value : {&XDivisionsSetting, &MagnitudeDivisionsSetting, &PhaseDivisionsSetting,
                         &XMinorSetting, &MagnitudeMinorSetting, &PhaseMinorSetting, &SelectedSignal,
                         &XAxisSignal, &MultipleMagnitudes, &MultiplePhases, &MagnitudeAxisSignal,
                         &PhaseAxisSignal, &DisplayThisRun, &SelectedRun, &DefaultsPending, &IntelligentDefault,
                         &DefaultMagnitudeDisplay, &DefaultPhaseDisplay})
    ar.Transfer(*value);

  if (ar.IsStoring()) {
    ar.WriteCount(VariableNames.size());
    for (const std::string& name : VariableNames) ar << name;
    ar << kEndMarker;
    return;
  }
  // Replaces the whole list, so no name held before loading survives.
  VariableNames.assign(ar.ReadCount(kSmallestStoredName), std::string());
  for (std::string& name : VariableNames) ar >> name;
  int32_t marker = 0;
  ar >> marker;
  // NoteFault is asked only after a marker mismatch, and the message box appears only when it
  // returns false.
  if (marker != kEndMarker && !ar.NoteFault()) {
    vel::Ui().ShowMessage("Invalid waveform signal data file", vel::MessageButtons::Ok,
                          vel::MessageIcon::Warning);
  }
}
