#pragma once
// The schematic view's small rules, apart from any window: the mouse flags
// handed with each event, the pointer shape over the page, and the scroll
// geometry of a zoomed page.

#include <cstdint>
#include <optional>

#include "platform/geometry.h"

namespace vel {

// ---- mouse flags ------------------------------------------------------------------
namespace mouse_flag {
inline constexpr uint32_t kLeft = 0x01;
inline constexpr uint32_t kRight = 0x02;
inline constexpr uint32_t kShift = 0x04;
inline constexpr uint32_t kCtrl = 0x08;
inline constexpr uint32_t kMiddle = 0x10;
// The view's own bits: a probe request, and Alt held at a press.
inline constexpr uint32_t kProbe = 0x20;
inline constexpr uint32_t kAltPress = 0x40;
}  // namespace mouse_flag

// Buttons and keys held at an event.
struct MouseKeys {
  bool left = false;
  bool right = false;
  bool middle = false;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  // The side buttons have no bit of their own here: the two bits a system
  // would give them are the probe bits, and a side button must not probe.
  bool side1 = false;
  bool side2 = false;
};

enum class MouseAction { kMove, kDown, kUp, kDoubleClick };

// The flags a page manager receives: Alt asks for a probe on every event
// (and marks a press with 0x40 too); the Probe Mode option makes every
// press a probe.
uint32_t ComposeMouseFlags(const MouseKeys& keys, MouseAction action, bool probeMode);

// ---- pointer shapes ------------------------------------------------------------------
enum class ViewCursor {
  kArrow,          // the system's
  kSizeDiagonal,   // the system's north-west to south-east arrow
  kPencil,         // 172: wires, pins
  kPointingHand,   // 213: objects, placing, pasting
  kProbe,          // 241: probing
  kGrabbingHand,   // 242: moving
  kProbeCross,     // 243: Shift over a pin, wire or nothing
  kCrossedArrows,  // 305: a drag from a library tree
};

// The cursor resource number of the program's own shapes; 0 for the
// system's.
int32_t CursorResourceId(ViewCursor cursor);

struct CursorSituation {
  bool hasManager = false;
  bool libraryDrag = false;
  bool alt = false;
  bool shift = false;
  bool probeMode = false;
  int32_t mode = 0;
  // The page manager's hovered part (0: nothing), and whether the hovered
  // object is a graph.
  int32_t hoverPart = 0;
  bool hoverIsGraph = false;
};

// The shape for the pointer over the page; nothing (keep the shape) for a
// view without a page manager.
std::optional<ViewCursor> ChooseViewCursor(const CursorSituation& situation);

// ---- scrolling -------------------------------------------------------------------------
inline constexpr int32_t kLargestScrollExtent = 32767;

// The scroll extent of an unzoomed extent at `zoom`: truncated, at most
// 32767 each way.
Size ZoomedScrollExtent(Size total, float zoom);

// Where a scroll to `position` lands: x is clamped to the zoomed extent
// and then rounded down to the line step; y is rounded first and clamped
// after. A position at or beyond one pixel short of the extent goes to
// the extent itself. The extent is that of the zoomed page, so the far
// part of a zoomed page stays reachable; at zoom 1 it is the page's own.
Point ClampScrollPosition(Point position, Size total, Size line, float zoom);

}  // namespace vel
