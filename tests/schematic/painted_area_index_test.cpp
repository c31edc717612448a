// A repaint asks only the objects filed near the view. On generated pages,
// after random edits of every kind (moves, turns, deletions, additions,
// labels dragged and their offsets stored, shown flags changed, zoom
// changes, mirroring), the repaint through the filed areas leaves exactly
// the pixels of drawing every object, at several scroll positions; and
// with nothing changed, a repaint files nothing again.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "foundation/font_settings.h"
#include "platform/bitmap.h"
#include "platform/qt/qt_draw_context.h"
#include "schematic/painted_area_index.h"
#include "schematic/rect_buckets.h"
#include "schematic/records/tracked_rect.h"
#include "schematic/records/graphic_settings.h"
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

constexpr int32_t kSpan = 900;
constexpr int kEditKinds = 11;
const Rect kView(0, 0, 400, 300);

class PaintedAreaIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    previousScreen_ = vel::InstallScreenContext(measure_.get());
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    vel::SetGraphicSettings(settings);
    view_.clip = kView;
    view_.Show(page_);
  }
  void TearDown() override { vel::InstallScreenContext(previousScreen_); }

  TCSchematicObject& Object(size_t index) { return page_.GetObjectAt(index); }
  vel::testing::RandomPage Random() { return vel::testing::RandomPage(page_, random_, kSpan); }
  Point RandomPoint() { return Random().RandomPoint(); }
  void AddPart(Point at) { Random().AddPart(at); }
  void AddWire(Point at) { Random().AddWire(at); }
  void BuildPage(unsigned seed) { Random().Build(seed, 50); }

  // One random edit, the way the editor makes it or through the object's
  // own operations.
  void Edit() {
    std::uniform_int_distribution<int> kind(0, kEditKinds - 1);
    EditOfKind(kind(random_));
  }
  void EditOfKind(int kind) {
    if (page_.GetObjectCount() == 0) {
      AddPart(RandomPoint());
      return;
    }
    std::uniform_int_distribution<size_t> which(0, page_.GetObjectCount() - 1);
    TCSchematicObject& object = Object(which(random_));
    const Point at = RandomPoint();
    if (Random().CommonEdit(kind, object, at)) return;
    switch (kind) {
      case 5:  // a label dragged away and its offset stored, at any zoom
        if (!object.IsWire() && object.GetLabelObjectCount() > 3) {
          object.labelObjects[3].DrawAt(nullptr, at.x, at.y);
          object.StorePartOffsets();
        }
        break;
      case 6: {  // the zoom changed
        std::uniform_int_distribution<int> zoom(0, 3);
        const float zooms[] = {0.5f, 1.0f, 1.5f, 2.0f};
        page_.ApplyZoom(zooms[zoom(random_)], 0);
        break;
      }
      case 7: {  // a pin label slot shown or hidden on every part
        std::uniform_int_distribution<int> show(0, 1);
        page_.ShowPinNetNames(show(random_) == 1);
        break;
      }
      case 8:  // connection dots shown or hidden at a wire's ends
        if (object.IsWire()) {
          std::uniform_int_distribution<int> ends(0, 3);
          const int shown = ends(random_);
          object.SetEndMarkers((shown & 1) != 0, (shown & 2) != 0);
        } else {
          page_.MarkWireEnds();
        }
        break;
      case 9:  // label text changed: a picture of another size
        if (!object.IsWire() && object.GetLabelObjectCount() > 0) {
          page_.SetLabelText(object, 0, "Rlonger1");
        }
        break;
      default:  // mirrored, straight on the object
        object.Mirror();
        object.DrawWithParts(nullptr, object.GetScreenPosition().x,
                             object.GetScreenPosition().y, false);
        break;
    }
  }

  vel::Bitmap Paint(Point scroll, bool filed) {
    vel::Bitmap bitmap;
    EXPECT_TRUE(bitmap.Create(kView.Width(), kView.Height()));
    std::unique_ptr<vel::DrawContext> surface = measure_->CreateBitmapContext(bitmap);
    if (filed) {
      EXPECT_TRUE(page_.DrawObjectsWithin(surface.get(), scroll.x, scroll.y, bitmap.Bounds()));
    } else {
      EXPECT_TRUE(page_.DrawObjectsOffset(surface.get(), scroll.x, scroll.y));
    }
    return bitmap;
  }

  // Repaints until one uses the filed areas as they stand (the first ones
  // make pictures and file again): from here, only an edit the objects
  // note can make the next repaint file anew.
  void Settle() {
    for (int tries = 0; tries < 3; ++tries) {
      const size_t builds = page_.GetPaintIndexBuildCount();
      Paint(Point(0, 0), true);
      if (page_.GetPaintIndexBuildCount() == builds) return;
    }
    FAIL() << "the repaint files again at every repaint of an unchanged page";
  }

  // The repaint through the filed areas first (a stale area would leave an
  // object out), then every object drawn, at each scroll position.
  void ExpectEveryPixel() {
    for (const Point scroll : {Point(0, 0), Point(250, -60), Point(-90, 320), Point(500, 500)}) {
      SCOPED_TRACE(testing::Message() << "scroll " << scroll.x << "," << scroll.y);
      const vel::Bitmap filed = Paint(scroll, true);
      const vel::Bitmap everything = Paint(scroll, false);
      ASSERT_TRUE(filed == everything);
    }
  }

  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings graphics_;
  vel::testing::ScopedFontSettings fonts_;
  vel::testing::ScopedPageDrawSettings drawSettings_;
  std::unique_ptr<vel::QtDrawContext> measure_ = vel::QtDrawContext::ForMeasuring();
  vel::DrawContext* previousScreen_ = nullptr;
  vel::testing::ScopedBuiltinFixture builtins_{vel::testing::BuiltinDrawings::Started};
  vel::testing::RecordingPageView view_;
  TCSchematicManager page_;
  std::mt19937 random_;
};

