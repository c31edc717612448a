// The libraries through the program's own start-up and shut-down calls:
// the first start rebuilds the databases from the list files, the exit
// save writes the set-up and databases and the libraries that changed, and
// the next start takes the set-up route with those changes in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/library_startup.h"
#include "app/program_exit.h"
#include "foundation/data_folders.h"
#include "libraries/library_files.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/circuit_files.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace {

class LibraryLifecycleTest : public ::testing::Test {
 protected:
  // Circuit files are read and written through the link the program
  // registers before start-up, as main() does.
  LibraryLifecycleTest() {
    ResetVelmoranthDataBase();
    RegisterCircuitFileLink(&circuitFiles_);
  }
  ~LibraryLifecycleTest() override {
    RegisterCircuitFileLink(nullptr);
    ResetVelmoranthDataBase();
    SetLibrarySetupPath("");
  }

  static int DefaultLibrary() {
    return GetVelmoranthDataBase().FindModelLibrary(GetDefaultFolder() + "Velmoranth.lib");
  }

  vel::testing::TempFolder temp_;
  vel::testing::ScopedDataFolders folders_{temp_.File("data"), {}};
  vel::testing::ScriptedUiServices ui_;
  TCCircuitFiles circuitFiles_;
};

TEST_F(LibraryLifecycleTest, ExitSaveWritesTheSetUpAndChangedLibrariesForTheNextStart) {
  StartLibraries();
  const std::string setupPath = GetLibrarySetupPath();
  ASSERT_FALSE(std::filesystem::exists(setupPath)) << "a first start";
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  const int library = DefaultLibrary();
  ASSERT_GE(library, 0);
  const int removed = db.ModelLibrary(library)->models.Find("D1N4007_XN");
  ASSERT_GE(removed, 0);
  const size_t modelCount = db.ModelLibrary(library)->models.entries.size();
  // A removal only marks the library changed; the exit save writes it.
  ASSERT_TRUE(db.RemoveModel(library, removed));
  // A library of the user's own, added from a folder of theirs: no list
  // file names it, so only the set-up route brings it back.
  const std::string ownLibrary = temp_.File("projects/amps/mine.lib");
  std::filesystem::create_directories(temp_.Path() / "projects" / "amps");
  {
    std::ofstream out(ownLibrary, std::ios::binary);
    out << "* my amplifiers\r\n.MODEL QMINE NPN(BF=321)\r\n";
  }
  ASSERT_TRUE(db.AddModelLibraryFile(ownLibrary));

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
  EXPECT_LT(again.ModelLibrary(reloaded)->models.Find("D1N4007_XN"), 0);
  const int own = again.FindModelLibrary(ownLibrary);
  ASSERT_GE(own, 0) << "the set-up route, not the list files, gave the libraries";
  EXPECT_GE(again.ModelLibrary(own)->models.Find("QMINE_XN"), 0);
  EXPECT_TRUE(ui_.logLines.empty());
}

}  // namespace
