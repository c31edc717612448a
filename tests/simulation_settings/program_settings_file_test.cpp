// The settings file at start-up: every way the file can be found (missing,
// nearly empty, unreadable, ending early, a wrong trailer, whole), what is
// shown, and that no file is ever deleted. And a save that fails.

#include "simulation/settings/program_settings_file.h"

#include <gtest/gtest.h>

#include "tests/support/file_size_limit.h"
#include "tests/support/permission_checks.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "simulation/settings/settings_record_classes.h"

namespace fs = std::filesystem;

namespace {

using vel::testing::ReadFileBytes;
using vel::testing::ScopedFileSizeLimit;
using vel::testing::TempFolder;
using vel::testing::WriteFileBytes;

// Each test gets a fresh folder, a fresh message list and a record with its defaults, so message
// counts start at zero and no file is left over from another test.
class ProgramSettingsFileTest : public ::testing::Test {
 protected:
  // The record classes are registered before a test body stores or loads any settings. The
  // constructor runs once per test, so the registration has to bear being repeated.
  ProgramSettingsFileTest() { RegisterSimulationSettingsClasses(); }

  // Ends in a slash, the form in which these tests hand a folder to the load and save functions.
  std::string Folder() const { return folder_.Path().string() + "/"; }
  std::string File(const std::string& name) const { return folder_.File(name); }

  // Every library index file with a content of its own, and two files of
  // the Default folder that are not index files.
  std::map<std::string, std::string> WriteIndexFiles() {
    std::map<std::string, std::string> written;
    for (std::string_view extension : kLibraryIndexExtensions) {
      // The settings file itself shares the extension list. Writing it here would turn the tests
      // for a missing settings file into tests for a present one.
      if (extension == ".qvi") continue;
      const std::string name = "Velmoranth" + std::string(extension);
      written[name] = "contents of " + name;
      WriteFileBytes(File(name), written[name]);
    }
    // These two files sit beside the index files but must stay in place when a backup is made;
    // ExpectUntouchedLibraryFiles compares them with the same contents, so both places change
    // together.
    WriteFileBytes(File("Velmoranth.lib"), ".model D1 D");
    WriteFileBytes(File("VelmoranthModelList.txt"), "Velmoranth.lib\r\n");
    return written;
  }

  // Saves through a record of its own, so settings_ keeps its defaults and a grid size found there
  // after a load must have come from the file. The bytes are returned for tests that damage the
  // file or compare it later.
  std::string SavedSettings(int gridSize) {
    TCVelmoranthGlobalData settings;
    settings.Draw.GridSize = gridSize;
    EXPECT_TRUE(settings.SaveToFile(File("Velmoranth.qvi")));
    return ReadFileBytes(File("Velmoranth.qvi"));
  }

  void ExpectUntouchedLibraryFiles() {
    EXPECT_EQ(ReadFileBytes(File("Velmoranth.lib")), ".model D1 D");
    EXPECT_EQ(ReadFileBytes(File("VelmoranthModelList.txt")), "Velmoranth.lib\r\n");
  }

  vel::testing::ScriptedUiServices ui_;
  TempFolder folder_;
  TCVelmoranthGlobalData settings_;
};

// With no settings file and no index files there is nothing to back up, so not even an empty
// Backup folder is made and the user is told nothing.
TEST_F(ProgramSettingsFileTest, FirstStartGivesDefaultsAndCreatesNothing) {
  const SettingsLoadReport report = LoadProgramSettingsFile(settings_, Folder());
  EXPECT_EQ(report.outcome, SettingsLoadOutcome::Missing);
  EXPECT_TRUE(report.backup.folder.empty());
  EXPECT_FALSE(fs::exists(File("Backup")));
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(settings_.Draw.GridSize, 32);
}

TEST_F(ProgramSettingsFileTest, MissingSettingsMoveTheIndexFilesIntoABackupFolder) {
  const auto written = WriteIndexFiles();
  const SettingsLoadReport report = LoadProgramSettingsFile(settings_, Folder());
  EXPECT_EQ(report.outcome, SettingsLoadOutcome::Missing);
  ASSERT_FALSE(report.backup.folder.empty());
  // The backup goes into a folder of its own under Backup, not into Backup itself, which leaves
  // room for later backups.
  EXPECT_EQ(fs::path(report.backup.folder).parent_path(), folder_.Path() / "Backup");
  EXPECT_TRUE(report.backup.failures.empty());
  // Each index file must be moved, not copied: gone from its old place and whole in the new one.
  for (const auto& [name, contents] : written) {
    EXPECT_FALSE(fs::exists(File(name))) << name << " is rebuilt by the library object";
    EXPECT_EQ(ReadFileBytes((fs::path(report.backup.folder) / name).string()), contents)
        << name << " is kept whole";
  }
  ExpectUntouchedLibraryFiles();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].text.find(report.backup.folder), std::string::npos);
}

