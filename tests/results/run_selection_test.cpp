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

constexpr int kDC = 0, kAC = 1, kTransient = 3;
constexpr double kDegrees = 57.29577951308;

// Three runs with a DC, an AC and a transient record, each record holding
// x, a and b; the values differ from run to run so that the ranges over
// runs have one run at each end.
class RunSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runs_.DeleteAllRuns();
    vel::test::MakeRunsWithEveryPlot(runs_, 3);
    for (int r = 0; r < 3; ++r) {
      TCOutputWaveformData& run = *runs_.GetRun(r);
      for (int type : {kDC, kAC, kTransient}) {
        TCOutputWaveformDataRecord& record = run.Records[size_t(type)];
        record.Signals.resize(3);
        record.Signals[0].Name = "x";
        record.Signals[1].Name = "a";
        record.Signals[2].Name = "b";
        record.Signals[0].Values.values = {1.0, 2.0, 3.0};
        const double k = r + 1.0;
        record.Signals[1].Values.values = {-0.5 * k, 0.25 * k, 2.0 * k};
        record.Signals[2].Values.values = {0.001 * k, -40.0 / k, 3.0};
        if (type == kAC) {
          record.Signals[1].Values2.values = {-1.5 / k, 0.1 * k, 0.7};
          record.Signals[2].Values2.values = {0.2, -0.3 * k, 1.1};
        }
        record.Header.IntelligentDefault = 0;
      }
      run.RebindRecords();
      run.LinkRecordsToRuns(&runs_);
    }
  }
  TCOutputWaveformDataRecord& Record(int run, int type) { return runs_.GetRun(run)->Records[size_t(type)]; }
  TCSignal& Signal(int run, int type, int index) { return Record(run, type).Signals[size_t(index)]; }

  TCWaveformDataRuns runs_;
};

TEST_F(RunSelectionTest, SelectionCodesReachEveryRun) {
  struct Case {
    const char* why;
    int code;
    int magnitude, phase;
    bool y1, y2;
  };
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
    SetUp();
    for (int r = 0; r < 3; ++r) {
      Record(r, kAC).Header.MagnitudeAxisSignal = 0;
      Record(r, kAC).Header.PhaseAxisSignal = 0;
    }
    TCSignalSelectCommand command;
    command.ShowName = "a";
    command.ShowCode = c.code;
    ASSERT_TRUE(runs_.SelectSignalAllRuns(&Record(0, kAC).Header, command));
    EXPECT_EQ(command.ShowIndex, 1);
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(Signal(r, kAC, 1).MagnitudeDisplay, c.magnitude) << r;
      EXPECT_EQ(Signal(r, kAC, 1).PhaseDisplay, c.phase) << r;
      EXPECT_EQ(Record(r, kAC).Header.MagnitudeAxisSignal, c.y1 ? 1 : 0) << r;
      EXPECT_EQ(Record(r, kAC).Header.PhaseAxisSignal, c.y2 ? 1 : 0) << r;
      // Other plots of the run are not touched.
      EXPECT_EQ(Signal(r, kTransient, 1).MagnitudeDisplay, -1) << r;
    }
  }
}

TEST_F(RunSelectionTest, DefaultKindsAndHiding) {
  for (int r = 0; r < 3; ++r) {
    TCOutputWaveformDataHeader& h = Record(r, kAC).Header;
    h.IntelligentDefault = 1;
    h.DefaultMagnitudeDisplay = 1;
    h.DefaultPhaseDisplay = 1;
    Signal(r, kAC, 2).MagnitudeDisplay = 0;
    Signal(r, kAC, 2).PhaseDisplay = 0;
  }
  // A header that takes the plot's defaults ignores the code's kinds.
  TCSignalSelectCommand command;
  command.ShowName = "A";
  command.ShowCode = 4;
  command.HideName = "b";
  command.HideCode = 1;
  ASSERT_TRUE(runs_.SelectSignalAllRuns(&Record(0, kAC).Header, command));
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(Signal(r, kAC, 1).MagnitudeDisplay, 1);
    EXPECT_EQ(Signal(r, kAC, 1).PhaseDisplay, 1);
    EXPECT_EQ(Signal(r, kAC, 2).MagnitudeDisplay, -1) << "codes 0 and 1 hide the magnitude";
    EXPECT_EQ(Signal(r, kAC, 2).PhaseDisplay, 0);
  }
  TCSignalSelectCommand hideBoth;
  hideBoth.HideName = "b";
  hideBoth.HideCode = 6;
  ASSERT_TRUE(runs_.SelectSignalAllRuns(&Record(1, kAC).Header, hideBoth));
  for (int r = 0; r < 3; ++r) EXPECT_EQ(Signal(r, kAC, 2).PhaseDisplay, -1);
}

