#include "builtin/symbols/symbol_file_entries.h"

#include <map>
#include <string>

#include "foundation/ascii_text.h"
#include "foundation/data_folders.h"
#include "libraries/symbol_data_base.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/records/schematic_object_data.h"

namespace vel::builtin {

namespace {

// The symbol file of that name: the System folder's listed copy first,
// else any listed file of that name (a set-up made in another folder),
// else the System folder's file read without listing it (a set-up saved
// before the file shipped). Null when there is none.
const TCSymbolDataBaseData* SymbolFileNamed(const TCVelmoranthDataBase& library, const std::string& fileName,
                                            std::map<std::string, TCSymbolDataBaseData>& unlisted) {
  if (const TCSymbolDataBaseData* file =
          library.symbolDataBase.File(library.FindSymbolLibrary(GetSystemFolder() + fileName))) {
    return file;
  }
  for (const TCSymbolDataBaseData& file : library.symbolDataBase.files) {
    if (EqualsNoCase(file.fileName, fileName)) return &file;
  }
  auto [at, added] = unlisted.try_emplace(fileName);
  if (added) {
    at->second.folder = GetSystemFolder();
    at->second.fileName = fileName;
    if (!at->second.LoadSymbolFile()) at->second.symbols.clear();
  }
  return &at->second;
}

struct ShippedSource {
  int entry;
  const char* file;        // null: the file the table names
  const char* symbolName;  // null: the entry's own name
};

// clang-format off
constexpr ShippedSource kShippedSources[] = {
  // entry file               symbol
  {113,    "Discretes.qvm",   nullptr},
  {114,    "Transistors.qvm", nullptr},
  {115,    "Transistors.qvm", nullptr},
  {182,    nullptr,           "URC Line"},
};
// clang-format on

}  // namespace

UndrawnSymbolSource SymbolSourceOfEntry(const TCVelmoranthDataBase& library, int entry) {
  UndrawnSymbolSource source{TCVelmoranthDataBase::BuiltinSymbolFileOfType(entry), {}};
  if (const TCSchematicObjectData* record = library.BuiltinEntry(entry)) source.symbolName = record->symbol.symbolName;
  for (const ShippedSource& row : kShippedSources) {
    if (row.entry != entry) continue;
    if (row.file != nullptr) source.file = row.file;
    if (row.symbolName != nullptr) source.symbolName = row.symbolName;
  }
  return source;
}

int TakeUndrawnEntriesFromSymbolFiles(TCVelmoranthDataBase& library) {
  int taken = 0;
  std::map<std::string, TCSymbolDataBaseData> unlisted;
  for (int index = 0; index < TCVelmoranthDataBase::kBuiltinEntryCount; ++index) {
    TCSchematicObjectData& entry = library.BuiltinEntryAt(index);
    if (!entry.symbol.lines.empty()) continue;
    const UndrawnSymbolSource source = SymbolSourceOfEntry(library, index);
    if (source.file.empty() || source.symbolName.empty()) continue;
    const TCSymbolDataBaseData* file = SymbolFileNamed(library, source.file, unlisted);
    if (file == nullptr) continue;
    const TCSchematicObjectData* symbol = file->Symbol(file->FindSymbol(source.symbolName));
    if (symbol == nullptr || symbol->symbol.lines.empty()) continue;
    TCSchematicObjectData shaped = *symbol;
    shaped.objectKind = static_cast<int16_t>(index);
    shaped.symbol.symbolName = entry.symbol.symbolName;
    shaped.symbol.libraryFile = entry.symbol.libraryFile;
    shaped.symbol.libraryFolder = entry.symbol.libraryFolder;
    shaped.symbol.schematicPath = entry.symbol.schematicPath;
    // The model is looked up where the table says, wherever the data
    // folder lies.
    shaped.model.identity.fileName = entry.model.identity.fileName;
    shaped.model.identity.folder = entry.model.identity.folder;
    entry = std::move(shaped);
    ++taken;
  }
  return taken;
}

}  // namespace vel::builtin
