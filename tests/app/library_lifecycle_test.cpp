// The libraries through the program's own start-up and shut-down calls:
// the first start rebuilds the databases from the list files, the exit
// save writes the set-up and databases and the libraries that changed, and
// the next start takes the set-up route with those changes in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/library_startup.h"
#include "app/program_exit.h"
#include "foundation/data_folders.h"
#include "libraries/library_files.h"
#include "libraries/velmoranth_data_base.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace {

class LibraryLifecycleTest : public ::testing::Test {
 protected:
  LibraryLifecycleTest() { ResetVelmoranthDataBase(); }
  ~LibraryLifecycleTest() override { ResetVelmoranthDataBase(); }

  static int DefaultLibrary() {
    return GetVelmoranthDataBase().FindModelLibrary(GetDefaultFolder() + "Velmoranth.lib");
  }

  vel::testing::TempFolder temp_;
  vel::testing::ScopedDataFolders folders_{temp_.File("data"), {}};
  vel::testing::ScriptedUiServices ui_;
};

TEST_F(LibraryLifecycleTest, ExitSaveWritesTheSetUpAndChangedLibrariesForTheNextStart) {
  StartLibraries();
  const std::string setupPath = GetLibrarySetupPath();
  ASSERT_FALSE(std::filesystem::exists(setupPath)) << "a first start";
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  const int library = DefaultLibrary();
  ASSERT_GE(library, 0);
  const int removed = db.ModelLibrary(library)->models.Find("D1N4148_XN");
  ASSERT_GE(removed, 0);
  const size_t modelCount = db.ModelLibrary(library)->models.entries.size();
  // A removal only marks the library changed; the exit save writes it.
  ASSERT_TRUE(db.RemoveModel(library, removed));

  EXPECT_TRUE(SaveAllOnExit()) << "with the default options: no question";
  EXPECT_TRUE(std::filesystem::exists(setupPath));
  EXPECT_TRUE(std::filesystem::exists(db.ModelDataBasePath()));
  EXPECT_TRUE(std::filesystem::exists(db.SymbolDataBasePath()));
  EXPECT_TRUE(std::filesystem::exists(db.CircuitDataBasePath()));
  EXPECT_TRUE(std::filesystem::exists(db.BuiltinTablePath()));
  EXPECT_TRUE(ui_.logLines.empty()) << ui_.logLines.front().title << ": " << ui_.logLines.front().text;
  EXPECT_TRUE(ui_.messages.empty());

  ResetVelmoranthDataBase();
  StartLibraries();
  TCVelmoranthDataBase& again = GetVelmoranthDataBase();
  const int reloaded = DefaultLibrary();
  ASSERT_GE(reloaded, 0) << "the set-up route lists the default library";
  EXPECT_EQ(again.ModelLibrary(reloaded)->models.entries.size(), modelCount - 1);
  EXPECT_LT(again.ModelLibrary(reloaded)->models.Find("D1N4148_XN"), 0);
  EXPECT_TRUE(ui_.logLines.empty());
}

}  // namespace
