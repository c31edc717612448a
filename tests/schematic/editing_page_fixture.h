#pragma once
// A page for driving the editing machine through every cell of its mode
// table: a resistor, a graph with a plot as the waveform code leaves it, a
// router whose hooks the document would fill (doubled here: designators,
// property editing, repeated paste, probe hand-over) and named points to
// click on.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "schematic/graph_waveform_hooks.h"
#include "schematic/page_edit_router.h"
#include "schematic/records/component_label_services.h"
#include "schematic/records/test_point_data.h"
#include "tests/schematic/editing_machine_fixture.h"

namespace vel::testing {

// The waveform side of graphs, recording what the page asks of it.
class RecordingGraphCode : public GraphWaveformHooks {
 public:
  bool UpdateFloatingCursors(TCSchematicObject&, Point, TCFloatingCursorData&, bool) const override {
    return false;
  }
  void ClearGraphSignals(TCSchematicObject&) const override {}
  bool SelectGraphSignal(TCSchematicObject&, const TCTestPointData& probe) const override {
    selected.push_back(probe);
    return true;
  }
  void SetGraphRect(TCSchematicObject&, const Rect& rect) const override {
    plotRects.push_back(rect);
  }

  mutable std::vector<TCTestPointData> selected;
  mutable std::vector<Rect> plotRects;
};

class EditingPageTest : public EditingMachineTest {
 public:
  using EditingMachineTest::Centre;
  using EditingMachineTest::Count;
  using EditingMachineTest::CountWires;
  using EditingMachineTest::Object;
  using EditingMachineTest::page_;
  using EditingMachineTest::PinCentre;
  using EditingMachineTest::view_;
  // Where an event happens.
  enum class Where {
    kEmpty,       // no object near
    kBody,        // the resistor's body
    kPin,         // the resistor's first pin
    kOtherPin,    // the resistor's second pin
    kHandle,      // the graph's resize handle
    kPlot,        // inside the graph's plot area
    kTrace,       // the graph's top band (its traces and frame)
    kPastHandle,  // below and right of the graph's handle: a larger graph
    kAboveGraph,  // above and left of the graph's corner
    kLabel,       // the resistor's designator label
    kText,        // a free text (after AddTextAndPinLabel)
    kPinLabel,    // a shown pin label of a second part (after AddTextAndPinLabel)
  };

  void SetUp() override {
    EditingMachineTest::SetUp();
    // Every device answers the quantities of a resistor's pins.
    SetDeviceQuantityNamesFunction(
        [](const TCSchematicObjectData&, std::vector<std::string>& names) {
          names = {"i", "-i", "p"};
          return true;
        });
    previousGraphCode_ = InstallGraphWaveformHooks(&graphCode_);
    PageEditHooks hooks;
    hooks.editProperties = [this](TCSchematicManager&, int32_t index) { edits.push_back(index); };
    hooks.handOverProbe = [this](const TCTestPointData& probe) { handedOver.push_back(probe); };
    hooks.pasteAgain = [this](TCSchematicManager& page, int32_t x, int32_t y) {
      ++pastes;
      return PasteCopy(page, x, y);
    };
    hooks.writeDesignator = [](TCSchematicManager& page, int32_t index) {
      TCSchematicManager::SetLabelText(page.GetObjectAt(size_t(index)), 3, "R9");
    };
    editor = std::make_unique<PageEditRouter>(hooks);
    editor->AddManager(&page_);
    resistor = PlaceEntry(kResistorEntry, {400, 300});
    TCSchematicManager::SetLabelText(Object(resistor), 3, "R1");
    graph = PlaceEntry(kGraphEntry, {600, 600});
    GivePlot(Object(graph));
  }
  void TearDown() override {
    InstallGraphWaveformHooks(previousGraphCode_);
    SetDeviceQuantityNamesFunction(nullptr);
  }

  // Built-in entry `entry` placed through the place command, dropped at
  // `at` and placing cancelled; answers its index.
  size_t PlaceEntry(int entry, Point at) {
    editor->MouseMove(0, 0, at.x, at.y);
    EXPECT_TRUE(editor->Place(entry, 0, nullptr));
    editor->ButtonDown(0, kLeft, at.x, at.y);
    editor->ButtonUp(0, 0, at.x, at.y);
    editor->Cancel();
    EXPECT_EQ(editor->GetMode(), 0);
    return Count() - 1;
  }

  // What the waveform code does to a graph it shows: the drawn size is the
  // record's at the zoom, and a picture (traces and frame) is ready.
  void GivePlot(TCSchematicObject& g) {
    const float zoom = page_.GetZoom();
    g.width = int32_t(float(g.record.width) * zoom);
    g.height = int32_t(float(g.record.height) * zoom);
    g.imageKind = TCGraphicObject::kVectorDrawing;
    g.imageReady = 1;
    const Point at = g.GetScreenPosition();
    g.CalcRect(at.x, at.y);
  }

