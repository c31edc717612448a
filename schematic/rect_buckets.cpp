#include "schematic/rect_buckets.h"

#include <algorithm>

namespace vel {

bool RectsShareAPixel(const Rect& a, const Rect& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

RectBuckets::RectBuckets(int32_t cell, int64_t maxCells)
    : cell_(std::max(1, cell)), maxCells_(std::max<int64_t>(1, maxCells)) {}

int64_t RectBuckets::CellOf(int32_t coordinate) const {
  // Floor division, so that negative coordinates fall in their own cells.
  const int64_t c = coordinate;
  return c >= 0 ? c / cell_ : -((-c + cell_ - 1) / cell_);
}

bool RectBuckets::Covers(const Rect& rect, int64_t& x0, int64_t& y0, int64_t& x1,
                         int64_t& y1) const {
  x0 = CellOf(rect.left);
  y0 = CellOf(rect.top);
  // Right and bottom are outside the rectangle: the last pixel is one less.
  x1 = CellOf(rect.right > rect.left ? rect.right - 1 : rect.left);
  y1 = CellOf(rect.bottom > rect.top ? rect.bottom - 1 : rect.top);
  const int64_t across = x1 - x0 + 1;
  const int64_t down = y1 - y0 + 1;
  return across <= maxCells_ && down <= maxCells_ && across * down <= maxCells_;
}

void RectBuckets::Add(const Rect& rect, int32_t id) {
  const uint32_t e = uint32_t(rects_.size());
  rects_.push_back({rect, id});
  seen_.push_back(0);
  if (rect.IsRectEmpty()) return;  // meets nothing
  int64_t x0, y0, x1, y1;
  if (!Covers(rect, x0, y0, x1, y1)) {
    wide_.push_back(e);
    return;
  }
  for (int64_t cx = x0; cx <= x1; ++cx) {
    for (int64_t cy = y0; cy <= y1; ++cy) cells_[Key(cx, cy)].push_back(e);
  }
}

}  // namespace vel
