// Compile: a symbol editor page checked and turned into a symbol record,
// in four steps (the record from the database, the lines, the pins, the
// size), each only after the one before succeeded.
//
// Objects keep their positions in page pixels (page units times the zoom,
// the scroll position not included: the page handlers take it off the
// clicks), so a position p becomes page units as trunc(p / zoom), with
// the reciprocal of the zoom in single precision.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/schematic_object_data.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/symbol_editor_strings.h"

namespace {

namespace text = vel::symbol_text;

constexpr int16_t kWireKind = TCSchematicObjectData::kWireObject;
constexpr int16_t kCurvePinKind = 12;
constexpr int16_t kArcKind = 154;
// The zoom a symbol editor view starts at: the pin grid is judged as a
// drawing at this zoom shows it, whatever zoom the page has now.
constexpr int32_t kGridJudgingZoom = 2;

void Message(const char* message) {
  vel::Ui().ShowMessage(message, vel::MessageButtons::Ok, vel::MessageIcon::Warning);
}

int32_t ToPageUnits(int32_t value, float zoom) {
  const float reciprocal = 1.0f / zoom;
  return int32_t(double(value) * double(reciprocal));
}

vel::Point ToPageUnits(vel::Point point, float zoom) {
  return {ToPageUnits(point.x, zoom), ToPageUnits(point.y, zoom)};
}

bool OnPinGrid(int32_t pageUnits, int32_t grid) {
  return (int64_t(pageUnits) * kGridJudgingZoom) % grid == 0;
}

bool WireOnPinGrid(const TCSchematicObject& wire, float zoom, int32_t grid) {
  const vel::Point a = ToPageUnits(wire.lineStart, zoom);
  const vel::Point b = ToPageUnits(wire.lineEnd, zoom);
  return OnPinGrid(a.x, grid) && OnPinGrid(a.y, grid) && OnPinGrid(b.x, grid) && OnPinGrid(b.y, grid);
}

// Pin object 8 up, 9 down, 10 left, 11 right as the compiled pin kind.
int16_t PinKindOf(int16_t objectKind) { return int16_t(objectKind - 5); }

// Stored values are kept; lists shorter than the record's usual counts are
// completed with the defaults of a new symbol.
void CompleteExtension(TCSchematicObjectData& record, const std::string& symbolName) {
  std::vector<std::string>& texts = record.extension.Texts;
  if (texts.size() < TCSchematicObjectData::kExtensionTextCount) {
    const size_t had = texts.size();
    texts.resize(TCSchematicObjectData::kExtensionTextCount);
    if (had < 1) texts[0] = "SMD";
    if (had < 2) texts[1] = symbolName;
  }
  std::vector<float>& values = record.extension.Values;
  if (values.size() < TCSchematicObjectData::kExtensionValueCount) {
    constexpr float kDefaults[] = {1.0f, 1.0f, 0.0f, 0.0f};
    const size_t had = values.size();
    values.resize(TCSchematicObjectData::kExtensionValueCount, 0.0f);
    for (size_t i = had; i < std::size(kDefaults); ++i) values[i] = kDefaults[i];
  }
}

// The stored symbol with the model the selection names; a selection that
// names no model (a `.sym` file, a symbol chosen without one) keeps the
// symbol's own, which applying the empty choice would wipe on every save.
bool ApplySymbolOfSelection(const TCComponentDataBaseData& selection, TCSchematicObjectData& record) {
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  if (!selection.modelName.empty()) return library.ApplySelectedSymbol(selection, record);
  record.symbol.symbolName = selection.symbolName;
  record.symbol.libraryFile = selection.symbolFile;
  record.symbol.libraryFolder = selection.symbolFolder;
  if (!library.symbolDataBase.FindSymbol(record)) return false;
  record.symbol.libraryFile = selection.symbolFile;
  record.symbol.libraryFolder = selection.symbolFolder;
  return true;
}

}  // namespace