TEST_F(ProgramSettingsFileTest, TwoBackupsInARowKeepBothSets) {
  WriteIndexFiles();
  const SettingsLoadReport first = LoadProgramSettingsFile(settings_, Folder());
  // The first load moved the index files away, so they are written again to give the second load
  // something to back up. The two loads follow each other directly, and the second still has to
  // find a folder name that is not taken.
  WriteIndexFiles();
  const SettingsLoadReport second = LoadProgramSettingsFile(settings_, Folder());
  ASSERT_FALSE(first.backup.folder.empty());
  ASSERT_FALSE(second.backup.folder.empty());
  EXPECT_NE(first.backup.folder, second.backup.folder);
  EXPECT_TRUE(fs::exists(fs::path(first.backup.folder) / "Velmoranth.jdb"));
  EXPECT_TRUE(fs::exists(fs::path(second.backup.folder) / "Velmoranth.jdb"));
}

TEST_F(ProgramSettingsFileTest, NearlyEmptySettingsAreBackedUpWithTheIndexFiles) {
  struct Case {
    size_t size;
    const char* why;
  };
  // The least length is 10 bytes, so 9 is the largest size that still counts as too short. Ten
  // bytes already count as a damaged file, which another test covers with its shortest cut.
  for (const Case& c : {Case{0, "an empty file"}, Case{9, "one byte short of the least"}}) {
    // A new folder for each case keeps the backup of the first case out of the second.
    TempFolder folder;
    const std::string base = folder.Path().string() + "/";
    WriteFileBytes(base + "Velmoranth.qvi", std::string(c.size, '\x07'));
    WriteFileBytes(base + "Velmoranth.jdb", "set-up");
    TCVelmoranthGlobalData settings;
    // 5 is not the default of 32, so finding it again after the load shows that the record was
    // neither loaded nor reset.
    settings.Draw.GridSize = 5;
    const SettingsLoadReport report = LoadProgramSettingsFile(settings, base);
    EXPECT_EQ(report.outcome, SettingsLoadOutcome::TooShort) << c.why;
    EXPECT_EQ(settings.Draw.GridSize, 5) << c.why << ": nothing is loaded";
    // Unlike a damaged file, which is renamed where it stands, a file this short goes into the
    // backup folder together with the index files.
    EXPECT_FALSE(fs::exists(base + "Velmoranth.qvi")) << c.why;
    EXPECT_EQ(ReadFileBytes(report.backup.folder + "/Velmoranth.qvi"), std::string(c.size, '\x07'))
        << c.why;
    EXPECT_EQ(ReadFileBytes(report.backup.folder + "/Velmoranth.jdb"), "set-up") << c.why;
  }
}

TEST_F(ProgramSettingsFileTest, WholeFileLoadsWithoutAWord) {
  SavedSettings(24);
  // The index files are there to show that a good settings file leaves them alone; a backup would
  // have moved them.
  WriteIndexFiles();
  const SettingsLoadReport report = LoadProgramSettingsFile(settings_, Folder());
  EXPECT_EQ(report.outcome, SettingsLoadOutcome::Loaded);
  EXPECT_EQ(settings_.Draw.GridSize, 24);
  EXPECT_EQ(settings_.Valid, 1);
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_TRUE(fs::exists(File("Velmoranth.jdb"))) << "no index file is touched";
  EXPECT_FALSE(fs::exists(File("Backup")));
}

TEST_F(ProgramSettingsFileTest, WrongTrailerShowsTheCorruptedMessageAndKeepsWhatWasRead) {
  std::string bytes = SavedSettings(24);
  // Flips one bit in the trailer's last byte. The length stays the same, so all values before the
  // trailer can still be read and the comparison of the trailer is what fails.
  bytes.back() ^= 0x01;
  WriteFileBytes(File("Velmoranth.qvi"), bytes);
  const SettingsLoadReport report = LoadProgramSettingsFile(settings_, Folder());
  EXPECT_EQ(report.outcome, SettingsLoadOutcome::WrongTrailer);
  EXPECT_EQ(settings_.Valid, 0);
  // The value comes from the file even though Valid is 0: a wrong trailer does not bring back the
  // defaults, whereas a file that ends early does.
  EXPECT_EQ(settings_.Draw.GridSize, 24);
  ASSERT_EQ(ui_.messages.size(), 1u);
  // The whole text is compared, because here no path of a kept copy follows it.
  EXPECT_EQ(ui_.messages[0].text, "The Velmoranth.ini file is corrupted");
  // The file stays under its own name with its bytes unchanged.
  EXPECT_EQ(ReadFileBytes(File("Velmoranth.qvi")), bytes);
}

