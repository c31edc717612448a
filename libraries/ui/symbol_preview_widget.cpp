#include "libraries/ui/symbol_preview_widget.h"

#include <QPaintEvent>
#include <QScrollBar>
#include <algorithm>

#include "libraries/panes/symbol_preview.h"
#include "schematic/schematic_manager.h"

SymbolPreviewWidget::SymbolPreviewWidget(TCSymbolPreView& preview, QWidget* parent)
    : QAbstractScrollArea(parent), preview_(&preview) {
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  horizontalScrollBar()->setPageStep(TCSymbolPreView::kScrollPage.cx);
  verticalScrollBar()->setPageStep(TCSymbolPreView::kScrollPage.cy);
  horizontalScrollBar()->setSingleStep(TCSymbolPreView::kScrollLine.cx);
  verticalScrollBar()->setSingleStep(TCSymbolPreView::kScrollLine.cy);
  UpdateScrollRanges();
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

vel::Point SymbolPreviewWidget::ScrollPosition() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void SymbolPreviewWidget::UpdateScrollRanges() {
  const vel::Size extent = TCSymbolPreView::kScrollExtent;
  horizontalScrollBar()->setRange(0, std::max(0, extent.cx - viewport()->width()));
  verticalScrollBar()->setRange(0, std::max(0, extent.cy - viewport()->height()));
}

vel::DrawContext* SymbolPreviewWidget::BeginDrawing() {
  if (picture_.isNull()) return nullptr;
  if (drawDepth_++ == 0) {
    painter_ = std::make_unique<QPainter>(&picture_);
    const vel::Point scroll = ScrollPosition();
    painter_->translate(-scroll.x, -scroll.y);
    context_ = std::make_unique<vel::QtDrawContext>(*painter_);
  }
  return context_.get();
}

void SymbolPreviewWidget::EndDrawing(vel::DrawContext* context) {
  if (context == nullptr || drawDepth_ == 0 || --drawDepth_ > 0) return;
  context_.reset();
  painter_.reset();
}

vel::Rect SymbolPreviewWidget::GetClipBox() const {
  const vel::Point scroll = ScrollPosition();
  return {scroll.x, scroll.y, scroll.x + picture_.width(), scroll.y + picture_.height()};
}

vel::Point SymbolPreviewWidget::GetViewportOrigin() const {
  const vel::Point scroll = ScrollPosition();
  return {-scroll.x, -scroll.y};
}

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
  UpdateScrollRanges();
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
