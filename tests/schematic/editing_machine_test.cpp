// The editing state machine driven through the router with synthetic mouse
// events on headless views: modes, status texts, the object list and the
// nets that result.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "schematic/page_edit_router.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/editing_machine_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/schematic/pin_nets.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::Point;
using vel::testing::EditingMachineTest;
using vel::testing::kCtrl;
using vel::testing::kLeft;
using vel::testing::kResistorEntry;
using vel::testing::RecordingPageView;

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


// ---- circuits built through events only -------------------------------------------------

using vel::testing::Net;

class EventCircuitTest : public EditingMachineTest {
 protected:
  // Places built-in entry `entry` through the place command at `at`; its
  // pins are named "<designator>.<pin number from 1>".
  void PlacePart(int entry, const std::string& designator, Point at) {
    const size_t index = PlaceResistorLike(entry, at);
    TCSchematicObject& part = Object(index);
    for (size_t p = 0; p < part.GetPinCount(); ++p) {
      pins_[designator + "." + std::to_string(p + 1)] = {&part, p};
    }
  }
  size_t PlaceResistorLike(int entry, Point at) {
    router_.MouseMove(0, 0, at.x, at.y);
    EXPECT_TRUE(router_.Place(entry, 0, nullptr));
    router_.ButtonDown(0, kLeft, at.x, at.y);
    router_.ButtonUp(0, 0, at.x, at.y);
    router_.Cancel();
    return Count() - 1;
  }
  Point End(const std::string& pin) {
    const auto& [part, index] = pins_.at(pin);
    return vel::RectCentre(part->GetPinRect(index));
  }
  // A wire chain clicked through `points` after the wire command; answers
  // the mode after the last click.
  int32_t DrawChain(const std::vector<Point>& points) {
    router_.WireCommand();
    for (const Point& p : points) {
      router_.MouseMove(0, 0, p.x, p.y);
      router_.ButtonDown(0, kLeft, p.x, p.y);
      router_.ButtonUp(0, 0, p.x, p.y);
    }
    return router_.GetMode();
  }
  // The nets of the named pins on `page` (this page or a copy of it).
  std::set<Net> Nets(TCSchematicManager& page) {
    std::map<std::string, vel::testing::PinRef> pins;
    for (const auto& [name, where] : pins_) {
      pins[name] = {size_t(page_.IndexOfObject(where.first)), where.second};
    }
    return vel::testing::PinNets(page, pins);
  }

  std::map<std::string, std::pair<TCSchematicObject*, size_t>> pins_;
};

TEST_F(EventCircuitTest, ADividerPlacedAndWiredByMouseHasItsNetsAndRoundTrips) {
  PlacePart(vel::testing::kSourceEntry, "V1", {160, 400});
  PlacePart(kResistorEntry, "R1", {400, 240});
  PlacePart(kResistorEntry, "R2", {700, 240});
  PlacePart(vel::testing::kGroundEntry, "G1", {450, 700});
  const int32_t bus = 600;
  // Each chain ends on a pin: the machine then waits for the next wire.
  EXPECT_EQ(DrawChain({End("V1.1"), {End("V1.1").x, End("R1.1").y}, End("R1.1")}), 7);
  EXPECT_EQ(DrawChain({End("R1.2"), End("R2.1")}), 7);
  EXPECT_EQ(DrawChain({End("R2.2"), {End("R2.2").x + 40, End("R2.2").y},
                       {End("R2.2").x + 40, bus}, {End("V1.2").x, bus}, End("V1.2")}),
            7);
  // The ground's wire ends on the middle of the bus: it cuts the bus there.
  const size_t wiresBefore = CountWires();
  EXPECT_EQ(DrawChain({End("G1.1"), {End("G1.1").x, bus}}), 7);
  EXPECT_GE(CountWires(), wiresBefore + 2);  // the new wire and the bus in two
  router_.Cancel();

  const std::set<Net> expected = {
      {"V1.1", "R1.1"}, {"R1.2", "R2.1"}, {"V1.2", "R2.2", "G1.1"}};
  EXPECT_EQ(Nets(page_), expected);
  // A dot shows where the ground's wire meets the bus.
  bool dot = false;
  for (size_t i = 0; i < Count(); ++i) {
    const TCSchematicObject& o = Object(i);
    if (!o.IsWire()) continue;
    for (size_t end = 0; end < 2 && end < o.record.LabelCount(); ++end) {
      const Point at = end == 0 ? o.lineStart : o.lineEnd;
      if (o.record.LabelAt(end).visible != 0 && at == Point(End("G1.1").x, bus)) dot = true;
    }
  }
  EXPECT_TRUE(dot);

  // Saved and loaded back: the same objects where they were, the same nets,
  // and stored again the same bytes.
  const vel::testing::Bytes stored = vel::testing::Store(page_);
  TCSchematicManager loaded;
  EXPECT_EQ(vel::testing::Load(loaded, stored), 0u);
  EXPECT_EQ(vel::testing::Store(loaded), stored);
  ASSERT_EQ(loaded.GetObjectCount(), Count());
  for (size_t i = 0; i < Count(); ++i) {
    EXPECT_EQ(loaded.GetObjectAt(i).GetKind(), Object(i).GetKind());
    EXPECT_EQ(loaded.GetObjectAt(i).record.secondPoint, Object(i).record.secondPoint);
    EXPECT_EQ(loaded.GetObjectAt(i).logicalPosition, Object(i).logicalPosition);
  }
  EXPECT_EQ(Nets(loaded), expected);
}

