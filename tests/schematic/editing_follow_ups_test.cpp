// What the editing machine does beyond changing modes, driven by events
// only: the parts of a graph (traces, plot, resize handle), the follow-ups
// of a finished move (defaults, wire clean-up, dots, wire cut, rubber
// bands, probe markers), the probe follow-ups of a drop and the probes
// handed to the waveform side.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "tests/schematic/editing_page_fixture.h"
#include "tests/schematic/whole_page_dots.h"

namespace {

using vel::Point;
using vel::testing::EditingPageTest;
using vel::testing::kAlt;
using vel::testing::kCtrl;
using vel::testing::kLeft;
using vel::testing::kResistorEntry;
using vel::testing::RecordingPageView;
using vel::testing::kShift;
using Where = EditingPageTest::Where;

constexpr int kProbeMarkerEntry = 16;

class EditingFollowUpsTest : public EditingPageTest {
 protected:
  // A wire drawn with the wire command from `from` to `to`; the chain is
  // ended by a double click and the machine left idle.
  void DrawWire(Point from, Point to) {
    editor->WireCommand();
    editor->ButtonDown(0, kLeft, from.x, from.y);
    editor->ButtonUp(0, 0, from.x, from.y);
    editor->MouseMove(0, 0, to.x, to.y);
    editor->ButtonDown(0, kLeft, to.x, to.y);
    editor->ButtonUp(0, 0, to.x, to.y);
    editor->DoubleClick(0, kLeft, to.x, to.y);
    editor->Cancel();
    ASSERT_EQ(editor->GetMode(), 0);
  }
  // The wire with ends `a` and `b` (either way round), or null.
  TCSchematicObject* WireBetween(Point a, Point b) {
    for (size_t i = 0; i < Count(); ++i) {
      TCSchematicObject& o = Object(i);
      if (!o.IsWire()) continue;
      if ((o.lineStart == a && o.lineEnd == b) || (o.lineStart == b && o.lineEnd == a)) return &o;
    }
    return nullptr;
  }
  // A press on `grab`, a drag to `to` and the release there.
  void Drag(Point grab, Point to) {
    editor->ButtonDown(0, kLeft, grab.x, grab.y);
    ASSERT_EQ(editor->GetMode(), 1);
    editor->MouseMove(0, kLeft, grab.x, grab.y);
    ASSERT_EQ(editor->GetMode(), 2);
    editor->MouseMove(0, kLeft, to.x, to.y);
    editor->ButtonUp(0, 0, to.x, to.y);
    EXPECT_EQ(editor->GetMode(), 1);
  }
  // A shown end marker (a connection dot) at `at`.
  bool DotAt(Point at) {
    for (size_t i = 0; i < Count(); ++i) {
      const TCSchematicObject& o = Object(i);
      if (!o.IsWire()) continue;
      for (size_t end = 0; end < 2 && end < o.record.LabelCount(); ++end) {
        const Point p = end == 0 ? o.lineStart : o.lineEnd;
        if (p == at && o.record.LabelAt(end).visible != 0) return true;
      }
    }
    return false;
  }
  void SetRubberband(int32_t on) {
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.rubberband = on;
    vel::SetGraphicSettings(settings);
  }
  // A point where the object's body (not a label or pin of it) is hit.
  Point BodyPoint(size_t index) {
    const vel::Rect r = Object(index).screenRect;
    for (int32_t y = r.top + 1; y < r.bottom; y += 3) {
      for (int32_t x = r.left + 1; x < r.right; x += 3) {
        const TCHitTestResult hit = page_.HitTest(x, y, false, false, false);
        if (hit.objectIndex == int32_t(index) && hit.hitPart == 1) return {x, y};
      }
    }
    ADD_FAILURE() << "no body point";
    return Centre(Object(index));
  }
  // A probe marker placed through the place command so that its pin lands
  // on `pin`; answers its index (placing cancelled).
  size_t PlaceMarkerWithPinAt(Point pin) {
    editor->MouseMove(0, 0, 1500, 300);
    EXPECT_TRUE(editor->Place(kProbeMarkerEntry, 0, nullptr));
    const TCSchematicObject& following = Object(Count() - 1);
    const Point grabbed = PinCentre(following, 0) - Point(1500, 300);
    const Point at = pin - grabbed;
    editor->MouseMove(0, 0, at.x, at.y);
    editor->ButtonDown(0, kLeft, at.x, at.y);
    editor->ButtonUp(0, 0, at.x, at.y);
    EXPECT_EQ(editor->GetMode(), 4);
    const size_t dropped = Count() - 2;  // the copy follows the mouse
    editor->Cancel();
    return dropped;
  }
};

// ---- graphs -------------------------------------------------------------------------

TEST_F(EditingFollowUpsTest, AClickOnAGraphsTracesSelectsAndActivatesIt) {
  Down(Where::kTrace);
  EXPECT_EQ(editor->GetMode(), 1);
  EXPECT_EQ(TCSchematicManager::GetStatusText(), "Waveform selected");
  EXPECT_TRUE(Object(graph).IsSelected());
  EXPECT_EQ(Object(graph).GetLabelText(4), "Active");
  Up(Where::kTrace);
  // Ctrl on the traces takes the selected graph out again.
  Down(Where::kTrace, kCtrl);
  EXPECT_FALSE(Object(graph).IsSelected());
  EXPECT_EQ(editor->GetMode(), 0);
}

TEST_F(EditingFollowUpsTest, ABoxDraggedOverAPlotZoomsThePlotAndKeepsTheGraphsSize) {
  const int16_t width = Object(graph).record.width;
  const int16_t height = Object(graph).record.height;
  const Point from = At(Where::kPlot);
  editor->ButtonDown(0, kLeft, from.x, from.y);
  EXPECT_EQ(editor->GetMode(), 0);
  EXPECT_TRUE(page_.IsRectangleArmed());
  EXPECT_FALSE(page_.HasSelection());
  EXPECT_EQ(Object(graph).GetLabelText(4), "Active");
  editor->MouseMove(0, kLeft, from.x, from.y);
  EXPECT_EQ(editor->GetMode(), 3);
  editor->MouseMove(0, kLeft, from.x + 120, from.y + 80);
  editor->ButtonUp(0, 0, from.x + 120, from.y + 80);
  EXPECT_EQ(editor->GetMode(), 0);
  EXPECT_EQ(TCSchematicManager::GetStatusText(), TCSchematicManager::EditingStatusText(400));
  ASSERT_EQ(graphCode_.plotRects.size(), 1u);
  const vel::Rect box = graphCode_.plotRects[0];
  EXPECT_EQ(box.Width(), 120);
  EXPECT_EQ(box.Height(), 80);
  EXPECT_EQ(Object(graph).record.width, width);
  EXPECT_EQ(Object(graph).record.height, height);

  // A click without a drag zooms nothing.
  Down(Where::kPlot);
  Up(Where::kPlot);
  EXPECT_EQ(graphCode_.plotRects.size(), 1u);
}

TEST_F(EditingFollowUpsTest, TheHandleResizesTheGraphInEveryWindow) {
  TCSchematicManager second;
  RecordingPageView secondView;
  ShowSecondView(second, secondView, {30, 50}, 2.0f);
  GivePlot(second.GetObjectAt(graph));
  editor->AddManager(&second);

  const Point corner = Object(graph).GetScreenPosition();
  Down(Where::kHandle);
  EXPECT_EQ(view_.mode, 8);
  EXPECT_EQ(secondView.mode, 8);
  EXPECT_EQ(page_.GetHoveredObject(), &Object(graph));
  EXPECT_EQ(second.GetHoveredObject(), &second.GetObjectAt(graph));
  const Point to(corner.x + 700, corner.y + 300);
  editor->MouseMove(0, kLeft, to.x, to.y);
  EXPECT_EQ(secondView.mode, 8);
  secondView.cursor = SchematicPageView::Cursor::kWire;  // as a resize cursor
  editor->ButtonUp(0, 0, to.x, to.y);
  EXPECT_EQ(view_.mode, 0);
  EXPECT_EQ(secondView.mode, 0);
  EXPECT_EQ(secondView.cursor, SchematicPageView::Cursor::kArrow);
  // Page units in both copies, from each window's own corner and zoom.
  EXPECT_EQ(Object(graph).record.width, 700);
  EXPECT_EQ(Object(graph).record.height, 300);
  EXPECT_EQ(second.GetObjectAt(graph).record.width, 700);
  EXPECT_EQ(second.GetObjectAt(graph).record.height, 300);
  EXPECT_EQ(page_.GetHoveredObject(), nullptr);
}

// ---- the end of a move ---------------------------------------------------------------

TEST_F(EditingFollowUpsTest, AMovedPartBecomesTheDefaultOfItsKind) {
  constexpr size_t kValue = 2;
  const size_t before = PlaceEntry(kResistorEntry, {1000, 250});
  ASSERT_EQ(Object(before).GetLabelText(kValue), "1k");
  TCSchematicManager::SetLabelText(Object(resistor), kValue, "4k7");
  Object(resistor).record.LabelAt(kValue).value = "4k7";
  const size_t unmoved = PlaceEntry(kResistorEntry, {1300, 250});
  EXPECT_EQ(Object(unmoved).GetLabelText(kValue), "1k") << "an edit alone changes no default";
  Drag(Centre(Object(resistor)), Centre(Object(resistor)) + Point(0, 40));
  const size_t after = PlaceEntry(kResistorEntry, {1600, 250});
  EXPECT_EQ(Object(after).GetLabelText(kValue), "4k7");
}

TEST_F(EditingFollowUpsTest, AMovedWireJoinsTheWireItNowContinues) {
  DrawWire({900, 200}, {1100, 200});
  DrawWire({1200, 300}, {1400, 300});
  ASSERT_EQ(CountWires(), 2u);
  Drag({1300, 300}, {1200, 200});
  EXPECT_EQ(CountWires(), 1u);
  EXPECT_NE(WireBetween({900, 200}, {1300, 200}), nullptr);
}

TEST_F(EditingFollowUpsTest, AWireMovedOntoTheMiddleOfAnotherCutsItThereWithADot) {
  DrawWire({900, 200}, {1300, 200});
  DrawWire({1100, 300}, {1100, 400});
  EXPECT_FALSE(DotAt({1100, 200}));
  Drag({1100, 350}, {1100, 250});
  EXPECT_EQ(CountWires(), 3u);
  EXPECT_NE(WireBetween({900, 200}, {1100, 200}), nullptr);
  EXPECT_NE(WireBetween({1100, 200}, {1300, 200}), nullptr);
  EXPECT_NE(WireBetween({1100, 200}, {1100, 300}), nullptr);
  EXPECT_TRUE(DotAt({1100, 200}));
  page_.ClearVisitedMarks();
  page_.MarkNet(page_.IndexOfObject(WireBetween({900, 200}, {1100, 200})));
  EXPECT_NE(WireBetween({1100, 200}, {1100, 300})->wireMark, 0) << "one net";
}

TEST_F(EditingFollowUpsTest, APartMovedOntoAWireCutsIt) {
  SetRubberband(0);
  const size_t r2 = PlaceEntry(kResistorEntry, {1000, 250});
  DrawWire({850, 400}, {1350, 400});
  const Point pin = PinCentre(Object(r2), 0);
  Drag(Centre(Object(r2)), Centre(Object(r2)) + Point(0, 400 - pin.y));
  const Point left = PinCentre(Object(r2), 0);
  const Point right = PinCentre(Object(r2), 1);
  ASSERT_EQ(left.y, 400);
  EXPECT_EQ(CountWires(), 2u);
  EXPECT_NE(WireBetween({850, 400}, left), nullptr);
  EXPECT_NE(WireBetween(right, {1350, 400}), nullptr);
}

TEST_F(EditingFollowUpsTest, WiresOnAMovedPartFollowItWhenRubberbandIsOn) {
  for (const int32_t rubberband : {1, 0}) {
    SCOPED_TRACE(rubberband);
    SetRubberband(rubberband);
    const size_t part = PlaceEntry(kResistorEntry, {1000, 250});
    const Point far(1400, 100);
    const Point pinBefore = PinCentre(Object(part), 1);
    DrawWire(pinBefore, {far.x, pinBefore.y});
    DrawWire({far.x, pinBefore.y}, far);
    TCSchematicObject* attached = WireBetween(pinBefore, {far.x, pinBefore.y});
    ASSERT_NE(attached, nullptr);
    page_.DeselectAll(false);
    Drag(Centre(Object(part)), Centre(Object(part)) + Point(-60, 40));
    const Point pinAfter = PinCentre(Object(part), 1);
    ASSERT_EQ(pinAfter, pinBefore + Point(-60, 40));
    if (rubberband != 0) {
      // The wire's end came along; the far corner stayed where it was.
      EXPECT_NE(WireBetween(pinAfter, {far.x, pinBefore.y}), nullptr);
    } else {
      EXPECT_NE(WireBetween(pinBefore, {far.x, pinBefore.y}), nullptr);
    }
    EXPECT_NE(WireBetween({far.x, pinBefore.y}, far), nullptr);
    // Clear the page part for the next round.
    page_.DeselectAll(false);
    editor->Cancel();
    while (Count() > graph + 1) {
      page_.SelectObjectAt(int32_t(Count() - 1), false);
      page_.DeleteSelection(false);
    }
  }
}

// ---- probe markers and probes ------------------------------------------------------------

TEST_F(EditingFollowUpsTest, ADroppedMarkerProbesItsNetAndAMovedOneReplacesIt) {
  DrawWire({900, 200}, {1300, 200});
  DrawWire({900, 350}, {1300, 350});
  constexpr size_t kNet = vel::kWireNetLabel;
  TCSchematicManager::SetLabelText(*WireBetween({900, 200}, {1300, 200}), kNet, "Out");
  TCSchematicManager::SetLabelText(*WireBetween({900, 350}, {1300, 350}), kNet, "In");

  const size_t marker = PlaceMarkerWithPinAt({1100, 200});
  ASSERT_EQ(Object(marker).GetKind(), vel::kProbeObjectKind);
  // The first probe is the drop's; cancelling the floating copy afterwards
  // hands over the removal of the copy's (unconnected) node.
  ASSERT_FALSE(graphCode_.selected.empty());
  EXPECT_EQ(graphCode_.selected.front().firstName, "out");
  EXPECT_EQ(graphCode_.selected.front().secondName, "");
  EXPECT_EQ(graphCode_.selected.front().value5, 1);
  EXPECT_FALSE(Object(marker).IsSelected());
  // A dropped marker took a probe: it goes to the waveform side once, and the
  // taken flag is cleared with the button down.
  ASSERT_EQ(handedOver.size(), 1u);
  EXPECT_EQ(handedOver[0].firstName, "out");
  EXPECT_EQ(page_.Probe().value5, 0);

  handedOver.clear();
  graphCode_.selected.clear();
  const Point body = BodyPoint(marker);
  Drag(body, body + Point(0, 150));
  EXPECT_FALSE(Object(marker).IsSelected());
  ASSERT_EQ(handedOver.size(), 1u);
  EXPECT_EQ(handedOver[0].firstName, "in");
  EXPECT_EQ(handedOver[0].secondName, "out") << "the net it left";
  EXPECT_EQ(handedOver[0].value5, 1);
  ASSERT_EQ(graphCode_.selected.size(), 1u);
  EXPECT_EQ(graphCode_.selected[0].firstName, "in");
}

TEST_F(EditingFollowUpsTest, ProbesGoToTheWaveformSideAfterTheClicksThatMayProbe) {
  struct Case {
    const char* why;
    int32_t mode;  // the mode the click comes in
    uint32_t flags;
    bool handed;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"Alt click when idle", 0, kAlt, true, "r1[i]", ""},
      {"Shift click when idle", 0, kShift, true, "", "r1[i]"},
      {"plain click when idle starts a wire", 0, 0, false, "", ""},
      {"Shift click with a selection", 1, kShift, true, "", "r1[i]"},
      {"Alt click in probe mode", 9, kAlt, true, "r1[i]", ""},
      {"Alt click waiting for a wire", 7, kAlt, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    editor->Cancel();
    editor->SetMode(0);
    if (c.mode == 1) {
      Down(Where::kBody);
      Up(Where::kBody);
    } else if (c.mode == 7) {
      editor->WireCommand();
    } else {
      editor->SetMode(c.mode);
    }
    ASSERT_EQ(editor->GetMode(), c.mode);
    handedOver.clear();
    Down(Where::kPin, c.flags);
    Up(Where::kPin, c.flags);
    ASSERT_EQ(handedOver.size(), c.handed ? 1u : 0u);
    if (c.handed) {
      EXPECT_EQ(handedOver[0].firstName, c.first);
      EXPECT_EQ(handedOver[0].secondName, c.second);
    }
    EXPECT_EQ(page_.Probe().value5, 0) << "cleared after every button down";
  }
}

TEST_F(EditingFollowUpsTest, AProbeInTwoWindowsGoesOverOnce) {
  TCSchematicManager second;
  RecordingPageView secondView;
  ShowSecondView(second, secondView, {30, 50}, 2.0f);
  editor->AddManager(&second);
  Down(Where::kPin, kAlt);
  EXPECT_EQ(view_.mode, 0);
  EXPECT_EQ(secondView.mode, 0);
  ASSERT_EQ(handedOver.size(), 1u);
  EXPECT_EQ(handedOver[0].firstName, "r1[i]");
  EXPECT_EQ(second.Probe().value5, 0);
}

// ---- placing --------------------------------------------------------------------------

TEST_F(EditingFollowUpsTest, APlacedTwoPinPartCutsTheWireItIsDroppedOn) {
  DrawWire({850, 400}, {1350, 400});
  editor->MouseMove(0, 0, 1000, 250);
  ASSERT_TRUE(editor->Place(kResistorEntry, 0, nullptr));
  const Point pin = PinCentre(Object(Count() - 1), 0);
  const Point at(1000, 250 + 400 - pin.y);
  editor->MouseMove(0, 0, at.x, at.y);
  editor->ButtonDown(0, kLeft, at.x, at.y);
  editor->Cancel();
  const TCSchematicObject* placed = nullptr;
  for (size_t i = 0; i < Count(); ++i) {
    if (i != resistor && Object(i).GetKind() == Object(resistor).GetKind()) placed = &Object(i);
  }
  ASSERT_NE(placed, nullptr);
  const TCSchematicObject& dropped = *placed;
  EXPECT_EQ(dropped.GetLabelText(3), "R9") << "the designator the document gave";
  EXPECT_EQ(CountWires(), 2u);
  EXPECT_NE(WireBetween({850, 400}, PinCentre(dropped, 0)), nullptr);
  EXPECT_NE(WireBetween(PinCentre(dropped, 1), {1350, 400}), nullptr);
}

// Two wires meeting at a corner take no dot there; a part whose pin comes
// onto the corner gives both ends their dot, and a part moved onto a wire
// cuts it with dots at its pins, at once, not at some later edit: however
// the part came there.
TEST_F(EditingFollowUpsTest, APartBroughtOntoWireEndsShowsTheirDotsAtOnce) {
  enum class How { kDropped, kPasted, kMovedOntoAWire };
  const struct {
    How how;
    Point corner;
    const char* why;
  } cases[] = {
      {How::kDropped, {1000, 1300}, "a placed part dropped with its pin on the corner"},
      {How::kPasted, {1400, 1300}, "a pasted part dropped with its pin on the corner"},
      {How::kMovedOntoAWire, {}, "the resistor moved onto a straight wire"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    if (c.how == How::kMovedOntoAWire) {
      const TCSchematicObject& r = Object(resistor);
      const Point pin0 = PinCentre(r, 0);
      const Point pin1 = PinCentre(r, 1);
      ASSERT_EQ(pin0.y, pin1.y) << "a level resistor";
      const int32_t y = 1500;
      DrawWire({pin0.x - 200, y}, {pin1.x + 200, y});
      EXPECT_FALSE(DotAt(pin0 + Point(0, y - pin0.y)));
      const Point body = BodyPoint(resistor);
      const size_t wholePagePasses = page_.GetWholePageDotPassCount();
      Drag(body, body + Point(0, y - pin0.y));
      const TCSchematicObject& moved = Object(resistor);
      ASSERT_EQ(PinCentre(moved, 0).y, y);
      EXPECT_NE(WireBetween({pin0.x - 200, y}, PinCentre(moved, 0)), nullptr) << "cut";
      EXPECT_TRUE(DotAt(PinCentre(moved, 0)));
      EXPECT_TRUE(DotAt(PinCentre(moved, 1)));
      // The move leaves the dots unknown: one walk over the page gives
      // them, after the cut, and they are those of such a walk.
      EXPECT_EQ(page_.GetWholePageDotPassCount(), wholePagePasses + 1);
      vel::testing::ExpectDotsOfAWholePagePass(page_);
      continue;
    }
    const Point corner = c.corner;
    DrawWire(corner - Point(150, 0), corner);
    DrawWire(corner, corner + Point(0, 150));
    ASSERT_FALSE(DotAt(corner)) << "two wire ends alone meet there";
    if (c.how == How::kDropped) {
      editor->MouseMove(0, 0, 1700, 150);
      ASSERT_TRUE(editor->Place(kResistorEntry, 0, nullptr));
    } else {
      ASSERT_TRUE(PasteCopy(page_, 1700, 150));
      editor->SetMode(5);
    }
    // The floating part is the last object; its first pin is brought to
    // the corner.
    const Point pin = PinCentre(Object(Count() - 1), 0);
    const Point at = Point(1700, 150) + (corner - pin);
    editor->MouseMove(0, 0, at.x, at.y);
    editor->ButtonDown(0, kLeft, at.x, at.y);
    editor->ButtonUp(0, 0, at.x, at.y);
    bool pinOnCorner = false;
    for (size_t i = 0; i < Count(); ++i) {
      const TCSchematicObject& o = Object(i);
      if (!o.IsWire() && !o.IsSelected() && o.GetPinCount() == 2 && PinCentre(o, 0) == corner) {
        pinOnCorner = true;
      }
    }
    ASSERT_TRUE(pinOnCorner) << "dropped there";
    // Asked while the next copy may still float: cancelling it is an edit
    // of its own that would give the dots anyway.
    EXPECT_TRUE(DotAt(corner));
    editor->Cancel();
    ASSERT_EQ(editor->GetMode(), 0);
  }
}

// ---- symbol-editor pages -----------------------------------------------------------------

TEST_F(EditingFollowUpsTest, SymbolEditorPagesNeitherProbeNorCleanUpWires) {
  page_.SetSymbolEditorPage(true);
  // Alt on a pin while waiting for a wire: the wire starts, nothing probes.
  editor->WireCommand();
  Down(Where::kPin, kAlt);
  EXPECT_EQ(editor->GetMode(), 6);
  EXPECT_TRUE(graphCode_.selected.empty());
  editor->Cancel();
  EXPECT_EQ(CountWires(), 0u);
  // Two wires in one line meeting end to end stay two, drawn or moved.
  DrawWire({900, 200}, {1100, 200});
  DrawWire({1100, 200}, {1300, 200});
  EXPECT_EQ(CountWires(), 2u);
  DrawWire({1200, 300}, {1400, 300});
  Drag({1300, 300}, {1400, 200});
  EXPECT_EQ(CountWires(), 3u);
  EXPECT_NE(WireBetween({1300, 200}, {1500, 200}), nullptr);
  EXPECT_FALSE(DotAt({1300, 200}));
  // A moved part drags no wire along.
  const Point pin = PinCentre(Object(resistor), 1);
  DrawWire(pin, {pin.x + 200, pin.y});
  page_.DeselectAll(false);
  const Point body = BodyPoint(resistor);
  Drag(body, body + Point(0, 40));
  EXPECT_NE(WireBetween(pin, {pin.x + 200, pin.y}), nullptr);
}

}  // namespace
