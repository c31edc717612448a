// Uncompile then compile, the independent oracle: a symbol drawn onto a
// page and compiled back is, placed on a schematic page, the same drawing
// with the same pins; and a second round trip gives back the first byte
// for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "tests/libraries/library_files_fixture.h"
#include "tests/symbol_editor/symbol_editor_fixture.h"

namespace vel::testing {
namespace {

std::string RecordBytes(TCSchematicObjectData record) {
  MemoryStream stream;
  {
    Archive ar(stream, Archive::Mode::Store);
    record.Serialize(ar);
    ar.Flush();
  }
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

struct PlacedPin {
  Point place;  // from the first drawn line's start
  int16_t kind;
  std::string name;
  std::string number;
  uint8_t nameShown;
  uint8_t numberShown;
  friend bool operator==(const PlacedPin&, const PlacedPin&) = default;
};

struct PlacedDrawing {
  std::vector<std::pair<Point, Point>> segments;  // from the first line's start
  std::vector<PlacedPin> pins;
};

// The drawing as a placed object shows it: the rasterised drawing is moved
// so that its reference point (line 0's first end) lands on the anchor, and
// each pin's stub starts at the anchor plus the pin's offset. So, from the
// drawing's top-left corner, the lines keep their own coordinates and a pin
// lies at the reference point plus its offset, whatever line comes first
// and wherever the anchor is.
PlacedDrawing Placed(const TCSchematicObjectData& record) {
  PlacedDrawing drawing;
  const std::vector<TCLineData>& lines = record.symbol.lines;
  if (lines.empty()) return drawing;
  Point corner = lines.front().first;
  for (const TCLineData& line : lines) {
    for (const Point& end : {line.first, line.second}) corner = Point(std::min(corner.x, end.x), std::min(corner.y, end.y));
  }
  for (const TCLineData& line : lines) {
    // A segment is the same drawn either way round.
    Point a = line.first - corner;
    Point b = line.second - corner;
    if (std::tie(b.x, b.y) < std::tie(a.x, a.y)) std::swap(a, b);
    drawing.segments.push_back({a, b});
  }
  std::sort(drawing.segments.begin(), drawing.segments.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first.x, a.first.y, a.second.x, a.second.y) <
           std::tie(b.first.x, b.first.y, b.second.x, b.second.y);
  });
  const Point reference = lines.front().first;
  for (const TCSchematicPinData& pin : record.pins) {
    drawing.pins.push_back({reference + pin.firstPoint - corner, pin.objectKind, pin.parts[0].text, pin.parts[1].text,
                            pin.parts[0].visible, pin.parts[1].visible});
  }
  return drawing;
}

class SymbolRoundTripTest : public SymbolEditorTest {
 protected:
  // The symbol `name` uncompiled onto a fresh editor page and compiled
  // back into `compiled`; false when the compile refused it.
  bool RoundTrip(const std::string& name, TCSchematicObjectData& compiled) {
    TCSymbolEditorDoc& doc = NewEditor();
    TCSchematicManager* page = doc.GetFirstView()->GetManager();
    TCComponentDataBaseData selection = Selection(name);
    EXPECT_TRUE(TCSymbolEditorDoc::LoadSymbolIntoDrawing(page, selection)) << name;
    const bool compiledWell = TCSymbolEditorDoc::CompileSymbol(page, selection, compiled);
    doc.OnCloseDocument();
    return compiledWell;
  }

