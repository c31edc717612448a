// A schematic view's graph commands: the plot selections make the page's
// graph from the first run, the graph commands wait for a graph under the
// pointer, and the waveform navigation ids answer that they are not
// supported.

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/property_sheet.h"

#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "tests/document_ui/schematic_view_fixture.h"

namespace vel::testing {
namespace {

// Drives the view through the two calls a menu would make, OnUpdateCommand for the enabled state
// and OnCommand for the action, and reads the outcome from the page's objects, the document's
// modified flag and the scripted UI. Results are planted straight into the document's run store,
// so no simulation runs. What a command finds there depends on the records planted before it, so
// tests that need data fill the runs first. Commands that open a chooser or a sheet take their
// answer from a queue, which has to be filled before the command is sent.
class SchematicViewGraphCommandsTest : public SchematicViewTest {
 protected:
  // Run 0 of the schematic holds an AC record (plot type 1) with a
  // frequency vector and one signal.
  void GiveACRun() {
    // A reference into the document's own data: what is filled in here is what the view's commands
    // read, with no step to hand it over.
    TCWaveformDataRuns& runs = doc->Data().m_runs;
    runs.SetRunCount(1);
    TCOutputWaveformData& run = *runs.GetRun(0);
    run.Records.resize(TCOutputWaveformData::kRecordSlots);
    // Each slot starts at type 15, so slot 1, set to type 1 below, is the one that differs. The
    // slot index and the plot type agree for the records these tests fill.
    for (auto& record : run.Records) record.Header.PlotType = 15;
    TCOutputWaveformDataRecord& record = run.Records[1];
    record.Header.PlotType = 1;
    TCSignal x, y;
    x.Name = "frequency";
    y.Name = "out";
    // Eight points: x runs from 10 to 80 and y from 0.25 to 2.
    for (int i = 1; i <= 8; ++i) {
      x.Values.values.push_back(10.0 * i);
      y.Values.values.push_back(0.25 * i);
    }
    record.Signals = {x, y};
    // Rebinding follows the change to the records; the sensitivity test calls it again after it
    // fills slot 8 of this run.
    run.RebindRecords();
    run.LinkRecordsToRuns(&runs);
  }
  // Starts from a new CommandState, so nothing carries over from an earlier query. The check
  // inside is an EXPECT because an ASSERT cannot be used in a function that returns a value.
  CommandState GraphStateOf(int32_t id) {
    CommandState state;
    EXPECT_TRUE(a->OnUpdateCommand(id, state)) << id;
    return state;
  }
  // Counts by walking the page's objects for kind 2, so a second graph made beside the first shows
  // up as 2.
  size_t GraphsOnPage() const {
    size_t graphs = 0;
    TCSchematicManager* page = a->GetManager();
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      if (page->GetObjectAt(i).objectKind == 2) ++graphs;
    }
    return graphs;
  }
};

TEST_F(SchematicViewGraphCommandsTest, APlotSelectionIsEnabledByItsRecordAndMakesThePagesGraph) {
  constexpr int32_t kSelectAC = 33069;
  constexpr int32_t kSelectTransient = 33070;
  EXPECT_FALSE(GraphStateOf(kSelectAC).enabled) << "no runs";
  GiveACRun();
  EXPECT_TRUE(GraphStateOf(kSelectAC).enabled);
  EXPECT_FALSE(GraphStateOf(kSelectTransient).enabled);
  // The command answers true even though it makes nothing, so the return value proves little here
  // and the graph count is the real check.
  EXPECT_TRUE(a->OnCommand(kSelectTransient));
  EXPECT_EQ(GraphsOnPage(), 0u) << "no transient record: nothing made";
  EXPECT_TRUE(a->OnCommand(kSelectAC));
  EXPECT_EQ(a->GetPlotType(), 1);
  EXPECT_EQ(GraphsOnPage(), 1u);
  // Selected again, the same graph is refreshed, not doubled.
  EXPECT_TRUE(a->OnCommand(kSelectAC));
  EXPECT_EQ(GraphsOnPage(), 1u);
  // FFT needs transient or AC results: the AC record is there.
  EXPECT_TRUE(GraphStateOf(33194).enabled);
}

// The root and the sub-schematic get records of different types and names, so the plot name on the
// graph tells whose runs it was made from.
TEST_F(SchematicViewGraphCommandsTest, ACAndTheInverseFFTOnASubSchematicShowTheRootsRuns) {
  TCVelmoranthDoc* child = schematicTemplate.OpenNewDocument();
  ASSERT_NE(child, nullptr);
  child->SetParent(doc);
  QtSchematicView* sub = ViewOf(child->GetFirstView());
  ASSERT_NE(sub, nullptr);
  Settle();
  // The root ran AC with its inverse FFT; the sub-schematic holds an older
  // copy of its own that knows only DC and transient.
  auto giveRun = [](TCVelmoranthDoc& owner, std::initializer_list<int> types, const std::string& name) {
    TCWaveformDataRuns& runs = owner.Data().m_runs;
    runs.SetRunCount(1);
    TCOutputWaveformData& run = *runs.GetRun(0);
    run.Records.resize(TCOutputWaveformData::kRecordSlots);
    for (auto& record : run.Records) record.Header.PlotType = 15;
    // The type serves as slot index and as plot type: type 11 for "root" fills slot 11 and names
    // it "root 11".
    for (int type : types) {
      TCOutputWaveformDataRecord& record = run.Records[size_t(type)];
      record.Header.PlotType = type;
      record.Header.PlotName = name + " " + std::to_string(type);
      TCSignal x, y;
      x.Name = "x";
      y.Name = "out";
      for (int i = 1; i <= 8; ++i) {
        x.Values.values.push_back(10.0 * i);
        y.Values.values.push_back(0.25 * i);
      }
      record.Signals = {x, y};
    }
    run.RebindRecords();
    run.LinkRecordsToRuns(&runs);
  };
  // The two sets do not overlap: types 1 and 11 exist in the root alone, 0 and 3 in the child
  // alone. An AC selection that read the child's own runs would find no record.
  giveRun(*doc, {1, 11}, "root");
  giveRun(*child, {0, 3}, "own");
  struct Case {
    int32_t id;
    bool enabled;
    const char* plotName;  // the graph made, null: none
  };
  const Case cases[] = {
      {33069, true, "root 1"},   // AC: the root's runs
      {33192, true, "root 11"},  // AC to time domain: the root's runs
      {33068, true, "own 0"},    // DC: the page's own schematic's runs
      {33070, true, "own 3"},    // transient: its own
      {33191, false, nullptr},   // transient to frequency: its own, which have none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CommandState state;
    ASSERT_TRUE(sub->OnUpdateCommand(c.id, state));
    EXPECT_EQ(state.enabled, c.enabled);
    // A disabled case ends here, with no command sent.
    if (c.plotName == nullptr) continue;
    ASSERT_TRUE(sub->OnCommand(c.id));
    TCSchematicManager* page = sub->GetManager();
    // Looked up anew for each case; with no break in the loop, the last graph in page order is the
    // one checked.
    const TCSchematicObject* graph = nullptr;
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      if (page->GetObjectAt(i).objectKind == 2) graph = &page->GetObjectAt(i);
    }
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(graph->record.waveformHeader, nullptr);
    EXPECT_EQ(graph->record.waveformHeader->PlotName, c.plotName);
  }
  // On the root itself both come from its own runs, as always.
  CommandState state;
  // The root holds types 1 and 11, so the inverse FFT is enabled and DC, which needs type 0, is
  // not.
  ASSERT_TRUE(a->OnUpdateCommand(33192, state));
  EXPECT_TRUE(state.enabled);
  ASSERT_TRUE(a->OnUpdateCommand(33068, state));
  EXPECT_FALSE(state.enabled);
  // Unlinks the child from the root before the fixture's teardown begins.
  child->SetParent(nullptr);
}

