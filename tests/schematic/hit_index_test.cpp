// The page answers hit tests and the hover from an index of where objects
// can be hit. On generated pages, after random edits of every kind (moves,
// turns, deletions, additions, labels moved, zoom changes, rectangles set
// by hand), every answer equals that of asking every object in list order.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "schematic/records/graphic_settings.h"
#include "schematic/records/tracked_rect.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/random_page.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::Point;
using vel::Rect;

constexpr int32_t kPageSpan = 900;

class HitIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    vel::SetGraphicSettings(settings);
    view_.clip = Rect(0, 0, 800, 600);
    view_.Show(page_);
  }

  TCSchematicObject& Object(size_t index) { return page_.GetObjectAt(index); }
  vel::testing::RandomPage Random() { return vel::testing::RandomPage(page_, random_, kPageSpan); }
  Point RandomPoint() { return Random().RandomPoint(); }
  void AddPart(Point at) { Random().AddPart(at); }
  void AddWire(Point at) { Random().AddWire(at); }
  void BuildPage(unsigned seed) { Random().Build(seed, 40); }

  // One random edit, the way the editor makes it or straight on an object.
  void Edit() {
    if (page_.GetObjectCount() == 0) {
      AddPart(RandomPoint());
      return;
    }
    std::uniform_int_distribution<size_t> which(0, page_.GetObjectCount() - 1);
    std::uniform_int_distribution<int> kind(0, 8);
    TCSchematicObject& object = Object(which(random_));
    const Point at = RandomPoint();
    const int edit = kind(random_);
    if (Random().CommonEdit(edit, object, at)) return;
    switch (edit) {
      case 5:  // a label moved away from its part
        if (!object.IsWire() && object.GetLabelObjectCount() > 3) {
          object.labelObjects[3].DrawAt(nullptr, at.x, at.y);
        }
        break;
      case 6: {  // the zoom changed
        std::uniform_int_distribution<int> zoom(0, 2);
        page_.ApplyZoom(zoom(random_) == 0 ? 0.5f : zoom(random_) == 1 ? 2.0f : 1.0f, 0);
        break;
      }
      case 7:  // a rectangle set by hand
        if (object.GetPinCount() > 0) {
          object.pinObjects[0].screenRect = Rect(at.x, at.y, at.x + 9, at.y + 9);
        }
        break;
      default:  // mirrored, straight on the object
        object.Mirror();
        object.DrawWithParts(nullptr, object.GetScreenPosition().x,
                             object.GetScreenPosition().y, false);
        break;
    }
  }

  // Asking every object in list order, as the page did before its index.
  int32_t PlainHitTest(Point at) {
    int32_t found = -1;
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      TCHitTestResult hit;
      if (Object(i).HitTest(&hit, at.x, at.y, false)) found = int32_t(i);
    }
    return found;
  }
  const TCSchematicObject* PlainHover(Point at) {
    for (const bool wires : {false, true}) {
      for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
        TCHitTestResult hit;
        if (Object(i).IsWire() == wires && Object(i).HitTest(&hit, at.x, at.y, false)) {
          return &Object(i);
        }
      }
    }
    return nullptr;
  }

  // Every point of a coarse grid over the page, plus points on the parts.
  void ExpectPlainAnswers() {
    std::vector<Point> probes;
    for (int32_t x = -120; x < kPageSpan + 300; x += 17) {
      for (int32_t y = -120; y < kPageSpan + 300; y += 19) probes.emplace_back(x, y);
    }
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      probes.push_back(Object(i).screenRect.CenterPoint());
    }
    int hits = 0;
    for (const Point at : probes) {
      const int32_t plain = PlainHitTest(at);
      hits += plain >= 0 ? 1 : 0;
      // The manager's point is a view point: the origin is added back.
      const Point view = at + page_.Settings().viewportOrigin;
      ASSERT_EQ(page_.HitTest(view.x, view.y, false, false, false).objectIndex, plain)
          << at.x << "," << at.y;
      ASSERT_EQ(page_.FindObjectAt(at.x, at.y, false), plain) << at.x << "," << at.y;
      page_.UpdateHover(view.x, view.y);
      ASSERT_EQ(page_.GetHoveredObject(), PlainHover(at)) << at.x << "," << at.y;
    }
    EXPECT_GT(hits, 20) << "the page is one where objects are hit";
    view_.surface.ClearCalls();
  }

  // Every filed painted area is the one working it out again gives: an
  // object the edit changed but left unnamed would keep a stale area.
  void ExpectPaintAreasAsFiled() {
    ASSERT_TRUE(page_.PaintAreasCurrent());
    // Working an area out brings an object's parts to their places: the
    // check's own doing, not a change the indexes should see.
    const vel::AccountedGeometryChange asking;
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      bool alwaysAsked = false;
      const Rect fresh = page_.PaintedPageAreaOf(Object(i), alwaysAsked);
      const Rect filed = page_.FiledPaintAreaOf(i);
      ASSERT_TRUE(filed == fresh) << "object " << i << " filed " << filed.left << ","
                                  << filed.top << "," << filed.right << "," << filed.bottom
                                  << " paints " << fresh.left << "," << fresh.top << ","
                                  << fresh.right << "," << fresh.bottom;
    }
  }

  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings graphics_;
  vel::testing::ScopedRecordingScreen screen_;
  vel::testing::ScopedBuiltinFixture builtins_;
  vel::testing::ScopedPageDrawSettings drawSettings_;
  vel::testing::RecordingPageView view_;
  TCSchematicManager page_;
  std::mt19937 random_;
};

