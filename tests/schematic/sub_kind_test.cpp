// The sub-kind of a page object (a test marker's display format, a
// source's kind, else what it was placed with): kept through the page
// record, set by placing, carried to every dropped copy and into the probe
// records a marker hands the graphs.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libraries/velmoranth_data_base.h"
#include "schematic/graph_waveform_hooks.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scripted_ui_services.h"

namespace {

constexpr int kTextEntry = 15;
constexpr int kMarkerEntry = 16;

// What the graphs were handed, in order.
class ProbeLog : public vel::GraphWaveformHooks {
 public:
  bool UpdateFloatingCursors(TCSchematicObject&, vel::Point, TCFloatingCursorData&,
                             bool) const override {
    return false;
  }
  void ClearGraphSignals(TCSchematicObject&) const override { ++cleared; }
  bool SelectGraphSignal(TCSchematicObject&, const TCTestPointData& probe) const override {
    probes.push_back(probe);
    return false;
  }
  mutable std::vector<TCTestPointData> probes;
  mutable int cleared = 0;
};

class SubKindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    vel::SetGraphicSettings(settings);
    view_.clip = vel::Rect(0, 0, 800, 600);
    view_.Show(page_);
    TCVelmoranthDataBase& library = GetVelmoranthDataBase();
    savedFormats_ = library.acDisplayFormats;
    library.SetACDisplayFormats();
    previous_ = vel::InstallGraphWaveformHooks(&graphs_);
  }
  void TearDown() override {
    vel::InstallGraphWaveformHooks(previous_);
    GetVelmoranthDataBase().acDisplayFormats = savedFormats_;
  }
  TCSchematicObject& Object(size_t index) { return page_.GetObjectAt(index); }
  TCSchematicObject& Last() { return Object(page_.GetObjectCount() - 1); }
  // Adds a graph so that probes reach the graph double.
  void Graph() {
    auto graph = std::make_unique<TCSchematicObject>();
    graph->objectKind = 2;
    graph->record.objectKind = 2;
    graph->record.SetLabelCount(5);
    graph->record.LabelAt(3).text = "W1";
    graph->record.LabelAt(4).text = "Active";
    page_.AppendObject(std::move(graph));
  }

  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings graphics_;
  vel::testing::ScopedRecordingScreen screen_;
  vel::testing::ScopedBuiltinFixture builtins_{vel::testing::BuiltinDrawings::Started};
  vel::testing::ScopedPageDrawSettings drawSettings_;
  vel::testing::RecordingPageView view_;
  TCSchematicManager page_;
  ProbeLog graphs_;
  const vel::GraphWaveformHooks* previous_ = nullptr;
  std::vector<std::string> savedFormats_;
};

// Files, copies and the clipboard carry the sub-kind in the record's 16-bit
// subtype field; only its low 16 bits stay.
TEST_F(SubKindTest, ThePageRecordKeepsIt) {
  const int32_t kinds[] = {-1, 0, 4, 23, 0x12345};
  for (const int32_t kind : kinds) {
    ASSERT_TRUE(page_.InsertNewObject(100, 100, vel::testing::kResistorEntry, 0, nullptr));
    Last().SetSubKind(kind);
  }
  TCSchematicManager loaded;
  vel::testing::Load(loaded, vel::testing::Store(page_));
  ASSERT_EQ(loaded.GetObjectCount(), std::size(kinds));
  for (size_t i = 0; i < std::size(kinds); ++i) {
    EXPECT_EQ(loaded.GetObjectAt(i).GetSubKind(), int16_t(kinds[i])) << kinds[i];
    EXPECT_EQ(TCSchematicObject(loaded.GetObjectAt(i)).GetSubKind(), int16_t(kinds[i]))
        << "copies keep it";
  }
  EXPECT_EQ(loaded.GetObjectAt(4).GetSubKind(), 0x2345);
}

