/*
 * Keeps the page's extent and sets each bar's range from it and the viewport's present size;
 * positions are read straight from the bars.
 */
#include "platform/qt/page_scroll_bars.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace vel {

void PageScrollBars::SetSizes(Size extent, Size page, Size line) {
  extent_ = extent;
  area_->horizontalScrollBar()->setPageStep(std::max(page.cx, 1));
  area_->verticalScrollBar()->setPageStep(std::max(page.cy, 1));
  area_->horizontalScrollBar()->setSingleStep(std::max(line.cx, 1));
  area_->verticalScrollBar()->setSingleStep(std::max(line.cy, 1));
  UpdateRanges();
}

void PageScrollBars::UpdateRanges() {
  const QWidget* viewport = area_->viewport();
  // A 1000-pixel extent in a 300-pixel viewport scrolls 0 to 700; a smaller page gets 0 to 0, so
  // its bar rests at 0.
  area_->horizontalScrollBar()->setRange(0, std::max(0, extent_.cx - viewport->width()));
  area_->verticalScrollBar()->setRange(0, std::max(0, extent_.cy - viewport->height()));
}

Point PageScrollBars::Position() const {
  return {area_->horizontalScrollBar()->value(), area_->verticalScrollBar()->value()};
}

Point PageScrollBars::ViewportOrigin() const {
  const Point scroll = Position();
  return {-scroll.x, -scroll.y};
}

}  // namespace vel
