// Showing, hiding and colouring a signal on one run's record reaches the
// same plot of every run; after a load run 0's choice is every run's and
// each header holds the y ranges over all runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"
#include "tests/support/plot_slot_runs.h"

namespace {

// These numbers index a run's Records and are the plot types the headers carry.
constexpr int kSelDC = 0, kSelAC = 1, kSelTransient = 3;
constexpr double kSelDegrees = 57.29577951308;

// Three runs with a DC, an AC and a transient record, each record holding
// x, a and b; the values differ from run to run so that the ranges over
// runs have one run at each end.
class RunSelectionTest : public ::testing::Test {
 protected:
  // Tests also call this directly between their cases, so it drops the old runs first and builds
  // everything anew.
  void SetUp() override {
    runs_.DeleteAllRuns();
    vel::test::MakeRunsWithEveryPlot(runs_, 3);
    for (int r = 0; r < 3; ++r) {
      TCOutputWaveformData& run = *runs_.GetRun(r);
      for (int type : {kSelDC, kSelAC, kSelTransient}) {
        TCOutputWaveformDataRecord& record = run.Records[size_t(type)];
        record.Signals.resize(3);
        record.Signals[0].Name = "x";
        record.Signals[1].Name = "a";
        record.Signals[2].Name = "b";
        record.Signals[0].Values.values = {1.0, 2.0, 3.0};
        const double k = r + 1.0;
        // With k = 1, 2, 3 the largest value of a is 6 in the last run, while the smallest value
        // of b is -40 in the first. A range taken from a single run would miss one of the ends.
        record.Signals[1].Values.values = {-0.5 * k, 0.25 * k, 2.0 * k};
        record.Signals[2].Values.values = {0.001 * k, -40.0 / k, 3.0};
        // Only the AC signals are complex and have phases; in the DC and transient records a and b
        // stay real, which the tests on phase kinds depend on.
        if (type == kSelAC) {
          record.Signals[1].Values2.values = {-1.5 / k, 0.1 * k, 0.7};
          record.Signals[2].Values2.values = {0.2, -0.3 * k, 1.1};
          record.Signals[1].IsComplex = 1;
          record.Signals[2].IsComplex = 1;
        }
        // With the default kinds off, the code of a select command decides how a signal is shown.
        record.Header.IntelligentDefault = 0;
      }
      // Done once the records are filled, so that each header refers to its own record's signals
      // and to this collection.
      run.RebindRecords();
      run.LinkRecordsToRuns(&runs_);
    }
  }
  TCOutputWaveformDataRecord& Record(int run, int type) { return runs_.GetRun(run)->Records[size_t(type)]; }
  // Index 0 is the axis x, 1 is a and 2 is b.
  TCSignal& Signal(int run, int type, int index) { return Record(run, type).Signals[size_t(index)]; }

