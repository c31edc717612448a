// Building a page object from its component record: its picture, its
// label objects, its pin objects (a wire's two end pins), its orientation
// and its zoom. Pictures are made on the given surface, or on a memory
// surface when none is given.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

#include "libraries/velmoranth_data_base.h"
#include "schematic/memory_draw_context.h"
#include "schematic/records/tracked_rect.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/point_helpers.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace {

constexpr int16_t kTextObjectKind = TCSchematicObjectData::kTextObject;

// Labels 0 and 1 of a wire are its end markers.
void MarkWireEndLabels(TCSchematicObjectData& record) {
  for (size_t i = 0; i < 2 && i < record.LabelCount(); ++i) record.LabelAt(i).text = ".";
}

// A wire's record as its page keeps it: the initial labels, the end
// markers and the value label's "V?", and all the extension values.
void CompleteWireRecord(TCSchematicObjectData& record) {
  if (record.LabelCount() < TCSchematicObjectData::kInitialLabelCount) {
    record.SetLabelCount(TCSchematicObjectData::kInitialLabelCount);
  }
  if (record.extension.Values.size() < TCSchematicObjectData::kExtensionValueCount) {
    record.extension.Values.resize(TCSchematicObjectData::kExtensionValueCount, 0.0f);
  }
  MarkWireEndLabels(record);
  record.LabelAt(vel::kWireValueLabel).text = "V?";
}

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

constexpr double kDegreesPerRadian = 57.29577951307999939;

// A page size in screen pixels at `zoom`, as the 16-bit image sides hold it.
int32_t ScreenSide(int32_t pageSide, float zoom) { return vel::ScaleCoordinate(pageSide, zoom); }

// True when `file` names the built-in table's own file: the built-in
// entries carry it as their library file, and it is not a symbol file of
// the symbol database, so looking it up there finds nothing.
bool IsBuiltinTableFile(const TCVelmoranthDataBase& library, const std::string& file) {
  return file.empty() || file == library.libraryLocations.symbolFile ||
         file == library.DefaultFileName(TCVelmoranthDataBase::kBuiltinTableName);
}

// Pins of the symbol the record was placed from, in library orientation:
// the built-in entry for a record of the built-in table, else the symbol
// of the symbol database. Null when neither is found or its pins do not
// match the record's.
const std::vector<TCSchematicPinData>* ReferencePins(const TCSchematicObjectData& record) {
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  const TCSchematicObjectData* reference = nullptr;
  if (IsBuiltinTableFile(library, record.symbol.libraryFile)) {
    reference = library.BuiltinEntry(record.objectKind);
  } else {
    const int file =
        library.FindSymbolLibrary(record.symbol.libraryFolder + record.symbol.libraryFile);
    const TCSymbolDataBaseData* symbols = file >= 0 ? library.SymbolFile(file) : nullptr;
    if (symbols != nullptr) reference = symbols->Symbol(symbols->FindSymbol(record.symbol.symbolName));
  }
  if (reference == nullptr || reference->pins.size() != record.pins.size()) return nullptr;
  return &reference->pins;
}

// Quarter turns map integer points to integer points exactly, so a record's
// pins can be turned back to library orientation without drift: undo the
// mirror, then turn by -(rotation - 1) quarters.
vel::Point ToLibraryOrientation(vel::Point p, uint8_t rotation, bool mirrored) {
  // Negated in 64 bits: a record made in memory may still hold 0x80000000.
  auto negate = [](int32_t v) { return vel::SaturateToInt32(-int64_t(v)); };
  if (mirrored) p.x = negate(p.x);
  const int back = (rotation >= 1 && rotation <= 4) ? (rotation - 1) : 0;
  for (int i = 0; i < back; ++i) p = vel::Point(p.y, negate(p.x));  // a quarter turn back
  return p;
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
  vel::MemoryDrawContext memory;
  vel::DrawContext* surface = memory.Or(context);
  const vel::GraphicColorSettings& colours = vel::GetGraphicSettings().colors;
  if (objectKind == TCSchematicObjectData::kGraphObject) {
    drawingType = kGraph;
    return RescaleGraph(zoom, false);
  }
  if (record.vectorSymbol != 0) {
    drawingType = kComponentSymbol;
    imageKind = kVectorDrawing;
    RotateDrawing(false);
    if (!ScaleSymbolLines()) return false;
    MakeSymbolPicture();
  } else if (objectKind == kTextObjectKind) {
    drawingType = kFreeText;
    imageKind = kTextImage;
    textFontChoice = record.textFontChoice;
    text = record.text;
    const vel::ColorTriple& c = colours.text;
    if (!text.empty() && surface != nullptr) {
      CreateText(surface, text, zoom, c.normal, c.selected, c.highlight);
    }
  } else {
    return false;
  }
  if (!BuildLabelObjects(surface)) return false;
  return RebuildPins(surface);
}

