/*
 * Paints six custom looks over a base Qt style. Qt calls the draw functions of ThemeStyle, which
 * read the colours from the option's palette, work out bar kind, orientation and button state, and
 * ask the look's virtual functions to paint. A look that returns false, or a negative extent,
 * leaves that part to the base style. Menus and tool bars are also watched by an event filter,
 * which shifts popups against their openers and keeps room for floating captions; polish installs
 * it and unpolish takes it away.
 */
#include "app/ui/theme_styles.h"

#include <QBitmap>
#include <QEvent>
#include <QMainWindow>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <utility>

#include "app/ui/floating_bar_caption.h"

namespace vel {
namespace {

// A null widget or any other kind of widget counts as docked, as the casts give null. The value
// kFloating thus proves that the widget is a real tool bar, and pixelMetric and subElementRect
// rely on that when they dereference it without a check of their own.
BarKind KindOf(const QWidget* widget) {
  if (qobject_cast<const QMenu*>(widget) != nullptr) return BarKind::kPopup;
  if (const auto* bar = qobject_cast<const QToolBar*>(widget); bar != nullptr && bar->isFloating()) {
    return BarKind::kFloating;
  }
  return BarKind::kDocked;
}

// A tool bar knows its own orientation, so the option is not looked at. For other widgets a
// missing State_Horizontal flag means vertical, except on a menu bar, which counts as horizontal
// whatever its option says; no option at all also gives horizontal.
Qt::Orientation OrientationOf(const QStyleOption* option, const QWidget* widget) {
  if (const auto* bar = qobject_cast<const QToolBar*>(widget)) return bar->orientation();
  return option != nullptr && !(option->state & QStyle::State_Horizontal) && qobject_cast<const QMenuBar*>(widget) == nullptr
             ? Qt::Vertical
             : Qt::Horizontal;
}

// Whether `widget` is a button whose menu is showing.
bool MenuShowing(const QWidget* widget) {
  const auto* button = qobject_cast<const QToolButton*>(widget);
  if (button == nullptr) return false;
  const QMenu* menu = button->menu();
  // A button made by a tool bar for an action can carry the menu on its default action rather than
  // on itself, so both places are looked at.
  if (menu == nullptr && button->defaultAction() != nullptr) menu = button->defaultAction()->menu();
  return menu != nullptr && menu->isVisible();
}

ButtonState StateOf(const QStyleOption& option, const QWidget* widget) {
  ButtonState state;
  // Popped up: the button's menu is showing. The base style marks such a
  // button sunk, which here stands for the popup and not for a press.
  state.poppedUp = MenuShowing(widget);
  state.enabled = (option.state & QStyle::State_Enabled) != 0;
  state.checked = (option.state & QStyle::State_On) != 0;
  state.pressed = (option.state & QStyle::State_Sunken) != 0 && !state.poppedUp ? 1 : 0;
  // Focus is tested after the mouse and overwrites it, so a button with both gets 2, one just
  // under the mouse 1, and one with neither keeps the value ButtonState starts with.
  if ((option.state & QStyle::State_MouseOver) != 0) state.selected = 1;
  if ((option.state & QStyle::State_HasFocus) != 0) state.selected = 2;
  return state;
}

// What opened a popup menu: a button of a tool bar or an item of the menu
// bar, its rectangle in global pixels, where its bar sits and whether the
// popup drops below it (a bar laid out horizontally) or opens beside it.
struct MenuOpener {
  QRect global;
  BarPosition position;
  bool dropsDown;
};

BarPosition PositionOf(const QToolBar& bar) {
  if (bar.isFloating()) return BarPosition::kFloating;
  const auto* window = qobject_cast<const QMainWindow*>(bar.parentWidget());
  switch (window != nullptr ? window->toolBarArea(&bar) : Qt::TopToolBarArea) {
    case Qt::LeftToolBarArea: return BarPosition::kLeft;
    case Qt::RightToolBarArea: return BarPosition::kRight;
    case Qt::BottomToolBarArea: return BarPosition::kBottom;
    default: return BarPosition::kTop;
  }
}

std::optional<MenuOpener> ButtonOpener(const QToolButton& button) {
  const auto* bar = qobject_cast<const QToolBar*>(button.parentWidget());
  // Just buttons placed directly on a tool bar have an opener rectangle; a button inside another
  // widget on the bar gives none.
  if (bar == nullptr) return std::nullopt;
  return MenuOpener{QRect(button.mapToGlobal(QPoint(0, 0)), button.size()), PositionOf(*bar),
                    bar->orientation() == Qt::Horizontal};
}

// The opener of `menu`: the bar button showing its action, the button it
// was made for, or the menu bar item that shows it.
std::optional<MenuOpener> OpenerOf(const QMenu& menu) {
  // The order settles which opener wins: first visible buttons that show the menu's action, then
  // the button that is the menu's parent, and the menu bar last. A button that is not on a tool
  // bar does not end the search in this loop, as ButtonOpener gives nothing for it.
  for (QObject* object : menu.menuAction()->associatedObjects()) {
    const auto* button = qobject_cast<const QToolButton*>(object);
    if (button != nullptr && button->isVisible()) {
      if (std::optional<MenuOpener> opener = ButtonOpener(*button)) return opener;
    }
  }
  const auto* button = qobject_cast<const QToolButton*>(menu.parentWidget());
  if (button != nullptr && button->menu() == &menu) return ButtonOpener(*button);
  for (QObject* object : menu.menuAction()->associatedObjects()) {
    const auto* bar = qobject_cast<const QMenuBar*>(object);
    if (bar == nullptr || !bar->isVisible()) continue;
    const QRect item = bar->actionGeometry(menu.menuAction());
    if (item.isValid()) {
      return MenuOpener{QRect(bar->mapToGlobal(item.topLeft()), item.size()), BarPosition::kTop, true};
    }
  }
  return std::nullopt;
}

void FillPinstripes(QPainter& painter, const QRect& rect) {
  // The stripe is chosen by the row in the painted widget and not by the distance from the
  // rectangle's top, so a partial repaint that starts at row 10 begins with MacPinstripe(10) and
  // fits the stripes already on screen.
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    painter.fillRect(QRect(rect.left(), y, rect.width(), 1), ToQColor(MacPinstripe(y)));
  }
}

void FillGradient(QPainter& painter, const QRect& rect, Rgb from, Rgb to, Qt::Orientation along) {
  // The colours run over this rectangle alone, so it must be the whole area of the item and not a
  // part of it; for a gradient shared by several bars there is FillAcrossWindow.
  QLinearGradient gradient(rect.topLeft(), along == Qt::Horizontal ? rect.topRight() : rect.bottomLeft());
  gradient.setColorAt(0, ToQColor(from));
  gradient.setColorAt(1, ToQColor(to));
  painter.fillRect(rect, gradient);
}

// ---- Mac: pinstripes --------------------------------------------------------------------

class MacThemeStyle final : public ThemeStyle {
 public:
  using ThemeStyle::ThemeStyle;
  int PopupBorderWidth() const override { return 2; }
  bool DrawsFloatingBars() const override { return true; }
  void FillDockArea(QPainter& painter, const QRect& rect, const QWidget&) const override {
    FillPinstripes(painter, rect);
  }

