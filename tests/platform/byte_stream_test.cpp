#include "platform/byte_stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/archive_exception.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace {

// A file several buffers long whose bytes all differ from their neighbours,
// so a stretch read twice or skipped shows.
std::string StreamTestPattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = char((i * 7 + i / 251) & 0xFF);
  return bytes;
}

// A memory stream read while it is still written (an archive's clipboard
// copy is written, then read): each read goes on where the last one
// stopped, whether it takes its bytes in place or through Read, and writes
// that move the buffer lose nothing; the place and what is left follow
// every step.
TEST(MemoryStreamTest, ReadsBetweenWritesGoOnWhereTheLastStopped) {
  struct Step {
    size_t write;  // bytes appended first
    size_t read;   // then bytes read
    bool inPlace;  // taken in place rather than through Read
  };
  const std::string pattern = StreamTestPattern(200000);
  vel::MemoryStream stream;
  size_t written = 0;
  size_t read = 0;
  for (const Step step : {Step{0, 0, true}, Step{0, 1, false}, Step{10, 3, true}, Step{0, 7, false},
                          Step{1, 1, true}, Step{100000, 4, true}, Step{0, 50000, false}, Step{5, 2, true},
                          Step{99984, 100000, false}, Step{0, 60000, true}}) {
    SCOPED_TRACE(written);
    stream.Write(pattern.data() + written, step.write);
    written += step.write;
    std::string got(step.read, '\0');
    const size_t expected = std::min(step.read, written - read);
    if (step.inPlace) {
      const bool taken = stream.TakeInPlace(got.data(), step.read);
      // In place means whole or nothing; what was not taken comes through Read.
      if (!taken) EXPECT_EQ(stream.Read(got.data(), step.read), expected);
      else EXPECT_EQ(step.read, expected);
    } else {
      EXPECT_EQ(stream.Read(got.data(), step.read), expected);
    }
    EXPECT_EQ(got.substr(0, expected), pattern.substr(read, expected));
    read += expected;
    EXPECT_EQ(stream.Position(), read);
    EXPECT_EQ(stream.BytesLeft(), written - read);
  }
  EXPECT_EQ(read, pattern.size());
  EXPECT_EQ(stream.Bytes().size(), pattern.size());
}

TEST(FileInStreamTest, ReadsOfAnySizeGiveTheFileInOrderThenNothing) {
  vel::testing::TempFolder folder;
  const std::string path = folder.File("data.bin");
  const std::string bytes = StreamTestPattern(70000);
  vel::testing::WriteFileBytes(path, bytes);

  // Small field reads, reads straddling the stream's buffer and reads
  // longer than it, in turn.
  const std::vector<size_t> sizes = {1, 3, 2, 8, 16383, 4, 16385, 40000, 7};
  std::unique_ptr<vel::FileInStream> stream = vel::FileInStream::Open(path);
  ASSERT_NE(stream, nullptr);
  std::string read;
  for (size_t i = 0; read.size() < bytes.size(); ++i) {
    std::string chunk(sizes[i % sizes.size()], '\0');
    const size_t got = stream->Read(chunk.data(), chunk.size());
    ASSERT_GT(got, 0u) << "at " << read.size();
    read.append(chunk, 0, got);
    EXPECT_EQ(stream->BytesLeft(), bytes.size() - read.size());
  }
  EXPECT_EQ(read, bytes);
  char more = 0;
  EXPECT_EQ(stream->Read(&more, 1), 0u);
  EXPECT_EQ(stream->BytesLeft(), 0u);
}

TEST(FileInStreamTest, AFolderOrAMissingFileIsNotOpened) {
  vel::testing::TempFolder folder;
  EXPECT_EQ(vel::FileInStream::Open(folder.Path().string()), nullptr);
  EXPECT_EQ(vel::FileInStream::Open(folder.File("missing.bin")), nullptr);
}

TEST(FileInStreamTest, ReadsWhatAFileOutStreamCommitted) {
  vel::testing::TempFolder folder;
  const std::string path = folder.File("round.bin");
  const std::string bytes = StreamTestPattern(20000);
  {
    std::unique_ptr<vel::FileOutStream> out = vel::FileOutStream::Begin(path);
    ASSERT_NE(out, nullptr);
    out->Write(bytes.data(), bytes.size());
    out->Commit();
  }
  std::unique_ptr<vel::FileInStream> in = vel::FileInStream::Open(path);
  ASSERT_NE(in, nullptr);
  std::string read(bytes.size(), '\0');
  EXPECT_EQ(in->Read(read.data(), read.size()), bytes.size());
  EXPECT_EQ(read, bytes);
}

