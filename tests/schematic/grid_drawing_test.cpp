// The page grid drawn a row at a time gives the very picture of the grid
// set one pixel at a time: on an image, on a bitmap's surface, through a
// painter moved by whole pixels and through a scaled one.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/bitmap.h"
#include "platform/qt/qt_draw_context.h"
#include "schematic/schematic_manager.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/page_drawing_support.h"

namespace vel_grid_drawing_test {

using vel::Color;
using vel::Point;
using vel::Rect;

// Differs from both the white background and the cross colour, so a dot, a cross and an empty
// pixel cannot be mistaken for one another.
constexpr Color kGridDots = Color::Rgb(1, 2, 3);
// The fixture passes no cross colour to the settings, so this has to equal the colour DrawGrid
// uses by itself.
constexpr Color kCrosses = Color::Rgb(255, 0, 255);
constexpr int32_t kGrid = 32;
constexpr int32_t kSymbolGrid = 4;
constexpr int kMargin = 6;  // pixels beyond the box compared too: crosses reach past it

// The grid as it was first drawn, kept as the reference: every point of the
// box at the pitch, set one by one, the first one pitch in when the scroll
// lies on a grid line; with `cross`, each point and its four neighbours.
void ReferenceGrid(vel::DrawContext& context, const Rect& clip, int32_t pitch, Point scroll,
                   Color color, bool cross) {
  // An empty or inverted box draws nothing; without this the counts below would still give at
  // least one point for a zero width.
  if (clip.Width() <= 0 || clip.Height() <= 0) return;
  // Gives a distance from 1 to the pitch, also for negative scrolls, where % alone gives a
  // negative remainder. At pitch 16 a scroll of 37 gives 16 - 5 = 11; at pitch 64 a scroll of -45
  // gives 64 - 19 = 45; a scroll of 0 gives the whole pitch.
  const auto first = [pitch](int32_t s) { return pitch - ((s % pitch) + pitch) % pitch; };
  // The extra column may land outside the box: a width of 301 at pitch 32 gives 10 columns, the
  // last at x = 320. The pitch must not be zero.
  const int32_t columns = clip.Width() / pitch + 1;
  const int32_t rows = clip.Height() / pitch + 1;
  for (int32_t row = 0; row < rows; ++row) {
    const int32_t y = clip.top + first(scroll.y) + row * pitch;
    for (int32_t column = 0; column < columns; ++column) {
      const int32_t x = clip.left + first(scroll.x) + column * pitch;
      context.SetPixel(x, y, color);
      if (!cross) continue;
      context.SetPixel(x - 1, y, color);
      context.SetPixel(x + 1, y, color);
      context.SetPixel(x, y - 1, color);
      context.SetPixel(x, y + 1, color);
    }
  }
}

// One case: the page's state, the box to draw in, and a text that names the case in failures.
struct GridPicture {
  const char* why;
  bool symbolEditor;
  float zoom;
  Point scroll;
  Rect clip;
};

// Positions matter here: the clipping test takes entry 4, the scrolled symbol grid at zoom 1.
const GridPicture kPictures[] = {
    {"schematic grid at zoom 1", false, 1.0f, {0, 0}, {0, 0, 301, 203}},
    {"schematic grid at zoom 0.5, scrolled off the grid", false, 0.5f, {37, 91}, {0, 0, 301, 203}},
    {"schematic grid at zoom 2, scrolled back, box away from the corner", false, 2.0f, {-45, -7},
     {13, 9, 290, 200}},
    {"symbol grid at zoom 2", true, 2.0f, {0, 0}, {0, 0, 301, 203}},
    {"symbol grid at zoom 1, scrolled", true, 1.0f, {19, 250}, {0, 0, 301, 203}},
    {"symbol grid at zoom 0.5, scrolled back, box away from the corner", true, 0.5f, {-3, -130},
     {5, 11, 296, 190}},
};

// Cuts any fraction off. The zooms used here give whole numbers, such as 0.5 * 4 = 2 and 2 * 32 =
// 64.
int32_t Pitch(float zoom, int32_t grid) { return int32_t(double(zoom) * grid); }

QImage WhiteImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  // A newly made QImage has undefined pixels, so it must be filled before pictures are compared.
  image.fill(Qt::white);
  return image;
}

