// The page's options sheet run from a view: OK renames the page's entry
// and the titles of every view of that page (and only those), survives a
// save and a reopen and marks the document modified; Cancel or an
// unchanged OK changes nothing; a new colour repaints every page of every
// open schematic, keeping selections and modes, and goes to the settings
// file; the view's commands reach the sheet.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "dialogs/sheets/schematic_options_sheet.h"
#include "document/drawing_settings_views.h"
#include "document/schematic_file.h"
#include "foundation/font_settings.h"
#include "platform/property_sheet.h"
#include "platform/recording_draw_context.h"
#include "schematic/page_drawing.h"
#include "tests/document/two_view_fixture.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

constexpr size_t kPagePage = 0;
constexpr size_t kColourPage = 2;
constexpr int kTitle = 1010;
constexpr int kNumber = 1008;
constexpr int kSymbolNormal = 1046;

// Puts the program's drawing, colour and font records and the views filled
// from them back as they were.
class ScopedDrawingRecords {
 public:
  ScopedDrawingRecords()
      : draw_(GetVelmoranthGlobalData().Draw),
        colours_(GetVelmoranthGlobalData().Colors),
        fonts_(GetVelmoranthGlobalData().Fonts),
        page_(GetPageDrawSettings()),
        fontView_(GetFontSettings()),
        lastPage_(LastPage()) {}
  ~ScopedDrawingRecords() {
    TCVelmoranthGlobalData& program = GetVelmoranthGlobalData();
    program.Draw = draw_;
    program.Colors = colours_;
    program.Fonts = fonts_;
    SetPageDrawSettings(page_);
    SetFontSettings(fontView_);
    LastPage() = lastPage_;
  }
  ScopedDrawingRecords(const ScopedDrawingRecords&) = delete;
  ScopedDrawingRecords& operator=(const ScopedDrawingRecords&) = delete;

 private:
  static int32_t& LastPage() {
    return GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastSchematicOptionsPage];
  }
  TCVelmoranthDrawData draw_;
  TCVelmoranthColorData colours_;
  TCVelmoranthFontData fonts_;
  PageDrawSettings page_;
  FontSettings fontView_;
  int32_t lastPage_;
};

class DocumentSchematicOptionsTest : public TwoViewDocumentTest {
 protected:
  void SetUp() override {
    TwoViewDocumentTest::SetUp();
    GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastSchematicOptionsPage] = 0;
  }
  // The next sheet answers with `script` run on it, then OK.
  void QueueOk(std::function<void(InMemorySheetRun&)> script) {
    ui.QueueSheet([script](TCPropertySheet& sheet) {
      InMemorySheetRun run(sheet);
      EXPECT_TRUE(run.Open());
      script(run);
      EXPECT_TRUE(sheet.PressOk());
      return sheet.GetResult();
    });
  }
  void QueueRename(const char* title, const char* number) {
    QueueOk([=](InMemorySheetRun& run) {
      run.Controls(kPagePage).SetText(kTitle, title);
      run.Controls(kPagePage).SetText(kNumber, number);
    });
  }
  // The symbol colour list set to its row `row`; the colour it holds
  // in `picked`.
  void QueueSymbolColour(size_t row, uint32_t* picked) {
    QueueOk([=](InMemorySheetRun& run) {
      ASSERT_TRUE(run.Sheet().SetActivePage(kColourPage));
      InMemoryControls& controls = run.Controls(kColourPage);
      const std::string text = controls.ListRows(kSymbolNormal).at(row).at(0);
      const unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
      *picked = uint32_t(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16));
      controls.SetListSelection(kSymbolNormal, int(row));
    });
  }
  // A resistor dropped at (200, 120) of `view`'s page.
  static void PlaceResistor(TCVelmoranthDoc& d, HeadlessView* view) {
    const size_t before = view->GetManager()->GetObjectCount();
    ASSERT_EQ(d.PlaceObject(view, view->GetPageId(), 200, 120, kResistorEntry, 0), 4);
    d.RouteMouseEvent(view, TCVelmoranthDoc::MouseEvent::kDown, view->GetPageId(), TCSchematicManager::kLeftButton,
                      200, 120);
    d.RouteCancel(view);
    ASSERT_EQ(view->GetManager()->GetObjectCount(), before + 1);
  }
  std::string EntryName(const TCVelmoranthDoc& d, int32_t pageId) const {
    const TCNamedNumberStack& pool = d.GetPageIds();
    const int index = pool.FindIdIndex(pageId);
    return index < 0 ? "" : pool.Entries().at(size_t(index)).name;
  }

  ScopedDrawingRecords records;
};

