// Putting a page on a surface: background, dot grid, page border with its
// zones, the objects, zoom changes and the flicker-free full repaint.

#include "schematic/page_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/font_settings.h"
#include "platform/bitmap.h"
#include "platform/draw_context.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/point_helpers.h"
#include "schematic/records/tracked_rect.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/schematic_page_view.h"
#include "schematic/records/zoom_table.h"
#include "schematic/rect_buckets.h"

namespace vel {
namespace {
PageDrawSettings& Current() {
  static PageDrawSettings settings;
  return settings;
}
}  // namespace

const PageDrawSettings& GetPageDrawSettings() { return Current(); }
void SetPageDrawSettings(const PageDrawSettings& settings) { Current() = settings; }
}  // namespace vel

namespace {

constexpr vel::Color kSymbolGridColor = vel::Color::Rgb(255, 0, 255);
constexpr int32_t kBorderZoneColumns = 10;
// Rows beyond any real page: a damaged printable rectangle cannot make the
// border loop run for ever.
constexpr int32_t kMaxBorderRows = 1000;
constexpr int32_t kWireStartGridSteps = 4;

// Truncation toward zero, held inside int32.
int32_t Trunc(double value) {
  if (!(value == value)) return 0;
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  return int32_t(std::clamp(std::trunc(value), kLow, kHigh));
}

// The position of the first grid line inside a pitch when scrolled by
// `scroll`: one pitch in when the scroll lies on a grid line.
int32_t FirstDot(int32_t pitch, int32_t scroll) {
  const int32_t rest = ((scroll % pitch) + pitch) % pitch;
  return pitch - rest;
}

void FrameLines(vel::DrawContext& context, const vel::Rect& r) {
  context.MoveTo(r.left, r.top);
  context.LineTo(r.right, r.top);
  context.LineTo(r.right, r.bottom);
  context.LineTo(r.left, r.bottom);
  context.LineTo(r.left, r.top);
}

void Line(vel::DrawContext& context, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  context.MoveTo(x1, y1);
  context.LineTo(x2, y2);
}

// The grid lines of one axis across `extent` pixels from `low` at pitch
// `pitch`: one more than fit, so the last one may lie past the box.
std::vector<int32_t> GridLines(int32_t low, int32_t extent, int32_t pitch, int32_t scroll) {
  std::vector<int32_t> lines;
  if (extent <= 0) return lines;
  const int32_t count = extent / pitch + 1;
  const int64_t first = int64_t(low) + FirstDot(pitch, scroll);
  lines.reserve(size_t(count));
  for (int32_t i = 0; i < count; ++i) {
    const int64_t at = first + int64_t(i) * pitch;
    if (at > std::numeric_limits<int32_t>::max()) break;
    lines.push_back(int32_t(at));
  }
  return lines;
}

// Calls `row` with every grid row of the clip box at pitch `pitch`: its y
// and the x of every column. Rows are drawn whole in one call each: a grid
// has far too many points for one call per pixel.
template <typename Row>
void ForEachGridRow(const vel::Rect& clip, int32_t pitch, vel::Point scroll, Row row) {
  const std::vector<int32_t> columns = GridLines(clip.left, clip.Width(), pitch, scroll.x);
  const std::vector<int32_t> rows = GridLines(clip.top, clip.Height(), pitch, scroll.y);
  if (columns.empty()) return;
  for (const int32_t y : rows) row(y, std::span<const int32_t>(columns));
}

// Coordinates within this reach of the origin are drawn unclamped, so an
// area worked out at one scroll position moves exactly with the next.
constexpr int32_t kFarCoordinate = int32_t(1) << 29;

bool NearTheEdge(int32_t value) { return value <= -kFarCoordinate || value >= kFarCoordinate; }

bool NearTheEdge(const vel::Rect& r) {
  return NearTheEdge(r.left) || NearTheEdge(r.top) || NearTheEdge(r.right) ||
         NearTheEdge(r.bottom);
}

// An area painted on a surface scrolled by (dx, dy), in page pixels. Both
// are well inside the coordinates (checked by the caller).
vel::Rect AreaOnPage(const vel::Rect& area, int32_t dx, int32_t dy) {
  if (area.IsRectEmpty()) return {};
  return vel::Rect(area.left + dx, area.top + dy, area.right + dx, area.bottom + dy);
}

}  // namespace

