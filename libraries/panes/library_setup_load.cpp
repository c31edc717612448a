/*
 * Guards the replacing of the library data: one function looks for unsaved changes, the other asks
 * about them, saves when told to and then loads.
 */
#include "libraries/panes/library_setup_load.h"

#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"

bool HasUnsavedLibraryChanges() {
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  for (const TCModelDataBaseData& library : db.modelDataBase.libraries) {
    if (library.changed) return true;
  }
  for (const TCSymbolDataBaseData& file : db.symbolDataBase.files) {
    if (file.changed) return true;
  }
  // Circuits carry the flag one by one, so each folder is searched circuit by circuit; models and
  // symbols carry it per library or file.
  for (const TCCircuitsDataBaseData& folder : db.circuitsDataBase.folders) {
    for (const TCCircuitsNameData& circuit : folder.circuits) {
      if (circuit.changed) return true;
    }
  }
  return false;
}

bool LoadLibrarySetupAsking(const std::string& path) {
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  // With nothing unsaved no question is put and the load starts at once.
  if (HasUnsavedLibraryChanges()) {
    const vel::MessageAnswer answer = vel::Ui().ShowMessage(
        "Loading a library setup replaces the libraries in use. Save the library changes first?",
        vel::MessageButtons::YesNoCancel, vel::MessageIcon::Question);
    if (answer == vel::MessageAnswer::Cancel) return false;
    // No is not tested for: it falls through to the load, without the changes being saved first.
    if (answer == vel::MessageAnswer::Yes) {
      // Each save runs whatever the others gave; one that failed keeps the
      // libraries in memory, so the load does not run.
      const bool models = db.SaveModelFiles();
      const bool symbols = db.SaveSymbolFiles();
      const bool circuits = db.SaveCircuitFiles();
      if (!models || !symbols || !circuits) {
        vel::ShowMessage("Unable to save file");
        return false;
      }
    }
  }
  if (!db.LoadLibrarySetup(path)) {
    vel::ShowMessage("Error in loading data base file");
    return false;
  }
  return true;
}
