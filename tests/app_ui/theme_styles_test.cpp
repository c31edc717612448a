// A tool bar docked in a main window, painted offscreen under each of our
// looks: its colours at known pixels follow the rules of the looks.

#include "app/ui/theme_styles.h"

#include "app/ui/theme_switcher.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QStyleFactory>
#include <QStatusBar>
#include <QStyleOption>
#include <QToolBar>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <memory>

namespace vel {
namespace {

// The fixture builds a real main window with one docked tool bar and one checked button, gives it
// a fixed palette and the look under test, and returns the bar's pixels as an image. Tests call
// PaintBar first and then either read that image or go on working with the window, bar, button and
// style it leaves in the members. Several tests build their own window in the same members
// instead. Expected colours come from the palette set here or from the colour functions of the
// looks, so a test compares the painting with the rule.
class ThemeStylesTest : public ::testing::Test {
 protected:
  // A main window 400 wide with one bar of one button, under `look`.
  QImage PaintBar(CustomLook look, int* offset = nullptr) {
    // Fusion comes with Qt itself, so whatever the look leaves to its base style does not depend
    // on the desktop the test runs on.
    style_ = MakeThemeStyle(look, QStyleFactory::create("Fusion"));
    window_ = std::make_unique<QMainWindow>();
    // Clear of the pointer, which would hover the bar's first button.
    window_->setGeometry(300, 300, 400, 200);
    bar_ = window_->addToolBar("Bar");
    bar_->setMovable(false);
    // These four roles fix the colours the tests name as literals: the face 212, 208, 200, a white
    // highlight, and greys of 128 and 64 for the shadows. Setting a role without a group sets it
    // for the active, inactive and disabled states alike, and the palette passes from the window
    // down to the bar and its button.
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Button, QColor(212, 208, 200));
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Dark, QColor(128, 128, 128));
    palette.setColor(QPalette::Shadow, QColor(64, 64, 64));
    window_->setPalette(palette);
    QAction* action = bar_->addAction("X");
    action->setCheckable(true);
    action->setChecked(true);
    // A style set on a widget does not reach its children, so the button needs the same call as
    // the bar. For the same reason the tests set the style again on each menu, status bar,
    // separator or later button they look at.
    bar_->setStyle(style_.get());
    button_ = qobject_cast<QToolButton*>(bar_->widgetForAction(action));
    if (button_ != nullptr) button_->setStyle(style_.get());
    window_->show();
    // Showing only queues the layout and resize work; running the events here gives the bar its
    // final size and place before it is measured and grabbed.
    QApplication::processEvents();
    // The bar's left edge in window coordinates, needed where a gradient is measured across the
    // window and not across the bar.
    if (offset != nullptr) *offset = bar_->mapTo(window_.get(), QPoint(0, 0)).x();
    return bar_->grab().toImage();
  }
  // Reads one pixel as an Rgb, dropping the alpha, so that it compares directly with the looks'
  // colours. Coordinates are those of the grabbed widget, with 0, 0 at its top left.
  static Rgb At(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return {uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())};
  }
  // The tolerance holds for each channel by itself, not for their sum. With the default of 3, 212,
  // 208, 200 is near 215, 205, 203, but a single channel at 216 in place of 212 already fails.
  static bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  // Widgets do not own the style set on them, so the window goes first, with the bar and button
  // still drawing through the style, and the style after it.
  ~ThemeStylesTest() override {
    window_.reset();
    style_.reset();
  }

  std::unique_ptr<ThemeStyle> style_;
  std::unique_ptr<QMainWindow> window_;
  // Borrowed pointers: the window owns the bar and the bar its button. Each PaintBar replaces both
  // along with the window, so a pointer or rectangle taken before the call must not be used after
  // it. They stay null in tests that build their own window.
  QToolBar* bar_ = nullptr;
  QToolButton* button_ = nullptr;
};

TEST_F(ThemeStylesTest, MacPinstripesAndFrame) {
  const QImage image = PaintBar(CustomLook::kMac);
  ASSERT_GT(image.height(), 12);
  // The button sits at the left end, so a column 20 pixels from the right edge shows the bar's
  // bare background. Rows 2 to 9 then keep clear of the frame, and the height check above keeps
  // them inside the image.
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
  // The right edge is read at half height, away from the corners where the light and the dark
  // sides of the frame meet.
  EXPECT_EQ(At(image, image.width() - 1, image.height() / 2), (Rgb{128, 128, 128}));
}

