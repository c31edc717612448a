#include "libraries/ui/symbol_preview_widget.h"

#include <QPaintEvent>

#include "libraries/panes/symbol_preview.h"
#include "schematic/schematic_manager.h"

SymbolPreviewWidget::SymbolPreviewWidget(TCSymbolPreView& preview, QWidget* parent)
    : QWidget(parent), preview_(&preview) {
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

vel::DrawContext* SymbolPreviewWidget::BeginDrawing() {
  if (picture_.isNull()) return nullptr;
  if (drawDepth_++ == 0) {
    painter_ = std::make_unique<QPainter>(&picture_);
    context_ = std::make_unique<vel::QtDrawContext>(*painter_);
  }
  return context_.get();
}

void SymbolPreviewWidget::EndDrawing(vel::DrawContext* context) {
  if (context == nullptr || drawDepth_ == 0 || --drawDepth_ > 0) return;
  context_.reset();
  painter_.reset();
}

void SymbolPreviewWidget::ShowPage() {
  if (preview_ == nullptr) return;
  // A pane not shown yet has had no resize event: its picture follows the
  // size it has.
  const QSize size(std::max(1, width()), std::max(1, height()));
  if (picture_.size() != size) picture_ = QImage(size, QImage::Format_RGB32);
  picture_.fill(Qt::white);
  preview_->Page().Redraw();
  update();
}

void SymbolPreviewWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ShowPage();
}

void SymbolPreviewWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  if (picture_.isNull()) {
    painter.fillRect(rect(), Qt::white);
    return;
  }
  painter.drawImage(0, 0, picture_);
}
