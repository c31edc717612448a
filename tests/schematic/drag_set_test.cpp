// A drag moves only the objects it has listed: those selected or with a
// label, pin or pin label selected. The list is kept between moves and
// made again once the object list or any selection changed. Checked
// against asking every object, as the page did before it kept the list:
// the list itself after random edits of every kind, and whole drags
// (rubber bands, the page edge, edits in the middle) whose drawing and
// objects must equal those of the old move, call for call and byte for
// byte.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/byte_stream.h"
#include "schematic/drag_set.h"
#include "schematic/page_drawing.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/point_helpers.h"
#include "schematic/records/selection_flag.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/key_flags.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::Point;
using vel::Rect;
using vel::testing::RecordingPageView;

using vel::testing::kLeft;

// ---- the flag that counts its changes ------------------------------------------------

TEST(SelectionFlagTest, EveryChangeIsCountedAndNothingElse) {
  struct Step {
    const char* what;
    void (*run)(TCGraphicBitMapVectorObject& object);
    bool counted;
  };
  const Step steps[] = {
      {"selected", [](TCGraphicBitMapVectorObject& o) { o.Select(); }, true},
      {"selected again", [](TCGraphicBitMapVectorObject& o) { o.Select(); }, false},
      {"read", [](TCGraphicBitMapVectorObject& o) { EXPECT_EQ(o.selected, 1); }, false},
      {"highlighted (which deselects)",
       [](TCGraphicBitMapVectorObject& o) { o.SetHighlight(true); }, true},
      {"deselected when not selected", [](TCGraphicBitMapVectorObject& o) { o.Deselect(); }, false},
      {"written straight", [](TCGraphicBitMapVectorObject& o) { o.selected = 1; }, true},
      {"written the same", [](TCGraphicBitMapVectorObject& o) { o.selected = 1; }, false},
      {"a selected copy made",
       [](TCGraphicBitMapVectorObject& o) { TCGraphicBitMapVectorObject copy(o); }, true},
      {"deselected", [](TCGraphicBitMapVectorObject& o) { o.Deselect(); }, true},
      {"a clear copy made",
       [](TCGraphicBitMapVectorObject& o) { TCGraphicBitMapVectorObject copy(o); }, false},
      {"a fresh object", [](TCGraphicBitMapVectorObject&) { TCGraphicBitMapVectorObject fresh; },
       false},
  };
  TCGraphicBitMapVectorObject object;
  for (const Step& step : steps) {
    const uint64_t before = vel::SelectionEpoch();
    step.run(object);
    EXPECT_EQ(vel::SelectionEpoch() != before, step.counted) << step.what;
  }
}

TEST(SelectionFlagTest, ALoadedObjectCountsAsChanged) {
  RegisterSchematicCoreClasses();
  TCGraphicObject stored;
  stored.selected = 1;
  vel::MemoryStream out;
  {
    vel::Archive ar(out, vel::Archive::Mode::Store);
    stored.Serialize(ar);
  }
  TCGraphicObject loaded;
  vel::MemoryStream in(out.Bytes());
  vel::Archive ar(in, vel::Archive::Mode::Load);
  const uint64_t before = vel::SelectionEpoch();
  loaded.Serialize(ar);
  EXPECT_EQ(loaded.selected, 1);
  EXPECT_NE(vel::SelectionEpoch(), before);
}

// ---- generated pages --------------------------------------------------------------------

class DragListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    settings.draw.moveInGridSteps = 0;
    settings.draw.rubberband = 1;
    settings.draw.hideLabelsOnMove = 0;
    vel::SetGraphicSettings(settings);
    view_.clip = Rect(0, 0, 700, 500);
    view_.Show(page_);
  }

  TCSchematicObject& Object(size_t index) { return page_.GetObjectAt(index); }
  size_t Count() const { return page_.GetObjectCount(); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  // Resistors and capacitors on a coarse grid, each with a wire from its
  // first pin (a rubber band once the part is selected), and loose wires.
  // The same seed builds the same page.
  void BuildPage(unsigned seed, int parts) {
    random_.seed(seed);
    BuildPageOn(page_, parts);
  }
  void BuildPageOn(TCSchematicManager& page, int parts) {
    for (int i = 0; i < parts; ++i) {
      const int32_t index = page.AddObjectCopy(vel::testing::PlacedRecord(
          Pick(2) == 0 ? vel::testing::kResistorEntry : vel::testing::kCapacitorEntry, "R1"));
      ASSERT_GE(index, 0);
      TCSchematicObject& part = page.GetObjectAt(size_t(index));
      if (Pick(4) == 0) part.Rotate();
      part.DrawWithParts(nullptr, 120 + (i % 6) * 170, 100 + (i / 6) * 150, false);
      const Point pin = vel::RectCentre(part.GetPinRect(0));
      if (Pick(3) != 0) page.AddWire(nullptr, pin.x - 48, pin.y, pin.x, pin.y);
      if (Pick(4) == 0) page.AddWire(nullptr, pin.x + 20, pin.y + 60, pin.x + 90, pin.y + 60);
    }
  }

  // One random change of what is selected or of the list, made the way
  // the editor makes it or straight on an object.
  void Edit() {
    TCSchematicObject& object = Object(size_t(Pick(int(Count()))));
    switch (Pick(9)) {
      case 0: object.Select(); break;
      case 1: object.Deselect(); break;
      case 2:
        if (object.GetLabelObjectCount() > 3) object.labelObjects[3].selected = 1;
        break;
      case 3:
        if (object.GetPinCount() > 0) object.pinObjects[0].Select();
        break;
      case 4:
        if (object.GetPinCount() > 0 && !object.pinObjects[0].pinLabels.empty()) {
          object.pinObjects[0].pinLabels[0].Select();
        }
        break;
      case 5: page_.DeselectAll(false); break;
      case 6: {  // a copy of the object added, selected as the original is
        auto copy = std::make_unique<TCSchematicObject>(object);
        page_.Settings().objects.push_back(std::move(copy));
        break;
      }
      case 7: page_.SelectAll(); break;
      default:  // the selection deleted by the editor
        page_.DeleteSelection(false);
        if (Count() == 0) BuildPage(99, 3);
        break;
    }
  }

  // Asking every object in list order.
  std::vector<TCSchematicObject*> PlainList() {
    std::vector<TCSchematicObject*> listed;
    for (size_t i = 0; i < Count(); ++i) {
      if (Object(i).IsSelected() || vel::AnyPartSelected(Object(i))) listed.push_back(&Object(i));
    }
    return listed;
  }

  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings graphics_;
  vel::testing::ScopedRecordingScreen screen_;
  vel::testing::ScopedBuiltinFixture builtins_;
  vel::testing::ScopedPageDrawSettings drawSettings_;
  RecordingPageView view_;
  TCSchematicManager page_;
  std::mt19937 random_;
};

TEST_F(DragListTest, ListsWhatAskingEveryObjectFindsThroughRandomEdits) {
  vel::DragSet list;
  for (unsigned seed : {21u, 22u, 23u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    page_.DeleteAllObjects();
    BuildPage(seed, 14);
    size_t nonEmpty = 0;
    for (int edit = 0; edit < 60; ++edit) {
      Edit();
      const std::vector<TCSchematicObject*> plain = PlainList();
      ASSERT_EQ(list.Of(page_.Settings().objects), plain) << "after edit " << edit;
      nonEmpty += plain.empty() ? 0 : 1;
    }
    EXPECT_GT(nonEmpty, 10u) << "the edits leave something selected often";
  }
  const size_t builds = list.BuildCount();
  list.Of(page_.Settings().objects);
  list.Of(page_.Settings().objects);
  EXPECT_EQ(list.BuildCount(), builds) << "asked again with nothing changed, the list is kept";
}

// ---- whole drags against the old move ---------------------------------------------------

// The page as the old move left it: a copy of the page moved by asking
// every object in list order, with the rubber bands of every selected
// object and the last good point kept here.
class OldMove {
 public:
  explicit OldMove(TCSchematicManager& page, RecordingPageView& view) : page_(page), view_(view) {}

  void Begin(Point at) {
    page_.OnMouseMoveSelected(kLeft, at.x, at.y);
    lastGood_ = PagePoint(at);
  }
  void Move(Point at) {
    page_.ClearHoverMark();
    const Point point = PagePoint(at);
    DrawEveryObjectDragged(point);
    DragEveryBand();
    if (SelectionOffPage()) {
      DrawEveryObjectDragged(lastGood_);
      DragEveryBand();
      return;
    }
    lastGood_ = point;
  }

 private:
  Point PagePoint(Point at) const { return at - page_.Settings().viewportOrigin; }

  void DrawEveryObjectDragged(Point point) {
    vel::BorrowedSurface surface(&view_);
    Rect visible = view_.GetClipBox();
    visible.OffsetRect(page_.Settings().scrollPosition);
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      TCSchematicObject& object = page_.GetObjectAt(i);
      const Point offset = object.GetOffset();
      object.DragWithPartsWithin(surface.Get(), vel::SaturateToInt32(int64_t(point.x) - offset.x),
                                 vel::SaturateToInt32(int64_t(point.y) - offset.y), false, false,
                                 &visible);
    }
  }
  void DragEveryBand() {
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      TCSchematicObject& object = page_.GetObjectAt(i);
      if (!object.IsSelected() || object.GetKind() == vel::kProbeObjectKind) continue;
      for (size_t j = 0; j < object.pinObjects.size(); ++j) {
        const Point centre = vel::RectCentre(object.GetPinRect(j));
        for (TCRubberBandPinData& band : object.pinObjects[j].rubberBands) {
          if (band.wire == nullptr) continue;
          TCSchematicObject& wire = *band.wire;
          const Point fixed = band.end == 0 ? wire.lineEnd : wire.lineStart;
          const Point from = band.end == 0 ? centre : fixed;
          const Point to = band.end == 0 ? fixed : centre;
          wire.CreateLine(from.x, from.y, to.x, to.y, wire.lineCount, wire.normalColor,
                          wire.selectedColor, wire.highlightColor, wire.grabDistance);
          vel::PlaceWireEndPins(wire);
          band.end = wire.lineStart == centre ? 0 : 1;
        }
      }
    }
  }
  bool SelectionOffPage() const {
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      const TCSchematicObject& object = page_.GetObjectAt(i);
      const Point at = object.GetScreenPosition();
      if (object.IsSelected() && (at.x <= 0 || at.y <= 0)) return true;
    }
    return false;
  }

  TCSchematicManager& page_;
  RecordingPageView& view_;
  Point lastGood_;
};

