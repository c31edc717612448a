// Page drawing on a recording surface: background, dot grid, page border
// with its zones, objects in list order and the off-screen repaint; and a
// repaint straight into a view's own picture, equal to the copied one.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/font_settings.h"
#include "platform/bitmap.h"
#include "platform/qt/qt_draw_context.h"
#include "platform/recording_draw_context.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/page_drawing_support.h"

namespace {

using vel::Color;
using vel::DrawCall;
using vel::DrawCallKind;
using vel::Point;
using vel::Rect;

// Serves two ends: the grid test sorts pixels of this colour as crosses and the rest as dots, and
// the last test uses it as a stale picture colour. The dot colour set in the grid test therefore
// has to differ from it.
constexpr Color kMagenta = Color::Rgb(255, 0, 255);

// Only the two grid sizes depart from the default settings. The result is not installed here; the
// caller hands it to a ScopedGraphicSettings, which must exist before a page computes or draws
// anything that depends on the grid.
vel::GraphicSettings WithGrid(int32_t grid, int32_t symbolGrid = 4) {
  vel::GraphicSettings settings;
  settings.draw.gridSize = grid;
  settings.draw.symbolEditorGridSize = symbolGrid;
  return settings;
}

// The corner at 5,6 rather than 0,0 shows that the fill starts at the clip box. The four rectangle
// numbers are expected in the PatBlt record unchanged.
TEST(PageDrawingTest, BackgroundFillsTheClipBoxWithThePageColour) {
  vel::GraphicSettings settings;
  settings.colors.pageBackground = Color::Rgb(10, 20, 30);
  vel::testing::ScopedGraphicSettings scoped(settings);
  TCSchematicManager page;
  vel::RecordingDrawContext surface;
  page.FillBackground(&surface, {5, 6, 100, 80});
  const auto fills = surface.CallsOf(DrawCallKind::PatBlt);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].ints, (std::vector<int64_t>{5, 6, 100, 80, int64_t(vel::RasterOp::PatCopy)}));
  // Two brush changes are expected for one fill, so the page colour does not stay selected in the
  // caller's surface.
  const auto brushes = surface.CallsOf(DrawCallKind::SetBrush);
  ASSERT_EQ(brushes.size(), 2u) << "the page colour, then the brush it replaced";
  EXPECT_EQ(brushes[0].color, Color::Rgb(10, 20, 30));
}

// One row of the grid table: page state and settings first, then what must be drawn. On a
// schematic page the pitch is grid times zoom, on a symbol editor page symbolGrid times zoom.
struct GridCase {
  const char* why;
  float zoom;
  int32_t grid;
  int32_t symbolGrid;
  bool symbolEditor;
  bool preview;
  int32_t displayGrid;
  Point scroll;
  int32_t pitch;       // 0: no dots
  // The pitch less the scroll's remainder within a pitch. Scroll 10,45 at pitch 32 leaves
  // remainders 10 and 13, so the first dot is at 22,19; a remainder of 0 gives 32, not 0.
  Point first;         // first dot
  // Crosses follow the schematic grid: 32 at zoom 0.5 gives 16, while the dots on the same page
  // follow the symbol grid, 4 at 0.5, which gives 2.
  int32_t crossPitch;  // 0: no crosses
};

