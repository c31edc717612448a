#include "schematic/object_bounds_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace vel {

Rect ObjectHitBounds(const TCSchematicObject& object) {
  Rect all = object.screenRect;
  for (const TCGraphicBitMapVectorObject& label : object.labelObjects) {
    all = UnionOfRects(all, label.screenRect);
  }
  for (const TCSchematicPinObject& pin : object.pinObjects) {
    all = UnionOfRects(all, pin.screenRect);
    for (const TCGraphicBitMapVectorObject& part : pin.pinLabels) {
      all = UnionOfRects(all, part.screenRect);
    }
  }
  // A wire of no length has no rectangle of its own, yet the wire passes
  // still meet it through its wire rectangle (a grab margin round its
  // point): it is filed under that too, and under its point where even
  // that is empty, whatever its labels and pins hold.
  if (object.IsWire() && object.screenRect.IsRectEmpty()) {
    const Point at = object.lineStart;
    all = UnionOfRects(all, object.WireRect());
    all = UnionOfRects(
        all, Rect(at.x, at.y, SaturateToInt32(int64_t(at.x) + 1), SaturateToInt32(int64_t(at.y) + 1)));
  }
  return all;
}

void ObjectBoundsIndex::Build(const ObjectList& objects) {
  // Taken before the rectangles are read: a change while reading them
  // leaves the index out of date, not wrongly current.
  listed_.Take(objects);
  ++builds_;
  largestZoom_ = 0.0f;
  std::vector<Rect> filed(objects.size());
  std::vector<uint8_t> graph(objects.size(), 0);
  for (size_t i = 0; i < objects.size(); ++i) {
    const TCSchematicObject& object = *objects[i];
    if (object.drawingType == TCGraphicObject::kGraph) {
      graph[i] = 1;
      continue;
    }
    NoteZoomOf(object);
    filed[i] = ObjectHitBounds(object);
  }
  bounds_.FileAll(std::move(filed), std::move(graph));
}

bool ObjectBoundsIndex::Follow(const ObjectList& objects, const std::vector<EditedObject>& edited,
                               std::vector<Rect>* vacated) {
  // Not current before the edit (or changed besides it): made again when
  // next asked.
  std::vector<int32_t> before;
  if (!listed_.Unmoved() || !MatchEditedList(listed_.Objects(), objects, edited, before)) {
    listed_.Forget();
    return false;
  }
  if (vacated != nullptr) {
    // The places no object kept held those changed or removed.
    std::vector<uint8_t> kept(listed_.Objects().size(), 0);
    for (int32_t place : before) {
      if (place >= 0) kept[size_t(place)] = 1;
    }
    for (size_t j = 0; j < kept.size(); ++j) {
      if (kept[j] != 0) continue;
      const Rect filed = bounds_.RectOf(j);
      if (!filed.IsRectEmpty()) vacated->push_back(filed);
    }
  }
  bounds_.Follow(before, [&](size_t i, Rect& bounds, bool& graph) {
    const TCSchematicObject& object = *objects[i];
    graph = object.drawingType == TCGraphicObject::kGraph;
    if (graph) return;
    NoteZoomOf(object);
    bounds = FindEdited(edited, &object)->area;
  });
  listed_.Take(objects);
  return true;
}

void ObjectBoundsIndex::Refile(const ObjectList& objects, size_t index) {
  if (!listed_.Current(objects) || index >= objects.size()) return;
  const TCSchematicObject& object = *objects[index];
  if (object.drawingType == TCGraphicObject::kGraph) {
    // Asked at every question from now on.
    bounds_.MakeAlways(index);
    return;
  }
  // The old bounds stay filed too: bounds too large cost a candidate,
  // never an answer. Bounds inside those filed need no new entry.
  NoteZoomOf(object);
  const Rect bounds = ObjectHitBounds(object);
  const Rect filed = bounds_.RectOf(index);
  if (bounds.IsRectEmpty() || UnionOfRects(filed, bounds) == filed) return;
  bounds_.Refile(index, UnionOfRects(filed, bounds));
}

void ObjectBoundsIndex::NoteZoomOf(const TCSchematicObject& object) {
  // Only grows until the index is made again: too large a zoom widens a
  // question, never narrows it. (A zoom that compares with nothing is
  // held to a usable one when read from a file.)
  largestZoom_ = std::max(largestZoom_, std::fabs(object.zoom));
}

std::vector<int32_t> ObjectBoundsIndex::CandidatesAt(const ObjectList& objects, Point at) {
  // No rectangle holds a point on the largest coordinate (its right or
  // bottom edge would have to lie beyond it).
  constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
  if (at.x == kLargest || at.y == kLargest) return CandidatesIn(objects, Rect());
  return CandidatesIn(objects, Rect(at.x, at.y, at.x + 1, at.y + 1));
}

std::vector<int32_t> ObjectBoundsIndex::CandidatesIn(const ObjectList& objects, const Rect& area) {
  if (!listed_.Current(objects)) Build(objects);
  std::vector<int32_t> found;
  bounds_.Meeting(area, found);
  return found;
}

std::vector<int32_t> ObjectBoundsIndex::WireCandidatesIn(const ObjectList& objects, const Rect& area) {
  // Made first: the widening follows the zooms filed.
  if (!listed_.Current(objects)) Build(objects);
  std::vector<int32_t> found;
  bounds_.Meeting(WidenedForWireRects(area), found);
  return found;
}

Rect ObjectBoundsIndex::WidenedForWireRects(const Rect& area) const {
  if (area.IsRectEmpty()) return area;
  // As far as the largest end rectangle filed reaches past its wire's end;
  // a wire rectangle reaches no further.
  const int32_t reach =
      WireEndRectReach(TCGraphicBitMapVectorObject::LargestWireRectReach(largestZoom_));
  const auto widened = [reach](int32_t v, int32_t by) { return SaturateToInt32(int64_t(v) + by); };
  return Rect(widened(area.left, -reach), widened(area.top, -reach), widened(area.right, reach),
              widened(area.bottom, reach));
}

}  // namespace vel
