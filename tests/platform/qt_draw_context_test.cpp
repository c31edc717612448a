/*
 * Draws through QtDrawContext onto small images, bitmaps and a recorded QPicture, then compares
 * single pixels or the bounds of the ink with colours and edges worked out by hand. For raster
 * operations the expected pixels come from the bitmaps' own BitBlt, run on a copy of the same
 * page. Most tests keep the context in an inner block, so it is destroyed before its target is
 * read or a picture is replayed. Checks that depend on real glyphs are skipped when no fonts are
 * installed. The last test sends block transfers with extreme coordinates to an image context and
 * a bitmap context alike.
 */
#include "platform/qt/qt_draw_context.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPicture>
#include <string>
#include <vector>

#include "tests/support/test_colors.h"

namespace vel {
namespace {

using testing::kBlack;
using testing::kBlue;
using testing::kRed;
using testing::kWhite;
constexpr Color kGreen = Color::Rgb(0, 255, 0);

// A new QImage holds uninitialised pixels, so the fill is what makes the untouched ones
// comparable.
QImage WhiteImage(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

Color At(const QImage& image, int x, int y) { return FromQRgb(image.pixel(x, y)); }

// A negative height gives the size of the characters in pixels: -27 becomes a pixelSize of 27 in
// the font test below.
LogFont FontWithFace(int32_t height, const char* face = "Arial") {
  LogFont font;
  font.height = height;
  font.SetFaceName(face);
  return font;
}

// The smallest rectangle holding every pixel that is not `background`.
QRect InkBounds(const QImage& image, QRgb background) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // The mask drops the top byte, which carries no colour in an RGB32 image, so pixels
      // differing only there count as background.
      if ((image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF)) {
        // Uniting with a null rectangle yields the other one, so the first ink pixel starts the
        // bounds. An image without ink returns a null rectangle, which callers catch with
        // isEmpty().
        bounds = bounds.united(QRect(x, y, 1, 1));
      }
    }
  }
  return bounds;
}

bool HaveFonts() { return !QFontDatabase::families().isEmpty(); }

TEST(QtDrawContextTest, LinesAndRectanglesLandOnTheExpectedPixels) {
  QImage image = WhiteImage(20, 20);
  {
    QtDrawContext dc(image);
    ASSERT_TRUE(dc.IsActive());
    dc.SetPen(Pen::Solid(kRed));
    dc.MoveTo(2, 3);
    dc.LineTo(12, 3);
    dc.SetPen(Pen::Solid(kBlack));
    dc.SetBrush(Brush::Solid(kBlue));
    // Right and bottom are exclusive: the border lies on columns 2 and 7 and rows 6 and 9, which
    // leaves columns 3 to 6 of rows 7 and 8 for the brush.
    dc.Rectangle({2, 6, 8, 10});
    dc.FillSolidRect({14, 14, 16, 16}, kGreen);
  }
  for (int x = 2; x < 12; ++x) EXPECT_EQ(At(image, x, 3), kRed) << x;
  EXPECT_EQ(At(image, 12, 3), kWhite) << "the line's last pixel is left out";
  EXPECT_EQ(At(image, 1, 3), kWhite);

  for (int x = 2; x < 8; ++x) {
    EXPECT_EQ(At(image, x, 6), kBlack) << x;
    EXPECT_EQ(At(image, x, 9), kBlack) << x;
  }
  EXPECT_EQ(At(image, 2, 7), kBlack);
  EXPECT_EQ(At(image, 7, 8), kBlack);
  for (int x = 3; x < 7; ++x) EXPECT_EQ(At(image, x, 7), kBlue) << x;
  EXPECT_EQ(At(image, 8, 7), kWhite) << "the right edge is excluded";
  EXPECT_EQ(At(image, 4, 10), kWhite) << "the bottom edge is excluded";
  // The crop starts at (13, 13), one pixel before the fill. Image pixels 14 and 15 become 1 and 2
  // in the crop, so a fill one pixel too wide on any side would change the bounds.
  EXPECT_EQ(InkBounds(image.copy(13, 13, 4, 4), qRgb(255, 255, 255)), QRect(1, 1, 2, 2));
}

