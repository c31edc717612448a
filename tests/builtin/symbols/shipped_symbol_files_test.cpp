// The symbol files shipped in data/System hold, symbol for symbol and byte
// for byte, what the symbol file tool writes from the table today: a change
// to a drawing or to an undrawn part's pins shows here until the files are
// written again (vel_builtin_symbol_files data).

#include <gtest/gtest.h>

#include <string>

#include "bench/startup/headless_document_core.h"
#include "libraries/symbol_data_base.h"
#include "libraries/velmoranth_data_base.h"
#include "tests/builtin/symbol_files/builtin_symbol_files.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

TCSymbolDataBaseData Loaded(const std::string& folder, const std::string& name) {
  TCSymbolDataBaseData file;
  file.folder = folder;
  file.fileName = name;
  EXPECT_TRUE(file.LoadSymbolFile()) << folder << name;
  return file;
}

TEST(ShippedSymbolFilesTest, EachFileHoldsWhatTheToolWritesFromTheTable) {
  // The table as the tool makes it, in the tool's surroundings.
  const vel::bench::HeadlessDocumentCore core;
  TempFolder written;
  ASSERT_TRUE(WriteBuiltinSymbolFiles(written.Path().string()));
  const auto files = BuiltinSymbolFiles();
  // Every file the table names.
  EXPECT_EQ(files.size(), 13u);
  for (const auto& [name, symbols] : files) {
    SCOPED_TRACE(name);
    const TCSymbolDataBaseData shipped = Loaded(std::string(VEL_SOURCE_DIR) + "/data/System/", name);
    TCSymbolDataBaseData made = Loaded(written.Path().string() + "/System/", name);
    ASSERT_EQ(shipped.symbols.size(), symbols.size());
    ASSERT_EQ(made.symbols.size(), symbols.size());
    for (size_t i = 0; i < symbols.size(); ++i) {
      TCSchematicObjectData mine = made.symbols[i];
      TCSchematicObjectData theirs = shipped.symbols[i];
      mine.symbol.libraryFolder = theirs.symbol.libraryFolder;
      EXPECT_EQ(Store(mine), Store(theirs)) << mine.symbol.symbolName;
    }
  }
}

// Every entry the tool draws for want of a builder is in its file, with
// pins, and the list file names every file.
TEST(ShippedSymbolFilesTest, TheUndrawnEntriesAreInTheirFilesAndEveryFileIsListed) {
  const vel::bench::HeadlessDocumentCore core;
  const std::string list = ReadFileBytes(std::string(VEL_SOURCE_DIR) + "/data/Default/VelmoranthSymbolList.txt");
  const auto files = BuiltinSymbolFiles();
  for (const auto& [name, symbols] : files) {
    EXPECT_NE(list.find(name + "\r\n"), std::string::npos) << name;
  }
  for (int entry : UndrawnEntriesWithSymbols()) {
    const std::string file = TCVelmoranthDataBase::BuiltinSymbolFileOfType(entry);
    const std::string name = GetVelmoranthDataBase().BuiltinEntryAt(entry).symbol.symbolName;
    const TCSymbolDataBaseData shipped = Loaded(std::string(VEL_SOURCE_DIR) + "/data/System/", file);
    const TCSchematicObjectData* symbol = shipped.Symbol(shipped.FindSymbol(name));
    ASSERT_NE(symbol, nullptr) << name << " in " << file;
    EXPECT_FALSE(symbol->pins.empty()) << name;
    EXPECT_FALSE(symbol->symbol.lines.empty()) << name;
  }
}

}  // namespace
}  // namespace vel::testing
