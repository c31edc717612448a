// The editing state machine of a page: selecting, moving, the selection
// rectangle and graph resizing. Placing, pasting and wires are in
// schematic_manager_mouse_place.cpp.

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/ui_services.h"
#include "schematic/graph_waveform_hooks.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/point_helpers.h"
#include "schematic/page_drawing.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/schematic_page_view.h"
#include "schematic/wire_connectivity.h"

namespace {

// The id of the first entry in kStatusTexts. An id's text sits at id minus 400, so 404 gives "Wire
// selected" and 412 the last entry; adding a text anywhere but at the end would shift the ids used
// throughout this code.
constexpr int kFirstStatus = 400;
// Texts as the status bar has always shown them.
constexpr std::array<const char*, 13> kStatusTexts = {
    "Idle                            ",
    "Component selected",
    "Text selected",
    "Component label selected",
    "Wire selected",
    "Pin label selected",
    "Pin selected",
    "Drawing a wire",
    "Waiting to draw a wire",
    "Selection made",
    "Placing a component on the schematic",
    "Geting a libary  component",
    "Placing text on the schematic",
};
// Not part of the numbered table, so it is shown through SetStatusText rather than
// SetEditingStatus.
constexpr const char* kWaveformSelected = "Waveform selected";

// Hit parts.
constexpr int kPartComponent = 1;
constexpr int kPartWire = 2;
constexpr int kPartLabel = 3;
constexpr int kPartPin = 4;
constexpr int kPartPinLabel = 5;
constexpr int kPartText = 6;
constexpr int kPartTrace = 8;
constexpr int kPartPlot = 9;
constexpr int kGraphKind = 2;
constexpr int kPinLabelNetSlot = 4;

// A single hook serves every page of the program. Being a static inside the function, it is built
// on first use, whatever order other static objects are built in.
TCSchematicManager::PreviewHook& PreviewHookSlot() {
  static TCSchematicManager::PreviewHook hook;
  return hook;
}

// Kinds from 1 up to the last connector kind are not components, and neither are negative ones.
// EndMove uses this to pick the part at which wires are cut.
bool IsComponentKind(int16_t kind) { return kind == 0 || kind > vel::kLastConnectorKind; }

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char above 127 can give.
std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Ids outside 400 to 412 give an empty text instead of reading past the table.
std::string TCSchematicManager::EditingStatusText(int id) {
  if (id < kFirstStatus || id >= kFirstStatus + int(kStatusTexts.size())) return {};
  return kStatusTexts[size_t(id - kFirstStatus)];
}

// Replaces the hook for all pages at once. An empty hook turns the preview off, since
// ShowInModelSymbolTabs tests it before calling.
void TCSchematicManager::SetPreviewHook(PreviewHook hook) { PreviewHookSlot() = std::move(hook); }

void TCSchematicManager::ShowInModelSymbolTabs(const TCSchematicObject& object) {
  // Symbol-editor and preview pages are themselves what the tabs would show;
  // feeding their objects back would make the preview show itself.
  if (symbolEditorPage_ || previewPage_ || !PreviewHookSlot()) return;
  PreviewHookSlot()(object);
}

// Turns a mouse point into page units by taking off the viewport origin: x 300 with an origin of
// -100 becomes 400. The subtraction is done in 64 bits and then clamped, so extreme coordinates
// cannot overflow.
vel::Point TCSchematicManager::PagePoint(int32_t x, int32_t y) const {
  const vel::Point origin = settings_.viewportOrigin;
  return {vel::SaturateToInt32(int64_t(x) - origin.x), vel::SaturateToInt32(int64_t(y) - origin.y)};
}

// True means the press was used up by probing, and the callers then go to mode 0 without
// selecting. A press counts only with Shift or the probe bit set, and whether it was taken is read
// from value5 after ProbeNet has run.
bool TCSchematicManager::ProbeTakenAt(uint32_t flags, int32_t x, int32_t y) {
  if (symbolEditorPage_ || (flags & (kShiftKey | kProbeBit)) == 0) return false;
  ProbeNet(flags, x, y);
  return probe_.value5 != 0;
}

// Only the left and top edges are tested, and a coordinate of exactly 0 already counts as off: (0,
// 50) is off the page, (1, 1) is on it. Objects in the drag set that are not selected do not stop
// a drag.
bool TCSchematicManager::SelectionOffPage() {
  for (const TCSchematicObject* object : dragSet_.Of(settings_.objects)) {
    if (!object->IsSelected()) continue;
    const vel::Point at = object->GetScreenPosition();
    if (at.x <= 0 || at.y <= 0) return true;
  }
  return false;
}

// ---- mode 0 ------------------------------------------------------------------

int32_t TCSchematicManager::OnButtonDownIdle(uint32_t flags, int32_t x, int32_t y) {
  // Like the other handlers here, this returns the mode the page goes to next: 0 idle, 1 selected,
  // 2 moving, 3 selection rectangle, 8 graph resizing.
  if (!HasLiveView()) return 0;
  const TCHitTestResult hit = HitTest(x, y, false, false, false);
  // A press on empty ground only arms the rectangle and remembers where it began. OnMouseMoveIdle
  // starts it on the first move with the button held, so a plain click draws none.
  if (hit.objectIndex < 0) {
    rectangleArmed_ = true;
    armedAt_ = vel::Point(x, y);
    return 0;
  }
  TCSchematicObject& object = *settings_.objects[size_t(hit.objectIndex)];
  const bool graph = object.GetKind() == kGraphKind;
  // Graph labels with an index above 4 cannot be selected by the mouse; a press on one counts as a
  // press on empty ground. TrackSelectionRectangle passes over the same labels.
  if (graph && hit.hitPart == kPartLabel && hit.labelIndex > 4) {
    rectangleArmed_ = true;
    armedAt_ = vel::Point(x, y);
    return 0;
  }
  ClearHoverMark();
  // The rectangle is armed on a plot too, since a box dragged there zooms the plot in
  // EndSelectionRectangle. The graph becomes the active one but is not selected.
  if (hit.hitPart == kPartPlot) {
    rectangleArmed_ = true;
    armedAt_ = vel::Point(x, y);
    SetActiveGraph(hit.objectIndex);
    const vel::Point at = PagePoint(x, y);
    // Ctrl hands the measuring cursor to the other mark; Shift puts the
    // graph's floating cursor where the click was.
    if ((flags & kCtrlKey) != 0) ToggleActiveCursorMark(at);
    if ((flags & kShiftKey) != 0) MoveFloatingCursorTo(object, at.x, at.y);
    return 0;
  }
  bool graphHandle = false;
  if (!symbolEditorPage_) {
    // Probing comes before any selecting, so a press that is taken leaves the selection alone.
    // Graphs are excluded, which lets Shift keep its own meaning on them.
    if (!graph && ProbeTakenAt(flags, x, y)) return 0;
    graphHandle = graph && hit.hitPart == kPartPin;
  }
  // Called before the switch, so the tabs follow the pressed object even when the part hit selects
  // nothing.
  ShowInModelSymbolTabs(object);
  switch (hit.hitPart) {
    case kPartComponent:
      SelectObjectAt(hit.objectIndex, false);
      SetEditingStatus(401);
      break;
    case kPartWire:
      SelectObjectAt(hit.objectIndex, false);
      SetEditingStatus(404);
      break;
    case kPartLabel:
      SetLabelSelected(hit.objectIndex, size_t(hit.labelIndex), true, false);
      SetEditingStatus(403);
      break;
    case kPartPinLabel:
      SetPinLabelSelected(hit.objectIndex, size_t(hit.pinIndex), size_t(hit.labelIndex), true,
                          false);
      SetEditingStatus(405);
      break;
    case kPartText:
      SelectObjectAt(hit.objectIndex, false);
      SetEditingStatus(402);
      break;
    case kPartTrace:
      SetActiveGraph(hit.objectIndex);
      SelectObjectAt(hit.objectIndex, false);
      SetStatusText(kWaveformSelected);
      break;
    case kPartPin:
      // A graph's pin is its resize handle. It leaves the switch with nothing selected, and the
      // resize starts below.
      if (graphHandle) break;
      // On a symbol editor page a pin does not start a wire. A wire's pin there stands for the
      // whole wire and selects it.
      if (symbolEditorPage_) {
        if (object.IsWire()) {
          SelectObjectAt(hit.objectIndex, false);
          SetEditingStatus(404);
        } else {
          SetEditingStatus(406);
        }
        break;
      }
      SetEditingStatus(406);
      return BeginWireSegment(0, x, y);
    default:
      return 0;
  }
  if (graphHandle) {
    // The resize steps find their graph through hoveredObject_, so it must be set before
    // BeginGraphResize, which returns to mode 0 when it is null or not a graph.
    hoveredObject_ = &object;
    return BeginGraphResize(flags, x, y);
  }
  SetObjectOffsetFrom(hit.objectIndex, PagePoint(x, y));
  return 1;
}

int32_t TCSchematicManager::OnButtonUpIdle(uint32_t, int32_t, int32_t) { return 0; }

// A move without the left button disarms the rectangle, so a later press elsewhere cannot start
// one from an old point.
int32_t TCSchematicManager::OnMouseMoveIdle(uint32_t flags, int32_t x, int32_t y) {
  if ((flags & kLeftButton) == 0) {
    rectangleArmed_ = false;
    UpdateHover(x, y);
    return 0;
  }
  if (rectangleArmed_) {
    rectangleArmed_ = false;
    // The band starts where the button went down, however far the
    // pointer went before its first move was seen, and takes in at once
    // what it already covers.
    {
      // The inner block gives up this surface before TrackSelectionRectangle borrows one for the
      // same canvas.
      vel::BorrowedSurface surface(pageCanvas_);
      BeginSelectionRect(surface.Get(), armedAt_);
    }
    return TrackSelectionRectangle(flags, x, y);
  }
  return 3;
}

int32_t TCSchematicManager::DeselectAllToIdle() {
  DeselectAll(true);
  return 0;
}

int32_t TCSchematicManager::BeginWireWhileSelected() {
  DeselectAll(true);
  return 7;
}

// ---- modes 1 and 2 ---------------------------------------------------------------

int32_t TCSchematicManager::OnButtonDownSelected(uint32_t flags, int32_t x, int32_t y) {
  if (!HasLiveView()) return 0;
  // Probing is tried before the hit test here, so with Shift held the press goes to ProbeNet
  // first, whatever lies under the pointer.
  if (ProbeTakenAt(flags, x, y)) return 0;
  const TCHitTestResult hit = HitTest(x, y, false, false, false);
  if (hit.objectIndex < 0) {
    // The rectangle is armed and the page falls back to mode 0, where OnMouseMoveIdle starts it on
    // the next move with the button down.
    SetEditingStatus(400);
    rectangleArmed_ = true;
    armedAt_ = vel::Point(x, y);
    DeselectAll(true);
    return 0;
  }
  ClearHoverMark();
  const int32_t index = hit.objectIndex;
  TCSchematicObject& object = *settings_.objects[size_t(index)];
  const bool graph = object.GetKind() == kGraphKind;
  if (graph && hit.hitPart == kPartLabel && hit.labelIndex > 4) return 0;
  const bool ctrl = (flags & kCtrlKey) != 0;
  // Pin hits are only noted inside the switches. The wire is begun further down, after the
  // gathered look changes have gone out of scope and the deselection has been dealt with.
  bool pinStep = false;
  {
    // A click that moves the selection repaints what it deselects and what
    // it selects at once.
    const GatheredLookChanges gathered(*this);
    if (!ctrl) {
      ShowInModelSymbolTabs(object);
      const bool anySelected = object.IsSelected() || IsObjectPartSelected(index);
      // Pressing an object that is already selected keeps the rest of the selection, so that a
      // drag can move the whole group.
      if (anySelected) {
        switch (hit.hitPart) {
          case kPartComponent:
          case kPartWire:
            SelectObjectAt(index, false);
            break;
          case kPartLabel:
            // A label that is not selected yet replaces the selection, while one that already is
            // keeps it. Pin labels below follow the same rule.
            if (!object.IsLabelSelected(size_t(hit.labelIndex))) DeselectAll(true);
            SetLabelSelected(index, size_t(hit.labelIndex), true, false);
            break;
          case kPartPinLabel:
            if (!object.IsPinPartSelected(size_t(hit.pinIndex), size_t(hit.labelIndex))) {
              DeselectAll(true);
            }
            SetPinLabelSelected(index, size_t(hit.pinIndex), size_t(hit.labelIndex), true, false);
            break;
          case kPartPin:
            pinStep = true;
            break;
          // Text, trace and plot hits leave the selection of an already selected object as it is.
          default:
            break;
        }
      } else {
        // A press without Ctrl on an object outside the selection starts a new selection with that
        // object or part alone.
        DeselectAll(true);
        switch (hit.hitPart) {
          case kPartLabel:
            SetLabelSelected(index, size_t(hit.labelIndex), true, false);
            break;
          case kPartPinLabel:
            SetPinLabelSelected(index, size_t(hit.pinIndex), size_t(hit.labelIndex), true, false);
            break;
          case kPartTrace:
            SetActiveGraph(index);
            SelectObjectAt(index, false);
            break;
          case kPartComponent:
          case kPartWire:
          case kPartText:
            SelectObjectAt(index, false);
            break;
          case kPartPin:
            pinStep = true;
            break;
          default:
            break;
        }
      }
    } else {
      // Ctrl toggles what is hit and leaves the rest selected. For labels and pin labels the new
      // state is the opposite of the present one, so a selected label is passed false.
      switch (hit.hitPart) {
        case kPartLabel:
          SetLabelSelected(index, size_t(hit.labelIndex),
                           !object.IsLabelSelected(size_t(hit.labelIndex)), false);
          break;
        case kPartPinLabel:
          SetPinLabelSelected(
              index, size_t(hit.pinIndex), size_t(hit.labelIndex),
              !object.IsPinPartSelected(size_t(hit.pinIndex), size_t(hit.labelIndex)), false);
          break;
        case kPartPin:
          pinStep = true;
          break;
        // Part 7 and the plot area are left out of toggling, so Ctrl on them changes no selection.
        case 7:
        case kPartPlot:
          break;
        case kPartTrace:
          if (object.IsSelected()) {
            DeselectObjectAt(index, false);
          } else {
            SetActiveGraph(index);
            SelectObjectAt(index, false);
          }
          break;
        default:
          // The cases above have taken 3, 4, 5, 7, 8 and 9, so within this range only 1, 2 and 6
          // arrive: components, wires and texts. A miss or an unknown part is ignored.
          if (hit.hitPart >= 1 && hit.hitPart <= 8) {
            if (object.IsSelected()) {
              DeselectObjectAt(index, false);
            } else {
              SelectObjectAt(index, false);
            }
          }
          break;
      }
    }
  }
  // A graph's pin is a resize handle and must not start a wire.
  if (pinStep && !graph) {
    if (!symbolEditorPage_) {
      SetEditingStatus(406);
      return BeginWireSegment(0, x, y);
    }
    // As in mode 0, a wire's pin on a symbol editor page stands for the wire itself. With Ctrl it
    // toggles, otherwise it selects.
    if (object.IsWire()) {
      if (ctrl && object.IsSelected()) {
        DeselectObjectAt(index, false);
      } else {
        SelectObjectAt(index, false);
      }
      SetEditingStatus(404);
    } else {
      SetEditingStatus(406);
    }
  }
  // Ctrl may have removed the last selected item, so the mode is taken from what is left: 1 with a
  // selection, 0 without.
  return HasSelection() ? 1 : 0;
}

// Releasing the button does not end the selection; only a press or a drag changes it.
int32_t TCSchematicManager::OnButtonUpSelected(uint32_t, int32_t, int32_t) { return 1; }

// With the button held, the first move decides what the drag is. An object under the pointer
// starts a move in mode 2; empty ground drops the selection and, if a press armed it, starts the
// rectangle.
int32_t TCSchematicManager::OnMouseMoveSelected(uint32_t flags, int32_t x, int32_t y) {
  UpdateHover(x, y);
  if ((flags & kLeftButton) == 0) return 1;
  const vel::Point onPage = PagePoint(x, y);
  if (FindObjectAt(onPage.x, onPage.y, false) < 0) {
    ClearHoverMark();
    DeselectAll(true);
    if (rectangleArmed_) {
      rectangleArmed_ = false;
      {
        vel::BorrowedSurface surface(pageCanvas_);
        BeginSelectionRect(surface.Get(), armedAt_);
      }
      return TrackSelectionRectangle(flags, x, y);
    }
    return 2;
  }
  const vel::GraphicDrawSettings& draw = vel::GetGraphicSettings().draw;
  if (draw.hideLabelsOnMove != 0) BeginLabelDrag();
  const vel::Point point = PagePoint(x, y);
  // Offsets are measured from the point of this first move, not from the press, and in page units
  // like the points OnMouseMoveMoving passes on.
  SetAllOffsetsFrom(point);
  // The drag starts from a good point: a first move past the edge falls
  // back here rather than to a point of an earlier drag.
  lastValidDragPoint_ = point;
  if (draw.rubberband != 0 && !symbolEditorPage_) BindRubberBands();
  // What the drag moves is listed now, once, rather than in its first move.
  dragSet_.Of(settings_.objects);
  return 2;
}

int32_t TCSchematicManager::OnMouseMoveMoving(uint32_t flags, int32_t x, int32_t y) {
  // Without the button the objects stay where they are and the mode is kept; EndMove does the
  // finishing work.
  if ((flags & kLeftButton) == 0) return 2;
  ClearHoverMark();
  const vel::GraphicDrawSettings& draw = vel::GetGraphicSettings().draw;
  const bool hide = draw.hideLabelsOnMove != 0;
  const bool bands = draw.rubberband != 0 && !symbolEditorPage_;
  const vel::Point point = PagePoint(x, y);
  const bool steps = draw.moveInGridSteps != 0;
  // The objects are moved first and tested afterwards, because SelectionOffPage reads their
  // present positions. If one selected object has crossed the edge, the whole drag is drawn again
  // at the last good point, so the group keeps its shape: after a good point of (40, 60), a move
  // that takes one object to x 0 puts them all back at (40, 60).
  DrawObjectsDragged(point, steps, hide);
  // Rubber bands follow the objects, so they are dragged again after every redraw, including the
  // one that goes back.
  if (bands) DragRubberBands();
  if (SelectionOffPage()) {
    DrawObjectsDragged(lastValidDragPoint_, steps, hide);
    if (bands) DragRubberBands();
    return 2;
  }
  // Stored only once the test has passed, so this point is one the selection can return to.
  lastValidDragPoint_ = point;
  return 2;
}

int32_t TCSchematicManager::EndMove(uint32_t, int32_t x, int32_t y) {
  const vel::GraphicDrawSettings& draw = vel::GetGraphicSettings().draw;
  const bool hide = draw.hideLabelsOnMove != 0;
  // The final place is on the grid whenever placing on the grid is on.
  const bool snap = true;
  // The release point is tested like any other move: a drop past the edge lands at the last good
  // point.
  DrawObjectsDragged(PagePoint(x, y), snap, hide);
  if (SelectionOffPage()) DrawObjectsDragged(lastValidDragPoint_, snap, hide);

  bool wireMoved = false;
  // Pointers rather than list indexes, since splitting wires adds objects to the list. The objects
  // are held by unique_ptr and stay in place when the list grows.
  TCSchematicObject* lastComponent = nullptr;
  TCSchematicObject* movedProbe = nullptr;
  for (size_t i = 0; i < settings_.objects.size(); ++i) {
    TCSchematicObject& object = *settings_.objects[i];
    // Done for every object, before the unselected ones are skipped.
    object.StorePartOffsets();
    if (!object.IsSelected()) continue;
    const int16_t kind = object.GetKind();
    if (object.IsWire()) wireMoved = true;
    if (IsComponentKind(kind)) lastComponent = &object;
    if (kind == vel::kProbeObjectKind) {
      DeselectObjectAt(int32_t(i), false);
      // Read before UpdateProbeLabels runs, so secondName holds the probe's net label as it stood
      // until then; firstName is read again afterwards. Both are lowercased, so case makes no
      // difference between them.
      probe_.secondName = Lower(PinSlotText(object, 0, kPinLabelNetSlot));
      probe_.value2 = object.GetSubKind();
      probe_.value5 = 1;
      movedProbe = &object;
    }
  }
  // Moved probes were deselected in the loop above, so they are no longer part of the selection
  // here.
  StoreSelectionAsDefaults();
  if (hide) EndLabelDrag();
  if (draw.rubberband != 0 && !symbolEditorPage_) EndRubberBands();
  // Joining and splitting the whole page is done only when a wire was moved. For a moved
  // component, cutting the wire at that part further down is enough.
  if (wireMoved && !symbolEditorPage_) {
    JoinAllWires();
    SplitAllWires();
  }
  if (movedProbe != nullptr) {
    vel::Ui().SetWaitCursor(true);
    UpdateProbeLabels();
    // The labels have to be updated first, so that this reads the net at the probe's new place
    // before the graphs are told.
    probe_.firstName = Lower(PinSlotText(*movedProbe, 0, kPinLabelNetSlot));
    probe_.value1 = movedProbe->GetSubKind();
    probe_.value6 = movedProbe->GetSubKind();
    ApplyTestPointToGraphs(probe_);
    vel::Ui().SetWaitCursor(false);
  }
  if (!symbolEditorPage_) {
    // The cut comes after the moved probe has read the net under it: the
    // piece the cut adds carries no net name yet. No dot is read by the
    // probe or the cut, so the dots are given once, for the page as the
    // move and the cut left it (the pieces' ends at the pins included).
    if (lastComponent != nullptr) SplitWireAtPart(lastComponent);
    MarkWireEnds();
  }
  Redraw();
  return 1;
}

// ---- mode 3 ------------------------------------------------------------------------

int32_t TCSchematicManager::TrackSelectionRectangle(uint32_t flags, int32_t x, int32_t y) {
  if ((flags & kLeftButton) == 0) return EndSelectionRectangle(flags, x, y);
  vel::BorrowedSurface surface(pageCanvas_);
  // The old rectangle is taken off before any object is repainted and drawn again at the end, so
  // no trace of it is left under the new looks.
  EraseSelectionRect(surface.Get());
  bool whole = vel::GetGraphicSettings().draw.selectionBoxEnclosesAll != 0;
  // Ctrl reverses the setting for as long as it is held: if boxes normally have to enclose an
  // object, touching it is enough with Ctrl, and the other way round.
  if ((flags & kCtrlKey) != 0) whole = !whole;
  // The rectangle as it will be drawn to this point, on the page.
  const vel::Point a = selectionAnchor_;
  // Taking the smaller and larger coordinates allows dragging in any direction. Anchor (200, 150)
  // and pointer (120, 180) give left 120, top 150, right 200, bottom 180. Shifting by an origin of
  // (-50, 0) then makes left 170 and right 250 in page units.
  vel::Rect rect(std::min(a.x, x), std::min(a.y, y), std::max(a.x, x), std::max(a.y, y));
  rect.OffsetRect(-settings_.viewportOrigin.x, -settings_.viewportOrigin.y);
  {
    // The looks the rectangle changes are repainted once, before it is drawn
    // again over them.
    const GatheredLookChanges gathered(*this);
    for (size_t i = 0; i < settings_.objects.size(); ++i) {
      TCSchematicObject& object = *settings_.objects[i];
      const int32_t index = int32_t(i);
      const bool partSelected = IsObjectPartSelected(index);
      TCHitTestResult hit;
      // Each move decides every object afresh, so one the rectangle no longer takes in is
      // deselected when the rectangle shrinks.
      if (!object.HitTestRect(&hit, rect, whole, false)) {
        if (object.IsSelected() || partSelected) DeselectObjectAt(index, false);
        continue;
      }
      switch (hit.hitPart) {
        case kPartComponent:
        case kPartWire:
          if (!object.IsSelected()) SelectObjectAt(index, false);
          break;
        case kPartLabel:
          if (!(object.GetKind() == kGraphKind && hit.labelIndex > 4)) {
            SetLabelSelected(index, size_t(hit.labelIndex), true, false);
          }
          break;
        case kPartText:
          // Text is left alone when one of its parts is already selected, so that part selection
          // is not replaced by a whole one.
          if (!object.IsSelected() && !partSelected) SelectObjectAt(index, false);
          break;
        case kPartTrace:
          if (!object.IsSelected()) {
            SetActiveGraph(index);
            SelectObjectAt(index, false);
          }
          break;
        // A plot selects nothing. A box drawn inside one therefore ends with an empty selection,
        // which EndSelectionRectangle needs in order to treat it as a zoom.
        case kPartPlot:
          break;
        default:
          // Pins, pin labels and other parts do not select the object. One selected whole by an
          // earlier, different hit is released again, but a part selection is kept.
          if (object.IsSelected() && !partSelected) DeselectObjectAt(index, false);
          break;
      }
    }
  }
  StretchSelectionRect(surface.Get(), {x, y});
  return 3;
}

int32_t TCSchematicManager::EndSelectionRectangle(uint32_t, int32_t x, int32_t y) {
  if (!HasLiveView()) return 0;
  // Copied before the rectangle is erased, so the zoom below does not depend on what erasing
  // leaves in selectionRect_.
  const vel::Rect rect = selectionRect_;
  {
    vel::BorrowedSurface surface(pageCanvas_);
    EraseSelectionRect(surface.Get());
  }
  // A selection takes precedence over zooming: if the box took in even one object, no plot is
  // zoomed.
  if (HasSelection()) {
    SetEditingStatus(409);
    return 1;
  }
  // The test is made at the release point, so the box has to end over the plot to zoom it.
  const TCHitTestResult hit = HitTest(x, y, false, false, false);
  if (hit.objectIndex >= 0 && hit.hitPart == kPartPlot) {
    // A box dragged over a plot zooms the plot; the graph keeps its size.
    vel::Rect onPage = rect;
    onPage.OffsetRect(-settings_.viewportOrigin.x, -settings_.viewportOrigin.y);
    RedrawGraphAtRect(*settings_.objects[size_t(hit.objectIndex)], onPage);
    Redraw();
  }
  SetEditingStatus(400);
  return 0;
}

// ---- mode 8 ------------------------------------------------------------------------

int32_t TCSchematicManager::BeginGraphResize(uint32_t, int32_t x, int32_t y) {
  if (!HasLiveView() || hoveredObject_ == nullptr || hoveredObject_->GetKind() != kGraphKind) {
    return 0;
  }
  const vel::Point corner = hoveredObject_->GetScreenPosition();
  vel::BorrowedSurface surface(pageCanvas_);
  // The reverse of PagePoint: adding the origin turns the graph's corner from page units into
  // window coordinates, as the pointer has. Corner (100, 80) with origin (-50, 0) becomes (50,
  // 80).
  BeginSelectionRect(surface.Get(), {corner.x + settings_.viewportOrigin.x,
                                     corner.y + settings_.viewportOrigin.y});
  StretchSelectionRect(surface.Get(), {x, y});
  return 8;
}

int32_t TCSchematicManager::TrackGraphResize(uint32_t, int32_t x, int32_t y) {
  // hoveredObject_ carries the graph from one resize step to the next, so each step checks it
  // again; returning 0 leaves the resize mode.
  if (!HasLiveView() || hoveredObject_ == nullptr || hoveredObject_->GetKind() != kGraphKind) {
    return 0;
  }
  vel::BorrowedSurface surface(pageCanvas_);
  StretchSelectionRect(surface.Get(), {x, y});
  return 8;
}

int32_t TCSchematicManager::EndGraphResize(uint32_t, int32_t x, int32_t y) {
  if (!HasLiveView() || hoveredObject_ == nullptr || hoveredObject_->GetKind() != kGraphKind) {
    return 0;
  }
  {
    vel::BorrowedSurface surface(pageCanvas_);
    // Erased before the checks below, so the rectangle goes away even when the new size is
    // refused.
    EraseSelectionRect(surface.Get());
  }
  TCSchematicObject& graph = *hoveredObject_;
  const vel::Point corner = graph.GetScreenPosition();
  const vel::Point point = PagePoint(x, y);
  // A pointer level with, above or left of the corner gives no size, and the graph keeps its old
  // one.
  if (point.x <= corner.x || point.y <= corner.y) return 0;
  const float zoom = GetZoom();
  // Pixels divided by the zoom give the unzoomed size the record stores, with the fraction
  // dropped. A corner at x 100 and a pointer at x 350 give 125 at zoom 2 and 500 at zoom 0.5.
  const double width = std::trunc(double(int64_t(point.x) - corner.x) / zoom);
  const double height = std::trunc(double(int64_t(point.y) - corner.y) / zoom);
  constexpr double kMax = std::numeric_limits<int16_t>::max();
  // A size the record cannot hold, or none at all, keeps the old one.
  if (width < 1 || height < 1 || width > kMax || height > kMax) return 0;
  // The range check above makes these casts exact; 32767 is the largest size accepted. The record
  // is set before RescaleGraph is called.
  graph.record.width = int16_t(width);
  graph.record.height = int16_t(height);
  graph.RescaleGraph(zoom, true);
  // With the hover cleared, the resize steps return at once until another graph has been set.
  hoveredObject_ = nullptr;
  Redraw();
  return 0;
}
