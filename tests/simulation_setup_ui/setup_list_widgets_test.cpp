// The list pages of the setup sheet as widgets offscreen, driven with
// QTest: the option list views and the output lists.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "platform/qt/qt_property_sheet.h"
#include "simulation/setup/set_temperature_dlg.h"
#include "simulation/setup/ui/qt_setup_sheet_dialog.h"
#include "simulation/setup/ui/qt_setup_sheet_loop.h"
#include "simulation/setup/ui/set_temperature_form.h"
#include "tests/support/scripted_ui_services.h"

namespace {

constexpr size_t kOptionsPage = 10;
constexpr size_t kOutputPage = 11;
constexpr size_t kParamDefsPage = 12;

struct ListWidgetsRun {
  ListWidgetsRun() { sheet.Setup.SpiceOptions.BuildDefaultOptions(); }
  int Run(int32_t page, const TCQtSetupSheetLoop::Driver& driver) {
    lastPage = page;
    TCQtSetupSheetLoop loop(nullptr, driver);
    return sheet.DoModal(loop);
  }
  vel::testing::ScriptedUiServices ui;
  int32_t lastPage = 0;
  TCSimulationSetup sheet{lastPage};
};

int AcceptDialog(TCQtSetupSheetDialog& dialog) {
  dialog.accept();
  return dialog.result() == QDialog::Accepted ? TCSimulationSetup::kIdOk : TCSimulationSetup::kIdCancel;
}

void ClickRowOf(QTreeWidget& view, int row) {
  const QRect area = view.visualItemRect(view.topLevelItem(row));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, area.center());
}

void ClickRowOf(QListWidget& list, int row) {
  const QRect area = list.visualItemRect(list.item(row));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, area.center());
}

TEST(SetupListWidgets, OptionListShowsItsColumnsAndAClickStoresTheTypedValueFirst) {
  ListWidgetsRun run;
  run.sheet.Setup.SpiceOptions.SelectedValueOption = 0;
  ASSERT_EQ(run.Run(10, [](TCQtSetupSheetDialog& dialog) {
    dialog.show();
    auto* view = qobject_cast<QTreeWidget*>(dialog.ControlWidget(kOptionsPage, TCSpiceOptionsSetup::kValueList));
    auto* value = qobject_cast<QLineEdit*>(dialog.ControlWidget(kOptionsPage, TCSpiceOptionsSetup::kValue));
    EXPECT_TRUE(view && value);
    if (!(view && value)) return TCSimulationSetup::kIdCancel;
    EXPECT_EQ(view->headerItem()->text(0), "Description");
    EXPECT_EQ(view->headerItem()->text(3), "Include");
    EXPECT_GT(view->columnWidth(0), view->columnWidth(1)) << "3.8 against 1.3 text widths";
    EXPECT_EQ(view->topLevelItemCount(), int(TCBerklySpiceOptionsSetupData::kValueOptionCount));
    value->setText("3n");
    ClickRowOf(*view, 2);
    EXPECT_EQ(view->topLevelItem(0)->text(2), "3n") << "the row of the option typed for";
    EXPECT_EQ(view->currentItem(), view->topLevelItem(2));
    return AcceptDialog(dialog);
  }), TCSimulationSetup::kIdOk);
  EXPECT_DOUBLE_EQ(run.sheet.Setup.SpiceOptions.ValueOptions[0].Value, 3e-9);
  EXPECT_EQ(run.sheet.Setup.SpiceOptions.SelectedValueOption, 2);
}

