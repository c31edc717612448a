/*
 * Writes drawing calls into a list and, when a bitmap is attached, also paints a simple,
 * predictable version of many of them there. Each call is recorded before its arguments are
 * checked, so a refused or clipped one is listed too. Contexts made for further bitmaps append to
 * the same list under their own surface number, while pen, font, clip and saved states belong to
 * each context alone. Polygons, ellipses and arcs are recorded but leave no pixels. Painting
 * passes through the clip and the bitmap's bounds before it touches memory.
 */
#include "platform/recording_draw_context.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

namespace vel {

// What all contexts of one recording have in common, held by shared pointer so that a bitmap's
// context can outlive the one that made it. Numbers start at 1 because 0 is the first context. The
// failure switches act on every surface at once.
struct RecordingDrawContext::Shared {
  std::vector<DrawCall> calls;
  int32_t nextSurface = 1;
  bool fontsFail = false;
  std::function<bool(const LogFont&)> fontFails;
  bool pixelWritesFail = false;
};

namespace {

constexpr int64_t kDefaultCellHeight = 16;

// Sums are made in 64 bits and brought back here, so 3000000000 becomes 2147483647 instead of
// wrapping to a negative coordinate.
int32_t Saturate(int64_t value) {
  return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

// Counts the bytes that do not continue a UTF-8 character: the two bytes C3 A9 give one.
size_t CountCharacters(std::string_view utf8) {
  return size_t(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (uint8_t(c) & 0xC0) != 0x80; }));
}

bool HasColor(DrawCallKind kind) {
  switch (kind) {
    case DrawCallKind::SetPen:
    case DrawCallKind::SetBrush:
    case DrawCallKind::SetTextColor:
    case DrawCallKind::SetBkColor:
    case DrawCallKind::FillSolidRect:
    case DrawCallKind::SetPixel: return true;
    default: return false;
  }
}

bool HasText(DrawCallKind kind) {
  return kind == DrawCallKind::TextOut || kind == DrawCallKind::GetTextExtent ||
         kind == DrawCallKind::SelectFont;
}

// Combines whole pixels. XOR clears the top byte when both values have it set, so it is set again
// afterwards. Drawing twice with XorPen restores the pixel: pen FFFF0000 on FFFFFFFF gives
// FF00FFFF, and once more gives FFFFFFFF. NotXorPen restores it likewise, and Not ignores the pen.
uint32_t ApplyDrawMode(DrawMode mode, uint32_t pen, uint32_t pixel) {
  switch (mode) {
    case DrawMode::CopyPen: return pen;
    case DrawMode::XorPen: return (pen ^ pixel) | 0xFF000000u;
    case DrawMode::NotXorPen: return ~(pen ^ pixel) | 0xFF000000u;
    case DrawMode::Not: return ~pixel | 0xFF000000u;
  }
  return pixel;
}

std::vector<int64_t> RectInts(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

std::vector<int64_t> PointInts(std::span<const Point> points) {
  std::vector<int64_t> ints;
  ints.reserve(points.size() * 2);
  for (const Point& p : points) {
    ints.push_back(p.x);
    ints.push_back(p.y);
  }
  return ints;
}

}  // namespace

// The enumerator's value is the index, so the table must keep the order of DrawCallKind; a kind
// inserted without its name here shifts the names after it.
const char* DrawCallKindName(DrawCallKind kind) {
  static constexpr const char* kNames[] = {
      "Save",          "Restore",      "SetPen",       "SetBrush",
      "SelectFont",    "SetTextColor", "SetBkColor",   "SetBkMode",
      "SetROP2",       "SetTextAlign", "SetClipRect",  "ClearClipRect",
      "MoveTo",        "LineTo",       "Polyline",     "Polygon",
      "Rectangle",     "Ellipse",      "Arc",          "FillSolidRect",
      "PatBlt",        "SetPixel",     "GetPixel",     "TextOut",
      "GetTextExtent", "BitBlt",       "CopyToBitmap", "CreateBitmapContext",
  };
  const auto index = size_t(kind);
  return index < std::size(kNames) ? kNames[index] : "?";
}

// One line per call, for comparing as text: a line to 3, 4 on surface 2 reads "[2] LineTo 3 4".
// Surface 0 has no prefix, and colour and text appear only for the kinds that carry them.
std::string DrawCall::ToString() const {
  std::string line;
  if (surface != 0) line.append("[").append(std::to_string(surface)).append("] ");
  line += DrawCallKindName(kind);
  for (int64_t value : ints) line.append(" ").append(std::to_string(value));
  if (HasColor(kind)) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%06X", unsigned(color.ref));
    line += std::string(" color=") + hex;
  }
  if (HasText(kind)) line += " \"" + text + "\"";
  return line;
}

