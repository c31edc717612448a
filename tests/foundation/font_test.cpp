/*
 * Checks how a font is stored, scaled and measured, and what the default fonts are. Stored forms
 * are compared with bytes spelled out by hand, so a change made to writer and reader alike still
 * shows. Measuring runs on a recording surface with fixed cell sizes, which makes the extents
 * exact and lets a test look at the calls that were made. The installed screen context is shared
 * by the whole process, so the test that swaps it puts the earlier one back.
 */
#include "foundation/font.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "foundation/font_settings.h"
#include "foundation/foundation_classes.h"
#include "platform/byte_stream.h"
#include "platform/recording_draw_context.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The negative height checks that the sign survives storing. Precision, quality and pitch bytes
// all differ, so a swap among them would show.
vel::LogFont SampleFont() {
  vel::LogFont font;
  font.height = -27;
  font.width = 11;
  font.escapement = 900;
  font.orientation = 900;
  font.weight = 700;
  font.italic = 1;
  font.underline = 0;
  font.strikeOut = 1;
  font.charSet = 1;
  font.outPrecision = 2;
  font.clipPrecision = 3;
  font.quality = 4;
  font.pitchAndFamily = 0x12;
  font.SetFaceName("Arial");
  return font;
}

// The sample's 60 bytes, written out by hand.
Bytes SampleBytes() {
  // Numbers are stored low byte first: 900 is 0x384 and becomes 84 03 00 00. Five numbers of 4
  // bytes and eight single bytes make 28, which leaves 32 of the 60 for the face name.
  Bytes bytes = {0xE5, 0xFF, 0xFF, 0xFF,  // height -27
                 0x0B, 0x00, 0x00, 0x00,  // width 11
                 0x84, 0x03, 0x00, 0x00,  // escapement 900
                 0x84, 0x03, 0x00, 0x00,  // orientation 900
                 0xBC, 0x02, 0x00, 0x00,  // weight 700
                 1,    0,    1,    1,    2, 3, 4, 0x12, 'A', 'r', 'i', 'a', 'l'};
  // The list above holds 33 bytes, so 27 zeros are added to fill up the face name.
  bytes.resize(60, 0);
  return bytes;
}

// With asObject the class header goes in front of the fields, without it the fields stand alone.
// The bytes are taken while the archive is still open, so they must have reached the stream by
// then.
Bytes Store(vel::Serializable& object, bool asObject) {
  vel::MemoryStream stream;
  vel::Archive ar(stream, vel::Archive::Mode::Store);
  if (asObject)
    ar.WriteObject(&object);
  else
    object.Serialize(ar);
  return stream.Bytes();
}

TEST(FontTest, FileFormIsTheSixtyByteDescription) {
  TCFont font(SampleFont());
  EXPECT_EQ(Store(font, false), SampleBytes());

  TCFont loaded;
  vel::MemoryStream stream(SampleBytes());
  vel::Archive ar(stream, vel::Archive::Mode::Load);
  loaded.Serialize(ar);
  EXPECT_EQ(loaded, font);
}

TEST(FontTest, TravelsAsAnObjectOfSchemaOneAndKeepsEveryByte) {
  // Loading has to create the object from the class name in the stream, so the classes are
  // registered first.
  RegisterFoundationClasses();
  vel::LogFont odd = SampleFont();
  // "Arial" and its zero fill places 0 to 5 of the name. A copy made through the name as a string
  // would lose this byte, which is why the test compares raw bytes at the end.
  odd.faceName[20] = 0x7F;  // behind the terminating zero
  TCFont font(odd);
  const Bytes bytes = Store(font, true);
  // FF FF announces a class not met before in this stream, then come schema 1, the name's length 6
  // and its letters. That is 12 bytes, so the whole object takes 72.
  const Bytes head = {0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00, 'T', 'C', 'F', 'o', 'n', 't'};
  // The comparison below reads 12 bytes from the result without a bound of its own, so the size
  // has to be settled first.
  ASSERT_EQ(bytes.size(), head.size() + 60);
  EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));

  vel::MemoryStream stream(bytes);
  vel::Archive ar(stream, vel::Archive::Mode::Load);
  std::unique_ptr<TCFont> loaded = ar.ReadOwnedObject<TCFont>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetLogFont().ToBytes(), odd.ToBytes());
}

TEST(FontTest, AShortFileIsAnEndOfFile) {
  Bytes bytes = SampleBytes();
  // One byte too few is enough to fail, even though that byte is mere padding behind the name.
  bytes.resize(59);
  TCFont font;
  vel::MemoryStream stream(bytes);
  vel::Archive ar(stream, vel::Archive::Mode::Load);
  EXPECT_THROW(font.Serialize(ar), vel::ArchiveException);
}

