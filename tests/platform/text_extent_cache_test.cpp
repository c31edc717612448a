// The text extents a surface remembers: each is served only for the text,
// font, resolution and kind of measuring it was measured with. Qt gives a
// pixel-sized font (every font this system makes) the same widths at any
// resolution, so the measuring here is a stand-in whose widths follow the
// resolution: a width served across resolutions shows as a wrong number.

#include "platform/qt/text_extent_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel {
namespace {

QFont PixelFont(int pixels) {
  QFont font;
  font.setPixelSize(pixels);
  return font;
}

// What a measurement with these gives: every part of the key moves it.
Size StandIn(const QFont& font, QSize dpi, bool onDevice, const std::string& text) {
  return {int32_t(text.size()) * dpi.width() / 8 + font.pixelSize() + (onDevice ? 1000 : 0),
          dpi.height() / 8 + font.pixelSize()};
}

TEST(TextExtentCacheTest, AnExtentIsServedOnlyForTheTextFontAndResolutionItWasMeasuredAt) {
  const QSize low(96, 96);
  const QSize high(192, 192);
  const QSize wide(192, 96);
  struct Ask {
    int pixels;
    QSize dpi;
    bool onDevice;
    const char* text;
    bool measured;  // not served from what was remembered
  };
  const std::vector<Ask> asks = {
      {12, low, true, "R1", true},
      {12, low, true, "R1", false},
      {12, low, true, "10k", true},
      {12, low, true, "R1", false},
      {12, high, true, "R1", true},  // another screen's resolution
      {12, high, true, "10k", true},
      {12, high, true, "R1", false},
      {12, low, true, "R1", true},  // back on the first screen
      {12, wide, true, "R1", true},  // one axis changed
      {12, wide, false, "R1", true},  // the screen's measuring, not the device's
      {14, wide, false, "R1", true},  // another font
      {14, wide, false, "R1", false},
  };
  TextExtentCache cache;
  for (size_t i = 0; i < asks.size(); ++i) {
    const Ask& ask = asks[i];
    const QFont font = PixelFont(ask.pixels);
    int measurements = 0;
    const Size got = cache.Extent(font, ask.dpi, ask.onDevice, ask.text, [&] {
      ++measurements;
      return StandIn(font, ask.dpi, ask.onDevice, ask.text);
    });
    EXPECT_EQ(got, StandIn(font, ask.dpi, ask.onDevice, ask.text)) << "ask " << i;
    EXPECT_EQ(measurements, ask.measured ? 1 : 0) << "ask " << i;
  }
}

TEST(TextExtentCacheTest, AFullCacheStartsAfreshAndStillServesWhatItMeasures) {
  TextExtentCache cache;
  const QFont font = PixelFont(10);
  const QSize dpi(96, 96);
  int measurements = 0;
  const auto ask = [&](const std::string& text) {
    return cache.Extent(font, dpi, true, text, [&] {
      ++measurements;
      return StandIn(font, dpi, true, text);
    });
  };
  for (size_t i = 0; i < TextExtentCache::kMaxTexts; ++i) ask("t" + std::to_string(i));
  ASSERT_EQ(measurements, int(TextExtentCache::kMaxTexts));
  EXPECT_EQ(ask("t0"), StandIn(font, dpi, true, "t0"));
  EXPECT_EQ(measurements, int(TextExtentCache::kMaxTexts) + 1) << "the full cache was emptied";
  EXPECT_EQ(ask("t0"), StandIn(font, dpi, true, "t0"));
  EXPECT_EQ(measurements, int(TextExtentCache::kMaxTexts) + 1) << "and remembers again";
}

}  // namespace
}  // namespace vel
