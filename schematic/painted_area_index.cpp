#include "schematic/painted_area_index.h"

#include <algorithm>

namespace vel {

bool PaintedAreaIndex::Current(const ObjectList& objects) const {
  return listed_.Current(objects);
}

void PaintedAreaIndex::Begin(const ObjectList& objects) {
  // Taken before any area is worked out: a change while they are worked
  // out leaves the areas out of date, never wrongly current. Nothing is
  // filed until End.
  takingList_.Take(objects);
  listed_.Forget();
  taking_.assign(objects.size(), Rect());
  takingAlways_.assign(objects.size(), 0);
  areas_.FileAll({}, {});
}

void PaintedAreaIndex::File(size_t index, const Rect& pageArea) {
  if (index < taking_.size()) taking_[index] = pageArea;
}

void PaintedAreaIndex::FileAlwaysAsked(size_t index) {
  if (index < takingAlways_.size()) takingAlways_[index] = 1;
}

void PaintedAreaIndex::End() {
  ++builds_;
  listed_ = takingList_;
  takingList_.Forget();
  areas_.FileAll(std::move(taking_), std::move(takingAlways_));
  taking_.clear();
  takingAlways_.clear();
}

void PaintedAreaIndex::Refile(const ObjectList& objects, size_t index, const Rect& pageArea,
                              bool alwaysAsked) {
  if (!Current(objects) || index >= areas_.Count()) return;
  if (alwaysAsked) {
    areas_.MakeAlways(index);
    return;
  }
  // The old area stays filed under its cells; an area filed too wide costs
  // one object asked, never one missed.
  if (areas_.RectOf(index) == pageArea) return;
  areas_.Refile(index, pageArea);
}

void PaintedAreaIndex::Follow(const ObjectList& objects, const std::vector<EditedObject>& edited) {
  // Not current before the edit (or changed besides it): made again when
  // next asked.
  std::vector<int32_t> before;
  if (!listed_.Unmoved() || !MatchEditedList(listed_.Objects(), objects, edited, before)) {
    Forget();
    return;
  }
  areas_.Follow(before, [&](size_t i, Rect& area, bool& alwaysAsked) {
    const EditedObject& entry = *FindEdited(edited, objects[i].get());
    alwaysAsked = entry.alwaysAsked;
    if (!alwaysAsked) area = entry.area;
  });
  listed_.Take(objects);
}

const std::vector<int32_t>& PaintedAreaIndex::Meeting(const Rect& pageArea) {
  areas_.Meeting(pageArea, meeting_);
  return meeting_;
}

}  // namespace vel
