// Finding, storing, renaming and removing models and model libraries.
// Every whole-path comparison goes through SamePath: upper-cased letters,
// '\' and '/' alike, nothing else normalised.

#include <filesystem>
#include <system_error>

#include "foundation/ascii_text.h"
#include "foundation/data_folders.h"
#include "foundation/entry_names.h"
#include "foundation/file_helpers.h"
#include "foundation/file_name_check.h"
#include "foundation/library_change_notice.h"
#include "foundation/paths.h"
#include "foundation/program_options_view.h"
#include "libraries/model_data_base.h"
#include "libraries/velmoranth_data_base.h"

namespace {

// A fresh library entry for the file at folder + file name, its models not
// yet read.
// A file name that cannot stand as one is left empty, which the callers
// refuse.
TCModelDataBaseData NewLibrary(std::string folder, std::string fileName) {
  TCModelDataBaseData library;
  library.folder = std::move(folder);
  if (IsSafeFileName(fileName)) library.fileName = std::move(fileName);
  library.displayName = RemoveExtension(library.fileName);
  return library;
}

}  // namespace

// ---- one library ----------------------------------------------------------

TCSpiceParameters* TCModelDataBaseData::FindModel(const TCSpiceParameters& model) {
  return Model(models.Find(model.identity.name));
}

bool TCModelDataBaseData::CopyModelByName(TCSpiceParameters& model) const {
  if (const TCSpiceParameters* entry = Model(models.Find(model.identity.name))) {
    model.Copy(*entry);
    return true;
  }
  // A corner the library does not hold falls back to the library's model
  // of the base name, taken as the nominal corner.
  const std::string& name = model.identity.name;
  if (name.size() <= kCornerSuffixLength) return false;
  const TCSpiceParameters* base =
      Model(models.Find(std::string_view(name).substr(0, name.size() - kCornerSuffixLength)));
  if (base == nullptr) return false;
  model.Copy(*base);
  const std::string nominalName = model.identity.name + std::string(kNominalCornerSuffix);
  model.identity.cornerModel = 1;
  model.identity.grade = 1;
  model.Rename(nominalName);
  return true;
}

bool TCModelDataBaseData::InsertOrReplaceModel(const TCSpiceParameters& model, int position,
                                               const TCLibraryFileText* source) {
  // Refused before anything changes: memory and file stay as they were.
  if (!MayWriteFile()) return false;
  const int found = models.Find(model.identity.name);
  if (TCSpiceParameters* entry = Model(found)) {
    // The entry stays where it is and keeps its tree item.
    const int32_t treeItem = entry->treeItem;
    text.MarkStored(entry->identity.name);
    entry->Copy(model);
    entry->treeItem = treeItem;
    MarkChanged();
    return SaveLibraryFile(source);
  }
  if (model.HasOnlySymbolInfo()) return false;
  std::vector<TCSpiceParameters>& entries = models.entries;
  const size_t at = (position < 0 || static_cast<size_t>(position) >= entries.size())
                        ? entries.size()
                        : static_cast<size_t>(position);
  TCSpiceParameters& inserted = *entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), model);
  inserted.treeItem = 0;  // the tree gives it an item of its own
  MarkChanged();
  NotifyModelLibraryEntryAdded(Path(), static_cast<int>(at));
  return SaveLibraryFile(source);
}

// ---- the model database -----------------------------------------------------

bool TCModelDataBase::FindComponentModel(TCSpiceParameters& model) const {
  const std::string fileName(TrimAscii(model.identity.fileName));
  if (fileName.empty()) return false;
  for (const TCModelDataBaseData& library : libraries) {
    if (!SamePath(library.fileName, fileName)) continue;
    TCSpiceParameters found = model;
    if (!library.CopyModelByName(found)) continue;
    found.identity.folder = library.folder;
    model.Copy(found);
    return true;
  }
  return false;
}

