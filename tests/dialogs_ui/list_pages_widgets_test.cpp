// The list pages on screen: the PWL point list and the many-pin list are
// clicked with the mouse or moved through with the keys, the boxes below
// them follow, and OK takes what was typed; the source pages show their
// group captions as written.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "dialogs/records/generator_data.h"
#include "dialogs/sheets/component_sheets.h"
#include "dialogs/sheets/pins_pages.h"
#include "dialogs/sheets/select_generator.h"
#include "dialogs/ui/component_page_forms.h"
#include "platform/qt/qt_property_sheet.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/support/scripted_ui_services.h"

namespace vel {
namespace {

// Two builders make part records in memory, and the tests that edit a part copy one into a
// property sheet, start a Qt dialog over that sheet and drive its widgets through QTest. Results
// are read first from the widgets and then, once OK has ended the sheet, from the sheet's own
// record. SetLastSheetPage has to come before Start, because the remembered page decides which tab
// is current when the dialog opens. The remembered settings and the pin row table are global, so
// the fixture resets both after each test.
TCSchematicObjectData ListPwlSource() {
  TCSchematicObjectData record;
  record.componentKind = 25;
  record.modelKind = TCSchematicObjectData::kIndependentSource;
  record.objectKind = 27;
  record.valueC = 27;
  record.sourceData = std::make_unique<TCGeneratorData>();
  record.sourceData->sourceKind = 27;
  record.sourceData->dc.dcText = "0";
  record.sourceData->dc.acText = "1";
  record.sourceData->dc.phaseText = "0";
  // The three points differ in time and, beyond the first, in value, so a box's text tells which
  // row is loaded: row 1 gives the value "5" and row 2 the time "2m".
  record.sourceData->pwl.points.pairs = {{0.0, 0.0}, {1e-3, 5.0}, {2e-3, 1.0}};
  record.SetLabelCount(4);
  record.BuildLabelList();
  record.extension.Texts = {"", ""};
  record.extension.Values.assign(TCSchematicObjectData::kExtensionValueCount, 1.0f);
  return record;
}

// Pin p gets "N" plus p as its first text and p + 1 as its second, so the two never show the same
// number: pin 5 carries "N5" and "6".
TCSchematicObjectData ListManyPinPart(size_t pins) {
  TCSchematicObjectData record;
  record.componentKind = 19;
  record.objectKind = 70;
  record.SetLabelCount(5);
  for (size_t p = 0; p < pins; ++p) {
    TCSchematicPinData pin;
    pin.parts.resize(TCSchematicPinData::kComponentPartCount);
    pin.parts[0].text = "N" + std::to_string(p);
    pin.parts[1].text = std::to_string(p + 1);
    record.pins.push_back(pin);
  }
  record.extension.Texts = {"", ""};
  record.extension.Values.assign(TCSchematicObjectData::kExtensionValueCount, 1.0f);
  return record;
}

class ListPagesWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterComponentPageForms(); }
  void TearDown() override {
    // Undoes SetLastSheetPage and whatever the sheets remembered, so the page one test chose does
    // not decide where the next one opens.
    GetVelmoranthGlobalData().Remembered = saved;
    // Every row goes back to 0 at the table's present size; unlike the settings above, earlier
    // contents are not kept and restored.
    PinRowTable().assign(PinRowTable().size(), 0);
  }
  // The click goes to the viewport because visualItemRect is in viewport coordinates, and the list
  // must already be laid out on screen for that rectangle to mean anything. A missing row fails
  // the test but returns only from this helper; the test body goes on.
  static void ClickRow(QTreeWidget* list, int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    ASSERT_NE(item, nullptr);
    const QRect rect = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }
  static QPushButton* Ok(QtPropertySheetDialog& dialog) {
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  }
  // The PWL source sheet on screen at its point list of three points.
  struct PwlSheet {
    // The body runs after both the sheet and the dialog are built, so the record is filled before
    // Start, which is called later by ShowPwlSheet.
    PwlSheet() { sheet.Record() = ListPwlSource(); }
    // Must stay declared ahead of the dialog, which is constructed over it and has to be destroyed
    // first.
    TCMasterSheet sheet{ComponentSheet::kSourcePwl};
    QtPropertySheetDialog dialog{sheet, nullptr};
    QWidget* page = nullptr;
    QTreeWidget* list = nullptr;
  };
  // A fatal assertion here leaves only this function, with the page or list pointer possibly still
  // null. Callers therefore wrap the call in ASSERT_NO_FATAL_FAILURE before they use either
  // pointer.
  static void ShowPwlSheet(PwlSheet& shown) {
    ASSERT_TRUE(shown.dialog.Start());
    shown.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.dialog));
    shown.page = shown.dialog.Tabs()->currentWidget();
    shown.list = shown.page->findChild<QTreeWidget*>("list_1189");
    ASSERT_NE(shown.list, nullptr);
    ASSERT_EQ(shown.list->topLevelItemCount(), 3);
  }
  testing::ScriptedUiServices ui;
  // Copied while the fixture object is built, which is before SetUp and the test body can change
  // the global settings.
  TCRememberedSettings saved = GetVelmoranthGlobalData().Remembered;
};

