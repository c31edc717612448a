#include "app/settings/program_settings.h"

#include "app/settings/settings_views.h"
#include "foundation/data_folders.h"
#include "platform/guarded.h"
#include "simulation/settings/program_settings_file.h"
#include "simulation/settings/settings_record_classes.h"
#include "simulation/settings/velmoranth_global_data.h"

void LoadProgramSettings() {
  RegisterSimulationSettingsClasses();
  TCVelmoranthGlobalData& settings = GetVelmoranthGlobalData();
  // A damaged file is reported in a message box; a box that fails must not
  // leave the program without its paths and the libraries' views: the
  // clipboard, the library set-up and the exit saves all go by them.
  vel::GuardedRun([&] { LoadProgramSettingsFile(settings, GetDefaultFolder()); });
  settings.Printer.SetMarginsFromScreen();
  settings.SetDefaultPaths();
  ApplySettingsViews(settings);
}

bool SaveSettingsFile() {
  return SaveProgramSettingsFile(GetVelmoranthGlobalData(), GetDefaultFolder());
}