TEST_F(ThemeStylesTest, IcyGradientDownAndShadowLine) {
  const QImage image = PaintBar(CustomLook::kIcy);
  const Rgb face{212, 208, 200};
  const int x = image.width() - 20;
  // The ends of the gradient are interpolated and get a tolerance, while the shadow line is one
  // flat colour and must match exactly. That line takes up the last row, so the dark end of the
  // gradient is read one row above it.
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
      // The gradient spans the window, so the bar's x is moved into window coordinates first. In a
      // bar 400 wide at offset 0 the samples lie at 380 and 340 of 400; a bar placed further right
      // would show a later part of the same gradient. Two samples tell a gradient from a flat fill
      // that happens to match at one point.
      EXPECT_TRUE(Near(At(image, x, y), GradientAt(c.from, c.to, x + offset, window_->width()), 4))
          << int(c.look) << " at " << x;
    }
    if (c.look == CustomLook::kGradient) {
      // Round the bar a 3D frame, white above, the light end below.
      EXPECT_EQ(At(image, image.width() / 2, 0), RgbHex(0xFFFFFF));
      EXPECT_EQ(At(image, image.width() / 2, image.height() - 1), kGradientLight);
    }
  }
}

TEST_F(ThemeStylesTest, BevelCheckedButtonShowsTheChecker) {
  PaintBar(CustomLook::kBevel);
  ASSERT_NE(button_, nullptr);
  const QImage image = button_->grab().toImage();
  ASSERT_GT(image.width(), 10);
  // A pixel, its right neighbour and the one below it. The expected colour comes from
  // BevelCheckerSet at the same button coordinates, so this checks that the painting agrees with
  // that function in phase as well as in colours: set pixels in the face, the others in the
  // highlight.
  for (const QPoint at : {QPoint(5, 5), QPoint(6, 5), QPoint(5, 6)}) {
    const Rgb expected = BevelCheckerSet(at.x(), at.y()) ? Rgb{212, 208, 200} : Rgb{255, 255, 255};
    EXPECT_EQ(At(image, at.x(), at.y()), expected) << at.x() << "," << at.y();
  }
}

TEST_F(ThemeStylesTest, BevelButtonCornersAreRoundedAndSoftened) {
  PaintBar(CustomLook::kBevel);
  ASSERT_NE(button_, nullptr);
  const QImage image = button_->grab().toImage();
  ASSERT_GT(image.width(), 10);
  ASSERT_GT(image.height(), 10);
  // The expected colours are derived from the button's own palette, the one it is painted with,
  // and so follow any change to the colours in PaintBar.
  const SystemColours system = SystemColoursOf(button_->palette());
  const BevelColours colours = MakeBevelColours(system);
  const int r = image.width() - 1;
  const int b = image.height() - 1;
  // Each corner: the frame's diagonal pixel, the two sides ending a shade
  // lighter, the cut-off pixels beside them lighter again, and the very
  // corner left to what lies behind the button.
  struct Corner {
    QPoint diagonal, end1, end2, beside1, beside2, outside;
  };
  // The corners run clockwise from the top left, each mirrored from the first through the last
  // column r and the last row b. For a button 24 by 22, r is 23 and b is 21, so the lower right
  // corner has its diagonal at 22, 20, its ends at 23, 19 and 21, 21, and its outside pixel at 23,
  // 21.
  const Corner corners[] = {
      {{1, 1}, {2, 0}, {0, 2}, {1, 0}, {0, 1}, {0, 0}},
      {{r - 1, 1}, {r - 2, 0}, {r, 2}, {r - 1, 0}, {r, 1}, {r, 0}},
      {{r - 1, b - 1}, {r, b - 2}, {r - 2, b}, {r, b - 1}, {r - 1, b}, {r, b}},
      {{1, b - 1}, {2, b}, {0, b - 2}, {1, b}, {0, b - 1}, {0, b}},
  };
  for (const Corner& c : corners) {
    SCOPED_TRACE(::testing::Message() << "corner at " << c.diagonal.x() << "," << c.diagonal.y());
    EXPECT_EQ(At(image, c.diagonal.x(), c.diagonal.y()), system.windowFrame);
    EXPECT_EQ(At(image, c.end1.x(), c.end1.y()), colours.shadowDarkMiddle);
    EXPECT_EQ(At(image, c.end2.x(), c.end2.y()), colours.shadowDarkMiddle);
    EXPECT_EQ(At(image, c.beside1.x(), c.beside1.y()), colours.faceShadowMiddle);
    EXPECT_EQ(At(image, c.beside2.x(), c.beside2.y()), colours.faceShadowMiddle);
    // What lies behind the button is not fixed here, so the outermost pixel only has to differ
    // from the frame, which proves that the corner was left out.
    EXPECT_NE(At(image, c.outside.x(), c.outside.y()), system.windowFrame);
  }
  // The straight sides in the frame colour between the softened ends.
  EXPECT_EQ(At(image, r / 2, 0), system.windowFrame);
  EXPECT_EQ(At(image, 0, b / 2), system.windowFrame);
  EXPECT_EQ(At(image, r, b / 2), system.windowFrame);

  // A button at rest is bevelled too, on the face; a disabled one gets the
  // rounded frame in the shadow and nothing else.
  QAction* plain = bar_->addAction("WW");
  QAction* off = bar_->addAction("WW");
  off->setEnabled(false);
  for (QAction* action : {plain, off}) bar_->widgetForAction(action)->setStyle(style_.get());
  QApplication::processEvents();
  const QImage rest = bar_->widgetForAction(plain)->grab().toImage();
  EXPECT_EQ(At(rest, 1, 1), system.windowFrame);
  EXPECT_EQ(At(rest, rest.width() / 2, 0), system.windowFrame);
  EXPECT_EQ(At(rest, 2, rest.height() / 2), colours.highlight) << "the highlight two pixels in";
  EXPECT_EQ(At(rest, rest.width() - 3, rest.height() / 2), colours.shadow);
  // A point inside the bevel, where the plain face must show instead of the checker of a checked
  // button.
  EXPECT_EQ(At(rest, 6, 4), colours.face);
  const QImage disabled = bar_->widgetForAction(off)->grab().toImage();
  EXPECT_EQ(At(disabled, disabled.width() / 2, 0), colours.shadow);
  EXPECT_EQ(At(disabled, 1, 1), colours.shadow);
  EXPECT_EQ(At(disabled, 2, 0), colours.shadow) << "no softened corners";
  EXPECT_EQ(At(disabled, 2, disabled.height() / 2), colours.face) << "no bevel";
}

