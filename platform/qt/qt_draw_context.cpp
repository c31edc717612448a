#include "platform/qt/qt_draw_context.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPolygon>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace vel {
namespace {

// Glyphs above this many pixels would only come from a damaged description
// or an absurd zoom; the cap keeps the glyph cache bounded.
constexpr int kMaxPixelSize = 4096;
// What a description of height 0 gets.
constexpr int kDefaultPixelSize = 12;

// Corners further out than this are off every surface a painter paints.
constexpr int kPainterReach = 1 << 30;

// The part of a w x h block at (x, y) inside a width x height picture.
// Stored drawings may place a block anywhere in the 32-bit range, so its
// far edges are found in 64 bits and only the part inside comes back.
QRect PartInside(int64_t x, int64_t y, int64_t w, int64_t h, int width, int height) {
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t top = std::max<int64_t>(y, 0);
  const int64_t right = std::min<int64_t>(x + w, width);
  const int64_t bottom = std::min<int64_t>(y + h, height);
  if (right <= left || bottom <= top) return {};
  return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

// A corner moved by (dx, dy); none when the move leaves the 32-bit range,
// where nothing can be drawn or read.
std::optional<QPoint> Shifted(int64_t x, int64_t y, int64_t dx, int64_t dy) {
  const int64_t to_x = x + dx;
  const int64_t to_y = y + dy;
  if (to_x != SaturateToInt32(to_x) || to_y != SaturateToInt32(to_y)) return std::nullopt;
  return QPoint(int(to_x), int(to_y));
}

struct FaceFamily {
  const char* face;  // lower case
  const char* generic;
};

// Faces the stored drawings name that a Linux desktop usually lacks.
constexpr FaceFamily kKnownFaces[] = {
    {"arial", "sans-serif"},
    {"arial narrow", "sans-serif"},
    {"helvetica", "sans-serif"},
    {"ms sans serif", "sans-serif"},
    {"microsoft sans serif", "sans-serif"},
    {"tahoma", "sans-serif"},
    {"verdana", "sans-serif"},
    {"segoe ui", "sans-serif"},
    {"calibri", "sans-serif"},
    {"trebuchet ms", "sans-serif"},
    {"century gothic", "sans-serif"},
    {"lucida sans", "sans-serif"},
    {"small fonts", "sans-serif"},
    {"times new roman", "serif"},
    {"times", "serif"},
    {"ms serif", "serif"},
    {"georgia", "serif"},
    {"garamond", "serif"},
    {"book antiqua", "serif"},
    {"palatino linotype", "serif"},
    {"cambria", "serif"},
    {"century schoolbook", "serif"},
    {"courier new", "monospace"},
    {"courier", "monospace"},
    {"consolas", "monospace"},
    {"lucida console", "monospace"},
    {"fixedsys", "monospace"},
    {"terminal", "monospace"},
};

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

QPainter::CompositionMode PenComposition(DrawMode mode) {
  switch (mode) {
    case DrawMode::XorPen: return QPainter::RasterOp_SourceXorDestination;
    case DrawMode::NotXorPen: return QPainter::RasterOp_NotSourceXorDestination;
    case DrawMode::Not: return QPainter::RasterOp_NotDestination;
    case DrawMode::CopyPen: break;
  }
  return QPainter::CompositionMode_SourceOver;
}

// `picture` with every pixel of colour `rgb` (0xRRGGBB) transparent.
QImage WithColourClear(QImage picture, QRgb rgb) {
  picture = picture.convertToFormat(QImage::Format_ARGB32);
  for (int row = 0; row < picture.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(row));
    for (int column = 0; column < picture.width(); ++column) {
      if ((line[column] & 0xFFFFFFu) == rgb) line[column] = 0;
    }
  }
  return picture;
}

QPainter::CompositionMode BlitComposition(RasterOp op) {
  switch (op) {
    case RasterOp::SrcPaint: return QPainter::RasterOp_SourceOrDestination;
    case RasterOp::SrcAnd: return QPainter::RasterOp_SourceAndDestination;
    case RasterOp::SrcInvert: return QPainter::RasterOp_SourceXorDestination;
    case RasterOp::NotSrcCopy: return QPainter::RasterOp_NotSource;
    default: return QPainter::CompositionMode_Source;
  }
}

Qt::PenStyle ToQtPenStyle(PenStyle style) {
  switch (style) {
    case PenStyle::Solid: return Qt::SolidLine;
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case PenStyle::Null: return Qt::NoPen;
  }
  return Qt::SolidLine;
}

// Where the ray from the box's centre through `p` meets the ellipse, as
// the ellipse parameter angle in degrees (counter-clockwise, y up), which
// is how the painter measures arc angles.
double EllipseAngle(const Rect& box, Point p) {
  const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
  const double a = std::max(box.Width() / 2.0, 0.5), b = std::max(box.Height() / 2.0, 0.5);
  return std::atan2(-(p.y - cy) * a, (p.x - cx) * b) * 180.0 / std::numbers::pi;
}

}  // namespace

