#include "app/settings/program_settings.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "app/settings/design_tool_files.h"
#include "app/settings/settings_views.h"
#include "foundation/data_folders.h"
#include "foundation/object_file.h"
#include "platform/guarded.h"
#include "simulation/settings/program_settings_file.h"
#include "simulation/settings/settings_record_classes.h"
#include "simulation/settings/velmoranth_global_data.h"

void LoadProgramSettings() {
  RegisterSimulationSettingsClasses();
  RegisterDesignToolFiles();
  TCVelmoranthGlobalData& settings = GetVelmoranthGlobalData();
  // A damaged file is reported in a message box; a box that fails must not
  // leave the program without its paths and the libraries' views: the
  // clipboard, the library set-up and the exit saves all go by them.
  SettingsLoadOutcome outcome = SettingsLoadOutcome::Loaded;
  vel::GuardedRun([&] { outcome = LoadProgramSettingsFile(settings, GetDefaultFolder()).outcome; });
  settings.Printer.SetMarginsFromScreen();
  settings.SetDefaultPaths();
  ApplySettingsViews(settings);
  // Without settings the library index files are taken for stale and this
  // start rebuilds them, writing them as it goes. The settings they belong
  // to are written now, not only at a normal exit: a run that never gets
  // there (ended, killed, or quitting after its first page) would leave
  // index files without settings, and the next start would take this
  // start's fresh index for stale and move it aside again.
  // The record alone, from a copy: the design tools' files beside it were
  // not read by this start and stay as they are; and writing marks the
  // record saved, which this session must not take for an exit's save (it
  // would restore layouts none saved). A file that cannot be written now
  // is left to the exit's save, which reports it.
  if (outcome == SettingsLoadOutcome::Missing || outcome == SettingsLoadOutcome::TooShort) {
    vel::GuardedRun([&] {
      auto written = std::make_unique<TCVelmoranthGlobalData>();
      written->CopyAll(settings);
      std::error_code error;
      std::filesystem::create_directories(GetDefaultFolder(), error);
      SaveObjectToFile(*written, GetDefaultFolder() + std::string(kSettingsFileName));
    });
  }
}

bool SaveSettingsFile() {
  return SaveProgramSettingsFile(GetVelmoranthGlobalData(), GetDefaultFolder());
}