TEST_F(ProgramSettingsFileTest, FileThatEndsEarlyGivesDefaultsAndIsKeptAside) {
  const std::string whole = SavedSettings(24);
  // The cuts are the shortest length that gets past the size check, the middle of the file, and
  // one byte short of whole. The last one has every value but an incomplete trailer, and still
  // counts as damaged.
  for (size_t cut : {size_t(10), whole.size() / 2, whole.size() - 1}) {
    const std::string damaged = whole.substr(0, cut);
    WriteFileBytes(File("Velmoranth.qvi"), damaged);
    // Emptied on each pass so that the count of one message below belongs to this cut alone.
    ui_.messages.clear();
    TCVelmoranthGlobalData settings;
    const SettingsLoadReport report = LoadProgramSettingsFile(settings, Folder());
    EXPECT_EQ(report.outcome, SettingsLoadOutcome::Damaged) << cut;
    // The saved grid size was 24 and the default is 32. A file cut near its end may well have
    // delivered the 24 before it ran out, so 32 shows that the record was reset after the failure.
    EXPECT_EQ(settings.Draw.GridSize, 32) << cut << ": the defaults, not half a file";
    EXPECT_FALSE(fs::exists(File("Velmoranth.qvi"))) << cut;
    EXPECT_EQ(ReadFileBytes(report.keptDamagedPath), damaged) << cut;
    ASSERT_EQ(ui_.messages.size(), 1u) << cut;
    // rfind with start position 0 can match at the beginning alone, so this tests that the message
    // starts with the text; the path of the kept copy comes after it.
    EXPECT_EQ(ui_.messages[0].text.rfind("The Velmoranth.ini file is corrupted", 0), 0u);
    EXPECT_NE(ui_.messages[0].text.find(report.keptDamagedPath), std::string::npos);
  }
  // Three damaged files, three kept copies.
  EXPECT_TRUE(fs::exists(File("Velmoranth.qvi.damaged")));
  // The first kept copy has the plain suffix and the later ones a number from 2 on, because a name
  // already taken is not used again.
  EXPECT_TRUE(fs::exists(File("Velmoranth.qvi.damaged2")));
  EXPECT_TRUE(fs::exists(File("Velmoranth.qvi.damaged3")));
}

// A design tool's file that cannot be read is reported, kept aside as the
// settings file itself is, and its tool starts from its defaults; the
// save that follows writes a fresh file and leaves the kept one alone.
TEST_F(ProgramSettingsFileTest, DamagedCompanionIsReportedKeptAsideAndStartsFromDefaults) {
  // The registration outlasts the test body but refers to a local object of it. Clearing it in a
  // destructor also covers the case where a failed ASSERT leaves the test early.
  struct ClearCompanions {
    ~ClearCompanions() { ClearSettingsCompanions(); }
  } clear;
  TCReserved formulas;
  // The third argument puts the tool's object back to its defaults; the load needs it when reading
  // stops partway and leaves the object half filled.
  RegisterSettingsCompanion(kFormulaCalculatorsFileName, formulas,
                            [&formulas] { formulas = TCReserved(); });
  SavedSettings(24);
  // Three values announced, one there.
  const std::string damaged("\3\0\0\0\0\0\x80\x3f", 8);
  WriteFileBytes(File("Velmoranth.jff"), damaged);
  // A text that is neither in the file nor among the defaults. It has to be gone after the load,
  // which shows that the object was really reset and not just left unread.
  formulas.Texts = {"typed before the load"};

  const SettingsLoadReport report = LoadProgramSettingsFile(settings_, Folder());
  // A companion that fails does not change the outcome of the settings file; it is reported in
  // companionFaults instead, so a caller that looks at the outcome alone will not notice it.
  EXPECT_EQ(report.outcome, SettingsLoadOutcome::Loaded);
  EXPECT_EQ(settings_.Draw.GridSize, 24) << "the settings themselves still load";
  EXPECT_EQ(formulas, TCReserved()) << "the tool starts from its defaults";
  ASSERT_EQ(report.companionFaults.size(), 1u);
  const SettingsCompanionFault& fault = report.companionFaults[0];
  EXPECT_EQ(fault.path, File("Velmoranth.jff"));
  EXPECT_EQ(fault.keptPath, File("Velmoranth.jff.damaged"));
  EXPECT_EQ(ReadFileBytes(fault.keptPath), damaged);
  EXPECT_FALSE(fs::exists(File("Velmoranth.jff")));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].text.find(fault.path + " could not be read"), std::string::npos);
  EXPECT_NE(ui_.messages[0].text.find(fault.keptPath), std::string::npos);

  formulas.Texts = {"R1=1k"};
  ASSERT_TRUE(SaveProgramSettingsFile(settings_, Folder()));
  EXPECT_EQ(ReadFileBytes(fault.keptPath), damaged) << "the kept file is left alone";
  // Emptied before the second load, so the text found afterwards must come from the freshly
  // written file.
  formulas = TCReserved();
  ui_.messages.clear();
  const SettingsLoadReport again = LoadProgramSettingsFile(settings_, Folder());
  EXPECT_TRUE(again.companionFaults.empty());
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(formulas.Texts, std::vector<std::string>{"R1=1k"});
}