  TCWaveformDataRuns runs_;
};

TEST_F(RunSelectionTest, SelectionCodesReachEveryRun) {
  // Expected state of signal a after one code. For the magnitude -1 is hidden, 0 plain and 1
  // decibels; for the phase -1 is hidden, 0 degrees and 1 radians. y1 and y2 tell whether a
  // becomes the signal of that axis.
  struct Case {
    const char* why;
    int code;
    int magnitude, phase;
    bool y1, y2;
  };
  // Codes 0 to 3 show one kind alone. From 4 on, code - 4 holds two bits: the low one picks
  // decibels, the high one radians. Code 6 gives 2, hence plain magnitude (0) and radians (1).
  const Case cases[] = {
      {"value on the magnitude axis", 0, 0, -1, true, false},
      {"decibels", 1, 1, -1, true, false},
      {"phase in degrees", 2, -1, 0, false, true},
      {"phase as stored", 3, -1, 1, false, true},
      {"both, plain", 4, 0, 0, true, true},
      {"decibels and degrees", 5, 1, 0, true, true},
      {"value and radians", 6, 0, 1, true, true},
      {"decibels and radians", 7, 1, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Starts each case from hidden signals; otherwise a kind shown by the previous code would
    // still be set.
    SetUp();
    for (int r = 0; r < 3; ++r) {
      // Both axes start at signal 0, so a 1 afterwards can only come from the command, and a 0
      // shows that it left the axis alone.
      Record(r, kSelAC).Header.MagnitudeAxisSignal = 0;
      Record(r, kSelAC).Header.PhaseAxisSignal = 0;
    }
    TCSignalSelectCommand command;
    command.ShowName = "a";
    command.ShowCode = c.code;
    // The header of run 0 only tells which plot is meant; the command works on that plot in all
    // three runs.
    ASSERT_TRUE(runs_.SelectSignalAllRuns(&Record(0, kSelAC).Header, command));
    // The name was resolved to an index, which is handed back in the command.
    EXPECT_EQ(command.ShowIndex, 1);
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(Signal(r, kSelAC, 1).MagnitudeDisplay, c.magnitude) << r;
      EXPECT_EQ(Signal(r, kSelAC, 1).PhaseDisplay, c.phase) << r;
      EXPECT_EQ(Record(r, kSelAC).Header.MagnitudeAxisSignal, c.y1 ? 1 : 0) << r;
      EXPECT_EQ(Record(r, kSelAC).Header.PhaseAxisSignal, c.y2 ? 1 : 0) << r;
      // Other plots of the run are not touched.
      EXPECT_EQ(Signal(r, kSelTransient, 1).MagnitudeDisplay, -1) << r;
    }
  }
}

// A real signal has no phase: a request for both kinds shows its value
// alone, a request for the phase alone shows nothing.
TEST_F(RunSelectionTest, ARealSignalTakesNoPhaseKind) {
  struct Case {
    const char* why;
    int code;
    int magnitude;
    bool y1;
  };
  // Codes 5 and 6 lose their phase half and keep the magnitude kind. Codes 2 and 3 have nothing
  // left to show, so the magnitude axis keeps its signal too.
  const Case cases[] = {
      {"phase in degrees", 2, -1, false},
      {"phase as stored", 3, -1, false},
      {"decibels and degrees", 5, 1, true},
      {"value and radians", 6, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SetUp();
    for (int r = 0; r < 3; ++r) {
      Record(r, kSelTransient).Header.MagnitudeAxisSignal = 0;
      Record(r, kSelTransient).Header.PhaseAxisSignal = 0;
    }
    TCSignalSelectCommand command;
    command.ShowName = "a";
    command.ShowCode = c.code;
    // Succeeds even for the phase-only codes, where nothing becomes visible.
    ASSERT_TRUE(runs_.SelectSignalAllRuns(&Record(0, kSelTransient).Header, command));
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(Signal(r, kSelTransient, 1).MagnitudeDisplay, c.magnitude) << r;
      EXPECT_EQ(Signal(r, kSelTransient, 1).PhaseDisplay, -1) << r;
      EXPECT_EQ(Record(r, kSelTransient).Header.MagnitudeAxisSignal, c.y1 ? 1 : 0) << r;
      EXPECT_EQ(Record(r, kSelTransient).Header.PhaseAxisSignal, 0) << "no phase axis signal " << r;
    }
  }
}

TEST_F(RunSelectionTest, DefaultKindsAndHiding) {
  for (int r = 0; r < 3; ++r) {
    TCOutputWaveformDataHeader& h = Record(r, kSelAC).Header;
    // The defaults are decibels and radians (1 and 1), chosen to differ from the plain value and
    // degrees (0 and 0) that code 4 would give.
    h.IntelligentDefault = 1;
    h.DefaultMagnitudeDisplay = 1;
    h.DefaultPhaseDisplay = 1;
    Signal(r, kSelAC, 2).MagnitudeDisplay = 0;
    Signal(r, kSelAC, 2).PhaseDisplay = 0;
  }
  // A header that takes the plot's defaults ignores the code's kinds.
  TCSignalSelectCommand command;
  // The capital letter is deliberate: it has to find signal "a", so names match regardless of
  // case.
  command.ShowName = "A";
  command.ShowCode = 4;
  // One command can show and hide at once. Code 1 hides only b's magnitude, so its phase stays
  // shown at 0 until the second command.
  command.HideName = "b";
  command.HideCode = 1;
  ASSERT_TRUE(runs_.SelectSignalAllRuns(&Record(0, kSelAC).Header, command));
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(Signal(r, kSelAC, 1).MagnitudeDisplay, 1);
    EXPECT_EQ(Signal(r, kSelAC, 1).PhaseDisplay, 1);
    EXPECT_EQ(Signal(r, kSelAC, 2).MagnitudeDisplay, -1) << "codes 0 and 1 hide the magnitude";
    EXPECT_EQ(Signal(r, kSelAC, 2).PhaseDisplay, 0);
  }
  TCSignalSelectCommand hideBoth;
  hideBoth.HideName = "b";
  hideBoth.HideCode = 6;
  // Code 6 covers both kinds, so the phase goes as well. The header comes from run 1 this time and
  // still reaches all runs.
  ASSERT_TRUE(runs_.SelectSignalAllRuns(&Record(1, kSelAC).Header, hideBoth));
  for (int r = 0; r < 3; ++r) EXPECT_EQ(Signal(r, kSelAC, 2).PhaseDisplay, -1);
}

