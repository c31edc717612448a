#include "document/ui/frame_placement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRect>
#include <QVariant>

namespace vel {

namespace {

// The place a frame was last given, kept on the frame: a frame inside an
// area has no normal geometry of its own while maximised, and behind tabs
// the area moves its frames wherever it likes.
constexpr const char* kGivenPlace = "velGivenPlace";

bool Tabbed(const QMdiSubWindow& frame) {
  const QMdiArea* area = frame.mdiArea();
  return area != nullptr && area->viewMode() == QMdiArea::TabbedView;
}

}  // namespace

WindowPlacement FramePlacement(const QMdiSubWindow& frame) {
  WindowPlacement placement;
  const bool tabbed = Tabbed(frame);
  const bool maximised = frame.isMaximized() || tabbed;
  QRect normal = frame.isMaximized() || frame.isMinimized() ? frame.normalGeometry() : frame.geometry();
  const QRect given = frame.property(kGivenPlace).toRect();
  if ((tabbed || !normal.isValid()) && given.isValid()) normal = given;
  // Never given a place and shown maximised: the place it fills.
  if (!normal.isValid()) normal = frame.geometry();
  placement.normalPosition = {normal.left(), normal.top(), normal.left() + normal.width(),
                              normal.top() + normal.height()};
  // Behind tabs every window fills the area, as a maximised one does.
  placement.showCommand = maximised             ? WindowPlacement::kShowMaximised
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
    frame.setProperty(kGivenPlace, QRect(r.left, r.top, r.Width(), r.Height()));
  }
  // Behind tabs a window fills the area whatever its file remembered; the
  // stored place is kept as its normal geometry for the next save.
  if (Tabbed(frame)) {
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
