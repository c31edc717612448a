// The output file stream: line ends, long lines, and a file that grows
// between reads.

#include <gtest/gtest.h>

#include <fstream>

#include "results/reader/raw_stream.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

using Result = TCRawStream::LineResult;

TEST(RawStreamTest, LongLinesComeInPiecesOf1023) {
  TempFolder folder;
  const std::string path = folder.File("long.out");
  WriteFileBytes(path, std::string(2500, 'x') + "\r\nend");
  TCRawStream stream;
  ASSERT_TRUE(stream.Open(path));
  std::string line;
  for (size_t expected : {1023u, 1023u, 454u}) {
    ASSERT_EQ(stream.ReadLine(line), Result::kLine);
    EXPECT_EQ(line.size(), expected);
  }
  // The last line has no end yet: the file may still grow.
  EXPECT_EQ(stream.ReadLine(line), Result::kPartial);
  EXPECT_EQ(line, "end");
  EXPECT_EQ(stream.ReadLine(line), Result::kEnd);
}

TEST(RawStreamTest, GrowingFileIsSeenAfterASeekBack) {
  TempFolder folder;
  const std::string path = folder.File("grow.out");
  WriteFileBytes(path, "Title: a\rDa");
  TCRawStream stream;
  ASSERT_TRUE(stream.Open(path));
  std::string line;
  ASSERT_EQ(stream.ReadLine(line), Result::kLine);
  EXPECT_EQ(line, "Title: a");
  const uint64_t mark = stream.Tell();
  EXPECT_EQ(mark, 9u);
  EXPECT_EQ(stream.ReadLine(line), Result::kPartial);
  std::ofstream(path, std::ios::app | std::ios::binary) << "te: now\n\x01\x02";
  stream.Seek(mark);
  ASSERT_EQ(stream.ReadLine(line), Result::kLine);
  EXPECT_EQ(line, "Date: now");
  ASSERT_TRUE(stream.Ensure(2));
  EXPECT_FALSE(stream.Ensure(3));
  EXPECT_EQ(stream.Data()[1], '\x02');
}

}  // namespace
}  // namespace vel::testing
