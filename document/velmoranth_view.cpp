/*
 * Turns window events into calls on the document and its page manager, and keeps the scroll bars,
 * the manager and the shared viewport origin in step. Mouse, escape and wire input is packed into
 * an event with flags and a point and sent through DispatchViewEvent. Scrolling runs from
 * ScrollToPosition through the window's scroll bars to OnScrolled, which reads back the position
 * really reached. Handlers check for a missing manager or document where they use one directly,
 * since a view can exist without either. OnViewDestroyed ends the link: it releases the canvas,
 * tells the document and then clears both pointers.
 */
#include "document/velmoranth_view.h"

#include "document/active_schematic.h"
#include "document/document_strings.h"
#include "document/velmoranth_doc.h"
#include "document/view_event_dispatch.h"
#include "platform/ui_services.h"
#include "schematic/page_drawing.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

namespace {

constexpr int32_t kIdle = 0;
constexpr int32_t kGraphResize = 8;
constexpr int32_t kProbing = 9;
constexpr int16_t kGraphKind = 2;

// One value for the whole program: whichever view scrolled last has written it, so it need not
// belong to the active view.
vel::Point g_viewportOrigin;

// Both ends count, so 0 to 9 are accepted; BeginPlacement leaves a view in any other mode alone.
bool IsKnownMode(int32_t mode) { return mode >= kIdle && mode <= kProbing; }

bool ProbeModeOn() { return vel::GetPageDrawSettings().probeMode != 0; }

void SetStatePrompt(const char* text) { vel::Ui().SetStatusText(text); }

}  // namespace

// One program-wide point: the library trees place where the views saw the
// mouse last.
vel::Point GetLastMousePoint() { return GetLastSchematicMousePoint(); }
void SetLastMousePoint(vel::Point point) { SetLastSchematicMousePoint(point); }
vel::Point GetLastViewportOrigin() { return g_viewportOrigin; }


TCVelmoranthView::TCVelmoranthView(TCVelmoranthDoc* doc) : doc_(doc) {
  // The defaults come first because the extent on the next line is copied from the total size they
  // leave behind.
  data_.ApplyViewDefaults();
  scrollExtent_ = data_.m_totalSize;
}

void TCVelmoranthView::SetManager(TCSchematicManager* manager) {
  // Needs both the old and the new manager, so it must run before the stored pointer is
  // overwritten.
  PassPageCanvas(data_.m_pManager, manager, GetPageCanvas());
  data_.m_pManager = manager;
}

float TCVelmoranthView::ManagerZoom() const {
  const TCSchematicManager* manager = GetManager();
  // Without a manager the page counts as unzoomed, which lets ScrollToPosition clamp at a factor
  // of 1.
  return manager != nullptr ? manager->GetZoom() : 1.0f;
}

void TCVelmoranthView::SetZoomedScrollSizes(float zoom) {
  if (doc_ == nullptr) return;
  // Computed each time from the unzoomed total size, which is never overwritten here, so repeated
  // zoom steps do not multiply up.
  scrollExtent_ = vel::ZoomedScrollExtent(data_.m_totalSize, zoom);
  ApplyScrollSizes(scrollExtent_, data_.m_pageSize, data_.m_lineSize);
}

void TCVelmoranthView::ScrollToPosition(vel::Point position) {
  const vel::Point clamped =
      vel::ClampScrollPosition(position, data_.m_totalSize, data_.m_lineSize, ManagerZoom());
  // The window may clamp further than the line above did. OnScrolled therefore asks for the
  // position again instead of being handed this one.
  SetScrollBarPositions(clamped);
  OnScrolled();
}

void TCVelmoranthView::OnScrolled() {
  TCSchematicManager* manager = GetManager();
  if (manager == nullptr) return;
  const vel::Point scroll = GetScrollPosition();
  // The origin is the scroll position negated: scrolled to (120, 40), the page's corner lies at
  // (-120, -40) in the window.
  const vel::Point origin{-scroll.x, -scroll.y};
  g_viewportOrigin = origin;
  Guard([&] {
    manager->ClearHoverMark();
    manager->SetViewportOrigin(origin);
    manager->SetScrollPosition(scroll);
  });
}

void TCVelmoranthView::OnFocusChanged() { SetActiveSchematic(doc_, this); }

void TCVelmoranthView::OnViewDestroyed() {
  TCSchematicManager* manager = GetManager();
  // A manager may by now draw into another view's canvas; only this view's own canvas is taken
  // away. This is done before the document check, so it also happens in a view without a document.
  if (manager != nullptr && manager->GetPageCanvas() == GetPageCanvas()) {
    manager->SetPageCanvas(nullptr);
  }
  if (doc_ == nullptr) return;
  Guard([&] {
    doc_->OnViewDestroyed(this, manager);
    doc_->RemoveView(this);
  });
  // Cleared outside the guard, so the view lets go of both even if the document's calls fail. A
  // second call then finds nothing to do.
  data_.m_pManager = nullptr;
  doc_ = nullptr;
}

// ---- mouse ----------------------------------------------------------------------------
// The mode rules of every event are the input dispatch's; the view keeps
// only what belongs to its window: the last and pressed points and the
// drop of a symbol dragged from a library tree.

