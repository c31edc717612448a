// The list pages of the setup sheet as widgets offscreen, driven with
// QTest: the option list views and the output lists.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <string>

#include "platform/qt/qt_property_sheet.h"
#include "simulation/setup/set_temperature_dlg.h"
#include "simulation/setup/ui/set_temperature_form.h"
#include "tests/simulation_setup_ui/setup_dialog_run.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::testing::PressOkOn;
using vel::testing::SetupControl;

// Zero-based tab indexes, as Run and SetupControl take them: counted along the tab captions from
// DC at 0, 10 is Spice Options, 11 Output Select and 12 SchParam.
constexpr int kOptionsPage = 10;
constexpr int kOutputPage = 11;
constexpr int kParamDefsPage = 12;

// Sends a mouse click to the middle of a row. visualItemRect answers in viewport coordinates and
// the viewport takes an item view's mouse events, so the click goes there and not to the view
// itself. The row must exist and be scrolled into sight, or its rectangle gives no point to hit.
void ClickRowOf(QTreeWidget& view, int row) {
  const QRect area = view.visualItemRect(view.topLevelItem(row));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, area.center());
}

TEST(SetupListWidgets, OptionListShowsItsColumnsAndAClickStoresTheTypedValueFirst) {
  vel::testing::SetupDialogRun run;
  // Option 0 is the chosen one when the dialog opens, so the value typed below belongs to row 0
  // although row 2 is clicked afterwards.
  run.sheet.Setup.SpiceOptions.SelectedValueOption = 0;
  // An ASSERT that fails inside the lambda leaves the lambda alone. The outer ASSERT_EQ on Run's
  // answer then keeps the checks below from reading a setup that OK never stored.
  ASSERT_EQ(run.Run(10, [](vel::QtPropertySheetDialog& dialog) {
    dialog.show();
    auto* view = SetupControl<QTreeWidget>(dialog, kOptionsPage, TCSpiceOptionsSetup::kValueList);
    auto* value = SetupControl<QLineEdit>(dialog, kOptionsPage, TCSpiceOptionsSetup::kValue);
    ASSERT_TRUE(view && value);
    EXPECT_EQ(view->headerItem()->text(0), "Description");
    EXPECT_EQ(view->headerItem()->text(3), "Include");
    EXPECT_GT(view->columnWidth(0), view->columnWidth(1)) << "3.8 against 1.3 text widths";
    EXPECT_EQ(view->topLevelItemCount(), int(TCBerklySpiceOptionsSetupData::kValueOptionCount));
    // setText emits neither textEdited nor editingFinished, so nothing but the click that follows
    // can be what moves the text into row 0.
    value->setText("3n");
    ClickRowOf(*view, 2);
    EXPECT_EQ(view->topLevelItem(0)->text(2), "3n") << "the row of the option typed for";
    EXPECT_EQ(view->currentItem(), view->topLevelItem(2));
    EXPECT_TRUE(PressOkOn(dialog));
  }), TCSimulationSetup::kIdOk);
  // The suffix n scales by 1e-9, so "3n" is stored as 3e-9. It must land in option 0, while the
  // selection stored by the same OK is the clicked row 2.
  EXPECT_DOUBLE_EQ(run.sheet.Setup.SpiceOptions.ValueOptions[0].Value, 3e-9);
  EXPECT_EQ(run.sheet.Setup.SpiceOptions.SelectedValueOption, 2);
}