// A cache written without waiting for the disk still shows, under its
// name, only the old whole file or the new whole file, and leaves no
// temporary file beside it.
TEST(FileOutStreamTest, AReplaceableFileIsCommittedWholeUnderItsName) {
  vel::testing::TempFolder folder;
  const std::string path = folder.File("run.qvd");
  vel::testing::WriteFileBytes(path, std::string(5000, 'o'));
  for (const std::string& bytes : {StreamTestPattern(40000), std::string("short")}) {
    std::unique_ptr<vel::FileOutStream> out =
        vel::FileOutStream::Begin(path, vel::FileOutStream::Durability::kReplaceable);
    ASSERT_NE(out, nullptr);
    out->Write(bytes.data(), bytes.size());
    // Nothing under the name changes before the commit.
    EXPECT_NE(vel::testing::ReadFileBytes(path), bytes);
    out->Commit();
    EXPECT_EQ(vel::testing::ReadFileBytes(path), bytes);
  }
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
  EXPECT_EQ(files, 1u);
}

// What a commit asks of the system, in order, as the watched calls saw it.
std::vector<std::string>* commitSteps = nullptr;

int WatchedSync(int descriptor) {
  struct stat info {};
  if (fstat(descriptor, &info) == 0) {
    commitSteps->push_back(S_ISDIR(info.st_mode) ? "sync folder"
                                                 : "sync file of " + std::to_string(info.st_size));
  }
  return ::fsync(descriptor);
}

int WatchedRename(const char* from, const char* to) {
  commitSteps->push_back("rename");
  return std::rename(from, to);
}

// A durable file is on the disk, every byte of it, before its name points
// at it, and the new name after; a replaceable one is only renamed.
TEST(FileOutStreamTest, ADurableFileIsSyncedWholeBeforeItsRenameAndTheFolderAfter) {
  vel::testing::TempFolder folder;
  const std::string path = folder.File("page.qvs");
  vel::testing::WriteFileBytes(path, "old");
  const std::string bytes = StreamTestPattern(40000);
  const std::string synced = "sync file of " + std::to_string(bytes.size());
  struct Case {
    vel::FileOutStream::Durability durability;
    std::vector<std::string> steps;
  };
  for (const Case& c : {Case{vel::FileOutStream::Durability::kDurable, {synced, "rename", "sync folder"}},
                        Case{vel::FileOutStream::Durability::kReplaceable, {"rename"}}}) {
    std::vector<std::string> steps;
    commitSteps = &steps;
    {
      const vel::ScopedCommitCalls watched({&WatchedSync, &WatchedRename});
      std::unique_ptr<vel::FileOutStream> out = vel::FileOutStream::Begin(path, c.durability);
      ASSERT_NE(out, nullptr);
      out->Write(bytes.data(), bytes.size());
      out->Commit();
    }
    commitSteps = nullptr;
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(vel::testing::ReadFileBytes(path), bytes);
  }
}

// A writer going through the C library's stream of the file itself may
// not look at what each write answers; a write the disk refused (here past
// a file size limit) still fails the commit, whether it was one large
// write or small ones the library gathered and lost when it could not
// pass them on, and the old file stays whole under its name.
TEST(FileOutStreamTest, AWriteTheDiskRefusedThroughTheFileFailsTheCommit) {
  vel::testing::TempFolder folder;
  const std::string path = folder.File("full.bin");
  const std::string old(5000, 'o');
  const std::string bytes = StreamTestPattern(1 << 16);
  struct Case {
    const char* how;
    size_t piece;
  };
  for (const auto durability : {vel::FileOutStream::Durability::kDurable, vel::FileOutStream::Durability::kReplaceable}) {
    for (const Case& c : {Case{"one large write", bytes.size()}, Case{"small gathered writes", 100}}) {
      SCOPED_TRACE(c.how);
      vel::testing::WriteFileBytes(path, old);
      std::unique_ptr<vel::FileOutStream> out = vel::FileOutStream::Begin(path, durability);
      ASSERT_NE(out, nullptr);
      {
        vel::testing::ScopedFileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Active());
        for (size_t at = 0; at < bytes.size(); at += c.piece) {
          std::fwrite(bytes.data() + at, 1, std::min(c.piece, bytes.size() - at), out->File());
        }
        EXPECT_THROW(out->Commit(), vel::ArchiveException);
      }
      EXPECT_EQ(vel::testing::ReadFileBytes(path), old);
      size_t files = 0;
      for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
      EXPECT_EQ(files, 1u);
    }
  }
}

