// The editing work of the waveform views: points converted to the page's
// zoom, the page handlers chosen by the view's mode, placement, zoom,
// scrolling by key and the selection commands.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "document/velmoranth_doc.h"
#include "foundation/font.h"
#include "foundation/font_settings.h"
#include "platform/geometry.h"
#include "schematic/page_drawing.h"
#include "schematic/schematic_object.h"
#include "schematic/records/schematic_object_data.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/output_waveform_view_port.h"
#include "waveforms/document/waveform_graphics_manager.h"

namespace {

constexpr int32_t kIdle = 0;
constexpr int32_t kPlacing = 4;
constexpr int32_t kPasting = 5;
constexpr size_t kDesignatorLabel = 3;
constexpr size_t kGraphStateLabel = 4;
constexpr const char* kInactiveGraph = "Inactive";

using Handler = int32_t (TCSchematicManager::*)(uint32_t, int32_t, int32_t);

// The page handler of each editing mode for a button down, up and move;
// modes 4 (down) and 5 (down) go through the document's own drops.
struct ModeHandlers {
  int32_t mode;
  Handler down;
  Handler up;
  Handler move;
};

constexpr ModeHandlers kModeHandlers[] = {
    {0, &TCSchematicManager::OnButtonDownIdle, &TCSchematicManager::OnButtonUpIdle,
     &TCSchematicManager::OnMouseMoveIdle},
    {1, &TCSchematicManager::OnButtonDownSelected, &TCSchematicManager::OnButtonUpSelected,
     &TCSchematicManager::OnMouseMoveSelected},
    {2, &TCSchematicManager::OnButtonDownMoving, &TCSchematicManager::EndMove,
     &TCSchematicManager::OnMouseMoveMoving},
    {3, &TCSchematicManager::OnButtonDownSelecting, &TCSchematicManager::EndSelectionRectangle,
     &TCSchematicManager::TrackSelectionRectangle},
    {4, &TCSchematicManager::DropPlacedObject, &TCSchematicManager::OnButtonUpPlacing,
     &TCSchematicManager::TrackPlacement},
    {5, &TCSchematicManager::DropPaste, &TCSchematicManager::OnButtonUpPasting,
     &TCSchematicManager::TrackPaste},
    {8, &TCSchematicManager::BeginGraphResize, &TCSchematicManager::EndGraphResize,
     &TCSchematicManager::TrackGraphResize},
};

const ModeHandlers* HandlersOf(int32_t mode) {
  for (const ModeHandlers& handlers : kModeHandlers) {
    if (handlers.mode == mode) return &handlers;
  }
  return nullptr;
}

bool PageHasGraph(const TCWaveformGraphicsManager& page) {
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    if (page.GetObjectAt(i).GetKind() == TCSchematicObjectData::kGraphObject) return true;
  }
  return false;
}

TCSchematicObject* FirstGraphOf(TCWaveformGraphicsManager& page) {
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    TCSchematicObject& object = page.GetObjectAt(i);
    if (object.GetKind() == TCSchematicObjectData::kGraphObject) return &object;
  }
  return nullptr;
}

// What a graph paints right of and below its box on the screen: the box,
// its name and state beside it and its axis labels. The title and the
// plot's texts above the box run on from its left edge, as long as the
// user wrote them, and are left out: a long title does not shrink the
// plot.
vel::Rect PlotExtent(const TCSchematicObject& graph) {
  constexpr size_t kSideLabels = 3;
  const float z = graph.zoom > 0.0f ? graph.zoom : 1.0f;
  const vel::Point at = graph.GetScreenPosition();
  vel::Rect all(at.x, at.y, at.x + int32_t(float(graph.record.width) * z) + 1,
                at.y + int32_t(float(graph.record.height) * z) + 1);
  // Measured from the record: a label the window has not drawn yet (one
  // past its edge) has no drawn rectangle to go by.
  const vel::LogFont& font = vel::GetFontSettings().fonts[vel::FontSlot::Graphs];
  for (size_t i = kSideLabels; i < graph.record.LabelCount(); ++i) {
    const TCGraphicObjectData& label = graph.record.LabelAt(i);
    if (label.visible == 0 || label.text.empty()) continue;
    const vel::Point place = graph.LabelPlace(at, i);
    const vel::Size size = GetScaledTextExtent(label.text, font, z);
    all.UnionRect(all, vel::Rect(place.x, place.y, place.x + size.cx, place.y + size.cy));
  }
  return all;
}

