#include "schematic/object_bounds_index.h"

#include <algorithm>
#include <limits>

#include "schematic/schematic_object.h"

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
  return all;
}

void ObjectBoundsIndex::Build(const ObjectList& objects) {
  // Taken before the rectangles are read: a change while reading them
  // leaves the index out of date, not wrongly current.
  listed_.Take(objects);
  ++builds_;
  filed_.assign(objects.size(), Rect());
  graph_.assign(objects.size(), 0);
  for (size_t i = 0; i < objects.size(); ++i) {
    const TCSchematicObject& object = *objects[i];
    if (object.drawingType == TCGraphicObject::kGraph) {
      graph_[i] = 1;
      continue;
    }
    filed_[i] = ObjectHitBounds(object);
  }
  FileBounds();
}

void ObjectBoundsIndex::FileBounds() {
  always_.clear();
  Rect extent;
  for (size_t i = 0; i < filed_.size(); ++i) {
    if (graph_[i] != 0) always_.push_back(int32_t(i));
    else extent = UnionOfRects(extent, filed_[i]);
  }
  buckets_ = RectBuckets(extent, filed_.size());
  for (size_t i = 0; i < filed_.size(); ++i) {
    if (graph_[i] == 0 && !filed_[i].IsRectEmpty()) buckets_.Add(filed_[i], int32_t(i));
  }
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
      if (kept[j] == 0 && !filed_[j].IsRectEmpty()) vacated->push_back(filed_[j]);
    }
  }
  std::vector<Rect> bounds(objects.size());
  std::vector<uint8_t> graph(objects.size(), 0);
  for (size_t i = 0; i < objects.size(); ++i) {
    if (before[i] >= 0) {
      bounds[i] = filed_[size_t(before[i])];
      graph[i] = graph_[size_t(before[i])];
      continue;
    }
    const TCSchematicObject& object = *objects[i];
    graph[i] = object.drawingType == TCGraphicObject::kGraph ? 1 : 0;
    if (graph[i] == 0) bounds[i] = FindEdited(edited, &object)->area;
  }
  listed_.Take(objects);
  filed_ = std::move(bounds);
  graph_ = std::move(graph);
  FileBounds();
  return true;
}

void ObjectBoundsIndex::Refile(const ObjectList& objects, size_t index) {
  if (!listed_.Current(objects) || index >= objects.size()) return;
  const TCSchematicObject& object = *objects[index];
  if (object.drawingType == TCGraphicObject::kGraph) {
    // Asked at every question from now on.
    if (graph_[index] == 0) always_.push_back(int32_t(index));
    graph_[index] = 1;
    return;
  }
  // The old bounds stay filed too: bounds too large cost a candidate,
  // never an answer. Bounds inside those filed need no new entry.
  const Rect bounds = ObjectHitBounds(object);
  if (bounds.IsRectEmpty() || UnionOfRects(filed_[index], bounds) == filed_[index]) return;
  filed_[index] = UnionOfRects(filed_[index], bounds);
  buckets_.Add(filed_[index], int32_t(index));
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
  std::vector<int32_t> found = always_;
  buckets_.ForEachMeeting(area, [&](int32_t id) { found.push_back(id); });
  std::sort(found.begin(), found.end());
  // An object filed again is met under its old and its new bounds.
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace vel