 protected:
  bool FillCommandBar(QPainter& painter, const QRect& rect, const QWidget*, BarKind kind, Qt::Orientation,
                      const SystemColours& colours) const override {
    if (kind == BarKind::kPopup) {
      painter.fillRect(rect, ToQColor(MacPinstripe(0)));
    } else {
      FillPinstripes(painter, rect);
    }
    DrawBarFrames(painter, rect, CommandBarFrames(CustomLook::kMac, kind, colours));
    return true;
  }
  bool FillStatusBar(QPainter& painter, const QRect& rect, const QWidget*, const SystemColours&) const override {
    FillPinstripes(painter, rect);
    return true;
  }
};

// ---- Grey: flat grey, framed buttons, striped grippers ------------------------------------

class GreyThemeStyle final : public ThemeStyle {
 public:
  using ThemeStyle::ThemeStyle;
  int PopupBorderWidth() const override { return 2; }
  bool DrawsFloatingBars() const override { return true; }
  void FillDockArea(QPainter& painter, const QRect& rect, const QWidget&) const override {
    painter.fillRect(rect, ToQColor(kGreyFill));
  }

 protected:
  bool FillCommandBar(QPainter& painter, const QRect& rect, const QWidget*, BarKind kind, Qt::Orientation,
                      const SystemColours& colours) const override {
    painter.fillRect(rect, ToQColor(kGreyFill));
    DrawBarFrames(painter, rect, CommandBarFrames(CustomLook::kGrey, kind, colours));
    return true;
  }
  bool FillStatusBar(QPainter& painter, const QRect& rect, const QWidget*, const SystemColours&) const override {
    painter.fillRect(rect, ToQColor(kGreyFill));
    return true;
  }
  bool DrawButton(QPainter& painter, const QRect& rect, const ButtonState& state,
                  const SystemColours& colours) const override {
    const ButtonLook look = GreyButton(state, colours);
    // The layers build on one another: the flat fill first, then a dither that colours just part
    // of the pixels and lets the fill show between them, and the frame on top. With none of them
    // the bar shows through, and the button still counts as drawn.
    if (look.fill) painter.fillRect(rect, ToQColor(*look.fill));
    if (look.shaded) painter.fillRect(rect, QBrush(ToQColor(colours.highlight), Qt::Dense4Pattern));
    if (look.frame) Draw3dFrame(painter, rect, *look.frame);
    return true;
  }
  int GripperExtent(BarKind kind, const QWidget*) const override {
    return kind == BarKind::kFloating ? -1 : kGreyGripperExtent;
  }
  int FloatingCaptionExtent(const QWidget& bar) const override {
    return GreyCaptionExtent(bar.fontMetrics().height());
  }
  bool DrawGripper(QPainter& painter, const QRect& rect, Qt::Orientation orientation, BarKind kind,
                   const QWidget* widget, const SystemColours& colours) const override {
    if (kind == BarKind::kFloating) {
      // A floating bar shows its title on a caption instead of the lines.
      const auto* bar = qobject_cast<const QToolBar*>(widget);
      if (bar == nullptr) return false;
      DrawFloatingCaption(painter, rect, ToQColor(colours.activeCaption), ToQColor(colours.highlight), *bar);
      return true;
    }
    // Lines one pixel apart, each from 3 to 8 across the gripper, from 3 to
    // the bar's extent less 4 along it: horizontal lines on a bar laid out
    // horizontally, vertical ones on a side bar; each line's colour by its
    // row (column) in the bar.
    const int extent = widget != nullptr ? (orientation == Qt::Horizontal ? widget->height() : widget->width())
                                         : (orientation == Qt::Horizontal ? rect.bottom() : rect.right()) + 1;
    // Positions are counted in the bar and not in the gripper's rectangle, and the upper bound is
    // left out: an extent of 26 gives lines at 3 to 21, which is 19 lines. Up to an extent of 7
    // the loop draws nothing.
    for (int along = 3; along < extent - 4; ++along) {
      const QColor line = ToQColor(GreyGripperLine(along));
      if (orientation == Qt::Horizontal) {
        painter.fillRect(QRect(rect.left() + 3, along, 5, 1), line);
      } else {
        painter.fillRect(QRect(along, rect.top() + 3, 1, 5), line);
      }
    }
    return true;
  }
};

// ---- Icy: a cold gradient with a shadow line ----------------------------------------------

// A popup opened from a bar overlaps its opener by a pixel; where they
// meet the popup's border gives way to the button face, so the two read
// as one shape.
void FillWhereTheOpenerJoins(QPainter& painter, const QWidget* widget, const SystemColours& colours) {
  const auto* menu = qobject_cast<const QMenu*>(widget);
  const std::optional<MenuOpener> opener = menu != nullptr ? OpenerOf(*menu) : std::nullopt;
  if (!opener) return;
  // Both rectangles go in as global pixels, because popup and opener have different origins. The
  // result is painted without being mapped back, so it has to come in the popup's own pixels. An
  // empty result paints nothing.
  const QPoint at = menu->mapToGlobal(QPoint(0, 0));
  const PixelRect fill = PopupIntersectFill({at.x(), at.y(), menu->width(), menu->height()},
                                            {opener->global.x(), opener->global.y(), opener->global.width(),
                                             opener->global.height()});
  if (fill.width > 0 && fill.height > 0) {
    painter.fillRect(QRect(fill.x, fill.y, fill.width, fill.height), ToQColor(colours.face));
  }
}

class IcyThemeStyle final : public ThemeStyle {
 public:
  using ThemeStyle::ThemeStyle;
  PixelRect ExcludeRect(BarPosition position, const PixelRect& button, bool dropsDown) const override {
    return AdjustExcludeRect(CustomLook::kIcy, position, button, dropsDown);
  }

