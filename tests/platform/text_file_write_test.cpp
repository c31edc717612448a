#include "platform/text_file_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

using vel::testing::ReadFileBytes;
using vel::testing::TempFolder;
using vel::testing::WriteFileBytes;

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

// Durable or replaceable (renamed into place without waiting for the
// disk), the file holds the whole text and nothing else stays.
TEST(TextFileWriteTest, TheWholeTextReplacesTheFileAndNothingElseStays) {
  using Durability = vel::FileOutStream::Durability;
  for (const Durability durability : {Durability::kDurable, Durability::kReplaceable}) {
    SCOPED_TRACE(durability == Durability::kDurable ? "durable" : "replaceable");
    TempFolder folder;
    const std::string path = folder.File("runs.rrn");
    const std::string first = ".rerun A\r\nR1 1k R \r\n.rrend\r\n" + std::string(100000, 'x') + "\r\n";
    ASSERT_TRUE(vel::WriteTextFileSafely(path, first, durability));
    EXPECT_EQ(ReadFileBytes(path), first);
    // A shorter text leaves no tail of the longer one; bytes go as given.
    const std::string second("a\0b\rc\n", 6);
    ASSERT_TRUE(vel::WriteTextFileSafely(path, second, durability));
    EXPECT_EQ(ReadFileBytes(path), second);
    ASSERT_TRUE(vel::WriteTextFileSafely(path, "", durability));
    EXPECT_EQ(ReadFileBytes(path), "");
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"runs.rrn"});
  }
}

TEST(TextFileWriteTest, AFailedWriteLeavesWhatWasThere) {
  TempFolder folder;
  // A folder that does not exist takes no file.
  EXPECT_FALSE(vel::WriteTextFileSafely(folder.File("missing/runs.rrn"), "text"));
  EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
  // A folder under the target's name is not replaced by a file.
  const std::string taken = folder.File("taken.rrn");
  std::filesystem::create_directory(taken);
  WriteFileBytes(taken + "/inside.txt", "kept");
  EXPECT_FALSE(vel::WriteTextFileSafely(taken, "text"));
  ASSERT_TRUE(std::filesystem::is_directory(taken));
  EXPECT_EQ(ReadFileBytes(taken + "/inside.txt"), "kept");
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"taken.rrn"});
}

// The file's identity: a file written anew through a rename is another.
ino_t FileNumber(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(TextFileWriteTest, AReplaceableFileHoldingTheSameTextStaysAndAnyOtherIsReplaced) {
  TempFolder folder;
  const std::string path = folder.File("corner.lib");
  const std::string text = ".model QN NPN(BF=100)\r\n";
  ASSERT_TRUE(vel::WriteReplaceableTextFileUnlessSame(path, text)) << "a missing file is written";
  EXPECT_EQ(ReadFileBytes(path), text);
  const ino_t written = FileNumber(path);
  ASSERT_NE(written, ino_t(0));
  ASSERT_TRUE(vel::WriteReplaceableTextFileUnlessSame(path, text));
  EXPECT_EQ(FileNumber(path), written) << "the same text: the file stays";
  // Texts that differ only in one byte, or only in length, replace it.
  const struct {
    const char* why;
    std::string text;
  } others[] = {
      {"one byte changed", ".model QN NPN(BF=150)\r\n"},
      {"longer", ".model QN NPN(BF=150)\r\n.model QP PNP\r\n"},
      {"a prefix of the file", ".model QN"},
      {"empty", ""},
      {"from empty", "x"},
  };
  for (const auto& other : others) {
    ASSERT_TRUE(vel::WriteReplaceableTextFileUnlessSame(path, other.text)) << other.why;
    EXPECT_EQ(ReadFileBytes(path), other.text) << other.why;
  }
  const ino_t last = FileNumber(path);
  ASSERT_TRUE(vel::WriteReplaceableTextFileUnlessSame(path, "x"));
  EXPECT_EQ(FileNumber(path), last);
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"corner.lib"});
  // A folder under the name holds no text: the write fails and it stays.
  const std::string taken = folder.File("taken.lib");
  std::filesystem::create_directory(taken);
  EXPECT_FALSE(vel::WriteReplaceableTextFileUnlessSame(taken, ""));
  EXPECT_TRUE(std::filesystem::is_directory(taken));
}

}  // namespace