// With neither runs nor a graph on the page, all seven ids report disabled. The first four are the
// ones the colour test finds enabled once the pointer rests on a graph.
TEST_F(SchematicViewGraphCommandsTest, GraphCommandsWaitForAGraphUnderThePointer) {
  for (int32_t id : {33111, 33354, 33377, 33359}) {
    EXPECT_FALSE(GraphStateOf(id).enabled) << id;
  }
  EXPECT_FALSE(GraphStateOf(33194).enabled) << "no runs";
  EXPECT_FALSE(GraphStateOf(33073).enabled);
  EXPECT_FALSE(GraphStateOf(33074).enabled);
}

TEST_F(SchematicViewGraphCommandsTest, SensitivityAndPoleZeroOpenTheirListsWhenTheFirstRunHoldsThem) {
  constexpr int32_t kSelectSensitivity = 33073, kSelectPoleZero = 33074;
  GiveACRun();
  TCOutputWaveformData& run = *doc->Data().m_runs.GetRun(0);
  // Added beside the AC record in the same run, in slot 8 with plot type 8.
  TCOutputWaveformDataRecord& sensitivities = run.Records[8];
  sensitivities.Header.PlotType = 8;
  TCSignal r1;
  r1.Name = "r1";
  r1.Values.values = {-1.875e-3};
  sensitivities.Signals = {r1};
  run.RebindRecords();
  EXPECT_TRUE(GraphStateOf(kSelectSensitivity).enabled);
  EXPECT_FALSE(GraphStateOf(kSelectPoleZero).enabled) << "no pole-zero record";

  std::vector<std::string> lines;
  // Queued before the command, and run when the sheet opens. It fills `lines` by reference, so the
  // list's text can be compared after the sheet is gone.
  ui.QueueSheet([&](TCPropertySheet& sheet) {
    InMemorySheetRun shown(sheet);
    // If the sheet does not open, `lines` stays empty and the comparison below fails.
    if (!shown.Open()) return kIdCancel;
    for (const auto& row : shown.ActiveControls().ListRows(1465)) lines.push_back(row.at(0));
    sheet.PressOk();
    return kIdOk;
  });
  EXPECT_TRUE(a->OnCommand(kSelectSensitivity));
  ASSERT_EQ(ui.sheetCaptions, (std::vector<std::string>{"Sensitivity Data"}));
  // The value -1.875e-3 is listed with a milli suffix, as -1.875m.
  EXPECT_EQ(lines, (std::vector<std::string>{"r1:      -1.875m"}));
  // Without its record the other command opens nothing.
  EXPECT_TRUE(a->OnCommand(kSelectPoleZero));
  // Still the one caption from the sensitivity list.
  EXPECT_EQ(ui.sheetCaptions.size(), 1u);
}

