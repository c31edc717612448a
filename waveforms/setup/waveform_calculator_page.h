#pragma once
// The "Calculator" page of the waveform setup: the four calculator rows of
// the runs (function, signal A, operator, signal B, display checks) and
// where the calculator's record comes from: the Signals page's plot, or a
// plot chosen here and copied into the calculator record.

#include <array>
#include <cstdint>

#include "results/model/offered_signals.h"
#include "waveforms/setup/waveform_setup_page.h"

class TCWaveformCalculatorPropPage final : public TCWaveformSetupPage {
 public:
  static constexpr int kPageIndex = 3;
  static constexpr int kCalculatorPlot = 12;
  static constexpr size_t kRows = 4;
  struct RowIds {
    int function, signalA, op, signalB, magnitude, phase;
  };
  static constexpr std::array<RowIds, kRows> kRowIds = {RowIds{1317, 1359, 1316, 1315, 1360, 1318},
                                                        RowIds{1321, 1361, 1320, 1319, 1362, 1322},
                                                        RowIds{1325, 1363, 1324, 1323, 1364, 1326},
                                                        RowIds{1329, 1365, 1328, 1327, 1366, 1330}};
  static constexpr int kUseSignalsPage = 1368, kUseCalculatorPage = 1369;
  // The waveform-type radios in plot-type order 0 to 9.
  static constexpr std::array<int, 10> kTypeRadios = {1299, 1300, 1301, 1303, 1304, 1307, 1308, 1331, 1306, 1305};

  TCWaveformCalculatorPropPage() : TCWaveformSetupPage(246, "Calculator") {}

  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnCommand(int id) override;

 private:
  // The rows exist and the run holds the calculator record.
  bool CanUseRows() const;
  bool HasCalculatorRecord() const;
  void Reload();
  void EnableTypeRadios();
  void Store();
  void UseCalculatorSetup();
  void UseSignalsSetup();
  void ChooseType(int32_t plotType);

  int32_t source_ = 0;    // 0: the Signals page's plot, 1: this page's
  int32_t waveType_ = 0;  // the plot the calculator record is taken from
  // The signals the A and B lists show, row by row.
  OfferedSignals offeredA_;
  OfferedSignals offeredB_;
};
