// A drawn pin from its pin record: kind turned with its object, the stub
// picture of the built-in entry of that kind, colours, and one drawn text
// per part of the record.

#include "libraries/velmoranth_data_base.h"
#include "schematic/memory_draw_context.h"
#include "schematic/pin_stub_lines.h"
#include "schematic/records/tracked_rect.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/point_helpers.h"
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
  selectedColor = colours.pin;
  highlightColor = colours.pin;
  currentColor = colours.pin;
  drawingType = kPin;

  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  const TCSchematicObjectData* entry = library.BuiltinEntry(objectKind);
  if (entry != nullptr && !entry->symbol.lines.empty()) {
    // The stub drawn is the one of the direction the pin points after the
    // turn; the pin's kind follows it, so that its rectangle (the band
    // around the stub's free end) lies where the stub is drawn.
    const int16_t drawnKind = remapDirection
                                  ? TurnedPinKind(objectKind, objectRotation, objectMirrored != 0)
                                  : objectKind;
    const TCSchematicObjectData* drawn = library.BuiltinEntry(drawnKind);
    if (drawn != nullptr && !drawn->symbol.lines.empty()) {
      objectKind = drawnKind;
      // Every pin of this kind at this zoom draws the same stub: its lines
      // are rasterised once and copied.
      AdoptVector(vel::ScaledStubLines(drawn->symbol.lines, pinZoom),
                  vel::ScaleCoordinate(drawn->width, pinZoom),
                  vel::ScaleCoordinate(drawn->height, pinZoom), colours.pin, colours.pin,
                  colours.pin);
    }
  }

  pinLabels.resize(pinRecord.parts.size());
  for (size_t i = 0; i < pinLabels.size(); ++i) {
    if (!BuildPinLabel(i)) return false;
  }
  return true;
}

bool TCSchematicPinObject::BuildPinLabel(size_t i) {
  vel::NoteDrawnGeometryChanged();  // what it paints, or where, changes
  if (i >= pinLabels.size() || i >= pinRecord.parts.size()) return false;
  const vel::ColorTriple& labelColours = vel::GetGraphicSettings().colors.pinLabel;
  const TCGraphicPinObjectData& part = pinRecord.parts[i];
  TCGraphicBitMapVectorObject& label = pinLabels[i];
  label.FreeImages();
  label.imageReady = 0;
  label.drawingType = kPinLabel;
  label.zoom = zoom;
  label.text = part.text;
  label.normalColor = labelColours.normal;
  label.selectedColor = labelColours.selected;
  label.highlightColor = labelColours.highlight;
  label.currentColor = labelColours.normal;
  label.objectKind = part.kind;
  if (part.visible != 0 && !part.text.empty()) {
    vel::MemoryDrawContext memory;
    if (memory.Get() == nullptr ||
        !label.CreateText(memory.Get(), part.text, zoom, labelColours.normal,
                          labelColours.selected, labelColours.highlight)) {
      label.hitTestable = 0;
      return false;
    }
  }
  label.hitTestable = part.visible;
  return true;
}

vel::Point TCSchematicPinObject::PartPlace(vel::Point pinPlace, size_t part) const {
  if (part >= pinRecord.parts.size()) return pinPlace;
  const vel::Point offset = pinRecord.parts[part].firstPoint;
  return vel::Point(vel::SaturateToInt32(int64_t(pinPlace.x) + vel::ScaleCoordinate(offset.x, zoom)),
                    vel::SaturateToInt32(int64_t(pinPlace.y) + vel::ScaleCoordinate(offset.y, zoom)));
}

bool TCSchematicPinObject::DrawText(vel::DrawContext* context, int32_t x, int32_t y) {
  if (context == nullptr) return false;
  bool drawn = true;
  if (imageReady != 0 && hitTestable != 0) {
    AlignVectorPointsToPosition();
    drawn = TCGraphicBitMapVectorObject::DrawText(context, x, y);
  }
  for (size_t i = 0; i < pinLabels.size(); ++i) {
    TCGraphicBitMapVectorObject& label = pinLabels[i];
    if (label.hitTestable == 0 || label.imageReady == 0) continue;
    const vel::Point at = PartPlace(vel::Point(x, y), i);
    drawn = label.DrawText(context, at.x, at.y) && drawn;
  }
  return drawn;
}

bool TCSchematicPinObject::DrawAt(vel::DrawContext* context, int32_t x, int32_t y) {
  if (context == nullptr) return false;
  bool drawn = true;
  if (imageReady != 0 && hitTestable != 0) {
    // A rebuilt stub's points start at the drawing's origin: bring them to
    // the pin's place first, as drawing at (x, y) paints relative to it.
    AlignVectorPointsToPosition();
    drawn = TCGraphicBitMapVectorObject::DrawAt(context, x, y);
  }
  for (size_t i = 0; i < pinLabels.size(); ++i) {
    TCGraphicBitMapVectorObject& label = pinLabels[i];
    if (label.hitTestable == 0 || label.imageReady == 0) continue;
    const vel::Point at = PartPlace(vel::Point(x, y), i);
    drawn = label.DrawAt(context, at.x, at.y) && drawn;
  }
  return drawn;
}