RecordingDrawContext::RecordingDrawContext()
    : RecordingDrawContext(std::make_shared<Shared>(), nullptr, 0) {}

RecordingDrawContext::RecordingDrawContext(Bitmap& target)
    : RecordingDrawContext(std::make_shared<Shared>(), &target, 0) {}

RecordingDrawContext::RecordingDrawContext(std::shared_ptr<Shared> shared, Bitmap* target,
                                           int32_t surface)
    : shared_(std::move(shared)), target_(target), surface_(surface) {}

RecordingDrawContext::~RecordingDrawContext() = default;

// The live list, not a copy: it grows with later calls on any of the surfaces, and references to
// its elements may not survive the next one.
const std::vector<DrawCall>& RecordingDrawContext::Calls() const { return shared_->calls; }

std::vector<DrawCall> RecordingDrawContext::CallsOf(DrawCallKind kind) const {
  std::vector<DrawCall> found;
  for (const DrawCall& call : shared_->calls) {
    if (call.kind == kind) found.push_back(call);
  }
  return found;
}

std::vector<std::string> RecordingDrawContext::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(shared_->calls.size());
  for (const DrawCall& call : shared_->calls) lines.push_back(call.ToString());
  return lines;
}

// Empties the list for all surfaces; surface numbers, drawing state and failure switches stay as
// they are.
void RecordingDrawContext::ClearCalls() { shared_->calls.clear(); }
void RecordingDrawContext::SetFontsFail(bool fail) { shared_->fontsFail = fail; }
// The predicate is asked at each SelectFont unless all fonts fail already; an empty function
// switches it off.
void RecordingDrawContext::SetFontsFailWhen(std::function<bool(const LogFont&)> fails) {
  shared_->fontFails = std::move(fails);
}
void RecordingDrawContext::SetPixelWritesFail(bool fail) { shared_->pixelWritesFail = fail; }

Size RecordingDrawContext::TextExtent(const LogFont& font, std::string_view text) {
  // Every character gets a cell of one size, so measuring needs no real font. The sign of the
  // height is dropped, 0 means 16, and a width of 0 means half the height but at least 1: "abc" at
  // height -20 has cells of 10 and measures 30 by 20.
  const int64_t height = font.height == 0 ? kDefaultCellHeight : std::llabs(int64_t(font.height));
  const int64_t cell =
      font.width != 0 ? std::llabs(int64_t(font.width)) : std::max<int64_t>(1, height / 2);
  return {Saturate(cell * int64_t(CountCharacters(text))), Saturate(height)};
}

void RecordingDrawContext::Record(DrawCallKind kind, std::vector<int64_t> ints, Color color,
                                  std::string text) const {
  // The list is reached through the shared pointer, which lets const methods such as GetPixel
  // record as well.
  shared_->calls.push_back(DrawCall{kind, surface_, std::move(ints), color, std::move(text)});
}

// ---- state ------------------------------------------------------------------

void RecordingDrawContext::Save() {
  Record(DrawCallKind::Save);
  // The whole state is copied, with the clip and the current point, so Restore also brings back
  // the position for the next LineTo.
  saved_.push_back(state_);
}

void RecordingDrawContext::Restore() {
  Record(DrawCallKind::Restore);
  // A Restore without a Save is listed but changes nothing.
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
}

Pen RecordingDrawContext::SetPen(const Pen& pen) {
  Record(DrawCallKind::SetPen, {pen.width, int64_t(pen.style)}, pen.color);
  // The pen before this one is returned, so the caller can put it back; the other setters of this
  // kind do the same.
  return std::exchange(state_.pen, pen);
}

