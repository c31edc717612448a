#include "simulation/setup/ui/setup_page_forms.h"

#include "platform/qt/page_form_builder.h"
#include "simulation/setup/simulation_setup.h"

void RegisterSimulationSetupForms() {
  int32_t unused = 0;
  TCSimulationSetup sheet(unused);
  // The tables are the pages' constant data: they outlive the sheet.
  for (size_t tab = 0; tab < TCSimulationSetup::kTabCount; ++tab) {
    vel::RegisterPageFormTable(sheet.Page(tab).FormTable());
  }
}
