// The hover: which object answers under the mouse, the status texts of
// every part, the floating label, and the graph read-out through a double
// of the waveform code's cursor source.

#include <gtest/gtest.h>

#include <string>

#include "foundation/name_value_data.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/graph_waveform_hooks.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::testing::kResistorEntry;
using vel::testing::PlacedRecord;

// Floating labels are off in a new settings record; these tests watch them.
vel::PageDrawSettings WithFloatingLabels() {
  vel::PageDrawSettings settings;
  settings.floatingLabels[0] = 1;
  settings.floatingLabels[1] = 1;
  return settings;
}

class HoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    vel::SetGraphicSettings(settings);
    view_.clip = vel::Rect(0, 0, 800, 600);
    view_.Show(page_);
  }
  int32_t Add(const char* designator, vel::Point at) {
    const int32_t index = page_.AddObjectCopy(PlacedRecord(kResistorEntry, designator));
    EXPECT_GE(index, 0);
    if (index >= 0) Object(index).DrawWithParts(nullptr, at.x, at.y, false);
    return index;
  }
  TCSchematicObject& Object(int32_t index) { return page_.GetObjectAt(size_t(index)); }
  const std::string& Status(const TCSchematicObject& object, int part, int pin = -1,
                            int label = -1, bool readout = false) {
    TCHitTestResult hit;
    hit.hitPart = part;
    hit.pinIndex = pin;
    hit.labelIndex = label;
    page_.BuildStatusText(object, hit, readout);
    return TCSchematicManager::GetStatusText();
  }

  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings graphics_;
  vel::testing::ScopedRecordingScreen screen_;
  vel::testing::ScopedBuiltinFixture builtins_;
  vel::testing::ScopedPageDrawSettings drawSettings_{WithFloatingLabels()};
  vel::testing::RecordingPageView view_;
  TCSchematicManager page_;
};

