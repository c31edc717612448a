/*
 * Declares the "Noise" page: its control ids, the record it edits, the node lists and frequency
 * texts handed to it from outside, and private members that hold the control values in between.
 */
#pragma once
// "Noise": its frequency sweep is the AC page's.

#include "simulation/records/analysis_records.h"
#include "simulation/records/spice_node_list.h"
#include "simulation/setup/setup_page.h"

class TCNoiseSetup final : public TCSetupPage {
 public:
  enum : int { kSource = 1115, kOutput = 1116, kEnable = 1117, kComponentNoise = 1277,
               kPointsPerSummary = 1278, kReportFrequency = 1589, kCollated = 1591 };
  TCNoiseSetup() : TCSetupPage(2, "Noise") {}
  const vel::PageFormTable& FormTable() const override;

  TCNoiseSetupData Record;
  // Both lists are borrowed: null until set, and not freed by this class.
  const TCSpiceNodeList* Sources = nullptr;
  const TCSpiceNodeList* Outputs = nullptr;
  // Set and read by the sheet.
  std::string ReportFrequency;
  std::string CollatedFrequency;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(vel::DataExchange& dx) override;
  void StoreValues() override;

 private:
  int32_t enable_ = 0, componentNoise_ = 0;
  std::string source_, output_, pointsPerSummary_;
};
