// The find and page-choice dialogs as the program shows them: the find
// dialog's two radio groups choose apart, and a double click on a page's
// line closes the page dialog with that line chosen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <string>

#include "dialogs/sheets/open_schematic_page_dialog.h"
#include "dialogs/sheets/search_on_schematic_dialog.h"
#include "dialogs/ui/component_page_forms.h"
#include "platform/qt/qt_property_sheet.h"
#include "tests/support/scripted_ui_services.h"

namespace vel {
namespace find_and_page_forms {

class FindAndPageDialogFormsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterComponentPageForms(); }
  testing::ScriptedUiServices ui;
};

TEST_F(FindAndPageDialogFormsTest, TheFindDialogsGroupsChooseApart) {
  TCSearchOnSchematic dialog;
  QtPropertySheetDialog shown(dialog, nullptr);
  ASSERT_TRUE(shown.Start());
  shown.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
  const auto radio = [&](int id) {
    auto* button = shown.findChild<QRadioButton*>(QStringLiteral("radio_%1").arg(id));
    EXPECT_NE(button, nullptr) << id;
    return button;
  };
  const auto groupOf = [&](int id) {
    auto* group = qobject_cast<QGroupBox*>(radio(id)->parentWidget());
    return group != nullptr ? group->title().toStdString() : std::string("(none)");
  };
  for (int id = 1534; id <= 1538; ++id) EXPECT_EQ(groupOf(id), "Search Type") << id;
  for (int id : {1539, 1540}) EXPECT_EQ(groupOf(id), "Search Text") << id;
  EXPECT_EQ(radio(1537)->text().toStdString(), "Referance Designator");
  EXPECT_EQ(radio(1540)->text().toStdString(), "Contains text");

  // It opens on the designator and exact text.
  EXPECT_TRUE(radio(1537)->isChecked());
  EXPECT_TRUE(radio(1539)->isChecked());
  // A type chosen leaves the match mode as it was, and the other way round.
  QTest::mouseClick(radio(1538), Qt::LeftButton);
  EXPECT_FALSE(radio(1537)->isChecked());
  EXPECT_TRUE(radio(1539)->isChecked());
  QTest::mouseClick(radio(1540), Qt::LeftButton);
  EXPECT_TRUE(radio(1538)->isChecked());
  EXPECT_FALSE(radio(1539)->isChecked());
  shown.PressOk();
  EXPECT_EQ(dialog.GetSearchType(), 4);
  EXPECT_EQ(dialog.GetMatchMode(), 1);
}

TEST_F(FindAndPageDialogFormsTest, ADoubleClickOnALineChoosesIt) {
  TCOpenSchematicPage dialog;
  dialog.SetPageNames({"Schematic Page 0", "Amplifier 1", "Schematic Page 2"});
  QtPropertySheetDialog shown(dialog, nullptr);
  ASSERT_TRUE(shown.Start());
  shown.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
  auto* list = shown.findChild<QTreeWidget*>(QStringLiteral("list_1005"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->topLevelItemCount(), 3);
  EXPECT_EQ(list->topLevelItem(1)->text(0).toStdString(), "Amplifier 1");
  QTreeWidgetItem* third = list->topLevelItem(2);
  const QPoint at = list->visualItemRect(third).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(shown.result(), QDialog::Accepted);
  EXPECT_TRUE(dialog.IsChosen());
  EXPECT_EQ(dialog.GetSelectedIndex(), 2);
}

}  // namespace find_and_page_forms
}  // namespace vel