TEST(QtDrawContextTest, PenModesAndPixelsWorkBitByBitOnAnImage) {
  QImage image = WhiteImage(10, 4);
  // One pixel that is neither black nor white shows that xor works on each bit and not just on
  // plain paper.
  image.setPixel(3, 1, qRgb(0x12, 0x34, 0x56));
  const QImage before = image.copy();
  {
    QtDrawContext dc(image);
    dc.SetROP2(DrawMode::XorPen);
    dc.SetPen(Pen::Solid(kRed));
    // The second pass draws the same line over the first. Since (d ^ p) ^ p is d, it must bring
    // the row back.
    for (int pass = 0; pass < 2; ++pass) {
      dc.MoveTo(0, 1);
      dc.LineTo(10, 1);
      if (pass == 0) {
        // Red flips only the red byte: 0x12 ^ 0xFF is 0xED, while 0x34 and 0x56 are xored with 0
        // and stay.
        EXPECT_EQ(dc.GetPixel(3, 1), Color::Rgb(0xED, 0x34, 0x56));
      }
    }
    EXPECT_EQ(dc.SetPixel(9, 3, kBlue), kBlue);
    EXPECT_EQ(dc.GetPixel(9, 3), kBlue);
    EXPECT_EQ(dc.GetPixel(10, 3), kInvalidColor) << "outside the image";
    // The clip keeps columns 0 to 4. Column 6 is inside the image but outside the clip, and there
    // both writing and reading answer kInvalidColor.
    dc.SetClipRect({0, 0, 5, 4});
    EXPECT_EQ(dc.SetPixel(6, 0, kBlue), kInvalidColor) << "outside the clip";
    EXPECT_EQ(dc.GetPixel(6, 0), kInvalidColor);
  }
  // SetPixel wrote blue here for good, so the white is put back by hand. What the comparison then
  // tests is the xor line on row 1 and the refused write at (6, 0).
  image.setPixel(9, 3, qRgb(255, 255, 255));
  EXPECT_EQ(image, before) << "xor twice restores every pixel";
}

// The painter's composition modes must give what the bitmaps' own bit
// operations give, the oracle here.
TEST(QtDrawContextTest, BlitsOnAnImageMatchTheBitOperations) {
  Bitmap sprite, page;
  ASSERT_TRUE(sprite.Create(4, 3));
  ASSERT_TRUE(page.Create(6, 5));
  // Each pixel gets a different colour, so a shifted row or column cannot pass for the right one.
  // The index runs row by row: i = 5 is column 1 of row 1.
  for (int i = 0; i < 12; ++i)
    sprite.SetPixel(i % 4, i / 4, Color(0x00F1E2D3u ^ uint32_t(i * 0x0A1B2C)));
  for (int i = 0; i < 30; ++i)
    page.SetPixel(i % 6, i / 6, Color(0x00336699u + uint32_t(i * 0x010305)));
  for (RasterOp op : {RasterOp::SrcCopy, RasterOp::SrcPaint, RasterOp::SrcAnd, RasterOp::SrcInvert,
                      RasterOp::NotSrcCopy}) {
    QImage image(reinterpret_cast<const uchar*>(page.Bits()), page.Width(), page.Height(),
                 page.Width() * 4, QImage::Format_RGB32);
    // The constructor only wraps the page's buffer. The copy has storage of its own, apart from
    // the page, which is the starting point for every operation and for `expected`.
    image = image.copy();
    {
      QtDrawContext dc(image);
      // The block covers columns 1 to 4 and rows 1 to 3 of a 6 by 5 page, leaving a border one
      // pixel wide. As the whole page is compared, a write outside the block fails too.
      dc.BitBlt(1, 1, 4, 3, sprite, 0, 0, op);
    }
    Bitmap expected = page;
    BitBlt(expected, 1, 1, 4, 3, sprite, 0, 0, op);
    for (int y = 0; y < page.Height(); ++y) {
      for (int x = 0; x < page.Width(); ++x) {
        ASSERT_EQ(At(image, x, y), expected.GetPixel(x, y))
            << unsigned(op) << " at " << x << "," << y;
      }
    }
  }
}