TEST_F(EditingMachineTest, APinClickStartsAWireExceptOnSymbolEditorPages) {
  const size_t r = PlaceResistor({400, 400});
  const Point pin = PinCentre(Object(r), 0);
  router_.ButtonDown(0, kLeft, pin.x, pin.y);
  EXPECT_EQ(router_.GetMode(), 6);
  EXPECT_EQ(TCSchematicManager::GetStatusText(), "Drawing a wire");
  router_.Cancel();
  EXPECT_EQ(CountWires(), 0u);

  page_.SetSymbolEditorPage(true);
  router_.ButtonDown(0, kLeft | TCSchematicManager::kProbeBit | TCSchematicManager::kShiftKey,
                     pin.x, pin.y);
  EXPECT_EQ(router_.GetMode(), 1);  // the part is picked up, no wire starts
  EXPECT_EQ(TCSchematicManager::GetStatusText(), "Pin selected");
  EXPECT_EQ(CountWires(), 0u);
  EXPECT_EQ(page_.Probe().value5, 0);
}

TEST_F(EditingMachineTest, TwoViewsAtOtherZoomsEndInOneModeOnOneGridPoint) {
  vel::GraphicSettings settings = vel::GetGraphicSettings();
  settings.draw.moveInGridSteps = 1;
  settings.draw.placeOnGrid = 1;
  vel::SetGraphicSettings(settings);
  const size_t r = PlaceResistor({400, 400});
  // A second view of the same page at twice the zoom, scrolled.
  TCSchematicManager second;
  RecordingPageView secondView;
  ShowSecondView(second, secondView, {30, 50}, 2.0f);
  router_.AddManager(&second);

  const Point c = Centre(Object(r));
  router_.ButtonDown(0, kLeft, c.x, c.y);
  router_.MouseMove(0, kLeft, c.x, c.y);
  router_.MouseMove(0, kLeft, c.x + 45, c.y + 21);
  EXPECT_EQ(view_.mode, 2);
  EXPECT_EQ(secondView.mode, 2);
  router_.ButtonUp(0, 0, c.x + 45, c.y + 21);
  EXPECT_EQ(view_.mode, 1);
  EXPECT_EQ(secondView.mode, 1);
  // Both copies land on the same page point (each snapped on its own).
  const Point a = Object(r).GetScreenPosition();
  const Point b = second.GetObjectAt(r).GetScreenPosition();
  EXPECT_EQ(Point(a.x * 2, a.y * 2), b);
}

