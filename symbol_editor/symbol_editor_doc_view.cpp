// What the document does for its views: points in page units, zoom about
// the last clicked point, painting, and the parent's run timer.

#include <cstdint>

#include "document/velmoranth_doc.h"
#include "platform/guarded.h"
#include "schematic/schematic_manager.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/symbol_editor_view_port.h"

namespace {

constexpr float kLargestZoom = 4.0f;
constexpr float kSmallestZoom = 0.0625f;

int32_t Trunc(double value) { return int32_t(value); }

}  // namespace

vel::Point TCSymbolEditorDoc::ClientToPage(const TCSchematicManager& page, vel::Point client) {
  return ClientToOtherPage(page, page, client);
}

vel::Point TCSymbolEditorDoc::ClientToOtherPage(const TCSchematicManager& from, const TCSchematicManager& to,
                                                vel::Point client) {
  const double r = 1.0f / from.GetZoom();
  const double z2 = to.GetZoom();
  const double r2 = 1.0f / to.GetZoom();
  const vel::Point o = from.GetViewportOrigin();
  const vel::Point o2 = to.GetViewportOrigin();
  const auto convert = [&](int32_t value, int32_t origin, int32_t origin2) {
    const int32_t q = Trunc(value * r);
    return Trunc((double(q) - Trunc(origin * r) + Trunc(origin2 * r2)) * z2);
  };
  return {convert(client.x, o.x, o2.x), convert(client.y, o.y, o2.y)};
}

void TCSymbolEditorDoc::SetZoomCentreAt(TCSymbolEditorViewPort* view, int32_t x, int32_t y) {
  TCSchematicManager* page = view != nullptr ? view->GetManager() : nullptr;
  if (page == nullptr) return;
  const vel::Point scroll = view->GetScrollPosition();
  const double zoom = page->GetZoom();
  page->SetZoomCentre({Trunc((x + scroll.x) / zoom), Trunc((y + scroll.y) / zoom)});
}

bool TCSymbolEditorDoc::CanZoomIn(const TCSymbolEditorViewPort* view) const {
  const TCSchematicManager* page = view != nullptr ? view->GetManager() : nullptr;
  return page != nullptr && page->GetZoom() < kLargestZoom;
}

bool TCSymbolEditorDoc::CanZoomOut(const TCSymbolEditorViewPort* view) const {
  const TCSchematicManager* page = view != nullptr ? view->GetManager() : nullptr;
  return page != nullptr && page->GetZoom() > kSmallestZoom;
}

void TCSymbolEditorDoc::ZoomIn(TCSymbolEditorViewPort* view) {
  if (CanZoomIn(view)) ZoomBy(view, 2.0f);
}

void TCSymbolEditorDoc::ZoomOut(TCSymbolEditorViewPort* view) {
  if (CanZoomOut(view)) ZoomBy(view, 0.5f);
}

void TCSymbolEditorDoc::ZoomBy(TCSymbolEditorViewPort* view, float factor) {
  TCSchematicManager* page = view->GetManager();
  const float zoom = page->GetZoom() * factor;
  const vel::Point centre = page->GetZoomCentre();
  const vel::Size client = view->GetClientSize();
  const vel::Point scroll(Trunc(double(centre.x) * zoom) - client.cx / 2,
                          Trunc(double(centre.y) * zoom) - client.cy / 2);
  // The scroll range of the new zoom first, so that the clicked point can
  // come to the middle of the window.
  view->SetZoomedScrollSizes(zoom);
  view->ScrollTo(scroll.x, scroll.y);
  page->SetScrollPosition(scroll);
  page->ApplyZoom(zoom, view->GetEditMode());
  page->Redraw();
}

void TCSymbolEditorDoc::DrawPage(TCSymbolEditorViewPort* view) {
  TCSchematicManager* page = view != nullptr ? view->GetManager() : nullptr;
  if (page == nullptr) return;
  if (restoreView_) {
    restoreView_ = false;
    const vel::Point scroll = page->GetScrollPosition();
    view->ScrollTo(scroll.x, scroll.y);
    SetTitle();
  }
  page->Redraw();
}

void TCSymbolEditorDoc::ClearHoverMarks() {
  for (TCSymbolEditorViewPort* view : views_) {
    TCSchematicManager* page = view->GetManager();
    if (page == nullptr) continue;
    page->ClearHoverMark();
    page->Redraw();
  }
}

void TCSymbolEditorDoc::OnRunTimer(TCSymbolEditorViewPort* view) {
  // The parent's run road follows its runs itself; a tick reaching this
  // view belongs to a run that has been handed on or has ended.
  if (view != nullptr) view->KillRunTimer();
}
