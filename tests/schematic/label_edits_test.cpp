// Labels and looks changed on the view: one label or pin label set, the
// value labels of resistors and MOSFETs refreshed, the selection calls
// repainting the object's area (or the page when asked), a current
// source's own current, a new symbol-editor pin's number, a past-the-end
// record lookup, and the page border after a viewport change.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/records/generator_data.h"
#include "platform/recording_draw_context.h"
#include "schematic/page_drawing.h"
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

using vel::Point;
using vel::testing::kResistorEntry;
using vel::testing::kSourceEntry;
using vel::testing::PlacedRecord;

class LabelEditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    settings.draw.hideLabelsOnMove = 0;  // labels are drawn with their objects
    vel::SetGraphicSettings(settings);
    view_.Show(page_);
  }
  int32_t Add(int entry, const char* designator, Point at) {
    const int32_t index = page_.AddObjectCopy(PlacedRecord(entry, designator));
    EXPECT_GE(index, 0);
    if (index >= 0) Object(index).DrawWithParts(nullptr, at.x, at.y, false);
    return index;
  }
  TCSchematicObject& Object(int32_t index) { return page_.GetObjectAt(size_t(index)); }
  bool Drew(const std::string& text) {
    for (const std::string& line : screen_.Screen().Lines()) {
      if (line.find("TextOut") != std::string::npos && line.find(text) != std::string::npos) {
        return true;
      }
    }
    return false;
  }
  // Whole-page repaints: the off-screen page copied to the view in one.
  size_t Blits() {
    size_t count = 0;
    for (const vel::DrawCall& call : view_.surface.CallsOf(vel::DrawCallKind::BitBlt)) {
      if (call.ints.size() >= 4 && call.ints[2] == view_.clip.Width() &&
          call.ints[3] == view_.clip.Height()) {
        ++count;
      }
    }
    return count;
  }

  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings graphics_;
  vel::testing::ScopedRecordingScreen screen_;
  vel::testing::ScopedBuiltinFixture builtins_;
  vel::testing::ScopedPageDrawSettings drawSettings_;
  vel::testing::RecordingPageView view_;
  TCSchematicManager page_;
};

TEST_F(LabelEditsTest, SetObjectLabelRedrawsTheLabelAndNamesTheNetWhenAsked) {
  const int32_t r1 = Add(kResistorEntry, "R1", {100, 100});
  screen_.Screen().ClearCalls();
  view_.surface.ClearCalls();
  page_.SetObjectLabel(r1, 3, "R42", 0);
  EXPECT_EQ(Object(r1).GetLabelText(3), "R42");
  EXPECT_EQ(Object(r1).labelObjects[3].text, "R42");
  EXPECT_TRUE(Drew("R42")) << "the new text is pictured";
  EXPECT_GT(view_.begun, 0) << "and drawn on the view";

  // A wire's name given with mode 2 spreads over its net, named.
  const TCSchematicObject* a = page_.AddWire(nullptr, 0, 300, 64, 300);
  const TCSchematicObject* b = page_.AddWire(nullptr, 64, 300, 128, 300);
  ASSERT_TRUE(a != nullptr && b != nullptr);
  const size_t blits = Blits();
  page_.SetObjectLabel(page_.IndexOfObject(a), 3, "SIG", 2);
  EXPECT_EQ(b->GetLabelText(3), "SIG");
  EXPECT_EQ(b->namedWire, 1);
  EXPECT_GT(Blits(), blits) << "the page is repainted";

  view_.hasWindow = false;
  page_.SetObjectLabel(r1, 3, "GONE", 0);
  EXPECT_EQ(Object(r1).GetLabelText(3), "R42") << "nothing without a live view";
}

