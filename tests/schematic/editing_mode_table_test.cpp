// Every cell of the editing machine's mode table reached by a case: the
// machine is brought into a mode by events (or, for the stored probe mode
// and a paste, as the document leaves it), given one event or command, and
// must end in the mode the table lists for it, in every window.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <tuple>

#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/editing_page_fixture.h"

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


// Runs the rows of one case list against the page editor. Each row first brings the editor into a
// starting mode through a reach function, then gives it one event or command, and then compares
// the resulting mode in the editor and in the view that was told of it. The same rows run twice,
// once with a single window and once with a second window attached before the reach function, so
// that both windows live through the same events. A separate test holds the rows against a
// hand-written set of mode, event and next mode, so a cell that loses its last row is noticed.
enum class Op { kDown, kUp, kMove, kWire, kCancel, kDoubleClick, kPlace };

// Gives the words used both in the printed form of a case and in the message for a cell that no
// row reaches.
const char* OpName(Op op) {
  switch (op) {
    case Op::kDown: return "button down";
    case Op::kUp: return "button up";
    case Op::kMove: return "mouse move";
    case Op::kWire: return "wire command";
    case Op::kCancel: return "cancel";
    case Op::kDoubleClick: return "double click";
    case Op::kPlace: return "place command";
  }
  // Only a value outside the enumerators gets here. The switch has no default, so a compiler can
  // point out an enumerator added without a name.
  return "?";
}

// ---- ways into each mode ------------------------------------------------------------

using Reach = void (*)(EditingPageTest&);

// Nothing to do: the fixture's setup cancels after each placement and checks that the mode is 0.
void Idle(EditingPageTest&) {}
// A click on empty space left the rectangle armed.
void IdleArmed(EditingPageTest& t) { t.Down(Where::kEmpty); }
// The press already gives mode 1. The release leaves it there with the button up, so the case's
// own event starts from a finished click.
void Selected(EditingPageTest& t) {
  t.Down(Where::kBody);
  t.Up(Where::kBody);
}
// A click on empty space, then (no move between) a click on the part.
void SelectedArmed(EditingPageTest& t) {
  // This press arms the rectangle, and with no mouse move afterwards it is still armed when the
  // part is pressed. That is why a drag over empty space then goes to mode 3, while the same drag
  // after Selected goes to mode 2.
  t.Down(Where::kEmpty);
  t.Up(Where::kEmpty);
  t.Down(Where::kBody);
}
// The press selects the part (mode 1) and the first move with the left button held turns that into
// mode 2. Without kLeft the move would be a hover, which keeps mode 1.
void Moving(EditingPageTest& t) {
  t.Down(Where::kBody);
  t.Move(Where::kBody, kLeft);
}
void Selecting(EditingPageTest& t) {
  t.Down(Where::kEmpty);
  // The drag runs from the empty point (1900, 150) to (1950, 200), a 50 by 50 stretch with no
  // object in it, so a release from here ends in mode 0.
  t.editor->MouseMove(0, kLeft, 1950, 200);
}
// A rectangle drawn around the resistor.
void SelectingResistor(EditingPageTest& t) {
  // Taken from the object, not written as numbers, so the rectangle still fits if the resistor's
  // place or size changes.
  const vel::Rect box = t.Object(t.resistor).GetRectWithParts();
  // Starts 20 outside the corner, because a press on the part would select it instead of arming
  // the rectangle.
  t.editor->ButtonDown(0, kLeft, box.left - 20, box.top - 20);
  // The first drag move anchors the rectangle where it happens.
  t.editor->MouseMove(0, kLeft, box.left - 19, box.top - 19);
  // With the anchor at 19 outside the top left corner and the end 20 past the bottom right one,
  // the rectangle encloses the whole box.
  t.editor->MouseMove(0, kLeft, box.right + 20, box.bottom + 20);
}
// The pointer is put on the empty point first and the place command follows, the same order
// PlaceEntry uses. The button is not pressed, so the object is still undropped in mode 4.
void Placing(EditingPageTest& t) {
  t.Move(Where::kEmpty);
  t.editor->Place(kResistorEntry, 0, nullptr);
}
// The Delete command took the object being placed.
void PlacingEmptied(EditingPageTest& t) {
  Placing(t);
  // The deletion goes to each page directly and not through the editor, so the editor stays in
  // mode 4 with nothing left to drop. Every window has to be emptied, since the two must hold the
  // same number of objects at the end.
  for (TCSchematicManager* page : t.Pages()) page->DeleteSelection(false);
}
void Pasting(EditingPageTest& t) {
  for (TCSchematicManager* page : t.Pages()) {
    // The same page point lands elsewhere in each window: at zoom 1 and unscrolled it is (1700,
    // 150), at zoom 2 it is (3400, 300) plus the viewport origin.
    const Point at = t.InWindow(*page, {1700, 150});
    t.PasteCopy(*page, at.x, at.y);
  }
  // PasteCopy changes only the pages, so the editor has to be told the mode separately.
  t.editor->SetMode(5);
}
// The wire command leads to mode 7 and the press starts a wire, mode 6. A later press on the empty
// point (1900, 150) draws a level segment 900 long from here.
void Drawing(EditingPageTest& t) {
  t.editor->WireCommand();
  t.editor->ButtonDown(0, kLeft, 1000, 150);
}
void Waiting(EditingPageTest& t) { t.editor->WireCommand(); }
// The handle is pressed and not released, because a release would end the resize in mode 0.
void Resizing(EditingPageTest& t) { t.Down(Where::kHandle); }
// The hovered graph went (a window's hover moved on).
void ResizingWithoutGraph(EditingPageTest& t) {
  Resizing(t);
  // Cleared after the press, since the press on the handle is what enters mode 8. The next press
  // then ends in mode 0 instead of staying in 8.
  for (TCSchematicManager* page : t.Pages()) page->SetHoveredObject(nullptr);
}
// Set directly because no row reaches mode 9 from another mode: an Alt or Shift click on a pin
// probes and ends in mode 0.
void Probing(EditingPageTest& t) { t.editor->SetMode(9); }
// The mode is 0 again afterwards, so this still counts as idle. Rows aimed at kText or kPinLabel
// need it, because until then the indices of those objects are 0 and would name another object.
void IdleWithTextAndPinLabel(EditingPageTest& t) { t.AddTextAndPinLabel(); }