TEST_F(DocumentSchematicOptionsTest, ATitleAndNumberRenameThePageEntryAndTheTitlesOfItsViewsOnly) {
  doc->SetModifiedFlag(false);
  const std::string otherTitle = other->GetFrameTitle();
  const std::string otherEntry = EntryName(*doc, other->GetPageId());
  QueueRename("Amplifier", "2");
  doc->OnSchematicOptions(a, a->GetManager());

  EXPECT_EQ(EntryName(*doc, Page()), "Amplifier 2");
  for (HeadlessView* view : {a, b}) {
    EXPECT_NE(view->GetFrameTitle().find(" Amplifier 2"), std::string::npos) << view->GetFrameTitle();
    EXPECT_EQ(view->GetManager()->GetPageData().pageTitle, "Amplifier");
    EXPECT_EQ(view->GetManager()->GetPageData().pageNumber, 2);
    EXPECT_EQ(view->GetPageId(), Page()) << "the page keeps its id";
  }
  // The other page's title only takes the modified mark.
  EXPECT_EQ(other->GetFrameTitle(), otherTitle + "*");
  EXPECT_EQ(EntryName(*doc, other->GetPageId()), otherEntry);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(ui.sheetCaptions, std::vector<std::string>{"Velmoranth Properties"});
}

TEST_F(DocumentSchematicOptionsTest, CancelAndAnUnchangedOkLeaveThePageAndTheDocumentAlone) {
  doc->SetModifiedFlag(false);
  const std::string title = a->GetFrameTitle();
  const TCSchematicPageData before = a->GetManager()->GetPageData();
  const TCVelmoranthColorData colours = GetVelmoranthGlobalData().Colors;
  // Cancel after typing a title.
  ui.QueueSheet([](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    EXPECT_TRUE(run.Open());
    run.Controls(kPagePage).SetText(kTitle, "Lost");
    sheet.PressCancel();
    return sheet.GetResult();
  });
  doc->OnSchematicOptions(a, a->GetManager());
  // OK with every page shown and nothing changed.
  QueueOk([](InMemorySheetRun& run) {
    for (size_t page = 0; page < 4; ++page) ASSERT_TRUE(run.Sheet().SetActivePage(page));
  });
  doc->OnSchematicOptions(b, b->GetManager());

  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(a->GetFrameTitle(), title);
  EXPECT_EQ(a->GetManager()->GetPageData().pageTitle, before.pageTitle);
  EXPECT_TRUE(GetVelmoranthGlobalData().Colors == colours) << "the pinks survive OK";
  // Nothing happens without a page.
  doc->OnSchematicOptions(a, nullptr);
  EXPECT_EQ(ui.sheetCaptions.size(), 2u);
}

TEST_F(DocumentSchematicOptionsTest, TheNewNameSurvivesASaveAndAReopen) {
  TempFolder folder;
  TCSchematicFile realFiles;
  TCSchematicFileSteps* previous = InstallSchematicFileSteps(&realFiles);
  QueueRename("Amplifier", "2");
  doc->OnSchematicOptions(a, a->GetManager());
  const std::string path = folder.File("amp.qvs");
  ASSERT_TRUE(doc->DoSave(path));

  TCVelmoranthDoc* opened = schematicTemplate.MakeDocument();
  ASSERT_NE(opened, nullptr);
  ASSERT_TRUE(opened->OnOpenDocument(path));
  InstallSchematicFileSteps(previous);
  // The reopened page's sheet shows the schematic's path, read-only.
  std::string shownPath;
  ui.QueueSheet([&](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    EXPECT_TRUE(run.Open());
    shownPath = run.Controls(kPagePage).GetText(1466);
    EXPECT_TRUE(run.Controls(kPagePage).IsReadOnly(1466));
    sheet.PressCancel();
    return sheet.GetResult();
  });
  opened->OnSchematicOptionsOfFirstView();
  EXPECT_EQ(shownPath, path);
  bool found = false;
  for (const auto& manager : opened->GetManagers()) {
    if (manager->GetPageData().pageTitle != "Amplifier") continue;
    found = true;
    EXPECT_EQ(EntryName(*opened, manager->GetPageNumber()), "Amplifier 2") << "the list agrees with the title";
  }
  EXPECT_TRUE(found);
  // The program shows the reopened windows with their titles.
  opened->ShowFrames(true);
  bool titled = false;
  for (TCVelmoranthViewPort* view : opened->GetViews()) {
    titled = titled || view->GetFrameTitle().find(" Amplifier 2") != std::string::npos;
  }
  EXPECT_TRUE(titled);
}

