/*
 * Turns the hit index's answers, which are filed places, into places in the list as it is now, and
 * merges in the objects changed since. The index is held by pointer, so it must outlive this
 * object and keep its filing.
 */
#include "schematic/wire_scan_candidates.h"

#include <algorithm>

#include "schematic/edited_object_list.h"
#include "schematic/object_bounds_index.h"

namespace vel {

WireScanCandidates::WireScanCandidates(const ObjectBoundsIndex& index, const ObjectList& objects,
                                       const std::vector<const TCSchematicObject*>& changed) {
  std::vector<EditedObject> edited;
  edited.reserve(changed.size());
  for (const TCSchematicObject* object : changed) edited.push_back({object, Rect(), false});
  std::vector<int32_t> before;
  // On a mismatch index_ stays null: Near then gives nothing, which does not mean nothing is
  // there.
  if (!MatchEditedList(index.Filed(), objects, edited, before)) return;
  placeNow_.assign(index.Filed().size(), -1);
  // Three filed objects and before {0, 2, -1} give placeNow_ {0, -1, 1} and changedPlaces_ {2}.
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] >= 0) placeNow_[size_t(before[i])] = int32_t(i);
    else changedPlaces_.push_back(int32_t(i));
  }
  index_ = &index;
}

void WireScanCandidates::Near(const Rect& area, std::vector<int32_t>& places) const {
  places.clear();
  if (index_ == nullptr) return;
  if (area.IsRectEmpty()) return;
  index_->FiledMeeting(index_->WidenedForWireRects(area), filed_);
  // The list keeps the filed objects in their order: their places now
  // ascend as the filed places do.
  for (const int32_t place : filed_) {
    if (placeNow_[size_t(place)] >= 0) places.push_back(placeNow_[size_t(place)]);
  }
  const size_t fromIndex = places.size();
  places.insert(places.end(), changedPlaces_.begin(), changedPlaces_.end());
  // Both runs ascend and share no place, so the merge yields list order without duplicates.
  std::inplace_merge(places.begin(), places.begin() + std::ptrdiff_t(fromIndex), places.end());
}

}  // namespace vel