TEST_F(HoverTest, StatusTextsOfEveryPart) {
  const int32_t r = Add("R1", {200, 200});
  TCSchematicObject& object = Object(r);
  TCSchematicManager::SetLabelText(object, 3, "R1");
  TCSchematicManager::SetPinSlotText(object, 1, 0, "B");
  TCSchematicManager::SetPinSlotText(object, 1, 2, "5v");
  TCSchematicManager::SetPinSlotText(object, 1, 3, "1ma");
  TCSchematicManager::SetPinSlotText(object, 0, 0, "A");
  TCSchematicManager::SetPinSlotText(object, 0, 4, "IN");
  object.record.extension.Values.assign(7, 0.0f);
  object.record.extension.Values[2] = 0.25f;
  const std::string tail = "\n" + object.GetLabelText(0) + "\n" + object.GetLabelText(1);

  EXPECT_EQ(Status(object, 4, 1), "R1: ID=1 Name=B V=5v I=1ma");
  EXPECT_EQ(Status(object, 5, 0, 4), "R1: Pin name: 'A' : Net name label=IN");
  TCSchematicManager::SetPinSlotText(object, 0, 1, "1");
  TCSchematicManager::SetPinSlotText(object, 0, 2, "2.5v");
  TCSchematicManager::SetPinSlotText(object, 0, 3, "3ma");
  const struct {
    int index;
    const char* text;
  } pinLabels[] = {{0, "R1: Pin name: 'A' : Name label=A"},
                   {1, "R1: Pin name: 'A' : Number label=1"},
                   {2, "R1: Pin name: 'A' : Voltage label=2.5v"},
                   {3, "R1: Pin name: 'A' : Current label=3ma"}};
  for (const auto& c : pinLabels) EXPECT_EQ(Status(object, 5, 0, c.index), c.text) << c.index;
  EXPECT_EQ(Status(object, 3, -1, 3), "R1 : Referance designator=R1");
  EXPECT_EQ(Status(object, 3, -1, 0), "R1 : Component symbol name=" + object.GetLabelText(0));
  ASSERT_GT(object.labelObjects.size(), 5u);
  const std::string model = object.GetLabelText(1);
  const std::string value = object.GetLabelText(2);
  TCSchematicManager::SetLabelText(object, 1, "RMOD");
  TCSchematicManager::SetLabelText(object, 2, "4.7k");
  TCSchematicManager::SetLabelText(object, 5, "extra");
  EXPECT_EQ(Status(object, 3, -1, 1), "R1 : Spice model name=RMOD");
  EXPECT_EQ(Status(object, 3, -1, 2), "R1 : Component value=4.7k");
  EXPECT_EQ(Status(object, 3, -1, 5), "R1 =extra") << "a label past the designator has no role";
  TCSchematicManager::SetLabelText(object, 1, model);
  TCSchematicManager::SetLabelText(object, 2, value);
  EXPECT_EQ(Status(object, 1), "R1 PDC=250mW " + tail);
  EXPECT_EQ(ui_.statusTexts.back(), "R1 PDC=250mW " + tail) << "the status bar gets it too";

  // With runs: the transient power line and the operating-point list.
  TCWaveformDataRuns runs;
  runs.SetRunCount(1);
  runs.GetRun(0)->LinkRecordsToRuns(&runs);
  runs.GetRun(0)->Records.at(3).Header.PlotType = 3;
  runs.GetRun(0)->Records.at(13).Header.PlotType = 13;
  page_.SetRunData(&runs);
  object.record.extension.Values[3] = 0.5f;
  object.record.parameterPairs.emplace_back("i", 0.001);
  EXPECT_EQ(Status(object, 1), "R1 PDC=250mW \nPTRAN=500mW \ni=1m" + tail);
  page_.SetRunData(nullptr);

  object.record.extension.Values.assign(8, 0.0f);
  EXPECT_EQ(Status(object, 1), "R1" + tail) << "a longer list shows no power";

  // A wire: its net name and value label.
  TCSchematicObject* wire = page_.AddWire(nullptr, 0, 400, 100, 400);
  ASSERT_NE(wire, nullptr);
  TCSchematicManager::SetLabelText(*wire, 3, "OUT");
  TCSchematicManager::SetLabelText(*wire, 2, "2.5v");
  EXPECT_EQ(Status(*wire, 2), "OUT : V=2.5v");

  // Graphs: the resize handle, the trace, and nothing with a read-out.
  object.drawingType = TCGraphicObject::kGraph;
  EXPECT_EQ(Status(object, 4, 0), "R1: Resize graph");
  EXPECT_EQ(Status(object, 8), "R1: Select to delete graph, grab to move graph");
  EXPECT_EQ(Status(object, 8, -1, -1, true), "");
  object.drawingType = TCGraphicObject::kComponentSymbol;

  // Symbol-editor pages describe their pins only.
  page_.SetSymbolEditorPage(true);
  EXPECT_EQ(Status(object, 1), "") << "not a symbol-editor pin";
  object.objectKind = 8;
  TCSchematicManager::SetPinSlotText(object, 0, 1, "1");
  EXPECT_EQ(Status(object, 1), "Pin ID=IN Pin Name=A Pin Number=1");
}

