#pragma once
// A small picture made from a text in a font and colour, or from a filled
// square, and its inverted twin that serves as the picture's mask: white
// where the picture has ink, black elsewhere. Text and square are drawn on
// a fresh off-screen surface (black text on an opaque white background, a
// black one-pixel pen), so the result does not depend on the state of the
// surface passed in.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/archive.h"
#include "platform/bitmap.h"
#include "platform/draw_context.h"
#include "platform/log_font.h"

class TCTextBitmap : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCTextBitmap)
 public:
  // Pictures are made again after loading: nothing is stored.
  void Serialize(vel::Archive& ar) override;

  // Renders the text in the colour, or with a size other than 0 a square
  // of trunc(size) pixels filled with the colour inside a black one-pixel
  // frame. Answers the picture's (width, height), or nothing when the
  // surface is missing, the font cannot be made or the picture would be
  // empty or too large. A missing surface or font changes nothing; after
  // any later failure the picture held before is gone.
  std::optional<vel::Size> CreateFromText(vel::DrawContext* context, const vel::LogFont& font,
                                          const std::string& text, vel::Color colour, float size);
  // The same drawn in black, every pixel inverted: the mask.
  std::optional<vel::Size> CreateInvertedFromText(vel::DrawContext* context,
                                                  const vel::LogFont& font, const std::string& text,
                                                  float size);

  void DeleteObject() { bitmap.Clear(); }
  bool IsNull() const { return bitmap.IsNull(); }

  int32_t width = 0;  // of the last picture asked for, in pixels
  int32_t height = 0;
  vel::Bitmap bitmap;

 private:
  std::optional<vel::Size> Render(vel::DrawContext* context, const vel::LogFont& font,
                                  const std::string& text, vel::Color colour, float size,
                                  bool inverted);
};
