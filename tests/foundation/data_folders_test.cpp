/*
 * Checks where the program looks for its data, and how missing files there are filled from the
 * shipped tree. The tests build small trees in temporary folders and steer the lookup through
 * environment variables and folder overrides, which must be in place before the first folder is
 * asked for. A forced data folder comes first, then the user's data home if the marker file lies
 * beside the program, and otherwise the program folder. The fill tests compare files, permissions
 * and counts after copying, and expect the user's own files to survive.
 */
#include "foundation/data_folders.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "foundation/file_helpers.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"

namespace {

namespace fs = std::filesystem;
using vel::testing::ReadFileBytes;
using vel::testing::ScopedDataFolders;
using vel::testing::ScopedEnvironment;
using vel::testing::ScriptedUiServices;
using vel::testing::TempFolder;
using vel::testing::WriteFileWithFolders;

// A folder as the data-folder code writes folders: ending with '/'.
std::string Folder(const TempFolder& folder) { return folder.Path().string() + "/"; }

// Compared with the whole message text, so a change of wording in the program has to be made here
// too.
constexpr const char* kNoDataHomeMessage = "Unable to find All Users Application Data Folder";

// The program lies in <temp>/bin/, with or without the marker beside it;
// the user's home is <temp>/home.
class DataFolderTest : public ::testing::Test {
 protected:
  void PlaceMarker() { WriteFileWithFolders(temp_.Path() / "bin" / "allusrappdata.tst", "marker\n"); }
  std::string Program() const { return Folder(temp_) + "bin/"; }
  // The second field is the shipped tree's folder; left empty, that folder is searched for in the
  // usual way.
  vel::DataFolderOverrides Overrides() const { return {Program(), ""}; }

