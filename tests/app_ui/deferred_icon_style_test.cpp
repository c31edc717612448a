// Standard icons made on first use look exactly as the base style's own,
// for the sizes a widget asks, with a plain option as it was when asked,
// and survive their widget and their style; the first window's own icons
// are the program's drawings.

#include "app/ui/deferred_icon_style.h"

#include "app/ui/drawn_icons.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <memory>

namespace {

// The base the program's style wraps, and an untouched one to compare with.
std::unique_ptr<QStyle> Fusion() { return std::unique_ptr<QStyle>(QStyleFactory::create("Fusion")); }

QImage Drawn(const QIcon& icon, int side, QIcon::Mode mode = QIcon::Normal) {
  return icon.pixmap(QSize(side, side), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(DeferredIconStyleTest, IconsMatchTheBaseStylesAtEverySizeAndMode) {
  const std::unique_ptr<QStyle> reference = Fusion();
  DeferredIconStyle deferred(QStyleFactory::create("Fusion"));
  // A dock's buttons, a message box's and a dialog button's icons, a file
  // dialog's back arrow.
  for (const QStyle::StandardPixmap which :
       {QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton, QStyle::SP_MessageBoxWarning,
        QStyle::SP_DialogOkButton, QStyle::SP_FileDialogBack}) {
    SCOPED_TRACE(int(which));
    const QIcon expected = reference->standardIcon(which);
    const QIcon icon = deferred.standardIcon(which);
    EXPECT_EQ(icon.isNull(), expected.isNull());
    EXPECT_EQ(icon.availableSizes(), expected.availableSizes());
    for (const int side : {8, 16, 24, 32, 64}) {
      EXPECT_EQ(icon.actualSize(QSize(side, side)), expected.actualSize(QSize(side, side))) << side;
      EXPECT_EQ(Drawn(icon, side), Drawn(expected, side)) << side;
      EXPECT_EQ(Drawn(icon, side, QIcon::Disabled), Drawn(expected, side, QIcon::Disabled)) << side;
    }
  }
}

TEST(DeferredIconStyleTest, APlainOptionIsKeptAsItWasWhenTheIconWasAsked) {
  const std::unique_ptr<QStyle> reference = Fusion();
  DeferredIconStyle deferred(QStyleFactory::create("Fusion"));
  // The back arrow turns with the writing direction the option gives.
  QStyleOption rightToLeft;
  rightToLeft.direction = Qt::RightToLeft;
  QStyleOption leftToRight;
  leftToRight.direction = Qt::LeftToRight;
  QStyleOption asked = rightToLeft;
  const QIcon icon = deferred.standardIcon(QStyle::SP_ArrowBack, &asked);
  asked.direction = Qt::LeftToRight;  // changed after the asking: no effect
  const QImage made = Drawn(icon, 16);
  EXPECT_EQ(made, Drawn(reference->standardIcon(QStyle::SP_ArrowBack, &rightToLeft), 16));
  EXPECT_NE(made, Drawn(reference->standardIcon(QStyle::SP_ArrowBack, &leftToRight), 16));
  // A widget's own kind of option is answered at once, as the base does.
  QStyleOptionButton button;
  button.direction = Qt::RightToLeft;
  EXPECT_EQ(Drawn(deferred.standardIcon(QStyle::SP_ArrowBack, &button), 16), made);
}

TEST(DeferredIconStyleTest, ADocksTitleIconIsMadeOnceAndLooksAsTheBaseStyles) {
  const std::unique_ptr<QStyle> reference = Fusion();
  DeferredIconStyle deferred(QStyleFactory::create("Fusion"));
  QStyleOptionDockWidget title;
  title.direction = Qt::LeftToRight;
  title.state = QStyle::State_Enabled;
  for (const QStyle::StandardPixmap which : {QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton}) {
    SCOPED_TRACE(int(which));
    const QIcon first = deferred.standardIcon(which, &title);
    const QIcon again = deferred.standardIcon(which, &title);
    EXPECT_EQ(again.cacheKey(), first.cacheKey()) << "asked again, the one made first";
    const QIcon expected = reference->standardIcon(which, &title);
    for (const int side : {10, 16, 24}) {
      EXPECT_EQ(first.actualSize(QSize(side, side)), expected.actualSize(QSize(side, side))) << side;
      EXPECT_EQ(Drawn(first, side), Drawn(expected, side)) << side;
    }
  }
  // Another icon, or the same one for another state, is another icon.
  QStyleOptionDockWidget disabled = title;
  disabled.state = QStyle::State_None;
  EXPECT_NE(deferred.standardIcon(QStyle::SP_TitleBarCloseButton, &title).cacheKey(),
            deferred.standardIcon(QStyle::SP_TitleBarNormalButton, &title).cacheKey());
  EXPECT_NE(deferred.standardIcon(QStyle::SP_TitleBarCloseButton, &title).cacheKey(),
            deferred.standardIcon(QStyle::SP_TitleBarCloseButton, &disabled).cacheKey());
}

TEST(DeferredIconStyleTest, AnIconOutlivesItsWidgetAndItsStyle) {
  const std::unique_ptr<QStyle> reference = Fusion();
  const QImage expected = Drawn(reference->standardIcon(QStyle::SP_MessageBoxWarning), 16);
  auto deferred = std::make_unique<DeferredIconStyle>(QStyleFactory::create("Fusion"));
  auto widget = std::make_unique<QWidget>();
  const QIcon forGoneWidget = deferred->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, widget.get());
  const QIcon copiedEarly = forGoneWidget;  // copies share what is made
  widget.reset();
  EXPECT_EQ(Drawn(forGoneWidget, 16), expected);
  EXPECT_EQ(Drawn(copiedEarly, 16), expected);

  const QIcon forGoneStyle = deferred->standardIcon(QStyle::SP_MessageBoxWarning);
  deferred.reset();
  EXPECT_TRUE(forGoneStyle.isNull()) << "nothing left to make it from";
  EXPECT_TRUE(forGoneStyle.pixmap(16, 16).isNull());
}

TEST(DeferredIconStyleTest, TheFirstWindowsIconsAreTheProgramsDrawings) {
  DeferredIconStyle deferred(QStyleFactory::create("Fusion"));
  QStyleOption rightToLeft;
  rightToLeft.direction = Qt::RightToLeft;
  struct Case {
    QStyle::StandardPixmap which;
    const QStyleOption* option;
    QIcon expected;
  };
  const Case cases[] = {
      {QStyle::SP_TitleBarMenuButton, nullptr, vel::ProgramIcon()},
      {QStyle::SP_TabCloseButton, nullptr, vel::TabCloseIcon()},
      {QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, vel::BarExtensionIcon(Qt::Horizontal, Qt::LeftToRight)},
      {QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft,
       vel::BarExtensionIcon(Qt::Horizontal, Qt::RightToLeft)},
      {QStyle::SP_ToolBarVerticalExtensionButton, nullptr, vel::BarExtensionIcon(Qt::Vertical, Qt::LeftToRight)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.which));
    EXPECT_EQ(Drawn(deferred.standardIcon(c.which, c.option), 16), Drawn(c.expected, 16));
  }
}

// What is drawn, how far it reaches, and where it points.
struct IconInk {
  int count = 0;
  QRect extent;
  int firstColumnWeight = 0;  // ink in the left and right thirds
  int lastColumnWeight = 0;
  int topWeight = 0;  // ink in the top and bottom thirds
  int bottomWeight = 0;
};

IconInk IconInkOf(const QImage& image) {
  IconInk ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const int alpha = qAlpha(image.pixel(x, y));
      if (alpha == 0) continue;
      ++ink.count;
      ink.extent |= QRect(x, y, 1, 1);
      if (3 * x < image.width()) ink.firstColumnWeight += alpha;
      if (3 * x >= 2 * image.width()) ink.lastColumnWeight += alpha;
      if (3 * y < image.height()) ink.topWeight += alpha;
      if (3 * y >= 2 * image.height()) ink.bottomWeight += alpha;
    }
  }
  return ink;
}