TEST_F(EditingMachineTest, GraphResizeKeepsTheSizeForNoneOrOneTheRecordCannotHold) {
  auto graph = std::make_unique<TCSchematicObject>();
  graph->objectKind = 2;
  graph->record.objectKind = 2;
  graph->record.width = 200;
  graph->record.height = 100;
  graph->SetPosition({100, 100});
  TCSchematicObject& g = page_.AppendObject(std::move(graph));
  const Point corner = g.GetScreenPosition();
  const Point releases[] = {{corner.x - 5, corner.y + 50}, {corner.x + 50, corner.y},
                            {corner.x + 40000, corner.y + 50}};
  for (const Point& at : releases) {
    page_.SetHoveredObject(&g);
    EXPECT_EQ(page_.BeginGraphResize(kLeft, corner.x + 10, corner.y + 10), 8);
    EXPECT_EQ(page_.EndGraphResize(0, at.x, at.y), 0);
    EXPECT_EQ(g.record.width, 200);
    EXPECT_EQ(g.record.height, 100);
  }
}

TEST_F(EditingMachineTest, PastingRepeatsWhileAskedAndStopsAfterAOneShotPaste) {
  const size_t r = PlaceResistor({300, 300});
  // The document's repeated paste: one more resistor selected under the mouse.
  int pastes = 0;
  vel::PageEditHooks hooks;
  hooks.pasteAgain = [&](TCSchematicManager& page, int32_t x, int32_t y) {
    ++pastes;
    const int32_t index = page.AddObjectCopy(page.GetObjectAt(r).record);
    if (index < 0) return false;
    page.DeselectAll(false);
    page.SelectObjectAt(index, false);
    page.DrawObjectAt(index, {x, y}, false);
    return true;
  };
  vel::PageEditRouter router(hooks);
  router.AddManager(&page_);
  struct Case {
    int32_t repeatSetting;
    bool oneShot;  // the paste of a designed filter cleared the flag
    int32_t modeAfterDrop;
    int pastesAfterDrop;
  };
  const Case cases[] = {{1, false, 5, 1}, {1, true, 0, 0}, {0, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.repeatSetting << " " << c.oneShot);
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.repeatPasting = c.repeatSetting;
    vel::SetGraphicSettings(settings);
    pastes = 0;
    ASSERT_TRUE(hooks.pasteAgain(page_, 500, 500));
    pastes = 0;
    page_.SetRepeatPaste(!c.oneShot);
    router.SetMode(5);
    const size_t before = Count();
    router.MouseMove(0, 0, 600, 500);
    router.ButtonDown(0, kLeft, 600, 500);
    EXPECT_EQ(router.GetMode(), c.modeAfterDrop);
    EXPECT_EQ(pastes, c.pastesAfterDrop);
    EXPECT_EQ(Count(), before + size_t(c.pastesAfterDrop));
    EXPECT_TRUE(page_.GetRepeatPaste());
    if (router.GetMode() == 5) {
      // Cancel takes the fresh copy and leaves the dropped ones.
      router.Cancel();
      EXPECT_EQ(Count(), before);
    } else {
      EXPECT_FALSE(page_.HasSelection());
    }
  }
}

TEST_F(EditingMachineTest, CtrlClicksToggleTheSelectionInModeOne) {
  const size_t a = PlaceResistor({300, 300});
  const size_t b = PlaceResistor({700, 300});
  Click(Centre(Object(a)));
  ASSERT_EQ(router_.GetMode(), 1);
  Click(Centre(Object(b)), kCtrl);  // added
  EXPECT_TRUE(Object(a).IsSelected());
  EXPECT_TRUE(Object(b).IsSelected());
  EXPECT_EQ(router_.GetMode(), 1);
  Click(Centre(Object(a)), kCtrl);  // taken out again
  EXPECT_FALSE(Object(a).IsSelected());
  EXPECT_EQ(router_.GetMode(), 1);
  Click(Centre(Object(b)), kCtrl);  // the last one: nothing left
  EXPECT_FALSE(page_.HasSelection());
  EXPECT_EQ(router_.GetMode(), 0);
  // Without Ctrl a click on another object selects it alone.
  Click(Centre(Object(a)));
  Click(Centre(Object(b)));
  EXPECT_FALSE(Object(a).IsSelected());
  EXPECT_TRUE(Object(b).IsSelected());
  // The wire command in mode 1 deselects and waits for a wire.
  router_.WireCommand();
  EXPECT_EQ(router_.GetMode(), 7);
  EXPECT_FALSE(page_.HasSelection());
}

}  // namespace