TEST_F(RunSelectionTest, ResolvedIndicesSkipAShorterRecord) {
  // Leaves run 2 with the axis alone, so the index 2 found for "b" in run 0 does not exist there.
  Record(2, kSelAC).Signals.resize(1);
  TCSignalSelectCommand command;
  command.ShowName = "b";
  command.ShowCode = 0;
  ASSERT_TRUE(runs_.SelectSignalAllRuns(&Record(0, kSelAC).Header, command));
  EXPECT_EQ(Signal(1, kSelAC, 2).MagnitudeDisplay, 0);
  // The short record is passed over: its only signal is not shown in place of the missing one.
  EXPECT_EQ(Signal(2, kSelAC, 0).MagnitudeDisplay, -1);
  TCWaveformDataRuns none;
  // Without runs there is nothing to select in, even though the header itself is valid; a null
  // header names no plot. Both give false.
  EXPECT_FALSE(none.SelectSignalAllRuns(&Record(0, kSelAC).Header, command));
  EXPECT_FALSE(runs_.SelectSignalAllRuns(nullptr, command));
}

TEST_F(RunSelectionTest, ColourReachesEveryRecordUnknownNameChangesNothing) {
  // Code 1 colours the magnitude and code 2 the phase.
  TCSignalColourCommand magnitude{"a", 1, vel::Color(0x123456)};
  ASSERT_TRUE(runs_.SetSignalColourAllRuns(&Record(0, kSelAC).Header, magnitude));
  TCSignalColourCommand phase{"b", 2, vel::Color(0x654321)};
  ASSERT_TRUE(runs_.SetSignalColourAllRuns(&Record(0, kSelAC).Header, phase));
  for (int r = 0; r < 3; ++r) {
    // Unlike a selection, which stays within its plot, a colour set through the AC header also
    // reaches the DC and transient records.
    for (int type : {kSelDC, kSelAC, kSelTransient}) {
      EXPECT_EQ(Signal(r, type, 1).MagnitudeColour, vel::Color(0x123456));
      EXPECT_EQ(Signal(r, type, 2).PhaseColour, vel::Color(0x654321));
      EXPECT_NE(Signal(r, type, 2).MagnitudeColour, vel::Color(0x654321));
    }
  }
  // Copies whole signals, so the comparison below catches a change in other compared fields as
  // well as in the colours.
  std::vector<std::vector<TCSignal>> before;
  for (int r = 0; r < 3; ++r) before.push_back(Record(r, kSelAC).Signals);
  EXPECT_FALSE(runs_.SetSignalColourAllRuns(&Record(0, kSelAC).Header, {"nothere", 0, vel::Color(0xFFFFFF)}));
  for (int r = 0; r < 3; ++r) EXPECT_EQ(Record(r, kSelAC).Signals, before[size_t(r)]);
  EXPECT_FALSE(runs_.SetSignalColourAllRuns(nullptr, magnitude));
}

