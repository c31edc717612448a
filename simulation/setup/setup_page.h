#pragma once
// One page of the simulation setup sheet on the program's property-sheet
// framework: a record copy, its page values, and the controls the sheet's
// host gives it. Page values are loaded from the record copy when the page
// is first shown and written back only when leaving it validates.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/property_sheet.h"
#include "simulation/records/spice_node_list.h"

enum class TCControlKind { kEdit, kCheck, kRadio, kCombo, kList, kListView, kButton, kLabel };

// One column of a report-style list view: its header, and its width as a
// multiple of the list font's width of `WidthText`.
struct TCListColumn {
  const char* Caption = "";
  const char* WidthText = "";
  double WidthFactor = 1.0;
};

// One row of a page's dialog template, from which the sheet's forms are
// made. Radios of one group share `Group`; a list view has its columns.
struct TCControlRow {
  int Id = 0;
  TCControlKind Kind = TCControlKind::kLabel;
  const char* Caption = "";
  int Group = 0;
  std::span<const TCListColumn> Columns = {};
};

// The headers of `columns`.
std::vector<std::string> ColumnTitles(std::span<const TCListColumn> columns);

class TCSetupPage : public vel::TCPropertyPage {
 public:
  // The setup pages' own template numbers: page index + this.
  static constexpr int kTemplateBase = 5000;

  TCSetupPage(int32_t index, std::string caption)
      : TCPropertyPage(kTemplateBase + index, std::move(caption)), index_(index) {}

  int32_t Index() const { return index_; }
  // The page's dialog template, for the form a host shows.
  virtual std::span<const TCControlRow> ControlTable() const = 0;
  // Where the page writes its index each time it is shown.
  void SetLastActiveSlot(int32_t* slot) { lastActive_ = slot; }

  bool OnSetActive() override;
  // Validates and stores; false keeps the user on the page.
  bool OnKillActive() override;
  void DoDataExchange(vel::DataExchange& dx) final;

 protected:
  virtual bool ExchangeValues(bool save) = 0;
  // Page values into the record copy, after a successful exchange.
  virtual void StoreValues() = 0;

  // The bound controls (the page was shown).
  vel::PageControls& Ctl() const { return *Controls(); }
  std::string TextOf(int id) const { return Ctl().GetText(id); }
  // The value of `id` could not be read: the exchange fails there.
  void Refuse(int id);

  bool ExchangeValue(bool save, int id, double& value);
  void ExchangeText(bool save, int id, std::string& value);
  void ExchangeCheck(bool save, int id, int32_t& value);
  // A group with no radio checked keeps the value it had.
  void ExchangeRadio(bool save, std::initializer_list<int> ids, int32_t& value);
  bool ExchangeNumber(bool save, int id, double& value);
  bool ExchangeUnsigned(bool save, int id, uint32_t& value);
  // The position a list shows: loading selects it (a position outside the
  // list selects nothing), saving reads the selection (none keeps the value).
  void ExchangeListIndex(bool save, int id, int32_t& value);

  // Checks the radio at `index` of `ids`; any other index checks none.
  void CheckRadio(std::initializer_list<int> ids, int32_t index);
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
  int failedId_ = 0;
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

// Locale-independent number texts of the plain numeric edits.
std::string FormatPlainNumber(double value);
bool ParsePlainNumber(std::string_view text, double& value);