TEST_F(HoverTest, PartsAnswerBeforeWiresAndLeavingClearsEverything) {
  const int32_t r = Add("R1", {200, 200});
  TCSchematicManager::SetLabelText(Object(r), 3, "R1");
  const vel::Point centre = Object(r).GetScreenPosition();
  // A wire across the part, added after it (so drawn on top of it).
  TCSchematicObject* wire = page_.AddWire(nullptr, centre.x - 300, centre.y, centre.x + 300,
                                          centre.y);
  ASSERT_NE(wire, nullptr);
  TCSchematicManager::SetLabelText(*wire, 3, "N1");

  page_.UpdateHover(centre.x, centre.y);
  EXPECT_EQ(page_.GetHoveredObject(), &Object(r)) << "the part, not the wire over it";
  EXPECT_EQ(TCSchematicManager::GetStatusText().rfind("R1", 0), 0u);
  ASSERT_FALSE(view_.tips.empty());
  EXPECT_EQ(view_.tips.back(), TCSchematicManager::GetStatusText());
  EXPECT_NE(page_.GetHoverHitPart(), 0);

  page_.UpdateHover(centre.x - 280, centre.y);
  EXPECT_EQ(page_.GetHoveredObject(), wire) << "the wire alone answers";
  EXPECT_EQ(TCSchematicManager::GetStatusText(), "N1 : V=" + wire->GetLabelText(2));
  EXPECT_EQ(wire->currentColor, wire->highlightColor);

  const int hidden = view_.tipsHidden;
  page_.UpdateHover(centre.x, centre.y + 250);
  EXPECT_EQ(page_.GetHoveredObject(), nullptr);
  EXPECT_EQ(page_.GetHoverHitPart(), 0);
  EXPECT_EQ(wire->currentColor, wire->normalColor) << "the wire's highlight is taken off";
  EXPECT_EQ(TCSchematicManager::GetStatusText(), "");
  EXPECT_GT(view_.tipsHidden, hidden);

  // No floating label while the window is busy in another mode.
  view_.mode = 4;
  const size_t shown = view_.tips.size();
  page_.UpdateHover(centre.x, centre.y);
  EXPECT_EQ(view_.tips.size(), shown);

  // Nor on a symbol editor's view, whatever its page says.
  view_.mode = 0;
  view_.symbolEditorView = true;
  page_.UpdateHover(centre.x, centre.y + 250);
  page_.UpdateHover(centre.x, centre.y);
  EXPECT_EQ(TCSchematicManager::GetStatusText().rfind("R1", 0), 0u);
  EXPECT_EQ(view_.tips.size(), shown);
  view_.symbolEditorView = false;
  page_.UpdateHover(centre.x, centre.y + 250);
  page_.UpdateHover(centre.x, centre.y);
  EXPECT_EQ(view_.tips.size(), shown + 1) << "an ordinary view shows it again";
}

// Leaving a wire gives it back the colour of its selection state: selected,
// one of its parts selected (its highlight colour), or plain.
TEST_F(HoverTest, LeavingAWireRestoresTheColourOfItsSelection) {
  enum class State { kPlain, kSelected, kLabelSelected };
  struct Case {
    State state;
    vel::Color TCSchematicObject::*colour;
  };
  const Case cases[] = {{State::kPlain, &TCSchematicObject::normalColor},
                        {State::kSelected, &TCSchematicObject::selectedColor},
                        {State::kLabelSelected, &TCSchematicObject::highlightColor}};
  int32_t y = 100;
  for (const Case& c : cases) {
    TCSchematicObject* wire = page_.AddWire(nullptr, 0, y, 200, y);
    ASSERT_NE(wire, nullptr);
    wire->Deselect();
    // Distinct colours, so the one restored tells which state was read.
    wire->normalColor = vel::Color(0x000001);
    wire->selectedColor = vel::Color(0x000002);
    wire->highlightColor = vel::Color(0x000003);
    if (c.state == State::kSelected) wire->Select();
    if (c.state == State::kLabelSelected) {
      ASSERT_GT(wire->labelObjects.size(), 3u);
      wire->labelObjects[3].selected = 1;
    }
    wire->currentColor = (*wire).*c.colour;
    page_.UpdateHover(20, y);
    ASSERT_EQ(page_.GetHoveredObject(), wire) << int(c.state);
    EXPECT_EQ(wire->currentColor, wire->highlightColor);
    page_.UpdateHover(700, 550);
    EXPECT_EQ(page_.GetHoveredObject(), nullptr);
    EXPECT_EQ(wire->currentColor, (*wire).*c.colour) << int(c.state);
    y += 100;
  }
}

