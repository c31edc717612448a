// Whole-page operations: the title block and ground of a new page, the
// title block kept in its corner, copying a page, refreshing one object and
// the operating-point texts.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "dialogs/records/generator_data.h"
#include "foundation/name_value_data.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "platform/recording_draw_context.h"
#include "schematic/wire_connectivity.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::Point;
using vel::testing::kCapacitorEntry;
using vel::testing::kResistorEntry;
using vel::testing::PlacedRecord;

// Fixture for tests of whole-page operations. The page is shown in a recording view, so a test can
// read the resulting objects and also the drawing calls in view_.surface and the counts of
// surfaces taken (begun) and given back (ended). Tests that need a second page, or one without a
// view, make their own.
class PageSetupTest : public ::testing::Test {
 protected:
  // Changes a copy of the current graphic settings and installs it before the page is shown. Tests
  // place objects at points such as (40, 50), which are not multiples of the grid size 32, and
  // expect them back unchanged, so placing on the grid is off.
  void SetUp() override {
    RegisterSchematicCoreClasses();
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    settings.draw.gridSize = 32;
    settings.draw.hideLabelsOnMove = 0;
    vel::SetGraphicSettings(settings);
    view_.Show(page_);
  }
  // Where the object's bottom-right corner lies.
  static Point BottomRight(const TCSchematicObject& object) {
    // The screen position is the upper left corner and halfSize is half the extent, so the far
    // corner lies two halves away: an object at (100, 100) with half size (50, 20) gives (200,
    // 140).
    const Point at = object.GetScreenPosition();
    return Point(at.x + 2 * object.halfSize.cx, at.y + 2 * object.halfSize.cy);
  }

  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings graphics_;
  vel::testing::ScopedRecordingScreen screen_;
  vel::testing::ScopedBuiltinFixture builtins_{vel::testing::BuiltinDrawings::Started};
  vel::testing::ScopedPageDrawSettings drawSettings_;
  vel::testing::RecordingPageView view_;
  // Declared last, so it is destroyed first, while the view, the recording screen and the built-in
  // drawings still exist.
  TCSchematicManager page_;
};

TEST_F(PageSetupTest, NewPageGetsTitleBlockInTheCornerAndGroundAtItsPlace) {
  ASSERT_TRUE(page_.PlaceTitleBlock());
  ASSERT_TRUE(page_.PlaceGround());
  ASSERT_EQ(page_.GetObjectCount(), 2u);

  // The title block was placed first, so it is entry 0 and the ground is entry 1.
  const int32_t title = page_.IndexOfTitleBlock();
  ASSERT_EQ(title, 0);
  const TCSchematicObject& block = page_.GetObjectAt(size_t(title));
  // Centred on the corner less half its size: its far corner touches the
  // inner frame's corner.
  const vel::Rect inner = page_.GetInnerBorder();
  EXPECT_EQ(BottomRight(block), Point(inner.right, inner.bottom));
  EXPECT_FALSE(block.IsSelected()) << "a new page starts with nothing selected";

  const TCSchematicObject& ground = page_.GetObjectAt(1);
  EXPECT_EQ(ground.GetKind(), vel::testing::kGroundEntry);
  const Point at = ground.GetScreenPosition();
  // The ground is checked by its centre, position plus one half size, unlike the title block,
  // which is checked by its far corner.
  EXPECT_EQ(Point(at.x + ground.halfSize.cx, at.y + ground.halfSize.cy), Point(64, 64));
  EXPECT_FALSE(ground.IsSelected());
  // The count must be above zero first, because the balance check after it would also hold for a
  // page that never took a surface.
  EXPECT_GT(view_.begun, 0) << "each placement repaints the page";
  EXPECT_EQ(view_.begun, view_.ended);
}