Brush RecordingDrawContext::SetBrush(const Brush& brush) {
  Record(DrawCallKind::SetBrush, {int64_t(brush.style)}, brush.color);
  return std::exchange(state_.brush, brush);
}

bool RecordingDrawContext::SelectFont(const LogFont& font) {
  Record(DrawCallKind::SelectFont,
         {font.height, font.width, font.escapement, font.weight, font.italic, font.underline,
          font.strikeOut},
         Color(), font.FaceName());
  // On failure the font selected before stays in force, for measuring as well as for painting.
  if (shared_->fontsFail || (shared_->fontFails && shared_->fontFails(font))) return false;
  state_.font = font;
  return true;
}

Color RecordingDrawContext::SetTextColor(Color color) {
  Record(DrawCallKind::SetTextColor, {}, color);
  return std::exchange(state_.textColor, color);
}

Color RecordingDrawContext::SetBkColor(Color color) {
  Record(DrawCallKind::SetBkColor, {}, color);
  return std::exchange(state_.bkColor, color);
}

BackgroundMode RecordingDrawContext::SetBkMode(BackgroundMode mode) {
  Record(DrawCallKind::SetBkMode, {int64_t(mode)});
  return std::exchange(state_.bkMode, mode);
}

DrawMode RecordingDrawContext::SetROP2(DrawMode mode) {
  Record(DrawCallKind::SetROP2, {int64_t(mode)});
  return std::exchange(state_.drawMode, mode);
}

uint32_t RecordingDrawContext::SetTextAlign(uint32_t flags) {
  Record(DrawCallKind::SetTextAlign, {int64_t(flags)});
  return std::exchange(state_.align, flags);
}

void RecordingDrawContext::SetClipRect(const Rect& rect) {
  Record(DrawCallKind::SetClipRect, RectInts(rect));
  // A new clip replaces the old one instead of being intersected with it. The list keeps the
  // corners as given, while the state keeps them ordered for the tests against it.
  state_.clipped = true;
  state_.clip = rect;
  state_.clip.NormalizeRect();
}

void RecordingDrawContext::ClearClipRect() {
  Record(DrawCallKind::ClearClipRect);
  state_.clipped = false;
}

// ---- painting into the bitmap --------------------------------------------------

bool RecordingDrawContext::Visible(int32_t x, int32_t y) const {
  if (state_.clipped && !state_.clip.PtInRect({x, y})) return false;
  // Without a bitmap there are no bounds, and only the clip can hide a point.
  return target_ == nullptr || target_->Bounds().PtInRect({x, y});
}

// Orders the corners, then cuts the rectangle to the bitmap and to the clip; an empty rectangle
// means nothing is left to paint. This also bounds the loops in Fill, however large the rectangle
// asked for.
Rect RecordingDrawContext::ClipToSurface(const Rect& rect) const {
  Rect area = rect;
  area.NormalizeRect();
  if (target_ != nullptr && !area.IntersectRect(area, target_->Bounds())) return {};
  if (state_.clipped && !area.IntersectRect(area, state_.clip)) return {};
  return area;
}

void RecordingDrawContext::Plot(int32_t x, int32_t y, Color color) {
  if (target_ == nullptr || !Visible(x, y)) return;
  // Visible has ruled out negative coordinates, which the casts would turn into huge indexes. Rows
  // follow one another without padding.
  uint32_t& pixel = target_->Bits()[size_t(y) * size_t(target_->Width()) + size_t(x)];
  pixel = ApplyDrawMode(state_.drawMode, Bitmap::ToPixel(color), pixel);
}

// With `inPenMode` each pixel goes through the current draw mode, as pens and shape interiors
// need; otherwise the colour simply replaces what is there.
void RecordingDrawContext::Fill(const Rect& rect, Color color, bool inPenMode) {
  if (target_ == nullptr) return;
  const Rect area = ClipToSurface(rect);
  if (area.IsRectEmpty()) return;
  if (!inPenMode) {
    vel::PatBlt(*target_, area, color, RasterOp::PatCopy);
    return;
  }
  for (int32_t y = area.top; y < area.bottom; ++y) {
    for (int32_t x = area.left; x < area.right; ++x) Plot(x, y, color);
  }
}

