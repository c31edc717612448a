// The run road's graph steps seen through a recorder of the result-graphs
// link: which runs refit or drop the graphs, and which show their results.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "document/page_marks.h"
#include "document/result_graphs_link.h"
#include "results/model/output_waveform_data.h"
#include "platform/ui_services.h"
#include "simulation/run/run_texts.h"
#include "simulation/run/test_point_collection.h"
#include "schematic/wire_connectivity.h"
#include "tests/simulation_run/run_road_fixture.h"

namespace {

using vel::testing::RunRoadFixture;
namespace graph_text = vel::run_text;

class RecordingGraphsLink final : public TCResultGraphsLink {
 public:
  bool ShowResultGraphs(TCVelmoranthDoc& doc, const std::vector<TCTestPointData>& testPoints) override {
    shown.push_back(&doc);
    testPointCounts.push_back(testPoints.size());
    lastTestPoints = testPoints;
    return true;
  }
  void PrepareGraphsForRun(TCVelmoranthDoc& doc) override { prepared.push_back(&doc); }
  void DiscardGraphLayout(TCVelmoranthDoc& doc) override { discarded.push_back(&doc); }
  void ShowFailedRun(TCVelmoranthDoc& doc) override { failed.push_back(&doc); }

  std::vector<TCVelmoranthDoc*> shown;
  std::vector<size_t> testPointCounts;
  std::vector<TCTestPointData> lastTestPoints;
  std::vector<TCVelmoranthDoc*> prepared;
  std::vector<TCVelmoranthDoc*> discarded;
  std::vector<TCVelmoranthDoc*> failed;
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