TEST(PageDrawingTest, GridDotsFollowThePitchAndItsLimits) {
  const GridCase cases[] = {
      {"zoom 0.125 at grid 32 is the smallest pitch drawn", 0.125f, 32, 4, false, false, 1, {}, 4,
       {4, 4}, 0},
      {"below 4 pixels the grid is left out", 0.12f, 32, 4, false, false, 1, {}, 0, {}, 0},
      {"a scroll on a grid line puts the first dot one pitch in", 1.0f, 32, 4, false, false, 1,
       {64, 96}, 32, {32, 32}, 0},
      {"the first dot follows the scroll within a pitch", 1.0f, 32, 4, false, false, 1, {10, 45},
       32, {22, 19}, 0},
      {"the grid switch off draws nothing", 1.0f, 32, 4, false, false, 0, {}, 0, {}, 0},
      {"a grid size of 0 draws nothing", 1.0f, 0, 4, false, false, 1, {}, 0, {}, 0},
      {"preview pages have no grid", 1.0f, 32, 4, false, true, 1, {}, 0, {}, 0},
      {"symbol editor: 2 pixels suffice, crosses at the schematic grid", 0.5f, 32, 4, true, false,
       1, {}, 2, {2, 2}, 16},
      {"symbol editor below 2 pixels: neither dots nor crosses", 0.25f, 32, 4, true, false, 1, {},
       0, {}, 0},
  };
  // Neither side is a multiple of pitch 32, so the whole-number division in the expected counts
  // matters: 100 / 32 + 1 = 4 columns and 60 / 32 + 1 = 2 rows, 8 dots.
  const Rect clip{0, 0, 100, 60};
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.why);
    vel::GraphicSettings settings = WithGrid(c.grid, c.symbolGrid);
    settings.colors.gridDots = Color::Rgb(1, 2, 3);
    vel::testing::ScopedGraphicSettings scoped(settings);
    vel::PageDrawSettings draw;
    draw.displayGrid = c.displayGrid;
    vel::testing::ScopedPageDrawSettings scopedDraw(draw);
    TCSchematicManager page;
    page.SetZoom(c.zoom);
    page.SetSymbolEditorPage(c.symbolEditor);
    page.SetPreviewPage(c.preview);
    page.SetScrollPosition(c.scroll);
    vel::RecordingDrawContext surface;
    page.DrawGrid(&surface, clip);
    std::vector<DrawCall> dots, crosses;
    // Both kinds of mark arrive as SetPixel calls, so colour is the one thing that tells them
    // apart.
    for (const DrawCall& call : surface.CallsOf(DrawCallKind::SetPixel)) {
      (call.color == kMagenta ? crosses : dots).push_back(call);
    }
    // Leaving here also keeps the divisions by the pitch below from dividing by zero.
    if (c.pitch == 0) {
      EXPECT_TRUE(dots.empty());
      EXPECT_TRUE(crosses.empty());
      continue;
    }
    // The count depends on the clip size and the pitch alone, not on where the first dot falls.
    // Pitch 4 gives 26 columns and 16 rows, 416 dots.
    const size_t columns = size_t(clip.Width() / c.pitch + 1);
    const size_t rows = size_t(clip.Height() / c.pitch + 1);
    // Fatal, because the next check reads dots[0].
    ASSERT_EQ(dots.size(), columns * rows);
    EXPECT_EQ(dots[0].ints, (std::vector<int64_t>{c.first.x, c.first.y}));
    // With the first dot fixed, a remainder of 0 on both axes puts each dot on the grid. The
    // checks are fatal so that a wrong pitch reports one failure instead of hundreds.
    for (const DrawCall& dot : dots) {
      ASSERT_EQ(dot.color, Color::Rgb(1, 2, 3));
      ASSERT_EQ((dot.ints[0] - c.first.x) % c.pitch, 0);
      ASSERT_EQ((dot.ints[1] - c.first.y) % c.pitch, 0);
    }
    if (c.crossPitch == 0) {
      EXPECT_TRUE(crosses.empty());
    } else {
      // At cross pitch 16 the clip holds 100 / 16 + 1 = 7 by 60 / 16 + 1 = 4 points, so 28 crosses
      // and 140 pixels.
      const size_t points = size_t(clip.Width() / c.crossPitch + 1) *
                            size_t(clip.Height() / c.crossPitch + 1);
      ASSERT_EQ(crosses.size(), 5 * points) << "a point and its four neighbours";
      // The centre of a cross is drawn before its neighbours, so the first pixel is the grid point
      // itself.
      EXPECT_EQ(crosses[0].ints, (std::vector<int64_t>{c.crossPitch, c.crossPitch}));
    }
  }
}

// Calls DrawSymbolGrid directly with a grid size of 0 and expects the global setting itself to be
// raised to 1, not just a local copy.
TEST(PageDrawingTest, SymbolGridMendsAZeroSymbolEditorGrid) {
  vel::testing::ScopedGraphicSettings scoped(WithGrid(32, 0));
  vel::testing::ScopedPageDrawSettings scopedDraw;
  TCSchematicManager page;
  page.SetZoom(0.5f);
  vel::RecordingDrawContext surface;
  page.DrawSymbolGrid(&surface, {0, 0, 20, 20});
  EXPECT_EQ(vel::GetGraphicSettings().draw.symbolEditorGridSize, 1);
  // At zoom 0.5 a symbol grid of 1 is under the 2 pixel limit, yet crosses still appear: pitch 16
  // on a 20 by 20 clip gives 2 by 2 points of 5 pixels each.
  EXPECT_EQ(surface.CallsOf(DrawCallKind::SetPixel).size(), 5u * 4u);
}

