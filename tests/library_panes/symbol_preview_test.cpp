/*
 * Checks the symbol preview from its arithmetic up to its page. The first tests call static
 * functions on bare symbol records: the placement offset, the bounds of the lines, and the
 * preparation that hides texts and turns the symbol upright. The page tests then show library
 * symbols, saved circuits and built-in entries, directly or through the model and symbol tab, and
 * look at what the page holds. The page has an object of its own, so counts are taken relative to
 * the number found before anything is shown. Pasting a circuit needs a view with a window, which a
 * test attaches and must detach before that view goes away.
 */
#include "libraries/panes/symbol_preview.h"

#include <gtest/gtest.h>

#include "foundation/data_folders.h"
#include "foundation/paths.h"
#include "libraries/symbol_editor_opening_link.h"
#include "libraries/panes/model_symbol_tab.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/schematic_page_view.h"
#include "tests/library_panes/library_panes_fixture.h"

namespace vel::testing {
namespace {

TCSchematicObjectData SymbolNamed(const std::string& name) {
  TCSchematicObjectData record;
  record.symbol.symbolName = name;
  return record;
}

TEST(SymbolPreviewOffsetTest, EachNameRowGivesItsOffsetAndRotation) {
  struct Row {
    const char* name;
    Point offset;
    int rotation;  // 1: left as it was
  };
  // Case does not matter ("digital nor", "dualnpnmat02") and text may follow some names
  // ("VoltageModeController x"), but "DualNPN2" gets no offset although "DualNPN" does. The square
  // pin parts move by 16 + 8 * pins on both axes: 4 gives 48, 10 gives 96, 16 gives 144. The
  // longer transformer names have offsets of their own and must win over the plain "Transformer"
  // row.
  const Row rows[] = {
      {"Humbucker Pickup", {-96, -16}, 1},      {"Digital OR 2", {-96, 0}, 1},
      {"digital nor", {-96, 0}, 1},             {"EX-OR gate", {-96, 0}, 1},
      {"Analog NOR", {-96, 0}, 1},              {"CurrentModeController", {-64, 0}, 1},
      {"VoltageModeController x", {-64, 0}, 1}, {"DualNPN", {-32, 0}, 1},
      {"dualnpnmat02", {-32, 0}, 1},            {"DualNPN2", {0, 0}, 1},
      {"QuadPNP", {0, -128}, 1},                {"PWM", {-32, 0}, 1},
      {"4by4pin", {48, 48}, 3},                 {"6by6Pin", {64, 64}, 3},
      {"8by8pin", {80, 80}, 3},                 {"10by10pin", {96, 96}, 3},
      {"12by12pin", {112, 112}, 3},             {"16by16pin", {144, 144}, 3},
      {"Resistor", {0, 0}, 1},                  {"Transformer Tube Output", {-32, 0}, 2},
      {"Transformer Flyback Triple", {0, -32}, 2}, {"Transformer Single", {-32, 0}, 2},
      {"Transformer Dual", {-128, 48}, 2},      {"Transformer Triple", {-208, 88}, 2},
      {"Transformer Quad", {-288, 128}, 2},     {"Transformer", {-32, 32}, 2},
  };
  for (const Row& row : rows) {
    // A new record for each row, because the call below may write the rotation into the record as
    // well as return the offset. The rows with rotation 1 show the value a new record starts with.
    TCSchematicObjectData record = SymbolNamed(row.name);
    const Point offset = TCSymbolPreView::SymbolPlacementOffset(record);
    EXPECT_EQ(offset.x, row.offset.x) << row.name;
    EXPECT_EQ(offset.y, row.offset.y) << row.name;
    EXPECT_EQ(record.rotation, row.rotation) << row.name;
  }
}

TEST(SymbolPreviewBoundsTest, TheBoundsHoldBothStoredPointsOfEveryLineArcsToo) {
  TCSchematicObjectData record = SymbolNamed("Part");
  // Without lines there is nothing to measure, and the result is the zero rectangle.
  const Rect none = TCSymbolPreView::SymbolLineBounds(record);
  EXPECT_EQ(none, Rect(0, 0, 0, 0));
  // The ends are deliberately unsorted: the smaller x is in the first point and the smaller y in
  // the second, so each edge has to compare both.
  record.symbol.lines.push_back(TCLineData::Line({10, 20}, {40, 5}));
  // An arc's second point holds its sweep in y, counted as stored.
  record.symbol.lines.push_back(TCLineData::Arc({-8, 30}, 6, 0, 90));
  const Rect bounds = TCSymbolPreView::SymbolLineBounds(record);
  // The arc's second point is read back instead of written out, so the test does not depend on how
  // Arc() encodes it. The fixed numbers are the extremes of the other points: -8 and 30 from the
  // arc's first point, 5 and 40 from the line.
  const TCLineData& arc = record.symbol.lines[1];
  EXPECT_EQ(bounds.left, std::min(-8, arc.second.x));
  EXPECT_EQ(bounds.top, std::min(5, arc.second.y));
  EXPECT_EQ(bounds.right, std::max(40, arc.second.x));
  EXPECT_EQ(bounds.bottom, std::max(30, arc.second.y));
}

TEST(SymbolPreviewBoundsTest, PreparingHidesLabelsAndPinTextsAndTurnsTheSymbolUpright) {
  TCSchematicObjectData record = SymbolNamed("Part");
  record.rotation = 2;
  record.mirrored = 1;
  record.SetLabelCount(3);
  // Switched on first, so that the zeros checked at the end come from the preparation and not from
  // default values. The pin parts below get the same treatment.
  for (size_t i = 0; i < record.LabelCount(); ++i) record.LabelAt(i).visible = 1;
  record.pins.resize(2);
  for (TCSchematicPinData& pin : record.pins) {
    pin.parts.resize(3);
    for (TCGraphicPinObjectData& part : pin.parts) part.visible = 1;
  }
  // Copied while the record has no lines yet. This copy keeps its rotation of 2, while the
  // original, given a line below, is turned to 1.
  TCSchematicObjectData bare;
  bare.CopyFrom(record);
  TCSymbolPreView::PrepareSymbolForPreview(bare);
  EXPECT_EQ(bare.rotation, 2) << "a record without lines is left as it is";

  record.symbol.lines.push_back(TCLineData::Line({0, 0}, {32, 16}));
  // The result is the bounds of the lines, here those of the single line from (0, 0) to (32, 16).
  EXPECT_EQ(TCSymbolPreView::PrepareSymbolForPreview(record), Rect(0, 0, 32, 16));
  EXPECT_EQ(record.rotation, 1);
  EXPECT_EQ(record.mirrored, 0);
  for (size_t i = 0; i < record.LabelCount(); ++i) EXPECT_EQ(record.LabelAt(i).visible, 0) << i;
  for (const TCSchematicPinData& pin : record.pins) {
    for (const TCGraphicPinObjectData& part : pin.parts) EXPECT_EQ(part.visible, 0);
  }
}

// `symbol` becomes the symbol `name`, drawn as a box of lines, 64 by 32.
void DrawAsBox(TCSchematicObjectData& symbol, const std::string& name) {
  symbol.symbol.symbolName = name;
  symbol.modelKind = TCSchematicObjectData::kSpiceModel;
  symbol.vectorSymbol = 1;
  symbol.width = 64;
  symbol.height = 32;
  // Four lines joined end to end into a closed box, whose bounds agree with the width and height
  // set above.
  symbol.symbol.lines = {TCLineData::Line({0, 0}, {64, 0}), TCLineData::Line({64, 0}, {64, 32}),
                         TCLineData::Line({64, 32}, {0, 32}), TCLineData::Line({0, 32}, {0, 0})};
}

TCSchematicObjectData DrawnBox(const std::string& name) {
  TCSchematicObjectData symbol;
  DrawAsBox(symbol, name);
  return symbol;
}

class SymbolPreviewPageTest : public LibraryPanesTest {
 protected:
  // A symbol file at `path` whose only symbol `name` is a box of lines.
  void AddDrawnSymbol(const std::string& path, const std::string& name) {
    // A new symbol file comes with one symbol, which is reshaped in place at index 0, in the
    // database only. The folder of `path` has to exist. A failed assertion here leaves only this
    // helper, not the test that called it.
    ASSERT_TRUE(Db().CreateSymbolFile(path)) << path;
    TCSymbolDataBaseData* file = Db().SymbolFile(Db().FindSymbolLibrary(path));
    ASSERT_NE(file, nullptr);
    DrawAsBox(file->symbols.at(0), name);
  }

