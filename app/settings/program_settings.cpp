#include "app/settings/program_settings.h"

#include "app/settings/settings_views.h"
#include "foundation/data_folders.h"
#include "simulation/settings/program_settings_file.h"
#include "simulation/settings/settings_record_classes.h"
#include "simulation/settings/velmoranth_global_data.h"

void LoadProgramSettings() {
  RegisterSimulationSettingsClasses();
  TCVelmoranthGlobalData& settings = GetVelmoranthGlobalData();
  LoadProgramSettingsFile(settings, GetDefaultFolder());
  settings.Printer.SetMarginsFromScreen();
  settings.SetDefaultPaths();
  ApplySettingsViews(settings);
}

bool SaveSettingsFile() {
  return SaveProgramSettingsFile(GetVelmoranthGlobalData(), GetDefaultFolder());
}