TEST(SetupListWidgets, OutputListsAddAndDelete) {
  vel::testing::SetupDialogRun run;
  run.sheet.Setup.SpiceNodes.Entries.resize(2);
  run.sheet.Setup.SpiceNodes.Entries[0].Name = "in";
  run.sheet.Setup.SpiceNodes.Entries[1].Name = "out";
  ASSERT_EQ(run.Run(11, [](vel::QtPropertySheetDialog& dialog) {
    dialog.show();
    auto* nodes = SetupControl<QTreeWidget>(dialog, kOutputPage, TCOutputSelectSetup::kNodes);
    auto* selected = SetupControl<QTreeWidget>(dialog, kOutputPage, TCOutputSelectSetup::kSelected);
    auto* add = SetupControl<QPushButton>(dialog, kOutputPage, TCOutputSelectSetup::kAddSpiceNode);
    auto* remove = SetupControl<QPushButton>(dialog, kOutputPage, TCOutputSelectSetup::kDelete);
    ASSERT_TRUE(nodes && selected && add && remove);
    // Row 1 is "out". The two presses of Add make the output list {"out", "out"}, and deleting its
    // row 0 leaves one "out" for OK to store.
    ClickRowOf(*nodes, 1);
    QTest::mouseClick(add, Qt::LeftButton);
    // A second press without a new choice shows that Add neither drops the selection in the node
    // list nor filters out duplicates.
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(selected->topLevelItemCount(), 2) << "the same node twice";
    ClickRowOf(*selected, 0);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(selected->topLevelItemCount(), 1);
    EXPECT_TRUE(PressOkOn(dialog));
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.sheet.Setup.OutputSelect.Selected, (std::vector<std::string>{"out"}));
}

// The arrow keys choose as a click does: Add and Delete act on the entry
// the keyboard selected.
TEST(SetupListWidgets, ArrowKeysChooseTheEntryTheButtonsActOn) {
  vel::testing::SetupDialogRun run;
  run.sheet.Setup.SpiceNodes.Entries.resize(3);
  run.sheet.Setup.SpiceNodes.Entries[0].Name = "in";
  run.sheet.Setup.SpiceNodes.Entries[1].Name = "mid";
  run.sheet.Setup.SpiceNodes.Entries[2].Name = "out";
  // Two outputs are there from the start, so an added node must appear as row 2, after them.
  run.sheet.Setup.OutputSelect.Selected = {"v(a)", "v(b)"};
  ASSERT_EQ(run.Run(kOutputPage, [](vel::QtPropertySheetDialog& dialog) {
    dialog.show();
    auto* nodes = SetupControl<QTreeWidget>(dialog, kOutputPage, TCOutputSelectSetup::kNodes);
    auto* selected = SetupControl<QTreeWidget>(dialog, kOutputPage, TCOutputSelectSetup::kSelected);
    auto* add = SetupControl<QPushButton>(dialog, kOutputPage, TCOutputSelectSetup::kAddSpiceNode);
    auto* remove = SetupControl<QPushButton>(dialog, kOutputPage, TCOutputSelectSetup::kDelete);
    ASSERT_TRUE(nodes && selected && add && remove);
    // The click gives the list a current row to move from; two Down keys then lead from row 0 over
    // 1 to 2. Were the keys to move just the highlight, Add would still take "in".
    ClickRowOf(*nodes, 0);
    QTest::keyClick(nodes, Qt::Key_Down);
    QTest::keyClick(nodes, Qt::Key_Down);
    ASSERT_EQ(nodes->currentItem(), nodes->topLevelItem(2));
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_EQ(selected->topLevelItemCount(), 3);
    EXPECT_EQ(selected->topLevelItem(2)->text(0), "out") << "the node the arrows chose, not the clicked one";
    // Down moves from "v(a)" to "v(b)", so Delete must take row 1 of {"v(a)", "v(b)", "out"} and
    // leave {"v(a)", "out"}.
    ClickRowOf(*selected, 0);
    QTest::keyClick(selected, Qt::Key_Down);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_TRUE(PressOkOn(dialog));
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.sheet.Setup.OutputSelect.Selected, (std::vector<std::string>{"v(a)", "out"}));
}

// A sensitivity output chosen with the keyboard is stored at once.
TEST(SetupListWidgets, ArrowKeysStoreTheSensitivityIndex) {
  constexpr int kSensitivityPage = 5;
  vel::testing::SetupDialogRun run;
  run.sheet.Setup.OutputNodes.Entries.resize(3);
  run.sheet.Setup.OutputNodes.Entries[0].Name = "v(in)";
  run.sheet.Setup.OutputNodes.Entries[1].Name = "v(mid)";
  run.sheet.Setup.OutputNodes.Entries[2].Name = "v(out)";
  // The lambda captures the run so that it can read the page's own record while the dialog is
  // still open.
  ASSERT_EQ(run.Run(kSensitivityPage, [&run](vel::QtPropertySheetDialog& dialog) {
    dialog.show();
    auto* list = SetupControl<QTreeWidget>(dialog, kSensitivityPage, TCSensitivitiesSetup::kDCOutput);
    ASSERT_NE(list, nullptr);
    ClickRowOf(*list, 0);
    QTest::keyClick(list, Qt::Key_Down);
    // The page's record changes with the key press, whereas the setup is checked after OK. Row 0
    // clicked and one Down give index 1.
    EXPECT_EQ(run.sheet.Sensitivity.Record.DCOutputIndex, 1) << "before the page is left";
    EXPECT_TRUE(PressOkOn(dialog));
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.sheet.Setup.Sensitivity.DCOutputIndex, 1);
  // The name is stored along with the index: entry 1 of the output nodes is "v(mid)".
  EXPECT_EQ(run.sheet.Setup.Sensitivity.DCOutput, "v(mid)");
}

TEST(SetupListWidgets, SchematicParametersEditedInTheirEdits) {
  vel::testing::SetupDialogRun run;
  run.sheet.Setup.Parameters.items = {TCNameValueData("Rtop", 1000.0)};
  ASSERT_EQ(run.Run(12, [](vel::QtPropertySheetDialog& dialog) {
    dialog.show();
    auto* view = SetupControl<QTreeWidget>(dialog, kParamDefsPage, TCParamDefs::kList);
    auto* value = SetupControl<QLineEdit>(dialog, kParamDefsPage, TCParamDefs::kValue);
    auto* insert = SetupControl<QPushButton>(dialog, kParamDefsPage, TCParamDefs::kInsert);
    ASSERT_TRUE(view && value && insert);
    EXPECT_EQ(view->headerItem()->text(0), "Parameter Name");
    EXPECT_EQ(view->topLevelItem(0)->text(1), "1K");
    // A widget has the keyboard focus only while its window is active. Without the activation and
    // the wait, hasFocus would be false and leaving the edit would send no focus change to store
    // the value.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    value->setFocus();
    ASSERT_TRUE(value->hasFocus());
    value->selectAll();
    QTest::keyClicks(value, "4k7");
    // The user leaves the edit for the Insert button (Return would press
    // the sheet's default button, OK).
    insert->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(value->hasFocus());
    // The cell takes the text as typed, while the untouched value 1000 was shown as "1K".
    EXPECT_EQ(view->topLevelItem(0)->text(1), "4k7") << "the value edit left";
    QTest::mouseClick(insert, Qt::LeftButton);
    EXPECT_EQ(view->topLevelItemCount(), 2);
    EXPECT_TRUE(PressOkOn(dialog));
  }), TCSimulationSetup::kIdOk);
  ASSERT_EQ(run.sheet.Setup.Parameters.items.size(), 2u);
  // Insert puts the new entry, named "?", ahead of the current one. Rtop therefore moves from
  // index 0 to 1 and carries the 4700 that "4k7" stands for.
  EXPECT_EQ(run.sheet.Setup.Parameters.items[0].name, "?");
  EXPECT_DOUBLE_EQ(run.sheet.Setup.Parameters.items[1].value, 4700.0);
}

// A bad value left with Return is refused once: the OK that follows keeps
// the dialog open without a second message; a good value then passes.
TEST(SetupListWidgets, ABadSchematicParameterValueIsRefusedOnce) {
  vel::testing::SetupDialogRun run;
  run.sheet.Setup.Parameters.items = {TCNameValueData("Rtop", 1000.0)};
  ASSERT_EQ(run.Run(12, [&run](vel::QtPropertySheetDialog& dialog) {
    dialog.show();
    auto* value = SetupControl<QLineEdit>(dialog, kParamDefsPage, TCParamDefs::kValue);
    ASSERT_NE(value, nullptr);
    value->setFocus();
    value->selectAll();
    QTest::keyClicks(value, "lots");
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_FALSE(PressOkOn(dialog)) << "still open";
    // The count covers both the Return and the OK after it, so one message proves that the second
    // attempt stayed silent. It is an ASSERT because front() needs an element.
    ASSERT_EQ(run.ui.messages.size(), 1u);
    EXPECT_EQ(run.ui.messages.front().text, "Invalid value");
    value->selectAll();
    QTest::keyClicks(value, "2k2");
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_TRUE(PressOkOn(dialog));
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.ui.messages.size(), 1u);
  // "2k2" has the suffix in place of the decimal point: 2.2 times 1000 is 2200.
  EXPECT_DOUBLE_EQ(run.sheet.Setup.Parameters.items.at(0).value, 2200.0);
}

// A refusal is remembered for the entry it was typed for only: the same bad
// text typed for an inserted entry is refused with its own message.
TEST(SetupListWidgets, ARefusalDoesNotCarryOverToAnotherEntry) {
  vel::testing::SetupDialogRun run;
  run.sheet.Setup.Parameters.items = {TCNameValueData("Rtop", 1000.0)};
  ASSERT_EQ(run.Run(kParamDefsPage, [&run](vel::QtPropertySheetDialog& dialog) {
    dialog.show();
    auto* value = SetupControl<QLineEdit>(dialog, kParamDefsPage, TCParamDefs::kValue);
    auto* insert = SetupControl<QPushButton>(dialog, kParamDefsPage, TCParamDefs::kInsert);
    auto* view = SetupControl<QTreeWidget>(dialog, kParamDefsPage, TCParamDefs::kList);
    ASSERT_TRUE(value && insert && view);
    value->setFocus();
    value->selectAll();
    QTest::keyClicks(value, "lots");
    QTest::keyClick(value, Qt::Key_Return);
    ASSERT_EQ(run.ui.messages.size(), 1u);
    // The inserted entry becomes the one being edited, so the next text typed belongs to it and no
    // longer to Rtop.
    QTest::mouseClick(insert, Qt::LeftButton);
    ASSERT_EQ(view->topLevelItemCount(), 2);
    value->setFocus();
    value->selectAll();
    QTest::keyClicks(value, "lots");
    QTest::keyClick(value, Qt::Key_Return);
    // Messages add up over the run: one for Rtop and one for the inserted entry. A refusal
    // remembered by its text alone would leave the count at 1.
    EXPECT_EQ(run.ui.messages.size(), 2u) << "the new entry's own refusal";
    // A valid value has to replace the bad text before OK can close the sheet.
    value->selectAll();
    QTest::keyClicks(value, "1k");
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_TRUE(PressOkOn(dialog));
  }), TCSimulationSetup::kIdOk);
}

// Choosing another entry rewrites the cells in place: the list keeps its
// items (and so its scroll position) while the row count is unchanged.
TEST(SetupListWidgets, ClicksKeepTheListsItems) {
  vel::testing::SetupDialogRun run;
  // With 200 rows in a dialog 400 pixels high the list has to scroll, and row 150 lies well below
  // the first screenful.
  for (int i = 0; i < 200; ++i) run.sheet.Setup.Parameters.items.emplace_back("P" + std::to_string(i), 1.0);
  ASSERT_EQ(run.Run(kParamDefsPage, [](vel::QtPropertySheetDialog& dialog) {
    dialog.resize(500, 400);
    dialog.show();
    auto* view = SetupControl<QTreeWidget>(dialog, kParamDefsPage, TCParamDefs::kList);
    auto* value = SetupControl<QLineEdit>(dialog, kParamDefsPage, TCParamDefs::kValue);
    ASSERT_TRUE(view && value);
    view->scrollToItem(view->topLevelItem(150));
    const int scrolled = view->verticalScrollBar()->value();
    // At scroll position 0 a list that was refilled and jumped to the top would look the same as
    // one left alone, so the test needs a real offset.
    ASSERT_GT(scrolled, 0);
    // The address serves as the item's identity: clearing and refilling the list would put a
    // different item in row 0.
    QTreeWidgetItem* const first = view->topLevelItem(0);
    value->setText("2k2");
    // The row under the middle of the viewport is clicked because it is already in sight, so
    // choosing it gives the view no reason to scroll by itself.
    ClickRowOf(*view, view->indexOfTopLevelItem(view->itemAt(view->viewport()->rect().center())));
    EXPECT_EQ(view->topLevelItem(0), first) << "not refilled";
    // Row 0 is out of sight but still gets its new text, formatted from the stored number: "2k2"
    // comes back as "2.2K".
    EXPECT_EQ(view->topLevelItem(0)->text(1), "2.2K") << "the stored entry's cell rewritten";
    EXPECT_EQ(view->verticalScrollBar()->value(), scrolled);
    EXPECT_TRUE(PressOkOn(dialog));
  }), TCSimulationSetup::kIdOk);
  EXPECT_DOUBLE_EQ(run.sheet.Setup.Parameters.items.at(0).value, 2200.0);
}

// An in-memory document for the temperature dialog. It starts at 27 and keeps what the dialog
// sets, so the test can read the result straight from the value.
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
  // The page works on the document through this pointer, so it is set before Start. Being declared
  // ahead of the dialog, the document also outlives it.
  dialog.Page().Document = &document;
  vel::QtPropertySheetDialog window(dialog, nullptr);
  ASSERT_TRUE(window.Start());
  auto* edit = vel::testing::ControlIn<QLineEdit>(&window, TCSetTemperaturePage::kTemperature);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "27");
  edit->setText("-40");
  window.PressOk();
  // An exact comparison will do, since -40 has an exact double representation.
  EXPECT_EQ(document.value, -40.0);
}

}  // namespace