void TCSchematicManager::FillBackground(vel::DrawContext* context, const vel::Rect& clipBox) {
  if (context == nullptr) return;
  const vel::Brush previous =
      context->SetBrush(vel::Brush::Solid(vel::GetGraphicSettings().colors.pageBackground));
  context->PatBlt(clipBox, vel::RasterOp::PatCopy);
  context->SetBrush(previous);
}

void TCSchematicManager::DrawGrid(vel::DrawContext* context, const vel::Rect& clipBox) {
  DrawGridWithin(context, clipBox, nullptr);
}

void TCSchematicManager::DrawGridWithin(vel::DrawContext* context, const vel::Rect& clipBox,
                                        const vel::Rect* only) {
  if (context == nullptr || previewPage_ || vel::GetPageDrawSettings().displayGrid == 0) return;
  const vel::GraphicSettings& settings = vel::GetGraphicSettings();
  const int32_t grid =
      symbolEditorPage_ ? settings.draw.symbolEditorGridSize : settings.draw.gridSize;
  if (grid <= 0) return;
  const int32_t pitch = Trunc(double(GetZoom()) * grid);
  if (pitch < (symbolEditorPage_ ? 2 : 4)) return;
  const vel::Color dots = settings.colors.gridDots;
  // The dots lie where the whole box puts them; with `only`, only those in
  // it are set.
  std::vector<vel::Point> points;
  ForEachGridRow(clipBox, pitch, settings_.scrollPosition,
                 [&](int32_t y, std::span<const int32_t> columns) {
                   points.clear();
                   for (const int32_t x : columns) {
                     if (only == nullptr || only->PtInRect(vel::Point(x, y))) points.emplace_back(x, y);
                   }
                   if (!points.empty()) context->SetPixels(points, dots);
                 });
  if (symbolEditorPage_) DrawSymbolGrid(context, clipBox);
}

void TCSchematicManager::DrawSymbolGrid(vel::DrawContext* context, const vel::Rect& clipBox) {
  if (context == nullptr || vel::GetPageDrawSettings().displayGrid == 0) return;
  vel::GraphicSettings settings = vel::GetGraphicSettings();
  if (settings.draw.symbolEditorGridSize == 0) {
    settings.draw.symbolEditorGridSize = 1;
    vel::SetGraphicSettings(settings);
  }
  const int32_t pitch = Trunc(double(GetZoom()) * settings.draw.gridSize);
  if (pitch < 2) return;
  // Each cross is its point and four neighbours; a row's crosses go in one
  // call, every cross whole before the next.
  std::vector<vel::Point> points;
  ForEachGridRow(clipBox, pitch, settings_.scrollPosition,
                 [&](int32_t y, std::span<const int32_t> columns) {
                   points.clear();
                   for (const int32_t x : columns) {
                     points.emplace_back(x, y);
                     points.emplace_back(x - 1, y);
                     points.emplace_back(x + 1, y);
                     points.emplace_back(x, y - 1);
                     points.emplace_back(x, y + 1);
                   }
                   context->SetPixels(points, kSymbolGridColor);
                 });
}

namespace {

// The outer frame line for `printable` at `zoom`: one grid pitch in from
// the page's corner, as large as whole multiples of ten pitches allow.
vel::Rect PageFrameOuterLine(const vel::Rect& printable, double zoom, int32_t grid) {
  const int64_t step = int64_t(10) * grid;
  // A printable rectangle given the wrong way round makes an empty frame.
  const int64_t width = std::max<int64_t>(0, int64_t(printable.right) - printable.left);
  const int64_t height = std::max<int64_t>(0, int64_t(printable.bottom) - printable.top);
  const int32_t margin = Trunc(zoom * grid);
  return {margin, margin, Trunc(double(margin) + Trunc(zoom * double(width / step * step))),
          Trunc(double(margin) + Trunc(zoom * double(height / step * step)))};
}

}  // namespace

void TCSchematicManager::ComputePageBorder() {
  const int32_t grid = vel::GetGraphicSettings().draw.gridSize;
  if (previewPage_ || grid <= 0) return;
  const double zoom = GetZoom();
  const int32_t margin = Trunc(zoom * grid);
  vel::Rect& outer = settings_.outerBorder;
  outer = PageFrameOuterLine(vel::GetPageDrawSettings().printableRect, zoom, grid);
  innerBorder_ = {outer.left + margin, outer.top + margin, outer.right - margin,
                  outer.bottom - margin};
}