TEST_F(ThemeStylesTest, GreyFloatingBarShowsACaption) {
  PaintBar(CustomLook::kGrey);
  // The handle, and with it the caption, exists only on a movable bar, and PaintBar leaves the bar
  // fixed.
  bar_->setMovable(true);
  bar_->setWindowTitle("Bar");
  QPalette palette = bar_->palette();
  // The caption takes its colour from the highlight role. A dark blue found nowhere else in the
  // test's palette lets the caption's pixels be counted by colour alone.
  palette.setColor(QPalette::Highlight, QColor(10, 36, 106));
  bar_->setPalette(palette);
  // Making the bar a window of its own is what floats it. Changing the window flags hides a
  // widget, so it has to be shown again before the events run.
  bar_->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  bar_->show();
  QApplication::processEvents();
  ASSERT_TRUE(bar_->isFloating());
  const int extent = style_->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, bar_);
  EXPECT_EQ(extent, GreyCaptionExtent(bar_->fontMetrics().height()));
  const QImage image = bar_->grab().toImage();
  // The caption fills the handle in the active caption colour; the docked
  // look's lines are gone.
  int caption = 0;
  for (int y = 0; y < image.height(); ++y) {
    // Each matching pixel adds one. The width is capped at the image's, so a handle wider than the
    // bar does not lead to reads outside it.
    for (int x = 0; x < std::min(extent, image.width()); ++x) caption += At(image, x, y) == Rgb{10, 36, 106};
  }
  // The title and the frames cover part of the handle, so a third of its area is enough. With an
  // extent of 18 and a height of 24 that is 432 pixels, of which more than 144 must have the
  // caption's colour.
  EXPECT_GT(caption, extent * image.height() / 3);
  // Round the floating bar the two frames, the outer in the face and the
  // scroll bar colours, the inner in the highlight and the shadow.
  const SystemColours system = SystemColoursOf(bar_->palette());
  const BarFrames frames = CommandBarFrames(CustomLook::kGrey, BarKind::kFloating, system);
  const int x = image.width() - 6;
  EXPECT_EQ(At(image, x, 0), frames.frames[0].topLeft);
  EXPECT_EQ(At(image, x, 1), frames.frames[1].topLeft);
  EXPECT_EQ(At(image, x, image.height() - 1), frames.frames[0].bottomRight);
  EXPECT_EQ(At(image, x, image.height() - 2), frames.frames[1].bottomRight);
  EXPECT_EQ(style_->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, nullptr), kGreyGripperExtent)
      << "a docked bar's gripper takes its 8 pixels";
}

