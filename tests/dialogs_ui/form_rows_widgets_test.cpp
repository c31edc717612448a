// Drop-down and colour rows of a page form: combo boxes filled, chosen and
// read through the page controls, a user's choice reaching the page as its
// command; colour lists drawing each row as its colour.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QImage>
#include <QPainter>
#include <QTreeWidget>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

#include "platform/property_sheet.h"
#include "platform/qt/colour_swatch_delegate.h"
#include "platform/qt/page_form_builder.h"
#include "platform/qt/qt_property_sheet.h"

namespace vel {
namespace {

constexpr int kNameCombo = 1314, kRunCombo = 1315;

class ComboCommandPage final : public TCPropertyPage {
 public:
  ComboCommandPage() : TCPropertyPage(999, "Combos") {}
  void OnCommand(int id) override { commands.push_back(id); }
  void OnEditChange(int id) override { edits.push_back(id); }
  void OnKillFocus(int id) override { leaves.push_back(id); }
  std::vector<int> commands;
  std::vector<int> edits;
  std::vector<int> leaves;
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
  Q_EMIT runs->activated(0);
  ASSERT_EQ(page.commands, (std::vector<int>{kRunCombo}));
}

TEST(ComboRowsWidgetsTest, TypingIntoAnEditableComboIsToldAsItHappens) {
  const PageFormTable table{999, {{"Choices", {{FormRowKind::kCombo, nullptr, kNameCombo, 0, 0, nullptr, 0, true}}}}};
  std::unique_ptr<QWidget> form = BuildPageForm(table);
  auto* names = form->findChild<QComboBox*>(QStringLiteral("combo_1314"));
  ASSERT_NE(names, nullptr);
  TCPropertySheet sheet("Combos");
  ComboCommandPage page;
  sheet.AddPage(page);
  QtPageControls controls(form.get(), sheet);
  controls.SetListRows(kNameCombo, {{"time"}, {"v(out)"}});
  controls.SetListSelection(kNameCombo, 1);
  EXPECT_TRUE(page.edits.empty()) << "a choice made in code is no typing";
  QTest::keyClicks(names->lineEdit(), QStringLiteral("x"));
  EXPECT_EQ(page.edits, (std::vector<int>{kNameCombo}));
  EXPECT_EQ(controls.GetText(kNameCombo), "v(out)x");
}

TEST(ColourRowsWidgetsTest, EachRowIsFilledWithItsColourInsideItsEdge) {
  const PageFormTable table{999, {{"Colour", {{FormRowKind::kColourList, nullptr, 1317}}}}};
  std::unique_ptr<QWidget> form = BuildPageForm(table);
  auto* list = form->findChild<QTreeWidget*>(QStringLiteral("list_1317"));
  ASSERT_NE(list, nullptr);
  auto* swatches = dynamic_cast<ColourSwatchDelegate*>(list->itemDelegate());
  ASSERT_NE(swatches, nullptr);

  TCPropertySheet sheet("Colours");
  QtPageControls controls(form.get(), sheet);
  controls.SetListRows(1317, {{"#FF0000"}, {"#0000FF"}, {"Custom"}});
  ASSERT_EQ(controls.GetListRowCount(1317), 3u);
  controls.SetListSelection(1317, 1);
  EXPECT_EQ(controls.GetListSelection(1317), 1);

  const QModelIndex red = list->model()->index(0, 0);
  QStyleOptionViewItem option;
  option.rect = QRect(0, 0, 60, ColourSwatchDelegate::kRowHeight);
  option.widget = list;
  EXPECT_EQ(swatches->sizeHint(option, red).height(), ColourSwatchDelegate::kRowHeight);

  QImage image(60, ColourSwatchDelegate::kRowHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    swatches->paint(&painter, option, red);
  }
  const int inset = ColourSwatchDelegate::kInset;
  EXPECT_EQ(image.pixelColor(30, 10), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(inset, inset), QColor(Qt::red)) << "the swatch reaches its inset";
  EXPECT_NE(image.pixelColor(0, 0), QColor(Qt::red)) << "the row's edge stays clear";
  EXPECT_NE(image.pixelColor(59, 19), QColor(Qt::red));

  // The list scrolls so that a given row is its first one shown.
  std::vector<PageControls::ListRow> rows(40, PageControls::ListRow{"#00FF00"});
  controls.SetListRows(1317, rows);
  list->resize(80, 5 * ColourSwatchDelegate::kRowHeight);
  controls.SetListTopRow(1317, 5);
  EXPECT_EQ(list->indexAt(QPoint(4, 4)).row(), 5);
  controls.SetListTopRow(1317, 0);
  EXPECT_EQ(list->indexAt(QPoint(4, 4)).row(), 0);
  controls.SetListRows(1317, {{"#FF0000"}, {"#0000FF"}, {"Custom"}});

  // A row that names no colour is text, not a swatch.
  QImage text(60, ColourSwatchDelegate::kRowHeight, QImage::Format_RGB32);
  text.fill(Qt::white);
  {
    QPainter painter(&text);
    swatches->paint(&painter, option, list->model()->index(2, 0));
  }
  EXPECT_NE(text.pixelColor(30, 10), QColor(Qt::red));
}

TEST(ColourRowsWidgetsTest, LeavingAColourListIsToldToItsPage) {
  const PageFormTable table{999, {{"Colour", {{FormRowKind::kColourList, nullptr, 1312},
                                              {FormRowKind::kList, nullptr, 1103}}}}};
  std::unique_ptr<QWidget> form = BuildPageForm(table);
  TCPropertySheet sheet("Colours");
  ComboCommandPage page;
  sheet.AddPage(page);
  QtPageControls controls(form.get(), sheet);
  for (const char* name : {"list_1312", "list_1103"}) {
    auto* list = form->findChild<QTreeWidget*>(QLatin1String(name));
    ASSERT_NE(list, nullptr) << name;
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(list, &leave);
  }
  EXPECT_EQ(page.leaves, (std::vector<int>{1312})) << "only the colour list tells";
}

// Every list of a form tells its page of a row chosen with the keyboard
// as of a click, so that a button acting on the selected row acts on the
// one the user sees; a key that moves nothing tells nothing. A current row
// that was not selected is chosen by selecting it in place.
TEST(ListRowsWidgetsTest, RowsChosenWithTheKeyboardReachThePage) {
  constexpr int kReport = 1103, kPlain = 1092, kColours = 1312;
  const PageFormTable table{999, {{"Lists", {{FormRowKind::kList, nullptr, kReport},
                                             {FormRowKind::kListBox, nullptr, kPlain},
                                             {FormRowKind::kColourList, nullptr, kColours}}}}};
  struct Case {
    int start;
    Qt::Key key;
    int chosen;
    bool told;
    bool startSelected = true;
  };
  const Case cases[] = {
      {0, Qt::Key_Down, 1, true},
      {2, Qt::Key_Up, 1, true},
      {1, Qt::Key_End, 4, true},
      {3, Qt::Key_Home, 0, true},
      {1, Qt::Key_PageDown, 4, true},
      {0, Qt::Key_Up, 0, false},  // already the first row
      {2, Qt::Key_Space, 2, false},  // already selected
      {2, Qt::Key_Space, 2, true, false},
      {1, Qt::Key_Down, 2, true, false},
  };
  for (int id : {kReport, kPlain, kColours}) {
    for (const Case& c : cases) {
      std::unique_ptr<QWidget> form = BuildPageForm(table);
      TCPropertySheet sheet("Lists");
      ComboCommandPage page;
      sheet.AddPage(page);
      QtPageControls controls(form.get(), sheet);
      controls.SetListRows(id, {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}});
      controls.SetListSelection(id, c.start);
      form->show();
      auto* list = form->findChild<QTreeWidget*>(QStringLiteral("list_%1").arg(id));
      ASSERT_NE(list, nullptr) << id;
      if (!c.startSelected) list->selectionModel()->clearSelection();
      ASSERT_EQ(list->currentItem(), list->topLevelItem(c.start));
      QTest::keyClick(list, c.key);
      EXPECT_EQ(controls.GetListSelection(id), c.chosen) << id << " key " << c.key << " from " << c.start;
      EXPECT_EQ(page.commands, c.told ? std::vector<int>{id} : std::vector<int>{})
          << id << " key " << c.key << " from " << c.start;
    }
  }
}

// A colour list whose line steps follow a rule: the arrows go through the
// rule alone, while the page keys and Home/End move and tell the page once,
// as in any other list.
TEST(ListRowsWidgetsTest, AColourListsRuleTakesTheArrowsAndLeavesThePageKeys) {
  constexpr int kColours = 1312;
  const PageFormTable table{999, {{"Colour", {{FormRowKind::kColourList, nullptr, kColours}}}}};
  struct Case {
    int start;
    Qt::Key key;
    int chosen;
    bool told;
  };
  const Case cases[] = {
      {2, Qt::Key_Down, 2, false},  // refused by the rule
      {2, Qt::Key_Up, 2, false},
      {2, Qt::Key_Home, 0, true},
      {2, Qt::Key_End, 4, true},
      {0, Qt::Key_PageDown, 4, true},
  };
  for (const Case& c : cases) {
    std::unique_ptr<QWidget> form = BuildPageForm(table);
    TCPropertySheet sheet("Colours");
    ComboCommandPage page;
    sheet.AddPage(page);
    QtPageControls controls(form.get(), sheet);
    controls.SetListRows(kColours, {{"#FF0000"}, {"#00FF00"}, {"#0000FF"}, {"#FFFF00"}, {"#00FFFF"}});
    controls.SetListSelection(kColours, c.start);
    int asked = 0;
    controls.SetListLineStepRule(kColours, [&asked](int, bool) -> std::optional<int> {
      ++asked;
      return std::nullopt;
    });
    form->show();
    auto* list = form->findChild<QTreeWidget*>(QStringLiteral("list_%1").arg(kColours));
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list, c.key);
    const bool arrow = c.key == Qt::Key_Up || c.key == Qt::Key_Down;
    EXPECT_EQ(asked, arrow ? 1 : 0) << "key " << c.key;
    EXPECT_EQ(controls.GetListSelection(kColours), c.chosen) << "key " << c.key;
    EXPECT_EQ(page.commands, c.told ? std::vector<int>{kColours} : std::vector<int>{}) << "key " << c.key;
  }
}

}  // namespace
}  // namespace vel
