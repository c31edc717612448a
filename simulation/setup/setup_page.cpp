#include "simulation/setup/setup_page.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/spice_value.h"
#include "platform/ui_services.h"

namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::vector<std::string> ColumnTitles(std::span<const TCListColumn> columns) {
  std::vector<std::string> titles;
  for (const TCListColumn& column : columns) titles.emplace_back(column.Caption);
  return titles;
}

const std::vector<TCOutput>& EntriesOf(const TCSpiceNodeList* list) {
  static const std::vector<TCOutput> kNoEntries;
  return list != nullptr ? list->Entries : kNoEntries;
}

std::vector<std::string> NamesOf(const TCSpiceNodeList* list) {
  std::vector<std::string> names;
  names.reserve(EntriesOf(list).size());
  for (const TCOutput& entry : EntriesOf(list)) names.push_back(entry.Name);
  return names;
}

std::string FormatPlainNumber(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool ParsePlainNumber(std::string_view text, double& value) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double parsed = 0.0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
      !std::isfinite(parsed)) {
    return false;
  }
  value = parsed;
  return true;
}

void TCSetupPage::ShowRows(int id, const std::vector<vel::PageControls::ListRow>& rows) {
  vel::PageControls& controls = Ctl();
  if (controls.GetListRowCount(id) != rows.size()) {
    controls.SetListRows(id, rows);
    return;
  }
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t column = 0; column < rows[row].size(); ++column) {
      if (controls.GetListCell(id, row, column) != rows[row][column]) {
        controls.SetListCell(id, row, column, rows[row][column]);
      }
    }
  }
}

bool TCSetupPage::OnSetActive() {
  if (lastActive_ != nullptr) *lastActive_ = index_;
  return TCPropertyPage::OnSetActive();
}

bool TCSetupPage::OnKillActive() {
  if (!UpdateData(true)) return false;
  StoreValues();
  return true;
}

void TCSetupPage::DoDataExchange(vel::DataExchange& dx) {
  failedId_ = 0;
  if (!ExchangeValues(dx.IsSaving())) dx.Fail(failedId_);
}

void TCSetupPage::Refuse(int id) {
  failedId_ = id;
  Ctl().SetFocus(id);
}

bool TCSetupPage::ExchangeValue(bool save, int id, double& value) {
  std::string text = save ? TextOf(id) : std::string();
  if (!DDX_SpiceValue(save, text, value)) {
    Refuse(id);
    return false;
  }
  if (!save) Ctl().SetText(id, text);
  return true;
}

void TCSetupPage::ExchangeText(bool save, int id, std::string& value) {
  if (save) {
    value = TextOf(id);
  } else {
    Ctl().SetText(id, value);
  }
}

void TCSetupPage::ExchangeCheck(bool save, int id, int32_t& value) {
  if (save) {
    value = Ctl().GetCheck(id) ? 1 : 0;
  } else {
    Ctl().SetCheck(id, value != 0);
  }
}

void TCSetupPage::CheckRadio(std::initializer_list<int> ids, int32_t index) {
  int32_t position = 0;
  for (int id : ids) Ctl().SetCheck(id, position++ == index);
}

void TCSetupPage::ExchangeRadio(bool save, std::initializer_list<int> ids, int32_t& value) {
  if (!save) {
    CheckRadio(ids, value);
    return;
  }
  int32_t position = 0;
  for (int id : ids) {
    if (Ctl().GetCheck(id)) {
      value = position;
      return;
    }
    ++position;
  }
}

bool TCSetupPage::ExchangeNumber(bool save, int id, double& value) {
  if (!save) {
    Ctl().SetText(id, FormatPlainNumber(value));
    return true;
  }
  if (ParsePlainNumber(TextOf(id), value)) return true;
  Refuse(id);
  vel::Ui().ShowMessage("Please enter a number.", vel::MessageButtons::Ok, vel::MessageIcon::Warning);
  return false;
}

bool TCSetupPage::ExchangeUnsigned(bool save, int id, uint32_t& value) {
  if (!save) {
    Ctl().SetText(id, std::to_string(value));
    return true;
  }
  const std::string typed = TextOf(id);
  std::string_view text = TrimBlanks(typed);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  uint32_t parsed = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    Refuse(id);
    vel::Ui().ShowMessage("Please enter a whole number from 0 to 4294967295.", vel::MessageButtons::Ok,
                          vel::MessageIcon::Warning);
    return false;
  }
  value = parsed;
  return true;
}

void TCSetupPage::ExchangeListIndex(bool save, int id, int32_t& value) {
  if (save) {
    // A list box cannot be cleared by the user: nothing selected means the
    // stored position named no entry, and it stays as it was.
    const int selection = Ctl().GetListSelection(id);
    if (selection >= 0) value = selection;
    return;
  }
  Ctl().SetListSelection(id, value >= 0 && size_t(value) < Ctl().GetListRowCount(id) ? value : -1);
}

void TCSetupPage::FillList(int id, const std::vector<std::string>& names) {
  std::vector<vel::PageControls::ListRow> rows;
  rows.reserve(names.size());
  for (const std::string& name : names) rows.push_back({name});
  // The shown text of an editable combo stays: the stored name is kept
  // even when the new list does not offer it.
  const std::string shown = TextOf(id);
  Ctl().SetListRows(id, rows);
  Ctl().SetListSelection(id, -1);
  Ctl().SetText(id, shown);
}

std::string TCSetupPage::EntryText(int id, int row) const {
  return row < 0 ? std::string() : Ctl().GetListCell(id, size_t(row), 0);
}

int TCSetupPage::ComboSelection(int id) const {
  const int selection = Ctl().GetListSelection(id);
  return selection >= 0 && EqualNoCase(EntryText(id, selection), TextOf(id)) ? selection : -1;
}

int TCSetupPage::SelectExact(int id, std::string_view text) {
  const size_t count = Ctl().GetListRowCount(id);
  for (size_t row = 0; row < count; ++row) {
    std::string entry = Ctl().GetListCell(id, row, 0);
    if (EqualNoCase(entry, text)) {
      Ctl().SetListSelection(id, int(row));
      Ctl().SetText(id, entry);
      return int(row);
    }
  }
  const std::string shown = TextOf(id);
  Ctl().SetListSelection(id, -1);
  Ctl().SetText(id, shown);
  return -1;
}