TEST_F(HitIndexTest, AnswersEqualAskingEveryObjectThroughRandomEdits) {
  for (unsigned seed : {11u, 12u, 13u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    page_.DeleteAllObjects();
    BuildPage(seed);
    ExpectPlainAnswers();
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE(testing::Message() << "round " << round);
      for (int edit = 0; edit < 4; ++edit) Edit();
      ExpectPlainAnswers();
    }
  }
}

TEST_F(HitIndexTest, TheIndexIsMadeAgainOnlyAfterAChange) {
  random_.seed(5);
  BuildPage(5);
  const Point at = Object(0).screenRect.CenterPoint() + page_.Settings().viewportOrigin;
  page_.UpdateHover(at.x, at.y);
  const size_t builds = page_.GetHitIndexBuildCount();
  for (int i = 0; i < 5; ++i) page_.UpdateHover(at.x + i, at.y);
  EXPECT_EQ(page_.GetHitIndexBuildCount(), builds) << "hovering changes no rectangle";
  Object(0).DrawWithParts(nullptr, 500, 500, false);
  page_.UpdateHover(at.x, at.y);
  EXPECT_EQ(page_.GetHitIndexBuildCount(), builds + 1);
}

// A property edit rebuilds one object: it is filed again alone, so neither
// the hit index nor the painted areas are made again, here or on another
// page (another view of it), and the answers stay those of asking every
// object.
TEST_F(HitIndexTest, ARefreshedObjectIsFiledAgainAloneWithoutRebuildingAnyIndex) {
  random_.seed(7);
  BuildPage(7);
  TCSchematicManager otherPage;
  vel::testing::RecordingPageView otherView;
  otherView.clip = Rect(0, 0, 800, 600);
  otherView.Show(otherPage);
  vel::testing::RandomPage(otherPage, random_, kPageSpan).Build(8, 20);
  size_t part = page_.GetObjectCount();
  for (size_t i = 0; i < page_.GetObjectCount() && part == page_.GetObjectCount(); ++i) {
    if (!Object(i).IsWire() && Object(i).record.LabelCount() > 2) part = i;
  }
  ASSERT_LT(part, page_.GetObjectCount()) << "the page has a part with a value";
  ExpectPlainAnswers();
  page_.Redraw();
  otherPage.Redraw();
  otherPage.HitTest(5, 5, false, false, false);
  const size_t hitBuilds = page_.GetHitIndexBuildCount();
  const size_t paintBuilds = page_.GetPaintIndexBuildCount();
  const size_t otherHitBuilds = otherPage.GetHitIndexBuildCount();
  const size_t otherPaintBuilds = otherPage.GetPaintIndexBuildCount();
  ASSERT_GT(paintBuilds, 0u) << "the repaint files where objects paint";

  // A value much longer than before: the value label grows.
  TCSchematicObjectData record = Object(part).record;
  record.LabelAt(2).text = "a value far longer than any the part had before";
  ASSERT_TRUE(page_.RefreshObjectAt(int32_t(part), record));
  page_.Redraw();
  otherPage.Redraw();
  otherPage.HitTest(5, 5, false, false, false);
  ExpectPlainAnswers();
  EXPECT_EQ(page_.GetHitIndexBuildCount(), hitBuilds);
  EXPECT_EQ(page_.GetPaintIndexBuildCount(), paintBuilds);
  EXPECT_EQ(otherPage.GetHitIndexBuildCount(), otherHitBuilds);
  EXPECT_EQ(otherPage.GetPaintIndexBuildCount(), otherPaintBuilds);

  // Any other change still makes the indexes again.
  Object(part).DrawWithParts(nullptr, 500, 500, false);
  ExpectPlainAnswers();
  EXPECT_EQ(page_.GetHitIndexBuildCount(), hitBuilds + 1);
}

