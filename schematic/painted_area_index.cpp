#include "schematic/painted_area_index.h"

#include <algorithm>

namespace vel {

bool PaintedAreaIndex::Current(const ObjectList& objects) const {
  return listed_.Current(objects);
}

void PaintedAreaIndex::Begin(const ObjectList& objects) {
  // Taken before any area is worked out: a change while they are worked
  // out leaves the areas out of date, never wrongly current.
  listed_.Take(objects);
  areas_.assign(objects.size(), Rect());
  always_.clear();
  alwaysAsked_.assign(objects.size(), 0);
}

void PaintedAreaIndex::File(size_t index, const Rect& pageArea) {
  if (index < areas_.size()) areas_[index] = pageArea;
}

void PaintedAreaIndex::FileAlwaysAsked(size_t index) {
  if (index >= areas_.size() || alwaysAsked_[index] != 0) return;
  always_.push_back(int32_t(index));
  alwaysAsked_[index] = 1;
}

void PaintedAreaIndex::End() {
  ++builds_;
  FileAreas();
}

void PaintedAreaIndex::FileAreas() {
  Rect extent;
  for (const Rect& area : areas_) extent = UnionOfRects(extent, area);
  buckets_ = RectBuckets(extent, areas_.size());
  for (size_t i = 0; i < areas_.size(); ++i) {
    if (!areas_[i].IsRectEmpty()) buckets_.Add(areas_[i], int32_t(i));
  }
}

void PaintedAreaIndex::Refile(const ObjectList& objects, size_t index, const Rect& pageArea,
                              bool alwaysAsked) {
  if (!Current(objects) || index >= areas_.size()) return;
  if (alwaysAsked) {
    FileAlwaysAsked(index);
    return;
  }
  // The old area stays filed under its cells; an area filed too wide costs
  // one object asked, never one missed.
  if (areas_[index] == pageArea) return;
  areas_[index] = pageArea;
  if (!pageArea.IsRectEmpty()) buckets_.Add(pageArea, int32_t(index));
}

void PaintedAreaIndex::Follow(const ObjectList& objects, const std::vector<EditedObject>& edited) {
  // Not current before the edit (or changed besides it): made again when
  // next asked.
  std::vector<int32_t> before;
  if (!listed_.Unmoved() || !MatchEditedList(listed_.Objects(), objects, edited, before)) {
    Forget();
    return;
  }
  std::vector<Rect> areas(objects.size());
  std::vector<uint8_t> alwaysAsked(objects.size(), 0);
  always_.clear();
  for (size_t i = 0; i < objects.size(); ++i) {
    if (before[i] >= 0) {
      areas[i] = areas_[size_t(before[i])];
      alwaysAsked[i] = alwaysAsked_[size_t(before[i])];
    } else {
      const EditedObject& entry = *FindEdited(edited, objects[i].get());
      alwaysAsked[i] = entry.alwaysAsked ? 1 : 0;
      if (!entry.alwaysAsked) areas[i] = entry.area;
    }
    if (alwaysAsked[i] != 0) always_.push_back(int32_t(i));
  }
  listed_.Take(objects);
  areas_ = std::move(areas);
  alwaysAsked_ = std::move(alwaysAsked);
  FileAreas();
}

const std::vector<int32_t>& PaintedAreaIndex::Meeting(const Rect& pageArea) {
  meeting_.assign(always_.begin(), always_.end());
  buckets_.ForEachMeeting(pageArea, [&](int32_t id) { meeting_.push_back(id); });
  std::sort(meeting_.begin(), meeting_.end());
  meeting_.erase(std::unique(meeting_.begin(), meeting_.end()), meeting_.end());
  return meeting_;
}

}  // namespace vel
