// Graphs and probes on a page: the signal names probes give in both naming
// styles, probing into graphs (noise graphs left out, Probe Mode replacing
// or adding), the signals list's choice, filter values and graph fitting.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "builtin/components/builtin_definitions.h"
#include "foundation/program_options_view.h"
#include "libraries/velmoranth_data_base.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/graph_waveform_hooks.h"
#include "schematic/records/component_label_services.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::testing::kResistorEntry;
using vel::testing::PlacedRecord;

// Records what the page asks of the graphs.
class GraphsDouble : public vel::GraphWaveformHooks {
 public:
  // Answers false and leaves the cursor data untouched; the tests here look only at which signals
  // the graphs are given.
  bool UpdateFloatingCursors(TCSchematicObject&, vel::Point, TCFloatingCursorData&,
                             bool) const override {
    return false;
  }
  // The list is kept under the graph's name, label 3. Clearing a graph not seen before creates an
  // empty entry, so a probe that replaces signals shows up as a cleared list with one new name.
  void ClearGraphSignals(TCSchematicObject& graph) const override {
    shown[graph.GetLabelText(3)].clear();
  }
  // Notes the first name, or the second with "2:" in front when the first is empty, so a test can
  // tell which name the probe filled: secondName "r1[i]" is kept as "2:r1[i]".
  bool SelectGraphSignal(TCSchematicObject& graph, const TCTestPointData& probe) const override {
    shown[graph.GetLabelText(3)].push_back(probe.firstName.empty() ? "2:" + probe.secondName
                                                                   : probe.firstName);
    return true;
  }
  // Mutable because the hook methods are const. Graphs that share a name would share a list, so
  // each test names its graphs differently.
  mutable std::map<std::string, std::vector<std::string>> shown;
};

class GraphProbesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    vel::SetGraphicSettings(settings);
    view_.clip = vel::Rect(0, 0, 800, 600);
    view_.Show(page_);
    // Gives the same three quantity names for whatever record is asked about: index 0 is "i", 1 is
    // "-i" and 2 is "p". The bracketed parts of the names expected below come from this list.
    SetDeviceQuantityNamesFunction(
        [](const TCSchematicObjectData&, std::vector<std::string>& names) {
          names = {"i", "-i", "p"};
          return true;
        });
    previous_ = vel::InstallGraphWaveformHooks(&graphs_);
  }
  // The hooks point to graphs_, a member of this fixture, so they are taken out before it is
  // destroyed.
  void TearDown() override {
    vel::InstallGraphWaveformHooks(previous_);
    SetDeviceQuantityNamesFunction(nullptr);
  }
  // Adds a copy of the resistor entry and returns its index on the page. Drawing it on no surface
  // is what puts it at the given point, so that its pin rectangles and screen rectangle can be
  // clicked afterwards.
  int32_t Resistor(const char* designator, vel::Point at) {
    const int32_t index = page_.AddObjectCopy(PlacedRecord(kResistorEntry, designator));
    EXPECT_GE(index, 0);
    Object(index).DrawWithParts(nullptr, at.x, at.y, false);
    TCSchematicManager::SetLabelText(Object(index), 3, designator);
    return index;
  }
  // Builds a bare graph, sets the kind on both the object and its record, and appends it, so its
  // index is the last one. The title goes into the waveform header; the page tells noise graphs by
  // it, not by the name in label 3.
  int32_t Graph(const std::string& name, const std::string& title, const char* state = "Active") {
    auto graph = std::make_unique<TCSchematicObject>();
    graph->objectKind = 2;
    graph->record.objectKind = 2;
    // Five labels are needed for indexes 3 (name) and 4 (state) to exist.
    graph->record.SetLabelCount(5);
    graph->record.LabelAt(3).text = name;
    graph->record.LabelAt(4).text = state;
    graph->record.width = 400;
    graph->record.height = 300;
    graph->record.waveformHeader = std::make_unique<TCOutputWaveformDataHeader>();
    graph->record.waveformHeader->GraphTitle = title;
    page_.AppendObject(std::move(graph));
    return int32_t(page_.GetObjectCount() - 1);
  }
  TCSchematicObject& Object(int32_t index) { return page_.GetObjectAt(size_t(index)); }
  // The midpoint of the pin's screen rectangle, a point sure to hit that pin. It is valid only
  // once the object has been drawn in place.
  vel::Point PinCentre(int32_t index, size_t pin) {
    const vel::Rect r = Object(index).GetPinRect(pin);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  // The scoped helpers and the view come before page_, so they are destroyed after it; graphs_
  // comes later and is destroyed first, which is why TearDown must take it out.
  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings graphics_;
  vel::testing::ScopedRecordingScreen screen_;
  vel::testing::ScopedBuiltinFixture builtins_;
  vel::testing::ScopedPageDrawSettings drawSettings_;
  vel::testing::RecordingPageView view_;
  TCSchematicManager page_;
  GraphsDouble graphs_;
  const vel::GraphWaveformHooks* previous_ = nullptr;
};