TEST_F(LabelEditsTest, SetPinLabelSetsTheTextInBothRecordsAndDrawsIt) {
  TCSchematicObjectData record = PlacedRecord(kResistorEntry, "R1");
  for (TCSchematicPinData& pin : record.pins) {
    pin.parts.resize(TCSchematicPinData::kComponentPartCount);
    pin.parts[4].visible = 1;
  }
  const int32_t r1 = page_.AddObjectCopy(record);
  Object(r1).DrawWithParts(nullptr, 100, 100, false);
  screen_.Screen().ClearCalls();
  page_.SetPinLabel(r1, 1, 4, "VOUT", true);
  EXPECT_EQ(Object(r1).record.pins[1].parts[4].text, "VOUT");
  EXPECT_EQ(Object(r1).pinObjects[1].pinRecord.parts[4].text, "VOUT");
  EXPECT_TRUE(Drew("VOUT"));
  page_.SetPinLabel(r1, 7, 4, "NONE", true);  // no such pin: nothing

  // With labels hidden on moves, the texts are set but not drawn.
  vel::GraphicSettings settings = vel::GetGraphicSettings();
  settings.draw.hideLabelsOnMove = 1;
  vel::SetGraphicSettings(settings);
  screen_.Screen().ClearCalls();
  page_.SetPinLabel(r1, 1, 4, "HIDDEN", false);
  EXPECT_EQ(Object(r1).record.pins[1].parts[4].text, "HIDDEN");
  EXPECT_FALSE(Drew("HIDDEN"));
}

TEST_F(LabelEditsTest, RefreshLabelKindsRecomputesOnlyWhatTheKindAsks) {
  const int32_t r1 = Add(kResistorEntry, "R1", {100, 100});
  const int32_t r2 = Add(kResistorEntry, "R2", {100, 200});
  for (int32_t r : {r1, r2}) {
    Object(r).record.componentKind = 4;
    Object(r).record.extension.Values.assign(7, 0.0f);
    Object(r).labelObjects[1].text = "stale";
  }
  Object(r1).record.extension.Values[4] = 1.0f;  // asks for the refresh
  const size_t blits = Blits();
  page_.RefreshLabelKinds(2);
  EXPECT_EQ(Object(r1).labelObjects[1].text, "stale") << "kind 2 refreshes MOSFETs only";
  page_.RefreshLabelKinds(1);
  EXPECT_EQ(Object(r1).labelObjects[1].text, Object(r1).GetLabelText(1)) << "made again";
  EXPECT_EQ(Object(r2).labelObjects[1].text, "stale") << "its switch is off";
  EXPECT_GT(Blits(), blits) << "the page is repainted";
}