TEST_F(DocumentSchematicOptionsTest, ANewColourRepaintsEveryPageOfEveryOpenSchematicKeepingSelections) {
  // A part on the first page (selected in view a), one on the other page
  // and one in another schematic.
  other->SetMode(0);
  PlaceResistor(*doc, a);
  PlaceResistor(*doc, other);
  TCVelmoranthDoc* second = NewDocument();
  ASSERT_NE(second, nullptr);
  HeadlessView* secondView = FirstView(second);
  PlaceResistor(*second, secondView);
  TCSchematicManager& pageA = *a->GetManager();
  const int32_t partA = int32_t(pageA.GetObjectCount() - 1);
  pageA.SelectObjectAt(partA, false);
  a->SetMode(1);
  other->SetMode(7);

  const uint32_t before = GetVelmoranthGlobalData().Colors.Colors[2];
  uint32_t picked = 0;
  QueueSymbolColour(9, &picked);
  doc->OnSchematicOptions(a, a->GetManager());
  ASSERT_NE(picked, before);
  EXPECT_EQ(GetVelmoranthGlobalData().Colors.Colors[2], picked);

  const Color expected(picked);
  for (TCSchematicManager* page : {a->GetManager(), b->GetManager(), other->GetManager(), secondView->GetManager()}) {
    const TCSchematicObject& part = page->GetObjectAt(page->GetObjectCount() - 1);
    EXPECT_EQ(part.normalColor.ref, expected.ref) << page->GetPageNumber();
  }
  EXPECT_TRUE(pageA.IsObjectSelected(partA)) << "the selection stays";
  EXPECT_EQ(a->GetMode(), 1);
  EXPECT_EQ(other->GetMode(), 7);

  // The settings file holds the new colour.
  TempFolder folder;
  auto saved = std::make_unique<TCVelmoranthGlobalData>();
  saved->Copy(GetVelmoranthGlobalData());
  ASSERT_TRUE(saved->SaveToFile(folder.File("Velmoranth.qvi")));
  auto read = std::make_unique<TCVelmoranthGlobalData>();
  ASSERT_TRUE(read->LoadFromFile(folder.File("Velmoranth.qvi")));
  EXPECT_TRUE(read->Colors == GetVelmoranthGlobalData().Colors);
  EXPECT_EQ(read->Colors.Colors[2], picked);
}

// A page without a view when the colour changes shows the new colour
// wherever it is next drawn: printed, and in a view opened on it later.
TEST_F(DocumentSchematicOptionsTest, APageNotShownTakesTheNewColourWhenPrintedAndWhenAViewOpensOnIt) {
  other->SetMode(0);
  PlaceResistor(*doc, other);
  TCSchematicManager* hidden = other->GetManager();
  const size_t part = hidden->GetObjectCount() - 1;
  other->CloseFrame();
  other = nullptr;
  ASSERT_EQ(hidden->GetView(), nullptr);
  PageDrawSettings printing = GetPageDrawSettings();
  printing.printStyle = 1;  // vector points: each printed in its colour
  SetPageDrawSettings(printing);
  const auto printedColours = [&] {
    RecordingDrawContext printer;
    EXPECT_TRUE(hidden->PrintPage(&printer));
    std::set<uint32_t> colours;
    for (const DrawCall& call : printer.CallsOf(DrawCallKind::SetPixel)) colours.insert(call.color.ref);
    return colours;
  };
  // The part's own colour is what the printer gets: the oracle below is
  // the ink, not the field.
  ASSERT_EQ(printedColours().count(hidden->GetObjectAt(part).normalColor.ref), 1u);

  uint32_t printedPick = 0;
  QueueSymbolColour(9, &printedPick);
  doc->OnSchematicOptions(a, a->GetManager());
  ASSERT_EQ(GetVelmoranthGlobalData().Colors.Colors[2], printedPick);
  EXPECT_EQ(printedColours().count(Color(printedPick).ref), 1u) << "printed in the new colour";
  EXPECT_EQ(hidden->GetObjectAt(part).normalColor.ref, Color(printedPick).ref);

  uint32_t shownPick = 0;
  QueueSymbolColour(10, &shownPick);
  doc->OnSchematicOptions(a, a->GetManager());
  ASSERT_NE(shownPick, printedPick);
  ASSERT_EQ(hidden->GetView(), nullptr);
  HeadlessView* reopened = AsHeadless(doc->ShowPageInNewView(hidden));
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetManager(), hidden);
  EXPECT_EQ(hidden->GetObjectAt(part).normalColor.ref, Color(shownPick).ref) << "shown in the new colour";
  EXPECT_EQ(printedColours().count(Color(shownPick).ref), 1u);
  EXPECT_EQ(printedColours().count(Color(printedPick).ref), 0u) << "no ink left in the colour before";

  // The recoloured part looks as one built now in the same colours.
  reopened->SetMode(0);
  PlaceResistor(*doc, reopened);
  const TCSchematicObject& kept = hidden->GetObjectAt(part);
  const TCSchematicObject& fresh = hidden->GetObjectAt(hidden->GetObjectCount() - 1);
  const auto sameLook = [](const TCGraphicBitMapVectorObject& x, const TCGraphicBitMapVectorObject& y) {
    return x.normalColor == y.normalColor && x.selectedColor == y.selectedColor &&
           x.highlightColor == y.highlightColor && x.currentColor == y.currentColor;
  };
  EXPECT_TRUE(sameLook(kept, fresh));
  ASSERT_EQ(kept.labelObjects.size(), fresh.labelObjects.size());
  for (size_t i = 0; i < kept.labelObjects.size(); ++i) {
    EXPECT_TRUE(sameLook(kept.labelObjects[i], fresh.labelObjects[i])) << "label " << i;
  }
  ASSERT_EQ(kept.pinObjects.size(), fresh.pinObjects.size());
  for (size_t i = 0; i < kept.pinObjects.size(); ++i) {
    EXPECT_TRUE(sameLook(kept.pinObjects[i], fresh.pinObjects[i])) << "pin " << i;
  }
}

}  // namespace
}  // namespace vel::testing
