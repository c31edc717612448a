/*
 * Builds the default font table and holds the one settings object that drawing reads. PointFont
 * turns a point size into a pixel height, DefaultFonts uses it for the leading slots, and Current
 * starts the shared object from those defaults on first use. SetFontSettings assigns into that
 * object, so references already handed out see the new fonts.
 */
#include "foundation/font_settings.h"

#include <algorithm>
#include <cstdlib>

namespace vel {
namespace {

constexpr int64_t kScreenPixelsPerInch = 96;
constexpr int64_t kTenthsPerInch = 720;
constexpr size_t kCreatedSlots = 7;

FontSettings& Current() {
  static FontSettings settings;
  return settings;
}

}  // namespace

LogFont PointFont(int32_t tenthsOfPoint, std::string_view face) {
  LogFont font;
  // Widened first, because the absolute value of the smallest int32 does not fit in 32 bits.
  const int64_t tenths = std::llabs(int64_t(tenthsOfPoint));
  // Rounded to the nearest pixel, halves away from zero.
  const int64_t pixels = (tenths * kScreenPixelsPerInch + kTenthsPerInch / 2) / kTenthsPerInch;
  // 140 tenths give (13440 + 360) / 720 = 19 pixels, stored as -19.
  font.height = -int32_t(pixels);
  font.charSet = LogFont::kDefaultCharSet;
  font.SetFaceName(face);
  return font;
}

std::array<LogFont, kFontSlotCount> DefaultFonts() {
  std::array<LogFont, kFontSlotCount> fonts{};
  for (size_t slot = 0; slot < kCreatedSlots; ++slot) {
    fonts[slot] = PointFont(kDefaultPointSizes[slot], kDefaultFontFace);
  }
  for (size_t slot : {size_t(0), size_t(1), size_t(3), size_t(4)}) {
    fonts[slot].weight = LogFont::kWeightBold;
  }
  return fonts;
}

const FontSettings& GetFontSettings() { return Current(); }

void SetFontSettings(const FontSettings& settings) { Current() = settings; }

LogFont WithinOfferedSize(LogFont font) {
  font.height = std::clamp(font.height, -kLargestOfferedPixels, kLargestOfferedPixels);
  font.width = std::clamp(font.width, -kLargestOfferedPixels, kLargestOfferedPixels);
  return font;
}

}  // namespace vel
