// Model library files: SPICE text read and written by the model text reader
// and writer, one file per library of the model database.

#include "libraries/library_files.h"
#include "libraries/model_data_base.h"

bool TCModelDataBaseData::LoadLibraryFile() {
  if (!models.LoadFile(Path())) return false;
  changed = false;
  return true;
}

bool TCModelDataBaseData::SaveLibraryFile() {
  if (!models.SaveFile(Path())) return false;
  changed = false;
  return true;
}

bool TCModelDataBase::LoadAllLibraryFiles() {
  bool ok = true;
  for (TCModelDataBaseData& library : libraries) {
    if (library.LoadLibraryFile()) continue;
    LogUnableToOpenFile(library.Path());
    ok = false;
  }
  return ok;
}

bool TCModelDataBase::SaveAllLibraryFiles() {
  // Only what the program changed goes back: a vendor's library the user
  // never touched keeps its own text.
  bool ok = true;
  for (TCModelDataBaseData& library : libraries) {
    if (library.changed) ok = library.SaveLibraryFile() && ok;
  }
  return ok;
}
