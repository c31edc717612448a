// The page-choice dialog on controls kept in memory: what a run through
// the UI services answers for OK, a double click, Cancel and an empty list.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/sheets/open_schematic_page_dialog.h"
#include "tests/support/scripted_ui_services.h"

namespace vel {
namespace find_and_page_dialogs {

using Page = TCOpenSchematicPagePage;

TEST(OpenSchematicPageDialogTest, ChoiceByOkDoubleClickCancelAndEmptyList) {
  testing::ScriptedUiServices ui;
  // `act` drives the opened sheet and gives the result the script answers with. `index` is
  // compared only when `chosen` is true, so the -1 entries are never looked at.
  struct Case {
    const char* why;
    std::vector<std::string> names;
    std::function<int(TCPropertySheet&, InMemoryControls&)> act;
    bool chosen;
    int32_t index;
  };
  // An OK that the sheet does not take is answered as Cancel.
  const auto ok = [](TCPropertySheet& sheet, InMemoryControls&) { return sheet.PressOk() ? kIdOk : kIdCancel; };
  const std::vector<std::string> three = {"Schematic Page 0", "Schematic Page 1", "Schematic Page 2"};
  const Case cases[] = {
      {"OK takes the first line, selected when it opens", three, ok, true, 0},
      {"a double click on the third line acts as OK on it", three,
       [](TCPropertySheet& sheet, InMemoryControls& controls) {
         controls.SetListSelection(Page::kPages, 2);
         // DoubleClick is given the control alone, not a row, so the row has to be selected first.
         sheet.DoubleClick(Page::kPages);
         return sheet.GetResult();
       },
       true, 2},
      {"Cancel chooses nothing", three,
       [](TCPropertySheet& sheet, InMemoryControls& controls) {
         controls.SetListSelection(Page::kPages, 1);
         sheet.PressCancel();
         return kIdCancel;
       },
       false, -1},
      {"OK on an empty list chooses nothing", {}, ok, false, -1},
      {"a double click elsewhere is no choice", three,
       [](TCPropertySheet& sheet, InMemoryControls&) {
         sheet.DoubleClick(Page::kHelp);
         // The sheet may still be open here, so its result is read only once it has ended.
         return sheet.IsEnded() ? sheet.GetResult() : kIdCancel;
       },
       false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TCOpenSchematicPage dialog;
    dialog.SetPageNames(c.names);
    std::vector<std::string> shown;
    // The script has to be queued before DoModal, which runs it. It copies the rows to `shown`
    // because its controls are gone when it returns.
    ui.QueueSheet([&](TCPropertySheet& sheet) {
      InMemorySheetRun run(sheet);
      // Failing to open leaves `shown` empty, which the comparison with the three names reports.
      if (!run.Open()) return kIdCancel;
      for (const auto& row : run.ActiveControls().ListRows(Page::kPages)) shown.push_back(row.at(0));
      return c.act(sheet, run.ActiveControls());
    });
    dialog.DoModal();
    EXPECT_EQ(shown, c.names);
    EXPECT_EQ(dialog.IsChosen(), c.chosen);
    if (c.chosen) EXPECT_EQ(dialog.GetSelectedIndex(), c.index);
  }
}

}  // namespace find_and_page_dialogs
}  // namespace vel