QString GenericFamilyFor(const LogFont& font) {
  const QString face = QString::fromStdString(font.FaceName()).trimmed().toLower();
  for (const FaceFamily& known : kKnownFaces) {
    if (face == QLatin1String(known.face)) return QString::fromLatin1(known.generic);
  }
  switch (font.pitchAndFamily & 0xF0) {
    case LogFont::kFamilyRoman: return QStringLiteral("serif");
    case LogFont::kFamilySwiss: return QStringLiteral("sans-serif");
    case LogFont::kFamilyModern: return QStringLiteral("monospace");
    default: break;
  }
  if ((font.pitchAndFamily & 0x03) == LogFont::kFixedPitch) return QStringLiteral("monospace");
  return {};
}

LogFont FromQFont(const QFont& font, const LogFont& base) {
  LogFont result = base;
  result.SetFaceName(font.family().toStdString());
  int pixels = font.pixelSize();
  if (pixels <= 0) pixels = int(std::lround(font.pointSizeF() * 96.0 / 72.0));
  result.height = -std::clamp(pixels, 1, kMaxPixelSize);
  result.width = 0;
  result.weight = int32_t(font.weight());
  result.italic = font.italic() ? 1 : 0;
  result.underline = font.underline() ? 1 : 0;
  result.strikeOut = font.strikeOut() ? 1 : 0;
  return result;
}

QFont ToQFont(const LogFont& font) {
  QFont qfont;
  const QString face = QString::fromStdString(font.FaceName()).trimmed();
  const QString generic = GenericFamilyFor(font);
  QStringList families;
  if (!face.isEmpty()) families << face;
  if (!generic.isEmpty()) families << generic;
  if (!families.isEmpty()) qfont.setFamilies(families);
  if (generic == QLatin1String("serif")) qfont.setStyleHint(QFont::Serif);
  if (generic == QLatin1String("sans-serif")) qfont.setStyleHint(QFont::SansSerif);
  if (generic == QLatin1String("monospace")) {
    qfont.setStyleHint(QFont::Monospace);
    qfont.setFixedPitch(true);
  }

  const int64_t height = std::llabs(int64_t(font.height));
  int pixelSize = height == 0 ? kDefaultPixelSize : int(std::min<int64_t>(height, kMaxPixelSize));
  qfont.setPixelSize(pixelSize);
  if (font.height > 0) {
    // A positive height is the whole cell; scale the em so the cell fits it.
    const int cell = QFontMetrics(qfont).height();
    if (cell > 0) {
      pixelSize = int(std::clamp<int64_t>(std::llround(double(pixelSize) * pixelSize / cell), 1,
                                          kMaxPixelSize));
      qfont.setPixelSize(pixelSize);
    }
  }
  const int weight = font.weight <= 0 ? LogFont::kWeightNormal : std::min(font.weight, 1000);
  qfont.setWeight(QFont::Weight(weight));
  qfont.setItalic(font.italic != 0);
  qfont.setUnderline(font.underline != 0);
  qfont.setStrikeOut(font.strikeOut != 0);
  if (font.width != 0) {
    const int average = QFontMetrics(qfont).averageCharWidth();
    if (average > 0) {
      const auto stretch = std::clamp<int64_t>(
          std::llround(100.0 * double(std::llabs(int64_t(font.width))) / average), 1, 4000);
      qfont.setStretch(int(stretch));
    }
  }
  if (font.quality == LogFont::kNonAntialiasedQuality) {
    qfont.setStyleStrategy(QFont::NoAntialias);
  }
  return qfont;
}

