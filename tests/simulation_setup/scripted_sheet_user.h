#pragma once
// A scripted user for the setup sheet: runs a script on the open sheet and
// answers what the script answers.

#include <functional>
#include <string>
#include <vector>

#include "simulation/setup/simulation_setup.h"

namespace vel::testing {

class ScriptedSheetUser final : public TCSetupSheetLoop {
 public:
  using Script = std::function<int(TCSimulationSetup&)>;
  explicit ScriptedSheetUser(Script script) : script_(std::move(script)) {}
  int Run(TCSimulationSetup& sheet) override { return script_(sheet); }

 private:
  Script script_;
};

// The user clicks a check box or radio, then the page hears of it.
inline void ClickControl(TCSetupPage& page, int id) {
  TCControlState& state = page.Controls()[id];
  state.Checked = state.Checked != 0 ? 0 : 1;
  page.OnCommand(id);
}

// A radio: the others of the group go off, then the page hears of it.
inline void ClickRadio(TCSetupPage& page, std::initializer_list<int> group, int id) {
  for (int other : group) page.Controls()[other].Checked = other == id ? 1 : 0;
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

// Shows every tab in order, then OK.
inline int VisitEveryPageThenOK(TCSimulationSetup& sheet) {
  for (size_t tab = 0; tab < TCSimulationSetup::kTabCount; ++tab) {
    if (!sheet.SetActivePage(tab)) return TCSimulationSetup::kIdCancel;
  }
  return sheet.PressOK() ? TCSimulationSetup::kIdOk : TCSimulationSetup::kIdCancel;
}

}  // namespace vel::testing
