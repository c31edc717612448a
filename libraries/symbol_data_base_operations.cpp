// The symbol database: loading and saving all its files, finding, storing,
// renaming and removing symbols and symbol files, the library sheets'
// symbol selection. Symbol names compare ignoring case; whole paths compare
// as SamePath does.

#include <filesystem>
#include <system_error>

#include "foundation/ascii_text.h"
#include "foundation/file_helpers.h"
#include "foundation/file_name_check.h"
#include "foundation/library_change_notice.h"
#include "foundation/paths.h"
#include "libraries/library_files.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"

namespace {

constexpr const char* kBlankSymbolName = "Blank Symbol";

// A fresh symbol file entry for the file at `path`, its symbols not yet
// read.
TCSymbolDataBaseData NewSymbolFile(std::string folder, std::string fileName) {
  TCSymbolDataBaseData file;
  file.folder = std::move(folder);
  file.fileName = std::move(fileName);
  file.displayName = RemoveExtension(file.fileName);
  return file;
}

// A name that cannot be a file name of its own leaves the file name empty,
// which every caller refuses.
TCSymbolDataBaseData NewSymbolFile(const std::string& path) {
  const std::string fileName = GetFileName(path);
  return NewSymbolFile(GetDirectory(path), IsSafeFileName(fileName) ? fileName : std::string());
}

}  // namespace

// ---- one symbol file --------------------------------------------------------

int TCSymbolDataBaseData::FindSymbol(std::string_view name) const {
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (EqualsNoCase(symbols[i].symbol.symbolName, name)) return static_cast<int>(i);
  }
  return -1;
}

bool TCSymbolDataBaseData::CopySymbolByName(TCSchematicObjectData& record) const {
  const TCSchematicObjectData* found = Symbol(FindSymbol(record.symbol.symbolName));
  if (found == nullptr) return false;
  record = *found;
  return true;
}

bool TCSymbolDataBaseData::StoreSymbolInFile(const TCSchematicObjectData& record, int position) {
  std::error_code ec;
  if (!loadedWhole && std::filesystem::exists(ResolveStoredPath(Path()), ec)) {
    vel::Ui().AddLogLine("Warning", "Unable to store symbol " + record.symbol.symbolName + ": the symbol file " +
                                        Path() + " did not load whole");
    return false;
  }
  if (TCSchematicObjectData* existing = Symbol(FindSymbol(record.symbol.symbolName))) {
    // Replaced in place; the tree keeps showing it under its item.
    const int32_t treeItem = existing->spareInt;
    *existing = record;
    existing->spareInt = treeItem;
    MarkChanged();
    return true;
  }
  const size_t at = (position < 0 || static_cast<size_t>(position) >= symbols.size())
                        ? symbols.size()
                        : static_cast<size_t>(position);
  TCSchematicObjectData& inserted =
      *symbols.insert(symbols.begin() + static_cast<std::ptrdiff_t>(at), record);
  inserted.spareInt = 0;  // the tree gives it an item of its own
  MarkChanged();
  NotifySymbolLibraryChanged(Path());
  return SaveSymbolFile();
}

bool TCSymbolDataBaseData::MakeBlankSymbolFile() {
  TCSchematicObjectData blank;
  blank.symbol.symbolName = kBlankSymbolName;
  blank.modelKind = TCSchematicObjectData::kSchematicModel;
  symbols.clear();
  symbols.push_back(std::move(blank));
  MarkChanged();
  NotifySymbolLibraryChanged(Path());
  return SaveSymbolFile();
}

// ---- the symbol database ----------------------------------------------------

bool TCSymbolDataBase::LoadAllSymbolFiles() {
  bool ok = true;
  for (TCSymbolDataBaseData& file : files) {
    if (file.LoadSymbolFile()) continue;
    LogUnableToOpenFile(file.Path());
    ok = false;
  }
  return ok;
}

bool TCSymbolDataBase::SaveAllSymbolFiles() {
  // Only what the program changed goes back: a file that was read only in
  // part would otherwise be cut down to the symbols read.
  bool ok = true;
  for (TCSymbolDataBaseData& file : files) {
    if (file.changed) ok = file.SaveSymbolFile() && ok;
  }
  return ok;
}