// ---- construction -------------------------------------------------------------------

QtDrawContext::QtDrawContext(QPainter& painter) : painter_(&painter) { Begin(); }

QtDrawContext::QtDrawContext(QPaintDevice& device)
    : ownPainter_(std::make_unique<QPainter>(&device)), painter_(ownPainter_.get()) {
  Begin();
}

QtDrawContext::QtDrawContext(Bitmap& target) : bitmap_(&target), smoothText_(false) {
  ownImage_ = std::make_unique<QImage>(reinterpret_cast<uchar*>(target.Bits()), target.Width(),
                                       target.Height(), target.Width() * 4, QImage::Format_RGB32);
  ownPainter_ = std::make_unique<QPainter>(ownImage_.get());
  painter_ = ownPainter_.get();
  Begin();
}

std::unique_ptr<QtDrawContext> QtDrawContext::ForMeasuring() {
  auto image = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
  image->fill(Qt::white);
  auto context = std::make_unique<QtDrawContext>(*image);
  context->ownImage_ = std::move(image);  // the painter is ended before the image goes
  return context;
}

void QtDrawContext::Begin() {
  if (!IsActive()) return;
  painter_->save();
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->setClipping(false);
  state_.font = FontForPainting();
}

QtDrawContext::~QtDrawContext() {
  if (IsActive()) {
    painter_->restore();
    if (ownPainter_) ownPainter_->end();
  }
  ownPainter_.reset();
}

// ---- helpers --------------------------------------------------------------------------

bool QtDrawContext::HasRasterOps() const {
  // Only pixels can be combined with what lies under them. A PDF file or a
  // printer takes drawings, not pixels: their engines accept the raster
  // modes but write the pictures plain, so they are asked by kind, not by
  // what they claim.
  const QPaintEngine* engine = IsActive() ? painter_->paintEngine() : nullptr;
  return engine != nullptr && engine->type() == QPaintEngine::Raster &&
         engine->hasFeature(QPaintEngine::RasterOpModes);
}

QImage* QtDrawContext::Image() const {
  return IsActive() ? dynamic_cast<QImage*>(painter_->device()) : nullptr;
}

bool QtDrawContext::Visible(int32_t x, int32_t y) const {
  if (!IsActive()) return false;
  if (state_.clipped && !state_.clip.PtInRect({x, y})) return false;
  const QPaintDevice* device = painter_->device();
  // A surface moved or scaled (a scrolled view, a page fitted to paper)
  // shows the point where its transform takes it.
  if (painter_->worldMatrixEnabled() && !painter_->worldTransform().isIdentity()) {
    const QPointF at = painter_->worldTransform().map(QPointF(x + 0.5, y + 0.5));
    return at.x() >= 0 && at.y() >= 0 && at.x() < device->width() && at.y() < device->height();
  }
  return x >= 0 && y >= 0 && x < device->width() && y < device->height();
}

void QtDrawContext::UsePenMode() {
  painter_->setCompositionMode(HasRasterOps() ? PenComposition(state_.drawMode)
                                              : QPainter::CompositionMode_SourceOver);
}

