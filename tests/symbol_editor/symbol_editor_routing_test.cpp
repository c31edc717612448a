// A symbol editor view's input reaching the page: every mouse event in
// every mode runs the handler the mode names and the view takes its
// answer; Cancel, the Line tool and the pin tools by mode; and the same
// on real pages, where lines, pins and pasted objects are drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/view_input_rules.h"
#include "schematic/schematic_clipboard.h"
#include "symbol_editor/symbol_editor_commands.h"
#include "symbol_editor/symbol_editor_input.h"
#include "tests/symbol_editor/symbol_editor_fixture.h"

namespace vel::testing {
namespace {

namespace cmd = symbol_command;

// Object kinds as GetKind() returns them, used to count what is on a page. The right pointing pin
// is 11, written out in the one test that needs it.
constexpr int32_t kWireKind = 13;
constexpr int32_t kLeftPinKind = 10;

// A page that records the handlers run on it, with the points they got.
class RecordingPage final : public TCSchematicManager {
 public:
  // The log belongs to the caller and is held by reference, so several pages can write to the same
  // one. The zoom is set to a known 2.0 so that the points reaching the page can be worked out.
  explicit RecordingPage(std::vector<std::string>& log) : log_(log) {
    SetSymbolEditorPage(true);
    SetZoom(2.0f);
  }
  // What each handler returns as the next mode. The default of 42 lies outside modes 0 to 7, so a
  // view found in mode 42 must have taken the handler's answer.
  int32_t answer = 42;
  std::vector<Point> points;

// Defines an override that stores the point and then logs its own name, which #handler turns into
// a string. Because of `override`, a handler renamed or changed in the page class stops the build
// instead of quietly dropping out of the log.
#define VEL_RECORD_MOUSE(handler)                               \
  int32_t handler(uint32_t, int32_t x, int32_t y) override {    \
    points.push_back({x, y});                                   \
    return Note(#handler);                                      \
  }
// The same for handlers that take no point, so they add nothing to `points`.
#define VEL_RECORD_TOOL(handler) \
  int32_t handler() override { return Note(#handler); }
  // The handlers that are replaced. One missing from this list would run the real page code and
  // leave no trace in the log.
  VEL_RECORD_MOUSE(OnMouseMoveIdle)
  VEL_RECORD_MOUSE(OnMouseMoveSelected)
  VEL_RECORD_MOUSE(OnMouseMoveMoving)
  VEL_RECORD_MOUSE(TrackSelectionRectangle)
  VEL_RECORD_MOUSE(TrackPlacement)
  VEL_RECORD_MOUSE(TrackPaste)
  VEL_RECORD_MOUSE(TrackWire)
  VEL_RECORD_MOUSE(HoverWhileWaitingForWire)
  VEL_RECORD_MOUSE(OnButtonDownIdle)
  VEL_RECORD_MOUSE(OnButtonDownSelected)
  VEL_RECORD_MOUSE(OnButtonDownMoving)
  VEL_RECORD_MOUSE(OnButtonDownSelecting)
  VEL_RECORD_MOUSE(DropPlacedObject)
  VEL_RECORD_MOUSE(DropPaste)
  VEL_RECORD_MOUSE(EndWireSegment)
  VEL_RECORD_MOUSE(BeginWireSegment)
  VEL_RECORD_MOUSE(OnButtonUpIdle)
  VEL_RECORD_MOUSE(OnButtonUpSelected)
  VEL_RECORD_MOUSE(EndMove)
  VEL_RECORD_MOUSE(EndSelectionRectangle)
  VEL_RECORD_MOUSE(OnButtonUpPlacing)
  VEL_RECORD_MOUSE(OnButtonUpPasting)
  VEL_RECORD_MOUSE(EndWireByDoubleClick)
  VEL_RECORD_TOOL(DeselectAllToIdle)
  VEL_RECORD_TOOL(CancelToIdle)
  VEL_RECORD_TOOL(CancelPlacement)
  VEL_RECORD_TOOL(CancelPaste)
  VEL_RECORD_TOOL(DiscardWireInProgress)
  VEL_RECORD_TOOL(BeginWireMode)
  VEL_RECORD_TOOL(BeginWireWhileSelected)
  VEL_RECORD_TOOL(BeginWireWhilePlacing)
  VEL_RECORD_TOOL(BeginWireWhilePasting)
#undef VEL_RECORD_MOUSE
#undef VEL_RECORD_TOOL

 private:
  // Common end of the recorded handlers: the name goes into the log, and the chosen answer goes
  // back to the view.
  int32_t Note(const char* handler) {
    log_.push_back(handler);
    return answer;
  }
  std::vector<std::string>& log_;
};

// Sends events and commands to the views of one editor. A test either swaps in a recording page to
// see which handler runs, or keeps the real page and counts the objects on it.
class SymbolEditorRoutingTest : public SymbolEditorTest {
 protected:
  // The members are initialised in this order: the document first, then its view, which needs it.
  TCSymbolEditorDoc& doc_ = NewEditor();
  HeadlessSymbolEditorView& view_ = ViewOf(doc_);
  std::vector<std::string> log_;

  // Replaces the page of the view with a recording one. The view owns the page, so the returned
  // reference ends when the view gets another page.
  RecordingPage& Record(HeadlessSymbolEditorView& view) {
    auto page = std::make_unique<RecordingPage>(log_);
    RecordingPage& held = *page;
    view.SetManager(std::move(page));
    return held;
  }
  // Makes another view of the same document. The cast relies on the fixture's template making
  // headless views.
  HeadlessSymbolEditorView& SecondView() {
    TCSymbolEditorViewPort* made = template_.CreateDocumentFrame(doc_);
    EXPECT_NE(made, nullptr);
    return static_cast<HeadlessSymbolEditorView&>(*made);
  }
  TCSchematicManager& Page(HeadlessSymbolEditorView& view) { return *view.GetManager(); }
  size_t CountKind(HeadlessSymbolEditorView& view, int32_t kind) {
    size_t count = 0;
    for (size_t i = 0; i < Page(view).GetObjectCount(); ++i) count += Page(view).GetObjectAt(i).GetKind() == kind;
    return count;
  }
  // Hands the event to the same dispatch function the views use. The flags default to 0, meaning
  // no button held.
  void Event(HeadlessSymbolEditorView& view, SymbolEditorEvent event, Point at, uint32_t flags = 0) {
    DispatchSymbolEditorEvent(view, event, flags, at);
  }
  // Also checks that the id is known, since the call returns false for one that is not.
  void Command(HeadlessSymbolEditorView& view, int32_t id) { EXPECT_TRUE(RunSymbolEditorCommand(view, id)) << id; }
};

TEST_F(SymbolEditorRoutingTest, EveryMouseEventInEveryModeRunsItsHandler) {
  RecordingPage& page = Record(view_);
  struct Case {
    SymbolEditorEvent event;
    // The position in the row is the mode, so the order of the names matters. The ninth name
    // stands for any mode the view does not know.
    const char* handlers[9];  // modes 0 to 7, then a mode outside them
  };
  using E = SymbolEditorEvent;
  const Case cases[] = {
      {E::kButtonDown,
       {"OnButtonDownIdle", "OnButtonDownSelected", "OnButtonDownMoving", "OnButtonDownSelecting",
        "DropPlacedObject", "DropPaste", "EndWireSegment", "BeginWireSegment", "DeselectAllToIdle"}},
      {E::kButtonUp,
       {"OnButtonUpIdle", "OnButtonUpSelected", "EndMove", "EndSelectionRectangle", "OnButtonUpPlacing",
        "OnButtonUpPasting", "", "", "DeselectAllToIdle"}},
      {E::kMouseMove,
       {"OnMouseMoveIdle", "OnMouseMoveSelected", "OnMouseMoveMoving", "TrackSelectionRectangle",
        "TrackPlacement", "TrackPaste", "TrackWire", "HoverWhileWaitingForWire", "DeselectAllToIdle"}},
  };
  int step = 0;
  for (const Case& c : cases) {
    for (int32_t slot = 0; slot < 9; ++slot) {
      // Slots 0 to 7 are the modes themselves. Slot 8 becomes mode 12, a value outside the known
      // range.
      const int32_t mode = slot < 8 ? slot : 12;
      log_.clear();
      // Set again for each slot, because the handler before it left the view in mode 42.
      view_.SetEditMode(mode);
      // A new point each time: a move to the last point is dropped.
      ++step;
      // Three events times nine slots make 27 steps, so the points run from 11,11 to 37,37 without
      // a repeat.
      Event(view_, c.event, {10 + step, 10 + step});
      // A slot without a handler, such as button up while a line is drawn, expects silence:
      // nothing in the log, and the mode untouched.
      const std::string expected = c.handlers[slot];
      SCOPED_TRACE(::testing::Message() << "event " << int(c.event) << " mode " << mode);
      if (expected.empty()) {
        EXPECT_TRUE(log_.empty());
        EXPECT_EQ(view_.GetEditMode(), mode) << "nothing runs: the mode stays";
      } else {
        EXPECT_EQ(log_, std::vector<std::string>{expected});
        EXPECT_EQ(view_.GetEditMode(), page.answer);
      }
    }
  }
}

TEST_F(SymbolEditorRoutingTest, ARepeatedMoveRunsNothingAndADoubleClickEndsOnlyALine) {
  Record(view_);
  // The first move sets the last known point. The log is then emptied, so the second move to the
  // same point is judged alone.
  Event(view_, SymbolEditorEvent::kMouseMove, {30, 30});
  log_.clear();
  Event(view_, SymbolEditorEvent::kMouseMove, {30, 30});
  EXPECT_TRUE(log_.empty());

  view_.SetEditMode(6);
  // Mode 6 is a line being drawn, the one mode in which a double click runs a page handler.
  Event(view_, SymbolEditorEvent::kDoubleClick, {40, 40});
  EXPECT_EQ(log_, std::vector<std::string>{"EndWireByDoubleClick"});
  EXPECT_EQ(view_.GetEditMode(), 42);
  // Elsewhere the double click edits what lies under it: nothing on an
  // empty page, and the mode stays.
  for (int32_t mode : {0, 1, 4, 7}) {
    log_.clear();
    view_.SetEditMode(mode);
    Event(view_, SymbolEditorEvent::kDoubleClick, {40, 40});
    EXPECT_TRUE(log_.empty()) << mode;
    EXPECT_EQ(view_.GetEditMode(), mode);
  }
}

TEST_F(SymbolEditorRoutingTest, ClientPointsReachThePageInWholePageUnits) {
  struct Case {
    float zoom;
    Point reached;
  };
  // trunc(5 x 0.5) x 2 = 4; trunc(5 x 2) x 0.5 = 5.
  for (const Case& c : {Case{2.0f, {4, 4}}, Case{0.5f, {5, 5}}}) {
    // A new page for each zoom starts with no points, so exactly one is expected after the event.
    RecordingPage& page = Record(view_);
    page.SetZoom(c.zoom);
    view_.SetEditMode(0);
    // A button event is used because the same point is sent twice, and a repeated move would be
    // dropped.
    Event(view_, SymbolEditorEvent::kButtonUp, {5, 5});
    ASSERT_EQ(page.points.size(), 1u);
    EXPECT_EQ(page.points[0], c.reached) << c.zoom;
  }
}

TEST_F(SymbolEditorRoutingTest, CancelAndTheLineToolRunTheHandlersOfTheMode) {
  // Gives, for a starting mode, the handlers that Esc and the Line tool must run, in order. Mode 6
  // needs two for Esc: the unfinished line is discarded first, and then the page goes idle.
  struct Case {
    int32_t mode;
    std::vector<std::string> cancel;
    std::vector<std::string> line;
  };
  const Case cases[] = {
      {0, {"DeselectAllToIdle"}, {"BeginWireMode"}},
      {1, {"DeselectAllToIdle"}, {"BeginWireWhileSelected"}},
      {2, {"CancelToIdle"}, {"BeginWireMode"}},
      {3, {"CancelToIdle"}, {"BeginWireMode"}},
      {4, {"CancelPlacement"}, {"BeginWireWhilePlacing"}},
      {5, {"CancelPaste"}, {"BeginWireWhilePasting"}},
      {6, {"DiscardWireInProgress", "CancelToIdle"}, {}},
      {7, {"CancelToIdle"}, {}},
      {12, {}, {}},
  };
  RecordingPage& page = Record(view_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // The page answers 0 here and 7 for the Line tool below, the modes those commands are expected
    // to end in.
    page.answer = 0;
    log_.clear();
    view_.SetEditMode(c.mode);
    Command(view_, cmd::kEscape);
    EXPECT_EQ(log_, c.cancel);
    // Where no handler runs, as in mode 12, there is no answer to take and the view keeps its
    // mode. The idle text and the arrow are still set.
    EXPECT_EQ(view_.GetEditMode(), c.cancel.empty() ? c.mode : 0);
    EXPECT_EQ(ui_.statusTexts.back(), "Idle                            ");
    EXPECT_EQ(view_.GetCurrentCursor(), ViewCursor::kArrow);

    page.answer = 7;
    log_.clear();
    // Cleared before the Line command, so the check below sees what that command alone does to the
    // flag.
    doc_.SetModifiedFlag(false);
    view_.SetEditMode(c.mode);
    Command(view_, cmd::kLine);
    EXPECT_EQ(log_, c.line);
    EXPECT_EQ(view_.GetEditMode(), c.line.empty() ? c.mode : 7);
    // Starting the tool marks the document, even before a line is drawn.
    EXPECT_EQ(doc_.IsModified(), !c.line.empty());
    EXPECT_EQ(ui_.statusTexts.back(), "Waiting to draw a wire");
    EXPECT_EQ(view_.GetCurrentCursor(), ViewCursor::kPencil);
  }
}

TEST_F(SymbolEditorRoutingTest, ADragMarksTheDocumentModifiedAndABareMoveDoesNot) {
  Record(view_);
  struct Case {
    uint32_t flags;
    bool modified;
  };
  int step = 0;
  // The same kind of move is sent twice, first without flags and then with 0x01. Only the second
  // counts as a drag.
  for (const Case& c : {Case{0, false}, Case{0x01, true}}) {
    doc_.SetModifiedFlag(false);
    view_.SetEditMode(1);
    // The points are 51,50 and 52,50: the second differs from the first, so it is not dropped as a
    // repeated move.
    Event(view_, SymbolEditorEvent::kMouseMove, {50 + ++step, 50}, c.flags);
    EXPECT_EQ(doc_.IsModified(), c.modified) << c.flags;
    // The title ends in an asterisk exactly while the document is marked as modified.
    EXPECT_EQ(doc_.GetTitle().back() == '*', c.modified);
  }
}

TEST_F(SymbolEditorRoutingTest, ALineDrawnInOneViewShowsInBoth) {
  // The second view is made before drawing starts, so it has to follow the line step by step.
  HeadlessSymbolEditorView& second = SecondView();
  Event(view_, SymbolEditorEvent::kMouseMove, {40, 40});
  Command(view_, cmd::kWireKey);
  EXPECT_EQ(view_.GetEditMode(), 7);
  EXPECT_EQ(second.GetEditMode(), 7) << "the last view's mode is every view's";
  // This press starts the segment. The release that follows has no handler in drawing mode, so the
  // segment stays attached to the cursor.
  Event(view_, SymbolEditorEvent::kButtonDown, {40, 40}, 1);
  Event(view_, SymbolEditorEvent::kButtonUp, {40, 40});
  Event(view_, SymbolEditorEvent::kMouseMove, {120, 40});
  EXPECT_EQ(second.GetEditMode(), view_.GetEditMode());
  // The second click ends the segment; the double click ends the line.
  Event(view_, SymbolEditorEvent::kButtonDown, {120, 40}, 1);
  Event(view_, SymbolEditorEvent::kButtonUp, {120, 40});
  Event(view_, SymbolEditorEvent::kDoubleClick, {120, 40}, 1);
  // After the double click the tool is ready for another line and does not return to idle.
  EXPECT_EQ(view_.GetEditMode(), 7);
  EXPECT_EQ(second.GetEditMode(), 7);
  for (HeadlessSymbolEditorView* view : {&view_, &second}) {
    // The click and the double click fall on the same point, yet no second, empty line may be left
    // over.
    EXPECT_EQ(CountKind(*view, kWireKind), 1u) << "a line on both pages";
  }
}

TEST_F(SymbolEditorRoutingTest, EscWhileDrawingClearsBothViewsAndWhilePlacingDropsThePin) {
  HeadlessSymbolEditorView& second = SecondView();
  Event(view_, SymbolEditorEvent::kMouseMove, {40, 40});
  Command(view_, cmd::kWireKey);
  Event(view_, SymbolEditorEvent::kButtonDown, {40, 40}, 1);
  Event(view_, SymbolEditorEvent::kMouseMove, {100, 40});
  // Makes sure a line really is in progress. Otherwise the counts of 0 below would prove nothing.
  ASSERT_EQ(view_.GetEditMode(), 6);
  Command(view_, cmd::kEscape);
  for (HeadlessSymbolEditorView* view : {&view_, &second}) {
    EXPECT_EQ(view->GetEditMode(), 0);
    // The unfinished line is already an object on the page, so Esc must remove it from both views
    // and not merely change the mode.
    EXPECT_EQ(CountKind(*view, kWireKind), 0u);
  }

  Command(view_, cmd::kLeftPin);
  ASSERT_EQ(view_.GetEditMode(), 4);
  EXPECT_EQ(ui_.statusTexts.back(), "Placing a component on the schematic");
  // The pin joins the page as soon as the tool starts, before any click, so cancelling has to take
  // it off again.
  EXPECT_EQ(CountKind(view_, kLeftPinKind), 1u) << "the pin hangs at the cursor";
  Command(view_, cmd::kEscape);
  EXPECT_EQ(view_.GetEditMode(), 0);
  EXPECT_EQ(CountKind(view_, kLeftPinKind), 0u);
}

TEST_F(SymbolEditorRoutingTest, APinToolWhileDrawingCancelsTheLineAndPlaces) {
  Event(view_, SymbolEditorEvent::kMouseMove, {40, 40});
  Command(view_, cmd::kWireKey);
  Event(view_, SymbolEditorEvent::kButtonDown, {40, 40}, 1);
  Event(view_, SymbolEditorEvent::kMouseMove, {100, 40});
  ASSERT_EQ(view_.GetEditMode(), 6);
  Command(view_, cmd::kRightPin);
  EXPECT_EQ(view_.GetEditMode(), 4);
  // The unfinished line must be gone, so that the one object left to place is the pin.
  EXPECT_EQ(CountKind(view_, kWireKind), 0u);
  EXPECT_EQ(CountKind(view_, 11), 1u);
}

TEST_F(SymbolEditorRoutingTest, EachClickWhilePastingLeavesOneCopyAndTheLineToolKeepsThem) {
  // One pin dropped, copied to the editor's clipboard.
  Event(view_, SymbolEditorEvent::kMouseMove, {40, 40});
  Command(view_, cmd::kUpPin);
  Event(view_, SymbolEditorEvent::kButtonDown, {40, 40}, 1);
  // Ends the placing, so that just the dropped pin remains to be copied.
  Command(view_, cmd::kEscape);
  ASSERT_EQ(Page(view_).GetObjectCount(), 1u);
  Command(view_, cmd::kSelectAll);
  EXPECT_EQ(view_.GetEditMode(), 1);
  Command(view_, cmd::kCopy);
  // Returns to idle, so the paste starts without a selection.
  Command(view_, cmd::kEscape);

  Event(view_, SymbolEditorEvent::kMouseMove, {200, 200});
  Command(view_, cmd::kPaste);
  ASSERT_EQ(view_.GetEditMode(), 5);
  EXPECT_EQ(Page(view_).GetObjectCount(), 2u) << "the copy hangs at the cursor";
  for (int click = 1; click <= 2; ++click) {
    doc_.SetModifiedFlag(false);
    // The clicks fall at x = 264 and x = 328, so the two copies land in different places.
    Event(view_, SymbolEditorEvent::kMouseMove, {200 + 64 * click, 200});
    Event(view_, SymbolEditorEvent::kButtonDown, {200 + 64 * click, 200}, 1);
    EXPECT_EQ(view_.GetEditMode(), 5);
    // The original pin, the copies dropped so far and the one at the cursor: 1 + 1 + 1 = 3 after
    // the first click, 4 after the second.
    EXPECT_EQ(Page(view_).GetObjectCount(), 2u + size_t(click)) << "one copy left per click, one hanging";
    EXPECT_TRUE(doc_.IsModified());
  }
  // The held objects are at scale 1.0 again: a second page at zoom 1.0
  // takes them at their own size.
  const TCSchematicObject& held = GetSymbolEditorClipboard().GetPage()->GetObjectAt(0);
  EXPECT_FLOAT_EQ(held.zoom, 1.0f);

  Command(view_, cmd::kLine);
  EXPECT_EQ(view_.GetEditMode(), 7);
  // The count is the same 4 as after the second click, so the copy still at the cursor is kept as
  // well.
  EXPECT_EQ(Page(view_).GetObjectCount(), 4u) << "the pasted objects stay";
}

TEST_F(SymbolEditorRoutingTest, DeleteKeepsForUndeleteWhichIsEnabledOnlyThen) {
  Event(view_, SymbolEditorEvent::kMouseMove, {40, 40});
  Command(view_, cmd::kDownPin);
  Event(view_, SymbolEditorEvent::kButtonDown, {40, 40}, 1);
  Command(view_, cmd::kEscape);
  CommandState state;
  ASSERT_TRUE(UpdateSymbolEditorCommand(view_, cmd::kUndelete, state));
  // A pin was placed, but nothing has been deleted yet, so there is nothing to bring back.
  EXPECT_FALSE(state.enabled);
  Command(view_, cmd::kSelectAll);
  // Cleared after placing, so the flag found below comes from the delete.
  doc_.SetModifiedFlag(false);
  Command(view_, cmd::kDelete);
  EXPECT_EQ(Page(view_).GetObjectCount(), 0u);
  EXPECT_TRUE(doc_.IsModified());
  ASSERT_TRUE(UpdateSymbolEditorCommand(view_, cmd::kUndelete, state));
  EXPECT_TRUE(state.enabled);
  Command(view_, cmd::kUndelete);
  EXPECT_EQ(Page(view_).GetObjectCount(), 1u);
}

TEST_F(SymbolEditorRoutingTest, TheCursorFollowsTheHoverAndTheMode) {
  struct Case {
    int32_t hoverPart;
    bool wire;
    int32_t mode;
    ViewCursor cursor;
  };
  const Case cases[] = {
      {0, false, 0, ViewCursor::kArrow},        {0, false, 2, ViewCursor::kGrabbingHand},
      {0, false, 4, ViewCursor::kPointingHand}, {0, false, 5, ViewCursor::kPointingHand},
      {0, false, 6, ViewCursor::kPencil},       {0, false, 7, ViewCursor::kPencil},
      {0, false, 9, ViewCursor::kProbe},        {1, false, 0, ViewCursor::kPointingHand},
      {3, false, 1, ViewCursor::kPointingHand}, {4, true, 0, ViewCursor::kPointingHand},
      {4, false, 0, ViewCursor::kGrabbingHand}, {1, false, 7, ViewCursor::kPencil},
      {8, false, 0, ViewCursor::kArrow},
  };
  // The page's mode can outrank the hover: part 1 gives the pointing hand in mode 0 but the pencil
  // in mode 7.
  for (const Case& c : cases) {
    // Over a pin that is not a wire's, the current cursor (here the
    // grabbing hand) stays.
    EXPECT_EQ(ChooseSymbolEditorCursor(true, c.hoverPart, c.wire, c.mode, ViewCursor::kGrabbingHand), c.cursor)
        << c.hoverPart << " " << c.mode;
  }
  // With the first argument false the function makes no choice at all, even over a part that would
  // otherwise change the cursor.
  EXPECT_EQ(ChooseSymbolEditorCursor(false, 1, false, 0, ViewCursor::kArrow), std::nullopt);
}

TEST_F(SymbolEditorRoutingTest, TheContextMenuListsItsTwelveEntriesInOrder) {
  std::vector<std::string> texts;
  // The full texts are compared, including the mnemonic marks and the key names after the tab, so
  // a changed shortcut label also fails.
  for (const SymbolEditorMenuEntry& entry : kSymbolEditorContextMenu) texts.push_back(entry.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"&Cancel\tESC", "Component &Libary...", "&Line\tW",
                                             "&Left pointing Pin", "&Right pointing pin", "&Up pointing pin",
                                             "&Down pointing pin", "&Curve", "Zoom &In\ti", "Zoom Area",
                                             "Zoom &Out\to", "&Zoom Center"}));
  for (int32_t disabled : {33154, 32869, 32871, 32872, 32873}) {
    CommandState state;
    // Starts as enabled, so the update has to write false itself; a state left untouched would
    // fail.
    state.enabled = true;
    ASSERT_TRUE(UpdateSymbolEditorCommand(view_, disabled, state));
    EXPECT_FALSE(state.enabled) << disabled;
  }
}

}  // namespace
}  // namespace vel::testing