  // Compares the stored symbol `name` with its round trip, placed; true
  // when it compiled.
  bool ExpectSameWhenPlaced(const std::string& name) {
    SCOPED_TRACE(name);
    const TCSchematicObjectData original = Stored(name);
    TCSchematicObjectData compiled;
    ui_.messages.clear();
    if (!RoundTrip(name, compiled)) {
      EXPECT_EQ(MessageTexts(), std::vector<std::string>{"At least one line must stop and start on a pin grid"});
      return false;
    }
    const PlacedDrawing before = Placed(original);
    const PlacedDrawing after = Placed(compiled);
    EXPECT_EQ(after.segments, before.segments);
    EXPECT_EQ(after.pins, before.pins);
    EXPECT_EQ(compiled.symbol.symbolName, original.symbol.symbolName);
    EXPECT_EQ(compiled.symbol.schematicPath, original.modelKind == TCSchematicObjectData::kSchematicModel
                                                  ? original.symbol.schematicPath
                                                  : std::string());
    EXPECT_EQ(compiled.model.identity.name, original.model.identity.name);
    EXPECT_EQ(compiled.modelKind, original.modelKind);
    EXPECT_EQ(compiled.extension.Texts, original.extension.Texts);

    // Stored and round-tripped again: the same record, byte for byte.
    TCSchematicObjectData stored = compiled;
    LibraryFile().symbols.clear();
    AddSymbol(stored, name);
    TCSchematicObjectData again;
    EXPECT_TRUE(RoundTrip(name, again));
    EXPECT_TRUE(RecordBytes(again) == RecordBytes(compiled)) << "the second round trip differs";
    LibraryFile().symbols.clear();
    return true;
  }
};

// The fixture library's resistor, moved so that its line lies on the pin
// grid, and as the library keeps it (off the grid: refused, and only for
// that).
TEST_F(SymbolRoundTripTest, LibrarySymbolsComeBackAsTheyWere) {
  TCSchematicObjectData onGrid = ResistorRecord();
  onGrid.secondPoint = {320, 160};
  onGrid.symbol.lines = {TCLineData::Line({-32, 0}, {32, 0})};
  // Pins from the reference point, each with the record's anchor.
  onGrid.pins[0].firstPoint = {0, 0};
  onGrid.pins[1].firstPoint = {64, 0};
  for (TCSchematicPinData& pin : onGrid.pins) pin.secondPoint = onGrid.secondPoint;
  onGrid.pins[0].parts[0].visible = 1;
  onGrid.pins[1].parts[1].flagB = 1;
  AddSymbol(onGrid, "Resistor");
  EXPECT_TRUE(ExpectSameWhenPlaced("Resistor"));
  AddSymbol(ResistorRecord(), "Library resistor");
  EXPECT_FALSE(ExpectSameWhenPlaced("Library resistor"));
  AddSymbol(NamedSymbol("Plain"), "Plain");
  ExpectSameWhenPlaced("Plain");
}

// Every built-in drawing made of straight lines.
TEST_F(SymbolRoundTripTest, BuiltInDrawingsComeBackAsTheyWere) {
  int compiled = 0;
  int tried = 0;
  for (int kind = 1; kind <= 182; ++kind) {
    const TCSchematicObjectData& entry = GetVelmoranthDataBase().BuiltinEntryAt(kind);
    if (entry.symbol.lines.empty() || !entry.SymbolHasNoArcs()) continue;
    const std::string name = "Builtin" + std::to_string(kind);
    // A line of no length is a reference point only: no wire draws it, so
    // the drawing cannot be put on a page.
    const bool pointLine = std::any_of(entry.symbol.lines.begin(), entry.symbol.lines.end(),
                                       [](const TCLineData& line) { return line.first == line.second; });
    if (pointLine) {
      AddSymbol(entry, name);
      TCSymbolEditorDoc& doc = NewEditor();
      EXPECT_FALSE(TCSymbolEditorDoc::LoadSymbolIntoDrawing(doc.GetFirstView()->GetManager(), Selection(name)));
      EXPECT_EQ(doc.GetFirstView()->GetManager()->GetObjectCount(), 0u);
      LibraryFile().symbols.clear();
      continue;
    }
    AddSymbol(entry, name);
    ++tried;
    if (ExpectSameWhenPlaced(name)) ++compiled;
  }
  EXPECT_GT(tried, 20);
  EXPECT_GT(compiled, 0);
  std::cout << compiled << " of " << tried << " built-in drawings compiled\n";
}

// Block symbols of the library's builder, over side layouts.
TEST_F(SymbolRoundTripTest, BlockSymbolsComeBackAsTheyWere) {
  struct Layout {
    int top, bottom, left, right;
  };
  const Layout layouts[] = {{0, 0, 1, 1}, {0, 0, 2, 1}, {1, 1, 2, 2}, {0, 3, 0, 0}, {2, 0, 3, 4}, {0, 0, 5, 0}};
  for (const Layout& layout : layouts) {
    TCCreateSymbolFromSchematicData request;
    std::vector<std::string>* sides[] = {&request.topPins, &request.bottomPins, &request.leftPins,
                                         &request.rightPins};
    const int counts[] = {layout.top, layout.bottom, layout.left, layout.right};
    int n = 0;
    for (int side = 0; side < 4; ++side) {
      for (int j = 0; j < counts[side]; ++j, ++n) {
        request.pinNames.push_back("P" + std::to_string(n));
        request.pinIds.push_back(n);
        sides[side]->push_back("P" + std::to_string(n));
      }
    }
    TCSchematicObjectData block;
    CompleteExtension(block);
    ASSERT_TRUE(GetVelmoranthDataBase().BuildBlockSymbol(request, block));
    const std::string name = "Block" + std::to_string(n) + "_" + std::to_string(layout.left);
    AddSymbol(block, name);
    EXPECT_TRUE(ExpectSameWhenPlaced(name)) << name;
  }
}

}  // namespace
}  // namespace vel::testing
