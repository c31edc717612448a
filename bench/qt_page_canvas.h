#pragma once
// A page canvas that draws the way the program's schematic view does,
// without a widget: a 32-bit RGB image painted on a picture's own pixels,
// a QPainter on that image for each drawing (moved by the scroll position,
// so the surface is in page pixels), and that picture lent to whole
// repaints, which then paint it directly. Needs a QGuiApplication for text.

#include <QImage>

#include "platform/qt/view_backing_image.h"
#include "schematic/page_drawing.h"

namespace vel::bench {

class QtPageCanvas final : public SchematicPageCanvas {
 public:
  QtPageCanvas(int32_t width, int32_t height) { backing_.Resize(QSize(width, height)); }

  DrawContext* BeginDrawing() override { return backing_.Begin(scroll); }
  void EndDrawing(DrawContext* context) override { backing_.End(context); }
  Rect GetClipBox() const override { return backing_.ClipBox(scroll); }
  Point GetViewportOrigin() const override { return {-scroll.x, -scroll.y}; }
  Bitmap* GetBackingBitmap() override { return backing_.BackingBitmap(); }

  const QImage& Image() const { return backing_.Image(); }

  Point scroll;  // the view's scroll position, in page pixels

 private:
  ViewBackingImage backing_;
};

}  // namespace vel::bench
