// The collated plot of a parametric sweep: each run's value of the test
// point against the sweep value that named the run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"
#include "tests/results/waveform_test_owner.h"
#include "tests/support/plot_slot_runs.h"

namespace {

constexpr int kCollatedTransient = 3;

// Four runs of a transient record with time and v(out); run k holds
// 10 * (k + 1) from 1 ms on.
class CollationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vel::test::MakeRunsWithEveryPlot(runs_, 4);
    for (int r = 0; r < 4; ++r) {
      TCOutputWaveformData& run = *runs_.GetRun(r);
      run.RunName = "Run " + std::to_string(r);
      run.Owner = &owner_;
      TCOutputWaveformDataRecord& record = run.Records[kCollatedTransient];
      record.Signals.resize(2);
      record.Signals[0].Name = "time";
      record.Signals[0].Values.values = {0.0, 1e-3, 2e-3};
      record.Signals[1].Name = "v(out)";
      record.Signals[1].Values.values = {0.0, 10.0 * (r + 1), 10.0 * (r + 1)};
      run.RebindRecords();
    }
    TCParametricSetupData& p = owner_.setup.Parametric;
    p.Entries.resize(1);
    p.Entries[0].ParameterName = "R2";
    p.Entries[0].Sweep = TCSweepData(1000.0, 4000.0, 1000.0, TCSweepData::kLinear, 1);
    p.Sweep.SweepTarget = 2;
    p.Sweep.Enabled = 1;
    p.CollatedSignal = "v(out)";
    p.CollatedTime = "0.5m";
  }
  const TCOutputWaveformDataRecord& Collated() const { return runs_.GetRun(0)->Records[kCollatedTransient]; }
  std::vector<double> Series(const std::string& name) const {
    for (const TCSignal& s : Collated().Signals) {
      if (s.Name == name) return s.Values.values;
    }
    return {{-1.0}};
  }

  vel::testing::TestWaveformOwner owner_;
  TCWaveformDataRuns runs_;
};

TEST_F(CollationTest, OneRunPerValuePairsEveryRunWithItsValue) {
  ASSERT_TRUE(runs_.CollateTestPoints(&owner_));
  // Four runs give four points, run 0 included.
  EXPECT_EQ(Series("R2_ParamX"), (std::vector<double>{1000.0, 2000.0, 3000.0, 4000.0}));
  EXPECT_EQ(Series("v(out)_ValueY"), (std::vector<double>{10.0, 20.0, 30.0, 40.0}));
  const TCOutputWaveformDataHeader& h = Collated().Header;
  ASSERT_EQ(Collated().Signals.size(), 4u);
  EXPECT_EQ(h.XAxisSignal, 2);
  EXPECT_EQ(h.MagnitudeAxisSignal, 3);
  ASSERT_EQ(h.DisplayedSignals.size(), 1u);
  EXPECT_EQ(h.DisplayedSignals[0].SignalIndex, 3);
  EXPECT_EQ(Collated().Signals[1].MagnitudeDisplay, -1);
}

TEST_F(CollationTest, CollatedSignalsHoldOnlyTheirOwnPoints) {
  // Signal 1's drawn point table indexes its own points, not the pairs'.
  runs_.GetRun(0)->Records[kCollatedTransient].Signals[1].PointIndex = {0, 1, 1, 2};
  ASSERT_TRUE(runs_.CollateTestPoints(&owner_));
  ASSERT_EQ(Collated().Signals.size(), 4u);
  for (size_t i : {size_t(2), size_t(3)}) {
    EXPECT_TRUE(Collated().Signals[i].PointIndex.empty()) << Collated().Signals[i].Name;
    EXPECT_TRUE(Collated().Signals[i].Values2.IsEmpty());
    EXPECT_EQ(Collated().Signals[i].Values.Size(), 4u);
  }
  EXPECT_EQ(Collated().Signals[1].PointIndex.size(), 4u) << "signal 1 keeps its own";
}

TEST_F(CollationTest, AListWithABaseRunLeavesTheBaseRunOut) {
  owner_.setup.Parametric.Sweep.SweepTarget = 5;
  ASSERT_TRUE(runs_.CollateTestPoints(&owner_));
  EXPECT_EQ(Series("R2_ParamX"), (std::vector<double>{1000.0, 2000.0, 3000.0}));
  EXPECT_EQ(Series("v(out)_ValueY"), (std::vector<double>{20.0, 30.0, 40.0}));
}

