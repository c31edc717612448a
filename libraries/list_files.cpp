// The three list files that rebuild the databases when there is no library
// set-up file. Each lies beside another library file; its entries name
// files and folders in the System data folder.

#include "foundation/data_folders.h"
#include "foundation/file_helpers.h"
#include "libraries/library_files.h"
#include "libraries/velmoranth_data_base.h"

bool TCVelmoranthDataBase::ReadModelListFile() {
  // The default model library is listed first, whatever the list holds.
  AddModelLibraryFile(DefaultModelLibraryPath());
  const std::string systemFolder = GetSystemFolder();
  return ReadListFile(libraryLocations.modelLibraryFolder + DefaultFileName(kModelListName),
                      [&](const std::string& entry) {
                        const std::string path = systemFolder + entry;
                        if (FileExists(path)) AddModelLibraryFile(path);
                      });
}

bool TCVelmoranthDataBase::ReadSymbolListFile() {
  const std::string systemFolder = GetSystemFolder();
  return ReadListFile(libraryLocations.symbolFolder + DefaultFileName(kSymbolListName),
                      [&](const std::string& entry) {
                        const std::string path = systemFolder + entry;
                        if (FileExists(path)) AddSymbolFile(path);
                      });
}

bool TCVelmoranthDataBase::ReadCircuitListFile() {
  // A folder that holds no circuit files is tried and dropped by the add.
  const std::string systemFolder = GetSystemFolder();
  return ReadListFile(libraryLocations.string8 + DefaultFileName(kCircuitListName),
                      [&](const std::string& entry) { AddCircuitFolder(systemFolder + entry); });
}
