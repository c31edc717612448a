// Real frames in a real area on the offscreen platform: what a frame's
// placement keeps is where the user left it side by side and whether it
// was maximised there, whatever the area shows at the time, and that
// placement given to a frame side by side puts it back so.

#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include "document/ui/frame_placement.h"

namespace vel::testing {
// Its own namespace: the test files are built as one unit.
namespace frame_placement_test {
namespace {

QRect RectOf(const WindowPlacement& placement) {
  const Rect& r = placement.normalPosition;
  return {r.left, r.top, r.Width(), r.Height()};
}

WindowPlacement Placed(const QRect& rect, uint32_t show) {
  WindowPlacement placement = WindowPlacement::Default();
  placement.showCommand = show;
  placement.normalPosition = {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
  return placement;
}

void Settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

class FramePlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    area.resize(900, 700);
    area.show();
    Settle();
  }

  // A document frame as the templates add one.
  QMdiSubWindow& NewFrame() {
    auto* frame = new QMdiSubWindow;
    frame->setWidget(new QLabel("page"));
    frame->setAttribute(Qt::WA_DeleteOnClose);
    area.addSubWindow(frame);
    KeepFramePlacement(*frame);
    frame->show();
    Settle();
    return *frame;
  }

  QMdiArea area;
};

const QRect kGiven(30, 40, 420, 260);
const QRect kMoved(150, 90, 380, 250);

// Given a place (or none), moved by the user and then maximised or
// minimised: the place kept is the one the user moved it to, and a frame
// given that placement later is at that place once restored.
TEST_F(FramePlacementTest, AFrameMovedAndThenMaximisedKeepsThePlaceItWasMovedTo) {
  struct Case {
    const char* name;
    bool given;
    uint32_t show;
  };
  const Case cases[] = {
      {"given a place, moved, maximised", true, WindowPlacement::kShowMaximised},
      {"never given a place, moved, maximised", false, WindowPlacement::kShowMaximised},
      {"given a place, moved, minimised", true, WindowPlacement::kShowMinimised},
      {"given a place, moved, left normal", true, WindowPlacement::kShowNormal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QMdiSubWindow& frame = NewFrame();
    if (c.given) ApplyFramePlacement(frame, Placed(kGiven, WindowPlacement::kShowNormal));
    Settle();
    // The user drags the frame by its title and pulls its corner.
    frame.move(kMoved.topLeft());
    frame.resize(kMoved.size());
    Settle();
    if (c.show == WindowPlacement::kShowMaximised) frame.showMaximized();
    if (c.show == WindowPlacement::kShowMinimised) frame.showMinimized();
    Settle();
    ASSERT_EQ(frame.isMaximized(), c.show == WindowPlacement::kShowMaximised);
    const WindowPlacement kept = FramePlacement(frame);
    EXPECT_EQ(RectOf(kept), kMoved);
    EXPECT_EQ(kept.showCommand, c.show);
    frame.close();
    Settle();

    // The next session's frame comes back so, and restored sits there.
    QMdiSubWindow& again = NewFrame();
    ApplyFramePlacement(again, kept);
    Settle();
    EXPECT_EQ(again.isMaximized(), c.show == WindowPlacement::kShowMaximised);
    EXPECT_EQ(again.isMinimized(), c.show == WindowPlacement::kShowMinimised);
    EXPECT_EQ(FramePlacement(again), kept);
    again.showNormal();
    Settle();
    EXPECT_EQ(again.geometry(), kMoved);
    again.close();
    Settle();
  }
}

// Behind tabs every frame fills the area; what is kept is what the frame
// was side by side (or was given), so that a later side-by-side area shows
// it so, and not maximised because the tabs were.
TEST_F(FramePlacementTest, BehindTabsAFrameKeepsWhatItWasSideBySide) {
  struct Case {
    const char* name;
    // Side by side first: the user's place and state, then the area turns
    // to tabs; else the placement is given behind tabs.
    bool sideBySideFirst;
    uint32_t show;
    QRect expected;
  };
  const Case cases[] = {
      {"normal side by side, then tabs", true, WindowPlacement::kShowNormal, kMoved},
      {"maximised side by side, then tabs", true, WindowPlacement::kShowMaximised, kMoved},
      {"given a normal place behind tabs", false, WindowPlacement::kShowNormal, kGiven},
      {"given a maximised place behind tabs", false, WindowPlacement::kShowMaximised, kGiven},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    area.setViewMode(QMdiArea::SubWindowView);
    Settle();
    QMdiSubWindow& frame = NewFrame();
    if (c.sideBySideFirst) {
      frame.setGeometry(kMoved);
      if (c.show == WindowPlacement::kShowMaximised) frame.showMaximized();
      Settle();
      area.setViewMode(QMdiArea::TabbedView);
    } else {
      area.setViewMode(QMdiArea::TabbedView);
      Settle();
      ApplyFramePlacement(frame, Placed(kGiven, c.show));
    }
    Settle();
    ASSERT_TRUE(frame.isMaximized()) << "a tab fills the area";
    const WindowPlacement kept = FramePlacement(frame);
    EXPECT_EQ(RectOf(kept), c.expected);
    EXPECT_EQ(kept.showCommand, c.show);
    // Saved again behind tabs, nothing changed.
    ApplyFramePlacement(frame, kept);
    Settle();
    EXPECT_TRUE(frame.isMaximized());
    EXPECT_EQ(FramePlacement(frame), kept);
    frame.close();
    Settle();

    // A later side-by-side area shows the frame as it was there.
    area.setViewMode(QMdiArea::SubWindowView);
    Settle();
    QMdiSubWindow& again = NewFrame();
    ApplyFramePlacement(again, kept);
    Settle();
    EXPECT_EQ(again.isMaximized(), c.show == WindowPlacement::kShowMaximised);
    again.showNormal();
    Settle();
    EXPECT_EQ(again.geometry(), c.expected);
    again.close();
    Settle();
  }
}

// A frame opened behind tabs that was never side by side nor given a
// place is kept as a normal frame of the default size, not as the tab's
// maximised look filling the area.
TEST_F(FramePlacementTest, AFrameOpenedBehindTabsIsKeptAsANormalOne) {
  area.setViewMode(QMdiArea::TabbedView);
  Settle();
  QMdiSubWindow& frame = NewFrame();
  ASSERT_TRUE(frame.isMaximized());
  const WindowPlacement kept = FramePlacement(frame);
  EXPECT_EQ(kept.showCommand, WindowPlacement::kShowNormal);
  EXPECT_EQ(RectOf(kept).size(), QSize(600, 400)) << "the size a frame with no place opens at, not the tab area's";
  frame.close();
  Settle();
}

}  // namespace
}  // namespace frame_placement_test
}  // namespace vel::testing
