#pragma once
// Following a page's object list through an edit the page accounted for
// itself (vel::AccountedGeometryChange): an index of the page keeps what
// it filed for the objects the edit left alone and files anew only those
// the edit added or changed, instead of asking every object again. A wire
// end on a large page changes a handful of objects; asking all of them
// after every click cost more than the click's own passes.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geometry.h"

class TCSchematicObject;

namespace vel {

// What an index files anew for one object the edit added or changed.
struct EditedObject {
  const TCSchematicObject* object = nullptr;
  Rect area;                 // where it paints, or can be hit
  bool alwaysAsked = false;  // too far out to be filed: asked every time
};

// For each object of `now`, the place it had in `before`, or -1 for one of
// `edited` (sorted by object address), to be filed anew. False when `now`
// is not `before` with objects taken out (the rest in their order) and
// those of `edited` put anywhere: the list changed in a way the edit did
// not account for, and the index must ask every object again.
bool MatchEditedList(const std::vector<const TCSchematicObject*>& before,
                     const std::vector<std::unique_ptr<TCSchematicObject>>& now,
                     const std::vector<EditedObject>& edited, std::vector<int32_t>& placeBefore);

// The entry of `edited` for `object`, or null.
const EditedObject* FindEdited(const std::vector<EditedObject>& edited,
                               const TCSchematicObject* object);

// The object list as an index last filed it, with the count of unaccounted
// geometry changes then (vel::UnaccountedGeometryEpoch): what was filed
// holds while the same objects stand in the same order and the count has
// not moved.
class ListedObjects {
 public:
  using ObjectList = std::vector<std::unique_ptr<TCSchematicObject>>;

  // Taken now, for `objects`.
  void Take(const ObjectList& objects);
  void Forget() { epoch_ = 0; }
  // Taken, and not forgotten since; changes may have followed.
  bool Taken() const { return epoch_ != 0; }
  // Taken, and no change unaccounted since; the list may differ.
  bool Unmoved() const;
  // Unmoved, and `objects` is the list taken.
  bool Current(const ObjectList& objects) const;
  const std::vector<const TCSchematicObject*>& Objects() const { return listed_; }

 private:
  uint64_t epoch_ = 0;  // 0: not taken, or forgotten
  std::vector<const TCSchematicObject*> listed_;
};

}  // namespace vel