TEST(QtDrawContextTest, PatternOperationsAndReadingBack) {
  QImage image = WhiteImage(6, 2);
  Bitmap copy;
  ASSERT_TRUE(copy.Create(3, 2));
  {
    QtDrawContext dc(image);
    dc.SetBrush(Brush::Solid(kRed));
    dc.PatBlt({0, 0, 2, 2}, RasterOp::PatCopy);
    // Overlaps the red columns 0 and 1 by one: column 1 turns from red to cyan and column 2 from
    // white to black. Column 3 is touched by no operation and stays white.
    dc.PatBlt({1, 0, 3, 2}, RasterOp::DstInvert);
    dc.PatBlt({4, 0, 5, 2}, RasterOp::PatInvert);
    // Reads from (1, 0), so columns 0, 1 and 2 of the copy are image columns 1, 2 and 3: cyan,
    // black and white. It runs while the context is still drawing on the image, so it must see the
    // operations above.
    EXPECT_TRUE(dc.CopyToBitmap(copy, 0, 0, 3, 2, 1, 0));
  }
  EXPECT_EQ(At(image, 0, 0), kRed);
  EXPECT_EQ(At(image, 1, 0), Color::Rgb(0, 255, 255)) << "red inverted";
  EXPECT_EQ(At(image, 2, 0), kBlack) << "white inverted";
  EXPECT_EQ(At(image, 4, 1), Color::Rgb(0, 255, 255)) << "white xor red";
  EXPECT_EQ(copy.GetPixel(0, 0), Color::Rgb(0, 255, 255));
  EXPECT_EQ(copy.GetPixel(1, 1), kBlack);
  EXPECT_EQ(copy.GetPixel(2, 0), kWhite);
}

TEST(QtDrawContextTest, APictureCannotBeReadAndGetsPlainBlits) {
  QPicture picture;
  Bitmap sprite;
  ASSERT_TRUE(sprite.Create(2, 2));
  PatBlt(sprite, sprite.Bounds(), kRed, RasterOp::PatCopy);
  {
    QtDrawContext dc(picture);
    // A picture stores drawing commands and has no pixels to hand back, so both ways of reading
    // must report failure.
    EXPECT_EQ(dc.GetPixel(0, 0), kInvalidColor);
    Bitmap copy;
    ASSERT_TRUE(copy.Create(1, 1));
    EXPECT_FALSE(dc.CopyToBitmap(copy, 0, 0, 1, 1, 0, 0));
    dc.BitBlt(1, 1, 2, 2, sprite, 0, 0, RasterOp::SrcInvert);
  }
  QImage replay = WhiteImage(4, 4);
  {
    QPainter painter(&replay);
    picture.play(&painter);
  }
  // Where the engine has no bitwise modes, the sprite is drawn plainly;
  // where it has them, white xor red is cyan. Either way it lands at (1, 1).
  const Color landed = At(replay, 1, 1);
  EXPECT_TRUE(landed == kRed || landed == Color::Rgb(0, 255, 255));
  EXPECT_EQ(At(replay, 0, 0), kWhite);
  EXPECT_EQ(At(replay, 3, 0), kWhite);
}

// Masked drawing (black ink on white ANDed, then the ink's colour on black
// ORed) on a surface that records drawings instead of pixels, as a PDF file
// or a printer does: replayed, it leaves the same pixels as the bit
// operations, the paper kept around the ink.
TEST(QtDrawContextTest, MaskedDrawingOnASurfaceOfDrawingsKeepsThePaperAroundTheInk) {
  constexpr int kW = 5, kH = 4;
  Bitmap page, clearMask, ink;
  ASSERT_TRUE(page.Create(kW + 2, kH + 2));
  ASSERT_TRUE(clearMask.Create(kW, kH));
  ASSERT_TRUE(ink.Create(kW, kH));
  for (int i = 0; i < page.Width() * page.Height(); ++i)
    page.SetPixel(i % page.Width(), i / page.Width(), Color(0x00336699u + uint32_t(i * 0x010305)));
  for (int i = 0; i < kW * kH; ++i) {
    // 7 leaves 1 when divided by 3, so every third pixel is inked: 0, 3, 6 and on to 18. Odd ones
    // are red and even ones blue. With five columns the pattern shifts from row to row, so paper
    // and ink meet on many sides.
    const bool inked = (i * 7) % 3 == 0;
    clearMask.SetPixel(i % kW, i / kW, inked ? kBlack : kWhite);
    ink.SetPixel(i % kW, i / kW, inked ? (i % 2 ? kRed : kBlue) : kBlack);
  }
  QPicture picture;
  {
    QtDrawContext dc(picture);
    // The order matters. For an inked pixel, (paper & black) | red is red; for a bare one, (paper
    // & white) | black is the paper. With the OR first, the AND would turn the ink black.
    dc.BitBlt(1, 1, kW, kH, clearMask, 0, 0, RasterOp::SrcAnd);
    dc.BitBlt(1, 1, kW, kH, ink, 0, 0, RasterOp::SrcPaint);
  }
  QImage replay(reinterpret_cast<const uchar*>(page.Bits()), page.Width(), page.Height(), page.Width() * 4,
                QImage::Format_RGB32);
  replay = replay.copy();
  {
    // The commands run only now, on a surface that already holds the page's colours, so the
    // recorded blits must combine with what lies beneath them.
    QPainter painter(&replay);
    picture.play(&painter);
  }
  Bitmap expected = page;
  BitBlt(expected, 1, 1, kW, kH, clearMask, 0, 0, RasterOp::SrcAnd);
  BitBlt(expected, 1, 1, kW, kH, ink, 0, 0, RasterOp::SrcPaint);
  for (int y = 0; y < page.Height(); ++y) {
    for (int x = 0; x < page.Width(); ++x) {
      ASSERT_EQ(At(replay, x, y), expected.GetPixel(x, y)) << x << "," << y;
    }
  }
}