// One printable area with the two frames computed from it. Rectangles are given as left, top,
// right, bottom.
struct BorderCase {
  const char* why;
  Rect printable;
  float zoom;
  Rect outer;
  Rect inner;
};

// Ten pitches at grid 32 are 320, so 1000 becomes 3 * 320 = 960 and 700 becomes 2 * 320 = 640. The
// outer frame starts one pitch in, 32 to 992 and 32 to 672, and the inner frame lies one more
// pitch inside it. With size 0 the inner right edge is 32 - 32 = 0, left of its own left edge at
// 64.
TEST(PageDrawingTest, PageBorderRoundsThePrintableSizeDownToTenGridPitches) {
  const BorderCase cases[] = {
      {"1000 x 700 at grid 32 gives a 960 x 640 frame one pitch in", {0, 0, 1000, 700}, 1.0f,
       {32, 32, 992, 672}, {64, 64, 960, 640}},
      {"the offset of the printable area does not move the frame", {40, 60, 1040, 760}, 1.0f,
       {32, 32, 992, 672}, {64, 64, 960, 640}},
      {"the zoom scales margin and size", {0, 0, 1000, 700}, 0.5f, {16, 16, 496, 336},
       {32, 32, 480, 320}},
      {"a rectangle the wrong way round gives an empty frame", {1000, 700, 0, 0}, 1.0f,
       {32, 32, 32, 32}, {64, 64, 0, 0}},
  };
  vel::testing::ScopedGraphicSettings scoped(WithGrid(32));
  for (const BorderCase& c : cases) {
    SCOPED_TRACE(c.why);
    vel::PageDrawSettings draw;
    draw.printableRect = c.printable;
    // Installed before ComputePageBorder, which takes the printable rectangle from the global
    // settings rather than from an argument.
    vel::testing::ScopedPageDrawSettings scopedDraw(draw);
    TCSchematicManager page;
    page.SetZoom(c.zoom);
    page.ComputePageBorder();
    EXPECT_EQ(page.GetOuterBorder(), c.outer);
    EXPECT_EQ(page.GetInnerBorder(), c.inner);
  }
}

// The page border drawn on a recording surface, with the texts it wrote.
struct DrawnBorder {
  // Kept in drawing order; the tests rely on it to pair the two texts of each column or row by
  // index.
  std::vector<DrawCall> texts;
  std::vector<std::string> lines;
  // Stays 0 when no font was selected, which the letter test checks before it works out positions.
  int32_t letterWidth = 0;
  std::string fontFace;
  int64_t fontHeight = 0;
};

// Draws the border of an otherwise empty page and returns copies of what was recorded, so the
// result outlives page and surface. The grid size comes from the global graphic settings, so the
// caller must hold a ScopedGraphicSettings. The border is computed after zoom and origin are set
// and before it is drawn.
DrawnBorder DrawBorder(const Rect& printable, float zoom = 1.0f, Point origin = {},
                       bool shift = false) {
  vel::PageDrawSettings draw;
  draw.printableRect = printable;
  vel::testing::ScopedPageDrawSettings scopedDraw(draw);
  TCSchematicManager page;
  page.SetZoom(zoom);
  page.SetViewportOrigin(origin);
  page.ComputePageBorder();
  vel::RecordingDrawContext surface;
  page.DrawPageBorder(&surface, shift);
  DrawnBorder drawn;
  drawn.texts = surface.CallsOf(DrawCallKind::TextOut);
  drawn.lines = surface.Lines();
  const auto fonts = surface.CallsOf(DrawCallKind::SelectFont);
  // Only the first selected font is examined. Its record holds height and width as the first two
  // numbers and the face name as text.
  if (!fonts.empty()) {
    vel::LogFont font;
    font.height = int32_t(fonts[0].ints[0]);
    font.width = int32_t(fonts[0].ints[1]);
    // Measured with the recorder's own text measure, so expected positions are derived from the
    // font in use instead of a fixed pixel width.
    drawn.letterWidth = vel::RecordingDrawContext::TextExtent(font, "W").cx;
    drawn.fontFace = fonts[0].text;
    drawn.fontHeight = fonts[0].ints[0];
  }
  return drawn;
}

