#pragma once
// An off-screen picture: a plain 32-bit pixel buffer that any drawing
// surface can paint into and draw from, and the raster operations that
// combine two pictures bit by bit. Masks and sprites depend on those
// operations being exact (a pixel XORed twice is the pixel again), so they
// are done here on the bits rather than by a paint engine.

#include <cstdint>
#include <vector>

#include "platform/color.h"
#include "platform/geometry.h"

namespace vel {

// The answer of a pixel read or write that could not be done.
inline constexpr Color kInvalidColor{0xFFFFFFFFu};

// The raster operation codes the stored drawings were made with.
enum class RasterOp : uint32_t {
  // Source and destination.
  SrcCopy = 0x00CC0020,     // dst = src
  SrcPaint = 0x00EE0086,    // dst = src | dst
  SrcAnd = 0x008800C6,      // dst = src & dst
  SrcInvert = 0x00660046,   // dst = src ^ dst
  NotSrcCopy = 0x00330008,  // dst = ~src
  // Pattern (the brush colour) and destination.
  PatCopy = 0x00F00021,    // dst = brush
  PatInvert = 0x005A0049,  // dst = brush ^ dst
  DstInvert = 0x00550009,  // dst = ~dst
  Blackness = 0x00000042,  // dst = black
  Whiteness = 0x00FF0062,  // dst = white
};

// True for the operations that read a source picture.
bool UsesSource(RasterOp op);

class Bitmap {
 public:
  // Larger requests fail like an allocation the platform refuses, so a
  // damaged size or an absurd zoom cannot exhaust memory.
  static constexpr int32_t kMaxSide = 32767;
  static constexpr int64_t kMaxPixels = int64_t(1) << 24;

  Bitmap() = default;

  // Makes a black picture of the given size, replacing what was held; a
  // size below 1 or above the limits leaves the bitmap empty and answers
  // false.
  bool Create(int32_t width, int32_t height);
  void Clear();

  bool IsNull() const { return pixels_.empty(); }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  Size GetSize() const { return {width_, height_}; }
  Rect Bounds() const { return {0, 0, width_, height_}; }

  // kInvalidColor outside the picture.
  Color GetPixel(int32_t x, int32_t y) const;
  // False outside the picture.
  bool SetPixel(int32_t x, int32_t y, Color color);

  // Rows of 0xFFRRGGBB words, `Width()` per row, top row first: the layout
  // of a 32-bit RGB image, so a paint engine can draw into the buffer
  // directly. The top byte stays 0xFF through every operation here.
  uint32_t* Bits() { return pixels_.data(); }
  const uint32_t* Bits() const { return pixels_.data(); }

  static constexpr uint32_t ToPixel(Color c) {
    return 0xFF000000u | (uint32_t(c.Red()) << 16) | (uint32_t(c.Green()) << 8) | c.Blue();
  }
  static constexpr Color ToColor(uint32_t pixel) {
    return Color::Rgb(uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel));
  }

  friend bool operator==(const Bitmap&, const Bitmap&) = default;

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint32_t> pixels_;
};

// Combines the w x h block of `src` at (sx, sy) into `dst` at (x, y). The
// block is cut to both pictures; `src` may be `dst`. False for a pattern
// operation or an empty picture.
bool BitBlt(Bitmap& dst, int32_t x, int32_t y, int32_t w, int32_t h, const Bitmap& src, int32_t sx,
            int32_t sy, RasterOp op);

// Fills `rect` (cut to the picture) with a pattern operation and the brush
// colour. False for an operation that needs a source, or an empty picture.
bool PatBlt(Bitmap& dst, const Rect& rect, Color brush, RasterOp op);

}  // namespace vel
