// Routing of view events to every page manager that shows the page: the
// page router does the fan-out; the document picks the managers, keeps one
// mode on every view of the page, marks itself modified after edits and
// hands probed signals to its waveform document.

#include <optional>
#include <unordered_set>

#include "document/probed_signal_target.h"
#include "document/schematic_clipboard_instance.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "document/view_event_dispatch.h"
#include "schematic/page_edit_router.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/test_point_data.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

namespace {

constexpr int32_t kIdle = 0;
constexpr int32_t kSelected = 1;
constexpr int32_t kMoving = 2;
constexpr int32_t kPlacing = 4;
constexpr int32_t kPasting = 5;
constexpr int32_t kDrawingWire = 6;
constexpr int32_t kGraphResize = 8;
constexpr size_t kDesignatorLabel = 3;
constexpr size_t kGraphStateLabel = 4;

// Events that leave the page changed: a move started, a drop, a wire
// segment ended, a move or a graph resize finished.
bool ChangesThePage(TCVelmoranthDoc::MouseEvent event, int32_t mode, int32_t next) {
  using E = TCVelmoranthDoc::MouseEvent;
  switch (event) {
    case E::kMove: return mode == kSelected && next == kMoving;
    case E::kDown: return mode == kPlacing || mode == kPasting || mode == kDrawingWire;
    case E::kUp: return mode == kMoving || mode == kGraphResize;
    case E::kDoubleClick: return mode == kDrawingWire;
  }
  return false;
}

}  // namespace

bool TCVelmoranthDoc::MakePageRouter(TCVelmoranthViewPort* view, int32_t pageId,
                                     vel::PageEditRouter& router, size_t& source,
                                     bool byViewPageId) {
  router.SetMode(view->GetMode());
  std::optional<size_t> found;
  for (TCVelmoranthViewPort* target : m_views) {
    TCSchematicManager* manager = target->GetManager();
    if (manager == nullptr) continue;
    const int32_t shown = byViewPageId ? target->GetPageId() : manager->GetPageNumber();
    if (shown != pageId) continue;
    if (target == view) found = router.GetManagerCount();
    router.AddManager(manager);
  }
  if (!found) return false;
  source = *found;
  return true;
}

void TCVelmoranthDoc::SetModeOfPage(int32_t pageId, int32_t mode) {
  for (TCVelmoranthViewPort* target : m_views) {
    if (target->GetManager() != nullptr && target->GetPageId() == pageId) target->SetMode(mode);
  }
}

void TCVelmoranthDoc::GiveFloatingPartDesignator(int32_t pageNumber,
                                                 const std::string& designator) {
  if (designator.empty()) return;
  for (TCSchematicManager* page : ManagersOfPage(pageNumber)) {
    TCSchematicObject* floating = page->GetCurrentObject();
    // A wire's label 3 is its net name, never a designator.
    if (floating == nullptr || floating->GetKind() == kWireKind) continue;
    if (floating->record.LabelCount() <= kDesignatorLabel) continue;
    if (floating->GetLabelText(kDesignatorLabel) == designator) continue;
    TCSchematicManager::SetLabelText(*floating, kDesignatorLabel, designator);
  }
}

int32_t TCVelmoranthDoc::RouteMouseEvent(TCVelmoranthViewPort* view, MouseEvent event,
                                         int32_t pageId, uint32_t flags, int32_t x, int32_t y) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return view ? view->GetMode() : kIdle;
  const int32_t mode = view->GetMode();
  const std::optional<int32_t> next = Guarded<std::optional<int32_t>>(std::nullopt, [&] {
    return std::optional<int32_t>(RouteMouseEventUnguarded(view, event, pageId, flags, x, y));
  });
  if (next) return *next;
  SetModeOfPage(pageId, mode);
  return mode;
}