// The gripper's rectangle on a movable bar under the test's style.
QRect HandleOf(QStyle& style, QToolBar& bar) {
  QStyleOptionToolBar option;
  option.initFrom(&bar);
  option.features = QStyleOptionToolBar::Movable;
  if (bar.orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  return style.subElementRect(QStyle::SE_ToolBarHandle, &option, &bar);
}

TEST_F(ThemeStylesTest, GreyAndIcyGrippersOfADockedBar) {
  {
    PaintBar(CustomLook::kGrey);
    bar_->setMovable(true);
    QApplication::processEvents();
    const QRect handle = HandleOf(*style_, *bar_);
    EXPECT_EQ(handle.width(), kGreyGripperExtent);
    const QImage image = bar_->grab().toImage();
    ASSERT_GT(image.height(), 12);
    // Horizontal lines across x 3 to 7 of the gripper, from row 3 to the
    // bar's height less 5, coloured by their row.
    for (int y = 3; y < image.height() - 4; ++y) {
      EXPECT_EQ(At(image, handle.left() + 3, y), GreyGripperLine(y)) << y;
      EXPECT_EQ(At(image, handle.left() + 7, y), GreyGripperLine(y)) << y;
    }
    EXPECT_NE(At(image, handle.left() + 3, image.height() - 4), GreyGripperLine(image.height() - 4));
    EXPECT_EQ(At(image, handle.left() + 2, image.height() / 2), kGreyFill) << "the lines start 3 in";

    // On a side bar the lines stand upright, coloured by their column.
    window_->addToolBar(Qt::LeftToolBarArea, bar_);
    QApplication::processEvents();
    ASSERT_EQ(bar_->orientation(), Qt::Vertical);
    const QRect top = HandleOf(*style_, *bar_);
    EXPECT_EQ(top.height(), kGreyGripperExtent);
    const QImage side = bar_->grab().toImage();
    ASSERT_GT(side.width(), 12);
    for (int x = 3; x < side.width() - 4; ++x) {
      EXPECT_EQ(At(side, x, top.top() + 3), GreyGripperLine(x)) << x;
      EXPECT_EQ(At(side, x, top.top() + 7), GreyGripperLine(x)) << x;
    }
  }
  {
    // This call builds a fresh window and style, so nothing of the grey bar carries over. The
    // image is taken before the bar is made movable, so no gripper covers its left corner.
    const QImage first = PaintBar(CustomLook::kIcy);
    const Rgb face{212, 208, 200};
    // The gradient spares the bar's corners.
    EXPECT_EQ(At(first, 0, 0), face);
    EXPECT_EQ(At(first, first.width() - 1, first.height() - 1), face);
    EXPECT_TRUE(Near(At(first, 1, 0), Lighten(face, 30)));
    // The tolerance above must not let an unpainted pixel pass, so the pixel beside the corner
    // also has to differ from the face.
    EXPECT_NE(At(first, 1, 0), face);
    bar_->setMovable(true);
    QApplication::processEvents();
    const QRect handle = HandleOf(*style_, *bar_);
    EXPECT_EQ(handle.width(), 6) << "6 wide on a top bar";
    const QImage image = bar_->grab().toImage();
    const SystemColours system = SystemColoursOf(bar_->palette());
    // Dots every 4 pixels: the highlight's lower right shows beside the
    // darker dot one pixel up and left of it.
    for (int along = 4; along + 4 <= handle.height() - 2; along += 4) {
      const int x = handle.left() + 3;
      const int y = handle.top() + along;
      EXPECT_EQ(At(image, x + 1, y + 1), system.highlight) << along;
      EXPECT_EQ(At(image, x - 1, y - 1), Darken(system.face, 60)) << along;
      EXPECT_EQ(At(image, x, y), Darken(system.face, 60)) << along;
    }
    // The metric depends on the orientation of the bar passed in, so turning the bar is enough and
    // nothing has to be laid out or painted again.
    bar_->setOrientation(Qt::Vertical);
    EXPECT_EQ(style_->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, bar_), 9) << "9 high on a side bar";
  }
}

TEST_F(ThemeStylesTest, MacAndGreyStatusBars) {
  for (const CustomLook look : {CustomLook::kMac, CustomLook::kGrey}) {
    PaintBar(look);
    QStatusBar* status = window_->statusBar();
    status->setStyle(style_.get());
    status->showMessage("Ready");
    QApplication::processEvents();
    const QImage image = status->grab().toImage();
    ASSERT_GT(image.height(), 8);
    // Far enough from the right to miss the size grip, and well away from the message at the left.
    const int x = image.width() - 40;
    for (int y = 1; y < 6; ++y) {
      EXPECT_EQ(At(image, x, y), look == CustomLook::kMac ? MacPinstripe(y) : kGreyFill) << int(look) << " row " << y;
    }
  }
}

TEST_F(ThemeStylesTest, IcyMenuItemsGetTheGradientAndAGripperColumn) {
  PaintBar(CustomLook::kIcy);
  QMenu menu;
  // The menu has no parent and would take the application's palette; the expected colours below
  // are worked out from the window's face.
  menu.setPalette(window_->palette());
  menu.setStyle(style_.get());
  QAction* first = menu.addAction("First item with a long text");
  menu.addAction("Second");
  // Shown without exec, the menu does not block, so the test goes on and can grab it.
  menu.show();
  QApplication::processEvents();
  const QImage image = menu.grab().toImage();
  const QRect item = menu.actionGeometry(first);
  ASSERT_GT(item.width(), 60);
  const Rgb face{212, 208, 200};
  const Rgb light = Lighten(face, 30);
  const Rgb dark = Darken(face, 30);
  // Down the item, light to dark, clear of the text.
  const int x = item.right() - 4;
  EXPECT_TRUE(Near(At(image, x, item.top()), light, 4));
  EXPECT_TRUE(Near(At(image, x, item.bottom()), dark, 4));
  // Across the icon column, dark to light.
  const Rgb columnStart = At(image, item.left(), item.center().y());
  EXPECT_TRUE(Near(columnStart, dark, 6)) << int(columnStart.r);
  // Red stands in for the brightness here. A rise of more than 8 levels within 14 pixels rules out
  // a flat column, which the tolerance on the first pixel could not do alone.
  EXPECT_GT(At(image, item.left() + 14, item.center().y()).r, columnStart.r + 8);
}