TEST_F(GraphProbesTest, SignalNamesInBothNamingStyles) {
  const int32_t r = Resistor("R1", {200, 200});
  TCWaveformDataRuns runs;
  runs.SetRunCount(1);
  TCHitTestResult pin;
  pin.hitPart = TCGraphicObject::kPin;
  // Pin index 1 picks the second quantity name, "-i".
  pin.pinIndex = 1;
  EXPECT_EQ(page_.ProbeSignalName(Object(r), pin), "R1[-i]") << "no runs: no run name";
  page_.SetRunData(&runs);
  page_.SetCurrentRunName("Run2");
  struct Case {
    bool flat;
    uint8_t model;
    const char* name;
  };
  // The nested style puts the run name first and the flat style puts it after the designator. A
  // subcircuit or schematic model also gets the pin's name before the quantity, a plain SPICE
  // model does not.
  const Case cases[] = {
      {false, TCSchematicObjectData::kSpiceModel, "Run2:R1[-i]"},
      {true, TCSchematicObjectData::kSpiceModel, "R1:Run2[-i]"},
      {false, TCSchematicObjectData::kSubcircuitModel, "Run2:R1:Pin1[-i]"},
      {true, TCSchematicObjectData::kSchematicModel, "R1:Run2:Pin1[-i]"},
  };
  for (const Case& c : cases) {
    ProgramOptionsView options;
    options.flatNetlist = c.flat;
    ScopedProgramOptionsView scoped(options);
    Object(r).record.modelKind = c.model;
    EXPECT_EQ(page_.ProbeSignalName(Object(r), pin), c.name);
  }
  // The last row left a schematic model on the resistor; the checks below use the same object.
  Object(r).record.modelKind = TCSchematicObjectData::kSpiceModel;

  TCSchematicObject* wire = page_.AddWire(nullptr, 0, 400, 100, 400);
  ASSERT_NE(wire, nullptr);
  TCSchematicManager::SetLabelText(*wire, 3, "OUT");
  TCHitTestResult onWire;
  onWire.hitPart = TCGraphicObject::kLineOrWire;
  for (const bool flat : {false, true}) {
    ProgramOptionsView options;
    options.flatNetlist = flat;
    ScopedProgramOptionsView scoped(options);
    // A wire is probed by its label 3 alone, with no quantity in brackets, and the run name
    // changes sides as it does for parts.
    EXPECT_EQ(page_.ProbeSignalName(*wire, onWire), flat ? "OUT:Run2" : "Run2:OUT");
  }
  TCHitTestResult label;
  label.hitPart = TCGraphicObject::kComponentLabel;
  EXPECT_EQ(page_.ProbeSignalName(Object(r), label), "") << "labels probe nothing";
  pin.pinIndex = 5;
  EXPECT_EQ(page_.ProbeSignalName(Object(r), pin), "") << "beyond the quantity names";
}

