// Line objects: wires and other straight lines made of parallel one-pixel
// lines, drawn interactively by a start, a stretched end and an end, and
// summarised for the page's connectivity code.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "schematic/records/graphic_bitmap_vector_object.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/tracked_rect.h"
#include "schematic/records/point_helpers.h"

namespace {

uint16_t ToImageSide(int64_t value) { return uint16_t(std::clamp<int64_t>(value, 0, 0xFFFF)); }

// A count given as 16 bits, held to what a line object draws.
int16_t UsableCount(int32_t lines) {
  return std::min<int16_t>(int16_t(lines), TCGraphicBitMapVectorObject::kMaxLineCount);
}

vel::Point Stepped(vel::Point p, int64_t dx, int64_t dy) {
  return vel::Point(vel::SaturateToInt32(p.x + dx), vel::SaturateToInt32(p.y + dy));
}

// The slanted line's quadrant, screen y growing downward.
int32_t Quadrant(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const bool right = x2 > x1;
  if (y2 < y1) return right ? 1 : 2;
  return right ? 4 : 3;
}

}  // namespace

bool TCGraphicBitMapVectorObject::CreateLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                             int32_t lines, vel::Color normal,
                                             vel::Color selectedColour, vel::Color highlight,
                                             int32_t grab) {
  vel::NoteDrawnGeometryChanged();  // what it paints, or where, changes
  vel::Point from(x1, y1);
  vel::Point to(x2, y2);
  screenPosition = lineStart = from;
  lineEnd = to;
  normalColor = normal;
  selectedColor = selectedColour;
  highlightColor = highlight;
  lineCount = UsableCount(lines);
  grabDistance = grab;
  imageKind = kVectorDrawing;
  lineDirection = kBuilding;
  // The lines are made again in place, on the point buffers they had: a
  // rubber band stretched at every mouse move then allocates nothing.
  vectorLines.resize(size_t(std::max<int32_t>(lineCount, 0)));

  height = ToImageSide(std::llabs(int64_t(y2) - y1));
  width = ToImageSide(std::llabs(int64_t(x2) - x1));
  lineDirection = 1;
  vel::Point step;
  const uint16_t thickness = ToImageSide(lineCount);
  if (y1 == y2) {
    if (x2 < x1) std::swap(from, to);  // runs left to right
    screenPosition = lineStart = from;
    lineEnd = to;
    height = thickness;
    lineDirection = kHorizontal;
    LineRectAt(screenPosition.x, screenPosition.y);
    rotation = 1;
    step = vel::Point(0, 1);
  } else if (x1 == x2) {
    if (y2 < y1) std::swap(from, to);  // runs downward
    screenPosition = lineStart = from;
    lineEnd = to;
    width = thickness;
    lineDirection = kVertical;
    LineRectAt(screenPosition.x, screenPosition.y);
    rotation = 2;
    step = vel::Point(1, 0);
  } else {
    lineDirection = Quadrant(x1, y1, x2, y2);
  }
  for (int32_t i = 0; i < lineCount; ++i) {
    SetLineAt(from.x, from.y, to.x, to.y, i);
    from = Stepped(from, step.x, step.y);
    to = Stepped(to, step.x, step.y);
  }
  halfSize = vel::Size(width >> 1, height >> 1);
  imageReady = 1;
  straightLines = 1;
  return true;
}

bool TCGraphicBitMapVectorObject::SetLineAt(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                            int32_t index) {
  const int16_t at = int16_t(index);
  if (at < 0) return false;
  if (vectorLines.size() <= size_t(at)) vectorLines.resize(size_t(at) + 1);
  TCLineData& line = vectorLines[size_t(at)];
  std::vector<TCDrawLineData> buffer = std::move(line.points);
  buffer.clear();
  line = TCLineData::Line({x1, y1}, {x2, y2});
  line.points = std::move(buffer);
  line.Rasterise();
  return true;
}

TCWireInfo& TCGraphicBitMapVectorObject::GetWireInfo() {
  TCWireInfo& info = wireInfo_.Make();
  ReadWireGeometry(info);
  return info;
}

TCWireInfo TCGraphicBitMapVectorObject::WireInfoOf() const {
  TCWireInfo info;
  ReadWireGeometry(info);
  return info;
}

namespace {

// WireRect's reach past the ends (inward across the line when negative).
int32_t WireRectReach(int32_t grab, float zoom) { return vel::ScaleCoordinate(grab, zoom) / 2; }

}  // namespace

int32_t TCGraphicBitMapVectorObject::LargestWireRectReach(float largestZoom) {
  // The grab distance is one of two settings; truncation is symmetric
  // about zero and grows with each factor's size, so the largest sizes
  // give the largest reach either way.
  const vel::GraphicDrawSettings& draw = vel::GetGraphicSettings().draw;
  const int64_t wire = std::abs(int64_t(draw.wireGrabDistance));
  const int64_t symbol = 2 * std::abs(int64_t(draw.symbolEditorGrabDistance));
  const int32_t grab = vel::SaturateToInt32(std::max(wire, symbol));
  return WireRectReach(grab, std::fabs(largestZoom));
}