// Where every object and every part of it lies, and its look.
std::vector<std::string> Placement(TCSchematicManager& page) {
  std::vector<std::string> lines;
  auto part = [](std::ostringstream& out, const TCGraphicBitMapVectorObject& o) {
    const Rect r = o.screenRect;
    out << " (" << o.screenPosition.x << "," << o.screenPosition.y << " [" << r.left << ","
        << r.top << "," << r.right << "," << r.bottom << "] " << int(o.selected) << " "
        << o.currentColor.ref << ")";
  };
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& object = page.GetObjectAt(i);
    std::ostringstream out;
    out << i << ":";
    part(out, object);
    out << " line " << object.lineStart.x << "," << object.lineStart.y << "-" << object.lineEnd.x
        << "," << object.lineEnd.y;
    for (const auto& label : object.labelObjects) part(out, label);
    for (const auto& pin : object.pinObjects) {
      part(out, pin);
      for (const auto& pinLabel : pin.pinLabels) part(out, pinLabel);
    }
    lines.push_back(out.str());
  }
  return lines;
}

class DragAgainstOldMoveTest : public DragListTest {
 protected:
  void SetUp() override {
    DragListTest::SetUp();
    oldView_.clip = view_.clip;
    oldView_.Show(oldPage_);
  }

  // The same edit made on both copies of the page.
  template <typename Edit>
  void OnBoth(Edit edit) {
    edit(page_);
    edit(oldPage_);
  }

  void ExpectSame(const std::string& when) {
    drawn_ += view_.surface.Lines().size();
    ExpectSameLines(view_.surface.Lines(), oldView_.surface.Lines(), when + ": the drawing");
    ExpectSameLines(Placement(page_), Placement(oldPage_), when + ": the objects");
    view_.surface.ClearCalls();
    oldView_.surface.ClearCalls();
  }
  // The first line that differs, rather than both lists whole.
  static void ExpectSameLines(const std::vector<std::string>& kept,
                              const std::vector<std::string>& old, const std::string& what) {
    for (size_t i = 0; i < kept.size() && i < old.size(); ++i) {
      ASSERT_EQ(kept[i], old[i]) << what << ", line " << i;
    }
    ASSERT_EQ(kept.size(), old.size()) << what;
  }

  RecordingPageView oldView_;
  TCSchematicManager oldPage_;
  size_t drawn_ = 0;  // drawing calls compared so far
};

// The mouse path of each drag: small steps, a jump, steps past the left
// and the top edge of the page (the selection is then drawn back at the
// last good point) and back.
const Point kPath[] = {{8, 4}, {30, 12}, {-400, 20}, {64, 64}, {200, -900}, {-30, 150},
                       {250, 90}, {5, 5}};