// Follows the points through the whole edit: row 1 goes from 5 to 7 when row 2 is clicked, a
// fourth point is inserted at 3 ms, and OK must leave both changes in the sheet's record.
TEST_F(ListPagesWidgetsTest, PwlPointsAreClickedEditedAndInserted) {
  SetLastSheetPage(SheetGroup::kSource, 1);
  PwlSheet shown;
  ASSERT_NO_FATAL_FAILURE(ShowPwlSheet(shown));
  QWidget* page = shown.page;
  QTreeWidget* list = shown.list;
  EXPECT_EQ(list->headerItem()->text(0), "At time");
  auto* value = page->findChild<QLineEdit*>("edit_1169");
  auto* time = page->findChild<QLineEdit*>("edit_1190");
  ClickRow(list, 1);
  EXPECT_EQ(value->text(), "5");
  value->setText("7");
  ClickRow(list, 2);
  EXPECT_EQ(list->topLevelItem(1)->text(1), "7") << "the click stored the boxes first";
  EXPECT_EQ(time->text(), "2m");
  // Row 2, the last point at 2 ms, is current and the new time lies after it, so the inserted
  // point is expected as row 3 and becomes the current row.
  time->setText("3m");
  value->setText("0");
  QTest::mouseClick(page->findChild<QPushButton*>("button_1191"), Qt::LeftButton);
  ASSERT_EQ(list->topLevelItemCount(), 4);
  EXPECT_EQ(list->currentItem(), list->topLevelItem(3));
  QTest::mouseClick(Ok(shown.dialog), Qt::LeftButton);
  ASSERT_EQ(shown.sheet.GetResult(), kIdOk);
  const TCPWLGeneratorData& pwl = shown.sheet.Record().sourceData->pwl;
  ASSERT_EQ(pwl.points.Size(), 4u);
  EXPECT_DOUBLE_EQ(pwl.points.At(1).y, 7.0);
  EXPECT_DOUBLE_EQ(pwl.points.At(3).x, 3e-3);
  // The record also keeps which point was current at OK: row 3, the one just inserted.
  EXPECT_EQ(pwl.selectedPoint, 3);
}

// A point chosen with the arrow keys is the point the boxes show and the
// one Delete removes, as a click would have made it.
TEST_F(ListPagesWidgetsTest, PwlPointsChosenWithTheKeysAreThePointsDeleted) {
  SetLastSheetPage(SheetGroup::kSource, 1);
  PwlSheet shown;
  ASSERT_NO_FATAL_FAILURE(ShowPwlSheet(shown));
  QWidget* page = shown.page;
  QTreeWidget* list = shown.list;
  auto* value = page->findChild<QLineEdit*>("edit_1169");
  ASSERT_NE(value, nullptr);
  // The click makes row 0 current and gives the keys a known start; Down then moves to row 1,
  // whose value is 5.
  ClickRow(list, 0);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(value->text(), "5") << "the boxes follow the keys";
  QTest::mouseClick(page->findChild<QPushButton*>("button_1192"), Qt::LeftButton);
  // With the point at 1 ms deleted, the rows left are 0 and 2 ms, so End lands on the 2 ms point.
  // No other row is chosen after "9" is typed, so OK itself has to store the box.
  QTest::keyClick(list, Qt::Key_End);
  value->setText("9");
  QTest::mouseClick(Ok(shown.dialog), Qt::LeftButton);
  ASSERT_EQ(shown.sheet.GetResult(), kIdOk);
  const TCPWLGeneratorData& pwl = shown.sheet.Record().sourceData->pwl;
  ASSERT_EQ(pwl.points.Size(), 2u) << "one point deleted";
  EXPECT_DOUBLE_EQ(pwl.points.At(0).y, 0.0);
  EXPECT_DOUBLE_EQ(pwl.points.At(1).x, 2e-3) << "the point the arrow chose is gone";
  EXPECT_DOUBLE_EQ(pwl.points.At(1).y, 9.0) << "End chose the last point for the typed value";
}

