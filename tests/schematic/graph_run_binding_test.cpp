// Graphs and the runs they show: plots added or replaced in place, graphs
// bound to a run, their trace choice, cursor positions and size carried
// into the run, labels refreshed, the view reset, the live update while a
// run marches, and the commands and read-out over the signal under the
// mouse. A double stands in for the waveform code and records what the
// page asks of it.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/program_options_view.h"
#include "libraries/velmoranth_data_base.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/cursor_readout.h"
#include "schematic/graph_waveform_hooks.h"
#include "schematic/page_drawing.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/support/plot_types.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::testing::kAc;
using vel::testing::kCalculator;
using vel::testing::kTransient;

// The hook methods are const, so what they record sits in mutable members. Each graph is recorded
// by its address or by label 3, which holds the graph's name such as "W1".
class WaveformDouble : public vel::GraphWaveformHooks {
 public:
  // Each ask is recorded before the answer is decided, so a call that finds no signal still
  // counts. On success the cursor gets fixed values that tests look for further on: the name goes
  // into a probe, the numbers into the status text and the mark's position.
  bool UpdateFloatingCursors(TCSchematicObject& graph, vel::Point point,
                             TCFloatingCursorData& cursor, bool select) const override {
    cursorAsks.push_back({&graph, point, select});
    // With answers off the caller's cursor is left exactly as it came in, the way a graph with no
    // signal under the mouse behaves here.
    if (!answers) return false;
    cursor.readoutLabel = "Mag. of";
    cursor.signalText = "v(out)";
    cursor.signal = nullptr;
    // Run 2 need not exist in the test's runs; it is a marker that shows up again as value1 of the
    // colour probe.
    cursor.runIndex = 2;
    cursor.x1 = 0.002;
    cursor.y1 = 1.25;
    // The snap kind picks which of the two distances below applies: 1 uses xDifference, 0 uses
    // yDifference.
    cursor.snapKind = snapByX ? 1 : 0;
    // The two distances differ on purpose for the mark test: a mark moved along the wrong axis
    // would be off by 4 instead of 3, or the other way round.
    cursor.yDifference = 3;
    cursor.xDifference = 4;
    return true;
  }
  void ClearGraphSignals(TCSchematicObject&) const override {}
  // Names are collected per graph, in call order, so a test can compare the whole list for "W1" at
  // once.
  bool SelectGraphSignal(TCSchematicObject& graph, const TCTestPointData& probe) const override {
    selected[graph.GetLabelText(3)].push_back(probe.firstName);
    return true;
  }
  bool SetGraphSignalColour(TCSchematicObject& graph, const TCTestPointData& probe) const override {
    coloured.push_back({graph.GetLabelText(3), probe});
    return true;
  }
  void AttachGraphRuns(TCSchematicObject& graph, TCWaveformDataRuns* runs,
                       std::vector<TCSignal>* signalList, int32_t first,
                       int32_t last) const override {
    attached.push_back({&graph, runs, signalList, first, last});
  }
  void BuildGraphTraces(TCSchematicObject&, bool) const override { ++traces; }
  void BuildGraphLabels(TCSchematicObject&) const override { ++labels; }
  // Answers true as a resize that worked; tests compare the count before and after a command to
  // see that a rescale was asked for.
  bool ResizeGraph(TCSchematicObject&, vel::OptionalXWindow) const override {
    ++resizes;
    return true;
  }
  // Keeps the graph's name with the point, so the order of the entries also shows the order in
  // which the page drew its graphs.
  bool DrawGraph(TCSchematicObject& graph, vel::DrawContext*, int32_t point, double) const override {
    marched.push_back({graph.GetLabelText(3), point});
    return true;
  }

  struct CursorAsk {
    TCSchematicObject* graph;
    vel::Point point;
    bool select;
  };
  struct Attach {
    TCSchematicObject* graph;
    TCWaveformDataRuns* runs;
    std::vector<TCSignal>* signalList;
    int32_t first, last;
  };
  struct Colour {
    std::string graph;
    TCTestPointData probe;
  };
  // Tests switch this off to play a mouse position with no signal under it, and back on within the
  // same test.
  bool answers = true;
  bool snapByX = false;
  mutable std::vector<CursorAsk> cursorAsks;
  mutable std::map<std::string, std::vector<std::string>> selected;
  mutable std::vector<Colour> coloured;
  mutable std::vector<Attach> attached;
  mutable std::vector<std::pair<std::string, int32_t>> marched;
  mutable int traces = 0;
  mutable int labels = 0;
  mutable int resizes = 0;
};

class ReadoutDouble : public vel::CursorReadout {
 public:
  // Stores a copy, so a test can still look at an earlier read-out after the page has changed or
  // dropped its cursor.
  void UpdateCursorReadout(const TCFloatingCursorData& cursor) override { shown.push_back(cursor); }
  std::vector<TCFloatingCursorData> shown;
};