TEST_F(DragAgainstOldMoveTest, EveryMoveDrawsAndPlacesAsAskingEveryObjectDid) {
  for (unsigned seed : {31u, 32u, 33u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    // Both copies built alike from the seed, with the same selection: some
    // parts whole, a label of one and a pin label of another.
    size_t grabbed = 0;
    for (TCSchematicManager* page : {&page_, &oldPage_}) {
      page->DeleteAllObjects();
      random_.seed(seed);
      BuildPageOn(*page, 18);
      bool first = true;
      for (size_t i = 0; i < page->GetObjectCount(); ++i) {
        TCSchematicObject& object = page->GetObjectAt(i);
        if (object.IsWire()) continue;
        if (Pick(3) == 0 || first) {
          object.Select();
          if (first) grabbed = i;
          first = false;
        } else if (Pick(4) == 0 && object.GetLabelObjectCount() > 3) {
          page->SetLabelSelected(int32_t(i), 3, true, false);
        } else if (Pick(4) == 0 && object.GetPinCount() > 1 &&
                   !object.pinObjects[1].pinLabels.empty()) {
          page->SetPinLabelSelected(int32_t(i), 1, 0, true, false);
        }
      }
    }
    ASSERT_EQ(vel::testing::Store(page_), vel::testing::Store(oldPage_)) << "built alike";
    view_.surface.ClearCalls();
    oldView_.surface.ClearCalls();

    const Point start = vel::RectCentre(Object(grabbed).screenRect);
    OldMove old(oldPage_, oldView_);
    page_.OnMouseMoveSelected(kLeft, start.x, start.y);
    old.Begin(start);
    ExpectSame("drag begun");
    int step = 0;
    for (const Point by : kPath) {
      const Point at = start + by;
      ASSERT_EQ(page_.OnMouseMoveMoving(kLeft, at.x, at.y), 2);
      old.Move(at);
      ExpectSame("move " + std::to_string(step));
      // Changes while the button is held: each must reach the next move.
      switch (step++) {
        case 1:  // a part of the selection let go, straight on the object
          OnBoth([&](TCSchematicManager& p) { p.GetObjectAt(grabbed).Deselect(); });
          break;
        case 2:  // a label of a part the drag never held, written straight
          OnBoth([&](TCSchematicManager& p) {
            for (size_t i = 0; i < p.GetObjectCount(); ++i) {
              TCSchematicObject& o = p.GetObjectAt(i);
              if (i != grabbed && !o.IsWire() && !o.IsSelected() && !vel::AnyPartSelected(o) &&
                  o.GetLabelObjectCount() > 3) {
                o.labelObjects[3].selected = 1;
                break;
              }
            }
          });
          break;
        case 3:  // a selected wire added at the end of the list
          OnBoth([&](TCSchematicManager& p) {
            p.AddWire(nullptr, 300, 300, 400, 300)->Select();
          });
          break;
        case 4:  // a loose wire (bound to no pin) removed
          OnBoth([&](TCSchematicManager& p) {
            for (size_t i = p.GetObjectCount(); i-- > 0;) {
              TCSchematicObject& o = p.GetObjectAt(i);
              if (o.IsWire() && !o.IsSelected() && o.lineStart.y == o.lineEnd.y &&
                  o.lineEnd.x - o.lineStart.x == 70) {
                p.RemoveWiresOfPass({&o});
                break;
              }
            }
          });
          break;
        case 5:  // everything let go
          OnBoth([](TCSchematicManager& p) { p.DeselectAll(false); });
          break;
        default:
          break;
      }
    }
    const Point end = start + Point(40, 40);
    page_.EndMove(0, end.x, end.y);
    oldPage_.EndMove(0, end.x, end.y);
    EXPECT_EQ(vel::testing::Store(page_), vel::testing::Store(oldPage_))
        << "the pages store the same bytes";
    EXPECT_GT(drawn_, 100u) << "the moves drew in the view";
    view_.surface.ClearCalls();
    oldView_.surface.ClearCalls();
  }
}

TEST_F(DragAgainstOldMoveTest, ADragListsItsObjectsOnceAndMovesKeepTheList) {
  BuildPage(41, 12);
  for (size_t i = 0; i < Count(); i += 3) {
    if (!Object(i).IsWire()) Object(i).Select();
  }
  size_t grabbed = 0;
  while (!Object(grabbed).IsSelected()) ++grabbed;
  const Point start = vel::RectCentre(Object(grabbed).screenRect);
  page_.OnMouseMoveSelected(kLeft, start.x, start.y);
  const size_t builds = page_.GetDragSetBuildCount();
  for (int k = 1; k <= 5; ++k) page_.OnMouseMoveMoving(kLeft, start.x + 10 * k, start.y + 4 * k);
  EXPECT_EQ(page_.GetDragSetBuildCount(), builds) << "the moves of one drag share one list";
  Object(grabbed).Deselect();
  page_.OnMouseMoveMoving(kLeft, start.x, start.y);
  EXPECT_EQ(page_.GetDragSetBuildCount(), builds + 1) << "a selection change makes it again";
}

}  // namespace
