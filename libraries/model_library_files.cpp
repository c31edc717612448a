// Model library files: SPICE text read and written by the model text reader
// and writer, one file per library of the model database.

#include "libraries/library_files.h"
#include "libraries/model_data_base.h"
#include "libraries/velmoranth_data_base.h"
#include "foundation/file_name_check.h"
#include "platform/ui_services.h"

bool TCModelDataBaseData::LoadLibraryFile() {
  if (!text.Load(Path(), models.entries)) return false;
  changed = false;
  return true;
}

bool TCModelDataBaseData::MayWriteFile() const {
  // A file named as a model library, or one that loaded as a library
  // whatever its name (a vendor's models in a .txt), takes library text.
  // Anything else is some other file of the user's that a damaged
  // database names: a store there would append models to the user's text.
  const std::string path = Path();
  if (text.Loaded()) {
    if (HasSpiceLibraryExtension(path) || text.LoadedAsLibrary()) return true;
    vel::Ui().AddLogLine("Warning", "Refused to write " + path +
                                        ": it holds no models or subcircuits and its name is not "
                                        "a model library's");
    return false;
  }
  // A file not read yet is written only under a library's name, where no
  // file lies yet.
  std::string extension = "lib";
  if (HasSpiceLibraryExtension(path)) extension = path.substr(path.rfind('.') + 1);
  return MayWriteLibraryFile(path, extension, [](const std::string&) { return false; });
}

bool TCModelDataBaseData::SaveLibraryFile(const TCLibraryFileText* source) {
  const std::string path = Path();
  if (!MayWriteFile()) return false;
  // Subcircuits stored afresh are taken from the text they were read from,
  // in this library or another one listed.
  std::vector<const TCLibraryFileText*> sources;
  if (source != nullptr) sources.push_back(source);
  for (const TCModelDataBaseData& library : GetVelmoranthDataBase().modelDataBase.libraries) {
    sources.push_back(&library.text);
  }
  if (!text.Save(path, models.entries, sources)) return false;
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