// Drawing wires changes a few objects of a page: a wire begun, its end
// dragged, ended in the open (the next one begun there), ended on the
// middle of another wire (which is cut, dots shown) and continuing a wire
// (the two joined). Each step files what it added or changed, so neither
// index is made again, and every answer stays that of asking every object.
TEST_F(HitIndexTest, DrawnWiresAreFiledAgainWithoutRebuildingAnyIndex) {
  random_.seed(9);
  BuildPage(9);
  page_.Redraw();
  ExpectPlainAnswers();
  const size_t hitBuilds = page_.GetHitIndexBuildCount();
  const size_t paintBuilds = page_.GetPaintIndexBuildCount();
  const Point origin = page_.Settings().viewportOrigin;
  auto begin = [&](Point at) { page_.BeginWireSegment(0, at.x + origin.x, at.y + origin.y); };
  auto end = [&](Point at) {
    page_.TrackWire(0, at.x + origin.x - 7, at.y + origin.y - 5);
    page_.TrackWire(0, at.x + origin.x, at.y + origin.y);
    return page_.EndWireSegment(0, at.x + origin.x, at.y + origin.y);
  };
  struct Step {
    Point to;
    int32_t mode;  // 6: ended in the open, the next begun; 7: ended on a wire
  };
  // Below the generated parts, where only these wires lie.
  begin({100, 1000});
  const Step steps[] = {
      {{300, 1000}, 6}, {{300, 1100}, 6}, {{200, 1100}, 6},
      {{200, 1000}, 7},  // on the middle of the first wire: it is cut
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "to " << step.to.x << "," << step.to.y);
    EXPECT_EQ(end(step.to), step.mode);
    ExpectPlainAnswers();
    ExpectPaintAreasAsFiled();
  }
  begin({100, 1000});
  ExpectPaintAreasAsFiled();
  EXPECT_EQ(end({40, 1000}), 6) << "continues the first wire's left piece: joined";
  ExpectPlainAnswers();
  ExpectPaintAreasAsFiled();
  page_.Redraw();
  EXPECT_EQ(page_.GetHitIndexBuildCount(), hitBuilds);
  EXPECT_EQ(page_.GetPaintIndexBuildCount(), paintBuilds);
  size_t dotted = 0, wires = 0;
  for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
    const TCSchematicObject& object = Object(i);
    if (!object.IsWire() || object.lineStart.y < 1000 || object.lineStart == object.lineEnd) continue;
    ++wires;
    dotted += object.record.LabelAt(0).visible != 0 || object.record.LabelAt(1).visible != 0;
  }
  EXPECT_EQ(wires, 5u) << "the cut wire's two pieces, one of them joined, and three more";
  EXPECT_GT(dotted, 0u);
}

// The rectangle counts every way it can change, and nothing else.
TEST(TrackedRectTest, EveryChangeIsCountedAndNoRead) {
  vel::TrackedRect rect(Rect(1, 2, 3, 4));
  struct Change {
    const char* why;
    void (*apply)(vel::TrackedRect&);
  };
  const Change changes[] = {
      {"assigned", [](vel::TrackedRect& r) { r = Rect(5, 6, 7, 8); }},
      {"offset", [](vel::TrackedRect& r) { r.OffsetRect(1, 1); }},
      {"inflated", [](vel::TrackedRect& r) { r.InflateRect(2, 2); }},
      {"set", [](vel::TrackedRect& r) { r.SetRect(0, 0, 9, 9); }},
      {"joined", [](vel::TrackedRect& r) { r.UnionRect(Rect(0, 0, 1, 1), Rect(4, 4, 40, 40)); }},
      {"copied over", [](vel::TrackedRect& r) { r = vel::TrackedRect(Rect(2, 2, 3, 3)); }},
  };
  for (const Change& change : changes) {
    const uint64_t before = vel::DrawnGeometryEpoch();
    change.apply(rect);
    EXPECT_GT(vel::DrawnGeometryEpoch(), before) << change.why;
  }
  const uint64_t before = vel::DrawnGeometryEpoch();
  const Rect same = rect;
  rect = same;  // the same rectangle again
  EXPECT_TRUE(rect.PtInRect(Point(2, 2)));
  EXPECT_EQ(rect.Width(), 1);
  EXPECT_EQ(vel::DrawnGeometryEpoch(), before);
  const vel::TrackedRect copy = rect;
  EXPECT_GT(vel::DrawnGeometryEpoch(), before) << "a copy is a rectangle that was not there";
  EXPECT_EQ(copy, rect);
}

}  // namespace
