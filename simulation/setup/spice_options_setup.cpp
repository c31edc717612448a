/*
 * Edits the page's own copy of the option record through two lists and the fields beneath them.
 * The selected indices live in Record and name the options that the fields belong to. A click
 * therefore first stores the fields into the old selection, then moves the index, then shows the
 * new option. Controls and record never exchange data directly: the private members stand between
 * them, filled by ShowSelection or by the data exchange.
 */
#include "simulation/setup/spice_options_setup.h"

#include "foundation/spice_value.h"

namespace {

// Both lists share these columns, and RowOf has to build its cells in the same order.
constexpr vel::FormColumn kOptionColumns[] = {
    {"Description", "Description", 3.8},
    {"Spice Name", "Spice Name", 1.3},
    {"Value", "Value", 2.0},
    {"Include", "Value", 2.0},
};

using K = vel::FormRowKind;
using OptionsPage = TCSpiceOptionsSetup;

const vel::PageFormTable kSpiceOptionsForm = TCSetupPage::MakeForm(
    10,
    {{"Numeric options",
      {{.kind = K::kList, .id = OptionsPage::kValueList, .columns = kOptionColumns},
       {K::kField, "Description:", OptionsPage::kValueDescription},
       {K::kField, "Name:", OptionsPage::kValueName},
       {K::kField, "Value:", OptionsPage::kValue},
       {K::kCheck, "Include", OptionsPage::kValueInclude}}},
     {"Flag and text options",
      {{.kind = K::kList, .id = OptionsPage::kFlagList, .columns = kOptionColumns},
       {K::kField, "Description:", OptionsPage::kFlagDescription},
       {K::kField, "Name:", OptionsPage::kFlagName},
       {K::kField, "Value:", OptionsPage::kFlagValue},
       {K::kCheck, "Include", OptionsPage::kFlagInclude}}},
     {nullptr,
      {{K::kCheck, "Use transient run data to nodeset op point to obtain convergence", OptionsPage::kNodeset}}}});

// The caller supplies the value as text because numeric options format a number while flag options
// already hold a string. Any non-zero Include reads as Yes.
std::vector<std::string> RowOf(const TCSpiceOptionsData& option, std::string value) {
  return {option.Description, option.Name, std::move(value), option.Include != 0 ? "Yes" : "No"};
}

}  // namespace

const vel::PageFormTable& TCSpiceOptionsSetup::FormTable() const { return kSpiceOptionsForm; }

// The columns are set up before any rows. ShowSelection comes last because it completes the rows
// and moves the selected options into the fields.
bool TCSpiceOptionsSetup::OnInitDialog() {
  UpdateData(false);
  for (int id : {kValueDescription, kValueName, kFlagDescription, kFlagName}) Ctl().SetReadOnly(id, true);
  Ctl().SetListColumns(kValueList, vel::ColumnTitles(kOptionColumns));
  Ctl().SetListColumns(kFlagList, vel::ColumnTitles(kOptionColumns));
  FillLists();
  ShowSelection();
  return true;
}

// Gives each row only its description; ShowSelection then supplies rows with all four cells.
void TCSpiceOptionsSetup::FillLists() {
  std::vector<vel::PageControls::ListRow> rows;
  rows.reserve(Record.ValueOptions.size());
  for (const TCSpiceOptionsData& option : Record.ValueOptions) rows.push_back({option.Description});
  Ctl().SetListRows(kValueList, rows);
  rows.clear();
  for (const TCSpiceOptionsData& option : Record.FlagOptions) rows.push_back({option.Description});
  Ctl().SetListRows(kFlagList, rows);
}

