/*
 * Plays the user of the circuit properties dialog from code and checks what reaches the record.
 * Each test queues a callback, then calls RunCircuitPropertiesDialog, which hands the callback the
 * sheet to open, edit and close. The callback must be queued before that call, and the record is
 * compared after it returns.
 */
#include "libraries/panes/circuit_properties_dialog.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_ui_services.h"

namespace vel::testing {
namespace {

// The four rows hold different texts, so an edit tied to the wrong row shows up in a comparison.
TCCircuitsNameData FilledCircuitRecord() {
  TCCircuitsNameData record;
  record.name = "filter";
  record.SetRowText(TCCircuitsNameData::kCircuitTypeRow, "Filter");
  record.SetRowText(TCCircuitsNameData::kCircuitNameRow, "Low pass");
  record.SetRowText(TCCircuitsNameData::kFileNameRow, "filter.jcl");
  record.SetRowText(TCCircuitsNameData::kDescriptionRow, "Second order");
  return record;
}

TEST(CircuitPropertiesDialogTest, TheEditsShowTheRowsAndOkWritesWhatWasTyped) {
  ScriptedUiServices ui;
  TCCircuitsNameData record = FilledCircuitRecord();
  std::vector<std::string> shown;
  ui.QueueSheet([&shown](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    run.Open();
    InMemoryControls& controls = run.ActiveControls();
    // Read before anything is typed; the order of the ids must match the expected list below.
    for (int id : {TCCircuitPropertiesDlg::kTypeEdit, TCCircuitPropertiesDlg::kNameEdit,
                   TCCircuitPropertiesDlg::kFileNameEdit, TCCircuitPropertiesDlg::kDescriptionEdit}) {
      shown.push_back(controls.GetText(id));
    }
    controls.SetText(TCCircuitPropertiesDlg::kDescriptionEdit, "Third order");
    controls.SetText(TCCircuitPropertiesDlg::kTypeEdit, "Active filter");
    // A refused OK is reported as a cancel, not as success.
    return sheet.PressOk() ? kIdOk : kIdCancel;
  });
  ASSERT_TRUE(RunCircuitPropertiesDialog(record));
  EXPECT_EQ(shown, (std::vector<std::string>{"Filter", "Low pass", "filter.jcl", "Second order"}));
  EXPECT_EQ(record.RowText(TCCircuitsNameData::kDescriptionRow), "Third order");
  EXPECT_EQ(record.RowText(TCCircuitsNameData::kCircuitTypeRow), "Active filter");
  // Nothing was typed here, so OK must keep the old text.
  EXPECT_EQ(record.RowText(TCCircuitsNameData::kCircuitNameRow), "Low pass");
  EXPECT_EQ(ui.sheetCaptions, (std::vector<std::string>{"Circuit Properties"}));
}

TEST(CircuitPropertiesDialogTest, CancelLeavesTheRecordAsItWas) {
  ScriptedUiServices ui;
  TCCircuitsNameData record = FilledCircuitRecord();
  ui.QueueSheet([](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    run.Open();
    // Without a typed change, the comparison below could not tell cancelling from storing.
    run.ActiveControls().SetText(TCCircuitPropertiesDlg::kDescriptionEdit, "typed, then cancelled");
    sheet.PressCancel();
    return kIdCancel;
  });
  EXPECT_FALSE(RunCircuitPropertiesDialog(record));
  EXPECT_EQ(record, FilledCircuitRecord());
}

}  // namespace
}  // namespace vel::testing
