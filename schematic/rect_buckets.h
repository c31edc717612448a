#pragma once
// Rectangles filed by the square cells of a grid laid over the page, so
// that "which of them meet this rectangle" looks at the few filed near it
// instead of all. The page's wire passes ask that once per wire end;
// without the buckets a page of n wires costs n x n rectangle tests.
//
// The grid covers the area the caller expects the rectangles in, with
// about one cell per rectangle; a rectangle beyond it is filed in the
// border cells (the answers stay right, only slower). The cells are one
// flat table and one array of links: no allocation per cell, and a page
// of many wires walks memory that lies together.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/geometry.h"

namespace vel {

// Exact floor(offset / divisor) for offsets from 0 to 2^40 and divisors
// from 1 to 2^40, without a division: every rectangle filed or asked for
// looks up four cells, and a 64-bit division costs tens of cycles where a
// multiplication costs a few. The product with the rounded reciprocal is
// off by less than one, so one step up or down makes it exact.
class CellDivider {
 public:
  explicit CellDivider(int64_t divisor = 1)
      : divisor_(divisor), inverse_(1.0 / double(divisor)) {}
  int64_t Divisor() const { return divisor_; }
  int64_t Quotient(int64_t offset) const {
    int64_t q = int64_t(double(offset) * inverse_);
    if (q * divisor_ > offset) return q - 1;
    if ((q + 1) * divisor_ <= offset) return q + 1;
    return q;
  }

 private:
  int64_t divisor_;
  double inverse_;
};

class RectBuckets {
 public:
  // A grid over `extent` sized for about `expected` rectangles; a
  // rectangle covering more than `maxCells` cells is kept aside and
  // offered to every query.
  explicit RectBuckets(const Rect& extent = Rect(), size_t expected = 0, int64_t maxCells = 1024);

  // Files `rect` under `id` (ids are the caller's, any int32).
  void Add(const Rect& rect, int32_t id);
  // Calls visit(id) once for every filed rectangle that meets `area`
  // (shares a pixel with it), in no particular order. A question changes
  // nothing: several threads may ask at once.
  template <class Visit>
  void ForEachMeeting(const Rect& area, Visit&& visit) const;
  size_t Size() const { return rects_.size(); }

 private:
  struct Entry {
    Rect rect;
    int32_t id;
  };
  struct Link {
    uint32_t entry;
    int32_t next;  // the next link of the same cell, -1 at the end
  };
  int64_t Column(int32_t x) const;
  int64_t Row(int32_t y) const;
  // The cells `rect` covers; false when they are more than maxCells.
  bool Covers(const Rect& rect, int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) const;

  int64_t originX_ = 0, originY_ = 0;
  CellDivider cell_{64};
  int64_t columns_ = 1, rows_ = 1;
  int64_t maxCells_;
  std::vector<Entry> rects_;
  std::vector<uint32_t> wide_;  // entries offered to every query
  std::vector<int32_t> heads_;  // per cell, its first link, -1 for none
  std::vector<Link> links_;
};

inline bool RectsShareAPixel(const Rect& a, const Rect& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// The smallest rectangle holding both (an empty one adds nothing). Inline:
// the page's indexes join every part's rectangle of every object.
inline Rect UnionOfRects(const Rect& a, const Rect& b) {
  if (a.IsRectEmpty()) return b;
  if (b.IsRectEmpty()) return a;
  return Rect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom));
}

inline int64_t RectBuckets::Column(int32_t x) const {
  const int64_t offset = int64_t(x) - originX_;
  return offset < 0 ? 0 : std::min(columns_ - 1, cell_.Quotient(offset));
}

inline int64_t RectBuckets::Row(int32_t y) const {
  const int64_t offset = int64_t(y) - originY_;
  return offset < 0 ? 0 : std::min(rows_ - 1, cell_.Quotient(offset));
}

inline bool RectBuckets::Covers(const Rect& rect, int64_t& x0, int64_t& y0, int64_t& x1,
                                int64_t& y1) const {
  x0 = Column(rect.left);
  y0 = Row(rect.top);
  // Right and bottom are outside the rectangle: the last pixel is one less.
  x1 = Column(rect.right > rect.left ? rect.right - 1 : rect.left);
  y1 = Row(rect.bottom > rect.top ? rect.bottom - 1 : rect.top);
  return (x1 - x0 + 1) * (y1 - y0 + 1) <= maxCells_;
}

template <class Visit>
void RectBuckets::ForEachMeeting(const Rect& area, Visit&& visit) const {
  if (area.IsRectEmpty()) return;
  for (uint32_t e : wide_) {
    if (RectsShareAPixel(rects_[e].rect, area)) visit(rects_[e].id);
  }
  int64_t x0, y0, x1, y1;
  if (!Covers(area, x0, y0, x1, y1)) {
    // An area wider than the grid is worth asking of every entry; the
    // wide ones (ascending, like the entries) were asked above.
    auto nextWide = wide_.begin();
    for (uint32_t e = 0; e < rects_.size(); ++e) {
      if (nextWide != wide_.end() && *nextWide == e) {
        ++nextWide;
        continue;
      }
      if (RectsShareAPixel(rects_[e].rect, area)) visit(rects_[e].id);
    }
    return;
  }
  for (int64_t cy = y0; cy <= y1; ++cy) {
    for (int64_t cx = x0; cx <= x1; ++cx) {
      for (int32_t l = heads_[size_t(cy * columns_ + cx)]; l >= 0; l = links_[size_t(l)].next) {
        const Entry& entry = rects_[links_[size_t(l)].entry];
        if (!RectsShareAPixel(entry.rect, area)) continue;
        // An entry filed in several cells is offered from the first of
        // them the area covers (in the walk's order) and passed over in
        // the others. Worked out from the entry itself rather than marked
        // as seen: a question then writes nothing.
        if (cx > x0 && Column(entry.rect.left) < cx) continue;
        if (cy > y0 && Row(entry.rect.top) < cy) continue;
        visit(entry.id);
      }
    }
  }
}

}  // namespace vel
