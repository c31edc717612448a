// The document's editing operations for its views: each converts the
// view's client point into page units, runs the page handler of the mode
// on the calling view's page (or on the page of every view for lines) and
// answers the mode that comes next. A symbol page has no designators of
// its own; the parent schematic renumbers its own clipboard before a
// paste, as a schematic paste would.

#include <algorithm>
#include <cstdint>

#include "document/velmoranth_doc.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_manager.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/symbol_editor_view_port.h"

namespace {

// OnMouseMoveSelected and the two drop routers test this bit of flags, so moving the mouse over a
// selection with the button up leaves the modified flag alone.
constexpr uint32_t kLeftButton = 0x01;
constexpr int32_t kPasting = 5;
constexpr int32_t kSelected = 1;

}  // namespace

// The pointer is compared with the entries of views_ and not dereferenced, so it can be asked
// about null or about a view that has left the list.
bool TCSymbolEditorDoc::IsOwnView(const TCSymbolEditorViewPort* view) const {
  return view != nullptr && std::find(views_.begin(), views_.end(), view) != views_.end();
}

// The first change sets the flag through SetModifiedFlag; later ones find it set and refresh only
// the title of the given view. Null is accepted, and on a document already modified nothing then
// happens.
void TCSymbolEditorDoc::MarkModified(TCSymbolEditorViewPort* view) {
  if (!modified_) {
    SetModifiedFlag(true);
  } else if (view != nullptr) {
    UpdateFrameTitle(view);
  }
}

// A view that is not the document's own, or has no page, answers 0, the idle mode. The answer is
// only returned: the caller stores it in the view, unlike RouteOnAllPages, which stores it itself.
int32_t TCSymbolEditorDoc::RouteOnOwnPage(TCSymbolEditorViewPort* view, PageHandler handler, uint32_t flags,
                                          int32_t x, int32_t y) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return 0;
  TCSchematicManager& page = *view->GetManager();
  // With the same page on both sides the origins cancel and only the rounding remains: at zoom 2 a
  // client x of 101 gives 50 after truncation, then 100.
  const vel::Point at = ClientToPage(page, {x, y});
  return (page.*handler)(flags, at.x, at.y);
}

// The point belongs to the calling view, so it is carried over to each target page with that
// page's zoom and origin. Client x 100 on a page at zoom 2 with origin 20, taken to a page at zoom
// 1 with origin 6, gives 50 - 10 + 6 = 46.
int32_t TCSymbolEditorDoc::RouteOnAllPages(TCSymbolEditorViewPort* view, int32_t pageNumber,
                                           PageHandler handler, uint32_t flags, int32_t x, int32_t y) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return 0;
  const TCSchematicManager& from = *view->GetManager();
  // This starting value stands when no page has the number; otherwise each matching page
  // overwrites it and the last one in the list decides.
  int32_t result = view->GetEditMode();
  // A copy of the list: a handler may repaint, never add or remove views,
  // but the loop must not depend on it.
  const std::vector<TCSymbolEditorViewPort*> views = views_;
  for (TCSymbolEditorViewPort* target : views) {
    TCSchematicManager* page = target->GetManager();
    if (page == nullptr || page->GetPageNumber() != pageNumber) continue;
    const vel::Point at = ClientToOtherPage(from, *page, {x, y});
    result = (page->*handler)(flags, at.x, at.y);
  }
  // The mode is shared only after the handlers have run, and views with another page number get it
  // too, so that all windows with a page stay in the same mode.
  for (TCSymbolEditorViewPort* target : views) {
    if (target->GetManager() != nullptr) target->SetEditMode(result);
  }
  return result;
}

// Unlike RouteOnAllPages this asks for no page number and lets the calling view have no page; the
// other views are still reached. The last page in the list decides the mode.
int32_t TCSymbolEditorDoc::RunOnAllPages(TCSymbolEditorViewPort* view, ToolHandler handler) {
  if (!IsOwnView(view)) return 0;
  int32_t result = view->GetEditMode();
  const std::vector<TCSymbolEditorViewPort*> views = views_;
  for (TCSymbolEditorViewPort* target : views) {
    if (TCSchematicManager* page = target->GetManager()) result = (page->*handler)();
  }
  for (TCSymbolEditorViewPort* target : views) {
    if (target->GetManager() != nullptr) target->SetEditMode(result);
  }
  return result;
}

