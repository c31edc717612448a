// The setup sheet's list pages at 1,000 and then 10,000 rows, headless:
// the parametric page (open, "Calculate", leave), the output page (open,
// add, delete, leave) and the schematic parameters (open, click, insert,
// leave). Each tenfold step may cost at most 15 times as much.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/setup_sheet/sheet_driver_ui.h"
#include "bench/setup_sheet/tenfold_ratio.h"
#include "simulation/setup/simulation_setup.h"

namespace {

vel::InMemoryControls& Ctl(vel::TCPropertyPage& page) {
  return static_cast<vel::InMemoryControls&>(*page.Controls());
}

struct PageCase {
  const char* name;
  int32_t page;
  std::function<void(TCAnalysisSetup&, size_t)> fill;
  std::function<void(TCSimulationSetup&)> steps;
};

double OneShowingMs(const PageCase& c, size_t rows) {
  int32_t lastPage = c.page;
  TCSimulationSetup sheet(lastPage);
  sheet.Setup.SpiceOptions.BuildDefaultOptions();
  c.fill(sheet.Setup, rows);
  // Opens the sheet on one page in memory, runs the steps, then OK.
  SheetDriverUi ui([&c](vel::TCPropertySheet& shown) {
    vel::InMemorySheetRun run(shown);
    if (!run.Open()) return vel::kIdCancel;
    c.steps(static_cast<TCSimulationSetup&>(shown));
    return shown.PressOk() ? vel::kIdOk : vel::kIdCancel;
  });
  const auto start = std::chrono::steady_clock::now();
  const int result = sheet.DoModal();
  const auto end = std::chrono::steady_clock::now();
  if (result != TCSimulationSetup::kIdOk) std::fprintf(stderr, "%s: not accepted\n", c.name);
  return std::chrono::duration<double, std::milli>(end - start).count();
}

void FillEntries(TCAnalysisSetup& a, size_t rows) {
  a.Parametric.Entries.resize(rows);
  for (size_t i = 0; i < rows; ++i) {
    TCSelectParameter& entry = a.Parametric.Entries[i];
    entry.ComponentName = "R" + std::to_string(i);
    entry.Sweep = TCSweepData(1.0, 10.0, 1.0, TCSweepData::kLinear, i % 500 == 0 ? 1 : 0);
  }
  a.Parametric.SelectedIndex = static_cast<int32_t>(rows - 1);
  a.Parametric.ComponentName = "R" + std::to_string(rows - 1);
}

void FillNodes(TCAnalysisSetup& a, size_t rows) {
  a.SpiceNodes.Entries.resize(rows);
  a.DeviceOutputs.Entries.resize(rows);
  for (size_t i = 0; i < rows; ++i) {
    a.SpiceNodes.Entries[i].Name = "n" + std::to_string(i);
    a.DeviceOutputs.Entries[i].Name = "@r" + std::to_string(i) + "[i]";
  }
  a.OutputSelect.Selected.assign(rows, "n0");
}

void FillParameters(TCAnalysisSetup& a, size_t rows) {
  a.Parameters.items.clear();
  a.Parameters.items.reserve(rows);
  for (size_t i = 0; i < rows; ++i) a.Parameters.items.emplace_back("P" + std::to_string(i), 1e3);
}

void Click(TCSetupPage& page, int id, int row) {
  Ctl(page).SetListSelection(id, row);
  page.OnCommand(id);
}

}  // namespace

int main() {
  // Freed memory stays with the process, as in the sheet's own bench: the
  // figures compare the pages' work instead of the kernel's first touches
  // of fresh pages once the lists outgrow the allocator's small blocks.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
  const PageCase cases[] = {
      {"Parametric", 9, FillEntries,
       [](TCSimulationSetup& s) { s.Parameter.OnCommand(TCParameterSetup::kCalculate); }},
      {"Output Select", 11, FillNodes,
       [](TCSimulationSetup& s) {
         Click(s.OutputSelect, TCOutputSelectSetup::kNodes,
               static_cast<int>(s.Setup.SpiceNodes.Entries.size() - 1));
         s.OutputSelect.OnCommand(TCOutputSelectSetup::kAddSpiceNode);
         Click(s.OutputSelect, TCOutputSelectSetup::kSelected, 0);
         s.OutputSelect.OnCommand(TCOutputSelectSetup::kDelete);
       }},
      {"SchParam", 12, FillParameters,
       [](TCSimulationSetup& s) {
         Click(s.ParamDefs, TCParamDefs::kList,
               static_cast<int>(s.ParamDefs.ParameterSet.items.size() / 2));
         s.ParamDefs.OnCommand(TCParamDefs::kInsert);
       }},
  };
  bool allMet = true;
  for (const PageCase& c : cases) {
    allMet = PrintTenfoldRatio(c.name, "rows", [&c](size_t rows) { return OneShowingMs(c, rows); }) && allMet;
  }
  return allMet ? 0 : 1;
}
