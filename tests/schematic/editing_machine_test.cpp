// The editing state machine driven through the router with synthetic mouse
// events on headless views: modes, status texts, the object list and the
// nets that result.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "schematic/page_edit_router.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::Point;
using vel::testing::kResistorEntry;
using vel::testing::RecordingPageView;

constexpr uint32_t kLeft = TCSchematicManager::kLeftButton;
constexpr uint32_t kCtrl = TCSchematicManager::kCtrlKey;

class EditingMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    settings.draw.moveInGridSteps = 0;
    vel::SetGraphicSettings(settings);
    view_.clip = vel::Rect(0, 0, 2000, 1600);
    view_.Show(page_);
    router_.AddManager(&page_);
  }

  TCSchematicObject& Object(size_t index) { return page_.GetObjectAt(index); }
  size_t Count() const { return page_.GetObjectCount(); }
  size_t CountWires() {
    size_t n = 0;
    for (size_t i = 0; i < Count(); ++i) n += Object(i).IsWire() ? 1 : 0;
    return n;
  }
  static Point PinCentre(const TCSchematicObject& object, size_t pin) {
    return vel::RectCentre(object.GetPinRect(pin));
  }
  // The middle of the object's body.
  static Point Centre(const TCSchematicObject& object) {
    return vel::RectCentre(object.screenRect);
  }
  // A resistor placed by the place command at (x, y) and dropped there;
  // answers its index. Placing is cancelled afterwards.
  size_t PlaceResistor(Point at) {
    router_.MouseMove(0, 0, at.x, at.y);
    EXPECT_TRUE(router_.Place(kResistorEntry, 0, nullptr));
    EXPECT_EQ(router_.GetMode(), 4);
    router_.MouseMove(0, 0, at.x, at.y);
    router_.ButtonDown(0, kLeft, at.x, at.y);
    router_.ButtonUp(0, 0, at.x, at.y);
    EXPECT_EQ(router_.GetMode(), 4);
    router_.Cancel();
    EXPECT_EQ(router_.GetMode(), 0);
    return Count() - 1;
  }
  void Click(Point p, uint32_t flags = 0) {
    router_.ButtonDown(0, kLeft | flags, p.x, p.y);
    router_.ButtonUp(0, flags, p.x, p.y);
  }

  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings settings_;
  vel::testing::ScopedRecordingScreen screen_;
  vel::testing::ScopedPageDrawSettings drawSettings_;
  vel::testing::ScopedBuiltinFixture builtins_{vel::testing::BuiltinDrawings::Started};
  RecordingPageView view_;
  TCSchematicManager page_;
  vel::PageEditRouter router_;
};

TEST(EditingStatusTextTest, TextsStandAsTheStatusBarShowsThem) {
  EXPECT_EQ(TCSchematicManager::EditingStatusText(400), "Idle" + std::string(28, ' '));
  EXPECT_EQ(TCSchematicManager::EditingStatusText(400).size(), 32u);
  EXPECT_EQ(TCSchematicManager::EditingStatusText(407), "Drawing a wire");
  EXPECT_EQ(TCSchematicManager::EditingStatusText(409), "Selection made");
  EXPECT_EQ(TCSchematicManager::EditingStatusText(411), "Geting a libary  component");
  EXPECT_EQ(TCSchematicManager::EditingStatusText(412), "Placing text on the schematic");
  EXPECT_EQ(TCSchematicManager::EditingStatusText(399), "");
  EXPECT_EQ(TCSchematicManager::EditingStatusText(413), "");
}

TEST_F(EditingMachineTest, PlacingChainsCopiesUntilCancel) {
  router_.MouseMove(0, 0, 300, 300);
  ASSERT_TRUE(router_.Place(kResistorEntry, 0, nullptr));
  EXPECT_EQ(router_.GetMode(), 4);
  EXPECT_EQ(view_.mode, 4);
  EXPECT_EQ(TCSchematicManager::GetStatusText(), "Placing a component on the schematic");
  ASSERT_EQ(Count(), 1u);
  const Point inserted = Object(0).GetScreenPosition();
  router_.MouseMove(0, 0, 400, 300);
  router_.ButtonDown(0, kLeft, 400, 300);
  EXPECT_EQ(router_.GetMode(), 4);
  ASSERT_EQ(Count(), 2u);
  EXPECT_FALSE(Object(0).IsSelected());
  EXPECT_TRUE(Object(1).IsSelected());
  // Dropped where the mouse took it, the grab offset kept.
  EXPECT_EQ(Object(0).GetScreenPosition(), Point(inserted.x + 100, inserted.y));
  router_.ButtonDown(0, kLeft, 600, 300);
  EXPECT_EQ(Count(), 3u);
  router_.Cancel();
  EXPECT_EQ(router_.GetMode(), 0);
  ASSERT_EQ(Count(), 2u);  // only the copy following the mouse went
  EXPECT_FALSE(Object(0).IsSelected());
  EXPECT_FALSE(Object(1).IsSelected());
}

