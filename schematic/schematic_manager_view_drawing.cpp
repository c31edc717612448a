// Selection drawing on the view's own surface: erasing the selection before
// it moves, drawing it dragged, deselecting on a surface the caller holds
// and the frame around the part under the mouse.
//
// Each operation borrows the prepared surface from the page canvas and
// gives it back before it returns. Without a live view nothing happens;
// with a view but no canvas the objects still move and change their looks,
// and the next repaint shows them.

#include <optional>
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "platform/draw_context.h"
#include "schematic/drag_set.h"
#include "schematic/page_drawing.h"
#include "schematic/rect_buckets.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/point_helpers.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace {

using vel::AnyPartSelected;

// Inverting the pixels: the same frame drawn twice leaves the page as it was.
void InvertFrame(vel::DrawContext& context, const vel::Rect& frame) {
  context.Save();
  context.SetROP2(vel::DrawMode::Not);
  context.SetBrush(vel::Brush::NullBrush());
  context.Rectangle(frame);
  context.Restore();
}

}  // namespace

void TCSchematicManager::EraseSelectedObjects(bool partsOnly) {
  if (!HasLiveView()) return;
  vel::BorrowedSurface surface(pageCanvas_);
  if (surface.Get() == nullptr) return;
  for (size_t i = settings_.objects.size(); i-- > 0;) {
    TCSchematicObject& object = *settings_.objects[i];
    if (object.IsSelected() || AnyPartSelected(object)) {
      object.EraseWithParts(surface.Get(), partsOnly);
    }
  }
}

void TCSchematicManager::EraseObjectAt(int32_t index) {
  if (index < 0) throw std::invalid_argument("page object index out of range");
  TCSchematicObject& object = GetObjectAt(size_t(index));  // throws past the end
  if (!HasLiveView()) return;
  vel::BorrowedSurface surface(pageCanvas_);
  if (surface.Get() == nullptr) return;
  object.EraseWithParts(surface.Get(), vel::GetGraphicSettings().draw.hideLabelsOnMove != 0);
}

void TCSchematicManager::DragSelectionOn(vel::DrawContext* surface, const vel::Rect* visible,
                                         vel::Point point, bool snap, bool hideLabels) {
  // Only the objects with something selected move; the rest would each
  // answer no after a look at all their parts.
  for (TCSchematicObject* moving : dragSet_.Of(settings_.objects)) {
    TCSchematicObject& object = *moving;
    const vel::Point offset = object.GetOffset();
    const bool dragged = object.DragWithPartsWithin(
        surface, vel::SaturateToInt32(int64_t(point.x) - offset.x),
        vel::SaturateToInt32(int64_t(point.y) - offset.y), snap, hideLabels,
        surface != nullptr ? visible : nullptr);
    // Probes ride along without making the circuit a changed one.
    if (dragged && object.IsSelected() && object.GetKind() != vel::kProbeObjectKind) {
      objectsMoved_ = true;
    }
  }
}

void TCSchematicManager::DrawObjectsDragged(vel::Point point, bool snap, bool hideLabels) {
  if (!HasLiveView()) return;
  vel::BorrowedSurface surface(pageCanvas_);
  // The surface's origin is moved by the scroll position: what shows of
  // it is the clip box there. Parts away from it move without painting.
  vel::Rect visible = pageCanvas_ != nullptr ? pageCanvas_->GetClipBox() : vel::Rect();
  visible.OffsetRect(settings_.scrollPosition);
  DragSelectionOn(surface.Get(), &visible, point, snap, hideLabels);
}

vel::Rect TCSchematicManager::SelectionPaintArea() {
  vel::Rect area;
  for (TCSchematicObject* moving : dragSet_.Of(settings_.objects)) {
    area = vel::UnionOfRects(area, moving->PrepareDrawInPlace());
  }
  return area;
}

void TCSchematicManager::HideFloatingLabels(bool hide) {
  for (TCSchematicObject* floating : dragSet_.Of(settings_.objects)) {
    if (floating->IsSelected()) floating->SetLabelsHidden(hide);
  }
}

void TCSchematicManager::MoveFloatingObjects(vel::Point point, bool snap) {
  if (!HasLiveView()) return;
  // Where they painted as last drawn (labels and all, at the start).
  const vel::Rect before = SelectionPaintArea();
  const bool hide = vel::GetGraphicSettings().draw.hideLabelsOnMove != 0;
  HideFloatingLabels(hide);
  DragSelectionOn(nullptr, nullptr, point, snap, hide);
  RedrawArea(vel::UnionOfRects(before, SelectionPaintArea()));
}

void TCSchematicManager::DeselectAllOnDC(vel::DrawContext* context) {
  for (auto& owner : settings_.objects) {
    TCSchematicObject& object = *owner;
    if (!object.IsSelected() && !AnyPartSelected(object)) continue;
    // Graphs keep their own look per selection; the rest repaint later.
    const bool graph = object.record.IsGraph() && context != nullptr;
    if (graph) object.EraseWithParts(context, false);
    object.Deselect();
    if (graph) {
      const vel::Point at = object.GetScreenPosition();
      object.DrawWithParts(context, at.x, at.y, false);
    }
  }
}

