/*
 * Saves and loads x,y pairs and lists of them, with bounds-checked access to a list's elements.
 */
#include "results/model/xy_array_list.h"

#include <stdexcept>
#include <string>

VEL_IMPLEMENT_SERIAL(TCXYArray, 100)
VEL_IMPLEMENT_SERIAL(TCXYArrayList, 100)

void TCXYArray::Serialize(vel::Archive& ar) {
  ar.Transfer(x);
  ar.Transfer(y);
}

void TCXYArrayList::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(pairs.size());
  } else {
    // The count is checked against the bytes left before the list grows.
    pairs.assign(ar.ReadCount(kStoredPairSize), TCXYArray());
  }
  // Serves both directions: when loading, the list already has its full length, so each pair is
  // filled in place.
  for (TCXYArray& pair : pairs) pair.Serialize(ar);
}

TCXYArray& TCXYArrayList::At(size_t index) {
  if (index >= pairs.size()) throw std::invalid_argument("no point at index " + std::to_string(index));
  return pairs[index];
}

const TCXYArray& TCXYArrayList::At(size_t index) const {
  // The cast only shares the bounds check above; nothing is modified.
  return const_cast<TCXYArrayList*>(this)->At(index);
}
