// "Velmoranth Properties" on screen: the four tabs, every control the
// pages use on its form, the colour lists drawing swatches of the record's
// colours, and a click on a spin's up arrow raising the page number.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "dialogs/sheets/schematic_options_sheet.h"
#include "dialogs/ui/schematic_options_forms.h"
#include "platform/qt/colour_swatch_delegate.h"
#include "platform/qt/qt_property_sheet.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/support/scripted_ui_services.h"

namespace vel {
namespace {

// A single test takes one dialog from start to reject: captions first, then the controls of each
// page, the colour lists, one swatch painted into an image, and last a click on a spin arrow.
// Control finds widgets by the number IdOfName reads from their object names, which lets the test
// list a page's contents as plain ids. The remembered page index is global state, so the fixture
// sets it to 0 both before and after the test.
class SchematicOptionsWidgetsTest : public ::testing::Test {
 protected:
  SchematicOptionsWidgetsTest() {
    RegisterSchematicOptionsForms();
    LastPage() = 0;
  }
  ~SchematicOptionsWidgetsTest() override { LastPage() = 0; }
  // Hands out a reference into the global settings, so assigning to the result changes the
  // remembered page itself.
  static int32_t& LastPage() {
    return GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastSchematicOptionsPage];
  }
  // Searches one tab only, so the same id on another page is not found by mistake. The first match
  // is returned, or null when the page has no such control, and callers check for that where they
  // go on to use the widget's contents.
  static QWidget* Control(QtPropertySheetDialog& dialog, int page, int id) {
    for (QWidget* child : dialog.Tabs()->widget(page)->findChildren<QWidget*>()) {
      if (QtPageControls::IdOfName(child->objectName()) == id) return child;
    }
    return nullptr;
  }
  testing::ScriptedUiServices ui_;
};

TEST_F(SchematicOptionsWidgetsTest, TheFourTabsCarryTheirControlsAndTheListsShowSwatches) {
  TCVelmoranthSchematicProperty sheet;
  auto settings = std::make_unique<TCVelmoranthGlobalData>();
  // Set before the dialog starts so that the page number box opens at 3; the arrow click at the
  // end of the test then has to give 4.
  settings->PageData.pageNumber = 3;
  sheet.SetSettings(*settings);
  QtPropertySheetDialog dialog(sheet, nullptr);
  ASSERT_TRUE(dialog.Start());
  EXPECT_EQ(dialog.windowTitle(), "Velmoranth Properties");
  ASSERT_EQ(dialog.Tabs()->count(), 4);
  const char* captions[] = {"Page Properties", "Draw Options", "Colors", "Select Fonts"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dialog.Tabs()->tabText(i), captions[i]);

  // The outer index is the tab. A spin counts as two controls, the up arrow under its plain id and
  // the down arrow under that id plus kSpinDownOffset, as with 1007 on the first page.
  const std::vector<std::vector<int>> ids = {
      {1466, 1008, 1007, 1007 + kSpinDownOffset, 1010, 1011},
      {1027, 1035, 1036, 1037, 1040, 1039, 1038, 1028, 1041, 1152, 1153, 1154, 1155, 1459, 1472, 1473, 1156,
       1029, 1042, 1030, 1043, 1501, 1502, 1505, 1506, 1503, 1504},
      {1543},
      {1053, 1050, 1047, 1054, 1052, 1049, 1055, 1051, 1048, 1056, 1058, 1057},
  };
  for (int page = 0; page < 4; ++page) {
    dialog.Tabs()->setCurrentIndex(page);
    for (int id : ids[size_t(page)]) EXPECT_NE(Control(dialog, page, id), nullptr) << page << " " << id;
  }
  for (int id : TCVelmoranthSchematicProperty3::kListIds) {
    auto* list = qobject_cast<QTreeWidget*>(Control(dialog, 2, id));
    ASSERT_NE(list, nullptr) << id;
    EXPECT_NE(dynamic_cast<ColourSwatchDelegate*>(list->itemDelegate()), nullptr) << id;
    EXPECT_GT(list->topLevelItemCount(), 10) << id;
  }
  // The page background's list shows white selected, drawn as a swatch.
  auto* background = qobject_cast<QTreeWidget*>(Control(dialog, 2, 1043));
  ASSERT_NE(background->currentItem(), nullptr);
  EXPECT_EQ(background->currentItem()->text(0), "#FFFFFF");
  auto* wires = qobject_cast<QTreeWidget*>(Control(dialog, 2, 1058));
  ASSERT_NE(wires->currentItem(), nullptr);
  // The delegate is called directly with an option made by hand, so the colour can be checked
  // although the dialog is never shown.
  QStyleOptionViewItem option;
  option.rect = QRect(0, 0, 60, ColourSwatchDelegate::kRowHeight);
  option.widget = wires;
  QImage image(60, ColourSwatchDelegate::kRowHeight, QImage::Format_RGB32);
  // A new QImage holds undefined pixels; filling it white makes sure the colour read below was
  // painted by the delegate.
  image.fill(Qt::white);
  {
    // The painter lives in its own block so that it has finished with the image before a pixel is
    // read.
    QPainter painter(&image);
    wires->itemDelegate()->paint(&painter, option, wires->model()->index(wires->indexOfTopLevelItem(wires->currentItem()), 0));
  }
  // Column 30 is half way across the 60-pixel row, away from its edges.
  EXPECT_EQ(image.pixelColor(30, 10), QColor(0x7F, 0x00, 0x7F)) << "the wire colour's swatch";

  // The face and size boxes are shown, not typed into.
  dialog.Tabs()->setCurrentIndex(3);
  EXPECT_FALSE(Control(dialog, 3, 1053)->isEnabled());
  EXPECT_FALSE(Control(dialog, 3, 1050)->isEnabled());

  dialog.Tabs()->setCurrentIndex(0);
  auto* up = qobject_cast<QAbstractButton*>(Control(dialog, 0, 1007));
  ASSERT_NE(up, nullptr);
  QTest::mouseClick(up, Qt::LeftButton);
  EXPECT_EQ(dialog.findChild<QLineEdit*>("edit_1008")->text(), "4");
  dialog.reject();
}

}  // namespace
}  // namespace vel