// Here the calling view's own answer becomes the mode of all views, wherever it stands in the
// list. If onlyPageNumber leaves it out, because its page has another number, its present mode is
// kept and shared.
int32_t TCSymbolEditorDoc::LineTool(TCSymbolEditorViewPort* view, int32_t pageNumber, ToolHandler handler,
                                    bool onlyPageNumber) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return 0;
  int32_t result = view->GetEditMode();
  TCSymbolEditorViewPort* last = view;
  const std::vector<TCSymbolEditorViewPort*> views = views_;
  for (TCSymbolEditorViewPort* target : views) {
    TCSchematicManager* page = target->GetManager();
    if (page == nullptr) continue;
    if (onlyPageNumber && page->GetPageNumber() != pageNumber) continue;
    const int32_t answer = (page->*handler)();
    if (target == view) result = answer;
    last = target;
  }
  for (TCSymbolEditorViewPort* target : views) {
    if (target->GetManager() != nullptr) target->SetEditMode(result);
  }
  MarkModified(last);
  return result;
}

int32_t TCSymbolEditorDoc::Place(TCSymbolEditorViewPort* view, PlaceHandler handler, int32_t x, int32_t y,
                                 int32_t kind, int32_t flag) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return 0;
  TCSchematicManager& page = *view->GetManager();
  const vel::Point at = ClientToPage(page, {x, y});
  return (page.*handler)(at.x, at.y, kind, flag, nullptr);
}

int32_t TCSymbolEditorDoc::CancelOnOwnPage(TCSymbolEditorViewPort* view, ToolHandler handler,
                                           bool redrawFirst) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return 0;
  TCSchematicManager& page = *view->GetManager();
  if (redrawFirst) page.Redraw();
  return (page.*handler)();
}

// ---- point routers ------------------------------------------------------------------------

#define VEL_SYMBOL_POINT_ROUTER(name)                                                                 \
  int32_t TCSymbolEditorDoc::name(TCSymbolEditorViewPort* view, int32_t /*page*/, uint32_t flags,     \
                                  int32_t x, int32_t y) {                                             \
    return RouteOnOwnPage(view, &TCSchematicManager::name, flags, x, y);                              \
  }

// Each name must exist both here and in TCSchematicManager with the PageHandler signature, as the
// macro builds the document method and the pointer to the page method from the one name. The page
// number is dropped because the calling view already fixes the page.
VEL_SYMBOL_POINT_ROUTER(OnButtonDownIdle)
VEL_SYMBOL_POINT_ROUTER(OnButtonDownSelected)
VEL_SYMBOL_POINT_ROUTER(OnButtonDownMoving)
VEL_SYMBOL_POINT_ROUTER(OnButtonDownSelecting)
VEL_SYMBOL_POINT_ROUTER(OnButtonUpIdle)
VEL_SYMBOL_POINT_ROUTER(OnButtonUpSelected)
VEL_SYMBOL_POINT_ROUTER(EndMove)
VEL_SYMBOL_POINT_ROUTER(EndSelectionRectangle)
VEL_SYMBOL_POINT_ROUTER(OnButtonUpPlacing)
VEL_SYMBOL_POINT_ROUTER(OnButtonUpPasting)
VEL_SYMBOL_POINT_ROUTER(OnMouseMoveIdle)
VEL_SYMBOL_POINT_ROUTER(OnMouseMoveMoving)
VEL_SYMBOL_POINT_ROUTER(TrackSelectionRectangle)
VEL_SYMBOL_POINT_ROUTER(TrackPlacement)
VEL_SYMBOL_POINT_ROUTER(TrackPaste)
#undef VEL_SYMBOL_POINT_ROUTER

int32_t TCSymbolEditorDoc::OnMouseMoveSelected(TCSymbolEditorViewPort* view, int32_t /*page*/, uint32_t flags,
                                               int32_t x, int32_t y) {
  // The test is repeated here although RouteOnOwnPage makes it too: its 0 could also be a true
  // answer, and without the test a foreign view would still mark the document modified.
  if (!IsOwnView(view) || view->GetManager() == nullptr) return 0;
  const int32_t result = RouteOnOwnPage(view, &TCSchematicManager::OnMouseMoveSelected, flags, x, y);
  if ((flags & kLeftButton) != 0) MarkModified(view);
  return result;
}

int32_t TCSymbolEditorDoc::DropPlacedObject(TCSymbolEditorViewPort* view, int32_t /*page*/, uint32_t flags,
                                            int32_t x, int32_t y) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return 0;
  const int32_t result = RouteOnOwnPage(view, &TCSchematicManager::DropPlacedObject, flags, x, y);
  // The page is asked after the drop: the document counts as changed only if a current object is
  // there and the left button is down.
  if (view->GetManager()->GetCurrentObject() != nullptr && (flags & kLeftButton) != 0) MarkModified(view);
  return result;
}

