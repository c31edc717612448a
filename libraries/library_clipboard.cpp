// Copying and pasting models, symbols and whole library files through the
// library clipboard. Pasted copies take fresh names and never replace an
// entry; pasted files are written at once, the databases are left to
// their next save.

#include <filesystem>
#include <system_error>

#include "foundation/ascii_text.h"
#include "foundation/file_helpers.h"
#include "foundation/file_name_check.h"
#include "foundation/library_change_notice.h"
#include "foundation/paths.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"

namespace {

constexpr const char* kNamesMustBeUnique = "File names must be unique";
constexpr const char* kUnableToFindFile = "Unable to find file";
constexpr const char* kUnableToSaveModel = "Unable to save model";
constexpr const char* kUnableToSaveFile = "Unable to save file";

// Bounds the search for a free copy name; a library never holds that many
// copies of one entry.
constexpr int kMostCopyNameTries = 100000;

void Refuse(const std::string& text) { vel::Ui().ShowMessage(text, vel::MessageButtons::Ok, vel::MessageIcon::Warning); }

// A file already at a pasted file's destination belongs to someone (a
// library nobody listed, or the user's own): it is never written over. A
// path that cannot even be looked at counts as taken; a folder there is
// left to the write to fail on.
bool IsFileAlreadyThere(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(ResolveStoredPath(path), error);
  if (status.type() == std::filesystem::file_type::not_found) return false;
  if (error) return true;
  return !std::filesystem::is_directory(status);
}

}  // namespace

bool TCVelmoranthDataBase::CopyEntryToClipboard(const TCDataBaseClipboard& request) {
  clipboard.copiedEntry = request.copiedEntry;
  return true;
}

bool TCVelmoranthDataBase::CopyFileToClipboard(const TCDataBaseClipboard& request) {
  clipboard.copiedFile = request.copiedEntry;
  return true;
}

bool TCVelmoranthDataBase::PasteModel(TCDataBaseClipboard& request) {
  clipboard.entryTarget = request.entryTarget;
  TCSpiceParameters copy;
  copy.identity.name = clipboard.copiedEntry.modelName;
  copy.identity.fileName = clipboard.copiedEntry.modelLibraryFile;
  copy.identity.folder = clipboard.copiedEntry.modelLibraryFolder;
  if (!modelDataBase.FindComponentModel(copy)) return false;

  // The store replaces a model of the same name: a count that restarted
  // (the set-up was not saved) must not overwrite an earlier copy.
  const TCModelDataBaseData* target = ModelLibrary(FindModelLibrary(request.entryTarget.ModelLibraryPath()));
  std::string name = clipboard.MakeModelCopyName();
  for (int tries = 0; target != nullptr && target->models.Find(name) >= 0; ++tries) {
    if (tries == kMostCopyNameTries) return false;
    name = clipboard.MakeModelCopyName();
  }
  copy.Rename(name);
  copy.identity.fileName = request.entryTarget.modelLibraryFile;
  copy.identity.folder = request.entryTarget.modelLibraryFolder;
  copy.treeItem = 0;
  if (!modelDataBase.StoreModel(copy, request.modelCount)) return false;
  request.entryTarget.modelName = name;
  return true;
}

bool TCVelmoranthDataBase::PasteSymbol(TCDataBaseClipboard& request) {
  clipboard.entryTarget = request.entryTarget;
  TCSchematicObjectData copy;
  copy.symbol.symbolName = clipboard.copiedEntry.symbolName;
  copy.symbol.libraryFile = clipboard.copiedEntry.symbolFile;
  copy.symbol.libraryFolder = clipboard.copiedEntry.symbolFolder;
  if (!symbolDataBase.FindSymbol(copy)) return false;

  const TCSymbolDataBaseData* target =
      SymbolFile(FindSymbolLibrary(request.entryTarget.SymbolFilePath()));
  std::string name = clipboard.MakeSymbolCopyName();
  for (int tries = 0; target != nullptr && target->FindSymbol(name) >= 0; ++tries) {
    if (tries == kMostCopyNameTries) return false;
    name = clipboard.MakeSymbolCopyName();
  }
  copy.symbol.symbolName = name;
  copy.symbol.libraryFile = request.entryTarget.symbolFile;
  copy.symbol.libraryFolder = request.entryTarget.symbolFolder;
  copy.spareInt = 0;
  if (copy.modelKind == TCSchematicObjectData::kSchematicModel) {
    // The name comes from library text: it must stay a file name in the
    // target folder.
    copy.symbol.schematicPath = request.entryTarget.symbolFolder + MakeSafeFileName(name, ".qvs");
  }
  if (!symbolDataBase.StoreSymbol(copy, false, request.symbolCount)) return false;
  request.entryTarget.symbolName = name;
  return true;
}

