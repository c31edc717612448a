#include "simulation/setup/param_defs.h"

#include "foundation/spice_value.h"

namespace {

constexpr TCControlRow kParamDefsRows[] = {
    {TCParamDefs::kList, TCControlKind::kListView, "Parameters"},
    {TCParamDefs::kName, TCControlKind::kEdit, "Parameter:"},
    {TCParamDefs::kValue, TCControlKind::kEdit, "Value:"},
    {TCParamDefs::kInsert, TCControlKind::kButton, "&Insert"},
    {TCParamDefs::kDelete, TCControlKind::kButton, "&Delete"},
};

// A value holding any of these stays text (an expression, a quoted or
// bracketed word) for the engine to read.
bool IsTextValue(const std::string& text) {
  return text.find_first_of("[\"'{") != std::string::npos;
}

std::string ValueTextOf(const TCNameValueData& item) {
  return item.isText ? item.textValue : FormatSpiceValue(item.value);
}

// The engineering value of `text`; "Invalid value" and false when it has none.
bool ReadNumber(std::string text, double& value) { return DDX_SpiceValue(true, text, value); }

// One cell of the list; a row the list does not have yet is left alone.
void SetCell(TCControlState& list, int row, size_t column, const std::string& text) {
  if (row < 0 || static_cast<size_t>(row) >= list.Rows.size()) return;
  std::vector<std::string>& cells = list.Rows[static_cast<size_t>(row)];
  if (cells.size() <= column) cells.resize(column + 1);
  cells[column] = text;
}

}  // namespace

std::span<const TCControlRow> TCParamDefs::ControlTable() const { return kParamDefsRows; }

bool TCParamDefs::HasCurrent() const {
  return Current >= 0 && static_cast<size_t>(Current) < ParameterSet.items.size();
}

void TCParamDefs::OnInitDialog() {
  if (FindLibraryParameters) {
    if (const TCSpiceParameters* library = FindLibraryParameters(ParameterSet)) {
      ParameterSet.Copy(*library);
    }
  }
  UpdateData(false);
  Controls()[kList].Columns = {{"Parameter Name", "Model Parameter", 1.5},
                               {"Parameter Value", "Model Parameter", 1.5}};
  FillList();
  ShowEntries();
}

bool TCParamDefs::DoDataExchange(bool save) {
  ExchangeText(save, kName, NameText);
  ExchangeText(save, kValue, ValueText);
  return true;
}

void TCParamDefs::FillList() {
  // The rows' own strings are reused: long lists refill without
  // allocating every cell again.
  std::vector<std::vector<std::string>>& rows = Controls()[kList].Rows;
  const std::vector<TCNameValueData>& items = ParameterSet.items;
  rows.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    rows[i].resize(1);
    rows[i][0] = items[i].name;
  }
}

void TCParamDefs::ShowEntries() {
  TCControlState& list = Controls()[kList];
  const std::vector<TCNameValueData>& items = ParameterSet.items;
  list.Rows.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    std::vector<std::string>& row = list.Rows[i];
    row.resize(2);
    row[0] = items[i].name;
    row[1] = ValueTextOf(items[i]);
  }
  if (!items.empty()) {
    if (Current < 0 || static_cast<size_t>(Current) >= items.size()) Current = 0;
    NameText = items[static_cast<size_t>(Current)].name;
    ValueText = ValueTextOf(items[static_cast<size_t>(Current)]);
  }
  list.Selection = HasCurrent() ? Current : -1;
  UpdateData(false);
}

bool TCParamDefs::StoreCurrent() {
  UpdateData(true);
  if (!HasCurrent()) return true;
  TCNameValueData& item = ParameterSet.items[static_cast<size_t>(Current)];
  if (IsTextValue(ValueText)) {
    item.name = NameText;
    item.isText = true;
    item.textValue = ValueText;
    return true;
  }
  double value = 0.0;
  if (!ReadNumber(ValueText, value)) {
    Controls().FocusId = kValue;
    return false;
  }
  item.name = NameText;
  item.isText = false;
  item.textValue.clear();
  item.value = value;
  return true;
}

void TCParamDefs::OnClickList() {
  const int clicked = Controls()[kList].Selection;
  if (!StoreCurrent()) {
    Controls()[kList].Selection = HasCurrent() ? Current : -1;
    return;
  }
  if (clicked >= 0) Current = clicked;
  ShowEntries();
}

void TCParamDefs::OnValueLeft() {
  UpdateData(true);
  if (!HasCurrent()) return;
  TCNameValueData& item = ParameterSet.items[static_cast<size_t>(Current)];
  // The entry keeps its kind here; only a store turns it into the other.
  if (item.isText) {
    item.textValue = ValueText;
  } else {
    double value = 0.0;
    if (!ReadNumber(ValueText, value)) {
      Controls().FocusId = kValue;
      return;
    }
    item.value = value;
  }
  SetCell(Controls()[kList], Current, 1, ValueText);
}

void TCParamDefs::OnNameLeft() {
  UpdateData(true);
  if (!HasCurrent()) return;
  ParameterSet.items[static_cast<size_t>(Current)].name = NameText;
  SetCell(Controls()[kList], Current, 0, NameText);
  UpdateData(false);
}

void TCParamDefs::OnInsert() {
  std::vector<TCNameValueData>& items = ParameterSet.items;
  size_t position = Current > 0 ? static_cast<size_t>(Current) + 1 : 0;
  if (position > items.size()) position = items.size();
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(position), TCNameValueData("?", 1.0));
  Current = static_cast<int>(position);
  FillList();
  ShowEntries();
}

void TCParamDefs::OnDelete() {
  if (ParameterSet.items.empty() || !HasCurrent()) return;
  ParameterSet.items.erase(ParameterSet.items.begin() + Current);
  FillList();
  ShowEntries();
}

void TCParamDefs::OnSetActive(int32_t& lastActive) {
  TCSetupPage::OnSetActive(lastActive);
  ShowEntries();
}

bool TCParamDefs::OnKillActive() { return StoreCurrent(); }

void TCParamDefs::OnCommand(int id) {
  switch (id) {
    case kList: OnClickList(); break;
    case kInsert: OnInsert(); break;
    case kDelete: OnDelete(); break;
    default: break;
  }
}

void TCParamDefs::OnKillFocus(int id) {
  if (id == kValue) OnValueLeft();
  if (id == kName) OnNameLeft();
}