struct Case {
  const char* why;
  // Checked after the reach function has run, before the event is given.
  int32_t from;
  Reach reach;
  Op op;
  // Has no effect for the wire, cancel and place commands, which take no point.
  Where where;
  // For a press these are only the extra keys, as the left button is added. A release or a move
  // gets them as they stand, so drag rows write kLeft themselves. A double click does not use
  // them.
  uint32_t flags;
  int32_t next;
  // Read only by the place command. It comes before the status text, so a row that lists a status
  // has to write out false here.
  bool placeFails = false;
  const char* status = nullptr;  // the status text the event leaves, when it sets one
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Case. Without it a
// failing case would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << "mode " << c.from << ", " << OpName(c.op) << ": " << c.why;
}

// Several rows may share a cell: a press in mode 0 that ends in mode 1 is tried on the body, the
// label, a text, a pin label and a graph's traces.
const Case kCases[] = {
    // mode 0
    {"click on empty space", 0, Idle, Op::kDown, Where::kEmpty, 0, 0},
    {"click on a part selects it", 0, Idle, Op::kDown, Where::kBody, 0, 1, false,
     "Component selected"},
    {"click on a part's label selects the label", 0, Idle, Op::kDown, Where::kLabel, 0, 1, false,
     "Component label selected"},
    {"click on a text selects it", 0, IdleWithTextAndPinLabel, Op::kDown, Where::kText, 0, 1,
     false, "Text selected"},
    {"click on a pin label selects it", 0, IdleWithTextAndPinLabel, Op::kDown, Where::kPinLabel,
     0, 1, false, "Pin label selected"},
    {"click on a pin starts a wire", 0, Idle, Op::kDown, Where::kPin, 0, 6},
    {"click on a graph's handle resizes it", 0, Idle, Op::kDown, Where::kHandle, 0, 8},
    {"click on a plot arms the rectangle", 0, Idle, Op::kDown, Where::kPlot, 0, 0},
    {"click on a graph's traces selects it", 0, Idle, Op::kDown, Where::kTrace, 0, 1},
    {"Alt click on a pin probes", 0, Idle, Op::kDown, Where::kPin, kAlt, 0},
    {"Shift click on a pin probes", 0, Idle, Op::kDown, Where::kPin, kShift, 0},
    {"button up", 0, Idle, Op::kUp, Where::kEmpty, 0, 0},
    {"hover", 0, Idle, Op::kMove, Where::kBody, 0, 0},
    {"drag after a click on empty space", 0, IdleArmed, Op::kMove, Where::kEmpty, kLeft, 3},
    {"drag with nothing armed", 0, Idle, Op::kMove, Where::kEmpty, kLeft, 3},
    {"wire command", 0, Idle, Op::kWire, Where::kEmpty, 0, 7},
    {"cancel", 0, Idle, Op::kCancel, Where::kEmpty, 0, 0},
    {"double click edits", 0, Idle, Op::kDoubleClick, Where::kBody, 0, 0},
    {"place", 0, Idle, Op::kPlace, Where::kEmpty, 0, 4},
    {"place of nothing", 0, Idle, Op::kPlace, Where::kEmpty, 0, 0, true},
    // mode 1
    {"click on empty space", 1, Selected, Op::kDown, Where::kEmpty, 0, 0},
    {"click on the selected part", 1, Selected, Op::kDown, Where::kBody, 0, 1},
    {"Ctrl click takes the only part out", 1, Selected, Op::kDown, Where::kBody, kCtrl, 0},
    {"Ctrl click on a plot changes nothing", 1, Selected, Op::kDown, Where::kPlot, kCtrl, 1},
    {"click on a graph's traces", 1, Selected, Op::kDown, Where::kTrace, 0, 1},
    {"click on a graph's handle starts no resize", 1, Selected, Op::kDown, Where::kHandle, 0, 0},
    {"click on a pin starts a wire", 1, Selected, Op::kDown, Where::kPin, 0, 6},
    {"Shift click on a pin probes", 1, Selected, Op::kDown, Where::kPin, kShift, 0},
    {"button up", 1, Selected, Op::kUp, Where::kBody, 0, 1},
    {"hover", 1, Selected, Op::kMove, Where::kEmpty, 0, 1},
    {"drag on a part", 1, Selected, Op::kMove, Where::kBody, kLeft, 2},
    {"drag off every part", 1, Selected, Op::kMove, Where::kEmpty, kLeft, 2},
    {"drag from empty space after a click there", 1, SelectedArmed, Op::kMove, Where::kEmpty,
     kLeft, 3},
    {"wire command", 1, Selected, Op::kWire, Where::kEmpty, 0, 7},
    {"cancel", 1, Selected, Op::kCancel, Where::kEmpty, 0, 0},
    {"double click edits", 1, Selected, Op::kDoubleClick, Where::kBody, 0, 1},
    {"place", 1, Selected, Op::kPlace, Where::kEmpty, 0, 4},
    // mode 2
    {"down on empty space", 2, Moving, Op::kDown, Where::kEmpty, 0, 0},
    {"down on the part", 2, Moving, Op::kDown, Where::kBody, 0, 1},
    {"down on a pin", 2, Moving, Op::kDown, Where::kPin, 0, 6},
    {"release ends the move", 2, Moving, Op::kUp, Where::kBody, 0, 1},
    {"drag", 2, Moving, Op::kMove, Where::kBody, kLeft, 2},
    {"wire command", 2, Moving, Op::kWire, Where::kEmpty, 0, 7},
    {"cancel", 2, Moving, Op::kCancel, Where::kEmpty, 0, 0},
    {"place", 2, Moving, Op::kPlace, Where::kEmpty, 0, 4},
    // mode 3
    {"down with nothing inside", 3, Selecting, Op::kDown, Where::kEmpty, 0, 0},
    {"down with the part inside", 3, SelectingResistor, Op::kDown, Where::kEmpty, 0, 1},
    {"release with nothing inside", 3, Selecting, Op::kUp, Where::kEmpty, 0, 0},
    {"release with the part inside", 3, SelectingResistor, Op::kUp, Where::kEmpty, 0, 1},
    {"drag", 3, Selecting, Op::kMove, Where::kEmpty, kLeft, 3},
    {"move without the button, nothing inside", 3, Selecting, Op::kMove, Where::kEmpty, 0, 0},
    {"move without the button, the part inside", 3, SelectingResistor, Op::kMove, Where::kEmpty,
     0, 1},
    {"wire command", 3, Selecting, Op::kWire, Where::kEmpty, 0, 7},
    {"cancel", 3, Selecting, Op::kCancel, Where::kEmpty, 0, 0},
    {"place", 3, Selecting, Op::kPlace, Where::kEmpty, 0, 4},
    // mode 4
    {"drop", 4, Placing, Op::kDown, Where::kEmpty, 0, 4},
    {"drop with nothing selected", 4, PlacingEmptied, Op::kDown, Where::kEmpty, 0, 0},
    {"button up", 4, Placing, Op::kUp, Where::kEmpty, 0, 4},
    {"move", 4, Placing, Op::kMove, Where::kEmpty, 0, 4},
    {"wire command", 4, Placing, Op::kWire, Where::kEmpty, 0, 7},
    {"cancel", 4, Placing, Op::kCancel, Where::kEmpty, 0, 0},
    {"place", 4, Placing, Op::kPlace, Where::kEmpty, 0, 4},
    // mode 5
    {"drop", 5, Pasting, Op::kDown, Where::kEmpty, 0, 5},
    {"button up", 5, Pasting, Op::kUp, Where::kEmpty, 0, 5},
    {"move", 5, Pasting, Op::kMove, Where::kEmpty, 0, 5},
    {"wire command", 5, Pasting, Op::kWire, Where::kEmpty, 0, 7},
    {"cancel", 5, Pasting, Op::kCancel, Where::kEmpty, 0, 0},
    {"place", 5, Pasting, Op::kPlace, Where::kEmpty, 0, 4},
    // mode 6
    {"segment ends in empty space", 6, Drawing, Op::kDown, Where::kEmpty, 0, 6},
    {"segment ends on a pin", 6, Drawing, Op::kDown, Where::kPin, 0, 7},
    {"Alt: the next segment's start probes", 6, Drawing, Op::kDown, Where::kBody, kAlt, 0},
    {"button up", 6, Drawing, Op::kUp, Where::kEmpty, 0, 6},
    {"move", 6, Drawing, Op::kMove, Where::kEmpty, 0, 6},
    {"wire command", 6, Drawing, Op::kWire, Where::kEmpty, 0, 6},
    {"cancel", 6, Drawing, Op::kCancel, Where::kEmpty, 0, 0},
    {"double click", 6, Drawing, Op::kDoubleClick, Where::kEmpty, 0, 7},
    {"place", 6, Drawing, Op::kPlace, Where::kEmpty, 0, 4},
    // mode 7
    {"a wire starts", 7, Waiting, Op::kDown, Where::kEmpty, 0, 6},
    {"Alt click on a pin probes", 7, Waiting, Op::kDown, Where::kPin, kAlt, 0},
    {"button up", 7, Waiting, Op::kUp, Where::kEmpty, 0, 7},
    {"move", 7, Waiting, Op::kMove, Where::kBody, 0, 7},
    {"wire command", 7, Waiting, Op::kWire, Where::kEmpty, 0, 7},
    {"cancel", 7, Waiting, Op::kCancel, Where::kEmpty, 0, 0},
    {"double click edits", 7, Waiting, Op::kDoubleClick, Where::kBody, 0, 7},
    {"place", 7, Waiting, Op::kPlace, Where::kEmpty, 0, 4},
    // mode 8
    {"down again", 8, Resizing, Op::kDown, Where::kPastHandle, 0, 8},
    {"down with no graph hovered", 8, ResizingWithoutGraph, Op::kDown, Where::kPastHandle, 0, 0},
    {"release sizes the graph", 8, Resizing, Op::kUp, Where::kPastHandle, 0, 0},
    {"release above the corner", 8, Resizing, Op::kUp, Where::kAboveGraph, 0, 0},
    {"move", 8, Resizing, Op::kMove, Where::kPastHandle, kLeft, 8},
    {"wire command", 8, Resizing, Op::kWire, Where::kEmpty, 0, 8},
    {"cancel", 8, Resizing, Op::kCancel, Where::kEmpty, 0, 0},
    {"place", 8, Resizing, Op::kPlace, Where::kEmpty, 0, 4},
    // mode 9
    {"click probes", 9, Probing, Op::kDown, Where::kPin, 0, 9},
    {"button up", 9, Probing, Op::kUp, Where::kPin, 0, 9},
    {"move", 9, Probing, Op::kMove, Where::kBody, 0, 9},
    {"wire command", 9, Probing, Op::kWire, Where::kEmpty, 0, 9},
    {"cancel", 9, Probing, Op::kCancel, Where::kEmpty, 0, 9},
    {"double click edits", 9, Probing, Op::kDoubleClick, Where::kBody, 0, 9},
    {"place leaves probing", 9, Probing, Op::kPlace, Where::kEmpty, 0, 4},
};

