// The symbol database: loading and saving all its files, finding and
// adding symbol files, the selected symbol's kind.

#include "foundation/library_change_notice.h"
#include "foundation/paths.h"
#include "libraries/library_files.h"
#include "libraries/velmoranth_data_base.h"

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
  bool ok = true;
  for (TCSymbolDataBaseData& file : files) ok = file.SaveSymbolFile() && ok;
  return ok;
}

int TCVelmoranthDataBase::FindSymbolLibrary(std::string_view path) const {
  const std::vector<TCSymbolDataBaseData>& files = symbolDataBase.files;
  for (size_t i = 0; i < files.size(); ++i) {
    if (SamePath(files[i].Path(), path)) return static_cast<int>(i);
  }
  return -1;
}

bool TCVelmoranthDataBase::AddSymbolFile(const std::string& path) {
  TCSymbolDataBaseData file;
  file.folder = GetDirectory(path);
  file.fileName = GetFileName(path);
  file.displayName = RemoveExtension(file.fileName);
  if (file.fileName.empty() || FindSymbolLibrary(file.Path()) >= 0) return false;
  // Listed, in memory and in the database file, only once it has loaded.
  if (!file.LoadSymbolFile()) return false;
  symbolDataBase.files.push_back(std::move(file));
  SaveSymbolDataBase();
  return NotifySymbolLibraryAdded(static_cast<int>(symbolDataBase.files.size()) - 1);
}

int TCVelmoranthDataBase::GetSelectedSymbolModelKind(const TCComponentDataBaseData& selection) const {
  const TCSymbolDataBaseData* file = symbolDataBase.File(selection.symbolFileIndex);
  const TCSchematicObjectData* symbol = file != nullptr ? file->Symbol(selection.symbolIndex) : nullptr;
  return symbol != nullptr ? symbol->modelKind : -1;
}
