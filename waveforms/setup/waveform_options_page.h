#pragma once
// The "Options/Misc" page of the waveform setup: the program's waveform
// settings (digits shown, snap distance, automatic selection, axis
// quantisation), published only by OK, and the graph's tick counts.

#include <cstdint>

#include "simulation/records/waveform_data.h"
#include "waveforms/setup/waveform_setup_page.h"

class TCWaveformOptionsPropPage final : public TCWaveformSetupPage {
 public:
  static constexpr int kPageIndex = 4;
  static constexpr int kDigits = 1331, kSnap = 1332, kManualSelection = 1334, kAutoSelection = 1335;
  static constexpr int kQuantisation = 1542;
  static constexpr int kXMajor = 1337, kMagMajor = 1338, kPhaseMajor = 1339;
  static constexpr int kXMinor = 1342, kMagMinor = 1341, kPhaseMinor = 1340;

  TCWaveformOptionsPropPage() : TCWaveformSetupPage(231, "Options/Misc") {}

  void DoDataExchange(vel::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnOK() override;

 private:
  bool HasTicks() const;
  TCWaveformData settings_;
  int32_t digits_ = 0, snap_ = 0, selection_ = -1, quantisation_ = 1;
  int32_t xMajor_ = 10, magMajor_ = 4, phaseMajor_ = 5, xMinor_ = 10, magMinor_ = 10, phaseMinor_ = 1;
};
