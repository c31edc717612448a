/*
 * Cuts a segment down to the plot rectangle, then turns only the remainder into pixels, appended
 * after what `out` already holds.
 */
#include "waveforms/trace_raster.h"

namespace vel {

bool AppendClippedSegment(Point from, Point to, const TraceClip& clip,
                          std::vector<TCDrawLineData>& out, Point* end) {
  TCLineData segment = TCLineData::Line(from, to);
  if (!segment.ClipToRectangle(clip.left, clip.top, clip.width, clip.height)) return false;
  if (end != nullptr) *end = segment.second;
  TCLineData::AppendLinePixels(segment.first, segment.second, out);
  return true;
}

}  // namespace vel