 protected:
  bool FillCommandBar(QPainter& painter, const QRect& rect, const QWidget* widget, BarKind kind,
                      Qt::Orientation orientation, const SystemColours& colours) const override {
    if (kind == BarKind::kFloating) return false;
    if (kind == BarKind::kPopup) {
      painter.fillRect(rect, ToQColor(colours.face));
      painter.setPen(ToQColor(KitMenuBorder(colours)));
      painter.setBrush(Qt::NoBrush);
      // With a one-pixel pen drawRect covers a pixel more than the rectangle's width and height,
      // so right and bottom are drawn in by one: on a popup 100 wide the border lies at columns 0
      // and 99.
      painter.drawRect(rect.adjusted(0, 0, -1, -1));
      // Last, since it paints over part of the border just drawn.
      FillWhereTheOpenerJoins(painter, widget, colours);
      return true;
    }
    painter.fillRect(rect, ToQColor(colours.face));
    // Top and bottom bars darken downwards, side bars to the right.
    FillGradient(painter, rect, Lighten(colours.face, 30), Darken(colours.face, 30),
                 orientation == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal);
    // The gradient spares the bar's four corner pixels, which keep the
    // face, so the bar reads with its corners cut.
    for (const QPoint& corner : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()}) {
      painter.fillRect(QRect(corner, QSize(1, 1)), ToQColor(colours.face));
    }
    const QColor shadow = ToQColor(Darken(colours.face, 60));
    if (orientation == Qt::Horizontal) {
      // The line starts 5 pixels in and ends 2 short of the far edge: on a bar 100 wide it covers
      // pixels 5 to 97. The side bar below has the same line running down its right edge.
      painter.fillRect(QRect(rect.left() + 5, rect.bottom(), rect.width() - 7, 1), shadow);
    } else {
      painter.fillRect(QRect(rect.right(), rect.top() + 5, 1, rect.height() - 7), shadow);
    }
    return true;
  }
  int GripperExtent(BarKind kind, const QWidget* widget) const override {
    const auto* bar = qobject_cast<const QToolBar*>(widget);
    if (kind != BarKind::kDocked || bar == nullptr) return -1;
    return IcyGripperExtent(bar->orientation() == Qt::Horizontal);
  }
  // A floating bar keeps the base look's caption, made at least as long
  // as the look wants it.
  int FloatingCaptionExtent(const QWidget& bar) const override {
    // The caption grows with the font: a font 20 pixels high asks for 23, and the look's own
    // extent is the lower limit.
    return std::max(kIcyFloatingCaptionExtent, bar.fontMetrics().height() + 3);
  }
  bool DrawGripper(QPainter& painter, const QRect& rect, Qt::Orientation orientation, BarKind kind,
                   const QWidget* widget, const SystemColours& colours) const override {
    if (kind == BarKind::kFloating) {
      const auto* bar = qobject_cast<const QToolBar*>(widget);
      if (bar == nullptr) return false;
      DrawFloatingCaption(painter, rect, ToQColor(colours.shadow), ToQColor(colours.highlight), *bar);
      return true;
    }
    const QColor light = ToQColor(colours.highlight);
    const QColor dark = ToQColor(Darken(colours.face, 60));
    const bool column = orientation == Qt::Horizontal;
    const int length = column ? rect.height() : rect.width();
    // The dots are 2 by 2 and start 4 pixels apart, with at least 2 pixels left free at the end: a
    // length of 26 gives dots at 4, 8, 12, 16 and 20, as one at 24 would end past the limit of 24.
    for (int along = 4; along + 2 <= length - 2; along += 4) {
      const QPoint dot = column ? QPoint(rect.left() + 3, rect.top() + along) : QPoint(rect.left() + along, rect.top() + 4);
      painter.fillRect(QRect(dot, QSize(2, 2)), light);
      // The dark square is laid over the light one, a pixel up and to the left, so the light
      // square's right column and lower row remain and the dot looks raised. In the other order
      // the dark square would lose its lower right pixel instead.
      painter.fillRect(QRect(dot - QPoint(1, 1), QSize(2, 2)), dark);
    }
    return true;
  }
  void FillMenuItem(QPainter& painter, const QRect& rect, int iconColumn,
                    const SystemColours& colours) const override {
    // Every item gets the docked bars' light-to-dark gradient; the column
    // of icons at its left runs dark to light across.
    FillGradient(painter, rect, Lighten(colours.face, 30), Darken(colours.face, 30), Qt::Vertical);
    const QRect column(rect.left(), rect.top(), std::min(iconColumn, rect.width()), rect.height());
    if (column.width() > 0) {
      FillGradient(painter, column, Darken(colours.face, 30), Lighten(colours.face, 30), Qt::Horizontal);
    }
  }
  bool DrawSeparator(QPainter& painter, const QRect& rect, Qt::Orientation orientation,
                     const SystemColours& colours) const override {
    const QColor dark = ToQColor(KitShadow(colours));
    const QColor light = ToQColor(colours.highlight);
    if (orientation == Qt::Horizontal) {
      // Between buttons of a horizontal bar: a vertical line pair.
      const int x = rect.center().x();
      // Both lines stay 4 pixels clear of either end: on a separator 26 high they run 18 pixels,
      // the dark one first and the light one right beside it.
      painter.fillRect(QRect(x, rect.top() + 4, 1, rect.height() - 8), dark);
      painter.fillRect(QRect(x + 1, rect.top() + 4, 1, rect.height() - 8), light);
    } else {
      const int y = rect.center().y();
      painter.fillRect(QRect(rect.left() + 4, y, rect.width() - 8, 1), dark);
      painter.fillRect(QRect(rect.left() + 4, y + 1, rect.width() - 8, 1), light);
    }
    return true;
  }
};

