// A small page of wires, a component drawing, a label and a connection dot
// painted twice: once on the recording surface, once through Qt into an
// image saved as a PNG. The PNG read back must show what the recording
// saw: every pixel set where it was set, the labels' ink inside their
// blits, and nothing anywhere else.

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <vector>

#include "platform/qt/qt_draw_context.h"
#include "platform/recording_draw_context.h"
#include "schematic/records/graphic_bitmap_vector_object.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_colors.h"

namespace {

using vel::Color;
using vel::Point;
using vel::Rect;
using Object = TCGraphicBitMapVectorObject;

constexpr int32_t kPageWidth = 200;
constexpr int32_t kPageHeight = 140;
using vel::testing::kWhite;
using vel::testing::ScopedScreen;

Color PixelOf(const QImage& image, int32_t x, int32_t y) { return vel::FromQRgb(image.pixel(x, y)); }


std::vector<Object> BuildPage(vel::DrawContext& measure) {
  const vel::GraphicColorSettings& colours = vel::GetGraphicSettings().colors;
  std::vector<Object> page(6);
  auto wire = [&](Object& o, Point from, Point to, int32_t lines) {
    o.drawingType = TCGraphicObject::kLineOrWire;
    o.objectKind = Object::kWire;
    EXPECT_TRUE(o.CreateLine(from.x, from.y, to.x, to.y, lines, colours.wire.normal,
                             colours.wire.selected, colours.wire.highlight, 8));
    EXPECT_TRUE(o.MoveTo(nullptr, o.screenPosition.x, o.screenPosition.y, 1.0f, true));
    o.Deselect();
  };
  wire(page[0], {20, 20}, {120, 20}, 1);
  wire(page[1], {140, 90}, {140, 10}, 2);
  wire(page[2], {20, 40}, {100, 90}, 1);

  Object& symbol = page[3];
  symbol.drawingType = TCGraphicObject::kComponentSymbol;
  symbol.objectKind = 23;
  const std::vector<TCLineData> lines = {
      TCLineData::Line({0, 0}, {40, 0}), TCLineData::Line({40, 0}, {40, 20}),
      TCLineData::Line({40, 20}, {0, 20}), TCLineData::Line({0, 20}, {0, 0}),
      TCLineData::Arc({20, 10}, 6, 0, 360)};
  EXPECT_TRUE(symbol.CreateVector(lines, 41, 21, colours.component.normal,
                                  colours.component.selected, colours.component.highlight));
  EXPECT_TRUE(symbol.MoveTo(nullptr, 150, 100, 1.0f, true));
  symbol.Select();  // drawn in the selected colour

  Object& label = page[4];
  EXPECT_TRUE(label.CreateText(&measure, "R12", 1.0f, colours.label.normal, colours.label.selected,
                               colours.label.highlight));
  EXPECT_TRUE(label.MoveTo(nullptr, 30, 100, 1.0f, true));

  Object& dot = page[5];
  dot.objectKind = Object::kConnectionDotLabel;
  EXPECT_TRUE(dot.CreateText(&measure, "dot", 1.0f, colours.wire.normal, colours.wire.selected,
                             colours.wire.highlight));
  EXPECT_TRUE(dot.MoveTo(nullptr, 160, 16, 1.0f, true));
  return page;
}

void Paint(std::vector<Object>& page, vel::DrawContext& surface) {
  surface.FillSolidRect({0, 0, kPageWidth, kPageHeight}, kWhite);
  for (Object& o : page) EXPECT_TRUE(o.Draw(&surface));
}

TEST(ImageObjectRenderingTest, PngOfAPageShowsWhatTheRecordingSurfaceSaw) {
  vel::testing::ScopedGraphicSettings settings;
  vel::testing::ScopedFontSettings fonts;
  // Pictures are made on Qt's measuring surface for both paintings, so
  // that the labels have the same size in both.
  std::unique_ptr<vel::QtDrawContext> measure = vel::QtDrawContext::ForMeasuring();
  ScopedScreen screen(measure.get());
  std::vector<Object> page = BuildPage(*measure);
  ASSERT_GT(page[4].width, 0) << "the label has a size";

  vel::RecordingDrawContext recording;
  Paint(page, recording);

  const vel::testing::TempFolder folder;
  const std::string path = folder.File("page.png");
  {
    QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
    {
      vel::QtDrawContext qt(image);
      Paint(page, qt);
    }  // the painter ends before the image is saved
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
  }
  const QImage png(QString::fromStdString(path));
  ASSERT_FALSE(png.isNull());
  ASSERT_EQ(png.size(), QSize(kPageWidth, kPageHeight));

  // Lines: every recorded pixel, in its colour; the wires' ends and middles
  // named as well, so that a missing line cannot pass unnoticed.
  const auto pixels = recording.CallsOf(vel::DrawCallKind::SetPixel);
  ASSERT_GT(pixels.size(), 300u);
  std::vector<std::vector<bool>> covered(kPageWidth, std::vector<bool>(kPageHeight, false));
  for (const auto& call : pixels) {
    const int32_t x = int32_t(call.ints[0]);
    const int32_t y = int32_t(call.ints[1]);
    ASSERT_TRUE(x >= 0 && y >= 0 && x < kPageWidth && y < kPageHeight) << call.ToString();
    covered[size_t(x)][size_t(y)] = true;
    EXPECT_EQ(PixelOf(png, x, y), call.color) << call.ToString();
  }
  const Color wire = vel::GetGraphicSettings().colors.wire.normal;
  for (size_t w = 0; w < 3; ++w) {
    for (const TCLineData& line : page[w].vectorLines) {
      ASSERT_FALSE(line.points.empty());
      for (size_t i : {size_t(0), line.points.size() / 2, line.points.size() - 1}) {
        const TCDrawLineData& p = line.points[i];
        EXPECT_EQ(PixelOf(png, p.x, p.y), wire) << "wire " << w << " at " << p.x << ", " << p.y;
      }
    }
  }
  EXPECT_EQ(PixelOf(png, 20, 40), wire) << "the slanted wire's start";
  EXPECT_EQ(PixelOf(png, 141, 90), wire) << "the vertical wire's second line ends one pixel right";
  EXPECT_EQ(PixelOf(png, 150, 100), vel::GetGraphicSettings().colors.component.selected)
      << "the symbol's corner in the selected colour";

  // Pictures: each is blitted twice (clear the ink, then fill it); the ink
  // lies inside the second blit's rectangle.
  const auto blits = recording.CallsOf(vel::DrawCallKind::BitBlt);
  ASSERT_EQ(blits.size(), 4u) << "the label and the dot";
  const Color inks[] = {vel::GetGraphicSettings().colors.label.normal, wire};
  for (size_t i = 0; i < 2; ++i) {
    const auto& fill = blits[2 * i + 1];
    EXPECT_EQ(fill.ints[6], int64_t(vel::RasterOp::SrcPaint));
    const Rect area(int32_t(fill.ints[0]), int32_t(fill.ints[1]),
                    int32_t(fill.ints[0] + fill.ints[2]), int32_t(fill.ints[1] + fill.ints[3]));
    int inked = 0;
    for (int32_t x = area.left; x < area.right; ++x) {
      for (int32_t y = area.top; y < area.bottom; ++y) {
        covered[size_t(x)][size_t(y)] = true;
        if (PixelOf(png, x, y) == inks[i]) ++inked;
      }
    }
    EXPECT_GT(inked, 0) << "ink of picture " << i << " in " << fill.ToString();
  }
  EXPECT_EQ(Rect(int32_t(blits[3].ints[0]), int32_t(blits[3].ints[1]),
                 int32_t(blits[3].ints[0] + blits[3].ints[2]),
                 int32_t(blits[3].ints[1] + blits[3].ints[3])),
            Rect(160, 16, 168, 24))
      << "the connection dot: a square of the dot size at its position";

  // Nothing painted where the recording saw nothing.
  int stray = 0;
  for (int32_t x = 0; x < kPageWidth; ++x) {
    for (int32_t y = 0; y < kPageHeight; ++y) {
      if (!covered[size_t(x)][size_t(y)] && PixelOf(png, x, y) != kWhite) ++stray;
    }
  }
  EXPECT_EQ(stray, 0);
}

}  // namespace
