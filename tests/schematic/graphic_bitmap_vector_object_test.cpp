/*
 * Checks how a schematic object works out its screen rectangle, answers hits and box selection,
 * picks its colour and picture, moves, stores itself and copies itself. The geometry tests install
 * graphic settings first, because CalcRect takes its grab distance from them, then compare
 * screenRect with corners worked out by hand. CalcRect has to run before HitTest, since the
 * rectangle it leaves behind bounds what can be hit. Calls that could draw get a null first
 * argument, so the checks rest on stored state and return values instead of pixels. The last test
 * covers the waveform binding and wire summary, which live outside the object but copy and compare
 * like its own fields.
 */
#include "schematic/records/graphic_bitmap_vector_object.h"

#include <gtest/gtest.h>

#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/records/graphic_settings.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/support/record_bytes.h"

namespace {

using vel::Color;
using vel::Point;
using vel::Rect;
using vel::testing::Load;
using vel::testing::Store;
using Image = TCGraphicBitMapVectorObject::ImageChoice;

using vel::testing::ScopedGraphicSettings;
using vel::testing::Sized;

// A slanted wire from (0, 0) to (10, 10): direction 4, rectangle (0, 0, 10, 10).
TCGraphicBitMapVectorObject SlantedWire() {
  TCGraphicBitMapVectorObject wire = Sized(TCGraphicObject::kLineOrWire, 13, 10, 10);
  wire.imageKind = TCGraphicObject::kVectorDrawing;
  wire.imageReady = 1;
  wire.lineDirection = 4;
  wire.lineStart = {0, 0};
  wire.lineEnd = {10, 10};
  // CalcRect comes last because it derives the rectangle and the line equation from the direction
  // and end points set above. Here the slope is (10 - 0) / (10 - 0) = 1 and the intercept 0.
  wire.CalcRect(0, 0);
  return wire;
}

TEST(GraphicBitMapVectorObjectTest, ConstructedEmptyInItsNormalColour) {
  const TCGraphicBitMapVectorObject o;
  EXPECT_EQ(o.imageReady, 0);
  // 12 holds until CalcRect runs and replaces it with the distance taken from the settings, 8 for
  // a page with the defaults.
  EXPECT_EQ(o.grabDistance, 12);
  EXPECT_EQ(o.symbolEditor, 0);
  // Slope 1 with intercept 0 is the line y = x, a placeholder until CalcRect works out a slanted
  // line's own equation.
  EXPECT_EQ(o.slope, 1.0f);
  EXPECT_EQ(o.intercept, 0.0f);
  EXPECT_EQ(o.firstTraceLine, 0);
  EXPECT_EQ(o.PlotIndex(), 0);
  EXPECT_EQ(o.WaveformRuns(), nullptr);
  EXPECT_EQ(o.PlotSettings(), nullptr);
  EXPECT_EQ(o.currentColor, o.normalColor);
  EXPECT_EQ(o.currentImage, Image::kNone);
  EXPECT_TRUE(o.vectorLines.empty());
  // HeldWireInfo can be read on a const object that never had its summary written; it then answers
  // with the values of a new one.
  EXPECT_EQ(o.HeldWireInfo().object, nullptr);
}

// The first half pins the defaults themselves, the second half shows that an object reads them
// through the installed settings and chooses between the page and symbol editor values by its
// symbolEditor field.
TEST(GraphicBitMapVectorObjectTest, SettingsViewStartsWithTheOptionDefaults) {
  const vel::GraphicSettings defaults;
  EXPECT_EQ(defaults.draw.gridSize, 32);
  EXPECT_EQ(defaults.draw.placeOnGrid, 1);
  EXPECT_EQ(defaults.draw.wireGrabDistance, 8);
  EXPECT_EQ(defaults.draw.connectionDotSize, 8);
  EXPECT_EQ(defaults.draw.symbolEditorGridSize, 4);
  EXPECT_EQ(defaults.draw.symbolEditorGrabDistance, 1);
  // Blue sits in the high byte and red in the low one, so 0xFF0000 is blue here, the reverse of
  // the usual RRGGBB reading.
  EXPECT_EQ(defaults.colors.component.normal.ref, 0xFF0000u) << "blue as 0x00BBGGRR";
  EXPECT_EQ(defaults.colors.component.selected.ref, 0x0000FFu) << "red";
  EXPECT_EQ(defaults.colors.component.highlight, Color::Rgb(255, 100, 255));
  EXPECT_EQ(defaults.colors.wire.normal, Color::Rgb(127, 0, 127));
  EXPECT_EQ(defaults.colors.pin, Color::Rgb(255, 127, 0));

  ScopedGraphicSettings scoped(defaults);
  TCGraphicBitMapVectorObject page;
  EXPECT_EQ(page.GridSize(), 32);
  EXPECT_EQ(page.GrabDistance(), 8);
  EXPECT_TRUE(page.SnapEnabled());
  TCGraphicBitMapVectorObject symbol;
  symbol.symbolEditor = 1;
  EXPECT_EQ(symbol.GridSize(), 4);
  // The default symbol editor distance is 1, so the accessor gives 1 x 2 = 2, while the page
  // distance of 8 above comes back undoubled.
  EXPECT_EQ(symbol.GrabDistance(), 2) << "the symbol editor's distance is used doubled";
}

TEST(GraphicBitMapVectorObjectTest, RectangleByKindOfObject) {
  ScopedGraphicSettings scoped{vel::GraphicSettings()};
  struct Case {
    TCGraphicBitMapVectorObject object;
    Point at;
    Rect expected;
    const char* why;
  };
  // Takes the object by value and hands back the changed copy, so a case that needs extra fields
  // can still be written inside the table's initialiser.
  auto with = [](TCGraphicBitMapVectorObject o, auto change) {
    change(o);
    return o;
  };
  // Pins: zoom 1, grab 8 (e = 8), record position (10, 20) so (ax, ay) =
  // (110, 70) at (100, 50); the stub is 4 by 30.
  auto pin = [&](int16_t kind) {
    return with(Sized(TCGraphicObject::kPin, kind, 4, 30), [](auto& o) { o.recordPosition = {10, 20}; });
  };
  // Rectangles are left, top, right, bottom. The pointing-up pin shows the margins: its stub ends
  // at y = 70 - 30 = 40, and the band runs from 40 - 9 = 31 to 40 + 8 = 48. Across, it runs from
  // 110 - 9 = 101 to 110 + 4 + 9 = 123. For the zoomed label the offset (5, -5) becomes (10, -10),
  // but the image keeps its 40 by 10 size. The graph's band is 20 - 8 = 12 to 20 + 8 = 28, so its
  // height of 100 plays no part.
  const Case cases[] = {
      {Sized(TCGraphicObject::kComponentLabel, 1, 40, 10), {100, 50}, {101, 51, 141, 61},
       "a label: its image moved by the position and one pixel"},
      {with(Sized(TCGraphicObject::kComponentLabel, 1, 40, 10),
            [](auto& o) { o.zoom = 2.0f; o.drawingOffset = {5, -5}; }),
       {100, 50}, {111, 41, 151, 51}, "the drawing offset counts times the zoom"},
      {pin(3), {100, 50}, {101, 31, 123, 48}, "pointing up: a band above the stub"},
      {pin(4), {100, 50}, {101, 91, 123, 108}, "pointing down"},
      {pin(5), {100, 50}, {97, 61, 115, 108}, "pointing left"},
      {pin(6), {100, 50}, {105, 61, 123, 108}, "pointing right"},
      {with(Sized(TCGraphicObject::kPin, 6, 0, 0), [](auto& o) { o.zoom = 0.2f; }), {0, 0},
       {-3, -3, 3, 2}, "at zoom 0.2 the margin 8 x 0.2 is raised to 2"},
      {Sized(TCGraphicObject::kGraph, 2, 200, 100), {10, 20}, {10, 12, 211, 28},
       "a graph: a band along its top edge only"},
      {Sized(TCGraphicObject::kComponentSymbol, 23, 30, 20), {100, 100}, {101, 101, 131, 121},
       "an upright component"},
      {with(Sized(TCGraphicObject::kComponentSymbol, 23, 30, 20),
            [](auto& o) { o.rotation = 3; o.recordPosition = {10, 20}; }),
       {100, 100}, {91, 121, 121, 141}, "a half turn: (2l - w + c, 2b - h - d)"},
      {with(Sized(TCGraphicObject::kComponentSymbol, 0, 30, 20),
            [](auto& o) {
              // Rotation 4 gives (d - b + l, b - h - c + l) = (4 - 20 + 10, 20 - 20 - 3 + 10) =
              // (-6, 7), hence (94, 107) at (100, 100). The same turn with object kind 23 lands
              // one pixel further on both axes.
              o.rotation = 4;
              o.recordPosition = {10, 20};
              o.drawingOffset = {3, 4};
            }),
       {100, 100}, {94, 107, 124, 127}, "object kind 0 is not nudged by one pixel"},
  };
  for (const Case& c : cases) {
    // The table is const and CalcRect writes into the object, so each case works on a copy.
    TCGraphicBitMapVectorObject o = c.object;
    o.CalcRect(c.at.x, c.at.y);
    EXPECT_EQ(o.screenRect, c.expected) << c.why;
    // The margin may be scaled by the zoom, as in the 0.2 case, but the remembered distance stays
    // the unscaled 8.
    EXPECT_EQ(o.grabDistance, 8) << c.why << ": the distance used is remembered";
  }
}

// Each row is one branch of the corner formula, with its rotation and mirrored flag. For rotation
// 2 unmirrored, the corner is (20 - 30 - 4 + 10, 3 - 10 + 20) = (-4, 13); adding the draw position
// 100 and the one-pixel nudge gives (97, 114). The record position and drawing offset have
// different x and y values, so swapping l with b or c with d in a formula changes the result.
TEST(GraphicBitMapVectorObjectTest, TurnedComponentRectangleFollowsTheTurnTable) {
  ScopedGraphicSettings scoped{vel::GraphicSettings()};
  // w 30, h 20; l = 10, b = 20 from the record position, c = 3, d = 4 from
  // the drawing offset; drawn at (100, 100) and nudged by one pixel.
  struct Case {
    uint8_t rotation;
    uint8_t mirrored;
    Point corner;
    const char* row;
  };
  const Case cases[] = {
      {1, 1, {94, 105}, "(2l - w + c, d)"},
      {2, 0, {97, 114}, "(b - w - d + l, c - l + b)"},
      {2, 1, {95, 114}, "(d - b + l, c - l + b)"},
      {3, 0, {94, 117}, "(2l - w + c, 2b - h - d)"},
      {3, 1, {104, 117}, "(c, 2b - h - d)"},
      {4, 0, {95, 108}, "(d - b + l, b - h - c + l)"},
      {4, 1, {97, 108}, "(b - w - d + l, b - h - c + l)"},
      {1, 0, {104, 105}, "upright: (c, d)"},
  };
  for (const Case& c : cases) {
    TCGraphicBitMapVectorObject o = Sized(TCGraphicObject::kComponentSymbol, 23, 30, 20);
    o.rotation = c.rotation;
    o.mirrored = c.mirrored;
    o.recordPosition = {10, 20};
    o.drawingOffset = {3, 4};
    o.CalcRect(100, 100);
    // Width and height stay 30 and 20 in every row, including rotations 2 and 4: CalcRect turns
    // the position but does not swap the two sizes.
    EXPECT_EQ(o.screenRect, Rect(c.corner.x, c.corner.y, c.corner.x + 30, c.corner.y + 20)) << c.row;
  }
}

TEST(GraphicBitMapVectorObjectTest, LineRectanglesAndTheSlantedLineEquation) {
  ScopedGraphicSettings scoped{vel::GraphicSettings()};
  TCGraphicBitMapVectorObject horizontal = Sized(TCGraphicObject::kLineOrWire, 13, 40, 2);
  horizontal.lineDirection = 5;
  horizontal.CalcRect(10, 20);
  // The grab distance widens a horizontal wire across its direction and leaves its ends alone: top
  // 20 - 8 = 12, bottom 20 + 2 + 8 = 30, while x runs from 10 to 10 + 40.
  EXPECT_EQ(horizontal.screenRect, Rect(10, 12, 50, 30));
  EXPECT_EQ(horizontal.HeldWireInfo().rect, horizontal.screenRect) << "the wire info follows";

  TCGraphicBitMapVectorObject vertical = Sized(TCGraphicObject::kLineOrWire, 13, 2, 40);
  vertical.lineDirection = 6;
  vertical.CalcRect(10, 20);
  // The same rule turned round: left 10 - 8 = 2, right 10 + 2 + 8 = 20, and y keeps the wire's own
  // length from 20 to 60.
  EXPECT_EQ(vertical.screenRect, Rect(2, 20, 20, 60));

  const TCGraphicBitMapVectorObject falling = SlantedWire();
  // Right and bottom edges are exclusive, so an end point at 10 needs an edge at 11. A slanted
  // wire gets no grab margin in its rectangle; the distance counts in the hit test instead.
  EXPECT_EQ(falling.screenRect, Rect(0, 0, 11, 11)) << "both end pixels lie inside";
  EXPECT_EQ(falling.slope, 1.0f);
  EXPECT_EQ(falling.intercept, 0.0f);

  TCGraphicBitMapVectorObject rising = Sized(TCGraphicObject::kLineOrWire, 13, 10, 10);
  rising.lineDirection = 1;
  rising.lineStart = {0, 10};
  rising.lineEnd = {10, 0};
  // The call passes the start point (0, 10), and the rectangle's top becomes 10 - 10 = 0 because
  // this direction climbs from there.
  rising.CalcRect(0, 10);
  EXPECT_EQ(rising.screenRect, Rect(0, 0, 11, 11)) << "direction 1 lies above its start";
  EXPECT_EQ(rising.slope, -1.0f);
  // From (0, 10) to (10, 0) the slope is (0 - 10) / 10 = -1, and the line meets x = 0 at y = 10.
  EXPECT_EQ(rising.intercept, 10.0f);
}

TEST(GraphicBitMapVectorObjectTest, HitTests) {
  ScopedGraphicSettings scoped{vel::GraphicSettings()};
  TCGraphicBitMapVectorObject label = Sized(TCGraphicObject::kComponentLabel, 1, 40, 10);
  label.CalcRect(0, 0);  // (1, 1, 41, 11)
  EXPECT_FALSE(label.HitTest(5, 5, false)) << "no picture, no hit";
  label.imageReady = 1;
  EXPECT_TRUE(label.HitTest(5, 5, false));
  EXPECT_TRUE(label.HitTest(1, 1, true));
  EXPECT_FALSE(label.HitTest(41, 5, false)) << "the right edge is outside";
  // Clearing hitTestable turns hits off even though the picture is ready and the point lies
  // inside.
  label.hitTestable = 0;
  EXPECT_FALSE(label.HitTest(5, 5, false));

  TCGraphicBitMapVectorObject wire = SlantedWire();
  struct Case {
    Point at;
    bool hit;
    const char* why;
  };
  // The wire is y = x inside (0, 0, 11, 11), and a point must pass the rectangle test before its
  // distance counts. The distance is taken along the axes, not at right angles to the line: (9, 1)
  // is 8 off and still hits, so the limit is inclusive. (9, 0) is 9 off and misses, although its
  // perpendicular distance is about 6.4.
  const Case cases[] = {
      {{5, 12}, false, "near the line's extension but outside the rectangle"},
      {{5, 6}, true, "one pixel from the line"},
      {{9, 1}, true, "8 from the line at the grab distance 8"},
      {{9, 0}, false, "9 from the line both ways"},
  };
  for (const Case& c : cases) EXPECT_EQ(wire.HitTest(c.at.x, c.at.y, false), c.hit) << c.why;
  // With another object kind the line equation is no longer consulted, so the point (9, 0) that
  // just missed now hits.
  wire.objectKind = 2;
  EXPECT_TRUE(wire.HitTest(9, 0, false)) << "other vector drawings are hit in their rectangle";
}

// Selected and highlighted exclude each other: each change sets the flags, the current colour and
// the current picture together.
TEST(GraphicBitMapVectorObjectTest, SelectionColoursAndPictureChoice) {
  TCGraphicBitMapVectorObject o;
  o.Select();
  EXPECT_EQ(o.currentColor, o.selectedColor);
  EXPECT_EQ(o.currentImage, Image::kSelectedImage);
  EXPECT_EQ(o.selected, 1);
  o.SetHighlight(true);
  EXPECT_EQ(o.currentColor, o.highlightColor);
  // Highlighting this object changes its colour but goes back to the ordinary picture; the copied
  // free text in a later test gets the highlight picture instead.
  EXPECT_EQ(o.currentImage, Image::kImage);
  EXPECT_EQ(o.selected, 0) << "highlighting clears the selection";
  EXPECT_EQ(o.highlighted, 1);
  o.SetHighlight(false);
  EXPECT_EQ(o.currentColor, o.normalColor);
  EXPECT_EQ(o.highlighted, 0);
  o.Select();
  o.Deselect();
  EXPECT_EQ(o.currentColor, o.normalColor);
  EXPECT_EQ(o.currentImage, Image::kImage);
  EXPECT_EQ(o.selected + o.highlighted, 0);
}

TEST(GraphicBitMapVectorObjectTest, RectangleSelection) {
  TCGraphicBitMapVectorObject o = Sized(TCGraphicObject::kComponentSymbol, 23, 0, 0);
  // The rectangle is set by hand, so no CalcRect and no installed settings are needed here.
  o.screenRect = {10, 10, 20, 20};
  EXPECT_TRUE(o.IsInRect({0, 0, 30, 30}, true));
  // The second argument asks for the whole object to be enclosed; with both right edges at 20 the
  // strict comparison fails.
  EXPECT_FALSE(o.IsInRect({0, 0, 20, 30}, true)) << "the right edge must lie strictly inside";
  EXPECT_TRUE(o.IsInRect({15, 15, 40, 40}, false)) << "overlap is enough without the whole flag";
  EXPECT_FALSE(o.IsInRect({20, 20, 40, 40}, false)) << "touching edges do not overlap";
  // The drawing type is checked ahead of the geometry: the same rectangle that succeeded above now
  // fails with either flag value.
  o.drawingType = TCGraphicObject::kGraph;
  EXPECT_FALSE(o.IsInRect({0, 0, 30, 30}, true)) << "graphs are never box-selected";
  EXPECT_FALSE(o.IsInRect({0, 0, 30, 30}, false));
}

TEST(GraphicBitMapVectorObjectTest, MoveToStoresTheSnappedPagePosition) {
  struct Case {
    Point to;
    int32_t placeOnGrid;
    uint8_t suspended;
    int32_t symbolEditor;
    Point logical;
    const char* why;
  };
  // The logical position is the screen position divided by the zoom of 0.5, so (33, 47) becomes
  // (66, 94) before snapping. The results fit adding half a grid and then dividing with
  // truncation: (66 + 16) / 32 = 2 gives 64, and (94 + 16) / 32 = 3 gives 96. For negative input,
  // (-66 + 16) / 32 truncates to -1, so the result is -32, although -64 is the nearer grid line.
  const Case cases[] = {
      {{33, 47}, 1, 0, 0, {64, 96}, "66 and 94 snap to the page grid 32"},
      {{33, 47}, 0, 0, 0, {66, 94}, "grid placement off"},
      {{33, 47}, 1, 1, 0, {66, 94}, "snapping suspended by the page manager"},
      {{33, 47}, 1, 0, 1, {68, 96}, "the symbol editor's grid 4"},
      {{-33, -47}, 1, 0, 0, {-32, -64}, "negative positions snap by truncating division"},
  };
  for (const Case& c : cases) {
    // Built anew in each pass, so one case's grid flags cannot carry over to the next.
    vel::GraphicSettings settings;
    settings.draw.placeOnGrid = c.placeOnGrid;
    settings.draw.snappingSuspended = c.suspended;
    ScopedGraphicSettings scoped(settings);
    TCGraphicBitMapVectorObject o = Sized(TCGraphicObject::kComponentLabel, 1, 8, 8);
    o.symbolEditor = c.symbolEditor;
    EXPECT_TRUE(o.MoveTo(nullptr, c.to.x, c.to.y, 0.5f, false)) << c.why;
    EXPECT_EQ(o.logicalPosition, c.logical) << c.why;
    // Snapping affects the logical position alone; the screen position is kept exactly as asked
    // for.
    EXPECT_EQ(o.screenPosition, c.to) << c.why;
  }
  TCGraphicBitMapVectorObject noPicture;
  EXPECT_FALSE(noPicture.MoveTo(nullptr, 1, 2, 1.0f, true)) << "nothing to draw";
  // The position is stored even though the call returns false, so a false result does not mean
  // that nothing changed.
  EXPECT_EQ(noPicture.screenPosition, Point(1, 2));
}

TEST(GraphicBitMapVectorObjectTest, VectorMovesShiftTheRasterisedPoints) {
  ScopedGraphicSettings scoped{vel::GraphicSettings()};
  TCGraphicBitMapVectorObject o = Sized(TCGraphicObject::kComponentSymbol, 23, 10, 1);
  o.imageKind = TCGraphicObject::kVectorDrawing;
  o.imageReady = 1;
  o.lineEnd = {20, 10};
  TCLineData line = TCLineData::Line({10, 10}, {20, 10});
  line.Rasterise();
  // Set well above the 11 points that x = 10 to 20 rasterises to, so that the limiting done by the
  // move shows up.
  line.shownCount = 50;
  o.vectorLines.push_back(line);

  EXPECT_TRUE(o.MoveTo(nullptr, 30, 40, 1.0f, true));
  // At zoom 1 the end stays (20, 10): unlike the position, it is not snapped, or its x would have
  // become 32.
  EXPECT_EQ(o.logicalEndPoint, Point(20, 10)) << "taken from the line end before the move";
  EXPECT_EQ(o.logicalPosition, Point(32, 32)) << "snapped to the page grid";
  EXPECT_EQ(o.screenPosition, Point(30, 40));
  EXPECT_EQ(o.lineStart, Point(30, 40));
  EXPECT_EQ(o.lineEnd, Point(20, 10)) << "a drawing's stored end is no point of it: it stays";
  const TCLineData& moved = o.vectorLines.front();
  // The line's first point lands on the target, a shift of (20, 30), and the last point follows by
  // the same amount from (20, 10) to (40, 40).
  EXPECT_EQ(Point(moved.points.front().x, moved.points.front().y), Point(30, 40));
  EXPECT_EQ(Point(moved.points.back().x, moved.points.back().y), Point(40, 40));
  // The raster points move but the end points they came from do not, so after a move the two no
  // longer describe the same place.
  EXPECT_EQ(moved.first, Point(10, 10)) << "the line record's geometry stays";
  EXPECT_EQ(moved.shownCount, 11) << "a drawing move limits the shown count to the points";
  // Computed after the move at the new position: (30 + 1, 40 + 1), then 10 wide and 1 high.
  EXPECT_EQ(o.screenRect, Rect(31, 41, 41, 42));

  TCGraphicBitMapVectorObject empty;
  empty.imageKind = TCGraphicObject::kVectorDrawing;
  EXPECT_FALSE(empty.MoveTo(nullptr, 1, 1, 1.0f, false)) << "a vector drawing without lines";
}

TEST(GraphicBitMapVectorObjectTest, FileFormIsTheBaseObjectsAndLoadingRestoresColours) {
  ScopedGraphicSettings scoped{vel::GraphicSettings()};
  TCGraphicBitMapVectorObject o = Sized(TCGraphicObject::kComponentLabel, 1, 40, 10);
  o.text = "R1";
  o.screenPosition = {100, 50};
  o.selected = 1;
  o.imageReady = 1;
  // The line and the grab distance set here belong to what is not written; if either were, the
  // bytes would differ from those of the base object.
  o.vectorLines.push_back(TCLineData::Line({0, 0}, {1, 1}));
  o.grabDistance = 3;
  // Assigning to the base type slices the object, which leaves just the base fields to compare
  // with.
  TCGraphicObject base = o;
  EXPECT_EQ(Store(o), Store(base)) << "nothing beyond the base object is stored";

  TCGraphicBitMapVectorObject loaded;
  Load(loaded, Store(o));
  EXPECT_EQ(loaded.text, "R1");
  EXPECT_EQ(loaded.imageReady, 0) << "pictures are made again by the owner";
  EXPECT_TRUE(loaded.vectorLines.empty());
  EXPECT_EQ(loaded.screenRect, Rect(101, 51, 141, 61)) << "computed at the screen position";
  // The colour and picture follow from the stored selected flag.
  EXPECT_EQ(loaded.currentColor, loaded.selectedColor);
  EXPECT_EQ(loaded.currentImage, Image::kSelectedImage);

  TCGraphicBitMapVectorObject wire = SlantedWire();
  wire.selected = 0;
  wire.highlighted = 1;
  // A colour that matches none of the states, so a loaded value equal to highlightColor must have
  // been worked out again from the flags.
  wire.currentColor = Color(0x123456);
  TCGraphicBitMapVectorObject loadedWire;
  Load(loadedWire, Store(wire));
  EXPECT_EQ(loadedWire.currentColor, loadedWire.highlightColor);
  EXPECT_EQ(loadedWire.highlighted, 1);
  EXPECT_EQ(loadedWire.screenRect, wire.screenRect) << "a vector drawing keeps its stored rectangle";

  wire.highlighted = 0;
  // Loads over the object that was highlighted a moment ago, which shows that the earlier state
  // does not survive a second load.
  Load(loadedWire, Store(wire));
  EXPECT_EQ(loadedWire.currentColor, loadedWire.normalColor);
}

// CopyFrom is selective, unlike plain assignment: it recomputes the colour from the flags, leaves
// spareByte behind, and takes the lines, their direction and the grab distance of a vector drawing
// just when that drawing is ready.
TEST(GraphicBitMapVectorObjectTest, CopyFromTakesLinesOnlyFromAReadyVectorDrawing) {
  TCGraphicBitMapVectorObject source = SlantedWire();
  source.vectorLines.push_back(TCLineData::Line({0, 0}, {10, 10}));
  source.grabDistance = 5;
  source.symbolEditor = 1;
  source.SetPlotIndex(2);
  source.firstTraceLine = 3;
  source.selected = 1;
  source.currentColor = Color(0x123456);
  source.spareByte = 7;

  TCGraphicBitMapVectorObject copy;
  copy.CopyFrom(source);
  EXPECT_EQ(copy.imageReady, 1);
  EXPECT_EQ(copy.vectorLines, source.vectorLines);
  EXPECT_EQ(copy.lineDirection, 4);
  EXPECT_EQ(copy.grabDistance, 5);
  EXPECT_EQ(copy.symbolEditor, 1);
  EXPECT_EQ(copy.PlotIndex(), 2);
  EXPECT_EQ(copy.firstTraceLine, 3);
  EXPECT_EQ(copy.currentColor, copy.selectedColor) << "recomputed from the flags";
  EXPECT_EQ(copy.spareByte, 0);

  source.imageReady = 0;
  TCGraphicBitMapVectorObject notReady;
  // Given a direction other than the source's 4 beforehand, so that a wrongly copied direction
  // would be noticed.
  notReady.lineDirection = TCGraphicBitMapVectorObject::kHorizontal;
  notReady.CopyFrom(source);
  EXPECT_TRUE(notReady.vectorLines.empty()) << "an unready drawing gives no lines";
  // Still the constructed 12 and not the source's 5, whereas symbolEditor below is taken even from
  // an unready drawing.
  EXPECT_EQ(notReady.grabDistance, 12);
  EXPECT_EQ(notReady.lineDirection, TCGraphicBitMapVectorObject::kHorizontal)
      << "nor the direction of its lines";
  EXPECT_EQ(notReady.symbolEditor, 1);

  TCGraphicBitMapVectorObject text = Sized(TCGraphicObject::kFreeText, 15, 30, 10);
  text.text = "note";
  text.highlighted = 1;
  TCGraphicBitMapVectorObject textCopy;
  textCopy.CopyFrom(text);
  EXPECT_EQ(textCopy.text, "note");
  EXPECT_EQ(textCopy.currentImage, Image::kHighlightImage);
}

TEST(GraphicBitMapVectorObjectTest, PictureOperationsRefuseWhatTheyCannotUse) {
  TCGraphicBitMapVectorObject o;
  const TCGraphicBitMapVectorObject before = o;
  EXPECT_FALSE(o.CreateText(nullptr, "", 1.0f, {}, {}, {}));
  EXPECT_FALSE(o.LoadBitmap(0, 2, 3, 4));
  EXPECT_FALSE(o.DragLineEnd(nullptr, 1, 1)) << "no line begun";
  EXPECT_FALSE(o.EndLine(nullptr, 1, 1, true));
  EXPECT_FALSE(o.Draw(nullptr));
  EXPECT_FALSE(o.DrawAt(nullptr, 0, 0));
  // The refused calls leave the object equal to its earlier copy, so a caller can go on using it.
  // BeginLine is called after this comparison, so the check does not cover it.
  EXPECT_EQ(o, before);
  EXPECT_FALSE(o.BeginLine(nullptr, 0, 0, {}, {}, {}, 0, 8)) << "a line of no lines";
  const TCWireInfo& written = o.GetWireInfo();
  // Comparing addresses shows that the writing and the reading accessor refer to one summary, not
  // to two equal ones.
  EXPECT_EQ(&written, &o.HeldWireInfo()) << "written into the object's own summary";
}

// A graph's binding to its runs and a wire's summary are kept apart from
// the object and made only when written, yet a copy takes them and a
// comparison weighs them as it does the object's own fields; one never
// written compares as new values do.
TEST(GraphicBitMapVectorObjectTest, GraphBindingAndWireSummaryCopyAndCompareAsFields) {
  TCWaveformDataRuns runsObject;
  TCOutputWaveformDataHeader settingsObject;
  TCWaveformDataRuns* runs = &runsObject;
  TCOutputWaveformDataHeader* settings = &settingsObject;
  TCGraphicBitMapVectorObject graph;
  graph.drawingType = TCGraphicObject::kGraph;
  graph.AttachWaveform(runs, settings, 2);
  const TCGraphicBitMapVectorObject copy = graph;
  // The copy holds the same pointer, so the runs themselves are shared; what is separate is the
  // record of pointers and plot index.
  EXPECT_EQ(copy.WaveformRuns(), runs);
  EXPECT_EQ(copy.PlotSettings(), settings);
  EXPECT_EQ(copy.PlotIndex(), 2);
  EXPECT_EQ(copy, graph);
  TCGraphicBitMapVectorObject assigned;
  assigned = graph;
  EXPECT_EQ(assigned, graph);
  graph.SetPlotIndex(3);
  EXPECT_EQ(copy.PlotIndex(), 2) << "the copy holds a binding of its own";
  EXPECT_NE(copy, graph) << "the plot entry takes part in the comparison";
  assigned = graph;
  EXPECT_EQ(assigned.PlotIndex(), 3) << "a binding assigned over a binding";
  EXPECT_EQ(assigned, graph);

  TCGraphicBitMapVectorObject fresh;
  // Assigning an unbound object must clear the binding already held, not leave it in place.
  assigned = fresh;
  EXPECT_EQ(assigned, fresh) << "never bound, assigned over a binding";
  EXPECT_EQ(assigned.WaveformRuns(), nullptr);
  TCGraphicBitMapVectorObject unbound;
  unbound.SetWaveformRuns(runs);
  EXPECT_NE(unbound, fresh);
  // Once written, a binding may exist with nothing in it; equality has to treat that as never
  // bound.
  unbound.SetWaveformRuns(nullptr);
  EXPECT_EQ(unbound, fresh) << "bound to nothing again: as never bound";

  TCGraphicBitMapVectorObject wire = SlantedWire();
  wire.GetWireInfo().linkIndex = 7;
  TCGraphicBitMapVectorObject wireCopy = wire;
  EXPECT_EQ(wireCopy.HeldWireInfo().linkIndex, 7);
  EXPECT_EQ(wireCopy, wire);
  // GetWireInfo writes the summary again on each call, yet linkIndex survives, so a caller's own
  // setting is not lost.
  EXPECT_EQ(wire.GetWireInfo().linkIndex, 7) << "the summary keeps its other fields";
  wire.GetWireInfo().linkIndex = 8;
  EXPECT_EQ(wireCopy.HeldWireInfo().linkIndex, 7) << "the copy holds a summary of its own";
  EXPECT_NE(wireCopy, wire);
  EXPECT_EQ(fresh.HeldWireInfo(), TCWireInfo()) << "never asked: a new summary";
}

}  // namespace