// Refreshes both lists and both sets of fields from Record. When an index points at no option, the
// matching members keep their previous contents and the list shows no selection.
void TCSpiceOptionsSetup::ShowSelection() {
  if (IsListIndex(Record.ValueOptions, Record.SelectedValueOption)) {
    const TCSpiceOptionsData& option =
        Record.ValueOptions[static_cast<size_t>(Record.SelectedValueOption)];
    value_ = option.Value;
    valueName_ = option.Name;
    valueDescription_ = option.Description;
    valueInclude_ = option.Include != 0 ? 1 : 0;
  }
  std::vector<vel::PageControls::ListRow> valueRows;
  valueRows.reserve(Record.ValueOptions.size());
  for (const TCSpiceOptionsData& option : Record.ValueOptions) {
    valueRows.push_back(RowOf(option, FormatSpiceValue(option.Value)));
  }
  ShowRows(kValueList, valueRows);
  if (IsListIndex(Record.FlagOptions, Record.SelectedFlagOption)) {
    const TCSpiceOptionsData& option =
        Record.FlagOptions[static_cast<size_t>(Record.SelectedFlagOption)];
    flagValue_ = option.ValueText;
    flagName_ = option.Name;
    flagDescription_ = option.Description;
    flagInclude_ = option.Include != 0 ? 1 : 0;
  }
  // The nodeset switch belongs to no option: it shows whatever the lower
  // list's selection is.
  nodeset_ = Record.NodesetFromTransient != 0 ? 1 : 0;
  std::vector<vel::PageControls::ListRow> flagRows;
  flagRows.reserve(Record.FlagOptions.size());
  for (const TCSpiceOptionsData& option : Record.FlagOptions) flagRows.push_back(RowOf(option, option.ValueText));
  ShowRows(kFlagList, flagRows);
  // Has to follow both blocks above, as it sends the members they set to the controls.
  UpdateData(false);
  // An index outside the options is passed as -1, which means no selected row.
  Ctl().SetListSelection(kValueList, IsListIndex(Record.ValueOptions, Record.SelectedValueOption)
                                         ? Record.SelectedValueOption : -1);
  Ctl().SetListSelection(kFlagList, IsListIndex(Record.FlagOptions, Record.SelectedFlagOption)
                                        ? Record.SelectedFlagOption : -1);
}

void TCSpiceOptionsSetup::DoDataExchange(vel::DataExchange& dx) {
  DDX_Text(dx, kValueDescription, valueDescription_);
  DDX_Text(dx, kValueName, valueName_);
  DDX_SpiceValue(dx, kValue, value_);
  DDX_Check(dx, kValueInclude, valueInclude_);
  DDX_Text(dx, kFlagDescription, flagDescription_);
  DDX_Text(dx, kFlagName, flagName_);
  DDX_Text(dx, kFlagValue, flagValue_);
  DDX_Check(dx, kFlagInclude, flagInclude_);
  DDX_Check(dx, kNodeset, nodeset_);
}

// Writes to the options that Record's indices name, so it must run before either index moves. Both
// lists' fields are stored, whichever list was clicked. If a control cannot be read, it returns
// before touching Record.
bool TCSpiceOptionsSetup::StoreEdits() {
  if (!UpdateData(true)) return false;
  if (IsListIndex(Record.ValueOptions, Record.SelectedValueOption)) {
    TCSpiceOptionsData& option = Record.ValueOptions[static_cast<size_t>(Record.SelectedValueOption)];
    option.Value = value_;
    option.Name = valueName_;
    option.Description = valueDescription_;
    option.Include = valueInclude_ != 0 ? 1 : 0;
  }
  if (IsListIndex(Record.FlagOptions, Record.SelectedFlagOption)) {
    TCSpiceOptionsData& option = Record.FlagOptions[static_cast<size_t>(Record.SelectedFlagOption)];
    option.ValueText = flagValue_;
    option.Name = flagName_;
    option.Description = flagDescription_;
    option.Include = flagInclude_ != 0 ? 1 : 0;
  }
  Record.NodesetFromTransient = nodeset_ != 0 ? 1 : 0;
  return true;
}

// `selected` refers to an index inside Record and still names the old option when this starts,
// while the list control already stands on the clicked row. With option 2 selected and row 5
// clicked, the fields go into option 2, then the index becomes 5 and option 5 is shown.
void TCSpiceOptionsSetup::OnClickList(int listId, int32_t& selected) {
  const int clicked = Ctl().GetListSelection(listId);
  if (!StoreEdits()) {
    // The value stays to be corrected on the option it was typed for.
    Ctl().SetListSelection(listId, selected);
    return;
  }
  // A click on no row still keeps the edits stored above; only the selection stays where it was.
  if (clicked < 0 || static_cast<size_t>(clicked) >= Ctl().GetListRowCount(listId)) return;
  selected = clicked;
  ShowSelection();
}

void TCSpiceOptionsSetup::OnClickValueList() { OnClickList(kValueList, Record.SelectedValueOption); }

void TCSpiceOptionsSetup::OnClickFlagList() { OnClickList(kFlagList, Record.SelectedFlagOption); }

void TCSpiceOptionsSetup::OnCommand(int id) {
  if (id == kValueList) OnClickValueList();
  if (id == kFlagList) OnClickFlagList();
}