void TCSchematicObject::MakeSymbolPicture() {
  const vel::ColorTriple& c = vel::GetGraphicSettings().colors.component;
  const int32_t w = ScreenSide(record.width, zoom);
  const int32_t h = ScreenSide(record.height, zoom);
  const bool across = rotation == 2 || rotation == 4;
  // The lines were just turned and scaled, which rasterised them.
  std::vector<TCLineData> lines;
  lines.swap(vectorLines);
  AdoptVector(std::move(lines), across ? h : w, across ? w : h, c.normal, c.selected, c.highlight);
  currentColor = selected != 0 ? selectedColor : highlighted != 0 ? highlightColor : normalColor;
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
  const bool built = IsWire() ? MakeWireEndPins() : BuildPinObjects();
  // New pins lie where the object lies now, at its zoom: a pin left at its
  // old place would join the wrong wires.
  PlacePins();
  return built;
}

bool TCSchematicObject::BuildPinObjects() {
  vel::NoteDrawnGeometryChanged();  // what it paints, or where, changes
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
  vel::NoteDrawnGeometryChanged();  // what it paints, or where, changes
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
  MarkWireEndLabels(record);

  pinObjects.resize(2);
  bool built = true;
  for (size_t i = 0; i < 2; ++i) {
    TCSchematicPinObject& pin = pinObjects[i];
    if (!pin.BuildFromRecord(record.pins[i], zoom, rotation, mirrored, false)) built = false;
    pin.hitTestable = record.pins[i].visible;
    pin.symbolEditor = symbolEditor;
  }
  vel::PlaceWireEndPins(*this);
  return built;
}

bool TCSchematicObject::BuildLabelObjects(vel::DrawContext* context) {
  vel::NoteDrawnGeometryChanged();  // what it paints, or where, changes
  // A memory surface only when a shown label needs a picture and the
  // caller gave none: a new wire's labels are all hidden.
  std::optional<vel::MemoryDrawContext> memory;
  labelObjects.resize(record.LabelCount());
  for (size_t i = 0; i < labelObjects.size(); ++i) {
    vel::DrawContext* surface = context;
    if (surface == nullptr && record.LabelAt(i).visible != 0) {
      if (!memory) memory.emplace();
      surface = memory->Get();
    }
    BuildLabelObject(surface, i);
  }
  return true;
}