TCSpiceParameters* TCModelDataBase::FindModelParameters(const TCSpiceParameters& model,
                                                        bool buildCorner) {
  const std::string folder(TrimAscii(model.identity.folder));
  const std::string fileName(TrimAscii(model.identity.fileName));
  const std::string wanted = folder + fileName;
  for (TCModelDataBaseData& library : libraries) {
    const std::string compared = folder.empty() ? library.fileName : library.Path();
    if (compared.empty() || !SamePath(compared, wanted)) continue;
    if (TCSpiceParameters* entry = library.FindModel(model)) return entry;
  }
  if (GetProgramOptionsView().ignoreLibraryPath) {
    for (TCModelDataBaseData& library : libraries) {
      if (library.fileName.empty() || !SamePath(library.fileName, fileName)) continue;
      if (TCSpiceParameters* entry = library.FindModel(model)) return entry;
    }
  }
  // A corner the libraries do not store is built from the nominal model
  // and its description whatever the "Ignore path" option says: the
  // shipped corner descriptions would otherwise reach only the re-run
  // file.
  return buildCorner ? BuildWorstCaseModel(model) : nullptr;
}

bool TCModelDataBase::StoreModel(TCSpiceParameters& model, int position) {
  const bool byFileName = GetProgramOptionsView().ignoreLibraryPath;
  const std::string wanted = model.identity.folder + model.identity.fileName;
  for (TCModelDataBaseData& library : libraries) {
    const bool match = byFileName ? SamePath(library.fileName, model.identity.fileName)
                                  : SamePath(library.Path(), wanted);
    if (!match) continue;
    model.identity.folder = library.folder;
    return library.InsertOrReplaceModel(model, position);
  }
  // Listed only once its file has loaded: a library that cannot be read
  // would otherwise be saved with the database and warned about at every
  // start-up.
  TCModelDataBaseData library = NewLibrary(model.identity.folder, model.identity.fileName);
  if (library.fileName.empty() || !library.LoadLibraryFile()) return false;
  libraries.push_back(std::move(library));
  NotifyModelLibraryAdded(static_cast<int>(libraries.size()) - 1);
  return libraries.back().InsertOrReplaceModel(model, -1);
}

double ModelMultiplier(std::string_view) { return 1.0; }

// ---- the library object -----------------------------------------------------

int TCVelmoranthDataBase::FindModelLibrary(std::string_view path) const {
  const std::vector<TCModelDataBaseData>& libraries = modelDataBase.libraries;
  for (size_t i = 0; i < libraries.size(); ++i) {
    if (SamePath(libraries[i].Path(), path)) return static_cast<int>(i);
  }
  return -1;
}

TCSpiceParameters* TCVelmoranthDataBase::FindModelParameters(const TCSpiceParameters& model) {
  return modelDataBase.FindModelParameters(model, false);
}

TCSpiceParameters* TCVelmoranthDataBase::FindCornerModelParameters(const TCSpiceParameters& model) {
  return modelDataBase.FindModelParameters(model, true);
}

bool TCVelmoranthDataBase::HasKnownModel(TCSpiceParameters& model) {
  return model.identity.kind >= 0 && modelDataBase.FindComponentModel(model);
}

bool TCVelmoranthDataBase::RemoveModel(int libraryIndex, int modelIndex) {
  TCModelDataBaseData* library = ModelLibrary(libraryIndex);
  if (library == nullptr) return false;
  const TCSpiceParameters* model = library->Model(modelIndex);
  if (model == nullptr) return false;
  NotifyModelTreeItemRemoved(model->treeItem);
  library->text.MarkRemoved(model->identity.name);
  library->models.entries.erase(library->models.entries.begin() + modelIndex);
  library->MarkChanged();
  return true;
}

bool TCVelmoranthDataBase::RemoveModelLibrary(int libraryIndex) {
  if (ModelLibrary(libraryIndex) == nullptr) return false;
  modelDataBase.libraries.erase(modelDataBase.libraries.begin() + libraryIndex);
  NotifyModelTreeChanged();
  return true;
}