  // The clipboard pasted as the document pastes it: a copy of the
  // resistor, selected alone, following the mouse.
  bool PasteCopy(TCSchematicManager& page, int32_t x, int32_t y) {
    const int32_t index = page.AddObjectCopy(page.GetObjectAt(resistor).record);
    if (index < 0) return false;
    page.DeselectAll(false);
    page.SelectObjectAt(index, false);
    const Point origin = page.GetViewportOrigin();
    page.DrawObjectAt(index, {x - origin.x, y - origin.y}, false);
    return true;
  }

  // Every page manager showing the page: the document does the Delete
  // command and the paste in each.
  std::vector<TCSchematicManager*> Pages() {
    std::vector<TCSchematicManager*> pages = {&page_};
    if (secondPage != nullptr) pages.push_back(secondPage);
    return pages;
  }
  // Window point of `page` for page point `p` (the first window shows the
  // page at zoom 1, unscrolled).
  static Point InWindow(const TCSchematicManager& page, Point p) {
    const float zoom = page.GetZoom();
    const Point origin = page.GetViewportOrigin();
    return {int32_t(float(p.x) * zoom) + origin.x, int32_t(float(p.y) * zoom) + origin.y};
  }

  Point At(Where where) {
    const TCSchematicObject& r = Object(resistor);
    const TCSchematicObject& g = Object(graph);
    const Point corner = g.GetScreenPosition();
    switch (where) {
      case Where::kEmpty: return {1900, 150};
      case Where::kBody: return Centre(r);
      case Where::kPin: return PinCentre(r, 0);
      case Where::kOtherPin: return PinCentre(r, 1);
      case Where::kHandle: return PinCentre(g, 0);
      case Where::kPlot: return {corner.x + g.width / 2, corner.y + g.height / 2};
      case Where::kTrace: return {corner.x + g.width / 2, corner.y};
      case Where::kPastHandle: return {corner.x + g.width + 100, corner.y + g.height + 60};
      case Where::kAboveGraph: return {corner.x - 10, corner.y + 40};
      case Where::kLabel: return vel::RectCentre(r.labelObjects[kDesignatorLabel].screenRect);
      case Where::kText: return Centre(Object(text));
      case Where::kPinLabel:
        return vel::RectCentre(Object(labelled).pinObjects[1].pinLabels[kShownPinLabel].screenRect);
    }
    return {};
  }

  // A free text and a resistor whose second pin shows a label, placed in
  // every window through the place commands, clear of the other points.
  void AddTextAndPinLabel() {
    const Point textAt{1400, 900};
    editor->MouseMove(0, 0, textAt.x, textAt.y);
    ASSERT_TRUE(editor->PlaceText("Note"));
    editor->ButtonDown(0, kLeft, textAt.x, textAt.y);
    editor->ButtonUp(0, 0, textAt.x, textAt.y);
    editor->Cancel();
    text = Count() - 1;

    TCSchematicObjectData record = PlacedRecord(kResistorEntry, "R2");
    for (TCSchematicPinData& pin : record.pins) {
      pin.parts.resize(TCSchematicPinData::kComponentPartCount);
      pin.parts[kShownPinLabel].visible = 1;
      pin.parts[kShownPinLabel].text = "VOUT";
    }
    const Point partAt{1000, 1100};
    editor->MouseMove(0, 0, partAt.x, partAt.y);
    ASSERT_TRUE(editor->Place(0, 0, &record));
    editor->ButtonDown(0, kLeft, partAt.x, partAt.y);
    editor->ButtonUp(0, 0, partAt.x, partAt.y);
    editor->Cancel();
    labelled = Count() - 1;
    ASSERT_EQ(editor->GetMode(), 0);
  }

  void Down(Where where, uint32_t flags = 0) {
    const Point p = At(where);
    editor->ButtonDown(0, kLeft | flags, p.x, p.y);
  }
  void Up(Where where, uint32_t flags = 0) {
    const Point p = At(where);
    editor->ButtonUp(0, flags, p.x, p.y);
  }
  void Move(Where where, uint32_t flags = 0) {
    const Point p = At(where);
    editor->MouseMove(0, flags, p.x, p.y);
  }

  RecordingGraphCode graphCode_;
  const GraphWaveformHooks* previousGraphCode_ = nullptr;
  std::unique_ptr<PageEditRouter> editor;
  std::vector<int32_t> edits;
  std::vector<TCTestPointData> handedOver;
  int pastes = 0;
  TCSchematicManager* secondPage = nullptr;
  size_t resistor = 0;
  size_t graph = 0;
  size_t text = 0;
  size_t labelled = 0;
  static constexpr int kGraphEntry = 2;
  static constexpr size_t kDesignatorLabel = 3;
  static constexpr size_t kShownPinLabel = 4;
};

}  // namespace vel::testing