// ---- Gradient: one warm gradient across the bars -------------------------------------------

class GradientThemeStyle final : public ThemeStyle {
 public:
  using ThemeStyle::ThemeStyle;
  PixelRect ExcludeRect(BarPosition position, const PixelRect& button, bool dropsDown) const override {
    return AdjustExcludeRect(CustomLook::kGradient, position, button, dropsDown);
  }

 protected:
  bool FillCommandBar(QPainter& painter, const QRect& rect, const QWidget* widget, BarKind kind, Qt::Orientation,
                      const SystemColours&) const override {
    const Rgb white = RgbHex(0xFFFFFF);
    switch (kind) {
      case BarKind::kFloating: return false;
      case BarKind::kPopup:
        FillGradient(painter, rect, kGradientLight, white, Qt::Vertical);
        Draw3dFrame(painter, rect, {kGradientFrame, kGradientFrame});
        return true;
      case BarKind::kDocked:
        // Docked bars share one gradient measured over the whole window, so bars lying side by
        // side run on without a seam; the popup above has its gradient over its own height.
        FillAcrossWindow(painter, rect, widget, kGradientLight, white);
        Draw3dFrame(painter, rect, {white, kGradientLight});
        return true;
    }
    return false;
  }
  bool DrawButton(QPainter& painter, const QRect& rect, const ButtonState& state,
                  const SystemColours& colours) const override {
    const ButtonLook look = GradientButton(state, colours);
    if (look.shaded) painter.fillRect(rect, QBrush(ToQColor(colours.highlight), Qt::Dense4Pattern));
    if (look.frame) Draw3dFrame(painter, rect, *look.frame);
    return true;
  }
};

// A rounded button: `brush` inside a one-pixel frame in `pen` whose four
// corners are each cut by one diagonal pixel.
void DrawRoundedButton(QPainter& painter, const QRect& rect, const QBrush& brush, const QColor& pen) {
  // Below 6 pixels either way the rectangle is filled plainly, without frame or cut corners.
  // BevelThemeStyle uses the same limit for its corner pixels, and the two have to change
  // together.
  if (rect.width() < 6 || rect.height() < 6) {
    painter.fillRect(rect, brush);
    return;
  }
  const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
  // Two overlapping fills make a cross that leaves the corners open: a button of 24 by 22 gets 20
  // by 20 starting at 2, 1 and 22 by 18 starting at 1, 2. The frame's sides stop 2 pixels from
  // each corner, and the diagonal pixels close the gap between them.
  painter.fillRect(QRect(l + 2, t + 1, rect.width() - 4, rect.height() - 2), brush);
  painter.fillRect(QRect(l + 1, t + 2, rect.width() - 2, rect.height() - 4), brush);
  painter.fillRect(QRect(l + 2, t, rect.width() - 4, 1), pen);
  painter.fillRect(QRect(l + 2, b, rect.width() - 4, 1), pen);
  painter.fillRect(QRect(l, t + 2, 1, rect.height() - 4), pen);
  painter.fillRect(QRect(r, t + 2, 1, rect.height() - 4), pen);
  for (const PixelPoint& corner : BevelCorners(rect.width(), rect.height()).diagonals) {
    painter.fillRect(QRect(l + corner.x, t + corner.y, 1, 1), pen);
  }
}

// ---- Bevel: rounded, bevelled buttons ------------------------------------------------------

QBrush CheckerBrush(const BevelColours& colours) {
  // The brush repeats the 8 by 8 tile from the painter's brush origin and not from the button's
  // corner, so the pattern does not shift with the button's rectangle.
  QImage pattern(8, 8, QImage::Format_RGB32);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      pattern.setPixelColor(x, y, ToQColor(BevelCheckerSet(x, y) ? colours.face : colours.highlight));
    }
  }
  return QBrush(pattern);
}