int32_t TCSymbolEditorDoc::DropPaste(TCSymbolEditorViewPort* view, int32_t /*page*/, uint32_t flags, int32_t x,
                                     int32_t y) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return 0;
  if (TCVelmoranthDoc* parent = GetParentSchematic()) parent->RenumberClipboardDesignators();
  TCSchematicManager& page = *view->GetManager();
  const int32_t result = RouteOnOwnPage(view, &TCSchematicManager::DropPaste, flags, x, y);
  // The next copy hangs at the cursor while the page still pastes, at the
  // page point the drop used, so that it lies where the dropped one did.
  if (result == kPasting) {
    const vel::Point at = ClientToPage(page, {x, y});
    PasteOnto(page, at.x, at.y);
  }
  if ((flags & kLeftButton) != 0) MarkModified(view);
  return result;
}

// ---- line routers -------------------------------------------------------------------------

#define VEL_SYMBOL_LINE_ROUTER(name)                                                                  \
  int32_t TCSymbolEditorDoc::name(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags,         \
                                  int32_t x, int32_t y) {                                             \
    return RouteOnAllPages(view, page, &TCSchematicManager::name, flags, x, y);                       \
  }

// These pass the page number on, so one click or move is played on the page of each view with that
// number.
VEL_SYMBOL_LINE_ROUTER(EndWireSegment)
VEL_SYMBOL_LINE_ROUTER(BeginWireSegment)
VEL_SYMBOL_LINE_ROUTER(EndWireByDoubleClick)
VEL_SYMBOL_LINE_ROUTER(TrackWire)
VEL_SYMBOL_LINE_ROUTER(HoverWhileWaitingForWire)
#undef VEL_SYMBOL_LINE_ROUTER

int32_t TCSymbolEditorDoc::DiscardWireInProgress(TCSymbolEditorViewPort* view) {
  return RunOnAllPages(view, &TCSchematicManager::DiscardWireInProgress);
}

int32_t TCSymbolEditorDoc::CancelToIdleAllViews(TCSymbolEditorViewPort* view) {
  return RunOnAllPages(view, &TCSchematicManager::CancelToIdle);
}

// ---- the Line tool ----------------------------------------------------------------------------

int32_t TCSymbolEditorDoc::BeginWireMode(TCSymbolEditorViewPort* view, int32_t page, int32_t, int32_t) {
  // The mode is read before LineTool has checked the view, hence the null test. From idle, only
  // pages with the given number start the tool; from modes 2 and 3, which the input code also
  // sends here, the page of every view does.
  const bool idle = view != nullptr && view->GetEditMode() == 0;
  return LineTool(view, page, &TCSchematicManager::BeginWireMode, idle);
}

int32_t TCSymbolEditorDoc::BeginWireWhileSelected(TCSymbolEditorViewPort* view, int32_t page, int32_t, int32_t) {
  return LineTool(view, page, &TCSchematicManager::BeginWireWhileSelected, false);
}

int32_t TCSymbolEditorDoc::BeginWireWhilePlacing(TCSymbolEditorViewPort* view, int32_t page, int32_t, int32_t) {
  return LineTool(view, page, &TCSchematicManager::BeginWireWhilePlacing, false);
}

int32_t TCSymbolEditorDoc::BeginWireWhilePasting(TCSymbolEditorViewPort* view, int32_t page, int32_t, int32_t) {
  // True limits the handler to pages with the given number, but LineTool still gives the resulting
  // mode to all views with a page.
  return LineTool(view, page, &TCSchematicManager::BeginWireWhilePasting, true);
}

// ---- placement ----------------------------------------------------------------------------------

#define VEL_SYMBOL_PLACE_ROUTER(name)                                                                 \
  int32_t TCSymbolEditorDoc::name(TCSymbolEditorViewPort* view, int32_t /*page*/, int32_t x, int32_t y, \
                                  int32_t kind, int32_t flag) {                                       \
    return Place(view, &TCSchematicManager::name, x, y, kind, flag);                                  \
  }