// The top-left corner of all a graph paints on the screen: its box and
// every label, the rows above the box (title, date, plot name, the
// graph's name) and the axis captions and values left of it included.
vel::Point PaintedTopLeft(const TCSchematicObject& graph) {
  const vel::Point at = graph.GetScreenPosition();
  vel::Point corner = at;
  for (size_t i = 0; i < graph.record.LabelCount(); ++i) {
    const TCGraphicObjectData& label = graph.record.LabelAt(i);
    if (label.visible == 0 || label.text.empty()) continue;
    const vel::Point place = graph.LabelPlace(at, i);
    corner.x = std::min(corner.x, place.x);
    corner.y = std::min(corner.y, place.y);
  }
  return corner;
}

TCWaveformGraphicsManager* PageOf(const TCOutputWaveformViewPort* view) {
  return view == nullptr ? nullptr : view->GetPage();
}

// Where a fitted graph's labels may lie, in the window's pixels: inside
// the window, a gap clear of its top, right and bottom edges, and, where
// the page frame is shown, as far clear of its inner line, below its
// lettered strip and right of its numbered one.
vel::Rect LabelRoom(const TCOutputWaveformViewPort& view, const TCWaveformGraphicsManager& page, vel::Point scroll) {
  constexpr int32_t gap = TCOutputWaveformDoc::kGraphEdgeGap;
  const vel::Size client = view.GetClientSize();
  vel::Rect room(0, gap, client.cx - gap, client.cy - gap);
  if (vel::GetPageDrawSettings().drawWaveformBorder == 0) return room;
  const vel::Rect frame = page.PageFrameDrawingArea();
  if (frame.IsRectEmpty()) return room;
  room.left = std::max<int32_t>(room.left, vel::SaturateToInt32(int64_t(frame.left) - scroll.x + gap));
  room.top = std::max<int32_t>(room.top, vel::SaturateToInt32(int64_t(frame.top) - scroll.y + gap));
  room.right = std::min<int32_t>(room.right, vel::SaturateToInt32(int64_t(frame.right) - scroll.x - gap));
  room.bottom = std::min<int32_t>(room.bottom, vel::SaturateToInt32(int64_t(frame.bottom) - scroll.y - gap));
  return room;
}

}  // namespace

vel::Point TCOutputWaveformDoc::ConvertPoint(float zoom, vel::Point point) {
  if (!(zoom > 0.0f) || !std::isfinite(zoom)) return point;
  const float f = 1.0f / zoom;
  auto convert = [&](int32_t v) {
    const float page = std::trunc(float(v) * f);
    const float back = std::trunc(page * zoom);
    return back > 2e9f ? 2000000000 : back < -2e9f ? -2000000000 : int32_t(back);
  };
  return {convert(point.x), convert(point.y)};
}

std::string TCOutputWaveformDoc::DesignatorFor(int kind) {
  TCVelmoranthDoc* owner = owner_.Get();
  if (owner == nullptr || kind != TCSchematicObjectData::kGraphObject) return {};
  return owner->NextReferenceDesignator(kind);
}

void TCOutputWaveformDoc::LabelPlacedObject(TCOutputWaveformViewPort* view, int kind,
                                            const std::string& designator) {
  TCWaveformGraphicsManager* page = PageOf(view);
  if (page == nullptr) return;
  const int32_t index = page->GetLastInsertedIndex();
  if (index < 0 || size_t(index) >= page->GetObjectCount()) return;
  if (!designator.empty()) page->SetObjectLabel(index, kDesignatorLabel, designator, 0);
  if (kind == TCSchematicObjectData::kGraphObject) {
    page->SetObjectLabel(index, kGraphStateLabel, kInactiveGraph, 0);
  }
}

int32_t TCOutputWaveformDoc::RouteMouse(TCOutputWaveformViewPort* view, MouseEvent event,
                                        uint32_t flags, vel::Point point) {
  TCWaveformGraphicsManager* page = PageOf(view);
  if (page == nullptr) return 0;
  const int32_t mode = view->GetMode();
  const ModeHandlers* handlers = HandlersOf(mode);
  if (handlers == nullptr) return RepaintAndDeselectAll(view);
  const vel::Point at = ConvertPoint(page->GetZoom(), point);
  int32_t next = mode;
  if (event == MouseEvent::kDown && mode == kPlacing) {
    const TCSchematicObject* floating = page->GetCurrentObject();
    if (floating == nullptr) return kIdle;
    const int kind = floating->objectKind;
    const std::string designator = DesignatorFor(kind);
    next = page->DropPlacedObject(flags, at.x, at.y);
    LabelPlacedObject(view, kind, designator);
  } else if (event == MouseEvent::kDown && mode == kPasting) {
    return DropPaste(view, flags, point);
  } else {
    const Handler handler = event == MouseEvent::kDown ? handlers->down
                            : event == MouseEvent::kUp ? handlers->up
                                                       : handlers->move;
    next = (page->*handler)(flags, at.x, at.y);
  }
  view->SetMode(next);
  return next;
}

