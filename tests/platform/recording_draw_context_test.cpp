/*
 * Exercises a draw context that writes each call down as a line of text and, when built on a
 * bitmap, also paints into it. Tests without a bitmap compare the recorded lines, measured text
 * sizes or return values, while tests with one paint and then read the pixels back. Contexts
 * obtained from CreateBitmapContext add to the record of the context they came from, so a single
 * list keeps the order of calls across surfaces. Row turns a line of pixels into a string, so a
 * failed comparison shows the shape that was painted.
 */
#include "platform/recording_draw_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_colors.h"

namespace vel {
namespace {

using testing::kBlack;
using testing::kBlue;
using testing::kRed;
using testing::kWhite;

// A width of 0 leaves the cell width to be derived from the height; a given width, such as 7,
// takes its place.
LogFont FontOf(int32_t height, int32_t width = 0) {
  LogFont font;
  font.height = height;
  font.width = width;
  font.SetFaceName("Arial");
  return font;
}

// The pixels of one row as '#' (the colour asked for) and '.' (anything else).
std::string Row(const Bitmap& bitmap, int32_t y, Color ink) {
  std::string row;
  for (int32_t x = 0; x < bitmap.Width(); ++x) row += bitmap.GetPixel(x, y) == ink ? '#' : '.';
  return row;
}

TEST(RecordingDrawContextTest, RecordsEveryCallWithItsArguments) {
  RecordingDrawContext dc;
  dc.SetPen(Pen::Solid(kRed, 2));
  dc.MoveTo(1, 2);
  dc.LineTo(10, 20);
  const Point points[] = {{0, 0}, {5, 5}};
  dc.Polyline(points);
  dc.Arc({0, 0, 10, 10}, {10, 5}, {5, 0});
  dc.SelectFont(FontOf(-12));
  dc.TextOut(3, 4, "R1");
  dc.SetPixel(7, 8, kBlue);
  dc.PatBlt({0, 0, 2, 2}, RasterOp::PatInvert);
  // Colours are printed with red in the lowest byte, so kRed reads 0x0000FF and kBlue 0xFF0000.
  // The raster operation appears as its decimal code, 5898313 being 0x5A0049.
  const std::vector<std::string> expected = {
      "SetPen 2 0 color=0x0000FF",
      "MoveTo 1 2",
      "LineTo 10 20",
      "Polyline 0 0 5 5",
      "Arc 0 0 10 10 10 5 5 0",
      "SelectFont -12 0 0 0 0 0 0 \"Arial\"",
      "TextOut 3 4 \"R1\"",
      "SetPixel 7 8 color=0xFF0000",
      "PatBlt 0 0 2 2 5898313",
  };
  EXPECT_EQ(dc.Lines(), expected);
  EXPECT_EQ(dc.CallsOf(DrawCallKind::LineTo).size(), 1u);
  dc.ClearCalls();
  EXPECT_TRUE(dc.Calls().empty());
}

TEST(RecordingDrawContextTest, TextIsMeasuredByTheFixedRule) {
  struct Case {
    LogFont font;
    std::string text;
    Size extent;
    const char* why;
  };
  // A character cell is half the height, and the sign of the height does not matter: at -20 a cell
  // is 10 wide, so "R12" measures 30. At -1 the half comes to 0 and is raised to 1. In the last
  // case two bytes encode one character, giving 2 cells of 10; its literal is split because the
  // hex escape would otherwise take in the digit 1.
  const std::vector<Case> cases = {
      {FontOf(-20), "R12", {30, 20}, "cells half as wide as high"},
      {FontOf(20), "R12", {30, 20}, "a cell height measures the same"},
      {FontOf(-20, 7), "R12", {21, 20}, "an explicit width wins"},
      {FontOf(0), "ab", {16, 16}, "the default font is 16 high"},
      {FontOf(-1), "ab", {2, 1}, "cells are at least one pixel wide"},
      {FontOf(-20), "", {0, 20}, "an empty text is one line high"},
      {FontOf(-20),
       "\xCE\xA9"
       "1",
       {20, 20},
       "characters, not bytes"},
  };
  for (const Case& c : cases) {
    RecordingDrawContext dc;
    ASSERT_TRUE(dc.SelectFont(c.font));
    EXPECT_EQ(dc.GetTextExtent(c.text), c.extent) << c.why;
    // The static rule has to agree with the measuring done through a selected font.
    EXPECT_EQ(RecordingDrawContext::TextExtent(c.font, c.text), c.extent) << c.why;
  }
}

TEST(RecordingDrawContextTest, SaveAndRestoreBringBackEverySetting) {
  RecordingDrawContext dc;
  dc.Save();
  dc.SetTextColor(kRed);
  dc.SetROP2(DrawMode::XorPen);
  dc.SelectFont(FontOf(-30));
  dc.SetClipRect({0, 0, 1, 1});
  dc.Restore();
  // The setters return the value they replace, which is how the restored settings are read here.
  // This call also leaves the colour blue, and the last check depends on that: a surplus Restore
  // must not bring black back.
  EXPECT_EQ(dc.SetTextColor(kBlue), kBlack);
  EXPECT_EQ(dc.SetROP2(DrawMode::CopyPen), DrawMode::CopyPen);
  EXPECT_EQ(dc.GetFont(), LogFont());
  EXPECT_NE(dc.SetPixel(5, 5, kRed), kInvalidColor) << "the clip went with the restore";
  dc.Restore();  // one too many: ignored
  EXPECT_EQ(dc.SetTextColor(kBlue), kBlue);
}

TEST(RecordingDrawContextTest, FailuresCanBeAskedFor) {
  RecordingDrawContext dc;
  EXPECT_EQ(dc.SetPixel(1, 1, kRed), kRed) << "a surface without pixels accepts writes";
  EXPECT_EQ(dc.GetPixel(1, 1), kInvalidColor) << "but cannot read them back";
  dc.SetPixelWritesFail(true);
  EXPECT_EQ(dc.SetPixel(1, 1, kRed), kInvalidColor);
  // With this switch on, SelectFont reports failure and the context keeps the default font it
  // started with.
  dc.SetFontsFail(true);
  EXPECT_FALSE(dc.SelectFont(FontOf(-12)));
  EXPECT_EQ(dc.GetFont(), LogFont()) << "a failed font leaves the old one";
}

TEST(RecordingDrawContextTest, PaintsShapesLinesAndPixelsIntoABitmap) {
  Bitmap page;
  ASSERT_TRUE(page.Create(8, 6));
  RecordingDrawContext dc(page);
  dc.FillSolidRect(page.Bounds(), kWhite);
  dc.SetPen(Pen::Solid(kRed));
  dc.SetBrush(Brush::Solid(kBlue));
  // Right and bottom are exclusive, so the shape covers columns 1 to 4 and rows 1 to 3. The
  // one-pixel frame takes the rim, which leaves columns 2 and 3 of row 2 for the brush.
  dc.Rectangle({1, 1, 5, 4});
  EXPECT_EQ(Row(page, 1, kRed), ".####...") << "the frame stops short of the right edge";
  EXPECT_EQ(Row(page, 2, kBlue), "..##....") << "the inside is the brush";
  EXPECT_EQ(Row(page, 3, kRed), ".####...");
  EXPECT_EQ(Row(page, 4, kRed), "........") << "and of the bottom edge";

  dc.SetPen(Pen::NullPen());
  // Only columns 5 and 6 of rows 0 and 1 are filled. Row 2 therefore still shows just the first
  // rectangle's inside.
  dc.Rectangle({5, 0, 8, 3});
  EXPECT_EQ(Row(page, 0, kBlue), ".....##.") << "without a pen, one pixel less each way";
  EXPECT_EQ(Row(page, 2, kBlue), "..##....");

  dc.SetPen(Pen::Solid(kBlack));
  dc.MoveTo(0, 5);
  dc.LineTo(6, 5);
  EXPECT_EQ(Row(page, 5, kBlack), "######..") << "a line leaves out its last pixel";
  const Point diagonal[] = {{0, 0}, {3, 3}};
  dc.Polyline(diagonal);
  EXPECT_EQ(page.GetPixel(2, 2), kBlack);
  // This pixel keeps the red of the first rectangle's frame, as the polyline leaves out its end
  // point too.
  EXPECT_NE(page.GetPixel(3, 3), kBlack);
  EXPECT_EQ(dc.GetPixel(2, 2), kBlack);
}

TEST(RecordingDrawContextTest, XorPenTwiceRestoresAndTheClipHoldsEverything) {
  Bitmap page;
  ASSERT_TRUE(page.Create(6, 2));
  RecordingDrawContext dc(page);
  dc.FillSolidRect(page.Bounds(), Color(0x00336699));
  const Bitmap before = page;
  dc.SetROP2(DrawMode::XorPen);
  dc.SetPen(Pen::Solid(kRed));
  dc.MoveTo(0, 0);
  dc.LineTo(6, 0);
  // Only the lowest byte changes, since the pen is pure red: 0x99 xor 0xFF is 0x66.
  EXPECT_EQ(page.GetPixel(0, 0), Color(0x00336666));
  // The second pass must cover exactly the pixels of the first; one drawn only once would keep its
  // inverted red and the comparison with the copy would fail.
  dc.MoveTo(0, 0);
  dc.LineTo(6, 0);
  EXPECT_EQ(page, before);

  dc.SetROP2(DrawMode::CopyPen);
  dc.SetClipRect({2, 0, 4, 2});
  dc.FillSolidRect(page.Bounds(), kWhite);
  EXPECT_EQ(Row(page, 1, kWhite), "..##..");
  EXPECT_EQ(dc.SetPixel(0, 0, kRed), kInvalidColor);
  EXPECT_EQ(dc.GetPixel(0, 0), kInvalidColor);
  EXPECT_EQ(dc.SetPixel(6, 0, kRed), kInvalidColor) << "beyond the bitmap";
}

TEST(RecordingDrawContextTest, TextPaintsACellPerCharacterOverItsBackground) {
  Bitmap page;
  ASSERT_TRUE(page.Create(8, 5));
  RecordingDrawContext dc(page);
  dc.FillSolidRect(page.Bounds(), kBlue);
  dc.SelectFont(FontOf(-4, 2));
  dc.SetTextColor(kRed);
  dc.TextOut(1, 0, "a b");
  // Cells are 2 wide and 4 high, so from x = 1 the "a" fills columns 1 and 2, the space 3 and 4,
  // and the "b" 5 and 6, in rows 0 to 3. Row 4 lies below the text and stays blue.
  EXPECT_EQ(Row(page, 0, kRed), ".##..##.");
  EXPECT_EQ(Row(page, 3, kWhite), "...##...") << "the space shows the opaque background";
  EXPECT_EQ(Row(page, 4, kBlue), "########");

  dc.SetBkMode(BackgroundMode::Transparent);
  dc.SetTextAlign(TextAlign::Right | TextAlign::Bottom);
  dc.SetTextColor(kBlack);
  // With this alignment the 2 by 4 cell ends at (8, 5), so it covers columns 6 and 7 of rows 1 to
  // 4.
  dc.TextOut(8, 5, "c");
  EXPECT_EQ(Row(page, 4, kBlack), "......##") << "aligned at its bottom-right corner";
}

TEST(RecordingDrawContextTest, BitmapSurfacesShareTheRecordAndBlitExactly) {
  RecordingDrawContext screen;
  Bitmap sprite;
  ASSERT_TRUE(sprite.Create(2, 2));
  auto surface = screen.CreateBitmapContext(sprite);
  ASSERT_NE(surface, nullptr);
  surface->FillSolidRect({0, 0, 2, 2}, kRed);
  EXPECT_EQ(sprite.GetPixel(1, 1), kRed);
  Bitmap empty;
  EXPECT_EQ(screen.CreateBitmapContext(empty), nullptr);

  Bitmap copy;
  ASSERT_TRUE(copy.Create(3, 3));
  EXPECT_TRUE(surface->CopyToBitmap(copy, 1, 1, 2, 2, 0, 0));
  EXPECT_EQ(copy.GetPixel(2, 2), kRed);
  EXPECT_FALSE(screen.CopyToBitmap(copy, 0, 0, 1, 1, 0, 0)) << "no pixels to read";

  auto target = screen.CreateBitmapContext(copy);
  target->SetClipRect({0, 0, 2, 3});
  // The bitmap is blitted onto itself, each pixel combined with the one a step right and down. (1,
  // 1) meets the red of (2, 2), while (2, 2) itself lies outside the clip, whose right edge is 2.
  target->BitBlt(0, 0, 3, 3, copy, 1, 1, RasterOp::SrcInvert);
  EXPECT_EQ(copy.GetPixel(1, 1), Color()) << "red xor red";
  EXPECT_EQ(copy.GetPixel(2, 2), kRed) << "outside the clip";

  const std::vector<std::string> lines = screen.Lines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "CreateBitmapContext 2 2 1");
  EXPECT_EQ(lines[1], "[1] FillSolidRect 0 0 2 2 color=0x0000FF");
  // The refused surface is recorded with number 2 but does not use it up, so the next one made,
  // the target, is [2].
  EXPECT_EQ(lines[2], "CreateBitmapContext 0 0 2") << "an empty bitmap gets no surface";
  EXPECT_EQ(lines[7], "[2] BitBlt 0 0 3 3 1 1 6684742 3 3");
}

TEST(RecordingDrawContextTest, WildLineEndsNeitherHangNorPaintOutside) {
  Bitmap page;
  ASSERT_TRUE(page.Create(4, 4));
  RecordingDrawContext dc(page);
  dc.SetPen(Pen::Solid(kRed));
  // The distance between these ends is 4294967295, which does not fit in 32 signed bits, and
  // stepping through it pixel by pixel would take very long.
  dc.MoveTo(INT32_MIN, 1);
  dc.LineTo(INT32_MAX, 1);
  EXPECT_EQ(Row(page, 1, kRed), "####");
  EXPECT_EQ(Row(page, 0, kRed), "....");
}

}  // namespace
}  // namespace vel
