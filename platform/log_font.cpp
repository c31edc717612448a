/*
 * Converts a LogFont to and from its 60-byte record, and its face name between UTF-8 and
 * Windows-1252. ToBytes and FromBytes rely on the same offsets, so a change to one needs the
 * matching change in the other.
 */
#include "platform/log_font.h"

#include <algorithm>
#include <cstring>

#include "platform/text_encoding.h"

namespace vel {
namespace {

void PutInt(uint8_t* out, int32_t value) {
  // Shifting the unsigned form gives the same bytes on any host: -13 is 0xFFFFFFF3 and is stored
  // as F3 FF FF FF.
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

int32_t GetInt(const uint8_t* in) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= uint32_t(in[i]) << (8 * i);
  return static_cast<int32_t>(bits);
}

}  // namespace

std::string LogFont::FaceName() const {
  // Without a zero byte the search stops at the field's end, so a name filling all 32 bytes is
  // still read within bounds.
  const auto end = std::find(faceName.begin(), faceName.end(), uint8_t(0));
  return Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(faceName.data()),
                                       size_t(end - faceName.begin())));
}

void LogFont::SetFaceName(std::string_view utf8) {
  std::string bytes = Utf8ToCp1252Lossy(utf8);
  // Cut after the conversion, when each character is one byte, so no character is split.
  if (bytes.size() > kFaceSize - 1) bytes.resize(kFaceSize - 1);
  faceName.fill(0);
  std::memcpy(faceName.data(), bytes.data(), bytes.size());
}

std::array<uint8_t, LogFont::kFileSize> LogFont::ToBytes() const {
  std::array<uint8_t, kFileSize> out{};
  PutInt(&out[0], height);
  PutInt(&out[4], width);
  PutInt(&out[8], escapement);
  PutInt(&out[12], orientation);
  PutInt(&out[16], weight);
  const uint8_t flags[8] = {italic,       underline,     strikeOut, charSet,
                            outPrecision, clipPrecision, quality,   pitchAndFamily};
  std::memcpy(&out[20], flags, sizeof flags);
  // The face starts after the eight flag bytes at 20 to 27, and 28 + 32 fills the record.
  std::memcpy(&out[28], faceName.data(), kFaceSize);
  return out;
}

LogFont LogFont::FromBytes(const std::array<uint8_t, kFileSize>& bytes) {
  LogFont font;
  font.height = GetInt(&bytes[0]);
  font.width = GetInt(&bytes[4]);
  font.escapement = GetInt(&bytes[8]);
  font.orientation = GetInt(&bytes[12]);
  font.weight = GetInt(&bytes[16]);
  font.italic = bytes[20];
  font.underline = bytes[21];
  font.strikeOut = bytes[22];
  font.charSet = bytes[23];
  font.outPrecision = bytes[24];
  font.clipPrecision = bytes[25];
  font.quality = bytes[26];
  font.pitchAndFamily = bytes[27];
  std::memcpy(font.faceName.data(), &bytes[28], kFaceSize);
  return font;
}

}  // namespace vel
