// The router's side of editing: scrolled and zoomed windows, windows that
// close, the hooks called once per page, and the selections the commands
// of the placing and pasting modes must keep or take.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "schematic/page_edit_router.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/editing_machine_fixture.h"

namespace {

using vel::Point;
using vel::testing::EditingMachineTest;
using vel::testing::kLeft;
using vel::testing::kResistorEntry;
using vel::testing::RecordingPageView;

constexpr size_t kDesignatorLabel = 3;

class PageEditRouterTest : public EditingMachineTest {
 protected:
  // A selected copy of object `of`, as the clipboard leaves a paste.
  size_t PasteCopyOf(size_t of) {
    const int32_t index = page_.AddObjectCopy(Object(of).record);
    EXPECT_GE(index, 0);
    page_.DeselectAll(false);
    page_.SelectObjectAt(index, false);
    page_.DrawObjectAt(index, {700, 700}, false);
    return size_t(index);
  }
};

TEST_F(PageEditRouterTest, DoubleClickEditsTheObjectUnderTheCursorInScrolledWindows) {
  const size_t r = PlaceResistor({400, 400});
  TCSchematicManager second;
  RecordingPageView secondView;
  ShowSecondView(second, secondView, {30, 50}, 2.0f);
  struct Edit {
    TCSchematicManager* page;
    int32_t index;
  };
  std::vector<Edit> edits;
  vel::PageEditHooks hooks;
  hooks.editProperties = [&](TCSchematicManager& page, int32_t index) {
    edits.push_back({&page, index});
  };
  vel::PageEditRouter router(hooks);
  router.AddManager(&page_);
  router.AddManager(&second);
  // The first window scrolled: page point p shows at window point p + origin.
  const Point origin(-300, -250);
  page_.SetViewportOrigin(origin);
  const Point c = Centre(Object(r));
  router.DoubleClick(0, kLeft, c.x + origin.x, c.y + origin.y);
  // The resistor's page point is empty window space once scrolled.
  router.DoubleClick(0, kLeft, c.x, c.y);
  const Point c2 = Centre(second.GetObjectAt(r));
  router.DoubleClick(1, kLeft, c2.x + 30, c2.y + 50);
  ASSERT_EQ(edits.size(), 3u);
  EXPECT_EQ(edits[0].page, &page_);
  EXPECT_EQ(edits[0].index, int32_t(r));
  EXPECT_EQ(edits[1].index, -1);
  EXPECT_EQ(edits[2].page, &second);
  EXPECT_EQ(edits[2].index, int32_t(r));
}

TEST_F(PageEditRouterTest, AClosedWindowGetsNothingMoreAndTheOthersCarryOn) {
  PlaceResistor({400, 400});
  TCSchematicManager second;
  RecordingPageView secondView;
  ShowSecondView(second, secondView, {30, 50}, 2.0f);
  router_.AddManager(&second);
  ASSERT_EQ(router_.GetManagerCount(), 2u);
  // The last mouse position is in the window that closes.
  router_.MouseMove(1, 0, 2 * 435 + 30, 2 * 425 + 50);
  router_.RemoveManager(&second);
  EXPECT_EQ(router_.GetManagerCount(), 1u);
  router_.RemoveManager(&second);  // not there any more: nothing happens
  router_.RemoveManager(nullptr);
  EXPECT_EQ(router_.GetManagerCount(), 1u);
  const size_t secondCount = second.GetObjectCount();
  const size_t before = Count();

  // Events from the closed window's place are ignored.
  router_.ButtonDown(1, kLeft, 10, 10);
  EXPECT_EQ(router_.GetMode(), 0);
  // The place command reaches only the page left, at the last mouse
  // position taken over into its window.
  ASSERT_TRUE(router_.Place(kResistorEntry, 0, nullptr));
  EXPECT_EQ(Count(), before + 1);
  EXPECT_EQ(second.GetObjectCount(), secondCount);
  const Point carried = Object(Count() - 1).GetScreenPosition();
  router_.Cancel();
  ASSERT_EQ(Count(), before);
  router_.MouseMove(0, 0, 435, 425);
  ASSERT_TRUE(router_.Place(kResistorEntry, 0, nullptr));
  EXPECT_EQ(Object(Count() - 1).GetScreenPosition(), carried);
  router_.Cancel();

  // With every window gone the commands do nothing.
  router_.RemoveManager(&page_);
  EXPECT_EQ(router_.GetManagerCount(), 0u);
  router_.ButtonDown(0, kLeft, 10, 10);
  EXPECT_FALSE(router_.Place(kResistorEntry, 0, nullptr));
  EXPECT_EQ(Count(), before);
}

TEST_F(PageEditRouterTest, APartPlacedInTwoWindowsOfOnePageGetsOneDesignator) {
  TCSchematicManager second;
  RecordingPageView secondView;
  ShowSecondView(second, secondView, {30, 50}, 2.0f);
  int calls = 0;
  vel::PageEditHooks hooks;
  hooks.writeDesignator = [&](TCSchematicManager& page, int32_t index) {
    ++calls;
    TCSchematicManager::SetLabelText(page.GetObjectAt(size_t(index)), kDesignatorLabel,
                                     "R" + std::to_string(calls));
  };
  vel::PageEditRouter router(hooks);
  router.AddManager(&page_);
  router.AddManager(&second);
  router.MouseMove(0, 0, 400, 400);
  ASSERT_TRUE(router.Place(kResistorEntry, 0, nullptr));
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(Count(), 1u);
  ASSERT_EQ(second.GetObjectCount(), 1u);
  ASSERT_GT(Object(0).record.LabelCount(), kDesignatorLabel);
  EXPECT_EQ(Object(0).GetLabelText(kDesignatorLabel), "R1");
  EXPECT_EQ(second.GetObjectAt(0).GetLabelText(kDesignatorLabel), "R1");
}

TEST_F(PageEditRouterTest, LeavingPlacingOrPastingTakesTheCopyNotTheHoveredPart) {
  struct Case {
    const char* why;
    int32_t mode;  // 4: placing, 5: pasting
    bool wireCommand;  // false: cancel
    int32_t modeAfter;
  };
  const Case cases[] = {
      {"cancel while placing", 4, false, 0},
      {"wire command while placing", 4, true, 7},
      {"cancel while pasting", 5, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    page_.DeselectAll(false);
    const size_t placed = PlaceResistor({300, 300});
    const size_t before = Count();
    if (c.mode == 4) {
      router_.MouseMove(0, 0, 600, 600);
      ASSERT_TRUE(router_.Place(kResistorEntry, 0, nullptr));
    } else {
      PasteCopyOf(placed);
      router_.SetMode(5);
    }
    ASSERT_EQ(Count(), before + 1);
    // The mouse rests on the placed part: it becomes the hovered object.
    page_.UpdateHover(Centre(Object(placed)).x, Centre(Object(placed)).y);
    TCSchematicObject* kept = &Object(placed);
    if (c.wireCommand) {
      router_.WireCommand();
    } else {
      router_.Cancel();
    }
    EXPECT_EQ(router_.GetMode(), c.modeAfter);
    ASSERT_EQ(Count(), before);
    EXPECT_EQ(&Object(placed), kept);
    router_.Cancel();
  }
}

TEST_F(PageEditRouterTest, AZeroLengthWireWhilePastingKeepsThePastedObjects) {
  const size_t placed = PlaceResistor({300, 300});
  const size_t pasted = PasteCopyOf(placed);
  TCSchematicObject* copy = &Object(pasted);
  router_.SetMode(5);
  router_.WireCommand();
  ASSERT_EQ(router_.GetMode(), 7);
  const size_t before = Count();
  router_.ButtonDown(0, kLeft, 100, 100);
  ASSERT_EQ(router_.GetMode(), 6);
  router_.ButtonDown(0, kLeft, 100, 100);  // zero length
  EXPECT_EQ(router_.GetMode(), 6);
  router_.Cancel();
  // Only the empty segments went; both parts are still on the page.
  EXPECT_EQ(Count(), before);
  EXPECT_EQ(CountWires(), 0u);
  ASSERT_GT(Count(), pasted);
  EXPECT_EQ(&Object(pasted), copy);
  EXPECT_EQ(&Object(placed), &page_.GetObjectAt(placed));
}

}  // namespace