TEST(DrawnIconsTest, EachIsDrawnWithinItsSquareAtAnySize) {
  const QIcon icons[] = {vel::ProgramIcon(), vel::TabCloseIcon(), vel::BarExtensionIcon(Qt::Horizontal, Qt::LeftToRight),
                         vel::BarExtensionIcon(Qt::Vertical, Qt::LeftToRight)};
  for (const QIcon& icon : icons) {
    SCOPED_TRACE(icon.name().toStdString());
    EXPECT_FALSE(icon.isNull());
    for (const int side : {8, 16, 24, 32, 64}) {
      const QImage image = Drawn(icon, side);
      ASSERT_EQ(image.size(), QSize(side, side)) << side;
      const IconInk ink = IconInkOf(image);
      EXPECT_GT(ink.count, side / 2) << side;
      // The corners stay clear: each drawing keeps inside a margin.
      if (side < 16) continue;
      EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << side;
      EXPECT_EQ(qAlpha(image.pixel(side - 1, side - 1)), 0) << side;
    }
    // A wide rectangle gets the square in its middle.
    QPixmap wide(48, 16);
    wide.fill(Qt::transparent);
    {
      QPainter painter(&wide);
      icon.paint(&painter, wide.rect());
    }
    const IconInk ink = IconInkOf(wide.toImage().convertToFormat(QImage::Format_ARGB32));
    EXPECT_GE(ink.extent.left(), 16);
    EXPECT_LE(ink.extent.right(), 31);
  }
}

