/*
 * Converts text between Windows-1252 bytes and UTF-16 through one table for bytes 0x80 to 0x9F.
 * Decoding indexes the table and encoding searches it, so the two stay inverse as long as its
 * entries differ from each other.
 */
#include "app/core/windows_1252.h"

#include <array>

namespace {

// Bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

std::u16string DecodeWindows1252(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (char c : bytes) {
    // A plain char may be signed; without the cast, byte 0x80 could widen to a negative number and
    // miss the table.
    const auto b = static_cast<unsigned char>(c);
    text.push_back(b >= 0x80 && b <= 0x9F ? kHighControls[b - 0x80] : char16_t(b));
  }
  return text;
}

std::string EncodeWindows1252(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char16_t c : text) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      bytes.push_back(char(c));
      continue;
    }
    char out = '?';
    // U+20AC is found at index 0 and gives byte 0x80; U+0100 is not found and keeps the '?'.
    for (size_t i = 0; i < kHighControls.size(); ++i) {
      if (kHighControls[i] == c) {
        out = char(0x80 + i);
        break;
      }
    }
    bytes.push_back(out);
  }
  return bytes;
}
