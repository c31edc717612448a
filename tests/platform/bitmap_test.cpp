/*
 * Checks vel::Bitmap and the two block operations that write into it, BitBlt from a source picture
 * and PatBlt from a brush colour. The tests build small pictures with Create, which must succeed
 * before pixels are set, then compare single pixels with values worked out by hand. Areas outside
 * a picture are covered throughout: single pixels there are refused, while blocks are cut to what
 * fits.
 */
#include "platform/bitmap.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/test_colors.h"

namespace vel {
namespace {

using testing::kRed;
using testing::kWhite;

TEST(BitmapTest, CreateRefusesEmptyAndOversizedPictures) {
  struct Case {
    int32_t width;
    int32_t height;
    bool made;
    const char* why;
  };
  const std::vector<Case> cases = {
      {3, 2, true, "an ordinary picture"},
      {0, 5, false, "an empty text measures 0 wide"},
      {-4, 5, false, "a negative size from a damaged record"},
      {Bitmap::kMaxSide + 1, 1, false, "one side beyond the limit"},
      {8192, 8192, false, "the area beyond the limit though each side is allowed"},
  };
  for (const Case& c : cases) {
    Bitmap bitmap;
    // Starting from a valid 2 by 2 picture makes the null check below meaningful: a refused Create
    // has to drop the old picture, not just leave an empty object empty.
    ASSERT_TRUE(bitmap.Create(2, 2));
    EXPECT_EQ(bitmap.Create(c.width, c.height), c.made) << c.why;
    EXPECT_EQ(bitmap.IsNull(), !c.made) << c.why << ": a failed create leaves nothing behind";
    if (c.made) {
      EXPECT_EQ(bitmap.GetSize(), Size(c.width, c.height));
      EXPECT_EQ(bitmap.GetPixel(c.width - 1, c.height - 1), Color()) << "new pictures are black";
    }
  }
}

// A picture made again over a used one (a repaint buffer is, at every
// repaint) is wholly black at its new size, whether its memory is kept or
// not: nothing of the old picture shows through.
TEST(BitmapTest, APictureMadeAgainHoldsNothingOfTheOld) {
  struct Case {
    int32_t width;
    int32_t height;
    const char* why;
  };
  const std::vector<Case> cases = {
      {4, 3, "the same size"},
      {3, 4, "the same area turned"},
      {2, 2, "smaller"},
      {6, 5, "larger"},
  };
  for (const Case& c : cases) {
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.Create(4, 3));
    // Every old pixel is red, so a single one surviving the second Create differs from the
    // expected black.
    for (int32_t y = 0; y < 3; ++y) {
      for (int32_t x = 0; x < 4; ++x) ASSERT_TRUE(bitmap.SetPixel(x, y, kRed));
    }
    ASSERT_TRUE(bitmap.Create(c.width, c.height)) << c.why;
    EXPECT_EQ(bitmap.GetSize(), Size(c.width, c.height)) << c.why;
    for (int32_t y = 0; y < c.height; ++y) {
      for (int32_t x = 0; x < c.width; ++x) {
        EXPECT_EQ(bitmap.GetPixel(x, y), Color()) << c.why << " at " << x << ", " << y;
      }
    }
    // The first column past the new width must be refused. At 3 by 4, x = 3 was inside the old 4
    // wide picture, so a stale width would answer here.
    EXPECT_EQ(bitmap.GetPixel(c.width, 0), kInvalidColor) << c.why << ": the old width is gone";
  }
}

TEST(BitmapTest, PixelsOutsideThePictureAreRefused) {
  Bitmap bitmap;
  ASSERT_TRUE(bitmap.Create(4, 3));
  EXPECT_TRUE(bitmap.SetPixel(3, 2, kRed));
  EXPECT_EQ(bitmap.GetPixel(3, 2), kRed);
  // Row 2 times width 4 plus column 3 is word 11, the last of the 12, so rows follow each other
  // without padding.
  EXPECT_EQ(bitmap.Bits()[2 * 4 + 3], 0xFFFF0000u) << "rows of 0xFFRRGGBB words";
  EXPECT_FALSE(bitmap.SetPixel(4, 0, kRed));
  EXPECT_FALSE(bitmap.SetPixel(0, -1, kRed));
  EXPECT_EQ(bitmap.GetPixel(-1, 0), kInvalidColor);
}

// Each operation on one source and one destination pixel, against the
// operation's truth table written out by hand.
TEST(BitmapTest, RasterOperationsCombineBitByBit) {
  // The top colour bytes F0 and 3C pair their bits in all four ways (1 with 0, 1 with 1, 0 with 1,
  // 0 with 0). They give FC for or, 30 for and, CC for xor and 0F for the inverted source.
  const Color src = Color(0x00F0CC55);
  const Color dst = Color(0x003C0FAA);
  struct Case {
    RasterOp op;
    uint32_t expected;
    const char* why;
  };
  const std::vector<Case> cases = {
      {RasterOp::SrcCopy, 0x00F0CC55, "plain copy"},
      {RasterOp::SrcPaint, 0x00FCCFFF, "or"},
      {RasterOp::SrcAnd, 0x00300C00, "and: what a mask keeps"},
      {RasterOp::SrcInvert, 0x00CCC3FF, "xor: sprites toggle with it"},
      {RasterOp::NotSrcCopy, 0x000F33AA, "inverted copy: how masks are made"},
  };
  for (const Case& c : cases) {
    Bitmap from, to;
    ASSERT_TRUE(from.Create(1, 1));
    ASSERT_TRUE(to.Create(1, 1));
    from.SetPixel(0, 0, src);
    to.SetPixel(0, 0, dst);
    ASSERT_TRUE(BitBlt(to, 0, 0, 1, 1, from, 0, 0, c.op)) << c.why;
    EXPECT_EQ(to.GetPixel(0, 0), Color(c.expected)) << c.why;
    // Xor of two opaque words, or inverting one, would leave 00 in the top byte, so the operation
    // has to set it again.
    EXPECT_EQ(to.Bits()[0] >> 24, 0xFFu) << c.why << ": the top byte stays opaque";
  }
}

TEST(BitmapTest, PatternOperationsUseTheBrushColour) {
  const Color brush = Color(0x00123456);
  const Color dst = Color(0x00FF00F0);
  struct Case {
    RasterOp op;
    uint32_t expected;
  };
  // PatInvert is brush xor destination: 12^FF = ED, 34^00 = 34, 56^F0 = A6. DstInvert ignores the
  // brush and flips FF00F0 to 00FF0F.
  const std::vector<Case> cases = {
      {RasterOp::PatCopy, 0x00123456},   {RasterOp::PatInvert, 0x00ED34A6},
      {RasterOp::DstInvert, 0x0000FF0F}, {RasterOp::Blackness, 0},
      {RasterOp::Whiteness, 0x00FFFFFF},
  };
  for (const Case& c : cases) {
    // A rectangle reaching past the right edge: the middle row's two
    // right-hand pixels change, no other.
    Bitmap to;
    ASSERT_TRUE(to.Create(3, 3));
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) to.SetPixel(x, y, dst);
    }
    // The four numbers are left, top, right and bottom, the last two exclusive: rows 1 up to 2 are
    // row 1 alone, and columns 1 up to 7 are cut to 1 and 2.
    ASSERT_TRUE(PatBlt(to, {1, 1, 7, 2}, brush, c.op));
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) {
        const bool inside = y == 1 && x >= 1;
        EXPECT_EQ(to.GetPixel(x, y), inside ? Color(c.expected) : dst)
            << unsigned(c.op) << " at " << x << ", " << y;
      }
    }
  }
  Bitmap to;
  ASSERT_TRUE(to.Create(1, 1));
  // Each function refuses the other's operations by returning false.
  EXPECT_FALSE(PatBlt(to, {0, 0, 1, 1}, brush, RasterOp::SrcCopy)) << "needs a source";
  EXPECT_FALSE(BitBlt(to, 0, 0, 1, 1, to, 0, 0, RasterOp::PatCopy)) << "needs no source";
}