// A new document places both at once: the same objects where the two
// placements put them, with the page repainted once after both.
TEST_F(PageSetupTest, FirstObjectsTogetherAreTheTwoPlacementsWithOneRepaintLess) {
  // The fixture's page takes the two separate placements and serves as the reference; a second
  // page with its own view keeps the surface counts apart.
  ASSERT_TRUE(page_.PlaceTitleBlock());
  ASSERT_TRUE(page_.PlaceGround());
  TCSchematicManager together;
  vel::testing::RecordingPageView togetherView;
  togetherView.Show(together);
  ASSERT_TRUE(together.PlaceFirstObjects());
  ASSERT_EQ(together.GetObjectCount(), page_.GetObjectCount());
  for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
    const TCSchematicObject& expected = page_.GetObjectAt(i);
    const TCSchematicObject& placed = together.GetObjectAt(i);
    EXPECT_EQ(placed.GetKind(), expected.GetKind()) << i;
    EXPECT_EQ(placed.GetScreenPosition(), expected.GetScreenPosition()) << i;
    EXPECT_FALSE(placed.IsSelected()) << i;
  }
  // If the separate placements took n surfaces, the joint one must take n - 1: one repaint is
  // saved and nothing else changes.
  EXPECT_EQ(togetherView.begun, view_.begun - 1);
  EXPECT_EQ(togetherView.begun, togetherView.ended);
}