// The table as it stands: every next mode of every cell, the "-" cells as
// the mode they keep, and the place command after its cancel.
TEST(EditingModeTableCoverageTest, TheCasesReachEveryCellOfTheTable) {
  using Cell = std::tuple<int32_t, Op, int32_t>;
  // A cell with several outcomes has one entry for each, so a press in mode 0 is listed with 0, 1,
  // 6 and 8. The list is written out and not built from the rows, or a dropped row would vanish
  // from both sides.
  const std::set<Cell> table = {
      {0, Op::kDown, 0}, {0, Op::kDown, 1}, {0, Op::kDown, 6}, {0, Op::kDown, 8},
      {0, Op::kUp, 0}, {0, Op::kMove, 0}, {0, Op::kMove, 3}, {0, Op::kWire, 7},
      {0, Op::kCancel, 0},
      {1, Op::kDown, 0}, {1, Op::kDown, 1}, {1, Op::kDown, 6}, {1, Op::kUp, 1},
      {1, Op::kMove, 1}, {1, Op::kMove, 2}, {1, Op::kMove, 3}, {1, Op::kWire, 7},
      {1, Op::kCancel, 0},
      {2, Op::kDown, 0}, {2, Op::kDown, 1}, {2, Op::kDown, 6}, {2, Op::kUp, 1},
      {2, Op::kMove, 2}, {2, Op::kWire, 7}, {2, Op::kCancel, 0},
      {3, Op::kDown, 0}, {3, Op::kDown, 1}, {3, Op::kUp, 0}, {3, Op::kUp, 1},
      {3, Op::kMove, 0}, {3, Op::kMove, 1}, {3, Op::kMove, 3}, {3, Op::kWire, 7},
      {3, Op::kCancel, 0},
      {4, Op::kDown, 4}, {4, Op::kDown, 0}, {4, Op::kUp, 4}, {4, Op::kMove, 4},
      {4, Op::kWire, 7}, {4, Op::kCancel, 0},
      {5, Op::kDown, 5}, {5, Op::kUp, 5}, {5, Op::kMove, 5}, {5, Op::kWire, 7},
      {5, Op::kCancel, 0},
      {6, Op::kDown, 0}, {6, Op::kDown, 6}, {6, Op::kDown, 7}, {6, Op::kUp, 6},
      {6, Op::kMove, 6}, {6, Op::kWire, 6}, {6, Op::kCancel, 0}, {6, Op::kDoubleClick, 7},
      {7, Op::kDown, 6}, {7, Op::kDown, 0}, {7, Op::kUp, 7}, {7, Op::kMove, 7},
      {7, Op::kWire, 7}, {7, Op::kCancel, 0},
      {8, Op::kDown, 8}, {8, Op::kDown, 0}, {8, Op::kUp, 0}, {8, Op::kMove, 8},
      {8, Op::kWire, 8}, {8, Op::kCancel, 0},
      {9, Op::kDown, 9}, {9, Op::kUp, 9}, {9, Op::kMove, 9}, {9, Op::kWire, 9},
      {9, Op::kCancel, 9},
      {0, Op::kPlace, 0}, {0, Op::kPlace, 4}, {1, Op::kPlace, 4}, {2, Op::kPlace, 4},
      {3, Op::kPlace, 4}, {4, Op::kPlace, 4}, {5, Op::kPlace, 4}, {6, Op::kPlace, 4},
      {7, Op::kPlace, 4}, {8, Op::kPlace, 4}, {9, Op::kPlace, 4},
  };
  std::set<Cell> reached;
  // The set folds rows with the same outcome into one entry, so the count below is 0 or 1.
  for (const Case& c : kCases) reached.insert({c.from, c.op, c.next});
  // Checks one direction only: rows may go beyond the table, as the double click in mode 0 does.
  for (const Cell& cell : table) {
    EXPECT_EQ(reached.count(cell), 1u) << "mode " << std::get<0>(cell) << ", "
                                       << OpName(std::get<1>(cell)) << " -> "
                                       << std::get<2>(cell);
  }
}

