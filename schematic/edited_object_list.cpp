#include "schematic/edited_object_list.h"

#include <algorithm>
#include <cstdint>

#include "schematic/records/tracked_rect.h"

namespace vel {

const EditedObject* FindEdited(const std::vector<EditedObject>& edited,
                               const TCSchematicObject* object) {
  const auto it = std::lower_bound(
      edited.begin(), edited.end(), object,
      [](const EditedObject& e, const TCSchematicObject* o) { return e.object < o; });
  return it != edited.end() && it->object == object ? &*it : nullptr;
}

bool MatchEditedList(const std::vector<const TCSchematicObject*>& before,
                     const std::vector<std::unique_ptr<TCSchematicObject>>& now,
                     const std::vector<EditedObject>& edited, std::vector<int32_t>& placeBefore) {
  placeBefore.assign(now.size(), -1);
  // A few bits of each edited object's address: most objects of a large
  // list are told apart from the edited ones without a search.
  auto bitOf = [](const TCSchematicObject* object) {
    return uint64_t(1) << ((reinterpret_cast<uintptr_t>(object) >> 4) & 63);
  };
  uint64_t editedBits = 0;
  for (const EditedObject& entry : edited) editedBits |= bitOf(entry.object);
  size_t j = 0;
  for (size_t i = 0; i < now.size(); ++i) {
    const TCSchematicObject* object = now[i].get();
    // An object made by the edit may sit where a removed one was: it is
    // one of those filed anew, whatever its address was before.
    if ((editedBits & bitOf(object)) != 0 && FindEdited(edited, object) != nullptr) continue;
    while (j < before.size() && before[j] != object) ++j;
    if (j == before.size()) return false;
    placeBefore[i] = int32_t(j++);
  }
  return true;
}

void ListedObjects::Take(const ObjectList& objects) {
  epoch_ = UnaccountedGeometryEpoch();
  listed_.resize(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) listed_[i] = objects[i].get();
}

bool ListedObjects::Unmoved() const {
  return epoch_ != 0 && epoch_ == UnaccountedGeometryEpoch();
}

bool ListedObjects::Current(const ObjectList& objects) const {
  if (!Unmoved() || listed_.size() != objects.size()) return false;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (listed_[i] != objects[i].get()) return false;
  }
  return true;
}

}  // namespace vel