// Compares whole lines, so "MoveTo 32 3" does not match "MoveTo 32 32". It says nothing about
// order or about how often the line occurs.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The frame is 960 wide, so ten columns give zones of 96, and the same zone size divides the
// height into rows. Letters stand in the top and bottom bands, numbers in the left and right ones.
TEST(PageDrawingTest, PageBorderLettersColumnsAndNumbersRows) {
  vel::testing::ScopedGraphicSettings scoped(WithGrid(32));
  const DrawnBorder drawn = DrawBorder({0, 0, 1000, 700});
  // 20 points of the border face at grid 32 and zoom 1.
  const vel::LogFont expected = vel::PointFont(200, "Times New Roman");
  EXPECT_EQ(drawn.fontFace, "Times New Roman");
  EXPECT_EQ(drawn.fontHeight, expected.height);
  const int32_t lw = drawn.letterWidth;
  // A width of 0 would mean that no font was selected, and the positions below would then be
  // meaningless.
  ASSERT_GT(lw, 0);
  // Both frames, as lines.
  for (const char* line : {"MoveTo 32 32", "LineTo 992 32", "LineTo 992 672", "LineTo 32 672",
                           "MoveTo 64 64", "LineTo 960 64", "LineTo 960 640"}) {
    EXPECT_TRUE(Has(drawn.lines, line)) << line;
  }
  // Ten columns of 96, a tick across each band.
  EXPECT_TRUE(Has(drawn.lines, "MoveTo 128 32"));
  EXPECT_TRUE(Has(drawn.lines, "LineTo 128 64"));
  EXPECT_TRUE(Has(drawn.lines, "MoveTo 128 672"));
  EXPECT_TRUE(Has(drawn.lines, "LineTo 128 640"));
  std::vector<DrawCall> letters, numbers;
  for (const DrawCall& t : drawn.texts) {
    (std::isalpha(static_cast<unsigned char>(t.text[0])) ? letters : numbers).push_back(t);
  }
  // Ten letters in two bands. Being fatal, the check also protects the indexing in the loop.
  ASSERT_EQ(letters.size(), 20u);
  for (int i = 1; i <= 10; ++i) {
    // Half a zone back from the zone's right edge is its centre, then half a letter to the left
    // and one pixel in. For A the centre is 32 + 96 - 48 = 80; a letter 20 wide would start at 71.
    const int64_t x = 32 + i * 96 - 48 - lw / 2 + 1;
    const std::string letter(1, char('A' + i - 1));
    // The top text of a column comes directly before its bottom one: C is at indexes 4 and 5. The
    // heights 33 and 641 are one pixel below the outer top edge and the inner bottom edge.
    EXPECT_EQ(letters[size_t(2 * (i - 1))].ints, (std::vector<int64_t>{x, 33})) << letter;
    EXPECT_EQ(letters[size_t(2 * (i - 1)) + 1].ints, (std::vector<int64_t>{x, 641})) << letter;
    EXPECT_EQ(letters[size_t(2 * (i - 1))].text, letter);
  }
  // 640 / 96 = 6 rows, numbered in both side bands.
  ASSERT_EQ(numbers.size(), 12u);
  for (int k = 1; k <= 6; ++k) {
    // The top of the text is placed one pixel below the middle of the row, at 81 for row 1.
    const int64_t y = 32 + k * 96 - 48 + 1;
    EXPECT_EQ(numbers[size_t(2 * (k - 1))].ints, (std::vector<int64_t>{32 + lw / 2, y}));
    // The right band begins one pitch inside the outer edge, at 992 - 32 = 960, and the text has
    // the same inset there as on the left.
    EXPECT_EQ(numbers[size_t(2 * (k - 1)) + 1].ints, (std::vector<int64_t>{992 - 32 + lw / 2, y}));
    EXPECT_EQ(numbers[size_t(2 * (k - 1))].text, std::to_string(k));
  }
  EXPECT_TRUE(Has(drawn.lines, "MoveTo 32 128"));
  EXPECT_TRUE(Has(drawn.lines, "LineTo 64 128"));
  EXPECT_TRUE(Has(drawn.lines, "MoveTo 992 128"));
  EXPECT_TRUE(Has(drawn.lines, "LineTo 960 128"));
}