TEST(BitmapTest, XorTwiceRestoresThePicture) {
  Bitmap sprite, page;
  ASSERT_TRUE(sprite.Create(3, 3));
  ASSERT_TRUE(page.Create(5, 5));
  // The factors run from 1 to 9, so no sprite pixel is black and each one changes the page pixel
  // under it.
  for (int i = 0; i < 9; ++i) sprite.SetPixel(i % 3, i / 3, Color(0x00010203u * uint32_t(i + 1)));
  for (int i = 0; i < 25; ++i) page.SetPixel(i % 5, i / 5, Color(0x00405060u + uint32_t(i)));
  const Bitmap before = page;
  BitBlt(page, 1, 1, 3, 3, sprite, 0, 0, RasterOp::SrcInvert);
  // Without this check, a BitBlt that did nothing would pass the comparison at the end.
  EXPECT_NE(page, before);
  BitBlt(page, 1, 1, 3, 3, sprite, 0, 0, RasterOp::SrcInvert);
  EXPECT_EQ(page, before);
}

TEST(BitmapTest, BlocksAreCutToBothPicturesAndMayOverlapThemselves) {
  Bitmap src, dst;
  ASSERT_TRUE(src.Create(2, 2));
  ASSERT_TRUE(dst.Create(3, 3));
  src.SetPixel(0, 0, kRed);
  src.SetPixel(1, 1, kWhite);
  // Starting left of and above the source: only its (0, 0) lands, at (2, 2).
  ASSERT_TRUE(BitBlt(dst, 1, 1, 4, 4, src, -1, -1, RasterOp::SrcCopy));
  EXPECT_EQ(dst.GetPixel(2, 2), kRed);
  EXPECT_EQ(dst.GetPixel(1, 1), Color());

  // Shifting a row one pixel right within one picture copies, not smears.
  Bitmap row;
  ASSERT_TRUE(row.Create(4, 1));
  for (int x = 0; x < 4; ++x) row.SetPixel(x, 0, Color(uint32_t(x + 1)));
  // The row 1 2 3 4 must become 1 1 2 3. Copying left to right in place would read pixels already
  // overwritten and give 1 1 1 1.
  ASSERT_TRUE(BitBlt(row, 1, 0, 3, 1, row, 0, 0, RasterOp::SrcCopy));
  EXPECT_EQ(row.GetPixel(1, 0), Color(1));
  EXPECT_EQ(row.GetPixel(2, 0), Color(2));
  EXPECT_EQ(row.GetPixel(3, 0), Color(3));

  // Coordinates near the int32 ends do not overflow.
  EXPECT_TRUE(BitBlt(dst, INT32_MAX - 1, 0, 5, 5, src, 0, 0, RasterOp::SrcCopy));
  // The source columns run from INT32_MIN to at most -2, left of the picture, so nothing is
  // copied. A block cut away entirely still counts as success.
  EXPECT_TRUE(BitBlt(dst, 0, 0, INT32_MAX, INT32_MAX, src, INT32_MIN, 0, RasterOp::SrcCopy));
}

}  // namespace
}  // namespace vel
