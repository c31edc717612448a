// The two cursor marks of a page and the signal under a graph's cursor:
// marks made from the built-in table, moved and handed over by Ctrl clicks
// on a plot area, following the read-out; the delete key over a graph
// taking out the signal under its cursor.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libraries/velmoranth_data_base.h"
#include "results/model/signal.h"
#include "schematic/graph_waveform_hooks.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/support/scripted_ui_services.h"

namespace {

// A graph's cursor: a signal lies under every point right of x = 0; the
// cursor's values depend on which of the two cursors it fills.
class CursorDouble : public vel::GraphWaveformHooks {
 public:
  bool UpdateFloatingCursors(TCSchematicObject& graph, vel::Point point,
                             TCFloatingCursorData& cursor, bool /*select*/) const override {
    offered.push_back(point);
    offeredTo = &graph;
    if (point.x < 0 || !answers) return false;
    cursor.readoutLabel = "Signal:";
    cursor.signalText = "v(out)";
    cursor.displayKind = traceSelector;
    if (cursor.selectedCursor == 0) {
      cursor.x1 = 1.0;
      cursor.y1 = 2.0;
    } else {
      cursor.x2 = 3.0;
      cursor.y2 = 4.0;
    }
    return true;
  }
  void ClearGraphSignals(TCSchematicObject&) const override {}
  bool SelectGraphSignal(TCSchematicObject&, const TCTestPointData& probe) const override {
    selected.push_back(probe);
    return changes;
  }
  bool answers = true;
  bool changes = true;
  int32_t traceSelector = 0;
  mutable std::vector<vel::Point> offered;
  mutable TCSchematicObject* offeredTo = nullptr;
  mutable std::vector<TCTestPointData> selected;
};

class CursorMarksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    view_.clip = vel::Rect(0, 0, 800, 600);
    view_.Show(page_);
    previous_ = vel::InstallGraphWaveformHooks(&cursor_);
  }
  void TearDown() override { vel::InstallGraphWaveformHooks(previous_); }
  // A graph whose plot area covers (100, 100) to (300, 200).
  TCSchematicObject& Graph() {
    auto graph = std::make_unique<TCSchematicObject>();
    graph->objectKind = 2;
    graph->record.objectKind = 2;
    graph->drawingType = TCGraphicObject::kGraph;
    graph->record.SetLabelCount(5);
    graph->record.LabelAt(3).text = "W1";
    graph->record.LabelAt(4).text = "Active";
    graph->width = 200;
    graph->height = 100;
    graph->screenPosition = {100, 100};
    return page_.AppendObject(std::move(graph));
  }
  vel::Point MarkCentre(int32_t mark) {
    const TCSchematicObject* box = page_.GetCursorMark(mark);
    if (box == nullptr) return {-1, -1};
    const vel::Point at = box->GetScreenPosition();
    return {at.x + box->halfSize.cx, at.y + box->halfSize.cy};
  }

  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings graphics_;
  vel::testing::ScopedRecordingScreen screen_;
  vel::testing::ScopedBuiltinFixture builtins_{vel::testing::BuiltinDrawings::Started};
  vel::testing::ScopedPageDrawSettings drawSettings_;
  vel::testing::RecordingPageView view_;
  TCSchematicManager page_;
  CursorDouble cursor_;
  const vel::GraphWaveformHooks* previous_ = nullptr;
};

TEST_F(CursorMarksTest, MarksAreSelectedBoxesFromTheBuiltInTable) {
  for (const int32_t mark : {0, 1}) {
    const TCSchematicObject* box = page_.GetCursorMark(mark);
    ASSERT_NE(box, nullptr) << mark;
    EXPECT_EQ(box->GetKind(), 1);
    EXPECT_TRUE(box->IsSelected());
    EXPECT_EQ(box->zoom, 1.0f) << "whatever the page zoom";
  }
  EXPECT_EQ(page_.GetCursorMark(2), nullptr);
  EXPECT_EQ(page_.GetCursorMark(-1), nullptr);
  EXPECT_EQ(page_.GetActiveCursorMark(), 1);
  EXPECT_EQ(page_.GetObjectCount(), 0u) << "marks are not page objects";

  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  const std::vector<TCSchematicObjectData> table = library.builtinTable;
  library.builtinTable.clear();
  {
    TCSchematicManager bare;
    EXPECT_EQ(bare.GetCursorMark(0), nullptr) << "no entry: the marks stay empty";
    EXPECT_FALSE(bare.CreateCursorMark(1));
    bare.MoveCursorMark({10, 10});  // nothing to move, nothing breaks
  }
  library.builtinTable = table;
  page_.DeleteCursorMark(0);
  EXPECT_EQ(page_.GetCursorMark(0), nullptr);
  EXPECT_TRUE(page_.CreateCursorMark(0));
  EXPECT_NE(page_.GetCursorMark(0), nullptr);
}

