// The block links a placement keeps: whatever brought a block onto the
// schematic since the links were last made (a block placed, pasted or
// brought back after a delete, or the list of links emptied), the next
// placement of a plain part leaves one entry per block file naming every
// block of it that the pages hold.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/schematic_clipboard_instance.h"
#include "libraries/symbol_library_sheet_link.h"
#include "schematic/schematic_clipboard.h"
#include "tests/document/hierarchy_fixture.h"

namespace vel::testing {
namespace {

using Event = TCVelmoranthDoc::MouseEvent;

// The library sheet answering "place" with the library's one symbol.
class SheetPlacesTheBlock {
 public:
  SheetPlacesTheBlock()
      : previous_(RegisterSymbolLibrarySheet([](TCComponentDataBaseData& selection) {
          selection.symbolFileIndex = 0;
          selection.symbolIndex = 0;
          return SymbolSheetAnswer::kPlaceSymbol;
        })) {}
  ~SheetPlacesTheBlock() { RegisterSymbolLibrarySheet(previous_); }
  SheetPlacesTheBlock(const SheetPlacesTheBlock&) = delete;
  SheetPlacesTheBlock& operator=(const SheetPlacesTheBlock&) = delete;

 private:
  SymbolLibrarySheet previous_;
};

class BlockLinksAfterPlacementTest : public HierarchyTest {
 protected:
  void SetUp() override {
    amp = WriteSchematic("amp.qvs");
    filt = WriteSchematic("filt.qvs");
    doc = Open(WriteSchematic("top.qvs", {"X1", "X2"}, amp));
    ASSERT_NE(doc, nullptr);
    view = FirstView(doc);
    GetSchematicClipboard().GetPage()->DeleteAllObjects();
  }
  void TearDown() override { GetSchematicClipboard().GetPage()->DeleteAllObjects(); }

  // A resistor placed and dropped again with Esc, as a user changes their
  // mind: a placement that adds no block.
  void PlaceAndDropAResistor() {
    view->SetMode(doc->PlaceObject(view, view->GetPageId(), 400, 300, kResistorEntry, 0));
    view->SetMode(doc->RouteCancel(view));
  }
  // The designators of the blocks on `path` the pages hold, in page order:
  // what the file's entry must list.
  std::vector<std::string> BlocksOn(const std::string& path) {
    std::vector<std::string> names;
    doc->RebuildPageList();
    for (TCSchematicManager* page : doc->GetPages()) {
      for (size_t i = 0; i < page->GetObjectCount(); ++i) {
        const TCSchematicObject& object = page->GetObjectAt(i);
        if (object.record.symbol.schematicPath == path) names.push_back(object.GetLabelText(3));
      }
    }
    return names;
  }
  std::vector<std::string> LinkedIds(const std::string& path) {
    const TCDocumentWindowsList::Entry* entry = doc->WindowsList().FindEntry(path);
    if (entry == nullptr || entry->kind != TCDocumentWindowsList::kSubSchematic) return {"(no entry)"};
    return entry->instanceIds;
  }
  void SelectBlock(TCVelmoranthDoc* on, const std::string& name) {
    const int32_t index = IndexOf(on, name);
    ASSERT_GE(index, 0) << name;
    FirstView(on)->GetManager()->SelectObjectAt(index, false);
  }

  std::string amp, filt;
  TCVelmoranthDoc* doc = nullptr;
  HeadlessView* view = nullptr;
};

TEST_F(BlockLinksAfterPlacementTest, APlacementListsEveryBlockWhateverBroughtItThere) {
  struct Case {
    const char* name;
    const char* file;  // "amp" or "filt": whose entry is checked
    std::function<void()> bringBlock;
  };
  const Case cases[] = {
      {"a block placed from the library", "filt",
       [&] {
         GetVelmoranthDataBase().symbolDataBase.files.front().symbols.front().symbol.schematicPath = filt;
         const SheetPlacesTheBlock sheet;
         ASSERT_EQ(doc->PlaceObject(view, view->GetPageId(), 200, 200, 0, 0), 4);
         // Dropped; the next copy that floats is let go.
         view->SetMode(doc->RouteMouseEvent(view, Event::kDown, view->GetPageId(), 1, 200, 200));
         view->SetMode(doc->RouteCancel(view));
       }},
      {"a block pasted from another schematic", "filt",
       [&] {
         TCVelmoranthDoc* other = NewDocument();
         AddBlock(other, "X7", filt);
         SelectBlock(other, "X7");
         other->CopySelection(FirstView(other));
         ASSERT_EQ(doc->PasteClipboard(view, 300, 100), 5);
         doc->RouteMouseEvent(view, Event::kDown, view->GetPageId(), 1, 300, 100);
         doc->EndPaste(view);
         other->OnCloseDocument();
       }},
      {"a deleted block brought back", "amp",
       [&] {
         SelectBlock(doc, "X2");
         doc->DeleteSelection(view);
         ASSERT_EQ(LinkedIds(amp), (std::vector<std::string>{"X1"})) << "the delete's own refresh";
         PlaceAndDropAResistor();
         doc->Undelete(view);
       }},
      {"the links emptied", "amp",
       [&] { doc->WindowsList().RemoveSchematicEntries(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string& path = std::string(c.file) == "amp" ? amp : filt;
    // Links made, then left standing by a placement of a plain part.
    doc->UpdateSubSchematicLinks(true);
    PlaceAndDropAResistor();
    c.bringBlock();
    PlaceAndDropAResistor();
    const std::vector<std::string> blocks = BlocksOn(path);
    EXPECT_FALSE(blocks.empty());
    EXPECT_EQ(LinkedIds(path), blocks);
    EXPECT_EQ(LinkedIds(amp), BlocksOn(amp)) << "the other file's entry stays whole";
  }
  EXPECT_TRUE(ui.messages.empty());
}

// The placement of a block makes its link at once, before it is dropped:
// the floating block is on the page.
TEST_F(BlockLinksAfterPlacementTest, PlacingABlockLinksItsFileAtOnce) {
  doc->UpdateSubSchematicLinks(true);
  PlaceAndDropAResistor();
  GetVelmoranthDataBase().symbolDataBase.files.front().symbols.front().symbol.schematicPath = filt;
  const SheetPlacesTheBlock sheet;
  ASSERT_EQ(doc->PlaceObject(view, view->GetPageId(), 200, 200, 0, 0), 4);
  EXPECT_EQ(LinkedIds(filt), BlocksOn(filt));
  EXPECT_EQ(BlocksOn(filt).size(), 1u);
  view->SetMode(doc->RouteCancel(view));
}

}  // namespace
}  // namespace vel::testing
