/*
 * Swaps the contents of the one shared library for a known built-in table while a fixture object
 * lives, then puts the earlier contents back. The constructor saves the library's state, defines
 * the components and then either builds the real drawings or lays small ones over chosen entries.
 * PlacedRecord copies an entry out of whatever table is current, so a test calls it while its
 * fixture is alive. As the state is shared, fixtures that overlap must end in the reverse order of
 * their making.
 */
#include "tests/schematic/builtin_fixture.h"

#include "builtin/components/builtin_definitions.h"
#include "builtin/symbols/builtin_drawings.h"
#include "libraries/velmoranth_data_base.h"

namespace vel::testing {

namespace {

TCLineData DrawnLine(vel::Point from, vel::Point to) {
  TCLineData line = TCLineData::Line(from, to);
  line.Rasterise();
  return line;
}

// Where a pin sits and which way its stub points (the stub entry's kind).
struct PinPlace {
  int16_t kind;
  vel::Point offset;
};

// The drawing fields of one entry: size, frame offset, lines and pin
// geometry. Every drawing starts at the origin, where its first line
// begins.
void Overlay(TCSchematicObjectData& entry, int16_t kind, int16_t w, int16_t h, vel::Point offset,
             std::vector<TCLineData> lines, const std::vector<PinPlace>& pins = {}) {
  // Only pins the entry already has are changed, and surplus places are ignored. An entry given no
  // places keeps its pin geometry, as the stubs and the title block do.
  entry.objectKind = kind;
  entry.vectorSymbol = 1;
  entry.width = w;
  entry.height = h;
  entry.drawingOffset = offset;
  entry.symbol.lines = std::move(lines);
  for (size_t i = 0; i < pins.size() && i < entry.pins.size(); ++i) {
    TCSchematicPinData& pin = entry.pins[i];
    pin.objectKind = pins[i].kind;
    pin.visible = 1;
    pin.firstPoint = pins[i].offset;
  }
}

// A stub from its pin's anchor (0, 0) to its free end.
void OverlayStub(TCSchematicObjectData& entry, int16_t kind, vel::Point end) {
  // The direction a stub does not run in gets a size of 1, not 0: an end of (0, -8) gives a width
  // of 1 and a height of 8.
  Overlay(entry, kind, int16_t(end.x == 0 ? 1 : kStubLength), int16_t(end.y == 0 ? 1 : kStubLength),
          {0, 0}, {DrawnLine({0, 0}, end)});
}

}  // namespace

ScopedBuiltinFixture::ScopedBuiltinFixture(BuiltinDrawings drawings) {
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  // Everything is saved before the definitions below overwrite it.
  savedTable_ = library.builtinTable;
  savedLetters_ = library.deviceLetters;
  savedQuantities_ = library.deviceQuantityTable;
  savedCounts_ = library.deviceQuantityCounts;
  savedScale_ = library.drawingScale;
  savedDatabaseLocations_ = library.databaseLocations;
  savedLibraryLocations_ = library.libraryLocations;
  builtin::DefineBuiltinComponents(library);
  builtin::SetBuiltinNames(library);
  if (drawings == BuiltinDrawings::Started) {
    builtin::RegisterBuiltinDrawingBuild();
    library.BuildBuiltinDrawings();
    return;
  }

  // Entries 3 to 6 are the stubs pointing up, down, left and right, with y growing downwards. The
  // same numbers serve as the pin kinds in the places below.
  OverlayStub(library.BuiltinEntryAt(3), 3, {0, -kStubLength});
  OverlayStub(library.BuiltinEntryAt(4), 4, {0, kStubLength});
  OverlayStub(library.BuiltinEntryAt(5), 5, {-kStubLength, 0});
  OverlayStub(library.BuiltinEntryAt(6), 6, {kStubLength, 0});
  // The frame offset of -8 centres the 16 wide symbol on its pin, so its lines run from x = -8 to
  // 8.
  Overlay(library.BuiltinEntryAt(kGroundEntry), kGroundEntry, 16, 8, {-8, 0},
          {DrawnLine({0, 0}, {0, 2}), DrawnLine({-8, 2}, {8, 2}), DrawnLine({-4, 5}, {4, 5}),
           DrawnLine({-1, 8}, {1, 8})},
          {{3, {0, 0}}});
  // The body spans x = 8 to 40 with a lead of 8 on each side, which puts the pins at 0 and 48, the
  // full width.
  Overlay(library.BuiltinEntryAt(kResistorEntry), kResistorEntry, 48, 16, {0, -8},
          {DrawnLine({0, 0}, {8, 0}), DrawnLine({8, -6}, {40, -6}), DrawnLine({40, -6}, {40, 6}),
           DrawnLine({40, 6}, {8, 6}), DrawnLine({8, 6}, {8, -6}), DrawnLine({40, 0}, {48, 0})},
          {{5, {0, 0}}, {6, {48, 0}}});
  // The plates stand at x = 14 and 18, and the leads stop there, leaving a gap of 4.
  Overlay(library.BuiltinEntryAt(kCapacitorEntry), kCapacitorEntry, 32, 16, {0, -8},
          {DrawnLine({0, 0}, {14, 0}), DrawnLine({14, -8}, {14, 8}), DrawnLine({18, -8}, {18, 8}),
           DrawnLine({18, 0}, {32, 0})},
          {{5, {0, 0}}, {6, {32, 0}}});
  // Upright: pin 1 is at the top with its stub up, pin 2 at y = 48 with its stub down.
  Overlay(library.BuiltinEntryAt(kSourceEntry), kSourceEntry, 16, 48, {-8, 0},
          {DrawnLine({0, 0}, {0, 16}), DrawnLine({-8, 16}, {8, 16}), DrawnLine({8, 16}, {8, 32}),
           DrawnLine({8, 32}, {-8, 32}), DrawnLine({-8, 32}, {-8, 16}), DrawnLine({0, 32}, {0, 48})},
          {{3, {0, 0}}, {4, {0, 48}}});
  Overlay(library.BuiltinEntryAt(kTitleBlockEntry), kTitleBlockEntry, 64, 32, {0, 0},
          {DrawnLine({0, 0}, {64, 0}), DrawnLine({64, 0}, {64, 32}), DrawnLine({64, 32}, {0, 32}),
           DrawnLine({0, 32}, {0, 0})});
}

ScopedBuiltinFixture::~ScopedBuiltinFixture() {
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  // Built afresh: assigning over an edited entry would keep source
  // settings the saved entry does not have.
  library.builtinTable.clear();
  // The saved members are copied back, not moved.
  library.builtinTable = savedTable_;
  library.deviceLetters = savedLetters_;
  library.deviceQuantityTable = savedQuantities_;
  library.deviceQuantityCounts = savedCounts_;
  library.drawingScale = savedScale_;
  library.databaseLocations = savedDatabaseLocations_;
  library.libraryLocations = savedLibraryLocations_;
}

// Works on a copy, so the table's entry keeps its own label. The designator goes into label 3, and
// the extension texts are replaced by "SMD" and the text of label 1.
TCSchematicObjectData PlacedRecord(int entry, const char* designator) {
  TCSchematicObjectData record = GetVelmoranthDataBase().BuiltinEntryAt(entry);
  record.LabelAt(3).text = designator;
  record.extension.Texts = {"SMD", record.LabelAt(1).text};
  return record;
}

}  // namespace vel::testing