void TCSchematicManager::ClearHoverMark() {
  HideHoverMark();
  hoveredObject_ = nullptr;
}

void TCSchematicManager::HideHoverMark() {
  const bool live = HasLiveView();
  std::optional<vel::BorrowedSurface> surface;
  if (live) surface.emplace(pageCanvas_);
  vel::DrawContext* context = surface ? surface->Get() : nullptr;
  if (hoverMarkShown_ && context != nullptr) InvertFrame(*context, hoverBounds_);
  hoverMarkShown_ = false;
  // A hovered object that has left the page is only forgotten.
  if (hoveredObject_ != nullptr && IndexOfObject(hoveredObject_) < 0) hoveredObject_ = nullptr;
  if (hoveredObject_ != nullptr && hoveredObject_->IsWire()) {
    // The wire's hover highlight gives way to the colour its state asks
    // for: selected, or (a label or pin of it selected) the part-selected
    // look, which is its highlight colour, or plain.
    TCSchematicObject& wire = *hoveredObject_;
    wire.currentColor = wire.IsSelected()      ? wire.selectedColor
                        : AnyPartSelected(wire) ? wire.highlightColor
                                                : wire.normalColor;
    const vel::Point at = wire.GetScreenPosition();
    if (context != nullptr) wire.DrawAt(context, at.x, at.y);
  }
}

void TCSchematicManager::ShowHoverMark(TCSchematicObject* object, const TCHitTestResult& hit) {
  if (object == nullptr || !HasLiveView()) return;
  vel::BorrowedSurface surface(pageCanvas_);
  vel::DrawContext* context = surface.Get();
  if (hoverMarkShown_ && context != nullptr) InvertFrame(*context, hoverBounds_);
  hoverMarkShown_ = false;

  const vel::Rect part = object->GetPartRect(hit);
  const bool onLabelOrPin = hit.hitPart == TCGraphicObject::kComponentLabel ||
                            hit.hitPart == TCGraphicObject::kPin ||
                            hit.hitPart == TCGraphicObject::kPinLabel;
  bool frame = true;
  if (object->IsWire()) {
    if (object->currentColor != object->highlightColor) {
      object->currentColor = object->highlightColor;
      const vel::Point at = object->GetScreenPosition();
      if (context != nullptr) object->DrawAt(context, at.x, at.y);
    }
    frame = onLabelOrPin;  // the wire's own colour is mark enough
  }
  if (frame) {
    const vel::Point origin = settings_.viewportOrigin;
    hoverBounds_ = vel::Rect(part.left - 1 + origin.x, part.top - 1 + origin.y,
                             part.right + origin.x, part.bottom + origin.y);
    if (context != nullptr) InvertFrame(*context, hoverBounds_);
  } else {
    hoverBounds_ = vel::Rect();
  }
  hoverMarkShown_ = frame;
  hoveredObject_ = object;
}

namespace {

// Labels and pin labels of an object: their text pictures made or freed.
void RenderPartPictures(TCSchematicObject& object, bool make) {
  auto apply = [make](TCGraphicBitMapVectorObject& part) {
    if (make) {
      part.RenderImages();
    } else {
      part.FreeScratch();
    }
  };
  for (TCGraphicBitMapVectorObject& label : object.labelObjects) apply(label);
  for (TCSchematicPinObject& pin : object.pinObjects) {
    for (TCGraphicBitMapVectorObject& part : pin.pinLabels) apply(part);
  }
}

}  // namespace

void TCSchematicManager::HoldLabelPictures(TCSchematicObject& object, bool hold) {
  RenderPartPictures(object, hold);
}

void TCSchematicManager::BeginLabelDrag() {
  if (!HasLiveView()) return;
  EraseSelectedObjects(false);
  vel::BorrowedSurface surface(pageCanvas_);
  for (auto& owner : settings_.objects) {
    TCSchematicObject& object = *owner;
    if (!object.IsSelected() && !AnyPartSelected(object)) continue;
    RenderPartPictures(object, true);
    const vel::Point at = object.GetScreenPosition();
    object.DrawWithParts(surface.Get(), at.x, at.y, true);
  }
}

void TCSchematicManager::EndLabelDrag() {
  if (!HasLiveView()) return;
  EraseSelectedObjects(true);
  vel::BorrowedSurface surface(pageCanvas_);
  for (auto& owner : settings_.objects) {
    TCSchematicObject& object = *owner;
    if (!object.IsSelected() && !AnyPartSelected(object)) continue;
    const vel::Point at = object.GetScreenPosition();
    object.DrawWithParts(surface.Get(), at.x, at.y, false);
    RenderPartPictures(object, false);
  }
}

void TCSchematicManager::BeginSelectionRect(vel::DrawContext* context, vel::Point point) {
  if (selectionRectShown_ && context != nullptr) InvertFrame(*context, selectionRect_);
  selectionAnchor_ = vel::Point(std::max(point.x, 0), std::max(point.y, 0));
  selectionRect_ = vel::Rect(selectionAnchor_.x, selectionAnchor_.y, selectionAnchor_.x,
                             selectionAnchor_.y);
  selectionRectShown_ = true;
  if (context != nullptr) InvertFrame(*context, selectionRect_);
}