vel::Rect TCSchematicManager::PageFrameDrawingArea() const {
  const int32_t grid = vel::GetGraphicSettings().draw.gridSize;
  if (previewPage_ || symbolEditorPage_ || grid <= 0) return {};
  const double zoom = GetZoom();
  const int32_t margin = Trunc(zoom * grid);
  const vel::Rect outer = PageFrameOuterLine(vel::GetPageDrawSettings().printableRect, zoom, grid);
  return {outer.left + margin, outer.top + margin, outer.right - margin, outer.bottom - margin};
}

void TCSchematicManager::DrawPageBorder(vel::DrawContext* context, bool shift) {
  if (previewPage_ || context == nullptr || symbolEditorPage_ ||
      vel::GetPageDrawSettings().drawSchematicBorder == 0) {
    return;
  }
  const int32_t grid = vel::GetGraphicSettings().draw.gridSize;
  const float zoom = GetZoom();
  const int32_t margin = Trunc(double(zoom) * grid);
  vel::Rect outer = settings_.outerBorder;
  if (shift) outer.OffsetRect(settings_.viewportOrigin);
  FrameLines(*context, outer);
  innerBorder_ = {outer.left + margin, outer.top + margin, outer.right - margin,
                  outer.bottom - margin};
  FrameLines(*context, innerBorder_);
  if (grid < 1) return;

  const int32_t zone = std::max(1, outer.Width() / kBorderZoneColumns);
  vel::LogFont font =
      vel::PointFont(Trunc(double(grid * 200 / 32) * zoom), vel::kPageBorderFontFace);
  font.pitchAndFamily = vel::LogFont::kFamilyRoman;
  context->Save();
  context->SelectFont(font);
  context->SetBkMode(vel::BackgroundMode::Transparent);
  const int32_t letterWidth = context->GetTextExtent("W").cx;

  for (int32_t i = 1; i <= kBorderZoneColumns; ++i) {
    const int32_t x = outer.left + i * zone;
    Line(*context, x, outer.top, x, outer.top + margin);
    Line(*context, x, outer.bottom, x, outer.bottom - margin);
    const std::string letter(1, char('A' + i - 1));
    const int32_t textX = x - zone / 2 - letterWidth / 2 + 1;
    context->TextOut(textX, outer.top + 1, letter);
    context->TextOut(textX, innerBorder_.bottom + 1, letter);
  }

  const int32_t rows = std::min(outer.Height() / zone, kMaxBorderRows);
  for (int32_t k = 1; k <= rows; ++k) {
    const int32_t y = outer.top + k * zone;
    Line(*context, outer.left, y, outer.left + margin, y);
    Line(*context, outer.right, y, outer.right - margin, y);
    char number[16];
    std::snprintf(number, sizeof number, "%d", int(k));
    // Two digits need the room of one letter more in the band.
    const int32_t nudge = k >= 10 ? letterWidth / 2 - 2 : 0;
    const int32_t textY = y - zone / 2 + 1;
    context->TextOut(outer.left + letterWidth / 2 - nudge, textY, number);
    context->TextOut(outer.right - margin + letterWidth / 2 - nudge, textY, number);
  }
  context->Restore();
}

bool TCSchematicManager::DrawObjects(vel::DrawContext* context) {
  return DrawObjectsOffset(context, settings_.scrollPosition.x, settings_.scrollPosition.y);
}

bool TCSchematicManager::DrawObjectsOffset(vel::DrawContext* context, int32_t dx, int32_t dy) {
  if (context == nullptr) return false;
  const TCPictureBudgetScope atWork(pictureBudget_.Get());
  RefreshStaleColours();
  for (const auto& object : settings_.objects) {
    // Saturated: a far object with the page scrolled stays far.
    const vel::Point at = object->GetScreenPosition() - vel::Point(dx, dy);
    object->DrawAt(context, at.x, at.y);
  }
  return true;
}

