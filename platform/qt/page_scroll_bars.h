#pragma once
// The scroll bars of a view that shows a page through a picture of its
// viewport's size: the bars run over the page's extent less the viewport,
// and the scroll position says where the picture lies on the page. Every
// view that draws a page this way keeps one, so the views agree on what a
// scroll position means.

#include "platform/geometry.h"

class QAbstractScrollArea;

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
  // Where the page's origin lies in the picture.
  Point ViewportOrigin() const;

 private:
  QAbstractScrollArea* area_;
  Size extent_;
};

}  // namespace vel
