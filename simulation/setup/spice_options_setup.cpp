#include "simulation/setup/spice_options_setup.h"

#include "foundation/spice_value.h"

namespace {

constexpr TCControlRow kSpiceOptionsRows[] = {
    {TCSpiceOptionsSetup::kValueList, TCControlKind::kListView, "Numeric options"},
    {TCSpiceOptionsSetup::kValueDescription, TCControlKind::kEdit, "Description:"},
    {TCSpiceOptionsSetup::kValueName, TCControlKind::kEdit, "Name:"},
    {TCSpiceOptionsSetup::kValue, TCControlKind::kEdit, "Value:"},
    {TCSpiceOptionsSetup::kValueInclude, TCControlKind::kCheck, "Include"},
    {TCSpiceOptionsSetup::kFlagList, TCControlKind::kListView, "Flag and text options"},
    {TCSpiceOptionsSetup::kFlagDescription, TCControlKind::kEdit, "Description:"},
    {TCSpiceOptionsSetup::kFlagName, TCControlKind::kEdit, "Name:"},
    {TCSpiceOptionsSetup::kFlagValue, TCControlKind::kEdit, "Value:"},
    {TCSpiceOptionsSetup::kFlagInclude, TCControlKind::kCheck, "Include"},
    {TCSpiceOptionsSetup::kNodeset, TCControlKind::kCheck,
     "Use transient run data to nodeset op point to obtain convergence"},
};

const std::vector<TCListColumn> kOptionColumns = {
    {"Description", "Description", 3.8},
    {"Spice Name", "Spice Name", 1.3},
    {"Value", "Value", 2.0},
    {"Include", "Value", 2.0},
};

std::vector<std::string> RowOf(const TCSpiceOptionsData& option, std::string value) {
  return {option.Description, option.Name, std::move(value), option.Include != 0 ? "Yes" : "No"};
}

}  // namespace

std::span<const TCControlRow> TCSpiceOptionsSetup::ControlTable() const {
  return kSpiceOptionsRows;
}

void TCSpiceOptionsSetup::OnInitDialog() {
  UpdateData(false);
  TCSetupControls& c = Controls();
  for (int id : {kValueDescription, kValueName, kFlagDescription, kFlagName}) c[id].ReadOnly = true;
  c[kValueList].Columns = kOptionColumns;
  c[kFlagList].Columns = kOptionColumns;
  FillLists();
  ShowSelection();
}

void TCSpiceOptionsSetup::FillLists() {
  TCSetupControls& c = Controls();
  c[kValueList].Rows.clear();
  c[kFlagList].Rows.clear();
  for (const TCSpiceOptionsData& option : Record.ValueOptions) {
    c[kValueList].Rows.push_back({option.Description});
  }
  for (const TCSpiceOptionsData& option : Record.FlagOptions) {
    c[kFlagList].Rows.push_back({option.Description});
  }
}

void TCSpiceOptionsSetup::ShowSelection() {
  TCSetupControls& c = Controls();
  if (IsListIndex(Record.ValueOptions, Record.SelectedValueOption)) {
    const TCSpiceOptionsData& option =
        Record.ValueOptions[static_cast<size_t>(Record.SelectedValueOption)];
    value_ = option.Value;
    valueName_ = option.Name;
    valueDescription_ = option.Description;
    valueInclude_ = option.Include != 0 ? 1 : 0;
  }
  std::vector<std::vector<std::string>>& valueRows = c[kValueList].Rows;
  valueRows.resize(Record.ValueOptions.size());
  for (size_t i = 0; i < Record.ValueOptions.size(); ++i) {
    const TCSpiceOptionsData& option = Record.ValueOptions[i];
    valueRows[i] = RowOf(option, FormatSpiceValue(option.Value));
  }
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
  std::vector<std::vector<std::string>>& flagRows = c[kFlagList].Rows;
  flagRows.resize(Record.FlagOptions.size());
  for (size_t i = 0; i < Record.FlagOptions.size(); ++i) {
    const TCSpiceOptionsData& option = Record.FlagOptions[i];
    flagRows[i] = RowOf(option, option.ValueText);
  }
  UpdateData(false);
  c[kValueList].Selection =
      IsListIndex(Record.ValueOptions, Record.SelectedValueOption) ? Record.SelectedValueOption : -1;
  c[kFlagList].Selection =
      IsListIndex(Record.FlagOptions, Record.SelectedFlagOption) ? Record.SelectedFlagOption : -1;
}

bool TCSpiceOptionsSetup::DoDataExchange(bool save) {
  ExchangeText(save, kValueDescription, valueDescription_);
  ExchangeText(save, kValueName, valueName_);
  if (!ExchangeValue(save, kValue, value_)) return false;
  ExchangeCheck(save, kValueInclude, valueInclude_);
  ExchangeText(save, kFlagDescription, flagDescription_);
  ExchangeText(save, kFlagName, flagName_);
  ExchangeText(save, kFlagValue, flagValue_);
  ExchangeCheck(save, kFlagInclude, flagInclude_);
  ExchangeCheck(save, kNodeset, nodeset_);
  return true;
}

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

void TCSpiceOptionsSetup::OnClickList(int listId, int32_t& selected) {
  TCControlState& list = Controls()[listId];
  const int clicked = list.Selection;
  if (!StoreEdits()) {
    // The value stays to be corrected on the option it was typed for.
    list.Selection = selected;
    return;
  }
  if (clicked < 0 || static_cast<size_t>(clicked) >= list.Rows.size()) return;
  selected = clicked;
  ShowSelection();
}

void TCSpiceOptionsSetup::OnClickValueList() { OnClickList(kValueList, Record.SelectedValueOption); }

void TCSpiceOptionsSetup::OnClickFlagList() { OnClickList(kFlagList, Record.SelectedFlagOption); }

void TCSpiceOptionsSetup::OnCommand(int id) {
  if (id == kValueList) OnClickValueList();
  if (id == kFlagList) OnClickFlagList();
}
