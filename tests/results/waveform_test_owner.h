#pragma once
// An owner double for the waveform records: an analysis setup that a test
// fills, and the status and error lines the records send it.

#include <string>
#include <utility>
#include <vector>

#include "results/model/waveform_owner.h"
#include "simulation/records/analysis_setup.h"

namespace vel::testing {

class TestWaveformOwner : public TCWaveformOwner {
 public:
  const TCAnalysisSetup* GetAnalysisSetup() const override { return hasSetup ? &setup : nullptr; }
  void ReportMessage(std::string_view title, std::string_view text) override {
    lines.emplace_back(std::string(title), std::string(text));
  }

  bool hasSetup = true;
  TCAnalysisSetup setup;
  std::vector<std::pair<std::string, std::string>> lines;
};

}  // namespace vel::testing