bool TCSymbolEditorDoc::CompileDrawingToSymbol(TCSchematicManager* page, TCComponentDataBaseData& selection,
                                               TCSchematicObjectData& record) const {
  if (!HasParent()) return false;
  return CompileSymbol(page, selection, record);
}

bool TCSymbolEditorDoc::CompileSymbol(TCSchematicManager* page, TCComponentDataBaseData& selection,
                                      TCSchematicObjectData& record) {
  return PrepareSymbolRecord(page, selection, record) && CheckLinesOnPinGrid(page, record) &&
         CompilePins(page, record) && SetSymbolSize(page, record);
}

bool TCSymbolEditorDoc::PrepareSymbolRecord(TCSchematicManager* page, TCComponentDataBaseData& selection,
                                            TCSchematicObjectData& record) {
  selection.useIndices = 0;
  const TCComponentDataBaseData copy = selection;
  if (!ApplySymbolOfSelection(copy, record)) {
    Message(text::kNotInDataBase);
    vel::Ui().AddLogLine(text::kStatusTitle, text::kOpenSymbolLibrary);
    vel::Ui().AddLogLine(text::kStatusTitle, text::kInExistingFile);
    return false;
  }
  if (record.LabelCount() > 0) record.LabelAt(0).text = selection.symbolName;
  CompleteExtension(record, selection.symbolName);
  if (record.modelKind != TCSchematicObjectData::kSchematicModel) record.symbol.schematicPath.clear();
  if (record.modelKind == TCSchematicObjectData::kIndependentSource) return CheckSourceSymbol(page, record);
  return true;
}

bool TCSymbolEditorDoc::CheckSourceSymbol(TCSchematicManager* page, TCSchematicObjectData& record) {
  // A source symbol names the built-in source entry it stands for.
  const int entryIndex = record.objectKind;
  const TCSchematicObjectData* entry = GetVelmoranthDataBase().BuiltinEntry(entryIndex);
  if (entry == nullptr) return false;
  if (CountPins(page) != 2) {
    Message(text::kGeneratorPins);
    return false;
  }
  const TCSchematicObjectData source = *entry;
  record.SetLabelCount(source.LabelCount());
  for (size_t i = 0; i < source.LabelCount(); ++i) record.LabelAt(i) = source.LabelAt(i);
  record.model = source.model;
  record.componentKind = source.componentKind;
  record.objectKind = source.objectKind;
  return true;
}

bool TCSymbolEditorDoc::CheckLinesOnPinGrid(TCSchematicManager* page, TCSchematicObjectData& record) {
  if (page == nullptr) return false;
  std::vector<TCLineData>& lines = record.symbol.lines;
  lines.clear();
  lines.reserve(256);
  record.secondPoint = {0, 0};

  const float zoom = page->GetZoom();
  const int32_t grid = std::max(1, vel::GetGraphicSettings().draw.gridSize);
  const size_t count = page->GetObjectCount();
  size_t onGrid = count;
  for (size_t i = 0; i < count; ++i) {
    const TCSchematicObject& object = page->GetObjectAt(i);
    if (object.GetKind() == kWireKind && WireOnPinGrid(object, zoom, grid)) {
      onGrid = i;
      break;
    }
  }
  if (onGrid == count) {
    Message(text::kLineOnPinGrid);
    return false;
  }
  if (onGrid != 0) {
    // Both objects are copied whole; the page keeps the new order.
    TCSchematicObject first(page->GetObjectAt(0));
    TCSchematicObject wire(page->GetObjectAt(onGrid));
    page->GetObjectAt(0) = wire;
    page->GetObjectAt(onGrid) = first;
  }
  for (size_t i = 0; i < count; ++i) {
    const TCSchematicObject& object = page->GetObjectAt(i);
    if (object.GetKind() == kWireKind) {
      lines.push_back(TCLineData::Line(ToPageUnits(object.lineStart, zoom), ToPageUnits(object.lineEnd, zoom)));
    } else if (object.GetKind() == kCurvePinKind || object.GetKind() == kArcKind) {
      if (object.record.symbol.lines.empty()) continue;
      TCLineData line = object.record.symbol.lines.front();
      const vel::Point at = object.GetScreenPosition();
      line.first = ToPageUnits({line.first.x + at.x, line.first.y + at.y}, zoom);
      line.second = ToPageUnits({line.second.x + at.x, line.second.y + at.y}, zoom);
      lines.push_back(line);
    }
  }
  for (TCLineData& line : lines) line.Rasterise();
  return true;
}