TEST_F(PageSetupTest, RedrawPutsTheTitleBlockBackUnlessPlacedByHand) {
  struct Case {
    int16_t valueC;
    bool returns;
    const char* reason;
  };
  const Case cases[] = {
      {0, true, "an automatic title block follows the frame (zoom, printer changes)"},
      {1, false, "a title block the user placed stays where it was put"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TCSchematicManager page;
    vel::testing::RecordingPageView view;
    view.Show(page);
    ASSERT_TRUE(page.PlaceTitleBlock());
    TCSchematicObject& block = page.GetObjectAt(0);
    // Set after placing, so that it overrides whatever value the placement left. Redraw reads it
    // to decide: 0 moves the block back to the frame's corner, 1 leaves it alone.
    block.record.valueC = c.valueC;
    // Moves the block away without a surface. Only then can the result tell a redraw that returns
    // the block from one that does nothing.
    block.DrawWithParts(nullptr, 100, 100, false);
    page.Redraw();
    const vel::Rect inner = page.GetInnerBorder();
    if (c.returns) {
      EXPECT_EQ(BottomRight(block), Point(inner.right, inner.bottom));
    } else {
      EXPECT_EQ(block.GetScreenPosition(), Point(100, 100));
    }
  }
}

TEST_F(PageSetupTest, RedrawFindsTheTitleBlockAgainAfterTheListChanges) {
  // Repaints remember where the title block is; a list that changes in
  // between must not leave them moving the wrong object or none.
  TCSchematicManager page;
  vel::testing::RecordingPageView view;
  view.Show(page);
  // The resistor takes entry 0, so the title block added later lands behind it and has to move
  // when the resistor is erased.
  ASSERT_GE(page.AddObjectCopy(PlacedRecord(kResistorEntry, "R1")), 0);
  page.Redraw();
  page.Redraw();  // no title block yet, and nothing changed since
  ASSERT_TRUE(page.PlaceTitleBlock());
  const vel::Rect inner = page.GetInnerBorder();
  // Looks the block up on every call, because its index changes during the test; an index kept
  // from before the erase would name the wrong entry.
  const auto blockAt = [&]() -> TCSchematicObject& {
    return page.GetObjectAt(size_t(page.IndexOfTitleBlock()));
  };
  blockAt().DrawWithParts(nullptr, 100, 100, false);
  page.Redraw();
  EXPECT_EQ(BottomRight(blockAt()), Point(inner.right, inner.bottom)) << "a block added later";
  // Redraws once more with the list unchanged, so that whatever the page remembers about the
  // block's place belongs to the two-object list. The erase below then makes that place out of
  // date.
  page.Redraw();
  // The resistor leaves: the block moves up the list.
  const int32_t resistor = page.IndexOfTitleBlock() == 0 ? 1 : 0;
  // With two objects on the page, the resistor is the one entry that is not the title block.
  // Erasing entry 0 moves the block from 1 to 0.
  page.EraseObjectAt(resistor);
  blockAt().DrawWithParts(nullptr, 100, 100, false);
  page.Redraw();
  EXPECT_EQ(BottomRight(blockAt()), Point(inner.right, inner.bottom)) << "a block that moved in the list";
}

TEST_F(PageSetupTest, CopyPageFromReplacesSettingsAndObjects) {
  TCSchematicManager source;
  source.SetZoom(1.0f);
  source.SetPageNumber(7);
  ASSERT_GE(source.AddObjectCopy(PlacedRecord(kResistorEntry, "R1")), 0);
  ASSERT_GE(source.AddObjectCopy(PlacedRecord(kCapacitorEntry, "C1")), 0);
  // Gives the capacitor a position of its own, so that the check on the copy shows that places are
  // carried over along with records.
  source.GetObjectAt(1).DrawWithParts(nullptr, 40, 50, false);

  // An object that must disappear: a copy that appended instead of replacing would leave three
  // objects, with R9 first.
  ASSERT_GE(page_.AddObjectCopy(PlacedRecord(kResistorEntry, "R9")), 0);
  ASSERT_TRUE(page_.CopyPageFrom(source));
  EXPECT_EQ(page_.GetPageNumber(), 7);
  ASSERT_EQ(page_.GetObjectCount(), 2u) << "the former objects are gone";
  EXPECT_EQ(page_.GetObjectAt(0).GetLabelText(3), "R1");
  EXPECT_EQ(page_.GetObjectAt(1).GetLabelText(3), "C1");
  EXPECT_EQ(page_.GetObjectAt(1).GetScreenPosition(), Point(40, 50));
  EXPECT_NE(&page_.GetObjectAt(0), &source.GetObjectAt(0)) << "copies, not shared objects";

  // Without a window nothing changes.
  TCSchematicManager hidden;
  ASSERT_GE(hidden.AddObjectCopy(PlacedRecord(kResistorEntry, "R5")), 0);
  // This page was never shown in a view, so the copy is refused before its own R5 is removed.
  EXPECT_FALSE(hidden.CopyPageFrom(source));
  EXPECT_EQ(hidden.GetObjectCount(), 1u);
  EXPECT_FALSE(page_.CopyPageFrom(page_)) << "a page copied onto itself would lose its objects";
  EXPECT_EQ(page_.GetObjectCount(), 2u);
}

TEST_F(PageSetupTest, RefreshObjectAtRebuildsFromTheRecord) {
  const int32_t index = page_.AddObjectCopy(PlacedRecord(kResistorEntry, "R1"));
  ASSERT_GE(index, 0);
  TCSchematicObjectData changed = PlacedRecord(kResistorEntry, "R42");
  EXPECT_TRUE(page_.RefreshObjectAt(index, changed));
  EXPECT_EQ(page_.GetObjectAt(size_t(index)).GetLabelText(3), "R42");
  // Its own record: the rebuild must not read a record it is replacing.
  EXPECT_TRUE(page_.RefreshObjectAt(index, page_.GetObjectAt(size_t(index)).record));
  EXPECT_EQ(page_.GetObjectAt(size_t(index)).GetLabelText(3), "R42");
  // The page holds one object, so -1 and 5 are both out of range. Here a bad index gives false,
  // where EraseObjectAt throws.
  EXPECT_FALSE(page_.RefreshObjectAt(-1, changed));
  EXPECT_FALSE(page_.RefreshObjectAt(5, changed));
}

TEST_F(PageSetupTest, OperatingPointListText) {
  TCSchematicObject object;
  EXPECT_EQ(TCSchematicManager::ParameterListText(nullptr), "");
  EXPECT_EQ(TCSchematicManager::ParameterListText(&object), "") << "an empty list";
  std::vector<TCNameValueData>& list = object.record.parameterPairs;
  // The return value is the index of the new entry: 0 for the first, 1 for the second.
  EXPECT_EQ(TCSchematicManager::AppendNameValue(list, TCNameValueData("id", 0.002)), 0);
  TCNameValueData text("vth", 0.0);
  text.isText = true;
  text.textValue = "{vt0}";
  EXPECT_EQ(TCSchematicManager::AppendNameValue(list, text), 1);
  // Each entry is preceded by a line break, the first included. A number is written with a scale
  // suffix, 0.002 as 2m, while an entry marked as text shows textValue and ignores its number,
  // here 0.0.
  EXPECT_EQ(TCSchematicManager::ParameterListText(&object), "\nid=2m\nvth={vt0}");
}

}  // namespace

