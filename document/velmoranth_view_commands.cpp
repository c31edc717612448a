// The schematic view's commands: placement, the cancel and wire commands,
// the edit commands carried out on every copy of the page, zoom and
// scrolling, and their states in menus and bars.

#include <string>

#include "dialogs/sheets/text_dialogs.h"
#include "document/placement_command_table.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"
#include "schematic/schematic_manager.h"

namespace {

namespace cmd = vel::view_command;

// Serves twice: as the index of the built-in library entry that holds the text, and as the kind
// passed to BeginPlacement.
constexpr int kTextEntry = 15;
// The mode that tells kWireAtPointer that the wire command was accepted and a first point is
// awaited.
constexpr int32_t kWaitingForWire = 7;

}  // namespace

bool TCVelmoranthView::OnCommand(int32_t id) {
  bool taken = false;
  // The result is written from inside the guard, so a handler that throws leaves it false; the
  // table lookup below then still claims placement commands.
  Guard([&] { taken = RunCommand(id); });
  // A command that failed was still this view's.
  return taken || vel::FindPlacementCommand(id) != nullptr;
}

// The dialog opens with the text of the last placement. Cancelling, or entering nothing but
// blanks, leaves both the stored text and the view's mode untouched.
void TCVelmoranthView::PlaceText() {
  std::string text;
  if (const TCSchematicObjectData* entry = GetVelmoranthDataBase().BuiltinEntry(kTextEntry)) {
    text = entry->text;
  }
  vel::TCAddText1 dialog;
  dialog.SetText(text);
  if (dialog.DoModal() != vel::kIdOk) return;
  text = dialog.GetText();
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;
  // Kept as entered, leading blanks too: the next text starts from it.
  GetVelmoranthDataBase().BuiltinEntryAt(kTextEntry).text = text;
  // BeginPlacement is given only a kind and a subtype, not the text, so the library entry has to
  // be filled before this call.
  BeginPlacement(kTextEntry, -1);
  // Must follow BeginPlacement, which writes the general component prompt and would replace this
  // one.
  vel::Ui().SetStatusText(vel::view_text::kPlacingText);
}

// Moves relative to the current position: at (100, 200) a dy of 20 asks for (100, 220), and
// ScrollToPosition clamps it. The page is redrawn even if the clamp left the position unchanged.
void TCVelmoranthView::ScrollBy(int32_t dx, int32_t dy) {
  TCSchematicManager* manager = GetManager();
  if (manager == nullptr) return;
  const vel::Point at = GetScrollPosition();
  ScrollToPosition(at + vel::Point(dx, dy));
  if (doc_ != nullptr) doc_->RedrawPage(this, GetManager());
}