bool TCSchematicManager::DrawObjectsWithin(vel::DrawContext* context, int32_t dx, int32_t dy,
                                           const vel::Rect& visible) {
  if (context == nullptr) return false;
  const TCPictureBudgetScope atWork(pictureBudget_.Get());
  RefreshStaleColours();
  const auto& objects = settings_.objects;
  if (NearTheEdge(dx) || NearTheEdge(dy) || NearTheEdge(visible)) {
    // Far out, the drawing places are held inside the coordinates and no
    // longer move with the scroll position: ask every object.
    paintedAreas_.Forget();
    for (const auto& object : objects) DrawObjectIfWithin(*object, context, dx, dy, visible);
    return true;
  }
  if (paintedAreas_.Current(objects)) {
    const vel::Rect onPage(visible.left + dx, visible.top + dy, visible.right + dx,
                           visible.bottom + dy);
    // Ascending indexes: later objects still paint over earlier ones.
    for (int32_t i : paintedAreas_.Meeting(onPage)) {
      TCSchematicObject& object = *objects[size_t(i)];
      const uint64_t geometry = vel::DrawnGeometryEpoch();
      // While the areas hold, the filed one is where the object paints now
      // (nothing placed or sized has changed since); one filed empty is an
      // object asked at every repaint, or one painting nothing.
      const vel::Rect filed = paintedAreas_.AreaOf(size_t(i));
      if (filed.IsRectEmpty()) {
        if (!DrawObjectIfWithin(object, context, dx, dy, visible)) continue;
      } else {
        if (!vel::RectsShareAPixel(AreaOnPage(filed, -dx, -dy), visible)) continue;
        const vel::Point at = object.GetScreenPosition();
        object.DrawAt(context, vel::SaturateToInt32(int64_t(at.x) - dx), vel::SaturateToInt32(int64_t(at.y) - dy));
      }
      // Drawing can remake a picture (a text or a font changed in place):
      // an area that came out different is no longer the filed one. A
      // drawing that changed nothing placed or sized leaves it as it was.
      if (vel::DrawnGeometryEpoch() == geometry) continue;
      const vel::Point at = object.GetScreenPosition();
      if (AreaOnPage(object.PrepareDrawAt(at.x - dx, at.y - dy), dx, dy) !=
          paintedAreas_.AreaOf(size_t(i))) {
        paintedAreas_.Forget();
      }
    }
    return true;
  }
  // Every object asked in list order (later ones paint over earlier), and
  // where each paints filed for the next repaint.
  paintedAreas_.Begin(objects);
  bool redrawnDifferently = false;
  for (size_t i = 0; i < objects.size(); ++i) {
    TCSchematicObject& object = *objects[i];
    const vel::Point at = object.GetScreenPosition();
    if (NearTheEdge(at.x) || NearTheEdge(at.y)) {
      paintedAreas_.FileAlwaysAsked(i);
      DrawObjectIfWithin(object, context, dx, dy, visible);
      continue;
    }
    const vel::Rect area = object.PrepareDrawAt(at.x - dx, at.y - dy);
    const vel::Rect onPage = AreaOnPage(area, dx, dy);
    if (NearTheEdge(area)) {
      paintedAreas_.FileAlwaysAsked(i);
    } else {
      paintedAreas_.File(i, onPage);
    }
    if (!vel::RectsShareAPixel(area, visible)) continue;
    object.DrawAt(context, at.x - dx, at.y - dy);
    redrawnDifferently |= AreaOnPage(object.PrepareDrawAt(at.x - dx, at.y - dy), dx, dy) != onPage;
  }
  paintedAreas_.End();
  if (redrawnDifferently) paintedAreas_.Forget();
  return true;
}

vel::Rect TCSchematicManager::PaintedPageAreaOf(TCSchematicObject& object, bool& alwaysAsked) {
  const int32_t dx = settings_.scrollPosition.x;
  const int32_t dy = settings_.scrollPosition.y;
  const vel::Point at = object.GetScreenPosition();
  alwaysAsked = NearTheEdge(dx) || NearTheEdge(dy) || NearTheEdge(at.x) || NearTheEdge(at.y);
  if (alwaysAsked) return {};
  const vel::Rect area = object.PrepareDrawAt(at.x - dx, at.y - dy);
  alwaysAsked = NearTheEdge(area);
  return alwaysAsked ? vel::Rect() : AreaOnPage(area, dx, dy);
}

bool TCSchematicManager::DrawObjectIfWithin(TCSchematicObject& object, vel::DrawContext* context,
                                            int32_t dx, int32_t dy, const vel::Rect& visible) {
  const vel::Point at = object.GetScreenPosition();
  const int32_t x = vel::SaturateToInt32(int64_t(at.x) - dx);
  const int32_t y = vel::SaturateToInt32(int64_t(at.y) - dy);
  if (!vel::RectsShareAPixel(object.PrepareDrawAt(x, y), visible)) return false;
  object.DrawAt(context, x, y);
  return true;
}

