/*
 * Checks how LogFont keeps a face name in a fixed 32-byte field, and that a whole record survives
 * conversion from and to bytes. Names go in and come out as UTF-8.
 */
#include "platform/log_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel {
namespace {

TEST(LogFontTest, FaceNamesAreStoredAsWindows1252AndCut) {
  struct Case {
    std::string set;
    std::string read;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"Times New Roman", "Times New Roman", "the usual case"},
      {"Caf\xC3\xA9 Sans", "Caf\xC3\xA9 Sans", "e acute has a byte in the code page"},
      {"\xE2\x88\x9A"
       "Root",
       "?Root", "a character without a byte becomes ?"},
      {std::string(40, 'x'), std::string(31, 'x'), "31 bytes and the terminating zero"},
      {"", "", "no face: the surface chooses"},
  };
  for (const Case& c : cases) {
    LogFont font;
    // Non-zero filler exposes leftovers: with a field that was already zero, the check on the last
    // byte would prove nothing.
    font.faceName.fill('z');
    font.SetFaceName(c.set);
    EXPECT_EQ(font.FaceName(), c.read) << c.why;
    EXPECT_EQ(font.faceName.back(), 0) << c.why << ": the rest of the field is zeroed";
  }
  LogFont accented;
  accented.SetFaceName("Caf\xC3\xA9");
  EXPECT_EQ(accented.faceName[3], 0xE9) << "one byte in the file";
}

TEST(LogFontTest, BytesRoundTripIncludingAnUnterminatedFace) {
  std::array<uint8_t, LogFont::kFileSize> bytes{};
  // Cycles through the letters A to Z, so no byte is zero and the name has no terminator to stop
  // at.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(0x41 + i % 26);
  const LogFont font = LogFont::FromBytes(bytes);
  EXPECT_EQ(font.ToBytes(), bytes);
  EXPECT_EQ(font.FaceName().size(), LogFont::kFaceSize) << "no zero byte: all 32 are the name";
}

}  // namespace
}  // namespace vel