TEST_F(RunSelectionTest, ResolvedIndicesSkipAShorterRecord) {
  Record(2, kAC).Signals.resize(1);
  TCSignalSelectCommand command;
  command.ShowName = "b";
  command.ShowCode = 0;
  ASSERT_TRUE(runs_.SelectSignalAllRuns(&Record(0, kAC).Header, command));
  EXPECT_EQ(Signal(1, kAC, 2).MagnitudeDisplay, 0);
  EXPECT_EQ(Signal(2, kAC, 0).MagnitudeDisplay, -1);
  TCWaveformDataRuns none;
  EXPECT_FALSE(none.SelectSignalAllRuns(&Record(0, kAC).Header, command));
  EXPECT_FALSE(runs_.SelectSignalAllRuns(nullptr, command));
}

TEST_F(RunSelectionTest, ColourReachesEveryRecordUnknownNameChangesNothing) {
  TCSignalColourCommand magnitude{"a", 1, vel::Color(0x123456)};
  ASSERT_TRUE(runs_.SetSignalColourAllRuns(&Record(0, kAC).Header, magnitude));
  TCSignalColourCommand phase{"b", 2, vel::Color(0x654321)};
  ASSERT_TRUE(runs_.SetSignalColourAllRuns(&Record(0, kAC).Header, phase));
  for (int r = 0; r < 3; ++r) {
    for (int type : {kDC, kAC, kTransient}) {
      EXPECT_EQ(Signal(r, type, 1).MagnitudeColour, vel::Color(0x123456));
      EXPECT_EQ(Signal(r, type, 2).PhaseColour, vel::Color(0x654321));
      EXPECT_NE(Signal(r, type, 2).MagnitudeColour, vel::Color(0x654321));
    }
  }
  std::vector<std::vector<TCSignal>> before;
  for (int r = 0; r < 3; ++r) before.push_back(Record(r, kAC).Signals);
  EXPECT_FALSE(runs_.SetSignalColourAllRuns(&Record(0, kAC).Header, {"nothere", 0, vel::Color(0xFFFFFF)}));
  for (int r = 0; r < 3; ++r) EXPECT_EQ(Record(r, kAC).Signals, before[size_t(r)]);
  EXPECT_FALSE(runs_.SetSignalColourAllRuns(nullptr, magnitude));
}

TEST_F(RunSelectionTest, LoadCopiesRunZerosSelectionWhereCountsAgree) {
  Signal(0, kTransient, 1).MagnitudeDisplay = 1;
  Signal(0, kTransient, 2).PhaseDisplay = 0;
  Signal(0, kDC, 2).MagnitudeDisplay = 0;
  // A run whose DC record lost a signal does not take run 0's DC choice.
  Record(2, kDC).Signals.resize(2);
  ASSERT_EQ(runs_.PostProcessRuns(1), 1);
  for (int r = 1; r < 3; ++r) {
    EXPECT_EQ(Signal(r, kTransient, 1).MagnitudeDisplay, 1);
    EXPECT_EQ(Signal(r, kTransient, 2).PhaseDisplay, 0);
  }
  EXPECT_EQ(Signal(1, kDC, 2).MagnitudeDisplay, 0);
  EXPECT_EQ(Signal(2, kDC, 1).MagnitudeDisplay, -1);

  // No growth: each run keeps its own choice.
  Signal(0, kAC, 1).MagnitudeDisplay = 0;
  ASSERT_EQ(runs_.PostProcessRuns(0), 1);
  EXPECT_EQ(Signal(1, kAC, 1).MagnitudeDisplay, -1);
  TCWaveformDataRuns none;
  EXPECT_FALSE(none.CopySelectionToAllRuns());
  EXPECT_EQ(none.PostProcessRuns(1), 0);
}

