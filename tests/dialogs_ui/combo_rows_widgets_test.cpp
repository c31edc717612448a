// Drop-down rows of a page form: built as combo boxes, filled, chosen and
// read through the page controls, and a user's choice reaches the page as
// its command.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <memory>
#include <vector>

#include "dialogs/ui/page_form_table.h"
#include "platform/property_sheet.h"
#include "platform/qt/qt_property_sheet.h"

namespace vel {
namespace {

constexpr int kNameCombo = 1314, kRunCombo = 1315;

class ComboCommandPage final : public TCPropertyPage {
 public:
  ComboCommandPage() : TCPropertyPage(999, "Combos") {}
  void OnCommand(int id) override { commands.push_back(id); }
  std::vector<int> commands;
};

TEST(ComboRowsWidgetsTest, CombosAreFilledChosenReadAndSendTheirCommand) {
  const PageFormTable table{999,
                            {{"Choices",
                              {{FormRowKind::kCombo, nullptr, kNameCombo, 0, 0, nullptr, 0, true},
                               {FormRowKind::kCombo, nullptr, kRunCombo}}}}};
  std::unique_ptr<QWidget> form = BuildPageForm(table);
  auto* names = form->findChild<QComboBox*>(QStringLiteral("combo_1314"));
  auto* runs = form->findChild<QComboBox*>(QStringLiteral("combo_1315"));
  ASSERT_NE(names, nullptr);
  ASSERT_NE(runs, nullptr);
  EXPECT_TRUE(names->isEditable());
  EXPECT_FALSE(runs->isEditable());

  TCPropertySheet sheet("Combos");
  ComboCommandPage page;
  sheet.AddPage(page);
  QtPageControls controls(form.get(), sheet);
  controls.SetListRows(kRunCombo, {{"Nominal"}, {"Step 2"}, {"Step 3"}});
  EXPECT_EQ(controls.GetListRowCount(kRunCombo), 3u);
  controls.SetListSelection(kRunCombo, 2);
  EXPECT_EQ(controls.GetListSelection(kRunCombo), 2);
  EXPECT_EQ(controls.GetText(kRunCombo), "Step 3");
  EXPECT_TRUE(page.commands.empty()) << "filling and choosing in code sends nothing";
  controls.SetListSelection(kRunCombo, 7);
  EXPECT_EQ(controls.GetListSelection(kRunCombo), -1);

  controls.SetListRows(kNameCombo, {{"time"}, {"v(out)"}});
  controls.SetListSelection(kNameCombo, 1);
  names->lineEdit()->setText(QStringLiteral("vout"));
  EXPECT_EQ(controls.GetText(kNameCombo), "vout");
  EXPECT_EQ(controls.GetListRowCount(kNameCombo), 2u) << "a typed text adds no entry";
  controls.SetListCell(kNameCombo, 1, 0, "vout");
  EXPECT_EQ(names->itemText(1), QStringLiteral("vout"));

  // A user's choice is the page's command.
  emit runs->activated(0);
  ASSERT_EQ(page.commands, (std::vector<int>{kRunCombo}));
}

}  // namespace
}  // namespace vel
