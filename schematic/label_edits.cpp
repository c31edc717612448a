// One label or pin label of an object set on the view, and the value
// labels of resistors and MOSFETs refreshed. The hover mark is taken off
// while the object is redrawn, and once the whole edit is done the hover is
// evaluated again at its last point: the edited label may have moved out
// from under the pointer, and the description must tell the new text.

#include <functional>

#include "platform/draw_context.h"
#include "schematic/memory_draw_context.h"
#include "schematic/page_drawing.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

namespace {

bool HideLabelsOnMove() { return vel::GetGraphicSettings().draw.hideLabelsOnMove != 0; }

constexpr uint8_t kMosfetComponent = 3;
constexpr uint8_t kResistorComponent = 4;
constexpr size_t kRefreshSwitch = 4;  // extension float that asks for the refresh

}  // namespace

bool TCSchematicManager::WithHoverSetAside(const std::function<void(vel::DrawContext*)>& edit) {
  const bool hoverShown = hoverMarkShown_;
  if (hoverShown) ClearHoverMark();
  vel::DrawContext* context = pageCanvas_ != nullptr ? pageCanvas_->BeginDrawing() : nullptr;
  edit(context);
  if (context != nullptr) pageCanvas_->EndDrawing(context);
  return hoverShown;
}

void TCSchematicManager::HoverAgain() { UpdateHover(lastHoverPoint_.x, lastHoverPoint_.y); }

void TCSchematicManager::SetObjectLabel(int32_t index, size_t label, const std::string& text,
                                        int32_t mode) {
  if (!HasLiveView() || index < 0 || size_t(index) >= settings_.objects.size()) return;
  TCSchematicObject& object = *settings_.objects[size_t(index)];
  if (label >= object.record.LabelCount()) return;
  const bool hoverShown = WithHoverSetAside([&](vel::DrawContext* context) {
    const bool draw = context != nullptr && !HideLabelsOnMove() &&
                      label < object.labelObjects.size() && object.LabelsMatchRecord();
    if (draw && object.labelObjects[label].hitTestable != 0) {
      object.labelObjects[label].Erase(context);
    }
    SetLabelText(object, label, text);
    vel::MemoryDrawContext memory;
    if (label < object.labelObjects.size()) object.BuildLabelObject(memory.Or(context), label);
    if (draw && object.labelObjects[label].hitTestable != 0) {
      const vel::Point at = object.LabelPlace(object.GetScreenPosition(), label);
      object.labelObjects[label].DrawAt(context, at.x, at.y);
    }
  });
  if (mode != 0) {
    PropagateWireName(index, mode);
    Redraw();
  }
  if (hoverShown) HoverAgain();
}

void TCSchematicManager::SetPinLabel(int32_t index, size_t pin, size_t slot,
                                     const std::string& text, bool keepLabels) {
  if (!HasLiveView() || index < 0 || size_t(index) >= settings_.objects.size()) return;
  TCSchematicObject& object = *settings_.objects[size_t(index)];
  if (pin >= object.pinObjects.size()) return;
  const bool hoverShown = WithHoverSetAside([&](vel::DrawContext* context) {
    if (context != nullptr) object.EraseWithParts(context, false);
    SetPinSlotText(object, pin, slot, text);
    object.pinObjects[pin].BuildPinLabel(slot);
    const vel::Point at = object.GetScreenPosition();
    object.DrawWithParts(context, at.x, at.y, HideLabelsOnMove() && !keepLabels);
  });
  if (hoverShown) HoverAgain();
}

void TCSchematicManager::RefreshLabelKinds(int32_t kind) {
  const bool resistors = kind != 2;
  const bool mosfets = kind != 1;
  if (resistors) DesignResistorValues(1);
  if (mosfets) DesignMosfetSizes(1);
  vel::MemoryDrawContext memory;
  for (auto& owner : settings_.objects) {
    TCSchematicObject& object = *owner;
    const uint8_t component = object.record.componentKind;
    const bool wanted = (resistors && component == kResistorComponent) ||
                        (mosfets && component == kMosfetComponent);
    const std::vector<float>& values = object.record.extension.Values;
    if (!wanted || values.size() <= kRefreshSwitch || values[kRefreshSwitch] == 0.0f) continue;
    // The value labels are worked out again from the record's values and
    // their pictures made anew.
    object.record.BuildLabelList();
    object.RebuildLabels();
    object.BuildLabelObjects(memory.Get());
    const vel::Point at = object.GetScreenPosition();
    object.DrawWithParts(nullptr, at.x, at.y, false);
  }
  Redraw();
}
