#pragma once
// The pixels of a straight trace segment, clipped to the plot first. The
// walk is the vector drawing's own counting walk, so a trace and a frame
// line through the same ends cover the same pixels; unlike a drawing line
// it has no length limit (a tall edge at a high zoom must not vanish).

#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "schematic/records/line_data.h"

namespace vel {

// The plot a trace is clipped to: columns left .. left + width and rows
// top .. top + height, both ends included, as the drawing's clip has it.
struct TraceClip {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// Clips the segment to `clip` and appends its pixels; false (nothing
// appended) when no part of it lies inside. `end` receives the clipped end.
bool AppendClippedSegment(Point from, Point to, const TraceClip& clip,
                          std::vector<TCDrawLineData>& out, Point* end = nullptr);

}  // namespace vel
