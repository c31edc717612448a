// The view's commands and states through a real view: the state prompts,
// the cursor rule, placement with its table, text and library choices,
// zoom and scrolling, faults kept inside the view, and closing frames.

#include <QScrollBar>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "document/active_schematic.h"
#include "document/placement_command_table.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/property_sheet.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/setup/set_temperature_dlg.h"
#include "tests/document_ui/schematic_view_fixture.h"
#include "tests/support/dialog_answers.h"

namespace vel::testing {
namespace {

namespace cmd = view_command;

// Drives a live view with synthetic keys, mouse events and command ids, then reads back what it
// left: mode number, status texts, object count, cursor and scroll position. The fixture provides
// the view `a`, its document `doc` and `ui`, which records status texts and log lines and plays
// queued dialog answers. Most checks turn on the mode: 0 is idle, 1 a selection, 4 placing, 6
// drawing a wire and 7 waiting to start one. Escape brings the view back to 0 between steps, and a
// step that starts from another mode can take a different path.
const std::string kIdlePrompt = "Idle" + std::string(28, ' ');

class SchematicViewCommandsTest : public SchematicViewTest {
 protected:
  // Guards the empty list, since back() on an empty vector is undefined.
  std::string LastPrompt() const {
    return ui.statusTexts.empty() ? std::string() : ui.statusTexts.back();
  }
  // Searches every text recorded so far, so a match can come from an earlier step unless
  // statusTexts was cleared first.
  bool PromptSeen(const std::string& text) const {
    return std::find(ui.statusTexts.begin(), ui.statusTexts.end(), text) != ui.statusTexts.end();
  }
  // Uses EXPECT because an ASSERT cannot stand in a function that returns a value; when the view
  // does not know the id, the test fails but still gets a default state back.
  CommandState StateOf(int32_t id) {
    CommandState state;
    EXPECT_TRUE(a->OnUpdateCommand(id, state)) << id;
    return state;
  }
};

TEST_F(SchematicViewCommandsTest, NewViewStartsFromTheViewDefaults) {
  EXPECT_EQ(a->GetMode(), 0);
  EXPECT_NE(a->GetManager(), nullptr);
  EXPECT_EQ(a->GetPlotType(), 15);
  EXPECT_EQ(a->GetScrollSizes(), (Size{8181, 8181}));
  // These two sizes are the scroll steps: PageDown moves by 128 and the down arrow by 8 in the
  // scroll key test.
  EXPECT_EQ(a->Data().m_pageSize, (Size{128, 128}));
  EXPECT_EQ(a->Data().m_lineSize, (Size{8, 8}));
  EXPECT_EQ(a->GetScrollExtent(), (Size{8181, 8181}));
}

TEST_F(SchematicViewCommandsTest, PromptsAreTheViewsOwnTextsExactly) {
  Key(a, Qt::Key_Escape);
  EXPECT_EQ(LastPrompt(), kIdlePrompt);
  // Four letters and 28 blanks make 32; the padding is part of the text and is compared too.
  EXPECT_EQ(LastPrompt().size(), 32u);
  EXPECT_EQ(a->GetMode(), 0);

  Key(a, Qt::Key_W);
  EXPECT_TRUE(PromptSeen("Waiting to draw a wire"));
  EXPECT_EQ(a->GetMode(), 7);
  Click(a, {100, 100});
  EXPECT_EQ(a->GetMode(), 6);
  EXPECT_TRUE(PromptSeen("Drawing a wire"));

  // A double click ends the wire and waits for the next.
  Move(a, {160, 100});
  DoubleClick(a, {160, 100});
  EXPECT_EQ(a->GetMode(), 7);
  // Starts a second wire, so that the placement below arrives in mode 6 and not while waiting in
  // mode 7.
  Click(a, {160, 140});
  ASSERT_EQ(a->GetMode(), 6);

  // A placement while a wire is drawn drops the wire and places.
  Move(a, {150, 150});
  // Without this, front() would be a text from an earlier step and would say nothing about what
  // the command does first.
  ui.statusTexts.clear();
  a->OnCommand(32845);
  EXPECT_EQ(ui.statusTexts.front(), kIdlePrompt) << "cancelled first";
  EXPECT_TRUE(PromptSeen("Placing a component on the schematic"));
  EXPECT_EQ(a->GetMode(), 4);
  Key(a, Qt::Key_Escape);
  EXPECT_EQ(a->GetMode(), 0);
}

// A double click ends the wire in progress at the clicked point, in the
// orders a double click reaches the view: the window system's (its second
// press becomes the double click), the same with the second press sent as
// well (the order of a window-level QTest double click), and a click
// followed by QTest's widget double click. The first press ends the
// segment; the double click then drops only the empty one begun there.
TEST_F(SchematicViewCommandsTest, ADoubleClickEndsTheWireInEveryOrderItArrivesIn) {
  using Steps = std::vector<QEvent::Type>;
  const struct {
    const char* order;
    Steps steps;
  } orders[] = {
      {"press, release, double click, release",
       {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
        QEvent::MouseButtonRelease}},
      {"press, release, press, double click, release",
       {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}},
      {"press, release, double click (QTest)",
       {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}},
  };
  int row = 0;
  for (const auto& [order, steps] : orders) {
    SCOPED_TRACE(order);
    // Puts the wires at y 100, 164 and 228, so that a wire kept from an earlier row does not pass
    // for this row's.
    const int y = 100 + 64 * row++;
    const QPoint from(96, y);
    const QPoint to(224, y);
    Key(a, Qt::Key_W);
    Click(a, from);
    ASSERT_EQ(a->GetMode(), 6);
    Move(a, to);
    // Taken while the wire is still being drawn; it is the ceiling for the count after the double
    // click, which an extra leftover segment would break.
    const size_t before = Count(a);
    for (const QEvent::Type type : steps) {
      // Qt reports the buttons still down after the event, so a release of the left button carries
      // none while a press or double click carries it.
      const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
      QMouseEvent event(type, QPointF(to), a->viewport()->mapToGlobal(QPointF(to)), Qt::LeftButton, held,
                        Qt::NoModifier);
      // Sent one by one straight to the viewport, so the view gets exactly the row's order with
      // nothing added by a QTest helper.
      QCoreApplication::sendEvent(a->viewport(), &event);
    }
    EXPECT_EQ(a->GetMode(), 7) << "waiting for the next wire";
    // The segment from `from` to `to` stays, and nothing more.
    size_t wires = 0;
    for (size_t i = 0; i < Count(a); ++i) {
      const TCSchematicObject& object = a->GetManager()->GetObjectAt(i);
      if (!object.IsWire()) continue;
      const Rect r = object.GetRectWithParts();
      // The wire must cross y and reach from 96 to 224, give or take 8: left at most 104 and right
      // at least 216. An empty segment lying at 224 fails the left test and is not counted.
      if (r.top <= y && r.bottom >= y && r.left <= from.x() + 8 && r.right >= to.x() - 8) ++wires;
    }
    EXPECT_EQ(wires, 1u) << "the wire drawn is kept";
    EXPECT_LE(Count(a), before) << "no empty segment is left behind";
    Key(a, Qt::Key_Escape);
  }
}

TEST_F(SchematicViewCommandsTest, LibraryComponentAsksFirstAndACancelledChoiceLeavesIdle) {
  const size_t count = Count(a);
  Move(a, {150, 150});
  // No answer is queued for the choice, so it ends as cancelled; the command still reports that it
  // was taken.
  EXPECT_TRUE(a->OnCommand(kPlaceLibraryComponentId));
  EXPECT_TRUE(PromptSeen("Geting a libary  component"));
  EXPECT_EQ(a->GetMode(), 0);
  EXPECT_EQ(Count(a), count);
}

TEST_F(SchematicViewCommandsTest, PlaceTextKeepsTheTextAsEnteredAndRefusesBlanks) {
  // The text entry as the program builds it.
  ScopedBuiltinFixture started(BuiltinDrawings::Started);
  // A reference into the shared database, not a copy, so the checks below read whatever the
  // command has written there.
  std::string& defaultText = GetVelmoranthDataBase().BuiltinEntryAt(15).text;
  defaultText = "old text";
  Move(a, {150, 150});

  // Shared with the queued answer, which notes the caption and starting text of the dialog for the
  // checks that follow.
  auto shown = std::make_shared<std::vector<ShownOneText>>();
  QueueOneTextAnswer(ui, "   ", shown);
  a->OnCommand(kPlaceTextId);
  ASSERT_EQ(shown->size(), 1u);
  EXPECT_EQ(shown->back().caption, "Add Text");
  EXPECT_EQ(shown->back().text, "old text") << "the dialog starts from the last text";
  EXPECT_EQ(defaultText, "old text") << "blank text changes nothing";
  EXPECT_EQ(a->GetMode(), 0);

  a->OnCommand(kPlaceTextId);  // nothing queued: Cancel
  EXPECT_EQ(defaultText, "old text");
  EXPECT_EQ(a->GetMode(), 0);

  // Leading blanks survive: only a text of nothing but blanks is refused, and an accepted one is
  // stored untrimmed.
  QueueOneTextAnswer(ui, "  two leading spaces");
  a->OnCommand(kPlaceTextId);
  EXPECT_EQ(defaultText, "  two leading spaces");
  EXPECT_EQ(LastPrompt(), "Placing text on the schematic");
  EXPECT_EQ(a->GetMode(), 4);
  Key(a, Qt::Key_Escape);
}

TEST_F(SchematicViewCommandsTest, EveryPlacementCommandIsTakenAndEnabledButTheSolderBlobAndCounter) {
  for (const PlacementCommand& command : PlacementCommands()) {
    CommandState state;
    ASSERT_TRUE(a->OnUpdateCommand(command.id, state)) << command.id;
    // The expected state is computed from the id, so a command added to the table must be enabled
    // unless it is also named here.
    EXPECT_EQ(state.enabled, command.id != kPlaceSolderBlobId && command.id != kPlaceCounterId)
        << command.id;
  }
  // The counter's entry has no pins: nothing a wire could reach.
  for (int32_t id : {kPlaceSolderBlobId, kPlaceCounterId}) {
    const size_t count = Count(a);
    // Both commands are reported as taken even though they are disabled and place nothing; mode
    // and count show that they had no effect.
    EXPECT_TRUE(a->OnCommand(id)) << id;
    EXPECT_EQ(a->GetMode(), 0) << id;
    EXPECT_EQ(Count(a), count) << id;
  }
  CommandState state;
  // False from both calls means the view does not handle the id at all, unlike a disabled command,
  // which it knows and answers.
  EXPECT_FALSE(a->OnUpdateCommand(57603, state)) << "Save is not the view's";
  EXPECT_FALSE(a->OnCommand(57603));
}

TEST_F(SchematicViewCommandsTest, TubeDiodeCathodeHeaterPlacesItsOwnEntry) {
  ScopedBuiltinFixture started(BuiltinDrawings::Started);
  Move(a, {150, 150});
  ASSERT_TRUE(a->OnCommand(33357));
  ASSERT_EQ(a->GetMode(), 4);
  // The part being placed is already the last object on the page before any click fixes its
  // position.
  EXPECT_EQ(a->GetManager()->GetObjectAt(Count(a) - 1).GetKind(), 170);
  Key(a, Qt::Key_Escape);
}

TEST_F(SchematicViewCommandsTest, CursorFollowsTheRuleAndShowsOurPictures) {
  EXPECT_EQ(a->GetCurrentCursor(), ViewCursor::kArrow);
  Key(a, Qt::Key_W);
  EXPECT_EQ(a->GetCurrentCursor(), ViewCursor::kPencil);
  // Checks the widget's real cursor as well as the view's own record of it, as the two could drift
  // apart.
  EXPECT_EQ(a->viewport()->cursor().shape(), Qt::BitmapCursor);
  EXPECT_FALSE(a->viewport()->cursor().pixmap().isNull());
  Move(a, {300, 300});
  EXPECT_EQ(a->GetCurrentCursor(), ViewCursor::kPencil) << "mode 7 over nothing";
  Key(a, Qt::Key_Escape);
  EXPECT_EQ(a->GetCurrentCursor(), ViewCursor::kArrow);
  EXPECT_EQ(a->viewport()->cursor().shape(), Qt::ArrowCursor);

  a->OnCommand(32845);
  Move(a, {310, 310});
  EXPECT_EQ(a->GetCurrentCursor(), ViewCursor::kPointingHand) << "placing";
  Key(a, Qt::Key_Escape);

  QTest::mouseMove(a->viewport(), {320, 320});
  // Built by hand because QTest::mouseMove takes no keyboard modifiers; Alt alone, with no button
  // held, brings up the probe.
  QMouseEvent altMove(QEvent::MouseMove, QPointF(330, 330),
                      a->viewport()->mapToGlobal(QPointF(330, 330)), Qt::NoButton, Qt::NoButton,
                      Qt::AltModifier);
  QCoreApplication::sendEvent(a->viewport(), &altMove);
  EXPECT_EQ(a->GetCurrentCursor(), ViewCursor::kProbe);
}

TEST_F(SchematicViewCommandsTest, SideButtonsDoNotProbe) {
  // A press with a side button held probes nothing: the page sees a plain
  // press on empty page, which starts no probe and leaves idle.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 300),
                    a->viewport()->mapToGlobal(QPointF(300, 300)), Qt::LeftButton,
                    Qt::LeftButton | Qt::BackButton | Qt::ForwardButton, Qt::NoModifier);
  QCoreApplication::sendEvent(a->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(300, 300),
                      a->viewport()->mapToGlobal(QPointF(300, 300)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(a->viewport(), &release);
  EXPECT_EQ(a->GetMode(), 0);
  EXPECT_EQ(a->GetManager()->Probe().value5, 0) << "no probe taken";
}

TEST_F(SchematicViewCommandsTest, ScrollKeysMoveByTheirStepsAndZoomedPagesScrollFurther) {
  a->ScrollToPosition({0, 0});
  Key(a, Qt::Key_Down);
  EXPECT_EQ(a->GetScrollPosition(), (Point{0, 8}));
  // The right arrow moves by the page step of 128, not by the line step of 8 that the down arrow
  // uses.
  Key(a, Qt::Key_Right);
  EXPECT_EQ(a->GetScrollPosition(), (Point{128, 8}));
  Key(a, Qt::Key_PageDown);
  EXPECT_EQ(a->GetScrollPosition(), (Point{128, 136}));
  // Undoes the three moves in another order: y goes 136 to 128, x goes 128 to 0, then y goes 128
  // to 0.
  Key(a, Qt::Key_Up);
  Key(a, Qt::Key_Left);
  Key(a, Qt::Key_PageUp);
  EXPECT_EQ(a->GetScrollPosition(), (Point{0, 0}));
  // The manager learns where its window looks.
  Key(a, Qt::Key_Down);
  EXPECT_EQ(a->GetManager()->GetScrollPosition(), (Point{0, 8}));
  // The origin is the scroll position negated, so scrolling down by 8 draws the page 8 higher.
  EXPECT_EQ(a->GetManager()->GetViewportOrigin(), (Point{0, -8}));

  // Unzoomed, the page ends at 8181 less the window.
  a->ScrollToPosition({9000, 9000});
  // The position is held to the extent less the window's height, so a request for 9000 ends short
  // of 8181.
  EXPECT_LT(a->GetScrollPosition().y, 8181);
  // Zoomed in to 1.5: the far part of the page stays reachable.
  TCSchematicManager& page = *a->GetManager();
  while (doc->CanZoomIn(a) && page.GetZoom() < 1.5f) Key(a, Qt::Key_I);
  // The loop also stops when no closer zoom is left or once 1.5 is passed, so this proves that 1.5
  // is one of the steps; the sums below depend on it.
  ASSERT_EQ(page.GetZoom(), 1.5f);
  // 8181 times 1.5 is 12271.5, and the half is dropped.
  EXPECT_EQ(a->GetScrollExtent(), (Size{12271, 12271}));
  a->ScrollToPosition({9000, 9000});
  EXPECT_EQ(a->GetScrollPosition(), (Point{9000, 9000}));
  EXPECT_EQ(page.GetScrollPosition(), (Point{9000, 9000}));
}

TEST_F(SchematicViewCommandsTest, WheelAndScrollBarsMoveThePageToo) {
  TCSchematicManager& page = *a->GetManager();
  a->ScrollToPosition({0, 0});
  // An angle delta of -120 is one notch towards the user, which Qt treats as scrolling down.
  QWheelEvent wheel(QPointF(100, 100), a->viewport()->mapToGlobal(QPointF(100, 100)), QPoint(),
                    QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(a->viewport(), &wheel);
  EXPECT_GT(a->GetScrollPosition().y, 0) << "the wheel scrolls down";
  EXPECT_EQ(page.GetScrollPosition(), a->GetScrollPosition());
  // Moves the bar itself, not through the view's own calls; the manager must still follow, as its
  // origin decides where the page is drawn.
  a->horizontalScrollBar()->setValue(400);
  EXPECT_EQ(page.GetScrollPosition().x, 400);
  EXPECT_EQ(page.GetViewportOrigin().x, -400);
}

// Set Temperature reaches the document's dialog from the view, by its
// command and by the key T; OK sets the circuit temperature.
TEST_F(SchematicViewCommandsTest, SetTemperatureByCommandAndKeyRunsTheDocumentsDialog) {
  // Each route types its own value, so the second check cannot pass on the 77 left by the first.
  struct Route {
    const char* name;
    std::function<void(QtSchematicView*)> issue;
    const char* typed;
  };
  const Route routes[] = {
      {"command 33130", [](QtSchematicView* view) { EXPECT_TRUE(view->OnCommand(33130)); }, "77"},
      {"key T", [](QtSchematicView* view) { Key(view, Qt::Key_T); }, "85"},
  };
  EXPECT_TRUE(StateOf(33130).enabled);
  for (const Route& route : routes) {
    const std::string typed = route.typed;
    bool shown = false;
    // Runs while the command is being carried out, which is why it may hold a reference to
    // `shown`, a local of this pass of the loop.
    ui.QueueSheet([&shown, typed](TCPropertySheet& sheet) {
      shown = true;
      InMemorySheetRun run(sheet);
      // If the sheet does not open, the answer is Cancel and the temperature check below then
      // fails.
      if (!run.Open()) return kIdCancel;
      run.Controls(0).SetText(TCSetTemperaturePage::kTemperature, typed);
      sheet.PressOk();
      return sheet.GetResult();
    });
    route.issue(a);
    EXPECT_TRUE(shown) << route.name;
    const TCSpiceOptionsData* temperature = doc->GetAnalysisSetup()->SpiceOptions.TemperatureOption();
    ASSERT_NE(temperature, nullptr);
    // Exact comparison is sound here, since 77 and 85 are whole numbers that a double holds
    // exactly.
    EXPECT_EQ(temperature->Value, std::stod(typed)) << route.name;
  }
}

TEST_F(SchematicViewCommandsTest, ZoomStatesFollowTheDocument) {
  TCSchematicManager& page = *a->GetManager();
  while (doc->CanZoomOut(a)) Key(a, Qt::Key_O);
  // At either end of the range only the command leading back is enabled; the same is checked at
  // the far end below.
  EXPECT_FALSE(StateOf(cmd::kZoomOut).enabled);
  EXPECT_TRUE(StateOf(cmd::kZoomIn).enabled);
  const float smallest = page.GetZoom();
  while (doc->CanZoomIn(a)) Key(a, Qt::Key_I);
  EXPECT_FALSE(StateOf(cmd::kZoomIn).enabled);
  EXPECT_TRUE(StateOf(cmd::kZoomOut).enabled);
  EXPECT_GT(page.GetZoom(), smallest);
  EXPECT_EQ(a->GetScrollExtent(), ZoomedScrollExtent({8181, 8181}, page.GetZoom()));
  EXPECT_FALSE(StateOf(cmd::kZoomArea).enabled);
}

TEST_F(SchematicViewCommandsTest, PageIsDrawnWhereTheScrollBarsAreAfterZoomAndCentring) {
  TCSchematicManager& page = *a->GetManager();
  // Zooming about a point near the page's corner asks for a position
  // left of and above the page.
  Click(a, {20, 20});
  Key(a, Qt::Key_Escape);
  Key(a, Qt::Key_I);
  EXPECT_EQ(page.GetScrollPosition(), a->GetScrollPosition());
  // The position asked for would be negative, so it is held at the corner. Manager and scroll bars
  // must agree on the held value, or the page would be drawn away from where the bars say it is.
  EXPECT_EQ(a->GetScrollPosition(), (Point{0, 0}));
  Move(a, {10, 10});
  Key(a, Qt::Key_F2);
  EXPECT_EQ(page.GetScrollPosition(), a->GetScrollPosition());
  // Centring on a far point scrolls there.
  Move(a, {500, 400});
  Key(a, Qt::Key_F2);
  EXPECT_GT(a->GetScrollPosition().x, 0);
  EXPECT_EQ(page.GetScrollPosition(), a->GetScrollPosition());
}

// A page whose edits fail: the fault is logged, the view goes on.
class FailingManager final : public TCSchematicManager {
 public:
  // Deleting fails on the way in from a key and redrawing on the way in from a repaint, so the two
  // faults reach the view by different routes.
  void DeleteSelection(bool) override { throw std::runtime_error("delete failed"); }
  void Redraw() override { throw std::runtime_error("redraw failed"); }
};

TEST_F(SchematicViewCommandsTest, FaultsAreLoggedAndNeverLeaveTheView) {
  FailingManager failing;
  // Kept so that the view can be given its own manager back at the end.
  TCSchematicManager* own = a->GetManager();
  failing.SetPageNumber(own->GetPageNumber());
  failing.SetView(a);
  a->SetManager(&failing);
  // Sets the selection mode directly, without selecting a part, so that Delete gets as far as the
  // failing call.
  a->SetMode(1);
  Key(a, Qt::Key_Delete);
  a->GetFrame()->resize(640, 520);  // repaints through the failing page
  Settle();
  a->OnCommand(cmd::kScrollDown);
  int systemErrors = 0;
  for (const auto& line : ui.logLines) systemErrors += line.title == "System error";
  // One fault at least from the delete and one from redrawing; the number of repaints is not
  // fixed, so the check sets only a lower limit.
  EXPECT_GE(systemErrors, 2);
  EXPECT_EQ(a->GetMode(), 1) << "the view keeps its mode";
  // The failing manager lives on this test's stack, so the view must let go of it before the test
  // returns, or it would keep a dangling pointer.
  a->SetManager(own);
  own->SetView(a);
}

TEST_F(SchematicViewCommandsTest, ClosingTheLastFrameAsksAndThenClosesTheDocument) {
  QtSchematicView* b = ViewOf(doc->OpenPageInNewView(a));
  ASSERT_NE(b, nullptr);
  int asked = 0;
  // The handlers capture this by reference, so changing it later changes the answer without
  // installing a new handler.
  bool allow = false;
  schematicTemplate.SetLastFrameClosingHandler([&](TCVelmoranthDoc&) {
    ++asked;
    return allow;
  });
  b->GetFrame()->close();
  Settle();
  // The question belongs to the last frame only; closing one of two views goes through without it.
  EXPECT_EQ(asked, 0) << "another view still shows the document";
  ASSERT_EQ(doc->GetViews().size(), 1u);

  a->GetFrame()->close();
  Settle();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(schematicTemplate.Documents().size(), 1u) << "refused: still open";
  // A question that fails keeps the window too, the fault logged.
  schematicTemplate.SetLastFrameClosingHandler([&](TCVelmoranthDoc&) -> bool {
    ++asked;
    throw std::runtime_error("the question failed");
  });
  // Qt does not support exceptions leaving an event handler, so the close must catch this one, log
  // it and count it as a refusal.
  a->GetFrame()->close();
  Settle();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(schematicTemplate.Documents().size(), 1u);
  ASSERT_FALSE(ui.logLines.empty());
  EXPECT_EQ(ui.logLines.back().title, "System error");
  // Replaces the throwing handler; the frame refused twice is still open and can be closed again.
  schematicTemplate.SetLastFrameClosingHandler([&](TCVelmoranthDoc&) {
    ++asked;
    return allow;
  });
  allow = true;
  a->GetFrame()->close();
  Settle();
  // One question for each attempt on the last frame: refused, failed, allowed. The document and
  // its frame are closed by now, so `a` and `doc` must not be used after this point.
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(schematicTemplate.Documents().empty());
  EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST_F(SchematicViewCommandsTest, FramesKnowTheirViewsAndTheActiveSchematicFollowsFocus) {
  QMdiSubWindow* frame = a->GetFrame();
  EXPECT_EQ(QtSchematicTemplate::ViewOfFrame(frame), a);
  // Compares as the base type, since a pointer to a base can differ in address from one to the
  // whole view.
  EXPECT_EQ(QtSchematicTemplate::CommandTargetOfFrame(frame), static_cast<CommandTarget*>(a));
  QtSchematicView* b = ViewOf(doc->OpenPageInNewView(a));
  ASSERT_NE(b, nullptr);
  b->setFocus();
  // Called directly because setFocus delivers no focus event while the window is not active, as
  // can happen in a test run.
  b->OnFocusChanged();
  EXPECT_EQ(GetActiveSchematicView(), b);
  // No setFocus this time: the call alone is enough to make this view the active one.
  a->OnFocusChanged();
  EXPECT_EQ(GetActiveSchematicView(), a);
  EXPECT_EQ(GetActiveSchematicDocument(), doc);
  // Looks for the document's title within the frame's, which may hold more than that.
  EXPECT_TRUE(b->GetFrame()->windowTitle().contains(QString::fromStdString(doc->GetTitle())));
}

}  // namespace
}  // namespace vel::testing