// When the damaged file cannot be kept aside, the save never writes over
// it: it is the only copy of what the tool had.
TEST_F(ProgramSettingsFileTest, DamagedCompanionThatCannotBeKeptAsideIsNotWrittenOver) {
  struct ClearCompanions {
    ~ClearCompanions() { ClearSettingsCompanions(); }
  } clear;
  TCReserved formulas;
  RegisterSettingsCompanion(kFormulaCalculatorsFileName, formulas,
                            [&formulas] { formulas = TCReserved(); });
  SavedSettings(24);
  // The length is given because the text holds zero bytes, at the first of which a plain literal
  // would end.
  const std::string damaged("\3\0\0\0\0\0\x80\x3f", 8);
  WriteFileBytes(File("Velmoranth.jff"), damaged);

  // Declared outside the block because the folder gets its rights back at the end of the block,
  // while the report is examined after it.
  SettingsLoadReport report;
  {
    // Given back however the block is left, a failed assertion included:
    // the temporary folder must stay removable.
    struct RestoreFolder {
      fs::path folder;
      // Runs after asAnyUser has been destroyed, since locals are destroyed in reverse order of
      // their declaration.
      ~RestoreFolder() { fs::permissions(folder, fs::perms::owner_all); }
    } const restore{folder_.Path()};
    // Without the write right the files in the folder can still be opened and read, but none can
    // be renamed or created. The companion is therefore found damaged, and the attempt to keep it
    // aside fails.
    fs::permissions(folder_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    // A privileged user may write in spite of the missing right, and the rename would then
    // succeed. The assertion stops the test if the rights cannot be made to count for this thread.
    const vel::testing::PermissionsBindThisThread asAnyUser;
    ASSERT_TRUE(asAnyUser.Bound());
    report = LoadProgramSettingsFile(settings_, Folder());
  }
  ASSERT_EQ(report.companionFaults.size(), 1u);
  // An empty keptPath together with a filled keepError is how the report says that the damaged
  // file is still in its place.
  EXPECT_TRUE(report.companionFaults[0].keptPath.empty());
  EXPECT_FALSE(report.companionFaults[0].keepError.empty());
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].text.find("it is not written over"), std::string::npos);

  // The folder is writable again by now, so the file survives because the save leaves it out and
  // not because the disk refused. The save still reports success, since the settings themselves
  // were written.
  ASSERT_TRUE(SaveProgramSettingsFile(settings_, Folder()));
  EXPECT_EQ(ReadFileBytes(File("Velmoranth.jff")), damaged);
}

TEST_F(ProgramSettingsFileTest, UnreadableSettingsTouchNothing) {
  // A folder under the settings file's name exists but cannot be read as a file, which separates
  // Unreadable from Missing without changing any rights.
  fs::create_directory(File("Velmoranth.qvi"));  // there, but no file to read
  const auto written = WriteIndexFiles();
  settings_.Draw.GridSize = 5;
  const SettingsLoadReport report = LoadProgramSettingsFile(settings_, Folder());
  EXPECT_EQ(report.outcome, SettingsLoadOutcome::Unreadable);
  EXPECT_EQ(settings_.Draw.GridSize, 5);
  // The index files stay where they are: settings that exist but cannot be read are no reason for
  // a backup, unlike missing or nearly empty ones.
  for (const auto& [name, contents] : written) EXPECT_EQ(ReadFileBytes(File(name)), contents);
  EXPECT_FALSE(fs::exists(File("Backup")));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].text.find(report.settingsPath), std::string::npos);
}

