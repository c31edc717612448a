// A drawn pin from its pin record: kind turned with its object, colours,
// and one drawn text per part of the record. The stub's picture is not
// made here yet; a pin without one is neither drawn nor hit.

#include "libraries/velmoranth_data_base.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_pin_object.h"

namespace {

// Pin kinds 3 to 6 point up, down, left and right; a turned or mirrored
// object points them elsewhere. Other kinds and rotations stay.
int16_t TurnedPinKind(int16_t kind, uint8_t rotation, bool mirrored) {
  static constexpr int16_t kTurned[2][4][4] = {
      {{3, 4, 5, 6}, {6, 5, 3, 4}, {4, 3, 6, 5}, {5, 6, 4, 3}},
      {{3, 4, 6, 5}, {5, 6, 3, 4}, {4, 3, 5, 6}, {6, 5, 4, 3}},
  };
  if (kind < 3 || kind > 6 || rotation < 1 || rotation > 4) return kind;
  return kTurned[mirrored ? 1 : 0][rotation - 1][kind - 3];
}

}  // namespace

bool TCSchematicPinObject::BuildFromRecord(const TCSchematicPinData& record, float pinZoom,
                                           uint8_t objectRotation, uint8_t objectMirrored,
                                           bool remapDirection) {
  const vel::GraphicColorSettings& colours = vel::GetGraphicSettings().colors;
  zoom = pinZoom;
  if (&record != &pinRecord) pinRecord = record;
  objectKind = pinRecord.objectKind;
  recordPosition = pinRecord.secondPoint;
  rotation = objectRotation;
  mirrored = objectMirrored;
  normalColor = colours.pin;
  currentColor = colours.pin;
  drawingType = kPin;

  const TCSchematicObjectData* entry = GetVelmoranthDataBase().BuiltinEntry(objectKind);
  if (remapDirection && entry != nullptr && !entry->symbol.lines.empty()) {
    const int16_t drawnKind = TurnedPinKind(objectKind, objectRotation, objectMirrored != 0);
    const TCSchematicObjectData* drawn = GetVelmoranthDataBase().BuiltinEntry(drawnKind);
    if (drawn != nullptr) vectorLines = drawn->symbol.lines;
  }

  pinLabels.resize(pinRecord.parts.size());
  for (size_t i = 0; i < pinLabels.size(); ++i) {
    const TCGraphicPinObjectData& part = pinRecord.parts[i];
    TCGraphicBitMapVectorObject& label = pinLabels[i];
    label.FreeImages();
    label.drawingType = kPinLabel;
    label.zoom = pinZoom;
    label.text = part.text;
    label.normalColor = colours.pinLabel.normal;
    label.selectedColor = colours.pinLabel.selected;
    label.highlightColor = colours.pinLabel.highlight;
    label.currentColor = colours.pinLabel.normal;
    label.hitTestable = part.visible;
    label.objectKind = part.kind;
  }
  return true;
}

bool TCSchematicPinObject::DrawText(vel::DrawContext* context, int32_t x, int32_t y) {
  return TCGraphicBitMapVectorObject::DrawText(context, x, y);
}

bool TCSchematicPinObject::DrawAt(vel::DrawContext* context, int32_t x, int32_t y) {
  return TCGraphicBitMapVectorObject::DrawAt(context, x, y);
}