// The commands that act on the object under the pointer take a selected
// object the pointer rests on when the hover (the first object in list
// order) found another, unselected one beneath it; parts and wires keep
// to their kind, and with nothing selected there the hover is the target.
// Selected before the pointer arrives, that object is what the hover
// shows; selected after the pointer came to rest (Select All, say: a
// click takes the hover away), the command finds it. Of two selected
// objects there, the topmost is taken, as a click picks.
TEST_F(HoverTest, CommandsUnderThePointerTakeTheSelectedObjectThere) {
  enum class Command { kDelete, kRotate, kCopy };
  enum class Layout { kPartOverPart, kPartOverTwoParts, kWireOverPart, kWireOverWire };
  enum class Selection { kNone, kWhole, kNameLabel, kPin };
  struct Case {
    Layout layout;
    Selection upper;  // the later object, drawn on top
    bool selectLower;  // the first one, which the hover finds
    Command command;
    bool upperTaken;  // else the lower one
  };
  const Case cases[] = {
      {Layout::kPartOverPart, Selection::kWhole, false, Command::kDelete, true},
      {Layout::kPartOverPart, Selection::kNameLabel, false, Command::kDelete, true},
      {Layout::kPartOverPart, Selection::kPin, false, Command::kDelete, true},
      {Layout::kPartOverPart, Selection::kWhole, false, Command::kCopy, true},
      {Layout::kPartOverPart, Selection::kNone, false, Command::kDelete, false},
      {Layout::kPartOverPart, Selection::kWhole, true, Command::kDelete, false},
      {Layout::kPartOverTwoParts, Selection::kWhole, false, Command::kDelete, true},
      {Layout::kWireOverPart, Selection::kWhole, false, Command::kDelete, false},
      {Layout::kWireOverWire, Selection::kWhole, false, Command::kDelete, true},
      {Layout::kPartOverPart, Selection::kWhole, false, Command::kRotate, true},
  };
  for (const Case& c : cases) {
    for (const bool selectedFirst : {false, true}) {
      SCOPED_TRACE("case " + std::to_string(&c - cases) +
                   (selectedFirst ? ", selected first" : ", hovered first"));
      // A turn stores the turned part as its kind's default, which a later
      // placement would start from: each case starts from the table anew.
      vel::testing::ScopedBuiltinFixture table;
      vel::testing::RecordingPageView view;
      view.clip = vel::Rect(0, 0, 800, 600);
      TCSchematicManager page;
      view.Show(page);
      TCSchematicObject* lower = nullptr;
      TCSchematicObject* middle = nullptr;  // selected, below the upper one
      TCSchematicObject* upper = nullptr;
      vel::Point pointer;
      if (c.layout == Layout::kWireOverWire) {
        lower = page.AddWire(nullptr, 100, 300, 500, 300);
        upper = page.AddWire(nullptr, 300, 100, 300, 500);
        pointer = {300, 300};
      } else {
        const int32_t index = page.AddObjectCopy(PlacedRecord(kResistorEntry, "R1"));
        ASSERT_GE(index, 0);
        lower = &page.GetObjectAt(size_t(index));
        lower->DrawWithParts(nullptr, 200, 200, false);
        pointer = vel::RectCentre(lower->screenRect);
        if (c.layout == Layout::kWireOverPart) {
          upper = page.AddWire(nullptr, pointer.x - 200, pointer.y, pointer.x + 200, pointer.y);
        } else {
          if (c.layout == Layout::kPartOverTwoParts) {
            const int32_t between = page.AddObjectCopy(PlacedRecord(kResistorEntry, "R3"));
            ASSERT_GE(between, 0);
            middle = &page.GetObjectAt(size_t(between));
            middle->DrawWithParts(nullptr, 202, 202, false);
          }
          const int32_t other = page.AddObjectCopy(PlacedRecord(kResistorEntry, "R2"));
          ASSERT_GE(other, 0);
          upper = &page.GetObjectAt(size_t(other));
          upper->DrawWithParts(nullptr, 204, 204, false);
        }
      }
      ASSERT_NE(lower, nullptr);
      ASSERT_NE(upper, nullptr);
      for (TCSchematicObject* object : {lower, upper}) object->Deselect();
      if (middle != nullptr) middle->Deselect();
      const TCSchematicObject* taken = c.upperTaken ? upper : lower;
      const TCSchematicObject* left = c.upperTaken ? lower : upper;
      if (c.upper == Selection::kNameLabel) {
        ASSERT_GT(upper->labelObjects.size(), 3u);
      }
      if (c.upper == Selection::kPin) {
        ASSERT_FALSE(upper->pinObjects.empty());
      }
      const auto select = [&] {
        if (c.upper == Selection::kWhole) upper->Select();
        if (c.upper == Selection::kNameLabel) upper->labelObjects[3].selected = 1;
        if (c.upper == Selection::kPin) upper->pinObjects[0].selected = 1;
        if (c.selectLower) lower->Select();
        if (middle != nullptr) middle->Select();
      };
      if (selectedFirst) {
        select();
        page.UpdateHover(pointer.x, pointer.y);
        ASSERT_EQ(page.GetHoveredObject(), taken) << "the hover shows what the command takes";
        // A part's description starts with its name.
        if (!taken->IsWire()) {
          EXPECT_EQ(page.GetStatusText().rfind(taken->GetLabelText(3), 0), 0u) << page.GetStatusText();
        }
      } else {
        page.UpdateHover(pointer.x, pointer.y);
        ASSERT_EQ(page.GetHoveredObject(), lower) << "the hover finds the first object";
        select();
      }
      const uint64_t takenSerial = taken->Serial();
      const uint64_t leftSerial = left->Serial();
      const uint64_t middleSerial = middle != nullptr ? middle->Serial() : leftSerial;
      const auto holds = [&page](uint64_t serial) {
        return vel::testing::ObjectWithSerial(page, serial) != nullptr;
      };
      switch (c.command) {
        case Command::kDelete:
          page.DeleteSelection(true);
          EXPECT_FALSE(holds(takenSerial));
          EXPECT_TRUE(holds(leftSerial));
          EXPECT_TRUE(holds(middleSerial));
          break;
        case Command::kRotate: {
          const int takenTurn = taken->rotation;
          const int leftTurn = left->rotation;
          page.RotateSelection();
          EXPECT_NE(int(taken->rotation), takenTurn);
          EXPECT_EQ(int(left->rotation), leftTurn);
          // The hover evaluated again where the pointer rests, its mark shown.
          EXPECT_TRUE(page.IsHoverMarkShown());
          break;
        }
        case Command::kCopy: {
          TCSchematicManager clipboard;
          ASSERT_TRUE(page.CopySelectionTo(&clipboard));
          ASSERT_EQ(clipboard.GetObjectCount(), 1u);
          EXPECT_EQ(clipboard.GetObjectAt(0).GetScreenPosition(), taken->GetScreenPosition());
          break;
        }
      }
      // A wire that lost the hover to another is drawn in its own colour again.
      if (c.layout == Layout::kWireOverWire && holds(leftSerial)) {
        EXPECT_EQ(left->currentColor, left->normalColor);
      }
    }
  }
}