// The reference picture of a case on a white image of `width` x `height`.
QImage ReferencePicture(const GridPicture& c, int width, int height, const QTransform& moved) {
  QImage image = WhiteImage(width, height);
  QPainter painter(&image);
  // Set before the surface is made, in the same order as the test that draws through a painter.
  painter.setWorldTransform(moved);
  {
    vel::QtDrawContext surface(painter);
    const int32_t dots = Pitch(c.zoom, c.symbolEditor ? kSymbolGrid : kGrid);
    ReferenceGrid(surface, c.clip, dots, c.scroll, kGridDots, false);
    // Crosses come second because they cover dots: 32 is a multiple of 4 and the scroll is the
    // same, so each cross centre falls on a dot and must end up in the cross colour.
    if (c.symbolEditor) ReferenceGrid(surface, c.clip, Pitch(c.zoom, kGrid), c.scroll, kCrosses, true);
  }
  return image;
}

// Each drawing gets a page of its own, so nothing a page might keep from an earlier drawing can
// affect the next one.
std::unique_ptr<TCSchematicManager> GridPage(const GridPicture& c) {
  auto page = std::make_unique<TCSchematicManager>();
  page->SetZoom(c.zoom);
  page->SetSymbolEditorPage(c.symbolEditor);
  page->SetScrollPosition(c.scroll);
  return page;
}

// The first pixel where the pictures differ, or "" when they are the same.
std::string FirstDifference(const QImage& expected, const QImage& drawn) {
  // Takes its bounds from the expected picture, so both images must have the same size.
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      if (expected.pixel(x, y) != drawn.pixel(x, y)) {
        // The mask drops the top byte, leaving red, green and blue in the message.
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ") expected " +
               std::to_string(expected.pixel(x, y) & 0xFFFFFF) + " drawn " +
               std::to_string(drawn.pixel(x, y) & 0xFFFFFF);
      }
    }
  }
  return {};
}

// Puts the grid settings in place before a test body makes its pages. Their pitches and dot colour
// are the constants the reference is drawn with, so both sides work from the same numbers.
class GridDrawingTest : public ::testing::Test {
 protected:
  GridDrawingTest() : graphics_(Settings()) {}
  // Static, because the constructor calls it to initialise a member.
  static vel::GraphicSettings Settings() {
    vel::GraphicSettings settings;
    settings.draw.gridSize = kGrid;
    settings.draw.symbolEditorGridSize = kSymbolGrid;
    settings.colors.gridDots = kGridDots;
    return settings;
  }
  vel::testing::ScopedGraphicSettings graphics_;
  vel::testing::ScopedPageDrawSettings drawing_;
};

TEST_F(GridDrawingTest, RowsAtOnceDrawTheGridPixelForPixelAsOneAtATime) {
  for (const GridPicture& c : kPictures) {
    SCOPED_TRACE(c.why);
    const int width = c.clip.right + kMargin;
    const int height = c.clip.bottom + kMargin;
    const QImage expected = ReferencePicture(c, width, height, QTransform());
    // Guards against a blank reference, which a page drawing nothing at all would match.
    ASSERT_NE(FirstDifference(expected, WhiteImage(width, height)), "") << "the case draws a grid";

    {
      SCOPED_TRACE("an image's surface");
      QImage drawn = WhiteImage(width, height);
      {
        // The surface is gone before the image is read, so its painting is finished by then.
        vel::QtDrawContext surface(drawn);
        GridPage(c)->DrawGrid(&surface, c.clip);
      }
      EXPECT_EQ(FirstDifference(expected, drawn), "");
    }
    {
      SCOPED_TRACE("a bitmap's surface, as the off-screen repaint draws");
      // A single pixel is enough: this surface is only needed to create the bitmap's context.
      QImage screenPixel = WhiteImage(1, 1);
      vel::QtDrawContext screen(screenPixel);
      vel::Bitmap bitmap;
      ASSERT_TRUE(bitmap.Create(width, height));
      {
        std::unique_ptr<vel::DrawContext> surface = screen.CreateBitmapContext(bitmap);
        ASSERT_NE(surface, nullptr);
        // The other pictures start out white, so the bitmap has to as well.
        surface->FillSolidRect({0, 0, width, height}, Color::Rgb(255, 255, 255));
        GridPage(c)->DrawGrid(surface.get(), c.clip);
      }
      QImage drawn = WhiteImage(width, height);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const Color pixel = bitmap.GetPixel(x, y);
          // Copies the bitmap into an image so that the same comparison can be used.
          drawn.setPixel(x, y, qRgb(pixel.Red(), pixel.Green(), pixel.Blue()));
        }
      }
      EXPECT_EQ(FirstDifference(expected, drawn), "");
    }
  }
}

