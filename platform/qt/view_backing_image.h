#pragma once
// The backing image of a view that shows a page through a picture of its
// viewport's size: the page draws into the image whenever it likes, and a
// paint event only copies the image to the screen. The image paints on a
// picture's pixels, so a whole repaint can draw there directly; a view too
// large for a picture keeps an image of its own.

#include <QImage>
#include <memory>

#include "platform/bitmap.h"
#include "platform/geometry.h"

class QPainter;
class QRect;

namespace vel {

class DrawContext;
class PageScrollBars;
class QtDrawContext;

class ViewBackingImage {
 public:
  ViewBackingImage();
  ~ViewBackingImage();
  ViewBackingImage(const ViewBackingImage&) = delete;
  ViewBackingImage& operator=(const ViewBackingImage&) = delete;

  // A white image of `size` in place of the old one. Refused (false) for
  // an empty size and while a drawing is open, whose painter is on the
  // image.
  bool Resize(QSize size);
  // The image white again, its size kept.
  void Clear();

  // Drawings nest: the outermost opens a painter on the image in page
  // pixels, the image's top left at `scroll` on the page; the inner ones
  // share it. Null while there is no image.
  DrawContext* Begin(Point scroll);
  DrawContext* Begin(const PageScrollBars& scrollBars);
  // True when the outermost drawing ended, so the view shows the image.
  bool End(DrawContext* context);

  Rect ClipBox(Point scroll) const;
  Rect ClipBox(const PageScrollBars& scrollBars) const;
  // The picture under the image; null when the image keeps its own pixels.
  Bitmap* BackingBitmap();
  // The image at the top left of `area`, or white there without one.
  void Paint(QPainter& painter, const QRect& area) const;

  bool IsNull() const { return image_.isNull(); }
  // Between the outermost Begin and its End.
  bool IsDrawing() const { return drawDepth_ > 0; }
  // Good until the next Resize: the pixels may be the picture's.
  const QImage& Image() const { return image_; }
  // A copy that outlives the image (which goes with the picture).
  QImage Copy() const { return image_.copy(); }

 private:
  Bitmap picture_;
  QImage image_;
  int drawDepth_ = 0;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<QtDrawContext> context_;
};

}  // namespace vel