TEST_F(ThemeStylesTest, FancyPutsItsKitColoursOnRolesAndButtons) {
  QPalette palette;
  PaintBar(CustomLook::kFancy);
  // Polishing changes the palette passed in by reference, so a default palette shows exactly which
  // roles the look takes over.
  style_->polish(palette);
  EXPECT_EQ(palette.color(QPalette::Button), QColor(0xD7, 0xF1, 0xD7));
  EXPECT_EQ(palette.color(QPalette::Highlight), QColor(0x00, 0x00, 0x80));
  EXPECT_EQ(palette.color(QPalette::ToolTipBase), QColor(0xFF, 0xFF, 0xDC));
  EXPECT_EQ(palette.color(QPalette::HighlightedText), QColor(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::ButtonText), QColor(0x6D, 0x96, 0xD0));
  // The bar's checked button: the checked fill inside the checked border.
  ASSERT_NE(button_, nullptr);
  const QImage image = button_->grab().toImage();
  EXPECT_EQ(At(image, 0, image.height() / 2), RgbHex(0x000080));
  EXPECT_EQ(At(image, 2, 2), RgbHex(0xFFC06F));

  // A disabled button's text in the disabled colour, whatever the
  // window's palette says.
  QAction* off = bar_->addAction("WWW");
  off->setEnabled(false);
  auto* offButton = qobject_cast<QToolButton*>(bar_->widgetForAction(off));
  ASSERT_NE(offButton, nullptr);
  offButton->setStyle(style_.get());
  QApplication::processEvents();
  const QImage offImage = offButton->grab().toImage();
  int text = 0;
  for (int y = 0; y < offImage.height(); ++y) {
    // Smoothed letter edges blend into the background and fall outside the tolerance of 2, so only
    // the solid cores of the strokes count. The test asks for more than 5 such pixels, which does
    // not tie it to a font.
    for (int x = 0; x < offImage.width(); ++x) text += Near(At(offImage, x, y), RgbHex(0x6D96D0), 2);
  }
  EXPECT_GT(text, 5);

  QMenu menu;
  menu.setStyle(style_.get());
  menu.addAction("Item");
  menu.show();
  QApplication::processEvents();
  const QImage popup = menu.grab().toImage();
  EXPECT_EQ(At(popup, 0, popup.height() / 2), RgbHex(0x002D96)) << "the popup's border";
}

TEST_F(ThemeStylesTest, PopupBordersOfEachLook) {
  // Left to right across the middle row of a popup: the outer frame's
  // left edge, the inner one's (where there is one), and from the right
  // the same two.
  struct Case {
    CustomLook look;
    // The number of one-pixel frames round the popup, which must also be the panel width the style
    // reports, since that width is what keeps the items off the frames.
    int borders;
  };
  for (const Case c : {Case{CustomLook::kMac, 2}, Case{CustomLook::kGrey, 2}, Case{CustomLook::kBevel, 2},
                       Case{CustomLook::kGradient, 1}}) {
    SCOPED_TRACE(int(c.look));
    PaintBar(c.look);
    QMenu menu;
    menu.setStyle(style_.get());
    menu.addAction("Item");
    menu.show();
    QApplication::processEvents();
    const QImage image = menu.grab().toImage();
    const SystemColours system = SystemColoursOf(menu.palette());
    const int y = image.height() / 2;
    const int r = image.width() - 1;
    EXPECT_EQ(style_->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &menu), c.borders);
    // Gradient has a single frame of one colour on all sides, so it is checked against its
    // constant. The other looks take both frames from CommandBarFrames, the outer at index 0 and
    // the inner one pixel further in.
    if (c.look == CustomLook::kGradient) {
      EXPECT_EQ(At(image, 0, y), kGradientFrame);
      EXPECT_EQ(At(image, r, y), kGradientFrame);
      EXPECT_EQ(At(image, image.width() / 2, 0), kGradientFrame);
      continue;
    }
    const BarFrames frames = CommandBarFrames(c.look, BarKind::kPopup, system);
    ASSERT_EQ(frames.count, 2);
    EXPECT_EQ(At(image, 0, y), frames.frames[0].topLeft);
    EXPECT_EQ(At(image, r, y), frames.frames[0].bottomRight);
    EXPECT_EQ(At(image, 1, y), frames.frames[1].topLeft);
    EXPECT_EQ(At(image, r - 1, y), frames.frames[1].bottomRight);
  }
}

