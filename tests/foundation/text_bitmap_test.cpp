/*
 * Checks how TCTextBitmap turns text, or a square of a given size, into a coloured picture or a
 * black and white mask. Pictures are drawn through a recording draw context, and rows of them are
 * read back as strings of letters, so an expectation shows the shape directly. The tests also pin
 * what a failed call leaves behind, that the caller's font and text colour survive a drawing, and
 * that serializing writes no bytes.
 */
#include "foundation/text_bitmap.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/byte_stream.h"
#include "platform/recording_draw_context.h"
#include "tests/support/test_colors.h"

namespace {

using vel::testing::kBlack;
using vel::testing::kWhite;
// Differs from both black and white, so Row can tell ink from the background and from the frame.
constexpr vel::Color kGreen = vel::Color::Rgb(0, 128, 0);

vel::LogFont FontOf(int32_t height) {
  vel::LogFont font;
  font.height = height;
  font.SetFaceName("Times New Roman");
  return font;
}

// Reads the whole row, so the length of the string also checks the width. A colour outside the
// three expected ones becomes '?' and fails the comparison.
std::string Row(const vel::Bitmap& bitmap, int32_t y) {
  std::string row;
  for (int32_t x = 0; x < bitmap.Width(); ++x) {
    const vel::Color c = bitmap.GetPixel(x, y);
    row += c == kBlack ? 'k' : c == kWhite ? 'w' : c == kGreen ? 'g' : '?';
  }
  return row;
}

// On the recording surface a character is a cell |height| high and half as
// wide, inked whole unless it is a space.
TEST(TextBitmapTest, TextPicturesTakeTheTextExtent) {
  vel::RecordingDrawContext dc;
  TCTextBitmap image, mask;
  // With size 0 the text sets the dimensions: three characters, each 4 / 2 = 2 wide, make 6 by 4.
  const auto size = image.CreateFromText(&dc, FontOf(-4), "a b", kGreen, 0.0f);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(*size, vel::Size(6, 4));
  EXPECT_EQ(image.width, 6);
  EXPECT_EQ(image.height, 4);
  EXPECT_EQ(image.bitmap.GetSize(), vel::Size(6, 4));
  EXPECT_EQ(Row(image.bitmap, 0), "ggwwgg") << "ink in the colour on the white background";

  ASSERT_TRUE(mask.CreateInvertedFromText(&dc, FontOf(-4), "a b", 0.0f).has_value());
  EXPECT_EQ(Row(mask.bitmap, 3), "wwkkww") << "the mask: white where there is ink";
}

TEST(TextBitmapTest, ASizedPictureIsAFramedSquare) {
  vel::RecordingDrawContext dc;
  TCTextBitmap image, mask;
  // At height 20 the seven letters would measure 70 by 20, so a 4 by 4 result shows that the size
  // argument decides.
  const auto size = image.CreateFromText(&dc, FontOf(-20), "ignored", kGreen, 4.9f);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(*size, vel::Size(4, 4)) << "the size is truncated, whatever the text";
  EXPECT_EQ(Row(image.bitmap, 0), "kkkk") << "the frame of the default black pen";
  EXPECT_EQ(Row(image.bitmap, 1), "kggk");
  ASSERT_TRUE(mask.CreateInvertedFromText(&dc, FontOf(-20), "ignored", 4.9f).has_value());
  for (int y = 0; y < 4; ++y)
    EXPECT_EQ(Row(mask.bitmap, y), "wwww") << "a square is ink throughout";
}

TEST(TextBitmapTest, TheSurfacePassedInIsLeftAsItWas) {
  vel::RecordingDrawContext dc;
  const vel::LogFont before = FontOf(-9);
  dc.SelectFont(before);
  dc.SetTextColor(kGreen);
  TCTextBitmap image;
  ASSERT_TRUE(image.CreateFromText(&dc, FontOf(-4), "x", kWhite, 0.0f).has_value());
  EXPECT_EQ(dc.GetFont(), before);
  // SetTextColor hands back the colour it replaces, so this reads whether green was restored after
  // drawing in white.
  EXPECT_EQ(dc.SetTextColor(kBlack), kGreen);
}

TEST(TextBitmapTest, FailuresAnswerNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::string text;
    float size;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"", 0.0f, "an empty text makes an empty picture"},
      {"R1", -3.0f, "a negative size"},
      {"R1", 0.5f, "a size that truncates to 0"},
      {"R1", nan, "a size that is not a number"},
      {"R1", 1e9f, "a picture too large to make"},
  };
  for (const Case& c : cases) {
    vel::RecordingDrawContext dc;
    TCTextBitmap image;
    // Starts from a valid picture, so that IsNull below shows the failed call dropped it.
    ASSERT_TRUE(image.CreateFromText(&dc, FontOf(-4), "old", kGreen, 0.0f).has_value());
    EXPECT_FALSE(image.CreateFromText(&dc, FontOf(-4), c.text, kGreen, c.size).has_value())
        << c.why;
    EXPECT_TRUE(image.IsNull()) << c.why << ": the old picture is gone";
    EXPECT_FALSE(image.CreateInvertedFromText(&dc, FontOf(-4), c.text, c.size).has_value())
        << c.why;
  }

  TCTextBitmap image;
  EXPECT_FALSE(image.CreateFromText(nullptr, FontOf(-4), "R1", kGreen, 0.0f).has_value());
  EXPECT_FALSE(image.CreateInvertedFromText(nullptr, FontOf(-4), "R1", 0.0f).has_value());

  vel::RecordingDrawContext dc;
  ASSERT_TRUE(image.CreateFromText(&dc, FontOf(-4), "old", kGreen, 0.0f).has_value());
  dc.SetFontsFail(true);
  EXPECT_FALSE(image.CreateFromText(&dc, FontOf(-4), "R1", kGreen, 0.0f).has_value());
  // The old picture is 6 wide while "R1" would be 4, so the width tells which one is held.
  EXPECT_EQ(image.bitmap.GetSize(), vel::Size(6, 4)) << "a font failure changes nothing";
}

TEST(TextBitmapTest, StoresNothing) {
  vel::RecordingDrawContext dc;
  TCTextBitmap image;
  // The picture is filled first, so the empty stream cannot be put down to an empty picture.
  ASSERT_TRUE(image.CreateFromText(&dc, FontOf(-4), "R1", kGreen, 0.0f).has_value());
  vel::MemoryStream stream;
  vel::Archive ar(stream, vel::Archive::Mode::Store);
  image.Serialize(ar);
  EXPECT_TRUE(stream.Bytes().empty());
  EXPECT_EQ(TCTextBitmap::StaticRuntimeClass().schema, 100);
}

}  // namespace
