// Uncompile: a stored symbol drawn onto a symbol editor page, its lines as
// wires (arcs as objects of the editor's arc entry) and its pins as pin
// objects whose pin 0 carries the pin's name, number and id.
//
// Grid snapping is suspended while the drawing is made: the symbol's own
// coordinates are what the drawing must show, and snapping would move pins
// that lie off the schematic grid, so that a symbol opened and saved
// unchanged would come back with its pins moved.

#include <climits>
#include <cstdint>

#include "builtin/symbols/builtin_drawings.h"
#include "foundation/number_stack.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/schematic_object_data.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "symbol_editor/symbol_editor_doc.h"

namespace {

constexpr int kArcEntry = 154;
constexpr int16_t kPinObjectUp = 8;
constexpr int16_t kPinObjectDown = 9;
constexpr int16_t kPinObjectLeft = 10;
constexpr int16_t kPinObjectRight = 11;

// A stored symbol is drawn only when every point of it lies this close to
// its origin: symbols are a few hundred units across, and within this the
// sums and the zoom below stay far inside the drawing's int range.
constexpr int64_t kFarthestSymbolPoint = int64_t(1) << 20;
constexpr float kLargestZoom = 64.0f;

// Every sum below is taken in 64 bits and the product is kept inside the
// int range whatever the zoom, so no input makes the conversion undefined;
// SymbolFitsDrawing keeps real drawings from ever reaching the bounds.
int32_t Scaled(int64_t value, float zoom) {
  const double scaled = double(value) * double(zoom);
  constexpr double kLow = double(INT32_MIN);
  constexpr double kHigh = double(INT32_MAX);
  if (!(scaled >= kLow)) return scaled != scaled ? 0 : INT32_MIN;
  if (scaled > kHigh) return INT32_MAX;
  return int32_t(scaled);
}

bool Near(const vel::Point& point) {
  auto near = [](int32_t value) { return value >= -kFarthestSymbolPoint && value <= kFarthestSymbolPoint; };
  return near(point.x) && near(point.y);
}

// Pin kind 3 up, 4 down, 6 right; anything else is drawn pointing left.
int PinObjectKindOf(int16_t pinKind) {
  switch (pinKind) {
    case 3: return kPinObjectUp;
    case 4: return kPinObjectDown;
    case 6: return kPinObjectRight;
    default: return kPinObjectLeft;
  }
}

// The page's symbol-editor flag cleared while the pins are made (so that
// they keep the ids written into their template, not numbers from the
// page's pool), and set again on every way out.
class PinsAsSchematicObjects {
 public:
  explicit PinsAsSchematicObjects(TCSchematicManager& page) : page_(page) { page_.SetSymbolEditorPage(false); }
  ~PinsAsSchematicObjects() { page_.SetSymbolEditorPage(true); }
  PinsAsSchematicObjects(const PinsAsSchematicObjects&) = delete;
  PinsAsSchematicObjects& operator=(const PinsAsSchematicObjects&) = delete;

