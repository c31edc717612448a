#include "document/ui/frame_placement.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRect>
#include <QTabBar>
#include <QVariant>

namespace vel {

namespace {

// Kept on the frame: inside an area a maximised or minimised frame has no
// normal geometry of its own, and behind tabs the area shows every frame
// maximised whatever it was.
// The frame's geometry when last neither maximised nor minimised.
constexpr const char* kNormalPlace = "velNormalPlace";
// Its show command when last side by side (or last given).
constexpr const char* kSideBySideShow = "velSideBySideShow";
constexpr const char* kKept = "velPlaceKept";

bool Tabbed(const QMdiSubWindow& frame) {
  const QMdiArea* area = frame.mdiArea();
  if (area == nullptr) return false;
  if (area->viewMode() == QMdiArea::TabbedView) return true;
  // An area turning to tabs holds its tab bar before it says so, and
  // restores its current frame on the way: that is no choice of the user.
  return area->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

bool ShownNormal(const QMdiSubWindow& frame) { return !frame.isMaximized() && !frame.isMinimized(); }

uint32_t ShowCommandOf(const QMdiSubWindow& frame) {
  return frame.isMaximized()   ? WindowPlacement::kShowMaximised
         : frame.isMinimized() ? WindowPlacement::kShowMinimised
                               : WindowPlacement::kShowNormal;
}

// Follows the frame side by side: every place it takes while shown normal
// is its normal place, and every state it is given its show command. A
// maximised frame's moves are the area's, not the user's, and so is all
// that happens behind tabs.
class PlaceKeeper final : public QObject {
 public:
  explicit PlaceKeeper(QMdiSubWindow& frame) : QObject(&frame), frame_(frame) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &frame_) return false;
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
        // Behind tabs the area passes its frames through normal states of
        // its own size on the way to filling it.
        if (ShownNormal(frame_) && !Tabbed(frame_)) frame_.setProperty(kNormalPlace, frame_.geometry());
        break;
      case QEvent::WindowStateChange:
        // The state is already the new one; the geometry follows later.
        if (!Tabbed(frame_)) frame_.setProperty(kSideBySideShow, ShowCommandOf(frame_));
        break;
      default: break;
    }
    return false;
  }

 private:
  QMdiSubWindow& frame_;
};

}  // namespace

void KeepFramePlacement(QMdiSubWindow& frame) {
  if (frame.property(kKept).toBool()) return;
  frame.setProperty(kKept, true);
  frame.installEventFilter(new PlaceKeeper(frame));
  if (Tabbed(frame)) return;
  if (ShownNormal(frame)) frame.setProperty(kNormalPlace, frame.geometry());
  frame.setProperty(kSideBySideShow, ShowCommandOf(frame));
}

WindowPlacement FramePlacement(const QMdiSubWindow& frame) {
  WindowPlacement placement;
  const bool tabbed = Tabbed(frame);
  QRect normal = ShownNormal(frame) && !tabbed ? frame.geometry() : frame.property(kNormalPlace).toRect();
  // Never shown normal: the place it fills; behind tabs, where it fills the
  // whole area, the size a frame with no place of its own opens at.
  if (!normal.isValid()) {
    const Rect fallback = WindowPlacement::Default().normalPosition;
    normal = tabbed ? QRect(fallback.left, fallback.top, fallback.right - fallback.left, fallback.bottom - fallback.top)
                    : frame.geometry();
  }
  placement.normalPosition = {normal.left(), normal.top(), normal.left() + normal.width(),
                              normal.top() + normal.height()};
  if (!tabbed) {
    placement.showCommand = ShowCommandOf(frame);
  } else {
    // A frame never side by side nor given a place shows normal there.
    const QVariant kept = frame.property(kSideBySideShow);
    placement.showCommand = kept.isValid() ? kept.toUInt() : uint32_t(WindowPlacement::kShowNormal);
  }
  return placement;
}

void ApplyFramePlacement(QMdiSubWindow& frame, const WindowPlacement& placement) {
  KeepFramePlacement(frame);
  const Rect& r = placement.normalPosition;
  if (r.Width() > 0 && r.Height() > 0) {
    // A maximised frame given a geometry keeps it, maximised or not, and
    // no longer follows the area: the place is its normal one, so it is
    // set on the normal frame.
    if (frame.isMaximized()) frame.showNormal();
    frame.setGeometry(r.left, r.top, r.Width(), r.Height());
    frame.setProperty(kNormalPlace, QRect(r.left, r.top, r.Width(), r.Height()));
  }
  // A stored hidden frame is shown all the same: a page nobody can see
  // cannot be edited or closed.
  const uint32_t show = placement.showCommand == WindowPlacement::kShowMaximised ||
                                placement.showCommand == WindowPlacement::kShowMinimised
                            ? placement.showCommand
                            : uint32_t(WindowPlacement::kShowNormal);
  // Behind tabs a window fills the area whatever its file remembered; what
  // it remembered is kept for the next save.
  if (Tabbed(frame)) {
    frame.showMaximized();
  } else if (show == WindowPlacement::kShowMaximised) {
    frame.showMaximized();
  } else if (show == WindowPlacement::kShowMinimised) {
    frame.showMinimized();
  } else {
    frame.showNormal();
  }
  frame.setProperty(kSideBySideShow, show);
}

}  // namespace vel
