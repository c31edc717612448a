// The run road's graph steps seen through a recorder of the result-graphs
// link: which runs refit or drop the graphs, and which show their results.

#include <gtest/gtest.h>

#include <vector>

#include "document/page_marks.h"
#include "document/result_graphs_link.h"
#include "results/model/output_waveform_data.h"
#include "tests/simulation_run/run_road_fixture.h"

namespace {

using vel::testing::RunRoadFixture;

class RecordingGraphsLink final : public TCResultGraphsLink {
 public:
  bool ShowResultGraphs(TCVelmoranthDoc& doc, const std::vector<TCTestPointData>& testPoints) override {
    shown.push_back(&doc);
    testPointCounts.push_back(testPoints.size());
    return true;
  }
  void PrepareGraphsForRun(TCVelmoranthDoc& doc) override { prepared.push_back(&doc); }
  void DiscardGraphLayout(TCVelmoranthDoc& doc) override { discarded.push_back(&doc); }

  std::vector<TCVelmoranthDoc*> shown;
  std::vector<size_t> testPointCounts;
  std::vector<TCVelmoranthDoc*> prepared;
  std::vector<TCVelmoranthDoc*> discarded;
};

class RunRoadGraphsTest : public RunRoadFixture {
 public:
  RunRoadGraphsTest() : previousLink_(InstallResultGraphsLink(&graphs_)) {
    savedAlwaysDefaults_ = General().AlwaysUseGraphDefaults;
  }
  ~RunRoadGraphsTest() override {
    General().AlwaysUseGraphDefaults = savedAlwaysDefaults_;
    InstallResultGraphsLink(previousLink_);
  }
  static TCProgramOptionsGeneral& General() { return GetVelmoranthGlobalData().ProgramOptions.General; }

  // A resistor on the first page dragged by the user: the page's mark.
  void DragAResistor() {
    TCSchematicManager& page = *doc_->GetManagers().front();
    const int32_t index = page.AddObjectCopy(vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1"));
    ASSERT_GE(index, 0);
    TCSchematicObject& resistor = page.GetObjectAt(size_t(index));
    resistor.DrawWithParts(nullptr, 100, 100, false);
    resistor.Select();
    page.SetAllOffsetsFrom(vel::Point(110, 105));
    page.DragSelectionOn(nullptr, nullptr, vel::Point(150, 145), false, false);
    ASSERT_TRUE(page.GetObjectsMoved());
  }

  RecordingGraphsLink graphs_;

 private:
  TCResultGraphsLink* previousLink_ = nullptr;
  int32_t savedAlwaysDefaults_ = 0;
};

TEST_F(RunRoadGraphsTest, ARunWhoseResultsLoadedShowsThemOnce) {
  Road().Run(view_, true);
  EXPECT_TRUE(graphs_.shown.empty()) << "nothing is shown while the engine runs";
  EngineEnds(0);
  platform_.TickAll();
  ASSERT_EQ(graphs_.shown.size(), 1u);
  EXPECT_EQ(graphs_.shown[0], doc_);
  EXPECT_EQ(graphs_.testPointCounts[0], 0u);
}

TEST_F(RunRoadGraphsTest, ARunWithoutResultsShowsNothing) {
  Road().Run(view_, true);
  EngineEnds(1, nullptr);
  platform_.TickAll();
  EXPECT_TRUE(graphs_.shown.empty());
}

// Only a dragged first page refits the graphs, and the run clears its
// mark so that the next run does not refit them again.
TEST_F(RunRoadGraphsTest, ADraggedPageRefitsTheGraphsOnce) {
  Road().Run(view_, true);
  EngineEnds(0);
  platform_.TickAll();
  EXPECT_TRUE(graphs_.prepared.empty()) << "an untouched page is not refitted";
  DragAResistor();
  EXPECT_TRUE(vel::IsPageMarked(*doc_));
  Road().Run(view_, true);
  ASSERT_EQ(graphs_.prepared.size(), 1u);
  EXPECT_EQ(graphs_.prepared[0], doc_);
  vel::ClearPageMarks(*doc_, view_);
  EXPECT_FALSE(vel::IsPageMarked(*doc_));
}

TEST_F(RunRoadGraphsTest, AlwaysUsingGraphDefaultsDropsTheLayoutBeforeEveryRun) {
  for (const int32_t always : {0, 1}) {
    graphs_.discarded.clear();
    General().AlwaysUseGraphDefaults = always;
    Road().Run(view_, true);
    EngineEnds(0);
    platform_.TickAll();
    EXPECT_EQ(graphs_.discarded.size(), size_t(always)) << always;
  }
}

// A refused run (one already going) leaves the graphs alone.
TEST_F(RunRoadGraphsTest, ARefusedRunLeavesTheGraphsAlone) {
  General().AlwaysUseGraphDefaults = 1;
  Road().Run(view_, true);
  graphs_.discarded.clear();
  Road().Run(view_, true);
  EXPECT_TRUE(graphs_.discarded.empty());
}

}  // namespace
