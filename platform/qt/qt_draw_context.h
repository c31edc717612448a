#pragma once
// The drawing surface on Qt: a QPainter on a widget, an image, a printer
// or any other paint device.
//
// Raster operations: on a raster paint engine (images, bitmaps, widgets)
// the pen modes and bitmap operations use the painter's bitwise
// composition modes, so an XOR drawn twice restores the pixels. Engines
// without them (printers, PDF, pictures) get a plain substitute: XOR, AND
// and OR blits draw the source as a plain copy, an inverted copy is
// inverted before it is drawn, and pen modes draw the plain pen; those
// surfaces are repainted whole, never toggled.
//
// Reads (pixels, copies to a bitmap) work when the painter paints on a
// QImage; on a widget or a printer they answer "not done", so sprites with
// saved backgrounds are replaced there by repainting.
//
// Fonts: a face this system lacks (the stored files name Windows faces
// such as "Arial", "Times New Roman" or "Courier New") keeps its name in
// the description and is drawn with the nearest generic family, from the
// face name or else the description's family bits. Text painted into a
// Bitmap is not smoothed: bitmaps become masks, which must be two-coloured.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/draw_context.h"
#include "platform/qt/text_extent_cache.h"

namespace vel {

// "serif", "sans-serif" or "monospace" for a face or family this system
// may lack; empty when nothing suggests one.
QString GenericFamilyFor(const LogFont& font);
// The Qt font for a description (sizes in pixels).
QFont ToQFont(const LogFont& font);
// The stored description of a font chosen in Qt: face, pixel height (as a
// negative character height), weight and style; the rest stays as in `base`.
LogFont FromQFont(const QFont& font, const LogFont& base = {});

inline QColor ToQColor(Color c) { return QColor(c.Red(), c.Green(), c.Blue()); }
inline Color FromQRgb(QRgb rgb) {
  return Color::Rgb(uint8_t(qRed(rgb)), uint8_t(qGreen(rgb)), uint8_t(qBlue(rgb)));
}

class QtDrawContext final : public DrawContext {
 public:
  // Draws through a painter that is already active (a widget's paint
  // event, a printer's page). The painter's state is restored when this
  // surface goes.
  explicit QtDrawContext(QPainter& painter);
  // Begins and owns a painter on `device` (a QImage, QPrinter, QPixmap...).
  explicit QtDrawContext(QPaintDevice& device);
  ~QtDrawContext() override;
  QtDrawContext(const QtDrawContext&) = delete;
  QtDrawContext& operator=(const QtDrawContext&) = delete;

  // A surface over a small image of its own: the program's screen context
  // for measuring text and making bitmaps.
  static std::unique_ptr<QtDrawContext> ForMeasuring();

  bool IsActive() const { return painter_ != nullptr && painter_->isActive(); }

  void Save() override;
  void Restore() override;
  Pen SetPen(const Pen& pen) override;
  Brush SetBrush(const Brush& brush) override;
  bool SelectFont(const LogFont& font) override;
  LogFont GetFont() const override { return state_.logFont; }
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
  void SetPixels(std::span<const Point> points, Color color) override;
  Color GetPixel(int32_t x, int32_t y) const override;
  void TextOut(int32_t x, int32_t y, std::string_view text) override;
  Size GetTextExtent(std::string_view text) override;
  void BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Bitmap& src, int32_t sx, int32_t sy,
              RasterOp op) override;
  bool CopyToBitmap(Bitmap& dst, int32_t dx, int32_t dy, int32_t w, int32_t h, int32_t sx,
                    int32_t sy) const override;
  std::unique_ptr<DrawContext> CreateBitmapContext(Bitmap& target) override;

 private:
  struct State {
    Pen pen;
    Brush brush;
    LogFont logFont;
    QFont font;
    Color textColor;
    Color bkColor = Color::Rgb(255, 255, 255);
    BackgroundMode bkMode = BackgroundMode::Opaque;
    DrawMode drawMode = DrawMode::CopyPen;
    uint32_t align = 0;
    bool clipped = false;
    Rect clip;
    Point current;
  };

  // A surface painting into a bitmap's own pixels.
  explicit QtDrawContext(Bitmap& target);
  void Begin();

  bool HasRasterOps() const;
  QImage* Image() const;
  bool Visible(int32_t x, int32_t y) const;
  void UsePenMode();
  void UsePlainMode();
  QPen MakePen() const;
  QFont FontForPainting() const;

  std::unique_ptr<QImage> ownImage_;      // the bitmap's pixels, or the measuring image
  std::unique_ptr<QPainter> ownPainter_;  // set when this surface began the painter
  QPainter* painter_ = nullptr;
  Bitmap* bitmap_ = nullptr;  // set on a bitmap's surface: pixel work is done on it directly
  bool smoothText_ = true;
  State state_;
  std::vector<State> saved_;
  TextExtentCache measured_;
};

}  // namespace vel
