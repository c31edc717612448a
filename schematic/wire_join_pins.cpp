/*
 * Tells whether a rectangle meets a part's pin, using a grid of pin rectangles that the first
 * question builds and later ones reuse, so pins moved or added after that go unseen.
 */
#include "schematic/wire_join_pins.h"

#include <utility>

#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace vel {

bool IsPinCarrier(const TCSchematicObject& object) {
  return !object.IsWire() && object.GetKind() != kProbeObjectKind && object.GetPinCount() > 0;
}

bool PagePins::Meet(const Rect& area) {
  if (!pins_) {
    std::vector<std::pair<Rect, int32_t>> rects;
    Rect extent;
    for (const auto& object : objects_) {
      if (!object || !IsPinCarrier(*object)) continue;
      for (size_t p = 0; p < object->GetPinCount(); ++p) {
        rects.push_back({object->GetPinRect(p), 0});
        extent = UnionOfRects(extent, rects.back().first);
      }
    }
    // The grid takes its extent and count up front, so the rectangles are gathered first.
    pins_.emplace(extent, rects.size());
    for (const auto& [rect, id] : rects) pins_->Add(rect, id);
  }
  bool met = false;
  pins_->ForEachMeeting(area, [&met](int32_t) { met = true; });
  return met;
}

}  // namespace vel