TEST(QtDrawContextTest, TextIsDrawnInsideItsMeasuredExtent) {
  if (!HaveFonts()) GTEST_SKIP() << "no fonts installed";
  struct Case {
    uint32_t align;
    QPoint at;
    // Counted in halves so that a whole number covers all three alignments: 0 for left, 1 for
    // centred, 2 for right.
    int halfWidthsLeft;  // where the extent starts, left of `at`
    int heightsUp;       // and above it
    const char* why;
  };
  const std::vector<Case> cases = {
      {TextAlign::Left | TextAlign::Top, {20, 20}, 0, 0, "top-left"},
      {TextAlign::Right | TextAlign::Bottom, {180, 70}, 2, 1, "bottom-right"},
      {TextAlign::Center | TextAlign::Top, {100, 10}, 1, 0, "centred"},
  };
  for (const Case& c : cases) {
    QImage image = WhiteImage(200, 80);
    Size extent;
    {
      QtDrawContext dc(image);
      ASSERT_TRUE(dc.SelectFont(FontWithFace(-20)));
      dc.SetBkMode(BackgroundMode::Transparent);
      dc.SetTextAlign(c.align);
      extent = dc.GetTextExtent("Hg1");
      dc.TextOut(c.at.x(), c.at.y(), "Hg1");
    }
    ASSERT_GT(extent.cx, 0);
    EXPECT_GE(extent.cy, 20) << "a cell holds the 20-pixel characters";
    // For the bottom-right case the box starts at x = 180 - 2 * cx / 2 = 180 - cx and y = 70 - cy.
    // The product is taken before the division, so only a centred odd width is rounded: 33 gives
    // 16.
    const QRect box(c.at.x() - c.halfWidthsLeft * extent.cx / 2, c.at.y() - c.heightsUp * extent.cy,
                    extent.cx, extent.cy);
    const QRect ink = InkBounds(image, qRgb(255, 255, 255));
    ASSERT_FALSE(ink.isEmpty()) << c.why;
    // One pixel of slack on each side takes up that rounding.
    EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(ink)) << c.why;
  }
}

TEST(QtDrawContextTest, OpaqueTextFillsExactlyItsExtent) {
  if (!HaveFonts()) GTEST_SKIP() << "no fonts installed";
  QImage image = WhiteImage(120, 40);
  Size extent;
  {
    QtDrawContext dc(image);
    dc.SelectFont(FontWithFace(-16));
    // Only the colour is set, not the background mode, so the test relies on a new context filling
    // behind its text.
    dc.SetBkColor(kGreen);
    extent = dc.GetTextExtent("R12");
    dc.TextOut(5, 5, "R12");
  }
  // The green background counts as ink here, so the bounds are those of the filled cell and must
  // match the measured extent to the pixel.
  EXPECT_EQ(InkBounds(image, qRgb(255, 255, 255)), QRect(5, 5, extent.cx, extent.cy));
  EXPECT_EQ(At(image, 5, 5), kGreen);
  EXPECT_EQ(At(image, 5 + extent.cx - 1, 5 + extent.cy - 1), kGreen);
}