bool TCSchematicManager::DrawAllObjects(vel::DrawContext* context) {
  if (context == nullptr) return false;
  const TCPictureBudgetScope atWork(pictureBudget_.Get());
  RefreshStaleColours();
  for (const auto& object : settings_.objects) {
    const vel::Point at = object->GetScreenPosition();
    object->DrawWithParts(context, at.x, at.y, false);
  }
  for (int32_t i = 0; i < 2; ++i) {
    if (!IsCursorMarkPlaced(i)) continue;
    TCSchematicObject& mark = *cursorMarks_[i];
    const vel::Point at = mark.GetScreenPosition();
    mark.DrawWithParts(context, at.x, at.y, false);
  }
  return true;
}

bool TCSchematicManager::CanZoomShownPage(float zoom) const {
  const SchematicPageView* view = settings_.view;
  return IsUsableZoom(zoom) && view != nullptr && view->HasWindow() && pageCanvas_ != nullptr;
}

void TCSchematicManager::RezoomPage(float zoom) {
  hoverMarkShown_ = false;
  if (symbolEditorPage_) SetSymbolEditorDrawing();
  settings_.zoom = zoom;
  RescaleObjects(zoom);
  ComputePageBorder();
  ClearSymbolEditorDrawing();
}

void TCSchematicManager::ApplyZoom(float zoom, int32_t mode) {
  constexpr int32_t kDrawingWireMode = 6;
  ClearSymbolEditorDrawing();
  if (!CanZoomShownPage(zoom)) return;
  vel::DrawContext* context = pageCanvas_->BeginDrawing();
  if (context == nullptr) return;
  if (mode == kDrawingWireMode) {
    auto& objects = settings_.objects;
    const auto found = std::find_if(objects.begin(), objects.end(),
                                     [&](const auto& o) { return o.get() == wireInProgress_; });
    if (wireInProgress_ == nullptr || found == objects.end()) {
      pageCanvas_->EndDrawing(context);
      return;
    }
    ForgetObject(found->get());
    objects.erase(found);
  }
  RezoomPage(zoom);
  if (symbolEditorPage_) SetSymbolEditorDrawing();
  const vel::Rect clip = pageCanvas_->GetClipBox();
  FillBackground(context, clip);
  DrawGrid(context, clip);
  if (mode == kDrawingWireMode) {
    const double reach = double(kWireStartGridSteps) * vel::GetGraphicSettings().draw.gridSize;
    const int32_t x = Trunc(double(wireStart_.x) * zoom);
    const int32_t y = Trunc(double(wireStart_.y) * zoom);
    const int32_t step = Trunc(reach * zoom);
    TCSchematicObject* wire = AddWire(context, x, y, x + step, y + step);
    if (wire != nullptr) wire->Select();
  }
  DrawPageBorder(context, true);
  DrawAllObjects(context);
  pageCanvas_->EndDrawing(context);
  ClearSymbolEditorDrawing();
}

void TCSchematicManager::ApplyZoomUndrawn(float zoom) {
  if (CanZoomShownPage(zoom)) RezoomPage(zoom);
}

TCSchematicManager::CollectedRepaint::CollectedRepaint(TCSchematicManager& page) : page_(page) {
  page_.collectingRepaint_ = true;
  ++page_.repaintCollections_;
  page_.repaintArea_ = vel::Rect();
  page_.repaintAfter_.clear();
}

TCSchematicManager::CollectedRepaint::~CollectedRepaint() {
  page_.collectingRepaint_ = false;
  page_.repaintAfter_.clear();
}

void TCSchematicManager::NoteRepaintOf(TCSchematicObject& object) {
  if (!collectingRepaint_) return;
  repaintArea_ = vel::UnionOfRects(repaintArea_, object.PrepareDrawInPlace());
}