bool TCSymbolDataBase::FindSymbol(TCSchematicObjectData& record) const {
  const std::string folder = record.symbol.libraryFolder;
  const std::string wanted = folder + record.symbol.libraryFile;
  for (const TCSymbolDataBaseData& file : files) {
    const std::string compared = folder.empty() ? file.fileName : file.Path();
    if (compared.empty() || !SamePath(compared, wanted)) continue;
    if (!file.CopySymbolByName(record)) continue;
    // A component that named no folder keeps naming none, so it goes on
    // finding its symbol wherever the file is listed from.
    if (folder.empty()) record.symbol.libraryFolder.clear();
    return true;
  }
  return false;
}

bool TCSymbolDataBase::StoreSymbol(const TCSchematicObjectData& record, bool save, int position) {
  const std::string wanted = record.symbol.libraryFolder + record.symbol.libraryFile;
  for (TCSymbolDataBaseData& file : files) {
    if (!SamePath(file.Path(), wanted)) continue;
    if (!file.StoreSymbolInFile(record, position)) return false;
    return save ? file.SaveSymbolFile() : true;
  }
  // Listed only once its file has loaded: a file that cannot be read would
  // otherwise be saved with the database and warned about at every
  // start-up.
  TCSymbolDataBaseData file = NewSymbolFile(record.symbol.libraryFolder, record.symbol.libraryFile);
  if (file.fileName.empty() || !file.LoadSymbolFile()) return false;
  files.push_back(std::move(file));
  NotifySymbolLibraryAdded(static_cast<int>(files.size()) - 1);
  TCSymbolDataBaseData& added = files.back();
  if (!added.StoreSymbolInFile(record, -1)) return false;
  return save ? added.SaveSymbolFile() : true;
}

// ---- the library object -----------------------------------------------------

int TCVelmoranthDataBase::FindSymbolLibrary(std::string_view path) const {
  const std::vector<TCSymbolDataBaseData>& files = symbolDataBase.files;
  for (size_t i = 0; i < files.size(); ++i) {
    if (SamePath(files[i].Path(), path)) return static_cast<int>(i);
  }
  return -1;
}

bool TCVelmoranthDataBase::AddSymbolFile(const std::string& path) {
  TCSymbolDataBaseData file = NewSymbolFile(path);
  if (file.fileName.empty() || FindSymbolLibrary(file.Path()) >= 0) return false;
  // Listed, in memory and in the database file, only once it has loaded.
  if (!file.LoadSymbolFile()) return false;
  symbolDataBase.files.push_back(std::move(file));
  SaveSymbolDataBase();
  return NotifySymbolLibraryAdded(static_cast<int>(symbolDataBase.files.size()) - 1);
}

bool TCVelmoranthDataBase::CreateSymbolFile(const std::string& path) {
  TCSymbolDataBaseData file = NewSymbolFile(path);
  if (file.fileName.empty() || FindSymbolLibrary(file.Path()) >= 0) return false;
  // A file already there holds someone's symbols (the user symbol file the
  // block-symbol commands create on first use, for one): it is listed as
  // it is, never replaced by a blank one.
  if (FileExists(file.Path())) return AddSymbolFile(path);
  if (!file.MakeBlankSymbolFile()) return false;
  // Read back as any listed file is, so memory holds what the file holds.
  if (!file.LoadSymbolFile()) return false;
  symbolDataBase.files.push_back(std::move(file));
  SaveSymbolDataBase();
  return NotifySymbolLibraryAdded(static_cast<int>(symbolDataBase.files.size()) - 1);
}

bool TCVelmoranthDataBase::NewSymbol(const std::string& filePath) {
  TCSchematicObjectData record;
  record.SetLabelCount(4);
  // The store replaces a symbol of the same name: skip names the file holds.
  std::string name = clipboard.MakeSymbolCopyName();
  if (const TCSymbolDataBaseData* file = symbolDataBase.File(FindSymbolLibrary(filePath))) {
    for (int tries = 0; file->FindSymbol(name) >= 0; ++tries) {
      if (tries == 100000) return false;
      name = clipboard.MakeSymbolCopyName();
    }
  }
  record.symbol.symbolName = name;
  record.symbol.libraryFile = GetFileName(filePath);
  record.symbol.libraryFolder = GetDirectory(filePath);
  record.symbol.schematicPath.clear();
  record.modelKind = TCSchematicObjectData::kSubcircuitModel;
  record.LabelAt(1).visible = 1;
  record.LabelAt(3).visible = 1;
  record.LabelAt(1).text = "(NULL)";
  return symbolDataBase.StoreSymbol(record, false, -1);
}

