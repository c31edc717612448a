/*
 * Draws a text or a filled square into a scratch bitmap, then copies it into the held one, either
 * as it is or inverted into a mask. Both public creators run through the same rendering routine,
 * so a picture and its mask match in size when given the same context, font, text and size. The
 * caller's context only measures the text and supplies the off-screen surface.
 */
#include "foundation/text_bitmap.h"

#include "foundation/font.h"

VEL_IMPLEMENT_SERIAL(TCTextBitmap, 100)

void TCTextBitmap::Serialize(vel::Archive&) {}

std::optional<vel::Size> TCTextBitmap::CreateFromText(vel::DrawContext* context,
                                                      const vel::LogFont& font,
                                                      const std::string& text, vel::Color colour,
                                                      float size) {
  return Render(context, font, text, colour, size, false);
}

std::optional<vel::Size> TCTextBitmap::CreateInvertedFromText(vel::DrawContext* context,
                                                              const vel::LogFont& font,
                                                              const std::string& text, float size) {
  return Render(context, font, text, vel::Color(), size, true);
}

std::optional<vel::Size> TCTextBitmap::Render(vel::DrawContext* context, const vel::LogFont& font,
                                              const std::string& text, vel::Color colour,
                                              float size, bool inverted) {
  if (context == nullptr) return std::nullopt;
  const bool square = size != 0.0f;  // NaN too: it then makes an empty square, which fails
  context->Save();
  // The font must be selected before measuring, since the extent depends on it; each path from
  // here restores the caller's state.
  if (!context->SelectFont(font)) {
    context->Restore();
    return std::nullopt;
  }
  if (square) {
    // The fraction is dropped: 12.9 gives a 12 by 12 square, while 0.5 gives 0 by 0, which ends as
    // a failure below.
    width = height = TruncateToInt(size);
  } else {
    const vel::Size extent = context->GetTextExtent(text);
    width = extent.cx;
    height = extent.cy;
  }
  context->Restore();

  vel::Bitmap scratch;
  if (!scratch.Create(width, height) || !bitmap.Create(width, height)) {
    // If the scratch bitmap fails, the held one still has the earlier picture, so it is cleared
    // here.
    bitmap.Clear();
    return std::nullopt;
  }
  {
    std::unique_ptr<vel::DrawContext> surface = context->CreateBitmapContext(scratch);
    if (surface == nullptr || !surface->SelectFont(font)) {
      bitmap.Clear();
      return std::nullopt;
    }
    const vel::Color ink = inverted ? vel::Color() : colour;
    // The mask keeps the fresh surface's black text, which the inverting copy turns white.
    if (!inverted) surface->SetTextColor(colour);
    if (square) {
      surface->SetBrush(vel::Brush::Solid(ink));
      surface->Rectangle({0, 0, width, height});
    } else {
      surface->TextOut(0, 0, text);
    }
  }  // the surface is finished before its pixels are read
  vel::BitBlt(bitmap, 0, 0, width, height, scratch, 0, 0,
              inverted ? vel::RasterOp::NotSrcCopy : vel::RasterOp::SrcCopy);
  return vel::Size{width, height};
}
