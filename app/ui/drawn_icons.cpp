/*
 * Paints icons from code: each public function wraps a drawing lambda in an icon engine, which
 * calls it whenever Qt needs the picture. paint() maps the largest centred square of the target
 * onto the unit square, so the drawings use coordinates from 0 to 1 at every size. The pixmap
 * methods render through the same paint(), so both routes give the same picture.
 */
#include "app/ui/drawn_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <utility>

namespace vel {
namespace {

// Draws into a square of side 1 (the painter scaled to the icon's rect).
using Drawing = std::function<void(QPainter&, QIcon::Mode, QIcon::State)>;

class DrawnIconEngine final : public QIconEngine {
 public:
  DrawnIconEngine(QString name, Drawing drawing) : name_(std::move(name)), drawing_(std::move(drawing)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const int side = qMin(rect.width(), rect.height());
    if (side <= 0) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // In a rect of 30 by 20 the side is 20, so the drawing starts 5 pixels in from the left.
    painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
    // Pen widths scale too: 0.1 is 2 pixels on a side of 20.
    painter->scale(side, side);
    drawing_(*painter, mode, state);
    painter->restore();
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    const QSize pixels = size * scale;
    if (pixels.isEmpty()) return {};
    QPixmap drawn(pixels);
    // A new pixmap starts with undefined contents, so it is cleared before drawing.
    drawn.fill(Qt::transparent);
    {
      // The block ends the painter before the pixmap's ratio is changed; while it draws, the rect
      // is in real pixels.
      QPainter painter(&drawn);
      paint(&painter, QRect(QPoint(0, 0), pixels), mode, state);
    }
    drawn.setDevicePixelRatio(scale);
    return drawn;
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  QString key() const override { return QStringLiteral("DrawnIconEngine"); }
  QString iconName() override { return name_; }
  QIconEngine* clone() const override { return new DrawnIconEngine(name_, drawing_); }

 private:
  QString name_;
  Drawing drawing_;
};

// The icon takes ownership of the engine.
QIcon Drawn(const QString& name, Drawing drawing) { return QIcon(new DrawnIconEngine(name, std::move(drawing))); }

QPen RoundPen(const QColor& color, double width) {
  QPen pen(color, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// The colour of a line mark by mode: disabled marks fade, hovered and
// pressed ones darken.
QColor MarkColor(QIcon::Mode mode, QIcon::State state) {
  // Tested first, so a mark that is both disabled and on still fades.
  if (mode == QIcon::Disabled) return QColor(170, 170, 170);
  if (mode == QIcon::Active || state == QIcon::On) return QColor(40, 40, 40);
  return QColor(100, 100, 100);
}

}  // namespace

QIcon ProgramIcon() {
  return Drawn(QStringLiteral("velmoranth"), [](QPainter& painter, QIcon::Mode mode, QIcon::State) {
    const bool disabled = mode == QIcon::Disabled;
    painter.setPen(Qt::NoPen);
    painter.setBrush(disabled ? QColor(150, 150, 150) : QColor(31, 92, 153));
    painter.drawRoundedRect(QRectF(0.04, 0.04, 0.92, 0.92), 0.18, 0.18);
    QPainterPath zigzag;
    zigzag.moveTo(0.12, 0.5);
    zigzag.lineTo(0.28, 0.5);
    // Six corners, each half a step inside its slot: the first at x 0.317, y 0.32, the last at x
    // 0.683, y 0.68.
    const double step = 0.44 / 6.0;
    for (int i = 0; i < 6; ++i) zigzag.lineTo(0.28 + step * (i + 0.5), i % 2 == 0 ? 0.32 : 0.68);
    zigzag.lineTo(0.72, 0.5);
    zigzag.lineTo(0.88, 0.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(RoundPen(Qt::white, 0.07));
    painter.drawPath(zigzag);
  });
}

QIcon TabCloseIcon() {
  return Drawn(QStringLiteral("tab-close"), [](QPainter& painter, QIcon::Mode mode, QIcon::State state) {
    if (mode == QIcon::Active || state == QIcon::On) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(state == QIcon::On ? QColor(0, 0, 0, 70) : QColor(0, 0, 0, 40));
      painter.drawEllipse(QRectF(0.06, 0.06, 0.88, 0.88));
    }
    painter.setPen(RoundPen(MarkColor(mode, state), 0.11));
    painter.drawLine(QPointF(0.32, 0.32), QPointF(0.68, 0.68));
    painter.drawLine(QPointF(0.68, 0.32), QPointF(0.32, 0.68));
  });
}

QIcon BarExtensionIcon(Qt::Orientation orientation, Qt::LayoutDirection direction) {
  const bool vertical = orientation == Qt::Vertical;
  const bool backwards = !vertical && direction == Qt::RightToLeft;
  return Drawn(QStringLiteral("bar-extension"), [vertical, backwards](QPainter& painter, QIcon::Mode mode,
                                                                     QIcon::State state) {
    // Drawn pointing right; turned to point down or left.
    if (vertical) {
      // Rotating by 90 degrees sends (x, y) to (-y, x), left of the square; the shift brings it
      // back, so the tip at (0.72, 0.5) lands at (0.5, 0.72).
      painter.translate(1.0, 0.0);
      painter.rotate(90.0);
    } else if (backwards) {
      // Mirrored, x becomes 1 - x: the tip at 0.72 lands at 0.28. paint() restores the painter
      // afterwards.
      painter.translate(1.0, 0.0);
      painter.scale(-1.0, 1.0);
    }
    painter.setPen(RoundPen(MarkColor(mode, state), 0.1));
    painter.setBrush(Qt::NoBrush);
    for (const double x : {0.26, 0.52}) {
      painter.drawPolyline(QPolygonF({QPointF(x, 0.28), QPointF(x + 0.2, 0.5), QPointF(x, 0.72)}));
    }
  });
}

}  // namespace vel
