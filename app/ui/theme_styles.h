#pragma once
// The six looks of our own as Qt styles, each over the plain look (the
// style they are given as base): they paint the tool bars and the menu
// bar, popup menus, the area the bars dock in, the status bar, bar
// buttons, grippers and separators by the rules of app/core/themes.h;
// everything else is the base style's.

#include <QProxyStyle>
#include <memory>
#include <optional>

#include "app/core/themes.h"

class QMainWindow;
class QToolBar;

namespace vel {

// What the looks share: the mapping of the widget kit's states onto the
// rules' and the 3D frames; each look is a class of its own below it.
class ThemeStyle : public QProxyStyle {
 public:
  explicit ThemeStyle(QStyle* base) : QProxyStyle(base) {}

  // The area around the docked bars (the main window's background).
  virtual void FillDockArea(QPainter& painter, const QRect& rect, const QWidget& window) const;

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
  QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
  void polish(QWidget* widget) override;
  void unpolish(QWidget* widget) override;
  using QProxyStyle::polish;
  using QProxyStyle::unpolish;

  // True when the look draws floating bars (frames included) itself.
  virtual bool DrawsFloatingBars() const { return false; }
  // The width of the border the look draws round a popup menu.
  virtual int PopupBorderWidth() const { return 1; }

  // The rectangle a popup opened from `button` (global pixels) keeps
  // clear of; the plain rule keeps the button's own.
  virtual PixelRect ExcludeRect(BarPosition, const PixelRect& button, bool) const { return button; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

  // False leaves the bar to the base style.
  virtual bool FillCommandBar(QPainter& painter, const QRect& rect, const QWidget* widget, BarKind kind,
                              Qt::Orientation orientation, const SystemColours& colours) const = 0;
  virtual bool FillStatusBar(QPainter&, const QRect&, const QWidget*, const SystemColours&) const { return false; }
  // A button of a docked bar (popup-bar buttons stay the base style's).
  virtual bool DrawButton(QPainter&, const QRect&, const ButtonState&, const SystemColours&) const { return false; }
  // True when the look draws a bar button at rest too (the base style
  // draws no panel under a bar's flat buttons until the mouse comes).
  virtual bool DrawsRestingButtons() const { return false; }
  // The text colour of such a button; none keeps the palette's.
  virtual std::optional<Rgb> ButtonTextColour(const ButtonState&) const { return std::nullopt; }
  virtual bool DrawGripper(QPainter&, const QRect&, Qt::Orientation, BarKind, const QWidget*,
                           const SystemColours&) const {
    return false;
  }
  // The extent of a bar's gripper; negative keeps the base style's.
  virtual int GripperExtent(BarKind, const QWidget*) const { return -1; }
  // The height of the caption a floating bar shows across its top in
  // place of its handle (DrawGripper draws it, kind kFloating); negative:
  // the look leaves floating bars their base handle.
  virtual int FloatingCaptionExtent(const QWidget&) const { return -1; }
  // Paints under a popup menu's item before the base style draws it.
  virtual void FillMenuItem(QPainter&, const QRect&, int /*iconColumn*/, const SystemColours&) const {}
  virtual bool DrawSeparator(QPainter&, const QRect&, Qt::Orientation, const SystemColours&) const { return false; }

  static void Draw3dFrame(QPainter& painter, const QRect& rect, const Frame3d& frame);
  // The bar's layout margins: room for its caption while it floats.
  void FitCaptionRoom(QToolBar& bar) const;
  static void DrawBarFrames(QPainter& painter, QRect rect, const BarFrames& frames);
  // A gradient across the whole main window, so neighbouring bars continue
  // one gradient; `from` at the window's left edge.
  static void FillAcrossWindow(QPainter& painter, const QRect& rect, const QWidget* widget, Rgb from, Rgb to);
};

SystemColours SystemColoursOf(const QPalette& palette);
QColor ToQColor(Rgb colour);

// The style of `look` over `base` (owned by the style); null for kNone.
std::unique_ptr<ThemeStyle> MakeThemeStyle(CustomLook look, QStyle* base);

}  // namespace vel