class BevelThemeStyle final : public ThemeStyle {
 public:
  using ThemeStyle::ThemeStyle;
  int PopupBorderWidth() const override { return 2; }
  bool DrawsFloatingBars() const override { return true; }
  // This makes drawComplexControl clear the auto-raise flag on bar buttons, so the base style asks
  // for their panel even at rest and DrawButton gets to paint them.
  bool DrawsRestingButtons() const override { return true; }
  PixelRect ExcludeRect(BarPosition position, const PixelRect& button, bool dropsDown) const override {
    return AdjustExcludeRect(CustomLook::kBevel, position, button, dropsDown);
  }

 protected:
  bool FillCommandBar(QPainter& painter, const QRect& rect, const QWidget*, BarKind kind, Qt::Orientation,
                      const SystemColours& colours) const override {
    if (kind == BarKind::kDocked) return false;
    painter.fillRect(rect, ToQColor(colours.face));
    DrawBarFrames(painter, rect, CommandBarFrames(CustomLook::kBevel, kind, colours));
    return true;
  }
  bool DrawButton(QPainter& painter, const QRect& rect, const ButtonState& state,
                  const SystemColours& system) const override {
    // The colours come from the palette at every paint, so a changed
    // system palette shows at once.
    const BevelColours colours = MakeBevelColours(system);
    // Pens, brushes and render hints are changed from here on, so each way out has to restore the
    // painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A disabled button gets the face and a frame in the shadow colour and ends there: it shows
    // neither bevel nor focus, and a checked one looks like any other.
    if (!state.enabled) {
      DrawRoundedButton(painter, rect, ToQColor(colours.face), ToQColor(colours.shadow));
      painter.restore();
      return true;
    }
    QBrush brush;
    switch (BevelButtonBrush(state)) {
      case BevelBrush::kChecker: brush = CheckerBrush(colours); break;
      case BevelBrush::kFaceShadowMiddle: brush = ToQColor(colours.faceShadowMiddle); break;
      case BevelBrush::kFace: brush = ToQColor(colours.face); break;
    }
    DrawRoundedButton(painter, rect, brush, ToQColor(system.windowFrame));
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    const auto line = [&](Rgb colour, int x1, int y1, int x2, int y2) {
      painter.setPen(ToQColor(colour));
      painter.drawLine(x1, y1, x2, y2);
    };
    // The bevel is drawn inside the frame. On a button of 24 by 22 at the origin the highlight
    // runs from 2, 18 up to 2, 2 and on to 20, 2; the middle shade follows row 18 and column 20,
    // and the outer shadow row 19 and column 21.
    line(colours.highlight, l + 2, b - 3, l + 2, t + 2);
    line(colours.highlight, l + 2, t + 2, r - 3, t + 2);
    line(colours.faceShadowMiddle, l + 3, b - 3, r - 3, b - 3);
    line(colours.faceShadowMiddle, r - 3, b - 3, r - 3, t + 3);
    line(colours.shadow, l + 2, b - 2, r - 2, b - 2);
    line(colours.shadow, r - 2, b - 2, r - 2, t + 2);
    // The corners softened: the frame's side ends a shade lighter than
    // the frame, and the cut-off pixel beside each lighter again.
    const BevelCornerPixels corners = BevelCorners(rect.width(), rect.height());
    // DrawRoundedButton leaves small buttons without a frame, so under 6 pixels either way the
    // loop runs zero times; otherwise it paints eight pairs of pixels.
    for (int i = 0; i < (rect.width() >= 6 && rect.height() >= 6 ? 8 : 0); ++i) {
      painter.fillRect(QRect(l + corners.ends[i].x, t + corners.ends[i].y, 1, 1),
                       ToQColor(colours.shadowDarkMiddle));
      painter.fillRect(QRect(l + corners.beside[i].x, t + corners.beside[i].y, 1, 1),
                       ToQColor(colours.faceShadowMiddle));
    }
    if ((state.selected == 2 || state.selected == 3) && !state.poppedUp) {
      painter.setPen(QPen(ToQColor(system.buttonText), 1, Qt::DotLine));
      painter.setBrush(Qt::NoBrush);
      // Right and bottom shrink by one more because of the pen: on a button 24 wide the dotted
      // rectangle lies at columns 2 and 21, over the outer lines of the bevel.
      painter.drawRect(rect.adjusted(2, 2, -3, -3));
    }
    painter.restore();
    return true;
  }
};

// ---- Fancy: a rose-to-green gradient and blue menus ---------------------------------------

