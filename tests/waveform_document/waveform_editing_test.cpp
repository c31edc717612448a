// The views' editing services without windows: points at the page zoom,
// routing by editing mode, zoom limits and centring, key scrolling,
// placing a graph and Esc by mode.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>
#include <string>

#include "libraries/velmoranth_data_base.h"
#include "schematic/records/schematic_object_data.h"
#include "schematic/schematic_object.h"
#include "tests/support/dialog_answers.h"
#include "tests/waveform_document/waveform_document_fixture.h"
#include "waveforms/document/waveform_view_cursor.h"

namespace vel::testing {
namespace {

using Event = TCOutputWaveformDoc::MouseEvent;

// A page that records which handler each event reached.
class RecordingWaveformPage final : public TCWaveformGraphicsManager {
 public:
  std::string last;
  Point at;
#define VEL_RECORD_HANDLER(Name, Answer)                      \
  int32_t Name(uint32_t, int32_t x, int32_t y) override {     \
    last = #Name;                                             \
    at = {x, y};                                              \
    return Answer;                                            \
  }
  VEL_RECORD_HANDLER(OnButtonDownIdle, 1)
  VEL_RECORD_HANDLER(OnButtonUpIdle, 0)
  VEL_RECORD_HANDLER(OnMouseMoveIdle, 0)
  VEL_RECORD_HANDLER(OnButtonDownSelected, 2)
  VEL_RECORD_HANDLER(OnButtonUpSelected, 1)
  VEL_RECORD_HANDLER(OnMouseMoveSelected, 1)
  VEL_RECORD_HANDLER(OnButtonDownMoving, 2)
  VEL_RECORD_HANDLER(EndMove, 1)
  VEL_RECORD_HANDLER(OnMouseMoveMoving, 2)
  VEL_RECORD_HANDLER(OnButtonDownSelecting, 0)
  VEL_RECORD_HANDLER(EndSelectionRectangle, 1)
  VEL_RECORD_HANDLER(TrackSelectionRectangle, 3)
  VEL_RECORD_HANDLER(OnButtonUpPlacing, 4)
  VEL_RECORD_HANDLER(TrackPlacement, 4)
  VEL_RECORD_HANDLER(DropPaste, 5)
  VEL_RECORD_HANDLER(TrackPaste, 5)
  VEL_RECORD_HANDLER(BeginGraphResize, 8)
  VEL_RECORD_HANDLER(EndGraphResize, 0)
  VEL_RECORD_HANDLER(TrackGraphResize, 8)
#undef VEL_RECORD_HANDLER
  int32_t OnButtonUpPasting(uint32_t, int32_t x, int32_t y) override {
    last = "OnButtonUpPasting";
    at = {x, y};
    return 5;
  }
  int32_t DeselectAllToIdle() override {
    last = "DeselectAllToIdle";
    return 0;
  }
};

class WaveformEditingTest : public WaveformDocumentTest {
 protected:
  TCOutputWaveformDoc* doc = nullptr;
  TCOutputWaveformViewPort* view = nullptr;
  void SetUp() override {
    doc = NewGraphDoc(nullptr);
    view = doc->GetFirstView();
  }
  RecordingWaveformPage& UseRecordingPage() {
    auto page = std::make_unique<RecordingWaveformPage>();
    RecordingWaveformPage& made = *page;
    page->SetView(view);
    page->SetZoom(1.0f);
    view->SetPage(std::move(page));
    return made;
  }
};

TEST_F(WaveformEditingTest, PointsAreConvertedAtThePageZoom) {
  struct Case {
    float zoom;
    Point in;
    Point out;
  };
  const Case cases[] = {
      {1.0f, {101, 57}, {101, 57}}, {0.5f, {101, 57}, {101, 57}},
      {2.0f, {101, 57}, {100, 56}}, {3.0f, {100, 57}, {99, 57}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TCOutputWaveformDoc::ConvertPoint(c.zoom, c.in), c.out) << c.zoom;
  }
}

TEST_F(WaveformEditingTest, EveryModeReachesItsHandlerAndOthersDeselect) {
  RecordingWaveformPage& page = UseRecordingPage();
  struct Case {
    int32_t mode;
    Event event;
    const char* handler;
    int32_t next;
  };
  const Case cases[] = {
      {0, Event::kDown, "OnButtonDownIdle", 1},       {0, Event::kUp, "OnButtonUpIdle", 0},
      {0, Event::kMove, "OnMouseMoveIdle", 0},        {1, Event::kDown, "OnButtonDownSelected", 2},
      {1, Event::kUp, "OnButtonUpSelected", 1},       {1, Event::kMove, "OnMouseMoveSelected", 1},
      {2, Event::kDown, "OnButtonDownMoving", 2},     {2, Event::kUp, "EndMove", 1},
      {2, Event::kMove, "OnMouseMoveMoving", 2},      {3, Event::kDown, "OnButtonDownSelecting", 0},
      {3, Event::kUp, "EndSelectionRectangle", 1},    {3, Event::kMove, "TrackSelectionRectangle", 3},
      {4, Event::kUp, "OnButtonUpPlacing", 4},        {4, Event::kMove, "TrackPlacement", 4},
      {5, Event::kDown, "DropPaste", 5},              {5, Event::kUp, "OnButtonUpPasting", 5},
      {5, Event::kMove, "TrackPaste", 5},             {8, Event::kDown, "BeginGraphResize", 8},
      {8, Event::kUp, "EndGraphResize", 0},           {8, Event::kMove, "TrackGraphResize", 8},
      {6, Event::kDown, "DeselectAllToIdle", 0},      {7, Event::kMove, "DeselectAllToIdle", 0},
      {9, Event::kUp, "DeselectAllToIdle", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.handler);
    page.last.clear();
    view->SetMode(c.mode);
    EXPECT_EQ(doc->RouteMouse(view, c.event, 0, Point{41, 23}), c.next);
    EXPECT_EQ(page.last, c.handler);
    EXPECT_EQ(view->GetMode(), c.next);
  }
  // Placing with nothing floating drops nothing and goes idle.
  view->SetMode(4);
  EXPECT_EQ(doc->RouteMouse(view, Event::kDown, 0, Point{41, 23}), 0);
}

TEST_F(WaveformEditingTest, ZoomStopsAtItsLimitsAndCentresThePressedPoint) {
  TCWaveformGraphicsManager& page = *view->GetPage();
  page.SetZoom(1.0f);
  static_cast<HeadlessWaveformView*>(view)->SetClientSize({640, 480});
  view->ScrollTo({800, 600});
  const Point pressed{300, 200};
  doc->StoreZoomCentre(view, pressed);
  const Point pagePoint{(800 + 300), (600 + 200)};
  doc->ZoomIn(view);
  EXPECT_EQ(page.GetZoom(), 1.25f) << "a step of a quarter";
  // The page point pressed is now in the middle of the view, to within the
  // 8-pixel scroll step.
  const Point scroll = view->GetScrollPosition();
  EXPECT_LE(std::abs(scroll.x + 320 - int(pagePoint.x * 1.25)), 8);
  EXPECT_LE(std::abs(scroll.y + 240 - int(pagePoint.y * 1.25)), 8);
  EXPECT_EQ(view->GetScrollSizes(), (Size{10226, 10226}));

  int steps = 1;
  while (doc->CanZoomIn(view) && steps < 100) {
    doc->ZoomIn(view);
    ++steps;
  }
  EXPECT_EQ(steps, 7) << "1.25^6 < 4 <= 1.25^7: seven steps from 1 to the limit";
  EXPECT_EQ(page.GetZoom(), 4.0f) << "the last step stops at the limit";
  EXPECT_FALSE(doc->CanZoomIn(view));
  EXPECT_EQ(view->GetScrollSizes(), (Size{32724, 32724}));
  doc->ZoomIn(view);
  EXPECT_EQ(page.GetZoom(), 4.0f) << "Zoom In at 4.0 does nothing";
  while (doc->CanZoomOut(view)) doc->ZoomOut(view);
  EXPECT_EQ(page.GetZoom(), 0.0625f);
  doc->ZoomOut(view);
  EXPECT_EQ(page.GetZoom(), 0.0625f);
  EXPECT_TRUE(doc->CanZoomIn(view));
  EXPECT_LE(view->GetScrollSizes().cx, 32767);
}

TEST_F(WaveformEditingTest, KeysScrollByLineAndPageSteps) {
  view->ScrollTo({256, 256});
  struct Case {
    TCOutputWaveformDoc::ScrollKey key;
    Point after;
  };
  const Case cases[] = {
      {TCOutputWaveformDoc::ScrollKey::kRight, {384, 256}},
      {TCOutputWaveformDoc::ScrollKey::kDown, {384, 264}},
      {TCOutputWaveformDoc::ScrollKey::kUp, {384, 256}},
      {TCOutputWaveformDoc::ScrollKey::kLeft, {256, 256}},
      {TCOutputWaveformDoc::ScrollKey::kPageDown, {256, 384}},
      {TCOutputWaveformDoc::ScrollKey::kPageUp, {256, 256}},
  };
  for (const Case& c : cases) {
    doc->ScrollByKey(view, c.key);
    EXPECT_EQ(view->GetScrollPosition(), c.after);
  }
}

// The drawings a started program builds, the graph box's among them.
class WaveformStartedEditingTest : public WaveformEditingTest {
 protected:
  ScopedBuiltinFixture started{BuiltinDrawings::Started};
};

TEST_F(WaveformStartedEditingTest, APlacedGraphIsInactiveAndTakesTheOwnersDesignator) {
  TCVelmoranthDoc* owner = NewDocument();
  for (TCVelmoranthDoc* ownerOrNone : {owner, static_cast<TCVelmoranthDoc*>(nullptr)}) {
    SCOPED_TRACE(ownerOrNone != nullptr ? "with owner" : "without owner");
    TCOutputWaveformDoc* graphs = NewGraphDoc(ownerOrNone);
    TCOutputWaveformViewPort* place = graphs->GetFirstView();
    place->ViewData().m_lastPoint = Point{200, 160};
    const std::string next =
        ownerOrNone != nullptr ? ownerOrNone->NextReferenceDesignator(2, false) : std::string();
    ASSERT_EQ(graphs->PlaceObject(place, TCSchematicObjectData::kGraphObject, -1), 4)
        << ::testing::PrintToString(ui.messages.size() ? ui.messages.back().text : "")
        << ::testing::PrintToString(ui.statusTexts);
    TCWaveformGraphicsManager& page = *place->GetPage();
    ASSERT_GE(page.GetObjectCount(), 1u);
    const TCSchematicObject& graph = page.GetObjectAt(page.GetObjectCount() - 1);
    ASSERT_GT(graph.record.LabelCount(), 4u);
    EXPECT_EQ(graph.record.LabelAt(4).text, "Inactive");
    if (ownerOrNone != nullptr) {
      ASSERT_FALSE(next.empty());
      EXPECT_EQ(graph.record.LabelAt(3).text, next);
    }
    // The drop labels the graph it leaves in the same way.
    graphs->RouteMouse(place, Event::kDown, 0, Point{220, 180});
    const TCSchematicObject& dropped = page.GetObjectAt(size_t(page.GetLastInsertedIndex()));
    EXPECT_EQ(dropped.record.LabelAt(4).text, "Inactive");
    graphs->Cancel(place);
  }
}

TEST_F(WaveformStartedEditingTest, AnEditedLabelBecomesTheDefaultForLaterParts) {
  constexpr int kResistor = kResistorEntry;
  view->ViewData().m_lastPoint = Point{300, 200};
  ASSERT_EQ(doc->PlaceObject(view, kResistor, 0), 4);
  const int32_t index = view->GetPage()->GetLastInsertedIndex();
  ASSERT_GE(index, 0);
  auto shown = std::make_shared<std::vector<ShownOneText>>();
  QueueOneTextAnswer(ui, "4k7", shown);
  doc->EditLabel(view, index, 0, "1k");
  ASSERT_EQ(shown->size(), 1u);
  EXPECT_EQ(shown->back().caption, "Label");
  EXPECT_EQ(shown->back().text, "1k");
  EXPECT_EQ(view->GetPage()->GetObjectAt(size_t(index)).record.LabelAt(0).text, "4k7");
  EXPECT_EQ(GetVelmoranthDataBase().BuiltinEntryAt(kResistor).LabelAt(0).text, "4k7");
  // Cancel changes nothing; only labels 0 to 3 open a dialog, so that a
  // later label never rewrites the default of every later part.
  doc->EditLabel(view, index, 0, "1k");
  EXPECT_EQ(view->GetPage()->GetObjectAt(size_t(index)).record.LabelAt(0).text, "4k7");
  EXPECT_EQ(GetVelmoranthDataBase().BuiltinEntryAt(kResistor).LabelAt(0).text, "4k7");
  const size_t asked = ui.sheetCaptions.size();
  ASSERT_GT(GetVelmoranthDataBase().BuiltinEntryAt(kResistor).LabelCount(), 4u);
  const std::string label4 = GetVelmoranthDataBase().BuiltinEntryAt(kResistor).LabelAt(4).text;
  doc->EditLabel(view, index, 4, label4);
  EXPECT_EQ(ui.sheetCaptions.size(), asked) << "label 4 opens no dialog";
  EXPECT_EQ(GetVelmoranthDataBase().BuiltinEntryAt(kResistor).LabelAt(4).text, label4);
  doc->EditLabel(view, index, 999, "x");
  doc->EditLabel(view, 999, 0, "x");
  doc->OnDoubleClick(view, Point{-500, -500}, 0);  // empty space: nothing
}

TEST(WaveformCursorTable, ThePointerFollowsThePartUnderIt) {
  struct Case {
    int32_t part, mode, kind;
    ViewCursor cursor;
  };
  const Case cases[] = {
      {0, 0, -1, ViewCursor::kArrow},         {0, 2, -1, ViewCursor::kGrabbingHand},
      {0, 4, -1, ViewCursor::kPointingHand},  {0, 5, -1, ViewCursor::kPointingHand},
      {1, 0, 35, ViewCursor::kPointingHand},  {3, 1, 35, ViewCursor::kPointingHand},
      {6, 0, 15, ViewCursor::kPointingHand},  {8, 0, 2, ViewCursor::kPointingHand},
      {4, 0, 2, ViewCursor::kSizeDiagonal},   {4, 0, 35, ViewCursor::kArrow},
      {9, 0, 2, ViewCursor::kProbe},          {5, 0, 35, ViewCursor::kArrow},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WaveformCursorFor(c.part, c.mode, c.kind), c.cursor) << c.part << " " << c.mode;
  }
}

TEST_F(WaveformEditingTest, EscapeCancelsByMode) {
  RecordingWaveformPage& page = UseRecordingPage();
  struct Case {
    int32_t mode;
    int32_t next;
  };
  const Case cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {8, 8}, {9, 9}};
  for (const Case& c : cases) {
    view->SetMode(c.mode);
    EXPECT_EQ(doc->Cancel(view), c.next) << c.mode;
  }
  EXPECT_FALSE(ui.statusTexts.empty());
  EXPECT_EQ(ui.statusTexts.back().rfind("Idle", 0), 0u);
  (void)page;
}

TEST_F(WaveformEditingTest, WithoutAPageNothingHappens) {
  view->SetPage(nullptr);
  EXPECT_EQ(doc->RouteMouse(view, Event::kDown, 0, Point{1, 1}), 0);
  EXPECT_FALSE(doc->CanZoomIn(view));
  EXPECT_FALSE(doc->CanZoomOut(view));
  doc->ZoomIn(view);
  EXPECT_EQ(doc->PlaceObject(view, 2, -1), 0);
  EXPECT_EQ(doc->SelectAll(view), 0);
  EXPECT_EQ(doc->Cancel(view), 0);
  doc->FitGraphToWindow(view);
  doc->ClearAllWaveforms(view);
  EXPECT_EQ(doc->RouteMouse(nullptr, Event::kUp, 0, Point{1, 1}), 0);
}

}  // namespace
}  // namespace vel::testing