TEST_F(ThemeStylesTest, CheckedButtonsOfGreyAndGradientAreShadedAndSunk) {
  for (const CustomLook look : {CustomLook::kGrey, CustomLook::kGradient}) {
    SCOPED_TRACE(int(look));
    PaintBar(look);
    ASSERT_NE(button_, nullptr);
    const QImage image = button_->grab().toImage();
    const SystemColours system = SystemColoursOf(button_->palette());
    const int y = image.height() / 2;
    EXPECT_EQ(At(image, 0, y), system.shadow) << "sunk: shadow at the left";
    EXPECT_EQ(At(image, image.width() - 1, y), system.highlight) << "and highlight at the right";
    // The shaded rectangle: highlight on every other pixel.
    int light = 0;
    for (int x = 2; x < 10; ++x) light += At(image, x, 3) == system.highlight;
    // Alternate pixels give 4 of the 8 read. The limits allow for one pixel more or less, while a
    // solid highlight would give 8 and a plain face 0.
    EXPECT_GE(light, 3);
    EXPECT_LE(light, 5);
  }
}

// The window has no bars and no central widget, so grabbing it shows the background the switcher
// gives it. One window goes through all the cases, which also checks that each look replaces the
// one before.
TEST(ThemeSwitcherTest, TheAreaAroundTheBarsTakesTheLook) {
  struct Case {
    int32_t command;
    // The point read is 100, 150: the pinstripe depends on the row, Fancy's gradient on the column
    // and the window's width, and the grey fill on neither.
    Rgb at100;  // at x = 100 of a window 401 wide
  };
  const Case cases[] = {
      {33445, MacPinstripe(150)},
      {33446, kGreyFill},
      {33451, GradientAt(kFancyFrom, kFancyTo, 100, 401)},
  };
  QMainWindow window;
  window.resize(401, 300);
  ThemeSwitcher switcher(window);
  window.show();
  for (const Case& c : cases) {
    ASSERT_TRUE(switcher.Select(c.command));
    QApplication::processEvents();
    const QImage image = window.grab().toImage();
    const QColor colour = image.pixelColor(100, 150);
    const Rgb got{uint8_t(colour.red()), uint8_t(colour.green()), uint8_t(colour.blue())};
    // Here the three channel differences are added up and may come to 6 together, unlike in Near,
    // which limits each channel by itself.
    EXPECT_LE(std::abs(got.r - c.at100.r) + std::abs(got.g - c.at100.g) + std::abs(got.b - c.at100.b), 6)
        << c.command << ": " << colour.name().toStdString();
  }
  // A look can change the palette of the whole application, so the default is selected again
  // before later tests run.
  ASSERT_TRUE(switcher.Select(kDefaultThemeCommand));
}

TEST(ThemeSwitcherTest, FancyColoursReachTheProgramsPaletteAndLeaveWithIt) {
  const QColor startButton = QApplication::palette().color(QPalette::Button);
  {
    QMainWindow window;
    ThemeSwitcher switcher(window);
    // Choosing the same look twice in a row must not make its own colours count as the starting
    // ones. The check after the default is selected would then find Fancy's button colour instead
    // of the first one.
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(switcher.Select(33451));
      EXPECT_EQ(QApplication::palette().color(QPalette::Button), QColor(0xD7, 0xF1, 0xD7)) << round;
      EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), QColor(0x00, 0x00, 0x80)) << round;
    }
    ASSERT_TRUE(switcher.Select(kDefaultThemeCommand));
    EXPECT_EQ(QApplication::palette().color(QPalette::Button), startButton);
    // Leaves the look on as the block ends. The switcher, declared after the window, is destroyed
    // before it and must put the application's palette back by itself.
    ASSERT_TRUE(switcher.Select(33451));
  }
  EXPECT_EQ(QApplication::palette().color(QPalette::Button), startButton) << "the start look comes back";
}

// Where the menu of a bar button opens under `look`, the bar docked in `area`.
QPoint MenuOrigin(CustomLook look, Qt::ToolBarArea area) {
  std::unique_ptr<ThemeStyle> style = MakeThemeStyle(look, QStyleFactory::create("Fusion"));
  QMainWindow window;
  // Away from the screen's edges, which would clamp the menu.
  window.setGeometry(100, 100, 400, 300);
  QToolBar* bar = new QToolBar("Bar");
  window.addToolBar(area, bar);
  bar->setStyle(style.get());
  auto* menu = new QMenu(&window);
  menu->setStyle(style.get());
  menu->addAction("One");
  menu->addAction("Two");
  QAction* action = bar->addAction("Open");
  action->setMenu(menu);
  auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
  if (button == nullptr) return {};
  button->setPopupMode(QToolButton::InstantPopup);
  window.show();
  QApplication::processEvents();
  QPoint at;
  // showMenu runs an event loop of its own and returns once the menu has closed. The timer must
  // therefore be set before it: it fires inside that loop, reads the position while the menu is
  // up, and closes the menu so that the call can return.
  QTimer::singleShot(0, menu, [&] {
    at = menu->pos() - button->mapToGlobal(QPoint(0, 0));
    menu->close();
  });
  button->showMenu();
  QApplication::processEvents();
  return at;
}