TEST_F(EditingMachineTest, CancelWhilePlacingDeletesTheCopyNotTheHoveredPart) {
  const size_t placed = PlaceResistor({300, 300});
  router_.MouseMove(0, 0, 500, 500);
  ASSERT_TRUE(router_.Place(kResistorEntry, 0, nullptr));
  // The mouse rests on the placed part: it becomes the hovered object.
  page_.UpdateHover(Centre(Object(placed)).x, Centre(Object(placed)).y);
  router_.Cancel();
  ASSERT_EQ(Count(), 1u);
  EXPECT_EQ(&Object(0), &page_.GetObjectAt(placed));
}

TEST_F(EditingMachineTest, DropWithNothingSelectedEndsPlacing) {
  router_.MouseMove(0, 0, 300, 300);
  ASSERT_TRUE(router_.Place(kResistorEntry, 0, nullptr));
  page_.DeselectAll(false);  // the Delete command took it
  router_.ButtonDown(0, kLeft, 300, 300);
  EXPECT_EQ(router_.GetMode(), 0);
}

TEST_F(EditingMachineTest, ClickSelectsDragMovesReleaseKeepsSelection) {
  const size_t r = PlaceResistor({400, 400});
  const Point at = Object(r).GetScreenPosition();
  const Point c = Centre(Object(r));
  router_.ButtonDown(0, kLeft, c.x, c.y);
  EXPECT_EQ(router_.GetMode(), 1);
  EXPECT_EQ(TCSchematicManager::GetStatusText(), "Component selected");
  router_.MouseMove(0, kLeft, c.x, c.y);
  EXPECT_EQ(router_.GetMode(), 2);
  router_.MouseMove(0, kLeft, c.x + 64, c.y + 32);
  router_.ButtonUp(0, 0, c.x + 64, c.y + 32);
  EXPECT_EQ(router_.GetMode(), 1);
  EXPECT_EQ(Object(r).GetScreenPosition(), Point(at.x + 64, at.y + 32));
  EXPECT_TRUE(Object(r).IsSelected());
  // A click on empty space deselects and goes idle.
  Click({1500, 1500});
  EXPECT_EQ(router_.GetMode(), 0);
  EXPECT_FALSE(Object(r).IsSelected());
}

TEST_F(EditingMachineTest, DragPastTheEdgeStaysAtTheLastGoodPoint) {
  const size_t r = PlaceResistor({400, 400});
  const Point at = Object(r).GetScreenPosition();
  const Point c = Centre(Object(r));
  router_.ButtonDown(0, kLeft, c.x, c.y);
  router_.MouseMove(0, kLeft, c.x, c.y);
  ASSERT_EQ(router_.GetMode(), 2);
  // The first move already goes past the left edge: back to where it began.
  router_.MouseMove(0, kLeft, c.x - at.x - 10, c.y);
  EXPECT_EQ(Object(r).GetScreenPosition(), at);
  router_.MouseMove(0, kLeft, c.x - 20, c.y);
  EXPECT_EQ(Object(r).GetScreenPosition(), Point(at.x - 20, at.y));
  router_.MouseMove(0, kLeft, c.x, c.y - at.y - 5);
  EXPECT_EQ(Object(r).GetScreenPosition(), Point(at.x - 20, at.y));
  // Released past the edge: the selection lands at the last good point.
  router_.ButtonUp(0, 0, c.x - at.x - 50, c.y);
  EXPECT_GT(Object(r).GetScreenPosition().x, 0);
  EXPECT_EQ(Object(r).GetScreenPosition(), Point(at.x - 20, at.y));
}