void QtDrawContext::UsePlainMode() {
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QPen QtDrawContext::MakePen() const {
  if (state_.pen.style == PenStyle::Null) return QPen(Qt::NoPen);
  QPen pen(ToQColor(state_.pen.color));
  pen.setWidth(std::max(1, state_.pen.width));
  pen.setStyle(ToQtPenStyle(state_.pen.style));
  // A flat cap leaves a line's last pixel out, as the drawings expect.
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

QFont QtDrawContext::FontForPainting() const {
  QFont font = ToQFont(state_.logFont);
  if (!smoothText_) font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// ---- state ------------------------------------------------------------------------------

void QtDrawContext::Save() { saved_.push_back(state_); }

void QtDrawContext::Restore() {
  if (saved_.empty()) return;
  state_ = std::move(saved_.back());
  saved_.pop_back();
  if (!IsActive()) return;
  if (state_.clipped) {
    painter_->setClipRect(ToQRect(state_.clip));
  } else {
    painter_->setClipping(false);
  }
}

Pen QtDrawContext::SetPen(const Pen& pen) { return std::exchange(state_.pen, pen); }
Brush QtDrawContext::SetBrush(const Brush& brush) { return std::exchange(state_.brush, brush); }

bool QtDrawContext::SelectFont(const LogFont& font) {
  state_.logFont = font;
  state_.font = FontForPainting();
  return true;
}

Color QtDrawContext::SetTextColor(Color color) { return std::exchange(state_.textColor, color); }
Color QtDrawContext::SetBkColor(Color color) { return std::exchange(state_.bkColor, color); }
BackgroundMode QtDrawContext::SetBkMode(BackgroundMode mode) {
  return std::exchange(state_.bkMode, mode);
}
DrawMode QtDrawContext::SetROP2(DrawMode mode) { return std::exchange(state_.drawMode, mode); }
uint32_t QtDrawContext::SetTextAlign(uint32_t flags) { return std::exchange(state_.align, flags); }

void QtDrawContext::SetClipRect(const Rect& rect) {
  state_.clipped = true;
  state_.clip = rect;
  state_.clip.NormalizeRect();
  if (IsActive()) painter_->setClipRect(ToQRect(state_.clip));
}

void QtDrawContext::ClearClipRect() {
  state_.clipped = false;
  if (IsActive()) painter_->setClipping(false);
}

// ---- lines and shapes -----------------------------------------------------------------

void QtDrawContext::MoveTo(int32_t x, int32_t y) { state_.current = {x, y}; }

void QtDrawContext::LineTo(int32_t x, int32_t y) {
  const Point from = state_.current;
  state_.current = {x, y};
  if (!IsActive() || state_.pen.style == PenStyle::Null || from == state_.current) return;
  painter_->setPen(MakePen());
  painter_->setBrush(Qt::NoBrush);
  UsePenMode();
  painter_->drawLine(QPoint(from.x, from.y), QPoint(x, y));
}

void QtDrawContext::Polyline(std::span<const Point> points) {
  if (!IsActive() || points.size() < 2 || state_.pen.style == PenStyle::Null) return;
  QPolygon polygon;
  for (const Point& p : points) polygon << QPoint(p.x, p.y);
  painter_->setPen(MakePen());
  painter_->setBrush(Qt::NoBrush);
  UsePenMode();
  painter_->drawPolyline(polygon);
}

void QtDrawContext::Polygon(std::span<const Point> points) {
  if (!IsActive() || points.size() < 2) return;
  QPolygon polygon;
  for (const Point& p : points) polygon << QPoint(p.x, p.y);
  painter_->setPen(MakePen());
  painter_->setBrush(state_.brush.style == BrushStyle::Solid ? QBrush(ToQColor(state_.brush.color))
                                                             : QBrush(Qt::NoBrush));
  UsePenMode();
  painter_->drawPolygon(polygon, Qt::OddEvenFill);
}

void QtDrawContext::Rectangle(const Rect& rect) {
  if (!IsActive()) return;
  Rect r = rect;
  r.NormalizeRect();
  if (r.IsRectEmpty()) return;
  const bool pen = state_.pen.style != PenStyle::Null;
  UsePenMode();
  if (state_.brush.style == BrushStyle::Solid) {
    // Without a pen the filled area is one pixel smaller each way.
    const Rect inside = pen ? Rect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1)
                            : Rect(r.left, r.top, r.right - 1, r.bottom - 1);
    if (!inside.IsRectEmpty()) painter_->fillRect(ToQRect(inside), ToQColor(state_.brush.color));
  }
  if (!pen) return;
  painter_->setPen(MakePen());
  painter_->setBrush(Qt::NoBrush);
  painter_->drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
}

void QtDrawContext::Ellipse(const Rect& box) {
  if (!IsActive()) return;
  Rect r = box;
  r.NormalizeRect();
  if (r.IsRectEmpty()) return;
  painter_->setPen(MakePen());
  painter_->setBrush(state_.brush.style == BrushStyle::Solid ? QBrush(ToQColor(state_.brush.color))
                                                             : QBrush(Qt::NoBrush));
  UsePenMode();
  painter_->drawEllipse(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
}

void QtDrawContext::Arc(const Rect& box, Point start, Point end) {
  if (!IsActive() || state_.pen.style == PenStyle::Null) return;
  Rect r = box;
  r.NormalizeRect();
  if (r.IsRectEmpty()) return;
  const double from = EllipseAngle(r, start);
  double span = EllipseAngle(r, end) - from;
  while (span <= 0.0) span += 360.0;  // counter-clockwise; equal rays: the whole ellipse
  painter_->setPen(MakePen());
  painter_->setBrush(Qt::NoBrush);
  UsePenMode();
  painter_->drawArc(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1),
                    int(std::lround(from * 16.0)), int(std::lround(span * 16.0)));
}

void QtDrawContext::FillSolidRect(const Rect& rect, Color color) {
  if (!IsActive()) return;
  Rect r = rect;
  r.NormalizeRect();
  if (r.IsRectEmpty()) return;
  if (bitmap_ != nullptr) {
    Rect area = r;
    if (state_.clipped && !area.IntersectRect(area, state_.clip)) return;
    vel::PatBlt(*bitmap_, area, color, RasterOp::PatCopy);
    return;
  }
  UsePlainMode();
  painter_->fillRect(ToQRect(r), ToQColor(color));
}

void QtDrawContext::PatBlt(const Rect& rect, RasterOp op) {
  if (!IsActive() || UsesSource(op)) return;
  if ((op == RasterOp::PatCopy || op == RasterOp::PatInvert) &&
      state_.brush.style == BrushStyle::Null) {
    return;
  }
  Rect r = rect;
  r.NormalizeRect();
  if (r.IsRectEmpty()) return;
  if (bitmap_ != nullptr) {
    if (state_.clipped && !r.IntersectRect(r, state_.clip)) return;
    vel::PatBlt(*bitmap_, r, state_.brush.color, op);
    return;
  }
  QColor color = ToQColor(state_.brush.color);
  QPainter::CompositionMode mode = QPainter::CompositionMode_Source;
  switch (op) {
    case RasterOp::PatInvert: mode = QPainter::RasterOp_SourceXorDestination; break;
    case RasterOp::DstInvert: mode = QPainter::RasterOp_NotDestination; break;
    case RasterOp::Blackness: color = Qt::black; break;
    case RasterOp::Whiteness: color = Qt::white; break;
    default: break;
  }
  if (mode != QPainter::CompositionMode_Source && !HasRasterOps()) return;  // no plain stand-in
  painter_->setCompositionMode(mode);
  painter_->fillRect(ToQRect(r), color);
  UsePlainMode();
}

Color QtDrawContext::SetPixel(int32_t x, int32_t y, Color color) {
  if (!Visible(x, y)) return kInvalidColor;
  if (bitmap_ != nullptr) {
    bitmap_->SetPixel(x, y, color);
    return color;
  }
  painter_->setCompositionMode(QPainter::CompositionMode_Source);
  painter_->fillRect(QRect(x, y, 1, 1), ToQColor(color));
  UsePlainMode();
  return color;
}

// A grid sets hundreds of thousands of pixels per repaint: one painter call
// per batch instead of one per pixel. A pen point and a one-pixel fill meet
// the same pixel only while the surface is at most moved by whole pixels;
// a scaled surface (paper) takes the pixels one by one.
void QtDrawContext::SetPixels(std::span<const Point> points, Color color) {
  if (!IsActive() || points.empty()) return;
  if (bitmap_ == nullptr && painter_->worldMatrixEnabled()) {
    const QTransform& transform = painter_->worldTransform();
    if (transform.type() > QTransform::TxTranslate || transform.dx() != std::trunc(transform.dx()) ||
        transform.dy() != std::trunc(transform.dy())) {
      DrawContext::SetPixels(points, color);
      return;
    }
  }
  if (bitmap_ != nullptr) {
    if (painter_->worldMatrixEnabled() && !painter_->worldTransform().isIdentity()) {
      for (const Point& p : points) {
        if (Visible(p.x, p.y)) bitmap_->SetPixel(p.x, p.y, color);
      }
      return;
    }
    // Unmoved: what Visible answers is one rectangle, worked out once, and
    // the pixels inside it are written straight.
    Rect shown(0, 0, bitmap_->Width(), bitmap_->Height());
    if (state_.clipped && !shown.IntersectRect(shown, state_.clip)) return;
    const uint32_t pixel = Bitmap::ToPixel(color);
    uint32_t* const bits = bitmap_->Bits();
    const size_t stride = size_t(bitmap_->Width());
    for (const Point& p : points) {
      if (shown.PtInRect(p)) bits[size_t(p.y) * stride + size_t(p.x)] = pixel;
    }
    return;
  }
  QPolygon shown;
  shown.reserve(qsizetype(points.size()));
  for (const Point& p : points) {
    if (Visible(p.x, p.y)) shown << QPoint(p.x, p.y);
  }
  if (shown.isEmpty()) return;
  const bool smooth = painter_->testRenderHint(QPainter::Antialiasing);
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setCompositionMode(QPainter::CompositionMode_Source);
  QPen pen(ToQColor(color));
  pen.setWidth(1);
  pen.setCapStyle(Qt::SquareCap);
  painter_->setPen(pen);
  painter_->drawPoints(shown);
  painter_->setRenderHint(QPainter::Antialiasing, smooth);
  UsePlainMode();
}

Color QtDrawContext::GetPixel(int32_t x, int32_t y) const {
  if (!Visible(x, y)) return kInvalidColor;
  if (bitmap_ != nullptr) return bitmap_->GetPixel(x, y);
  const QImage* image = Image();
  return image != nullptr ? FromQRgb(image->pixel(x, y)) : kInvalidColor;
}

// ---- text --------------------------------------------------------------------------------

void QtDrawContext::TextOut(int32_t x, int32_t y, std::string_view text) {
  if (!IsActive() || text.empty()) return;
  const QString qtext = QString::fromUtf8(text.data(), qsizetype(text.size()));
  const QFontMetrics metrics(state_.font, painter_->device());
  const int width = metrics.horizontalAdvance(qtext);
  int dx = 0, dy = metrics.ascent();
  switch (state_.align & TextAlign::HorizontalMask) {
    case TextAlign::Right: dx = -width; break;
    case TextAlign::Center: dx = -width / 2; break;
    default: break;
  }
  switch (state_.align & TextAlign::VerticalMask) {
    case TextAlign::Bottom: dy = -metrics.descent(); break;
    case TextAlign::Baseline: dy = 0; break;
    default: break;
  }
  painter_->save();
  UsePlainMode();
  painter_->translate(x, y);
  if (state_.logFont.escapement != 0) painter_->rotate(-state_.logFont.escapement / 10.0);
  if (state_.bkMode == BackgroundMode::Opaque) {
    painter_->fillRect(QRect(dx, dy - metrics.ascent(), width, metrics.height()),
                       ToQColor(state_.bkColor));
  }
  painter_->setFont(state_.font);
  painter_->setPen(ToQColor(state_.textColor));
  painter_->drawText(QPoint(dx, dy), qtext);
  painter_->restore();
}

namespace {

// The resolution a font is measured at: the device's, or without one the
// primary screen's, which QFontMetrics uses for a font alone.
QSize MeasuringDpi(const QPaintDevice* device) {
  if (device != nullptr) return {device->logicalDpiX(), device->logicalDpiY()};
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  return {qRound(screen->logicalDotsPerInchX()), qRound(screen->logicalDotsPerInchY())};
}

}  // namespace

Size QtDrawContext::GetTextExtent(std::string_view text) {
  const bool onDevice = IsActive();
  const QSize dpi = MeasuringDpi(onDevice ? painter_->device() : nullptr);
  return measured_.Extent(state_.font, dpi, onDevice, text, [&] {
    const QString qtext = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const QFontMetrics metrics =
        onDevice ? QFontMetrics(state_.font, painter_->device()) : QFontMetrics(state_.font);
    return Size{metrics.horizontalAdvance(qtext), metrics.height()};
  });
}

// ---- bitmaps ----------------------------------------------------------------------------

void QtDrawContext::BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Bitmap& src,
                           int32_t sx, int32_t sy, RasterOp op) {
  if (!IsActive() || src.IsNull() || !UsesSource(op) || w <= 0 || h <= 0) return;
  if (bitmap_ != nullptr) {
    // Bitmap to bitmap: exact, bit by bit. The block is cut to the bitmap
    // before its edges are 32-bit again.
    QRect area = PartInside(x, y, w, h, bitmap_->Width(), bitmap_->Height());
    if (state_.clipped) {
      // The clip may span more than 32 bits can measure: cut in 64 bits,
      // where the result lies inside the bitmap's area again.
      const Rect& clip = state_.clip;
      const int64_t left = std::max<int64_t>(area.left(), clip.left);
      const int64_t top = std::max<int64_t>(area.top(), clip.top);
      const int64_t right = std::min<int64_t>(int64_t(area.left()) + area.width(), clip.right);
      const int64_t bottom = std::min<int64_t>(int64_t(area.top()) + area.height(), clip.bottom);
      if (right <= left || bottom <= top) return;
      area = QRect(int(left), int(top), int(right - left), int(bottom - top));
    }
    if (area.isEmpty()) return;
    const std::optional<QPoint> from = Shifted(sx, sy, area.left() - int64_t(x), area.top() - int64_t(y));
    if (!from) return;  // the source lies beyond any picture
    vel::BitBlt(*bitmap_, area.left(), area.top(), area.width(), area.height(), src, from->x(), from->y(), op);
    return;
  }
  const QImage source(reinterpret_cast<const uchar*>(src.Bits()), src.Width(), src.Height(),
                      src.Width() * 4, QImage::Format_RGB32);
  const QRect part = PartInside(sx, sy, w, h, source.width(), source.height());
  if (part.isEmpty()) return;
  const std::optional<QPoint> shifted = Shifted(x, y, part.left() - int64_t(sx), part.top() - int64_t(sy));
  // Qt's own rectangle sums need room on both sides of the corner; no
  // surface reaches that far.
  const auto reached = [](int v) { return v >= -kPainterReach && v <= kPainterReach; };
  if (!shifted || !reached(shifted->x()) || !reached(shifted->y())) return;
  const QPoint at = *shifted;
  if (HasRasterOps()) {
    painter_->setCompositionMode(BlitComposition(op));
    painter_->drawImage(at, source, part);
  } else if (op == RasterOp::NotSrcCopy) {
    QImage inverted = source.copy(part);
    inverted.invertPixels();
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->drawImage(at, inverted);
  } else if (op == RasterOp::SrcAnd || op == RasterOp::SrcPaint) {
    // White ANDed and black ORed leave the paper as it is: those pixels
    // become clear and the rest are laid on. For the two-colour pictures
    // that masked drawing combines (black ink on white, then coloured ink
    // on black) this is exactly what the raster modes give.
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->drawImage(at, WithColourClear(source.copy(part), op == RasterOp::SrcAnd ? 0xFFFFFFu : 0u));
  } else {
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->drawImage(at, source, part);
  }
  UsePlainMode();
}

bool QtDrawContext::CopyToBitmap(Bitmap& dst, int32_t dx, int32_t dy, int32_t w, int32_t h,
                                 int32_t sx, int32_t sy) const {
  if (!IsActive() || dst.IsNull()) return false;
  if (bitmap_ != nullptr) {
    vel::BitBlt(dst, dx, dy, w, h, *bitmap_, sx, sy, RasterOp::SrcCopy);
    return true;
  }
  const QImage* image = Image();
  if (image == nullptr) return false;
  const QRect part = PartInside(sx, sy, w, h, image->width(), image->height());
  if (part.isEmpty()) return true;
  const std::optional<QPoint> to = Shifted(dx, dy, part.left() - int64_t(sx), part.top() - int64_t(sy));
  if (!to) return true;
  const QImage block = image->copy(part).convertToFormat(QImage::Format_RGB32);
  Bitmap staging;
  if (!staging.Create(block.width(), block.height())) return false;
  for (int row = 0; row < block.height(); ++row) {
    const auto* line = reinterpret_cast<const uint32_t*>(block.constScanLine(row));
    std::copy(line, line + block.width(), staging.Bits() + size_t(row) * size_t(block.width()));
  }
  vel::BitBlt(dst, to->x(), to->y(), part.width(), part.height(), staging, 0, 0, RasterOp::SrcCopy);
  return true;
}

std::unique_ptr<DrawContext> QtDrawContext::CreateBitmapContext(Bitmap& target) {
  if (target.IsNull()) return nullptr;
  return std::unique_ptr<DrawContext>(new QtDrawContext(target));
}

}  // namespace vel