// Googletest builds a new fixture for each test, so page, runs and recorded calls start empty. The
// waveform hooks and the read-out are process-wide, which is why SetUp installs the doubles and
// TearDown puts the earlier ones back.
class GraphRunBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    // Grid placement is turned off because tests compare exact positions, such as a graph that
    // must stay at (120, 80).
    settings.draw.placeOnGrid = 0;
    vel::SetGraphicSettings(settings);
    view_.clip = vel::Rect(0, 0, 800, 600);
    view_.Show(page_);
    // Installing returns the hooks that were in place; they are kept because TearDown has to hand
    // them back.
    previousHooks_ = vel::InstallGraphWaveformHooks(&waveforms_);
    previousReadout_ = vel::InstallCursorReadout(&readout_);
  }
  void TearDown() override {
    // This must happen before the members are destroyed: waveforms_ and readout_ are declared
    // after page_ and so go first, and the page must not reach them through the global hooks while
    // it is torn down.
    vel::InstallGraphWaveformHooks(previousHooks_);
    vel::InstallCursorReadout(previousReadout_);
    page_.SetRunData(nullptr);
  }
  // One run (or `count`) with a record of `plotType` holding the x axis
  // and signals "a" and "b", each with values.
  void MakeRuns(int plotType, int count = 1) {
    runs_.SetRunCount(count);
    for (int i = 0; i < count; ++i) {
      TCOutputWaveformData& run = *runs_.GetRun(i);
      run.LinkRecordsToRuns(&runs_);
      TCOutputWaveformDataRecord& record = run.Records.at(size_t(plotType));
      // The plot type is both the index into Records and the value in the header, so the two have
      // to agree for a graph to find its record.
      record.Header.PlotType = plotType;
      record.Header.GraphHint = "Mon Dec 14 2026";
      record.Header.PlotName = "Transient Analysis";
      // The order matters: in a new record "time" lands at index 0, "a" at 1 and "b" at 2, and
      // tests use these numbers as SignalIndex, SignalA and SignalB.
      for (const char* name : {"time", "a", "b"}) {
        TCSignal signal;
        signal.Name = name;
        signal.Values.values = {0.0, 1.0};
        record.Signals.push_back(signal);
      }
      record.BindHeader();
    }
    // The page holds the address of runs_, not a copy, so a test may go on editing signals and
    // headers after this call and the page sees the changes.
    page_.SetRunData(&runs_);
  }
  // Returns a reference into the run itself, used both to prepare a header and to check what the
  // page wrote there. The record must exist, since at() throws for a plot type beyond the list.
  TCOutputWaveformDataHeader& RunHeader(int run, int plotType) {
    return runs_.GetRun(run)->Records.at(size_t(plotType)).Header;
  }
  std::vector<TCSignal>& RunSignals(int run, int plotType) {
    return runs_.GetRun(run)->Records.at(size_t(plotType)).Signals;
  }
  // Title, date and plot name all derive from the title but differ: "AC" gives "AC", "AC date" and
  // "AC plot". A label check therefore shows both which plot and which field the text came from.
  static TCOutputWaveformDataHeader Plot(int plotType, const std::string& title) {
    TCOutputWaveformDataHeader header;
    header.PlotType = plotType;
    header.GraphTitle = title;
    header.GraphHint = title + " date";
    header.PlotName = title + " plot";
    return header;
  }
  // A graph added through the plot command, with the page's active name.
  TCSchematicObject& AddGraph(int plotType, const std::string& title) {
    TCOutputWaveformDataHeader header = Plot(plotType, title);
    EXPECT_TRUE(page_.AddOrUpdateGraph(&header));
    // The graph is looked up by the active name because the command replaces a graph of that name
    // if there is one. A reference from an earlier call with the same name is then out of date.
    TCSchematicObject* graph = page_.FindGraphByName(page_.GetActiveGraphName());
    // The fatal ASSERT macros work only in functions returning void, so this helper uses EXPECT.
    EXPECT_NE(graph, nullptr);
    return *graph;
  }
  TCSchematicObject& Object(size_t index) { return page_.GetObjectAt(index); }
  // The graph shows signal "a" on its magnitude axis: what a size needs
  // before it reaches the runs.
  static void ShowTrace(TCSchematicObject& graph) {
    TCDisplayedSignals entry;
    entry.SignalIndex = 1;
    // Zero puts the signal on the magnitude axis; a signal that is not shown there holds -1, as
    // the trace tests check.
    entry.MagnitudeDisplay = 0;
    graph.record.waveformHeader->DisplayedSignals = {entry};
  }
  // A view point inside the graph's plot area.
  vel::Point InsideGraph(const TCSchematicObject& graph) const {
    // The middle of the screen rectangle is used, so the point stays inside the graph whatever
    // size the built-in entry gave it.
    const vel::Rect r = graph.screenRect;
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  // Members are built from top to bottom and destroyed in reverse. The scoped settings and
  // built-in entries therefore exist before the page and outlast it; keep them above page_.
  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings graphics_;
  vel::testing::ScopedRecordingScreen screen_;
  vel::testing::ScopedBuiltinFixture builtins_;
  vel::testing::ScopedPageDrawSettings drawSettings_;
  vel::testing::RecordingPageView view_;
  // Declared before page_ so that it outlives the page that points at it.
  TCWaveformDataRuns runs_;
  TCSchematicManager page_;
  WaveformDouble waveforms_;
  ReadoutDouble readout_;
  const vel::GraphWaveformHooks* previousHooks_ = nullptr;
  vel::CursorReadout* previousReadout_ = nullptr;
};

