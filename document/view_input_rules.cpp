/*
 * Turns the state of an input event or a view into plain values: a mouse flag word, a pointer
 * shape with its resource number, and a scroll extent and position. Nothing here keeps state, so
 * results depend on the arguments alone. ChooseViewCursor settles the pointer by precedence and
 * leaves to OverNothing and OverPart what its earlier tests did not take.
 */
#include "document/view_input_rules.h"

#include <algorithm>

namespace vel {

// With the left button and Alt held, a press gives 0x61 and a move 0x21. With probeMode and no
// Alt, the press gives 0x21 but the move stays 0x01.
uint32_t ComposeMouseFlags(const MouseKeys& keys, MouseAction action, bool probeMode) {
  uint32_t flags = 0;
  if (keys.left) flags |= mouse_flag::kLeft;
  if (keys.right) flags |= mouse_flag::kRight;
  if (keys.shift) flags |= mouse_flag::kShift;
  if (keys.ctrl) flags |= mouse_flag::kCtrl;
  if (keys.middle) flags |= mouse_flag::kMiddle;
  if (keys.alt) flags |= mouse_flag::kProbe;
  if (action == MouseAction::kDown) {
    if (keys.alt) flags |= mouse_flag::kAltPress;
    if (probeMode) flags |= mouse_flag::kProbe;
  }
  return flags;
}

int32_t CursorResourceId(ViewCursor cursor) {
  switch (cursor) {
    case ViewCursor::kPencil: return 172;
    case ViewCursor::kPointingHand: return 213;
    case ViewCursor::kProbe: return 241;
    case ViewCursor::kGrabbingHand: return 242;
    case ViewCursor::kProbeCross: return 243;
    case ViewCursor::kCrossedArrows: return 305;
    case ViewCursor::kArrow:
    case ViewCursor::kSizeDiagonal: return 0;
  }
  return 0;
}

namespace {

constexpr int32_t kMoving = 2;
constexpr int32_t kPlacing = 4;
constexpr int32_t kPasting = 5;
constexpr int32_t kDrawingWire = 6;
constexpr int32_t kWaitingForWire = 7;
constexpr int32_t kProbing = 9;

ViewCursor OverNothing(int32_t mode) {
  switch (mode) {
    case kMoving: return ViewCursor::kGrabbingHand;
    case kPlacing:
    case kPasting: return ViewCursor::kPointingHand;
    case kDrawingWire:
    case kWaitingForWire: return ViewCursor::kPencil;
    case kProbing: return ViewCursor::kProbe;
    default: return ViewCursor::kArrow;
  }
}

ViewCursor OverPart(const CursorSituation& s) {
  switch (s.hoverPart) {
    case 1:  // component
    case 2:  // wire
    case 3:  // label
    case 5:  // pin label
    case 6:  // text
    case 8:  // graph trace
      return ViewCursor::kPointingHand;
    case 4:  // a pin, or a graph's resize corner
      if (s.shift) return ViewCursor::kProbeCross;
      return s.hoverIsGraph ? ViewCursor::kSizeDiagonal : ViewCursor::kPencil;
    case 9: return ViewCursor::kProbe;
    default: return ViewCursor::kArrow;
  }
}

}  // namespace

std::optional<ViewCursor> ChooseViewCursor(const CursorSituation& s) {
  if (!s.hasManager) return std::nullopt;
  if (s.libraryDrag) return ViewCursor::kCrossedArrows;
  // Only Alt and Shift count, Alt first.
  const bool alt = s.alt;
  const bool shift = !alt && s.shift;
  if (s.mode == kProbing || alt || s.probeMode) return ViewCursor::kProbe;
  // Tested before the wire modes, so Shift over nothing or over a wire shows the cross even while
  // a wire is being drawn.
  if ((s.hoverPart == 0 || s.hoverPart == 2) && shift) return ViewCursor::kProbeCross;
  if (s.hoverPart == 0) return OverNothing(s.mode);
  CursorSituation keyed = s;
  keyed.shift = shift;
  const ViewCursor chosen = OverPart(keyed);
  // Over a part the wire modes override OverPart, so Shift over a pin shows the pencil here and
  // not the cross.
  if (s.mode == kDrawingWire || s.mode == kWaitingForWire) return ViewCursor::kPencil;
  return chosen;
}

Size ZoomedScrollExtent(Size total, float zoom) {
  const auto scaled = [&](int32_t size) {
    const double value = double(float(size) * zoom);
    // Written as a negated test so that a NaN product also gives 0.
    if (!(value > 0.0)) return 0;
    // The cap is applied before the conversion, since a double too large for int32_t has no
    // defined result: 30000 at zoom 2 gives 32767.
    return int32_t(std::min(value, double(kLargestScrollExtent)));
  };
  return {scaled(total.cx), scaled(total.cy)};
}

// The two orders differ at the far end. With an extent of 1000 and a step of 30, position 1020
// gives x = 990 (1000 rounded down) but y = 1000 (1020 clamped), which is off the step.
Point ClampScrollPosition(Point position, Size total, Size line, float zoom) {
  const Size extent = ZoomedScrollExtent(total, zoom);
  // A step of at least 1 keeps the divisions below from dividing by zero.
  const int32_t lineX = std::max(line.cx, 1);
  const int32_t lineY = std::max(line.cy, 1);
  int32_t x = position.x;
  if (x < 0) x = 0;
  if (x >= extent.cx - 1) x = extent.cx;
  x = (x / lineX) * lineX;
  int32_t y = (position.y / lineY) * lineY;
  if (y < 0) y = 0;
  if (y >= extent.cy - 1) y = extent.cy;
  return {x, y};
}

}  // namespace vel