void TCVelmoranthView::OnMouseMove(const vel::MouseKeys& keys, vel::Point point) {
  // The stored last point is handed over before the manager and document are checked; a false
  // answer ends the event here.
  if (!vel::TakeMovePoint(data_.m_lastPoint, point)) return;
  if (GetManager() == nullptr || doc_ == nullptr) return;
  vel::DispatchViewEvent(*this, vel::ViewEvent::kMouseMove,
                         vel::ViewEventFlags(keys, vel::ViewEvent::kMouseMove), point);
}

void TCVelmoranthView::OnLeftButtonDown(const vel::MouseKeys& keys, vel::Point point) {
  LeftButtonDown(vel::ViewEventFlags(keys, vel::ViewEvent::kButtonDown), point);
}

// Takes ready-made flags so that OnLeftButtonUp can also send a press. The pressed point is stored
// before the dispatch, so code run by the event already finds it.
void TCVelmoranthView::LeftButtonDown(uint32_t flags, vel::Point point) {
  data_.m_buttonDownPoint = point;
  vel::DispatchViewEvent(*this, vel::ViewEvent::kButtonDown, flags, point);
}

void TCVelmoranthView::OnLeftButtonUp(const vel::MouseKeys& keys, vel::Point point) {
  // While a drop is pending the release is sent as a press, with the flags of a press, and no
  // button-up event follows. Clearing the flag makes the next release an ordinary one.
  if (dropPending_) {
    // The dropped symbol floats since the drop: this release puts it down.
    LeftButtonDown(vel::ViewEventFlags(keys, vel::ViewEvent::kButtonDown), point);
    dropPending_ = false;
    return;
  }
  vel::DispatchViewEvent(*this, vel::ViewEvent::kButtonUp,
                         vel::ViewEventFlags(keys, vel::ViewEvent::kButtonUp), point);
}

void TCVelmoranthView::OnLeftButtonDoubleClick(const vel::MouseKeys& keys, vel::Point point) {
  DoubleClick(vel::ViewEventFlags(keys, vel::ViewEvent::kDoubleClick), point);
}

// Separate from the mouse handler so that the properties command can send a double click with
// flags of its own.
void TCVelmoranthView::DoubleClick(uint32_t flags, vel::Point point) {
  vel::DispatchViewEvent(*this, vel::ViewEvent::kDoubleClick, flags, point);
}

// ---- pointer ------------------------------------------------------------------------

void TCVelmoranthView::SetCursorShape(vel::ViewCursor cursor) {
  cursor_ = cursor;
  ApplyCursor(cursor);
}

void TCVelmoranthView::SetCursor(Cursor cursor) {
  SetCursorShape(cursor == Cursor::kWire ? vel::ViewCursor::kPencil : vel::ViewCursor::kArrow);
}

void TCVelmoranthView::OnSetCursor(bool alt, bool shift) {
  Guard([&] {
    vel::CursorSituation situation;
    const TCSchematicManager* manager = GetManager();
    situation.hasManager = manager != nullptr;
    situation.alt = alt;
    situation.shift = shift;
    situation.probeMode = ProbeModeOn();
    situation.mode = GetMode();
    // The hover fields can only be filled from a manager; without one they keep their initial
    // values and hasManager tells the rule so.
    if (manager != nullptr) {
      situation.hoverPart = manager->GetHoverHitPart();
      const TCSchematicObject* hovered = manager->GetHoveredObject();
      situation.hoverIsGraph = hovered != nullptr && hovered->GetKind() == kGraphKind;
    }
    // The rule may give no answer, and then the pointer keeps the shape it has.
    if (const auto cursor = vel::ChooseViewCursor(situation)) SetCursorShape(*cursor);
  });
}

// ---- cancel, wire and placement -------------------------------------------------------

void TCVelmoranthView::OnEscape() {
  // Escape also gives up a pending drop; otherwise the next button release would still be sent as
  // a press.
  dropPending_ = false;
  vel::DispatchViewEvent(*this, vel::ViewEvent::kEscape, 0, data_.m_lastPoint);
}

void TCVelmoranthView::OnWire() {
  vel::DispatchViewEvent(*this, vel::ViewEvent::kWireCommand, 0, data_.m_lastPoint);
}

void TCVelmoranthView::BeginPlacement(int32_t kind, int32_t subtype) {
  // Whatever is in progress is cancelled first, and the mode is read only afterwards, so the
  // checks below see the mode that the cancel left.
  if (GetManager() != nullptr) OnEscape();
  SetStatePrompt(kind != 0 ? vel::view_text::kPlacingComponent
                           : vel::view_text::kGettingLibraryComponent);
  const int32_t mode = GetMode();
  // Resizing a graph and unknown modes block the placement, while probing is switched back to idle
  // and the placement goes on.
  if (mode == kGraphResize || !IsKnownMode(mode)) return;
  if (mode == kProbing) SetMode(kIdle);
  if (GetManager() == nullptr || doc_ == nullptr) return;
  Guard([&] {
    // The document answers the next mode. If the call throws, SetMode is not reached and the mode
    // stays as it was just before.
    SetMode(doc_->PlaceObject(this, GetPageId(), data_.m_lastPoint.x, data_.m_lastPoint.y, kind,
                              subtype));
  });
}