 private:
  TCSchematicManager& page_;
};

// The two flag bytes of a pin label: shown, and the second one.
void CopyLabelFlags(TCGraphicPinObjectData& to, const TCGraphicPinObjectData& from) {
  to.visible = from.visible;
  to.flagB = from.flagB;
}

bool AddLines(TCSchematicManager& page, const TCSchematicObjectData& symbol, float zoom) {
  const vel::Point anchor(Scaled(symbol.secondPoint.x, zoom), Scaled(symbol.secondPoint.y, zoom));
  const vel::Point origin = symbol.symbol.lines.front().first;
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  for (const TCLineData& line : symbol.symbol.lines) {
    const vel::Point first(Scaled(line.first.x, zoom), Scaled(line.first.y, zoom));
    if (line.kind == 0) {
      const vel::Point second(Scaled(line.second.x, zoom), Scaled(line.second.y, zoom));
      if (page.AddWire(nullptr, first.x + anchor.x, first.y + anchor.y, second.x + anchor.x,
                       second.y + anchor.y) == nullptr) {
        return false;
      }
    } else if (line.kind == TCLineData::kArc) {
      TCLineData shaped = line;
      shaped.first = first;
      vel::builtin::SetEditorLineEntry(library, shaped);
      const TCSchematicObjectData& entry = library.BuiltinEntryAt(kArcEntry);
      const int32_t halfWidth = int32_t(uint16_t(entry.width) / 2);
      const int32_t halfHeight = int32_t(uint16_t(entry.height) / 2);
      const int32_t x = Scaled(int64_t(origin.x) + first.x + halfWidth, zoom) + anchor.x;
      const int32_t y = Scaled(int64_t(origin.y) + first.y + halfHeight, zoom) + anchor.y;
      if (!page.InsertNewObject(x, y, kArcEntry, -1, &entry)) return false;
    } else {
      // A line of a kind this program does not know: the drawing would be
      // incomplete, and saved it would replace the symbol with part of it.
      return false;
    }
  }
  return true;
}

bool AddPin(TCSchematicManager& page, const TCSchematicObjectData& symbol, size_t index, float zoom) {
  const TCSchematicPinData& pin = symbol.pins[index];
  const int kind = PinObjectKindOf(pin.objectKind);
  TCSchematicObjectData& entry = GetVelmoranthDataBase().BuiltinEntryAt(kind);
  if (entry.pins.empty() || entry.pins[0].parts.size() < TCSchematicPinData::kComponentPartCount) return false;
  TCSchematicPinData& templatePin = entry.pins[0];
  templatePin.parts[TCSchematicPinData::kNetName].text = std::to_string(index);
  for (size_t part : {size_t(0), size_t(1)}) {
    if (part < pin.parts.size()) templatePin.parts[part].text = pin.parts[part].text;
  }
  const vel::Point origin = symbol.symbol.lines.front().first;
  const vel::Point topLeft(Scaled(int64_t(pin.firstPoint.x) + pin.secondPoint.x + origin.x, zoom),
                           Scaled(int64_t(pin.firstPoint.y) + pin.secondPoint.y + origin.y, zoom));
  // Made and placed without the selection step of an interactive insert,
  // which visits every object of the page: a symbol of many pins would
  // take time growing with the square of its size.
  const int32_t placed = page.AddObjectFromBuiltin(kind);
  if (placed < 0) return false;
  TCSchematicObject& object = page.GetObjectAt(size_t(placed));
  // Its drawn labels carry the record's texts, as a reopened page takes
  // them: a stale copy would make a `.sym` saved again differ.
  object.RebuildLabels();
  if (!object.LabelsMatchRecord()) object.BuildLabelObjects(nullptr);
  for (size_t i = 0; i < object.labelObjects.size() && i < object.record.LabelCount(); ++i) {
    object.labelObjects[i].text = object.record.LabelAt(i).text;
  }
  // The object lies where the pin's offset says, whatever rounding the
  // halves of its size would take.
  page.DrawObjectAt(placed, {topLeft.x + object.halfSize.cx, topLeft.y + object.halfSize.cy}, false);
  // The name and number show as the symbol shows them (the template's
  // flags would make every pin of the drawing look alike, and a save would
  // store them so).
  for (size_t part : {size_t(0), size_t(1)}) {
    if (part >= pin.parts.size()) continue;
    if (!object.record.pins.empty() && part < object.record.pins[0].parts.size()) {
      CopyLabelFlags(object.record.pins[0].parts[part], pin.parts[part]);
    }
    if (!object.pinObjects.empty() && part < object.pinObjects[0].pinRecord.parts.size()) {
      CopyLabelFlags(object.pinObjects[0].pinRecord.parts[part], pin.parts[part]);
      object.RebuildPinLabel(0, part);
    }
  }
  object.Deselect();
  return true;
}

}  // namespace

bool TCSymbolEditorDoc::SymbolFitsDrawing(const TCSchematicObjectData& symbol) {
  if (!Near(symbol.secondPoint)) return false;
  for (const TCLineData& line : symbol.symbol.lines) {
    if (!Near(line.first) || !Near(line.second)) return false;
  }
  for (const TCSchematicPinData& pin : symbol.pins) {
    if (!Near(pin.firstPoint) || !Near(pin.secondPoint)) return false;
  }
  return true;
}

bool TCSymbolEditorDoc::LoadSymbolIntoDrawing(TCSchematicManager* page, const TCComponentDataBaseData& selection) {
  if (page == nullptr) return false;
  TCSchematicObjectData symbol;
  symbol.symbol.symbolName = selection.symbolName;
  symbol.symbol.libraryFile = selection.symbolFile;
  symbol.symbol.libraryFolder = selection.symbolFolder;
  if (!GetVelmoranthDataBase().symbolDataBase.FindSymbol(symbol)) return false;
  if (symbol.symbol.lines.empty() || !SymbolFitsDrawing(symbol)) return false;

  const float zoom = page->GetZoom();
  // A zoom no view sets (one a damaged file stored) would carry the
  // drawing out of the page's range.
  if (!(zoom > 0.0f && zoom <= kLargestZoom)) return false;
  page->DeleteAllObjects();
  vel::SnappingSuspended unsnapped;
  if (!AddLines(*page, symbol, zoom)) {
    page->DeleteAllObjects();
    return false;
  }
  {
    PinsAsSchematicObjects flagCleared(*page);
    for (size_t i = 0; i < symbol.pins.size(); ++i) {
      if (!AddPin(*page, symbol, i, zoom)) {
        page->DeleteAllObjects();
        return false;
      }
    }
  }
  page->DeselectAll(true);
  ResetPinNumbering(page, NextPinId(page));
  return true;
}