// The extremes of the shown values over all runs, computed here from the
// fixture's values.
TEST_F(RunSelectionTest, CommonRangesAreTheExtremesOverAllRuns) {
  for (int r = 0; r < 3; ++r) {
    Signal(r, kAC, 1).MagnitudeDisplay = 1;  // decibels
    Signal(r, kAC, 2).MagnitudeDisplay = 0;
    Signal(r, kAC, 1).PhaseDisplay = 0;
    Signal(r, kTransient, 2).MagnitudeDisplay = 0;
  }
  ASSERT_TRUE(runs_.ComputeCommonRanges());
  double dbMax = -std::numeric_limits<double>::infinity(), dbMin = -dbMax;
  double plainMax = dbMax, plainMin = dbMin, phaseMax = dbMax, phaseMin = dbMin;
  double tranMax = dbMax, tranMin = dbMin;
  for (int r = 0; r < 3; ++r) {
    const double k = r + 1.0;
    for (double v : {-0.5 * k, 0.25 * k, 2.0 * k}) {
      dbMax = std::max(dbMax, 20.0 * std::log10(std::fabs(v)));
      dbMin = std::min(dbMin, 20.0 * std::log10(std::fabs(v)));
    }
    for (double v : {0.001 * k, -40.0 / k, 3.0}) {
      plainMax = std::max(plainMax, v);
      plainMin = std::min(plainMin, v);
      tranMax = std::max(tranMax, v);
      tranMin = std::min(tranMin, v);
    }
    for (double v : {-1.5 / k, 0.1 * k, 0.7}) {
      phaseMax = std::max(phaseMax, v);
      phaseMin = std::min(phaseMin, v);
    }
  }
  for (int r = 0; r < 3; ++r) {
    const TCOutputWaveformDataHeader& ac = Record(r, kAC).Header;
    EXPECT_DOUBLE_EQ(ac.CommonMagnitudeMax, std::max(dbMax, plainMax)) << r;
    EXPECT_DOUBLE_EQ(ac.CommonMagnitudeMin, std::min(dbMin, plainMin)) << r;
    // Stored as the phases are kept, in radians: the axis converts.
    EXPECT_DOUBLE_EQ(ac.CommonPhaseMax, phaseMax) << r;
    EXPECT_DOUBLE_EQ(ac.CommonPhaseMin, phaseMin) << r;
    EXPECT_DOUBLE_EQ(Record(r, kTransient).Header.CommonMagnitudeMax, tranMax);
    EXPECT_DOUBLE_EQ(Record(r, kTransient).Header.CommonMagnitudeMin, tranMin);
  }
  // The shown lists were rebuilt on the way.
  EXPECT_EQ(Record(2, kAC).Header.DisplayedSignals.size(), 3u);

  // The header's own trace ranges: decibels of the magnitudes, never of
  // the extremes, and degrees for a phase shown in degrees.
  double max = 0.0, min = 0.0;
  ASSERT_TRUE(Record(0, kAC).Header.GetMagnitudeRange(max, min));
  EXPECT_DOUBLE_EQ(max, 20.0 * std::log10(2.0)) << "a in decibels is above b's 3";
  EXPECT_DOUBLE_EQ(min, -40.0);
  Signal(0, kAC, 2).MagnitudeDisplay = -1;
  Record(0, kAC).Header.RebuildDisplayedSignals();
  ASSERT_TRUE(Record(0, kAC).Header.GetMagnitudeRange(max, min));
  EXPECT_DOUBLE_EQ(max, 20.0 * std::log10(2.0));
  EXPECT_DOUBLE_EQ(min, 20.0 * std::log10(0.25));
  ASSERT_TRUE(Record(0, kAC).Header.GetPhaseRange(max, min));
  EXPECT_DOUBLE_EQ(max, 0.7 * kDegrees);
  EXPECT_DOUBLE_EQ(min, -1.5 * kDegrees);
  TCWaveformDataRuns none;
  EXPECT_FALSE(none.ComputeCommonRanges());
}

