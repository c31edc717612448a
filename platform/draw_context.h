#pragma once
// The drawing surface: the pen, brush, font, line, shape, text, pixel and
// bitmap calls that pages, symbols and their objects draw with. Everything
// is in device units (pixels); callers apply the page zoom themselves.
//
// The surface follows the conventions the stored drawings were made for:
// - a line from A to B covers A but not B; rectangles and ellipses cover
//   their left and top edges and stop one pixel short of right and bottom;
// - a new surface has a black one-pixel solid pen, a white solid brush,
//   black text on an opaque white background, text aligned at its top-left
//   corner, the plain pen mode, no clipping, and the default font;
// - reads (pixels, copies to a bitmap) work only where the surface keeps
//   its pixels (an image, a bitmap); elsewhere they answer "not done".
//
// Implementations: the Qt one (platform/qt/) paints on a widget, an image
// or a printer; the recording one lets tests assert what was drawn.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/log_font.h"

namespace vel {

enum class PenStyle : uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Null };

struct Pen {
  Color color;
  int32_t width = 1;  // 0 is drawn one pixel wide
  PenStyle style = PenStyle::Solid;

  static Pen Solid(Color c, int32_t w = 1) { return {c, w, PenStyle::Solid}; }
  static Pen NullPen() { return {Color(), 1, PenStyle::Null}; }
  friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle : uint8_t { Solid, Null };

struct Brush {
  Color color = Color::Rgb(255, 255, 255);
  BrushStyle style = BrushStyle::Solid;

  static Brush Solid(Color c) { return {c, BrushStyle::Solid}; }
  static Brush NullBrush() { return {Color(), BrushStyle::Null}; }
  friend bool operator==(const Brush&, const Brush&) = default;
};

// Whether text (and styled pens) first fill their background.
enum class BackgroundMode : uint8_t { Transparent = 1, Opaque = 2 };

// How pen and brush colours meet the pixels already there.
enum class DrawMode : uint8_t {
  CopyPen = 13,    // the pen colour
  XorPen = 7,      // pen ^ pixel: drawing twice restores the pixels
  NotXorPen = 10,  // ~(pen ^ pixel)
  Not = 6,         // ~pixel, whatever the pen colour
};

// Text alignment flags: one horizontal and one vertical choice, or'ed.
namespace TextAlign {
inline constexpr uint32_t Left = 0;
inline constexpr uint32_t Right = 2;
inline constexpr uint32_t Center = 6;
inline constexpr uint32_t Top = 0;
inline constexpr uint32_t Bottom = 8;
inline constexpr uint32_t Baseline = 24;
inline constexpr uint32_t HorizontalMask = 6;
inline constexpr uint32_t VerticalMask = 24;
}  // namespace TextAlign

class DrawContext {
 public:
  virtual ~DrawContext() = default;

  // ---- state -----------------------------------------------------------
  // Saves every setting below (and the current position); Restore takes
  // back the last saved set. Restore without a matching Save does nothing.
  virtual void Save() = 0;
  virtual void Restore() = 0;

  // Each setter answers the previous value.
  virtual Pen SetPen(const Pen& pen) = 0;
  virtual Brush SetBrush(const Brush& brush) = 0;
  // False, with the font unchanged, when the surface cannot make the font.
  virtual bool SelectFont(const LogFont& font) = 0;
  virtual LogFont GetFont() const = 0;
  virtual Color SetTextColor(Color color) = 0;
  virtual Color SetBkColor(Color color) = 0;
  virtual BackgroundMode SetBkMode(BackgroundMode mode) = 0;
  virtual DrawMode SetROP2(DrawMode mode) = 0;
  virtual uint32_t SetTextAlign(uint32_t flags) = 0;
  // Drawing outside the rectangle is cut off; pixel reads and writes
  // outside it fail.
  virtual void SetClipRect(const Rect& rect) = 0;
  virtual void ClearClipRect() = 0;

  // ---- lines and shapes: pen outline, brush fill, in the pen mode ----------
  virtual void MoveTo(int32_t x, int32_t y) = 0;
  // From the current position to (x, y), which becomes the current position.
  virtual void LineTo(int32_t x, int32_t y) = 0;
  // Connected segments; the current position is neither used nor changed.
  virtual void Polyline(std::span<const Point> points) = 0;
  // A closed, filled outline.
  virtual void Polygon(std::span<const Point> points) = 0;
  virtual void Rectangle(const Rect& rect) = 0;
  virtual void Ellipse(const Rect& box) = 0;
  // The part of the ellipse in `box` running counter-clockwise from where
  // the ray from its centre through `start` meets it to where the ray
  // through `end` does; equal rays draw the whole ellipse.
  virtual void Arc(const Rect& box, Point start, Point end) = 0;

  // Fills with a colour, whatever the brush and pen mode.
  virtual void FillSolidRect(const Rect& rect, Color color) = 0;
  // A pattern raster operation with the current brush colour.
  virtual void PatBlt(const Rect& rect, RasterOp op) = 0;

  // The colour set, or kInvalidColor when the pixel could not be set.
  virtual Color SetPixel(int32_t x, int32_t y, Color color) = 0;
  // Sets every one of `points` to `color`, as SetPixel would one by one;
  // a surface that can set many pixels in one go does so.
  virtual void SetPixels(std::span<const Point> points, Color color);
  // kInvalidColor outside the surface or the clip, or when the surface
  // cannot read its pixels back.
  virtual Color GetPixel(int32_t x, int32_t y) const = 0;

  // ---- text (UTF-8) ------------------------------------------------------
  // At (x, y) as the alignment says, turned by the font's escapement; in
  // opaque mode the text's extent is first filled with the background colour.
  virtual void TextOut(int32_t x, int32_t y, std::string_view text) = 0;
  // Width and height of the text in the current font, unturned; an empty
  // text is 0 wide and one line high.
  virtual Size GetTextExtent(std::string_view text) = 0;

  // ---- bitmaps -----------------------------------------------------------
  // Combines the w x h block of `src` at (sx, sy) into the surface at (x, y).
  virtual void BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Bitmap& src, int32_t sx,
                      int32_t sy, RasterOp op) = 0;
  // Copies the surface's w x h block at (sx, sy) into `dst` at (dx, dy).
  // False when the surface cannot read its pixels back.
  virtual bool CopyToBitmap(Bitmap& dst, int32_t dx, int32_t dy, int32_t w, int32_t h, int32_t sx,
                            int32_t sy) const = 0;
  // A surface of the same kind that paints into `target` (which must
  // outlive it and keep its size meanwhile), in the default state. Null for
  // an empty bitmap.
  virtual std::unique_ptr<DrawContext> CreateBitmapContext(Bitmap& target) = 0;
};

// The program-wide surface compatible with the screen: text is measured on
// it and off-screen pictures are made from it. The application installs one
// at start-up, before the first text picture is made; tests install a
// recording one. Null until then.
DrawContext* ScreenContext();
// Installs `context` (not owned; null removes it) and answers the previous one.
DrawContext* InstallScreenContext(DrawContext* context);

}  // namespace vel
