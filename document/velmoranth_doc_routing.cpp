// Routing of view events to every page manager that shows the page: the
// page router does the fan-out; the document picks the managers, keeps one
// mode on every view of the page, marks itself modified after edits and
// hands probed signals to its waveform document.

#include <optional>

#include "document/probed_signal_target.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "schematic/page_edit_router.h"
#include "schematic/records/test_point_data.h"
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
constexpr int32_t kProbe = 9;
constexpr size_t kDesignatorLabel = 3;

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
                                     vel::PageEditRouter& router, size_t& source) {
  router.SetMode(view->GetMode());
  std::optional<size_t> found;
  for (TCVelmoranthViewPort* target : m_views) {
    TCSchematicManager* manager = target->GetManager();
    if (manager == nullptr || manager->GetPageNumber() != pageId) continue;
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

int32_t TCVelmoranthDoc::RouteMouseEvent(TCVelmoranthViewPort* view, MouseEvent event,
                                         int32_t pageId, uint32_t flags, int32_t x, int32_t y) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return view ? view->GetMode() : kIdle;
  const int32_t mode = view->GetMode();
  const std::optional<int32_t> next = Guarded<std::optional<int32_t>>(std::nullopt, [&] {
    // The last manager that probed wins; the signal goes over once.
    std::optional<TCTestPointData> probed;
    vel::PageEditHooks hooks;
    hooks.handOverProbe = [&](const TCTestPointData& probe) { probed = probe; };
    vel::PageEditRouter router(hooks);
    size_t source = 0;
    if (!MakePageRouter(view, pageId, router, source)) return std::optional<int32_t>(mode);
    switch (event) {
      case MouseEvent::kMove: router.MouseMove(source, flags, x, y); break;
      case MouseEvent::kDown: router.ButtonDown(source, flags, x, y); break;
      case MouseEvent::kUp: router.ButtonUp(source, flags, x, y); break;
      case MouseEvent::kDoubleClick: router.DoubleClick(source, flags, x, y); break;
    }
    const int32_t result = router.GetMode();
    SetModeOfPage(pageId, result);
    if (ChangesThePage(event, mode, result)) SetModifiedFlag();
    if (probed) {
      if (TCVelmoranthDoc* root = GetRootDocument()) root->ShowProbedSignal(*probed);
    }
    return std::optional<int32_t>(result);
  });
  if (next) return *next;
  SetModeOfPage(pageId, mode);
  return mode;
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
  if (!IsOwnView(view) || view->GetManager() == nullptr) return view ? view->GetMode() : kIdle;
  const int32_t mode = view->GetMode();
  const int32_t pageId = view->GetPageId();
  const std::optional<int32_t> next = Guarded<std::optional<int32_t>>(std::nullopt, [&] {
    vel::PageEditRouter router;
    size_t source = 0;
    if (!MakePageRouter(view, pageId, router, source)) return std::optional<int32_t>(mode);
    // Ending a selection numbers the connectors still marked "#".
    if (mode == kIdle || mode == kGraphResize || mode == kProbe) {
      view->GetManager()->Redraw();
      UpdateConnectorLabels();
    } else if (mode == kPlacing || mode == kPasting) {
      UpdateConnectorLabels();
    }
    router.Cancel();
    const int32_t result = router.GetMode();
    SetModeOfPage(pageId, result);
    return std::optional<int32_t>(result);
  });
  if (next) return *next;
  SetModeOfPage(pageId, mode);
  return mode;
}

void TCVelmoranthDoc::ShowProbedSignal(const TCTestPointData& probe) {
  auto* target = dynamic_cast<TCProbedSignalTarget*>(m_windowsList.FindDocument(m_data.m_graphPath));
  if (target != nullptr) target->ShowProbedSignal(probe);
}

int32_t TCVelmoranthDoc::PlaceObject(TCVelmoranthViewPort* view, int32_t pageId, int32_t x,
                                     int32_t y, int kind, int32_t subtype) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return view ? view->GetMode() : kIdle;
  const int32_t mode = view->GetMode();
  if (kind <= 0) return mode;  // a library symbol comes through the symbol chooser
  const std::optional<int32_t> next = Guarded<std::optional<int32_t>>(std::nullopt, [&] {
    // One designator for every copy of the page, taken before any view.
    const std::string designator = NextReferenceDesignator(kind);
    vel::PageEditHooks hooks;
    hooks.writeDesignator = [&](TCSchematicManager& page, int32_t index) {
      if (designator.empty() || index < 0 || size_t(index) >= page.GetObjectCount()) return;
      TCSchematicObject& object = page.GetObjectAt(size_t(index));
      // A wire's label 3 is its net name, never a designator.
      if (object.GetKind() == kWireKind || object.record.LabelCount() <= kDesignatorLabel) return;
      TCSchematicManager::SetLabelText(object, kDesignatorLabel, designator);
    };
    vel::PageEditRouter router(hooks);
    size_t source = 0;
    if (!MakePageRouter(view, pageId, router, source)) return std::optional<int32_t>(mode);
    router.SetLastPoint(source, x, y);
    const bool placed = router.Place(kind, subtype, nullptr);
    const int32_t result = router.GetMode();
    SetModeOfPage(pageId, result);
    if (placed) {
      UpdateSubSchematicLinks();
      SetModifiedFlag();
      UpdateFrameTitle(view);
    }
    return std::optional<int32_t>(result);
  });
  if (next) return *next;
  SetModeOfPage(pageId, mode);
  return mode;
}