TEST_F(RunSelectionTest, LoadCopiesRunZerosSelectionWhereCountsAgree) {
  // Run 0 makes a different choice in each plot, so that the two plots can be told apart after the
  // copy.
  Signal(0, kSelTransient, 1).MagnitudeDisplay = 1;
  Signal(0, kSelTransient, 2).PhaseDisplay = 0;
  Signal(0, kSelDC, 2).MagnitudeDisplay = 0;
  // A run whose DC record lost a signal does not take run 0's DC choice.
  Record(2, kSelDC).Signals.resize(2);
  // The argument 1 stands for runs that have grown, which makes run 0's selection spread; the 0
  // further down leaves it where it is.
  ASSERT_EQ(runs_.PostProcessRuns(1), 1);
  for (int r = 1; r < 3; ++r) {
    EXPECT_EQ(Signal(r, kSelTransient, 1).MagnitudeDisplay, 1);
    EXPECT_EQ(Signal(r, kSelTransient, 2).PhaseDisplay, 0);
  }
  EXPECT_EQ(Signal(1, kSelDC, 2).MagnitudeDisplay, 0);
  // The counts differ, 2 against 3, so the whole DC record of run 2 is skipped, including signal
  // a, which it still has.
  EXPECT_EQ(Signal(2, kSelDC, 1).MagnitudeDisplay, -1);

  // No growth: each run keeps its own choice.
  Signal(0, kSelAC, 1).MagnitudeDisplay = 0;
  ASSERT_EQ(runs_.PostProcessRuns(0), 1);
  EXPECT_EQ(Signal(1, kSelAC, 1).MagnitudeDisplay, -1);
  TCWaveformDataRuns none;
  EXPECT_FALSE(none.CopySelectionToAllRuns());
  EXPECT_EQ(none.PostProcessRuns(1), 0);
}

