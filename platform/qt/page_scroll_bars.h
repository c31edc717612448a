#pragma once
// The scroll bars of a view that shows a page through a picture of its
// viewport's size: the bars run over the page's extent less the viewport,
// and the scroll position says where the picture lies on the page. Every
// view that draws a page this way keeps one, so the views agree on what a
// scroll position means.

#include <QSize>

#include "platform/geometry.h"

class QAbstractScrollArea;
class QPainter;

namespace vel {

class PageScrollBars {
 public:
  explicit PageScrollBars(QAbstractScrollArea& area) : area_(&area) {}

  // Page and line steps, never below one pixel, and the ranges over
  // `extent`.
  void SetSizes(Size extent, Size page, Size line);
  // The ranges again, after the viewport changed size.
  void UpdateRanges();
  Size Extent() const { return extent_; }

  Point Position() const;
  // The part of the page a picture of `picture` pixels shows.
  Rect ClipBox(QSize picture) const;
  // Where the page's origin lies in the picture.
  Point ViewportOrigin() const;
  // A painter on the picture takes page pixels from here on.
  void ShiftToPage(QPainter& painter) const;

 private:
  QAbstractScrollArea* area_;
  Size extent_;
};

}  // namespace vel