// Bresenham's line, stopping one pixel short of `to`. A line far longer
// than the bitmap is first cut to a margin around it, so that a wild
// coordinate cannot make the walk endless; the cut may move its pixels by
// one, which a test surface can afford.
void RecordingDrawContext::PaintLine(Point from, Point to) {
  if (target_ == nullptr || state_.pen.style == PenStyle::Null) return;
  // In 64 bits the difference of two extreme coordinates cannot overflow.
  int64_t x = from.x, y = from.y, endX = to.x, endY = to.y;
  // For a bitmap of 100 by 50 this is 316, and the margin box below runs from -158 to 258 across
  // and to 208 down.
  const int64_t reach = 2 * (int64_t(target_->Width()) + target_->Height()) + 16;
  if (std::max(std::llabs(endX - x), std::llabs(endY - y)) > reach) {
    // Liang-Barsky against the margin box.
    const double lo = -reach / 2.0, hiX = target_->Width() + reach / 2.0,
                 hiY = target_->Height() + reach / 2.0;
    const double px = double(x), py = double(y), ddx = double(endX - x), ddy = double(endY - y);
    double t0 = 0.0, t1 = 1.0;
    // Narrows the visible part of the line, t0 to t1 as fractions of its length, by one side of
    // the box. A negative p means the line enters across that side and raises t0; a positive p
    // means it leaves and lowers t1; zero means it runs parallel and is kept only if inside. False
    // says nothing remains.
    const auto edge = [&](double p, double q) {
      if (p == 0.0) return q >= 0.0;
      const double r = q / p;
      if (p < 0.0) {
        if (r > t1) return false;
        t0 = std::max(t0, r);
      } else {
        if (r < t0) return false;
        t1 = std::min(t1, r);
      }
      return true;
    };
    if (!edge(-ddx, px - lo) || !edge(ddx, hiX - px) || !edge(-ddy, py - lo) ||
        !edge(ddy, hiY - py)) {
      return;
    }
    // At 1 the line's own end lies within the box, and its exact integer end is kept so that the
    // pixel there stays unpainted.
    const bool keepsEnd = t1 >= 1.0;
    x = int64_t(px + t0 * ddx);
    y = int64_t(py + t0 * ddy);
    const int64_t cutX = int64_t(px + t1 * ddx), cutY = int64_t(py + t1 * ddy);
    // A cut end is painted too: it is not the line's own end.
    endX = keepsEnd ? endX : cutX + (ddx > 0 ? 1 : ddx < 0 ? -1 : 0);
    endY = keepsEnd ? endY : cutY + (ddy > 0 ? 1 : ddy < 0 ? -1 : 0);
  }
  // `dy` is kept negative, so one error term steers both axes. From (0,0) to (3,1) dx is 3, dy is
  // -1 and the error starts at 2; the walk paints (0,0), (1,0) and (2,1), then stops at (3,1).
  // Equal ends paint nothing.
  const int64_t dx = std::llabs(endX - x), dy = -std::llabs(endY - y);
  const int64_t stepX = x < endX ? 1 : -1, stepY = y < endY ? 1 : -1;
  int64_t error = dx + dy;
  while (!(x == endX && y == endY)) {
    if (x >= 0 && y >= 0 && x < target_->Width() && y < target_->Height()) {
      Plot(int32_t(x), int32_t(y), state_.pen.color);
    }
    const int64_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

// ---- lines and shapes ------------------------------------------------------------

void RecordingDrawContext::MoveTo(int32_t x, int32_t y) {
  Record(DrawCallKind::MoveTo, {x, y});
  state_.current = {x, y};
}

void RecordingDrawContext::LineTo(int32_t x, int32_t y) {
  Record(DrawCallKind::LineTo, {x, y});
  // The end pixel is left to the next line, which starts on it. Joined lines thus paint their
  // joint once, which matters in XorPen, where a second painting would undo the first.
  PaintLine(state_.current, {x, y});
  state_.current = {x, y};
}

void RecordingDrawContext::Polyline(std::span<const Point> points) {
  Record(DrawCallKind::Polyline, PointInts(points));
  // Segments join in the same way, so the last point stays unpainted. Fewer than two points paint
  // nothing, and the current point does not move.
  for (size_t i = 1; i < points.size(); ++i) PaintLine(points[i - 1], points[i]);
}

void RecordingDrawContext::Polygon(std::span<const Point> points) {
  Record(DrawCallKind::Polygon, PointInts(points));
}

void RecordingDrawContext::Rectangle(const Rect& rect) {
  Record(DrawCallKind::Rectangle, RectInts(rect));
  Rect r = rect;
  r.NormalizeRect();
  const bool pen = state_.pen.style != PenStyle::Null;
  // The interior goes first: with a pen wider than one pixel the border overlaps its rim and has
  // to come out on top.
  if (state_.brush.style == BrushStyle::Solid) {
    // Without a pen the filled area is one pixel smaller each way.
    const Rect inside = pen ? Rect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1)
                            : Rect(r.left, r.top, r.right - 1, r.bottom - 1);
    Fill(inside, state_.brush.color, true);
  }
  if (!pen) return;
  // The side bands lie between the top and bottom ones, so corners are not painted twice in an XOR
  // mode. For a box of 10 by 6 at the origin and width 2, the top covers rows 0 and 1, the bottom
  // rows 4 and 5, and the sides rows 2 and 3.
  const int32_t w = std::max(1, state_.pen.width);
  const Color c = state_.pen.color;
  Fill({r.left, r.top, r.right, std::min(r.bottom, r.top + w)}, c, true);
  Fill({r.left, std::max(r.top + w, r.bottom - w), r.right, r.bottom}, c, true);
  Fill({r.left, r.top + w, std::min(r.right, r.left + w), r.bottom - w}, c, true);
  Fill({std::max(r.left + w, r.right - w), r.top + w, r.right, r.bottom - w}, c, true);
}

void RecordingDrawContext::Ellipse(const Rect& box) {
  Record(DrawCallKind::Ellipse, RectInts(box));
}

void RecordingDrawContext::Arc(const Rect& box, Point start, Point end) {
  std::vector<int64_t> ints = RectInts(box);
  ints.insert(ints.end(), {start.x, start.y, end.x, end.y});
  Record(DrawCallKind::Arc, std::move(ints));
}

void RecordingDrawContext::FillSolidRect(const Rect& rect, Color color) {
  Record(DrawCallKind::FillSolidRect, RectInts(rect), color);
  Fill(rect, color, false);
}

void RecordingDrawContext::PatBlt(const Rect& rect, RasterOp op) {
  std::vector<int64_t> ints = RectInts(rect);
  ints.push_back(int64_t(op));
  Record(DrawCallKind::PatBlt, std::move(ints));
  if (target_ == nullptr) return;
  const bool usesBrush = op == RasterOp::PatCopy || op == RasterOp::PatInvert;
  // A null brush stops only the operations that use the brush; the others still paint.
  if (usesBrush && state_.brush.style == BrushStyle::Null) return;
  const Rect area = ClipToSurface(rect);
  if (!area.IsRectEmpty()) vel::PatBlt(*target_, area, state_.brush.color, op);
}

Color RecordingDrawContext::SetPixel(int32_t x, int32_t y, Color color) {
  Record(DrawCallKind::SetPixel, {x, y}, color);
  // A refused or hidden pixel answers kInvalidColor. Without a bitmap a visible one still answers
  // its colour, as if it had been set. The draw mode is not applied here.
  if (shared_->pixelWritesFail || !Visible(x, y)) return kInvalidColor;
  if (target_ != nullptr) target_->SetPixel(x, y, color);
  return color;
}

Color RecordingDrawContext::GetPixel(int32_t x, int32_t y) const {
  Record(DrawCallKind::GetPixel, {x, y});
  // With no bitmap there is nothing to read, unlike SetPixel, which can still succeed.
  if (target_ == nullptr || !Visible(x, y)) return kInvalidColor;
  return target_->GetPixel(x, y);
}

// ---- text ---------------------------------------------------------------------

void RecordingDrawContext::TextOut(int32_t x, int32_t y, std::string_view text) {
  Record(DrawCallKind::TextOut, {x, y}, Color(), std::string(text));
  if (target_ == nullptr) return;
  // Text is painted as solid blocks, one per character, with gaps for spaces. With the default
  // height of 16, "a b" aligned right at x 100 is 24 wide and starts at 76; its blocks cover 76 to
  // 84 and 92 to 100.
  const Size extent = TextExtent(state_.font, text);
  int64_t left = x, top = y;
  switch (state_.align & TextAlign::HorizontalMask) {
    case TextAlign::Right: left -= extent.cx; break;
    case TextAlign::Center: left -= extent.cx / 2; break;
    default: break;
  }
  switch (state_.align & TextAlign::VerticalMask) {
    case TextAlign::Bottom: top -= extent.cy; break;
    // A quarter of the height lies below the baseline: at height 16 the box starts 12 above y.
    case TextAlign::Baseline: top -= extent.cy - extent.cy / 4; break;
    default: break;
  }
  const Rect box(Saturate(left), Saturate(top), Saturate(left + extent.cx),
                 Saturate(top + extent.cy));
  // The background must come before the blocks, which it would otherwise cover.
  if (state_.bkMode == BackgroundMode::Opaque) Fill(box, state_.bkColor, false);
  // Empty text has no cells, and the test avoids dividing by zero.
  const int64_t cell = CountCharacters(text) == 0 ? 0 : extent.cx / int64_t(CountCharacters(text));
  int64_t cellLeft = left;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((uint8_t(text[i]) & 0xC0) == 0x80) continue;  // continuation byte of the character before
    if (text[i] != ' ') {
      Fill({Saturate(cellLeft), box.top, Saturate(cellLeft + cell), box.bottom}, state_.textColor,
           false);
    }
    cellLeft += cell;
  }
}

