// A tool bar docked in a main window, painted offscreen under each of our
// looks: its colours at known pixels follow the rules of the looks.

#include "app/ui/theme_styles.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>
#include <cstdlib>
#include <memory>

namespace vel {
namespace {

class ThemeStylesTest : public ::testing::Test {
 protected:
  // A main window 400 wide with one bar of one button, under `look`.
  QImage PaintBar(CustomLook look, int* offset = nullptr) {
    style_ = MakeThemeStyle(look, QStyleFactory::create("Fusion"));
    window_ = std::make_unique<QMainWindow>();
    window_->resize(400, 200);
    bar_ = window_->addToolBar("Bar");
    bar_->setMovable(false);
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Button, QColor(212, 208, 200));
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Dark, QColor(128, 128, 128));
    palette.setColor(QPalette::Shadow, QColor(64, 64, 64));
    window_->setPalette(palette);
    QAction* action = bar_->addAction("X");
    action->setCheckable(true);
    action->setChecked(true);
    bar_->setStyle(style_.get());
    button_ = qobject_cast<QToolButton*>(bar_->widgetForAction(action));
    if (button_ != nullptr) button_->setStyle(style_.get());
    window_->show();
    QApplication::processEvents();
    if (offset != nullptr) *offset = bar_->mapTo(window_.get(), QPoint(0, 0)).x();
    return bar_->grab().toImage();
  }
  static Rgb At(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return {uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())};
  }
  static bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  ~ThemeStylesTest() override {
    window_.reset();
    style_.reset();
  }

  std::unique_ptr<ThemeStyle> style_;
  std::unique_ptr<QMainWindow> window_;
  QToolBar* bar_ = nullptr;
  QToolButton* button_ = nullptr;
};

TEST_F(ThemeStylesTest, MacPinstripesAndFrame) {
  const QImage image = PaintBar(CustomLook::kMac);
  ASSERT_GT(image.height(), 12);
  const int x = image.width() - 20;
  for (int y = 2; y < 10; ++y) EXPECT_EQ(At(image, x, y), MacPinstripe(y)) << y;
  EXPECT_EQ(At(image, x, 0), (Rgb{255, 255, 255})) << "the docked frame's top in the highlight";
  EXPECT_EQ(At(image, x, image.height() - 1), (Rgb{128, 128, 128})) << "its bottom in the shadow";
}

TEST_F(ThemeStylesTest, GreyFillAndFrame) {
  const QImage image = PaintBar(CustomLook::kGrey);
  const int x = image.width() - 20;
  EXPECT_EQ(At(image, x, image.height() / 2), kGreyFill);
  EXPECT_EQ(At(image, x, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(At(image, image.width() - 1, image.height() / 2), (Rgb{128, 128, 128}));
}

TEST_F(ThemeStylesTest, IcyGradientDownAndShadowLine) {
  const QImage image = PaintBar(CustomLook::kIcy);
  const Rgb face{212, 208, 200};
  const int x = image.width() - 20;
  EXPECT_TRUE(Near(At(image, x, 0), Lighten(face, 30)));
  EXPECT_TRUE(Near(At(image, x, image.height() - 2), Darken(face, 30)));
  EXPECT_EQ(At(image, x, image.height() - 1), Darken(face, 60)) << "the shadow line along the bottom";
  EXPECT_EQ(At(image, 5, image.height() - 1), Darken(face, 60)) << "it starts 5 pixels in";
}

TEST_F(ThemeStylesTest, GradientAndFancyRunAcrossTheWindow) {
  struct Case {
    CustomLook look;
    Rgb from;
    Rgb to;
  };
  for (const Case& c : {Case{CustomLook::kGradient, kGradientLight, RgbHex(0xFFFFFF)},
                        Case{CustomLook::kFancy, kFancyFrom, kFancyTo}}) {
    int offset = 0;
    const QImage image = PaintBar(c.look, &offset);
    const int y = image.height() / 2;
    for (int x : {image.width() - 20, image.width() - 60}) {
      EXPECT_TRUE(Near(At(image, x, y), GradientAt(c.from, c.to, x + offset, window_->width()), 4))
          << int(c.look) << " at " << x;
    }
  }
}

TEST_F(ThemeStylesTest, BevelCheckedButtonShowsTheChecker) {
  PaintBar(CustomLook::kBevel);
  ASSERT_NE(button_, nullptr);
  const QImage image = button_->grab().toImage();
  ASSERT_GT(image.width(), 10);
  for (const QPoint at : {QPoint(5, 5), QPoint(6, 5), QPoint(5, 6)}) {
    const Rgb expected = BevelCheckerSet(at.x(), at.y()) ? Rgb{212, 208, 200} : Rgb{255, 255, 255};
    EXPECT_EQ(At(image, at.x(), at.y()), expected) << at.x() << "," << at.y();
  }
}

}  // namespace
}  // namespace vel