// The suffix names the edit mode the input code picks it for, from 0 for idle to 5 for pasting.
// The page number is unused, as Place works on the calling view's page.
VEL_SYMBOL_PLACE_ROUTER(PlaceObjectWhenIdle)
VEL_SYMBOL_PLACE_ROUTER(PlaceObjectWhenSelected)
VEL_SYMBOL_PLACE_ROUTER(PlaceObjectWhenMoving)
VEL_SYMBOL_PLACE_ROUTER(PlaceObjectWhenSelecting)
VEL_SYMBOL_PLACE_ROUTER(PlaceObjectWhenPlacing)
VEL_SYMBOL_PLACE_ROUTER(PlaceObjectWhenPasting)
#undef VEL_SYMBOL_PLACE_ROUTER

// ---- cancel ------------------------------------------------------------------------------------

int32_t TCSymbolEditorDoc::RedrawAndDeselectAll(TCSymbolEditorViewPort* view) {
  // The input code also falls back on this when a view holds a mode its tables do not cover.
  return CancelOnOwnPage(view, &TCSchematicManager::DeselectAllToIdle, true);
}

int32_t TCSymbolEditorDoc::DeselectAllToIdle(TCSymbolEditorViewPort* view) {
  return CancelOnOwnPage(view, &TCSchematicManager::DeselectAllToIdle, false);
}

int32_t TCSymbolEditorDoc::CancelToIdle(TCSymbolEditorViewPort* view) {
  return CancelOnOwnPage(view, &TCSchematicManager::CancelToIdle, false);
}

int32_t TCSymbolEditorDoc::CancelPlacement(TCSymbolEditorViewPort* view) {
  return CancelOnOwnPage(view, &TCSchematicManager::CancelPlacement, false);
}

int32_t TCSymbolEditorDoc::CancelPaste(TCSymbolEditorViewPort* view) {
  return CancelOnOwnPage(view, &TCSchematicManager::CancelPaste, false);
}

// ---- the clipboard ------------------------------------------------------------------------------

bool TCSymbolEditorDoc::PasteOnto(TCSchematicManager& page, int32_t x, int32_t y) {
  // The held objects take the page's zoom for this paste only and are back
  // at 1.0 afterwards; "*" keeps every block, the symbol page being none.
  return GetSymbolEditorClipboard().PasteAtZoom(&page, page.GetZoom(), x, y, "*");
}

int32_t TCSymbolEditorDoc::CopySelection(TCSymbolEditorViewPort* view) {
  if (!IsOwnView(view)) return 0;
  if (TCSchematicManager* page = view->GetManager()) {
    TCVelmoranthClipboard& clipboard = GetSymbolEditorClipboard();
    clipboard.Copy(page);
    // Held objects rest at 1.0 between pastes; PasteOnto scales them to the target page's zoom
    // from there.
    clipboard.SetZoom(1.0f);
  }
  return view->GetEditMode();
}

int32_t TCSymbolEditorDoc::CutSelection(TCSymbolEditorViewPort* view) {
  if (!IsOwnView(view)) return 0;
  if (TCSchematicManager* page = view->GetManager()) {
    GetSymbolEditorClipboard().Cut(page);
    MarkModified(view);
  }
  return view->GetEditMode();
}

int32_t TCSymbolEditorDoc::DeleteSelection(TCSymbolEditorViewPort* view) {
  if (!IsOwnView(view)) return 0;
  if (TCSchematicManager* page = view->GetManager()) {
    page->DeleteSelection(true);
    MarkModified(view);
  }
  return view->GetEditMode();
}

// x and y are client coordinates. The answer is mode 5 whatever PasteOnto returns, so the next
// move goes to TrackPaste and the next click to DropPaste.
int32_t TCSymbolEditorDoc::PasteClipboard(TCSymbolEditorViewPort* view, int32_t x, int32_t y) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return 0;
  if (TCVelmoranthDoc* parent = GetParentSchematic()) parent->RenumberClipboardDesignators();
  TCSchematicManager& page = *view->GetManager();
  const vel::Point at = ClientToPage(page, {x, y});
  PasteOnto(page, at.x, at.y);
  return kPasting;
}

int32_t TCSymbolEditorDoc::SelectAllObjects(TCSymbolEditorViewPort* view) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return 0;
  view->GetManager()->SelectAll();
  return kSelected;
}

void TCSymbolEditorDoc::UndeleteAllViews(TCSymbolEditorViewPort* view) {
  if (!IsOwnView(view)) return;
  bool restored = false;
  const std::vector<TCSymbolEditorViewPort*> views = views_;
  for (TCSymbolEditorViewPort* target : views) {
    // The |= operator does not short-circuit, so Undelete runs on each page even after one has
    // restored something; || would stop at the first.
    if (TCSchematicManager* page = target->GetManager()) restored |= !page->Undelete().empty();
  }
  if (restored) MarkModified(view);
}