TEST_F(ListPagesWidgetsTest, ManyPinListClickShowsAndStoresPins) {
  SetLastSheetPage(SheetGroup::kComponent, 1);
  TCMasterSheet sheet(ComponentSheet::kGenericModel);
  sheet.Record() = ListManyPinPart(12);
  QtPropertySheetDialog dialog(sheet, nullptr);
  ASSERT_TRUE(dialog.Start());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ASSERT_EQ(dialog.Tabs()->currentIndex(), 1);
  QWidget* page = dialog.Tabs()->currentWidget();
  auto* list = page->findChild<QTreeWidget*>("list_1092");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->topLevelItemCount(), 12);
  auto* name = page->findChild<QLineEdit*>("edit_1085");
  // The first pin is loaded without a click, so the name typed next belongs to row 0 and must be
  // stored there when row 5 is clicked.
  EXPECT_EQ(name->text(), "N0");
  name->setText("CLK");
  ClickRow(list, 5);
  EXPECT_EQ(name->text(), "N5");
  // This box does not show the pin's second text, which would be "6" for row 5.
  EXPECT_EQ(page->findChild<QLineEdit*>("edit_1093")->text(), "5");
  EXPECT_EQ(list->topLevelItem(0)->text(1), "CLK");
  QTest::mouseClick(Ok(dialog), Qt::LeftButton);
  ASSERT_EQ(sheet.GetResult(), kIdOk);
  EXPECT_EQ(sheet.Record().pins[0].parts[0].text, "CLK");
  // The table is indexed by the record's objectKind, 70 here, and keeps the row that was current
  // when the sheet closed.
  EXPECT_EQ(PinRowTable()[70], 5);
}

// Captions are compared letter for letter and in the order findChildren returns the boxes, so a
// change of wording, spacing or order on a form fails the test.
TEST_F(ListPagesWidgetsTest, SourcePagesShowTheirGroupCaptions) {
  struct Case {
    ComponentSheet sheet;
    QStringList groups;
  };
  const Case cases[] = {
      {ComponentSheet::kSourceDc, {"All analysis runs", "AC Analysis", "Small Signal Distortion  Analysis"}},
      {ComponentSheet::kSourceSffm,
       {"DC, OP, AC Analysis", "AC Analysis", "Transint Analysis", "Distortion Analysis"}}};
  for (const Case& c : cases) {
    SetLastSheetPage(SheetGroup::kSource, 1);
    TCMasterSheet sheet(c.sheet);
    // Both sheets get the same PWL record; only the captions are read, so the record need not
    // match the sheet's kind of source.
    sheet.Record() = ListPwlSource();
    QtPropertySheetDialog dialog(sheet, nullptr);
    ASSERT_TRUE(dialog.Start());
    QStringList groups;
    for (QGroupBox* box : dialog.Tabs()->currentWidget()->findChildren<QGroupBox*>()) {
      groups << box->title();
    }
    EXPECT_EQ(groups, c.groups);
    dialog.reject();
  }
}

TEST_F(ListPagesWidgetsTest, ChooserOkWaitsForAChoice) {
  // The page is declared before the sheet and the dialog so that it outlives them; its m_choice is
  // read after OK.
  TCSelectGenerator page;
  TCPropertySheet dialogSheet("Select Generator Type");
  dialogSheet.AddPage(page);
  QtPropertySheetDialog dialog(dialogSheet, nullptr);
  ASSERT_TRUE(dialog.Start());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // Nothing is selected when the chooser opens, so OK stays disabled until a radio button is
  // clicked.
  EXPECT_FALSE(Ok(dialog)->isEnabled());
  auto* pwlCurrent = dialog.findChild<QRadioButton*>("radio_1363");
  ASSERT_NE(pwlCurrent, nullptr);
  EXPECT_EQ(pwlCurrent->text(), "PWL Current");
  QTest::mouseClick(pwlCurrent, Qt::LeftButton);
  EXPECT_TRUE(Ok(dialog)->isEnabled());
  QTest::mouseClick(Ok(dialog), Qt::LeftButton);
  EXPECT_EQ(dialogSheet.GetResult(), kIdOk);
  EXPECT_EQ(page.m_choice, 10);
}

}  // namespace
}  // namespace vel
