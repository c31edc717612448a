// Zoom steps through the program's zoom table, centring and printing of a
// view's page. Each view zooms its own page manager.

#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "schematic/records/zoom_table.h"
#include "schematic/schematic_manager.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace {

// Stepping in stops once the zoom reaches this value, even when the table holds further entries.
constexpr float kLargestStepZoom = kLargestViewZoom;
constexpr float kSmallestStepZoom = 0.0625f;

int32_t StepLimit() { return GetVelmoranthGlobalData().ZoomIndex; }

// The test on index + 1 guards the table lookup in StepZoom. An index of -1 may step in to entry
// 0, and StepLimit() is itself the last index that can be reached: with a limit of 5, index 4
// steps to 5 and index 5 is refused.
bool CanStepIn(const TCSchematicManager& manager) {
  const int32_t index = manager.GetZoomIndex();
  return manager.GetZoom() < kLargestStepZoom && index < StepLimit() && index + 1 >= 0 &&
         size_t(index + 1) < kSchematicZoomTable.size();
}

// An index of at least 1 keeps the target from going below entry 0. Only the target must lie in
// the table, so an index one past its end can still step back to the last entry.
bool CanStepOut(const TCSchematicManager& manager) {
  const int32_t index = manager.GetZoomIndex();
  return manager.GetZoom() > kSmallestStepZoom && index >= 1 &&
         size_t(index - 1) < kSchematicZoomTable.size();
}

}  // namespace

// Turns a window point into unzoomed page coordinates, which StepZoom multiplies by the new zoom.
// With x = 100, scroll 300 and zoom 2 the centre is (100 + 300) / 2 = 200; fractions are cut off.
void TCVelmoranthDoc::SetZoomCentre(TCVelmoranthViewPort* view, int32_t x, int32_t y) {
  TCSchematicManager* manager = view != nullptr ? view->GetManager() : nullptr;
  if (manager == nullptr) return;
  const vel::Point s = view->GetScrollPosition();
  const float z = manager->GetZoom();
  manager->SetZoomCentre({int32_t(float(x + s.x) / z), int32_t(float(y + s.y) / z)});
}

bool TCVelmoranthDoc::CanZoomIn(const TCVelmoranthViewPort* view) const {
  const TCSchematicManager* manager = view != nullptr ? view->GetManager() : nullptr;
  return manager != nullptr && CanStepIn(*manager);
}

bool TCVelmoranthDoc::CanZoomOut(const TCVelmoranthViewPort* view) const {
  const TCSchematicManager* manager = view != nullptr ? view->GetManager() : nullptr;
  return manager != nullptr && CanStepOut(*manager);
}

void TCVelmoranthDoc::ZoomIn(TCVelmoranthViewPort* view) {
  if (CanZoomIn(view)) StepZoom(view, 1);
}

void TCVelmoranthDoc::ZoomOut(TCVelmoranthViewPort* view) {
  if (CanZoomOut(view)) StepZoom(view, -1);
}

// Has no checks of its own: the caller must have passed CanZoomIn or CanZoomOut, which prove the
// manager exists and the new index is in the table.
void TCVelmoranthDoc::StepZoom(TCVelmoranthViewPort* view, int step) {
  TCSchematicManager& manager = *view->GetManager();
  const int32_t index = manager.GetZoomIndex() + step;
  manager.SetZoomIndex(index);
  manager.SetZoom(kSchematicZoomTable[size_t(index)]);
  const float z = manager.GetZoom();
  const vel::Point centre = manager.GetZoomCentre();
  const vel::Size client = view->GetClientSize();
  // Puts the centre in the middle of the window: centre 200 at zoom 2 is pixel 400, and with a
  // client width of 300 the scroll becomes 400 - 150 = 250.
  const vel::Point scroll{int32_t(float(centre.x) * z) - client.cx / 2,
                          int32_t(float(centre.y) * z) - client.cy / 2};
  view->ScrollToPosition(scroll);
  // Set after the view has scrolled, so the manager holds the position asked for even where the
  // view had to clamp it. The view's zoom command reads it back once the scroll range is resized.
  manager.SetScrollPosition(scroll);
  Guarded(false, [&] {
    manager.ApplyZoom(z, view->GetMode());
    manager.Redraw();
    return true;
  });
}

void TCVelmoranthDoc::ZoomToCentre(TCVelmoranthViewPort* view, int32_t x, int32_t y) {
  TCSchematicManager* manager = view != nullptr ? view->GetManager() : nullptr;
  if (manager == nullptr) return;
  const vel::Point s = view->GetScrollPosition();
  const vel::Size client = view->GetClientSize();
  // The zoom stays as it is; only the scroll moves. With scroll 100, x = 250 and a client width of
  // 400 the new scroll is 100 + 250 - 200 = 150.
  const vel::Point scroll{s.x + x - client.cx / 2, s.y + y - client.cy / 2};
  view->ScrollToPosition(scroll);
  manager->SetScrollPosition(scroll);
  Guarded(false, [&] {
    manager->Redraw();
    return true;
  });
}

bool TCVelmoranthDoc::PrintPage(TCVelmoranthViewPort* view, vel::DrawContext* context) {
  TCSchematicManager* manager = view != nullptr ? view->GetManager() : nullptr;
  if (manager == nullptr) return false;
  return Guarded(false, [&] { return manager->PrintPage(context); });
}
