#pragma once
// Rectangles filed by the square cells of a coarse grid, so that "which of
// them meet this rectangle" looks at the few filed near it instead of all.
// The page's wire passes ask that once per wire end; without the buckets a
// page of n wires costs n x n rectangle tests.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/geometry.h"

namespace vel {

class RectBuckets {
 public:
  // Cells of `cell` pixels a side; a rectangle covering more than
  // `maxCells` of them is kept aside and offered to every query.
  explicit RectBuckets(int32_t cell = 64, int64_t maxCells = 1024);

  // Files `rect` under `id` (ids are the caller's, any int32).
  void Add(const Rect& rect, int32_t id);
  // Calls visit(id) once for every filed rectangle that meets `area`
  // (shares a pixel with it), in no particular order.
  template <class Visit>
  void ForEachMeeting(const Rect& area, Visit&& visit) const;
  size_t Size() const { return rects_.size(); }

 private:
  struct Entry {
    Rect rect;
    int32_t id;
  };
  int64_t CellOf(int32_t coordinate) const;
  static uint64_t Key(int64_t cx, int64_t cy) {
    return (uint64_t(uint32_t(int32_t(cx))) << 32) | uint64_t(uint32_t(int32_t(cy)));
  }
  bool Covers(const Rect& rect, int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) const;

  int32_t cell_;
  int64_t maxCells_;
  std::vector<Entry> rects_;
  std::vector<uint32_t> wide_;  // entries offered to every query
  std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
  mutable std::vector<uint32_t> seen_;  // last query that met each entry
  mutable uint32_t query_ = 0;
};

bool RectsShareAPixel(const Rect& a, const Rect& b);

template <class Visit>
void RectBuckets::ForEachMeeting(const Rect& area, Visit&& visit) const {
  if (area.IsRectEmpty()) return;
  if (++query_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0u);
    query_ = 1;
  }
  auto offer = [&](uint32_t e) {
    if (seen_[e] == query_) return;
    seen_[e] = query_;
    if (RectsShareAPixel(rects_[e].rect, area)) visit(rects_[e].id);
  };
  for (uint32_t e : wide_) offer(e);
  int64_t x0, y0, x1, y1;
  if (!Covers(area, x0, y0, x1, y1)) {
    // An area wider than the grid is worth asking of every entry.
    for (uint32_t e = 0; e < rects_.size(); ++e) offer(e);
    return;
  }
  for (int64_t cx = x0; cx <= x1; ++cx) {
    for (int64_t cy = y0; cy <= y1; ++cy) {
      const auto it = cells_.find(Key(cx, cy));
      if (it == cells_.end()) continue;
      for (uint32_t e : it->second) offer(e);
    }
  }
}

}  // namespace vel