void TCOutputWaveformDoc::StoreZoomCentre(TCOutputWaveformViewPort* view, vel::Point point) {
  TCWaveformGraphicsManager* page = PageOf(view);
  if (page == nullptr) return;
  const float zoom = page->GetZoom();
  const vel::Point scroll = view->GetScrollPosition();
  page->SetZoomCentre({int32_t(float(scroll.x + point.x) / zoom), int32_t(float(scroll.y + point.y) / zoom)});
}

bool TCOutputWaveformDoc::CanZoomIn(const TCOutputWaveformViewPort* view) const {
  const TCWaveformGraphicsManager* page = PageOf(view);
  return page != nullptr && page->GetZoom() < kMaxZoom;
}

bool TCOutputWaveformDoc::CanZoomOut(const TCOutputWaveformViewPort* view) const {
  const TCWaveformGraphicsManager* page = PageOf(view);
  return page != nullptr && page->GetZoom() > kMinZoom;
}

namespace {

void ApplyZoom(TCOutputWaveformViewPort& view, TCWaveformGraphicsManager& page, float zoom) {
  page.SetZoom(zoom);
  const int32_t extent = TCWaveformGraphicsManager::kPageExtent;
  const auto scaled = [&](int32_t v) {
    return int32_t(std::min<double>(double(v) * zoom, TCOutputWaveformDoc::kScrollLimit));
  };
  view.SetScrollSizes({scaled(extent), scaled(extent)});
  const vel::Point centre = page.GetZoomCentre();
  const vel::Point p{int32_t(float(centre.x) * zoom), int32_t(float(centre.y) * zoom)};
  const vel::Size client = view.GetClientSize();
  view.ScrollTo({p.x - client.cx / 2, p.y - client.cy / 2});
  page.RescaleObjects(zoom);
  view.Repaint();
}

}  // namespace

void TCOutputWaveformDoc::ZoomIn(TCOutputWaveformViewPort* view) {
  if (!CanZoomIn(view)) return;
  ApplyZoom(*view, *view->GetPage(), std::min(view->GetPage()->GetZoom() * kZoomStep, kMaxZoom));
}

void TCOutputWaveformDoc::ZoomOut(TCOutputWaveformViewPort* view) {
  if (!CanZoomOut(view)) return;
  ApplyZoom(*view, *view->GetPage(), std::max(view->GetPage()->GetZoom() / kZoomStep, kMinZoom));
}