class FancyThemeStyle final : public ThemeStyle {
 public:
  using ThemeStyle::ThemeStyle;
  void FillDockArea(QPainter& painter, const QRect& rect, const QWidget& window) const override {
    FillAcrossWindow(painter, rect, &window, kFancyFrom, kFancyTo);
  }
  // The kit colours that have a palette role go on it; the rest colour
  // what this style paints itself (bar buttons, popups, grippers and
  // separators).
  void polish(QPalette& palette) override {
    // The base style fills in its palette first and could otherwise undo the colours set below.
    // This override hides the other overloads of polish, among them the one for widgets that
    // installs the event filter; the using declaration after it brings them back into this class's
    // scope.
    QProxyStyle::polish(palette);
    for (const auto& [index, role] : kRoles) {
      palette.setColor(QPalette::All, role, ToQColor(*FancyKitColour(index)));
    }
    const QColor disabled = ToQColor(*FancyKitColour(kFancyDisabledText));
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text}) {
      // Just the disabled group changes, so enabled text keeps the colours it had.
      palette.setColor(QPalette::Disabled, role, disabled);
    }
  }
  using ThemeStyle::polish;

 protected:
  bool FillCommandBar(QPainter& painter, const QRect& rect, const QWidget* widget, BarKind kind, Qt::Orientation,
                      const SystemColours&) const override {
    if (kind == BarKind::kPopup) {
      painter.fillRect(rect, ToQColor(*FancyKitColour(kFancyMenuFace)));
      Draw3dFrame(painter, rect, {*FancyKitColour(kFancyMenuBorder), *FancyKitColour(kFancyMenuBorder)});
      return true;
    }
    if (kind != BarKind::kDocked) return false;
    FillAcrossWindow(painter, rect, widget, kFancyFrom, kFancyTo);
    return true;
  }
  bool DrawButton(QPainter& painter, const QRect& rect, const ButtonState& state,
                  const SystemColours&) const override {
    const FancyButtonLook look = FancyButton(state);
    if (look.fill) painter.fillRect(rect, ToQColor(*look.fill));
    if (look.border) Draw3dFrame(painter, rect, {*look.border, *look.border});
    return true;
  }
  // Takes the text from the same look DrawButton paints from, so text and background change
  // together; drawControl hands the colour to the base style.
  std::optional<Rgb> ButtonTextColour(const ButtonState& state) const override { return FancyButton(state).text; }
  bool DrawGripper(QPainter& painter, const QRect& rect, Qt::Orientation orientation, BarKind kind, const QWidget*,
                   const SystemColours&) const override {
    if (kind == BarKind::kFloating) return false;
    const QColor dot = ToQColor(*FancyKitColour(kFancyGripper));
    const bool column = orientation == Qt::Horizontal;
    const int length = column ? rect.height() : rect.width();
    // Spaced as the dots of the icy look but in a single colour; a length of 26 again gives five.
    for (int along = 4; along + 2 <= length - 2; along += 4) {
      painter.fillRect(QRect(column ? QPoint(rect.left() + 3, rect.top() + along) : QPoint(rect.left() + along, rect.top() + 3),
                             QSize(2, 2)),
                       dot);
    }
    return true;
  }
  bool DrawSeparator(QPainter& painter, const QRect& rect, Qt::Orientation orientation,
                     const SystemColours&) const override {
    const QColor line = ToQColor(*FancyKitColour(kFancySeparator));
    if (orientation == Qt::Horizontal) {
      painter.fillRect(QRect(rect.center().x(), rect.top() + 4, 1, rect.height() - 8), line);
    } else {
      painter.fillRect(QRect(rect.left() + 4, rect.center().y(), rect.width() - 8, 1), line);
    }
    return true;
  }

 private:
  // Read by polish, which dereferences what FancyKitColour returns, so an index added here has to
  // be one that has a colour.
  static constexpr std::pair<int, QPalette::ColorRole> kRoles[] = {
      {kFancyBarFace, QPalette::Button},        {kFancyHoverBorder, QPalette::Highlight},
      {kFancyMenuFace, QPalette::ToolTipBase},  {kFancyPressedText, QPalette::HighlightedText},
  };
};

}  // namespace

QColor ToQColor(Rgb colour) { return QColor(colour.r, colour.g, colour.b); }

namespace {
Rgb ToRgb(const QColor& colour) { return {uint8_t(colour.red()), uint8_t(colour.green()), uint8_t(colour.blue())}; }
}  // namespace

// Maps palette roles to the system colours the looks are written in. Some have no role of their
// own: the active caption takes the selection colour, the window frame the window text, and the
// scroll bar the face. Under the fancy look the polished palette feeds back here, so its bar face
// can arrive as the face colour.
SystemColours SystemColoursOf(const QPalette& palette) {
  SystemColours colours;
  colours.face = ToRgb(palette.color(QPalette::Button));
  colours.shadow = ToRgb(palette.color(QPalette::Dark));
  colours.darkShadow = ToRgb(palette.color(QPalette::Shadow));
  colours.highlight = ToRgb(palette.color(QPalette::Light));
  colours.light = ToRgb(palette.color(QPalette::Midlight));
  colours.buttonText = ToRgb(palette.color(QPalette::ButtonText));
  colours.activeCaption = ToRgb(palette.color(QPalette::Highlight));
  colours.windowFrame = ToRgb(palette.color(QPalette::WindowText));
  colours.scrollBar = colours.face;
  return colours;
}

void ThemeStyle::FillDockArea(QPainter&, const QRect&, const QWidget&) const {}

