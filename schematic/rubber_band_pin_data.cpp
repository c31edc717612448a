/*
 * Archives one pin entry, reading fields in the order they were written.
 */
#include "schematic/rubber_band_pin_data.h"

#include "schematic/schematic_object.h"

VEL_IMPLEMENT_SERIAL(TCRubberBandPinData, 100)

void TCRubberBandPinData::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    ar << index;
    ar.WriteObject(wire);
    ar << end << point;
    return;
  }
  ar >> index;
  vel::LoadedObject<TCSchematicObject> loaded = ar.ReadObject<TCSchematicObject>();
  // A back-reference brings no ownership, so a wire kept from an earlier load is released here.
  loadedWire.reset();
  if (loaded.owned) loadedWire = std::shared_ptr<TCSchematicObject>(std::move(loaded.owned));
  wire = loaded.object;
  ar >> end >> point;
}
