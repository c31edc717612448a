#include "waveforms/trace_raster.h"

#include <cstdlib>

namespace vel {

namespace {

int64_t SignOf(int64_t v) { return (v > 0) - (v < 0); }

}  // namespace

void AppendSegmentPixels(Point from, Point to, std::vector<TCDrawLineData>& out) {
  const int64_t dx = int64_t(to.x) - from.x;
  const int64_t dy = int64_t(to.y) - from.y;
  const int64_t adx = std::llabs(dx);
  const int64_t ady = std::llabs(dy);
  const int64_t steps = adx > ady ? adx : ady;
  int64_t x = from.x;
  int64_t y = from.y;
  int64_t xCounter = 0;
  int64_t yCounter = 0;
  for (int64_t round = 0; round < steps + 2; ++round) {
    if (out.empty() || out.back().x != x || out.back().y != y) {
      TCDrawLineData point;
      point.x = int32_t(x);
      point.y = int32_t(y);
      out.push_back(point);
    }
    xCounter += adx;
    yCounter += ady;
    if (xCounter > steps) {
      x += SignOf(dx);
      xCounter -= steps;
    }
    if (yCounter > steps) {
      y += SignOf(dy);
      yCounter -= steps;
    }
  }
}

bool AppendClippedSegment(Point from, Point to, const TraceClip& clip,
                          std::vector<TCDrawLineData>& out, Point* end) {
  TCLineData segment = TCLineData::Line(from, to);
  if (!segment.ClipToRectangle(clip.left, clip.top, clip.width, clip.height)) return false;
  if (end != nullptr) *end = segment.second;
  AppendSegmentPixels(segment.first, segment.second, out);
  return true;
}

}  // namespace vel
