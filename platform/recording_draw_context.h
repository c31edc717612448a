#pragma once
// A drawing surface for tests: every call is kept, with its arguments, in
// a list that tests assert on, and text is measured by a fixed rule so that
// geometry never depends on the fonts a machine has.
//
// Text rule (see TextExtent): every character is one cell. The cell height
// is |font height|, or 16 for height 0; the cell width is |font width|, or
// half the cell height (at least 1) for width 0. A text is its characters'
// cells side by side; the baseline lies a quarter of the height (rounded
// down) above the bottom. Escapement does not change the extent.
//
// Built over a Bitmap, the surface also paints into it, enough for tests of
// masks and sprites: pixels, solid fills, pattern and bitmap raster
// operations, rectangles, one-pixel lines and polylines (all in the pen
// mode), and text, drawn as a filled cell in the text colour for every
// character but a space, over its background in opaque mode. Polygons,
// ellipses and arcs are recorded but not painted; wide pens paint one
// pixel wide except for rectangle outlines; text is not turned.
// Without a bitmap, nothing can be read back and pixel writes succeed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw_context.h"

namespace vel {

enum class DrawCallKind : uint8_t {
  Save,
  Restore,
  SetPen,
  SetBrush,
  SelectFont,
  SetTextColor,
  SetBkColor,
  SetBkMode,
  SetROP2,
  SetTextAlign,
  SetClipRect,
  ClearClipRect,
  MoveTo,
  LineTo,
  Polyline,
  Polygon,
  Rectangle,
  Ellipse,
  Arc,
  FillSolidRect,
  PatBlt,
  SetPixel,
  GetPixel,
  TextOut,
  GetTextExtent,
  BitBlt,
  CopyToBitmap,
  CreateBitmapContext,
};

const char* DrawCallKindName(DrawCallKind kind);

// One call. `ints` holds the numeric arguments in the call's own order:
//   SetPen: width, style; SetBrush: style; SelectFont: height, width,
//   escapement, weight, italic, underline, strike-out (face in `text`);
//   SetBkMode, SetROP2, SetTextAlign: the value; SetClipRect, Rectangle,
//   Ellipse, FillSolidRect: left, top, right, bottom; Arc: the box, then
//   start x, y, end x, y; PatBlt: the rectangle, then the operation code;
//   MoveTo, LineTo, SetPixel, GetPixel, TextOut: x, y; Polyline, Polygon:
//   x, y of each point; BitBlt: x, y, w, h, sx, sy, operation code, source
//   width, source height; CopyToBitmap: dx, dy, w, h, sx, sy;
//   CreateBitmapContext: width, height, the new surface's number.
// `color` is the argument of SetPen, SetBrush, SetTextColor, SetBkColor,
// FillSolidRect and SetPixel; `text` that of TextOut and GetTextExtent.
struct DrawCall {
  DrawCallKind kind = DrawCallKind::Save;
  int32_t surface = 0;  // 0 the surface made by the test, then 1, 2, ... for bitmap surfaces
  std::vector<int64_t> ints;
  Color color;
  std::string text;

  // "LineTo 10 20", "SetPen 1 0 color=0x0000FF", "TextOut 0 0 \"R1\"";
  // calls on bitmap surfaces start with "[n] ".
  std::string ToString() const;
};

class RecordingDrawContext final : public DrawContext {
 public:
  // A surface without pixels, like a printer: reads answer "not done".
  RecordingDrawContext();
  // A surface that also paints into `target` (not owned).
  explicit RecordingDrawContext(Bitmap& target);
  ~RecordingDrawContext() override;

  // The calls of this surface and of every bitmap surface made from it.
  const std::vector<DrawCall>& Calls() const;
  std::vector<DrawCall> CallsOf(DrawCallKind kind) const;
  std::vector<std::string> Lines() const;
  void ClearCalls();
  int32_t SurfaceNumber() const { return surface_; }

  // Failures a test can ask for (shared with the bitmap surfaces made
  // later or earlier): fonts that cannot be made, pixels that cannot be set.
  void SetFontsFail(bool fail);
  // Only the fonts `fails` picks cannot be made (an empty one: none).
  void SetFontsFailWhen(std::function<bool(const LogFont&)> fails);
  void SetPixelWritesFail(bool fail);

  // The text rule, for tests that compute what to expect.
  static Size TextExtent(const LogFont& font, std::string_view text);

  void Save() override;
  void Restore() override;
  Pen SetPen(const Pen& pen) override;
  Brush SetBrush(const Brush& brush) override;
  bool SelectFont(const LogFont& font) override;
  LogFont GetFont() const override { return state_.font; }
  Color SetTextColor(Color color) override;
  Color SetBkColor(Color color) override;
  BackgroundMode SetBkMode(BackgroundMode mode) override;
  DrawMode SetROP2(DrawMode mode) override;
  uint32_t SetTextAlign(uint32_t flags) override;
  void SetClipRect(const Rect& rect) override;
  void ClearClipRect() override;
  void MoveTo(int32_t x, int32_t y) override;
  void LineTo(int32_t x, int32_t y) override;
  void Polyline(std::span<const Point> points) override;
  void Polygon(std::span<const Point> points) override;
  void Rectangle(const Rect& rect) override;
  void Ellipse(const Rect& box) override;
  void Arc(const Rect& box, Point start, Point end) override;
  void FillSolidRect(const Rect& rect, Color color) override;
  void PatBlt(const Rect& rect, RasterOp op) override;
  Color SetPixel(int32_t x, int32_t y, Color color) override;
  Color GetPixel(int32_t x, int32_t y) const override;
  void TextOut(int32_t x, int32_t y, std::string_view text) override;
  Size GetTextExtent(std::string_view text) override;
  void BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Bitmap& src, int32_t sx, int32_t sy,
              RasterOp op) override;
  bool CopyToBitmap(Bitmap& dst, int32_t dx, int32_t dy, int32_t w, int32_t h, int32_t sx,
                    int32_t sy) const override;
  std::unique_ptr<DrawContext> CreateBitmapContext(Bitmap& target) override;

 private:
  struct Shared;
  struct State {
    Pen pen;
    Brush brush;
    LogFont font;
    Color textColor;
    Color bkColor = Color::Rgb(255, 255, 255);
    BackgroundMode bkMode = BackgroundMode::Opaque;
    DrawMode drawMode = DrawMode::CopyPen;
    uint32_t align = 0;
    bool clipped = false;
    Rect clip;
    Point current;
  };

  RecordingDrawContext(std::shared_ptr<Shared> shared, Bitmap* target, int32_t surface);

  void Record(DrawCallKind kind, std::vector<int64_t> ints = {}, Color color = Color(),
              std::string text = {}) const;
  bool Visible(int32_t x, int32_t y) const;
  Rect ClipToSurface(const Rect& rect) const;
  void Plot(int32_t x, int32_t y, Color color);
  void Fill(const Rect& rect, Color color, bool inPenMode);
  void PaintLine(Point from, Point to);

  std::shared_ptr<Shared> shared_;
  Bitmap* target_ = nullptr;
  int32_t surface_ = 0;
  State state_;
  std::vector<State> saved_;
};

}  // namespace vel