void TCSchematicManager::StretchSelectionRect(vel::DrawContext* context, vel::Point point) {
  if (selectionRectShown_ && context != nullptr) InvertFrame(*context, selectionRect_);
  selectionRect_ = vel::Rect(std::min(selectionAnchor_.x, point.x),
                             std::min(selectionAnchor_.y, point.y),
                             std::max(selectionAnchor_.x, point.x),
                             std::max(selectionAnchor_.y, point.y));
  selectionRectShown_ = true;
  if (context != nullptr) InvertFrame(*context, selectionRect_);
}

void TCSchematicManager::EraseSelectionRect(vel::DrawContext* context) {
  // Inverting again only while shown, or a second erase would draw it back.
  if (!selectionRectShown_) return;
  if (context != nullptr) InvertFrame(*context, selectionRect_);
  selectionRectShown_ = false;
}

// ---- selecting one object or part --------------------------------------------------

void TCSchematicManager::ChangeLookOf(TCSchematicObject& object, const std::function<void()>& change,
                                      bool repaint) {
  const vel::Rect before = object.PrepareDrawInPlace();
  change();
  if (repaint) {
    Redraw();
    return;
  }
  // The area is painted as a fresh drawing paints it: an object erased and
  // drawn again by itself took with it the grid points and whatever lay
  // under or over it.
  RepaintLooks(vel::UnionOfRects(before, object.PrepareDrawInPlace()));
}

void TCSchematicManager::RepaintLooks(const vel::Rect& area) {
  if (area.IsRectEmpty()) return;
  if (gatheredLooks_ != nullptr) {
    *gatheredLooks_ = vel::UnionOfRects(*gatheredLooks_, area);
    return;
  }
  // A hover frame is drawn by inverting the page under it: painted over in
  // part, its next erase would invert the fresh picture there. It is taken
  // off first and drawn again after, unless a whole repaint dropped it.
  const auto invertHoverFrame = [this] {
    if (!hoverMarkShown_) return;
    vel::BorrowedSurface surface(pageCanvas_);
    if (surface.Get() != nullptr) InvertFrame(*surface.Get(), hoverBounds_);
  };
  invertHoverFrame();
  RedrawArea(area);
  invertHoverFrame();
}

TCSchematicManager::GatheredLookChanges::GatheredLookChanges(TCSchematicManager& page)
    : page_(page), outer_(page.gatheredLooks_) {
  page_.gatheredLooks_ = &area_;
}

TCSchematicManager::GatheredLookChanges::~GatheredLookChanges() {
  page_.gatheredLooks_ = outer_;
  page_.RepaintLooks(area_);
}

void TCSchematicManager::SelectObjectAt(int32_t index, bool repaint) {
  if (index < 0 || size_t(index) >= settings_.objects.size() || !HasLiveView()) return;
  TCSchematicObject& object = *settings_.objects[size_t(index)];
  if (object.IsSelected() && !AnyPartSelected(object)) return;
  ChangeLookOf(object, [&] { object.Select(); }, repaint);
}

void TCSchematicManager::DeselectObjectAt(int32_t index, bool repaint) {
  if (index < 0 || size_t(index) >= settings_.objects.size() || !HasLiveView()) return;
  TCSchematicObject& object = *settings_.objects[size_t(index)];
  if (!object.IsSelected() && !AnyPartSelected(object)) return;
  ChangeLookOf(object, [&] { object.Deselect(); }, repaint);
}

void TCSchematicManager::SetLabelSelected(int32_t index, size_t label, bool state, bool repaint) {
  if (index < 0 || size_t(index) >= settings_.objects.size() || !HasLiveView()) return;
  TCSchematicObject& object = *settings_.objects[size_t(index)];
  if (label >= object.labelObjects.size() || object.IsLabelSelected(label) == state) return;
  ChangeLookOf(object, [&] { object.SelectLabel(label, state); }, repaint);
}

void TCSchematicManager::SetPinLabelSelected(int32_t index, size_t pin, size_t label, bool state,
                                             bool repaint) {
  if (index < 0 || size_t(index) >= settings_.objects.size() || !HasLiveView()) return;
  TCSchematicObject& object = *settings_.objects[size_t(index)];
  if (pin >= object.pinObjects.size() || label >= object.pinObjects[pin].pinLabels.size() ||
      object.IsPinPartSelected(pin, label) == state) {
    return;
  }
  ChangeLookOf(object, [&] { object.SelectPinLabel(pin, label, state); }, repaint);
}

void TCSchematicManager::SetPinSelected(int32_t index, size_t pin, bool state, bool repaint) {
  if (index < 0 || size_t(index) >= settings_.objects.size() || !HasLiveView()) return;
  TCSchematicObject& object = *settings_.objects[size_t(index)];
  if (pin >= object.pinObjects.size() || object.IsPinSelected(pin) == state) return;
  ChangeLookOf(object, [&] { object.SelectPin(pin, state); }, repaint);
}
