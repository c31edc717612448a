#include "waveforms/column_trace.h"

namespace vel {

namespace {

std::vector<TCDrawLineData>& Scratch() {
  static thread_local std::vector<TCDrawLineData> scratch;
  return scratch;
}

// A buffer this large is handed back to the allocator after its trace:
// one huge noisy trace must not pin its peak for the thread's life.
constexpr size_t kMostKeptBytes = size_t(4) << 20;

void ReleaseLargeScratch() noexcept {
  std::vector<TCDrawLineData>& scratch = Scratch();
  scratch.clear();
  if (scratch.capacity() * sizeof(TCDrawLineData) > kMostKeptBytes) {
    std::vector<TCDrawLineData>().swap(scratch);
  }
}

}  // namespace

size_t TraceScratchKeptBytes() { return Scratch().capacity() * sizeof(TCDrawLineData); }

TraceScratchLease::TraceScratchLease(std::vector<TCDrawLineData>& points) : points_(points) {
  points_.swap(Scratch());
  points_.clear();
}

void TraceScratchLease::Finish() {
  if (finished_) return;
  std::vector<TCDrawLineData> exact(points_.begin(), points_.end());
  points_.swap(Scratch());
  points_ = std::move(exact);
  finished_ = true;
  ReleaseLargeScratch();
}

TraceScratchLease::~TraceScratchLease() {
  // Only an unfinished lease (a build that threw) gets here with the
  // buffer: it goes back without allocating, its points are dropped.
  if (finished_) return;
  points_.swap(Scratch());
  points_.clear();
  ReleaseLargeScratch();
}

ValueSpan SpanOfValues(const double* v, size_t from, size_t to) {
  // Four lanes apart: the comparisons do not wait on each other.
  double low[4] = {v[from], v[from], v[from], v[from]};
  double high[4] = {v[from], v[from], v[from], v[from]};
  bool nan = false;
  size_t i = from;
  for (; i + 4 <= to; i += 4) {
    for (size_t k = 0; k < 4; ++k) {
      const double x = v[i + k];
      low[k] = x < low[k] ? x : low[k];
      high[k] = x > high[k] ? x : high[k];
      nan |= x != x;
    }
  }
  for (; i < to; ++i) {
    const double x = v[i];
    low[0] = x < low[0] ? x : low[0];
    high[0] = x > high[0] ? x : high[0];
    nan |= x != x;
  }
  return ValueSpan{std::min(std::min(low[0], low[1]), std::min(low[2], low[3])),
                   std::max(std::max(high[0], high[1]), std::max(high[2], high[3])), nan};
}

void ColumnWalk::Start(Point p, size_t index) {
  x_ = p.x;
  low_ = high_ = last_ = p.y;
  index_ = index;
  seen_ = false;
  columnSegments_ = 0;
}

void ColumnWalk::Record(int32_t x, size_t index) {
  const int64_t c = int64_t(x) - clip_.left;
  if (c < 0 || c > clip_.width) return;
  if (out_.firstColumn < 0) out_.firstColumn = int32_t(c);
  out_.lastColumn = int32_t(c);
  // A column past the table (a file's odd span) is skipped, not an error.
  if (pointIndex_ != nullptr && size_t(c) < pointIndex_->size()) {
    (*pointIndex_)[size_t(c)] = int32_t(index);
  }
}

void ColumnWalk::CloseColumn() {
  // The points of one column join into one vertical run from the least
  // row to the greatest; a single row is covered by the links already.
  if (low_ != high_ &&
      AppendClippedSegment(Point(x_, low_), Point(x_, high_), clip_, out_.points)) {
    ++out_.segments;
    ++columnSegments_;
    seen_ = true;
  }
  if (columnSegments_ > out_.mostInAColumn) out_.mostInAColumn = columnSegments_;
  if (seen_) Record(x_, index_);
}

void ColumnWalk::NextColumn(Point p, size_t index) {
  CloseColumn();
  const Point from(x_, last_);
  x_ = p.x;
  low_ = high_ = last_ = p.y;
  index_ = index;
  seen_ = false;
  columnSegments_ = 0;
  if (AppendClippedSegment(from, p, clip_, out_.points)) {
    ++out_.segments;
    ++columnSegments_;
    seen_ = true;
  }
}

void ColumnWalk::Finish() { CloseColumn(); }

void AppendUnseenPixels(const std::vector<TCDrawLineData>& segment, const TraceClip& clip,
                        std::vector<uint8_t>& mask, ColumnTrace& out) {
  const size_t stride = size_t(clip.width) + 1;
  for (const TCDrawLineData& p : segment) {
    const int64_t c = int64_t(p.x) - clip.left;
    const int64_t r = int64_t(p.y) - clip.top;
    if (c < 0 || r < 0 || c > clip.width || r > clip.height) continue;
    uint8_t& seen = mask[size_t(r) * stride + size_t(c)];
    if (seen != 0) continue;
    seen = 1;
    out.points.push_back(p);
  }
}

}  // namespace vel
