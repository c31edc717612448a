#include "schematic/wire_end_state.h"

#include <algorithm>
#include <cstddef>

#include "schematic/records/tracked_rect.h"

namespace vel {

void WireEndState::MarkedAll(const ObjectList& objects) {
  // Taken after the dots were given: their own pictures are part of the
  // page they were given for.
  epoch_ = UnaccountedGeometryEpoch();
  listed_.resize(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) listed_[i] = objects[i].get();
  touched_.clear();
}

void WireEndState::Forget() {
  epoch_ = 0;
  listed_.clear();
  touched_.clear();
}

bool WireEndState::Current(const ObjectList& objects) const {
  if (epoch_ == 0 || epoch_ != UnaccountedGeometryEpoch() || listed_.size() != objects.size()) {
    return false;
  }
  for (size_t i = 0; i < objects.size(); ++i) {
    if (listed_[i] != objects[i].get()) return false;
  }
  return true;
}

void WireEndState::Follow(const ObjectList& objects, const std::vector<EditedObject>& edited,
                          const std::vector<Rect>* vacated) {
  if (epoch_ == 0) return;
  std::vector<int32_t> before;
  if (vacated == nullptr || epoch_ != UnaccountedGeometryEpoch() ||
      !MatchEditedList(listed_, objects, edited, before)) {
    Forget();
    return;
  }
  listed_.resize(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) listed_[i] = objects[i].get();
  for (const Rect& area : *vacated) Touch(area);
  for (const EditedObject& object : edited) Touch(object.area);
  if (touched_.size() > kMostTouched) Forget();
}

void WireEndState::Touch(const Rect& area) {
  if (area.IsRectEmpty()) return;
  // A wire dragged point by point vacates what it was just filed under.
  const size_t recent = touched_.size() > 8 ? touched_.size() - 8 : 0;
  if (std::find(touched_.begin() + std::ptrdiff_t(recent), touched_.end(), area) != touched_.end()) {
    return;
  }
  touched_.push_back(area);
}

}  // namespace vel
