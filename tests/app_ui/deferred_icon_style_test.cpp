// Standard icons made on first use look exactly as the base style's own,
// for the sizes a widget asks, with a plain option as it was when asked,
// and survive their widget and their style.

#include "app/ui/deferred_icon_style.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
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
  // The overflow buttons', a document window's menu, a tab's close button,
  // a message box's and a dialog button's icons.
  for (const QStyle::StandardPixmap which :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
        QStyle::SP_TitleBarMenuButton, QStyle::SP_TabCloseButton, QStyle::SP_MessageBoxWarning,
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

TEST(DeferredIconStyleTest, AnIconOutlivesItsWidgetAndItsStyle) {
  const std::unique_ptr<QStyle> reference = Fusion();
  const QImage expected = Drawn(reference->standardIcon(QStyle::SP_TitleBarMenuButton), 16);
  auto deferred = std::make_unique<DeferredIconStyle>(QStyleFactory::create("Fusion"));
  auto widget = std::make_unique<QWidget>();
  const QIcon forGoneWidget = deferred->standardIcon(QStyle::SP_TitleBarMenuButton, nullptr, widget.get());
  const QIcon copiedEarly = forGoneWidget;  // copies share what is made
  widget.reset();
  EXPECT_EQ(Drawn(forGoneWidget, 16), expected);
  EXPECT_EQ(Drawn(copiedEarly, 16), expected);

  const QIcon forGoneStyle = deferred->standardIcon(QStyle::SP_TitleBarMenuButton);
  deferred.reset();
  EXPECT_TRUE(forGoneStyle.isNull()) << "nothing left to make it from";
  EXPECT_TRUE(forGoneStyle.pixmap(16, 16).isNull());
}

}  // namespace
