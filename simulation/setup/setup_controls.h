#pragma once
// The controls of a setup page as plain state: what a dialog template holds
// (the control table) and what each control shows now. The page logic reads
// and writes only this, so it runs the same under a test's scripted user,
// a benchmark and the Qt renderer.

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum class TCControlKind { kEdit, kCheck, kRadio, kCombo, kList, kListView, kButton, kLabel };

// One column of a report-style list view: its header, and its width as a
// multiple of the list font's width of `WidthText`.
struct TCListColumn {
  std::string Caption;
  std::string WidthText;
  double WidthFactor = 1.0;
};

// One row of a page's dialog template. Radios of one group share `Group`.
struct TCControlRow {
  int Id = 0;
  TCControlKind Kind = TCControlKind::kLabel;
  const char* Caption = "";
  int Group = 0;
};

struct TCControlState {
  std::string Text;
  int Checked = 0;
  std::vector<std::string> Items;
  int Selection = -1;
  // A list view's headers and its rows, one text per column.
  std::vector<TCListColumn> Columns;
  std::vector<std::vector<std::string>> Rows;
  bool Enabled = true;
  bool ReadOnly = false;
};

class TCSetupControls {
 public:
  TCControlState& operator[](int id) { return states_[id]; }
  const TCControlState* Find(int id) const;

  // Empties the list of a combo or list box; an editable combo keeps its text.
  void ResetContent(int id);
  void AddString(int id, std::string text);
  // Room for `count` more entries, so long lists fill without regrowing.
  void Reserve(int id, size_t count);
  // Selects the entry equal to `text` ignoring case (an editable combo then
  // shows the entry's own spelling); nothing matching selects nothing and
  // leaves the text alone. Answers the index or -1.
  int SelectExact(int id, std::string_view text);

  // The index (in `ids` order) of the checked radio, -1 when none is.
  int CheckedRadio(std::initializer_list<int> ids) const;
  // Checks the radio at `index` of `ids`; any other index checks none.
  void CheckRadio(std::initializer_list<int> ids, int index);

  // What a user does: pick entry `index` of a combo or list box, type into
  // an edit or editable combo (an equal entry becomes the selection).
  void Choose(int id, int index);
  void Type(int id, std::string text);

  // The control that refused its value at the last exchange, 0 for none.
  int FocusId = 0;

 private:
  std::unordered_map<int, TCControlState> states_;
};

bool EqualNoCase(std::string_view a, std::string_view b);
