#pragma once
// A scripted user for the setup sheet: the sheet's host in tests. It
// queues its script with the scripted UI services (its own when none are
// installed); when the sheet runs, the script gets the sheet opened on
// in-memory controls and answers what the user pressed.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/page_controls.h"
#include "platform/property_sheet.h"
#include "platform/ui_services.h"
#include "simulation/setup/simulation_setup.h"
#include "tests/support/scripted_ui_services.h"

namespace vel::testing {

// Acts as the user of the sheet's next showing. The showing's in-memory
// controls belong to this user (not to the process), so a test may read
// what the pages showed after the sheet closed, for as long as the user
// lives, and nested or later showings keep controls of their own.
class ScriptedSheetUser final {
 public:
  using Script = std::function<int(TCSimulationSetup&)>;
  explicit ScriptedSheetUser(Script script) {
    auto* scripted = dynamic_cast<ScriptedUiServices*>(&vel::Ui());
    if (scripted == nullptr) scripted = &own_.emplace();
    scripted->QueueSheet([showing = showing_, script = std::move(script)](vel::TCPropertySheet& sheet) {
      *showing = std::make_unique<vel::InMemorySheetRun>(sheet);
      if (!(*showing)->Open()) return vel::kIdCancel;
      return script(static_cast<TCSimulationSetup&>(sheet));
    });
  }

 private:
  std::shared_ptr<std::unique_ptr<vel::InMemorySheetRun>> showing_ =
      std::make_shared<std::unique_ptr<vel::InMemorySheetRun>>();
  std::optional<ScriptedUiServices> own_;
};

// The in-memory controls of a page that has been shown.
inline vel::InMemoryControls& Ctl(vel::TCPropertyPage& page) {
  return dynamic_cast<vel::InMemoryControls&>(*page.Controls());
}

// The entries of a combo or list box.
inline std::vector<std::string> Items(vel::InMemoryControls& controls, int id) {
  std::vector<std::string> items;
  for (const vel::PageControls::ListRow& row : controls.ListRows(id)) items.push_back(row.empty() ? "" : row[0]);
  return items;
}

// What a user does: pick entry `index` of a combo or list box (any other
// index selects nothing), or type into an edit or editable combo (an
// entry equal to the text ignoring case becomes the selection).
inline void Choose(vel::InMemoryControls& controls, int id, int index) {
  controls.SetListSelection(id, index);
  if (controls.GetListSelection(id) >= 0) controls.SetText(id, controls.GetListCell(id, size_t(index), 0));
}
inline void Type(vel::InMemoryControls& controls, int id, const std::string& text) {
  controls.SetText(id, text);
  const std::vector<std::string> items = Items(controls, id);
  const auto equal = std::find_if(items.begin(), items.end(), [&](const std::string& item) { return EqualNoCase(item, text); });
  controls.SetListSelection(id, equal == items.end() ? -1 : int(equal - items.begin()));
}

// The user clicks a check box or radio, then the page hears of it.
inline void ClickControl(TCSetupPage& page, int id) {
  Ctl(page).SetCheck(id, !Ctl(page).GetCheck(id));
  page.OnCommand(id);
}

// A radio: the others of the group go off, then the page hears of it.
inline void ClickRadio(TCSetupPage& page, std::initializer_list<int> group, int id) {
  for (int other : group) Ctl(page).SetCheck(other, other == id);
  page.OnCommand(id);
}

inline std::vector<TCOutput> NamedOutputs(const std::vector<std::string>& names) {
  std::vector<TCOutput> outputs;
  for (const std::string& name : names) {
    TCOutput output;
    output.Name = name;
    outputs.push_back(output);
  }
  return outputs;
}

// The rows of a page's form, every group's in order.
inline std::vector<vel::FormRow> FormRows(const TCSetupPage& page) {
  std::vector<vel::FormRow> rows;
  for (const vel::FormGroup& group : page.FormTable().groups) rows.insert(rows.end(), group.rows.begin(), group.rows.end());
  return rows;
}

// Shows every tab in order, then OK.
inline int VisitEveryPageThenOK(TCSimulationSetup& sheet) {
  for (size_t tab = 0; tab < TCSimulationSetup::kTabCount; ++tab) {
    if (!sheet.SetActivePage(tab)) return TCSimulationSetup::kIdCancel;
  }
  return sheet.PressOk() ? TCSimulationSetup::kIdOk : TCSimulationSetup::kIdCancel;
}

}  // namespace vel::testing
