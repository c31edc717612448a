/*
 * Stores and loads a pin as its base record followed by counted parts, with bounds-checked access
 * to them.
 */
#include "schematic/records/schematic_pin_data.h"

#include <stdexcept>
#include <string>

VEL_IMPLEMENT_SERIAL(TCSchematicPinData, 100)

namespace {
// kind, an empty text, two points, three bytes and two shorts.
constexpr size_t kStoredPartSize = 2 + 1 + 8 + 8 + 1 + 2 + 2 + 1 + 1;
}  // namespace

void TCSchematicPinData::Serialize(vel::Archive& ar) {
  TCGraphicObjectData::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(parts.size());
  } else {
    // Old parts give way to fresh defaults, which the shared loop below fills; the 26-byte minimum
    // bounds the claimed count.
    parts.assign(ar.ReadCount(kStoredPartSize), TCGraphicPinObjectData());
  }
  for (TCGraphicPinObjectData& part : parts) part.Serialize(ar);
}

TCGraphicPinObjectData& TCSchematicPinData::PartAt(size_t index) {
  if (index >= parts.size()) throw std::invalid_argument("no pin part at index " + std::to_string(index));
  return parts[index];
}

const TCGraphicPinObjectData& TCSchematicPinData::PartAt(size_t index) const {
  // The cast is sound because the shared lookup modifies nothing.
  return const_cast<TCSchematicPinData*>(this)->PartAt(index);
}