TEST(SetupListWidgets, OutputListsAddAndDelete) {
  ListWidgetsRun run;
  run.sheet.Setup.SpiceNodes.Entries.resize(2);
  run.sheet.Setup.SpiceNodes.Entries[0].Name = "in";
  run.sheet.Setup.SpiceNodes.Entries[1].Name = "out";
  ASSERT_EQ(run.Run(11, [](TCQtSetupSheetDialog& dialog) {
    dialog.show();
    auto* nodes = qobject_cast<QListWidget*>(dialog.ControlWidget(kOutputPage, TCOutputSelectSetup::kNodes));
    auto* selected = qobject_cast<QListWidget*>(dialog.ControlWidget(kOutputPage, TCOutputSelectSetup::kSelected));
    auto* add = qobject_cast<QPushButton*>(dialog.ControlWidget(kOutputPage, TCOutputSelectSetup::kAddSpiceNode));
    auto* remove = qobject_cast<QPushButton*>(dialog.ControlWidget(kOutputPage, TCOutputSelectSetup::kDelete));
    EXPECT_TRUE(nodes && selected && add && remove);
    if (!(nodes && selected && add && remove)) return TCSimulationSetup::kIdCancel;
    ClickRowOf(*nodes, 1);
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(selected->count(), 2) << "the same node twice";
    ClickRowOf(*selected, 0);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(selected->count(), 1);
    return AcceptDialog(dialog);
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.sheet.Setup.OutputSelect.Selected, (std::vector<std::string>{"out"}));
}

TEST(SetupListWidgets, SchematicParametersEditedInTheirEdits) {
  ListWidgetsRun run;
  run.sheet.Setup.Parameters.items = {TCNameValueData("Rtop", 1000.0)};
  ASSERT_EQ(run.Run(12, [](TCQtSetupSheetDialog& dialog) {
    dialog.show();
    auto* view = qobject_cast<QTreeWidget*>(dialog.ControlWidget(kParamDefsPage, TCParamDefs::kList));
    auto* value = qobject_cast<QLineEdit*>(dialog.ControlWidget(kParamDefsPage, TCParamDefs::kValue));
    auto* insert = qobject_cast<QPushButton*>(dialog.ControlWidget(kParamDefsPage, TCParamDefs::kInsert));
    EXPECT_TRUE(view && value && insert);
    if (!(view && value && insert)) return TCSimulationSetup::kIdCancel;
    EXPECT_EQ(view->headerItem()->text(0), "Parameter Name");
    EXPECT_EQ(view->topLevelItem(0)->text(1), "1K");
    value->setFocus();
    value->selectAll();
    QTest::keyClicks(value, "4k7");
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_EQ(view->topLevelItem(0)->text(1), "4k7") << "the value edit left";
    QTest::mouseClick(insert, Qt::LeftButton);
    EXPECT_EQ(view->topLevelItemCount(), 2);
    return AcceptDialog(dialog);
  }), TCSimulationSetup::kIdOk);
  ASSERT_EQ(run.sheet.Setup.Parameters.items.size(), 2u);
  EXPECT_EQ(run.sheet.Setup.Parameters.items[0].name, "?");
  EXPECT_DOUBLE_EQ(run.sheet.Setup.Parameters.items[1].value, 4700.0);
}

// A bad value left with Return is refused once: the OK that follows keeps
// the dialog open without a second message; a good value then passes.
TEST(SetupListWidgets, ABadSchematicParameterValueIsRefusedOnce) {
  ListWidgetsRun run;
  run.sheet.Setup.Parameters.items = {TCNameValueData("Rtop", 1000.0)};
  ASSERT_EQ(run.Run(12, [&run](TCQtSetupSheetDialog& dialog) {
    dialog.show();
    auto* value = qobject_cast<QLineEdit*>(dialog.ControlWidget(kParamDefsPage, TCParamDefs::kValue));
    EXPECT_NE(value, nullptr);
    if (value == nullptr) return TCSimulationSetup::kIdCancel;
    value->setFocus();
    value->selectAll();
    QTest::keyClicks(value, "lots");
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_EQ(AcceptDialog(dialog), TCSimulationSetup::kIdCancel) << "still open";
    EXPECT_EQ(run.ui.messages.size(), 1u);
    if (!run.ui.messages.empty()) {
      EXPECT_EQ(run.ui.messages.front().text, "Invalid value");
    }
    value->selectAll();
    QTest::keyClicks(value, "2k2");
    QTest::keyClick(value, Qt::Key_Return);
    return AcceptDialog(dialog);
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.ui.messages.size(), 1u);
  EXPECT_DOUBLE_EQ(run.sheet.Setup.Parameters.items.at(0).value, 2200.0);
}

class FixedTemperature final : public TCOperatingTemperature {
 public:
  double GetOperatingTemperature() override { return value; }
  void SetOperatingTemperature(double v) override { value = v; }
  double value = 27.0;
};

TEST(SetupListWidgets, TheTemperatureDialogsFormCarriesItsEdit) {
  RegisterSetTemperatureForm();
  FixedTemperature document;
  TCSetTemperatureDlg dialog;
  dialog.Page().Document = &document;
  vel::QtPropertySheetDialog window(dialog, nullptr);
  ASSERT_TRUE(window.Start());
  auto* edit = window.findChild<QLineEdit*>(QStringLiteral("value_1207"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "27");
  edit->setText("-40");
  window.PressOk();
  EXPECT_EQ(document.value, -40.0);
}

}  // namespace
