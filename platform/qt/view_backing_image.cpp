/*
 * Keeps a view's picture in memory so that drawing and showing are separate steps. Resize makes
 * the pixels, Begin and End bracket the drawing with one shared painter, and Paint copies the
 * result to the screen. Every Begin that gave a context needs its End, since Resize refuses while
 * the depth is above zero.
 */
#include "platform/qt/view_backing_image.h"

#include <QPainter>

#include "platform/qt/page_scroll_bars.h"
#include "platform/qt/qt_draw_context.h"

namespace vel {

ViewBackingImage::ViewBackingImage() = default;

ViewBackingImage::~ViewBackingImage() {
  context_.reset();
  painter_.reset();
}

bool ViewBackingImage::Resize(QSize size) {
  if (size.isEmpty() || drawDepth_ > 0) return false;
  // Dropped first, because the old image may point into the pixels that Create replaces.
  image_ = QImage();
  if (picture_.Create(size.width(), size.height())) {
    image_ = QImage(reinterpret_cast<uchar*>(picture_.Bits()), size.width(), size.height(),
                    size.width() * 4, QImage::Format_RGB32);
  } else {
    picture_.Clear();
    image_ = QImage(size, QImage::Format_RGB32);
  }
  image_.fill(Qt::white);
  return true;
}

void ViewBackingImage::Clear() { image_.fill(Qt::white); }

DrawContext* ViewBackingImage::Begin(Point scroll) {
  if (image_.isNull()) return nullptr;
  // Only the outermost call's scroll counts; an inner one is ignored.
  if (drawDepth_++ == 0) {
    painter_ = std::make_unique<QPainter>(&image_);
    // The surface is in page pixels, like a prepared window surface.
    painter_->translate(-scroll.x, -scroll.y);
    context_ = std::make_unique<QtDrawContext>(*painter_);
  }
  return context_.get();
}

DrawContext* ViewBackingImage::Begin(const PageScrollBars& scrollBars) {
  return Begin(scrollBars.Position());
}

bool ViewBackingImage::End(DrawContext* context) {
  if (context == nullptr || drawDepth_ == 0) return false;
  if (--drawDepth_ > 0) return false;
  // The context is built on the painter, so it goes first.
  context_.reset();
  painter_.reset();
  return true;
}

Rect ViewBackingImage::ClipBox(Point scroll) const {
  return {scroll.x, scroll.y, scroll.x + image_.width(), scroll.y + image_.height()};
}

Rect ViewBackingImage::ClipBox(const PageScrollBars& scrollBars) const {
  return ClipBox(scrollBars.Position());
}

Bitmap* ViewBackingImage::BackingBitmap() {
  // The addresses also differ once the QImage has detached, which a write does while another
  // QImage shares its pixels.
  if (picture_.IsNull() || image_.constBits() != reinterpret_cast<const uchar*>(picture_.Bits())) {
    return nullptr;
  }
  return &picture_;
}

void ViewBackingImage::Paint(QPainter& painter, const QRect& area) const {
  if (image_.isNull()) {
    painter.fillRect(area, Qt::white);
    return;
  }
  painter.drawImage(area.topLeft(), image_);
}

}  // namespace vel