TEST_F(ThemeStylesTest, IcySeparatorIsAShadowAndAHighlightLine) {
  PaintBar(CustomLook::kIcy);
  QAction* separator = bar_->addSeparator();
  bar_->addAction("Y");
  QWidget* line = bar_->widgetForAction(separator);
  ASSERT_NE(line, nullptr);
  line->setStyle(style_.get());
  QApplication::processEvents();
  const QImage image = line->grab().toImage();
  ASSERT_GT(image.height(), 10);
  const SystemColours system = SystemColoursOf(line->palette());
  // The two lines lie side by side in the middle. In a separator 6 wide the shadow is in column 2
  // and the highlight in column 3.
  const int x = (image.width() - 1) / 2;
  const int y = image.height() / 2;
  EXPECT_EQ(At(image, x, y), system.shadow) << "the kit's 3D shadow";
  EXPECT_EQ(At(image, x + 1, y), system.highlight);
  EXPECT_NE(At(image, x, 2), system.shadow) << "four pixels in from the ends";
}

TEST_F(ThemeStylesTest, IcyPopupJoinsTheButtonThatOpenedIt) {
  // PaintBar makes a button without a menu, so this test sets up the members itself. The popup is
  // grabbed inside the timer, since its border depends on the button it is open from.
  style_ = MakeThemeStyle(CustomLook::kIcy, QStyleFactory::create("Fusion"));
  window_ = std::make_unique<QMainWindow>();
  window_->setGeometry(100, 100, 400, 300);
  QToolBar* bar = window_->addToolBar("Bar");
  bar->setStyle(style_.get());
  auto* menu = new QMenu(window_.get());
  menu->setStyle(style_.get());
  menu->addAction("A menu item wider than the button");
  QAction* action = bar->addAction("Open");
  action->setMenu(menu);
  auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
  ASSERT_NE(button, nullptr);
  button->setPopupMode(QToolButton::InstantPopup);
  window_->show();
  QApplication::processEvents();
  QPoint at;
  QImage image;
  QTimer::singleShot(0, menu, [&] {
    at = menu->pos() - button->mapToGlobal(QPoint(0, 0));
    image = menu->grab().toImage();
    menu->close();
  });
  button->showMenu();
  QApplication::processEvents();
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(at.y(), button->height() - 1) << "the popup starts on the button's last row";
  // Keeps the pixel 3 beyond the button's right end inside the popup, so that there is some border
  // left to check.
  ASSERT_GT(image.width(), button->width() + 4);
  const SystemColours system = SystemColoursOf(menu->palette());
  // Turns the popup's offset from the button into the button's place in the popup's pixels. A
  // popup starting 1 pixel left of a button 40 wide gives at.x of -1 and a button from column 1 to
  // 40: columns 2 and 39 must be face, and 40 is border again.
  const int buttonLeft = -at.x();
  const int buttonRight = buttonLeft + button->width() - 1;
  // Along the top row: the border gives way to the face under the button,
  // one pixel in from its ends, and stays the border beyond it.
  EXPECT_EQ(At(image, buttonLeft + button->width() / 2, 0), system.face);
  EXPECT_EQ(At(image, buttonLeft + 1, 0), system.face);
  EXPECT_EQ(At(image, buttonRight - 1, 0), system.face);
  EXPECT_EQ(At(image, buttonRight, 0), KitMenuBorder(system));
  EXPECT_EQ(At(image, buttonRight + 3, 0), KitMenuBorder(system));
  EXPECT_EQ(At(image, image.width() - 1, image.height() / 2), KitMenuBorder(system)) << "the border down the side";
  EXPECT_EQ(At(image, image.width() / 2, image.height() - 1), KitMenuBorder(system));
}

TEST_F(ThemeStylesTest, MenuBarMenusOverlapAndJoinTheirItemUnderIcy) {
  struct Opened {
    QPoint at;  // the popup's origin less its item's bottom left
    QImage image;
    QRect item;  // in the popup's pixels
  };
  // Opens a menu bar's menu under one look and returns plain values and an image, so the results
  // can be compared after the window, menu and style are gone.
  const auto open = [](CustomLook look) {
    std::unique_ptr<ThemeStyle> style = MakeThemeStyle(look, QStyleFactory::create("Fusion"));
    QMainWindow window;
    window.setGeometry(100, 100, 400, 300);
    window.menuBar()->setStyle(style.get());
    auto* menu = new QMenu("&Open", &window);
    menu->setStyle(style.get());
    menu->addAction("A menu item wider than the menu's title");
    window.menuBar()->addMenu(menu);
    window.show();
    QApplication::processEvents();
    // Activating the item pops its menu up without blocking, unlike showMenu on a button, so the
    // menu can be measured after one round of events with no timer.
    window.menuBar()->setActiveAction(menu->menuAction());
    QApplication::processEvents();
    Opened opened;
    const QRect item = window.menuBar()->actionGeometry(menu->menuAction());
    // A rectangle's bottom is its last row, so one is added to reach the first row below the item.
    // For an item 22 high at row 0 the bottom is 21 and the point lies at 22.
    const QPoint itemAt = window.menuBar()->mapToGlobal(item.bottomLeft() + QPoint(0, 1));
    opened.at = menu->pos() - itemAt;
    opened.image = menu->grab().toImage();
    opened.item = QRect(window.menuBar()->mapToGlobal(item.topLeft()) - menu->pos(), item.size());
    menu->close();
    return opened;
  };
  const Opened plain = open(CustomLook::kMac);
  const Opened icy = open(CustomLook::kIcy);
  // Only the difference from Mac is compared, so whatever placement the two looks share cancels
  // out.
  EXPECT_EQ(icy.at - plain.at, QPoint(0, -1)) << "Icy's popup starts on the item's last row";
  ASSERT_FALSE(icy.image.isNull());
  const SystemColours system = SystemColoursOf(QApplication::palette());
  EXPECT_EQ(At(icy.image, icy.item.center().x(), 0), system.face) << "the border opens under the item";
  EXPECT_EQ(At(icy.image, icy.image.width() - 2, 0), KitMenuBorder(system)) << "and stays beyond it";
  const Opened gradient = open(CustomLook::kGradient);
  EXPECT_EQ(gradient.at - plain.at, QPoint(-1, 0)) << "Gradient widens the item by one each side";
}