// A click on a part's body probes the quantity its device type's row of
// the quantity table counts to (a resistor's power); a row that points at
// the first quantity probes nothing, and without a device type the hit's
// own index is taken.
TEST_F(GraphProbesTest, ABodyProbesTheQuantityOfItsDeviceType) {
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  // The library is shared by the whole program, so its table and counts are copied here. The
  // destructor of Restore puts them back even when an ASSERT leaves the test early.
  const auto savedTable = library.deviceQuantityTable;
  const auto savedCounts = library.deviceQuantityCounts;
  struct Restore {
    TCVelmoranthDataBase& library;
    const decltype(savedTable)& table;
    const decltype(savedCounts)& counts;
    ~Restore() {
      library.deviceQuantityTable = table;
      library.deviceQuantityCounts = counts;
    }
  } restore{library, savedTable, savedCounts};
  vel::builtin::BuildDeviceQuantityTable(library);

  const int32_t r = Resistor("R1", {200, 200});
  Graph("W1", "Transient");
  // The device type is looked up from this model type; clearing it further down gives the case
  // without a type.
  Object(r).record.model.identity.modelType = "r";
  const int type = library.DeviceTypeIndexOf(Object(r).record);
  ASSERT_GT(type, 0);
  ASSERT_EQ(library.DeviceQuantityCount(type), 3);
  TCHitTestResult body;
  body.hitPart = TCGraphicObject::kComponentSymbol;
  // The count for this type is 3, so the body takes the last quantity, index 3 - 1 = 2, which is
  // "p".
  EXPECT_EQ(page_.ProbeSignalName(Object(r), body), "R1[p]");

  const vel::Rect box = Object(r).screenRect;
  const vel::Point centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  EXPECT_EQ(page_.ProbeNet(0x20 | 0x40, centre.x, centre.y), 9);
  // ProbeNet stores the name in lower case, while ProbeSignalName keeps "R1" as written.
  EXPECT_EQ(page_.Probe().firstName, "r1[p]");
  // value5 is 1 when the probe took a name and 0 when it took nothing; the return value is 9 in
  // both cases.
  EXPECT_EQ(page_.Probe().value5, 1);
  EXPECT_EQ(graphs_.shown["W1"], (std::vector<std::string>{"r1[p]"}));

  // With a count of 1 the row points at index 1 - 1 = 0, which a body does not probe.
  library.deviceQuantityCounts.at(size_t(type)) = 1;
  EXPECT_EQ(page_.ProbeSignalName(Object(r), body), "") << "index 0 is not probed";
  EXPECT_EQ(page_.ProbeNet(0x20 | 0x40, centre.x, centre.y), 9);
  EXPECT_EQ(page_.Probe().value5, 0) << "nothing taken, whatever the default probe holds";
  // Still the one name from the first click: the second click added nothing.
  EXPECT_EQ(graphs_.shown["W1"].size(), 1u);

  Object(r).record.model.identity.modelType.clear();
  body.pinIndex = 1;
  EXPECT_EQ(page_.ProbeSignalName(Object(r), body), "R1[-i]") << "no type: the hit's index";
  // Index 0 is refused for a body even when it comes from the hit itself, whereas a click on pin 0
  // does probe "i".
  body.pinIndex = 0;
  EXPECT_EQ(page_.ProbeSignalName(Object(r), body), "");
}