namespace {

// In the source rows the source kind ends up two above the component kind: 21 gives 23 and 27
// gives 29. Component kind 0 is first changed to 22, which gives 24. The passive rows keep their
// kind and have two neighbouring labels emptied and hidden.
TEST_F(PageSetupTest, NewObjectLabelsBySourceAndComponentKind) {
  struct Case {
    uint8_t modelKind;
    uint8_t componentKind;
    int32_t sourceKind;      // 0: no source record expected
    uint8_t kindAfter;
    const char* dcAcPhase;   // the DC part's three texts
    size_t firstHidden;      // 0: no temperature-coefficient labels
    const char* reason;
  };
  const Case cases[] = {
      {3, 21, 23, 21, "1 0 0", 0, "a DC voltage source starts as a DC level"},
      {3, 27, 29, 27, "1 0 0", 0, "a DC current source too"},
      {3, 23, 25, 23, "0 1 0", 0, "a shaped source starts as an AC excitation"},
      {3, 0, 24, 22, "0 1 0", 0, "a kind outside the sources becomes a sine voltage"},
      {0, 4, 0, 4, "", 7, "resistor: TC1 and TC2 start empty and hidden"},
      {0, 6, 0, 6, "", 7, "inductor: the same two labels"},
      {0, 5, 0, 5, "", 8, "capacitor: its coefficients come one later"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TCSchematicObjectData record = PlacedRecord(kResistorEntry, "X1");
    record.modelKind = c.modelKind;
    record.componentKind = c.componentKind;
    record.SetLabelCount(12);
    // Fills every label from 4 on with a visible value, so that an empty, hidden label afterwards
    // must be the work of InitNewObjectLabels.
    for (size_t i = 4; i < 12; ++i) {
      record.LabelAt(i).visible = 1;
      record.LabelAt(i).value = "1";
    }
    const int32_t index = page_.AddObjectCopy(record);
    ASSERT_GE(index, 0);
    TCSchematicObject& object = page_.GetObjectAt(size_t(index));
    EXPECT_EQ(page_.InitNewObjectLabels(object, 1), 1);
    EXPECT_EQ(object.record.componentKind, c.kindAfter);
    if (c.sourceKind != 0) {
      ASSERT_TRUE(object.record.sourceData);
      const TCGeneratorData& source = *object.record.sourceData;
      EXPECT_EQ(source.sourceKind, c.sourceKind);
      // Joins the three texts with spaces to compare them at once: "0 1 0" means DC 0, AC 1 and
      // phase 0.
      EXPECT_EQ(source.dc.dcText + " " + source.dc.acText + " " + source.dc.phaseText,
                c.dcAcPhase);
    }
    if (c.firstHidden != 0) {
      // A resistor or inductor is checked at labels 7 and 8, a capacitor at 8 and 9.
      for (size_t label : {c.firstHidden, c.firstHidden + 1}) {
        ASSERT_LT(label, object.record.LabelCount());
        EXPECT_EQ(object.record.LabelAt(label).visible, 0) << label;
        EXPECT_EQ(object.record.LabelAt(label).value, "") << label;
      }
    }
  }

  // A resistor record too short for its coefficients is a broken record.
  TCSchematicObjectData shortRecord = PlacedRecord(kResistorEntry, "R1");
  shortRecord.componentKind = 4;
  // Five labels end at index 4, so the coefficient labels 7 and 8 do not exist and the call must
  // throw.
  shortRecord.SetLabelCount(5);
  const int32_t index = page_.AddObjectCopy(shortRecord);
  ASSERT_GE(index, 0);
  EXPECT_THROW(page_.InitNewObjectLabels(page_.GetObjectAt(size_t(index)), 1),
               std::invalid_argument);
}

TEST_F(PageSetupTest, InsertedObjectShowsItsSymbolName) {
  TCSchematicObjectData record = PlacedRecord(kResistorEntry, "R1");
  // Gives label 0 a text that differs from the symbol name, so the check below fails if the
  // record's text is merely carried over.
  record.LabelAt(0).text = "stale";
  ASSERT_TRUE(page_.InsertNewObject(200, 100, 0, 0, &record));
  // An inserted object goes to the end of the list.
  const TCSchematicObject& object = page_.GetObjectAt(page_.GetObjectCount() - 1);
  EXPECT_EQ(object.GetLabelText(0), "Resistor");
  EXPECT_TRUE(object.LabelsMatchRecord()) << "drawn labels follow the rebuilt list";
  EXPECT_TRUE(object.IsSelected());
}

}  // namespace

namespace {

using vel::DrawCallKind;

TEST_F(PageSetupTest, SelectionIsErasedAndDraggedThroughTheCanvas) {
  const int32_t r1 = page_.AddObjectCopy(PlacedRecord(kResistorEntry, "R1"));
  const int32_t c1 = page_.AddObjectCopy(PlacedRecord(kCapacitorEntry, "C1"));
  ASSERT_GE(c1, 0);
  page_.GetObjectAt(size_t(r1)).DrawWithParts(nullptr, 100, 100, false);
  page_.GetObjectAt(size_t(c1)).DrawWithParts(nullptr, 300, 100, false);
  // Only the resistor is selected; the capacitor is there to show that erasing and dragging leave
  // other objects alone.
  page_.GetObjectAt(size_t(r1)).Select();

  // Drops the calls recorded during setup, so that any call found afterwards comes from the erase.
  view_.surface.ClearCalls();
  page_.EraseSelectedObjects(false);
  EXPECT_FALSE(view_.surface.Calls().empty()) << "the selected resistor is erased";
  EXPECT_EQ(view_.begun, view_.ended) << "the surface is always given back";
  // Two objects make 0 and 1 the valid indices, so 2 is the first one past the end.
  EXPECT_THROW(page_.EraseObjectAt(2), std::invalid_argument);
  EXPECT_THROW(page_.EraseObjectAt(-1), std::invalid_argument);

  // The offsets are taken before the drag, from a point 10 right of and 5 below the resistor's
  // position.
  page_.SetAllOffsetsFrom(Point(110, 105));
  page_.DrawObjectsDragged(Point(150, 145), false, false);
  EXPECT_TRUE(page_.GetObjectsMoved());
  EXPECT_EQ(page_.GetObjectAt(size_t(c1)).GetScreenPosition(), Point(300, 100))
      << "an unselected object stays";
  EXPECT_EQ(view_.begun, view_.ended);

  // A probe alone moving leaves the circuit unchanged.
  page_.ClearObjectsMoved();
  // The moved flag was cleared just before, since the resistor's drag had set it. The same
  // selected object now counts as a probe, so only its kind can explain the different result.
  page_.GetObjectAt(size_t(r1)).objectKind = vel::kProbeObjectKind;
  page_.DrawObjectsDragged(Point(160, 150), false, false);
  EXPECT_FALSE(page_.GetObjectsMoved());

  // Without a window none of it happens.
  view_.hasWindow = false;
  const int begun = view_.begun;
  page_.EraseSelectedObjects(false);
  page_.DrawObjectsDragged(Point(10, 10), false, false);
  EXPECT_EQ(view_.begun, begun);
}

TEST_F(PageSetupTest, DeselectAllOnDCRepaintsOnlyGraphs) {
  const int32_t r1 = page_.AddObjectCopy(PlacedRecord(kResistorEntry, "R1"));
  ASSERT_GE(r1, 0);
  page_.GetObjectAt(size_t(r1)).Select();
  vel::RecordingDrawContext surface;
  page_.DeselectAllOnDC(&surface);
  EXPECT_FALSE(page_.HasSelection());
  EXPECT_TRUE(surface.Calls().empty()) << "a component waits for the next repaint";
  // Selected again because the first call already cleared the selection; otherwise the check
  // without a surface would pass trivially.
  page_.GetObjectAt(size_t(r1)).Select();
  page_.DeselectAllOnDC(nullptr);
  EXPECT_FALSE(page_.HasSelection()) << "no surface still deselects";
}

TEST_F(PageSetupTest, HoverMarkFramesThePartAndClearsThePreviousOne) {
  const int32_t r1 = page_.AddObjectCopy(PlacedRecord(kResistorEntry, "R1"));
  ASSERT_GE(r1, 0);
  TCSchematicObject& resistor = page_.GetObjectAt(size_t(r1));
  resistor.DrawWithParts(nullptr, 100, 100, false);
  page_.SetViewportOrigin(Point(5, 7));

  TCHitTestResult body;
  body.hitPart = TCGraphicObject::kComponentSymbol;
  const vel::Rect part = resistor.GetPartRect(body);
  view_.surface.ClearCalls();
  page_.ShowHoverMark(&resistor, body);
  EXPECT_TRUE(page_.IsHoverMarkShown());
  EXPECT_EQ(page_.GetHoveredObject(), &resistor);
  // The frame is the part's rectangle moved by the viewport origin and widened by one at the left
  // and top. With origin (5, 7), a part of (100, 100, 140, 120) gives (104, 106, 145, 127).
  EXPECT_EQ(page_.GetHoverBounds(),
            vel::Rect(part.left - 1 + 5, part.top - 1 + 7, part.right + 5, part.bottom + 7));
  EXPECT_EQ(view_.surface.CallsOf(DrawCallKind::Rectangle).size(), 1u);

  // The second mark first takes the first one away (the same inverting frame).
  page_.ShowHoverMark(&resistor, body);
  // One rectangle from the first mark, one that inverts it away and one for the new mark make
  // three, even though object and part are the same.
  EXPECT_EQ(view_.surface.CallsOf(DrawCallKind::Rectangle).size(), 3u);
  EXPECT_EQ(view_.begun, view_.ended);

  // A wire body is marked by its highlight colour alone.
  TCSchematicObject* wire = page_.AddWire(nullptr, 20, 20, 80, 20);
  ASSERT_NE(wire, nullptr);
  // Starts from the normal colour, so that finding the highlight colour afterwards shows that the
  // hover set it.
  wire->currentColor = wire->normalColor;
  TCHitTestResult line;
  line.hitPart = TCGraphicObject::kLineOrWire;
  view_.surface.ClearCalls();
  page_.ShowHoverMark(wire, line);
  EXPECT_EQ(wire->currentColor, wire->highlightColor);
  // The hovered object and the frame are tracked apart: the wire is hovered while no frame is
  // shown, so there is none to invert away later.
  EXPECT_FALSE(page_.IsHoverMarkShown());
  EXPECT_EQ(page_.GetHoveredObject(), wire);
  EXPECT_EQ(view_.surface.CallsOf(DrawCallKind::Rectangle).size(), 1u)
      << "only the resistor's old frame, taken away";
}

}  // namespace
