// The symbol file form, shared by every symbol file (.qvm) and the saved
// built-in table: the TCSymbolDataBaseDataList class tag, an int count and
// the component records. One archive runs over the whole file.

#include <memory>

#include "foundation/file_helpers.h"
#include "libraries/library_files.h"
#include "libraries/record_class_tag.h"
#include "libraries/symbol_data_base.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/archive.h"
#include "platform/archive_exception.h"
#include "platform/byte_stream.h"

namespace {

// No stored component record is shorter (the empty record's form); a count
// the bytes left cannot hold is refused before anything is read.
constexpr size_t kSmallestStoredComponent = 128;

// The entry the table file never replaces: the graph box, the base of
// every new graph, keeps its built-in definition.
constexpr int kGraphBoxEntry = 2;

void NameLibrary(TCSchematicObjectData& record, const std::string& folder,
                 const std::string& fileName) {
  record.symbol.libraryFolder = folder;
  record.symbol.libraryFile = fileName;
}

// Writes the tag, the count and each record through a temporary file that
// replaces the target only when everything was written. `prepare` runs on
// each record before it is written.
template <class Prepare>
bool WriteSymbolFileForm(const std::string& path, std::vector<TCSchematicObjectData>& records,
                         Prepare prepare) {
  std::unique_ptr<vel::FileOutStream> stream = vel::FileOutStream::Begin(ResolveStoredPath(path));
  if (!stream) return false;
  try {
    vel::Archive ar(*stream, vel::Archive::Mode::Store);
    TransferRecordClassTag(ar, TCSymbolDataBaseDataList::StaticRuntimeClass());
    ar.WriteCount(records.size());
    for (TCSchematicObjectData& record : records) {
      prepare(record);
      record.Serialize(ar);
    }
    ar.Flush();
    stream->Commit();
  } catch (const vel::ArchiveException&) {
    return false;
  }
  return true;
}

}  // namespace

bool TCSymbolDataBaseData::SaveSymbolFile() {
  if (!MayWriteLibraryFile(Path(), "qvm", [this](const std::string&) { return loadedWhole; })) return false;
  const bool saved = WriteSymbolFileForm(Path(), symbols, [this](TCSchematicObjectData& symbol) {
    NameLibrary(symbol, folder, fileName);
  });
  if (saved) {
    changed = false;
    loadedWhole = true;
  }
  return saved;
}

bool TCSymbolDataBaseData::LoadSymbolFile() {
  std::unique_ptr<vel::FileInStream> stream = vel::FileInStream::Open(ResolveStoredPath(Path()));
  if (!stream) return false;
  loadedWhole = false;
  vel::Archive ar(*stream, vel::Archive::Mode::Load);
  if (!TransferRecordClassTag(ar, TCSymbolDataBaseDataList::StaticRuntimeClass())) return false;
  try {
    const uint32_t count = ar.ReadCount(kSmallestStoredComponent);
    symbols.clear();
    // Grown as records arrive, so a damaged file keeps the symbols read
    // before the fault and nothing more.
    for (uint32_t i = 0; i < count; ++i) {
      TCSchematicObjectData symbol;
      symbol.Serialize(ar);
      NameLibrary(symbol, folder, fileName);
      symbols.push_back(std::move(symbol));
    }
  } catch (const vel::ArchiveException&) {
    return false;
  }
  changed = false;
  loadedWhole = true;
  return true;
}

bool TCVelmoranthDataBase::SaveBuiltinTable() {
  // The table file is ours alone: written where no file lies yet or over
  // a table file.
  const auto holdsTable = [](const std::string& path) {
    return FileHoldsRecordOf(path, TCSymbolDataBaseDataList::StaticRuntimeClass());
  };
  if (!MayWriteLibraryFile(BuiltinTablePath(), "qvm", holdsTable)) return false;
  return WriteSymbolFileForm(BuiltinTablePath(), builtinTable, [](TCSchematicObjectData&) {});
}

bool TCVelmoranthDataBase::LoadBuiltinTable() {
  builtinEntriesFromTable.assign(builtinTable.size(), false);
  std::unique_ptr<vel::FileInStream> stream =
      vel::FileInStream::Open(ResolveStoredPath(BuiltinTablePath()));
  if (!stream) return false;
  vel::Archive ar(*stream, vel::Archive::Mode::Load);
  if (!TransferRecordClassTag(ar, TCSymbolDataBaseDataList::StaticRuntimeClass())) return false;
  try {
    // The table decides how many records are read, never the file.
    int32_t storedCount = 0;
    ar >> storedCount;
    for (size_t i = 0; i < builtinTable.size(); ++i) {
      // Each record is read whole before it replaces its entry: an entry
      // the file breaks off in keeps its built-in definition.
      TCSchematicObjectData record(builtinTable[i]);
      record.Serialize(ar);
      if (i == kGraphBoxEntry) continue;
      NameLibrary(record, libraryLocations.symbolFolder, libraryLocations.symbolFile);
      builtinTable[i] = record;
      builtinEntriesFromTable[i] = true;
    }
  } catch (const vel::ArchiveException&) {
    return false;
  }
  return true;
}
