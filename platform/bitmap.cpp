#include "platform/bitmap.h"

#include <algorithm>

namespace vel {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

uint32_t Combine(RasterOp op, uint32_t src, uint32_t dst) {
  switch (op) {
    case RasterOp::SrcCopy: return src | kOpaque;
    case RasterOp::SrcPaint: return (src | dst) | kOpaque;
    case RasterOp::SrcAnd: return (src & dst) | kOpaque;
    case RasterOp::SrcInvert: return (src ^ dst) | kOpaque;
    case RasterOp::NotSrcCopy: return ~src | kOpaque;
    case RasterOp::PatCopy: return src | kOpaque;
    case RasterOp::PatInvert: return (src ^ dst) | kOpaque;
    case RasterOp::DstInvert: return ~dst | kOpaque;
    case RasterOp::Blackness: return kOpaque;
    case RasterOp::Whiteness: return 0xFFFFFFFFu;
  }
  return dst;
}

// One row of a block through `op`, the operation fixed for the whole row
// so that the loop is a plain one the compiler can widen.
template <RasterOp Op>
void CombineRow(uint32_t* to, const uint32_t* from, int64_t count) {
  for (int64_t col = 0; col < count; ++col) to[col] = Combine(Op, from[col], to[col]);
}

void CombineRow(RasterOp op, uint32_t* to, const uint32_t* from, int64_t count) {
  switch (op) {
    case RasterOp::SrcCopy: return CombineRow<RasterOp::SrcCopy>(to, from, count);
    case RasterOp::SrcPaint: return CombineRow<RasterOp::SrcPaint>(to, from, count);
    case RasterOp::SrcAnd: return CombineRow<RasterOp::SrcAnd>(to, from, count);
    case RasterOp::SrcInvert: return CombineRow<RasterOp::SrcInvert>(to, from, count);
    case RasterOp::NotSrcCopy: return CombineRow<RasterOp::NotSrcCopy>(to, from, count);
    default:
      for (int64_t col = 0; col < count; ++col) to[col] = Combine(op, from[col], to[col]);
  }
}

}  // namespace

bool UsesSource(RasterOp op) {
  switch (op) {
    case RasterOp::SrcCopy:
    case RasterOp::SrcPaint:
    case RasterOp::SrcAnd:
    case RasterOp::SrcInvert:
    case RasterOp::NotSrcCopy: return true;
    default: return false;
  }
}

bool Bitmap::Create(int32_t width, int32_t height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
      int64_t(width) * height > kMaxPixels) {
    Clear();
    return false;
  }
  const size_t count = size_t(width) * size_t(height);
  // Made again at about the size it had, a picture keeps its memory: a
  // view repaints through the same one many times.
  if (pixels_.capacity() < count || pixels_.capacity() / 2 > count) Clear();
  pixels_.assign(count, kOpaque);
  width_ = width;
  height_ = height;
  return true;
}

void Bitmap::Clear() {
  pixels_.clear();
  pixels_.shrink_to_fit();
  width_ = 0;
  height_ = 0;
}

Color Bitmap::GetPixel(int32_t x, int32_t y) const {
  if (!Bounds().PtInRect({x, y})) return kInvalidColor;
  return ToColor(pixels_[size_t(y) * size_t(width_) + size_t(x)]);
}

bool Bitmap::SetPixel(int32_t x, int32_t y, Color color) {
  if (!Bounds().PtInRect({x, y})) return false;
  pixels_[size_t(y) * size_t(width_) + size_t(x)] = ToPixel(color);
  return true;
}

bool BitBlt(Bitmap& dst, int32_t x, int32_t y, int32_t w, int32_t h, const Bitmap& src, int32_t sx,
            int32_t sy, RasterOp op) {
  if (!UsesSource(op) || dst.IsNull() || src.IsNull()) return false;
  // Work in 64 bits: coordinates come from callers that add offsets.
  int64_t dx0 = x, dy0 = y, sx0 = sx, sy0 = sy, bw = w, bh = h;
  if (bw <= 0 || bh <= 0) return true;
  // Cut the block to the source, then to the destination, moving both
  // corners together.
  const auto cut = [&](int64_t& a0, int64_t& b0, int64_t& len, int64_t limitA) {
    if (a0 < 0) {
      b0 -= a0;
      len += a0;
      a0 = 0;
    }
    if (a0 + len > limitA) len = limitA - a0;
  };
  cut(sx0, dx0, bw, src.Width());
  cut(sy0, dy0, bh, src.Height());
  cut(dx0, sx0, bw, dst.Width());
  cut(dy0, sy0, bh, dst.Height());
  if (bw <= 0 || bh <= 0) return true;

  if (&src != &dst) {
    for (int64_t row = 0; row < bh; ++row) {
      uint32_t* to = dst.Bits() + (dy0 + row) * dst.Width() + dx0;
      const uint32_t* from = src.Bits() + (sy0 + row) * src.Width() + sx0;
      CombineRow(op, to, from, bw);
    }
    return true;
  }
  // A copy of the block keeps an overlapping blit within one picture right.
  std::vector<uint32_t> block(size_t(bw) * size_t(bh));
  for (int64_t row = 0; row < bh; ++row) {
    const uint32_t* from = src.Bits() + (sy0 + row) * src.Width() + sx0;
    std::copy(from, from + bw, block.begin() + row * bw);
  }
  for (int64_t row = 0; row < bh; ++row) {
    uint32_t* to = dst.Bits() + (dy0 + row) * dst.Width() + dx0;
    const uint32_t* from = block.data() + row * bw;
    CombineRow(op, to, from, bw);
  }
  return true;
}

bool PatBlt(Bitmap& dst, const Rect& rect, Color brush, RasterOp op) {
  if (UsesSource(op) || dst.IsNull()) return false;
  Rect area;
  if (!area.IntersectRect(rect, dst.Bounds())) return true;
  const uint32_t pattern = Bitmap::ToPixel(brush);
  // A plain fill, which every page background is, needs no reading of what
  // is there: rows are filled whole.
  if (op == RasterOp::PatCopy) {
    const uint32_t pixel = Combine(op, pattern, 0);
    for (int32_t row = area.top; row < area.bottom; ++row) {
      uint32_t* line = dst.Bits() + size_t(row) * size_t(dst.Width());
      std::fill(line + area.left, line + area.right, pixel);
    }
    return true;
  }
  for (int32_t row = area.top; row < area.bottom; ++row) {
    uint32_t* line = dst.Bits() + size_t(row) * size_t(dst.Width());
    for (int32_t col = area.left; col < area.right; ++col) {
      line[col] = Combine(op, pattern, line[col]);
    }
  }
  return true;
}

}  // namespace vel