TEST_F(GraphRunBindingTest, ANewPlotAddsTheActiveGraph) {
  TCOutputWaveformDataHeader header = Plot(kTransient, "Transient");
  // A plot is refused without a window, and further down without a header; neither refusal may
  // leave a half-made object on the page.
  view_.hasWindow = false;
  EXPECT_FALSE(page_.AddOrUpdateGraph(&header));
  view_.hasWindow = true;
  EXPECT_FALSE(page_.AddOrUpdateGraph(nullptr));
  EXPECT_EQ(page_.GetObjectCount(), 0u);

  MakeRuns(kTransient);
  const TCSchematicObjectData& entry = GetVelmoranthDataBase().BuiltinEntryAt(2);
  // The entry is a reference into the shared database, and the plot command can write to it, so
  // the sizes are copied out before the command runs.
  const int16_t entryWidth = entry.width;
  const int16_t entryHeight = entry.height;
  // A zoom other than 1 makes the division visible: an entry 300 wide would become 300 / 0.5 = 600
  // page units, which is 300 again on screen.
  page_.SetZoom(0.5f);
  ASSERT_TRUE(page_.AddOrUpdateGraph(&header));
  ASSERT_EQ(page_.GetObjectCount(), 1u);
  TCSchematicObject& graph = Object(0);
  EXPECT_EQ(graph.GetKind(), 2);
  EXPECT_EQ(graph.GetLabelText(0), "Transient");
  EXPECT_EQ(graph.GetLabelText(1), "Transient date");
  EXPECT_EQ(graph.GetLabelText(2), "Transient plot");
  EXPECT_EQ(graph.GetLabelText(3), "W1") << "named with the active-graph name";
  EXPECT_EQ(graph.GetLabelText(4), "Active");
  EXPECT_EQ(header.RunsLink, &runs_) << "the given header points at the page's runs";
  ASSERT_TRUE(graph.record.waveformHeader);
  EXPECT_EQ(graph.record.waveformHeader->PlotType, kTransient);
  EXPECT_EQ(graph.record.waveformHeader->GraphTitle, "Transient");
  EXPECT_EQ(graph.record.width, int16_t(entryWidth / 0.5f))
      << "the first object of a page keeps its size on screen";
  EXPECT_EQ(graph.record.height, int16_t(entryHeight / 0.5f));
  // Adding the graph also makes it the current object, without a separate selection by the caller.
  EXPECT_EQ(page_.GetCurrentObject(), &graph);
}

TEST_F(GraphRunBindingTest, NewGraphSizeAndPlaceFollowTheSettings) {
  const TCSchematicObjectData& entry = GetVelmoranthDataBase().BuiltinEntryAt(2);
  const int16_t entryWidth = entry.width;
  const int32_t entryY = entry.secondPoint.y;
  // The zoom is again 0.5, so a width equal to the entry's proves that no division took place.
  page_.SetZoom(0.5f);
  {
    // The option is off only inside this block; the scoped view ends with it, before the second
    // graph is added.
    ProgramOptionsView options;
    options.autoDisplayGraphs = false;
    ScopedProgramOptionsView scoped(options);
    TCSchematicObject& graph = AddGraph(kTransient, "T");
    EXPECT_EQ(graph.record.width, entryWidth) << "without the option the entry's size";
  }
  // A new active name is what makes the next plot add a graph; under "W1" it would replace the
  // first one.
  page_.SetActiveGraphName("W2");
  vel::PageDrawSettings draw = vel::GetPageDrawSettings();
  draw.drawWaveformBorder = 0;
  vel::SetPageDrawSettings(draw);
  TCSchematicObject& second = AddGraph(kAc, "AC");
  EXPECT_EQ(second.GetLabelText(3), "W2");
  EXPECT_EQ(second.record.width, GetVelmoranthDataBase().BuiltinEntryAt(2).width)
      << "a page with objects: no division by the zoom";
  // The entry's y was read before either graph was added, so the 32 is measured from the untouched
  // value.
  EXPECT_EQ(second.record.secondPoint.y, entryY - 32) << "no waveform border: raised";
  // Adding "W2" also had to relabel "W1", since the active mark moves from one graph to the other.
  EXPECT_EQ(Object(0).GetLabelText(4), "Inactive");
  EXPECT_EQ(second.GetLabelText(4), "Active");
}

