/*
 * Holds what the setup pages share: building a form, filling lists, matching entries by name and
 * storing values when a page is left. Names are compared without regard to case, and the first
 * match wins. FillList ends with nothing selected, so a page calls SelectExact afterwards to bring
 * its stored choice back.
 */
#include "simulation/setup/setup_page.h"

#include <algorithm>
#include <cctype>

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

vel::PageFormTable TCSetupPage::MakeForm(int32_t index, std::vector<vel::FormGroup> groups) {
  return {TemplateIdOf(index), std::move(groups), true};
}

const std::vector<TCOutput>& EntriesOf(const TCSpiceNodeList* list) {
  // Static, so the reference returned for a null list stays valid after the call and callers need
  // no null test.
  static const std::vector<TCOutput> kNoEntries;
  return list != nullptr ? list->Entries : kNoEntries;
}

std::vector<std::string> NamesOf(const TCSpiceNodeList* list) {
  std::vector<std::string> names;
  names.reserve(EntriesOf(list).size());
  for (const TCOutput& entry : EntriesOf(list)) names.push_back(entry.Name);
  return names;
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
  // The slot is optional; when one is set, it holds the index of the page shown last.
  if (lastActive_ != nullptr) *lastActive_ = index_;
  return TCPropertyPage::OnSetActive();
}

bool TCSetupPage::OnKillActive() {
  if (!UpdateData(true)) return false;
  StoreValues();
  return true;
}

void TCSetupPage::FillList(int id, const std::vector<std::string>& names) {
  std::vector<vel::PageControls::ListRow> rows;
  rows.reserve(names.size());
  for (const std::string& name : names) rows.push_back({name});
  // The shown text of an editable combo stays: the stored name is kept
  // even when the new list does not offer it.
  const std::string shown = TextOf(id);
  Ctl().SetListRows(id, rows);
  // The selection is cleared before the text is put back, so the saved text is the last thing
  // written.
  Ctl().SetListSelection(id, -1);
  Ctl().SetText(id, shown);
}

std::string TCSetupPage::EntryText(int id, int row) const {
  // The test comes before the cast, which would turn a row of -1, meaning no selection, into a
  // huge index.
  return row < 0 ? std::string() : Ctl().GetListCell(id, size_t(row), 0);
}

int TCSetupPage::ComboSelection(int id) const {
  const int selection = Ctl().GetListSelection(id);
  // With entry 2 reading "V1", the text "v1" still answers 2, while "V12" answers -1 even though
  // the control reports 2 as selected.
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
  // Read before the selection is cleared and written back after it, so a name missing from the
  // list stays visible.
  const std::string shown = TextOf(id);
  Ctl().SetListSelection(id, -1);
  Ctl().SetText(id, shown);
  return -1;
}
