#include "schematic/wire_end_state.h"

#include <algorithm>
#include <cstddef>

namespace vel {

void WireEndState::MarkedAll(const ObjectList& objects) {
  // Taken after the dots were given: their own pictures are part of the
  // page they were given for.
  listed_.Take(objects);
  touched_.clear();
}

void WireEndState::Forget() {
  listed_.Forget();
  touched_.clear();
}

void WireEndState::Follow(const ObjectList& objects, const std::vector<EditedObject>& edited,
                          const std::vector<Rect>* vacated) {
  std::vector<int32_t> before;
  if (vacated == nullptr || !listed_.Unmoved() ||
      !MatchEditedList(listed_.Objects(), objects, edited, before)) {
    Forget();
    return;
  }
  listed_.Take(objects);
  for (const Rect& area : *vacated) Add(area);
  for (const EditedObject& object : edited) Add(object.area);
  if (touched_.size() > kMostTouched) Forget();
}

void WireEndState::Touch(const Rect& area) {
  if (!listed_.Unmoved()) return;  // nothing known to keep
  Add(area);
  if (touched_.size() > kMostTouched) Forget();
}

void WireEndState::Add(const Rect& area) {
  if (area.IsRectEmpty()) return;
  // A wire dragged point by point vacates what it was just filed under.
  const size_t recent = touched_.size() > 8 ? touched_.size() - 8 : 0;
  if (std::find(touched_.begin() + std::ptrdiff_t(recent), touched_.end(), area) != touched_.end()) {
    return;
  }
  touched_.push_back(area);
}

}  // namespace vel