TEST_F(PaintedAreaIndexTest, RepaintEqualsDrawingEveryObjectThroughRandomEdits) {
  for (unsigned seed : {21u, 22u, 23u, 24u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    page_.DeleteAllObjects();
    BuildPage(seed);
    ExpectEveryPixel();
    for (int round = 0; round < 6; ++round) {
      SCOPED_TRACE(testing::Message() << "round " << round);
      Settle();
      for (int edit = 0; edit < 3; ++edit) Edit();
      ExpectEveryPixel();
    }
  }
}

// Each kind of edit on its own, so that a failure names the edit that an
// area filed before it does not follow.
TEST_F(PaintedAreaIndexTest, EachKindOfEditIsFollowed) {
  for (int kind = 0; kind < kEditKinds; ++kind) {
    SCOPED_TRACE(testing::Message() << "edit kind " << kind);
    for (unsigned seed : {31u, 32u}) {
      page_.DeleteAllObjects();
      BuildPage(seed);
      ExpectEveryPixel();
      for (int edit = 0; edit < 5; ++edit) {
        Settle();
        EditOfKind(kind);
        ExpectEveryPixel();
      }
    }
  }
}

TEST_F(PaintedAreaIndexTest, AnUnchangedPageIsNotFiledAgain) {
  BuildPage(41);
  Paint(Point(0, 0), true);
  const vel::Bitmap second = Paint(Point(0, 0), true);  // with the pictures the first made
  const size_t builds = page_.GetPaintIndexBuildCount();
  for (const Point scroll : {Point(0, 0), Point(250, -60), Point(-90, 320)}) Paint(scroll, true);
  EXPECT_EQ(page_.GetPaintIndexBuildCount(), builds);
  EXPECT_TRUE(Paint(Point(0, 0), true) == second);
  // A move files again.
  Object(0).DrawWithParts(nullptr, 31, 47, false);
  Paint(Point(0, 0), true);
  EXPECT_EQ(page_.GetPaintIndexBuildCount(), builds + 1);
}

// Changes that move no rectangle: a dot shown at a wire end just outside
// the view paints into it; a part turned or mirrored in place, or a label
// offset stored at a zoom that rounds it, paints elsewhere. Each is caught
// only because the object notes the change itself.
TEST_F(PaintedAreaIndexTest, ChangesThatMoveNoRectangleAreFollowed) {
  struct Case {
    const char* why;
    void (*setUp)(TCSchematicManager&);
    void (*change)(TCSchematicManager&);
  };
  const Case cases[] = {
      {"a connection dot shown at an end just left of the view",
       [](TCSchematicManager& page) {
         page.AddWire(nullptr, -200, 100, -2, 100);
         page.GetObjectAt(0).SetEndMarkers(false, false);
       },
       [](TCSchematicManager& page) { page.GetObjectAt(0).SetEndMarkers(false, true); }},
      {"a part mirrored in place",
       [](TCSchematicManager& page) {
         const TCSchematicObjectData record =
             vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
         ASSERT_GE(page.AddObjectCopy(record), 0);
         page.GetObjectAt(0).DrawWithParts(nullptr, -30, 120, false);
       },
       [](TCSchematicManager& page) { page.GetObjectAt(0).Mirror(); }},
      {"a part turned in place",
       [](TCSchematicManager& page) {
         const TCSchematicObjectData record =
             vel::testing::PlacedRecord(vel::testing::kCapacitorEntry, "C1");
         ASSERT_GE(page.AddObjectCopy(record), 0);
         page.GetObjectAt(0).DrawWithParts(nullptr, 380, -20, false);
       },
       [](TCSchematicManager& page) { page.GetObjectAt(0).Rotate(); }},
      {"label offsets stored at zoom 1.5",
       [](TCSchematicManager& page) {
         TCSchematicObjectData record =
             vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
         ASSERT_GE(page.AddObjectCopy(record), 0);
         page.ApplyZoom(1.5f, 0);
         TCSchematicObject& part = page.GetObjectAt(0);
         part.DrawWithParts(nullptr, 100, 100, false);
         // Labels dragged to places the stored page units cannot hold
         // exactly, one of them to the view's edge.
         for (size_t i = 0; i < part.GetLabelObjectCount(); ++i) {
           part.labelObjects[i].DrawAt(nullptr, -7 - int32_t(i) * 11, 131 + int32_t(i) * 29);
         }
       },
       [](TCSchematicManager& page) { page.GetObjectAt(0).StorePartOffsets(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    page_.DeleteAllObjects();
    page_.ApplyZoom(1.0f, 0);
    c.setUp(page_);
    ExpectEveryPixel();
    Settle();
    c.change(page_);
    ExpectEveryPixel();
  }
}

}  // namespace

namespace {

// A repaint that throws between Begin and End files no areas: the areas
// count as not current until a filing ends, so an edit followed then
// files anew instead of reading areas never filed; the next full filing
// answers again.
TEST(PaintedAreaIndexFiling, AFilingThatNeverEndedIsNotCurrent) {
  RegisterSchematicCoreClasses();
  vel::NoteDrawnGeometryChanged();  // a change count that is taken, not zero
  std::vector<std::unique_ptr<TCSchematicObject>> objects;
  for (int i = 0; i < 3; ++i) objects.push_back(std::make_unique<TCSchematicObject>());
  const Rect area(10, 10, 20, 20);
  vel::PaintedAreaIndex index;
  index.Begin(objects);
  index.File(0, area);  // and the drawing threw here
  EXPECT_FALSE(index.Current(objects));
  index.Follow(objects, {});
  EXPECT_FALSE(index.Current(objects));
  EXPECT_TRUE(index.Meeting(area).empty());
  index.Begin(objects);
  for (size_t i = 0; i < objects.size(); ++i) index.File(i, area);
  index.End();
  EXPECT_TRUE(index.Current(objects));
  EXPECT_EQ(index.Meeting(area), (std::vector<int32_t>{0, 1, 2}));
}

}  // namespace
