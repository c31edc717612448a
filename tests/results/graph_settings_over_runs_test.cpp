// What a graph hands its runs: its trace list turned back into display
// modes, its display settings, its size fitted to whole divisions and its
// mouse value, in every run that holds the graph's plot type.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/axis_steps.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_data_runs.h"
#include "tests/support/plot_types.h"
#include "tests/results/linked_signals.h"

namespace {

using vel::testing::kAc;
using vel::testing::kTransient;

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
    vel::testing::LinkSignals(target, signalList);
    TCOutputWaveformDataHeader source;
    source.DisplayedSignals = c.list;
    target.ApplyDisplayedSignals(source);
    EXPECT_EQ(ModesOf(signalList), c.modes) << c.what;
  }
}

TEST(GraphSettingsOverRunsTest, ATraceListAppliedToItselfAndToNoSignals) {
  std::vector<TCSignal> signalList(2);
  TCOutputWaveformDataHeader header;
  vel::testing::LinkSignals(header, signalList);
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

// Runs whose transient signal 1 spans 0..4 in run 0, 0..8 in run 1 and
// -2..2 in run 2, shown on the magnitude axis; signal 0 (time) 0..4.
void FillSweptRuns(TCWaveformDataRuns& runs) {
  FillRuns(runs, 3, kTransient, 2);
  const double scales[] = {1.0, 2.0, 1.0};
  const double shifts[] = {0.0, 0.0, -2.0};
  for (int i = 0; i < 3; ++i) {
    std::vector<TCSignal>& signals = runs.GetRun(i)->Records[kTransient].Signals;
    signals[0].Values.values = {0, 1, 2, 3, 4};
    signals[1].Values.values.clear();
    for (double t : {0.0, 1.0, 2.0, 3.0, 4.0}) {
      signals[1].Values.values.push_back(t * scales[i] + shifts[i]);
    }
    signals[1].MagnitudeDisplay = 0;
  }
}

// The size is fitted in run 0's header; the traces are mapped onto the
// fitted size times the scale, over the range of every run, rounded to
// whole divisions as the axis scaling rounds it; every other run takes
// over run 0's mapping.
TEST(GraphSettingsOverRunsTest, GraphSizeMapsEveryRunOntoTheScaledSize) {
  struct Case {
    double scale;
    int across, down;  // the fitted 400 x 280, scaled
  };
  for (const Case c : {Case{0.5, 200, 140}, Case{1.0, 400, 280}, Case{2.0, 800, 560}}) {
    TCWaveformDataRuns runs;
    FillSweptRuns(runs);
    runs.SetGraphSizeAllRuns(400, 300, kTransient, c.scale);
    const TCOutputWaveformDataHeader& first = HeaderOf(runs, 0, kTransient);
    EXPECT_EQ(first.XPixelsPerDivision, 40) << c.scale;
    EXPECT_EQ(first.MagnitudePixelsPerDivision, 70) << c.scale;

    double high = 8.0;  // run 1's maximum
    double low = -2.0;  // run 2's minimum
    FitAxisRangeRetry(high, low, first.MagnitudeDivisions, true);
    const TCSignal& trace = runs.GetRun(0)->Records[kTransient].Signals[1];
    const double pixel = (high - low) / c.down;
    EXPECT_NEAR(trace.FromPixelLinear(0, TCSignal::kValue), low, pixel) << c.scale;
    EXPECT_NEAR(trace.FromPixelLinear(c.down, TCSignal::kValue), high, pixel) << c.scale;
    const TCSignal& time = runs.GetRun(0)->Records[kTransient].Signals[0];
    EXPECT_EQ(time.MagnitudePixelEnd - time.MagnitudePixelOrigin, c.across) << c.scale;
    EXPECT_LE(time.ToPixelLinear(4, TCSignal::kValue, nullptr, nullptr), c.across) << c.scale;

    for (int run : {1, 2}) {
      const std::vector<TCSignal>& signals = runs.GetRun(run)->Records[kTransient].Signals;
      for (size_t i = 0; i < 2; ++i) {
        const TCSignal& run0 = runs.GetRun(0)->Records[kTransient].Signals[i];
        EXPECT_EQ(signals[i].MagnitudePixelScale, run0.MagnitudePixelScale) << run << " " << i;
        EXPECT_EQ(signals[i].MagnitudePixelOrigin, run0.MagnitudePixelOrigin) << run << " " << i;
        EXPECT_EQ(signals[i].MagnitudePixelEnd, run0.MagnitudePixelEnd) << run << " " << i;
      }
    }
  }
}

// Nothing without runs, when run 0 lacks the plot, or when no run shows a
// signal on the y1 axis; a run without the plot is passed over; a scaled
// size the 16-bit mapping cannot hold leaves the traces as they were.
TEST(GraphSettingsOverRunsTest, GraphSizeNeedsRun0AndAShownSignal) {
  TCWaveformDataRuns runs;
  runs.SetGraphSizeAllRuns(400, 300, kTransient, 0.5);  // no runs: nothing

  TCWaveformDataRuns hidden;
  FillRuns(hidden, 2, kTransient, 2);
  hidden.SetGraphSizeAllRuns(400, 300, kTransient, 1.0);
  EXPECT_EQ(HeaderOf(hidden, 0, kTransient).XPixelsPerDivision, 100) << "nothing shown";

  TCWaveformDataRuns other;
  FillSweptRuns(other);
  other.GetRun(0)->Records[kTransient].Header.PlotType = 15;
  other.SetGraphSizeAllRuns(400, 300, kTransient, 1.0);
  EXPECT_EQ(HeaderOf(other, 1, kTransient).XPixelsPerDivision, 100) << "run 0 lacks it: nothing";
  EXPECT_EQ(HeaderOf(other, 0, kTransient).XPixelsPerDivision, 100);

  TCWaveformDataRuns gap;
  FillSweptRuns(gap);
  gap.GetRun(1)->Records[kTransient].Header.PlotType = 15;
  gap.SetGraphSizeAllRuns(400, 300, kTransient, 1.0);
  const TCSignal& run0 = gap.GetRun(0)->Records[kTransient].Signals[1];
  const TCSignal& run2 = gap.GetRun(2)->Records[kTransient].Signals[1];
  EXPECT_EQ(run2.MagnitudePixelScale, run0.MagnitudePixelScale) << "run 1 is passed over";
  EXPECT_EQ(HeaderOf(gap, 1, kTransient).XPixelsPerDivision, 100);

  TCWaveformDataRuns huge;
  FillSweptRuns(huge);
  const TCSignal before = huge.GetRun(0)->Records[kTransient].Signals[1];
  huge.SetGraphSizeAllRuns(400, 300, kTransient, 1000.0);
  const TCSignal& after = huge.GetRun(0)->Records[kTransient].Signals[1];
  EXPECT_EQ(after.MagnitudePixelScale, before.MagnitudePixelScale);
  EXPECT_EQ(after.MagnitudePixelOrigin, before.MagnitudePixelOrigin);
  EXPECT_EQ(HeaderOf(huge, 0, kTransient).XPixelsPerDivision, 40) << "the size is still fitted";
}

// The y1 range over the runs names the headers that hold its ends.
TEST(GraphSettingsOverRunsTest, RangeOverRunsFindsTheWidestEnds) {
  TCWaveformDataRuns runs;
  FillSweptRuns(runs);
  const TCOutputWaveformDataHeader* maxHeader = &HeaderOf(runs, 0, kTransient);
  const TCOutputWaveformDataHeader* minHeader = maxHeader;
  double max = 0.0;
  double min = 0.0;
  ASSERT_TRUE(runs.Y1RangeOverRuns(maxHeader, minHeader, kTransient, max, min));
  EXPECT_EQ(max, 8.0);
  EXPECT_EQ(min, -2.0);
  EXPECT_EQ(maxHeader, &HeaderOf(runs, 1, kTransient));
  EXPECT_EQ(minHeader, &HeaderOf(runs, 2, kTransient));
  EXPECT_FALSE(runs.Y2RangeOverRuns(maxHeader, minHeader, kTransient, max, min))
      << "nothing on the phase axis";
  EXPECT_FALSE(runs.Y1RangeOverRuns(maxHeader, minHeader, kAc, max, min)) << "no AC plot";
  ASSERT_TRUE(HeaderOf(runs, 0, kTransient).Y1RangeOverRuns(max, min));
  EXPECT_EQ(HeaderOf(runs, 0, kTransient).CommonMagnitudeMax, 8.0);
  EXPECT_EQ(HeaderOf(runs, 0, kTransient).CommonMagnitudeMin, -2.0);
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