// The active graph is replaced in place: same list position, screen place
// and size; its header and its date and plot-name labels come from the
// new plot, its title stays. A calculator graph keeps its own settings.
TEST_F(GraphRunBindingTest, APlotForAnExistingGraphReplacesItInPlace) {
  page_.SetZoom(0.5f);
  AddGraph(kTransient, "Transient");
  TCSchematicObject& filler = AddGraph(kTransient, "ignored");  // same name: replaced again
  (void)filler;
  ASSERT_EQ(page_.GetObjectCount(), 1u);
  // The resistor comes after the graph, so a graph removed and added at the end would leave the
  // resistor at index 0 and fail the kind check.
  page_.AddObjectCopy(vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1"));
  // Drawing without a context still gives the object its screen position, which the replacement
  // has to take over.
  Object(0).DrawWithParts(nullptr, 120, 80, false);
  // The size is set to values of its own, so a new object falling back to the entry's size would
  // be noticed.
  Object(0).record.width = 500;
  Object(0).record.height = 250;
  const TCSchematicObject* before = &Object(0);
  const int16_t entryWidth = GetVelmoranthDataBase().BuiltinEntryAt(2).width;

  TCOutputWaveformDataHeader ac = Plot(kAc, "AC");
  ASSERT_TRUE(page_.AddOrUpdateGraph(&ac));
  ASSERT_EQ(page_.GetObjectCount(), 2u);
  // Fetched again by index, because the replacement put a new object in this place.
  TCSchematicObject& graph = Object(0);
  EXPECT_EQ(graph.GetKind(), 2) << "still first in the list";
  EXPECT_EQ(graph.GetScreenPosition(), vel::Point(120, 80));
  EXPECT_EQ(graph.record.width, 500);
  EXPECT_EQ(graph.record.height, 250);
  EXPECT_EQ(graph.record.waveformHeader->PlotType, kAc);
  // Three plots have been given by now, titled "Transient", "ignored" and "AC"; the label still
  // shows the first.
  EXPECT_EQ(graph.GetLabelText(0), "Transient") << "the title label stays";
  EXPECT_EQ(graph.GetLabelText(1), "AC date");
  EXPECT_EQ(graph.GetLabelText(2), "AC plot");
  EXPECT_EQ(graph.GetLabelText(4), "Active");
  EXPECT_EQ(page_.GetActiveGraphName(), "W1");
  // The graph's 500 is stored as it is. Multiplied by the zoom of 0.5 it would be 250, and later
  // graphs made from the entry would start at the wrong size.
  EXPECT_EQ(GetVelmoranthDataBase().BuiltinEntryAt(2).width, 500)
      << "the built-in graph takes the size in page units, not " << int(500 * 0.5f)
      << " (was " << entryWidth << ")";
  (void)before;

  graph.record.waveformHeader->PlotType = kCalculator;
  // Two displayed signals tell the kept header from the one in the new plot, whose list is empty.
  graph.record.waveformHeader->DisplayedSignals.resize(2);
  TCOutputWaveformDataHeader other = Plot(kTransient, "T2");
  ASSERT_TRUE(page_.AddOrUpdateGraph(&other));
  const TCOutputWaveformDataHeader& kept = *Object(0).record.waveformHeader;
  EXPECT_EQ(kept.PlotType, kCalculator) << "a calculator graph keeps its settings";
  EXPECT_EQ(kept.DisplayedSignals.size(), 2u);
  EXPECT_EQ(Object(0).GetLabelText(2), "T2 plot") << "but shows the new plot's name";
}

TEST_F(GraphRunBindingTest, AttachingRunsBindsGraphsAndSelectsTestPoints) {
  TCSchematicObject& graph = AddGraph(kTransient, "T");
  TCOutputWaveformData* run = nullptr;
  EXPECT_FALSE(page_.AttachRunsToGraphs(run, {})) << "no run";
  MakeRuns(kTransient);
  run = runs_.GetRun(0);
  // The run itself is valid here; the refusal has to come from the page having no runs.
  page_.SetRunData(nullptr);
  EXPECT_FALSE(page_.AttachRunsToGraphs(run, {})) << "the page has no runs";
  page_.SetRunData(&runs_);
  view_.hasWindow = false;
  EXPECT_FALSE(page_.AttachRunsToGraphs(run, {}));
  view_.hasWindow = true;

  // The graph shows "b" on the magnitude axis in dB: the run follows.
  graph.record.waveformHeader->DisplayedSignals = {[] {
    TCDisplayedSignals entry;
    // Index 2 is "b", so the run must end with "b" on the magnitude axis and "a" off it, not with
    // the reverse.
    entry.SignalIndex = 2;
    entry.DisplayKind = 1;
    entry.MagnitudeDisplay = 1;
    return entry;
  }()};
  TCTestPointData probe;
  probe.firstName = "v(in)";
  ASSERT_TRUE(page_.AttachRunsToGraphs(run, {probe}));
  // The graph is looked up by name again, so the checks hold whether or not binding put a new
  // object in its place.
  TCSchematicObject& bound = *page_.FindGraphByName("W1");
  // Pointers are compared, not contents: the graph must read the run's own signal list, so that
  // values written later show up in it.
  EXPECT_EQ(bound.record.waveformHeader->Signals, &RunSignals(0, kTransient));
  EXPECT_EQ(bound.record.waveformHeader->RunsLink, &runs_);
  EXPECT_EQ(bound.GetLabelText(1), "Mon Dec 14 2026") << "the run's axis titles";
  EXPECT_EQ(bound.GetLabelText(2), "Transient Analysis");
  EXPECT_EQ(RunSignals(0, kTransient)[2].MagnitudeDisplay, 1);
  EXPECT_EQ(RunSignals(0, kTransient)[1].MagnitudeDisplay, -1);
  EXPECT_EQ(waveforms_.selected["W1"], (std::vector<std::string>{"v(in)"}));
  EXPECT_GT(waveforms_.traces, 0) << "rebuilt from its record";
}

// A graph of the calculator plot shows the rows' results once runs are
// bound: the calculator is evaluated before the graphs take their records.
// Runs too short to hold a calculator plot still bind the other graphs.
TEST_F(GraphRunBindingTest, ACalculatorGraphShowsTheRowsResult) {
  TCSchematicObject& graph = AddGraph(kCalculator, "C");
  TCDisplayedSignals shown;
  shown.SignalIndex = 1;
  shown.MagnitudeDisplay = 0;
  graph.record.waveformHeader->DisplayedSignals = {shown};
  // Only the transient record is filled; what the calculator record holds later has to come from
  // evaluating the row.
  MakeRuns(kTransient);
  RunSignals(0, kTransient)[1].Values.values = {1.0, 2.0};
  RunSignals(0, kTransient)[2].Values.values = {10.0, 20.0};
  TCMathFunctionData& row = runs_.MathFunctions[0];
  row.CalculatorEnabled = 1;
  // SignalA and SignalB are indexes into the record of this plot type, so 1 and 2 mean "a" and "b"
  // of the transient run.
  row.SourcePlotType = kTransient;
  row.OperatorCode = 3;  // a * b
  row.SignalA = 1;
  row.SignalB = 2;
  row.MagnitudeDisplay = 0;

  ASSERT_TRUE(page_.AttachRunsToGraphs(runs_.GetRun(0), {}));
  const TCOutputWaveformDataHeader& header = *page_.FindGraphByName("W1")->record.waveformHeader;
  ASSERT_EQ(header.Signals, &RunSignals(0, kCalculator));
  // The first row's result sits at index 1, because index 0 holds the x axis taken from the source
  // plot. Point by point, 1 * 10 = 10 and 2 * 20 = 40.
  const TCSignal& result = (*header.Signals)[1];
  EXPECT_EQ(result.Values.values, (std::vector<double>{10.0, 40.0}));
  EXPECT_EQ(result.MagnitudeLabel, "a*b");
  EXPECT_EQ(result.MagnitudeDisplay, 0);
  EXPECT_EQ((*header.Signals)[0].Name, "time");

  page_.SetActiveGraph(-1);
  // With a name of its own the transient graph joins the calculator graph, which stays on the page
  // and now has no record to bind to.
  page_.SetActiveGraphName("W2");
  TCSchematicObject& transient = AddGraph(kTransient, "T");
  // Resizing to kCalculator keeps the indexes below it, so the calculator record is the first one
  // gone while the transient one remains.
  runs_.GetRun(0)->Records.resize(kCalculator);
  EXPECT_TRUE(page_.AttachRunsToGraphs(runs_.GetRun(0), {})) << "no calculator record: no crash";
  EXPECT_EQ(transient.record.waveformHeader->Signals, &RunSignals(0, kTransient));
}

TEST_F(GraphRunBindingTest, TheTraceChoiceGoesToARunOnlyWhenThereIsOne) {
  TCSchematicObject& graph = AddGraph(kTransient, "T");
  TCDisplayedSignals entry;
  entry.SignalIndex = 1;
  entry.MagnitudeDisplay = 0;
  graph.record.waveformHeader->DisplayedSignals = {entry};
  MakeRuns(kTransient, 2);
  // With several runs one graph's choice must not overwrite them, so the signal keeps its -1.
  page_.ApplyGraphSignalsToRun(graph);
  EXPECT_EQ(RunSignals(0, kTransient)[1].MagnitudeDisplay, -1) << "two runs: each keeps its own";
  MakeRuns(kTransient, 1);
  page_.ApplyGraphSignalsToRun(graph);
  EXPECT_EQ(RunSignals(0, kTransient)[1].MagnitudeDisplay, 0);
}

// The size goes into the runs once per graph in a row; a graph that left
// the page is forgotten, so a later graph is never mistaken for it.
TEST_F(GraphRunBindingTest, GraphSizeGoesToTheRunsOncePerGraph) {
  TCSchematicObject& graph = AddGraph(kTransient, "T");
  graph.record.width = 400;
  graph.record.height = 300;
  // The second position is negative in both directions, which shows that positions are carried
  // over as they are and not clamped to the graph.
  graph.record.waveformHeader->FloatingCursorPositions = {vel::Point(10, 20), vel::Point(-70, -10)};
  ShowTrace(graph);
  MakeRuns(kTransient, 2);
  page_.StoreGraphSizeInRuns(graph);
  EXPECT_EQ(page_.GetLastSizedGraph(), nullptr) << "two runs: nothing";

  MakeRuns(kTransient, 1);
  page_.StoreGraphSizeInRuns(graph);
  EXPECT_EQ(page_.GetLastSizedGraph(), &graph);
  EXPECT_EQ(RunHeader(0, kTransient).FloatingCursorPositions[1], vel::Point(-70, -10));
  EXPECT_EQ(RunHeader(0, kTransient).XPixelsPerDivision, 40) << "400 wide in 10 divisions";

  // Changing the graph after the first store makes a second store visible: had it run, the run
  // would hold (99, 99).
  graph.record.waveformHeader->FloatingCursorPositions[1] = vel::Point(99, 99);
  page_.StoreGraphSizeInRuns(graph);
  EXPECT_EQ(RunHeader(0, kTransient).FloatingCursorPositions[1], vel::Point(-70, -10))
      << "the same graph again: nothing";

  page_.SelectObjectAt(0, false);
  page_.DeleteSelection(false);
  EXPECT_EQ(page_.GetObjectCount(), 0u);
  // A remembered address would be a trap: a later graph could be allocated at the same place, look
  // like the last sized one and never store its size.
  EXPECT_EQ(page_.GetLastSizedGraph(), nullptr) << "forgotten with the graph";
}

// A plot replacing the graph in place leaves a new object: the old one is
// no longer the last sized graph, and the new one's size reaches the runs.
TEST_F(GraphRunBindingTest, AGraphReplacedInPlaceIsNoLongerTheLastSized) {
  MakeRuns(kTransient);
  TCSchematicObject& first = AddGraph(kTransient, "T");
  first.record.width = 400;
  first.record.height = 300;
  ShowTrace(first);
  page_.StoreGraphSizeInRuns(first);
  ASSERT_EQ(page_.GetLastSizedGraph(), &first);

  TCSchematicObject& fresh = AddGraph(kTransient, "T again");
  ASSERT_EQ(page_.GetObjectCount(), 1u) << "replaced, not added";
  EXPECT_EQ(page_.GetLastSizedGraph(), nullptr) << "forgotten with the replaced object";
  // Cleared so that the 40 checked below must come from the new graph's store and not from the
  // first one.
  RunHeader(0, kTransient).XPixelsPerDivision = 0;
  // The replacement took its header from the new plot, which shows no signals, so the trace has to
  // be set again before the size can reach the run.
  ShowTrace(fresh);
  page_.StoreGraphSizeInRuns(fresh);
  EXPECT_EQ(page_.GetLastSizedGraph(), &fresh);
  EXPECT_EQ(RunHeader(0, kTransient).XPixelsPerDivision, 40) << "the kept 400 in 10 divisions";
}

TEST_F(GraphRunBindingTest, LabelsRedrawAndAutoScale) {
  TCSchematicObject& graph = AddGraph(kTransient, "T");
  // Adding the graph may already have built labels, so the count starts again from zero here.
  waveforms_.labels = 0;
  page_.RefreshGraphLabels(graph);
  EXPECT_EQ(waveforms_.labels, 0) << "no runs: nothing";
  MakeRuns(kTransient, 2);
  page_.RefreshGraphLabels(graph);
  EXPECT_EQ(waveforms_.labels, 1);

  TCOutputWaveformDataHeader& header = *graph.record.waveformHeader;
  // The graph was added while the page had no runs, so its link to them is set by hand; the
  // scaling commands below have to reach both run headers.
  header.RunsLink = &runs_;
  for (TCOutputWaveformDataHeader* h : {&header, &RunHeader(0, kTransient), &RunHeader(1, kTransient)}) {
    h->XManualScale = 1;
    h->MagnitudeManualScale = 1;
    h->PhaseManualScale = 1;
  }
  // A rectangle that is not null, so that its clearing by the automatic scale can be seen.
  header.PlotRect = vel::Rect(1, 2, 3, 4);
  const int resizes = waveforms_.resizes;
  page_.RedrawActiveGraph();
  EXPECT_EQ(waveforms_.resizes, resizes + 1) << "rescaled";
  EXPECT_EQ(header.XManualScale, 1) << "a redraw keeps the view";

  page_.AutoScaleActiveGraph();
  EXPECT_EQ(waveforms_.resizes, resizes + 2);
  EXPECT_TRUE(header.PlotRect.IsRectNull());
  for (const TCOutputWaveformDataHeader* h :
       {&header, &RunHeader(0, kTransient), &RunHeader(1, kTransient)}) {
    // The three flags were set to 1, so the sum falls from 3 to 0 only if each axis was reset.
    EXPECT_EQ(h->XManualScale + h->MagnitudeManualScale + h->PhaseManualScale, 0)
        << "every axis automatic in the graph and every run";
  }
  EXPECT_FALSE(page_.IsHoverMarkShown());
}

TEST_F(GraphRunBindingTest, MarchingRunsBindAndDrawEveryGraph) {
  AddGraph(kTransient, "T");
  page_.SetActiveGraphName("W2");
  // The second graph shows another plot type than the signal list given below, yet it is attached
  // and drawn too.
  AddGraph(kAc, "AC");
  MakeRuns(kTransient);
  std::vector<TCSignal>& signalList = RunSignals(0, kTransient);
  page_.UpdateGraphData(&runs_, &signalList, 0, 0);
  ASSERT_EQ(waveforms_.attached.size(), 2u);
  EXPECT_EQ(waveforms_.attached[1].runs, &runs_);
  EXPECT_EQ(waveforms_.attached[1].signalList, &signalList);
  // One call passes the same point to both graphs, in the order of the page's list.
  page_.AdvanceMarchingGraphs(17);
  EXPECT_EQ(waveforms_.marched,
            (std::vector<std::pair<std::string, int32_t>>{{"W1", 17}, {"W2", 17}}));
}

// The commands over the signal under the mouse: its colour in every graph,
// the hovered graph's mouse value, and the floating cursor moved by a click.
TEST_F(GraphRunBindingTest, CommandsOnTheSignalUnderTheMouse) {
  MakeRuns(kTransient);
  TCSchematicObject& graph = AddGraph(kTransient, "T");
  graph.record.waveformHeader->RunsLink = &runs_;
  const vel::Point inside = InsideGraph(graph);

  // The hover is worked out inside the command from the given point; no mouse move has to come
  // first.
  page_.SetSignalColourAtHover(inside.x, inside.y, 0x00FF00);
  ASSERT_EQ(page_.GetHoveredObject(), &graph);
  ASSERT_EQ(waveforms_.coloured.size(), 1u);
  const TCTestPointData& probe = waveforms_.coloured[0].probe;
  EXPECT_EQ(probe.firstName, "v(out)");
  // The probe is filled from the cursor answer, signal name and run index, with the colour added;
  // the graph that receives it can find the signal by these.
  EXPECT_EQ(probe.value1, 2) << "the run of the picked signal";
  EXPECT_EQ(probe.value2, 0x00FF00);
  EXPECT_EQ(probe.value5, 1);
  EXPECT_EQ(probe.value6, -1);

  waveforms_.answers = false;
  page_.SetSignalColourAtHover(inside.x, inside.y, 0x0000FF);
  EXPECT_EQ(waveforms_.coloured.size(), 1u) << "no signal there: no colour";

  // The double still answers that no signal is there: this value needs only a graph under the
  // mouse, unlike the colour.
  page_.SetGraphOptionAtHover(inside.x, inside.y, 0x123456);
  EXPECT_EQ(graph.record.waveformHeader->MouseValue, 0x123456);
  // The value is written to the run's header as well as the graph's.
  EXPECT_EQ(RunHeader(0, kTransient).MouseValue, 0x123456);
  // This point lies outside the view, so nothing is hovered and the value 7 must go nowhere.
  page_.SetGraphOptionAtHover(-500, -500, 7);
  EXPECT_EQ(graph.record.waveformHeader->MouseValue, 0x123456) << "nothing hovered";

  const int labels = waveforms_.labels;
  // The labels are rebuilt only after the cursor has found a signal, so a failed ask leaves the
  // count as it was.
  page_.MoveFloatingCursorTo(graph, 5, 6);
  EXPECT_EQ(waveforms_.labels, labels) << "no signal there";
  waveforms_.answers = true;
  page_.MoveFloatingCursorTo(graph, 5, 6);
  EXPECT_EQ(waveforms_.labels, labels + 1);
  EXPECT_TRUE(waveforms_.cursorAsks.back().select) << "a click picks the signal";
}

// The read-out over a graph: the run learns the graph's size, the read-out
// grid shows the cursor, and the axis labels follow a cursor that moved
// onto another signal.
TEST_F(GraphRunBindingTest, ReadoutStoresTheSizeAndFollowsTheCursor) {
  MakeRuns(kTransient);
  TCSchematicObject& graph = AddGraph(kTransient, "T");
  TCOutputWaveformDataHeader& header = *graph.record.waveformHeader;
  header.Signals = runs_.GetRun(0)->Records.at(size_t(kTransient)).Header.Signals;
  // Both axis signals are set to what the graph's state already holds, so the first read-out sees
  // no change and has no reason to rebuild the labels.
  header.MagnitudeAxisSignal = graph.graphState[0];
  header.PhaseAxisSignal = graph.graphState[1];
  const int labels = waveforms_.labels;

  EXPECT_TRUE(page_.UpdateGraphReadout(graph, 10, 10));
  // The text comes from the double's cursor: its label and signal name, then x 0.002 written with
  // a prefix as 2m and y 1.25 as it is.
  EXPECT_EQ(TCSchematicManager::GetStatusText(), "Mag. of v(out): X=2m, Y=1.25");
  EXPECT_EQ(page_.GetLastSizedGraph(), &graph);
  ASSERT_FALSE(readout_.shown.empty());
  EXPECT_EQ(readout_.shown.back().signalText, "v(out)");
  EXPECT_EQ(waveforms_.labels, labels) << "same axis signals: labels stay";

  // The double does not touch the axis signals, so the move onto another signal is played by
  // changing the header here.
  header.MagnitudeAxisSignal = 2;
  EXPECT_TRUE(page_.UpdateGraphReadout(graph, 10, 10));
  EXPECT_EQ(waveforms_.labels, labels + 1) << "another signal: the labels follow";
  vel::PageDrawSettings draw = vel::GetPageDrawSettings();
  draw.graphLabelsFollowCursor = 0;
  vel::SetPageDrawSettings(draw);
  EXPECT_TRUE(page_.UpdateGraphReadout(graph, 10, 10));
  EXPECT_EQ(waveforms_.labels, labels + 1) << "unless the setting is off";

  waveforms_.answers = false;
  EXPECT_FALSE(page_.UpdateGraphReadout(graph, 10, 10));
  // A failed ask still sends a cursor to the read-out, with a placeholder text, so the grid does
  // not go on showing the last signal.
  EXPECT_EQ(readout_.shown.back().readoutLabel, "Signal: ");
  EXPECT_EQ(readout_.shown.back().signalText, "None Selected");
}

// With a transient run the hover over a part shows its two powers in the
// read-out grid.
TEST_F(GraphRunBindingTest, APartsPowersGoToTheReadoutGrid) {
  MakeRuns(kTransient);
  const int32_t r =
      page_.AddObjectCopy(vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1"));
  ASSERT_GE(r, 0);
  TCSchematicObject& part = Object(size_t(r));
  TCSchematicManager::SetLabelText(part, 3, "R1");
  // The third and fourth values, 0.5 and 0.25, are the ones expected as y1 and y2; they differ, so
  // a swap would fail.
  part.record.extension.Values = {1, 1, 0.5f, 0.25f, 0, 0, 0};
  TCHitTestResult hit;
  hit.hitPart = TCGraphicObject::kComponentSymbol;
  page_.BuildStatusText(part, hit, false);
  ASSERT_EQ(readout_.shown.size(), 1u);
  EXPECT_EQ(readout_.shown[0].readoutLabel, "R1");
  EXPECT_EQ(readout_.shown[0].signalText, ": Y1=DC Power : Y2=Transient Power");
  EXPECT_DOUBLE_EQ(readout_.shown[0].y1, 0.5);
  EXPECT_DOUBLE_EQ(readout_.shown[0].y2, 0.25);

  // The part and the hit stay the same, so the missing run alone has to hold back a second
  // read-out.
  page_.SetRunData(nullptr);
  page_.BuildStatusText(part, hit, false);
  EXPECT_EQ(readout_.shown.size(), 1u) << "no transient run: no power read-out";
}

// Without the waveform code a graph's members do nothing and answer false.
TEST_F(GraphRunBindingTest, GraphMembersWithoutTheWaveformCode) {
  TCSchematicObject& graph = AddGraph(kTransient, "T");
  // With no hooks installed each member has to check for them before calling; the ones without a
  // result only need to return.
  vel::InstallGraphWaveformHooks(nullptr);
  TCFloatingCursorData cursor;
  TCTestPointData probe;
  EXPECT_FALSE(graph.UpdateFloatingCursors(cursor, 1, 1, true));
  EXPECT_FALSE(graph.SelectGraphSignal(probe));
  EXPECT_FALSE(graph.SetGraphSignalColour(probe));
  EXPECT_FALSE(graph.ResizeGraph());
  EXPECT_FALSE(graph.DrawGraph(nullptr, 0));
  graph.ClearGraphSignals();
  graph.BuildGraphLabels();
  graph.BuildGraphTraces(false);
  graph.SetGraphRect(vel::Rect(0, 0, 10, 10));
  graph.AttachGraphRuns(nullptr, nullptr, -1, -1);
  EXPECT_FALSE(page_.UpdateGraphReadout(graph, 1, 1));
  // The double goes back in, so the fixture ends in the state SetUp left and TearDown can restore
  // the earlier hooks as usual.
  vel::InstallGraphWaveformHooks(&waveforms_);
}

}  // namespace

namespace {

// A page whose cursor marks the test can see.
class MarkedPage : public TCSchematicManager {
 public:
  using TCSchematicManager::cursorMarks_;
};

// The active cursor mark stands on the trace point the cursor snapped to:
// the mouse point less the snap distance along the snapping axis, in view
// coordinates taken to the page as the mouse handlers take them; with no
// signal there it stands under the mouse.
TEST_F(GraphRunBindingTest, TheCursorMarkStandsOnTheSnappedPoint) {
  // A local page gives the test access to the marks; the view is moved over to it for the length
  // of the test.
  MarkedPage page;
  view_.Show(page);
  // An origin away from zero makes the step from view to page coordinates visible, as it is
  // subtracted from the point.
  page.SetViewportOrigin({100, 50});
  // The slot for the active mark is filled by hand, so there is an object whose position can be
  // read.
  page.cursorMarks_[page.GetActiveCursorMark()] = std::make_unique<TCSchematicObject>();
  const TCSchematicObject& mark = *page.cursorMarks_[page.GetActiveCursorMark()];
  TCSchematicObject graph;
  graph.objectKind = 2;

  EXPECT_TRUE(page.UpdateGraphReadout(graph, 10, 20));  // snapped by y, 3 pixels off
  // Snapped by y, the mouse point (10, 20) becomes (10, 17); less the origin (100, 50) that is
  // (-90, -33).
  EXPECT_EQ(mark.GetScreenPosition(), vel::Point(-90, -33));
  waveforms_.snapByX = true;  // snapped by x, 4 pixels off
  EXPECT_TRUE(page.UpdateGraphReadout(graph, 10, 20));
  // Now x gives way instead: 10 - 4 - 100 = -94, while y stays at 20 - 50 = -30.
  EXPECT_EQ(mark.GetScreenPosition(), vel::Point(-94, -30));
  waveforms_.answers = false;
  EXPECT_FALSE(page.UpdateGraphReadout(graph, 30, 40));
  // Without a signal no snap distance is taken off: (30, 40) less (100, 50) is (-70, -10).
  EXPECT_EQ(mark.GetScreenPosition(), vel::Point(-70, -10));
  // The local page ends with this test, so the view is turned back to the fixture's page before
  // that.
  view_.Show(page_);
}

}  // namespace
