/*
 * Draws a built-in part's lines as an icon. The engine keeps just the entry number and looks the
 * record up in the database when asked, so paint() and isNull() both start from DrawingLines().
 * scaledPixmap() keeps what paint() made, and later requests with the same key skip the drawing.
 */
#include "app/ui/part_drawing_icon.h"

#include <QIconEngine>
#include <algorithm>
#include <tuple>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <map>
#include <utility>

#include "libraries/velmoranth_data_base.h"
#include "schematic/records/line_data.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {
namespace {

// Gives a pointer into the database's record, or null when the entry is missing or has no lines.
const std::vector<TCLineData>* DrawingLines(int entry) {
  const TCSchematicObjectData* record = GetVelmoranthDataBase().BuiltinEntry(entry);
  if (record == nullptr || record->symbol.lines.empty()) return nullptr;
  return &record->symbol.lines;
}

// An arc counts as its whole circle, because drawArc() needs that rectangle; a line drawn
// backwards is normalized to a positive size.
QRectF LineBounds(const TCLineData& line) {
  if (line.IsArc()) {
    const double r = line.radius;
    return {line.first.x - r, line.first.y - r, 2 * r, 2 * r};
  }
  return QRectF(QPointF(line.first.x, line.first.y), QPointF(line.second.x, line.second.y)).normalized();
}

class PartDrawingEngine final : public QIconEngine {
 public:
  explicit PartDrawingEngine(int entry) : entry_(entry) {}

  bool isNull() override { return DrawingLines(entry_) == nullptr; }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    const std::vector<TCLineData>* lines = DrawingLines(entry_);
    if (lines == nullptr || rect.isEmpty()) return;
    QRectF bounds;
    // The half unit on each side keeps a flat drawing from dividing by zero below: a single
    // horizontal line gets height 1.
    for (const TCLineData& line : *lines) bounds = bounds.united(LineBounds(line).adjusted(-0.5, -0.5, 0.5, 0.5));
    // The smaller ratio fits both ways, with a pixel free on each side: 24 by 24 pixels and bounds
    // of 11 by 5 give min(2, 4.4) = 2.
    const double scale = std::min((rect.width() - 2) / bounds.width(), (rect.height() - 2) / bounds.height());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.center());
    painter->scale(scale, scale);
    painter->translate(-bounds.center());
    QPen pen(mode == QIcon::Disabled ? QColor(150, 150, 150) : QColor(0, 0, 128));
    // Cosmetic, so the width stays 1.2 pixels whatever the scale.
    pen.setCosmetic(true);
    pen.setWidthF(1.2);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    for (const TCLineData& line : *lines) {
      if (line.IsArc()) {
        int sweep = line.endAngle - line.startAngle;
        // An arc from 300 to 30 degrees gives -270, so 90; equal angles give a full circle.
        if (sweep <= 0) sweep += 360;
        painter->drawArc(LineBounds(line), line.startAngle * 16, sweep * 16);
      } else {
        painter->drawLine(QPointF(line.first.x, line.first.y), QPointF(line.second.x, line.second.y));
      }
    }
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    const QSize pixels = size * scale;
    if (pixels.isEmpty()) return {};
    // Drawn once per size and mode: a bar repaints its buttons often.
    const auto key = std::make_tuple(pixels.width(), pixels.height(), int(mode));
    if (const auto found = drawn_.find(key); found != drawn_.end()) return found->second;
    QPixmap drawn(pixels);
    drawn.fill(Qt::transparent);
    {
      QPainter painter(&drawn);
      paint(&painter, QRect(QPoint(0, 0), pixels), mode, state);
    }
    drawn.setDevicePixelRatio(scale);
    drawn_.emplace(key, drawn);
    return drawn;
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  QString key() const override { return QStringLiteral("PartDrawingEngine"); }
  QIconEngine* clone() const override { return new PartDrawingEngine(entry_); }

 private:
  int entry_;
  std::map<std::tuple<int, int, int>, QPixmap> drawn_;
};

}  // namespace

QIcon PartDrawingIcon(int builtinEntry) { return QIcon(new PartDrawingEngine(builtinEntry)); }

}  // namespace vel
