// The signal lists of the signal analysis pages offer what the user drew:
// the netlister's own ground ties of unconnected pins are left out,
// whichever form the engine wrote them in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/analysis/analysis_page_lists.h"
#include "results/model/internal_net_names.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"

namespace {

TEST(AnalysisPageListsTest, TheNetlistersOwnNetsAreOfferedInNoSignalList) {
  struct Case {
    const char* name;
    bool internal;
  };
  const Case cases[] = {
      {"_gmin_net0", true},  {"_GMIN_NET12", true}, {"v(_gmin_net3)", true}, {"V(_GMIN_NET4)", true},
      {"out", false},        {"my_gmin_net0", false}, {"_gmin_net", false},  {"_gmin_net3x", false},
      {"v(_gmin_net)", false}, {"r1[i]", false},     {"v(out)", false},
  };
  TCWaveformDataRuns runs;
  runs.SetRunCount(1);
  TCOutputWaveformData& run = *runs.GetRun(0);
  run.Records.resize(TCOutputWaveformData::kRecordSlots);
  for (auto& record : run.Records) record.Header.PlotType = 15;
  TCOutputWaveformDataRecord& transient = run.Records[size_t(analysis_page::kTransientPlot)];
  transient.Header.PlotType = analysis_page::kTransientPlot;
  transient.Signals.emplace_back();
  transient.Signals.back().Name = "time";
  std::vector<std::string> offered = {"time"};
  for (const Case& c : cases) {
    EXPECT_EQ(IsNetlisterInternalNet(c.name), c.internal) << c.name;
    transient.Signals.emplace_back();
    transient.Signals.back().Name = c.name;
    if (!c.internal) offered.push_back(c.name);
  }
  run.RebindRecords();
  EXPECT_EQ(analysis_page::TransientSignalNames(&runs), offered);
}

}  // namespace
