// Mouse events, the wire command and Esc routed through the document to
// every view of a page: points converted per view, one mode per page,
// the modified flag and the probe hand-over.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/probed_signal_target.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/recording_draw_context.h"
#include "schematic/page_drawing.h"
#include "schematic/records/test_point_data.h"
#include "schematic/records/zoom_table.h"
#include "schematic/schematic_object.h"
#include "schematic/records/component_label_services.h"
#include "tests/document/two_view_fixture.h"
#include "tests/schematic/key_flags.h"
#include "tests/schematic/page_drawing_support.h"

namespace vel::testing {
namespace {

using Event = TCVelmoranthDoc::MouseEvent;

// A waveform document that records what it was shown.
class RecordingWaveformDoc final : public TCProbedSignalTarget {
 public:
  void CloseAssociatedDocument() override {}
  void ShowProbedSignal(const TCTestPointData& probe) override {
    shown.push_back(probe);
    if (onShow) onShow();
  }
  std::vector<TCTestPointData> shown;
  std::function<void()> onShow;
};

class DocumentRoutingTest : public TwoViewDocumentTest {
 protected:
  // Press on empty page, then drag: each manager anchors its selection
  // rectangle at the point it received.
  Point AnchorAfterDrag(HeadlessView* issuing, HeadlessView* seen, Point at) {
    const int32_t page = issuing->GetPageId();
    doc->RouteMouseEvent(issuing, Event::kDown, page, kLeft, at.x, at.y);
    EXPECT_EQ(doc->RouteMouseEvent(issuing, Event::kMove, page, kLeft, at.x, at.y), 3);
    const Rect& rect = seen->GetManager()->GetSelectionRect();
    const Point anchor{rect.left, rect.top};
    doc->RouteMouseEvent(issuing, Event::kUp, page, 0, at.x, at.y);
    return anchor;
  }

};

TEST_F(DocumentRoutingTest, PointsReachEveryViewOfThePageInItsOwnPixels) {
  struct Case {
    float zoomA;
    Point originA;
    Point pressed;
    Point inA;
    Point inB;
  };
  const Case cases[] = {
      {0.5f, {0, 0}, {100, 40}, {100, 40}, {200, 80}},
      {0.5f, {-20, 0}, {100, 40}, {100, 40}, {240, 80}},
      // 33 * 6.4 = 211.2 -> 211; 211 * 0.15625 = 32.97 -> 32.
      {0.15625f, {0, 0}, {33, 40}, {32, 40}, {211, 256}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoomA);
    Zoom(a, c.zoomA, c.originA);
    EXPECT_EQ(AnchorAfterDrag(a, a, c.pressed), c.inA);
    EXPECT_EQ(AnchorAfterDrag(a, b, c.pressed), c.inB);
    EXPECT_EQ(a->GetMode(), b->GetMode());
    EXPECT_EQ(other->GetMode(), 7);  // the other page is never called
  }
}

TEST_F(DocumentRoutingTest, ModeOneMoveMarksModifiedOnlyWhenAMoveStarts) {
  doc->SetModifiedFlag(false);
  const int32_t page = a->GetPageId();
  // Mode 1, no rectangle armed: a drag off any object starts a move (2).
  a->SetMode(1);
  EXPECT_EQ(doc->RouteMouseEvent(a, Event::kMove, page, kLeft, 300, 300), 2);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(b->GetMode(), 2);
  EXPECT_EQ(other->GetMode(), 7);
  doc->SetModifiedFlag(false);
  // Armed by a press on empty page in mode 0, the drag starts a rectangle.
  a->SetMode(0);
  b->SetMode(0);
  doc->RouteMouseEvent(a, Event::kDown, page, kLeft, 300, 300);
  a->SetMode(1);
  EXPECT_EQ(doc->RouteMouseEvent(a, Event::kMove, page, kLeft, 310, 300), 3);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocumentRoutingTest, NoViewOfThePageLeavesTheModeAsItWas) {
  doc->SetModifiedFlag(false);
  a->SetMode(1);
  EXPECT_EQ(doc->RouteMouseEvent(a, Event::kMove, 99, kLeft, 10, 10), 1);
  EXPECT_EQ(doc->RouteCancel(nullptr), 0);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocumentRoutingTest, WireCommandByModeMarksModifiedAndRetitles) {
  struct Case {
    int32_t mode;
    int32_t next;
    bool changes;
  };
  const Case cases[] = {{0, 7, true}, {1, 7, true}, {2, 7, true}, {3, 7, true},
                        {6, 6, false}, {7, 7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    doc->SetModifiedFlag(false);
    a->SetFrameTitle("");
    a->SetMode(c.mode);
    b->SetMode(c.mode);
    EXPECT_EQ(doc->RouteWireCommand(a, a->GetPageId(), 50, 50), c.next);
    EXPECT_EQ(a->GetMode(), c.next);
    EXPECT_EQ(b->GetMode(), c.next);
    EXPECT_EQ(doc->IsModified(), c.changes);
    EXPECT_EQ(!a->GetFrameTitle().empty(), c.changes);
    EXPECT_EQ(other->GetMode(), 7);
  }
}

TEST_F(DocumentRoutingTest, WireCommandWhilePlacingDropsTheFloatingObjectEverywhere) {
  const size_t before = CountA();
  ASSERT_EQ(doc->PlaceObject(a, Page(), 100, 40, kResistorEntry, 0), 4);
  ASSERT_EQ(CountB(), before + 1);
  doc->SetModifiedFlag(false);
  EXPECT_EQ(doc->RouteWireCommand(a, Page(), 100, 40), 7);
  EXPECT_EQ(b->GetMode(), 7);
  EXPECT_EQ(CountA(), before);
  EXPECT_EQ(CountB(), before);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_FALSE(a->GetFrameTitle().empty());
  // While pasting the issuing manager's answer is the page's mode.
  SetPageMode(5);
  doc->SetModifiedFlag(false);
  EXPECT_EQ(doc->RouteWireCommand(b, Page(), 100, 40), 7);
  EXPECT_EQ(a->GetMode(), 7);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(other->GetMode(), 7);
  EXPECT_EQ(other->GetManager()->GetObjectCount(), 0u);
}

// A page whose wire command answers 6 in every mode, where the others
// answer 7.
class WireAnswering6Manager final : public TCSchematicManager {
 public:
  int32_t BeginWireMode() override { return 6; }
  int32_t BeginWireWhileSelected() override { return 6; }
  int32_t BeginWireWhilePlacing() override { return 6; }
  int32_t BeginWireWhilePasting() override { return 6; }
};

TEST_F(DocumentRoutingTest, OnlyTheIssuingViewsAnswerToTheWireCommandCounts) {
  WireAnswering6Manager answering6;
  const ScopedStandInManager standIn(b, answering6);
  struct Case {
    int32_t mode;
    HeadlessView* issuing;
    int32_t next;
  };
  // B is last in the view list: its answer would win if the last counted.
  const Case cases[] = {{0, a, 7}, {0, b, 6}, {1, a, 7}, {1, b, 6}, {2, a, 7}, {3, b, 6},
                        {4, a, 7}, {4, b, 6}, {5, a, 7}, {5, b, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode << (c.issuing == a ? " from A" : " from B"));
    SetPageMode(c.mode);
    EXPECT_EQ(doc->RouteWireCommand(c.issuing, Page(), 50, 50), c.next);
    EXPECT_EQ(a->GetMode(), c.next);
    EXPECT_EQ(b->GetMode(), c.next);
    EXPECT_EQ(other->GetMode(), 7);
  }
}

TEST_F(DocumentRoutingTest, EscWhileDrawingAWireDiscardsItInEveryView) {
  const LentCanvas lentA(a->GetManager());
  const LentCanvas lentB(b->GetManager());
  const size_t before = CountB();
  const std::vector<int32_t> counters = doc->Data().m_designatorCounters;
  ASSERT_EQ(doc->RouteWireCommand(b, Page(), 0, 0), 7);
  ASSERT_EQ(doc->RouteMouseEvent(b, Event::kDown, Page(), kLeft, 96, 96), 6);
  ASSERT_EQ(doc->RouteMouseEvent(b, Event::kMove, Page(), kLeft, 192, 96), 6);
  ASSERT_NE(a->GetManager()->GetWireInProgress(), nullptr);
  ASSERT_NE(b->GetManager()->GetWireInProgress(), nullptr);
  EXPECT_EQ(doc->RouteCancel(a), 0);
  for (HeadlessView* v : {a, b}) {
    EXPECT_EQ(v->GetManager()->GetWireInProgress(), nullptr);
    EXPECT_EQ(v->GetManager()->GetObjectCount(), before);
    EXPECT_EQ(v->GetMode(), 0);
  }
  EXPECT_EQ(other->GetMode(), 7);
}

// The drawings a started program builds, the graph box's among them.
class DocumentStartedRoutingTest : public DocumentRoutingTest {
 protected:
  ScopedBuiltinFixture started{BuiltinDrawings::Started};
};

TEST_F(DocumentStartedRoutingTest, APlacedGraphReadsInactiveInEveryView) {
  const size_t before = CountA();
  ASSERT_EQ(doc->PlaceObject(a, Page(), 100, 40, TCVelmoranthDoc::kGraphBoxEntry, -1), 4);
  ASSERT_EQ(CountA(), before + 1);
  ASSERT_EQ(CountB(), before + 1);
  for (HeadlessView* v : {a, b}) {
    const TCSchematicObject& graph = v->GetManager()->GetObjectAt(before);
    EXPECT_EQ(graph.GetKind(), TCVelmoranthDoc::kGraphBoxEntry);
    EXPECT_EQ(graph.GetLabelText(4), "Inactive");
  }
  // The copy left floating by a drop reads so too.
  EXPECT_EQ(doc->RouteMouseEvent(a, Event::kDown, Page(), kLeft, 150, 60), 4);
  for (HeadlessView* v : {a, b}) {
    EXPECT_EQ(v->GetManager()->GetObjectAt(before + 1).GetLabelText(4), "Inactive");
  }
}

TEST_F(DocumentRoutingTest, EscEndsEveryViewOfThePageInOneMode) {
  struct Case {
    int32_t mode;
    int32_t next;
  };
  const Case cases[] = {{1, 0}, {2, 0}, {3, 0}, {6, 0}, {7, 0}, {0, 0}, {8, 0}, {9, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    a->SetMode(c.mode);
    b->SetMode(c.mode == 9 ? 0 : c.mode);
    EXPECT_EQ(doc->RouteCancel(a), c.next);
    EXPECT_EQ(a->GetMode(), c.next);
    EXPECT_EQ(b->GetMode(), c.next);
    EXPECT_EQ(other->GetMode(), 7);
  }
}

TEST_F(DocumentRoutingTest, ProbeModeStaysOnEveryViewAfterMoves) {
  a->SetMode(9);
  b->SetMode(0);
  EXPECT_EQ(doc->RouteMouseEvent(a, Event::kMove, a->GetPageId(), 0, 40, 40), 9);
  EXPECT_EQ(b->GetMode(), 9);
}

TEST_F(DocumentRoutingTest, ProbedSignalGoesToTheGraphDocumentWhenOneIsOpen) {
  RecordingWaveformDoc waveform;
  TCTestPointData probe;
  probe.value5 = 1;
  // No graph window: nothing happens.
  doc->ShowProbedSignal(probe);
  EXPECT_TRUE(waveform.shown.empty());
  doc->WindowsList().AddOrUpdateEntry(doc->Data().m_graphPath, TCDocumentWindowsList::kGraphLayout,
                                      doc, {}, "", &waveform);
  doc->ShowProbedSignal(probe);
  ASSERT_EQ(waveform.shown.size(), 1u);
  EXPECT_EQ(waveform.shown[0].value5, 1);
  // A routed press in mode 0 that probes nothing hands nothing over and
  // leaves every manager's probe flag clear.
  doc->RouteMouseEvent(a, Event::kDown, a->GetPageId(), kLeft | TCSchematicManager::kShiftKey, 5, 5);
  EXPECT_EQ(waveform.shown.size(), 1u);
  EXPECT_EQ(a->GetManager()->Probe().value5, 0);
  EXPECT_EQ(b->GetManager()->Probe().value5, 0);
}

TEST_F(DocumentRoutingTest, PlacedResistorFloatsInEveryViewWithOneDesignator) {
  Zoom(a, 0.5f, {-20, 0});
  doc->SetModifiedFlag(false);
  const size_t before = a->GetManager()->GetObjectCount();
  EXPECT_EQ(doc->PlaceObject(a, a->GetPageId(), 100, 40, kResistorEntry, 0), 4);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(a->GetMode(), 4);
  EXPECT_EQ(b->GetMode(), 4);
  EXPECT_EQ(other->GetMode(), 7);
  EXPECT_EQ(other->GetManager()->GetObjectCount(), 0u);
  TCSchematicManager& ma = *a->GetManager();
  TCSchematicManager& mb = *b->GetManager();
  ASSERT_EQ(ma.GetObjectCount(), before + 1);
  ASSERT_EQ(mb.GetObjectCount(), before + 1);
  const TCSchematicObject& inA = ma.GetObjectAt(before);
  const TCSchematicObject& inB = mb.GetObjectAt(before);
  // One page position: B draws at twice A's zoom.
  const Point pa = inA.GetScreenPosition();
  EXPECT_EQ(Point(pa.x * 2, pa.y * 2), inB.GetScreenPosition());
  EXPECT_EQ(inA.GetLabelText(3), inB.GetLabelText(3));
  EXPECT_EQ(inA.GetLabelText(3).substr(0, 1), "R");
  // A drop leaves a copy floating in both views and marks the document.
  doc->SetModifiedFlag(false);
  EXPECT_EQ(doc->RouteMouseEvent(a, Event::kDown, a->GetPageId(), kLeft, 120, 60), 4);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(ma.GetObjectCount(), before + 2);
  EXPECT_EQ(mb.GetObjectCount(), before + 2);
  EXPECT_EQ(doc->RouteCancel(a), 0);
  EXPECT_EQ(ma.GetObjectCount(), before + 1);  // only the floating copy went
  EXPECT_EQ(mb.GetObjectCount(), before + 1);
  EXPECT_EQ(b->GetMode(), 0);
}

// A resistor R1 dropped on the first page, its pins probing "<designator>[i]"
// once the quantity table is built; B's copy reads R9, so that a probe
// tells which manager it came from.
class DocumentProbeTest : public DocumentRoutingTest {
 protected:
  void SetUp() override {
    DocumentRoutingTest::SetUp();
    // Every part names the quantities i, -i and p.
    SetDeviceQuantityNamesFunction([](const TCSchematicObjectData&, std::vector<std::string>& names) {
      names = {"i", "-i", "p"};
      return true;
    });
    ASSERT_EQ(doc->PlaceObject(b, Page(), 400, 200, kResistorEntry, 0), 4);
    ASSERT_EQ(doc->RouteMouseEvent(b, Event::kDown, Page(), kLeft, 400, 200), 4);
    ASSERT_EQ(doc->RouteCancel(b), 0);
    resistor = CountB() - 1;
    TCSchematicManager::SetLabelText(b->GetManager()->GetObjectAt(resistor), 3, "R9");
    doc->WindowsList().AddOrUpdateEntry(doc->Data().m_graphPath,
                                        TCDocumentWindowsList::kGraphLayout, doc, {}, "", &waveform);
  }
  void TearDown() override { SetDeviceQuantityNamesFunction(nullptr); }
  // Pin 0 of the resistor in B's pixels (B is unzoomed and unscrolled).
  Point PinInB() const {
    const Rect r = b->GetManager()->GetObjectAt(resistor).GetPinRect(0);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  bool EveryProbeFlagClear() const {
    return a->GetManager()->Probe().value5 == 0 && b->GetManager()->Probe().value5 == 0;
  }

  RecordingWaveformDoc waveform;
  size_t resistor = 0;
};

TEST_F(DocumentProbeTest, ProbingPressesHandTheLastManagersSignalOver) {
  constexpr uint32_t kShift = TCSchematicManager::kShiftKey;
  constexpr uint32_t kProbeBit = TCSchematicManager::kProbeBit;
  struct Case {
    int32_t mode;
    uint32_t flags;
    const char* first;   // the signal shown, "" for none
    const char* second;
  };
  const Case cases[] = {
      {0, kShift, "", "r9[i]"},
      {0, kProbeBit, "r9[i]", ""},
      {0, 0, nullptr, nullptr},  // a plain press selects, probes nothing
      {1, kShift, "", "r9[i]"},
      {9, kProbeBit, "r9[i]", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode << " " << c.flags);
    doc->RouteCancel(b);
    SetPageMode(c.mode);
    waveform.shown.clear();
    // A refit asked by an earlier probe is cleared before a mode-0 press.
    a->GetManager()->Probe().value7 = 1;
    const Point at = PinInB();
    doc->RouteMouseEvent(b, Event::kDown, Page(), kLeft | c.flags, at.x, at.y);
    if (c.first == nullptr) {
      EXPECT_TRUE(waveform.shown.empty());
    } else {
      ASSERT_EQ(waveform.shown.size(), 1u) << "one hand-over per press";
      EXPECT_EQ(waveform.shown[0].firstName, c.first);
      EXPECT_EQ(waveform.shown[0].secondName, c.second);
      // A probed its own copy too; B, later in the view list, won.
      const TCTestPointData& inA = a->GetManager()->Probe();
      EXPECT_EQ(inA.firstName + inA.secondName, "r1[i]");
    }
    if (c.mode == 0) {
      EXPECT_EQ(a->GetManager()->Probe().value7, 0);
    }
    EXPECT_TRUE(EveryProbeFlagClear());
    EXPECT_EQ(a->GetMode(), b->GetMode());
    EXPECT_EQ(other->GetMode(), 7);
  }
  EXPECT_EQ(a->GetMode(), 9) << "probe mode stays after a probing press";
}

TEST_F(DocumentProbeTest, AProbeModePressHandsOverWithoutShiftOrTheProbeBit) {
  // With probing by plain clicks a press with no flags takes the probe; the
  // page in mode 9 hands it over, one in mode 0 (which probes only with
  // Shift or the probe bit) takes none.
  PageDrawSettings settings = GetPageDrawSettings();
  settings.probeMode = 1;
  ScopedPageDrawSettings plainClicksProbe(settings);
  struct Case {
    int32_t mode;
    size_t shown;
  };
  for (const Case c : {Case{9, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.mode);
    doc->RouteCancel(b);
    SetPageMode(c.mode);
    waveform.shown.clear();
    const Point at = PinInB();
    doc->RouteMouseEvent(b, Event::kDown, Page(), kLeft, at.x, at.y);
    ASSERT_EQ(waveform.shown.size(), c.shown);
    if (c.shown != 0) {
      EXPECT_EQ(waveform.shown[0].firstName, "r9[i]") << "the last manager's probe";
      EXPECT_EQ(a->GetMode(), 9);
      EXPECT_EQ(b->GetMode(), 9);
    }
    EXPECT_TRUE(EveryProbeFlagClear());
  }
}

TEST_F(DocumentProbeTest, WithoutAGraphWindowAProbeChangesNothingElse) {
  doc->WindowsList().RemoveAllEntries();
  const Point at = PinInB();
  doc->RouteMouseEvent(b, Event::kDown, Page(), kLeft | TCSchematicManager::kShiftKey, at.x, at.y);
  EXPECT_TRUE(waveform.shown.empty());
  EXPECT_TRUE(EveryProbeFlagClear());
}

// Real probe markers (built-in entry 16) need the drawings a started
// program builds and a screen to make their pin labels on.
class DocumentProbeMarkerTest : public DocumentProbeTest {
 protected:
  static constexpr int kProbeMarkerEntry = 16;
  static Point Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  // A marker floated in B and dropped with its pin on the resistor's pin
  // `pin`; answers the drop's mode.
  int32_t DropMarkerOnResistorPin(size_t pin) {
    EXPECT_EQ(doc->PlaceObject(b, Page(), 100, 100, kProbeMarkerEntry, 0), 4);
    const TCSchematicObject& floating = b->GetManager()->GetObjectAt(CountB() - 1);
    EXPECT_EQ(floating.GetKind(), kProbeMarkerEntry);
    // The drop grabs the marker by its offset and stands it on the grid.
    const Point tip = Centre(floating.GetPinRect(0)) - floating.GetScreenPosition();
    const Point target = Centre(b->GetManager()->GetObjectAt(resistor).GetPinRect(pin));
    const Point stand = floating.SnapScreenPoint(target - tip);
    const Point drop = stand + floating.GetOffset();
    return doc->RouteMouseEvent(b, Event::kDown, Page(), kLeft, drop.x, drop.y);
  }
  // A point of B where a press takes object `index` itself, not one of its
  // labels or pins.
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

  ScopedBuiltinFixture started{BuiltinDrawings::Started};
  ScopedRecordingScreen screen;
};

TEST_F(DocumentProbeMarkerTest, ADroppedMarkerHandsTheLastManagersProbeOver) {
  const size_t before = CountB();
  // A plain press: a dropped marker probes without Shift or Alt.
  EXPECT_EQ(DropMarkerOnResistorPin(0), 4);
  ASSERT_EQ(waveform.shown.size(), 1u) << "one hand-over per drop";
  EXPECT_EQ(waveform.shown[0].firstName, "r9[i]") << "B, last in the view list, wins";
  EXPECT_EQ(waveform.shown[0].secondName, "");
  EXPECT_EQ(a->GetManager()->Probe().firstName, "r1[i]") << "A probed its own copy";
  EXPECT_TRUE(EveryProbeFlagClear());
  // The dropped marker stays and a fresh one floats in both views.
  EXPECT_EQ(CountA(), before + 2);
  EXPECT_EQ(CountB(), before + 2);
  EXPECT_EQ(a->GetMode(), 4);
  EXPECT_EQ(doc->RouteCancel(b), 0);
  EXPECT_EQ(CountA(), before + 1);
  EXPECT_EQ(CountB(), before + 1);
  EXPECT_EQ(waveform.shown.size(), 1u) << "Esc probes nothing";
  EXPECT_EQ(other->GetMode(), 7);
}

TEST_F(DocumentProbeMarkerTest, AMovedMarkerHandsItsOldAndNewNodesOverAfterTheModePass) {
  ASSERT_EQ(DropMarkerOnResistorPin(0), 4);
  ASSERT_EQ(doc->RouteCancel(b), 0);
  const size_t marker = CountB() - 1;
  const TCSchematicObject& m = b->GetManager()->GetObjectAt(marker);
  ASSERT_EQ(m.GetKind(), kProbeMarkerEntry);
  waveform.shown.clear();
  // Pick the marker up by its body and carry it to the resistor's other pin.
  const Point body = BodyOf(marker);
  const TCSchematicObject& r = b->GetManager()->GetObjectAt(resistor);
  const Point step = Centre(r.GetPinRect(1)) - Centre(r.GetPinRect(0));
  ASSERT_EQ(doc->RouteMouseEvent(b, Event::kDown, Page(), kLeft, body.x, body.y), 1);
  // The drag starts on the marker, then carries it.
  ASSERT_EQ(doc->RouteMouseEvent(b, Event::kMove, Page(), kLeft, body.x, body.y), 2);
  ASSERT_EQ(doc->RouteMouseEvent(b, Event::kMove, Page(), kLeft, body.x + step.x, body.y + step.y), 2);
  EXPECT_TRUE(waveform.shown.empty()) << "nothing while it moves";
  std::vector<int32_t> modesWhenShown;
  waveform.onShow = [&] { modesWhenShown = {a->GetMode(), b->GetMode()}; };
  doc->SetModifiedFlag(false);
  EXPECT_EQ(doc->RouteMouseEvent(b, Event::kUp, Page(), 0, body.x + step.x, body.y + step.y), 1);
  ASSERT_EQ(waveform.shown.size(), 1u);
  EXPECT_EQ(waveform.shown[0].firstName, "r9[-i]");
  EXPECT_EQ(waveform.shown[0].secondName, "r9[i]");
  const TCTestPointData& inA = a->GetManager()->Probe();
  EXPECT_EQ(inA.firstName + " " + inA.secondName, "r1[-i] r1[i]") << "A's copy moved alike";
  EXPECT_EQ(modesWhenShown, (std::vector<int32_t>{1, 1})) << "shown after the mode pass";
  EXPECT_TRUE(doc->IsModified()) << "a finished move marks the document";
  EXPECT_EQ(a->GetMode(), 1);
  EXPECT_EQ(b->GetMode(), 1);
  EXPECT_EQ(a->GetManager()->Probe().value5, 0) << "handed over once, then cleared";
  EXPECT_EQ(b->GetManager()->Probe().value5, 0);
}

// A page manager whose redraw fails, as a damaged page might.
class FailingManager final : public TCSchematicManager {
 public:
  void Redraw() override { throw std::runtime_error("page cannot be drawn"); }
};

TEST_F(DocumentRoutingTest, AFaultIsLoggedAndLeavesThePageInOneMode) {
  FailingManager failing;
  failing.SetPageNumber(a->GetManager()->GetPageNumber());
  TCSchematicManager* own = a->GetManager();
  a->SetManager(&failing);
  a->SetMode(0);
  b->SetMode(3);
  EXPECT_EQ(doc->RouteCancel(a), 0);
  a->SetManager(own);
  ASSERT_FALSE(ui.logLines.empty());
  EXPECT_EQ(ui.logLines.back().title, "System error");
  EXPECT_EQ(a->GetMode(), 0);
  EXPECT_EQ(b->GetMode(), 0);
  EXPECT_EQ(other->GetMode(), 7);
}

// A sub-circuit connector whose label 2 is `pinId`.
std::unique_ptr<TCSchematicObject> Connector(const std::string& pinId) {
  auto object = std::make_unique<TCSchematicObject>();
  object->objectKind = 21;
  object->record.objectKind = 21;
  object->record.SetLabelCount(5);
  object->record.LabelAt(2).text = pinId;
  return object;
}

// A page manager that records the printer contexts it was handed.
class PrintingManager final : public TCSchematicManager {
 public:
  bool PrintPage(DrawContext* context) override {
    printed.push_back(context);
    return true;
  }
  std::vector<DrawContext*> printed;
};

TEST_F(DocumentRoutingTest, PrintingReachesTheViewsPageManager) {
  PrintingManager printing;
  TCSchematicManager* own = a->GetManager();
  a->SetManager(&printing);
  auto* printer = reinterpret_cast<DrawContext*>(&printing);  // any context, never used
  EXPECT_TRUE(doc->PrintPage(a, printer));
  a->SetManager(nullptr);
  EXPECT_FALSE(doc->PrintPage(a, printer)) << "a view without a manager prints nothing";
  a->SetManager(own);
  ASSERT_EQ(printing.printed.size(), 1u);
  EXPECT_EQ(printing.printed[0], printer);
}

TEST_F(DocumentRoutingTest, EndedWireSegmentsAndGraphResizesMarkTheDocument) {
  const LentCanvas lentA(a->GetManager());
  const LentCanvas lentB(b->GetManager());
  const size_t before = CountB();
  const std::vector<int32_t> counters = doc->Data().m_designatorCounters;
  ASSERT_EQ(doc->RouteWireCommand(b, Page(), 0, 0), 7);
  ASSERT_EQ(doc->RouteMouseEvent(b, Event::kDown, Page(), kLeft, 96, 96), 6);
  doc->SetModifiedFlag(false);
  EXPECT_EQ(doc->RouteMouseEvent(b, Event::kDown, Page(), kLeft, 192, 96), 6);
  EXPECT_TRUE(doc->IsModified()) << "a segment ended by a click";
  EXPECT_EQ(a->GetMode(), 6);
  doc->SetModifiedFlag(false);
  doc->RouteMouseEvent(b, Event::kDoubleClick, Page(), kLeft, 192, 192);
  EXPECT_TRUE(doc->IsModified()) << "a wire ended by a double click";
  EXPECT_EQ(a->GetMode(), b->GetMode());
  EXPECT_GT(CountB(), before);
  EXPECT_EQ(CountA(), CountB()) << "every view holds the wires";
  // A wire's label 3 is its net name: no designator is drawn for it, and
  // no counter moves.
  const std::vector<std::string>& letters = GetVelmoranthDataBase().deviceLetters;
  ASSERT_GT(letters.size(), size_t(TCVelmoranthDoc::kWireKind));
  const std::string wirePrefix = letters[size_t(TCVelmoranthDoc::kWireKind)];
  ASSERT_FALSE(wirePrefix.empty());
  size_t wires = 0;
  for (size_t i = before; i < CountB(); ++i) {
    const TCSchematicObject& wire = b->GetManager()->GetObjectAt(i);
    if (wire.GetKind() != TCVelmoranthDoc::kWireKind) continue;
    ++wires;
    const std::string label = wire.GetLabelText(3);
    EXPECT_FALSE(label.size() > wirePrefix.size() && label.rfind(wirePrefix, 0) == 0 &&
                 label.find_first_not_of("0123456789", wirePrefix.size()) == std::string::npos)
        << label;
  }
  EXPECT_GT(wires, 0u);
  EXPECT_EQ(doc->Data().m_designatorCounters, counters);
  // The end of a graph resize.
  SetPageMode(8);
  doc->SetModifiedFlag(false);
  doc->RouteMouseEvent(b, Event::kUp, Page(), 0, 200, 200);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(a->GetMode(), b->GetMode());
  EXPECT_EQ(other->GetMode(), 7);
}

TEST_F(DocumentRoutingTest, NumberedConnectorsLeaveTheirIdsAndMarkedOnesTakeTheGaps) {
  const size_t base = CountA();
  for (HeadlessView* v : {a, b}) {
    for (const char* id : {"0", "1", "3", "#", "#"}) v->GetManager()->AppendObject(Connector(id));
  }
  EXPECT_EQ(doc->NextConnectorPinId(), "2");
  EXPECT_EQ(doc->RouteCancel(a), 0);
  for (HeadlessView* v : {a, b}) {
    EXPECT_EQ(v->GetManager()->GetObjectAt(base + 3).GetLabelText(2), "2");
    EXPECT_EQ(v->GetManager()->GetObjectAt(base + 4).GetLabelText(2), "4");
  }
}

TEST_F(DocumentRoutingTest, EscNumbersMarkedConnectorsInEveryCopyOfThePage) {
  const size_t base = a->GetManager()->GetObjectCount();
  ASSERT_EQ(b->GetManager()->GetObjectCount(), base);
  for (HeadlessView* v : {a, b}) {
    for (const char* id : {"0", "#", "1", "3", "#"}) v->GetManager()->AppendObject(Connector(id));
  }
  // Another page's numbered connector takes its ID too.
  other->GetManager()->AppendObject(Connector("2"));
  EXPECT_EQ(doc->NextConnectorPinId(), "4");
  for (const int32_t mode : {0, 8, 9}) {
    a->SetMode(mode);
    EXPECT_EQ(doc->RouteCancel(a), mode == 9 ? 9 : 0);
  }
  for (HeadlessView* v : {a, b}) {
    const TCSchematicManager& m = *v->GetManager();
    EXPECT_EQ(m.GetObjectAt(base + 1).GetLabelText(2), "4");
    EXPECT_EQ(m.GetObjectAt(base + 4).GetLabelText(2), "5");
  }
  EXPECT_EQ(b->GetMode(), 9);
  EXPECT_EQ(other->GetMode(), 7);
}

TEST_F(DocumentRoutingTest, ConnectorIdsStopAtTheCap) {
  TCSchematicManager& page = *a->GetManager();
  const size_t base = page.GetObjectCount();
  for (int id = 0; id < 4096; ++id) page.AppendObject(Connector(std::to_string(id)));
  EXPECT_EQ(doc->NextConnectorPinId(), "4096");
  page.AppendObject(Connector("#"));
  page.AppendObject(Connector("#"));
  doc->UpdateConnectorLabels();
  EXPECT_EQ(page.GetObjectAt(base + 4096).GetLabelText(2), "4096");
  EXPECT_EQ(page.GetObjectAt(base + 4097).GetLabelText(2), "4096");
}

class DocumentZoomTest : public DocumentTest {
 protected:
  void SetUp() override {
    doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    view = FirstView(doc);
    view->GetManager()->SetView(view);
    view->SetClientSize({400, 300});
  }
  // As a page loaded with `zoom` is set up.
  void Load(float zoom) {
    view->GetManager()->SetZoom(zoom);
    view->GetManager()->SetZoomIndex(FindZoomIndex(zoom));
  }
  float ZoomOf() const { return view->GetManager()->GetZoom(); }

  TCVelmoranthDoc* doc = nullptr;
  HeadlessView* view = nullptr;
};

TEST_F(DocumentZoomTest, StepsFollowTheTableUpToTheStepLimit) {
  struct Case {
    float loaded;
    int step;  // +1 in, -1 out
    bool enabled;
    float after;
  };
  const Case cases[] = {
      {1.0f, 1, true, 1.5f},      {1.5f, 1, false, 1.5f},   {0.125f, -1, false, 0.125f},
      {2.0f, 1, false, 2.0f},     {2.0f, -1, true, 1.5f},   {3.0f, 1, true, 1.0f},
      {3.0f, -1, true, 0.625f},   {0.5f, 1, true, 0.625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.loaded << " " << c.step);
    Load(c.loaded);
    EXPECT_EQ(c.step > 0 ? doc->CanZoomIn(view) : doc->CanZoomOut(view), c.enabled);
    if (c.step > 0) {
      doc->ZoomIn(view);
    } else {
      doc->ZoomOut(view);
    }
    EXPECT_FLOAT_EQ(ZoomOf(), c.after);
  }
  EXPECT_FALSE(doc->CanZoomIn(nullptr));
  EXPECT_FALSE(doc->CanZoomOut(nullptr));
}

TEST_F(DocumentZoomTest, ZoomKeepsTheClickedPointInTheMiddle) {
  Load(0.5f);
  view->ScrollToPosition({0, 0});
  doc->SetZoomCentre(view, 100, 50);
  EXPECT_EQ(view->GetManager()->GetZoomCentre(), Point(200, 100));
  doc->ZoomIn(view);
  EXPECT_FLOAT_EQ(ZoomOf(), 0.625f);
  // Centre pixel (125, 62) in the middle of a 400 x 300 client.
  EXPECT_EQ(view->GetManager()->GetScrollPosition(), Point(-75, -88));
}

TEST_F(DocumentZoomTest, ZoomCentreBringsTheMousePointToTheMiddle) {
  Load(1.0f);
  view->ScrollToPosition({50, 40});
  doc->ZoomToCentre(view, 300, 100);
  EXPECT_EQ(view->GetManager()->GetScrollPosition(), Point(150, -10));
  EXPECT_FLOAT_EQ(ZoomOf(), 1.0f);
}

}  // namespace
}  // namespace vel::testing
