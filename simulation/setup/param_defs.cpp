/*
 * Edits a set of named parameters one entry at a time. ParameterSet holds the data, and Current
 * tells which entry the name and value fields stand for. Edits reach the set when a field loses
 * focus, when a list row is clicked or when the page is left; the last two go through
 * StoreCurrent, which stops the move while a number cannot be read. ShowEntries is the way back,
 * from the set to the rows, the selection and the fields.
 */
#include "simulation/setup/param_defs.h"

#include "foundation/spice_value.h"

namespace {

constexpr vel::FormColumn kParameterColumns[] = {
    {"Parameter Name", "Model Parameter", 1.5},
    {"Parameter Value", "Model Parameter", 1.5},
};

using K = vel::FormRowKind;

const vel::PageFormTable kParamDefsForm = TCSetupPage::MakeForm(
    12,
    {{"Parameters",
      {{.kind = K::kList, .id = TCParamDefs::kList, .columns = kParameterColumns},
       {K::kField, "Parameter:", TCParamDefs::kName},
       {K::kField, "Value:", TCParamDefs::kValue},
       {K::kButton, "&Insert", TCParamDefs::kInsert},
       {K::kButton, "&Delete", TCParamDefs::kDelete}}}});

// A value holding any of these stays text (an expression, a quoted or
// bracketed word) for the engine to read.
bool IsTextValue(const std::string& text) {
  // One such character anywhere is enough: "{2*w}" stays text, while "10k" goes on to the number
  // reader.
  return text.find_first_of("[\"'{") != std::string::npos;
}

std::string ValueTextOf(const TCNameValueData& item) {
  return item.isText ? item.textValue : FormatSpiceValue(item.value);
}

// The engineering value of `text`; "Invalid value" and false when it has none.
bool ReadNumber(std::string text, double& value) { return DDX_SpiceValue(true, text, value); }


}  // namespace

const vel::PageFormTable& TCParamDefs::FormTable() const { return kParamDefsForm; }

// The sign is tested first, because -1 cast to size_t would become a huge number. With an empty
// set there is no current entry, whatever Current holds.
bool TCParamDefs::HasCurrent() const {
  return Current >= 0 && static_cast<size_t>(Current) < ParameterSet.items.size();
}

bool TCParamDefs::OnInitDialog() {
  // Calling an empty std::function throws, hence the test. A null result leaves the page's own set
  // in use.
  if (FindLibraryParameters) {
    if (const TCSpiceParameters* library = FindLibraryParameters(ParameterSet)) {
      ParameterSet.Copy(*library);
    }
  }
  UpdateData(false);
  Ctl().SetListColumns(kList, vel::ColumnTitles(kParameterColumns));
  FillList();
  ShowEntries();
  return true;
}

void TCParamDefs::DoDataExchange(vel::DataExchange& dx) {
  DDX_Text(dx, kName, NameText);
  DDX_Text(dx, kValue, ValueText);
}

void TCParamDefs::FillList() {
  std::vector<vel::PageControls::ListRow> rows;
  rows.reserve(ParameterSet.items.size());
  for (const TCNameValueData& item : ParameterSet.items) rows.push_back({item.name});
  Ctl().SetListRows(kList, rows);
}

void TCParamDefs::ShowEntries() {
  const std::vector<TCNameValueData>& items = ParameterSet.items;
  std::vector<vel::PageControls::ListRow> rows;
  rows.reserve(items.size());
  for (const TCNameValueData& item : items) rows.push_back({item.name, ValueTextOf(item)});
  ShowRows(kList, rows);
  // A refusal belongs to the value typed for the entry shown before.
  refusedValue_.clear();
  if (!items.empty()) {
    // Only a position outside the set is moved, and it goes to the first entry, not to the nearest
    // one.
    if (Current < 0 || static_cast<size_t>(Current) >= items.size()) Current = 0;
    NameText = items[static_cast<size_t>(Current)].name;
    ValueText = ValueTextOf(items[static_cast<size_t>(Current)]);
  }
  Ctl().SetListSelection(kList, HasCurrent() ? Current : -1);
  UpdateData(false);
}

// The name is written only once the value has been accepted, so a refusal leaves the entry wholly
// unchanged. Without a current entry the answer is true, as there is nothing that could hold the
// user back.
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
  if (!ReadValue(value)) return false;
  item.name = NameText;
  item.isText = false;
  item.textValue.clear();
  item.value = value;
  return true;
}

// Typing "abc" brings a message the first time; a second try with the same text only moves the
// focus back. An empty refusedValue_ means no refusal, so an empty field is handed to ReadNumber
// each time.
bool TCParamDefs::ReadValue(double& value) {
  if (!refusedValue_.empty() && ValueText == refusedValue_) {
    Ctl().SetFocus(kValue);
    return false;
  }
  if (!ReadNumber(ValueText, value)) {
    refusedValue_ = ValueText;
    Ctl().SetFocus(kValue);
    return false;
  }
  refusedValue_.clear();
  return true;
}

void TCParamDefs::OnClickList() {
  // The clicked row is noted first, since a refused store puts the selection back on the old
  // entry. A click that selects no row still stores the edits but keeps Current.
  const int clicked = Ctl().GetListSelection(kList);
  if (!StoreCurrent()) {
    Ctl().SetListSelection(kList, HasCurrent() ? Current : -1);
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
    if (!ReadValue(value)) return;
    item.value = value;
  }
  // The cell shows the text as typed; the next ShowEntries writes a number in the form
  // FormatSpiceValue gives it.
  Ctl().SetListCell(kList, size_t(Current), 1, ValueText);
}

void TCParamDefs::OnNameLeft() {
  UpdateData(true);
  if (!HasCurrent()) return;
  ParameterSet.items[static_cast<size_t>(Current)].name = NameText;
  Ctl().SetListCell(kList, size_t(Current), 0, NameText);
  UpdateData(false);
}

void TCParamDefs::OnInsert() {
  std::vector<TCNameValueData>& items = ParameterSet.items;
  // With Current at 2 the new entry goes to position 3, right behind it; with Current at 0 or
  // below it goes to the front. The cap below keeps the insert iterator within the vector.
  size_t position = Current > 0 ? static_cast<size_t>(Current) + 1 : 0;
  if (position > items.size()) position = items.size();
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(position), TCNameValueData("?", 1.0));
  Current = static_cast<int>(position);
  ShowEntries();
}

void TCParamDefs::OnDelete() {
  if (ParameterSet.items.empty() || !HasCurrent()) return;
  // Current is left alone, so the following entry takes its place; if the last one was deleted,
  // ShowEntries goes back to entry 0.
  ParameterSet.items.erase(ParameterSet.items.begin() + Current);
  ShowEntries();
}

bool TCParamDefs::OnSetActive() {
  TCSetupPage::OnSetActive();
  ShowEntries();
  return true;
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