// The extremes of the shown values over all runs, computed here from the
// fixture's values.
TEST_F(RunSelectionTest, CommonRangesAreTheExtremesOverAllRuns) {
  for (int r = 0; r < 3; ++r) {
    // Signal a in decibels and b in plain values share the magnitude axis, so the common range has
    // to span both kinds of number.
    Signal(r, kSelAC, 1).MagnitudeDisplay = 1;  // decibels
    Signal(r, kSelAC, 2).MagnitudeDisplay = 0;
    Signal(r, kSelAC, 1).PhaseDisplay = 0;
    Signal(r, kSelTransient, 2).MagnitudeDisplay = 0;
  }
  ASSERT_TRUE(runs_.ComputeCommonRanges());
  // Maxima start at minus infinity and minima at plus infinity, so the first value replaces both.
  double dbMax = -std::numeric_limits<double>::infinity(), dbMin = -dbMax;
  double plainMax = dbMax, plainMin = dbMin, phaseMax = dbMax, phaseMin = dbMin;
  double tranMax = dbMax, tranMin = dbMin;
  for (int r = 0; r < 3; ++r) {
    const double k = r + 1.0;
    for (double v : {-0.5 * k, 0.25 * k, 2.0 * k}) {
      // The sign is dropped before the logarithm, so -0.5 counts as about -6 dB. The largest
      // magnitude, 6 in the last run, gives about 15.6 dB.
      dbMax = std::max(dbMax, 20.0 * std::log10(std::fabs(v)));
      dbMin = std::min(dbMin, 20.0 * std::log10(std::fabs(v)));
    }
    for (double v : {0.001 * k, -40.0 / k, 3.0}) {
      plainMax = std::max(plainMax, v);
      plainMin = std::min(plainMin, v);
      tranMax = std::max(tranMax, v);
      tranMin = std::min(tranMin, v);
    }
    // Only a's phases enter. The phase of b reaches 1.1 but is not shown, so it must not widen the
    // range beyond 0.7.
    for (double v : {-1.5 / k, 0.1 * k, 0.7}) {
      phaseMax = std::max(phaseMax, v);
      phaseMin = std::min(phaseMin, v);
    }
  }
  for (int r = 0; r < 3; ++r) {
    const TCOutputWaveformDataHeader& ac = Record(r, kSelAC).Header;
    // The top is a's 15.6 dB and the bottom b's plain -40, and every run's header has to carry the
    // same pair.
    EXPECT_DOUBLE_EQ(ac.CommonMagnitudeMax, std::max(dbMax, plainMax)) << r;
    EXPECT_DOUBLE_EQ(ac.CommonMagnitudeMin, std::min(dbMin, plainMin)) << r;
    // Stored as the phases are kept, in radians: the axis converts.
    EXPECT_DOUBLE_EQ(ac.CommonPhaseMax, phaseMax) << r;
    EXPECT_DOUBLE_EQ(ac.CommonPhaseMin, phaseMin) << r;
    EXPECT_DOUBLE_EQ(Record(r, kSelTransient).Header.CommonMagnitudeMax, tranMax);
    EXPECT_DOUBLE_EQ(Record(r, kSelTransient).Header.CommonMagnitudeMin, tranMin);
  }
  // The shown lists were rebuilt on the way.
  EXPECT_EQ(Record(2, kSelAC).Header.DisplayedSignals.size(), 3u);

  // The header's own trace ranges: decibels of the magnitudes, never of
  // the extremes, and degrees for a phase shown in degrees.
  double max = 0.0, min = 0.0;
  // Uses the values of run 0 alone: the top is 20*log10(2), about 6.02, and not the 15.6 over all
  // runs.
  ASSERT_TRUE(Record(0, kSelAC).Header.GetMagnitudeRange(max, min));
  EXPECT_DOUBLE_EQ(max, 20.0 * std::log10(2.0)) << "a in decibels is above b's 3";
  EXPECT_DOUBLE_EQ(min, -40.0);
  Signal(0, kSelAC, 2).MagnitudeDisplay = -1;
  // The display field was set directly, so the list of shown signals still has b until it is
  // rebuilt.
  Record(0, kSelAC).Header.RebuildDisplayedSignals();
  ASSERT_TRUE(Record(0, kSelAC).Header.GetMagnitudeRange(max, min));
  EXPECT_DOUBLE_EQ(max, 20.0 * std::log10(2.0));
  // The smallest magnitude is 0.25, about -12 dB. Converting the lowest raw value, -0.5, would
  // give about -6 dB instead.
  EXPECT_DOUBLE_EQ(min, 20.0 * std::log10(0.25));
  ASSERT_TRUE(Record(0, kSelAC).Header.GetPhaseRange(max, min));
  EXPECT_DOUBLE_EQ(max, 0.7 * kSelDegrees);
  EXPECT_DOUBLE_EQ(min, -1.5 * kSelDegrees);
  TCWaveformDataRuns none;
  EXPECT_FALSE(none.ComputeCommonRanges());
}

TEST_F(RunSelectionTest, TracesClearedAndDefaultsCopiedInEveryRun) {
  Signal(0, kSelTransient, 1).MagnitudeDisplay = 0;
  Signal(0, kSelTransient, 2).PhaseDisplay = 1;
  // The DC record takes over the transient one's choice in every run.
  runs_.SelectDefaultSignals(kSelDC, kSelTransient);
  EXPECT_EQ(Signal(0, kSelDC, 1).MagnitudeDisplay, 0);
  for (int r = 0; r < 3; ++r) Signal(r, kSelAC, 1).MagnitudeDisplay = 0;
  EXPECT_TRUE(runs_.AnyRunShowsMagnitude(kSelAC));
  EXPECT_FALSE(runs_.AnyRunShowsPhase(kSelAC));
  EXPECT_TRUE(Record(1, kSelAC).Header.HasMagnitudeTrace());
  EXPECT_FALSE(Record(1, kSelAC).Header.HasPhaseTrace());
  ASSERT_TRUE(runs_.ClearSignalSelectionAllRuns(Record(0, kSelAC).Header));
  EXPECT_FALSE(runs_.AnyRunShowsMagnitude(kSelAC));
  // A record linked to its signals has a good array; the default-built header below has none, so
  // its queries and its clearing give false.
  EXPECT_FALSE(Record(0, kSelAC).Header.HasBadSignalArray());
  TCOutputWaveformDataHeader unlinked;
  EXPECT_TRUE(unlinked.HasBadSignalArray());
  EXPECT_FALSE(unlinked.ClearSignalSelection());
  EXPECT_FALSE(unlinked.HasMagnitudeTrace());
  EXPECT_FALSE(unlinked.IsSignalValid(nullptr));
  // A signal that belongs to another header passes, whereas null does not.
  EXPECT_TRUE(unlinked.IsSignalValid(&Signal(0, kSelAC, 0)));
}

