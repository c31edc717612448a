#pragma once
// What text drawing reads of the program's font settings: ten font
// descriptions, chosen by slot. The settings record above this library
// fills the view at start-up and whenever the options change; until then
// it holds the options' defaults.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/log_font.h"

namespace vel {

inline constexpr size_t kFontSlotCount = 10;

// The slots that have a user, as the options pages offer them.
namespace FontSlot {
inline constexpr size_t ComponentLabels = 0;
inline constexpr size_t AddedText = 1;
inline constexpr size_t PinLabels = 2;
inline constexpr size_t Graphs = 3;
inline constexpr size_t GraphTitles = 4;
inline constexpr size_t ConnectionDots = 6;
}  // namespace FontSlot

inline constexpr std::string_view kDefaultFontFace = "Times New Roman";
// Tenths of a point, by slot.
inline constexpr std::array<int32_t, kFontSlotCount> kDefaultPointSizes = {200, 200, 140, 200, 200,
                                                                           200, 8,   200, 200, 200};

// The largest size the font dialog accepts: 512 points (its size box takes
// 1 to 512), in tenths of a point and as pixels at 96 pixels per inch.
inline constexpr int32_t kLargestOfferedTenthsOfPoint = 5120;
inline constexpr int32_t kLargestOfferedPixels = 683;

// A description held to the largest size the dialog accepts (height and
// width, signs kept), both where the dialog takes a choice and where a
// settings file is read, so a size chosen loads back unchanged: every label
// of every page is drawn in these fonts, so one size no one can choose
// multiplies the memory of all their pictures.
LogFont WithinOfferedSize(LogFont font);

// The description a point size gives on a screen of 96 pixels per inch:
// the character height is the size in pixels, rounded to the nearest
// pixel and stored negative; the character set is the default one; every
// other field is 0.
LogFont PointFont(int32_t tenthsOfPoint, std::string_view face);

// Slots 0 to 6 from the default face and sizes, slots 0, 1, 3 and 4 bold;
// slots 7 to 9 all zero.
std::array<LogFont, kFontSlotCount> DefaultFonts();

struct FontSettings {
  std::array<LogFont, kFontSlotCount> fonts = DefaultFonts();
};

// The program-wide view (user-interface thread only).
const FontSettings& GetFontSettings();
void SetFontSettings(const FontSettings& settings);

}  // namespace vel
