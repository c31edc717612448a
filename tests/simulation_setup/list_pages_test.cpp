// The list pages through the sheet with a scripted user: SPICE options,
// output select, the schematic parameters; and the temperature dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/property_sheet.h"
#include "simulation/setup/set_temperature_dlg.h"
#include "simulation/setup/simulation_setup.h"
#include "tests/simulation_setup/scripted_sheet_user.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using namespace vel::testing;

using vel::testing::ClickControl;
using vel::testing::NamedOutputs;
using vel::testing::ScriptedSheetUser;

// The tests here put values into a sheet's setup records, show the sheet on one page, drive that
// page's controls as a user would, and read the records back after OK. ListPagesRun carries this
// for the sheet tests: Run opens the page, calls the test's edit on the live sheet, and turns the
// outcome into a dialog result. Checks inside the edit see the open page, and checks after Run see
// what OK stored. The temperature dialog has its own queued script and a small in-memory document
// in place of the sheet's records.
constexpr size_t kTemperatureTabOfSheet = 7;
// The same index that the SPICE options tests pass to Run, used to come back from another tab.
constexpr size_t kOptionsTab = 10;

// The order of the members matters: they are initialised as declared, and the sheet is built from
// lastPage. The constructor body runs after that, so the option tables are filled in a complete
// sheet before a test indexes them.
struct ListPagesRun {
  ListPagesRun() { sheet.Setup.SpiceOptions.BuildDefaultOptions(); }
  int32_t lastPage = 0;
  TCSimulationSetup sheet{lastPage};
  vel::testing::ScriptedUiServices ui;
  // The last showing's controls, read by the checks after the sheet closed.
  std::optional<ScriptedSheetUser> user;

  // An edit that returns false ends the sheet with Cancel, and so does an OK that the sheet
  // refuses; a test expecting kIdOk therefore fails in both cases. The script kept in user refers
  // to this call's edit, which is gone once Run returns, so each further showing has to go through
  // Run again.
  int Run(int32_t page, const std::function<bool(TCSimulationSetup&)>& edit) {
    lastPage = page;
    user.emplace([&](TCSimulationSetup& s) {
      if (!edit(s)) return TCSimulationSetup::kIdCancel;
      return s.PressOk() ? TCSimulationSetup::kIdOk : TCSimulationSetup::kIdCancel;
    });
    return sheet.DoModal();
  }
  TCAnalysisSetup& A() { return sheet.Setup; }
};

// The selection moves first and the command follows, so the page's handler runs with the new row
// already selected.
void ClickRow(TCSetupPage& page, int list, int row) {
  Ctl(page).SetListSelection(list, row);
  page.OnCommand(list);
}

// ---- SPICE options -------------------------------------------------------------

TEST(SpiceOptionsPage, ListsShowFourColumnsWithYesAndNo) {
  ListPagesRun run;
  // Only option 0 is switched on here, which gives the Include column one "Yes" to set against the
  // "No" of the next row.
  run.A().SpiceOptions.ValueOptions[0].Include = 1;
  ASSERT_EQ(run.Run(10, [](TCSimulationSetup& s) {
    vel::InMemoryControls& c = Ctl(s.SpiceOptions);
    const int list = TCSpiceOptionsSetup::kValueList;
    EXPECT_EQ(c.ListColumns(list), (std::vector<std::string>{"Description", "Spice Name", "Value", "Include"}));
    // The form sizes the columns from the template: the description the
    // widest, 3.8 widths of its header text.
    const std::vector<vel::FormRow> rows = FormRows(s.SpiceOptions);
    // The layout row is looked up by control id, so the test does not depend on where the list
    // stands in the form.
    const auto row = std::find_if(rows.begin(), rows.end(), [list](const vel::FormRow& r) { return r.id == list; });
    // The end check comes first: the other two conditions dereference the iterator and must not
    // run when no row has the list's id.
    EXPECT_TRUE(row != rows.end() && row->columns.size() == 4 && row->columns[0].widthFactor == 3.8);
    EXPECT_EQ(c.ListRows(list).size(), TCBerklySpiceOptionsSetupData::kValueOptionCount);
    // A failed EXPECT does not stop the edit, and row 8 is read below. With fewer than nine rows
    // the edit gives up, and the resulting Cancel fails the outer ASSERT.
    if (c.ListRows(list).size() < 9) return false;
    EXPECT_EQ(c.ListRows(list)[0][3], "Yes");
    EXPECT_EQ(c.ListRows(list)[1][3], "No");
    // TEMP stands at position 8; the test of the temperature page relies on this index.
    EXPECT_EQ(c.ListRows(list)[8][1], "TEMP");
    EXPECT_EQ(Ctl(s.SpiceOptions).ListRows(TCSpiceOptionsSetup::kFlagList).size(),
              TCBerklySpiceOptionsSetupData::kFlagOptionCount);
    return true;
  }), TCSimulationSetup::kIdOk);
}