Size RecordingDrawContext::GetTextExtent(std::string_view text) {
  Record(DrawCallKind::GetTextExtent, {}, Color(), std::string(text));
  // The same measure places the text in TextOut, so a layout built on this answer matches the
  // painted blocks.
  return TextExtent(state_.font, text);
}

// ---- bitmaps --------------------------------------------------------------------

void RecordingDrawContext::BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Bitmap& src,
                                  int32_t sx, int32_t sy, RasterOp op) {
  Record(DrawCallKind::BitBlt, {x, y, w, h, sx, sy, int64_t(op), src.Width(), src.Height()});
  // A negative size has to stop here, because ClipToSurface would swap the corners and make a real
  // area of it.
  if (target_ == nullptr || w <= 0 || h <= 0) return;
  const Rect wanted(x, y, Saturate(int64_t(x) + w), Saturate(int64_t(y) + h));
  const Rect area = ClipToSurface(wanted);
  if (area.IsRectEmpty()) return;
  // The source start moves by as much as was cut off at the left and top: with x -5 and sx 10,
  // painting begins at 0 and reads from column 15.
  vel::BitBlt(*target_, area.left, area.top, area.Width(), area.Height(), src,
              Saturate(int64_t(sx) + area.left - x), Saturate(int64_t(sy) + area.top - y), op);
}

bool RecordingDrawContext::CopyToBitmap(Bitmap& dst, int32_t dx, int32_t dy, int32_t w, int32_t h,
                                        int32_t sx, int32_t sy) const {
  Record(DrawCallKind::CopyToBitmap, {dx, dy, w, h, sx, sy});
  if (target_ == nullptr || dst.IsNull()) return false;
  // Reads straight from this surface's bitmap; the clip limits painting and plays no part here.
  vel::BitBlt(dst, dx, dy, w, h, *target_, sx, sy, RasterOp::SrcCopy);
  return true;
}

std::unique_ptr<DrawContext> RecordingDrawContext::CreateBitmapContext(Bitmap& target) {
  // The number is listed even when the bitmap is null, but it is used up only on success, so the
  // next context made gets it. The new context keeps a plain pointer to `target`, which must
  // outlive it.
  const int32_t number = shared_->nextSurface;
  Record(DrawCallKind::CreateBitmapContext, {target.Width(), target.Height(), number});
  if (target.IsNull()) return nullptr;
  ++shared_->nextSurface;
  return std::unique_ptr<DrawContext>(new RecordingDrawContext(shared_, &target, number));
}

}  // namespace vel
