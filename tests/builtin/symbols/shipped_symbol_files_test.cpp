// The symbol files shipped in data/System hold, symbol for symbol and byte
// for byte, what the symbol file tool makes from the table today: a change
// to a drawing or to an undrawn part's pins shows here until the files are
// written again (vel_builtin_symbol_files data).

#include <gtest/gtest.h>

#include <string>

#include "libraries/symbol_data_base.h"
#include "schematic/schematic_core_classes.h"
#include "tests/builtin/symbol_files/builtin_symbol_files.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/support/record_bytes.h"

namespace vel::testing {
namespace {

TEST(ShippedSymbolFilesTest, EachFileHoldsWhatTheToolMakesFromTheTable) {
  RegisterSchematicCoreClasses();
  ScopedBuiltinFixture builtins{BuiltinDrawings::Started};
  const auto files = BuiltinSymbolFiles();
  // Every file the table names, the undrawn parts among them.
  EXPECT_EQ(files.size(), 13u);
  for (const auto& [name, symbols] : files) {
    SCOPED_TRACE(name);
    TCSymbolDataBaseData shipped;
    shipped.folder = std::string(VEL_SOURCE_DIR) + "/data/System/";
    shipped.fileName = name;
    ASSERT_TRUE(shipped.LoadSymbolFile());
    ASSERT_EQ(shipped.symbols.size(), symbols.size());
    for (size_t i = 0; i < symbols.size(); ++i) {
      TCSchematicObjectData made = symbols[i];
      made.symbol.libraryFolder = shipped.symbols[i].symbol.libraryFolder;
      made.symbol.libraryFile = shipped.symbols[i].symbol.libraryFile;
      EXPECT_EQ(Store(made), Store(shipped.symbols[i])) << made.symbol.symbolName;
    }
  }
}

}  // namespace
}  // namespace vel::testing