// Three cases are dealt with: menu items get a background and still go on to the base style,
// labels of bar buttons are drawn by the base style with another text colour, and bar backgrounds
// go to FillCommandBar, with the base style as the fallback. Without an option or a painter the
// call goes straight to the base style.
void ThemeStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  if (option != nullptr && painter != nullptr) {
    const SystemColours colours = SystemColoursOf(option->palette);
    if (element == CE_MenuItem && qobject_cast<const QMenu*>(widget) != nullptr) {
      const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
      // The wider of the two icon sizes plus 4: a menu without icons and a small icon size of 16
      // gives a column of 20, and icons 22 wide give 26.
      const int column = item != nullptr ? std::max(item->maxIconWidth, pixelMetric(PM_SmallIconSize, option, widget)) + 4 : 0;
      painter->save();
      FillMenuItem(*painter, option->rect, column, colours);
      painter->restore();
    }
    if (element == CE_ToolButtonLabel && widget != nullptr &&
        qobject_cast<const QToolBar*>(widget->parentWidget()) != nullptr) {
      if (const std::optional<Rgb> text = ButtonTextColour(StateOf(*option, widget))) {
        if (const auto* label = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
          // The option is const and belongs to the caller, so a copy carries the new colour. The
          // call names QProxyStyle outright, as a plain call to drawControl would come back here
          // without end.
          QStyleOptionToolButton coloured = *label;
          coloured.palette.setColor(QPalette::ButtonText, ToQColor(*text));
          coloured.palette.setColor(QPalette::Disabled, QPalette::ButtonText, ToQColor(*text));
          QProxyStyle::drawControl(element, &coloured, painter, widget);
          return;
        }
      }
    }
    if (element == CE_ToolBar || element == CE_MenuBarEmptyArea) {
      painter->save();
      const bool done = FillCommandBar(*painter, option->rect, widget, KindOf(widget), OrientationOf(option, widget), colours);
      painter->restore();
      if (done) return;
    }
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void ThemeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
  if (option != nullptr && painter != nullptr) {
    const SystemColours colours = SystemColoursOf(option->palette);
    bool done = false;
    painter->save();
    switch (element) {
      case PE_PanelMenu:
      case PE_FrameMenu:
        if (qobject_cast<const QMenu*>(widget) != nullptr) {
          // For a menu the panel is filled together with its border by FillCommandBar. The frame
          // element then counts as done without painting, as the base style's frame would cover
          // that border and, in the icy look, the place where the opener joins.
          done = element == PE_FrameMenu ||
                 FillCommandBar(*painter, option->rect, widget, BarKind::kPopup, Qt::Vertical, colours);
        } else if (element == PE_FrameMenu && KindOf(widget) == BarKind::kFloating) {
          // A floating bar's frame is drawn with the bar; the base frame
          // would cover it.
          done = DrawsFloatingBars();
        }
        break;
      case PE_PanelToolBar:
        done = FillCommandBar(*painter, option->rect, widget, KindOf(widget), OrientationOf(option, widget), colours);
        break;
      case PE_PanelMenuBar:
        done = FillCommandBar(*painter, option->rect, widget, BarKind::kDocked, Qt::Horizontal, colours);
        break;
      case PE_PanelStatusBar: done = FillStatusBar(*painter, option->rect, widget, colours); break;
      case PE_PanelButtonTool:
        // Buttons of popups stay the base style's.
        if (widget != nullptr && qobject_cast<const QToolBar*>(widget->parentWidget()) != nullptr) {
          done = DrawButton(*painter, option->rect, StateOf(*option, widget), colours);
        }
        break;
      case PE_IndicatorToolBarHandle:
        done = DrawGripper(*painter, option->rect,
                           (option->state & State_Horizontal) != 0 ? Qt::Horizontal : Qt::Vertical, KindOf(widget),
                           widget, colours);
        break;
      case PE_IndicatorToolBarSeparator:
        done = DrawSeparator(*painter, option->rect,
                             (option->state & State_Horizontal) != 0 ? Qt::Horizontal : Qt::Vertical, colours);
        break;
      default: break;
    }
    // Restored before the fallback below, so the base style starts with the painter as the caller
    // gave it.
    painter->restore();
    if (done) return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ThemeStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const {
  const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
  // A popped-up button keeps its panel when the mouse leaves it, which
  // the base style's flat bar buttons would drop.
  if (control == CC_ToolButton && button != nullptr && widget != nullptr &&
      (DrawsRestingButtons() || MenuShowing(widget)) &&
      qobject_cast<const QToolBar*>(widget->parentWidget()) != nullptr) {
    // With the flag cleared the base style asks for the button's panel whatever the mouse does,
    // and that request returns through drawPrimitive to DrawButton. The changes are made on a
    // copy, as the option is const.
    QStyleOptionToolButton raised = *button;
    raised.state &= ~State_AutoRaise;
    raised.state |= State_Raised;
    QProxyStyle::drawComplexControl(control, &raised, painter, widget);
    return;
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int ThemeStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  // The items of a popup stay inside the border the look draws round it.
  if (metric == PM_MenuPanelWidth && qobject_cast<const QMenu*>(widget) != nullptr) return PopupBorderWidth();
  if (metric == PM_ToolBarHandleExtent) {
    // A floating bar's caption is its handle; it needs no room in the row.
    if (KindOf(widget) == BarKind::kFloating && FloatingCaptionExtent(*widget) >= 0) return 0;
    const int extent = GripperExtent(KindOf(widget), widget);
    // Zero is a valid extent and is returned as such; a negative one falls through to the base
    // style.
    if (extent >= 0) return extent;
  }
  return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect ThemeStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const {
  // The caption is where the bar is painted as its handle and where it
  // is taken to be moved.
  if (element == SE_ToolBarHandle && KindOf(widget) == BarKind::kFloating) {
    const int extent = FloatingCaptionExtent(*widget);
    // The cast cannot give null here, as KindOf returns kFloating for nothing but a tool bar. The
    // test for a negative extent is the one pixelMetric makes, so the caption's place and the
    // handle's size are decided by the same side.
    if (extent >= 0) return FloatingCaptionRect(*qobject_cast<const QToolBar*>(widget), extent);
  }
  return QProxyStyle::subElementRect(element, option, widget);
}

void ThemeStyle::FitCaptionRoom(QToolBar& bar) const {
  QStyleOptionToolBar option;
  option.initFrom(&bar);
  // Qt's own margin of a tool bar's layout, all round.
  const int margin = pixelMetric(PM_ToolBarItemMargin, &option, &bar) + pixelMetric(PM_ToolBarFrameWidth, &option, &bar);
  // A docked bar passes minus one, the value for no caption. The call is made for docked bars too,
  // because a bar that was floating has to give up its caption room when it docks.
  FitFloatingCaptionRoom(bar, bar.isFloating() ? FloatingCaptionExtent(bar) : -1, margin);
}

void ThemeStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  // Menus are watched so that eventFilter can move them when they show, and bars so that their
  // caption room follows each layout. The first fit is made at once, for a bar already floating
  // when the style is set.
  if (qobject_cast<QMenu*>(widget) != nullptr) widget->installEventFilter(this);
  if (auto* bar = qobject_cast<QToolBar*>(widget)) {
    bar->installEventFilter(this);
    FitCaptionRoom(*bar);
  }
}

void ThemeStyle::unpolish(QWidget* widget) {
  // The same two classes as in polish; a style that has been replaced must not go on moving menus
  // and setting margins.
  if (qobject_cast<QMenu*>(widget) != nullptr || qobject_cast<QToolBar*>(widget) != nullptr) {
    widget->removeEventFilter(this);
  }
  QProxyStyle::unpolish(widget);
}

bool ThemeStyle::eventFilter(QObject* watched, QEvent* event) {
  // Qt sets a bar's margins again when it floats, docks or changes style;
  // each such change lays the bar out, and the caption's room follows.
  if (auto* bar = qobject_cast<QToolBar*>(watched)) {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::ParentChange:
      case QEvent::FontChange:
      // Changed margins ask for a new layout, which brings another LayoutRequest here, so a second
      // fit on an unchanged bar has to leave the margins alone for this to come to rest.
      case QEvent::LayoutRequest: FitCaptionRoom(*bar); break;
      default: break;
    }
  }

  if (event->type() == QEvent::Show) {
    auto* menu = qobject_cast<QMenu*>(watched);
    if (const std::optional<MenuOpener> opener = menu != nullptr ? OpenerOf(*menu) : std::nullopt) {
      // The base style places the popup against the opener; the look's
      // rectangle moves it by as much as that rectangle differs.
      const QRect& at = opener->global;
      const PixelRect own{at.x(), at.y(), at.width(), at.height()};
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      // The menu is moved by the difference between two computed origins and not set to either, so
      // a shift the base placement made, say to stay on the screen, is kept. Origins of 100, 42
      // and 100, 41 move it up by one pixel; equal origins leave it where it is.
      PopupOrigin(own, opener->dropsDown, &x0, &y0);
      PopupOrigin(ExcludeRect(opener->position, own, opener->dropsDown), opener->dropsDown, &x1, &y1);
      if (x1 != x0 || y1 != y0) menu->move(menu->pos() + QPoint(x1 - x0, y1 - y0));
    }
  }
  return QProxyStyle::eventFilter(watched, event);
}

void ThemeStyle::Draw3dFrame(QPainter& painter, const QRect& rect, const Frame3d& frame) {
  if (rect.width() <= 0 || rect.height() <= 0) return;
  const QColor topLeft = ToQColor(frame.topLeft);
  const QColor bottomRight = ToQColor(frame.bottomRight);
  // Top and left stop one pixel short, so the corners at top right and bottom left belong to the
  // second colour. On a 10 by 10 rectangle the first colour covers 0 to 8 along its two edges and
  // the second 0 to 9 along the other two.
  painter.fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, 1), topLeft);
  painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height() - 1), topLeft);
  painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
  painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
}