// The fields belong to the option selected when they were filled in. Option 1 is selected at the
// start, so "2u" and the tick go to option 1 as 2e-6 and Include 1 when row 3 is clicked; only
// then do the fields change to option 3. Storing after the switch would overwrite the clicked
// option instead.
TEST(SpiceOptionsPage, AValueTypedIsStoredIntoTheOptionSelectedBeforeTheClick) {
  ListPagesRun run;
  run.A().SpiceOptions.SelectedValueOption = 1;
  // Taken before the showing, because the default value itself does not matter here, only that it
  // stays.
  const double untouched = run.A().SpiceOptions.ValueOptions[3].Value;
  ASSERT_EQ(run.Run(10, [](TCSimulationSetup& s) {
    TCSpiceOptionsSetup& page = s.SpiceOptions;
    Ctl(page).SetText(TCSpiceOptionsSetup::kValue, "2u");
    Ctl(page).SetCheck(TCSpiceOptionsSetup::kValueInclude, 1);
    ClickRow(page, TCSpiceOptionsSetup::kValueList, 3);
    EXPECT_EQ(Ctl(page).GetText(TCSpiceOptionsSetup::kValueName),
              s.SpiceOptions.Record.ValueOptions[3].Name) << "the clicked option shown";
    EXPECT_EQ(Ctl(page).ListRows(TCSpiceOptionsSetup::kValueList)[1][3], "Yes");
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_DOUBLE_EQ(run.A().SpiceOptions.ValueOptions[1].Value, 2e-6);
  EXPECT_EQ(run.A().SpiceOptions.ValueOptions[1].Include, 1);
  // Compared exactly: option 3 was shown as text when OK was pressed, and that must not alter its
  // number.
  EXPECT_EQ(run.A().SpiceOptions.ValueOptions[3].Value, untouched);
  EXPECT_EQ(run.A().SpiceOptions.SelectedValueOption, 3);
}

TEST(SpiceOptionsPage, TheNodesetSwitchIsStoredWithoutAFlagSelection) {
  ListPagesRun run;
  // With -1 no flag is selected, so the nodeset switch cannot depend on there being a flag to
  // store.
  run.A().SpiceOptions.SelectedFlagOption = -1;
  ASSERT_EQ(run.Run(10, [](TCSimulationSetup& s) {
    ClickControl(s.SpiceOptions, TCSpiceOptionsSetup::kNodeset);
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.A().SpiceOptions.NodesetFromTransient, 1);
}

// TEMP can be edited both in the options list and on the Temperature page. In the first case 27 is
// stored, 50 is typed on the options page, and visiting the other page leaves 50. In the second,
// 77 typed on the Temperature page replaces it. In the third, the text shown for 27.123456789 is
// shorter than the number, and that difference must not count as an edit that undoes the 50.
TEST(SpiceOptionsPage, TempTypedOnTheOptionsSurvivesUnlessTheTemperaturePageChangedIt) {
  struct Case { double stored; const char* temperaturePageText; double expected; const char* why; };
  const Case cases[] = {
      {27.0, nullptr, 50.0, "the Temperature page unchanged: the option typed stays"},
      {27.0, "77", 77.0, "the Temperature page changed: its value wins"},
      {27.123456789, nullptr, 50.0, "a value the edit shows rounded: a visit changes nothing"},
  };
  for (const Case& c : cases) {
    ListPagesRun run;
    run.A().SpiceOptions.ValueOptions[8].Value = c.stored;
    // Selecting TEMP beforehand makes the value edit belong to it, so "50" needs no click on a
    // row.
    run.A().SpiceOptions.SelectedValueOption = 8;
    ASSERT_EQ(run.Run(10, [&](TCSimulationSetup& s) {
      Ctl(s.SpiceOptions).SetText(TCSpiceOptionsSetup::kValue, "50");
      // Leaving the tab and coming back is the point of the test: the value has to pass from one
      // page to the other and back without loss.
      EXPECT_TRUE(s.SetActivePage(kTemperatureTabOfSheet));
      // A null text means the page is visited but nothing is typed.
      if (c.temperaturePageText != nullptr) {
        Ctl(s.Temperature).SetText(TCTemperatureSetup::kTemperature, c.temperaturePageText);
      }
      EXPECT_TRUE(s.SetActivePage(kOptionsTab));
      return true;
    }), TCSimulationSetup::kIdOk) << c.why;
    EXPECT_EQ(run.A().SpiceOptions.ValueOptions[8].Value, c.expected) << c.why;
  }
}

// ---- output select -------------------------------------------------------------

TEST(OutputSelectPage, TheSameNodeAddedTwiceIsListedTwiceAndDeletePastTheEndDoesNothing) {
  // Adding does not filter duplicates: "out" is added twice and gives two rows, with the device
  // output third.
  ListPagesRun run;
  run.A().SpiceNodes.Entries = NamedOutputs({"in", "out"});
  run.A().DeviceOutputs.Entries = NamedOutputs({"@r1[i]"});
  ASSERT_EQ(run.Run(11, [](TCSimulationSetup& s) {
    TCOutputSelectSetup& page = s.OutputSelect;
    ClickRow(page, TCOutputSelectSetup::kNodes, 1);
    EXPECT_EQ(page.Record.NodeListIndex, 1) << "stored at once";
    page.OnCommand(TCOutputSelectSetup::kAddSpiceNode);
    page.OnCommand(TCOutputSelectSetup::kAddSpiceNode);
    ClickRow(page, TCOutputSelectSetup::kDevices, 0);
    page.OnCommand(TCOutputSelectSetup::kAddDeviceNode);
    EXPECT_EQ(Items(Ctl(page), TCOutputSelectSetup::kSelected),
              (std::vector<std::string>{"out", "out", "@r1[i]"}));
    // Row 2 is the last of three. The first Delete leaves two rows while the position is still 2,
    // so the second Delete finds no row there and must not fall back to another one.
    ClickRow(page, TCOutputSelectSetup::kSelected, 2);
    page.OnCommand(TCOutputSelectSetup::kDelete);
    page.OnCommand(TCOutputSelectSetup::kDelete);
    EXPECT_EQ(Items(Ctl(page), TCOutputSelectSetup::kSelected),
              (std::vector<std::string>{"out", "out"}))
        << "the position past the end: the second Delete does nothing";
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.A().OutputSelect.Selected, (std::vector<std::string>{"out", "out"}));
}

TEST(OutputSelectPage, AddWithoutAPositionAndConverterValuesGoToTheSpareSlots) {
  ListPagesRun run;
  // With -1 there is no current node, so Add has nothing to take although the list holds "in".
  run.A().OutputSelect.NodeListIndex = -1;
  run.A().SpiceNodes.Entries = NamedOutputs({"in"});
  ASSERT_EQ(run.Run(11, [](TCSimulationSetup& s) {
    TCOutputSelectSetup& page = s.OutputSelect;
    page.OnCommand(TCOutputSelectSetup::kAddSpiceNode);
    EXPECT_TRUE(page.Record.Selected.empty());
    Ctl(page).SetText(TCOutputSelectSetup::kADCapacitance, "2p");
    Ctl(page).SetText(TCOutputSelectSetup::kADVoltage, "3.3V");
    return true;
  }), TCSimulationSetup::kIdOk);
  // The capacitance is kept as a number, "2p" being 2e-12. The slot is a float, hence the float
  // comparison.
  EXPECT_FLOAT_EQ(run.A().ReRun.Reserved.Values[34], 2e-12f);
  // The voltage is kept as typed, with its unit, and is not turned into a number.
  EXPECT_EQ(run.A().ReRun.Reserved.Texts[11], "3.3V");
}

// ---- schematic parameters ------------------------------------------------------

std::vector<std::string> ParameterNames(const TCParamDefs& page) {
  // Reads the page's own set rather than the setup record, so it also works after the sheet has
  // closed.
  std::vector<std::string> names;
  for (const TCNameValueData& item : page.ParameterSet.items) names.push_back(item.name);
  return names;
}

// Insert puts the new entry after the current one, except at the first entry, where it goes
// before. With a, b, c and current 1, "?" lands at index 2; with current 0 it lands at index 0. In
// both cases the new entry becomes current. Deleting the last of three makes entry 0 current, not
// the neighbour, and an empty list keeps 0 as its current position.
TEST(SchematicParametersPage, InsertAndDeleteFollowTheCurrentEntry) {
  struct Case { std::vector<std::string> before; int current; int button;
                std::vector<std::string> after; int currentAfter; const char* why; };
  const Case cases[] = {
      {{}, 0, TCParamDefs::kInsert, {"?"}, 0, "insert on an empty list"},
      {{"a", "b", "c"}, 1, TCParamDefs::kInsert, {"a", "b", "?", "c"}, 2, "after the second"},
      {{"a", "b", "c"}, 0, TCParamDefs::kInsert, {"?", "a", "b", "c"}, 0, "before the first"},
      {{"a", "b", "c"}, 2, TCParamDefs::kDelete, {"a", "b"}, 0, "the last deleted: the first current"},
      {{}, 0, TCParamDefs::kDelete, {}, 0, "nothing to delete"},
  };
  for (const Case& c : cases) {
    ListPagesRun run;
    for (const std::string& name : c.before) run.A().Parameters.items.emplace_back(name, 1.0);
    ASSERT_EQ(run.Run(12, [&](TCSimulationSetup& s) {
      TCParamDefs& page = s.ParamDefs;
      // An empty list has no row to click; the button is then pressed with the position the page
      // opened with.
      if (!c.before.empty()) ClickRow(page, TCParamDefs::kList, c.current);
      page.OnCommand(c.button);
      EXPECT_EQ(page.Current, c.currentAfter) << c.why;
      return true;
    }), TCSimulationSetup::kIdOk);
    EXPECT_EQ(ParameterNames(run.sheet.ParamDefs), c.after) << c.why;
    if (c.button == TCParamDefs::kInsert) {
      // After an insert the current position is that of the new entry, so it also finds the entry
      // in the stored record, where it must start as the number 1.
      const TCNameValueData& added = run.A().Parameters.items.at(static_cast<size_t>(c.currentAfter));
      EXPECT_EQ(added.value, 1.0) << c.why;
      EXPECT_FALSE(added.isText) << c.why;
    }
  }
}

// A typed value is stored when another row is clicked. The first click puts "{R1*2}" into Rtop as
// text because of its brace, and the second puts "4k7" into Rbot as 4.7 times 1000, or 4700. The
// list shows the text unchanged but the number in its engineering form.
TEST(SchematicParametersPage, BracesMakeATextEntryAndEngineeringValuesANumber) {
  ListPagesRun run;
  run.A().Parameters.items = {TCNameValueData("Rtop", 1.0), TCNameValueData("Rbot", 1.0)};
  ASSERT_EQ(run.Run(12, [](TCSimulationSetup& s) {
    TCParamDefs& page = s.ParamDefs;
    Ctl(page).SetText(TCParamDefs::kValue, "{R1*2}");
    ClickRow(page, TCParamDefs::kList, 1);
    Ctl(page).SetText(TCParamDefs::kValue, "4k7");
    // Needed before the rows are read: until this click "4k7" is only in the edit, and Rbot's row
    // still shows its old value.
    ClickRow(page, TCParamDefs::kList, 0);
    const std::vector<vel::PageControls::ListRow>& rows = Ctl(page).ListRows(TCParamDefs::kList);
    EXPECT_EQ(rows[0][1], "{R1*2}") << "shown as typed";
    EXPECT_EQ(rows[1][1], "4.7K") << "the engineering value";
    return true;
  }), TCSimulationSetup::kIdOk);
  const std::vector<TCNameValueData>& items = run.A().Parameters.items;
  EXPECT_TRUE(items[0].isText);
  EXPECT_EQ(items[0].textValue, "{R1*2}");
  EXPECT_FALSE(items[1].isText);
  EXPECT_DOUBLE_EQ(items[1].value, 4700.0);
}

// Each of the four characters that keep a value as text, wherever it
// stands; a value without them is a number.
TEST(SchematicParametersPage, EachTextCharacterMakesATextEntry) {
  // Each text holds one kind of marker only, so a failure points to its character. The last one
  // has its brace in the middle, which a check of the first character alone would miss.
  const std::string texts[] = {"[a b]", "\"lib\"", "'x+1'", "2*{R1}"};
  for (const std::string& text : texts) {
    ListPagesRun run;
    run.A().Parameters.items = {TCNameValueData("P", 1.0)};
    ASSERT_EQ(run.Run(12, [&](TCSimulationSetup& s) {
      Ctl(s.ParamDefs).SetText(TCParamDefs::kValue, text);
      return true;
    }), TCSimulationSetup::kIdOk) << text;
    const TCNameValueData& item = run.A().Parameters.items.at(0);
    EXPECT_TRUE(item.isText) << text;
    EXPECT_EQ(item.textValue, text);
    // Text entries must not be reported as unreadable numbers.
    EXPECT_TRUE(run.ui.messages.empty()) << text;
  }
}

// Two ways of storing are told apart. Leaving the value edit copies the text but keeps the entry's
// kind, so "10" is still text at that moment. The click on another row decides the kind again, and
// as "10" has none of the text characters the entry becomes the number 10.
TEST(SchematicParametersPage, LeavingTheValueKeepsTheKindAndAStoreChangesIt) {
  ListPagesRun run;
  TCNameValueData expression("Gain", 0.0);
  expression.isText = true;
  expression.textValue = "{A*B}";
  run.A().Parameters.items = {expression, TCNameValueData("Other", 2.0)};
  ASSERT_EQ(run.Run(12, [&](TCSimulationSetup& s) {
    TCParamDefs& page = s.ParamDefs;
    Ctl(page).SetText(TCParamDefs::kValue, "10");
    page.OnKillFocus(TCParamDefs::kValue);
    EXPECT_TRUE(page.ParameterSet.items[0].isText) << "the value edit left: still text";
    EXPECT_EQ(page.ParameterSet.items[0].textValue, "10");
    Ctl(page).SetText(TCParamDefs::kName, "Gain2");
    page.OnKillFocus(TCParamDefs::kName);
    // A new name reaches the list as soon as its edit is left, without a click on another row.
    EXPECT_EQ(Ctl(page).ListRows(TCParamDefs::kList)[0][0], "Gain2");
    ClickRow(page, TCParamDefs::kList, 1);
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_FALSE(run.A().Parameters.items[0].isText) << "the click's store made it a number";
  EXPECT_EQ(run.A().Parameters.items[0].value, 10.0);
  EXPECT_EQ(run.A().Parameters.items[0].name, "Gain2");
}

// The record starts without items and the library set of the same name holds Vs, so finding Vs in
// both the page and the record shows that the library copy was taken even though the user edited
// nothing.
TEST(SchematicParametersPage, TheLibraryCopyReplacesTheSetAtStart) {
  ListPagesRun run;
  run.A().Parameters.identity.name = "Params";
  TCSpiceParameters library;
  library.identity.name = "Params";
  library.items = {TCNameValueData("Vs", 5.0)};
  // Set before Run because the lookup happens as the page starts. It returns the address of the
  // local library, which therefore has to outlive the showing, or null when no set has that name.
  run.sheet.ParamDefs.FindLibraryParameters = [&](const TCSpiceParameters& set) {
    return set.identity.name == "Params" ? &library : nullptr;
  };
  ASSERT_EQ(run.Run(12, [](TCSimulationSetup&) { return true; }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(ParameterNames(run.sheet.ParamDefs), (std::vector<std::string>{"Vs"}));
  EXPECT_EQ(run.A().Parameters.items.at(0).value, 5.0);
}

// ---- the temperature dialog ----------------------------------------------------

class RecordedTemperature final : public TCOperatingTemperature {
 public:
  // Keeps the temperature in memory, so the test can read back what the dialog wrote.
  explicit RecordedTemperature(double value) : value_(value) {}
  double GetOperatingTemperature() override { return value_; }
  void SetOperatingTemperature(double value) override {
    value_ = value;
    ++sets;
  }
  double Value() const { return value_; }
  int sets = 0;

 private:
  double value_;
};

// Two presses of OK are tried in one showing. "hot" cannot be read, so PressOk returns false, a
// message is given and the dialog stays open; "77" is then accepted and reaches the document.
TEST(SetTemperatureDialog, ShowsTheDocumentsTemperatureAndOkSetsWhatWasTyped) {
  vel::testing::ScriptedUiServices ui;
  RecordedTemperature document(27.0);
  TCSetTemperatureDlg dialog;
  // The page reads the temperature it shows from this document and writes to it on OK, so it is
  // set before DoModal.
  dialog.Page().Document = &document;
  // The script is only queued here; it runs when DoModal shows the sheet.
  ui.QueueSheet([](vel::TCPropertySheet& sheet) {
    vel::InMemorySheetRun run(sheet);
    // If the sheet cannot open there are no controls to drive, and the Cancel makes the check of
    // DoModal's result fail.
    if (!run.Open()) return vel::kIdCancel;
    EXPECT_EQ(run.Controls(0).GetText(TCSetTemperaturePage::kTemperature), "27");
    run.Controls(0).SetText(TCSetTemperaturePage::kTemperature, "hot");
    EXPECT_FALSE(sheet.PressOk()) << "an unreadable value keeps the dialog open";
    run.Controls(0).SetText(TCSetTemperaturePage::kTemperature, "77");
    sheet.PressOk();
    // Returns what the sheet itself recorded, so a refused second OK would show up in DoModal's
    // result.
    return sheet.GetResult();
  });
  EXPECT_EQ(dialog.DoModal(), vel::kIdOk);
  EXPECT_EQ(document.Value(), 77.0);
  EXPECT_EQ(ui.messages.at(0).text, "Invalid value");
  EXPECT_EQ(ui.sheetCaptions, (std::vector<std::string>{"Set Temperature"}));
}

}  // namespace