TEST_F(ProgramSettingsFileTest, FailedSaveIsReportedAndWritesNothing) {
  // A file standing where the folder goes: no folder, no settings file.
  WriteFileBytes(File("blocker"), "x");
  // The path treats a plain file as a folder, so the save can neither use it nor create a folder
  // there.
  EXPECT_FALSE(SaveProgramSettingsFile(settings_, File("blocker") + "/"));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].text.find("Unable to save the program settings"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(File("blocker")), "x");
}

// Lists the names directly inside the folder, without going into subfolders. The order of a
// directory_iterator is not specified, so a comparison with more than one name would need sorting
// first.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// A save that fails while the new file is being written leaves the old
// settings file byte for byte, and no temporary file behind.
TEST_F(ProgramSettingsFileTest, SaveThatFailsWhileWritingKeepsTheOldFile) {
  const std::string old = SavedSettings(40);
  // The old file must be longer than the limit of 64 bytes set below, or the new one, which
  // differs in the grid size alone, might fit and the save would not fail.
  ASSERT_GT(old.size(), 64u);
  settings_.Draw.GridSize = 48;
  // Starts as true so that the expectation below holds only if the save itself answered false.
  bool saved = true;
  {
    // The limit lasts for this block, so the checks after it and the second save run without it.
    ScopedFileSizeLimit limit(64);
    ASSERT_TRUE(limit.Active());
    saved = SaveProgramSettingsFile(settings_, Folder());
  }
  EXPECT_FALSE(saved);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].text.find("Unable to save the program settings"), std::string::npos);
  EXPECT_NE(ui_.messages[0].text.find("left as it was"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(File("Velmoranth.qvi")), old);
  // Comparing the whole listing, not just looking for one name, also catches a temporary file
  // whose name the test does not know.
  EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"Velmoranth.qvi"});

  // Once the disk takes it again the save goes through.
  EXPECT_TRUE(SaveProgramSettingsFile(settings_, Folder()));
  // A fresh record, so 48 can come from the second save alone: the old file held 40 and the
  // default is 32.
  TCVelmoranthGlobalData read;
  EXPECT_EQ(LoadProgramSettingsFile(read, Folder()).outcome, SettingsLoadOutcome::Loaded);
  EXPECT_EQ(read.Draw.GridSize, 48);
}

// What start-up could not read and left alone is not overwritten by the
// save at exit: it is kept aside first.
TEST_F(ProgramSettingsFileTest, SaveKeepsAnUnreadableSettingsFileAside) {
  fs::create_directory(File("Velmoranth.qvi"));
  // A file inside the folder shows later that whatever stood under the name was moved aside with
  // its contents.
  WriteFileBytes(File("Velmoranth.qvi/inside"), "old");
  // The load comes first, as it does between start-up and exit.
  ASSERT_EQ(LoadProgramSettingsFile(settings_, Folder()).outcome, SettingsLoadOutcome::Unreadable);
  settings_.Draw.GridSize = 48;
  EXPECT_TRUE(SaveProgramSettingsFile(settings_, Folder()));
  // The suffix differs from the one for damaged files, so the two cases can be told apart on disk.
  EXPECT_EQ(ReadFileBytes(File("Velmoranth.qvi.unreadable/inside")), "old");
  TCVelmoranthGlobalData read;
  EXPECT_EQ(LoadProgramSettingsFile(read, Folder()).outcome, SettingsLoadOutcome::Loaded);
  EXPECT_EQ(read.Draw.GridSize, 48);
}

// The plain round trip through the two functions the program uses, with a value that differs from
// the default so that an ignored file would be noticed.
TEST_F(ProgramSettingsFileTest, SaveThenLoadGivesTheSameSettings) {
  settings_.Draw.GridSize = 40;
  ASSERT_TRUE(SaveProgramSettingsFile(settings_, Folder()));
  TCVelmoranthGlobalData read;
  EXPECT_EQ(LoadProgramSettingsFile(read, Folder()).outcome, SettingsLoadOutcome::Loaded);
  EXPECT_EQ(read.Draw.GridSize, 40);
  EXPECT_TRUE(ui_.messages.empty());
}

}  // namespace