void TCOutputWaveformDoc::FitGraphToWindow(TCOutputWaveformViewPort* view) {
  TCWaveformGraphicsManager* page = PageOf(view);
  if (page == nullptr) return;
  const vel::Size client = view->GetClientSize();
  int32_t bottom = client.cy - kGraphHeightMargin;
  if (vel::GetPageDrawSettings().drawWaveformBorder == 0) bottom += kGraphBorderAllowance;
  TCSchematicObject* graph = FirstGraphOf(*page);
  if (graph == nullptr) {
    page->ResizeGraphToRect(nullptr, vel::Rect{0, 0, client.cx - kGraphWidthMargin, bottom});
    return;
  }
  // The margins are the least room around the plot. The plot itself
  // stands where the page put it, as far from the page's edge as its left
  // labels need (more with a large label font), and its value labels and
  // name reach past its right and bottom edges: the box is fitted so that
  // all of that lies inside the window, measured after each try, as the
  // labels' widths follow the values the new size gives. The rows above
  // the plot and the labels left of it need room too: a graph whose
  // labels begin above or left of the window (one brought back from a
  // layout, or written with a larger font) is moved down or right first,
  // and a title row that would run past the window's right edge begins
  // left of the plot when the window then holds it whole. With the page
  // frame shown, "the window" is the part of it inside the frame: a label
  // on the frame's lettered or numbered strip would be read through them.
  // A window too small for it all gives up plot, never lets texts meet.
  const vel::Point scroll = view->GetScrollPosition();
  const vel::Rect room = LabelRoom(*view, *page, scroll);
  // What labels past the right and bottom edges took back from the box.
  int32_t trimWidth = 0;
  int32_t trimHeight = 0;
  for (int attempt = 0; attempt < 6; ++attempt) {
    const vel::Point corner = PaintedTopLeft(*graph) - scroll;
    page->MoveGraphBy(*graph, {std::max(0, room.left - corner.x), std::max(0, room.top - corner.y)});
    const vel::Point at = graph->GetScreenPosition() - scroll;
    page->SetGraphTitleStart(*graph, TitleStartFor(*graph, at.x, room.left, room.right));
    const int32_t width = std::min(client.cx - kGraphWidthMargin, room.right - at.x) - trimWidth;
    const int32_t height = std::min(bottom, room.bottom - at.y) - trimHeight;
    if (width <= 0 || height <= 0) return;
    page->ResizeGraphToRect(graph, vel::Rect{0, 0, width, height});
    const vel::Rect painted = PlotExtent(*graph);
    const int32_t over = painted.right - scroll.x - room.right;
    const int32_t below = painted.bottom - scroll.y - room.bottom;
    const vel::Point placed = PaintedTopLeft(*graph) - scroll;
    if (over <= 0 && below <= 0 && placed.x >= room.left && placed.y >= room.top) return;
    trimWidth += std::max(over, 0);
    trimHeight += std::max(below, 0);
  }
}

int32_t TCOutputWaveformDoc::TitleStartFor(const TCSchematicObject& graph, int32_t plotLeft, int32_t roomLeft,
                                           int32_t roomRight) {
  if (graph.record.LabelCount() == 0) return 0;
  const TCGraphicObjectData& title = graph.record.LabelAt(0);
  if (title.visible == 0 || title.text.empty()) return 0;
  const float z = graph.zoom > 0.0f ? graph.zoom : 1.0f;
  const int32_t width = GetScaledTextExtent(title.text, vel::GetFontSettings().fonts[vel::FontSlot::Graphs], z).cx;
  const int32_t past = plotLeft + width - roomRight;
  // A title the window cannot hold whole stays over the plot, where a
  // reader looks for it.
  if (past <= 0 || past > plotLeft - roomLeft) return 0;
  return -int32_t(std::ceil(float(past) / z));
}

void TCOutputWaveformDoc::FitGraphOnFirstDraw(TCOutputWaveformViewPort* view) {
  TCWaveformGraphicsManager* page = PageOf(view);
  if (page == nullptr || !view->GraphFitPending()) return;
  const vel::Size client = view->GetClientSize();
  // A window not yet laid out has no room for the graph: it waits.
  if (client.cx <= kGraphWidthMargin || client.cy <= kGraphHeightMargin || !PageHasGraph(*page)) {
    return;
  }
  view->ClearGraphFitPending();
  FitGraphToWindow(view);
}

bool TCOutputWaveformDoc::GraphOverflowsWindow(const TCOutputWaveformViewPort* view) const {
  TCWaveformGraphicsManager* page = PageOf(view);
  if (page == nullptr) return false;
  const TCSchematicObject* graph = FirstGraphOf(*page);
  if (graph == nullptr) return false;
  const vel::Point scroll = view->GetScrollPosition();
  const vel::Rect room = LabelRoom(*view, *page, scroll);
  const vel::Rect painted = PlotExtent(*graph);
  // Above or left of the page, or over the frame's strips, no scrolling
  // shows a label clear; a graph merely scrolled past stays where it is.
  const vel::Rect onPage = LabelRoom(*view, *page, {0, 0});
  const vel::Point corner = PaintedTopLeft(*graph);
  return painted.right - scroll.x > room.right || painted.bottom - scroll.y > room.bottom || corner.x < onPage.left ||
         corner.y < onPage.top;
}