TEST_F(GridDrawingTest, MovedAndScaledSurfacesShowTheGridAsOneAtATime) {
  struct Surface {
    const char* why;
    QTransform transform;
  };
  const Surface surfaces[] = {
      {"moved by whole pixels, as a scrolled view", QTransform::fromTranslate(-17, 23)},
      {"moved by half a pixel", QTransform::fromTranslate(4.5, -2.5)},
      {"scaled, as a page fitted to paper", QTransform::fromScale(1.5, 2.0)},
  };
  for (const GridPicture& c : kPictures) {
    SCOPED_TRACE(c.why);
    // Twice the box leaves room for the largest scale, 2.0 downwards: the box bottom of 203 lands
    // at 406, within a height of 412.
    const int width = c.clip.right * 2 + kMargin;
    const int height = c.clip.bottom * 2 + kMargin;
    for (const Surface& s : surfaces) {
      SCOPED_TRACE(s.why);
      const QImage expected = ReferencePicture(c, width, height, s.transform);
      QImage drawn = WhiteImage(width, height);
      {
        QPainter painter(&drawn);
        // The page is not told about the transform; it draws in its usual coordinates and the
        // painter moves or scales them.
        painter.setWorldTransform(s.transform);
        vel::QtDrawContext surface(painter);
        GridPage(c)->DrawGrid(&surface, c.clip);
      }
      EXPECT_EQ(FirstDifference(expected, drawn), "");
    }
  }
}

TEST_F(GridDrawingTest, OnlyTheDotsInsideTheAreaAreSetAndTheSurfaceClipHolds) {
  const GridPicture c = kPictures[4];
  // Lies wholly inside the box, so dots are left out on all four sides.
  const Rect area{40, 30, 200, 150};
  const int width = c.clip.right + kMargin;
  const int height = c.clip.bottom + kMargin;
  // The reference dots inside the area only, then every cross.
  QImage expected = WhiteImage(width, height);
  {
    vel::QtDrawContext surface(expected);
    QImage allDots = WhiteImage(width, height);
    {
      vel::QtDrawContext dotsSurface(allDots);
      ReferenceGrid(dotsSurface, c.clip, Pitch(c.zoom, kSymbolGrid), c.scroll, kGridDots, false);
    }
    // Right and bottom edges are excluded: columns 40 to 199 and rows 30 to 149 are taken.
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        // allDots holds nothing but dots on white, so any other colour marks one.
        if (allDots.pixel(x, y) != qRgb(255, 255, 255)) surface.SetPixel(x, y, kGridDots);
      }
    }
    // Drawn over the full box, since the area limits the dots and not the crosses.
    ReferenceGrid(surface, c.clip, Pitch(c.zoom, kGrid), c.scroll, kCrosses, true);
  }
  QImage drawn = WhiteImage(width, height);
  {
    vel::QtDrawContext surface(drawn);
    // The box still decides where the grid starts; the area only selects among its dots.
    GridPage(c)->DrawGridWithin(&surface, c.clip, &area);
  }
  EXPECT_EQ(FirstDifference(expected, drawn), "");

  // A clip on the surface cuts the batched pixels as it cuts single ones.
  const Rect clip{25, 17, 180, 120};
  QImage clippedExpected = WhiteImage(width, height);
  {
    vel::QtDrawContext surface(clippedExpected);
    surface.SetClipRect(clip);
    // At pitch 4 the scroll of 19 puts dots at x = 1, 5, 9 and so on, so column 25 falls exactly
    // on the clip's left edge and an error of one pixel there would show.
    ReferenceGrid(surface, c.clip, Pitch(c.zoom, kSymbolGrid), c.scroll, kGridDots, false);
    ReferenceGrid(surface, c.clip, Pitch(c.zoom, kGrid), c.scroll, kCrosses, true);
  }
  QImage clipped = WhiteImage(width, height);
  {
    vel::QtDrawContext surface(clipped);
    surface.SetClipRect(clip);
    // Passes the full box, so only the surface's own clip can hold the drawing back.
    GridPage(c)->DrawGrid(&surface, c.clip);
  }
  EXPECT_EQ(FirstDifference(clippedExpected, clipped), "");
}

}  // namespace vel_grid_drawing_test
