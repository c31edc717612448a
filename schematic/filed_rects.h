#pragma once
// One rectangle per object of a page's list, filed by a grid for "which of
// them meet this area", that follows an edit of a few objects without
// filing every rectangle again. The grid files slots, not list places: an
// edit that takes an object out moves every later object one place up,
// and renumbering slots costs one integer each where filing a rectangle
// again costs a walk over its cells. What the edit added or changed gets
// a slot of its own; the slots of objects gone are left dead in the grid
// until enough have piled up to file everything anew.
//
// The answers are those of filing every rectangle again after each edit:
// an object is met when a rectangle filed for it since then meets the
// area (see Refile), or when it is always asked.

#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "schematic/rect_buckets.h"

namespace vel {

class FiledRects {
 public:
  // Files `rects`, one per list place, anew; the places `always` marks are
  // offered to every query instead.
  void FileAll(std::vector<Rect> rects, std::vector<uint8_t> always);
  // Follows an edit of the list: `placeBefore` (see MatchEditedList)
  // gives each place the place its object had, or -1 for one the edit
  // added or changed, whose rectangle fresh(place, rect, always) gives.
  template <class Fresh>
  void Follow(const std::vector<int32_t>& placeBefore, Fresh&& fresh);
  // Files `rect` for `place` beside what is filed for it already: an old
  // rectangle still filed costs a candidate, never an answer.
  void Refile(size_t place, const Rect& rect);
  // From now on offered to every query.
  void MakeAlways(size_t place);

  size_t Count() const { return rects_.size(); }
  // The rectangle last filed for `place` (empty when none).
  Rect RectOf(size_t place) const { return place < rects_.size() ? rects_[place] : Rect(); }
  bool IsAlways(size_t place) const { return place < always_.size() && always_[place] != 0; }
  // The places met by `area` with those always asked, ascending, each once.
  void Meeting(const Rect& area, std::vector<int32_t>& found) const;

 private:
  // Puts `rect` into the grid under a new slot for `place`.
  int32_t FileInNewSlot(int32_t place, const Rect& rect);

  RectBuckets buckets_;
  std::vector<Rect> rects_;        // per place
  std::vector<uint8_t> always_;    // per place
  std::vector<uint8_t> refiled_;   // per place: filed again since its slot was made
  std::vector<int32_t> slots_;     // per place, its slot in the grid, -1 for none
  std::vector<int32_t> placeOf_;   // per slot, its place, -1 for a dead slot
  std::vector<int32_t> alwaysList_;
  size_t filedSince_ = 0;  // rectangles put in the grid since FileAll
};

template <class Fresh>
void FiledRects::Follow(const std::vector<int32_t>& placeBefore, Fresh&& fresh) {
  const size_t count = placeBefore.size();
  std::vector<Rect> rects(count);
  std::vector<uint8_t> always(count, 0);
  std::vector<int32_t> slots(count, -1);
  std::vector<int32_t> refresh;  // places whose current rectangle gets a slot of its own
  for (size_t i = 0; i < count; ++i) {
    const int32_t p = placeBefore[i];
    if (p < 0) {
      bool isAlways = false;
      fresh(i, rects[i], isAlways);
      always[i] = isAlways ? 1 : 0;
      if (!isAlways) refresh.push_back(int32_t(i));
      continue;
    }
    rects[i] = rects_[size_t(p)];
    always[i] = always_[size_t(p)];
    if (always[i] != 0) continue;  // offered anyway: out of the grid
    // Filed again since: only its last rectangle stays filed, as a new
    // filing of everything would have it.
    if (refiled_[size_t(p)] != 0) refresh.push_back(int32_t(i));
    else slots[i] = slots_[size_t(p)];
  }
  // Enough dead slots and added entries: the grid, sized for the list as
  // it was, is made again for the list as it is.
  if (filedSince_ + refresh.size() > count / 4 + 256) {
    FileAll(std::move(rects), std::move(always));
    return;
  }
  rects_ = std::move(rects);
  always_ = std::move(always);
  slots_ = std::move(slots);
  refiled_.assign(count, 0);
  std::fill(placeOf_.begin(), placeOf_.end(), -1);
  for (size_t i = 0; i < count; ++i) {
    if (slots_[i] >= 0) placeOf_[size_t(slots_[i])] = int32_t(i);
  }
  for (const int32_t i : refresh) {
    if (!rects_[size_t(i)].IsRectEmpty()) slots_[size_t(i)] = FileInNewSlot(i, rects_[size_t(i)]);
  }
  alwaysList_.clear();
  for (size_t i = 0; i < count; ++i) {
    if (always_[i] != 0) alwaysList_.push_back(int32_t(i));
  }
}

}  // namespace vel