void TCSchematicObject::BuildLabelObject(vel::DrawContext* surface, size_t i) {
  vel::NoteDrawnGeometryChanged();  // what it paints, or where, changes
  if (i >= labelObjects.size() || i >= record.LabelCount()) return;
  const vel::ColorTriple& colours = vel::GetGraphicSettings().colors.label;
  const TCGraphicObjectData& source = record.LabelAt(i);
  TCGraphicBitMapVectorObject& label = labelObjects[i];
  label.FreeImages();
  label.imageReady = 0;
  label.drawingType = kComponentLabel;
  label.zoom = zoom;
  label.text = source.text;
  label.symbolEditor = symbolEditor;
  label.normalColor = colours.normal;
  label.selectedColor = colours.selected;
  label.highlightColor = colours.highlight;
  label.currentColor = colours.normal;
  // A wire's first two labels are its end markers, drawn as squares.
  if (IsWire() && i < 2) label.objectKind = kConnectionDotLabel;
  bool made = true;
  if (source.visible != 0) {
    made = surface != nullptr && !source.text.empty();
    if (made && label.objectKind == kConnectionDotLabel) {
      // A page pass shows thousands of dots on one shared surface: it is
      // asked once per font whether the font selects.
      made = label.CreateDotPicture(
          [surface](const vel::LogFont& font) {
            return vel::SharedMemorySurface::SelectsFont(*surface, font);
          },
          source.text, zoom, colours.normal, colours.selected, colours.highlight);
    } else if (made) {
      made = label.CreateText(surface, source.text, zoom, colours.normal, colours.selected,
                              colours.highlight);
    }
  }
  // A picture that cannot be made leaves the label as it was: not hit.
  if (made) label.hitTestable = source.visible;
  else label.hitTestable = 0;
  // The rectangle a load works out for the label where it lies: a built
  // page and the same page opened again hold the same labels.
  if (!label.IsVectorDrawing()) label.CalcRect(label.screenPosition.x, label.screenPosition.y);
}

bool TCSchematicObject::RebuildText(vel::DrawContext* context) {
  if (drawingType != kFreeText) return true;
  vel::MemoryDrawContext memory;
  vel::DrawContext* surface = memory.Or(context);
  if (surface == nullptr || text.empty()) return false;
  const bool wasSelected = selected != 0;
  const bool wasHighlighted = highlighted != 0;
  const vel::ColorTriple& c = vel::GetGraphicSettings().colors.text;
  if (!CreateText(surface, text, zoom, c.normal, c.selected, c.highlight)) return false;
  if (wasSelected) TCGraphicBitMapVectorObject::Select();
  else if (wasHighlighted) TCGraphicBitMapVectorObject::SetHighlight(true);
  return true;
}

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

// ---- orientation -------------------------------------------------------------

void TCSchematicObject::RotateDrawing(bool step) {
  const std::vector<TCSchematicPinData>* reference = ReferencePins(record);
  // Without the library's symbol the record's own pins, turned back.
  std::vector<TCSchematicPinData> ownPins;
  if (reference == nullptr) {
    ownPins = record.pins;
    for (TCSchematicPinData& pin : ownPins) {
      pin.firstPoint = ToLibraryOrientation(pin.firstPoint, record.rotation, record.mirrored != 0);
    }
    reference = &ownPins;
  }
  if (step) rotation = uint8_t(rotation >= 4 ? 1 : rotation + 1);
  const int32_t angle = int32_t(rotation) * 90 - 90;
  const double radians = double(angle) / kDegreesPerRadian;
  const double s = std::sin(radians);
  const double c = std::cos(radians);
  const vel::Point origin(0, 0);

  vectorLines.resize(record.symbol.lines.size());
  straightLines = 0;  // the symbol's lines and arcs
  for (size_t i = 0; i < vectorLines.size(); ++i) {
    TCLineData& source = record.symbol.lines[i];
    if (source.IsArc()) source.second.x = mirrored != 0 ? -1 : 1;  // the arc direction
    TCLineData& line = vectorLines[i];
    // The geometry alone: every caller scales the turned lines next, which
    // rasterises them anew, so the library-orientation points would only
    // be copied to be thrown away.
    line.CopyGeometry(source);
    line.Rotate(origin, s, c);
    line.AddToAngles(angle);
  }
  // The pins turn with the lines every time, from library orientation:
  // the pin objects are built from these offsets afterwards (on creation
  // there are none yet), and a pin left unturned would join wires away
  // from its drawn lead. Turning from the reference, never from the
  // offsets already held, keeps repeated turns from compounding.
  for (size_t i = 0; i < record.pins.size() && i < reference->size(); ++i) {
    RotatePoint(record.pins[i].firstPoint, (*reference)[i].firstPoint, s, c, origin);
  }
  if (mirrored != 0) MirrorDrawing(false);
  record.mirrored = mirrored;
  record.rotation = rotation;
}

