#include "app/library_shutdown.h"

#include <exception>

#include "libraries/library_files.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"

void SaveLibrariesAtExit() {
  try {
    TCVelmoranthDataBase& libraries = GetVelmoranthDataBase();
    // Each save writes only what changed and warns about what it refused;
    // the next runs whatever the one before gave.
    libraries.SaveModelFiles();
    libraries.SaveSymbolFiles();
    libraries.SaveCircuitFiles();
    libraries.SaveAll(GetLibrarySetupPath());
  } catch (const std::exception& e) {
    vel::Ui().AddLogLine("System error", e.what());
  }
}