void TCSchematicManager::RedrawArea(const vel::Rect& pageArea) {
  SchematicPageView* view = settings_.view;
  if (view == nullptr || !view->HasWindow() || pageCanvas_ == nullptr) return;
  // Symbol-editor grids and cursor marks are drawn over the whole view:
  // those pages repaint it all.
  if (symbolEditorPage_ || previewPage_ || IsCursorMarkPlaced(0) || IsCursorMarkPlaced(1)) {
    Redraw();
    return;
  }
  // Colours old everywhere on the page: the whole view takes the new ones.
  if (coloursStale_) {
    Redraw();
    return;
  }
  if (pageArea.IsRectEmpty()) return;
  // The border as Redraw finds it; the title block stays where the last
  // whole repaint put it (only a zoom or the printer moves the corner).
  ComputePageBorder();
  vel::DrawContext* context = pageCanvas_->BeginDrawing();
  if (context == nullptr) return;
  settings_.viewportOrigin = pageCanvas_->GetViewportOrigin();
  const vel::Rect clip = pageCanvas_->GetClipBox();
  const vel::Point scroll = settings_.scrollPosition;
  const vel::Rect local{0, 0, clip.Width(), clip.Height()};
  // The area in the view's pixels, cut to the view.
  const vel::Rect inView(
      int32_t(std::clamp<int64_t>(int64_t(pageArea.left) - scroll.x, 0, local.right)),
      int32_t(std::clamp<int64_t>(int64_t(pageArea.top) - scroll.y, 0, local.bottom)),
      int32_t(std::clamp<int64_t>(int64_t(pageArea.right) - scroll.x, 0, local.right)),
      int32_t(std::clamp<int64_t>(int64_t(pageArea.bottom) - scroll.y, 0, local.bottom)));
  vel::Bitmap& bitmap = repaintBuffer_.bitmap;
  if (inView.IsRectEmpty() ||
      ((bitmap.Width() != local.Width() || bitmap.Height() != local.Height()) && !bitmap.Create(clip.Width(), clip.Height()))) {
    pageCanvas_->EndDrawing(context);
    return;
  }
  std::unique_ptr<vel::DrawContext> memory = context->CreateBitmapContext(bitmap);
  if (memory != nullptr) {
    // Everything Redraw paints, painted whole where it meets the area; only
    // the area goes to the view, so what lies outside it does not matter.
    FillBackground(memory.get(), inView);
    DrawGridWithin(memory.get(), local, &inView);
    DrawPageBorder(memory.get(), true);
    DrawObjectsWithin(memory.get(), scroll.x, scroll.y, inView);
    memory.reset();
    context->BitBlt(clip.left + inView.left, clip.top + inView.top, inView.Width(),
                    inView.Height(), bitmap, inView.left, inView.top, vel::RasterOp::SrcCopy);
  }
  pageCanvas_->EndDrawing(context);
}

void TCSchematicManager::Redraw() {
  SchematicPageView* view = settings_.view;
  if (view == nullptr || !view->HasWindow() || pageCanvas_ == nullptr) return;
  ComputePageBorder();
  MoveTitleBlockToCorner();
  hoverMarkShown_ = false;
  vel::DrawContext* context = pageCanvas_->BeginDrawing();
  if (context == nullptr) return;
  settings_.viewportOrigin = pageCanvas_->GetViewportOrigin();
  const vel::Rect clip = pageCanvas_->GetClipBox();
  const vel::Rect local{0, 0, clip.Width(), clip.Height()};
  // The view's own picture is painted straight when it has the view's size
  // (the whole view is painted over, background first, so it ends the same
  // as a fresh one); otherwise a picture of our own is painted and copied.
  std::unique_ptr<vel::DrawContext> memory;
  vel::Bitmap* target = pageCanvas_->GetBackingBitmap();
  if (target != nullptr && target->Width() == local.Width() && target->Height() == local.Height()) {
    memory = context->CreateBitmapContext(*target);
  }
  const bool direct = memory != nullptr;
  if (!direct) {
    target = &repaintBuffer_.bitmap;
    if (target->Create(clip.Width(), clip.Height())) memory = context->CreateBitmapContext(*target);
  }
  if (memory != nullptr) {
    FillBackground(memory.get(), local);
    DrawGrid(memory.get(), local);
    DrawPageBorder(memory.get(), true);
    DrawObjectsWithin(memory.get(), settings_.scrollPosition.x, settings_.scrollPosition.y, local);
    // A placed cursor mark stays on the graph through a full repaint (an
    // erase repaints the objects alone, so the marks are not drawn there).
    for (int32_t i = 0; i < 2; ++i) {
      if (!IsCursorMarkPlaced(i)) continue;
      DrawObjectIfWithin(*cursorMarks_[size_t(i)], memory.get(), settings_.scrollPosition.x,
                         settings_.scrollPosition.y, local);
    }
    memory.reset();
    // The clip box is in the surface's page pixels (its origin moved by the
    // scroll position), so the copy goes where the box lies.
    if (!direct) {
      context->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), *target, 0, 0,
                      vel::RasterOp::SrcCopy);
    }
    cursorMarksStale_ = true;
  }
  pageCanvas_->EndDrawing(context);
}
