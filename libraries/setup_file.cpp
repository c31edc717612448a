// The library set-up file, the three database files, and the start-up and
// exit sequences that run through them.

#include <algorithm>
#include <string_view>

#include "foundation/data_folders.h"
#include "foundation/object_file.h"
#include "foundation/paths.h"
#include "libraries/library_files.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/archive_exception.h"

namespace {

// The generic N-pin blocks, whose symbols lie in the Default folder.
constexpr int kFirstGenericBlock = 119;
constexpr int kLastGenericBlock = 137;

enum class FileLoad { NotOpened, Damaged, Loaded };

// A whole-object file load. A short or damaged file keeps what was read
// before the fault and is a failed load of that one file.
FileLoad LoadWholeFile(vel::Serializable& object, const std::string& path) {
  try {
    return LoadObjectFromFile(object, path) ? FileLoad::Loaded : FileLoad::NotOpened;
  } catch (const vel::ArchiveException&) {
    return FileLoad::Damaged;
  }
}

// A whole-object library file goes only where a file of its own kind
// lies, or nothing yet: a crafted set-up file must not turn a save into
// the overwriting of some other file of the user's.
bool SaveWholeFile(vel::Serializable& object, const std::string& path, std::string_view extension) {
  const vel::RuntimeClass& kind = object.GetRuntimeClass();
  const auto holdsKind = [&](const std::string& existing) {
    // The circuit database opens with no class tag: it must read whole.
    if (&kind == &TCCircuitsDataBase::StaticRuntimeClass()) {
      TCCircuitsDataBase scratch;
      return FileLoadsAs(existing, scratch);
    }
    return FileHoldsRecordOf(existing, kind);
  };
  if (!MayWriteLibraryFile(path, extension, holdsKind)) return false;
  try {
    return SaveObjectToFile(object, path);
  } catch (const vel::ArchiveException&) {
    return false;
  }
}

// A database cut short is sized to the count it claimed; the entries it
// never reached have no file name and would only be logged as missing at
// the next start-up.
template <class Entry, class NameOf>
void DropUnreadEntries(std::vector<Entry>& entries, NameOf nameOf) {
  std::erase_if(entries, [&](const Entry& entry) { return nameOf(entry).empty(); });
}

template <class DataBase, class DropUnread>
bool LoadDataBase(DataBase& dataBase, const std::string& path, DropUnread dropUnread) {
  const FileLoad result = LoadWholeFile(dataBase, path);
  if (result == FileLoad::Damaged) dropUnread(dataBase);
  return result == FileLoad::Loaded;
}

}  // namespace

void TCVelmoranthDataBase::AssignDefaultFileNames() {
  databaseLocations.symbolFile = DefaultFileName(kSymbolDataBaseName);
  databaseLocations.modelLibraryFile = DefaultFileName(kModelDataBaseName);
  databaseLocations.string7 = DefaultFileName(kCircuitDataBaseName);
  libraryLocations.symbolFile = DefaultFileName(kBuiltinTableName);
  libraryLocations.modelLibraryFile = DefaultFileName(kDefaultModelLibraryName);
  libraryLocations.string7 = DefaultFileName(kComponentLibraryName);
}

void TCVelmoranthDataBase::SetLibraryDirectory(const std::string& dataFolder) {
  std::string folder = dataFolder;
  if (!folder.empty() && !IsPathSeparator(folder.back())) folder += '/';
  const std::string defaultFolder = folder + GetDefaultFolderName() + "/";
  for (TCComponentDataBaseData* record : {&databaseLocations, &libraryLocations}) {
    record->symbolFolder = defaultFolder;
    record->modelLibraryFolder = defaultFolder;
    record->string8 = defaultFolder;
  }
  for (int entry = kFirstGenericBlock; entry <= kLastGenericBlock; ++entry) {
    if (TCSchematicObjectData* block = BuiltinEntry(entry)) {
      block->symbol.libraryFolder = defaultFolder;
      block->symbol.schematicPath = defaultFolder;
    }
  }
}

void TCVelmoranthDataBase::ResetBuiltinLibraryPaths() {
  for (TCSchematicObjectData& entry : builtinTable) {
    entry.symbol.libraryFile = libraryLocations.symbolFile;
    entry.symbol.libraryFolder = libraryLocations.symbolFolder;
  }
}

