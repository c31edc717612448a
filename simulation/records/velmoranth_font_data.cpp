/*
 * Fills the font slots with defaults, transfers them array by array and builds the view for text
 * drawing.
 */
#include "simulation/records/velmoranth_font_data.h"

#include <algorithm>

#include "foundation/font.h"

VEL_IMPLEMENT_SERIAL(TCVelmoranthFontData, 100)

TCVelmoranthFontData::TCVelmoranthFontData()
    : Fonts(vel::DefaultFonts()), PointSizes(vel::kDefaultPointSizes) {
  Faces.fill(std::string(vel::kDefaultFontFace));
}

void TCVelmoranthFontData::Serialize(vel::Archive& ar) {
  for (int32_t& size : PointSizes) ar.Transfer(size);
  for (std::string& face : Faces) ar.Transfer(face);
  for (vel::LogFont& font : Fonts) TransferLogFont(ar, font);
  // Only loaded sizes are limited, after all three arrays are read: a PointSizes entry of -5
  // becomes 0, and one above the limit becomes the limit.
  if (ar.IsLoading()) {
    for (int32_t& size : PointSizes) size = std::clamp(size, 0, vel::kLargestOfferedTenthsOfPoint);
    for (vel::LogFont& font : Fonts) font = vel::WithinOfferedSize(font);
  }
}

vel::FontSettings MakeFontSettings(const TCVelmoranthFontData& data) {
  vel::FontSettings settings;
  settings.fonts = data.Fonts;
  return settings;
}
