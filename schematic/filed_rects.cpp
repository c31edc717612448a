/*
 * Answers area queries through a grid that knows only slots, while callers speak of list places;
 * placeOf_ translates on the way back. FileAll builds the grid, Refile and MakeAlways amend what
 * was filed between edits, and Meeting merges the grid's hits with the always-asked places.
 */
#include "schematic/filed_rects.h"

#include <algorithm>

namespace vel {

void FiledRects::FileAll(std::vector<Rect> rects, std::vector<uint8_t> always) {
  rects_ = std::move(rects);
  always_ = std::move(always);
  always_.resize(rects_.size(), 0);
  refiled_.assign(rects_.size(), 0);
  slots_.assign(rects_.size(), -1);
  placeOf_.clear();
  alwaysList_.clear();
  Rect extent;
  for (size_t i = 0; i < rects_.size(); ++i) {
    // Places always asked do not count towards the extent, so one far out cannot stretch the grid.
    if (always_[i] != 0) alwaysList_.push_back(int32_t(i));
    else extent = UnionOfRects(extent, rects_[i]);
  }
  buckets_ = RectBuckets(extent, rects_.size());
  for (size_t i = 0; i < rects_.size(); ++i) {
    if (always_[i] == 0 && !rects_[i].IsRectEmpty()) slots_[i] = FileInNewSlot(int32_t(i), rects_[i]);
  }
  // Each filing above raised the count; if kept, 1000 rectangles would pass Follow's limit of 1000
  // / 4 + 256 = 506 and force a full filing at the next edit.
  filedSince_ = 0;
}

int32_t FiledRects::FileInNewSlot(int32_t place, const Rect& rect) {
  const int32_t slot = int32_t(placeOf_.size());
  placeOf_.push_back(place);
  buckets_.Add(rect, slot);
  ++filedSince_;
  return slot;
}

void FiledRects::Refile(size_t place, const Rect& rect) {
  if (place >= rects_.size()) return;
  rects_[place] = rect;
  // What its slot holds stays filed until the next edit followed, which
  // keeps only this rectangle.
  if (slots_[place] >= 0) refiled_[place] = 1;
  if (rect.IsRectEmpty()) return;
  if (slots_[place] < 0) {
    slots_[place] = FileInNewSlot(int32_t(place), rect);
    return;
  }
  buckets_.Add(rect, slots_[place]);
  ++filedSince_;
}

void FiledRects::MakeAlways(size_t place) {
  if (place >= always_.size() || always_[place] != 0) return;
  // A grid entry already made stays; Meeting drops the double.
  always_[place] = 1;
  alwaysList_.push_back(int32_t(place));
}

void FiledRects::Meeting(const Rect& area, std::vector<int32_t>& found) const {
  found.assign(alwaysList_.begin(), alwaysList_.end());
  buckets_.ForEachMeeting(area, [&](int32_t slot) {
    const int32_t place = placeOf_[size_t(slot)];
    if (place >= 0) found.push_back(place);
  });
  std::sort(found.begin(), found.end());
  // A place filed again is met under each of its rectangles.
  found.erase(std::unique(found.begin(), found.end()), found.end());
}

}  // namespace vel
