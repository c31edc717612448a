#include "platform/qt/view_backing_image.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/bitmap.h"
#include "platform/draw_context.h"
#include "platform/qt/qt_draw_context.h"
#include "tests/support/test_colors.h"

namespace vel {
namespace {

using testing::kRed;
using testing::kWhite;

Color ShownAt(const QImage& image, int x, int y) { return FromQRgb(image.pixel(x, y)); }

// A page pixel drawn while the view is scrolled lands where the view shows
// it, in the image and in the picture lent to whole repaints alike.
TEST(ViewBackingImageTest, DrawsInPagePixelsOnThePictureItLends) {
  ViewBackingImage backing;
  ASSERT_TRUE(backing.Resize(QSize(40, 30)));
  const Point scroll{100, 200};
  EXPECT_EQ(backing.ClipBox(scroll), Rect(100, 200, 140, 230));

  DrawContext* context = backing.Begin(scroll);
  ASSERT_NE(context, nullptr);
  context->FillSolidRect(Rect(105, 210, 107, 212), kRed);
  EXPECT_TRUE(backing.End(context));

  EXPECT_EQ(ShownAt(backing.Image(), 5, 10), kRed);
  EXPECT_EQ(ShownAt(backing.Image(), 0, 0), kWhite) << "a new image is white";
  Bitmap* picture = backing.BackingBitmap();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetPixel(5, 10), kRed);
  EXPECT_EQ(picture->GetPixel(7, 12), kWhite);

  const QImage copy = backing.Copy();
  backing.Clear();
  EXPECT_EQ(ShownAt(backing.Image(), 5, 10), kWhite);
  EXPECT_EQ(ShownAt(copy, 5, 10), kRed) << "the copy keeps what was shown";
}

// Nested drawings share one painter: only the outermost end shows the
// image, and the image may not go while the painter is on it.
TEST(ViewBackingImageTest, NestedDrawingsEndOnceAndHoldTheImage) {
  ViewBackingImage backing;
  EXPECT_EQ(backing.Begin(Point{0, 0}), nullptr) << "no image, no drawing";
  ASSERT_TRUE(backing.Resize(QSize(20, 10)));

  DrawContext* outer = backing.Begin(Point{0, 0});
  DrawContext* inner = backing.Begin(Point{0, 0});
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(inner, outer);
  EXPECT_FALSE(backing.Resize(QSize(50, 50)));
  EXPECT_EQ(backing.Image().size(), QSize(20, 10));
  EXPECT_FALSE(backing.End(inner));
  EXPECT_TRUE(backing.End(outer));
  EXPECT_FALSE(backing.End(outer)) << "an end without a drawing is ignored";
  EXPECT_FALSE(backing.End(nullptr));

  EXPECT_FALSE(backing.Resize(QSize(0, 10)));
  EXPECT_TRUE(backing.Resize(QSize(50, 50)));
  EXPECT_EQ(backing.Image().size(), QSize(50, 50));
}

// A view wider than any picture still draws, on an image of its own.
TEST(ViewBackingImageTest, AViewTooLargeForAPictureKeepsItsOwnImage) {
  ViewBackingImage backing;
  ASSERT_TRUE(backing.Resize(QSize(Bitmap::kMaxSide + 1, 2)));
  EXPECT_FALSE(backing.IsNull());
  EXPECT_EQ(backing.BackingBitmap(), nullptr);
  DrawContext* context = backing.Begin(Point{0, 0});
  ASSERT_NE(context, nullptr);
  context->FillSolidRect(Rect(0, 0, 1, 1), kRed);
  EXPECT_TRUE(backing.End(context));
  EXPECT_EQ(ShownAt(backing.Image(), 0, 0), kRed);
}

TEST(ViewBackingImageTest, PaintsTheImageOrWhiteWithoutOne) {
  QImage screen(8, 8, QImage::Format_RGB32);
  screen.fill(Qt::black);
  ViewBackingImage backing;
  {
    QPainter painter(&screen);
    backing.Paint(painter, screen.rect());
  }
  EXPECT_EQ(ShownAt(screen, 7, 7), kWhite);

  screen.fill(Qt::black);
  ASSERT_TRUE(backing.Resize(QSize(4, 4)));
  {
    QPainter painter(&screen);
    backing.Paint(painter, screen.rect());
  }
  EXPECT_EQ(ShownAt(screen, 3, 3), kWhite);
  EXPECT_EQ(ShownAt(screen, 4, 4), FromQRgb(qRgb(0, 0, 0))) << "only the image's part is painted";
}

}  // namespace
}  // namespace vel
