// The symbol editor view without a window: construction, scrolling, the
// scroll keys, zoom with its limits and scroll sizes, the point
// conversion and painting.

#include <gtest/gtest.h>

#include <vector>

#include "tests/symbol_editor/symbol_editor_fixture.h"

namespace vel::testing {
namespace {

class SymbolEditorViewTest : public SymbolEditorTest {
 protected:
  TCSymbolEditorDoc& doc_ = NewEditor();
  HeadlessSymbolEditorView& view_ = ViewOf(doc_);
  TCSchematicManager& Page() { return *view_.GetManager(); }
};

TEST_F(SymbolEditorViewTest, ANewViewShowsASymbolPageAtZoomTwo) {
  EXPECT_FLOAT_EQ(Page().GetZoom(), 2.0f);
  EXPECT_TRUE(Page().IsSymbolEditorPage());
  EXPECT_EQ(Page().GetPageExtent(), Size(8181, 8181));
  EXPECT_EQ(view_.GetEditMode(), 0);
  EXPECT_EQ(view_.GetScrollSizes(), Size(8181, 8181));
  EXPECT_EQ(view_.AppliedPageStep(), Size(128, 128));
  EXPECT_EQ(view_.AppliedLineStep(), Size(8, 8));
  EXPECT_EQ(view_.ViewData().m_totalSize, Size(8181, 8181));
  EXPECT_TRUE(view_.IsSymbolEditorView());
}

TEST_F(SymbolEditorViewTest, ScrollToClampsAndRoundsToTheLineStep) {
  struct Case {
    Point to;
    Point reached;
    const char* why;
  };
  const Case cases[] = {
      {{-5, -5}, {0, 0}, "before the page"},
      {{9000, 9000}, {8176, 8181}, "past the far corner: x rounded after the clamp, y not"},
      {{13, 13}, {8, 8}, "down to the line step"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    view_.ScrollTo(c.to.x, c.to.y);
    EXPECT_EQ(view_.GetScrollPosition(), c.reached);
    // The page takes the position and the matching viewport origin.
    EXPECT_EQ(Page().GetScrollPosition(), c.reached);
    EXPECT_EQ(Page().GetViewportOrigin(), Point(-c.reached.x, -c.reached.y));
  }
}

TEST_F(SymbolEditorViewTest, TheScrollKeysMoveByTheirSteps) {
  struct Case {
    int32_t key;
    Point reached;
  };
  const Case cases[] = {
      {TCSymbolEditorViewPort::kScrollRight, {1128, 1000}}, {TCSymbolEditorViewPort::kScrollLeft, {872, 1000}},
      {TCSymbolEditorViewPort::kScrollDown, {1000, 1008}},  {TCSymbolEditorViewPort::kScrollUp, {1000, 992}},
      {TCSymbolEditorViewPort::kScrollPageDown, {1000, 1128}}, {TCSymbolEditorViewPort::kScrollPageUp, {1000, 872}},
  };
  for (const Case& c : cases) {
    view_.ScrollTo(1000, 1000);
    EXPECT_TRUE(view_.OnScrollKey(c.key));
    EXPECT_EQ(view_.GetScrollPosition(), c.reached) << c.key;
  }
  EXPECT_FALSE(view_.OnScrollKey(32858));
}

TEST_F(SymbolEditorViewTest, ZoomStepsBetweenItsLimitsAndTheScrollSizesFollow) {
  EXPECT_TRUE(doc_.CanZoomIn(&view_));
  doc_.ZoomIn(&view_);
  EXPECT_FLOAT_EQ(Page().GetZoom(), 4.0f);
  EXPECT_FALSE(doc_.CanZoomIn(&view_));
  doc_.ZoomIn(&view_);
  EXPECT_FLOAT_EQ(Page().GetZoom(), 4.0f);
  EXPECT_EQ(view_.GetScrollSizes(), Size(32724, 32724));
  // An update keeps the zoomed sizes: the far side of the page stays in reach.
  view_.OnUpdate();
  EXPECT_EQ(view_.GetScrollSizes(), Size(32724, 32724));

  std::vector<float> zooms;
  while (doc_.CanZoomOut(&view_)) {
    doc_.ZoomOut(&view_);
    zooms.push_back(Page().GetZoom());
  }
  EXPECT_EQ(zooms, (std::vector<float>{2.0f, 1.0f, 0.5f, 0.25f, 0.125f, 0.0625f}));
  doc_.ZoomOut(&view_);
  EXPECT_FLOAT_EQ(Page().GetZoom(), 0.0625f);
  EXPECT_EQ(view_.GetScrollSizes(), Size(511, 511));
}

TEST_F(SymbolEditorViewTest, AZoomBringsTheLastClickedPointToTheMiddle) {
  view_.SetClientSize({400, 300});
  view_.ScrollTo(800, 800);
  // A click at client (100, 50) with the view scrolled to (800, 800) at zoom 2.
  doc_.SetZoomCentreAt(&view_, 100, 50);
  EXPECT_EQ(Page().GetZoomCentre(), Point(450, 425));
  doc_.ZoomIn(&view_);
  // (450, 425) at zoom 4 is (1800, 1700); the middle of a 400 x 300 window.
  EXPECT_EQ(view_.GetScrollPosition(), Point(1600, 1544));
  EXPECT_EQ(Page().GetScrollPosition(), Point(1600, 1550));
}

TEST_F(SymbolEditorViewTest, ClientPointsBecomeWholePageUnits) {
  EXPECT_EQ(TCSymbolEditorDoc::ClientToPage(Page(), {5, 5}), Point(4, 4));
  Page().SetZoom(0.5f);
  EXPECT_EQ(TCSymbolEditorDoc::ClientToPage(Page(), {5, 5}), Point(5, 5));
  // Another view at zoom 2, scrolled by 16 pixels: page point 10 lies at
  // client 4 there.
  TCSchematicManager other;
  other.SetZoom(2.0f);
  other.SetViewportOrigin({-16, -16});
  EXPECT_EQ(TCSymbolEditorDoc::ClientToOtherPage(Page(), other, {5, 5}), Point(4, 4));
}

TEST_F(SymbolEditorViewTest, TheFirstPaintRestoresTheStoredScrollPosition) {
  Page().SetScrollPosition({64, 32});
  doc_.DrawPage(&view_);
  EXPECT_EQ(view_.GetScrollPosition(), Point(64, 32));
  EXPECT_FALSE(view_.Surface().Calls().empty());
  // Later paints leave the scroll position to the user.
  view_.ScrollTo(0, 0);
  doc_.DrawPage(&view_);
  EXPECT_EQ(view_.GetScrollPosition(), Point(0, 0));
}

TEST_F(SymbolEditorViewTest, ATimerTickAfterTheRunKillsTheViewsTimer) {
  doc_.OnRunTimer(&view_);
  EXPECT_EQ(view_.TimerKills(), 1);
}

TEST_F(SymbolEditorViewTest, ClearingHoverMarksRepaintsEveryView) {
  view_.Surface().ClearCalls();
  doc_.ClearHoverMarks();
  EXPECT_FALSE(view_.Surface().Calls().empty());
}

}  // namespace
}  // namespace vel::testing