// Ten pitches are 320, so 700 rounds down to 640 and 3500 to 3200. With zones of 640 / 10 = 64 the
// rows run past 9, where the numbers take two digits.
TEST(PageDrawingTest, TallPagesNumberMoreRowsAndMoveTwoDigitNumbersLeft) {
  vel::testing::ScopedGraphicSettings scoped(WithGrid(32));
  // 640 wide (zones of 64) and 3200 high: 50 rows.
  const DrawnBorder drawn = DrawBorder({0, 0, 700, 3500});
  const int32_t lw = drawn.letterWidth;
  std::vector<DrawCall> numbers;
  for (const DrawCall& t : drawn.texts) {
    if (std::isdigit(static_cast<unsigned char>(t.text[0]))) numbers.push_back(t);
  }
  // Fifty rows in two bands. Row k has indexes 2 * (k - 1) and the one after, so 16 is row 9, 18
  // and 19 are row 10, and 98 is row 50.
  ASSERT_EQ(numbers.size(), 100u);
  EXPECT_EQ(numbers[16].text, "9");
  EXPECT_EQ(numbers[16].ints[0], 32 + lw / 2);
  EXPECT_EQ(numbers[18].text, "10");
  // The half letter width cancels out, so a two-digit number starts at 32 + 2 = 34 in the left
  // band whatever the font's width.
  EXPECT_EQ(numbers[18].ints[0], 32 + lw / 2 - (lw / 2 - 2));
  EXPECT_EQ(numbers[19].ints[0], 32 + 640 - 32 + lw / 2 - (lw / 2 - 2));
  EXPECT_EQ(numbers[98].text, "50");
}

// 100 is less than 320, so the frame width rounds to 0 and so does a tenth of it. The row count
// divides the height by the zone width, so a zone of 0 must not reach that division.
TEST(PageDrawingTest, AZoneWidthOfZeroBecomesOne) {
  vel::testing::ScopedGraphicSettings scoped(WithGrid(32));
  // Narrower than ten pitches: the frame has no width, each zone one pixel.
  const DrawnBorder drawn = DrawBorder({0, 0, 100, 700});
  size_t numbers = 0;
  for (const DrawCall& t : drawn.texts) {
    numbers += std::isdigit(static_cast<unsigned char>(t.text[0])) ? 1 : 0;
  }
  // The height still rounds to 640, and rows one pixel high give 640 numbers in each side band.
  EXPECT_EQ(numbers, 2u * 640u);
  EXPECT_TRUE(Has(drawn.lines, "MoveTo 33 32")) << "the first column tick one pixel in";
}

// With the shift asked for, the viewport origin is added to each coordinate: 32 + 100 = 132, 32 +
// 50 = 82 and 992 + 100 = 1092. The second half checks three separate reasons for drawing no
// border.
TEST(PageDrawingTest, PageBorderShiftsByTheViewportOriginOrIsLeftOut) {
  vel::testing::ScopedGraphicSettings scoped(WithGrid(32));
  const DrawnBorder shifted = DrawBorder({0, 0, 1000, 700}, 1.0f, {100, 50}, true);
  EXPECT_TRUE(Has(shifted.lines, "MoveTo 132 82"));
  EXPECT_TRUE(Has(shifted.lines, "LineTo 1092 82"));

  struct Off {
    const char* why;
    int32_t border;
    bool symbolEditor;
    bool preview;
  };
  // Each case changes one condition and leaves the others favourable, so one reason cannot hide
  // another.
  for (const Off& off : {Off{"switch off", 0, false, false}, Off{"symbol editor", 1, true, false},
                         Off{"preview page", 1, false, true}}) {
    SCOPED_TRACE(off.why);
    vel::PageDrawSettings draw;
    draw.drawSchematicBorder = off.border;
    vel::testing::ScopedPageDrawSettings scopedDraw(draw);
    TCSchematicManager page;
    page.SetSymbolEditorPage(off.symbolEditor);
    page.SetPreviewPage(off.preview);
    // Computed even here, so the empty recording comes from the condition under test and not from
    // a border that was not computed.
    page.ComputePageBorder();
    vel::RecordingDrawContext surface;
    page.DrawPageBorder(&surface, false);
    // Nothing at all may be recorded, not even a font or pen selection.
    EXPECT_TRUE(surface.Calls().empty());
  }
}

