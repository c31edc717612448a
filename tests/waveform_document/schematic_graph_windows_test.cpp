// A schematic's graph windows: the layout beside the schematic opened or
// made, numbered new windows, a real RC run's results shown one view per
// plot type, and the layout found again when the schematic comes back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "results/model/output_waveform_data_header.h"
#include "results/reader/read_all_runs.h"
#include "schematic/schematic_object.h"
#include "tests/support/ngspice_batch.h"
#include "tests/waveform_document/waveform_document_fixture.h"
#include "document/graph_file_link.h"
#include "document/result_graphs_link.h"
#include "waveforms/document/schematic_graph_windows.h"

namespace vel::testing {
namespace {

class SchematicGraphWindowsTest : public WaveformDocumentTest {
 protected:
  // A schematic saved as amp.qvs in the test folder: its layout path is
  // ampGraph.qvg beside it.
  TCVelmoranthDoc* SavedSchematic() {
    TCVelmoranthDoc* doc = NewDocument();
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void and this one returns the document.
    EXPECT_TRUE(doc->DoSave(folder.File("amp.qvs")));
    return doc;
  }
};

TEST_F(SchematicGraphWindowsTest, GraphicalDisplayBeforeAnyRunMakesAndOpensAnEmptyLayout) {
  TCVelmoranthDoc* doc = SavedSchematic();
  const std::string layout = doc->Data().m_graphPath;
  EXPECT_EQ(std::filesystem::path(layout).filename(), "ampGraph.qvg");
  // The file has to be absent here, otherwise its presence after the call would not prove that the
  // call made it.
  ASSERT_FALSE(std::filesystem::exists(layout));
  TCOutputWaveformDoc* graphs = OnGraphicalDisplay(*doc);
  ASSERT_NE(graphs, nullptr);
  EXPECT_TRUE(std::filesystem::exists(layout));
  // One frame in total is the one of the opened window, so writing the empty layout beforehand
  // added none.
  EXPECT_EQ(waveformTemplate.FramesMade(), 1u) << "the empty layout is written without a window";
  EXPECT_EQ(graphs->GetTitle(), doc->Data().m_outputPath) << "made as the schematic's hidden layouts are";
  EXPECT_EQ(graphs->CountViews(), 1u);
  EXPECT_EQ(graphs->GetOwnerDocument(), doc);
  EXPECT_EQ(doc->WindowsList().FindDocument(layout), graphs);
  // Asked again: the open window comes forward, no second document.
  EXPECT_EQ(OnGraphicalDisplay(*doc), graphs);
  // Two requests for the same layout must leave a single document, since two would both hold the
  // same file.
  EXPECT_EQ(waveformTemplate.Documents().size(), 1u);
}

TEST_F(SchematicGraphWindowsTest, NewGraphNumbersItsLayoutsFromZero) {
  TCVelmoranthDoc* doc = SavedSchematic();
  for (int n = 0; n < 3; ++n) {
    // Cleared on each pass, so the check below sees the change made by this call and not one left
    // over from the pass before.
    doc->SetModifiedFlag(false);
    TCOutputWaveformDoc* graphs = OnNewGraphWindow(*doc);
    EXPECT_TRUE(doc->IsModified()) << "the counter is saved with the schematic";
    ASSERT_NE(graphs, nullptr) << n;
    // The number in the name is the counter before the call: the first pass gives ampGraph0.qvg
    // and the third ampGraph2.qvg, which leaves the counter at 3 as the next number to use.
    const std::string path = folder.File("ampGraph" + std::to_string(n) + ".qvg");
    EXPECT_EQ(graphs->GetPathName(), path);
    EXPECT_TRUE(std::filesystem::exists(path));
    const TCDocumentWindowsList::Entry* entry = doc->WindowsList().FindEntry(path);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, TCDocumentWindowsList::kGraphLayout);
  }
  EXPECT_EQ(doc->Data().m_graphWindowCount, 3);
  EXPECT_FALSE(std::filesystem::exists(doc->Data().m_graphPath)) << "the own layout is not made";
}

TEST_F(SchematicGraphWindowsTest, NewGraphOfASubSchematicListsItsInstancesUnderTheRoot) {
  TCVelmoranthDoc* root = SavedSchematic();
  TCVelmoranthDoc* child = NewDocument();
  ASSERT_TRUE(child->DoSave(folder.File("stage.qvs")));
  // The parent, the hierarchical id and the instance list are set before the window is made,
  // because the entry checked below is created by that call.
  child->SetParent(root);
  child->SetHierarchicalId("X1");
  const std::vector<std::string> instances{"X1", "X4"};
  child->SetInstanceIds(instances);
  TCOutputWaveformDoc* graphs = OnNewGraphWindow(*child);
  ASSERT_NE(graphs, nullptr);
  // The file is named after the child and the entry is found through the child's list, although
  // the owner recorded in it is the root.
  const TCDocumentWindowsList::Entry* entry = child->WindowsList().FindEntry(folder.File("stageGraph0.qvg"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->kind, TCDocumentWindowsList::kGraphLayout);
  EXPECT_EQ(entry->owner, root) << "graph windows belong to the root";
  EXPECT_EQ(entry->instanceIds, instances);
  EXPECT_EQ(entry->instanceId, "X1");
  EXPECT_EQ(entry->document.Get(), graphs);

  // A top-level schematic has no instances to list.
  ASSERT_NE(OnNewGraphWindow(*root), nullptr);
  // The root counts its own windows: its first is number 0 even though the child has already made
  // stageGraph0.qvg.
  const TCDocumentWindowsList::Entry* own = root->WindowsList().FindEntry(folder.File("ampGraph0.qvg"));
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->instanceIds.empty());
  EXPECT_EQ(own->instanceId, "");
}

TEST_F(SchematicGraphWindowsTest, TheGraphWindowOpensMaximisedWhenTheSchematicsWindowIs) {
  TCVelmoranthDoc* doc = SavedSchematic();
  WindowPlacement schematic = FirstView(doc)->GetFramePlacement();
  // A normal schematic window comes first, to learn which placement the graph window gets when
  // nothing asks for maximising.
  schematic.showCommand = WindowPlacement::kShowNormal;
  FirstView(doc)->SetFramePlacement(schematic);
  TCOutputWaveformDoc* graphs = OnGraphicalDisplay(*doc);
  ASSERT_NE(graphs, nullptr);
  const WindowPlacement asStored = graphs->GetFirstView()->GetFramePlacement();
  EXPECT_NE(asStored.showCommand, WindowPlacement::kShowMaximised);
  // Closed so that the next call opens the layout again; otherwise it would only bring the open
  // window forward, which is checked separately at the end.
  graphs->OnCloseDocument();

  schematic.showCommand = WindowPlacement::kShowMaximised;
  FirstView(doc)->SetFramePlacement(schematic);
  graphs = OnGraphicalDisplay(*doc);
  ASSERT_NE(graphs, nullptr);
  WindowPlacement shown = graphs->GetFirstView()->GetFramePlacement();
  EXPECT_EQ(shown.showCommand, WindowPlacement::kShowMaximised);
  EXPECT_EQ(shown.normalPosition, asStored.normalPosition) << "its own place stays its normal one";
  // Brought forward again while open: maximised as well.
  shown.showCommand = WindowPlacement::kShowNormal;
  // Set back to normal by hand, so that only the next call can account for the maximised state.
  graphs->GetFirstView()->SetFramePlacement(shown);
  ASSERT_EQ(OnGraphicalDisplay(*doc), graphs);
  EXPECT_EQ(graphs->GetFirstView()->GetFramePlacement().showCommand, WindowPlacement::kShowMaximised);
}

TEST_F(SchematicGraphWindowsTest, AMissingLayoutOtherThanTheOwnIsMadeWhereAsked) {
  TCVelmoranthDoc* doc = SavedSchematic();
  const std::string other = folder.File("other.qvg");
  TCOutputWaveformDoc* graphs = OpenGraphDocument(*doc, other);
  ASSERT_NE(graphs, nullptr);
  EXPECT_TRUE(std::filesystem::exists(other));
  EXPECT_FALSE(std::filesystem::exists(doc->Data().m_graphPath));
}

TEST_F(SchematicGraphWindowsTest, WithoutATemplateNothingOpens) {
  TCVelmoranthDoc* doc = SavedSchematic();
  // Registering returns the previous template, which is put back at the end. The checks in between
  // are non-fatal so that a failure cannot return early and skip that.
  TCWaveformTemplate* previous = RegisterWaveformTemplate(nullptr);
  EXPECT_EQ(OnGraphicalDisplay(*doc), nullptr);
  EXPECT_EQ(OnNewGraphWindow(*doc), nullptr);
  RegisterWaveformTemplate(previous);
}

TEST_F(SchematicGraphWindowsTest, ResultsWithoutAnalysisCloseTheWindowAndBeforeARunClearIt) {
  TCVelmoranthDoc* doc = SavedSchematic();
  GiveRuns(*doc, {13});  // an operating point alone
  ASSERT_NE(OnGraphicalDisplay(*doc), nullptr);
  // The window opened just above is closed by this call, and null tells the caller that there is
  // nothing to show.
  EXPECT_EQ(ShowResultGraphs(*doc, {}), nullptr);
  EXPECT_EQ(doc->WindowsList().FindDocument(doc->Data().m_graphPath), nullptr);
  EXPECT_TRUE(waveformTemplate.Documents().empty());
  EXPECT_TRUE(std::filesystem::exists(doc->Data().m_graphPath)) << "closing saved the layout";

  GiveRuns(*doc, {3});
  TCOutputWaveformDoc* graphs = ShowResultGraphs(*doc, {});
  ASSERT_NE(graphs, nullptr);
  PrepareGraphsForRun(*doc);
  EXPECT_EQ(doc->WindowsList().FindDocument(doc->Data().m_graphPath), graphs) << "kept, cleared";
  GiveRuns(*doc, {});
  PrepareGraphsForRun(*doc);
  EXPECT_TRUE(waveformTemplate.Documents().empty()) << "no results: the window closes";
  // With no runs and no open window left, both calls still have to return normally, the second
  // with null.
  doc->Data().m_runs.DeleteAllRuns();
  PrepareGraphsForRun(*doc);
  EXPECT_EQ(ShowResultGraphs(*doc, {}), nullptr);
}

// The RC low-pass with an AC sweep and a transient, as the engine writes
// its raw output for a schematic.
constexpr const char* kRcDeck =
    "* rc low-pass\n"
    "V1 in 0 DC 0 AC 1 PULSE(0 1 0 1n 1n 1 2)\n"
    "R1 in out 1k\n"
    "C1 out 0 1u\n"
    ".ac dec 10 10 100k\n"
    ".tran 20u 5m\n"
    ".end\n";

TEST_F(SchematicGraphWindowsTest, ARealRunShowsACAndTransientAndTheLayoutComesBack) {
  if (!NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  TCVelmoranthDoc* doc = SavedSchematic();
  WriteFileBytes(folder.File("amp.cir"), kRcDeck);
  const std::string output = doc->Data().m_outputPath;
  // The raw output goes to the schematic's own output path, which is where readRuns looks for it.
  const NgspiceRun ran = RunNgspiceOnFile(folder, "amp.cir", folder.File("amp.log"), output);
  ASSERT_TRUE(ran.ran) << ReadFileBytes(folder.File("amp.log"));
  // The runs read, with the output node shown as the user chose it once
  // (a run's display choice comes back from its settings cache).
  auto readRuns = [&](TCVelmoranthDoc& into) {
    // The document is a parameter because the same reading is done twice, for the first schematic
    // and for the one that takes its place later.
    if (!ReadAllRuns(into.Data().m_runs, into.Data().m_outputPath, 1, TCWaveformOwnerLink(&into),
                     nullptr, nullptr, 0)) {
      return false;
    }
    int shown = 0;
    // In this run record 1 holds the AC sweep and record 3 the transient; the plot types expected
    // below are the same two numbers.
    for (int type : {1, 3}) {
      TCOutputWaveformDataRecord& record = into.Data().m_runs.GetRun(0)->Records[size_t(type)];
      for (TCSignal& signal : record.Signals) {
        if (signal.Name.find("out") != std::string::npos) {
          signal.MagnitudeDisplay = 0;
          ++shown;
        }
      }
      // The display choice was changed directly on the signals, so the header's displayed signals
      // are rebuilt once the record's loop is done.
      record.Header.RebuildDisplayedSignals();
    }
    // One match in each of the two records makes 2. A missing output node, or a second name
    // containing "out", fails the read instead of quietly changing what is drawn.
    return shown == 2;
  };
  ASSERT_TRUE(readRuns(*doc));

  TCOutputWaveformDoc* graphs = ShowResultGraphs(*doc, {});
  ASSERT_NE(graphs, nullptr);
  EXPECT_EQ(PlotTypesOf(*graphs), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(graphs->GetTitle(), output);
  for (TCOutputWaveformViewPort* view : graphs->GetViews()) {
    SCOPED_TRACE(view->GetPlotType());
    ASSERT_EQ(view->GetPage()->GetObjectCount(), 1u);
    const TCSchematicObject& graph = view->GetPage()->GetObjectAt(0);
    ASSERT_GT(graph.firstTraceLine, 0);
    // firstTraceLine is an index into vectorLines, so the size must exceed it: with an index of 5
    // at least 6 lines are needed. Only then is the last line, checked next, a trace and not part
    // of what precedes the traces.
    ASSERT_GT(graph.vectorLines.size(), size_t(graph.firstTraceLine));
    EXPECT_FALSE(graph.vectorLines.back().points.empty()) << "a trace is drawn";
  }
  EXPECT_GE(static_cast<HeadlessWaveformView*>(graphs->GetFirstView())->ActivateCount(), 1);

  // The schematic closes its windows: the layout is written.
  const std::string layout = doc->Data().m_graphPath;
  // Closing the schematic takes its graph window with it, so neither doc nor graphs is used after
  // this point.
  doc->OnCloseDocument();
  EXPECT_TRUE(waveformTemplate.Documents().empty());
  ASSERT_TRUE(std::filesystem::exists(layout));

  // Saving under the same name gives the same layout path, which is how the new document finds the
  // file written by the one before.
  TCVelmoranthDoc* again = SavedSchematic();
  ASSERT_EQ(again->Data().m_graphPath, layout);
  // Opened before any results are read into this document, so the plot types 1 and 3 found next
  // come from the stored layout.
  TCOutputWaveformDoc* reopened = OnGraphicalDisplay(*again);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(PlotTypesOf(*reopened), (std::vector<int32_t>{1, 3}));
  // With the runs read again the two views are reused, none added.
  ASSERT_TRUE(readRuns(*again));
  // Taken after the layout is open and before the results are shown, so a view added by
  // ShowResultGraphs would raise it.
  const size_t frames = waveformTemplate.ViewCount();
  EXPECT_EQ(ShowResultGraphs(*again, {}), reopened);
  EXPECT_EQ(waveformTemplate.ViewCount(), frames);
  EXPECT_EQ(PlotTypesOf(*reopened), (std::vector<int32_t>{1, 3}));
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

TEST_F(SchematicGraphWindowsTest, TheRunRoadReachesTheWindowsThroughTheDocumentLink) {
  // The layout maker goes back as it was: later schematics of this
  // program save without one.
  struct RestoreMaker {
    // Read when restoreMaker is declared, before the installation below replaces it. The
    // destructor puts it back even when an ASSERT leaves the test early.
    TCGraphFileMaker* previous = GetGraphFileMaker();
    ~RestoreMaker() { InstallGraphFileMaker(previous); }
  } restoreMaker;
  InstallSchematicGraphWindows();
  TCResultGraphsLink* link = GetResultGraphsLink();
  ASSERT_NE(link, nullptr);
  TCVelmoranthDoc* doc = SavedSchematic();
  GiveRuns(*doc, {1, 3});
  EXPECT_TRUE(link->ShowResultGraphs(*doc, {}));
  const std::string layout = doc->Data().m_graphPath;
  // The link's result is only tested for truth, so the window is fetched from the schematic's
  // list. The cast gives null both for a missing entry and for another kind of document.
  TCOutputWaveformDoc* graphs = dynamic_cast<TCOutputWaveformDoc*>(doc->WindowsList().FindDocument(layout));
  ASSERT_NE(graphs, nullptr);
  EXPECT_EQ(PlotTypesOf(*graphs), (std::vector<int32_t>{1, 3}));
  link->PrepareGraphsForRun(*doc);
  // Preparing for a run keeps the window, because the runs still hold the two analyses given
  // above.
  EXPECT_EQ(doc->WindowsList().FindDocument(layout), graphs);
  // Graph defaults always: the window goes without writing, the file too.
  WriteFileBytes(layout, "old layout");
  link->DiscardGraphLayout(*doc);
  EXPECT_TRUE(waveformTemplate.Documents().empty());
  EXPECT_FALSE(std::filesystem::exists(layout));
}

}  // namespace
}  // namespace vel::testing
