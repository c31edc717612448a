// The editing settings the mouse handlers read (wire axis lock, grid steps
// while moving, hidden labels while placing), the status texts of the
// selection clicks and the library preview hook, driven through the router.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/editing_machine_fixture.h"

namespace {

using vel::Point;
using vel::testing::EditingMachineTest;
using vel::testing::kLeft;
using vel::testing::kResistorEntry;

void SetDraw(void (*change)(vel::GraphicDrawSettings&)) {
  vel::GraphicSettings settings = vel::GetGraphicSettings();
  change(settings.draw);
  vel::SetGraphicSettings(settings);
}

// The preview hook is process-wide: every test leaves it empty.
class PreviewHookGuard {
 public:
  explicit PreviewHookGuard(TCSchematicManager::PreviewHook hook) {
    TCSchematicManager::SetPreviewHook(std::move(hook));
  }
  ~PreviewHookGuard() { TCSchematicManager::SetPreviewHook(nullptr); }
  PreviewHookGuard(const PreviewHookGuard&) = delete;
  PreviewHookGuard& operator=(const PreviewHookGuard&) = delete;
};

TEST(EditingStatusTextTest, EveryTextStandsAsTheStatusBarShowsIt) {
  const std::vector<std::pair<int, std::string>> texts = {
      {400, "Idle" + std::string(28, ' ')},
      {401, "Component selected"},
      {402, "Text selected"},
      {403, "Component label selected"},
      {404, "Wire selected"},
      {405, "Pin label selected"},
      {406, "Pin selected"},
      {407, "Drawing a wire"},
      {408, "Waiting to draw a wire"},
      {409, "Selection made"},
      {410, "Placing a component on the schematic"},
      {411, "Geting a libary  component"},
      {412, "Placing text on the schematic"},
  };
  for (const auto& [id, text] : texts) {
    EXPECT_EQ(TCSchematicManager::EditingStatusText(id), text) << id;
  }
}

// ---- wire axis lock ------------------------------------------------------------------------

class WireAxisLockTest : public EditingMachineTest {
 protected:
  // Draws one segment from `from` to `to` and answers the finished wire.
  const TCSchematicObject* DrawSegment(Point from, Point to) {
    router_.WireCommand();
    router_.ButtonDown(0, kLeft, from.x, from.y);
    router_.MouseMove(0, 0, to.x, to.y);
    router_.ButtonDown(0, kLeft, to.x, to.y);
    for (size_t i = 0; i < Count(); ++i) {
      if (Object(i).IsWire() && &Object(i) != page_.GetWireInProgress()) return &Object(i);
    }
    return nullptr;
  }
};

TEST_F(WireAxisLockTest, TheLockHoldsOnSchematicPagesOnlyAndOnlyWhenAsked) {
  struct Case {
    bool lock;
    bool symbolEditor;
    bool straight;
  };
  const Case cases[] = {
      {false, false, false},
      {true, false, true},
      {true, true, false},  // symbol-editor pages draw free lines
      {false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "lock " << c.lock << " symbol editor " << c.symbolEditor);
    page_.SetSymbolEditorPage(c.symbolEditor);
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.wireAxisLock = c.lock ? 1 : 0;
    vel::SetGraphicSettings(settings);
    const TCSchematicObject* wire = DrawSegment({100, 100}, {300, 180});
    ASSERT_NE(wire, nullptr);
    const bool straight =
        wire->lineStart.x == wire->lineEnd.x || wire->lineStart.y == wire->lineEnd.y;
    EXPECT_EQ(straight, c.straight);
    EXPECT_NE(wire->lineStart, wire->lineEnd);
    router_.Cancel();
    page_.SelectAll();
    page_.DeleteSelection(false);
    ASSERT_EQ(Count(), 0u);
  }
}

// ---- moving in grid steps --------------------------------------------------------------------

TEST_F(EditingMachineTest, MoveInGridStepsPutsTheDraggedPartOnTheGridOnlyWhenOn) {
  SetDraw([](vel::GraphicDrawSettings& d) { d.placeOnGrid = 1; });
  const size_t r = PlaceResistor({400, 400});
  const int32_t g = vel::GetGraphicSettings().draw.gridSize;  // zoom 1
  const Point delta(37, 21);
  for (const bool steps : {false, true}) {
    SCOPED_TRACE(steps ? "in grid steps" : "freely");
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.moveInGridSteps = steps ? 1 : 0;
    vel::SetGraphicSettings(settings);
    const Point at = Object(r).GetScreenPosition();
    const Point c = Centre(Object(r));
    router_.ButtonDown(0, kLeft, c.x, c.y);
    router_.MouseMove(0, kLeft, c.x, c.y);
    ASSERT_EQ(router_.GetMode(), 2);
    router_.MouseMove(0, kLeft, c.x + delta.x, c.y + delta.y);
    // a becomes g * ((a + g/2) / g) on the grid.
    const auto snapped = [g](int32_t a) { return g * ((a + g / 2) / g); };
    const Point free(at.x + delta.x, at.y + delta.y);
    const Point expected = steps ? Point(snapped(free.x), snapped(free.y)) : free;
    EXPECT_EQ(Object(r).GetScreenPosition(), expected);
    // The release lands on the grid either way.
    router_.ButtonUp(0, 0, c.x + delta.x, c.y + delta.y);
    EXPECT_EQ(Object(r).GetScreenPosition(), Point(snapped(free.x), snapped(free.y)));
    Click({1500, 1500});
  }
}

// ---- label pictures while placing ------------------------------------------------------------

bool AnyLabelHoldsAPicture(const TCSchematicObject& object) {
  for (const auto& label : object.labelObjects) {
    if (!label.Image().IsNull()) return true;
  }
  return false;
}

TEST_F(EditingMachineTest, PlacingHoldsTheLabelPicturesOfTheCopyOnlyWithHiddenLabels) {
  for (const bool hide : {true, false}) {
    SCOPED_TRACE(hide ? "labels hidden" : "labels shown");
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.hideLabelsOnMove = hide ? 1 : 0;
    vel::SetGraphicSettings(settings);
    const size_t before = Count();
    router_.MouseMove(0, 0, 300, 300);
    ASSERT_TRUE(router_.Place(kResistorEntry, 0, nullptr));
    const int32_t row = 300 + 200 * int32_t(before);
    router_.MouseMove(0, 0, 400, row);
    router_.ButtonDown(0, kLeft, 400, row);
    ASSERT_EQ(Count(), before + 2);
    ASSERT_GT(Object(before + 1).GetLabelObjectCount(), 0u);
    EXPECT_EQ(AnyLabelHoldsAPicture(Object(before + 1)), hide);  // the copy follows
    // The copy dropped in turn lets its pictures go once it lies still.
    router_.MouseMove(0, 0, 600, row);
    router_.ButtonDown(0, kLeft, 600, row);
    ASSERT_EQ(Count(), before + 3);
    EXPECT_FALSE(AnyLabelHoldsAPicture(Object(before)));
    EXPECT_FALSE(AnyLabelHoldsAPicture(Object(before + 1)));
    EXPECT_EQ(AnyLabelHoldsAPicture(Object(before + 2)), hide);
    router_.Cancel();  // the copy goes with its pictures
    EXPECT_EQ(Count(), before + 2);
  }
}

// ---- selection clicks: status and the library preview -----------------------------------------

TEST_F(EditingMachineTest, AClickOnAWireSelectsItAndShowsItsStatus) {
  router_.WireCommand();
  router_.ButtonDown(0, kLeft, 100, 500);
  router_.MouseMove(0, 0, 400, 500);
  router_.ButtonDown(0, kLeft, 400, 500);
  router_.Cancel();
  ASSERT_EQ(CountWires(), 1u);
  Click({250, 500});
  EXPECT_EQ(router_.GetMode(), 1);
  EXPECT_EQ(TCSchematicManager::GetStatusText(), "Wire selected");
  EXPECT_TRUE(Object(0).IsSelected());
}

TEST_F(EditingMachineTest, AClickedObjectIsShownInThePreviewOnSchematicPagesOnly) {
  std::vector<const TCSchematicObject*> shown;
  PreviewHookGuard guard([&shown](const TCSchematicObject& object) { shown.push_back(&object); });
  const size_t r = PlaceResistor({400, 400});
  shown.clear();  // placing is no click on the page
  Click(Centre(Object(r)));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], &Object(r));
  // A click on empty space shows nothing.
  Click({1500, 1500});
  EXPECT_EQ(shown.size(), 1u);

  struct Case {
    const char* page;
    bool symbolEditor;
    bool preview;
  };
  const Case others[] = {{"symbol editor", true, false}, {"symbol preview", false, true}};
  for (const Case& c : others) {
    SCOPED_TRACE(c.page);
    page_.SetSymbolEditorPage(c.symbolEditor);
    page_.SetPreviewPage(c.preview);
    Click(Centre(Object(r)));  // idle: the click selects
    EXPECT_EQ(router_.GetMode(), 1);
    Click(Centre(Object(r)));  // selected: the click picks it again
    EXPECT_EQ(router_.GetMode(), 1);
    EXPECT_EQ(shown.size(), 1u);
    Click({1500, 1500});
    EXPECT_EQ(router_.GetMode(), 0);
  }
}

