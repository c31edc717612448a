// The view's input dispatch driven through the headless view: which
// page-manager handler every event reaches in every editing mode, what
// Esc and the wire command run, probe mode kept, modes outside 0 to 9; and a handler that
// fails part way through the page's copies.

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "document/active_schematic.h"
#include "document/schematic_clipboard_instance.h"
#include "document/view_event_dispatch.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_object.h"
#include "tests/document/two_view_fixture.h"

namespace vel::testing {
namespace {

using Cursor = SchematicPageView::Cursor;

// A page that records every mouse handler, cancel operation and wire
// command handler called on it as "<name>.<handler>" and answers `answer` to each.
class RecordingManager final : public TCSchematicManager {
 public:
  RecordingManager(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  int32_t answer = 0;

#define VEL_RECORD_MOUSE(handler) \
  int32_t handler(uint32_t, int32_t, int32_t) override { return Note(#handler); }
#define VEL_RECORD_CANCEL(handler) \
  int32_t handler() override { return Note(#handler); }
  VEL_RECORD_MOUSE(OnMouseMoveIdle)
  VEL_RECORD_MOUSE(OnMouseMoveSelected)
  VEL_RECORD_MOUSE(OnMouseMoveMoving)
  VEL_RECORD_MOUSE(TrackSelectionRectangle)
  VEL_RECORD_MOUSE(TrackPlacement)
  VEL_RECORD_MOUSE(TrackPaste)
  VEL_RECORD_MOUSE(TrackWire)
  VEL_RECORD_MOUSE(HoverWhileWaitingForWire)
  VEL_RECORD_MOUSE(TrackGraphResize)
  VEL_RECORD_MOUSE(OnButtonDownIdle)
  VEL_RECORD_MOUSE(OnButtonDownSelected)
  VEL_RECORD_MOUSE(OnButtonDownMoving)
  VEL_RECORD_MOUSE(OnButtonDownSelecting)
  VEL_RECORD_MOUSE(DropPlacedObject)
  VEL_RECORD_MOUSE(DropPaste)
  VEL_RECORD_MOUSE(EndWireSegment)
  VEL_RECORD_MOUSE(BeginWireSegment)
  VEL_RECORD_MOUSE(BeginGraphResize)
  VEL_RECORD_MOUSE(ProbeNet)
  VEL_RECORD_MOUSE(OnButtonUpIdle)
  VEL_RECORD_MOUSE(OnButtonUpSelected)
  VEL_RECORD_MOUSE(EndMove)
  VEL_RECORD_MOUSE(EndSelectionRectangle)
  VEL_RECORD_MOUSE(OnButtonUpPlacing)
  VEL_RECORD_MOUSE(OnButtonUpPasting)
  VEL_RECORD_MOUSE(EndGraphResize)
  VEL_RECORD_MOUSE(EndWireByDoubleClick)
  VEL_RECORD_CANCEL(DeselectAllToIdle)
  VEL_RECORD_CANCEL(CancelToIdle)
  VEL_RECORD_CANCEL(CancelPlacement)
  VEL_RECORD_CANCEL(CancelPaste)
  VEL_RECORD_CANCEL(DiscardWireInProgress)
  VEL_RECORD_CANCEL(BeginWireMode)
  VEL_RECORD_CANCEL(BeginWireWhileSelected)
  VEL_RECORD_CANCEL(BeginWireWhilePlacing)
  VEL_RECORD_CANCEL(BeginWireWhilePasting)
#undef VEL_RECORD_MOUSE
#undef VEL_RECORD_CANCEL

 private:
  int32_t Note(const char* handler) {
    log_.push_back(name_ + "." + handler);
    return answer;
  }
  std::string name_;
  std::vector<std::string>& log_;
};

constexpr const char* kIdlePrompt = "Idle                            ";

class ViewEventDispatchTest : public TwoViewDocumentTest {
 protected:
  void SetUp() override {
    TwoViewDocumentTest::SetUp();
    GetSchematicClipboard().GetPage()->DeleteAllObjects();
  }
  // Sends `event` to A at `at` with the left button held.
  static void Send(HeadlessView* view, ViewEvent event, Point at) {
    MouseKeys keys;
    keys.left = event != ViewEvent::kButtonUp;
    switch (event) {
      case ViewEvent::kMouseMove: view->OnMouseMove(keys, at); break;
      case ViewEvent::kButtonDown: view->OnLeftButtonDown(keys, at); break;
      case ViewEvent::kButtonUp: view->OnLeftButtonUp(keys, at); break;
      case ViewEvent::kDoubleClick: view->OnLeftButtonDoubleClick(keys, at); break;
      case ViewEvent::kEscape: view->OnEscape(); break;
      case ViewEvent::kWireCommand: view->OnWire(); break;
    }
  }
};

// Every cell of the view's dispatch table, through the page fan-out onto
// both copies of the page, in view order.
TEST_F(ViewEventDispatchTest, EveryEventInEveryModeReachesTheHandlerOfTheTable) {
  std::vector<std::string> log;
  RecordingManager inA("A", log);
  RecordingManager inB("B", log);
  const ScopedStandInManager standInA(a, inA);
  const ScopedStandInManager standInB(b, inB);
  using E = ViewEvent;
  const E events[] = {E::kMouseMove,   E::kButtonDown, E::kButtonUp,
                      E::kDoubleClick, E::kEscape,     E::kWireCommand};
  const char* const eventNames[] = {"move", "down", "up", "double click", "Esc", "wire"};
  // Per mode 0 to 9, the handler(s) each event reaches on every copy; ""
  // for none (the mode stays).
  const std::vector<std::vector<std::string>> handlers[10] = {
      {{"OnMouseMoveIdle"}, {"OnButtonDownIdle"}, {"OnButtonUpIdle"}, {}, {"DeselectAllToIdle"},
       {"BeginWireMode"}},
      {{"OnMouseMoveSelected"}, {"OnButtonDownSelected"}, {"OnButtonUpSelected"}, {},
       {"DeselectAllToIdle"}, {"BeginWireWhileSelected"}},
      {{"OnMouseMoveMoving"}, {"OnButtonDownMoving"}, {"EndMove"}, {}, {"CancelToIdle"},
       {"BeginWireMode"}},
      {{"TrackSelectionRectangle"}, {"OnButtonDownSelecting"}, {"EndSelectionRectangle"}, {},
       {"CancelToIdle"}, {"BeginWireMode"}},
      {{"TrackPlacement"}, {"DropPlacedObject"}, {"OnButtonUpPlacing"}, {}, {"CancelPlacement"},
       {"BeginWireWhilePlacing"}},
      {{"TrackPaste"}, {"DropPaste"}, {"OnButtonUpPasting"}, {}, {"CancelPaste"},
       {"BeginWireWhilePasting"}},
      // Esc while drawing a wire: every copy lets its wire go before any
      // is sent idle.
      {{"TrackWire"}, {"EndWireSegment"}, {}, {"EndWireByDoubleClick"},
       {"DiscardWireInProgress", "CancelToIdle"}, {}},
      {{"HoverWhileWaitingForWire"}, {"BeginWireSegment"}, {}, {}, {"CancelToIdle"}, {}},
      {{"TrackGraphResize"}, {"BeginGraphResize"}, {"EndGraphResize"}, {}, {"DeselectAllToIdle"},
       {}},
      {{"OnMouseMoveIdle"}, {"ProbeNet"}, {}, {}, {"DeselectAllToIdle"}, {}},
  };
  int32_t step = 0;
  for (int32_t mode = 0; mode < 10; ++mode) {
    for (size_t e = 0; e < std::size(events); ++e) {
      SCOPED_TRACE(::testing::Message() << "mode " << mode << ", " << eventNames[e]);
      const std::vector<std::string>& names = handlers[mode][e];
      const int32_t answer = mode == 3 ? 2 : 3;
      inA.answer = answer;
      inB.answer = answer;
      SetPageMode(mode);
      const bool wire = events[e] == E::kWireCommand;
      const Cursor initial = wire ? Cursor::kArrow : Cursor::kWire;
      a->SetCursor(initial);
      log.clear();
      ui.statusTexts.clear();
      // A new point each time: a move to the last point is dropped.
      Send(a, events[e], {100 + 4 * ++step, 40});
      std::vector<std::string> expected;
      for (const std::string& name : names) {
        expected.push_back("A." + name);
        expected.push_back("B." + name);
      }
      EXPECT_EQ(log, expected);
      int32_t after = names.empty() ? mode : answer;
      // The paste goes on following the mouse only where the clipboard
      // pasted again: it holds nothing, so the page ends idle.
      if (mode == 5 && events[e] == E::kButtonDown) after = 0;
      // Probe mode stays after every routine that runs in it.
      if (mode == 9 && !names.empty()) after = 9;
      EXPECT_EQ(a->GetMode(), after);
      EXPECT_EQ(b->GetMode(), after) << "one mode on every view of the page";
      EXPECT_EQ(other->GetMode(), 7) << "another page is never touched";
      const bool arrow = events[e] == E::kEscape || (mode == 8 && events[e] == E::kButtonUp);
      EXPECT_EQ(a->GetCursor(), arrow ? Cursor::kArrow : wire ? Cursor::kWire : initial);
      if (events[e] == E::kEscape || wire) {
        ASSERT_FALSE(ui.statusTexts.empty());
        EXPECT_EQ(ui.statusTexts.front(), wire ? "Waiting to draw a wire" : kIdlePrompt);
      }
    }
  }
}

TEST_F(ViewEventDispatchTest, ModesOutsideTheTableTakeNoMouseEventAndEscAsIdle) {
  std::vector<std::string> log;
  RecordingManager inA("A", log);
  RecordingManager inB("B", log);
  const ScopedStandInManager standInA(a, inA);
  const ScopedStandInManager standInB(b, inB);
  for (const int32_t mode : {-1, 10, 42}) {
    SCOPED_TRACE(mode);
    SetPageMode(mode);
    log.clear();
    int32_t step = 0;
    for (const ViewEvent event : {ViewEvent::kMouseMove, ViewEvent::kButtonDown,
                                  ViewEvent::kButtonUp, ViewEvent::kDoubleClick}) {
      Send(a, event, {200 + ++step, 40});
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(a->GetMode(), mode);
    a->OnEscape();
    EXPECT_EQ(log, (std::vector<std::string>{"A.DeselectAllToIdle", "B.DeselectAllToIdle"}));
    EXPECT_EQ(a->GetMode(), 0);
    EXPECT_EQ(b->GetMode(), 0);
  }
}

TEST_F(ViewEventDispatchTest, TheTableNamesEachEscRoutineAndNoRoutineForUnknownMouseModes) {
  using R = ViewRoutine;
  const R esc[10] = {R::kEndSelection,  R::kDeselectAllToIdle, R::kCancelToIdle,
                     R::kCancelToIdle,  R::kEndPlacement,      R::kEndPaste,
                     R::kDiscardWireThenCancel, R::kCancelToIdle, R::kEndSelection,
                     R::kEndSelection};
  for (int32_t mode = 0; mode < 10; ++mode) {
    EXPECT_EQ(ChooseViewRoutine(ViewEvent::kEscape, mode).routine, esc[mode]) << mode;
  }
  EXPECT_TRUE(ChooseViewRoutine(ViewEvent::kEscape, 9).keepsProbeMode);
  EXPECT_EQ(ChooseViewRoutine(ViewEvent::kEscape, 11).routine, R::kEndSelection);
  EXPECT_EQ(ChooseViewRoutine(ViewEvent::kMouseMove, 11).routine, R::kNothing);
  // A double click ends a wire being drawn; in every other mode it edits.
  EXPECT_EQ(ChooseViewRoutine(ViewEvent::kDoubleClick, 6).routine, R::kRouteMouseEvent);
  EXPECT_EQ(ChooseViewRoutine(ViewEvent::kDoubleClick, 0).routine, R::kEditObject);
}

TEST_F(ViewEventDispatchTest, ARepeatedMovePointIsDroppedAndTheLastPointIsProgramWide) {
  std::vector<std::string> log;
  RecordingManager inA("A", log);
  RecordingManager inB("B", log);
  const ScopedStandInManager standInA(a, inA);
  const ScopedStandInManager standInB(b, inB);
  SetPageMode(0);
  MouseKeys keys;
  a->OnMouseMove(keys, {120, 48});
  a->OnMouseMove(keys, {120, 48});
  EXPECT_EQ(log.size(), 2u) << "the second move to the same point is dropped";
  EXPECT_EQ(GetLastSchematicMousePoint(), Point(120, 48));
  EXPECT_EQ(a->GetLastPoint(), Point(120, 48));
}

TEST_F(ViewEventDispatchTest, TheLibraryTreesRunTheViewsEscBeforePlacing) {
  struct Case {
    int32_t mode;
    const char* why;
  };
  const Case cases[] = {
      {1, "a selection is let go"},
      {9, "probe mode stays through Esc and the placement leaves it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    doc->RouteCancel(a);
    SetPageMode(c.mode);
    a->OnMouseMove({}, {100, 40 + c.mode});
    a->SetCursor(Cursor::kWire);
    ui.statusTexts.clear();
    const size_t before = CountA();
    doc->PlaceLibrarySymbol(a, 0, 0, kResistorEntry);
    ASSERT_FALSE(ui.statusTexts.empty());
    EXPECT_EQ(ui.statusTexts.front(), kIdlePrompt);
    EXPECT_EQ(a->GetCursor(), Cursor::kArrow);
    EXPECT_EQ(CountA(), before + 1);
    EXPECT_EQ(CountB(), before + 1);
    EXPECT_EQ(a->GetMode(), 4);
    EXPECT_EQ(b->GetMode(), 4);
    // Placed where the view saw the mouse last: A is at zoom 0.5, B at 1.
    const Point pa = a->GetManager()->GetObjectAt(before).GetScreenPosition();
    const Point pb = b->GetManager()->GetObjectAt(before).GetScreenPosition();
    EXPECT_EQ(Point(pa.x * 2, pa.y * 2), pb);
  }
  // The point a view's move left is where the trees place.
  doc->RouteCancel(a);
  a->OnMouseMove({}, {300, 200});
  const size_t before = CountA();
  doc->PlaceLibrarySymbol(a, 0, 0, kResistorEntry);
  ASSERT_EQ(CountA(), before + 1);
  const size_t first = CountA() - 1;
  doc->RouteCancel(a);
  ASSERT_EQ(doc->PlaceObject(a, Page(), 300, 200, kResistorEntry, 0), 4);
  EXPECT_EQ(a->GetManager()->GetObjectAt(CountA() - 1).GetScreenPosition(),
            a->GetManager()->GetObjectAt(first).GetScreenPosition());
}

// A page whose end of a move goes wrong part way: it moves the selection
// somewhere else and then fails.
class FailingMoveManager final : public TCSchematicManager {
 public:
  bool armed = false;
  int32_t EndMove(uint32_t flags, int32_t x, int32_t y) override {
    if (!armed) return TCSchematicManager::EndMove(flags, x, y);
    TCSchematicManager::EndMove(flags, x + 96, y + 96);
    throw std::runtime_error("page failed part way");
  }
};

// Kind, stored page position and selection of every object of `page`
// from `first` on.
std::vector<std::tuple<int16_t, Point, bool>> PageState(const TCSchematicManager& page,
                                                        size_t first) {
  std::vector<std::tuple<int16_t, Point, bool>> state;
  for (size_t i = first; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& object = page.GetObjectAt(i);
    state.emplace_back(object.GetKind(), object.logicalPosition, object.IsSelected());
  }
  return state;
}

class FailingPartWayTest : public ViewEventDispatchTest {
 protected:
  void SetUp() override {
    ViewEventDispatchTest::SetUp();
    // The new page's objects drawn at A's own zoom, as a zoom command
    // leaves them.
    a->GetManager()->RescaleObjects(a->GetManager()->GetZoom());
  }
  // A point of B where a press takes object `index` itself, not one of
  // its labels or pins.
  Point BodyOf(size_t index) {
    const Point at = b->GetManager()->GetObjectAt(index).GetScreenPosition();
    for (int32_t dy = 0; dy < 64; dy += 2) {
      for (int32_t dx = 0; dx < 64; dx += 2) {
        const TCHitTestResult hit = b->GetManager()->HitTest(at.x + dx, at.y + dy, false, false, false);
        if (hit.objectIndex == int(index) && hit.hitPart != 3 && hit.hitPart != 4 && hit.hitPart != 5) {
          return {at.x + dx, at.y + dy};
        }
      }
    }
    ADD_FAILURE() << "object " << index << " cannot be pressed";
    return at;
  }
  // A resistor placed, selected and dragged from B; the end of the drag
  // fails part way on the copy of `failingView`. Answers the state of the
  // other copy just before the release.
  std::vector<std::tuple<int16_t, Point, bool>> ReleaseFailingIn(HeadlessView* failingView) {
    HeadlessView* wholeView = failingView == a ? b : a;
    const TCSchematicManager& own = *failingView->GetManager();
    standIn = std::make_unique<ScopedStandInManager>(failingView, failing);
    EXPECT_TRUE(failing.CopyPageFrom(own));
    MouseKeys left;
    left.left = true;
    base = CountB();
    b->OnMouseMove({}, {192, 192});
    doc->PlaceObject(b, Page(), 192, 192, kResistorEntry, 0);
    b->OnLeftButtonDown(left, {192, 192});
    b->OnEscape();
    const Point body = BodyOf(CountB() - 1);
    b->OnMouseMove({}, body);
    b->OnLeftButtonDown(left, body);
    EXPECT_EQ(b->GetMode(), 1);
    b->OnMouseMove(left, body + Point(8, 8));
    b->OnMouseMove(left, body + Point(64, 32));
    EXPECT_EQ(b->GetMode(), 2);
    EXPECT_EQ(PageState(*a->GetManager(), base), PageState(*b->GetManager(), base));
    const auto beforeUp = PageState(*wholeView->GetManager(), base);
    failing.armed = true;
    ui.logLines.clear();
    b->OnLeftButtonUp({}, body + Point(64, 32));
    failing.armed = false;
    return beforeUp;
  }
  void ExpectOneLoggedFaultAndOneMode() {
    ASSERT_FALSE(ui.logLines.empty());
    EXPECT_EQ(ui.logLines.back().title, "System error");
    EXPECT_EQ(a->GetMode(), 2) << "the issuing view's mode";
    EXPECT_EQ(b->GetMode(), 2);
    EXPECT_EQ(other->GetMode(), 7);
    EXPECT_FLOAT_EQ(a->GetManager()->GetZoom(), 0.5f) << "each copy keeps its own zoom";
    EXPECT_FLOAT_EQ(b->GetManager()->GetZoom(), 1.0f);
  }

  FailingMoveManager failing;
  std::unique_ptr<ScopedStandInManager> standIn;
  size_t base = 0;  // the first object placed by the test
};

TEST_F(FailingPartWayTest, ACopyNotYetReachedUndoesTheEventOnEveryCopy) {
  const auto beforeUp = ReleaseFailingIn(a);
  ExpectOneLoggedFaultAndOneMode();
  EXPECT_EQ(PageState(*a->GetManager(), base), beforeUp) << "A, which failed, is as before the release";
  EXPECT_EQ(PageState(*b->GetManager(), base), beforeUp);
}

TEST_F(FailingPartWayTest, WhenTheLastCopyFailsItTakesTheFirstCopysWholeEvent) {
  ReleaseFailingIn(b);
  ExpectOneLoggedFaultAndOneMode();
  EXPECT_EQ(PageState(*b->GetManager(), base), PageState(*a->GetManager(), base))
      << "B's own half-done move is replaced by A's";
}

}  // namespace
}  // namespace vel::testing
