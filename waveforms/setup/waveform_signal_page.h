#pragma once
// The "Signals" page of the waveform setup: one signal of one run edited
// in place (display modes, gains and offsets, colours, x-axis use). Its
// edits go straight into the runs' signals, so they outlive a Cancel.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/sheets/colour_list_page_binding.h"
#include "results/model/offered_signals.h"
#include "waveforms/setup/waveform_setup_page.h"

class TCSignal;
class TCOutputWaveformDataRecord;

class TCWaveformPropSignalSetup final : public TCWaveformSetupPage {
 public:
  static constexpr int kPageIndex = 2;
  static constexpr int kSignalList = 1314, kRunList = 1315;
  static constexpr int kMagnitude = 1319, kMagnitudeDb = 1320, kPhaseDegrees = 1317, kPhaseRadians = 1318;
  static constexpr int kMagGain = 1295, kMagOffset = 1292, kMagColour = 1312;
  static constexpr int kPhaseGain = 1298, kPhaseOffset = 1293, kPhaseColour = 1313;
  static constexpr int kXGain = 1296, kXOffset = 1294;
  static constexpr int kXFromMagnitude = 1330, kXFromPhase = 1331, kUseAsX = 1323;
  static constexpr int kMagPhaseForm = 1328, kRealImagForm = 1329;
  static constexpr int kClearAll = 1337;
  static constexpr int kDisplayThisRun = 1327, kDisplayAllRecords = 1335, kHideAllRecords = 1336;

  TCWaveformPropSignalSetup() : TCWaveformSetupPage(236, "Signals") {}

  void DoDataExchange(vel::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnCommand(int id) override;
  void OnEditChange(int id) override;
  void OnKillFocus(int id) override;

 private:
  // The chosen run's record of the graph's plot type, or null.
  TCOutputWaveformDataRecord* ChosenRecord() const;
  TCSignal* ChosenSignal() const;
  void FillRunList();
  void FillSignalList();
  void Load();
  // The display-this-run flag of every record of the page's run and of
  // the graph header.
  void SetRunDisplayed(bool displayed);
  bool Store();

  int runIndex_ = 0;
  // A name typed into the signal list since the signal was loaded, and the
  // run and signal it was typed for.
  std::optional<std::string> typedName_;
  int typedRun_ = 0;
  int32_t typedSignal_ = 0;
  std::vector<std::string> runNames_;
  // The signals the signal list shows, row by row.
  OfferedSignals offered_;
  double magGain_ = 1, magOffset_ = 0, phaseGain_ = 1, phaseOffset_ = 0, xGain_ = 1, xOffset_ = 0;
  int32_t xFrom_ = 0, form_ = 0, useAsX_ = 0;
  ColourListPageBinding magColour_{kMagColour};
  ColourListPageBinding phaseColour_{kPhaseColour};
};