// Every probe starts from the program's default test point.
TEST_F(GraphProbesTest, ProbesStartFromTheDefaultTestPoint) {
  const TCTestPointData saved = TCSchematicManager::DefaultProbe();
  EXPECT_EQ(saved.value1, 5) << "a new settings record's test point";
  EXPECT_EQ(saved.value6, 1);
  // Both fields get values other than the usual 5 and 1, so finding 2 and 7 in the probe shows
  // they came from the default.
  TCTestPointData custom = saved;
  custom.value1 = 2;
  custom.value6 = 7;
  TCSchematicManager::SetDefaultProbe(custom);
  const int32_t r = Resistor("R1", {200, 200});
  const vel::Point at = PinCentre(r, 0);
  EXPECT_EQ(page_.ProbeNet(0x20 | 0x40, at.x, at.y), 9);
  EXPECT_EQ(page_.Probe().value1, 2);
  EXPECT_EQ(page_.Probe().value6, 7);
  EXPECT_EQ(page_.Probe().value5, 1);
  // The default probe is static and would carry over into later tests. Only EXPECT is used after
  // the change, so this line is reached even when a check fails.
  TCSchematicManager::SetDefaultProbe(saved);
}

TEST_F(GraphProbesTest, ProbingIntoGraphs) {
  const int32_t r = Resistor("R1", {200, 200});
  Graph("W1", "Transient");
  // The word "Noise" in the title is what keeps probes out of this graph.
  Graph("W2", "Output Noise Density");
  const vel::Point at = PinCentre(r, 0);

  // The point lies inside the 800 by 600 view but away from the resistor.
  EXPECT_EQ(page_.ProbeNet(0x20, 700, 590), 9);
  EXPECT_EQ(page_.Probe().value5, 0) << "empty space probes nothing";

  EXPECT_EQ(page_.ProbeNet(0x20 | 0x40, at.x, at.y), 9);
  EXPECT_EQ(page_.Probe().firstName, "r1[i]") << "lower-cased";
  EXPECT_EQ(page_.Probe().value5, 1);
  EXPECT_EQ(graphs_.shown["W1"], (std::vector<std::string>{"r1[i]"}));
  EXPECT_TRUE(graphs_.shown["W2"].empty()) << "noise graphs take no probes";

  page_.ProbeNet(0x04, at.x, at.y);
  EXPECT_EQ(page_.Probe().secondName, "r1[i]") << "Shift fills the second name";
  EXPECT_EQ(page_.Probe().firstName, "");
  // The Shift probe was added behind the first one, so W1 now holds two entries.
  EXPECT_EQ(graphs_.shown["W1"].back(), "2:r1[i]");

  vel::PageDrawSettings settings = vel::GetPageDrawSettings();
  // In this mode a plain click clears the graph before it selects. The two entries collected so
  // far shrink to one, and value7 tells the two kinds of click apart: 1 for replacing, 0 for
  // adding.
  settings.probeMode = 1;
  vel::SetPageDrawSettings(settings);
  page_.ProbeNet(0, at.x, at.y);
  EXPECT_EQ(graphs_.shown["W1"], (std::vector<std::string>{"r1[i]"})) << "a plain click replaces";
  EXPECT_EQ(page_.Probe().value7, 1);
  page_.ProbeNet(0x20 | 0x40, at.x, at.y);
  EXPECT_EQ(graphs_.shown["W1"].size(), 2u) << "Alt adds";
  EXPECT_EQ(page_.Probe().value7, 0);

  // A point outside the view still returns 9; only a missing window makes the call return 0.
  EXPECT_EQ(page_.ProbeNet(0, -100, -100), 9);
  view_.hasWindow = false;
  EXPECT_EQ(page_.ProbeNet(0, at.x, at.y), 0) << "no window";
  view_.hasWindow = true;
}