TEST_F(EditingMachineTest, AClickOnAnObjectWhileSomethingIsSelectedShowsItUnlessCtrlIsHeld) {
  std::vector<const TCSchematicObject*> shown;
  PreviewHookGuard guard([&shown](const TCSchematicObject& object) { shown.push_back(&object); });
  const size_t first = PlaceResistor({400, 400});
  const size_t second = PlaceResistor({900, 400});
  Click(Centre(Object(first)));
  ASSERT_EQ(router_.GetMode(), 1);
  shown.clear();
  // The button goes down on the other resistor while the first is selected.
  router_.ButtonDown(0, kLeft, Centre(Object(second)).x, Centre(Object(second)).y);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], &Object(second));
  router_.ButtonUp(0, 0, Centre(Object(second)).x, Centre(Object(second)).y);
  ASSERT_EQ(router_.GetMode(), 1);
  // Ctrl adds to the selection without turning the preview to the object.
  Click(Centre(Object(first)), vel::testing::kCtrl);
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(EditingMachineTest, WithoutAPreviewHookAClickStillSelects) {
  TCSchematicManager::SetPreviewHook(nullptr);
  const size_t r = PlaceResistor({400, 400});
  Click(Centre(Object(r)));
  EXPECT_EQ(router_.GetMode(), 1);
  EXPECT_EQ(TCSchematicManager::GetStatusText(), "Component selected");
}

}  // namespace
