#include "schematic/rect_buckets.h"

#include <algorithm>
#include <cmath>

namespace vel {

namespace {

// Cells no smaller than a short wire, so that a wire covers few of them.
constexpr int64_t kSmallestCell = 32;
// A table of cells a few times the rectangles' count at most.
constexpr int64_t kCellsPerRect = 4;

}  // namespace

RectBuckets::RectBuckets(const Rect& extent, size_t expected, int64_t maxCells)
    : maxCells_(std::max<int64_t>(1, maxCells)) {
  const int64_t count = std::max<int64_t>(1, int64_t(expected));
  if (!extent.IsRectEmpty()) {
    originX_ = extent.left;
    originY_ = extent.top;
    const int64_t width = int64_t(extent.right) - extent.left;
    const int64_t height = int64_t(extent.bottom) - extent.top;
    // About one cell per rectangle over the extent.
    const double side = std::sqrt(double(width) * double(height) / double(count));
    int64_t cell = std::max<int64_t>(kSmallestCell, int64_t(std::ceil(side)));
    for (;;) {
      columns_ = (width + cell - 1) / cell;
      rows_ = (height + cell - 1) / cell;
      if (columns_ * rows_ <= kCellsPerRect * count + 64) break;
      cell *= 2;  // a long thin extent: fewer, larger cells
    }
    cell_ = CellDivider(cell);
    columns_ = std::max<int64_t>(1, columns_);
    rows_ = std::max<int64_t>(1, rows_);
  }
  heads_.assign(size_t(columns_ * rows_), -1);
  rects_.reserve(expected);
  links_.reserve(expected * 2);
}

void RectBuckets::Add(const Rect& rect, int32_t id) {
  const uint32_t e = uint32_t(rects_.size());
  rects_.push_back({rect, id});
  if (rect.IsRectEmpty()) return;  // meets nothing
  int64_t x0, y0, x1, y1;
  if (!Covers(rect, x0, y0, x1, y1)) {
    wide_.push_back(e);
    return;
  }
  for (int64_t cy = y0; cy <= y1; ++cy) {
    for (int64_t cx = x0; cx <= x1; ++cx) {
      int32_t& head = heads_[size_t(cy * columns_ + cx)];
      links_.push_back({e, head});
      head = int32_t(links_.size() - 1);
    }
  }
}

}  // namespace vel
