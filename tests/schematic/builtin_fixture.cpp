#include "tests/schematic/builtin_fixture.h"

#include "libraries/velmoranth_data_base.h"

namespace vel::testing {

namespace {

TCLineData DrawnLine(vel::Point from, vel::Point to) {
  TCLineData line = TCLineData::Line(from, to);
  line.Rasterise();
  return line;
}

TCSchematicPinData Pin(int16_t kind, vel::Point offset, const char* number) {
  TCSchematicPinData pin;
  pin.objectKind = kind;
  pin.visible = 1;
  pin.firstPoint = offset;
  for (const char* text : {"", number}) {
    TCGraphicPinObjectData part;
    part.kind = int16_t(pin.parts.size());
    part.text = text;
    part.firstPoint = {2, 2};
    pin.parts.push_back(part);
  }
  pin.parts[1].visible = 1;  // the pin number is shown
  return pin;
}

// A stub from its pin's anchor (0, 0) to its free end.
TCSchematicObjectData Stub(int16_t kind, vel::Point end) {
  TCSchematicObjectData entry;
  entry.objectKind = kind;
  entry.vectorSymbol = 1;
  entry.width = int16_t(end.x == 0 ? 1 : kStubLength);
  entry.height = int16_t(end.y == 0 ? 1 : kStubLength);
  entry.symbol.lines.push_back(DrawnLine({0, 0}, end));
  return entry;
}

// Every drawing starts at the origin, where its first line begins.
TCSchematicObjectData Symbol(int16_t kind, const char* name, int16_t w, int16_t h,
                             vel::Point offset, std::vector<TCLineData> lines,
                             std::vector<TCSchematicPinData> pins) {
  TCSchematicObjectData entry;
  entry.objectKind = kind;
  entry.vectorSymbol = 1;
  entry.width = w;
  entry.height = h;
  entry.drawingOffset = offset;
  entry.symbol.symbolName = name;
  entry.symbol.lines = std::move(lines);
  entry.pins = std::move(pins);
  entry.SetLabelCount(5);
  entry.LabelAt(0).text = name;
  entry.LabelAt(3).firstPoint = {0, -20};
  entry.LabelAt(3).visible = 1;
  entry.extension.Texts = {"SMD", ""};
  entry.extension.Values.assign(7, 0.0f);
  return entry;
}

TCSchematicObjectData WireEntry() {
  TCSchematicObjectData entry;
  entry.objectKind = TCSchematicObjectData::kWireObject;
  entry.componentKind = 8;
  entry.SetLabelCount(5);
  entry.extension.Texts = {"SMD", ""};
  entry.extension.Values.assign(7, 0.0f);
  return entry;
}

}  // namespace

ScopedBuiltinFixture::ScopedBuiltinFixture() {
  std::vector<std::pair<int, TCSchematicObjectData>> entries;
  entries.emplace_back(3, Stub(3, {0, -kStubLength}));
  entries.emplace_back(4, Stub(4, {0, kStubLength}));
  entries.emplace_back(5, Stub(5, {-kStubLength, 0}));
  entries.emplace_back(6, Stub(6, {kStubLength, 0}));
  entries.emplace_back(13, WireEntry());
  entries.emplace_back(kGroundEntry,
                       Symbol(kGroundEntry, "Ground", 16, 8, {-8, 0},
                              {DrawnLine({0, 0}, {0, 2}), DrawnLine({-8, 2}, {8, 2}),
                               DrawnLine({-4, 5}, {4, 5}), DrawnLine({-1, 8}, {1, 8})},
                              {Pin(3, {0, 0}, "1")}));
  entries.emplace_back(kResistorEntry,
                       Symbol(kResistorEntry, "Resistor", 48, 16, {0, -8},
                              {DrawnLine({0, 0}, {8, 0}), DrawnLine({8, -6}, {40, -6}),
                               DrawnLine({40, -6}, {40, 6}), DrawnLine({40, 6}, {8, 6}),
                               DrawnLine({8, 6}, {8, -6}), DrawnLine({40, 0}, {48, 0})},
                              {Pin(5, {0, 0}, "1"), Pin(6, {48, 0}, "2")}));
  entries.emplace_back(kCapacitorEntry,
                       Symbol(kCapacitorEntry, "Capacitor", 32, 16, {0, -8},
                              {DrawnLine({0, 0}, {14, 0}), DrawnLine({14, -8}, {14, 8}),
                               DrawnLine({18, -8}, {18, 8}), DrawnLine({18, 0}, {32, 0})},
                              {Pin(5, {0, 0}, "1"), Pin(6, {32, 0}, "2")}));
  entries.emplace_back(kSourceEntry,
                       Symbol(kSourceEntry, "Voltage Source", 16, 48, {-8, 0},
                              {DrawnLine({0, 0}, {0, 16}), DrawnLine({-8, 16}, {8, 16}),
                               DrawnLine({8, 16}, {8, 32}), DrawnLine({8, 32}, {-8, 32}),
                               DrawnLine({-8, 32}, {-8, 16}), DrawnLine({0, 32}, {0, 48})},
                              {Pin(3, {0, 0}, "+"), Pin(4, {0, 48}, "-")}));
  entries.emplace_back(kTitleBlockEntry,
                       Symbol(kTitleBlockEntry, "Title Block", 64, 32, {0, 0},
                              {DrawnLine({0, 0}, {64, 0}), DrawnLine({64, 0}, {64, 32}),
                               DrawnLine({64, 32}, {0, 32}), DrawnLine({0, 32}, {0, 0})},
                              {}));
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  for (auto& [index, entry] : entries) {
    saved_.emplace_back(index, library.BuiltinEntryAt(index));
    library.BuiltinEntryAt(index) = entry;
  }
}

ScopedBuiltinFixture::~ScopedBuiltinFixture() {
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  for (auto& [index, entry] : saved_) library.BuiltinEntryAt(index) = entry;
}

TCSchematicObjectData PlacedRecord(int entry, const char* designator) {
  TCSchematicObjectData record = GetVelmoranthDataBase().BuiltinEntryAt(entry);
  record.LabelAt(3).text = designator;
  record.extension.Texts = {"SMD", record.LabelAt(1).text};
  return record;
}

}  // namespace vel::testing
