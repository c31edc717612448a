// Every part of the built-in table opens its complete sheet from the
// document: every page shows over the part's own record and OK comes back
// without a fault; a source's DC value typed on its value page is on both
// views after OK.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/records/generator_data.h"
#include "dialogs/sheets/component_sheets.h"
#include "document/component_editor_choice.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/property_sheet.h"
#include "schematic/schematic_object.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/document/two_view_fixture.h"

namespace vel::testing {
namespace {

using Event = TCVelmoranthDoc::MouseEvent;
// Component sheets are run here without a screen, in two ways. The first test walks the built-in
// table, asks ChooseComponentEditor which sheet a part gets and works that sheet directly through
// an InMemorySheetRun. The second goes through the document: it places a source, opens its editor
// at a point, and lets a queued script act as the user. The fixture saves the remembered settings
// after the base set-up and puts them back before the base tear-down.
constexpr uint32_t kAllSheetsLeft = 1;

class DocumentAllSheetsTest : public TwoViewDocumentTest {
 protected:
  void SetUp() override {
    TwoViewDocumentTest::SetUp();
    savedPages = GetVelmoranthGlobalData().Remembered;
    SetRepeatPasting(false);
  }
  void TearDown() override {
    GetVelmoranthGlobalData().Remembered = savedPages;
    TwoViewDocumentTest::TearDown();
  }
  TCRememberedSettings savedPages;
};

TEST_F(DocumentAllSheetsTest, EveryBuiltinPartShowsEveryPageOfItsSheet) {
  int sheetsRun = 0;
  for (int entry = 0; entry < TCVelmoranthDataBase::kBuiltinEntryCount; ++entry) {
    TCSchematicObjectData record = GetVelmoranthDataBase().BuiltinEntryAt(entry);
    if (record.modelKind == TCSchematicObjectData::kIndependentSource && !record.sourceData) {
      // As placing gives every source its settings.
      record.sourceData = std::make_unique<TCGeneratorData>();
      // The source kind is the component kind plus 2, so component kind 25 gets source kind 27.
      record.sourceData->sourceKind = record.componentKind + 2;
    }
    const ComponentEditorChoice choice = ChooseComponentEditor(record);
    // Parts edited by something other than a sheet are left out and not counted; the count checked
    // after the loop keeps the test from passing because nearly everything was skipped.
    if (choice.kind != ComponentEditorKind::kSheet) continue;
    TCMasterSheet sheet(choice.sheet);
    sheet.Record() = record;
    sheet.PrepareRun();
    ASSERT_GT(sheet.GetPageCount(), 1u) << entry;
    InMemorySheetRun run(sheet);
    if (!run.Open()) {
      ADD_FAILURE() << "entry " << entry << " did not open";
      // Logged lines are reported as failures and then cleared, so a message from one entry is not
      // blamed on the next.
      for (const auto& line : ui.logLines) ADD_FAILURE() << line.title << ": " << line.text;
      ui.logLines.clear();
      continue;
    }
    for (size_t page = 0; page < sheet.GetPageCount() && !sheet.IsEnded(); ++page) {
      EXPECT_TRUE(sheet.SetActivePage(page)) << "entry " << entry << " page " << page;
    }
    EXPECT_TRUE(sheet.PressOk()) << entry;
    EXPECT_EQ(sheet.GetResult(), kIdOk) << entry;
    sheet.FinishRun();
    // A sheet that opened and closed with OK still fails if anything was logged on the way.
    for (const auto& line : ui.logLines) {
      ADD_FAILURE() << "entry " << entry << ": " << line.title << ": " << line.text;
    }
    ui.logLines.clear();
    ++sheetsRun;
  }
  EXPECT_GT(sheetsRun, 20);
}

TEST_F(DocumentAllSheetsTest, ADcValueTypedOnTheValuePageReachesEveryView) {
  // The count before placing is the index the new object will have: with n objects present, it
  // becomes object n.
  const auto source = int32_t(CountA());
  ASSERT_EQ(doc->PlaceObject(a, Page(), 300, 200, kSourceEntry, kSourceEntry), 4)
      << "a source is placed with its entry number, which gives it its settings";
  ASSERT_EQ(doc->RouteMouseEvent(a, Event::kDown, Page(), kAllSheetsLeft, 300, 200), 0);
  ASSERT_EQ(CountA(), size_t(source) + 1);
  // The object is selected only to learn its position and deselected again, so the edit below has
  // to find it by the point alone.
  a->GetManager()->SelectObjectAt(source, false);
  Point at;
  ASSERT_TRUE(a->GetManager()->GetSelectedItemPosition(at));
  a->GetManager()->DeselectAll(false);
  // Cleared after placing, so the modified flag checked at the end can only come from the edit.
  doc->SetModifiedFlag(false);
  // Queued before EditObjectAt, which runs it in place of a user. If the sheet cannot open or show
  // page 1, the script cancels and the checks below fail.
  ui.QueueSheet([](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    if (!run.Open() || !sheet.SetActivePage(1)) return kIdCancel;
    run.ActiveControls().SetText(1166, "2.5");
    return sheet.PressOk() ? kIdOk : kIdCancel;
  });
  doc->EditObjectAt(a, at.x, at.y, 0);
  ASSERT_EQ(ui.sheetCaptions, (std::vector<std::string>{"DC Source"}));
  // The typed text, the number parsed from it and the label must agree in both views, not only in
  // view a, where the edit was made.
  for (HeadlessView* view : {a, b}) {
    const TCSchematicObjectData& record = view->GetManager()->GetObjectAt(size_t(source)).record;
    ASSERT_NE(record.sourceData, nullptr);
    EXPECT_EQ(record.sourceData->dc.dcText, "2.5");
    EXPECT_DOUBLE_EQ(record.sourceData->dc.dcValue, 2.5);
    EXPECT_EQ(record.LabelAt(4).value, "2.5") << "the \"DC\" label follows";
  }
  EXPECT_TRUE(doc->IsModified());
}

}  // namespace
}  // namespace vel::testing