void TCSchematicObject::MirrorDrawing(bool toggle) {
  if (toggle) mirrored = mirrored != 0 ? 0 : 1;
  for (TCLineData& line : vectorLines) {
    if (line.IsArc()) line.second.x = mirrored != 0 ? -1 : 1;
    line.Mirror(0);
  }
  for (TCSchematicPinData& pin : record.pins) {
    pin.firstPoint.x = vel::SaturateToInt32(-int64_t(pin.firstPoint.x));
  }
  record.mirrored = mirrored;
  record.rotation = rotation;
}

bool TCSchematicObject::ScaleSymbolLines() {
  vel::NoteDrawnGeometryChanged();  // what it paints, or where, changes
  // A large zoom multiplies the points of every line: the copy is held to
  // what a drawn symbol can need, and refused (no lines) beyond it.
  size_t total = 0;
  for (TCLineData& line : vectorLines) {
    line.Scale(zoom);
    total += line.points.size();
    if (total > TCSymbolData::kMaxObjectPoints) {
      vectorLines.clear();
      imageReady = 0;
      return false;
    }
  }
  return true;
}

void TCSchematicObject::Rotate() {
  vel::NoteDrawnGeometryChanged();  // what it paints, or where, changes
  if (IsWire()) return;
  if (imageKind == kVectorDrawing && drawingType == kComponentSymbol) {
    RotateDrawing(true);
    ScaleSymbolLines();
    MakeSymbolPicture();
  }
  RebuildPins(nullptr);
}

void TCSchematicObject::Mirror() {
  vel::NoteDrawnGeometryChanged();  // what it paints, or where, changes
  if (IsWire()) return;
  if (imageKind == kVectorDrawing && drawingType == kComponentSymbol) {
    MirrorDrawing(true);
    const std::vector<TCLineData> lines = vectorLines;
    CreateVector(lines, width, height, normalColor, selectedColor, highlightColor);
  }
  RebuildPins(nullptr);
}

void TCSchematicObject::Flip() {
  vel::NoteDrawnGeometryChanged();  // what it paints, or where, changes
  if (IsWire()) return;
  Rotate();
  Rotate();
  Mirror();
}

// ---- zoom --------------------------------------------------------------------

vel::Point TCSchematicObject::SnapScreenPoint(vel::Point point) const {
  const int32_t grid = vel::ScaleCoordinate(GridSize(), zoom);
  if (!SnapEnabled() || grid <= 0) return point;
  vel::Point snapped;
  SnapToGrid(snapped, point.x, point.y, grid);
  return snapped;
}

bool TCSchematicObject::RescaleToZoom(float newZoom) {
  vel::NoteDrawnGeometryChanged();  // what it paints, or where, changes
  zoom = newZoom;
  screenPosition = vel::Point(vel::ScaleCoordinate(logicalPosition.x, zoom),
                              vel::ScaleCoordinate(logicalPosition.y, zoom));
  if (drawingType == kGraph) return RescaleGraph(newZoom, true);
  vel::MemoryDrawContext memory;
  if (imageKind == kVectorDrawing) {
    if (drawingType == kComponentSymbol) {
      RotateDrawing(false);
      if (!ScaleSymbolLines()) return false;
      MakeSymbolPicture();
    } else if (drawingType == kLineOrWire) {
      const vel::ColorTriple& c = vel::GetGraphicSettings().colors.wire;
      const vel::Point from(vel::ScaleCoordinate(logicalPosition.x, zoom),
                            vel::ScaleCoordinate(logicalPosition.y, zoom));
      const vel::Point to(vel::ScaleCoordinate(logicalEndPoint.x, zoom),
                          vel::ScaleCoordinate(logicalEndPoint.y, zoom));
      CreateLine(from.x, from.y, to.x, to.y, lineCount, c.normal, c.selected, c.highlight,
                 GrabDistance());
    }
    const bool labels = BuildLabelObjects(memory.Get());
    return RebuildPins(memory.Get()) && labels;
  }
  if (drawingType == kFreeText) return RebuildText(memory.Get());
  return true;
}

