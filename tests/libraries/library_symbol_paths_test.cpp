// Symbol files named in the comments of a library's subcircuits, read the
// way the program reads its libraries: each distinct path is searched on
// disk once per load, and the entries still get what the search found.
#include <gtest/gtest.h>

#include <string>

#include "foundation/data_folders.h"
#include "foundation/program_options_view.h"
#include "libraries/model_data_base.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(SymbolCommentTest, ProgramLibraryLoadSearchesEachSymbolFileOnce) {
  vel::testing::TempFolder temp;
  vel::testing::ScopedDataFolders folders(temp.File("data"), {temp.File("program"), ""});
  vel::testing::WriteFileWithFolders(temp.Path() / "data/Default/amp.qvl", "x");
  ProgramOptionsView noProbes;
  noProbes.addSubcktCurrentProbes = false;
  ScopedProgramOptionsView options{noProbes};

  std::string text = "* vendor subcircuits, each naming its symbol\r\n";
  const int count = 300;
  for (int i = 0; i < count; ++i) {
    text += ".SUBCKT S" + std::to_string(i) + " a b\r\n";
    text += std::string("* _qv_symbol [C:\\old place\\") + (i % 2 ? "amp.qvl" : "gone.qvl") + "] [Amp]\r\n";
    text += "R1 a b 1k\r\n.ENDS\r\n\r\n";
  }
  vel::testing::WriteFileBytes(temp.File("many.lib"), text);

  TCModelDataBaseData library;
  library.folder = temp.Path().string() + "/";
  library.fileName = "many.lib";
  const unsigned long long before = DataFileSearchCount();
  ASSERT_TRUE(library.LoadLibraryFile());
  EXPECT_EQ(DataFileSearchCount() - before, 2u) << "two distinct names, each searched once";
  ASSERT_EQ(library.models.entries.size(), size_t(count));
  EXPECT_EQ(library.Model(1)->identity.symbolFile, GetDefaultFolder() + "amp.qvl") << "found in the Default folder";
  EXPECT_EQ(library.Model(0)->identity.symbolFile, "C:\\old place\\gone.qvl") << "not found: kept as written";
  EXPECT_EQ(library.Model(1)->identity.symbolName, "Amp");

  // A second load searches again: the folders may have changed between.
  vel::testing::WriteFileWithFolders(temp.Path() / "data/Default/gone.qvl", "x");
  const unsigned long long again = DataFileSearchCount();
  ASSERT_TRUE(library.LoadLibraryFile());
  EXPECT_EQ(DataFileSearchCount() - again, 2u);
  EXPECT_EQ(library.Model(0)->identity.symbolFile, GetDefaultFolder() + "gone.qvl") << "found after it was added";
}

}  // namespace