  // Must be declared before home_, whose initialiser builds its path from this folder.
  TempFolder temp_;
  ScriptedUiServices ui_;
  ScopedEnvironment home_{"HOME", temp_.File("home")};
  // Unset for each test, so that a value in the tester's own environment cannot change the
  // expected folders.
  ScopedEnvironment dataHome_{"XDG_DATA_HOME", std::nullopt};
};

TEST_F(DataFolderTest, RealProgramFolderHoldsTheRunningProgram) {
  ScopedDataFolders folders(std::nullopt, {});
  const std::string program = GetProgramFolder();
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(program.back(), '/');
  // This names the test executable itself, so renaming that build target breaks the check.
  EXPECT_TRUE(FileExists(program + "vel_foundation_tests"));
}

TEST_F(DataFolderTest, MarkerChoosesTheUsersDataHome) {
  struct Case {
    std::optional<std::string> xdgDataHome;  // relative to the temp folder when given
    const char* expectedBase;                // relative to the temp folder
    const char* why;
  };
  const Case cases[] = {
      {std::string("xdg"), "xdg/", "XDG_DATA_HOME wins and is created"},
      {std::nullopt, "home/.local/share/", "without XDG_DATA_HOME, ~/.local/share"},
      {std::string(""), "home/.local/share/", "an empty XDG_DATA_HOME is unset"},
  };
  PlaceMarker();
  for (const Case& c : cases) {
    std::optional<std::string> xdg;
    // The empty string is passed on as it is: joined to the temp folder it would become a real
    // path, and the case of an empty variable would not be tested.
    if (c.xdgDataHome) xdg = c.xdgDataHome->empty() ? "" : temp_.File(*c.xdgDataHome);
    ScopedEnvironment dataHome("XDG_DATA_HOME", xdg);
    ScopedDataFolders folders(std::nullopt, Overrides());
    const std::string data = Folder(temp_) + c.expectedBase + "Corvane/Velmoranth/";
    EXPECT_EQ(GetDataFolder(), data) << c.why;
    EXPECT_EQ(GetDefaultFolder(), data + "Default/") << c.why;
    EXPECT_EQ(GetExamplesFolder(), data + "Examples/") << c.why;
    EXPECT_EQ(GetSystemFolder(), data + "System/") << c.why;
    EXPECT_EQ(GetFiltersFolder(), data + "System/VelmoranthFilters/") << c.why;
    // Asking for the folders must also have created the base folder, which no earlier step of the
    // test makes.
    EXPECT_TRUE(fs::is_directory(Folder(temp_) + c.expectedBase)) << c.why;
  }
  EXPECT_TRUE(ui_.messages.empty());
}

// The XDG rules accept only absolute paths; a relative one would make the data folder depend on
// the directory the program was started from.
TEST_F(DataFolderTest, RelativeDataHomeIsIgnored) {
  PlaceMarker();
  ScopedEnvironment dataHome("XDG_DATA_HOME", "relative/share");
  ScopedDataFolders folders(std::nullopt, Overrides());
  EXPECT_EQ(GetDataFolder(), Folder(temp_) + "home/.local/share/Corvane/Velmoranth/");
}

TEST_F(DataFolderTest, WithoutMarkerTheProgramFolderIsTheDataFolder) {
  ScopedDataFolders folders(std::nullopt, Overrides());
  EXPECT_EQ(GetDataFolder(), Program());
  EXPECT_EQ(GetDefaultFolder(), Program() + "Default/");
  EXPECT_EQ(GetDefaultFolderName(), "Default");
}

TEST_F(DataFolderTest, UnusableDataHomeFallsBackToTheProgramFolderOnce) {
  PlaceMarker();
  // A data home below a plain file can never be created.
  WriteFileWithFolders(temp_.Path() / "file", "x");
  ScopedEnvironment dataHome("XDG_DATA_HOME", temp_.File("file/share"));
  ScopedDataFolders folders(std::nullopt, Overrides());
  // This lookup and the two after it all meet the unusable data home, yet only one message may
  // come of them.
  EXPECT_EQ(GetCommonAppDataFolder(), "");
  EXPECT_EQ(GetDataFolder(), Program());
  EXPECT_EQ(GetSystemFolder(), Program() + "System/");
  ASSERT_EQ(ui_.messages.size(), 1u) << "the message must not repeat at every call";
  EXPECT_EQ(ui_.messages[0].text, kNoDataHomeMessage);
  EXPECT_EQ(ui_.messages[0].buttons, vel::MessageButtons::Ok);
}

TEST_F(DataFolderTest, EnvironmentOverridesTheDataFolder) {
  // With the marker present the user's data home would be chosen, so this shows that the forced
  // folder goes before it.
  PlaceMarker();
  ScopedDataFolders folders(temp_.File("forced"), Overrides());
  EXPECT_EQ(GetDataFolder(), Folder(temp_) + "forced/") << "a separator is added";
  EXPECT_EQ(GetDefaultFolder(), Folder(temp_) + "forced/Default/");
}

TEST_F(DataFolderTest, ShippedTreeIsFoundBesideAnInstalledProgram) {
  {
    // No share/velmoranth beside <temp>/bin: the source tree's data folder.
    ScopedDataFolders folders(std::nullopt, Overrides());
    EXPECT_EQ(vel::GetShippedDataFolder(), std::string(VEL_SOURCE_DIR) + "/data/");
  }
  // The earlier overrides have left their scope by now, so the lookup starts afresh and can see
  // the new folder. It is found one level above the program's bin folder, and the expected path
  // holds no "..".
  fs::create_directories(temp_.Path() / "share" / "velmoranth");
  ScopedDataFolders folders(std::nullopt, Overrides());
  EXPECT_EQ(vel::GetShippedDataFolder(), Folder(temp_) + "share/velmoranth/");
}

TEST_F(DataFolderTest, FindDataFileSearchOrder) {
  ScopedDataFolders folders(temp_.File("data"), Overrides());
  WriteFileWithFolders(temp_.Path() / "data/System/only_system.lib", "s");
  WriteFileWithFolders(temp_.Path() / "data/System/both.lib", "s");
  WriteFileWithFolders(temp_.Path() / "data/Default/both.lib", "d");
  WriteFileWithFolders(temp_.Path() / "elsewhere/here.lib", "e");
  WriteFileWithFolders(temp_.Path() / "data/System/mixed.lib", "m");
  struct Case {
    std::string path;
    std::string expected;
    const char* why;
  };
  // Windows paths must be split at the backslash even where it is an ordinary file name character.
  // Expected paths keep the spelling asked for: MIXED.LIB is returned in capitals although the
  // file on disk is mixed.lib.
  const Case cases[] = {
      {"C:\\old\\only_system.lib", GetSystemFolder() + "only_system.lib", "found in the System folder"},
      {"only_system.lib", GetSystemFolder() + "only_system.lib", "bare name"},
      {"/nowhere/both.lib", GetDefaultFolder() + "both.lib", "Default before System"},
      {temp_.File("elsewhere/here.lib"), temp_.File("elsewhere/here.lib"), "a path that exists stays"},
      {"<system>only_system.lib", GetSystemFolder() + "only_system.lib", "a macro path finds its file"},
      {"C:\\old\\MIXED.LIB", GetSystemFolder() + "MIXED.LIB", "found whatever the letter case"},
      {"C:\\old\\missing.lib", "C:\\old\\missing.lib", "nowhere: the path unchanged"},
      {"C:\\old\\", "C:\\old\\", "no file name: nothing is searched"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindDataFile(c.path), c.expected) << c.path << ": " << c.why;
  }
}

// The shipped tree of the fill tests: a file the user already has, a file
// the user lacks in a sub-folder, a read-only file and an empty folder.
class DataFolderFillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFileWithFolders(shipped_.File("Default/settings.ini"), "shipped settings");
    WriteFileWithFolders(shipped_.File("System/sub/models.lib"), "shipped models");
    WriteFileWithFolders(shipped_.File("System/readonly.qvm"), "shipped symbols");
    // Write permission is taken away only after the content is written; a plain copy would hand
    // this read-only mode on to the user's file.
    fs::permissions(shipped_.File("System/readonly.qvm"), fs::perms::owner_read | fs::perms::group_read);
    fs::create_directories(shipped_.Path() / "Examples");
  }

  TempFolder shipped_;
  TempFolder user_;
};

