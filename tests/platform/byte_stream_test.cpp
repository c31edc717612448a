#include "platform/byte_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

// A file several buffers long whose bytes all differ from their neighbours,
// so a stretch read twice or skipped shows.
std::string StreamTestPattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = char((i * 7 + i / 251) & 0xFF);
  return bytes;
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

}  // namespace