int32_t TCVelmoranthDoc::RouteMouseEventUnguarded(TCVelmoranthViewPort* view, MouseEvent event,
                                                  int32_t pageId, uint32_t flags, int32_t x,
                                                  int32_t y) {
  const int32_t mode = view->GetMode();
  const bool repeat = vel::GetGraphicSettings().draw.repeatPasting != 0;
  const bool placingDrop = event == MouseEvent::kDown && mode == kPlacing;
  const bool pastingDrop = event == MouseEvent::kDown && mode == kPasting;

  // A floating part shows the next number without using it up: the drop
  // takes it, and the copy that floats after the drop shows the next one,
  // drawn once for every view; with Repeat pasting off no copy stays, so
  // none is drawn. A cancelled copy so leaves no gap in the numbers.
  // The part dropped carries the number taken: a drop of the same class in
  // another view or page since it began floating took the one it shows.
  std::string copyDesignator;
  if (placingDrop) {
    if (const TCSchematicObject* current = view->GetManager()->GetCurrentObject()) {
      const TCSchematicObjectData record = current->record;
      // A label typed ahead of the counter is not given out a second time.
      std::unordered_set<std::string> taken = TakenDesignators(true);
      GiveFloatingPartDesignator(view->GetManager()->GetPageNumber(),
                                 MakeFreeDesignator(record, taken));
      if (repeat) copyDesignator = MakeReferenceDesignator(record, false);
    }
  }
  // Each paste of the clipboard carries designators of its own; a drop that
  // ends the paste pastes nothing more, so it takes no designators.
  const bool pastesAgain = pastingDrop && repeat && view->GetManager()->GetRepeatPaste();
  if (pastesAgain) RenumberClipboardDesignators(view->GetManager());

  // The last manager that probed wins; the signal goes over once.
  std::optional<TCTestPointData> probed;
  vel::PageEditHooks hooks;
  hooks.handOverProbe = [&](const TCTestPointData& probe) { probed = probe; };
  hooks.designateDroppedCopy = [&](TCSchematicManager& page, int32_t index) {
    if (index < 0 || size_t(index) >= page.GetObjectCount()) return;
    TCSchematicObject& copy = page.GetObjectAt(size_t(index));
    // A wire's label 3 is its net name, never a designator.
    if (copy.GetKind() == kWireKind) return;
    if (!copyDesignator.empty() && copy.record.LabelCount() > kDesignatorLabel) {
      TCSchematicManager::SetLabelText(copy, kDesignatorLabel, copyDesignator);
    }
    if (copy.GetKind() == kGraphBoxEntry && copy.record.LabelCount() > kGraphStateLabel) {
      TCSchematicManager::SetLabelText(copy, kGraphStateLabel, "Inactive");
    }
  };
  hooks.pasteAgain = [&](TCSchematicManager& page, int32_t px, int32_t py) {
    return GetSchematicClipboard().PasteAtZoom(&page, page.GetZoom(), px, py, m_schematicPath);
  };
  vel::PageEditRouter router(hooks);
  size_t source = 0;
  if (!MakePageRouter(view, pageId, router, source)) return mode;
  switch (event) {
    case MouseEvent::kMove: router.MouseMove(source, flags, x, y); break;
    case MouseEvent::kDown: router.ButtonDown(source, flags, x, y); break;
    case MouseEvent::kUp: router.ButtonUp(source, flags, x, y); break;
    case MouseEvent::kDoubleClick: router.DoubleClick(source, flags, x, y); break;
  }
  int32_t result = router.GetMode();
  SetModeOfPage(pageId, result);
  if (ChangesThePage(event, mode, result)) SetModifiedFlag();
  if (probed) {
    if (TCVelmoranthDoc* root = GetRootDocument()) root->ShowProbedSignal(*probed);
  }
  // With Repeat pasting off one drop ends placing for the whole page. The
  // router already left a pasting page idle; its connectors still wait for
  // numbers, as after Esc.
  if (placingDrop && !repeat && result == kPlacing) {
    result = EndPlacement(view);
  } else if (pastingDrop && result == kIdle) {
    UpdateConnectorLabels();
  }
  return result;
}

int32_t TCVelmoranthDoc::RouteWireCommand(TCVelmoranthViewPort* view, int32_t pageId,
                                          int32_t /*x*/, int32_t /*y*/) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return view ? view->GetMode() : kIdle;
  const int32_t mode = view->GetMode();
  const std::optional<int32_t> next = Guarded<std::optional<int32_t>>(std::nullopt, [&] {
    vel::PageEditRouter router;
    size_t source = 0;
    if (!MakePageRouter(view, pageId, router, source)) return std::optional<int32_t>(mode);
    if (mode >= kDrawingWire) return std::optional<int32_t>(mode);
    router.WireCommand(source);
    const int32_t result = router.GetMode();
    SetModeOfPage(pageId, result);
    SetModifiedFlag();
    UpdateFrameTitle(view);
    return std::optional<int32_t>(result);
  });
  if (next) return *next;
  SetModeOfPage(pageId, mode);
  return mode;
}

int32_t TCVelmoranthDoc::RouteCancel(TCVelmoranthViewPort* view) {
  if (!IsOwnView(view)) return view ? view->GetMode() : kIdle;
  const int32_t mode = view->GetMode();
  // The view's dispatch table names the Esc routine of each mode.
  using R = vel::ViewRoutine;
  switch (vel::ChooseViewRoutine(vel::ViewEvent::kEscape, mode).routine) {
    case R::kEndSelection: return EndSelection(view);
    case R::kEndPlacement: return EndPlacement(view);
    case R::kEndPaste: return EndPaste(view);
    case R::kDeselectAllToIdle:
    case R::kCancelToIdle:
    case R::kDiscardWireThenCancel: break;
    default: return mode;
  }
  if (view->GetManager() == nullptr) return mode;
  const int32_t pageId = view->GetPageId();
  // The page's managers cancel by the mode; drawing a wire, every manager
  // discards its wire in one pass before a second pass sends them idle.
  const std::optional<int32_t> next = Guarded<std::optional<int32_t>>(std::nullopt, [&] {
    return std::optional<int32_t>(CancelOnPage(view, pageId, mode, mode));
  });
  if (next) return *next;
  SetModeOfPage(pageId, mode);
  return mode;
}

int32_t TCVelmoranthDoc::CancelOnPage(TCVelmoranthViewPort* view, int32_t pageId, int32_t mode,
                                      int32_t keep) {
  vel::PageEditRouter router;
  size_t source = 0;
  const bool shown = MakePageRouter(view, pageId, router, source);
  if (!shown && router.GetManagerCount() == 0) return keep;
  router.SetMode(mode);
  router.Cancel();
  const int32_t result = router.GetMode();
  SetModeOfPage(pageId, result);
  return result;
}

void TCVelmoranthDoc::ShowProbedSignal(const TCTestPointData& probe) {
  auto* target = dynamic_cast<TCProbedSignalTarget*>(m_windowsList.FindDocument(m_data.m_graphPath));
  if (target != nullptr) target->ShowProbedSignal(probe);
}

