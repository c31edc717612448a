// The component sheets on screen: the Qt sheet opens on the remembered
// page, typing goes through the forms' controls, OK writes the record,
// Cancel leaves it, and an unreadable value keeps the user on the page.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <vector>

#include "dialogs/sheets/component_sheets.h"
#include "dialogs/ui/component_page_forms.h"
#include "platform/qt/qt_property_sheet.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/support/scripted_ui_services.h"

namespace vel {
namespace {

TCSchematicObjectData WidgetRecord(uint8_t kind, size_t labels) {
  TCSchematicObjectData record;
  record.componentKind = kind;
  record.objectKind = 35;
  record.SetLabelCount(labels);
  record.LabelAt(2).text = "1k";
  record.LabelAt(2).flagA = 0;  // editable
  record.LabelAt(3).text = "R1";
  for (int p = 0; p < 2; ++p) {
    TCSchematicPinData pin;
    pin.parts.resize(TCSchematicPinData::kComponentPartCount);
    record.pins.push_back(pin);
  }
  record.extension.Texts = {"", ""};
  record.extension.Values.assign(TCSchematicObjectData::kExtensionValueCount, 1.0f);
  return record;
}

class ComponentSheetWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterComponentPageForms();
    SetLastSheetPage(SheetGroup::kComponent, 0);
  }
  void TearDown() override { GetVelmoranthGlobalData().Remembered = saved; }
  // Control `id` of the first page (pages may share ids).
  static QLineEdit* Edit(QtPropertySheetDialog& dialog, int id) {
    return dialog.Tabs()->widget(0)->findChild<QLineEdit*>(QString("edit_%1").arg(id));
  }
  static QPushButton* Button(QtPropertySheetDialog& dialog, QDialogButtonBox::StandardButton b) {
    return dialog.findChild<QDialogButtonBox*>()->button(b);
  }
  testing::ScriptedUiServices ui;
  TCRememberedSettings saved = GetVelmoranthGlobalData().Remembered;
};

TEST_F(ComponentSheetWidgetsTest, ResistorSheetTypedValueIsTakenOnOk) {
  SetLastSheetPage(SheetGroup::kComponent, 1);
  TCMasterSheet sheet(ComponentSheet::kResistor);
  sheet.Record() = WidgetRecord(4, 11);
  QtPropertySheetDialog dialog(sheet, nullptr);
  ASSERT_TRUE(dialog.Start());
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Resistor Properties");
  EXPECT_EQ(dialog.Tabs()->currentIndex(), 1) << "the page last left";
  dialog.Tabs()->setCurrentIndex(0);
  QLineEdit* value = Edit(dialog, 1061);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->text(), "1k");
  value->clear();
  QTest::keyClicks(value, "4k7");
  QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(sheet.GetResult(), kIdOk);
  EXPECT_EQ(sheet.Record().LabelAt(2).text, "4k7");
}

TEST_F(ComponentSheetWidgetsTest, ResistorSheetCancelLeavesTheRecord) {
  TCMasterSheet sheet(ComponentSheet::kResistor);
  sheet.Record() = WidgetRecord(4, 11);
  QtPropertySheetDialog dialog(sheet, nullptr);
  ASSERT_TRUE(dialog.Start());
  dialog.show();
  QTest::keyClicks(Edit(dialog, 1061), "0");
  QTest::mouseClick(Button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(sheet.GetResult(), kIdCancel);
  EXPECT_EQ(sheet.Record().LabelAt(2).text, "1k");
}

// Every page has its tab.
TEST_F(ComponentSheetWidgetsTest, SheetsShowEveryPageAsATab) {
  struct Case {
    ComponentSheet sheet;
    std::vector<QString> tabs;
  };
  const Case cases[] = {{ComponentSheet::kDiode, {"Labels", "Pins", "Model", "PCB Data"}},
                        {ComponentSheet::kSourcePulse, {"Labels", "Value", "PCB Data"}}};
  for (const Case& c : cases) {
    TCMasterSheet sheet(c.sheet);
    sheet.Record() = WidgetRecord(4, 11);
    QtPropertySheetDialog dialog(sheet, nullptr);
    ASSERT_TRUE(dialog.Start());
    dialog.show();
    std::vector<QString> tabs;
    for (int i = 0; i < dialog.Tabs()->count(); ++i) tabs.push_back(dialog.Tabs()->tabText(i));
    EXPECT_EQ(tabs, c.tabs) << dialog.windowTitle().toStdString();
    EXPECT_EQ(dialog.Tabs()->tabBar()->isVisible(), c.tabs.size() > 1)
        << dialog.windowTitle().toStdString();
    dialog.reject();
  }
}

TEST_F(ComponentSheetWidgetsTest, CapacitorSheetRefusesATabChangeOnAnUnreadableVoltage) {
  TCMasterSheet sheet(ComponentSheet::kCapacitor);
  sheet.Record() = WidgetRecord(5, 12);
  QtPropertySheetDialog dialog(sheet, nullptr);
  ASSERT_TRUE(dialog.Start());
  dialog.show();
  QLineEdit* voltage = Edit(dialog, 1063);
  ASSERT_NE(voltage, nullptr);
  voltage->clear();
  QTest::keyClicks(voltage, "abc");
  dialog.Tabs()->setCurrentIndex(1);
  EXPECT_EQ(dialog.Tabs()->currentIndex(), 0);
  EXPECT_EQ(sheet.GetActiveIndex(), 0u);
  EXPECT_EQ(voltage->text(), "abc") << "the user's text stays";
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().text, "Invalid value");
  EXPECT_FALSE(sheet.IsEnded());
}

}  // namespace
}  // namespace vel
