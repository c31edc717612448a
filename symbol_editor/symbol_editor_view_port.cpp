/*
 * Keeps a symbol view's page, state record and scroll sizes in step with its window. The view owns
 * the page, the state record holds a plain pointer to it, and the page points back to the view and
 * its canvas, so these links change together. Scroll requests pass through ScrollTo, which clamps
 * them and moves the bars, and then OnScrolled tells the page.
 */
#include "symbol_editor/symbol_editor_view_port.h"

#include <algorithm>
#include <cmath>

#include "platform/guarded.h"
#include "schematic/schematic_manager.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/symbol_file_view_record.h"

TCSymbolEditorViewPort::TCSymbolEditorViewPort(TCSymbolEditorDoc& doc) : doc_(&doc) {
  data_.ApplyViewDefaults();
  // Every view shows page 0: the line operations of the document act on
  // the views whose page id matches, which is all of them.
  data_.m_pageId = 0;
  // No canvas is set yet: GetPageCanvas is virtual and the derived view does not exist during this
  // constructor, so that view calls AttachPageCanvas later.
  page_ = NewSymbolPage();
  page_->SetView(this);
  data_.m_pManager = page_.get();
}

TCSymbolEditorViewPort::~TCSymbolEditorViewPort() {
  if (page_ != nullptr) {
    // The derived view is already gone here and the page dies after this body, so both links are
    // cut while the page still lives.
    page_->SetPageCanvas(nullptr);
    page_->SetView(nullptr);
  }
}

std::unique_ptr<TCSchematicManager> TCSymbolEditorViewPort::NewSymbolPage() {
  auto page = std::make_unique<TCSchematicManager>();
  page->SetSymbolEditorPage(true);
  page->SetZoom(kStartZoom);
  page->SetPageExtent(kTotalSize, kTotalSize);
  return page;
}

void TCSymbolEditorViewPort::SetManager(std::unique_ptr<TCSchematicManager> page) {
  // Unlinks the old page before the assignment below deletes it. A null page is accepted and
  // leaves the view empty.
  if (page_ != nullptr) {
    page_->SetPageCanvas(nullptr);
    page_->SetView(nullptr);
  }
  page_ = std::move(page);
  data_.m_pManager = page_.get();
  if (page_ == nullptr) return;
  page_->SetView(this);
  page_->SetPageCanvas(GetPageCanvas());
}

void TCSymbolEditorViewPort::AttachPageCanvas() {
  if (page_ != nullptr) page_->SetPageCanvas(GetPageCanvas());
}

void TCSymbolEditorViewPort::DetachPageCanvas() {
  if (page_ != nullptr) page_->SetPageCanvas(nullptr);
}

// ---- scrolling --------------------------------------------------------------------------

void TCSymbolEditorViewPort::SetScrollSizes(vel::Size total) {
  // Remembered because ScrollTo clamps against these sizes and OnUpdate applies them again.
  scrollSizes_ = total;
  ApplyScrollSizes(total, {kPageStep, kPageStep}, {kLineStep, kLineStep});
}

void TCSymbolEditorViewPort::SetZoomedScrollSizes(float zoom) {
  const auto zoomed = [zoom](int32_t size) {
    // The cap is applied before the conversion, so a huge product cannot overflow the integer. A
    // size of 8181 gives 16362 at zoom 2.0, while zoom 5.0 gives 40905 and is held to 32767.
    return int32_t(std::min<double>(std::floor(size * double(zoom)), kLargestScrollSize));
  };
  SetScrollSizes({zoomed(data_.m_totalSize.cx), zoomed(data_.m_totalSize.cy)});
}

vel::Point ClampSymbolEditorScroll(int32_t x, int32_t y, vel::Size total, vel::Size line) {
  // A step below 1 counts as 1, which keeps the divisions below from dividing by zero.
  const int32_t lineX = std::max(1, line.cx);
  const int32_t lineY = std::max(1, line.cy);
  if (x < 0) x = 0;
  if (x >= total.cx - 1) x = total.cx;
  // x is limited first and then rounded, y the other way round. With a total of 8181 and a step of
  // 8, 100 becomes 96 on both axes, but 9000 becomes 8176 for x and 8181 for y.
  x = x / lineX * lineX;
  y = y / lineY * lineY;
  if (y < 0) y = 0;
  if (y >= total.cy - 1) y = total.cy;
  return {x, y};
}

void TCSymbolEditorViewPort::ScrollTo(int32_t x, int32_t y) {
  SetScrollBarPositions(ClampSymbolEditorScroll(x, y, scrollSizes_, data_.m_lineSize));
  OnScrolled();
}

void TCSymbolEditorViewPort::OnScrolled() {
  if (page_ == nullptr) return;
  // Read back from the window, so scrolling by the framework and by ScrollTo both end with the
  // position the window really has.
  const vel::Point scroll = GetScrollPosition();
  vel::GuardedRun([&] {
    page_->ClearHoverMark();
    // The origin is the negated position: scrolled right by 96, the drawing starts at -96.
    page_->SetViewportOrigin({-scroll.x, -scroll.y});
    page_->SetScrollPosition(scroll);
  });
}

bool TCSymbolEditorViewPort::OnScrollKey(int32_t command) {
  vel::Point step;
  switch (command) {
    case kScrollUp: step = {0, -data_.m_lineSize.cy}; break;
    case kScrollDown: step = {0, data_.m_lineSize.cy}; break;
    // Sideways by the page width: a symbol is wider than it is tall.
    case kScrollLeft: step = {-data_.m_pageSize.cx, 0}; break;
    case kScrollRight: step = {data_.m_pageSize.cx, 0}; break;
    case kScrollPageUp: step = {0, -data_.m_pageSize.cy}; break;
    case kScrollPageDown: step = {0, data_.m_pageSize.cy}; break;
    default: return false;
  }
  // Without a page the key still counts as handled, though nothing scrolls.
  if (page_ == nullptr) return true;
  const vel::Point at = GetScrollPosition();
  ScrollTo(at.x + step.x, at.y + step.y);
  if (doc_ != nullptr) doc_->DrawPage(this);
  return true;
}

// ---- the symbol file ----------------------------------------------------------------------

void TCSymbolEditorViewPort::Store(vel::Archive& ar) {
  // SymbolFileViewRecord::Load reads the state record, the page and the placement in this same
  // order, so a change here must be matched there.
  data_.Serialize(ar);
  if (page_ != nullptr) page_->Serialize(ar);
  vel::WriteSymbolViewPlacement(ar, GetFramePlacement());
}
