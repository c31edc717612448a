#pragma once
// A font as the stored records describe it: the 60-byte logical-font
// record of the files (five 32-bit fields, eight bytes, a 32-byte face
// name). The face name is kept as its raw Windows-1252 bytes, so bytes
// after the terminating zero survive a load and a save as well.
//
// A surface turns the description into a real font as best it can; a face
// this system lacks keeps its stored name and is drawn with the nearest
// family (see the Qt surface).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vel {

struct LogFont {
  static constexpr size_t kFileSize = 60;
  static constexpr size_t kFaceSize = 32;

  // Weights on the usual 0..1000 scale (0 leaves the choice to the surface).
  static constexpr int32_t kWeightDontCare = 0;
  static constexpr int32_t kWeightNormal = 400;
  static constexpr int32_t kWeightBold = 700;
  // Character sets.
  static constexpr uint8_t kAnsiCharSet = 0;
  static constexpr uint8_t kDefaultCharSet = 1;
  // Pitch (low bits) and family (high nibble) of `pitchAndFamily`.
  static constexpr uint8_t kFixedPitch = 0x01;
  static constexpr uint8_t kFamilyRoman = 0x10;   // proportional with serifs
  static constexpr uint8_t kFamilySwiss = 0x20;   // proportional without serifs
  static constexpr uint8_t kFamilyModern = 0x30;  // fixed width
  // `quality` asking for text without smoothing.
  static constexpr uint8_t kNonAntialiasedQuality = 3;

  // Negative: the character height in pixels (what a point size gives);
  // positive: the cell height including internal leading; 0: default.
  int32_t height = 0;
  int32_t width = 0;       // average character width; 0 follows the height
  int32_t escapement = 0;  // text angle in tenths of a degree, counter-clockwise
  int32_t orientation = 0;
  int32_t weight = 0;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strikeOut = 0;
  uint8_t charSet = 0;
  uint8_t outPrecision = 0;
  uint8_t clipPrecision = 0;
  uint8_t quality = 0;
  uint8_t pitchAndFamily = 0;
  std::array<uint8_t, kFaceSize> faceName{};  // Windows-1252, zero-terminated

  // The face up to its first zero byte (at most 32 bytes), as UTF-8.
  std::string FaceName() const;
  // Sets the face from UTF-8: characters without a Windows-1252 byte become
  // '?', the name is cut to 31 bytes, and the rest of the field is zeroed.
  void SetFaceName(std::string_view utf8);

  // The file form, little-endian, fields in declared order.
  std::array<uint8_t, kFileSize> ToBytes() const;
  static LogFont FromBytes(const std::array<uint8_t, kFileSize>& bytes);

  friend bool operator==(const LogFont&, const LogFont&) = default;
};

}  // namespace vel