bool TCSchematicObject::RescaleGraph(float newZoom, bool keep, vel::OptionalXWindow xWindow) {
  vel::NoteDrawnGeometryChanged();  // what it paints, or where, changes
  zoom = newZoom;
  vel::MemoryDrawContext memory;
  // The plot itself belongs to the waveform code; until it binds the graph
  // to a run the picture stays empty.
  if (!record.waveformHeader) {
    vectorLines.clear();
    imageReady = 0;
  } else {
    ResizeGraph(xWindow);
    BuildGraphTraces(keep);
  }
  BuildLabelObjects(memory.Get());
  return RebuildPins(memory.Get());
}

// ---- wires -------------------------------------------------------------------

bool TCSchematicObject::BeginWire(vel::DrawContext* context, vel::Point point, float newZoom) {
  zoom = newZoom;
  const vel::Point start = SnapScreenPoint(point);
  drawingType = kLineOrWire;
  objectKind = TCSchematicObjectData::kWireObject;
  const TCSchematicObjectData* entry =
      GetVelmoranthDataBase().BuiltinEntry(TCSchematicObjectData::kWireObject);
  if (entry != nullptr) record = *entry;
  record.objectKind = TCSchematicObjectData::kWireObject;
  for (size_t i = 0; i < record.LabelCount(); ++i) record.LabelAt(i).visible = 0;
  constexpr size_t kNetNameLabel = 3;
  if (record.LabelCount() > kNetNameLabel) record.LabelAt(kNetNameLabel).flagA = 0;
  record.namedWire = 0;
  namedWire = 0;
  // A page's wire ends up with at least the initial labels: room for them
  // now, so that their objects are not moved when the last are added.
  labelObjects.reserve(std::max(record.LabelCount(), TCSchematicObjectData::kInitialLabelCount));
  const vel::ColorTriple& c = vel::GetGraphicSettings().colors.wire;
  logicalPosition = vel::Point(ToPageUnits(start.x, zoom), ToPageUnits(start.y, zoom));
  return BeginLine(context, start.x, start.y, c.normal, c.selected, c.highlight, 1,
                   GrabDistance());
}

bool TCSchematicObject::EndWire(vel::DrawContext* context, vel::Point point, bool axisLockOff) {
  const vel::Point end = SnapScreenPoint(point);
  const bool axisLock = !axisLockOff && vel::GetGraphicSettings().draw.wireAxisLock != 0;
  // The labels are built once, from the record the page keeps.
  CompleteWireRecord(record);
  BuildLabelObjects(nullptr);  // a memory surface when a shown label needs one
  // The line's points exist only once its end has been stretched.
  if (!StretchAndEndLine(context, end.x, end.y, axisLock)) return false;
  logicalPosition = vel::Point(ToPageUnits(lineStart.x, zoom), ToPageUnits(lineStart.y, zoom));
  logicalEndPoint = vel::Point(ToPageUnits(lineEnd.x, zoom), ToPageUnits(lineEnd.y, zoom));
  return MakeWireEndPins();
}

// ---- rectangle ---------------------------------------------------------------

void TCSchematicObject::CalcRect(int32_t x, int32_t y) {
  if (objectKind != 0 || !record.SymbolHasNoArcs()) {
    TCGraphicBitMapVectorObject::CalcRect(x, y);
    return;
  }
  if (vectorLines.empty() || vectorLines.front().points.empty()) return;
  int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
  for (const TCLineData& line : vectorLines) {
    if (line.points.empty()) continue;
    for (const TCDrawLineData* p : {&line.points.front(), &line.points.back()}) {
      left = std::min<int64_t>(left, p->x);
      top = std::min<int64_t>(top, p->y);
      right = std::max<int64_t>(right, p->x);
      bottom = std::max<int64_t>(bottom, p->y);
    }
  }
  screenRect = vel::Rect(vel::SaturateToInt32(left), vel::SaturateToInt32(top),
                         vel::SaturateToInt32(right + 1), vel::SaturateToInt32(bottom + 1));
}
