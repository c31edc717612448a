/*
 * Brings up the libraries in order: persistent classes, data folder, then the library object.
 * Folder failures are logged one by one and the load is tried all the same.
 */
#include "app/library_startup.h"

#include <exception>
#include <string>

#include "app/device_type_lookup.h"
#include "builtin/components/builtin_startup.h"
#include "foundation/data_folders.h"
#include "libraries/library_files.h"
#include "libraries/model_types.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"
#include "schematic/schematic_core_classes.h"

void StartLibraries() {
  RegisterSchematicCoreClasses();
  for (const std::string& failure : vel::PrepareDataFolder().failures) {
    vel::Ui().AddLogLine("Warning", failure);
  }
  try {
    TCVelmoranthDataBase& libraries = GetVelmoranthDataBase();
    // Both are installed ahead of the load, so they stay in place when the load throws; the
    // exception is logged and the function returns normally.
    InstallDeviceQuantityNames();
    InstallDeviceTypeIndexLookup();
    vel::builtin::StartLibraryObject(libraries, GetDataFolder(), GetLibrarySetupPath());
  } catch (const std::exception& e) {
    vel::Ui().AddLogLine("System error", e.what());
  }
}