bool TCVelmoranthView::RunCommand(int32_t id) {
  if (const vel::PlacementCommand* place = vel::FindPlacementCommand(id)) {
    // A disabled placement command is still reported as taken, so it does nothing here and is not
    // looked up among the other commands.
    if (!vel::PlacementCommandEnabled(id)) return true;
    if (id == vel::kPlaceTextId) {
      PlaceText();
    } else {
      BeginPlacement(place->kind, place->subtype);
    }
    return true;
  }
  TCSchematicManager* manager = GetManager();
  const vel::Size line = Data().m_lineSize;
  const vel::Size page = Data().m_pageSize;
  switch (id) {
    case cmd::kCancel:
    case cmd::kCancelContext: OnEscape(); return true;
    case cmd::kWire: OnWire(); return true;
    // Starts the wire without a click. OnWire may end in another mode, so a press at the last
    // mouse point is sent only when the view now waits for a wire; the mode the document answers
    // is then kept.
    case cmd::kWireAtPointer: {
      OnWire();
      if (manager != nullptr && doc_ != nullptr && GetMode() == kWaitingForWire) {
        const vel::Point at = GetLastMousePoint();
        SetMode(doc_->RouteMouseEvent(this, TCVelmoranthDoc::MouseEvent::kDown, GetPageId(), 0,
                                      at.x, at.y));
      }
      return true;
    }
    // Delete and select all store the mode the document answers. Rotate, mirror and flip below
    // leave the mode as it is.
    case cmd::kDelete:
      if (manager != nullptr && doc_ != nullptr) SetMode(doc_->DeleteSelection(this));
      return true;
    case cmd::kSelectAll:
      if (manager != nullptr && doc_ != nullptr) SetMode(doc_->SelectAll(this));
      return true;
    case cmd::kUndelete:
      if (doc_ != nullptr) doc_->Undelete(this);
      return true;
    case cmd::kRotate:
      if (manager != nullptr && doc_ != nullptr) doc_->RotateSelection(this);
      return true;
    case cmd::kMirror:
      if (manager != nullptr && doc_ != nullptr) doc_->MirrorSelection(this);
      return true;
    case cmd::kFlip:
      if (manager != nullptr && doc_ != nullptr) doc_->FlipSelection(this);
      return true;
    case cmd::kZoomIn:
    case cmd::kZoomOut:
      if (manager == nullptr || doc_ == nullptr) return true;
      if (id == cmd::kZoomIn) {
        doc_->ZoomIn(this);
      } else {
        doc_->ZoomOut(this);
      }
      // The scroll range has to follow the new zoom before the second scroll, or the window would
      // still clamp to the range of the old zoom. The manager's zoom is read after the step, so a
      // refused step just applies the current zoom again.
      SetZoomedScrollSizes(manager->GetZoom());
      // The centring scrolled within the old extent; scrolled again within
      // the new one, the page is drawn where the scroll bars say.
      ScrollToPosition(manager->GetScrollPosition());
      doc_->RedrawPage(this, GetManager());
      return true;
    case cmd::kZoomCenter:
      if (manager != nullptr && doc_ != nullptr) {
        const vel::Point at = GetLastMousePoint();
        doc_->ZoomToCentre(this, at.x, at.y);
        // The page keeps the position the window could take, not the one
        // asked for beyond the page's edge.
        if (GetScrollPosition() != manager->GetScrollPosition()) {
          // ZoomToCentre left the requested position in the manager; OnScrolled replaces it with
          // the one the window reports.
          OnScrolled();
          doc_->RedrawPage(this, GetManager());
        }
      }
      return true;
    case cmd::kScrollUp: ScrollBy(0, -line.cy); return true;
    case cmd::kScrollDown: ScrollBy(0, line.cy); return true;
    // Sideways steps go by a page width, while the plain up and down commands go by one line
    // height.
    case cmd::kScrollLeft: ScrollBy(-page.cx, 0); return true;
    case cmd::kScrollRight: ScrollBy(page.cx, 0); return true;
    case cmd::kScrollPageUp: ScrollBy(0, -page.cy); return true;
    case cmd::kScrollPageDown: ScrollBy(0, page.cy); return true;
    case cmd::kNewView:
      if (doc_ != nullptr) doc_->OpenPageInNewView(this);
      return true;
    // Works like a double click without modifier keys at the last mouse point, so it depends on
    // where the pointer was; kEditProperties below hands the view to the document instead.
    case cmd::kProperties:
      DoubleClick(0, Data().m_lastPoint);
      return true;
    case cmd::kEditProperties:
      if (doc_ != nullptr) doc_->EditSelectionProperties(this);
      return true;
    case cmd::kSimulationSetup:
      if (doc_ != nullptr) doc_->OnSimulationSetup();
      return true;
    case cmd::kSetTemperature:
      if (doc_ != nullptr) doc_->OnSetTemperature();
      return true;
    case cmd::kDesignerSetup:
      if (doc_ != nullptr) doc_->OnDesignerSetup();
      return true;
    // Each group answers false for ids it does not know, and the first to answer true ends the
    // search. False from all three means that the command is not this view's.
    default: return RunSimulationCommand(id) || RunEditCommand(id) || RunGraphCommand(id);
  }
}

// The answer says whether the id belongs to this view, not whether it is enabled; a command that
// is greyed out still answers true.
bool TCVelmoranthView::OnUpdateCommand(int32_t id, vel::CommandState& state) {
  if (vel::FindPlacementCommand(id) != nullptr) {
    state.enabled = vel::PlacementCommandEnabled(id);
    return true;
  }
  switch (id) {
    case cmd::kUndelete:
      state.enabled = doc_ != nullptr && doc_->CanUndelete(this);
      return true;
    // Asks the same question ZoomIn asks before it steps, so the menu state and the command's
    // effect follow one rule.
    case cmd::kZoomIn:
      state.enabled = doc_ != nullptr && doc_->CanZoomIn(this);
      return true;
    case cmd::kZoomOut:
      state.enabled = doc_ != nullptr && doc_->CanZoomOut(this);
      return true;
    case cmd::kZoomArea:
      // No zoom area in the schematic window.
      state.enabled = false;
      return true;
    // Enabled without looking at the page: the handlers in RunCommand do their own checks for a
    // missing manager or document.
    case cmd::kCancel:
    case cmd::kCancelContext:
    case cmd::kWire:
    case cmd::kWireAtPointer:
    case cmd::kDelete:
    case cmd::kSelectAll:
    case cmd::kRotate:
    case cmd::kMirror:
    case cmd::kFlip:
    case cmd::kZoomCenter:
    case cmd::kScrollUp:
    case cmd::kScrollDown:
    case cmd::kScrollLeft:
    case cmd::kScrollRight:
    case cmd::kScrollPageUp:
    case cmd::kScrollPageDown:
    case cmd::kNewView:
    case cmd::kProperties:
    case cmd::kEditProperties:
    case cmd::kSimulationSetup: state.enabled = true; return true;
    case cmd::kSetTemperature: state.enabled = doc_ != nullptr; return true;
    case cmd::kDesignerSetup: state.enabled = doc_ != nullptr; return true;
    default:
      return UpdateSimulationCommand(id, state) || UpdateEditCommand(id, state) || UpdateGraphCommand(id, state);
  }
}