// Each row gets a fresh fixture for each of the two tests, so nothing a case does to the page
// reaches the next one.
class EditingModeTableTest : public EditingPageTest, public ::testing::WithParamInterface<Case> {
 protected:
  // Runs the case; with `second`, a second window shows the page at twice
  // the zoom, scrolled, and must end every event in the same mode.
  void Run(const Case& c, TCSchematicManager* second, RecordingPageView* secondView) {
    if (second != nullptr) {
      ShowSecondView(*second, *secondView, {30, 50}, 2.0f);
      // The setup prepared the plot on the first window's graph only. The second page holds its
      // own graph object, which needs its own drawn size and picture.
      GivePlot(second->GetObjectAt(graph));
      // Has to come before the reach function, or the second window would miss the events that
      // lead into the mode.
      editor->AddManager(second);
      // Makes Pages() include this window, so the reach functions that act on pages directly
      // change both.
      secondPage = second;
    }
    c.reach(*this);
    // Stops the case here, since a next mode judged from the wrong starting mode would say nothing
    // about the cell.
    ASSERT_EQ(editor->GetMode(), c.from) << "the way into the mode";
    ASSERT_EQ(view_.mode, c.from);
    // Worked out after the reach function, which may have added or changed the objects the point
    // is taken from.
    const Point p = At(c.where);
    switch (c.op) {
      case Op::kDown: editor->ButtonDown(0, kLeft | c.flags, p.x, p.y); break;
      case Op::kUp: editor->ButtonUp(0, c.flags, p.x, p.y); break;
      case Op::kMove: editor->MouseMove(0, c.flags, p.x, p.y); break;
      case Op::kWire: editor->WireCommand(); break;
      case Op::kCancel: editor->Cancel(); break;
      case Op::kDoubleClick: editor->DoubleClick(0, kLeft, p.x, p.y); break;
      case Op::kPlace:
        // Entry 0 without a record gives nothing to place, so the command must answer false. Any
        // other row places the resistor and expects true.
        EXPECT_EQ(editor->Place(c.placeFails ? 0 : kResistorEntry, 0, nullptr), !c.placeFails);
        break;
    }
    // The editor's own mode and the mode the view was last told are checked separately, so a
    // change that never reaches the view fails too.
    EXPECT_EQ(editor->GetMode(), c.next);
    EXPECT_EQ(view_.mode, c.next);
    if (c.status != nullptr) {
      EXPECT_EQ(TCSchematicManager::GetStatusText(), c.status);
    }
    if (secondView != nullptr) {
      EXPECT_EQ(secondView->mode, c.next);
      EXPECT_EQ(second->GetObjectCount(), Count()) << "both copies of the page alike";
    }
    // In mode 6 a double click ends the wire and must not open property editing. The other double
    // click rows aim at the resistor's body and must open it once, also with two windows attached.
    if (c.op == Op::kDoubleClick && c.from != 6) {
      // Must stop on failure, because the next line reads the first entry.
      ASSERT_EQ(edits.size(), 1u) << "property editing opened once";
      EXPECT_EQ(edits[0], int32_t(resistor));
    } else {
      EXPECT_TRUE(edits.empty());
    }
  }
};

TEST_P(EditingModeTableTest, EndsInTheListedMode) { Run(GetParam(), nullptr, nullptr); }

TEST_P(EditingModeTableTest, EndsInTheListedModeInTwoWindowsAtOtherZooms) {
  // The page and its view belong to the test body, so both stay alive for the whole of Run.
  TCSchematicManager second;
  RecordingPageView secondView;
  Run(GetParam(), &second, &secondView);
}

// No name function is given, so cases are numbered by their position in the array, and a row
// inserted in the middle shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(EveryCell, EditingModeTableTest, ::testing::ValuesIn(kCases));

}  // namespace
