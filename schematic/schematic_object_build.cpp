// Building a page object from its component record: its label objects, its
// pin objects (a wire's two end pins) and its orientation.
//
// Pictures of components, labels and texts are not made here yet: the
// builders set up the objects and their correspondence with the record,
// which is what loading, copying and the queries rely on, and leave each
// picture empty (an object without a picture is neither drawn nor hit).

#include <cmath>

#include "libraries/velmoranth_data_base.h"
#include "schematic/schematic_object.h"

namespace {

constexpr int16_t kTextObjectKind = TCSchematicObjectData::kTextObject;

bool InBuiltinTable(int16_t kind) {
  return kind >= 0 && size_t(kind) < GetVelmoranthDataBase().builtinTable.size();
}

// A screen length back in page units; 0 where the zoom cannot divide.
int32_t ToPageUnits(int32_t screenLength, float zoom) {
  if (!(zoom > 0.0f) || !std::isfinite(zoom)) return 0;
  const double value = double(screenLength) / double(zoom);
  if (!std::isfinite(value) || std::fabs(value) > 2147483647.0) return 0;
  return int32_t(value);
}

// Signs of a wire's run along x and y by its direction code; a wire still
// being drawn (or not drawn at all) has no run.
vel::Point DirectionSigns(int32_t direction) {
  switch (direction) {
    case 1: return {1, -1};
    case 2: return {-1, -1};
    case 3: return {-1, 1};
    case 4: return {1, 1};
    case TCGraphicBitMapVectorObject::kHorizontal: return {1, 0};
    case TCGraphicBitMapVectorObject::kVertical: return {0, 1};
    default: return {0, 0};
  }
}

}  // namespace

bool TCSchematicObject::CreateFromRecord(vel::DrawContext* context,
                                         const TCSchematicObjectData& source, float newZoom) {
  if (&source != &record) record = source;
  zoom = newZoom;
  objectKind = record.objectKind;
  recordPosition = record.secondPoint;
  drawingOffset = record.drawingOffset;
  mirrored = record.mirrored;
  rotation = record.rotation;
  namedWire = record.namedWire;
  if (!InBuiltinTable(objectKind)) return false;
  if (objectKind == TCSchematicObjectData::kGraphObject) {
    drawingType = kGraph;
  } else if (record.vectorSymbol != 0) {
    drawingType = kComponentSymbol;
    imageKind = kVectorDrawing;
  } else if (objectKind == kTextObjectKind) {
    drawingType = kFreeText;
    imageKind = kTextImage;
    textFontChoice = record.textFontChoice;
    text = record.text;
  } else {
    return false;
  }
  if (!BuildLabelObjects(context)) return false;
  return RebuildPins(context);
}

bool TCSchematicObject::RebuildFromData(vel::DrawContext* context,
                                        const TCSchematicObjectData& source) {
  if (drawingType == kLineOrWire) {
    if (&source != &record) record = source;
    namedWire = source.namedWire;
    BuildLabelObjects(context);
    return true;
  }
  return CreateFromRecord(context, source, zoom);
}

bool TCSchematicObject::RebuildPins(vel::DrawContext*) {
  return IsWire() ? MakeWireEndPins() : BuildPinObjects();
}

bool TCSchematicObject::BuildPinObjects() {
  pinObjects.resize(record.pins.size());
  bool built = true;
  for (size_t i = 0; i < pinObjects.size(); ++i) {
    TCSchematicPinObject& pin = pinObjects[i];
    if (!pin.BuildFromRecord(record.pins[i], zoom, rotation, mirrored)) built = false;
    pin.hitTestable = record.pins[i].visible;
    pin.symbolEditor = symbolEditor;
  }
  return built;
}

bool TCSchematicObject::MakeWireEndPins() {
  const TCSchematicObjectData* stub = GetVelmoranthDataBase().BuiltinEntry(kWireEndStubEntry);
  if (stub == nullptr) return false;

  const int32_t b = stub->width;
  const int32_t w = ToPageUnits(width, zoom);
  const int32_t h = ToPageUnits(height, zoom);
  const vel::Point sign = DirectionSigns(lineDirection);

  record.pins.assign(2, TCSchematicPinData());
  record.pins[0].objectKind = kPointingLeftPin;
  record.pins[1].objectKind = kPointingRightPin;
  record.pins[0].firstPoint = vel::Point(b, 0);
  record.pins[1].firstPoint = vel::Point(sign.x * w - b, sign.y * h);
  for (TCSchematicPinData& pin : record.pins) {
    pin.visible = 0;
    pin.secondPoint = vel::Point(0, 0);
  }
  // The end markers: labels 0 and 1 of a wire.
  for (size_t i = 0; i < 2 && i < record.LabelCount(); ++i) record.LabelAt(i).text = ".";

  pinObjects.resize(2);
  bool built = true;
  for (size_t i = 0; i < 2; ++i) {
    TCSchematicPinObject& pin = pinObjects[i];
    if (!pin.BuildFromRecord(record.pins[i], zoom, rotation, mirrored, false)) built = false;
    pin.hitTestable = record.pins[i].visible;
    pin.symbolEditor = symbolEditor;
  }
  return built;
}

bool TCSchematicObject::BuildLabelObjects(vel::DrawContext*) {
  labelObjects.resize(record.LabelCount());
  for (size_t i = 0; i < labelObjects.size(); ++i) {
    const TCGraphicObjectData& source = record.LabelAt(i);
    TCGraphicBitMapVectorObject& label = labelObjects[i];
    label.drawingType = kComponentLabel;
    label.zoom = zoom;
    label.text = source.text;
    label.hitTestable = source.visible;
    label.symbolEditor = symbolEditor;
  }
  return true;
}

bool TCSchematicObject::RebuildText(vel::DrawContext*) { return true; }

void TCSchematicObject::RebuildLabels() {
  record.RefreshLabels();
  if (record.sourceData) {
    BuildLabelObjects(nullptr);
    return;
  }
  // Texts carry no label list of their own; the label syncs need the
  // value label (and the model label for a schematic).
  if (record.LabelCount() >= 2) record.SyncValueLabelFromModel();
  if (record.modelLabelSync != 0 && record.LabelCount() >= 3) record.SyncModelLabels();
}

// ---- orientation and drawing -------------------------------------------------

void TCSchematicObject::CalcRect(int32_t x, int32_t y) { TCGraphicBitMapVectorObject::CalcRect(x, y); }

void TCSchematicObject::Rotate() {
  if (IsWire()) return;
  rotation = uint8_t(rotation % 4 + 1);
  record.rotation = rotation;
  record.mirrored = mirrored;
  RebuildPins(nullptr);
}

void TCSchematicObject::Mirror() {
  if (IsWire()) return;
  mirrored = mirrored != 0 ? 0 : 1;
  record.mirrored = mirrored;
  record.rotation = rotation;
  RebuildPins(nullptr);
}

void TCSchematicObject::Flip() {
  if (IsWire()) return;
  Rotate();
  Rotate();
  Mirror();
}

bool TCSchematicObject::DrawText(vel::DrawContext* context, int32_t x, int32_t y) {
  return TCGraphicBitMapVectorObject::DrawText(context, x, y);
}

bool TCSchematicObject::DrawAt(vel::DrawContext* context, int32_t x, int32_t y) {
  return TCGraphicBitMapVectorObject::DrawAt(context, x, y);
}