TEST(QtDrawContextTest, TextInABitmapIsTwoColoured) {
  if (!HaveFonts()) GTEST_SKIP() << "no fonts installed";
  auto screen = QtDrawContext::ForMeasuring();
  ASSERT_TRUE(screen->SelectFont(FontWithFace(-15)));
  const Size extent = screen->GetTextExtent("Vout");
  Bitmap picture;
  // The bitmap is exactly as large as the measured text, so measuring and drawing have to use the
  // same font height.
  ASSERT_TRUE(picture.Create(extent.cx, extent.cy));
  {
    auto dc = screen->CreateBitmapContext(picture);
    ASSERT_NE(dc, nullptr);
    dc->SelectFont(FontWithFace(-15));
    dc->TextOut(0, 0, "Vout");
  }
  int ink = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Color c = picture.GetPixel(x, y);
      ASSERT_TRUE(c == kBlack || c == kWhite)
          << "smoothing would spoil a mask at " << x << "," << y;
      ink += c == kBlack;
    }
  }
  EXPECT_GT(ink, 0);
}

TEST(QtDrawContextTest, ArcsRunCounterClockwiseFromStartToEnd) {
  QImage image = WhiteImage(24, 24);
  {
    QtDrawContext dc(image);
    dc.SetPen(Pen::Solid(kBlack));
    // From the rightmost point up to the top: the upper-right quarter.
    dc.Arc({2, 2, 23, 23}, {30, 12}, {12, -10});
  }
  const QRect ink = InkBounds(image, qRgb(255, 255, 255));
  ASSERT_FALSE(ink.isEmpty());
  // The box spans pixels 2 to 22, with its centre near (12, 12). The two points lie outside it and
  // only give directions from that centre. An arc run the other way would cover the remaining
  // three quarters and reach far left of 11 and below 13. The limits leave a pixel or so for
  // rounding.
  EXPECT_GE(ink.left(), 11);
  EXPECT_LE(ink.bottom(), 13);
  EXPECT_GE(ink.right(), 20);
  EXPECT_LE(ink.top(), 3);
}

TEST(QtDrawContextTest, WindowsFacesMapToTheNearestFamily) {
  struct Case {
    const char* face;
    uint8_t pitchAndFamily;
    const char* generic;
  };
  // The lower-case name shows that case is ignored. An unknown face is judged by its pitch and
  // family bits, and with neither set it gets no generic family at all.
  const std::vector<Case> cases = {
      {"Arial", 0, "sans-serif"},
      {"times new roman", 0, "serif"},
      {"Courier New", 0, "monospace"},
      {"Some House Face", LogFont::kFamilyRoman, "serif"},
      {"Some House Face", LogFont::kFixedPitch, "monospace"},
      {"Some House Face", 0, ""},
  };
  for (const Case& c : cases) {
    LogFont font = FontWithFace(-12, c.face);
    font.pitchAndFamily = c.pitchAndFamily;
    EXPECT_EQ(GenericFamilyFor(font).toStdString(), c.generic) << c.face;
  }
  // Returns instead of skipping, since the mapping checks above need no fonts and have already
  // counted.
  if (!HaveFonts()) return;
  if (!QFontDatabase::families().contains(QStringLiteral("Times New Roman"))) {
    QFont serif;
    serif.setFamilies({QStringLiteral("serif")});
    // QFontInfo reports the family really used, where QFont would only repeat the one asked for.
    // With Times New Roman absent, the substitute must be the system's own serif choice.
    EXPECT_EQ(QFontInfo(ToQFont(FontWithFace(-12, "Times New Roman"))).family(),
              QFontInfo(serif).family());
  }
}

TEST(QtDrawContextTest, DescriptionsBecomeQtFonts) {
  LogFont font = FontWithFace(-27, "Times New Roman");
  font.weight = LogFont::kWeightBold;
  font.italic = 1;
  font.underline = 1;
  const QFont qfont = ToQFont(font);
  EXPECT_EQ(qfont.pixelSize(), 27);
  EXPECT_EQ(qfont.weight(), QFont::Bold);
  EXPECT_TRUE(qfont.italic());
  EXPECT_TRUE(qfont.underline());
  EXPECT_FALSE(qfont.strikeOut());
  EXPECT_EQ(qfont.families().front(), QStringLiteral("Times New Roman"))
      << "the stored name comes first";
  // The size is held to a range at one end and given a default at the other: 100000 is cut to
  // 4096, and height 0, which asks for no particular size, gives 12.
  EXPECT_EQ(ToQFont(FontWithFace(-100000)).pixelSize(), 4096) << "absurd sizes are capped";
  EXPECT_EQ(ToQFont(FontWithFace(0)).pixelSize(), 12);
}

}  // namespace
}  // namespace vel