TEST_F(CollationTest, ARunWithoutTheTestPointGivesNoPoint) {
  // A first collation leaves values in every record; run 2 then loses its
  // time past 0.5 ms and must not bring back the old value.
  ASSERT_TRUE(runs_.CollateTestPoints(&owner_));
  SetUp();
  runs_.GetRun(2)->Records[kCollatedTransient].Signals[0].Values.values = {0.0, 1e-4, 2e-4};
  owner_.lines.clear();
  ASSERT_TRUE(runs_.CollateTestPoints(&owner_));
  EXPECT_EQ(Series("R2_ParamX"), (std::vector<double>{1000.0, 2000.0, 4000.0}));
  EXPECT_EQ(Series("v(out)_ValueY"), (std::vector<double>{10.0, 20.0, 40.0}));
  ASSERT_EQ(owner_.lines.size(), 1u);
  EXPECT_EQ(owner_.lines[0].first, "Warning");
  EXPECT_EQ(owner_.lines[0].second, "Unable to find parameter collated test point: Run 2, 500u");

  SetUp();
  owner_.setup.Parametric.CollatedSignal = "v(missing)";
  owner_.lines.clear();
  ASSERT_TRUE(runs_.CollateTestPoints(&owner_));
  EXPECT_TRUE(Series("v(missing)_ValueY").empty());
  ASSERT_EQ(owner_.lines.size(), 4u);
  EXPECT_EQ(owner_.lines[0].second, "Unable to find parameter collated signal: Run 0, v(missing)");
}

TEST_F(CollationTest, StatusLinesReachTheOwner) {
  TCOutputWaveformDataHeader& header = runs_.GetRun(1)->Records[kCollatedTransient].Header;
  header.Owner = &owner_;
  header.PostStatusIds(40224, 40225, 0);
  header.PostStatus(40228, "slow", 3);
  runs_.GetRun(1)->PostStatusIds(40228, 40225, 0);
  // Any id of the program's message table, not only the titles.
  runs_.GetRun(1)->PostStatusIds(40228, 40389, 0);
  header.PostStatusIds(40224, 40284, 0);
  const std::vector<std::pair<std::string, std::string>> want = {
      {"Error", "System error"},
      {"Warning", "slow"},
      {"Warning", "System error"},
      {"Warning", "Number of points is zero"},
      {"Error", "The data file is missing some data"}};
  EXPECT_EQ(owner_.lines, want);
  header.Owner = nullptr;
  header.PostStatus(40228, "nobody hears", 0);
  EXPECT_EQ(owner_.lines.size(), want.size());
}

TEST_F(CollationTest, WithoutASweepOfSeveralRunsTheRecordsStayAsRead) {
  // The collated flag outlives the sweep it was set for: a later single
  // run, or runs of a sweep now switched off, keep their own signals.
  struct Row {
    int sweepEnabled;
    int runCount;
  };
  for (const Row row : {Row{0, 4}, Row{1, 1}, Row{0, 1}}) {
    SetUp();
    owner_.setup.Parametric.Sweep.Enabled = row.sweepEnabled;
    runs_.SetRunCount(row.runCount);
    TCOutputWaveformDataRecord& record = runs_.GetRun(0)->Records[kCollatedTransient];
    record.Signals[1].MagnitudeDisplay = 0;
    record.Header.RebuildDisplayedSignals();
    ASSERT_EQ(record.Header.DisplayedSignals.size(), 1u);
    EXPECT_TRUE(runs_.CollateTestPoints(&owner_));
    EXPECT_EQ(Collated().Signals.size(), 2u) << row.sweepEnabled << " " << row.runCount;
    EXPECT_EQ(Collated().Signals[1].MagnitudeDisplay, 0);
    EXPECT_EQ(Collated().Header.DisplayedSignals.size(), 1u);
  }
}

TEST_F(CollationTest, NoDocumentOrSetupIsNoCollation) {
  EXPECT_FALSE(runs_.CollateTestPoints(nullptr));
  owner_.hasSetup = false;
  EXPECT_FALSE(runs_.CollateTestPoints(&owner_));
  EXPECT_EQ(Collated().Signals.size(), 2u);
}

}  // namespace