TEST_F(RunSelectionTest, TracesClearedAndDefaultsCopiedInEveryRun) {
  Signal(0, kTransient, 1).MagnitudeDisplay = 0;
  Signal(0, kTransient, 2).PhaseDisplay = 1;
  // The DC record takes over the transient one's choice in every run.
  runs_.SelectDefaultSignals(kDC, kTransient);
  EXPECT_EQ(Signal(0, kDC, 1).MagnitudeDisplay, 0);
  for (int r = 0; r < 3; ++r) Signal(r, kAC, 1).MagnitudeDisplay = 0;
  EXPECT_TRUE(runs_.AnyRunShowsMagnitude(kAC));
  EXPECT_FALSE(runs_.AnyRunShowsPhase(kAC));
  EXPECT_TRUE(Record(1, kAC).Header.HasMagnitudeTrace());
  EXPECT_FALSE(Record(1, kAC).Header.HasPhaseTrace());
  ASSERT_TRUE(runs_.ClearSignalSelectionAllRuns(Record(0, kAC).Header));
  EXPECT_FALSE(runs_.AnyRunShowsMagnitude(kAC));
  EXPECT_FALSE(Record(0, kAC).Header.HasBadSignalArray());
  TCOutputWaveformDataHeader unlinked;
  EXPECT_TRUE(unlinked.HasBadSignalArray());
  EXPECT_FALSE(unlinked.ClearSignalSelection());
  EXPECT_FALSE(unlinked.HasMagnitudeTrace());
  EXPECT_FALSE(unlinked.IsSignalValid(nullptr));
  EXPECT_TRUE(unlinked.IsSignalValid(&Signal(0, kAC, 0)));
}

TEST_F(RunSelectionTest, CopyTakesHeadersNotValues) {
  Record(1, kAC).Header.GraphTitle = "gain";
  runs_.GetRun(2)->RunName = "R2=3k";
  TCWaveformDataRuns copy;
  copy.Copy(runs_);
  ASSERT_EQ(copy.GetRunCount(), 3);
  EXPECT_EQ(copy.GetRun(1)->Records[kAC].Header.GraphTitle, "gain");
  EXPECT_EQ(copy.GetRun(2)->RunName, "R2=3k");
  EXPECT_TRUE(copy.GetRun(1)->Records[kAC].Signals.empty());
  EXPECT_EQ(copy.GetRun(1)->Records[kAC].Header.Signals.Get(), &copy.GetRun(1)->Records[kAC].Signals);
}

TEST_F(RunSelectionTest, CalculatorRecordTakesTheSourceInEveryRun) {
  vel::test::MakeRunsWithEveryPlot(runs_, 2, 16);
  runs_.GetRun(1)->Records[kTransient].Signals.resize(2);
  runs_.GetRun(1)->Records[kTransient].Signals[1].Name = "out";
  TCOutputWaveformDataHeader graph;
  graph.PlotType = 12;
  runs_.CopyRecordToCalculator(graph, runs_.GetRun(1)->Records[kTransient].Header);
  const TCOutputWaveformDataRecord& calculator = runs_.GetRun(1)->Records[12];
  ASSERT_EQ(calculator.Signals.size(), 2u);
  EXPECT_EQ(calculator.Signals[1].Name, "out");
  EXPECT_EQ(calculator.Header.PlotType, 12);
  EXPECT_EQ(calculator.Header.SlotIndex, 12);
  EXPECT_EQ(calculator.Header.Signals.Get(), &calculator.Signals);
  // Only a calculator graph copies.
  graph.PlotType = 3;
  runs_.GetRun(0)->Records[12].Signals.clear();
  runs_.CopyRecordToCalculator(graph, runs_.GetRun(1)->Records[kTransient].Header);
  EXPECT_TRUE(runs_.GetRun(0)->Records[12].Signals.empty());
}

}  // namespace
