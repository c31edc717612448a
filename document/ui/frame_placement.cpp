#include "document/ui/frame_placement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace vel {

WindowPlacement FramePlacement(const QMdiSubWindow& frame) {
  WindowPlacement placement;
  const QRect normal = frame.isMaximized() || frame.isMinimized() ? frame.normalGeometry() : frame.geometry();
  placement.normalPosition = {normal.left(), normal.top(), normal.left() + normal.width(),
                              normal.top() + normal.height()};
  placement.showCommand = frame.isMaximized()   ? WindowPlacement::kShowMaximised
                          : frame.isMinimized() ? WindowPlacement::kShowMinimised
                                                : WindowPlacement::kShowNormal;
  return placement;
}

void ApplyFramePlacement(QMdiSubWindow& frame, const WindowPlacement& placement) {
  const Rect& r = placement.normalPosition;
  if (r.Width() > 0 && r.Height() > 0) {
    // A maximised frame given a geometry keeps it, maximised or not, and
    // no longer follows the area: the place is its normal one, so it is
    // set on the normal frame.
    if (frame.isMaximized()) frame.showNormal();
    frame.setGeometry(r.left, r.top, r.Width(), r.Height());
  }
  // Behind tabs a window fills the area whatever its file remembered; the
  // stored place is kept as its normal geometry for the next save.
  const QMdiArea* area = frame.mdiArea();
  if (area != nullptr && area->viewMode() == QMdiArea::TabbedView) {
    frame.showMaximized();
    return;
  }
  // A stored hidden frame is shown all the same: a page nobody can see
  // cannot be edited or closed.
  switch (placement.showCommand) {
    case WindowPlacement::kShowMaximised: frame.showMaximized(); break;
    case WindowPlacement::kShowMinimised: frame.showMinimized(); break;
    default: frame.showNormal(); break;
  }
}

}  // namespace vel