bool TCVelmoranthDataBase::RemoveSymbol(int fileIndex, int symbolIndex) {
  TCSymbolDataBaseData* file = symbolDataBase.File(fileIndex);
  const TCSchematicObjectData* symbol = file != nullptr ? file->Symbol(symbolIndex) : nullptr;
  if (symbol == nullptr) return false;
  NotifySymbolTreeItemRemoved(symbol->spareInt);
  file->symbols.erase(file->symbols.begin() + symbolIndex);
  file->MarkChanged();
  return true;
}

bool TCVelmoranthDataBase::RemoveSymbolFile(int fileIndex) {
  if (symbolDataBase.File(fileIndex) == nullptr) return false;
  symbolDataBase.files.erase(symbolDataBase.files.begin() + fileIndex);
  NotifySymbolTreeChanged();
  return true;
}

bool TCVelmoranthDataBase::RenameSymbol(std::string_view filePath, std::string_view oldName,
                                        std::string_view newName) {
  TCSymbolDataBaseData* file = symbolDataBase.File(FindSymbolLibrary(filePath));
  if (file == nullptr) return false;
  const int index = file->FindSymbol(oldName);
  TCSchematicObjectData* symbol = file->Symbol(index);
  if (symbol == nullptr || TrimAscii(newName).empty()) return false;
  // Two symbols of one name: the second could never be found again.
  const int clash = file->FindSymbol(newName);
  if (clash >= 0 && clash != index) return false;
  symbol->symbol.symbolName = std::string(newName);
  file->MarkChanged();
  NotifySymbolTreeItemRenamed(symbol->spareInt, newName);
  return true;
}

void TCVelmoranthDataBase::SelectSymbol(const TCComponentDataBaseData& selection) {
  const int fileIndex = FindSymbolLibrary(selection.SymbolFilePath());
  TCSymbolDataBaseData* file = symbolDataBase.File(fileIndex);
  if (file == nullptr) return;
  symbolDataBase.selectedFileIndex = fileIndex;
  const int symbolIndex = file->FindSymbol(selection.symbolName);
  const TCSchematicObjectData* symbol = file->Symbol(symbolIndex);
  if (symbol == nullptr) return;
  file->selectedSymbolIndex = symbolIndex;
  file->selectedSymbolName = symbol->symbol.symbolName;
}

int TCVelmoranthDataBase::GetSelectedSymbolModelKind(const TCComponentDataBaseData& selection) const {
  const TCSymbolDataBaseData* file = symbolDataBase.File(selection.symbolFileIndex);
  const TCSchematicObjectData* symbol = file != nullptr ? file->Symbol(selection.symbolIndex) : nullptr;
  return symbol != nullptr ? symbol->modelKind : -1;
}

bool TCVelmoranthDataBase::LoadSymbolIntoObject(TCSchematicObjectData& record) {
  const TCSchematicObjectData* entry = record.objectKind != 0 ? BuiltinEntry(record.objectKind) : nullptr;
  if (entry == nullptr) {
    symbolDataBase.FindSymbol(record);
  } else {
    record = *entry;
  }
  return true;
}

const std::vector<TCSchematicPinData>& TCVelmoranthDataBase::FindSymbolData(
    const TCSchematicObjectData& record) const {
  if (record.objectKind >= 1 && record.objectKind < kBuiltinEntryCount) {
    if (const TCSchematicObjectData* entry = BuiltinEntry(record.objectKind)) return entry->pins;
  }
  const std::vector<TCSymbolDataBaseData>& files = symbolDataBase.files;
  const std::string wanted = record.symbol.libraryFolder + record.symbol.libraryFile;
  const TCSymbolDataBaseData* file = nullptr;
  for (const TCSymbolDataBaseData& candidate : files) {
    if (SamePath(candidate.Path(), wanted)) {
      file = &candidate;
      break;
    }
  }
  if (file == nullptr) {
    for (const TCSymbolDataBaseData& candidate : files) {
      if (!candidate.fileName.empty() && SamePath(candidate.fileName, record.symbol.libraryFile)) {
        file = &candidate;
        break;
      }
    }
  }
  const TCSchematicObjectData* symbol =
      file != nullptr ? file->Symbol(file->FindSymbol(record.symbol.symbolName)) : nullptr;
  return symbol != nullptr ? symbol->pins : record.pins;
}