bool TCVelmoranthDataBase::RenameModel(std::string_view libraryPath, std::string_view oldName,
                                       std::string_view newName) {
  TCModelDataBaseData* library = ModelLibrary(FindModelLibrary(libraryPath));
  if (library == nullptr || TrimAscii(newName).empty()) return false;
  const int index = library->models.Find(oldName);
  TCSpiceParameters* model = library->Model(index);
  if (model == nullptr) return false;
  // Worked out on a copy: a refused rename leaves the corner as it was.
  TCSpiceParameters renamed = *model;
  const std::string name = renamed.ApplyCornerSuffix(newName);
  // Two models of one name would not survive the file: the reader keeps
  // the first.
  const int holder = library->models.Find(name);
  if (holder >= 0 && holder != index) return false;
  renamed.Rename(name);
  library->text.MarkRenamed(model->identity.name, name);
  model->Copy(renamed);
  NotifyModelTreeItemRenamed(model->treeItem, name);
  library->MarkChanged();
  return true;
}

int TCVelmoranthDataBase::FindModelsByName(std::string_view text, std::vector<std::string>& names,
                                           std::vector<int32_t>& treeItems) const {
  names.clear();
  treeItems.clear();
  for (const TCModelDataBaseData& library : modelDataBase.libraries) {
    const size_t first = names.size();
    library.models.FindContaining(text, names, treeItems);
    const std::string prefix = "'" + RemoveExtension(library.fileName) + "' ";
    for (size_t i = first; i < names.size(); ++i) names[i].insert(0, prefix);
  }
  return static_cast<int>(names.size());
}

bool TCVelmoranthDataBase::AddModelLibraryFile(const std::string& path) {
  TCModelDataBaseData library = NewLibrary(GetDirectory(path), GetFileName(path));
  if (library.fileName.empty() || FindModelLibrary(library.Path()) >= 0) return false;
  // Listed, in memory and in the database file, only once it has loaded.
  if (!library.LoadLibraryFile()) return false;
  modelDataBase.libraries.push_back(std::move(library));
  SaveModelDataBase();
  return NotifyModelLibraryAdded(static_cast<int>(modelDataBase.libraries.size()) - 1);
}

bool TCVelmoranthDataBase::ReloadModelLibrary(std::string_view path) {
  TCModelDataBaseData* library = ModelLibrary(FindModelLibrary(path));
  if (library == nullptr) return false;
  const bool loaded = library->LoadLibraryFile();
  NotifyModelTreeChanged();
  return loaded;
}

bool TCVelmoranthDataBase::AddModelToUserLibrary(const std::string& generatedPath) {
  const std::string userLibrary = GetSystemFolder() + "UserModels.lib";
  const std::string userSymbols = GetSystemFolder() + "UserSymbols.qvm";
  if (!FileExists(userLibrary)) {
    std::error_code ec;
    if (!std::filesystem::copy_file(ResolveStoredPath(generatedPath), ResolveStoredPath(userLibrary),
                                    std::filesystem::copy_options::none, ec)) {
      return false;
    }
    // Listed while its file was gone: read the new file into it.
    if (FindModelLibrary(userLibrary) >= 0) {
      if (!ReloadModelLibrary(userLibrary)) return false;
    } else if (!AddModelLibraryFile(userLibrary)) {
      return false;
    }
  }
  if (FindModelLibrary(userLibrary) < 0 && !AddModelLibraryFile(userLibrary)) return false;
  TCModelDataBaseData* library = ModelLibrary(FindModelLibrary(userLibrary));
  if (library == nullptr) return false;

  // Read as a library of its own, so that its text is what goes into the
  // user library.
  TCModelDataBaseData generated;
  generated.folder = GetDirectory(generatedPath);
  generated.fileName = GetFileName(generatedPath);
  if (!generated.LoadLibraryFile() || generated.models.entries.empty()) return false;
  TCSpiceParameters model = generated.models.entries.front();
  model.identity.symbolName = RemoveExtension(GetFileName(generatedPath));
  model.identity.symbolFile = userSymbols;
  model.identity.fileName = library->fileName;
  model.identity.folder = library->folder;
  model.WriteSymbolAnnotation();
  return library->InsertOrReplaceModel(model, -1, &generated.text);
}