// A label edit sets the hover mark aside while it draws, then evaluates the
// hover again where the pointer last was: the object the hover had keeps
// it by the hover's own rule (not the topmost under the pointer), its mark
// is back after an edit that redraws the page, and the description tells
// the new text.
TEST_F(HoverTest, ALabelEditEvaluatesTheHoverAgain) {
  const int32_t lowerIndex = Add("R1", {200, 200});
  const int32_t upperIndex = Add("R2", {204, 204});
  ASSERT_GE(lowerIndex, 0);
  ASSERT_GE(upperIndex, 0);
  TCSchematicObject& lower = Object(lowerIndex);
  const vel::Point pointer = vel::RectCentre(lower.screenRect);
  page_.UpdateHover(pointer.x, pointer.y);
  ASSERT_EQ(page_.GetHoveredObject(), &lower) << "the hover finds the first object";
  ASSERT_TRUE(page_.IsHoverMarkShown());
  struct Case {
    int32_t edited;
    int32_t mode;  // not 0: the page is redrawn after the label
    bool pinLabel;
    const char* text;
    const char* described;  // the name the description starts with
  };
  const Case cases[] = {
      {upperIndex, 0, false, "R5", "R1"},
      {lowerIndex, 0, false, "R7", "R7"},
      {lowerIndex, 1, false, "R8", "R8"},
      {lowerIndex, 0, true, "in", "R8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.pinLabel) {
      page_.SetPinLabel(c.edited, 0, 0, c.text, false);
    } else {
      page_.SetObjectLabel(c.edited, 3, c.text, c.mode);
    }
    EXPECT_EQ(page_.GetHoveredObject(), &lower);
    EXPECT_TRUE(page_.IsHoverMarkShown());
    EXPECT_EQ(page_.GetStatusText().rfind(c.described, 0), 0u) << page_.GetStatusText();
  }
}

class HooksDouble : public vel::GraphWaveformHooks {
 public:
  bool UpdateFloatingCursors(TCSchematicObject&, vel::Point point, TCFloatingCursorData& cursor,
                             bool) const override {
    if (point.x < 0 || !answers) return false;
    cursor.readoutLabel = "Signal:";
    cursor.signalText = "V(out)";
    cursor.x1 = 0.001;
    cursor.y1 = 2.5;
    return true;
  }
  void ClearGraphSignals(TCSchematicObject&) const override {}
  bool SelectGraphSignal(TCSchematicObject&, const TCTestPointData&) const override {
    return false;
  }
  bool answers = true;  // a signal lies under every point
};

