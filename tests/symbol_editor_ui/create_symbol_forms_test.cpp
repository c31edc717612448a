// The two create-symbol dialogs in their Qt sheet, offscreen: every
// control where the page's logic looks for it, the read-only boxes read
// only, the texts of the forms, and the record shown when the dialog
// opens.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/qt/qt_property_sheet.h"
#include "symbol_editor/create_symbol_dialog_parts.h"
#include "symbol_editor/create_symbol_for_model_dialog.h"
#include "symbol_editor/create_symbol_from_schematic_dialog.h"
#include "symbol_editor/ui/create_symbol_forms.h"

namespace vel::testing {
namespace {

namespace csd = create_symbol_dialog;

// Opens each create-symbol dialog as a Qt sheet on a record filled beforehand and checks the
// widgets it built. Each test registers the forms, fills the sheet's record, starts the dialog,
// passes the expected rows and texts to ExpectShown(), and rejects the dialog at the end. The
// record has to be filled before Start(), as the edits are compared with it straight afterwards.
// Edits and buttons are looked up by object name, so those names are part of what is tested.
struct Shown {
  const char* name;
  bool readOnly;
  const char* text;
};

// A failed ASSERT returns from this helper only; the calling test carries on with its remaining
// checks.
void ExpectShown(QtPropertySheetDialog& dialog, const std::vector<Shown>& edits,
                 const std::vector<const char*>& texts) {
  for (const Shown& shown : edits) {
    auto* edit = dialog.findChild<QLineEdit*>(shown.name);
    ASSERT_NE(edit, nullptr) << shown.name;
    EXPECT_EQ(edit->isReadOnly(), shown.readOnly) << shown.name;
    EXPECT_EQ(edit->text().toStdString(), shown.text) << shown.name;
  }
  // Label and button texts go into one list, so a caller need not say which widget carries a text.
  // The match is on the whole string, including the & of a shortcut, and texts beyond the expected
  // ones are not reported.
  QStringList seen;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) seen << label->text();
  for (const QPushButton* button : dialog.findChildren<QPushButton*>()) seen << button->text();
  for (const char* text : texts) EXPECT_TRUE(seen.contains(QString::fromUtf8(text))) << text;
}

TEST(CreateSymbolFormsTest, TheSchematicDialogShowsItsControlsAndTheRecord) {
  RegisterCreateSymbolForms();
  TCCreateSymbolFromSchematic sheet;
  sheet.m_record.symbolName = "filter";
  sheet.m_record.symbolFilePath = "/lib/UserSymbols.qvm";
  // The trailing space is deliberate test data: the box is expected to show the string unchanged.
  sheet.m_record.allPinNames = "IN OUT GND ";
  sheet.m_record.leftPinNames = "IN";
  QtPropertySheetDialog dialog(sheet, nullptr);
  ASSERT_TRUE(dialog.Start());
  // Here the symbol name is read only, and only the four side boxes can be edited. Sides not set
  // in the record are expected to be empty.
  ExpectShown(dialog,
              {{"edit_1229", true, "filter"},
               {"edit_1230", true, "/lib/UserSymbols.qvm"},
               {"edit_1231", true, "IN OUT GND "},
               {"edit_1232", false, ""},
               {"edit_1233", false, ""},
               {"edit_1234", false, "IN"},
               {"edit_1235", false, ""}},
              {"Symbol Name:", "Symbol File Name:", "All Pin Names:", "Top Pin Names:", "Bottom Pin Names:",
               "Left Pin Names:", "Right Pin Names:", csd::kPinNote, "Browse", "&Help", "Create Symbol", "Cancel"});
  // Looked up by name as well, since the caption check above does not tell which button carries
  // which text.
  EXPECT_NE(dialog.findChild<QPushButton*>("button_1477"), nullptr);
  EXPECT_NE(dialog.findChild<QPushButton*>("button_1478"), nullptr);
  dialog.reject();
}

TEST(CreateSymbolFormsTest, TheModelDialogShowsItsControlsAndTheRecord) {
  RegisterCreateSymbolForms();
  TCCreateSymbolForModelDlg sheet;
  sheet.m_record.symbolName = "Buffer";
  sheet.m_record.symbolFilePath = "/lib/UserSymbols.qvm";
  sheet.m_record.modelName = "BUF";
  sheet.m_record.allPinNames = "in out vcc ";
  sheet.m_record.rightPinNames = "out";
  QtPropertySheetDialog dialog(sheet, nullptr);
  ASSERT_TRUE(dialog.Start());
  // Unlike in the schematic dialog, the symbol name can be edited here, and the pin list is in
  // edit_1236 instead of edit_1231.
  ExpectShown(dialog,
              {{"edit_1229", false, "Buffer"},
               {"edit_1230", true, "/lib/UserSymbols.qvm"},
               {"edit_1237", true, "BUF"},
               {"edit_1236", true, "in out vcc "},
               {"edit_1232", false, ""},
               {"edit_1233", false, ""},
               {"edit_1234", false, ""},
               {"edit_1235", false, "out"}},
              {"Symbol Name:", "Symbol File Name:", "Subckt Model Name:", "All Pin Names:", "Top Pin Names:",
               "Bottom Pin Names:", "Left Pin Names:", "Right Pin Names:", csd::kPinNote, "Browse", "Select &Model",
               "&Help", "Create Symbol", "Cancel"});
  EXPECT_NE(dialog.findChild<QPushButton*>("button_1158"), nullptr);
  dialog.reject();
}

}  // namespace
}  // namespace vel::testing
