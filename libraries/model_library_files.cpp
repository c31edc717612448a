// Model library files: SPICE text read and written by the model text reader
// and writer, one file per library of the model database.

#include "libraries/library_files.h"
#include "libraries/model_data_base.h"
#include "libraries/velmoranth_data_base.h"
#include "foundation/file_name_check.h"

bool TCModelDataBaseData::LoadLibraryFile() {
  if (!text.Load(Path(), models.entries)) return false;
  changed = false;
  return true;
}

bool TCModelDataBaseData::SaveLibraryFile(const TCLibraryFileText* source) {
  // A file that loaded as a library is written back with its own text; a
  // new one must carry a model library's extension and lie where no file
  // lies yet. Anything else is some other file of the user's that a
  // damaged database names.
  const std::string path = Path();
  if (!text.Loaded()) {
    std::string extension = "lib";
    for (const char* known : {"lib", "mod", "sub"}) {
      if (HasFileExtension(path, known)) extension = known;
    }
    if (!MayWriteLibraryFile(path, extension, [](const std::string&) { return false; })) return false;
  }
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
