#include "schematic/painted_area_index.h"

#include <algorithm>

#include "schematic/records/tracked_rect.h"

namespace vel {

bool PaintedAreaIndex::Current(const ObjectList& objects) const {
  if (epoch_ == 0 || epoch_ != UnaccountedGeometryEpoch() || listed_.size() != objects.size()) {
    return false;
  }
  for (size_t i = 0; i < objects.size(); ++i) {
    if (listed_[i] != objects[i].get()) return false;
  }
  return true;
}

void PaintedAreaIndex::Begin(const ObjectList& objects) {
  // Taken before any area is worked out: a change while they are worked
  // out leaves the areas out of date, never wrongly current.
  epoch_ = UnaccountedGeometryEpoch();
  listed_.resize(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) listed_[i] = objects[i].get();
  areas_.assign(objects.size(), Rect());
  always_.clear();
}

void PaintedAreaIndex::File(size_t index, const Rect& pageArea) {
  if (index < areas_.size()) areas_[index] = pageArea;
}

void PaintedAreaIndex::FileAlwaysAsked(size_t index) {
  if (index < areas_.size()) always_.push_back(int32_t(index));
}

void PaintedAreaIndex::End() {
  ++builds_;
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
    if (std::find(always_.begin(), always_.end(), int32_t(index)) == always_.end()) {
      always_.push_back(int32_t(index));
    }
    return;
  }
  // The old area stays filed under its cells; an area filed too wide costs
  // one object asked, never one missed.
  if (areas_[index] == pageArea) return;
  areas_[index] = pageArea;
  if (!pageArea.IsRectEmpty()) buckets_.Add(pageArea, int32_t(index));
}

const std::vector<int32_t>& PaintedAreaIndex::Meeting(const Rect& pageArea) {
  meeting_.assign(always_.begin(), always_.end());
  buckets_.ForEachMeeting(pageArea, [&](int32_t id) { meeting_.push_back(id); });
  std::sort(meeting_.begin(), meeting_.end());
  meeting_.erase(std::unique(meeting_.begin(), meeting_.end()), meeting_.end());
  return meeting_;
}

}  // namespace vel
