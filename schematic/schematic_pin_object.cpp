#include "schematic/schematic_pin_object.h"

#include <algorithm>

#include "platform/byte_stream.h"

VEL_IMPLEMENT_SERIAL(TCSchematicPinObject, 100)

namespace {

// The fewest bytes a drawn object's form takes (every text empty): a count
// read from a file is checked against it before anything is allocated.
size_t SmallestDrawnObjectForm() {
  static const size_t size = [] {
    vel::MemoryStream stream;
    vel::Archive ar(stream, vel::Archive::Mode::Store);
    TCGraphicBitMapVectorObject empty;
    empty.Serialize(ar);
    return std::max<size_t>(1, stream.Bytes().size());
  }();
  return size;
}

}  // namespace

void TCSchematicPinObject::Serialize(vel::Archive& ar) {
  TCGraphicBitMapVectorObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(pinLabels.size());
  } else {
    pinLabels.resize(ar.ReadCount(SmallestDrawnObjectForm()));
  }
  for (TCGraphicBitMapVectorObject& label : pinLabels) label.Serialize(ar);
}

void TCSchematicPinObject::CopyFrom(const TCSchematicPinObject& other) {
  if (&other == this) return;
  TCGraphicBitMapVectorObject::CopyFrom(other);
  pinRecord = other.pinRecord;
  pinLabels.resize(other.pinLabels.size());
  for (size_t i = 0; i < pinLabels.size(); ++i) pinLabels[i].CopyFrom(other.pinLabels[i]);
  rubberBands = other.rubberBands;
}

bool TCSchematicPinObject::IsPinLabelSelected(size_t index) const {
  return index < pinLabels.size() && pinLabels[index].selected != 0;
}