  // The values the runs hold, over every record: what a probe or a list
  // could still find.
  size_t HeldValues() const {
    size_t count = 0;
    const TCOutputWaveformData* run = doc_->Data().m_runs.GetRun(0);
    for (int type = 0; run != nullptr && type < TCOutputWaveformData::kCurrentPlotSlot; ++type) {
      const int at = run->FindRecord(type);
      if (at < 0) continue;
      for (const TCSignal& signal : run->Records[size_t(at)].Signals) count += signal.Values.Size();
    }
    return count;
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

// A run that fails after one that loaded, at whatever stage, leaves none
// of the earlier results to list, probe or draw, and says so to the
// graphs; the failure is reported as before.
TEST_F(RunRoadGraphsTest, AFailedRunAfterOneWithResultsLeavesNoneOfTheEarlier) {
  struct Case {
    const char* stage;
    std::function<void()> fail;  // makes the second run fail, and runs it
    const char* logged;           // an error line the failure still writes
  };
  const std::string enginePath = GetVelmoranthGlobalData().ProgramOptions.Engine.EnginePath;
  const Case cases[] = {
      {"the engine wrote nothing",
       [&] {
         Road().Run(view_, true);
         EngineEnds(1, nullptr);
         platform_.TickAll();
       },
       graph_text::kLoadError},
      {"the netlist cannot be written",
       [&] {
         failNetlist_ = true;
         Road().Run(view_, true);
       },
       graph_text::kUnableToCompleteNetlist},
      {"the run's control file cannot be written",
       [&] {
         failControlFile_ = true;
         Road().Run(view_, true);
       },
       graph_text::kInvalidSweepSetup},
      {"no engine where the options say, and the user looks for none",
       [&] {
         GetVelmoranthGlobalData().ProgramOptions.Engine.EnginePath = folder_.File("gone/xspice");
         ui_.QueueAnswer(vel::MessageAnswer::No);
         Road().Run(view_, true);
       },
       nullptr},
      {"the engine cannot be started",
       [&] {
         platform_.nextProcess.refuseStart = true;
         Road().Run(view_, true);
       },
       graph_text::kErrorsInRun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    failNetlist_ = failControlFile_ = false;
    platform_.nextProcess.refuseStart = false;
    GetVelmoranthGlobalData().ProgramOptions.Engine.EnginePath = enginePath;
    graphs_.shown.clear();
    graphs_.failed.clear();
    Road().Run(view_, true);
    EngineEnds(0);
    platform_.TickAll();
    ASSERT_EQ(graphs_.shown.size(), 1u);
    ASSERT_GT(HeldValues(), 0u) << "the first run loaded its results";
    EXPECT_TRUE(graphs_.failed.empty());
    ui_.logLines.clear();

    c.fail();
    EXPECT_FALSE(Road().IsRunActive());
    EXPECT_EQ(graphs_.shown.size(), 1u);
    ASSERT_EQ(graphs_.failed.size(), 1u) << "the pane, the cursor read-out and the graphs are told";
    EXPECT_EQ(graphs_.failed[0], doc_);
    EXPECT_EQ(HeldValues(), 0u) << "the earlier run's results are gone";
    if (c.logged != nullptr) {
      EXPECT_TRUE(Logged(graph_text::kError, c.logged)) << c.logged;
    }
  }
}

// A run the user stops is no failure: the results before it stay.
TEST_F(RunRoadGraphsTest, AStoppedRunKeepsTheEarlierResults) {
  Road().Run(view_, true);
  EngineEnds(0);
  platform_.TickAll();
  ASSERT_EQ(graphs_.shown.size(), 1u);
  Road().Run(view_, true);
  ASSERT_TRUE(Road().IsRunActive());
  Road().OnStopSimulation();
  platform_.TickAll();
  EXPECT_TRUE(graphs_.failed.empty());
  EXPECT_GT(HeldValues(), 0u);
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

// A test marker on node `node` of the first page, shown as display form
// `form`: a two-pin part made a marker, as markers are told by their kind,
// its display form being its sub-kind as the page sets it. The text font
// choice is given another value so a reading of the wrong field shows.
TCSchematicObject& PlaceTestMarker(TCSchematicManager& page, const std::string& node, int16_t form) {
  TCSchematicObjectData record = vel::testing::PlacedRecord(vel::testing::kResistorEntry, "");
  record.textFontChoice = static_cast<int16_t>(form + 20);
  record.PinAt(0).PartAt(4).text = node;
  auto object = std::make_unique<TCSchematicObject>();
  EXPECT_TRUE(object->CreateFromRecord(nullptr, record, 1.0f));
  object->DrawWithParts(nullptr, 64 + 48 * int32_t(page.GetObjectCount()), 96, false);
  object->objectKind = vel::kProbeObjectKind;
  object->record.objectKind = vel::kProbeObjectKind;
  object->SetSubKind(form);
  return page.AppendObject(std::move(object));
}

// One entry per node, lower-cased, in page order, the first marker of a
// node giving the form; entries already listed stay first.
TEST_F(RunRoadGraphsTest, TestMarkersGiveOneEntryPerNode) {
  TCSchematicManager& page = *doc_->GetManagers().front();
  std::vector<TCTestPointData> list;
  doc_->RebuildPageList();
  EXPECT_FALSE(vel::CollectTestPoints(*doc_, list)) << "no marker on the page";
  TCTestPointData earlier;
  earlier.firstName = "in";
  earlier.value1 = 7;
  list.push_back(earlier);
  PlaceTestMarker(page, "OUT", 1);
  PlaceTestMarker(page, "out", 5);
  PlaceTestMarker(page, "In", 2);
  PlaceTestMarker(page, "Mid", 4);
  doc_->RebuildPageList();
  EXPECT_TRUE(vel::CollectTestPoints(*doc_, list));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], earlier);
  const struct {
    const char* name;
    int32_t form;
  } expected[] = {{"in", 7}, {"out", 1}, {"mid", 4}};
  for (size_t i = 1; i < list.size(); ++i) {
    EXPECT_EQ(list[i].firstName, expected[i].name);
    EXPECT_EQ(list[i].secondName, "");
    EXPECT_EQ(list[i].value1, expected[i].form);
    EXPECT_EQ(list[i].value6, expected[i].form);
    EXPECT_EQ(list[i].value5, 1);
    EXPECT_EQ(list[i].value2, 0);
    EXPECT_EQ(list[i].value3, -1);
    EXPECT_EQ(list[i].value4, -1);
    EXPECT_EQ(list[i].value7, 0);
  }
}

// The graphs after a run get the markers the run's netlisting found, named
// by the node each marker sits on then; every run starts the list afresh.
TEST_F(RunRoadGraphsTest, TheGraphsGetTheTestMarkersOfTheRun) {
  TCSchematicManager& page = *doc_->GetManagers().front();
  TCSchematicObject& marker = PlaceTestMarker(page, "Out", 5);
  Road().Run(view_, true);
  EngineEnds(0);
  platform_.TickAll();
  ASSERT_EQ(graphs_.shown.size(), 1u);
  ASSERT_EQ(graphs_.lastTestPoints.size(), 1u);
  std::string node = marker.GetPinLabelText(0, 4);
  for (char& c : node) c = char(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_FALSE(node.empty());
  EXPECT_EQ(graphs_.lastTestPoints[0].firstName, node);
  EXPECT_EQ(graphs_.lastTestPoints[0].value1, 5);
  EXPECT_EQ(graphs_.lastTestPoints[0].value1, marker.GetSubKind()) << "the form the graphs use";
  EXPECT_EQ(graphs_.lastTestPoints[0].value6, marker.GetSubKind());
  EXPECT_EQ(Road().TestPoints(), graphs_.lastTestPoints);

  page.DeleteAllObjects();
  Road().Run(view_, true);
  EngineEnds(0);
  platform_.TickAll();
  ASSERT_EQ(graphs_.shown.size(), 2u);
  EXPECT_TRUE(graphs_.lastTestPoints.empty()) << "a marker taken away is not shown again";
}

// The markers of a sub-schematic linked below the root reach the root's
// run, named by their nets, whichever of the two starts it; the root's own
// come first (an unwired marker's node is named alike on both pages, so
// the root's form wins); a child unlinked again no longer counts. The
// names the run gives show in every view of the child's page.
TEST_F(RunRoadGraphsTest, TheMarkersOfALinkedSubSchematicReachTheRootsRun) {
  TCVelmoranthDoc* child = schematicTemplate_.OpenNewDocument();
  ASSERT_NE(child, nullptr);
  child->SetupWorkingFiles(folder_.File("sub.qvs"));
  child->SetParent(doc_);
  ASSERT_EQ(child->GetRootDocument(), doc_);
  TCSchematicObject& childMarker = PlaceTestMarker(*child->GetManagers().front(), "Sub", 3);
  auto nodeOf = [](const TCSchematicObject& marker) {
    std::string node = marker.GetPinLabelText(0, 4);
    for (char& c : node) c = char(std::tolower(static_cast<unsigned char>(c)));
    return node;
  };
  // A second view of the child's page, holding its own copy of the page
  // from before any run.
  const size_t markerIndex = child->GetManagers().front()->GetObjectCount() - 1;
  TCVelmoranthViewPort* childSecondView = child->OpenPageInNewView(child->GetFirstView());
  ASSERT_NE(childSecondView, nullptr);
  ASSERT_NE(childSecondView->GetManager(), child->GetManagers().front().get());
  const std::string nodeBeforeRun = nodeOf(childSecondView->GetManager()->GetObjectAt(markerIndex));
  auto run = [&](TCVelmoranthDoc& from) {
    static_cast<vel::TCRunRoad&>(*from.GetRunner()).Run(from.GetFirstView(), true);
    EngineEnds(0);
    platform_.TickAll();
  };

  for (TCVelmoranthDoc* from : {doc_, child}) {
    run(*from);
    ASSERT_FALSE(graphs_.shown.empty());
    EXPECT_EQ(graphs_.shown.back(), doc_) << "the root's run";
    ASSERT_EQ(graphs_.lastTestPoints.size(), 1u);
    EXPECT_FALSE(nodeOf(childMarker).empty());
    EXPECT_EQ(graphs_.lastTestPoints[0].firstName, nodeOf(childMarker));
    EXPECT_EQ(graphs_.lastTestPoints[0].value1, 3);
    EXPECT_EQ(graphs_.lastTestPoints[0].value6, 3);
    EXPECT_NE(nodeOf(childMarker), nodeBeforeRun) << "the run named the marker's net";
    EXPECT_EQ(nodeOf(childSecondView->GetManager()->GetObjectAt(markerIndex)), nodeOf(childMarker))
        << "the child's other view shows the names the run gave";
  }

  TCSchematicManager& rootPage = *doc_->GetManagers().front();
  TCSchematicObject& rootMarker = PlaceTestMarker(rootPage, "Out", 5);
  run(*doc_);
  ASSERT_EQ(graphs_.lastTestPoints.size(), 1u);
  EXPECT_EQ(nodeOf(rootMarker), nodeOf(childMarker));
  EXPECT_EQ(graphs_.lastTestPoints[0].value1, 5) << "the root's own marker first";

  child->ClearParent();
  rootPage.DeleteAllObjects();
  run(*doc_);
  EXPECT_TRUE(graphs_.lastTestPoints.empty()) << "an unlinked schematic is no part of the run";
  child->OnCloseDocument();
}

// Every document below the root once, depth first in the order linked,
// whatever the links do: grandchildren after their parent, a document gone
// or linked elsewhere left out.
TEST_F(RunRoadGraphsTest, SubSchematicsBelowARootAreEachLinkedDocumentOnceDepthFirst) {
  TCVelmoranthDoc root, a, b, a1, moved;
  auto gone = std::make_unique<TCVelmoranthDoc>();
  a.SetParent(&root);
  gone->SetParent(&root);
  b.SetParent(&root);
  a1.SetParent(&a);
  a1.SetParent(&a);  // linked twice: listed once
  moved.SetParent(&root);
  moved.SetParent(&b);
  gone.reset();
  EXPECT_EQ(vel::SubSchematicsBelow(root), (std::vector<TCVelmoranthDoc*>{&a, &a1, &b, &moved}));
  EXPECT_EQ(vel::SubSchematicsBelow(a), std::vector<TCVelmoranthDoc*>{&a1});
  a.ClearParent();
  EXPECT_EQ(vel::SubSchematicsBelow(root), (std::vector<TCVelmoranthDoc*>{&b, &moved}));
}

}  // namespace