int32_t TCOutputWaveformDoc::PlaceObject(TCOutputWaveformViewPort* view, int kind, int32_t flag) {
  TCWaveformGraphicsManager* page = PageOf(view);
  if (page == nullptr) return 0;
  const int32_t mode = view->GetMode();
  if (mode < 0 || mode > kPasting) return RepaintAndDeselectAll(view);
  const std::string designator = DesignatorFor(kind);
  const vel::Point at = ConvertPoint(page->GetZoom(), view->ViewData().m_lastPoint);
  using Place = int32_t (TCSchematicManager::*)(int32_t, int32_t, int, int32_t,
                                                const TCSchematicObjectData*);
  static constexpr Place kPlace[] = {
      &TCSchematicManager::PlaceObjectWhenIdle,      &TCSchematicManager::PlaceObjectWhenSelected,
      &TCSchematicManager::PlaceObjectWhenMoving,    &TCSchematicManager::PlaceObjectWhenSelecting,
      &TCSchematicManager::PlaceObjectWhenPlacing,   &TCSchematicManager::PlaceObjectWhenPasting,
  };
  const int32_t next = (page->*kPlace[mode])(at.x, at.y, kind, flag, nullptr);
  if (next != 0) LabelPlacedObject(view, kind, designator);
  view->SetMode(next);
  return next;
}

int32_t TCOutputWaveformDoc::DeleteSelection(TCOutputWaveformViewPort* view) {
  TCWaveformGraphicsManager* page = PageOf(view);
  if (page == nullptr) return 0;
  page->DeleteSelection(false);
  return view->GetMode();
}

int32_t TCOutputWaveformDoc::SelectAll(TCOutputWaveformViewPort* view) {
  TCWaveformGraphicsManager* page = PageOf(view);
  if (page == nullptr) return 0;
  page->SelectAll();
  view->SetMode(1);
  return 1;
}

int32_t TCOutputWaveformDoc::RepaintAndDeselectAll(TCOutputWaveformViewPort* view) {
  TCWaveformGraphicsManager* page = PageOf(view);
  if (page == nullptr) return 0;
  page->Redraw();
  view->Repaint();
  page->DeselectAllToIdle();
  view->SetMode(0);
  return 0;
}

int32_t TCOutputWaveformDoc::DeselectAll(TCOutputWaveformViewPort* view) {
  TCWaveformGraphicsManager* page = PageOf(view);
  if (page == nullptr) return 0;
  page->DeselectAllToIdle();
  view->SetMode(0);
  return 0;
}

int32_t TCOutputWaveformDoc::CancelToIdle(TCOutputWaveformViewPort* view) {
  TCWaveformGraphicsManager* page = PageOf(view);
  if (page == nullptr) return 0;
  page->CancelToIdle();
  view->SetMode(0);
  return 0;
}

int32_t TCOutputWaveformDoc::CancelPlacement(TCOutputWaveformViewPort* view) {
  TCWaveformGraphicsManager* page = PageOf(view);
  if (page == nullptr) return 0;
  page->CancelPlacement();
  view->SetMode(0);
  return 0;
}

int32_t TCOutputWaveformDoc::CancelPaste(TCOutputWaveformViewPort* view) {
  TCWaveformGraphicsManager* page = PageOf(view);
  if (page == nullptr) return 0;
  page->CancelPaste();
  view->SetMode(0);
  return 0;
}

void TCOutputWaveformDoc::ClearAllWaveforms(TCOutputWaveformViewPort* view) {
  if (TCWaveformGraphicsManager* page = PageOf(view)) page->ClearActiveGraphSignals(true);
}

int32_t TCOutputWaveformDoc::Cancel(TCOutputWaveformViewPort* view) {
  TCSchematicManager::SetEditingStatus(400);
  if (PageOf(view) == nullptr) return 0;
  switch (view->GetMode()) {
    case 0: return RepaintAndDeselectAll(view);
    case 1: return DeselectAll(view);
    case 2:
    case 3: return CancelToIdle(view);
    case 4: return CancelPlacement(view);
    case 5: return CancelPaste(view);
    default: return view->GetMode();
  }
}

void TCOutputWaveformDoc::ScrollByKey(TCOutputWaveformViewPort* view, ScrollKey key) {
  if (view == nullptr) return;
  const int32_t line = TCOutputWaveformViewPort::kLineStep;
  const int32_t step = TCOutputWaveformViewPort::kPageStep;
  vel::Point at = view->GetScrollPosition();
  switch (key) {
    case ScrollKey::kUp: at.y -= line; break;
    case ScrollKey::kDown: at.y += line; break;
    case ScrollKey::kLeft: at.x -= step; break;
    case ScrollKey::kRight: at.x += step; break;
    case ScrollKey::kPageUp: at.y -= step; break;
    case ScrollKey::kPageDown: at.y += step; break;
  }
  view->ScrollTo(at);
  if (TCWaveformGraphicsManager* page = PageOf(view)) page->Redraw();
  view->Repaint();
}