// Whether the ink across the picture at `line` (a column when `across` is
// vertical, else a row) lies only in its middle third, or only outside it.
enum class InkPlace { Middle, Ends, Mixed };
InkPlace InkAcross(const QImage& image, int line, Qt::Orientation across) {
  bool middle = false;
  bool ends = false;
  const int side = across == Qt::Vertical ? image.height() : image.width();
  for (int at = 0; at < side; ++at) {
    const QRgb pixel = across == Qt::Vertical ? image.pixel(line, at) : image.pixel(at, line);
    if (qAlpha(pixel) == 0) continue;
    (3 * at >= side && 3 * at < 2 * side ? middle : ends) = true;
  }
  return middle && !ends ? InkPlace::Middle : (ends && !middle ? InkPlace::Ends : InkPlace::Mixed);
}

TEST(DrawnIconsTest, TheOverflowChevronsPointAlongTheBarAwayFromItsStart) {
  // A chevron's point is in the middle, its arms end apart: the first and
  // last inked column (row) tell which way it points.
  const QImage right = Drawn(vel::BarExtensionIcon(Qt::Horizontal, Qt::LeftToRight), 32);
  const QImage left = Drawn(vel::BarExtensionIcon(Qt::Horizontal, Qt::RightToLeft), 32);
  const QImage down = Drawn(vel::BarExtensionIcon(Qt::Vertical, Qt::LeftToRight), 32);
  const QRect r = IconInkOf(right).extent;
  EXPECT_EQ(InkAcross(right, r.left(), Qt::Vertical), InkPlace::Ends);
  EXPECT_EQ(InkAcross(right, r.right(), Qt::Vertical), InkPlace::Middle);
  const QRect l = IconInkOf(left).extent;
  EXPECT_EQ(InkAcross(left, l.left(), Qt::Vertical), InkPlace::Middle);
  EXPECT_EQ(InkAcross(left, l.right(), Qt::Vertical), InkPlace::Ends);
  const QRect d = IconInkOf(down).extent;
  EXPECT_EQ(InkAcross(down, d.top(), Qt::Horizontal), InkPlace::Ends);
  EXPECT_EQ(InkAcross(down, d.bottom(), Qt::Horizontal), InkPlace::Middle);
  EXPECT_EQ(Drawn(vel::BarExtensionIcon(Qt::Vertical, Qt::RightToLeft), 32), down)
      << "a column of buttons runs downwards in either writing direction";
}

TEST(DrawnIconsTest, TheCloseCrossShowsHoverPressAndDisabled) {
  const QIcon close = vel::TabCloseIcon();
  const QImage normal = close.pixmap(QSize(16, 16), QIcon::Normal, QIcon::Off).toImage();
  const QImage hovered = close.pixmap(QSize(16, 16), QIcon::Active, QIcon::Off).toImage();
  const QImage pressed = close.pixmap(QSize(16, 16), QIcon::Normal, QIcon::On).toImage();
  const QImage disabled = close.pixmap(QSize(16, 16), QIcon::Disabled, QIcon::Off).toImage();
  EXPECT_NE(hovered, normal);
  EXPECT_NE(pressed, normal);
  EXPECT_NE(pressed, hovered);
  EXPECT_NE(disabled, normal);
  // A cross: the centre is ink, the middle of each side is not (unless the
  // hover disc is drawn behind it).
  EXPECT_GT(qAlpha(normal.pixel(8, 8)), 0);
  EXPECT_EQ(qAlpha(normal.pixel(8, 3)), 0);
  EXPECT_GT(qAlpha(hovered.pixel(8, 3)), 0);
}

}  // namespace