// A page reads nothing of the built-in table when it is made: it may be
// made before the table is complete. Its marks come from the table as it
// is when a cursor first needs them; made unasked they are plain marks on
// any page, while one created on purpose takes the page's kind.
TEST_F(CursorMarksTest, APageMakesItsMarksFromTheTableWhenFirstAskedNotWhenMade) {
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  const std::vector<TCSchematicObjectData> table = library.builtinTable;
  library.builtinTable.clear();
  TCSchematicManager early;
  early.SetSymbolEditorPage(true);
  library.builtinTable = table;
  for (const int32_t mark : {0, 1}) {
    const TCSchematicObject* box = early.GetCursorMark(mark);
    ASSERT_NE(box, nullptr) << mark;
    EXPECT_EQ(box->GetKind(), 1);
    EXPECT_TRUE(box->IsSelected());
    EXPECT_EQ(box->symbolEditor, 0) << mark;
  }
  early.DeleteCursorMark(0);
  EXPECT_EQ(early.GetCursorMark(0), nullptr) << "a deleted mark stays gone";
  EXPECT_TRUE(early.CreateCursorMark(0));
  ASSERT_NE(early.GetCursorMark(0), nullptr);
  EXPECT_EQ(early.GetCursorMark(0)->symbolEditor, 1);
}

// A page shows a mark only once a cursor has put it somewhere.
TEST_F(CursorMarksTest, MarksAreDrawnOnceACursorPlacedThem) {
  vel::RecordingDrawContext surface;
  EXPECT_TRUE(page_.DrawAllObjects(&surface));
  EXPECT_TRUE(surface.Calls().empty()) << "an empty page, marks unplaced";
  page_.MoveCursorMark({150, 120});
  EXPECT_FALSE(page_.IsCursorMarkPlaced(0));
  EXPECT_TRUE(page_.IsCursorMarkPlaced(1));
  EXPECT_TRUE(page_.DrawAllObjects(&surface));
  EXPECT_FALSE(surface.Calls().empty()) << "the active mark, where it stands";
  EXPECT_FALSE(page_.IsCursorMarkPlaced(5));
}

TEST_F(CursorMarksTest, TheActiveMarkMovesAndCtrlHandsOver) {
  const vel::Point rest = MarkCentre(0);
  page_.MoveCursorMark({150, 120});
  EXPECT_EQ(MarkCentre(1), (vel::Point{150, 120})) << "the active mark, centred";
  EXPECT_EQ(MarkCentre(0), rest) << "the other stays";

  page_.ToggleActiveCursorMark({60, 70});
  EXPECT_EQ(page_.GetActiveCursorMark(), 0);
  EXPECT_EQ(page_.FloatingCursor().selectedCursor, 0);
  EXPECT_EQ(MarkCentre(0), (vel::Point{60, 70}));
  EXPECT_EQ(MarkCentre(1), (vel::Point{150, 120}));
  page_.ToggleActiveCursorMark({80, 90});
  EXPECT_EQ(page_.GetActiveCursorMark(), 1);
  EXPECT_EQ(page_.FloatingCursor().selectedCursor, 1);
  EXPECT_EQ(MarkCentre(1), (vel::Point{80, 90}));

  EXPECT_TRUE(page_.IsCursorMarkPlaced(0));
  EXPECT_TRUE(page_.IsCursorMarkPlaced(1));
  page_.Redraw();
  EXPECT_TRUE(page_.AreCursorMarksStale()) << "a full repaint leaves the marks out";
  page_.MoveCursorMark({90, 95});
  EXPECT_FALSE(page_.AreCursorMarksStale());
  EXPECT_EQ(MarkCentre(1), (vel::Point{90, 95}));

  view_.hasWindow = false;
  page_.MoveCursorMark({10, 10});
  EXPECT_EQ(MarkCentre(1), (vel::Point{90, 95})) << "no window: nothing drawn or moved";
  view_.hasWindow = true;
}

// A click on a plot area: Ctrl hands the cursor to the other mark at the
// click; Shift offers the click to the graph's floating cursor.
TEST_F(CursorMarksTest, CtrlAndShiftClicksOnAPlotArea) {
  TCSchematicObject& graph = Graph();
  const int32_t before = int32_t(cursor_.offered.size());
  EXPECT_EQ(page_.OnButtonDownIdle(TCSchematicManager::kCtrlKey, 150, 150), 0);
  EXPECT_TRUE(page_.IsRectangleArmed());
  EXPECT_EQ(page_.GetActiveCursorMark(), 0);
  EXPECT_EQ(MarkCentre(0), (vel::Point{150, 150}));
  EXPECT_EQ(int32_t(cursor_.offered.size()), before) << "Ctrl alone moves no floating cursor";

  EXPECT_EQ(page_.OnButtonDownIdle(TCSchematicManager::kShiftKey, 160, 170), 0);
  EXPECT_EQ(page_.GetActiveCursorMark(), 0) << "Shift hands nothing over";
  ASSERT_FALSE(cursor_.offered.empty());
  EXPECT_EQ(cursor_.offered.back(), (vel::Point{160, 170}));
  EXPECT_EQ(cursor_.offeredTo, &graph);

  EXPECT_EQ(page_.OnButtonDownIdle(0, 170, 170), 0);
  EXPECT_EQ(page_.GetActiveCursorMark(), 0) << "a plain click hands nothing over";
}

