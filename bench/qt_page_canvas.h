#pragma once
// A page canvas that draws the way the program's schematic view does,
// without a widget: a 32-bit RGB image painted on a picture's own pixels,
// a QPainter on that image for each drawing (moved by the scroll position,
// so the surface is in page pixels), and that picture lent to whole
// repaints, which then paint it directly. Needs a QGuiApplication for text.

#include <QImage>
#include <QPainter>
#include <memory>

#include "platform/bitmap.h"
#include "platform/qt/qt_draw_context.h"
#include "schematic/page_drawing.h"

namespace vel::bench {

class QtPageCanvas final : public SchematicPageCanvas {
 public:
  QtPageCanvas(int32_t width, int32_t height) {
    if (picture_.Create(width, height)) {
      image_ = QImage(reinterpret_cast<uchar*>(picture_.Bits()), width, height, width * 4,
                      QImage::Format_RGB32);
    } else {
      image_ = QImage(width, height, QImage::Format_RGB32);
    }
    image_.fill(Qt::white);
  }
  QtPageCanvas(const QtPageCanvas&) = delete;
  QtPageCanvas& operator=(const QtPageCanvas&) = delete;
  ~QtPageCanvas() override {
    context_.reset();
    painter_.reset();
  }

  DrawContext* BeginDrawing() override {
    if (image_.isNull()) return nullptr;
    if (drawDepth_++ == 0) {
      painter_ = std::make_unique<QPainter>(&image_);
      painter_->translate(-scroll.x, -scroll.y);
      context_ = std::make_unique<QtDrawContext>(*painter_);
    }
    return context_.get();
  }
  void EndDrawing(DrawContext* context) override {
    if (context == nullptr || drawDepth_ == 0) return;
    if (--drawDepth_ > 0) return;
    context_.reset();
    painter_.reset();
  }
  Rect GetClipBox() const override {
    return {scroll.x, scroll.y, scroll.x + image_.width(), scroll.y + image_.height()};
  }
  Point GetViewportOrigin() const override { return {-scroll.x, -scroll.y}; }
  Bitmap* GetBackingBitmap() override {
    if (picture_.IsNull() ||
        image_.constBits() != reinterpret_cast<const uchar*>(picture_.Bits())) {
      return nullptr;
    }
    return &picture_;
  }

  const QImage& Image() const { return image_; }

  Point scroll;  // the view's scroll position, in page pixels

 private:
  Bitmap picture_;
  QImage image_;
  int drawDepth_ = 0;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<QtDrawContext> context_;
};

}  // namespace vel::bench
