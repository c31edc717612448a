#pragma once
// The ten fonts of the program settings: for each slot a face name, a
// size in tenths of a point and the full font description. Text drawing
// reads the descriptions through the font settings view, filled from here.

#include <array>
#include <cstdint>
#include <string>

#include "foundation/font_settings.h"
#include "platform/archive.h"
#include "platform/log_font.h"

class TCVelmoranthFontData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCVelmoranthFontData)
 public:
  TCVelmoranthFontData();
  TCVelmoranthFontData(const TCVelmoranthFontData&) = default;
  TCVelmoranthFontData& operator=(const TCVelmoranthFontData&) = default;

  // Ten int32 PointSizes, ten Faces, ten 60-byte Fonts (as they are, byte
  // for byte).
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCVelmoranthFontData& other) { *this = other; }
  friend bool operator==(const TCVelmoranthFontData&, const TCVelmoranthFontData&) = default;

  std::array<std::string, vel::kFontSlotCount> Faces;
  std::array<vel::LogFont, vel::kFontSlotCount> Fonts;
  std::array<int32_t, vel::kFontSlotCount> PointSizes;
};

// The view the text drawing code reads.
vel::FontSettings MakeFontSettings(const TCVelmoranthFontData& data);
