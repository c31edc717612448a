// Property editing from the page: what a double click or Q opens, and what
// OK and Cancel leave on every view of the page, in the library default
// and in the document's modified flag.

#include <gtest/gtest.h>

#include <memory>

#include "dialogs/records/generator_data.h"
#include "dialogs/sheets/component_sheets.h"
#include "dialogs/sheets/pin_info_dialog.h"
#include "document/component_editor_choice.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/schematic_object.h"
#include "platform/property_sheet.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/document/two_view_fixture.h"

namespace vel::testing {
namespace {

using Event = TCVelmoranthDoc::MouseEvent;
constexpr uint32_t kPropsLeft = 1;

TEST(ComponentEditorChoiceTest, FirstMatchingRowWins) {
  struct Case {
    const char* why;
    int16_t objectKind;
    uint8_t componentKind;
    uint8_t modelKind;
    size_t pins;
    bool sourceData;
    ComponentEditorChoice expected;
  };
  using E = ComponentEditorKind;
  using S = ComponentSheet;
  const auto sheet = [](S s) { return ComponentEditorChoice{E::kSheet, s}; };
  const Case cases[] = {
      {"a resistor", 35, 4, 0, 2, false, sheet(S::kResistor)},
      {"five pins beat the kind", 35, 4, 0, 5, false, sheet(S::kSubcircuitLarge)},
      {"a solder blob opens nothing", 14, 4, 0, 2, false, {E::kNothing}},
      {"component kind 46 opens nothing", 50, 46, 0, 2, false, {E::kNothing}},
      {"a source without its record", 23, 21, 0, 2, false, {E::kMissingSourceData}},
      {"a DC voltage source", 23, 21, 3, 2, true, sheet(S::kSourceDc)},
      {"the current source of the same shape", 29, 27, 3, 2, true, sheet(S::kSourceDc)},
      {"a PWL current source", 33, 31, 3, 2, true, sheet(S::kSourcePwl)},
      {"a source with five pins is still a source", 23, 22, 3, 5, true, sheet(S::kSourceSine)},
      {"a source shape without a sheet", 23, 40, 3, 2, true, {E::kSourceWithoutSheet}},
      {"ground", 22, 15, 0, 1, false, {E::kConnector}},
      {"a sub-circuit pin connector", 21, 18, 0, 1, false, {E::kSubcircuitConnector}},
      {"an integrated capacitor", 60, 38, 0, 2, false, sheet(S::kValue)},
      {"an unlisted kind", 60, 99, 0, 2, false, sheet(S::kGenericModel)},
  };
  for (const Case& c : cases) {
    TCSchematicObjectData record;
    record.objectKind = c.objectKind;
    record.componentKind = c.componentKind;
    record.modelKind = c.modelKind;
    record.pins.resize(c.pins);
    if (c.sourceData) record.sourceData = std::make_unique<TCGeneratorData>();
    EXPECT_EQ(ChooseComponentEditor(record), c.expected) << c.why;
  }
}

class DocumentPropertiesTest : public TwoViewDocumentTest {
 protected:
  void SetUp() override {
    TwoViewDocumentTest::SetUp();
    savedPages = GetVelmoranthGlobalData().Remembered;
    SetRepeatPasting(false);
    resistor = int32_t(CountA());
    ASSERT_EQ(doc->PlaceObject(a, Page(), 100, 40, kResistorEntry, 0), 4);
    ASSERT_EQ(doc->RouteMouseEvent(a, Event::kDown, Page(), kPropsLeft, 100, 40), 0);
    ASSERT_EQ(CountA(), size_t(resistor) + 1);
    // Where the part's body lies in view A (its drawn position).
    a->GetManager()->SelectObjectAt(resistor, false);
    ASSERT_TRUE(a->GetManager()->GetSelectedItemPosition(body));
    a->GetManager()->DeselectAll(false);
    doc->SetModifiedFlag(false);
  }
  void TearDown() override {
    GetVelmoranthGlobalData().Remembered = savedPages;
    TwoViewDocumentTest::TearDown();
  }
  // The resistor sheet answered by typing `value` as the resistance.
  void QueueResistance(const std::string& value, bool ok) {
    ui.QueueSheet([value, ok](TCPropertySheet& sheet) {
      InMemorySheetRun run(sheet);
      if (!run.Open()) return kIdCancel;
      if (sheet.GetActiveIndex() != 0 && !sheet.SetActivePage(0)) return kIdCancel;
      run.Controls(0).SetText(1061, value);
      if (!ok) {
        sheet.PressCancel();
        return kIdCancel;
      }
      sheet.PressOk();
      return sheet.GetResult();
    });
  }
  std::string ValueIn(HeadlessView* view) const {
    return view->GetManager()->GetObjectAt(size_t(resistor)).GetLabelText(2);
  }