TEST_F(ThemeStylesTest, AButtonWhoseMenuShowsIsPoppedUp) {
  // Gradient frames a popped-up button all round in its dark colour; a
  // button only pressed would have its light colour at the left.
  style_ = MakeThemeStyle(CustomLook::kGradient, QStyleFactory::create("Fusion"));
  window_ = std::make_unique<QMainWindow>();
  window_->setGeometry(300, 300, 400, 200);
  QToolBar* bar = window_->addToolBar("Bar");
  bar->setStyle(style_.get());
  auto* menu = new QMenu(window_.get());
  menu->setStyle(style_.get());
  menu->addAction("Item");
  QAction* action = bar->addAction("Open");
  action->setMenu(menu);
  auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
  ASSERT_NE(button, nullptr);
  button->setStyle(style_.get());
  button->setPopupMode(QToolButton::InstantPopup);
  window_->show();
  QApplication::processEvents();
  const QImage rest = button->grab().toImage();
  // Without this check a button framed at all times would pass the test as well.
  EXPECT_NE(At(rest, 0, rest.height() / 2), kGradientFrame) << "no frame at rest";
  QImage open;
  QTimer::singleShot(0, menu, [&] {
    // It is the button that is grabbed here, not the menu, and it must happen while the menu is
    // up: closing the menu ends the popped-up state.
    open = button->grab().toImage();
    menu->close();
  });
  button->showMenu();
  QApplication::processEvents();
  ASSERT_FALSE(open.isNull());
  EXPECT_EQ(At(open, 0, open.height() / 2), kGradientFrame);
  EXPECT_EQ(At(open, open.width() / 2, 0), kGradientFrame);
  EXPECT_EQ(At(open, open.width() - 1, open.height() / 2), kGradientFrame);
}

TEST_F(ThemeStylesTest, BarMenusKeepClearOfTheLooksExclusionRectangle) {
  // Relative to where the plain rule puts the menu (Mac keeps the button's
  // own rectangle), Gradient and Bevel move it by their rectangles.
  struct Case {
    const char* why;
    CustomLook look;
    Qt::ToolBarArea area;
    // The expected move of the menu's origin from Mac's to the look's in the same area, x to the
    // right and y down. If Mac's menu opened at 30, 0 from the button and Gradient's at 33, 0, the
    // shift would be 3, 0.
    QPoint shift;
  };
  const Case cases[] = {
      {"Gradient, left bar: 3 further right", CustomLook::kGradient, Qt::LeftToolBarArea, {3, 0}},
      {"Bevel, left bar: 3 back in and 3 up", CustomLook::kBevel, Qt::LeftToolBarArea, {-3, -3}},
      {"Gradient, top bar: 1 to the left", CustomLook::kGradient, Qt::TopToolBarArea, {-1, 0}},
      {"Bevel, right bar: 1 up", CustomLook::kBevel, Qt::RightToolBarArea, {0, -1}},
      {"Icy, top bar: 1 up, onto the button", CustomLook::kIcy, Qt::TopToolBarArea, {0, -1}},
      {"Icy, left bar: 1 left, onto the button", CustomLook::kIcy, Qt::LeftToolBarArea, {-1, 0}},
  };
  for (const Case& c : cases) {
    // Mac is measured afresh for each case because the starting point depends on the area: a menu
    // opens below a top bar's button but beside a side bar's.
    const QPoint plain = MenuOrigin(CustomLook::kMac, c.area);
    const QPoint moved = MenuOrigin(c.look, c.area);
    EXPECT_EQ(moved - plain, c.shift) << c.why << ": from " << moved.x() << "," << moved.y();
  }
}

}  // namespace
}  // namespace vel
