#pragma once
// The "Graph" page of the waveform setup: the plot type shown, the three
// axes (scale kind, automatic or manual range, limits and divisions) and
// the background and grid colours.

#include <array>
#include <cstddef>
#include <cstdint>

#include "dialogs/sheets/colour_list_page_binding.h"
#include "waveforms/setup/waveform_setup_page.h"

class TCWaveformPropGraphSetup final : public TCWaveformSetupPage {
 public:
  static constexpr int kPageIndex = 1;
  // The plot-type radios in plot-type order 0 to 12.
  static constexpr std::array<int, 13> kPlotRadios = {1299, 1300, 1301, 1303, 1304, 1307, 1308,
                                                      1330, 1306, 1305, 1332, 1333, 1331};
  static constexpr int kPoleZeroRadio = 1305, kCalculatorRadio = 1331;
  static constexpr int kCalculatorPlot = 12;
  static constexpr size_t kCalculatorRows = 4;
  static constexpr int kXLinear = 1295, kXDecades = 1296, kMagLinear = 1297, kMagDecades = 1298;
  static constexpr int kPhaseLinear = 1319, kPhaseDecades = 1320;
  static constexpr int kXAuto = 1309, kXManual = 1310, kMagAuto = 1313, kMagManual = 1314;
  static constexpr int kPhaseAuto = 1325, kPhaseManual = 1326;
  static constexpr int kXMax = 1312, kXMin = 1311, kXDiv = 1321;
  static constexpr int kMagMax = 1316, kMagMin = 1315, kMagDiv = 1324;
  static constexpr int kPhaseMax = 1328, kPhaseMin = 1327, kPhaseDiv = 1329;
  static constexpr int kBackground = 1317, kGrid = 1318;
  static constexpr int kMultipleMagnitudes = 1322, kMultiplePhases = 1323, kIntelligent = 1342;

  TCWaveformPropGraphSetup() : TCWaveformSetupPage(237, "Graph") {}

  void DoDataExchange(vel::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnCommand(int id) override;

  // Major ticks over a range at `unitsPerDivision`: computed in double and
  // held to 1 .. `pixels` (NaN and infinities give 1).
  static int32_t TickCount(double max, double min, double unitsPerDivision, int pixels);

 private:
  void Load();
  bool Store();
  void SetReadOnlyStates();
  void EnablePlotRadios();
  void SwitchPlotType();
  // The calculator record exists and the calculator has its four rows.
  bool CalculatorAvailable() const;
  // "Calculator ->": the graph shows the calculator record, made from
  // the plot shown before.
  void SwitchToCalculator();

  int32_t plotType_ = 0;
  int32_t xDecades_ = 0, magDecades_ = 0, phaseDecades_ = 0;
  int32_t xManual_ = 0, magManual_ = 0, phaseManual_ = 0;
  double xMax_ = 1, xMin_ = 0, xDiv_ = 1, magMax_ = 1, magMin_ = 0, magDiv_ = 1;
  double phaseMax_ = 180, phaseMin_ = -180, phaseDiv_ = 30;
  int32_t multipleMagnitudes_ = 0, multiplePhases_ = 0, intelligent_ = 1;
  ColourListPageBinding background_{kBackground};
  ColourListPageBinding grid_{kGrid};
};