TEST_F(SchematicViewGraphCommandsTest, TheColourCommandsRecolourTheGraphUnderThePointerAndMarkTheSchematic) {
  GiveACRun();
  ASSERT_TRUE(a->OnCommand(33069));
  TCSchematicManager* page = a->GetManager();
  TCSchematicObject* graph = nullptr;
  for (size_t i = 0; i < page->GetObjectCount(); ++i) {
    if (page->GetObjectAt(i).objectKind == 2) graph = &page->GetObjectAt(i);
  }
  ASSERT_NE(graph, nullptr);
  ASSERT_NE(graph->record.waveformHeader, nullptr);
  const Rect box = graph->GetRectWithParts();
  Move(a, QPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
  for (int32_t id : {33111, 33354, 33377, 33359}) {
    EXPECT_TRUE(GraphStateOf(id).enabled) << id << ": a graph under the pointer";
  }
  const Color original = graph->record.waveformHeader->BackgroundColour;
  const Color chosen = Color::Rgb(12, 200, 34);
  // If the graph already had the chosen colour, the check after the change would pass without any
  // change.
  ASSERT_NE(original, chosen);
  doc->SetModifiedFlag(false);
  // An empty answer stands for a cancelled chooser.
  ui.QueueColour(std::nullopt);
  EXPECT_TRUE(a->OnCommand(33377));
  EXPECT_EQ(graph->record.waveformHeader->BackgroundColour, original);
  EXPECT_FALSE(doc->IsModified()) << "Cancel changes nothing";
  ui.QueueColour(chosen);
  EXPECT_TRUE(a->OnCommand(33377));
  EXPECT_EQ(graph->record.waveformHeader->BackgroundColour, chosen);
  EXPECT_TRUE(doc->IsModified()) << "the page's colours are saved with it";
  // Cleared again, so that the flag seen after the next command comes from that command and not
  // from the recolouring before it.
  doc->SetModifiedFlag(false);
  ui.QueueColour(Color::Rgb(200, 10, 10));
  EXPECT_TRUE(a->OnCommand(33354));
  EXPECT_TRUE(doc->IsModified());
  // One preset for each chooser opened, the cancelled one included; index 2 belongs to the last
  // command, 33354.
  ASSERT_EQ(ui.colourPresets.size(), 3u);
  EXPECT_EQ(ui.colourPresets[2], Color::Rgb(0, 0, 0)) << "the chooser starts at black";
}

TEST_F(SchematicViewGraphCommandsTest, APlotWithoutItsRecordIsStillTheViewsPlot) {
  GiveACRun();
  ASSERT_TRUE(a->OnCommand(33069));
  ASSERT_EQ(a->GetPlotType(), 1);
  // The next run's graph is made for the plot the view shows.
  EXPECT_TRUE(a->OnCommand(33070));
  // The view's plot type moves from 1 to 3 even though the run has no transient record.
  EXPECT_EQ(a->GetPlotType(), 3);
  EXPECT_EQ(GraphsOnPage(), 1u) << "the AC graph stays; no transient graph is made";
}

TEST_F(SchematicViewGraphCommandsTest, WaveformNavigationIsNotSupported) {
  struct Case {
    int32_t id;
  };
  for (const Case c : {Case{33083}, Case{33084}, Case{33077}, Case{33078}, Case{33082}, Case{33080}}) {
    const size_t shown = ui.messages.size();
    EXPECT_TRUE(a->OnCommand(c.id));
    // Exactly one message more for each id; the ASSERT also makes sure that back() reads the
    // message this command added.
    ASSERT_EQ(ui.messages.size(), shown + 1) << c.id;
    EXPECT_EQ(ui.messages.back().text, "Feature not currently supported");
  }
}

}  // namespace
}  // namespace vel::testing
