/*
 * Shows a symbol preview page in a scrolling pane by way of an off-screen picture. The widget
 * registers itself as the page's view and canvas; ShowPage has the page redrawn, and paint events
 * merely copy the picture to the viewport. Scrolling and resizing both end in ShowPage. The
 * preview must stay alive until Detach or the widget's destruction breaks the link.
 */
#include "libraries/ui/symbol_preview_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "libraries/panes/symbol_preview.h"
#include "platform/guarded.h"
#include "schematic/schematic_manager.h"

SymbolPreviewWidget::SymbolPreviewWidget(TCSymbolPreView& preview, QWidget* parent)
    : QAbstractScrollArea(parent), preview_(&preview), scrollBars_(*this) {
  // Qt no longer clears the viewport before a paint, so paintEvent has to cover it entirely.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  scrollBars_.SetSizes(TCSymbolPreView::kScrollExtent, TCSymbolPreView::kScrollPage,
                       TCSymbolPreView::kScrollLine);
  preview_->Page().SetView(this);
  preview_->Page().SetPageCanvas(this);
}

SymbolPreviewWidget::~SymbolPreviewWidget() { Detach(); }

// May be called again, as the destructor does: the first call nulls preview_ and later ones return
// at once. Paint events after that still show the last picture.
void SymbolPreviewWidget::Detach() {
  if (preview_ == nullptr) return;
  // The page must not draw through a window gone.
  preview_->Page().SetPageCanvas(nullptr);
  preview_->Page().SetView(nullptr);
  preview_ = nullptr;
}

vel::Point SymbolPreviewWidget::ScrollPosition() const { return scrollBars_.Position(); }

vel::DrawContext* SymbolPreviewWidget::BeginDrawing() { return backing_.Begin(scrollBars_); }

void SymbolPreviewWidget::EndDrawing(vel::DrawContext* context) { backing_.End(context); }

vel::Rect SymbolPreviewWidget::GetClipBox() const { return backing_.ClipBox(scrollBars_); }

vel::Point SymbolPreviewWidget::GetViewportOrigin() const { return scrollBars_.ViewportOrigin(); }

void SymbolPreviewWidget::ShowPage() {
  if (preview_ == nullptr) return;
  // A pane not shown yet has had no resize event: its picture follows the
  // size it has.
  const QSize size(std::max(1, viewport()->width()), std::max(1, viewport()->height()));
  if (backing_.Image().size() != size) {
    backing_.Resize(size);
  } else {
    backing_.Clear();
  }
  // The page is told the scroll position before it redraws, so the new picture matches the bars.
  preview_->OnScrolled(ScrollPosition());
  preview_->Page().Redraw();
  viewport()->update();
}

// The base class is not called, as the whole picture is drawn anew instead of being shifted.
void SymbolPreviewWidget::scrollContentsBy(int /*dx*/, int /*dy*/) { ShowPage(); }

void SymbolPreviewWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The ranges come first because a new size can change the scroll position that ShowPage reads.
  scrollBars_.UpdateRanges();
  ShowPage();
}

void SymbolPreviewWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(viewport());
  backing_.Paint(painter, viewport()->rect());
}

void SymbolPreviewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  // Other buttons, and clicks after Detach, get the base class's handling.
  if (preview_ == nullptr || event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mouseDoubleClickEvent(event);
    return;
  }
  const QPoint at = event->position().toPoint();
  // The page takes the click as the window shows it and scrolls it itself.
  vel::GuardedRun([&] { preview_->OnDoubleClick({at.x(), at.y()}); });
  event->accept();
}
