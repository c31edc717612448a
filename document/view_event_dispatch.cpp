#include "document/view_event_dispatch.h"

#include <exception>

#include "document/active_schematic.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view.h"
#include "document/velmoranth_view_port.h"
#include "platform/ui_services.h"
#include "schematic/page_drawing.h"
#include "schematic/schematic_manager.h"

namespace vel {

namespace {

constexpr int32_t kProbing = 9;
constexpr int32_t kModes = 10;

using R = ViewRoutine;
constexpr ViewDispatchCell kRoute{R::kRouteMouseEvent};
constexpr ViewDispatchCell kNone{R::kNothing};
constexpr ViewDispatchCell kEdit{R::kEditObject};

constexpr ViewDispatchCell kWire{R::kBeginWire};

// Rows by mode 0 to 9; columns: mouse move, button down, button up, double
// click, Esc, wire command. Which page-manager handler a routed event or
// wire command reaches in the mode is the page router's table.
constexpr ViewDispatchCell kTable[kModes][6] = {
    /* 0 idle */ {kRoute, kRoute, kRoute, kEdit, {R::kEndSelection}, kWire},
    /* 1 selected */ {kRoute, kRoute, kRoute, kEdit, {R::kDeselectAllToIdle}, kWire},
    /* 2 moving */ {kRoute, kRoute, kRoute, kEdit, {R::kCancelToIdle}, kWire},
    /* 3 selecting */ {kRoute, kRoute, kRoute, kEdit, {R::kCancelToIdle}, kWire},
    /* 4 placing */ {kRoute, kRoute, kRoute, kEdit, {R::kEndPlacement}, kWire},
    /* 5 pasting */ {kRoute, kRoute, kRoute, kEdit, {R::kEndPaste}, kWire},
    /* 6 drawing a wire */
    {kRoute, kRoute, kNone, kRoute, {R::kDiscardWireThenCancel}, kNone},
    /* 7 waiting for a wire */ {kRoute, kRoute, kNone, kEdit, {R::kCancelToIdle}, kNone},
    /* 8 graph resize */
    {kRoute, kRoute, {R::kRouteMouseEvent, false, true}, kEdit, {R::kEndSelection}, kNone},
    /* 9 sticky probe */
    {{R::kRouteMouseEvent, true}, kRoute, kNone, kEdit, {R::kEndSelection, true}, kNone},
};

TCVelmoranthDoc::MouseEvent MouseEventOf(ViewEvent event) {
  switch (event) {
    case ViewEvent::kButtonDown: return TCVelmoranthDoc::MouseEvent::kDown;
    case ViewEvent::kButtonUp: return TCVelmoranthDoc::MouseEvent::kUp;
    case ViewEvent::kDoubleClick: return TCVelmoranthDoc::MouseEvent::kDoubleClick;
    case ViewEvent::kMouseMove:
    case ViewEvent::kEscape:
    case ViewEvent::kWireCommand: break;
  }
  return TCVelmoranthDoc::MouseEvent::kMove;
}

int32_t RunRoutine(TCVelmoranthDoc& doc, TCVelmoranthViewPort& view, ViewEvent event,
                   int32_t mode, uint32_t flags, Point point) {
  if (event == ViewEvent::kButtonDown) {
    doc.SetZoomCentre(&view, point.x, point.y);
    if (view.GetManager() == nullptr) return view.GetMode();
  }
  const ViewDispatchCell cell = ChooseViewRoutine(event, mode);
  int32_t next = mode;
  switch (cell.routine) {
    case R::kNothing: return mode;
    case R::kRouteMouseEvent:
      next = doc.RouteMouseEvent(&view, MouseEventOf(event), view.GetPageId(), flags, point.x,
                                 point.y);
      break;
    case R::kEditObject:
      doc.EditObjectAt(&view, point.x, point.y, flags);
      break;
    case R::kEndSelection:
    case R::kDeselectAllToIdle:
    case R::kCancelToIdle:
    case R::kDiscardWireThenCancel:
    case R::kEndPlacement:
    case R::kEndPaste:
      // The document runs the Esc routine this table names for the mode.
      next = doc.RouteCancel(&view);
      break;
    case R::kBeginWire:
      next = doc.RouteWireCommand(&view, view.GetPageId(), point.x, point.y);
      break;
  }
  view.SetMode(next);
  if (cell.keepsProbeMode && mode == kProbing) view.SetMode(kProbing);
  if (cell.arrowAfter) view.SetCursor(SchematicPageView::Cursor::kArrow);
  return view.GetMode();
}

}  // namespace

ViewDispatchCell ChooseViewRoutine(ViewEvent event, int32_t mode) {
  const bool known = mode >= 0 && mode < kModes;
  // The cancel command ends whatever an unknown mode was doing, as idle.
  if (event == ViewEvent::kEscape) return kTable[known ? mode : 0][int(event)];
  return known ? kTable[mode][int(event)] : kNone;
}

uint32_t ViewEventFlags(const MouseKeys& keys, ViewEvent event) {
  MouseAction action = MouseAction::kMove;
  if (event == ViewEvent::kButtonDown) action = MouseAction::kDown;
  if (event == ViewEvent::kButtonUp) action = MouseAction::kUp;
  if (event == ViewEvent::kDoubleClick) action = MouseAction::kDoubleClick;
  return ComposeMouseFlags(keys, action, GetPageDrawSettings().probeMode != 0);
}

bool TakeMovePoint(Point& lastPoint, Point point) {
  if (point == lastPoint) return false;
  lastPoint = point;
  SetLastSchematicMousePoint(point);
  return true;
}

int32_t DispatchViewEvent(TCVelmoranthViewPort& view, ViewEvent event, uint32_t flags, Point point) {
  const int32_t mode = view.GetMode();
  try {
    if (event == ViewEvent::kEscape) {
      Ui().SetStatusText(view_text::kIdle);
      view.SetCursor(SchematicPageView::Cursor::kArrow);
    } else if (event == ViewEvent::kWireCommand) {
      if (view.GetManager() != nullptr) Ui().SetStatusText(view_text::kWaitingForWire);
      view.SetCursor(SchematicPageView::Cursor::kWire);
    }
    TCVelmoranthDoc* doc = view.GetDocument();
    if (view.GetManager() == nullptr || doc == nullptr) return mode;
    return RunRoutine(*doc, view, event, mode, flags, point);
  } catch (const std::exception& fault) {
    LogSystemError(fault.what());
  } catch (...) {
    LogSystemError("unknown fault");
  }
  view.SetMode(mode);
  return mode;
}

}  // namespace vel

// Every view's Esc, whatever window it lives in, is this dispatch's.
void TCVelmoranthViewPort::OnEscape() { vel::DispatchViewEvent(*this, vel::ViewEvent::kEscape, 0, {}); }

// Here too, as the port's own: the window's view and the headless one
// both hand their surface on this way.
void TCVelmoranthViewPort::PassPageCanvas(TCSchematicManager* previous, TCSchematicManager* next,
                                          vel::SchematicPageCanvas* canvas) {
  if (previous != nullptr && previous != next && previous->GetPageCanvas() == canvas) {
    previous->SetPageCanvas(nullptr);
  }
  if (next != nullptr) next->SetPageCanvas(canvas);
}
