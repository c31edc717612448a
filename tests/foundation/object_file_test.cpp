/*
 * Saves objects to real files and loads them back, in archive form and as raw text, and checks
 * what remains on disk when a save fails. Failures reach the caller in three ways: a false return
 * when the file cannot be opened, an exception when the content or the record is at fault, and an
 * enumerated result from the whole-object loader. The fixture registers the foundation classes
 * before each test and supplies the folder the files go into.
 */
#include "foundation/object_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "foundation/foundation_classes.h"
#include "foundation/raw_archive.h"
#include "foundation/string_list.h"
#include "platform/archive_exception.h"
#include "tests/support/temp_folder.h"

namespace {

using vel::testing::ReadFileBytes;
using vel::testing::TempFolder;
using vel::testing::WriteFileBytes;

class ExplodingRecord : public vel::Serializable {
  VEL_DECLARE_SERIAL(ExplodingRecord)
 public:
  void Serialize(vel::Archive& ar) override {
    // Writing before throwing makes the save fail with output already begun, the case in which a
    // half-written file could replace the old one.
    ar << int32_t(42);
    throw std::runtime_error("no memory");
  }
};
VEL_IMPLEMENT_SERIAL(ExplodingRecord, 100)

class RawLines : public CFileObject {
 public:
  // The text carries its own line ends, and nothing is done when the archive is loading.
  void SerializeRaw(TCAchiveRaw& archive) override {
    if (archive.IsStoring()) archive.WriteString("R1 1 2 10k\r\n.end\r\n");
  }
};

class ObjectFileTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterFoundationClasses(); }
  TempFolder folder;
};

TEST_F(ObjectFileTest, SavedObjectLoadsBackEqual) {
  TCComponentInfo info;
  info.texts[0] = "Corvane";
  // The micro sign as two UTF-8 bytes, so the equality check also covers text outside ASCII.
  info.texts[6] = "10\xC2\xB5";
  info.list.items = {{"a", "b", 1.5f}};
  const std::string path = folder.File("info.bin");
  ASSERT_TRUE(SaveObjectToFile(info, path));

  TCComponentInfo loaded;
  ASSERT_TRUE(LoadObjectFromFile(loaded, path));
  EXPECT_EQ(loaded, info);
}

TEST_F(ObjectFileTest, MissingFolderOrFileAnswersFalseAndCreatesNothing) {
  TCComponentInfo info;
  const std::string path = folder.File("no/such/folder/info.bin");
  EXPECT_FALSE(SaveObjectToFile(info, path));
  // A failed save must not create the missing parent folders either.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "no"));
  EXPECT_FALSE(LoadObjectFromFile(info, folder.File("missing.bin")));
  EXPECT_FALSE(LoadObjectFromFile(info, folder.Path().string())) << "a folder is no file";
  RawLines raw;
  EXPECT_FALSE(WriteObjectToRawFile(raw, path));
}

TEST_F(ObjectFileTest, ShortFileRaisesTheArchiveExceptionToTheCaller) {
  const std::string path = folder.File("short.bin");
  // The explicit length is needed: without it the string would end at the first zero byte and hold
  // one byte instead of four.
  WriteFileBytes(path, std::string("\x03\x00\x00\x00", 4));  // three list entries, none there
  TCComponentInfo info;
  try {
    LoadObjectFromFile(info, path);
    FAIL() << "no exception";
  } catch (const vel::ArchiveException& e) {
    EXPECT_EQ(e.kind(), vel::ArchiveException::Kind::BadCount);
  }
}

// A whole-object reader tells a file that is not there from one it cannot
// open, and takes any fault a record raises for a damaged file.
TEST_F(ObjectFileTest, WholeObjectLoadTellsMissingUnreadableAndDamaged) {
  ExplodingRecord exploding;
  const std::string path = folder.File("record.bin");
  // The file exists and can be opened, so only the exception raised while reading can lead to
  // Damaged.
  WriteFileBytes(path, std::string("\x2a\x00\x00\x00", 4));
  EXPECT_EQ(LoadWholeObjectFromFile(exploding, path), WholeObjectLoad::Damaged)
      << "any std::exception from the record";
  TCComponentInfo info;
  EXPECT_EQ(LoadWholeObjectFromFile(info, folder.File("missing.bin")), WholeObjectLoad::Missing);
  // The same folder path gives a plain false from LoadObjectFromFile; here it must differ from a
  // missing file.
  EXPECT_EQ(LoadWholeObjectFromFile(info, folder.Path().string()), WholeObjectLoad::Unreadable);
}

TEST_F(ObjectFileTest, FailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const std::string path = folder.File("keep.bin");
  WriteFileBytes(path, "old contents");
  ExplodingRecord record;
  EXPECT_THROW(SaveObjectToFile(record, path), std::runtime_error);
  EXPECT_EQ(ReadFileBytes(path), "old contents");
  // Counts the folder's entries. One means only keep.bin is left; a forgotten temporary file would
  // make it two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(ObjectFileTest, ReplacedFileKeepsItsPermissions) {
  const std::string path = folder.File("shared.bin");
  WriteFileBytes(path, "old");
  // A new file under the common umask 022 would get 0644, so 0640 shows whether the mode was
  // carried over.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  TCStringList list;
  ASSERT_TRUE(SaveObjectToFile(list, path));
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The mask removes the file type bits that st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // An empty list is stored as its four-byte count alone, which also proves that "old" was
  // replaced.
  EXPECT_EQ(ReadFileBytes(path), std::string(4, '\0'));
}

TEST_F(ObjectFileTest, RawObjectWritesItsTextAsWindows1252) {
  const std::string path = folder.File("net.cir");
  RawLines raw;
  ASSERT_TRUE(WriteObjectToRawFile(raw, path));
  // These characters have the same bytes in UTF-8 and Windows-1252, so equality here shows that
  // the CR LF pairs pass through neither doubled nor stripped.
  EXPECT_EQ(ReadFileBytes(path), "R1 1 2 10k\r\n.end\r\n");
}

}  // namespace