TEST_F(RunSelectionTest, EachRunTakesItsOwnDefaultChoice) {
  // Run r shows a different transient choice; each DC record takes its own run's.
  struct Shown {
    int aMagnitude, bMagnitude;
  };
  // Each row differs from the others, so copying one run's choice to all of them would fail here.
  const Shown shown[] = {{0, -1}, {-1, 1}, {1, 0}};
  for (int r = 0; r < 3; ++r) {
    Signal(r, kSelTransient, 1).MagnitudeDisplay = shown[r].aMagnitude;
    Signal(r, kSelTransient, 2).MagnitudeDisplay = shown[r].bMagnitude;
  }
  runs_.SelectDefaultSignals(kSelDC, kSelTransient);
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(Signal(r, kSelDC, 1).MagnitudeDisplay, shown[r].aMagnitude);
    EXPECT_EQ(Signal(r, kSelDC, 2).MagnitudeDisplay, shown[r].bMagnitude);
  }
}

TEST_F(RunSelectionTest, TraceListsRebuiltInEveryRunOfThePlot) {
  // The display fields of both plots change, but only the AC lists are rebuilt below, so the DC
  // lists must stay empty.
  for (int r = 0; r < 3; ++r) {
    Signal(r, kSelAC, 2).MagnitudeDisplay = 1;
    Signal(r, kSelDC, 1).MagnitudeDisplay = 0;
  }
  runs_.RebuildDisplayedSignalsAllRuns(Record(1, kSelAC).Header);
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    const auto& shown = Record(r, kSelAC).Header.DisplayedSignals;
    ASSERT_EQ(shown.size(), 1u);
    // The single entry is b at index 2, shown in decibels.
    EXPECT_EQ(shown[0].SignalIndex, 2);
    EXPECT_EQ(shown[0].DisplayKind, 1);
    EXPECT_TRUE(Record(r, kSelDC).Header.DisplayedSignals.empty()) << "another plot is left alone";
  }
}

TEST_F(RunSelectionTest, RecordHeaderOfEachRun) {
  const TCOutputWaveformDataHeader& ac = Record(0, kSelAC).Header;
  // The header passed in tells the plot and the number tells the run, so run 0's AC header leads
  // to run 2's.
  EXPECT_EQ(runs_.GetRunRecordHeader(&ac, 2), &Record(2, kSelAC).Header);
  EXPECT_EQ(runs_.GetRunRecordHeader(nullptr, 1), nullptr);
  EXPECT_EQ(runs_.GetRunRecordHeader(&ac, -1), nullptr);
  // With three runs the valid numbers are 0 to 2, so 3 is the first one past the end and gives
  // null like -1.
  EXPECT_EQ(runs_.GetRunRecordHeader(&ac, 3), nullptr);
}

TEST_F(RunSelectionTest, ClearingReachesEveryPlotOfEveryRun) {
  for (int r = 0; r < 3; ++r) {
    for (int type : {kSelDC, kSelAC, kSelTransient}) {
      Signal(r, type, 1).MagnitudeDisplay = 0;
      Signal(r, type, 2).PhaseDisplay = 1;
    }
  }
  // A header without its signals cannot clear them: nothing changes.
  TCOutputWaveformDataHeader unlinked;
  // The plot type alone is valid here; without linked signals the call still fails, and the runs
  // keep what they show.
  unlinked.PlotType = kSelAC;
  EXPECT_FALSE(runs_.ClearSignalSelectionAllRuns(unlinked));
  EXPECT_EQ(Signal(2, kSelAC, 1).MagnitudeDisplay, 0);

  // Clearing is not limited to the plot of the header: the AC header of run 1 also empties the DC
  // and transient plots of all runs.
  ASSERT_TRUE(runs_.ClearSignalSelectionAllRuns(Record(1, kSelAC).Header));
  for (int r = 0; r < 3; ++r) {
    for (int type : {kSelDC, kSelAC, kSelTransient}) {
      SCOPED_TRACE(std::to_string(r) + " " + std::to_string(type));
      EXPECT_FALSE(Record(r, type).Header.HasMagnitudeTrace());
      EXPECT_FALSE(Record(r, type).Header.HasPhaseTrace());
    }
  }
  TCWaveformDataRuns none;
  EXPECT_FALSE(none.ClearSignalSelectionAllRuns(Record(0, kSelAC).Header));
}