vel::Rect TCGraphicBitMapVectorObject::WireRect() const {
  // Straight wires reach a little past their ends and keep off their sides,
  // so that a pin at an end meets them and a wire passing by does not.
  const int32_t t = WireRectReach(GrabDistance(), zoom);
  vel::Rect r = screenRect;
  auto widen = [t](int32_t& low, int32_t& high, int32_t by) {
    low = vel::SaturateToInt32(int64_t(low) - by);
    high = vel::SaturateToInt32(int64_t(high) + by);
  };
  if (lineDirection == kHorizontal) {
    widen(r.left, r.right, t);
    widen(r.top, r.bottom, -t);
  } else if (lineDirection == kVertical) {
    widen(r.top, r.bottom, t);
    widen(r.left, r.right, -t);
  }
  return r;
}

// ---- drawing a line interactively ------------------------------------------

bool TCGraphicBitMapVectorObject::BeginLine(vel::DrawContext*, int32_t x, int32_t y,
                                            vel::Color normal, vel::Color selectedColour,
                                            vel::Color highlight, int32_t lines, int32_t grab) {
  screenPosition = vel::Point(x, y);
  normalColor = normal;
  selectedColor = selectedColour;
  highlightColor = highlight;
  lineCount = UsableCount(lines);
  grabDistance = grab;
  if (lineCount <= 0) return false;
  lineStart = lineEnd = screenPosition;
  vectorLines.assign(size_t(lineCount), TCLineData());
  for (int32_t i = 0; i < lineCount; ++i) {
    const vel::Point at = Stepped(screenPosition, i, i);
    vectorLines[size_t(i)] = TCLineData::Line(at, at);
  }
  imageKind = kVectorDrawing;
  straightLines = 1;
  Select();
  return true;
}

bool TCGraphicBitMapVectorObject::DragLineEnd(vel::DrawContext* context, int32_t x, int32_t y) {
  if (vectorLines.empty()) return false;
  const vel::Rect left = PaintedRect();
  lineEnd = vel::Point(x, y);
  for (size_t i = 0; i < vectorLines.size(); ++i) {
    vectorLines[i].second = Stepped(lineEnd, int64_t(i), int64_t(i));
    vectorLines[i].Rasterise();
  }
  if (context == nullptr) return true;
  RepaintArea(*context, left, nullptr);
  for (const TCLineData& line : vectorLines) {
    for (const TCDrawLineData& point : line.points) context->SetPixel(point.x, point.y, currentColor);
  }
  return true;
}

bool TCGraphicBitMapVectorObject::EndLine(vel::DrawContext* context, int32_t x, int32_t y,
                                          bool orthogonal) {
  if (orthogonal) {
    // Held to the nearer axis through the start.
    if (std::llabs(int64_t(x) - screenPosition.x) < std::llabs(int64_t(y) - screenPosition.y)) {
      x = screenPosition.x;
    } else {
      y = screenPosition.y;
    }
  }
  if (vectorLines.empty() || vectorLines.front().points.empty()) return false;
  const vel::Rect left = PaintedRect();
  CreateLine(screenPosition.x, screenPosition.y, x, y, lineCount, normalColor, selectedColor,
             highlightColor, grabDistance);
  if (context != nullptr) {
    RepaintArea(*context, left, nullptr);
    MoveTo(context, screenPosition.x, screenPosition.y, zoom, true);
  }
  return true;
}

bool TCGraphicBitMapVectorObject::StretchAndEndLine(vel::DrawContext* context, int32_t x, int32_t y,
                                                    bool orthogonal) {
  const bool painted = context != nullptr;
  const bool arc = !vectorLines.empty() && vectorLines.front().IsArc();
  const int64_t steps =
      vectorLines.empty()
          ? 0
          : std::max(std::llabs(int64_t(x) - vectorLines.front().first.x),
                     std::llabs(int64_t(y) - vectorLines.front().first.y));
  if (painted || arc || steps > TCLineData::kMaxLineSteps) {
    DragLineEnd(nullptr, x, y);
    return EndLine(context, x, y, orthogonal);
  }
  // Nothing is painted, so the stretched line would serve only to show
  // that it has points, which its length tells: rasterised, it would at
  // once be made again.
  if (vectorLines.empty()) return false;
  if (orthogonal) {
    if (std::llabs(int64_t(x) - screenPosition.x) < std::llabs(int64_t(y) - screenPosition.y)) {
      x = screenPosition.x;
    } else {
      y = screenPosition.y;
    }
  }
  return CreateLine(screenPosition.x, screenPosition.y, x, y, lineCount, normalColor, selectedColor,
                    highlightColor, grabDistance);
}
