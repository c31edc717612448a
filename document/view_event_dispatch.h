#pragma once
// Which document routine serves a view's mouse event or Esc in each
// editing mode, and the running of it. The window's view and the headless
// view both hand their events here, so the two cannot drift apart: every
// mode rule of the view's input (modes with no button-up routine, a double
// click that edits instead of ending a wire, probe mode kept after moves
// and Esc, modes outside 0 to 9) lives in this file and nowhere else.

#include <cstdint>

#include "document/view_input_rules.h"
#include "platform/geometry.h"

class TCVelmoranthViewPort;

namespace vel {

// The mouse events, the cancel command (Esc) and the wire command (W).
enum class ViewEvent { kMouseMove, kButtonDown, kButtonUp, kDoubleClick, kEscape, kWireCommand };

// The document routine of one event in one mode.
enum class ViewRoutine {
  kNothing,                // no routine runs; the mode stays
  kRouteMouseEvent,        // the page fan-out of the mode's page-manager handler
  kEditObject,             // the object under the pointer edited; the mode stays
  kEndSelection,           // Esc: connectors numbered, the page deselected
  kDeselectAllToIdle,      // Esc while selected
  kCancelToIdle,           // Esc while moving, selecting or waiting for a wire
  kDiscardWireThenCancel,  // Esc while drawing a wire
  kEndPlacement,           // Esc while placing
  kEndPaste,               // Esc while pasting
  kBeginWire,              // the wire command's handler of the mode
};

struct ViewDispatchCell {
  ViewRoutine routine = ViewRoutine::kNothing;
  // Probe mode (9) is set again after the routine.
  bool keepsProbeMode = false;
  // The arrow pointer afterwards (a graph resize ended).
  bool arrowAfter = false;
};

// The dispatch table: the routine for `event` in `mode`. A mode outside 0
// to 9 dispatches no mouse event; Esc treats it like mode 0.
ViewDispatchCell ChooseViewRoutine(ViewEvent event, int32_t mode);

// The mouse flags of `event` with these keys held (Alt and the program's
// Probe Mode option add the probe bits).
uint32_t ViewEventFlags(const MouseKeys& keys, ViewEvent event);

// A mouse move at `point`: false when it repeats `lastPoint` (dropped
// before anything else); otherwise `lastPoint` and the program-wide last
// mouse point become `point`.
bool TakeMovePoint(Point& lastPoint, Point point);

// `event` at client `point` of `view` with `flags`: the routine that the
// table names for the view's mode runs on its document, and the view
// takes the mode it answers. Esc first sets the "Idle" prompt and the
// arrow pointer; the wire command the "Waiting to draw a wire" prompt
// (with a page manager) and the pencil; a button down first keeps the
// pressed point as the zoom centre. Nothing runs for a view without a page manager or document. No
// fault leaves: it is logged under "System error" and the view keeps its
// mode. Answers the view's mode afterwards.
int32_t DispatchViewEvent(TCVelmoranthViewPort& view, ViewEvent event, uint32_t flags, Point point);

}  // namespace vel