// The read-out follows the active mark's cursor and moves that mark.
TEST_F(CursorMarksTest, TheReadoutReadsTheActiveCursor) {
  TCSchematicObject& graph = Graph();
  page_.ToggleActiveCursorMark({0, 0});
  EXPECT_TRUE(page_.UpdateGraphReadout(graph, 140, 150));
  EXPECT_EQ(TCSchematicManager::GetStatusText(), "Signal: v(out): X=1, Y=2");
  EXPECT_EQ(MarkCentre(0), (vel::Point{140, 150}));
  page_.ToggleActiveCursorMark({0, 0});
  EXPECT_TRUE(page_.UpdateGraphReadout(graph, 145, 155));
  EXPECT_EQ(TCSchematicManager::GetStatusText(), "Signal: v(out): X=3, Y=4");
  EXPECT_EQ(MarkCentre(1), (vel::Point{145, 155}));
  cursor_.answers = false;
  EXPECT_FALSE(page_.UpdateGraphReadout(graph, 120, 130));
  EXPECT_EQ(MarkCentre(1), (vel::Point{120, 130})) << "with no signal the mark follows too";
}

TEST_F(CursorMarksTest, TheSignalAtTheCursor) {
  TCSchematicObject& graph = Graph();
  TCFloatingCursorData cursor;
  cursor.signalText = "v(in)";
  struct Case {
    int32_t selector;
    int32_t mode;
  };
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 2}, Case{3, 2}}) {
    cursor.displayKind = c.selector;
    EXPECT_TRUE(page_.HideSignalAtCursor(graph, cursor));
    EXPECT_EQ(cursor_.selected.back().secondName, "v(in)");
    EXPECT_EQ(cursor_.selected.back().value2, c.mode) << "selector " << c.selector;
    EXPECT_TRUE(cursor_.selected.back().firstName.empty()) << "nothing to show";
  }
  TCSignal trace;
  trace.Name = "i(r1)";
  cursor.signal = &trace;
  EXPECT_TRUE(page_.HideSignalAtCursor(graph, cursor));
  EXPECT_EQ(cursor_.selected.back().secondName, "i(r1)") << "the trace's own name";

  cursor_.changes = false;
  EXPECT_FALSE(page_.HideSignalAtCursor(graph, cursor)) << "the graph did not change";
  cursor.signal = nullptr;
  cursor.signalText.clear();
  const size_t asked = cursor_.selected.size();
  EXPECT_FALSE(page_.HideSignalAtCursor(graph, cursor));
  EXPECT_EQ(cursor_.selected.size(), asked) << "no name: nothing to select";
}

// The delete key over a graph that is not selected takes out the signal
// under its cursor; the graph itself goes only when selected.
TEST_F(CursorMarksTest, DeletingOverAGraph) {
  Graph();
  cursor_.traceSelector = 2;
  page_.UpdateHover(150, 150);
  ASSERT_NE(page_.GetHoveredObject(), nullptr);
  page_.DeleteSelection(true);
  EXPECT_EQ(page_.GetObjectCount(), 1u) << "the graph stays";
  ASSERT_EQ(cursor_.selected.size(), 1u);
  EXPECT_EQ(cursor_.selected[0].secondName, "v(out)");
  EXPECT_EQ(cursor_.selected[0].value2, 2) << "the phase trace hidden";
  EXPECT_TRUE(cursor_.selected[0].firstName.empty()) << "nothing shown";
  EXPECT_EQ(cursor_.offered.back(), (vel::Point{150, 150})) << "at the hover point";

  cursor_.answers = false;
  page_.DeleteSelection(true);
  EXPECT_EQ(page_.GetObjectCount(), 1u);
  EXPECT_EQ(cursor_.selected.size(), 1u) << "no signal under the cursor: nothing";

  page_.SelectObjectAt(0, false);
  page_.UpdateHover(150, 150);
  page_.DeleteSelection(true);
  EXPECT_EQ(page_.GetObjectCount(), 0u) << "a selected graph is deleted";
  EXPECT_EQ(page_.GetDeletedCount(), 1u);
}

}  // namespace
