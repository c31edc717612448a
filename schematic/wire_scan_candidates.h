#pragma once
// The objects a pass at one wire (its joins, or the cuts where it ends on
// another wire or another ends on it) must look at, found through the
// page's hit index instead of reading every object of a large page: only
// a wire whose wire rectangle or end rectangles meet the pass's area can
// take part. The hit index files every wire under bounds that hold its
// own rectangle, and its wire rectangle and end rectangles reach a little
// past that: not every wire has end pins covering that strip (a stored
// page may hold a wire with fewer pins, or pins away from its ends), so
// the areas asked are widened by the furthest reach of any wire filed.
//
// The index may have been filed before the edit the pass belongs to: the
// objects that edit added or changed since are not filed as they are now,
// and are offered to every question. The caller still tests each object
// offered exactly as a walk over every object would, in list order, so
// the answers are those of that walk.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geometry.h"

class TCSchematicObject;

namespace vel {

class ObjectBoundsIndex;

class WireScanCandidates {
 public:
  using ObjectList = std::vector<std::unique_ptr<TCSchematicObject>>;

  // Not known: the caller walks every object.
  WireScanCandidates() = default;
  // Through `index`, which held every object as it was but those of
  // `changed` (sorted by address: every object added or changed since it
  // was filed). Not known when `objects` is not the filed list with some
  // objects taken out and those of `changed` put in.
  WireScanCandidates(const ObjectBoundsIndex& index, const ObjectList& objects,
                     const std::vector<const TCSchematicObject*>& changed);

  bool Known() const { return index_ != nullptr; }
  // The places in the list, ascending, of every object that may have a
  // wire rectangle or end rectangle meeting `area` (nothing for an empty
  // area).
  void Near(const Rect& area, std::vector<int32_t>& places) const;

 private:
  const ObjectBoundsIndex* index_ = nullptr;
  std::vector<int32_t> placeNow_;       // per filed place, its place now, -1 when gone or changed
  std::vector<int32_t> changedPlaces_;  // ascending
  mutable std::vector<int32_t> filed_;  // kept: a question allocates nothing here
};

}  // namespace vel