// Two wires on a page, drawn through the manager.
class PageObjectsTest : public ::testing::Test {
 protected:
  // The screen context is global. The fixture's members, builtins_ among them, are already
  // constructed when this installs measure_, and the previous context is kept for TearDown.
  void SetUp() override {
    RegisterSchematicCoreClasses();
    previousScreen_ = vel::InstallScreenContext(measure_.get());
  }
  // Runs before the members are destroyed, so the global screen context does not point at a freed
  // measure_.
  void TearDown() override { vel::InstallScreenContext(previousScreen_); }

  // The ASSERT macros return from this helper only; after a failure here the calling test goes on
  // with a page that lacks the wire.
  static void AddWire(TCSchematicManager& page, Point from, Point to) {
    auto wire = std::make_unique<TCSchematicObject>();
    ASSERT_TRUE(wire->BeginWire(nullptr, from, 1.0f));
    ASSERT_TRUE(wire->EndWire(nullptr, to, false));
    // Deselected before the hand-over, so the page draws the wire in its unselected state.
    wire->Deselect();
    page.AppendObject(std::move(wire));
  }

  // Members are destroyed in reverse order, so builtins_ goes first, while the settings guards
  // declared above it are still in force.
  vel::testing::ScopedGraphicSettings settings_;
  vel::testing::ScopedFontSettings fonts_;
  vel::testing::ScopedPageDrawSettings draw_;
  std::unique_ptr<vel::QtDrawContext> measure_ = vel::QtDrawContext::ForMeasuring();
  vel::DrawContext* previousScreen_ = nullptr;
  vel::testing::ScopedBuiltinFixture builtins_{vel::testing::BuiltinDrawings::Started};
};

// Runs both list orders, so an order by position or a fixed order would fail one of them. The
// scroll of 10 moves the wires from y 32 and 96 to y 22 and 86.
TEST_F(PageObjectsTest, ObjectsAreDrawnInListOrderMinusTheScrollPosition) {
  for (bool lowerFirst : {false, true}) {
    SCOPED_TRACE(lowerFirst ? "lower wire first" : "upper wire first");
    TCSchematicManager page;
    if (lowerFirst) AddWire(page, {32, 96}, {160, 96});
    AddWire(page, {32, 32}, {160, 32});
    if (!lowerFirst) AddWire(page, {32, 96}, {160, 96});
    page.SetScrollPosition({0, 10});
    vel::RecordingDrawContext surface;
    ASSERT_TRUE(page.DrawObjects(&surface));
    const auto pixels = surface.CallsOf(DrawCallKind::SetPixel);
    ASSERT_FALSE(pixels.empty());
    // Which wire each pixel belongs to, in drawing order.
    std::vector<bool> lower;
    // 54 is halfway between the drawn wires at 22 and 86, so each pixel belongs clearly to one of
    // them.
    for (const DrawCall& p : pixels) lower.push_back(p.ints[1] > 64 - 10);
    // All pixels of the first wire in the list must come before any pixel of the second;
    // interleaved drawing would fail.
    EXPECT_TRUE(std::is_partitioned(lower.begin(), lower.end(),
                                    [&](bool isLower) { return isLower == lowerFirst; }));
    // The partition check alone would pass with one wire missing. Wires of equal length must give
    // equal, and so non-zero, counts.
    EXPECT_EQ(std::count(lower.begin(), lower.end(), true),
              std::count(lower.begin(), lower.end(), false));
    for (const DrawCall& p : pixels) {
      // Allows up to 7 pixels above or below each wire, for marks that are not on the wire's own
      // row.
      ASSERT_TRUE(p.ints[1] == 32 - 10 || p.ints[1] == 96 - 10 ||
                  std::abs(p.ints[1] - 22) < 8 || std::abs(p.ints[1] - 86) < 8)
          << p.ToString();
    }
  }
  TCSchematicManager empty;
  EXPECT_FALSE(empty.DrawObjects(nullptr));
}

