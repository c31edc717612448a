// The forms of the schematic's small editing dialogs as the program shows
// them: each carries the controls its logic names, with their texts, in
// the tab order the user walks; the Help button and F1 reach the help.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/sheets/text_dialogs.h"
#include "dialogs/sheets/wire_properties_dialog.h"
#include "dialogs/ui/component_page_forms.h"
#include "platform/qt/qt_property_sheet.h"
#include "tests/support/scripted_ui_services.h"

namespace vel {
namespace small_edit_forms {

// Each case pairs a form's template id with the ids met along its Tab order and the fixed texts of
// some controls, and one test builds every listed form and compares. A second test runs two live
// dialogs and reads the help topics the scripted UI services recorded, once after a click on Help
// and once after F1. Controls are identified throughout by the number in their object names. SetUp
// registers the forms first, since both tests need them.
struct FormCase {
  int templateId;
  std::vector<int> tabOrder;          // the focusable controls, in order
  std::map<int, std::string> texts;   // fixed texts of controls by id
};

// The ids of the focusable controls of `form`, walked along the focus
// chain (a ring) from the form's first control.
std::vector<int> TabOrderOf(QWidget& form) {
  std::vector<int> ids;
  QWidget* first = nullptr;
  for (QWidget* child : form.findChildren<QWidget*>()) {
    // The mask accepts a policy that includes Tab, such as StrongFocus, and turns away click-only
    // and unfocusable widgets. The first match in findChildren order is where the walk starts, so
    // it also fixes which id comes first in the result.
    if (QtPageControls::IdOfName(child->objectName()) != 0 && (child->focusPolicy() & Qt::TabFocus) != 0) {
      first = child;
      break;
    }
  }
  if (first == nullptr) return ids;
  QWidget* const start = first;
  QWidget* w = start;
  // The test comes after the body because the walk begins at the very widget that ends it. The
  // limit of 64 ids is well above the longest expected order, which has 14.
  do {
    const int id = QtPageControls::IdOfName(w->objectName());
    // The chain also passes through widgets that are no numbered Tab stops and can leave the form,
    // so each one is checked again; isAncestorOf is false for the form itself.
    if (id != 0 && (w->focusPolicy() & Qt::TabFocus) != 0 && form.isAncestorOf(w)) ids.push_back(id);
    w = w->nextInFocusChain();
  } while (w != start && ids.size() < 64);
  return ids;
}

// Only labels and buttons have a text here; a matching control of another kind is passed over and
// the search goes on. "(none)" keeps a missing control distinct from one whose text is empty.
std::string TextOf(QWidget& form, int id) {
  for (QWidget* child : form.findChildren<QWidget*>()) {
    if (QtPageControls::IdOfName(child->objectName()) != id) continue;
    if (auto* label = qobject_cast<QLabel*>(child)) return label->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(child)) return button->text().toStdString();
  }
  return "(none)";
}

class SmallEditDialogFormsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterComponentPageForms(); }
  testing::ScriptedUiServices ui;
};

TEST_F(SmallEditDialogFormsTest, EachFormHasItsControlsTextsAndTabOrder) {
  // In the first case form 164 has one Tab stop, 1028, while label 1029 appears only among the
  // texts because it takes no focus. An empty text map still leaves the Tab order to be compared.
  const FormCase cases[] = {
      {164, {1028}, {{1029, "Enter component value:"}}},
      {165, {1031}, {{1030, "Enter text:"}}},
      {182, {1060}, {{1029, "Enter component spice name:"}}},
      {183, {1088}, {{1029, "Enter component symbol name:"}}},
      {184, {1088}, {}},
      {175, {1046}, {}},
      {180, {1083}, {}},
      {185, {1091}, {}},
      {179, {1048, 1083, 1049, 1084, 1050, 9}, {{1083, "Visible"}, {1084, "Visible"}, {9, "&Help"}}},
      {210,
       {1062, 1066, 1067, 1213, 1214, 1215, 1216, 1217, 1218, 1219, 1220, 1063, 1068, 9},
       {{1213, "Magnitude"},
        {1214, "Magnitude DB"},
        {1215, "Phase/Degs."},
        {1216, "Phase/Rads."},
        {1217, "Magnitude and Phase(Deg)"},
        {1218, "Magnitude (DB) and Phase (Deg)"},
        {1219, "Magnitude and Phase (Rad)"},
        {1220, "Magnitude (DB) and Phase(Rad) "},
        {9, "&Help"}}},
      {300,
       {1489, 1466, 1491, 1492, 1493, 1494, 1495, 1490, 1496, 1497, 1498, 1499, 1500, 1540},
       {{1540, "Unlock position"}}},
  };
  const std::vector<int> registered = RegisteredPageFormIds();
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.templateId);
    // Checked before MakePageForm so that an unregistered id stops the test here instead of at the
    // dereference of the form below.
    ASSERT_NE(std::find(registered.begin(), registered.end(), c.templateId), registered.end());
    std::unique_ptr<QWidget> form = MakePageForm(c.templateId);
    EXPECT_EQ(TabOrderOf(*form), c.tabOrder);
    for (const auto& [id, text] : c.texts) EXPECT_EQ(TextOf(*form, id), text) << id;
  }
}

TEST_F(SmallEditDialogFormsTest, TheHelpButtonAndF1ReachTheHelp) {
  TCSchematicObjectData wire;
  wire.SetLabelCount(5);
  wire.extension.Values.assign(TCSchematicObjectData::kExtensionValueCount, 0.0f);
  TCWirePropertiesDlg properties;
  properties.SetData(wire);
  QtPropertySheetDialog propertiesDialog(properties, nullptr);
  ASSERT_TRUE(propertiesDialog.Start());
  propertiesDialog.show();
  auto* help = propertiesDialog.findChild<QPushButton*>("help_9");
  ASSERT_NE(help, nullptr);
  QTest::mouseClick(help, Qt::LeftButton);
  // Comparing the whole list also proves that one click asked for help only once.
  EXPECT_EQ(ui.helpTopics, std::vector<int>{131251});
  EXPECT_TRUE(propertiesDialog.isVisible()) << "help leaves the dialog open";
  propertiesDialog.reject();

  TCSinglePinLable pinLabel;
  pinLabel.SetLabelIndex(4);
  QtPropertySheetDialog pinDialog(pinLabel, nullptr);
  ASSERT_TRUE(pinDialog.Start());
  pinDialog.show();
  pinDialog.activateWindow();
  auto* edit = pinDialog.findChild<QLineEdit*>("text_1088");
  ASSERT_NE(edit, nullptr);
  // F1 is sent as a key press, so the edit is given the focus and the window must be active before
  // the key goes out.
  edit->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&pinDialog));
  QTest::keyClick(edit, Qt::Key_F1);
  // The first dialog's topic is still in the list; the new one, 1088, is the number in the edit's
  // own object name.
  EXPECT_EQ(ui.helpTopics, (std::vector<int>{131251, 1088}));
  pinDialog.reject();
}

}  // namespace small_edit_forms
}  // namespace vel
