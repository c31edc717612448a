// What a graph hands its runs: its trace list turned back into display
// modes, its display settings, its size fitted to whole divisions and its
// mouse value, in every run that holds the graph's plot type.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_data_runs.h"

namespace {

constexpr int kTransient = 3;
constexpr int kAc = 1;

// `count` runs, each with a record of `plotType` holding `signalCount`
// signals of one value each; run `missing` (if any) lacks the record.
void FillRuns(TCWaveformDataRuns& runs, int count, int plotType, size_t signalCount,
              int missing = -1) {
  runs.SetRunCount(count);
  for (int i = 0; i < count; ++i) {
    TCOutputWaveformData& run = *runs.GetRun(i);
    run.LinkRecordsToRuns(&runs);
    if (i == missing) continue;
    TCOutputWaveformDataRecord& record = run.Records[size_t(plotType)];
    record.Header.PlotType = plotType;
    record.Signals.resize(signalCount);
    for (TCSignal& signal : record.Signals) signal.Values.values = {1.0};
  }
}

TCOutputWaveformDataHeader& HeaderOf(TCWaveformDataRuns& runs, int run, int plotType) {
  return runs.GetRun(run)->Records[size_t(plotType)].Header;
}

TCDisplayedSignals Entry(int32_t index, int32_t kind, int32_t magnitude, int32_t phase) {
  TCDisplayedSignals entry;
  entry.SignalIndex = index;
  entry.DisplayKind = kind;
  entry.MagnitudeDisplay = magnitude;
  entry.PhaseDisplay = phase;
  return entry;
}

struct Modes {
  int32_t magnitude;
  int32_t phase;
  friend bool operator==(const Modes&, const Modes&) = default;
};

std::vector<Modes> ModesOf(const std::vector<TCSignal>& signalList) {
  std::vector<Modes> modes;
  for (const TCSignal& signal : signalList) modes.push_back({signal.MagnitudeDisplay, signal.PhaseDisplay});
  return modes;
}

// A trace list made from one set of modes gives those modes back on any
// copy of the signals: one list per signal shown, in signal order, a
// signal on both axes with its magnitude entry first.
TEST(GraphSettingsOverRunsTest, TraceListsGiveBackTheModesTheyWereMadeFrom) {
  struct Case {
    const char* what;
    std::vector<TCDisplayedSignals> list;
    std::vector<Modes> modes;
  };
  const Case cases[] = {
      {"nothing shown", {}, {{-1, -1}, {-1, -1}, {-1, -1}}},
      {"dB magnitude and radian phase of one signal",
       {Entry(1, 1, 1, 1), Entry(1, 3, 1, 1)},
       {{-1, -1}, {1, 1}, {-1, -1}}},
      {"a phase trace alone", {Entry(2, 2, -1, 0)}, {{-1, -1}, {-1, -1}, {-1, 0}}},
      {"two signals on the magnitude axis",
       {Entry(0, 0, 0, -1), Entry(2, 1, 1, -1)},
       {{0, -1}, {-1, -1}, {1, -1}}},
  };
  for (const Case& c : cases) {
    std::vector<TCSignal> signalList(3);
    for (TCSignal& signal : signalList) {
      signal.MagnitudeDisplay = 0;  // shown before: the list must hide it
      signal.PhaseDisplay = 1;
    }
    TCOutputWaveformDataHeader target;
    target.Signals = &signalList;
    TCOutputWaveformDataHeader source;
    source.DisplayedSignals = c.list;
    target.ApplyDisplayedSignals(source);
    EXPECT_EQ(ModesOf(signalList), c.modes) << c.what;
  }
}

TEST(GraphSettingsOverRunsTest, ATraceListAppliedToItselfAndToNoSignals) {
  std::vector<TCSignal> signalList(2);
  TCOutputWaveformDataHeader header;
  header.Signals = &signalList;
  header.DisplayedSignals = {Entry(1, 0, 0, -1)};
  header.ApplyDisplayedSignals(header);
  EXPECT_EQ(ModesOf(signalList), (std::vector<Modes>{{-1, -1}, {0, -1}}));

  TCOutputWaveformDataHeader unlinked;
  unlinked.ApplyDisplayedSignals(header);  // no signal list: nothing to set
  EXPECT_EQ(unlinked.Signals, nullptr);
}

// The settings go to the same plot type of every run up to the first run
// that lacks it; each run keeps its own y ranges.
TEST(GraphSettingsOverRunsTest, SettingsGoToEveryRunUpToOneWithoutTheRecord) {
  TCWaveformDataRuns runs;
  FillRuns(runs, 4, kAc, 2, /*missing=*/2);
  TCOutputWaveformDataHeader graph;
  graph.PlotType = kAc;
  graph.RunsLink = &runs;
  graph.GraphTitle = "Bode";
  graph.XLogarithmic = 1;
  graph.XMax = 1e6;
  graph.XManualScale = 1;
  graph.BackgroundColour = vel::Color(0x123456);
  graph.MagnitudeAxisSignal = 1;
  graph.MagnitudeDivisionsSetting = 8;
  graph.MagnitudeMax = 40.0;
  graph.PhaseMin = -90.0;
  graph.CopySettingsToAllRuns();

  for (const int run : {0, 1}) {
    const TCOutputWaveformDataHeader& h = HeaderOf(runs, run, kAc);
    EXPECT_EQ(h.GraphTitle, "Bode") << run;
    EXPECT_EQ(h.XLogarithmic, 1);
    EXPECT_EQ(h.XMax, 1e6);
    EXPECT_EQ(h.XManualScale, 1);
    EXPECT_EQ(h.BackgroundColour, vel::Color(0x123456));
    EXPECT_EQ(h.MagnitudeAxisSignal, 1);
    EXPECT_EQ(h.MagnitudeDivisionsSetting, 8);
    EXPECT_EQ(h.MagnitudeMax, 1.0) << "y ranges are each run's own";
    EXPECT_EQ(h.PhaseMin, -180.0);
  }
  EXPECT_NE(HeaderOf(runs, 3, kAc).GraphTitle, "Bode") << "stopped at run 2, which lacks the plot";

  TCOutputWaveformDataHeader unlinked = graph;
  unlinked.RunsLink = nullptr;
  unlinked.GraphTitle = "other";
  unlinked.CopySettingsToAllRuns();
  EXPECT_EQ(HeaderOf(runs, 0, kAc).GraphTitle, "Bode");
}

// Fitting a size keeps whole divisions: each side is its minor pitch times
// the minor and major division counts, and never below 16 pixels.
TEST(GraphSettingsOverRunsTest, GraphSizesHoldWholeDivisions) {
  struct Case {
    int16_t width, height;
    int16_t fittedWidth, fittedHeight;
  };
  // Defaults: x 10 divisions of 10, magnitude 4 of 10, phase 5 of 1.
  const Case cases[] = {
      {400, 300, 400, 280},  // 300 / 40 = 7 pixels a minor division
      {5, 5, 100, 40},       // raised to 16, then one pixel a minor division
      {1000, 1000, 1000, 1000},
  };
  for (const Case& c : cases) {
    TCOutputWaveformDataHeader header;
    int16_t width = c.width;
    int16_t height = c.height;
    header.SetGraphSize(width, height);
    EXPECT_EQ(width, c.fittedWidth) << c.width;
    EXPECT_EQ(height, c.fittedHeight) << c.height;
    EXPECT_EQ(width, header.XPixelsPerDivision * header.XDivisions);
    EXPECT_EQ(header.XPixelsPerDivision, header.XReserved * header.XMinorDivisions);
    EXPECT_EQ(height, header.MagnitudePixelsPerDivision * header.MagnitudeDivisions);
    EXPECT_EQ(header.PhaseReserved, std::max(1, height / header.PhaseMinorDivisions /
                                                    header.PhaseDivisions));
  }
  TCOutputWaveformDataHeader zeroDivisions;
  zeroDivisions.XDivisions = 0;
  zeroDivisions.MagnitudeMinorDivisions = 0;
  int16_t width = 200;
  int16_t height = 200;
  zeroDivisions.SetGraphSize(width, height);
  EXPECT_EQ(zeroDivisions.XDivisions, 1) << "a division count of 0 counts as one";
  EXPECT_EQ(width, 200);
  EXPECT_EQ(height, 200);
}

TEST(GraphSettingsOverRunsTest, GraphSizeGoesToTheHeaderOfItsPlotTypeInEveryRun) {
  TCWaveformDataRuns runs;
  runs.SetGraphSizeAllRuns(400, 300, kTransient, 0.5);  // no runs: nothing
  FillRuns(runs, 3, kTransient, 2, /*missing=*/1);
  runs.SetGraphSizeAllRuns(400, 300, kTransient, 0.5);
  EXPECT_EQ(HeaderOf(runs, 0, kTransient).XPixelsPerDivision, 40);
  EXPECT_EQ(HeaderOf(runs, 0, kTransient).MagnitudePixelsPerDivision, 70);
  EXPECT_EQ(HeaderOf(runs, 2, kTransient).XPixelsPerDivision, 100)
      << "stopped at run 1, which lacks the plot";

  TCWaveformDataRuns other;
  FillRuns(other, 2, kTransient, 2, /*missing=*/0);
  other.SetGraphSizeAllRuns(400, 300, kTransient, 1.0);
  EXPECT_EQ(HeaderOf(other, 1, kTransient).XPixelsPerDivision, 100) << "run 0 lacks it: nothing";
}

TEST(GraphSettingsOverRunsTest, MouseValueGoesToEveryPlotOfEveryRun) {
  TCWaveformDataRuns runs;
  EXPECT_FALSE(runs.SetGraphMouseValueAllRuns(7));
  FillRuns(runs, 2, kTransient, 1);
  EXPECT_TRUE(runs.SetGraphMouseValueAllRuns(0x00FF00));
  for (int run = 0; run < 2; ++run) {
    for (const TCOutputWaveformDataRecord& record : runs.GetRun(run)->Records) {
      EXPECT_EQ(record.Header.MouseValue, 0x00FF00);
    }
  }
}

}  // namespace