bool TCSymbolEditorDoc::CompilePins(TCSchematicManager* page, TCSchematicObjectData& record) {
  if (page == nullptr) return false;
  const int32_t count = CountPins(page);
  if (count == 0) {
    record.pins.clear();
    return true;
  }
  if (record.symbol.lines.empty()) return false;
  if (!CheckPins(page)) return false;
  record.pins.assign(size_t(count), TCSchematicPinData{});
  for (TCSchematicPinData& pin : record.pins) pin.parts.assign(TCSchematicPinData::kComponentPartCount, {});

  TCSchematicPinData templatePin;
  templatePin.visible = 1;
  templatePin.secondPoint = {0, 0};
  templatePin.parts.assign(TCSchematicPinData::kComponentPartCount, {});
  const float zoom = page->GetZoom();
  const vel::Point origin = record.symbol.lines.front().first;
  for (size_t i = 0; i < page->GetObjectCount(); ++i) {
    const TCSchematicObject& object = page->GetObjectAt(i);
    if (!object.IsSymbolEditorPin()) continue;
    templatePin.objectKind = PinKindOf(object.GetKind());
    const vel::Point at = ToPageUnits(object.GetScreenPosition(), zoom);
    templatePin.firstPoint = {at.x - origin.x, at.y - origin.y};
    const int32_t id = GetPinId(&object);
    if (id < 0 || id >= count) {
      Message(text::kInvalidPinId);
      return false;
    }
    templatePin.parts[0].text = GetPinName(&object);
    templatePin.parts[1].text = GetPinNumber(&object);
    // The name and number keep the visibility the drawing gave them.
    const std::vector<TCGraphicPinObjectData>& drawn = object.record.pins[0].parts;
    for (size_t part : {size_t(0), size_t(1)}) {
      templatePin.parts[part].visible = drawn[part].visible;
      templatePin.parts[part].flagB = drawn[part].flagB;
    }
    record.pins[size_t(id)] = templatePin;
  }
  return true;
}

void TCSymbolEditorDoc::GetLinesBounds(vel::Rect& bounds, const TCSchematicObjectData& record) {
  const std::vector<TCLineData>& lines = record.symbol.lines;
  if (lines.empty()) return;
  bounds = vel::Rect(lines[0].first.x, lines[0].first.y, lines[0].second.x, lines[0].second.y);
  for (const TCLineData& line : lines) {
    bounds.left = std::min({bounds.left, line.first.x, line.second.x});
    bounds.right = std::max({bounds.right, line.first.x, line.second.x});
    bounds.top = std::min({bounds.top, line.first.y, line.second.y});
    bounds.bottom = std::max({bounds.bottom, line.first.y, line.second.y});
  }
}

bool TCSymbolEditorDoc::SetSymbolSize(TCSchematicManager* page, TCSchematicObjectData& record) {
  if (page == nullptr || record.symbol.lines.empty()) return false;
  vel::Rect bounds;
  GetLinesBounds(bounds, record);
  const vel::Point origin = record.symbol.lines.front().first;
  record.drawingOffset = {bounds.left - origin.x, bounds.top - origin.y};
  record.width = int16_t(bounds.right - bounds.left);
  record.height = int16_t(bounds.bottom - bounds.top);
  record.vectorSymbol = 1;
  return true;
}