TEST_F(PageObjectsTest, RedrawPaintsOffScreenAndCopiesInOneTransfer) {
  vel::GraphicSettings settings;
  settings.colors.pageBackground = Color::Rgb(200, 210, 220);
  vel::SetGraphicSettings(settings);
  TCSchematicManager page;
  AddWire(page, {32, 32}, {96, 32});
  page.SetZoom(1.0f);
  vel::testing::RecordingPageView view;
  // Different values for x and y, so that swapped coordinates would show in the shifted frame
  // below.
  view.origin = {7, 9};

  page.Redraw();  // no view: nothing
  page.SetView(&view);
  page.Redraw();  // no canvas: nothing
  EXPECT_EQ(view.begun, 0);

  page.SetPageCanvas(&view);
  page.Redraw();
  EXPECT_EQ(view.begun, 1);
  EXPECT_EQ(view.ended, 1);
  EXPECT_EQ(page.GetViewportOrigin(), (Point{7, 9}));
  std::vector<std::string> onScreen, offScreen;
  // Surface 0 is the view's own; calls on a bitmap context carry another number and start with it
  // in brackets, as in "[1] SetBrush".
  for (const DrawCall& call : view.surface.Calls()) {
    (call.surface == 0 ? onScreen : offScreen).push_back(call.ToString());
  }
  ASSERT_EQ(onScreen.size(), 2u) << "the bitmap made, then copied";
  // Searching backwards from position 0 and finding 0 is a starts-with test; it leaves the rest of
  // the recorded line open.
  EXPECT_EQ(onScreen[0].rfind("CreateBitmapContext 120 80", 0), 0u) << onScreen[0];
  EXPECT_EQ(onScreen[1].rfind("BitBlt 0 0 120 80 0 0", 0), 0u) << onScreen[1];
  ASSERT_FALSE(offScreen.empty());
  EXPECT_EQ(offScreen.front().rfind("[1] SetBrush", 0), 0u) << "the background comes first";
  EXPECT_TRUE(std::any_of(offScreen.begin(), offScreen.end(), [](const std::string& s) {
    // The outer frame corner 32,32 plus the view's origin 7,9.
    return s.rfind("[1] MoveTo 39 41", 0) == 0;  // the frame, shifted by the origin
  }));

  view.hasWindow = false;
  page.Redraw();
  EXPECT_EQ(view.begun, 1) << "a closed window is not painted";
  // The view is declared after the page and so destroyed before it; the page's view pointer is
  // cleared first.
  page.SetView(nullptr);
}

