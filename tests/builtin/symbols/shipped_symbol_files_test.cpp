// The symbol files shipped in data/System and the block schematics of
// data/Default hold, byte for byte, what the symbol file tool writes from
// the table today: a change to a drawing or to an undrawn part's pins shows
// here until the files are written again (vel_builtin_symbol_files data).
// No shipped file names a folder of the machine that made it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/startup/headless_document_core.h"
#include "builtin/symbols/symbol_file_entries.h"
#include "document/headless_view.h"
#include "libraries/symbol_data_base.h"
#include "libraries/velmoranth_data_base.h"
#include "tests/builtin/symbol_files/builtin_symbol_files.h"
#include "tests/support/record_bytes.h"
#include "tests/schematic/image_object_test_support.h"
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
    // Symbol by symbol first, which names the one that differs.
    for (size_t i = 0; i < symbols.size(); ++i) {
      TCSchematicObjectData mine = made.symbols[i];
      TCSchematicObjectData theirs = shipped.symbols[i];
      // The reader names each symbol by the folder it read.
      mine.symbol.libraryFolder = theirs.symbol.libraryFolder;
      EXPECT_EQ(Store(mine), Store(theirs)) << mine.symbol.symbolName;
    }
    EXPECT_TRUE(ReadFileBytes(written.Path().string() + "/System/" + name) ==
                ReadFileBytes(std::string(VEL_SOURCE_DIR) + "/data/System/" + name));
  }
}

TEST(ShippedSymbolFilesTest, EachBlockSchematicIsWhatTheToolWrites) {
  const vel::bench::HeadlessDocumentCore core;
  ScopedRecordingScreen screen;
  HeadlessSchematicTemplate schematics;
  TempFolder written;
  ASSERT_TRUE(WriteBlockSchematics(written.Path().string()));
  int blocks = 0;
  for (const auto& file : std::filesystem::directory_iterator(written.Path() / "Default")) {
    const std::string name = file.path().filename().string();
    SCOPED_TRACE(name);
    ++blocks;
    EXPECT_TRUE(ReadFileBytes(file.path().string()) ==
                ReadFileBytes(std::string(VEL_SOURCE_DIR) + "/data/Default/" + name));
  }
  // Every block of 2 to 20 pins.
  EXPECT_EQ(blocks, 19);
}

// A path of the build, of a test's temporary folder or of someone's home
// in a shipped file is a path no user has: the file was made on a machine
// and taken as it was.
TEST(ShippedSymbolFilesTest, NoShippedFileNamesAFolderOfTheMachineThatMadeIt) {
  std::vector<std::string> machinePaths = {VEL_SOURCE_DIR, VEL_BINARY_DIR,
                                           std::filesystem::temp_directory_path().string() + "/", "/home/",
                                           "/root/", "/build/"};
  // Other checkouts beside this one.
  const std::string beside = std::filesystem::path(VEL_SOURCE_DIR).parent_path().string();
  if (beside.size() > 1) machinePaths.push_back(beside + "/");
  int files = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(std::string(VEL_SOURCE_DIR) + "/data")) {
    if (!file.is_regular_file()) continue;
    ++files;
    // Every path above starts at the root: only a '/' can begin one, which
    // keeps the filter tables' tens of megabytes quick to search.
    std::string bytes(file.file_size(), '\0');
    std::ifstream(file.path(), std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
    const std::string_view text(bytes);
    for (size_t at = text.find('/'); at != std::string_view::npos; at = text.find('/', at + 1)) {
      for (const std::string& path : machinePaths) {
        if (text.substr(at, path.size()) != path) continue;
        ADD_FAILURE() << file.path() << " holds " << path << " at byte " << at;
        at = text.size() - 1;
        break;
      }
    }
  }
  EXPECT_GT(files, 40);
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
    const vel::builtin::UndrawnSymbolSource source = vel::builtin::SymbolSourceOfEntry(GetVelmoranthDataBase(), entry);
    const std::string& file = source.file;
    const std::string& name = source.symbolName;
    const TCSymbolDataBaseData shipped = Loaded(std::string(VEL_SOURCE_DIR) + "/data/System/", file);
    const TCSchematicObjectData* symbol = shipped.Symbol(shipped.FindSymbol(name));
    ASSERT_NE(symbol, nullptr) << name << " in " << file;
    EXPECT_FALSE(symbol->pins.empty()) << name;
    EXPECT_FALSE(symbol->symbol.lines.empty()) << name;
  }
}

}  // namespace
}  // namespace vel::testing
