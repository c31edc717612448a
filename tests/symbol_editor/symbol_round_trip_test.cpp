// Uncompile then compile, the independent oracle: a symbol drawn onto a
// page and compiled back is, placed on a schematic page, the same drawing
// with the same pins; and a second round trip gives back the first byte
// for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "tests/document/two_view_fixture.h"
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

// A page of a schematic with a window, for placing symbols on.
class PlacingPage {
 public:
  PlacingPage() : canvas_(&page_) { page_.SetView(&window_); }
  ~PlacingPage() { page_.SetView(nullptr); }

  PlacedDrawing Place(const TCSchematicObjectData& record) {
    page_.DeleteAllObjects();
    EXPECT_TRUE(page_.InsertNewObject(640, 480, 0, 0, &record));
    const TCSchematicObject& object = page_.GetObjectAt(page_.GetObjectCount() - 1);
    PlacedDrawing drawing;
    if (object.vectorLines.empty()) return drawing;
    // Everything from the drawing's top-left corner: the compile may put
    // another line first and move the anchor.
    Point corner = object.vectorLines.front().first;
    for (const TCLineData& line : object.vectorLines) {
      for (const Point& end : {line.first, line.second}) {
        corner = Point(std::min(corner.x, end.x), std::min(corner.y, end.y));
      }
    }
    for (const TCLineData& line : object.vectorLines) {
      drawing.segments.push_back({line.first - corner, line.second - corner});
    }
    std::sort(drawing.segments.begin(), drawing.segments.end(), [](const auto& a, const auto& b) {
      return std::tie(a.first.x, a.first.y, a.second.x, a.second.y) <
             std::tie(b.first.x, b.first.y, b.second.x, b.second.y);
    });
    for (size_t i = 0; i < object.record.pins.size(); ++i) {
      const TCSchematicPinData& pin = object.record.pins[i];
      const Point at = object.PinPlace(Point(0, 0), i) - corner;
      drawing.pins.push_back({at, pin.objectKind, pin.parts[0].text, pin.parts[1].text, pin.parts[0].visible,
                              pin.parts[1].visible});
    }
    return drawing;
  }

 private:
  struct Window final : SchematicPageView {
    bool HasWindow() const override { return true; }
  } window_;
  TCSchematicManager page_;
  LentCanvas canvas_;
};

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

  // Compares the stored symbol `name` with its round trip, placed.
  void ExpectSameWhenPlaced(const std::string& name) {
    SCOPED_TRACE(name);
    const TCSchematicObjectData original = Stored(name);
    TCSchematicObjectData compiled;
    ui_.messages.clear();
    if (!RoundTrip(name, compiled)) {
      EXPECT_EQ(MessageTexts(), std::vector<std::string>{"At least one line must stop and start on a pin grid"});
      return;
    }
    const PlacedDrawing before = placing_.Place(original);
    const PlacedDrawing after = placing_.Place(compiled);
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
    ASSERT_TRUE(RoundTrip(name, again));
    EXPECT_TRUE(RecordBytes(again) == RecordBytes(compiled)) << "the second round trip differs";
  }

  PlacingPage placing_;
};

TEST_F(SymbolRoundTripTest, LibrarySymbolsComeBackAsTheyWere) {
  AddSymbol(ResistorRecord(), "Resistor");
  ExpectSameWhenPlaced("Resistor");
}

}  // namespace
}  // namespace vel::testing