TEST_F(PageObjectsTest, RedrawPaintsStraightIntoALentPictureOfTheViewsSize) {
  TCSchematicManager page;
  AddWire(page, {32, 32}, {96, 32});
  page.SetZoom(1.0f);
  vel::testing::RecordingPageView view;
  page.SetView(&view);
  page.SetPageCanvas(&view);
  struct Case {
    int32_t width, height;
    // 1 is the bitmap context alone, 2 adds the copy to the screen.
    size_t callsOnScreen;
  };
  // The view's size: painted there, nothing copied. Another size (a view
  // being resized): painted off screen and copied, as without a picture.
  for (const Case& c : {Case{120, 80, 1}, Case{121, 80, 2}, Case{120, 79, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    vel::Bitmap picture;
    ASSERT_TRUE(picture.Create(c.width, c.height));
    // The picture lives for one pass of the loop, so the pointer is renewed before each repaint.
    view.lentPicture = &picture;
    // The surface is shared by the passes; without clearing, the counts would add up.
    view.surface.ClearCalls();
    page.Redraw();
    std::vector<std::string> onScreen;
    for (const DrawCall& call : view.surface.Calls()) {
      if (call.surface == 0) onScreen.push_back(call.ToString());
    }
    ASSERT_EQ(onScreen.size(), c.callsOnScreen);
    EXPECT_EQ(onScreen[0].rfind("CreateBitmapContext 120 80", 0), 0u) << onScreen[0];
  }
  page.SetView(nullptr);
}

// A view whose surface is an image scrolled to a position, as on screen;
// it lends the picture under the image to whole repaints when asked to.
class ImagePageView final : public SchematicPageView, public vel::SchematicPageCanvas {
 public:
  // The image is laid over the picture's own bits, 4 bytes a pixel, and does not copy them, so
  // painting through either one shows in both. Filling with the stale colour stands for what the
  // view showed before.
  ImagePageView(int32_t width, int32_t height, Point scroll, bool lendsPicture, Color stale)
      : scroll_(scroll), lendsPicture_(lendsPicture) {
    EXPECT_TRUE(picture_.Create(width, height));
    image_ = QImage(reinterpret_cast<uchar*>(picture_.Bits()), width, height, width * 4,
                    QImage::Format_RGB32);
    image_.fill(vel::ToQColor(stale));
  }

  bool HasWindow() const override { return true; }
  // Moves the painter by minus the scroll position, so page point 13,21 lands on pixel 0,0 when
  // the view is scrolled to 13,21.
  vel::DrawContext* BeginDrawing() override {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->translate(-scroll_.x, -scroll_.y);
    surface_ = std::make_unique<vel::QtDrawContext>(*painter_);
    return surface_.get();
  }
  // The surface refers to the painter and so has to go first; destroying the painter then ends
  // painting on the image.
  void EndDrawing(vel::DrawContext*) override {
    surface_.reset();
    painter_.reset();
  }
  // The visible part in page coordinates: a 300 by 220 view scrolled to 13,21 reports 13,21 to
  // 313,241.
  Rect GetClipBox() const override {
    return {scroll_.x, scroll_.y, scroll_.x + image_.width(), scroll_.y + image_.height()};
  }
  Point GetViewportOrigin() const override { return {-scroll_.x, -scroll_.y}; }
  vel::Bitmap* GetBackingBitmap() override { return lendsPicture_ ? &picture_ : nullptr; }

  const QImage& Image() const { return image_; }

 private:
  Point scroll_;
  bool lendsPicture_;
  // Declared before image_, and therefore destroyed after it, because the image uses these bits
  // without owning them. The painter, declared later still, goes before the image it paints on.
  vel::Bitmap picture_;
  QImage image_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<vel::QtDrawContext> surface_;
};

TEST_F(PageObjectsTest, RedrawIntoTheViewsOwnPictureEqualsTheCopiedRepaint) {
  vel::GraphicSettings settings;
  settings.colors.pageBackground = Color::Rgb(250, 250, 240);
  vel::SetGraphicSettings(settings);
  // Scrolled and unscrolled; what the view showed before (any colour) is
  // painted over everywhere.
  for (const Point scroll : {Point{0, 0}, Point{13, 21}}) {
    SCOPED_TRACE(::testing::Message() << "scrolled to " << scroll.x << "," << scroll.y);
    TCSchematicManager page;
    AddWire(page, {32, 32}, {160, 32});
    AddWire(page, {160, 32}, {160, 128});
    page.SetZoom(1.0f);
    page.SetScrollPosition(scroll);
    // The two views start in different colours, so a pixel that either repaint leaves untouched
    // shows up as a difference.
    ImagePageView copied(300, 220, scroll, false, kMagenta);
    ImagePageView direct(300, 220, scroll, true, Color::Rgb(0, 0, 255));
    page.SetView(&copied);
    page.SetPageCanvas(&copied);
    page.Redraw();
    page.SetView(&direct);
    page.SetPageCanvas(&direct);
    page.Redraw();
    // Both views are destroyed before the page, so both of its pointers are cleared while they are
    // still valid.
    page.SetView(nullptr);
    page.SetPageCanvas(nullptr);

    ASSERT_EQ(direct.Image().size(), copied.Image().size());
    const QRgb background = vel::ToQColor(settings.colors.pageBackground).rgb();
    int drawn = 0;
    int differing = 0;
    for (int y = 0; y < copied.Image().height(); ++y) {
      for (int x = 0; x < copied.Image().width(); ++x) {
        // Counts pixels that are not background; two blank pictures would also be equal and prove
        // nothing.
        drawn += copied.Image().pixel(x, y) != background ? 1 : 0;
        differing += direct.Image().pixel(x, y) != copied.Image().pixel(x, y) ? 1 : 0;
      }
    }
    EXPECT_GT(drawn, 200) << "grid, border letters and wires";
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