void ThemeStyle::DrawBarFrames(QPainter& painter, QRect rect, const BarFrames& frames) {
  // The rectangle is taken by value, so shrinking it does not touch the caller's. Each frame lies
  // one pixel inside the last: with two on a bar of 100 by 26 the second measures 98 by 24.
  for (int i = 0; i < frames.count; ++i) {
    Draw3dFrame(painter, rect, frames.frames[i]);
    rect.adjust(1, 1, -1, -1);
  }
}

void ThemeStyle::FillAcrossWindow(QPainter& painter, const QRect& rect, const QWidget* widget, Rgb from, Rgb to) {
  int offset = 0;
  int width = rect.width();
  if (widget != nullptr) {
    const QWidget* window = widget->window();
    offset = widget->mapTo(window, QPoint(0, 0)).x();
    width = window->width();
  }
  // The gradient is placed in the widget's own coordinates, starting at the window's left edge. A
  // bar 200 pixels into a window 800 wide gets it from -200 to 599, so its left end shows the
  // colour a quarter of the way across. The lower limit of 1 keeps start and end apart in a window
  // one pixel wide. Without a widget the gradient covers the rectangle's width from 0.
  QLinearGradient gradient(QPointF(-offset, 0), QPointF(-offset + std::max(1, width - 1), 0));
  gradient.setColorAt(0, ToQColor(from));
  gradient.setColorAt(1, ToQColor(to));
  painter.fillRect(rect, gradient);
}

// Takes over base in every case: a style made here owns it through QProxyStyle, and kNone deletes
// it and returns null. The caller must not delete base afterwards and has to be ready for a null
// result.
std::unique_ptr<ThemeStyle> MakeThemeStyle(CustomLook look, QStyle* base) {
  switch (look) {
    case CustomLook::kMac: return std::make_unique<MacThemeStyle>(base);
    case CustomLook::kGrey: return std::make_unique<GreyThemeStyle>(base);
    case CustomLook::kIcy: return std::make_unique<IcyThemeStyle>(base);
    case CustomLook::kGradient: return std::make_unique<GradientThemeStyle>(base);
    case CustomLook::kBevel: return std::make_unique<BevelThemeStyle>(base);
    case CustomLook::kFancy: return std::make_unique<FancyThemeStyle>(base);
    case CustomLook::kNone: break;
  }
  delete base;
  return nullptr;
}

}  // namespace vel