TEST_F(HoverTest, GraphReadout) {
  const int32_t g = Add("G1", {200, 200});
  TCSchematicObject& graph = Object(g);
  EXPECT_FALSE(page_.UpdateGraphReadout(graph, 10, 10)) << "nothing installed";
  EXPECT_EQ(page_.FloatingCursor().readoutLabel, "Signal: ");
  EXPECT_EQ(page_.FloatingCursor().signalText, "None Selected");

  HooksDouble cursor;
  const vel::GraphWaveformHooks* previous = vel::InstallGraphWaveformHooks(&cursor);
  EXPECT_TRUE(page_.UpdateGraphReadout(graph, 10, 10));
  EXPECT_EQ(TCSchematicManager::GetStatusText(), "Signal: V(out): X=1m, Y=2.5");
  EXPECT_FALSE(page_.UpdateGraphReadout(graph, -10, 10));
  EXPECT_EQ(page_.FloatingCursor().signalText, "None Selected");
  vel::InstallGraphWaveformHooks(previous);
}

// Over a graph the read-out is what the status text and the tip show; with
// no signal under the cursor the tip goes; the graph's axis labels (index 5
// on) never take the hover.
TEST_F(HoverTest, OverAGraphTheReadoutStaysAndAxisLabelsArePassedOver) {
  const int32_t g = Add("G1", {200, 200});
  TCSchematicObject& graph = Object(g);
  TCSchematicManager::SetLabelText(graph, 3, "G1");
  const vel::Point at = graph.GetScreenPosition();
  graph.drawingType = TCGraphicObject::kGraph;
  HooksDouble cursor;
  const vel::GraphWaveformHooks* previous = vel::InstallGraphWaveformHooks(&cursor);

  TCSchematicManager::SetStatusText(std::string());
  page_.UpdateHover(at.x, at.y);
  ASSERT_EQ(page_.GetHoveredObject(), &graph);
  const std::string readout = "Signal: V(out): X=1m, Y=2.5";
  EXPECT_EQ(TCSchematicManager::GetStatusText(), readout)
      << "not blanked by the graph's own description";
  ASSERT_FALSE(view_.tips.empty());
  EXPECT_EQ(view_.tips.back(), readout);

  cursor.answers = false;
  const int hidden = view_.tipsHidden;
  const size_t shown = view_.tips.size();
  page_.UpdateHover(at.x, at.y);
  EXPECT_EQ(page_.GetHoveredObject(), &graph);
  EXPECT_GT(view_.tipsHidden, hidden) << "no signal under the cursor: the tip goes";
  EXPECT_EQ(view_.tips.size(), shown) << "and no description takes its place";
  EXPECT_EQ(page_.FloatingCursor().signalText, "None Selected");

  // An axis label of the graph lying over another part: the part answers.
  const int32_t r = Add("R2", {500, 400});
  TCSchematicManager::SetLabelText(Object(r), 3, "R2");
  const vel::Point over = Object(r).GetScreenPosition();
  TCSchematicObject& graphAgain = Object(g);
  ASSERT_GT(graphAgain.labelObjects.size(), 5u);
  for (const size_t label : {size_t(4), size_t(5)}) {
    TCGraphicBitMapVectorObject& part = graphAgain.labelObjects[label];
    part.imageReady = 1;
    part.hitTestable = 1;
    part.screenRect = vel::Rect(over.x - 4, over.y - 4, over.x + 4, over.y + 4);
    page_.UpdateHover(over.x, over.y);
    if (label == 4) {
      EXPECT_EQ(page_.GetHoveredObject(), &graphAgain) << "the graph's own label answers";
      part.screenRect = vel::Rect();
    } else {
      EXPECT_EQ(page_.GetHoveredObject(), &Object(r)) << "an axis label is passed over";
      EXPECT_EQ(TCSchematicManager::GetStatusText().rfind("R2", 0), 0u);
    }
  }
  vel::InstallGraphWaveformHooks(previous);
}

}  // namespace
