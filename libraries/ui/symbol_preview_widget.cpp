#include "libraries/ui/symbol_preview_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <algorithm>

#include "libraries/panes/symbol_preview.h"
#include "platform/guarded.h"
#include "schematic/schematic_manager.h"

SymbolPreviewWidget::SymbolPreviewWidget(TCSymbolPreView& preview, QWidget* parent)
    : QAbstractScrollArea(parent), preview_(&preview), scrollBars_(*this) {
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  scrollBars_.SetSizes(TCSymbolPreView::kScrollExtent, TCSymbolPreView::kScrollPage,
                       TCSymbolPreView::kScrollLine);
  preview_->Page().SetView(this);
  preview_->Page().SetPageCanvas(this);
}

SymbolPreviewWidget::~SymbolPreviewWidget() { Detach(); }

void SymbolPreviewWidget::Detach() {
  if (preview_ == nullptr) return;
  // The page must not draw through a window gone.
  preview_->Page().SetPageCanvas(nullptr);
  preview_->Page().SetView(nullptr);
  preview_ = nullptr;
}

vel::Point SymbolPreviewWidget::ScrollPosition() const { return scrollBars_.Position(); }

vel::DrawContext* SymbolPreviewWidget::BeginDrawing() {
  if (picture_.isNull()) return nullptr;
  if (drawDepth_++ == 0) {
    painter_ = std::make_unique<QPainter>(&picture_);
    scrollBars_.ShiftToPage(*painter_);
    context_ = std::make_unique<vel::QtDrawContext>(*painter_);
  }
  return context_.get();
}

void SymbolPreviewWidget::EndDrawing(vel::DrawContext* context) {
  if (context == nullptr || drawDepth_ == 0 || --drawDepth_ > 0) return;
  context_.reset();
  painter_.reset();
}

vel::Rect SymbolPreviewWidget::GetClipBox() const { return scrollBars_.ClipBox(picture_.size()); }

vel::Point SymbolPreviewWidget::GetViewportOrigin() const { return scrollBars_.ViewportOrigin(); }

void SymbolPreviewWidget::ShowPage() {
  if (preview_ == nullptr) return;
  // A pane not shown yet has had no resize event: its picture follows the
  // size it has.
  const QSize size(std::max(1, viewport()->width()), std::max(1, viewport()->height()));
  if (picture_.size() != size) picture_ = QImage(size, QImage::Format_RGB32);
  picture_.fill(Qt::white);
  preview_->OnScrolled(ScrollPosition());
  preview_->Page().Redraw();
  viewport()->update();
}

void SymbolPreviewWidget::scrollContentsBy(int /*dx*/, int /*dy*/) { ShowPage(); }

void SymbolPreviewWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  scrollBars_.UpdateRanges();
  ShowPage();
}

void SymbolPreviewWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(viewport());
  if (picture_.isNull()) {
    painter.fillRect(viewport()->rect(), Qt::white);
    return;
  }
  painter.drawImage(0, 0, picture_);
}

void SymbolPreviewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (preview_ == nullptr || event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mouseDoubleClickEvent(event);
    return;
  }
  const QPoint at = event->position().toPoint();
  // The page takes the click as the window shows it and scrolls it itself.
  vel::GuardedRun([&] { preview_->OnDoubleClick({at.x(), at.y()}); });
  event->accept();
}
