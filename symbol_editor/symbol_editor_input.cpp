/*
 * Turns mouse events and tool commands into document operations picked by the view's edit mode,
 * and stores the mode an operation answers back in the view, where it picks the next one. Mouse
 * events go through tables indexed by mode; cancel, line and placement use switches over the same
 * numbers. Mouse moves record the last point, which the line and placement tools later use as the
 * cursor position. An operation is started only for a view with a page and a document, and runs
 * inside GuardedRun.
 */
#include "symbol_editor/symbol_editor_input.h"

#include <cstring>

#include "document/velmoranth_view.h"
#include "platform/guarded.h"
#include "platform/ui_services.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/symbol_editor_view_port.h"

namespace vel {
namespace {

// Bounds both the tables and IsEditorMode; a further mode needs a cell in each table and a look at
// the switches of CancelOf, LineToolOf and PlaceOf, whose default is a null operation.
constexpr int32_t kModeCount = 8;
constexpr int32_t kPlacing = 4;
constexpr int32_t kDrawingLine = 6;
constexpr int32_t kWaitingForLine = 7;

using PointOperation = int32_t (TCSymbolEditorDoc::*)(TCSymbolEditorViewPort*, int32_t, uint32_t, int32_t,
                                                      int32_t);
using ViewOperation = int32_t (TCSymbolEditorDoc::*)(TCSymbolEditorViewPort*);
using ToolOperation = int32_t (TCSymbolEditorDoc::*)(TCSymbolEditorViewPort*, int32_t, int32_t, int32_t);
using PlaceOperation = int32_t (TCSymbolEditorDoc::*)(TCSymbolEditorViewPort*, int32_t, int32_t, int32_t,
                                                      int32_t, int32_t);

// Name and pointer come from one token through VEL_OP, so the routine SymbolEditorRoutineName
// reports is the one the dispatcher calls.
struct PointCell {
  const char* name;
  PointOperation operation;
};

#define VEL_OP(name) PointCell{#name, &TCSymbolEditorDoc::name}
// A null operation makes the dispatcher leave the mode alone. CellOf returns a reference to this
// cell, so it must outlive the call.
constexpr PointCell kNone{"", nullptr};

// The mouse tables, one row per event, one cell per mode 0 to 7.
const PointCell kButtonDown[kModeCount] = {
    VEL_OP(OnButtonDownIdle),  VEL_OP(OnButtonDownSelected), VEL_OP(OnButtonDownMoving),
    VEL_OP(OnButtonDownSelecting), VEL_OP(DropPlacedObject), VEL_OP(DropPaste),
    VEL_OP(EndWireSegment),    VEL_OP(BeginWireSegment)};
// Wires are handled on button down, so releases in modes 6 and 7 have no operation.
const PointCell kButtonUp[kModeCount] = {
    VEL_OP(OnButtonUpIdle), VEL_OP(OnButtonUpSelected), VEL_OP(EndMove), VEL_OP(EndSelectionRectangle),
    VEL_OP(OnButtonUpPlacing), VEL_OP(OnButtonUpPasting), kNone, kNone};
const PointCell kMouseMove[kModeCount] = {
    VEL_OP(OnMouseMoveIdle), VEL_OP(OnMouseMoveSelected), VEL_OP(OnMouseMoveMoving),
    VEL_OP(TrackSelectionRectangle), VEL_OP(TrackPlacement), VEL_OP(TrackPaste),
    VEL_OP(TrackWire), VEL_OP(HoverWhileWaitingForWire)};
#undef VEL_OP

// The mode indexes the arrays unchecked, so callers must ask IsEditorMode first. Double clicks
// have no table and are routed before this is reached.
const PointCell& CellOf(SymbolEditorEvent event, int32_t mode) {
  switch (event) {
    case SymbolEditorEvent::kButtonDown: return kButtonDown[mode];
    case SymbolEditorEvent::kButtonUp: return kButtonUp[mode];
    case SymbolEditorEvent::kMouseMove: return kMouseMove[mode];
    case SymbolEditorEvent::kDoubleClick: break;
  }
  return kNone;
}

bool IsEditorMode(int32_t mode) { return mode >= 0 && mode < kModeCount; }

struct CancelCell {
  ViewOperation first;
  ViewOperation then;
};

// Mode 6 takes two steps: the unfinished wire is discarded on the pages before they go idle.
CancelCell CancelOf(int32_t mode) {
  switch (mode) {
    case 0: return {&TCSymbolEditorDoc::RedrawAndDeselectAll, nullptr};
    case 1: return {&TCSymbolEditorDoc::DeselectAllToIdle, nullptr};
    case 2:
    case 3: return {&TCSymbolEditorDoc::CancelToIdle, nullptr};
    case 4: return {&TCSymbolEditorDoc::CancelPlacement, nullptr};
    case 5: return {&TCSymbolEditorDoc::CancelPaste, nullptr};
    case 6: return {&TCSymbolEditorDoc::DiscardWireInProgress, &TCSymbolEditorDoc::CancelToIdleAllViews};
    case 7: return {&TCSymbolEditorDoc::CancelToIdleAllViews, nullptr};
    default: return {nullptr, nullptr};
  }
}

// Modes 6 and 7 are already drawing or waiting for a line, so the tool has nothing to begin and
// null is returned.
ToolOperation LineToolOf(int32_t mode) {
  switch (mode) {
    case 0:
    case 2:
    case 3: return &TCSymbolEditorDoc::BeginWireMode;
    case 1: return &TCSymbolEditorDoc::BeginWireWhileSelected;
    case 4: return &TCSymbolEditorDoc::BeginWireWhilePlacing;
    case 5: return &TCSymbolEditorDoc::BeginWireWhilePasting;
    default: return nullptr;
  }
}

PlaceOperation PlaceOf(int32_t mode) {
  switch (mode) {
    case 0: return &TCSymbolEditorDoc::PlaceObjectWhenIdle;
    case 1: return &TCSymbolEditorDoc::PlaceObjectWhenSelected;
    case 2: return &TCSymbolEditorDoc::PlaceObjectWhenMoving;
    case 3: return &TCSymbolEditorDoc::PlaceObjectWhenSelecting;
    case 4: return &TCSymbolEditorDoc::PlaceObjectWhenPlacing;
    case 5: return &TCSymbolEditorDoc::PlaceObjectWhenPasting;
    default: return nullptr;
  }
}

TCSymbolEditorDoc* DocumentWithPage(TCSymbolEditorViewPort& view) {
  return view.GetManager() != nullptr ? view.GetDocument() : nullptr;
}

}  // namespace

const char* SymbolEditorRoutineName(SymbolEditorEvent event, int32_t mode) {
  if (event == SymbolEditorEvent::kDoubleClick) {
    return mode == kDrawingLine ? "EndWireByDoubleClick" : "EditObjectAt";
  }
  if (!IsEditorMode(mode)) return "RedrawAndDeselectAll";
  return CellOf(event, mode).name;
}

// False is answered only for a mouse move that did not change the point; a view without a page or
// document still answers true.
bool DispatchSymbolEditorEvent(TCSymbolEditorViewPort& view, SymbolEditorEvent event, uint32_t flags,
                               Point point) {
  TCVelmoranthViewData& data = view.ViewData();
  if (event == SymbolEditorEvent::kMouseMove) {
    if (point == data.m_lastPoint) return false;
    data.m_lastPoint = point;
  }
  TCSymbolEditorDoc* doc = DocumentWithPage(view);
  if (doc == nullptr) return true;
  const int32_t mode = view.GetEditMode();
  GuardedRun([&] {
    // Set before the handler and in every mode, so a later zoom centres on the clicked point:
    // client x 50 with scroll 100 at zoom 2 gives 75.
    if (event == SymbolEditorEvent::kButtonDown) doc->SetZoomCentreAt(&view, point.x, point.y);
    if (event == SymbolEditorEvent::kDoubleClick) {
      if (mode == kDrawingLine) {
        view.SetEditMode(doc->EndWireByDoubleClick(&view, data.m_pageId, flags, point.x, point.y));
      } else {
        doc->EditObjectAt(&view, point.x, point.y, flags);
      }
      return;
    }
    // A mode outside 0 to 7 would read past the tables; the view is reset instead.
    if (!IsEditorMode(mode)) {
      view.SetEditMode(doc->RedrawAndDeselectAll(&view));
      return;
    }
    const PointCell& cell = CellOf(event, mode);
    if (cell.operation == nullptr) return;
    view.SetEditMode((doc->*cell.operation)(&view, data.m_pageId, flags, point.x, point.y));
  });
  return true;
}

void SymbolEditorCancel(TCSymbolEditorViewPort& view) {
  // Status text and cursor are reset even when there is no page to cancel on.
  Ui().SetStatusText(view_text::kIdle);
  view.ChooseCursor(ViewCursor::kArrow);
  TCSymbolEditorDoc* doc = DocumentWithPage(view);
  if (doc == nullptr) return;
  const CancelCell cell = CancelOf(view.GetEditMode());
  if (cell.first == nullptr) return;
  GuardedRun([&] {
    view.SetEditMode((doc->*cell.first)(&view));
    if (cell.then != nullptr) view.SetEditMode((doc->*cell.then)(&view));
  });
}

void SymbolEditorLineTool(TCSymbolEditorViewPort& view) {
  if (view.GetManager() != nullptr) Ui().SetStatusText(view_text::kWaitingForWire);
  view.ChooseCursor(ViewCursor::kPencil);
  TCSymbolEditorDoc* doc = DocumentWithPage(view);
  if (doc == nullptr) return;
  const ToolOperation operation = LineToolOf(view.GetEditMode());
  if (operation == nullptr) return;
  const Point at = view.ViewData().m_lastPoint;
  GuardedRun([&] { view.SetEditMode((doc->*operation)(&view, view.ViewData().m_pageId, at.x, at.y)); });
}

void SymbolEditorBeginPlacement(TCSymbolEditorViewPort& view, int32_t kind, int32_t flag) {
  // Cancel comes first: it writes the idle status text, which the next line replaces, and it may
  // change the mode, which is read only afterwards.
  if (view.GetManager() != nullptr) SymbolEditorCancel(view);
  Ui().SetStatusText(kind != 0 ? view_text::kPlacingComponent : view_text::kGettingLibraryComponent);
  TCSymbolEditorDoc* doc = DocumentWithPage(view);
  if (doc == nullptr) return;
  const int32_t mode = view.GetEditMode();
  const Point at = view.ViewData().m_lastPoint;
  GuardedRun([&] {
    const PlaceOperation operation = PlaceOf(mode);
    if (operation == nullptr) {
      view.SetEditMode(doc->RedrawAndDeselectAll(&view));
      return;
    }
    view.SetEditMode((doc->*operation)(&view, view.ViewData().m_pageId, at.x, at.y, kind, flag));
  });
}

// Without a page the answer is empty. Over hover part 0 the mode decides, including mode 9, which
// has no cell in the mouse tables. Over another part the part decides, except that modes 6 and 7
// keep the pencil: mode 6 over part 2 picks the pointing hand, then returns the pencil.
std::optional<ViewCursor> ChooseSymbolEditorCursor(bool hasPage, int32_t hoverPart, bool hoverIsWire,
                                                   int32_t mode, ViewCursor current) {
  if (!hasPage) return std::nullopt;
  const bool drawing = mode == kDrawingLine || mode == kWaitingForLine;
  if (hoverPart == 0) {
    if (mode == 2) return ViewCursor::kGrabbingHand;
    if (mode == kPlacing || mode == 5) return ViewCursor::kPointingHand;
    if (drawing) return ViewCursor::kPencil;
    if (mode == 9) return ViewCursor::kProbe;
    return ViewCursor::kArrow;
  }
  ViewCursor chosen = ViewCursor::kArrow;
  switch (hoverPart) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6: chosen = ViewCursor::kPointingHand; break;
    case 4: chosen = hoverIsWire ? ViewCursor::kPointingHand : current; break;
    default: chosen = ViewCursor::kArrow; break;
  }
  return drawing ? ViewCursor::kPencil : chosen;
}

}  // namespace vel