  TCRememberedSettings savedPages;
  int32_t resistor = 0;
  Point body;
};

TEST_F(DocumentPropertiesTest, OkWritesEveryViewTheLibraryDefaultAndTheModifiedFlag) {
  QueueResistance("4k7", true);
  doc->EditObjectAt(a, body.x, body.y, 0);
  ASSERT_EQ(ui.sheetCaptions, (std::vector<std::string>{"Resistor Properties"}));
  EXPECT_EQ(ValueIn(a), "4k7");
  EXPECT_EQ(ValueIn(b), "4k7");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(GetVelmoranthDataBase().BuiltinEntryAt(kResistorEntry).LabelAt(2).text, "4k7")
      << "the next resistor starts from it";
  EXPECT_TRUE(a->GetManager()->GetObjectAt(size_t(resistor)).record.model.items.empty())
      << "the placed part keeps no parameter values";
}

TEST_F(DocumentPropertiesTest, CancelLeavesObjectDefaultAndFlag) {
  const std::string before = ValueIn(a);
  const std::string defaultBefore =
      GetVelmoranthDataBase().BuiltinEntryAt(kResistorEntry).LabelAt(2).text;
  QueueResistance("10k", false);
  doc->EditObjectAt(b, body.x * 2, body.y * 2, 0);
  ASSERT_EQ(ui.sheetCaptions.size(), 1u) << "view B at zoom 1 shows it at twice the pixels";
  EXPECT_EQ(ValueIn(a), before);
  EXPECT_EQ(ValueIn(b), before);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(GetVelmoranthDataBase().BuiltinEntryAt(kResistorEntry).LabelAt(2).text, defaultBefore);
}

TEST_F(DocumentPropertiesTest, EmptyAreaCtrlAndQOpenNoSheet) {
  doc->EditObjectAt(a, 700, 500, 0);
  doc->EditObjectAt(a, body.x, body.y, 8);
  EXPECT_TRUE(ui.sheetCaptions.empty()) << "empty area and Ctrl reach later editors";
  doc->EditSelectionProperties(a);
  EXPECT_TRUE(ui.sheetCaptions.empty()) << "nothing hovered or selected";
  a->GetManager()->SelectObjectAt(resistor, false);
  QueueResistance("2k2", true);
  doc->EditSelectionProperties(a);
  EXPECT_EQ(ui.sheetCaptions.size(), 1u);
  EXPECT_EQ(ValueIn(b), "2k2");
}

TEST_F(DocumentPropertiesTest, QEditsTheHoveredObjectAndClearsTheMark) {
  doc->RouteMouseEvent(a, Event::kMove, Page(), 0, body.x, body.y);
  if (!a->GetManager()->IsHoverMarkShown()) GTEST_FAIL() << "no hover mark over the part";
  QueueResistance("68", true);
  doc->EditSelectionProperties(a);
  EXPECT_EQ(ValueIn(b), "68");
  EXPECT_FALSE(a->GetManager()->IsHoverMarkShown());
}

TEST_F(DocumentPropertiesTest, TheDoubleClickReachesTheEditorThroughTheView) {
  QueueResistance("330", true);
  a->SetMode(1);
  doc->EditObjectProperties(a, body.x, body.y, 0);
  EXPECT_EQ(ValueIn(b), "330");
  EXPECT_FALSE(a->GetManager()->IsHoverMarkShown());
}

// A double click on a pin opens the pin dialog on that pin; OK writes the
// pin into every view of the page and marks the document modified.
TEST_F(DocumentPropertiesTest, APinHitOpensThePinDialogAndOkWritesEveryView) {
  const TCSchematicObject& part = a->GetManager()->GetObjectAt(size_t(resistor));
  ASSERT_GT(part.GetPinCount(), 0u);
  const Point pinAt = part.pinObjects[0].screenRect.CenterPoint();
  ui.QueueSheet([](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    if (!run.Open()) return kIdCancel;
    run.Controls(0).SetText(TCPinInfoPage::kPinName, "IN");
    sheet.PressOk();
    return sheet.GetResult();
  });
  doc->EditObjectAt(a, pinAt.x, pinAt.y, 0);
  ASSERT_EQ(ui.sheetCaptions, (std::vector<std::string>{"Pin Properties"}));
  for (HeadlessView* view : {a, b}) {
    const TCSchematicObjectData& record = view->GetManager()->GetObjectAt(size_t(resistor)).record;
    EXPECT_EQ(record.PinAt(0).PartAt(TCSchematicPinData::kPinName).text, "IN");
  }
  EXPECT_TRUE(doc->IsModified());
}

// A source that lost its source record cannot be edited: the user is told
// of an internal error and nothing changes.
TEST_F(DocumentPropertiesTest, ASourceWithoutItsRecordTellsOfAnInternalError) {
  const auto source = int32_t(CountA());
  ASSERT_EQ(doc->PlaceObject(a, Page(), 300, 200, kSourceEntry, 0), 4);
  ASSERT_EQ(doc->RouteMouseEvent(a, Event::kDown, Page(), kPropsLeft, 300, 200), 0);
  ASSERT_EQ(CountA(), size_t(source) + 1);
  a->GetManager()->GetObjectAt(size_t(source)).record.sourceData.reset();
  a->GetManager()->SelectObjectAt(source, false);
  Point at;
  ASSERT_TRUE(a->GetManager()->GetSelectedItemPosition(at));
  a->GetManager()->DeselectAll(false);
  doc->SetModifiedFlag(false);
  doc->EditObjectAt(a, at.x, at.y, 0);
  EXPECT_TRUE(ui.sheetCaptions.empty());
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().text, "Internal program error: Invalid Generater Pointer");
  EXPECT_FALSE(doc->IsModified());
}

}  // namespace
}  // namespace vel::testing