TEST_F(EditingMachineTest, RectangleSelectsWithTheEncloseSettingInvertedByCtrl) {
  const size_t r = PlaceResistor({400, 400});
  const vel::Rect box = Object(r).GetRectWithParts();
  struct Case {
    int32_t enclosesAll;
    uint32_t ctrl;
    bool partial;  // the rectangle covers only part of the resistor
    bool selected;
  };
  const Case cases[] = {
      {1, 0, false, true}, {1, 0, true, false}, {0, 0, true, true},
      {1, kCtrl, true, true}, {0, kCtrl, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.enclosesAll << " " << c.ctrl << " " << c.partial);
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.selectionBoxEnclosesAll = c.enclosesAll;
    vel::SetGraphicSettings(settings);
    page_.DeselectAll(false);
    router_.SetMode(0);
    const Point from(box.left - 20, box.top - 20);
    const Point to = c.partial ? vel::RectCentre(box) : Point(box.right + 20, box.bottom + 20);
    router_.ButtonDown(0, kLeft, from.x, from.y);
    EXPECT_EQ(router_.GetMode(), 0);
    EXPECT_TRUE(page_.IsRectangleArmed());
    router_.MouseMove(0, kLeft | c.ctrl, from.x + 1, from.y + 1);
    EXPECT_EQ(router_.GetMode(), 3);
    router_.MouseMove(0, kLeft | c.ctrl, to.x, to.y);
    EXPECT_EQ(router_.GetMode(), 3);
    router_.ButtonUp(0, c.ctrl, to.x, to.y);
    EXPECT_EQ(Object(r).IsSelected(), c.selected);
    EXPECT_EQ(router_.GetMode(), c.selected ? 1 : 0);
    EXPECT_EQ(TCSchematicManager::GetStatusText(),
              TCSchematicManager::EditingStatusText(c.selected ? 409 : 400));
  }
}

TEST_F(EditingMachineTest, WireChainsEndsOnDoubleClickAndZeroLengthRestarts) {
  router_.WireCommand();
  EXPECT_EQ(router_.GetMode(), 7);
  EXPECT_EQ(view_.cursor, SchematicPageView::Cursor::kWire);
  EXPECT_EQ(TCSchematicManager::GetStatusText(), "Waiting to draw a wire");
  router_.ButtonDown(0, kLeft, 100, 100);
  EXPECT_EQ(router_.GetMode(), 6);
  EXPECT_EQ(TCSchematicManager::GetStatusText(), "Drawing a wire");
  router_.ButtonDown(0, kLeft, 100, 100);  // zero length: a fresh start
  EXPECT_EQ(router_.GetMode(), 6);
  EXPECT_EQ(CountWires(), 1u);             // the one being stretched
  router_.MouseMove(0, 0, 300, 100);
  router_.ButtonDown(0, kLeft, 300, 100);  // ends in empty space: chain on
  EXPECT_EQ(router_.GetMode(), 6);
  router_.MouseMove(0, 0, 300, 250);
  router_.ButtonDown(0, kLeft, 300, 250);
  EXPECT_EQ(router_.GetMode(), 6);
  router_.DoubleClick(0, kLeft, 300, 250);
  EXPECT_EQ(router_.GetMode(), 7);
  // Two real segments and nothing of the one being stretched.
  EXPECT_EQ(CountWires(), 2u);
  for (size_t i = 0; i < Count(); ++i) {
    EXPECT_NE(Object(i).lineStart, Object(i).lineEnd);
  }
}

TEST_F(EditingMachineTest, CancelWhileDrawingDiscardsTheSegment) {
  router_.WireCommand();
  router_.ButtonDown(0, kLeft, 100, 100);
  router_.ButtonDown(0, kLeft, 300, 100);
  ASSERT_EQ(router_.GetMode(), 6);
  router_.MouseMove(0, 0, 300, 300);
  router_.Cancel();
  EXPECT_EQ(router_.GetMode(), 0);
  EXPECT_EQ(CountWires(), 1u);
  EXPECT_EQ(page_.GetWireInProgress(), nullptr);
}

TEST_F(EditingMachineTest, ProbeModeIsKeptByCancelAndLeftByPlace) {
  router_.SetMode(9);
  router_.Cancel();
  EXPECT_EQ(router_.GetMode(), 9);
  router_.MouseMove(0, 0, 50, 50);
  EXPECT_EQ(router_.GetMode(), 9);
  router_.ButtonDown(0, kLeft, 50, 50);
  EXPECT_EQ(router_.GetMode(), 9);
  router_.WireCommand();
  EXPECT_EQ(router_.GetMode(), 9);
  EXPECT_TRUE(router_.Place(kResistorEntry, 0, nullptr));
  EXPECT_EQ(router_.GetMode(), 4);
}

TEST_F(EditingMachineTest, PlaceTextIgnoresBlankText) {
  EXPECT_FALSE(router_.PlaceText("   "));
  EXPECT_EQ(Count(), 0u);
  EXPECT_EQ(router_.GetMode(), 0);
}

}  // namespace