bool TCVelmoranthDataBase::PasteModelLibrary(const TCDataBaseClipboard& request) {
  clipboard.fileTarget = request.entryTarget;
  const std::string source = clipboard.copiedFile.ModelLibraryPath();
  const std::string destination = clipboard.fileTarget.ModelLibraryPath();
  // A listed destination would be listed twice, as adding it is refused.
  if (SamePath(source, destination) || FindModelLibrary(destination) >= 0) {
    Refuse(kNamesMustBeUnique);
    return false;
  }
  const TCModelDataBaseData* original = ModelLibrary(FindModelLibrary(source));
  const std::string fileName = clipboard.fileTarget.modelLibraryFile;
  if (original == nullptr) {
    Refuse(std::string(kUnableToFindFile) + " " + source);
    return false;
  }
  if (!IsSafeFileName(fileName)) {
    Refuse(std::string(kUnableToSaveModel) + " " + destination);
    return false;
  }
  // An unlisted file there would be written over.
  if (IsFileAlreadyThere(destination)) {
    Refuse(kNamesMustBeUnique);
    return false;
  }
  TCModelDataBaseData copy = *original;
  copy.folder = clipboard.fileTarget.modelLibraryFolder;
  copy.fileName = fileName;
  copy.displayName = RemoveExtension(fileName);
  copy.treeItem = 0;
  for (TCSpiceParameters& model : copy.models.entries) {
    model.identity.fileName = copy.fileName;
    model.identity.folder = copy.folder;
    model.treeItem = 0;
  }
  if (!copy.SaveLibraryFile()) {
    Refuse(std::string(kUnableToSaveModel) + " " + destination);
    return false;
  }
  modelDataBase.libraries.push_back(std::move(copy));
  NotifyModelLibraryAdded(static_cast<int>(modelDataBase.libraries.size()) - 1);
  return true;
}

bool TCVelmoranthDataBase::PasteSymbolFile(const TCDataBaseClipboard& request) {
  clipboard.fileTarget = request.entryTarget;
  const std::string& fileName = clipboard.fileTarget.symbolFile;
  if (EqualsNoCase(clipboard.copiedFile.symbolFile, fileName)) {
    Refuse(kNamesMustBeUnique);
    return false;
  }
  const TCSymbolDataBaseData* original = SymbolFile(FindSymbolLibrary(clipboard.copiedFile.SymbolFilePath()));
  if (original == nullptr) {
    Refuse(std::string(kUnableToFindFile) + " " + clipboard.copiedFile.SymbolFilePath());
    return false;
  }
  if (!IsSafeFileName(fileName)) {
    Refuse(std::string(kUnableToSaveFile) + " " + fileName);
    return false;
  }
  const std::string folder = clipboard.fileTarget.symbolFolder + RemoveExtension(fileName) + "/";
  // A listed destination would be listed twice, as adding it is refused;
  // an unlisted file there would be written over. The folder itself may
  // exist already.
  if (FindSymbolLibrary(folder + fileName) >= 0 || IsFileAlreadyThere(folder + fileName)) {
    Refuse(kNamesMustBeUnique);
    return false;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    Refuse(std::string(kUnableToSaveFile) + " " + folder + fileName);
    return false;
  }
  TCSymbolDataBaseData copy = *original;
  copy.folder = folder;
  copy.fileName = fileName;
  copy.displayName = RemoveExtension(fileName);
  copy.treeItem = 0;
  for (TCSchematicObjectData& symbol : copy.symbols) {
    symbol.symbol.libraryFile = copy.fileName;
    symbol.symbol.libraryFolder = copy.folder;
    symbol.spareInt = 0;
  }
  // A schematic that could not be copied keeps its path; the file is
  // still worth having.
  copy.CopySchematicsIntoFolder();
  if (!copy.SaveSymbolFile()) {
    Refuse(std::string(kUnableToSaveFile) + " " + folder + fileName);
    return false;
  }
  symbolDataBase.files.push_back(std::move(copy));
  NotifySymbolLibraryAdded(static_cast<int>(symbolDataBase.files.size()) - 1);
  return true;
}