TEST_F(GraphProbesTest, SignalsListChoiceStopsAfterTheFirstNoiseGraph) {
  Graph("W1", "Transient");
  Graph("W2", "noise");
  Graph("W3", "AC", "Inactive");
  // Seeded so that a clear or a new signal on W3 would be noticed.
  graphs_.shown["W3"] = {"kept"};
  // Each graph reached is cleared and given the whole list. Unlike ProbeNet, this walk fills the
  // noise graph as well and only then ends.
  page_.ShowSignalsOnGraphs({"a", "b"});
  EXPECT_EQ(graphs_.shown["W1"], (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(graphs_.shown["W2"], (std::vector<std::string>{"a", "b"})) << "the noise graph too";
  EXPECT_EQ(graphs_.shown["W3"], (std::vector<std::string>{"kept"}))
      << "the walk stopped, and inactive graphs keep their signals";
  // The page started empty, so the third graph appended has index 2.
  EXPECT_EQ(page_.FindGraphByName("W3"), &Object(2));
  EXPECT_EQ(page_.IndexOfGraphNamed("w3"), -1) << "graph names are case-sensitive";
}

TEST_F(GraphProbesTest, ActiveGraph) {
  const int32_t r = Resistor("R1", {200, 200});
  const int32_t w1 = Graph("W1", "Transient");
  const int32_t w2 = Graph("W2", "AC", "Inactive");
  // Making one graph active also makes the others inactive and records the new name.
  EXPECT_TRUE(page_.SetActiveGraph(w2));
  EXPECT_EQ(Object(w1).GetLabelText(4), "Inactive");
  EXPECT_EQ(Object(w2).GetLabelText(4), "Active");
  EXPECT_EQ(page_.GetActiveGraphName(), "W2");
  // The index of a part is accepted and returns true, though no graph is active afterwards, so the
  // remembered name can belong to an inactive graph.
  EXPECT_TRUE(page_.SetActiveGraph(r));
  EXPECT_EQ(Object(w2).GetLabelText(4), "Inactive") << "not a graph: every graph inactive";
  EXPECT_EQ(page_.GetActiveGraphName(), "W2") << "and the name stays";
  view_.hasWindow = false;
  // Without a window the call is refused, even for a valid graph.
  EXPECT_FALSE(page_.SetActiveGraph(w1));
  view_.hasWindow = true;
}

TEST_F(GraphProbesTest, AttachingARunBindsGraphsMarkersAndLabels) {
  TCWaveformDataRuns runs;
  runs.SetRunCount(1);
  TCOutputWaveformData& run = *runs.GetRun(0);
  run.LinkRecordsToRuns(&runs);
  // Records are placed by plot type: slot 1 carries plot type 1 and slot 13 carries plot type 13.
  // A graph is bound by the plot type in its own header.
  TCOutputWaveformDataRecord& ac = run.Records.at(1);
  ac.Header.PlotType = 1;
  TCOutputWaveformDataRecord& op = run.Records.at(13);
  op.Header.PlotType = 13;
  TCSignal out;
  out.Name = "out";
  // A single value is enough for the wire's label, which shows it as "1.5v".
  out.Values.values = {1.5};
  op.Signals.push_back(out);
  op.BindHeader();
  page_.SetRunData(&runs);

  const int32_t g = Graph("W1", "AC");
  Object(g).record.waveformHeader->PlotType = 1;
  const int32_t unbound = Graph("W2", "Sweep");
  // Plot type 0 has no data in this run, so this graph must stay without signals after the run is
  // attached.
  Object(unbound).record.waveformHeader->PlotType = 0;
  TCSchematicObject* wire = page_.AddWire(nullptr, 0, 400, 100, 400);
  ASSERT_NE(wire, nullptr);
  TCSchematicManager::SetLabelText(*wire, 3, "out");
  auto marker = std::make_unique<TCSchematicObject>();
  marker->objectKind = 16;
  marker->record.objectKind = 16;
  marker->record.pins.resize(1);
  // The parts are sized before the pin record is assigned to the pin object, so the assignment
  // passes them on.
  marker->record.pins[0].parts.resize(TCSchematicPinData::kComponentPartCount);
  marker->pinObjects.resize(1);
  marker->pinObjects[0].pinRecord = marker->record.pins[0];
  page_.AppendObject(std::move(marker));
  // Slot 4 of the pin holds the node name that attaching shows on the graphs. The text is set
  // through the page because the marker pointer was moved from by AppendObject.
  TCSchematicManager::SetPinSlotText(Object(int32_t(page_.GetObjectCount() - 1)), 0, 4, "out");

  EXPECT_TRUE(page_.AttachRunToGraphsAndLabels(run));
  EXPECT_EQ(Object(g).record.waveformHeader->Signals, &ac.Signals);
  EXPECT_EQ(Object(g).record.waveformHeader->RunsLink, &runs);
  EXPECT_EQ(Object(unbound).record.waveformHeader->Signals, nullptr) << "the run has no sweep";
  EXPECT_EQ(graphs_.shown["W1"], (std::vector<std::string>{"out"})) << "the marker's node";
  EXPECT_EQ(wire->GetLabelText(2), "1.5v");
  // The runs are local to this test and the page is a fixture member that outlives them, so the
  // link is cut here.
  page_.SetRunData(nullptr);
}

TEST_F(GraphProbesTest, FilterValues) {
  const int32_t r1 = Resistor("R1", {200, 200});
  const int32_t c1 = Resistor("C1", {200, 300});
  // Seven values, of which indexes 2 and 3 (0.5 and 0.25) are the powers that applying a value
  // resets to 0; the others must come through unchanged.
  Object(r1).record.extension.Values = {1, 0, 0.5f, 0.25f, 2, 0, 0};
  // A list that is too short is filled up to seven entries: the 1 stays, index 1 becomes 1 and the
  // rest 0.
  Object(c1).record.extension.Values = {1};
  EXPECT_FALSE(page_.ApplyFilterValues({}));
  // Designators match whatever their case, "r1" finding R1. The numbers turn into short label
  // texts: 1500 becomes "1.5K" and 2.2e-9 becomes "2.2n".
  EXPECT_TRUE(page_.ApplyFilterValues({{"r1", 1500.0}, {"C1", 2.2e-9}}));
  EXPECT_EQ(Object(r1).GetLabelText(2), "1.5K");
  EXPECT_EQ(Object(c1).GetLabelText(2), "2.2n");
  EXPECT_EQ(Object(r1).record.extension.Values, (std::vector<float>{1, 0, 0, 0, 2, 0, 0}))
      << "powers cleared; include flags and the designer switch kept";
  EXPECT_EQ(Object(c1).record.extension.Values, (std::vector<float>{1, 1, 0, 0, 0, 0, 0}));
  // R9 is not on the page, so the result is false, yet the pair after it is still applied.
  EXPECT_FALSE(page_.ApplyFilterValues({{"R9", 1.0}, {"R1", 10.0}}));
  EXPECT_EQ(Object(r1).GetLabelText(2), "10") << "a missing name skips only its pair";
}

TEST_F(GraphProbesTest, FittingAGraph) {
  const int32_t g = Graph("W1", "Transient");
  page_.SetZoom(0.5f);
  // With no graph passed, the page resizes its own, here the only one. The screen size is divided
  // by the zoom: 300 / 0.5 = 600 and 200 / 0.5 = 400.
  page_.ResizeGraphToRect(nullptr, vel::Rect(0, 0, 300, 200));
  EXPECT_EQ(Object(g).record.width, 600);
  EXPECT_EQ(Object(g).record.height, 400);
  // A width of 1 acts as a marker: any later call that really resized the graph would overwrite
  // it.
  Object(g).record.width = 1;
  page_.ResizeGraphToRect(nullptr, vel::Rect(0, 0, 300, 200));
  EXPECT_EQ(Object(g).record.width, 1) << "the same rectangle twice does nothing";
  // At half zoom this asks for 30000 / 0.5 = 60000, above the signed 16-bit limit of 32767.
  page_.ResizeGraphToRect(nullptr, vel::Rect(0, 0, 30000, 200));
  EXPECT_EQ(Object(g).record.width, 1) << "beyond 16 bits: the old size stays";
  page_.ResizeGraphToRect(nullptr, vel::Rect(0, 0, 0, 200));
  EXPECT_EQ(Object(g).record.width, 1) << "no width: the old size stays";
}

}  // namespace
