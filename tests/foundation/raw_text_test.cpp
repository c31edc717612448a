/*
 * Covers two line readers with different rules, and the raw archive's counted strings and writing.
 * The archive works on bytes in memory, ends a line at CR and converts between Windows-1252 and
 * UTF-8; the file stream reads a temporary file, either with its own loop or in text mode. For
 * each reader a helper collects lines until the read answers false, so the tables can compare
 * whole results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/raw_archive.h"
#include "foundation/text_file_stream.h"
#include "platform/archive_exception.h"
#include "tests/support/temp_folder.h"

namespace {

using vel::testing::TempFolder;
using vel::testing::WriteFileBytes;

std::vector<std::string> RawArchiveLines(const std::string& bytes) {
  TCAchiveRaw archive(false);
  archive.OpenMemory(bytes);
  std::vector<std::string> lines;
  std::string line;
  while (archive.ReadLine(line)) lines.push_back(line);
  // The failed last read leaves the bytes after the final CR in the variable. Adding them as a
  // marked entry lets each row check the remainder too: "x\r\ntail" gives "x" and "<end:tail>".
  lines.push_back("<end:" + line + ">");
  return lines;
}

TEST(RawArchiveTest, ReadLineEndsAtCrAndDropsOnlyAFollowingLf) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"a\r\nb\r\n", {"a", "b", "<end:>"}, "CR LF pairs"},
      {"a\rb\r", {"a", "b", "<end:>"}, "the byte after a lone CR starts the next line"},
      {"a\nb\r", {"a\nb", "<end:>"}, "LF alone is an ordinary byte"},
      {"x\r\ntail", {"x", "<end:tail>"}, "bytes after the last CR stay in the output"},
      {"\xB5\r", {"\xC2\xB5", "<end:>"}, "Windows-1252 becomes UTF-8"},
  };
  for (const Case& c : cases) EXPECT_EQ(RawArchiveLines(c.bytes), c.lines) << c.why;
}

TEST(RawArchiveTest, CountedStringIsBoundedByTheBytesLeft) {
  TCAchiveRaw archive(false);
  // The length 12 counts 4 + 3 + 4 + 1 bytes and keeps the zeros. The literal is split because a,
  // b and c are hex digits and would otherwise extend the escape before them.
  archive.OpenMemory(std::string("\x03\x00\x00\x00" "abc" "\xFF\xFF\xFF\xFF" "x", 12));
  std::string text;
  archive.ReadCountedString(text);
  EXPECT_EQ(text, "abc");
  try {
    // The second length is 0xFFFFFFFF with one byte left, so it must be refused.
    archive.ReadCountedString(text);
    FAIL() << "no exception";
  } catch (const vel::ArchiveException& e) {
    EXPECT_EQ(e.kind(), vel::ArchiveException::Kind::BadCount);
  }
  EXPECT_EQ(text, "abc") << "a refused length leaves the output unchanged";
}

TEST(RawArchiveTest, WriteStringAddsNothing) {
  TCAchiveRaw archive(true);
  archive.OpenMemory();
  archive.WriteString("V1 1 0 DC 5\r\n");
  archive.WriteString("* 10\xC2\xB5");
  // No line end or terminator appears between or after the two texts; the only CR LF is the
  // caller's, and the two-byte micro sign becomes one byte.
  EXPECT_EQ(archive.MemoryBytes(), "V1 1 0 DC 5\r\n* 10\xB5");
  EXPECT_THROW(archive.SetFilePath(""), std::invalid_argument);
}

class TextFileStreamTest : public ::testing::Test {
 protected:
  std::vector<std::string> Lines(const std::string& bytes, bool textMode, int maximum = 1023) {
    const std::string path = folder.File("lines.txt");
    WriteFileBytes(path, bytes);
    TCIFStream stream;
    stream.SetTextMode(textMode);
    EXPECT_TRUE(stream.OpenFile(path));
    // The maximum counts characters without the terminating zero, hence the extra element.
    std::vector<char> buffer(size_t(maximum) + 1);
    std::vector<std::string> lines;
    while (stream.ReadTextLine(buffer.data(), maximum)) lines.emplace_back(buffer.data());
    EXPECT_FALSE(stream.ReadTextLine(buffer.data(), maximum)) << "stays at the end";
    return lines;
  }
  TempFolder folder;
};

TEST_F(TextFileStreamTest, OwnLoopTakesEveryLineEndAndHoldsBackAnUnendedLastLine) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
    const char* why;
  };
  // Only CR directly followed by LF is a pair. In "a\n\rb\n" the LF ends "a" and the CR then ends
  // an empty line.
  const std::vector<Case> cases = {
      {"a\r\nb\nc\r", {"a", "b", "c"}, "CR LF, LF and CR each end one line"},
      {"a\r\nb\nc\rd", {"a", "b", "c"}, "d has no line end: the engine may still write it"},
      {"a\n\rb\n", {"a", "", "b"}, "LF CR ends two lines"},
      {"", {}, "empty file"},
      {"\n\n", {"", ""}, "empty lines are lines"},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.bytes, false), c.lines) << c.why;
}

TEST_F(TextFileStreamTest, OwnLoopCutsLongLinesAtTheMaximum) {
  // 3000 characters come out as 1023 + 1023 + 954; the rest of a cut line is delivered by the next
  // reads, not dropped.
  const auto lines = Lines(std::string(3000, 'x') + "\r\n", false, 1023);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 1023u);
  EXPECT_EQ(lines[1].size(), 1023u);
  EXPECT_EQ(lines[2].size(), 954u);
}

TEST_F(TextFileStreamTest, TextModeDeliversTheLastLineAndDropsCrBeforeLf) {
  // Unlike the stream's own loop, text mode returns "last" although no line end follows it.
  EXPECT_EQ(Lines("a\r\nb\nlast", true), (std::vector<std::string>{"a", "b", "last"}));
  // 50 characters against a maximum of 10 make the read fail instead of cutting the line, and the
  // helper's extra read must fail as well.
  EXPECT_TRUE(Lines(std::string(50, 'x') + "\n", true, 10).empty()) << "a too long line fails";
}

}  // namespace
