#pragma once
// Fonts as the stored records keep them: the serialisable font, the
// description read and written as its 60-byte file form, and the measure
// of a text in a font scaled by a zoom factor.

#include <string>

#include "platform/archive.h"
#include "platform/draw_context.h"
#include "platform/log_font.h"

class TCFont : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCFont)
 public:
  TCFont() = default;
  explicit TCFont(const vel::LogFont& font) : logFont(font) {}

  // The description as its 60 raw bytes, both ways; loading replaces the
  // font held.
  void Serialize(vel::Archive& ar) override;

  void CreateFontIndirect(const vel::LogFont& font) { logFont = font; }
  const vel::LogFont& GetLogFont() const { return logFont; }

  friend bool operator==(const TCFont&, const TCFont&) = default;

  vel::LogFont logFont;
};

// Writes or reads one description as its 60 raw bytes.
void TransferLogFont(vel::Archive& ar, vel::LogFont& font);

// The description with its height and width multiplied by the factor and
// truncated toward zero (a width of 0 stays 0: the font's own width). The
// product is taken in single precision, as the stored zoom factors are.
vel::LogFont ScaledLogFont(const vel::LogFont& font, float factor);

// The extent of the text in the font scaled by the factor, measured on
// `context` (left as it was); (0, 0) without a context or when the font
// cannot be made.
vel::Size GetScaledTextExtent(vel::DrawContext* context, const std::string& text,
                              const vel::LogFont& font, float factor);
// The same on the program's screen context.
vel::Size GetScaledTextExtent(const std::string& text, const vel::LogFont& font, float factor);

// Truncates toward zero into the int32 range; NaN gives 0.
int32_t TruncateToInt(float value);
