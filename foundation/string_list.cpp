/*
 * Stores, loads and copies component text records; one Serialize body serves both directions, so
 * the order of its calls is the stored format.
 */
#include "foundation/string_list.h"

VEL_IMPLEMENT_SERIAL(TCObject, 100)
VEL_IMPLEMENT_SERIAL(TCStringListData, 1)
VEL_IMPLEMENT_SERIAL(TCStringList, 1)
VEL_IMPLEMENT_SERIAL(TCComponentInfo, 1)

void TCObject::Serialize(vel::Archive&) {}

void TCObject::ReservedHook(int) {}

void TCStringListData::Serialize(vel::Archive& ar) {
  ar.Transfer(firstText);
  ar.Transfer(secondText);
  ar.Transfer(value);
}

namespace {
// Two empty strings and a float.
constexpr size_t kSmallestStoredElement = 1 + 1 + 4;
}  // namespace

void TCStringList::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    // The count goes first because loading sizes the vector from it before reading elements.
    ar.WriteCount(items.size());
    for (TCStringListData& item : items) item.Serialize(ar);
    return;
  }
  // A short read leaves the elements read so far in place.
  items.assign(ar.ReadCount(kSmallestStoredElement), TCStringListData());
  for (TCStringListData& item : items) item.Serialize(ar);
}

void TCComponentInfo::Serialize(vel::Archive& ar) {
  // The list precedes the texts, the reverse of their declaration; the texts carry no count, so
  // changing kTextCount breaks stored records.
  list.Serialize(ar);
  for (std::string& text : texts) ar.Transfer(text);
}

void TCComponentInfo::Copy(const TCComponentInfo& other) {
  texts = other.texts;
  list.Copy(other.list);
}
