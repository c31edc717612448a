#pragma once
// One page of the simulation setup sheet on the program's property-sheet
// framework: a record copy, its page values, its form table, and the
// controls the sheet's host gives it. Page values are loaded from the
// record copy when the page is first shown, exchanged with the controls by
// the framework's DDX_ forms, and written back only when leaving it
// validates.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/page_form_table.h"
#include "platform/property_sheet.h"
#include "simulation/records/spice_node_list.h"

class TCSetupPage : public vel::TCPropertyPage {
 public:
  // The setup pages' own template numbers: page index + this.
  static constexpr int kTemplateBase = 5000;
  static constexpr int TemplateIdOf(int32_t index) { return kTemplateBase + index; }
  // The form of the page at `index`: its groups of rows, scrolling inside
  // its tab (the worst-case page alone holds some seventy controls).
  static vel::PageFormTable MakeForm(int32_t index, std::vector<vel::FormGroup> groups);

  TCSetupPage(int32_t index, std::string caption)
      : TCPropertyPage(TemplateIdOf(index), std::move(caption)), index_(index) {}

  int32_t Index() const { return index_; }
  // The page's form, for the Qt host; its template id is the page's.
  virtual const vel::PageFormTable& FormTable() const = 0;
  // Where the page writes its index each time it is shown.
  void SetLastActiveSlot(int32_t* slot) { lastActive_ = slot; }

  bool OnSetActive() override;
  // Validates and stores; false keeps the user on the page.
  bool OnKillActive() override;

 protected:
  // Page values into the record copy, after a successful exchange.
  virtual void StoreValues() = 0;

  // The bound controls (the page was shown).
  vel::PageControls& Ctl() const { return *Controls(); }
  std::string TextOf(int id) const { return Ctl().GetText(id); }
  // A combo or list box filled with `names`, nothing selected.
  void FillList(int id, const std::vector<std::string>& names);
  // Selects the entry of `id` equal to `text` ignoring case (an editable
  // combo then shows the entry's own spelling); nothing matching selects
  // nothing and leaves the shown text alone. Answers the index or -1.
  int SelectExact(int id, std::string_view text);
  // Shows `rows` in list `id`: rebuilt when the number of rows changed,
  // otherwise only the cells that differ are rewritten, so the list keeps
  // its scroll position and a long list is not refilled on every click.
  void ShowRows(int id, const std::vector<vel::PageControls::ListRow>& rows);
  // The text of entry `row` of a combo or list box.
  std::string EntryText(int id, int row) const;
  // The entry an editable combo shows: none when the text typed over it
  // differs from the selected entry's (a window keeps the old index).
  int ComboSelection(int id) const;

 private:
  int32_t index_;
  int32_t* lastActive_ = nullptr;
};

// The entries of a page's name list; the sheet's working setup holds the
// lists for the whole showing, so pages only point at them.
const std::vector<TCOutput>& EntriesOf(const TCSpiceNodeList* list);
std::vector<std::string> NamesOf(const TCSpiceNodeList* list);

// Whether `index` names an entry of `list`: stored positions come from
// files and may point anywhere.
template <typename Entry>
bool IsListIndex(const std::vector<Entry>& list, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < list.size();
}

bool EqualNoCase(std::string_view a, std::string_view b);
