#pragma once
// The three pages of the signal analysis sheet. Each works on its own copy
// of the measurement settings; "Calculate" measures with the values shown
// and shows the results at once, a measurement that fails reading "Failed"
// (the power "not measured") rather than an old or zeroed result.

#include <string>
#include <vector>

#include "platform/property_sheet.h"
#include "results/model/waveform_analysis_data.h"

class TCVelmoranthDoc;
class TCWaveformDataRuns;

class TCAnalysisPage : public vel::TCPropertyPage {
 public:
  TCWaveformDataRuns* Runs = nullptr;
  TCWaveformAnalyisisData Data;

  bool OnInitDialog() override;
  // Records the page as the one to open on; the values typed stay shown.
  bool OnSetActive() override;
  void OnOK() override { SaveToSettings(); }
  void OnCommand(int id) override;

  virtual void FillLists() = 0;
  virtual void LoadFromSettings() = 0;
  // False when a value could not be read; nothing is then stored.
  virtual bool SaveToSettings() = 0;
  virtual void OnCalculate() = 0;

 protected:
  TCAnalysisPage(int templateId, std::string caption, int index)
      : TCPropertyPage(templateId, std::move(caption)), index_(index) {}

 private:
  int index_;
};

class TCAnalysisTranProp final : public TCAnalysisPage {
 public:
  static constexpr int kSignalList = 1033, kReferenceList = 1034, kRunList = 1035;
  static constexpr int kMaxLevel = 1521, kMidLevel = 1527, kMinLevel = 1528;
  static constexpr int kPulseCount = 1529, kReferenceCount = 1530;
  static constexpr int kNegative = 1518, kPositive = 1520, kShowData = 1131;
  static constexpr int kRise = 1177, kRiseAt = 1522, kFall = 1176, kFallAt = 1523;
  static constexpr int kWidth = 1519, kWidthAt = 1524, kPeriod = 1175, kPeriodAt = 1525;
  static constexpr int kDelay = 1172, kDelayAt = 1526;

  TCAnalysisTranProp() : TCAnalysisPage(259, "Pulse Signal Analysis", 0) {}
  void DoDataExchange(vel::DataExchange& dx) override;
  void FillLists() override;
  void LoadFromSettings() override;
  bool SaveToSettings() override;
  void OnCalculate() override;

 private:
  void ShowResults();
  std::vector<std::string> signals_;
  std::vector<std::string> runs_;
  // Which of rise, fall, width, period and delay failed at the last
  // "Calculate".
  bool failed_[5] = {};
};

class TCAnalysisTranPowerProp final : public TCAnalysisPage {
 public:
  static constexpr int kComponentList = 1033, kRunList = 1034;
  static constexpr int kStart = 1545, kEnd = 1546, kPower = 1547, kProbing = 1550;

  TCVelmoranthDoc* Document = nullptr;

  TCAnalysisTranPowerProp() : TCAnalysisPage(260, "Transient Average Power", 1) {}
  void DoDataExchange(vel::DataExchange& dx) override;
  void FillLists() override;
  void LoadFromSettings() override;
  bool SaveToSettings() override;
  void OnCalculate() override;

 private:
  std::vector<std::string> components_;
  std::vector<std::string> runs_;
  bool failed_ = false;
};

class TCAnalysisTranRMSProp final : public TCAnalysisPage {
 public:
  static constexpr int kSignalList = 1033, kRunList = 1034;
  static constexpr int kStart = 1545, kEnd = 1546, kRms = 1547, kPeakToPeak = 1550, kAverage = 1551;
  static constexpr int kRipple = 1553, kShowAverages = 1552;

  TCVelmoranthDoc* Document = nullptr;

  TCAnalysisTranRMSProp() : TCAnalysisPage(310, "Transient Averages (RMS/Pk-Pk)", 2) {}
  void DoDataExchange(vel::DataExchange& dx) override;
  void FillLists() override;
  void LoadFromSettings() override;
  bool SaveToSettings() override;
  void OnCalculate() override;

 private:
  std::vector<std::string> signals_;
  std::vector<std::string> runs_;
  bool failed_ = false;
};