TEST(FontTest, ScalingTruncatesHeightAndWidth) {
  struct Case {
    int32_t height;
    int32_t width;
    float factor;
    int32_t scaledHeight;
    int32_t scaledWidth;
    const char* why;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // -19 * 0.5 is -9.5 and must give -9, where rounding down would give -10. In C++ converting a
  // float that is out of range, or NaN, to an integer is undefined, so the last two rows need an
  // answer chosen before the conversion.
  const std::vector<Case> cases = {
      {-27, 10, 2.0f, -54, 20, "a factor of 2 doubles both"},
      {-27, 0, 2.0f, -54, 0, "a width of 0 stays the font's own width"},
      {-27, 10, 0.15625f, -4, 1, "toward zero: -4.22 is -4, 1.56 is 1"},
      {-19, 7, 0.5f, -9, 3, "halves truncate"},
      {-27, 10, 1e30f, INT32_MIN, INT32_MAX, "a wild factor saturates"},
      {-27, 10, nan, 0, 0, "NaN gives 0"},
  };
  for (const Case& c : cases) {
    vel::LogFont font;
    font.height = c.height;
    font.width = c.width;
    const vel::LogFont scaled = ScaledLogFont(font, c.factor);
    EXPECT_EQ(scaled.height, c.scaledHeight) << c.why;
    EXPECT_EQ(scaled.width, c.scaledWidth) << c.why;
  }
}

TEST(FontTest, ScaledExtentsAreMeasuredOnTheSurfaceAndLeaveItAsItWas) {
  vel::RecordingDrawContext dc;
  vel::LogFont before;
  before.height = -5;
  dc.SelectFont(before);
  vel::LogFont font;
  font.height = -20;
  font.SetFaceName("Times New Roman");
  // The recording surface's cells: |height| high, half as wide.
  EXPECT_EQ(GetScaledTextExtent(&dc, "R12", font, 1.0f), vel::Size(30, 20));
  // Factor 2 makes the height 40 and each cell 20 wide, so three letters measure 60 by 40.
  EXPECT_EQ(GetScaledTextExtent(&dc, "R12", font, 2.0f), vel::Size(60, 40));
  EXPECT_EQ(GetScaledTextExtent(&dc, "R12", font, 0.5f), vel::Size(15, 10));
  EXPECT_EQ(dc.GetFont(), before);
  const auto fonts = dc.CallsOf(vel::DrawCallKind::SelectFont);
  // One selection is the test's own and three come from the measurements, so index 2 belongs to
  // factor 2. Putting the old font back adds no such call.
  ASSERT_EQ(fonts.size(), 4u);
  EXPECT_EQ(fonts[2].ints[0], -40) << "the scaled font is what gets made";

  EXPECT_EQ(GetScaledTextExtent(nullptr, "R12", font, 1.0f), vel::Size());
  dc.SetFontsFail(true);
  EXPECT_EQ(GetScaledTextExtent(&dc, "R12", font, 1.0f), vel::Size()) << "no font, no extent";
}

TEST(FontTest, TheScreenContextMeasuresWhenInstalled) {
  vel::LogFont font;
  font.height = -8;
  // Takes out whatever screen context an earlier test or the start-up left, so that the first
  // measurement really finds none.
  vel::DrawContext* previous = vel::InstallScreenContext(nullptr);
  EXPECT_EQ(GetScaledTextExtent("ab", font, 1.0f), vel::Size()) << "nothing installed yet";
  vel::RecordingDrawContext screen;
  vel::InstallScreenContext(&screen);
  EXPECT_EQ(GetScaledTextExtent("ab", font, 1.0f), vel::Size(8, 8));
  // The recording surface is a local variable, so the shared pointer has to be turned away from it
  // before the test returns.
  vel::InstallScreenContext(previous);
}

TEST(FontTest, DefaultFontsFollowThePointSizesOfAStandardScreen) {
  struct Case {
    int32_t tenths;
    int32_t height;
    const char* why;
  };
  // The sizes are tenths of a point on a screen of 96 dots per inch: 200 tenths are 20 * 96 / 72 =
  // 26.67 pixels, rounded to 27. The sign is negative because a negative height in a font
  // description means the character height without the internal leading.
  const std::vector<Case> cases = {
      {200, -27, "20 pt is 26.67 pixels"},
      {140, -19, "14 pt is 18.67 pixels"},
      {8, -1, "0.8 pt is 1.07 pixels"},
      {90, -12, "9 pt is exactly 12 pixels"},
      {-90, -12, "a negative size measures the same"},
  };
  for (const Case& c : cases) {
    const vel::LogFont font = vel::PointFont(c.tenths, "Times New Roman");
    EXPECT_EQ(font.height, c.height) << c.why;
    EXPECT_EQ(font.charSet, vel::LogFont::kDefaultCharSet);
    EXPECT_EQ(font.FaceName(), "Times New Roman");
  }
  const auto fonts = vel::DefaultFonts();
  // Both arrays are read by slot: slot 2 has weight 0 and height -19, which is 14 pt, and slot 6
  // has height -1 from 0.8 pt.
  const int32_t weights[vel::kFontSlotCount] = {700, 700, 0, 700, 700, 0, 0, 0, 0, 0};
  const int32_t heights[vel::kFontSlotCount] = {-27, -27, -19, -27, -27, -27, -1, 0, 0, 0};
  for (size_t slot = 0; slot < vel::kFontSlotCount; ++slot) {
    EXPECT_EQ(fonts[slot].weight, weights[slot]) << slot;
    EXPECT_EQ(fonts[slot].height, heights[slot]) << slot;
  }
  EXPECT_EQ(fonts[7], vel::LogFont()) << "slots 7 to 9 start all zero";
  // This compares shared settings, so it holds as long as nothing run earlier in the same process
  // has changed them.
  EXPECT_EQ(vel::GetFontSettings().fonts, fonts) << "the view starts at the defaults";
}

}  // namespace
