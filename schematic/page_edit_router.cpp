// Routing of mouse events and editing commands to the page managers that
// show one page.

#include "schematic/page_edit_router.h"

#include <cstddef>
#include <vector>

#include "libraries/velmoranth_data_base.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/test_point_data.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/schematic_page_view.h"

namespace vel {

namespace {

constexpr int kTextEntry = 15;
constexpr int16_t kGraphKind = 2;
constexpr size_t kGraphStateLabel = 4;
constexpr size_t kDesignatorLabel = 3;
constexpr int32_t kPlacingMode = 4;
constexpr int32_t kDrawingWireMode = 6;
constexpr int32_t kWaitingForWireMode = 7;
constexpr int32_t kProbeMode = 9;

}  // namespace

void PageEditRouter::AddManager(TCSchematicManager* page) {
  if (page == nullptr) return;
  pages_.push_back(page);
  if (SchematicPageView* view = page->GetView()) view->SetEditingMode(mode_);
}

void PageEditRouter::RemoveManager(TCSchematicManager* page) {
  for (size_t i = 0; i < pages_.size(); ++i) {
    if (pages_[i] != page) continue;
    if (i == lastSource_) {
      // The last mouse position lives on in the first remaining window.
      const size_t keep = i == 0 ? 1 : 0;
      if (keep < pages_.size()) lastPoint_ = Convert(i, keep, lastPoint_);
      lastSource_ = keep;
    }
    if (lastSource_ > i) --lastSource_;
    pages_.erase(pages_.begin() + std::ptrdiff_t(i));
    if (lastSource_ >= pages_.size()) lastSource_ = 0;
    return;
  }
}

void PageEditRouter::SetMode(int32_t mode) { SetModeOnAll(mode); }

void PageEditRouter::SetModeOnAll(int32_t mode) {
  mode_ = mode;
  for (TCSchematicManager* page : pages_) {
    if (SchematicPageView* view = page->GetView()) view->SetEditingMode(mode);
  }
}

void PageEditRouter::SetCursorOnAll(bool wire) {
  for (TCSchematicManager* page : pages_) {
    if (SchematicPageView* view = page->GetView()) {
      view->SetCursor(wire ? SchematicPageView::Cursor::kWire : SchematicPageView::Cursor::kArrow);
    }
  }
}

Point PageEditRouter::Convert(size_t source, size_t target, Point point) const {
  // Through whole page units: the point and each origin are divided by
  // their zoom and truncated, then the sum is scaled to the target. The
  // issuing window goes the same way, so every copy sees one page point.
  const TCSchematicManager& from = *pages_[source];
  const TCSchematicManager& to = *pages_[target];
  const Point fromOrigin = from.GetViewportOrigin();
  const Point toOrigin = to.GetViewportOrigin();
  const float q = 1.0f / from.GetZoom();
  const float zt = to.GetZoom();
  const float qt = 1.0f / zt;
  const int32_t px = int32_t(float(point.x) * q);
  const int32_t py = int32_t(float(point.y) * q);
  const int32_t cx = int32_t(float(fromOrigin.x) * q);
  const int32_t cy = int32_t(float(fromOrigin.y) * q);
  const int32_t tx = int32_t(float(toOrigin.x) * qt);
  const int32_t ty = int32_t(float(toOrigin.y) * qt);
  return {int32_t(float(px - cx + tx) * zt), int32_t(float(py - cy + ty) * zt)};
}

int32_t PageEditRouter::Handle(TCSchematicManager& page, Event event, int32_t mode,
                               uint32_t flags, Point p) {
  using M = TCSchematicManager;
  using Handler = int32_t (M::*)(uint32_t, int32_t, int32_t);
  // Rows by mode; columns: button down, button up, mouse move. A missing
  // handler leaves the mode as it is.
  static constexpr Handler kTable[10][3] = {
      {&M::OnButtonDownIdle, &M::OnButtonUpIdle, &M::OnMouseMoveIdle},
      {&M::OnButtonDownSelected, &M::OnButtonUpSelected, &M::OnMouseMoveSelected},
      {&M::OnButtonDownMoving, &M::EndMove, &M::OnMouseMoveMoving},
      {&M::OnButtonDownSelecting, &M::EndSelectionRectangle, &M::TrackSelectionRectangle},
      {&M::DropPlacedObject, &M::OnButtonUpPlacing, &M::TrackPlacement},
      {&M::DropPaste, &M::OnButtonUpPasting, &M::TrackPaste},
      {&M::EndWireSegment, nullptr, &M::TrackWire},
      {&M::BeginWireSegment, nullptr, &M::HoverWhileWaitingForWire},
      {&M::BeginGraphResize, &M::EndGraphResize, &M::TrackGraphResize},
      {&M::ProbeNet, nullptr, &M::OnMouseMoveIdle},
  };
  if (mode < 0 || mode > kProbeMode) return mode;
  const Handler handler = kTable[mode][int(event)];
  if (handler == nullptr) return mode;
  const int32_t next = (page.*handler)(flags, p.x, p.y);
  // A page in probe mode stays there whatever the hover answered.
  return mode == kProbeMode ? kProbeMode : next;
}

void PageEditRouter::HandOverProbes(bool clearAfter, bool allowed) {
  // Every window's copy of the page took the same probe: the waveform side
  // gets it once (the last copy's, as the windows are visited in order), or
  // each click would show the signal once per window.
  const TCTestPointData* taken = nullptr;
  for (TCSchematicManager* page : pages_) {
    if (page->Probe().value5 != 0) taken = &page->Probe();
  }
  if (allowed && taken != nullptr && hooks_.handOverProbe) {
    const TCTestPointData copy = *taken;
    hooks_.handOverProbe(copy);
  }
  if (clearAfter) {
    for (TCSchematicManager* page : pages_) page->Probe().value5 = 0;
  }
}

void PageEditRouter::MendCopiesAfterFault(size_t failed) {
  // No copy of the page is kept before an event: on a large page that copy
  // would cost more than the event itself, on every mouse move. The copies
  // are made equal from one that is whole instead. A copy after the failed
  // one was never reached and still holds the page as it was: the copies
  // up to the failed one take it, so the event is undone on every copy.
  // When the last copy failed, the ones before it took the whole event:
  // the first is copied into the rest, so the event stands on every copy.
  // Each copy keeps its own zoom, origin and scroll. A single copy has
  // nothing to be mended from.
  if (pages_.size() < 2 || failed >= pages_.size()) return;
  const bool untouchedLeft = failed + 1 < pages_.size();
  const size_t whole = untouchedLeft ? failed + 1 : 0;
  const TCSchematicManager& reference = *pages_[whole];
  const size_t last = untouchedLeft ? failed : pages_.size() - 1;
  for (size_t i = untouchedLeft ? 0 : 1; i <= last; ++i) {
    TCSchematicManager& copy = *pages_[i];
    const float zoom = copy.GetZoom();
    const Point origin = copy.GetViewportOrigin();
    const Point scroll = copy.GetScrollPosition();
    const Point centre = copy.GetZoomCentre();
    try {
      if (!copy.CopyPageFrom(reference)) continue;
      copy.SetZoom(zoom);
      copy.SetViewportOrigin(origin);
      copy.SetScrollPosition(scroll);
      copy.SetZoomCentre(centre);
      if (reference.GetZoom() != zoom) copy.RescaleObjects(zoom);
      copy.Redraw();
    } catch (...) {
      // A copy that fails again while being mended (its window gone) is
      // left as it is; the first fault is the one reported.
    }
  }
}

void PageEditRouter::Dispatch(Event event, size_t source, uint32_t flags, int32_t x, int32_t y) {
  if (source >= pages_.size()) return;
  lastSource_ = source;
  lastPoint_ = {x, y};
  const int32_t mode = mode_;
  if (event == Event::kDown && mode == 0) {
    for (TCSchematicManager* page : pages_) page->Probe().value7 = 0;
  }
  int32_t next = mode;
  const bool placingDrop = event == Event::kDown && mode == kPlacingMode;
  size_t reached = 0;
  try {
    ForEachCopy(source, {x, y}, [&](size_t i, TCSchematicManager& page, Point at) {
      reached = i;
      next = Handle(page, event, mode, flags, at);
      if (placingDrop && next == kPlacingMode && page.GetCurrentObject() != nullptr &&
          hooks_.designateDroppedCopy) {
        hooks_.designateDroppedCopy(page, page.GetLastInsertedIndex());
      }
      return true;
    });
  } catch (...) {
    MendCopiesAfterFault(reached);
    throw;
  }
  // After a pasting drop the clipboard follows the mouse again, on every
  // copy of the page or on none: a copy that cannot paste again ends
  // pasting, and the copies that did paste drop their floating group, so
  // no copy keeps objects the others lack.
  if (event == Event::kDown && mode == 5) {
    const bool repeat = GetGraphicSettings().draw.repeatPasting != 0;
    std::vector<bool> pastedAgain(pages_.size(), false);
    const auto endPasting = [&] {
      for (size_t i = 0; i < pages_.size(); ++i) {
        TCSchematicManager& page = *pages_[i];
        if (pastedAgain[i]) page.CancelPaste();
        page.SetRepeatPaste(true);
        page.DeselectAll(true);
      }
    };
    bool everyPage = false;
    try {
      everyPage = ForEachCopy(source, {x, y}, [&](size_t i, TCSchematicManager& page, Point at) {
        pastedAgain[i] = repeat && page.GetRepeatPaste() && hooks_.pasteAgain &&
                         hooks_.pasteAgain(page, at.x, at.y);
        return bool(pastedAgain[i]);
      });
    } catch (...) {
      endPasting();
      throw;
    }
    if (!everyPage) {
      endPasting();
      next = 0;
    }
  }
  SetModeOnAll(next);

  const bool probeAsked = (flags & (TCSchematicManager::kShiftKey | TCSchematicManager::kProbeBit)) != 0;
  if (event == Event::kDown) {
    // A dropped probe marker probes as a press in probe mode does.
    const bool allowed = mode == kProbeMode || mode == kPlacingMode ||
                         ((mode == 0 || mode == 1) && probeAsked);
    HandOverProbes(true, allowed);
  } else if (event == Event::kUp && mode == 2) {
    // Cleared once handed over: a flag left set would send this probe again
    // with a later press that probes nothing.
    HandOverProbes(true, true);
  }
  if (event == Event::kUp && mode == 8) SetCursorOnAll(false);
}

void PageEditRouter::ButtonDown(size_t source, uint32_t flags, int32_t x, int32_t y) {
  Dispatch(Event::kDown, source, flags, x, y);
}
void PageEditRouter::ButtonUp(size_t source, uint32_t flags, int32_t x, int32_t y) {
  Dispatch(Event::kUp, source, flags, x, y);
}
void PageEditRouter::MouseMove(size_t source, uint32_t flags, int32_t x, int32_t y) {
  Dispatch(Event::kMove, source, flags, x, y);
}

void PageEditRouter::DoubleClick(size_t source, uint32_t flags, int32_t x, int32_t y) {
  if (source >= pages_.size()) return;
  if (mode_ == kDrawingWireMode) {
    int32_t next = mode_;
    size_t reached = 0;
    try {
      ForEachCopy(source, {x, y}, [&](size_t i, TCSchematicManager& page, Point at) {
        reached = i;
        next = page.EndWireByDoubleClick(flags, at.x, at.y);
        return true;
      });
    } catch (...) {
      MendCopiesAfterFault(reached);
      throw;
    }
    SetModeOnAll(next);
    return;
  }
  if (hooks_.editProperties) {
    // The object lists hold page points; the click is in the window.
    TCSchematicManager& page = *pages_[source];
    const Point origin = page.GetViewportOrigin();
    hooks_.editProperties(page, page.FindObjectAt(x - origin.x, y - origin.y, false));
  }
}

void PageEditRouter::Cancel() {
  TCSchematicManager::SetEditingStatus(400);
  SetCursorOnAll(false);
  const int32_t mode = mode_;
  int32_t next = mode;
  if (mode == kDrawingWireMode) {
    // Two passes: every copy lets its wire go before any is sent idle.
    for (TCSchematicManager* page : pages_) next = page->DiscardWireInProgress();
    for (TCSchematicManager* page : pages_) next = page->CancelToIdle();
  }
  for (TCSchematicManager* page : pages_) {
    switch (mode) {
      case 0: case 1: case 8: case kProbeMode: next = page->DeselectAllToIdle(); break;
      case 2: case 3: case 7: next = page->CancelToIdle(); break;
      case 4: next = page->CancelPlacement(); break;
      case 5: next = page->CancelPaste(); break;
      default: break;
    }
  }
  SetModeOnAll(mode == kProbeMode ? kProbeMode : next);
}

void PageEditRouter::WireCommand(size_t source) {
  TCSchematicManager::SetEditingStatus(408);
  SetCursorOnAll(true);
  const int32_t mode = mode_;
  if (mode > 5) return;
  int32_t next = mode;
  for (size_t i = 0; i < pages_.size(); ++i) {
    TCSchematicManager* page = pages_[i];
    int32_t answer = mode;
    switch (mode) {
      case 1: answer = page->BeginWireWhileSelected(); break;
      case 4: answer = page->BeginWireWhilePlacing(); break;
      case 5: answer = page->BeginWireWhilePasting(); break;
      default: answer = page->BeginWireMode(); break;
    }
    if (i == source) next = answer;
  }
  SetModeOnAll(next);
}

bool PageEditRouter::Place(int builtinIndex, int32_t subKind,
                           const TCSchematicObjectData* record) {
  const int32_t before = mode_;
  Cancel();
  TCSchematicManager::SetEditingStatus(builtinIndex != 0 ? 410 : 411);
  // The place command is the way out of probe mode.
  if (before == kProbeMode || mode_ == kProbeMode) mode_ = 0;
  return PlaceOnEveryPage(mode_, builtinIndex, subKind, record);
}

bool PageEditRouter::PlaceInCurrentMode(int builtinIndex, int32_t subKind,
                                        const TCSchematicObjectData* record) {
  if (mode_ < 0 || mode_ > kWaitingForWireMode) return false;
  TCSchematicManager::SetEditingStatus(builtinIndex != 0 ? 410 : 411);
  return PlaceOnEveryPage(mode_, builtinIndex, subKind, record);
}

bool PageEditRouter::PlaceOnEveryPage(int32_t mode, int builtinIndex, int32_t subKind,
                                      const TCSchematicObjectData* record) {
  using M = TCSchematicManager;
  using Handler = int32_t (M::*)(int32_t, int32_t, int, int32_t, const TCSchematicObjectData*);
  static constexpr Handler kPlaceHandlers[kWaitingForWireMode + 1] = {
      &M::PlaceObjectWhenIdle,      &M::PlaceObjectWhenSelected,
      &M::PlaceObjectWhenMoving,    &M::PlaceObjectWhenSelecting,
      &M::PlaceObjectWhenPlacing,   &M::PlaceObjectWhenPasting,
      &M::PlaceObjectWhenDrawingWire, &M::PlaceObjectWhenWaitingForWire,
  };
  if (mode < 0 || mode > kWaitingForWireMode) return false;
  const Handler place = kPlaceHandlers[mode];
  int32_t next = mode;
  bool inserted = false;
  // Every window holds its own copy of the one placed part; the part gets
  // one designator, chosen once and given to every copy.
  TCSchematicManager* designated = nullptr;
  int32_t designatedIndex = -1;
  ForEachCopy(lastSource_, lastPoint_, [&](size_t i, TCSchematicManager& page, Point p) {
    const size_t countBefore = page.GetObjectCount();
    try {
      next = (page.*place)(p.x, p.y, builtinIndex, subKind, record);
    } catch (...) {
      // A copy that failed outright is undone on the copies done too, so
      // the caller finds every copy of the page as it was.
      if (inserted) {
        for (size_t done = 0; done < i; ++done) pages_[done]->CancelPlacement();
      }
      throw;
    }
    // Placing while placing answers 4 either way; only a new object tells.
    const bool placedHere =
        mode == kPlacingMode ? page.GetObjectCount() > countBefore : next == kPlacingMode;
    if (!placedHere) {
      // A copy that refused takes the object back from the copies done, so
      // every copy of the page stays equal; the wire the others dropped
      // before placing goes from the rest too.
      if (inserted) {
        for (size_t done = 0; done < i; ++done) pages_[done]->CancelPlacement();
        inserted = false;
      }
      if (mode == kDrawingWireMode) {
        for (size_t rest = i + 1; rest < pages_.size(); ++rest) {
          pages_[rest]->DiscardWireInProgress();
          pages_[rest]->DeselectAll(true);
        }
      }
      return false;
    }
    inserted = true;
    const int32_t index = page.GetLastInsertedIndex();
    const bool valid = index >= 0 && size_t(index) < page.GetObjectCount();
    if (hooks_.writeDesignator) {
      if (designated == nullptr) {
        hooks_.writeDesignator(page, index);
        designated = &page;
        designatedIndex = index;
      } else if (valid && designatedIndex >= 0 &&
                 size_t(designatedIndex) < designated->GetObjectCount()) {
        const TCSchematicObject& first = designated->GetObjectAt(size_t(designatedIndex));
        TCSchematicObject& copy = page.GetObjectAt(size_t(index));
        if (first.record.LabelCount() > kDesignatorLabel &&
            copy.record.LabelCount() > kDesignatorLabel) {
          TCSchematicManager::SetLabelText(copy, kDesignatorLabel,
                                           first.GetLabelText(kDesignatorLabel));
        }
      }
    }
    if (valid) {
      TCSchematicObject& object = page.GetObjectAt(size_t(index));
      if (object.GetKind() == kGraphKind && object.record.LabelCount() > kGraphStateLabel) {
        TCSchematicManager::SetLabelText(object, kGraphStateLabel, "Inactive");
      }
    }
    return true;
  });
  SetModeOnAll(next);
  return inserted;
}

bool PageEditRouter::PlaceText(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  GetVelmoranthDataBase().BuiltinEntryAt(kTextEntry).text = text.substr(first);
  const bool placed = Place(kTextEntry, 0, nullptr);
  TCSchematicManager::SetEditingStatus(412);
  return placed;
}

}  // namespace vel