TEST_F(DataFolderFillTest, CopiesWhatIsMissingAndNeverOverwrites) {
  WriteFileWithFolders(user_.File("Default/settings.ini"), "the user's settings");
  WriteFileWithFolders(shipped_.File("Examples/.keep"), "");

  const vel::DataFolderFill first = vel::FillMissingDataFiles(shipped_.Path(), user_.Path());
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list of failures.
  EXPECT_TRUE(first.ok()) << first.failures.front();
  // Of the four shipped files, settings.ini exists already and .keep is hidden, which leaves
  // models.lib and readonly.qvm.
  EXPECT_EQ(first.copiedFiles, 2);
  EXPECT_EQ(ReadFileBytes(user_.File("Default/settings.ini")), "the user's settings");
  EXPECT_EQ(ReadFileBytes(user_.File("System/sub/models.lib")), "shipped models");
  EXPECT_TRUE(fs::is_directory(user_.File("Examples"))) << "empty shipped folders are made too";
  EXPECT_FALSE(fs::exists(user_.File("Examples/.keep"))) << "hidden files are no data";
  const fs::perms copied = fs::status(user_.File("System/readonly.qvm")).permissions();
  EXPECT_NE(copied & fs::perms::owner_write, fs::perms::none) << "the user's copy must be writable";

  // The edited file differs from the shipped one, so a fill that compared content instead of mere
  // presence would overwrite it here.
  WriteFileWithFolders(user_.File("System/sub/models.lib"), "edited by the user");
  const vel::DataFolderFill second = vel::FillMissingDataFiles(shipped_.Path(), user_.Path());
  EXPECT_TRUE(second.ok());
  EXPECT_EQ(second.copiedFiles, 0);
  EXPECT_EQ(ReadFileBytes(user_.File("System/sub/models.lib")), "edited by the user");
}

TEST_F(DataFolderFillTest, FailuresAreReportedNotThrown) {
  WriteFileWithFolders(user_.File("plain_file"), "x");
  WriteFileWithFolders(user_.File("target/System"), "a file where the shipped tree has a folder");
  struct Case {
    fs::path shipped;
    fs::path target;
    bool ok;
    int copied;
    const char* why;
  };
  // The cases share both trees and run in order, so a failed one must leave nothing behind for the
  // next. In the last, a plain file named System blocks both files meant for that folder, and only
  // Default/settings.ini is copied.
  const Case cases[] = {
      {shipped_.Path(), user_.Path() / "plain_file/data", false, 0, "the data folder cannot be created"},
      {shipped_.Path() / "missing", user_.Path() / "a", false, 0, "no shipped tree"},
      {shipped_.Path(), shipped_.Path() / "System/inner", false, 0, "a target inside the shipped tree"},
      {shipped_.Path(), shipped_.Path(), true, 0, "the shipped tree itself: nothing to do"},
      {shipped_.Path(), user_.Path() / "target", false, 1, "a blocked sub-folder does not stop the rest"},
  };
  for (const Case& c : cases) {
    vel::DataFolderFill fill;
    EXPECT_NO_THROW(fill = vel::FillMissingDataFiles(c.shipped, c.target)) << c.why;
    EXPECT_EQ(fill.ok(), c.ok) << c.why;
    EXPECT_EQ(fill.copiedFiles, c.copied) << c.why;
  }
  // Copying into a folder below the source could feed on its own output, so the target must be
  // refused before it is created.
  EXPECT_FALSE(fs::exists(shipped_.Path() / "System/inner"));
}

TEST_F(DataFolderFillTest, PrepareFillsTheDataFolderFromTheShippedTree) {
  // The data folder does not exist yet, so PrepareDataFolder has to create it as well as fill it.
  ScopedDataFolders folders(user_.File("data"), {"", Folder(shipped_)});
  const vel::DataFolderFill fill = vel::PrepareDataFolder();
  EXPECT_TRUE(fill.ok());
  EXPECT_EQ(ReadFileBytes(GetDefaultFolder() + "settings.ini"), "shipped settings");
}

}  // namespace