// A save killed before its rename leaves its temporary file behind; the
// next save of the same file clears such files once they are clearly not
// another save's work in progress, and nothing else beside the file.
TEST(FileOutStreamTest, TheNextSaveRemovesLeftoversOfSavesThatNeverEnded) {
  namespace fs = std::filesystem;
  vel::testing::TempFolder folder;
  const std::string path = folder.File("Divider.qvs");
  std::string leftover;
  {
    std::unique_ptr<vel::FileOutStream> out = vel::FileOutStream::Begin(path);
    ASSERT_NE(out, nullptr);
    leftover = out->TemporaryPath();
    out->Write("half", 4);
    out->Flush();
    // As if the process died here: the file stays, the stream is not told.
    vel::testing::WriteFileBytes(leftover + ".copy", "half");
  }
  fs::rename(leftover + ".copy", leftover);
  EXPECT_TRUE(vel::IsSaveLeftoverName("Divider.qvs", fs::path(leftover).filename().string()));
  const std::string fresh = path + ".velsave-Ab12Cd";
  const std::string kept[] = {path + ".backup", path + ".velsave-short", folder.File("Other.qvs.velsave-Xy34Zw"),
                              path + ".velsave-Ab1-Cd"};
  for (const std::string& file : kept) vel::testing::WriteFileBytes(file, "user's own");
  vel::testing::WriteFileBytes(fresh, "another save at work");
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(leftover, old);
  for (const std::string& file : kept) fs::last_write_time(file, old);

  {
    std::unique_ptr<vel::FileOutStream> out = vel::FileOutStream::Begin(path);
    ASSERT_NE(out, nullptr);
    out->Write("whole", 5);
    out->Commit();
  }
  EXPECT_FALSE(fs::exists(leftover)) << "the killed save's file is gone";
  EXPECT_TRUE(fs::exists(fresh)) << "a file written just now may be another save's";
  for (const std::string& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path())) names.insert(entry.path().filename().string());
  EXPECT_EQ(names.size(), 1 + 1 + std::size(kept)) << "no temporary file of the finished save stays";
}

// Working files are written without the durable save's look beside each
// target; a killed run still leaves their temporary files, and the first
// replaceable write in the folder afterwards clears every stale one there.
TEST(FileOutStreamTest, AReplaceableWriteClearsStaleLeftoversInItsFolder) {
  namespace fs = std::filesystem;
  vel::testing::TempFolder folder;
  const std::string stale[] = {folder.File("corner.lib.velsave-Ab12Cd"), folder.File("WC.rrn.velsave-Zz99Yy")};
  const std::string fresh = folder.File("MC.rrn.velsave-Qw34Er");
  const std::string notLeftover = folder.File("notes.velsave-short");
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const std::string& file : stale) {
    vel::testing::WriteFileBytes(file, "half");
    fs::last_write_time(file, old);
  }
  vel::testing::WriteFileBytes(notLeftover, "user's own");
  fs::last_write_time(notLeftover, old);
  vel::testing::WriteFileBytes(fresh, "another run at work");

  std::unique_ptr<vel::FileOutStream> out =
      vel::FileOutStream::Begin(folder.File("other.lib"), vel::FileOutStream::Durability::kReplaceable);
  ASSERT_NE(out, nullptr);
  out->Write("whole", 5);
  out->Commit();

  for (const std::string& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
  EXPECT_TRUE(fs::exists(fresh)) << "a file written just now may be another program's work in progress";
  EXPECT_TRUE(fs::exists(notLeftover));
  EXPECT_EQ(vel::testing::ReadFileBytes(folder.File("other.lib")), "whole");
}

}  // namespace