// A selection change repaints the object's area alone, drawn there as the
// whole page draws it (the grid and whatever lies under the object come
// back with it, where erasing the object and drawing it again took them
// away); the whole page only when asked.
TEST_F(LabelEditsTest, SelectionRepaintsTheObjectsAreaOrTheWholePageWhenAsked) {
  view_.clip = vel::Rect(0, 0, 400, 300);
  const int32_t r1 = Add(kResistorEntry, "R1", {100, 100});
  struct Case {
    const char* what;
    std::function<void(bool)> call;
  };
  const Case cases[] = {
      {"select", [&](bool repaint) { page_.SelectObjectAt(r1, repaint); }},
      {"deselect", [&](bool repaint) { page_.DeselectObjectAt(r1, repaint); }},
      {"label", [&](bool repaint) { page_.SetLabelSelected(r1, 3, true, repaint); }},
      {"label off", [&](bool repaint) { page_.SetLabelSelected(r1, 3, false, repaint); }},
      {"pin", [&](bool repaint) { page_.SetPinSelected(r1, 0, true, repaint); }},
      {"pin off", [&](bool repaint) { page_.SetPinSelected(r1, 0, false, repaint); }},
      {"pin label", [&](bool repaint) { page_.SetPinLabelSelected(r1, 0, 1, true, repaint); }},
      {"pin label off", [&](bool repaint) { page_.SetPinLabelSelected(r1, 0, 1, false, repaint); }},
  };
  // The page and the view share their origin here: page pixels are view pixels.
  const vel::Rect drawn = Object(r1).GetDrawnRectWithParts();
  vel::Rect inView;
  inView.IntersectRect(view_.clip, drawn);
  ASSERT_EQ(inView, drawn) << "the part is in view";
  for (bool repaint : {false, true}) {
    for (const Case& c : cases) {
      view_.surface.ClearCalls();
      c.call(repaint);
      if (repaint) {
        EXPECT_GT(Blits(), 0u) << c.what << ": the page repainted when asked";
        continue;
      }
      EXPECT_EQ(Blits(), 0u) << c.what << ": not the whole page";
      bool covered = false;
      for (const vel::DrawCall& call : view_.surface.CallsOf(vel::DrawCallKind::BitBlt)) {
        if (call.surface != 0 || call.ints.size() < 4) continue;
        const vel::Rect blit(int32_t(call.ints[0]), int32_t(call.ints[1]),
                             int32_t(call.ints[0] + call.ints[2]), int32_t(call.ints[1] + call.ints[3]));
        vel::Rect common;
        covered = covered || common.IntersectRect(blit, drawn);
      }
      EXPECT_TRUE(covered) << c.what << ": the object's area repainted";
      // Painted off the view and copied there: nothing erased or drawn on
      // the view itself, where the object alone would be drawn again.
      for (const vel::DrawCall& call : view_.surface.Calls()) {
        if (call.surface != 0) continue;
        EXPECT_TRUE(call.kind == vel::DrawCallKind::CreateBitmapContext ||
                    call.kind == vel::DrawCallKind::BitBlt)
            << c.what << ": " << call.ToString();
      }
    }
  }
  EXPECT_FALSE(page_.IsObjectSelected(r1));
}

// One stretch of the selection rectangle that takes in several parts
// repaints once, one area for them all, before the rectangle is drawn
// again.
TEST_F(LabelEditsTest, OneStretchOfTheSelectionRectangleRepaintsOnce) {
  view_.clip = vel::Rect(0, 0, 600, 300);
  const int32_t parts[] = {Add(kResistorEntry, "R1", {100, 100}), Add(kResistorEntry, "R2", {220, 100}),
                           Add(kResistorEntry, "R3", {340, 100})};
  constexpr uint32_t kLeft = TCSchematicManager::kLeftButton;
  ASSERT_EQ(page_.OnButtonDownIdle(kLeft, 20, 20), 0);
  ASSERT_EQ(page_.OnMouseMoveIdle(kLeft, 24, 24), 3) << "the rectangle begun";
  view_.surface.ClearCalls();
  page_.TrackSelectionRectangle(kLeft, 560, 280);
  for (const int32_t part : parts) EXPECT_TRUE(page_.IsObjectSelected(part));
  size_t areaCopies = 0;
  for (const vel::DrawCall& call : view_.surface.CallsOf(vel::DrawCallKind::BitBlt)) {
    areaCopies += call.surface == 0 ? 1 : 0;
  }
  EXPECT_EQ(areaCopies, 1u);
}

TEST_F(LabelEditsTest, ACurrentSourceShowsItsOwnDcCurrent) {
  SetDeviceQuantityNamesFunction(
      [](const TCSchematicObjectData&, std::vector<std::string>& names) {
        names = {"i", "i"};
        return true;
      });
  TCSchematicObjectData record = PlacedRecord(kSourceEntry, "I1");
  record.modelKind = TCSchematicObjectData::kIndependentSource;
  record.sourceData = std::make_unique<TCGeneratorData>();
  record.sourceData->dc.dcValue = 0.002;
  record.sourceData->dc.dcText = "2m";
  for (TCSchematicPinData& pin : record.pins) pin.parts.resize(TCSchematicPinData::kComponentPartCount);
  const int32_t source = page_.AddObjectCopy(record);
  page_.ShowOperatingPointLabels([](const std::string&, double& value) {
    value = 1.0;
    return TCSchematicManager::SignalLookup::kFound;
  });
  SetDeviceQuantityNamesFunction(nullptr);
  EXPECT_EQ(Object(source).GetPinLabelText(0, 3), "2ma");
  EXPECT_EQ(Object(source).GetPinLabelText(1, 3), "-2ma") << "negated on pin 1";
}

