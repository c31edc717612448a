// The signals pane on the results of a real run: the names of the shown
// plot in record order under the run's name, and clicks that put names on
// the graphs of the active waveform window's views of that plot only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/graph_file_link.h"
#include "document/marching_display_link.h"
#include "document/result_graphs_link.h"
#include "results/reader/read_all_runs.h"
#include "schematic/cursor_readout.h"
#include "tests/support/ngspice_batch.h"
#include "tests/waveform_document/waveform_document_fixture.h"
#include "waveforms/document/schematic_graph_windows.h"
#include "waveforms/document/signals_list_link.h"
#include "waveforms/document/signals_tree_view.h"
#include "waveforms/document/waveform_view_focus.h"

namespace vel::testing {
namespace {

constexpr const char* kPaneDeck =
    "* rc ladder\n"
    "V1 in 0 DC 0 AC 1 PULSE(0 1 0 1n 1n 1 2)\n"
    "R1 in mid 1k\n"
    "C1 mid 0 1u\n"
    "R2 mid out 1k\n"
    "C2 out 0 1u\n"
    ".ac dec 10 10 100k\n"
    ".tran 20u 5m\n"
    ".end\n";

// The list control kept in memory: its column, items and selected rows.
class MemorySignalsList final : public TCSignalsListControl {
 public:
  void DeleteAll() override {
    items.clear();
    column.clear();
    selected.clear();
  }
  void InsertColumn(std::string_view title, int width) override {
    column = title;
    columnWidth = width;
  }
  void InsertItem(std::string_view text) override { items.emplace_back(text); }
  std::vector<std::string> SelectedTexts() const override {
    std::vector<std::string> texts;
    for (size_t row : selected) texts.push_back(items.at(row));
    return texts;
  }
  std::string column;
  int columnWidth = 0;
  std::vector<std::string> items;
  std::vector<size_t> selected;
};

// The hub as the program installs it, its pane kept in memory.
class PaneHub final : public TCSignalsListLink {
 public:
  explicit PaneHub(TCSignalsTreeDoc& doc) : doc_(doc) { previous_ = InstallSignalsListLink(this); }
  ~PaneHub() override { InstallSignalsListLink(previous_); }
  void FillSignalsList(TCWaveformDataRuns* runs, int plotType) override {
    ++fills;
    doc_.FillSignalList(runs, plotType);
  }
  void FollowSignalsList(TCWaveformDataRuns* runs, int plotType) override { doc_.FollowSignalList(runs, plotType); }
  int fills = 0;

 private:
  TCSignalsTreeDoc& doc_;
  TCSignalsListLink* previous_ = nullptr;
};

class SignalsPaneTest : public WaveformDocumentTest {
 protected:
  SignalsPaneTest() : view(list, [this] { return activeWindow; }), hub(pane) { pane.SetView(&view); }

  // The record's names in order.
  static std::vector<std::string> NamesOf(const TCOutputWaveformDataRecord& record) {
    std::vector<std::string> names;
    for (const TCSignal& signal : record.Signals) names.push_back(signal.Name);
    return names;
  }
  static std::vector<int32_t> DisplayOf(const TCOutputWaveformDataRecord& record) {
    std::vector<int32_t> shown;
    for (const TCSignal& signal : record.Signals) shown.push_back(signal.MagnitudeDisplay);
    return shown;
  }