bool TCVelmoranthDataBase::SaveSymbolDataBase() {
  return SaveWholeFile(symbolDataBase, SymbolDataBasePath(), "qvl");
}

bool TCVelmoranthDataBase::LoadSymbolDataBase() {
  return LoadDataBase(symbolDataBase, SymbolDataBasePath(), [](TCSymbolDataBase& db) {
    DropUnreadEntries(db.files, [](const TCSymbolDataBaseData& file) { return file.fileName; });
  });
}

bool TCVelmoranthDataBase::SaveModelDataBase() {
  return SaveWholeFile(modelDataBase, ModelDataBasePath(), "jml");
}

bool TCVelmoranthDataBase::LoadModelDataBase() {
  return LoadDataBase(modelDataBase, ModelDataBasePath(), [](TCModelDataBase& db) {
    DropUnreadEntries(db.libraries,
                      [](const TCModelDataBaseData& library) { return library.fileName; });
  });
}

bool TCVelmoranthDataBase::SaveCircuitDataBase() {
  return SaveWholeFile(circuitsDataBase, CircuitDataBasePath(), "jkl");
}

bool TCVelmoranthDataBase::LoadCircuitDataBase() {
  return LoadDataBase(circuitsDataBase, CircuitDataBasePath(), [](TCCircuitsDataBase& db) {
    DropUnreadEntries(db.folders,
                      [](const TCCircuitsDataBaseData& folderEntry) { return folderEntry.title; });
  });
}

bool TCVelmoranthDataBase::LoadAll(const std::string& setupPath) {
  const FileLoad setup = LoadWholeFile(*this, setupPath);
  ResetBuiltinLibraryPaths();
  if (setup == FileLoad::NotOpened) {
    // A first start (or a lost set-up): the databases are rebuilt from the
    // list files, and the exit save writes them fresh.
    ReadModelListFile();
    ReadSymbolListFile();
    ReadCircuitListFile();
    LoadBuiltinTable();
    return false;
  }
  bool ok = setup == FileLoad::Loaded;
  ok = LoadBuiltinTable() && ok;
  ok = LoadSymbolDataBase() && ok;
  ok = LoadModelDataBase() && ok;
  ok = LoadCircuitDataBase() && ok;
  ok = LoadSymbolFiles() && ok;
  ok = LoadModelFiles() && ok;
  ok = ScanCircuitFolders() && ok;
  return ok;
}

bool TCVelmoranthDataBase::SaveAll(const std::string& setupPath) {
  bool ok = SaveWholeFile(*this, setupPath, "jdb");
  ok = SaveBuiltinTable() && ok;
  ok = SaveSymbolDataBase() && ok;
  ok = SaveModelDataBase() && ok;
  ok = SaveCircuitDataBase() && ok;
  return ok;
}

namespace {

// The database files of a set-up file: named after it, beside it.
void PointDataBasesAt(TCComponentDataBaseData& locations, const std::string& setupPath) {
  const std::string folder = GetDirectory(setupPath);
  const std::string base = RemoveExtension(GetFileName(setupPath));
  locations.symbolFile = base + ".qvl";
  locations.symbolFolder = folder;
  locations.modelLibraryFile = base + ".jml";
  locations.modelLibraryFolder = folder;
  locations.string7 = base + ".jkl";
  locations.string8 = folder;
}

}  // namespace

bool TCVelmoranthDataBase::SaveLibrarySetup(const std::string& path) {
  SetLibrarySetupPath(path);
  PointDataBasesAt(databaseLocations, path);
  bool ok = SaveWholeFile(*this, path, "jdb");
  ok = SaveSymbolDataBase() && ok;
  ok = SaveModelDataBase() && ok;
  ok = SaveCircuitDataBase() && ok;
  return ok;
}

bool TCVelmoranthDataBase::LoadLibrarySetup(const std::string& path) {
  SetLibrarySetupPath(path);
  // A set-up that cannot be read still names its databases the way
  // SaveLibrarySetup wrote them; one that is read names them itself.
  PointDataBasesAt(databaseLocations, path);
  bool ok = LoadWholeFile(*this, path) == FileLoad::Loaded;
  ok = LoadSymbolDataBase() && ok;
  ok = LoadModelDataBase() && ok;
  ok = LoadCircuitDataBase() && ok;
  ok = LoadSymbolFiles() && ok;
  ok = LoadModelFiles() && ok;
  ok = ScanCircuitFolders() && ok;
  return ok;
}
