#pragma once
// "Worst Case": the corners each device class runs at, the tolerances and
// temperatures of the corners, and the Monte Carlo runs.

#include <array>

#include "simulation/records/rerun.h"
#include "simulation/setup/setup_page.h"

class TCReRunSetup final : public TCSetupPage {
 public:
  enum : int {
    kResistorTolerance = 1127, kCapacitorTolerance = 1128, kInductorTolerance = 1129,
    kSourceTolerance = 1130, kHighTemperature = 1343, kNominalTemperature = 1344,
    kLowTemperature = 1345, kQwcValue1 = 1583, kQwcValue2 = 1584, kQwcValue3 = 1585,
    kModeDisable = 1570, kModeWC = 1571, kModeMC = 1572, kRuns = 1339, kRunOnce = 1580,
    kUniform = 1586, kGaussian = 1587, kSelectAll = 1276, kClearAll = 1295,
    kAllNominal = 1303, kAllMaxMin = 1302, kStrongMaxT = 1307, kStrongMinT = 1308,
    kWeakMaxT = 1305, kWeakMinT = 1306,
  };
  // The corner boxes of the page's classes: strong, nominal, weak.
  static constexpr std::array<std::array<int, 3>, TCReRun::kPageGroupCount> kCornerIds{{
      {1273, 1272, 1271}, {1280, 1279, 1278}, {1286, 1285, 1284},
      {1289, 1288, 1287}, {1298, 1297, 1296}, {1283, 1282, 1281},
      {1301, 1300, 1299}, {1292, 1291, 1290}, {1304, 1294, 1293},
  }};

  TCReRunSetup() : TCSetupPage(8, "Worst Case      ") {}
  const vel::PageFormTable& FormTable() const override;
  void OnCommand(int id) override;

  // Record copy -> page values -> controls.
  void LoadFromRecord();
  // Controls -> page values -> record copy; false (record untouched) when a
  // value cannot be read.
  bool SaveToRecord();
  void OnCorner(int id);
  void OnModeDisable();
  void OnModeWC();
  void OnModeMC();
  void OnPreset(int id);
  void OnDistribution(int32_t distribution);
  void OnRunOnce();

  TCReRun Record;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(vel::DataExchange& dx) override;
  void StoreValues() override;

 private:
  // The "# of runs" edit: writable only for Monte Carlo.
  void ShowRunCount(int32_t mode);
  void ShowModeAndRuns();

  int32_t mode_ = 0;
  uint32_t runs_ = 0;
  std::array<int32_t, TCReRun::kPageGroupCount * 3> corners_{};
  double resistor_ = 0, capacitor_ = 0, inductor_ = 0, source_ = 0;
  double high_ = 0, nominal_ = 0, low_ = 0, qwc1_ = 0, qwc2_ = 0, qwc3_ = 0;
  int32_t distribution_ = 0, runOnce_ = 0;
};