  MemorySignalsList list;
  TCOutputWaveformDoc* activeWindow = nullptr;
  TCSignalsTreeView view;
  TCSignalsTreeDoc pane;
  PaneHub hub;
};

TEST_F(SignalsPaneTest, ARealRunIsListedAndClicksReachTheViewsOfItsPlotOnly) {
  if (!NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_TRUE(doc->DoSave(folder.File("ladder.qvs")));
  WriteFileBytes(folder.File("ladder.cir"), kPaneDeck);
  const NgspiceRun ran =
      RunNgspiceOnFile(folder, "ladder.cir", folder.File("ladder.log"), doc->Data().m_outputPath);
  ASSERT_TRUE(ran.ran) << ReadFileBytes(folder.File("ladder.log"));
  ASSERT_TRUE(ReadAllRuns(doc->Data().m_runs, doc->Data().m_outputPath, 1, TCWaveformOwnerLink(doc), nullptr,
                          nullptr, 0));
  TCOutputWaveformData& run = *doc->Data().m_runs.GetRun(0);
  run.RunName = "Nominal";

  // Showing the results fills the pane with the first plot of the run.
  TCOutputWaveformDoc* graphs = ShowResultGraphs(*doc, {});
  ASSERT_NE(graphs, nullptr);
  EXPECT_EQ(hub.fills, 1);
  ASSERT_EQ(PlotTypesOf(*graphs), (std::vector<int32_t>{1, 3}));

  // A transient view taking the focus lists the transient names in record
  // order under the run's name.
  TCOutputWaveformViewPort* transientView = graphs->GetViews()[1];
  OnWaveformViewFocus(*graphs, transientView->GetPlotType());
  EXPECT_EQ(hub.fills, 2);
  EXPECT_EQ(view.GetPlotType(), 3);
  EXPECT_EQ(list.column, "Nominal");
  EXPECT_EQ(list.columnWidth, 1024);
  const TCOutputWaveformDataRecord& transient = run.Records[3];
  ASSERT_GE(transient.Signals.size(), 4u);
  EXPECT_EQ(list.items, NamesOf(transient));

  // Three names picked while a schematic window is active: nothing moves.
  // Every transient signal is hidden first, so a wrong send would show.
  for (TCSignal& signal : run.Records[3].Signals) signal.MagnitudeDisplay = -1;
  const std::vector<int32_t> acBefore = DisplayOf(run.Records[1]);
  list.selected = {1, 2, 3};
  view.OnClick();
  for (const TCSignal& signal : transient.Signals) EXPECT_EQ(signal.MagnitudeDisplay, -1) << signal.Name;
  EXPECT_EQ(DisplayOf(run.Records[1]), acBefore);

  // With the waveform window active they reach the transient view only.
  for (TCSignal& signal : run.Records[3].Signals) signal.MagnitudeDisplay = -1;
  activeWindow = graphs;
  view.OnClick();
  for (size_t s = 0; s < transient.Signals.size(); ++s) {
    const bool picked = s >= 1 && s <= 3;
    EXPECT_EQ(transient.Signals[s].MagnitudeDisplay != -1, picked) << transient.Signals[s].Name;
  }
  EXPECT_EQ(DisplayOf(run.Records[1]), acBefore);

  // No selection: nothing is sent.
  for (TCSignal& signal : run.Records[3].Signals) signal.MagnitudeDisplay = -1;
  list.selected.clear();
  view.OnClick();
  for (const TCSignal& signal : transient.Signals) EXPECT_EQ(signal.MagnitudeDisplay, -1);
}

TEST_F(SignalsPaneTest, FillingsWithoutThePlotKeepTheItemsButTakeTheRuns) {
  TCVelmoranthDoc* doc = NewDocument();
  GiveRuns(*doc, {0, 3});
  TCWaveformDataRuns& runs = doc->Data().m_runs;
  // -1: the first record type of the first run.
  pane.FillSignalList(&runs, -1);
  EXPECT_EQ(view.GetPlotType(), 0);
  EXPECT_EQ(list.items, (std::vector<std::string>{"frequency", "out"}));

  // A plot type beyond the run's records: the items stay, the runs are new.
  TCWaveformDataRuns other;
  other.SetRunCount(1);
  other.GetRun(0)->Records.resize(4);
  pane.FillSignalList(&other, 9);
  EXPECT_EQ(list.items, (std::vector<std::string>{"frequency", "out"}));
  EXPECT_EQ(view.GetRuns(), &other);
  EXPECT_EQ(view.GetPlotType(), 9);

  // Runs without a run, or none: nothing changes.
  TCWaveformDataRuns empty;
  pane.FillSignalList(&empty, 3);
  pane.FillSignalList(nullptr, 3);
  EXPECT_EQ(view.GetRuns(), &other);
}

// The netlister ties an unconnected input to ground through a net of its
// own ("_GMIN_NET0", lower case once the engine has read it), and a branch
// current the engine writes both as the branch and as the device's current
// reads twice as "v1[i]": the pane offers what the user drew, once each.
TEST_F(SignalsPaneTest, NetlisterNetsAreLeftOutAndEachNameIsListedOnce) {
  TCVelmoranthDoc* doc = NewDocument();
  GiveRuns(*doc, {3});
  std::vector<TCSignal>& signals = doc->Data().m_runs.GetRun(0)->Records[3].Signals;
  signals.resize(2);  // time, out
  for (const char* name : {"_gmin_net0", "v1[i]", "v1[i]", "_GMIN_NET12", "r1[i]", "my_gmin_net0", "_gmin_net",
                           "_gmin_net3x", "out"}) {
    signals.emplace_back();
    signals.back().Name = name;
  }
  pane.FillSignalList(&doc->Data().m_runs, 3);
  EXPECT_EQ(list.items, (std::vector<std::string>{"time", "out", "v1[i]", "r1[i]", "my_gmin_net0", "_gmin_net",
                                                   "_gmin_net3x"}));
}

// Whichever document window is active, the pane lists its schematic's
// results: a waveform window's at the plot it looks at, a schematic's at
// the plot the pane showed of it, or its first; nothing for a schematic
// without results or no window at all.
TEST_F(SignalsPaneTest, ThePaneFollowsTheActiveDocument) {
  TCVelmoranthDoc* first = NewDocument();
  GiveRuns(*first, {1, 3});
  TCVelmoranthDoc* second = NewDocument();
  GiveRuns(*second, {0});
  second->Data().m_runs.GetRun(0)->Records[0].Signals[1].Name = "in";
  TCVelmoranthDoc* none = NewDocument();

  FollowActiveDocument(first, nullptr);
  EXPECT_EQ(view.GetRuns(), &first->Data().m_runs);
  EXPECT_EQ(view.GetPlotType(), 1) << "the first plot of the run";
  pane.FillSignalList(&first->Data().m_runs, 3);  // a transient view took the focus
  FollowActiveDocument(second, nullptr);
  EXPECT_EQ(view.GetRuns(), &second->Data().m_runs);
  EXPECT_EQ(list.items, (std::vector<std::string>{"frequency", "in"}));
  FollowActiveDocument(none, nullptr);
  EXPECT_TRUE(list.items.empty());
  EXPECT_EQ(view.GetRuns(), nullptr) << "clicks act on nothing";

  // The first schematic's graph window, looking at its transient.
  TCOutputWaveformDoc* graphs = NewGraphDoc(first);
  ASSERT_NE(graphs, nullptr);
  graphs->SetFocusedPlotType(3);
  FollowActiveDocument(nullptr, graphs);
  EXPECT_EQ(view.GetRuns(), &first->Data().m_runs);
  EXPECT_EQ(view.GetPlotType(), 3);
  EXPECT_EQ(list.items, (std::vector<std::string>{"time", "out"}));
  // Back on its schematic: the same runs, the same plot.
  FollowActiveDocument(first, nullptr);
  EXPECT_EQ(view.GetPlotType(), 3);
  FollowActiveDocument(nullptr, nullptr);
  EXPECT_TRUE(list.items.empty());

  // Runs that go while listed are no longer acted on.
  {
    TCWaveformDataRuns gone;
    gone.SetRunCount(1);
    gone.GetRun(0)->Records.resize(4);
    pane.FillSignalList(&gone, 3);
    ASSERT_EQ(view.GetRuns(), &gone);
  }
  EXPECT_EQ(view.GetRuns(), nullptr);
}

// While the engine still writes a marching run, the run's names reach the
// pane once its header is read, through the link the graph windows install.
TEST_F(SignalsPaneTest, AMarchingRunsNamesAreListedOnceItsHeaderIsRead) {
  // The links go back as they were, for the later tests of this program.
  struct RestoreLinks {
    TCMarchingDisplayLink* marching = GetMarchingDisplayLink();
    TCResultGraphsLink* graphs = GetResultGraphsLink();
    TCGraphFileMaker* maker = GetGraphFileMaker();
    ~RestoreLinks() {
      InstallMarchingDisplayLink(marching);
      InstallResultGraphsLink(graphs);
      InstallGraphFileMaker(maker);
    }
  } restore;
  InstallSchematicGraphWindows();
  TCVelmoranthDoc* doc = NewDocument();
  GiveRuns(*doc, {3});
  ASSERT_NE(GetMarchingDisplayLink(), nullptr);
  GetMarchingDisplayLink()->MarchingSignalsKnown(*doc, 3);
  EXPECT_EQ(hub.fills, 1);
  EXPECT_EQ(view.GetRuns(), &doc->Data().m_runs);
  EXPECT_EQ(list.items, (std::vector<std::string>{"time", "out"}));
}


// A read-out that counts its resets.
class CountingReadout final : public CursorReadout {
 public:
  CountingReadout() : previous_(InstallCursorReadout(this)) {}
  ~CountingReadout() override { InstallCursorReadout(previous_); }
  CountingReadout(const CountingReadout&) = delete;
  CountingReadout& operator=(const CountingReadout&) = delete;
  void UpdateCursorReadout(const TCFloatingCursorData&) override { ++updates; }
  void ResetCursorReadout() override { ++resets; }
  int updates = 0;
  int resets = 0;

 private:
  CursorReadout* previous_;
};

// The graph window brought to the front (by its tab, without taking the
// focus) is the one listed, whichever view last had the focus; a run that
// ends without results empties the pane and the cursor read-out, and
// leaves the runs no values to list or probe.
TEST_F(SignalsPaneTest, ThePaneListsTheWindowInFrontAndNothingOfARunThatFailed) {
  CountingReadout readout;
  TCVelmoranthDoc* doc = NewDocument();
  GiveRuns(*doc, {1, 3});
  TCOutputWaveformDoc* graphs = NewGraphDoc(doc);
  ASSERT_NE(graphs, nullptr);
  struct Front {
    int32_t plotType;
    std::vector<std::string> listed;
  };
  const Front fronts[] = {{1, {"frequency", "out"}}, {3, {"time", "out"}}, {1, {"frequency", "out"}}};
  // The transient view had the focus last.
  graphs->SetFocusedPlotType(3);
  for (const Front& front : fronts) {
    SCOPED_TRACE(front.plotType);
    const int resetsBefore = readout.resets;
    FollowActiveDocument(nullptr, graphs, front.plotType);
    EXPECT_EQ(view.GetRuns(), &doc->Data().m_runs);
    EXPECT_EQ(view.GetPlotType(), front.plotType);
    EXPECT_EQ(list.items, front.listed);
    EXPECT_EQ(readout.resets, resetsBefore + 1) << "the read-out of the window before is gone";
  }

  // The run's read found nothing: its records are emptied and the graph
  // windows told.
  struct RestoreLinks {
    TCResultGraphsLink* graphs = GetResultGraphsLink();
    ~RestoreLinks() { InstallResultGraphsLink(graphs); }
  } restore;
  InstallSchematicGraphWindows();
  TCOutputWaveformData& run = *doc->Data().m_runs.GetRun(0);
  run.ClearAllRecords();
  const int resetsBefore = readout.resets;
  ASSERT_NE(GetResultGraphsLink(), nullptr);
  GetResultGraphsLink()->ShowFailedRun(*doc);
  EXPECT_TRUE(list.items.empty()) << "nothing of the run before";
  EXPECT_EQ(view.GetRuns(), nullptr) << "clicks act on nothing";
  EXPECT_EQ(readout.resets, resetsBefore + 1);
  EXPECT_FALSE(run.HasAnalysisRecord()) << "no plot left to probe";
  // A graph window of the failed run brought to the front, or one of its
  // views given the focus, lists nothing of the run before either,
  // whichever plot it shows.
  for (const int32_t plotType : {1, 3, -1}) {
    SCOPED_TRACE(plotType);
    FollowActiveDocument(nullptr, graphs, plotType);
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(view.GetRuns(), nullptr);
    if (plotType < 0) continue;
    OnWaveformViewFocus(*graphs, plotType);
    EXPECT_TRUE(list.items.empty()) << "a view given the focus";
  }
}

}  // namespace
}  // namespace vel::testing
