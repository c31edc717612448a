#pragma once
// The drawn pin of a page object: its own copy of the pin record as drawn,
// one drawn text per part of that record, and the wire ends that follow it
// while its object is dragged. Only the drawn texts go to a file; the pin
// record and the rubber bands are made again from the component record.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "schematic/records/graphic_bitmap_vector_object.h"
#include "schematic/records/schematic_pin_data.h"
#include "schematic/rubber_band_pin_data.h"

class TCSchematicPinObject : public TCGraphicBitMapVectorObject {
  VEL_DECLARE_SERIAL(TCSchematicPinObject)
 public:
  TCSchematicPinObject() = default;

  // The base object's form, an int32 count of pin label objects, each
  // label object's form. A count the bytes left cannot hold is refused
  // before anything is allocated.
  void Serialize(vel::Archive& ar) override;

  // Base object, pin record, pin label objects and rubber bands.
  void CopyFrom(const TCSchematicPinObject& other);

  // Printing and painting at (x, y) with the pin's texts.
  bool DrawText(vel::DrawContext* context, int32_t x, int32_t y) override;
  bool DrawAt(vel::DrawContext* context, int32_t x, int32_t y) override;

  // Makes the pin from a pin record at zoom `pinZoom`, turned with its
  // object (`objectRotation`, `objectMirrored`); `remapDirection` false
  // keeps the record's kind as drawn (wire ends). False when a text
  // picture cannot be made. (schematic_pin_object_build.cpp)
  bool BuildFromRecord(const TCSchematicPinData& record, float pinZoom, uint8_t objectRotation,
                       uint8_t objectMirrored, bool remapDirection = true);

  // Pin label `index` made again from its part of the pin record: its
  // picture when the part is shown and has text. False when that picture
  // cannot be made (the label is then not hit) or for an index outside.
  bool BuildPinLabel(size_t index);

  // Drops every rubber band that names `deadWire` (it is being deleted).
  void ForgetWire(const TCSchematicObject* deadWire) {
    ForgetWiresWhere([deadWire](const TCSchematicObject* wire) { return wire == deadWire; });
  }
  // The same for every wire `isDead` answers true for (wires deleted
  // together: one walk over the page's pins for all of them).
  template <typename IsDead>
  void ForgetWiresWhere(IsDead isDead) {
    if (rubberBands.empty()) return;
    std::erase_if(rubberBands, [&](const TCRubberBandPinData& band) { return isDead(band.wire); });
  }

  size_t PinLabelCount() const { return pinLabels.size(); }
  // Where pin label `part` goes for the pin placed at `pinPlace`: the
  // place plus the part's offset times the zoom; the place itself outside.
  vel::Point PartPlace(vel::Point pinPlace, size_t part) const;
  // False for an index outside the pin label objects.
  bool IsPinLabelSelected(size_t index) const;

  TCSchematicPinData pinRecord;
  std::vector<TCRubberBandPinData> rubberBands;
  std::vector<TCGraphicBitMapVectorObject> pinLabels;
};