  TCSymbolPreView preview_;
};

TEST_F(SymbolPreviewPageTest, ALibrarySymbolIsShownAloneAndAMissingOneEmptiesThePage) {
  const std::string path = (temp_.Path() / "symbols" / "Boxes.qvm").string();
  std::filesystem::create_directories(temp_.Path() / "symbols");
  AddDrawnSymbol(path, "Box");
  EXPECT_TRUE(preview_.Page().IsPreviewPage());
  // The page's own title block stays.
  const size_t empty = preview_.Page().GetObjectCount();
  ASSERT_TRUE(preview_.ShowLibrarySymbol(path, "Box"));
  EXPECT_EQ(preview_.Page().GetObjectCount(), empty + 1);
  EXPECT_EQ(preview_.ShownSymbol().symbol.symbolName, "Box");
  ASSERT_TRUE(preview_.ShowLibrarySymbol(path, "box")) << "names ignore case";
  EXPECT_EQ(preview_.Page().GetObjectCount(), empty + 1) << "the page shows one symbol at a time";

  // The two failures differ: a circuit file that is not there leaves the shown symbol alone, while
  // a symbol name that is not found, below, clears it.
  EXPECT_FALSE(preview_.ShowCircuitFile((temp_.Path() / "circuits").string(), "missing.jcl"));
  EXPECT_EQ(preview_.Page().GetObjectCount(), empty + 1) << "a missing circuit file leaves the page";

  EXPECT_FALSE(preview_.ShowLibrarySymbol(path, "Nothing"));
  EXPECT_EQ(preview_.Page().GetObjectCount(), empty);
}

// A window for the preview page, which draws nowhere.
class PreviewWindow final : public SchematicPageView {
 public:
  // The page accepts a paste only from a view that answers true here, so this override is all the
  // circuit test needs.
  bool HasWindow() const override { return true; }
};

// A saved circuit is pasted at half size, but only a page with a window
// takes a paste: without one the page stays empty and the answer says so.
TEST_F(SymbolPreviewPageTest, ACircuitIsShownAtHalfSizeAndAPageWithoutAWindowSaysItShowsNothing) {
  const std::string folder = (temp_.Path() / "circuits").string();
  std::filesystem::create_directories(folder);
  {
    // The scope ends this clipboard before the file is read back by another one, so the check
    // below sees only what was saved.
    TCVelmoranthClipboard circuit;
    ASSERT_GE(circuit.GetPage()->AddObjectCopy(DrawnBox("Circuit Box")), 0);
    circuit.GetPage()->GetObjectAt(0).DrawWithParts(nullptr, 96, 64, false);
    circuit.SetZoom(1.0f);
    ASSERT_TRUE(circuit.SaveToFile(folder + "/Divider.jcl"));
  }
  {
    // The file holds the circuit at full size, so the half size below is
    // the preview's own doing.
    TCVelmoranthClipboard saved;
    ASSERT_TRUE(saved.LoadFromFile(folder + "/Divider.jcl"));
    ASSERT_EQ(saved.GetPage()->GetObjectCount(), 1u);
    ASSERT_EQ(saved.GetPage()->GetObjectAt(0).zoom, 1.0f);
  }
  const size_t empty = preview_.Page().GetObjectCount();

  // The file is good, as the block above showed, so the false answer comes from the page having no
  // window.
  EXPECT_FALSE(preview_.ShowCircuitFile(folder, "Divider.jcl")) << "a page without a window takes no paste";
  EXPECT_EQ(preview_.Page().GetObjectCount(), empty);

  PreviewWindow window;
  // The page keeps hold of this local view, and preview_ outlives it as a member of the fixture.
  // The view is therefore taken off again at the end of the test.
  preview_.Page().SetView(&window);
  EXPECT_TRUE(preview_.ShowCircuitFile(folder, "Divider.jcl"));
  ASSERT_EQ(preview_.Page().GetObjectCount(), empty + 1);
  // New objects go to the end, so the first index past the old count is the pasted circuit.
  const TCSchematicObject& shown = preview_.Page().GetObjectAt(empty);
  EXPECT_EQ(shown.record.symbol.symbolName, "Circuit Box");
  EXPECT_EQ(shown.zoom, 0.5f) << "circuits are shown at half size";
  EXPECT_FALSE(shown.IsSelected());
  // Shown again, the page holds the one circuit still.
  EXPECT_TRUE(preview_.ShowCircuitFile(folder, "Divider.jcl"));
  EXPECT_EQ(preview_.Page().GetObjectCount(), empty + 1);
  preview_.Page().SetView(nullptr);
}

TEST_F(SymbolPreviewPageTest, AModelWithoutASymbolShowsItsBuiltInEntryFromTheSystemFolder) {
  const std::string library = AddModelLibrary("models", "npn.lib", {"Q1"});
  TCModelPreview modelPreview;
  TCModelSymbolTab tab(modelPreview, &preview_);
  int shown = 0;
  // Counts the notices that a symbol was shown; each of the two shows below must add exactly one.
  tab.SetSymbolShownHandler([&shown] { ++shown; });

  // Type and kind are all that is filled in here to find the built-in entry. An index above 0 is
  // required, because 0 stands for a library part.
  TCSpiceParameters npn;
  npn.identity.modelType = "npn";
  npn.identity.kind = TCDataBaseIdInfo::kModel;
  const int entry = Db().BuiltinEntryForModel(npn);
  ASSERT_GT(entry, 0);
  // The entry is given a name the test chooses, and the file drawn below uses the same one, so the
  // tab can find the drawing only by following the entry.
  Db().BuiltinEntry(entry)->symbol.symbolName = "NPN Built In";
  const std::string builtinFile = TCVelmoranthDataBase::BuiltinSymbolFileOfType(entry);
  ASSERT_FALSE(builtinFile.empty());
  // Folder and file name are joined directly, so GetSystemFolder() has to end in a separator.
  AddDrawnSymbol(GetSystemFolder() + builtinFile, "NPN Built In");

  const size_t empty = preview_.Page().GetObjectCount();
  // "Q1" is listed in the library as "Q1_XN". No symbol goes with it, so the tab falls back on the
  // built-in entry for its type.
  tab.ShowModel(library, "Q1_XN", true);
  EXPECT_EQ(modelPreview.ShownModel().identity.name, "Q1_XN");
  EXPECT_NE(modelPreview.Text().find("Q1_XN"), std::string::npos);
  EXPECT_EQ(preview_.ShownSymbol().symbol.symbolName, "NPN Built In");
  EXPECT_EQ(preview_.Page().GetObjectCount(), empty + 1);
  EXPECT_EQ(shown, 1);

  // A symbol file path whose folder does not hold the file is tried again
  // in the System folder.
  tab.ShowSymbol((temp_.Path() / "elsewhere" / builtinFile).string(), "NPN Built In", false);
  EXPECT_EQ(preview_.Page().GetObjectCount(), empty + 1);
  EXPECT_EQ(shown, 2);
}

// A part clicked on a schematic: a library part shows its own symbol and
// model, a built-in part its entry's drawing.
TEST_F(SymbolPreviewPageTest, AClickedPartShowsItsSymbolAndItsModel) {
  const std::string library = AddModelLibrary("models", "parts.lib", {"Q7"});
  std::filesystem::create_directories(temp_.Path() / "symbols");
  const std::string symbols = (temp_.Path() / "symbols" / "Parts.qvm").string();
  AddDrawnSymbol(symbols, "Part Box");
  TCModelPreview modelPreview;
  TCModelSymbolTab tab(modelPreview, &preview_);

  TCSchematicObjectData libraryPart;
  // Kind 0 marks a library part, which is found by the folder, file and name stored in its record.
  // Another value is the index of a built-in entry, as in the second half of this test.
  libraryPart.objectKind = 0;
  // The record keeps folder and file name apart, so the full path is split here and has to be put
  // together again for the lookup.
  libraryPart.symbol.libraryFolder = GetDirectory(symbols);
  libraryPart.symbol.libraryFile = GetFileName(symbols);
  libraryPart.symbol.symbolName = "Part Box";
  libraryPart.model.identity.folder = GetDirectory(library);
  libraryPart.model.identity.fileName = GetFileName(library);
  libraryPart.model.identity.name = "Q7_XN";
  tab.ShowSchematicObject(libraryPart);
  EXPECT_EQ(preview_.ShownSymbol().symbol.symbolName, "Part Box");
  EXPECT_EQ(modelPreview.ShownModel().identity.name, "Q7_XN");

  TCSpiceParameters npn;
  npn.identity.modelType = "npn";
  npn.identity.kind = TCDataBaseIdInfo::kModel;
  const int entry = Db().BuiltinEntryForModel(npn);
  ASSERT_GT(entry, 0);
  Db().BuiltinEntry(entry)->symbol.symbolName = "NPN Drawn";
  AddDrawnSymbol(GetSystemFolder() + TCVelmoranthDataBase::BuiltinSymbolFileOfType(entry), "NPN Drawn");
  TCSchematicObjectData builtinPart;
  // The entry index is an int, so it is cast to whatever type the field has.
  builtinPart.objectKind = static_cast<decltype(builtinPart.objectKind)>(entry);
  tab.ShowSchematicObject(builtinPart);
  EXPECT_EQ(preview_.ShownSymbol().symbol.symbolName, "NPN Drawn");
  EXPECT_EQ(modelPreview.ShownModel().identity.name, "Q7_XN") << "a part naming no model leaves the model shown";
}

// A double click on the shown library symbol opens it in the symbol
// editor; one beside it opens nothing.
TEST_F(SymbolPreviewPageTest, ADoubleClickOnTheShownSymbolOpensItInTheEditor) {
  std::filesystem::create_directories(temp_.Path() / "symbols");
  const std::string path = (temp_.Path() / "symbols" / "Boxes.qvm").string();
  AddDrawnSymbol(path, "Box");
  PreviewWindow window;
  preview_.Page().SetView(&window);
  ASSERT_TRUE(preview_.ShowLibrarySymbol(path, "Box"));
  std::vector<std::string> opened;
  // The editor opening is registered for the whole program. The handler writes to the local
  // `opened`, so the previous one must be put back before that vector goes out of scope. Returning
  // true reports the symbol as opened.
  const SymbolEditorOpening previous = RegisterSymbolEditorOpening(
      [&opened](const std::string& folder, const std::string& file, const std::string& name) {
        opened.push_back(folder + "|" + file + "|" + name);
        return true;
      });
  // The shown symbol is the last object on the page, after the page's own title block.
  const TCSchematicObject& shown = preview_.Page().GetObjectAt(preview_.Page().GetObjectCount() - 1);
  const Point on = shown.GetScreenPosition();
  // 2000 units off on both axes is far outside a box of 64 by 32, so nothing is hit and the
  // handler is not called.
  EXPECT_FALSE(preview_.OnDoubleClick({on.x + 2000, on.y + 2000}));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(preview_.OnDoubleClick(on));
  // Handler and view are both put back before the final comparison, so a mismatch there leaves
  // neither behind.
  RegisterSymbolEditorOpening(previous);
  preview_.Page().SetView(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{GetDirectory(path) + "|Boxes.qvm|Box"}));
}

}  // namespace
}  // namespace vel::testing
