// A graph's settings spread over the same plot of every run: what is
// copied, what each run keeps, and where the copy stops.

#include <gtest/gtest.h>

#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_data_runs.h"
#include "tests/support/plot_slot_runs.h"
#include "tests/support/plot_types.h"

namespace {

using vel::testing::kTransient;

TEST(GraphSettingsAllRuns, DisplaySettingsReachEveryRunButNotTheLimits) {
  TCWaveformDataRuns runs;
  vel::test::MakeRunsWithEveryPlot(runs, 4);
  // Cutting the list to kTransient entries leaves indexes 0 to kTransient - 1, so the slot at
  // kTransient itself is gone.
  runs.GetRun(2)->Records.resize(kTransient);  // a run without the plot
  // An untouched header supplies the defaults, so a field still equal to it was not written by the
  // copy.
  const TCOutputWaveformDataHeader fresh;
  // This header lies outside the runs; its PlotType alone selects the record that receives the
  // settings.
  TCOutputWaveformDataHeader graph;
  graph.PlotType = kTransient;
  graph.GraphTitle = "Output";
  graph.GridColour = vel::Color(0x123456);
  graph.XDivisions = 7;
  graph.XMax = 5e-3;
  graph.MagnitudeManualScale = 1;
  graph.PhaseAxisSignal = 4;
  // The limits and the units per division differ from their defaults here, so copying them by
  // mistake would show in the checks below.
  graph.MagnitudeMax = 12.0;
  graph.PhaseMin = -90.0;
  graph.MagnitudeUnitsPerDivision = 3.0;

  graph.CopySettingsToAllRuns();
  EXPECT_EQ(runs.GetRun(0)->Records[kTransient].Header.GraphTitle, fresh.GraphTitle)
      << "no run link: nothing";

  graph.RunsLink = &runs;
  graph.CopySettingsToAllRuns();
  // Only runs 0 and 1 come before the shortened run 2.
  for (int i : {0, 1}) {
    const TCOutputWaveformDataHeader& run = runs.GetRun(i)->Records[kTransient].Header;
    EXPECT_EQ(run.GraphTitle, "Output") << i;
    EXPECT_EQ(run.GridColour, vel::Color(0x123456));
    EXPECT_EQ(run.XDivisions, 7);
    EXPECT_EQ(run.XMax, 5e-3) << "the x range is the graph's";
    EXPECT_EQ(run.MagnitudeManualScale, 1);
    EXPECT_EQ(run.PhaseAxisSignal, 4);
    EXPECT_EQ(run.MagnitudeMax, fresh.MagnitudeMax) << "each run keeps its own limits";
    EXPECT_EQ(run.PhaseMin, fresh.PhaseMin);
    EXPECT_EQ(run.MagnitudeUnitsPerDivision, fresh.MagnitudeUnitsPerDivision);
    EXPECT_EQ(runs.GetRun(i)->Records[1].Header.GraphTitle, fresh.GraphTitle)
        << "other plots are left alone";
  }
  // Run 3 does have the plot, so its default title shows that the loop ends at run 2 and does not
  // skip over it.
  EXPECT_EQ(runs.GetRun(3)->Records[kTransient].Header.GraphTitle, fresh.GraphTitle)
      << "the copy stops at the first run without the plot";
}

TEST(GraphSettingsAllRuns, BackgroundColourOfEveryRecord) {
  TCWaveformDataRuns runs;
  const TCOutputWaveformDataHeader graph;
  EXPECT_FALSE(runs.SetBackgroundColourAllRuns(&graph, vel::Color(0x0000FF))) << "no runs";
  vel::test::MakeRunsWithEveryPlot(runs, 2);
  // Runs exist by now, so the null header alone causes the refusal.
  EXPECT_FALSE(runs.SetBackgroundColourAllRuns(nullptr, vel::Color(0x0000FF)));
  EXPECT_TRUE(runs.SetBackgroundColourAllRuns(&graph, vel::Color(0x0000FF)));
  for (int i : {0, 1}) {
    // Unlike the settings copy, the colour reaches every record of both runs, whatever its plot
    // type.
    for (const TCOutputWaveformDataRecord& record : runs.GetRun(i)->Records) {
      EXPECT_EQ(record.Header.BackgroundColour, vel::Color(0x0000FF));
    }
  }
}

}  // namespace