TEST_F(LabelEditsTest, ANewSymbolEditorPinTakesTheNextNumber) {
  page_.SetSymbolEditorPage(true);
  TCSchematicObjectData pinRecord = PlacedRecord(kResistorEntry, "P");
  pinRecord.objectKind = 8;
  pinRecord.pins.resize(1);
  pinRecord.pins[0].parts.resize(TCSchematicPinData::kComponentPartCount);
  pinRecord.pins[0].parts[1].visible = 1;
  const int32_t first = page_.AddObjectCopy(pinRecord);
  const int32_t second = page_.AddObjectCopy(pinRecord);
  ASSERT_GE(second, 0);
  EXPECT_EQ(Object(first).GetPinLabelText(0, 4), "0");
  EXPECT_EQ(Object(first).GetPinLabelText(0, 1), "1");
  EXPECT_EQ(Object(first).GetPinLabelText(0, 0), "Name1");
  EXPECT_EQ(Object(first).record.pins[0].parts[1].visible, 0) << "the number is hidden";
  EXPECT_EQ(Object(second).GetPinLabelText(0, 1), "2");
  EXPECT_EQ(Object(second).GetPinLabelText(0, 0), "Name2");
  page_.ReleasePinNumber(Object(first));
  const int32_t third = page_.AddObjectCopy(pinRecord);
  EXPECT_EQ(Object(third).GetPinLabelText(0, 1), "1") << "a released number is taken again";
}

TEST_F(LabelEditsTest, RecordLookupsPastTheEndAndTheBorderAfterAViewportChange) {
  const int32_t r1 = Add(kResistorEntry, "R1", {100, 100});
  EXPECT_EQ(page_.GetObjectDataAt(r1 + 1), nullptr);
  EXPECT_EQ(page_.GetObjectDataAt(r1), &Object(r1).record);

  page_.SetZoom(1.0f);
  page_.ComputePageBorder();
  const vel::Rect before = page_.GetOuterBorder();
  page_.SetZoom(0.5f);  // stored only
  EXPECT_EQ(page_.GetOuterBorder(), before);
  page_.SetViewportOrigin({10, 20});
  EXPECT_NE(page_.GetOuterBorder(), before) << "the border follows the new zoom";
  EXPECT_EQ(page_.GetViewportOrigin(), Point(10, 20));
}

// A part that floats under "Hide labels on component move" leaves its labels
// out of what every drawing of the page paints (so a repaint of part of the
// view and a fresh drawing agree) until its drop shows them again.
TEST_F(LabelEditsTest, AFloatingPartLeavesItsLabelsOutOfEveryDrawingAsSet) {
  for (const int hide : {1, 0}) {
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.hideLabelsOnMove = hide;
    vel::SetGraphicSettings(settings);
    const int32_t index = Add(kResistorEntry, "R7", {200 + 200 * hide, 200});
    TCSchematicObject& part = Object(index);
    const Point at = part.GetScreenPosition();
    const vel::Rect whole = part.PrepareDrawAt(at.x, at.y);
    part.Select();
    page_.MoveFloatingObjects(at, false);
    const Point now = part.GetScreenPosition();
    ASSERT_EQ(now, at) << hide;
    EXPECT_EQ(part.LabelsHidden(), hide != 0);
    const vel::Rect floating = part.PrepareDrawAt(now.x, now.y);
    EXPECT_EQ(floating == whole, hide == 0) << "the labels' area painted, hide " << hide;
    page_.DropPaste(0, at.x, at.y);
    EXPECT_FALSE(part.LabelsHidden()) << hide;
    EXPECT_EQ(part.PrepareDrawAt(at.x, at.y), whole) << "the drop shows the labels, hide " << hide;
    part.Deselect();
  }
}

}  // namespace
