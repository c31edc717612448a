/*
 * Runs path lookup and the small file operations against real files in a temporary folder that
 * each test makes for itself. Tables of cases drive three of the five tests, and a failed row
 * prints its own reason. Lookups are fed backslashes, drive letters and other letter cases, and
 * the tie between two names needs a disk that tells upper from lower case. The append tests read
 * the target back, so they check the bytes on disk and not just the returned flag.
 */
#include "foundation/file_helpers.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/foundation/scoped_data_folders.h"

namespace {

namespace fs = std::filesystem;
using vel::testing::ReadFileBytes;
using vel::testing::TempFolder;
using vel::testing::WriteFileWithFolders;

// Takes the path by value, so the caller's string stays as it was: "/tmp/a" comes back as
// "\tmp\a".
std::string Backslashed(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

TEST(ResolveStoredPathTest, FindsStoredPathsOnThisDisk) {
  TempFolder temp;
  WriteFileWithFolders(temp.Path() / "Lib/Models/Op.lib", "x");
  // These two names differ in case alone. On a disk that ignores case the second write would land
  // in the first file and the "several matches" row could not hold.
  WriteFileWithFolders(temp.Path() / "Dup/DUP.txt", "upper");
  WriteFileWithFolders(temp.Path() / "Dup/Dup.txt", "mixed");
  const std::string root = temp.Path().string();
  struct Case {
    std::string stored;
    std::string expected;
    const char* why;
  };
  // For "/Dup/dup.txt" neither file matches exactly. 'U' (0x55) sorts before 'u' (0x75), so
  // DUP.txt is the answer whatever order the folder is listed in. The New.lib row names no
  // existing file: its folders take their spelling from the disk and its last part stays as given.
  const Case cases[] = {
      {root + "/Lib/Models/Op.lib", root + "/Lib/Models/Op.lib", "an existing path stays"},
      {Backslashed(root + "/Lib/Models/Op.lib"), root + "/Lib/Models/Op.lib", "backslashes become slashes"},
      {"C:" + Backslashed(root + "/Lib/Models/Op.lib"), root + "/Lib/Models/Op.lib", "drive letter dropped"},
      {"c:" + root + "/lib/MODELS/op.LIB", root + "/Lib/Models/Op.lib", "folders and name matched in any case"},
      {root + "/LIB/models/New.lib", root + "/Lib/Models/New.lib", "a new file lands in the existing folders"},
      {root + "/nope/deeper/x.lib", root + "/nope/deeper/x.lib", "a missing folder: the rest as given"},
      {root + "/Dup/dup.txt", root + "/Dup/DUP.txt", "several matches: first in byte order"},
      {"", "", "empty path"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveStoredPath(c.stored), c.expected) << c.stored << ": " << c.why;
  }
}

TEST(FileHelpersTest, FileExists) {
  TempFolder temp;
  WriteFileWithFolders(temp.Path() / "Here.txt", "x");
  struct Case {
    std::string path;
    bool exists;
    const char* why;
  };
  const Case cases[] = {
      {temp.File("Here.txt"), true, "existing file"},
      {Backslashed(temp.File("HERE.TXT")), true, "stored with backslashes and another case"},
      {temp.File("missing.txt"), false, "missing file"},
      {temp.Path().string(), false, "a folder is no file"},
      {"", false, "empty path"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileExists(c.path), c.exists) << c.path << ": " << c.why;
  }
}

TEST(FileHelpersTest, CreateEmptyFile) {
  TempFolder temp;
  EXPECT_TRUE(CreateEmptyFile(temp.File("new.txt")));
  EXPECT_EQ(fs::file_size(temp.File("new.txt")), 0u);

  // The old content is 11 bytes long, so a size of 0 afterwards can only come from truncation.
  WriteFileWithFolders(temp.Path() / "old.txt", "old content");
  EXPECT_TRUE(CreateEmptyFile(temp.File("old.txt")));
  EXPECT_EQ(fs::file_size(temp.File("old.txt")), 0u) << "an existing file is truncated";

  EXPECT_FALSE(CreateEmptyFile(temp.File("no/such/folder/x.txt")));
  EXPECT_FALSE(CreateEmptyFile(temp.Path().string())) << "a folder cannot be made a file";
}

TEST(FileHelpersTest, AppendFile) {
  TempFolder temp;
  struct Case {
    // Null and "" are different cases here: "" makes a file of no bytes, null makes no file at
    // all.
    const char* target;  // null: missing
    const char* source;  // null: missing
    bool ok;
    const char* targetAfter;  // null: must still be missing
    const char* why;
  };
  const Case cases[] = {
      {"head\n", "tail\n", true, "head\ntail\n", "bytes appended"},
      {"", "tail", true, "tail", "empty target"},
      {"head", "", false, "head", "empty source: nothing written"},
      {"head", nullptr, false, "head", "missing source"},
      {nullptr, "tail", false, nullptr, "missing target is not created"},
  };
  for (const Case& c : cases) {
    const std::string target = temp.File("target.txt");
    const std::string source = temp.File("source.txt");
    // All rows share the same two file names, so the files of the row before must go first, or the
    // rows about missing files would find them. Removing a file that is not there is no error.
    fs::remove(target);
    fs::remove(source);
    if (c.target) WriteFileWithFolders(target, c.target);
    if (c.source) WriteFileWithFolders(source, c.source);
    EXPECT_EQ(AppendFile(target, source), c.ok) << c.why;
    if (c.targetAfter) {
      EXPECT_EQ(ReadFileBytes(target), c.targetAfter) << c.why;
    } else {
      EXPECT_FALSE(fs::exists(target)) << c.why;
    }
  }
}

TEST(FileHelpersTest, AppendFileCopiesLargeSourcesWholeAndDoublesItself) {
  TempFolder temp;
  std::string big;
  // Counting upwards ("0,1,2,...") gives text that does not repeat in blocks, so a lost, doubled
  // or swapped block would show in the comparison.
  for (int i = 0; big.size() < 200000; ++i) big += std::to_string(i) + ',';
  WriteFileWithFolders(temp.Path() / "big.txt", big);
  WriteFileWithFolders(temp.Path() / "target.txt", "start:");
  EXPECT_TRUE(AppendFile(temp.File("target.txt"), Backslashed(temp.File("BIG.txt"))));
  EXPECT_EQ(ReadFileBytes(temp.Path() / "target.txt"), "start:" + big);

  // Source and target are one file here. A copy that reads until the end of the file would chase
  // its own output, so the length at the start has to bound it. This step comes last because it
  // changes big.txt, which the step above needs whole.
  EXPECT_TRUE(AppendFile(temp.File("big.txt"), temp.File("big.txt")));
  EXPECT_EQ(ReadFileBytes(temp.Path() / "big.txt"), big + big) << "appending a file to itself ends";
}

}  // namespace