namespace vel {
namespace {

// Blocks placed near either end of the coordinate range, as a damaged page
// places its objects: their far edges pass the 32-bit range. Nothing of
// them lies on the surface, and no sum may overflow on the way.
TEST(QtDrawContextTest, BlitsNearTheCoordinateLimitDrawNothingAndNeverOverflow) {
  Bitmap sprite;
  ASSERT_TRUE(sprite.Create(40, 30));
  // The only white pixel is the sprite's first. If a coordinate wrapped round and brought it to
  // (0, 0), it would show against the black surface.
  sprite.SetPixel(0, 0, Color(0x00FFFFFFu));
  struct Case {
    int32_t x, y, w, h, sx, sy;
  };
  // Some of these rectangles do reach the surface. With x = INT32_MIN + 3 and w = INT32_MAX the
  // right edge is 2, so column 0 is covered, but its source column would be 2147483645 and the
  // sprite has 40. The last case covers the surface as well, with source columns far below 0.
  const Case cases[] = {
      {INT32_MAX - 5, 0, 40, 30, 0, 0},        {0, INT32_MAX - 1, 40, 30, 0, 0},
      {INT32_MIN, INT32_MIN, 40, 30, 0, 0},    {INT32_MIN + 3, 0, INT32_MAX, 30, 0, 0},
      {0, 0, 40, 30, INT32_MAX - 2, INT32_MIN}, {-20, -10, INT32_MAX, INT32_MAX, INT32_MIN, 0},
  };
  QImage image(8, 8, QImage::Format_RGB32);
  Bitmap page;
  ASSERT_TRUE(page.Create(8, 8));
  QtDrawContext screen(image);
  const std::unique_ptr<DrawContext> onBitmap = screen.CreateBitmapContext(page);
  ASSERT_NE(onBitmap, nullptr);
  for (const Case& c : cases) {
    image.fill(Qt::black);
    for (DrawContext* dc : {static_cast<DrawContext*>(&screen), onBitmap.get()}) {
      dc->BitBlt(c.x, c.y, c.w, c.h, sprite, c.sx, c.sy, RasterOp::SrcCopy);
      // The width of this clip is 4294967295, more than an int32_t holds, so the second blit also
      // tests how the clip is intersected.
      dc->SetClipRect(Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
      dc->BitBlt(c.x, c.y, c.w, c.h, sprite, c.sx, c.sy, RasterOp::SrcCopy);
    }
    Bitmap back;
    ASSERT_TRUE(back.Create(8, 8));
    // Sends the same extreme values through the reading path.
    screen.CopyToBitmap(back, c.x, c.y, c.w, c.h, c.sx, c.sy);
    EXPECT_EQ(At(image, 0, 0), Color(0)) << c.x << "," << c.y;
    EXPECT_EQ(page.GetPixel(0, 0), Color(0)) << c.x << "," << c.y;
  }
  // In range the same blit still lands, under a clip of the bitmap's size
  // and under one wider than 32 bits can measure.
  for (const Rect& clip : {Rect(0, 0, 8, 8), Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX)}) {
    // Both corners go back to black first, or the second clip would pass on pixels left by the
    // first.
    page.SetPixel(0, 0, Color(0));
    page.SetPixel(7, 7, Color(0));
    onBitmap->SetClipRect(clip);
    onBitmap->BitBlt(0, 0, 40, 30, sprite, 0, 0, RasterOp::SrcCopy);
    EXPECT_EQ(page.GetPixel(0, 0), Color(0x00FFFFFFu)) << clip.left;
    // (7, 7) is the last pixel an 8 by 8 block covers, so it shows that clipping does not cut the
    // far edge short.
    sprite.SetPixel(7, 7, Color(0x00FF0000u));
    onBitmap->BitBlt(0, 0, 8, 8, sprite, 0, 0, RasterOp::SrcCopy);
    EXPECT_EQ(page.GetPixel(7, 7), Color(0x00FF0000u)) << clip.left;
  }
}

}  // namespace
}  // namespace vel