TEST_F(RunSelectionTest, ResetHidesEverySignal) {
  // Includes the axis signal at index 0, which the reset has to hide as well.
  Signal(1, kSelAC, 0).MagnitudeDisplay = 1;
  Signal(1, kSelAC, 2).PhaseDisplay = 0;
  Record(1, kSelAC).Header.ResetSignalSelection();
  for (const TCSignal& s : Record(1, kSelAC).Signals) {
    EXPECT_EQ(s.MagnitudeDisplay, -1);
    EXPECT_EQ(s.PhaseDisplay, -1);
  }
}

// A sub-schematic starts from a copy of its root's runs: names, headers
// and signals, each record pointing at its own signals and the copy.
TEST_F(RunSelectionTest, CopyTakesNamesHeadersAndSignals) {
  Record(1, kSelAC).Header.GraphTitle = "gain";
  runs_.GetRun(2)->RunName = "R2=3k";
  TCWaveformDataRuns copy;
  copy.Copy(runs_);
  ASSERT_EQ(copy.GetRunCount(), 3);
  const TCOutputWaveformDataRecord& record = copy.GetRun(1)->Records[kSelAC];
  EXPECT_EQ(record.Header.GraphTitle, "gain");
  EXPECT_EQ(copy.GetRun(2)->RunName, "R2=3k");
  EXPECT_EQ(record.Signals, Record(1, kSelAC).Signals);
  // Two empty lists would also compare equal, so this makes sure that something was copied.
  EXPECT_FALSE(record.Signals.empty());
  // The addresses matter here: a link copied as it stands would still lead to the source's signals
  // and runs.
  EXPECT_EQ(record.Header.Signals.Get(), &record.Signals);
  EXPECT_EQ(record.Header.RunsLink.Get(), &copy);
}

TEST_F(RunSelectionTest, CalculatorRecordTakesTheSourceInEveryRun) {
  vel::test::MakeRunsWithEveryPlot(runs_, 2, 16);
  // Two signals, the second renamed, make the source recognisable once it is in the calculator
  // record.
  runs_.GetRun(1)->Records[kSelTransient].Signals.resize(2);
  runs_.GetRun(1)->Records[kSelTransient].Signals[1].Name = "out";
  TCOutputWaveformDataHeader graph;
  graph.PlotType = 12;
  runs_.CopyRecordToCalculator(graph, runs_.GetRun(1)->Records[kSelTransient].Header);
  const TCOutputWaveformDataRecord& calculator = runs_.GetRun(1)->Records[12];
  ASSERT_EQ(calculator.Signals.size(), 2u);
  EXPECT_EQ(calculator.Signals[1].Name, "out");
  // The signals come from the transient record, but the header keeps its own identity: plot type
  // and slot are 12, not the source's 3.
  EXPECT_EQ(calculator.Header.PlotType, 12);
  EXPECT_EQ(calculator.Header.SlotIndex, 12);
  EXPECT_EQ(calculator.Header.Signals.Get(), &calculator.Signals);
  // Only a calculator graph copies.
  graph.PlotType = 3;
  // Emptied first, so that a copy made despite the wrong plot type would show up as signals in run
  // 0.
  runs_.GetRun(0)->Records[12].Signals.clear();
  runs_.CopyRecordToCalculator(graph, runs_.GetRun(1)->Records[kSelTransient].Header);
  EXPECT_TRUE(runs_.GetRun(0)->Records[12].Signals.empty());
}

}  // namespace
