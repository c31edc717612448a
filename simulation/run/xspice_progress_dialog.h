#pragma once
// "XSpice Progress Reporting": how often the engine reports its progress
// for DC, AC and transient runs, and how long it waits after each point.
// The dialog edits its own copy of the settings: OK copies the edits back,
// Cancel leaves the copy as it was.

#include "platform/property_sheet.h"
#include "simulation/run/xspice_progress_data.h"

namespace vel {

class TCXSpiceProgressPage final : public TCPropertyPage {
 public:
  static constexpr int kTemplateId = 307;
  enum Control : int { kDCRate = 1541, kACRate = 1542, kTranRate = 1543, kWaitTime = 1544 };
  explicit TCXSpiceProgressPage(TCXSpiceProgressData& data)
      : TCPropertyPage(kTemplateId, "XSpice Progress Reporting"), data_(data) {}

  // Loading shows the settings; saving reads and checks every edit.
  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  TCXSpiceProgressData& data_;
  TCXSpiceProgressData edits_;
};

class TCXSpiceProgressDlg final : public TCPropertySheet {
 public:
  TCXSpiceProgressDlg();
  TCXSpiceProgressData& Data() { return data_; }
  const TCXSpiceProgressData& Data() const { return data_; }

 private:
  TCXSpiceProgressData data_;
  TCXSpiceProgressPage page_{data_};
};

}  // namespace vel