TEST_F(SubKindTest, PlacingStoresIt) {
  struct Case {
    int entry;
    int32_t placedWith;
    int32_t subKind;
    const char* why;
  };
  const Case cases[] = {
      {vel::testing::kResistorEntry, 0, 0, "most parts are placed with 0"},
      {kTextEntry, -1, -1, "texts and graphs with -1"},
      {vel::testing::kSourceEntry, 23, 23, "a source takes its source kind"},
      {kMarkerEntry, 1, 1, "a test marker keeps its display format (dB)"},
      {kMarkerEntry, 4, 4, "magnitude and phase"},
      {kMarkerEntry, 9, -1, "a format outside the list is left unset"},
      {kMarkerEntry, 0, 0, "magnitude"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(page_.InsertNewObject(100, 100, c.entry, c.placedWith, nullptr)) << c.why;
    EXPECT_EQ(Last().GetSubKind(), c.subKind) << c.why;
  }
}

// The probe labels show a marker's display format by name; an unset one
// becomes the first format.
TEST_F(SubKindTest, ProbeLabelsNameTheDisplayFormat) {
  const std::pair<int32_t, const char*> formats[] = {{4, "MagDegs"}, {1, "DB"}, {9, "MAG"}};
  for (const auto& [placed, name] : formats) {
    ASSERT_TRUE(page_.InsertNewObject(300, 300, kMarkerEntry, placed, nullptr));
    page_.UpdateProbeLabels();
    EXPECT_EQ(Last().GetLabelText(0), name) << placed;
    EXPECT_GE(Last().GetSubKind(), 0) << "no marker is left unset";
  }
}

// Each drop leaves the marker and places a copy with the same format; the
// dropped marker's format goes to the graphs with its node.
TEST_F(SubKindTest, DroppedCopiesAndTheirProbesCarryIt) {
  Graph();
  ASSERT_TRUE(page_.InsertNewObject(300, 300, kMarkerEntry, 5, nullptr));
  const size_t first = page_.GetObjectCount() - 1;
  EXPECT_EQ(page_.DropPlacedObject(0, 320, 320), 4);
  ASSERT_EQ(page_.GetObjectCount(), first + 2);
  EXPECT_EQ(Last().GetSubKind(), 5) << "the copy being placed";
  EXPECT_EQ(Last().GetLabelText(0), "Name?") << "its labels start again";
  ASSERT_FALSE(graphs_.probes.empty());
  EXPECT_EQ(graphs_.probes.back().value1, 5);
  EXPECT_EQ(graphs_.probes.back().value5, 1);

  // A source placed with its kind passes it to the copy too.
  page_.CancelPlacement();
  ASSERT_TRUE(page_.InsertNewObject(100, 100, vel::testing::kSourceEntry, 23, nullptr));
  EXPECT_EQ(page_.DropPlacedObject(0, 120, 120), 4);
  EXPECT_EQ(Last().GetSubKind(), 23);
  ASSERT_NE(Last().record.sourceData, nullptr);
}

// A marker moved to a node hands its format along with the node.
TEST_F(SubKindTest, AMovedMarkerCarriesItToTheGraphs) {
  Graph();
  ASSERT_TRUE(page_.InsertNewObject(300, 300, kMarkerEntry, 7, nullptr));
  page_.SetObjectOffsetFrom(int32_t(page_.GetObjectCount() - 1), {300, 300});
  EXPECT_EQ(page_.EndMove(0, 340, 320), 1);
  EXPECT_EQ(page_.Probe().value2, 7);
  ASSERT_FALSE(graphs_.probes.empty());
  EXPECT_EQ(graphs_.probes.back().value1, 7);
  EXPECT_EQ(graphs_.probes.back().value6, 7);
  EXPECT_EQ(graphs_.probes.back().firstName, "node?") << "nothing under it";
  EXPECT_EQ(Last().GetLabelText(0), "DbRads");
}

// Markers already on a page hand their format to the graphs; one deleted
// hands its node once more (the graphs drop it), without emptying the
// graphs on behalf of an earlier Probe Mode click.
TEST_F(SubKindTest, MarkersOnThePageAndDeletedMarkers) {
  Graph();
  ASSERT_TRUE(page_.InsertNewObject(300, 300, kMarkerEntry, 6, nullptr));
  TCSchematicObject& marker = Last();
  TCSchematicManager::SetPinSlotText(marker, 0, 4, "out");
  marker.Deselect();
  page_.ApplyProbeMarkersToGraphs();
  ASSERT_EQ(graphs_.probes.size(), 1u);
  EXPECT_EQ(graphs_.probes[0].firstName, "out");
  EXPECT_EQ(graphs_.probes[0].value1, 6);
  EXPECT_EQ(graphs_.probes[0].value6, 6);
  EXPECT_EQ(graphs_.probes[0].value2, -1);

  page_.Probe().value7 = 1;  // left by a Probe Mode click
  page_.SelectObjectAt(int32_t(page_.GetObjectCount() - 1), false);
  page_.DeleteSelection(false);
  ASSERT_EQ(graphs_.probes.size(), 2u);
  EXPECT_EQ(graphs_.probes[1].firstName, "out");
  EXPECT_EQ(graphs_.probes[1].value1, 6);
  EXPECT_EQ(graphs_.cleared, 0) << "the active graphs keep their other signals";
}

}  // namespace
