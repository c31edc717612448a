#include "document/ui/view_cursor_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 32;

// A 32 x 32 picture, black lines with a white outline so that it shows on
// the page's background and on dark parts alike.
template <class Draw>
QCursor Picture(int hotX, int hotY, Draw draw) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 3.5}, {QColor(Qt::black), 1.5}}) {
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    draw(painter);
  }
  painter.end();
  return QCursor(pixmap, hotX, hotY);
}

void Pencil(QPainter& p) {
  // Tip at the bottom left, the body rising to the top right.
  QPainterPath body;
  body.moveTo(1, 30);
  body.lineTo(4, 22);
  body.lineTo(22, 4);
  body.lineTo(27, 9);
  body.lineTo(9, 27);
  body.closeSubpath();
  p.drawPath(body);
  p.drawLine(4, 22, 9, 27);
  p.drawLine(19, 7, 24, 12);
}

void PointingHand(QPainter& p) {
  // The index finger points up; the hot spot is its tip.
  p.drawRoundedRect(QRectF(9, 2, 5, 16), 2.5, 2.5);
  QPainterPath palm;
  palm.moveTo(9, 14);
  palm.lineTo(6, 18);
  palm.lineTo(8, 28);
  palm.lineTo(22, 28);
  palm.lineTo(25, 18);
  palm.lineTo(24, 13);
  palm.lineTo(14, 12);
  p.drawPath(palm);
  p.drawLine(18, 13, 18, 18);
  p.drawLine(22, 13, 22, 18);
}

void GrabbingHand(QPainter& p) {
  // A closed fist: knuckles on top, no finger stretched.
  for (int x = 8; x <= 20; x += 4) p.drawArc(QRectF(x, 6, 5, 6), 0, 180 * 16);
  QPainterPath fist;
  fist.moveTo(8, 9);
  fist.lineTo(6, 20);
  fist.lineTo(10, 28);
  fist.lineTo(22, 28);
  fist.lineTo(26, 18);
  fist.lineTo(25, 9);
  p.drawPath(fist);
}

void ProbeNeedle(QPainter& p) {
  // Tip at the top left (0, 0), the handle at the bottom right.
  p.drawLine(1, 1, 12, 12);
  p.drawRect(QRectF(12, 12, 6, 6));
  p.drawLine(18, 18, 28, 28);
}

void ProbeWithCross(QPainter& p) {
  ProbeNeedle(p);
  p.drawLine(20, 4, 28, 4);
  p.drawLine(24, 0, 24, 8);
}

void CrossedArrows(QPainter& p) {
  p.drawLine(16, 2, 16, 30);
  p.drawLine(2, 16, 30, 16);
  for (const QPointF& tip : {QPointF(16, 2), QPointF(16, 30), QPointF(2, 16), QPointF(30, 16)}) {
    const QPointF in = (QPointF(16, 16) - tip) / 14.0 * 4.0;
    const QPointF side(in.y(), -in.x());
    p.drawLine(tip, tip + in + side);
    p.drawLine(tip, tip + in - side);
  }
}

}  // namespace

QCursor CursorForViewShape(vel::ViewCursor cursor) {
  switch (cursor) {
    case vel::ViewCursor::kArrow: return QCursor(Qt::ArrowCursor);
    case vel::ViewCursor::kSizeDiagonal: return QCursor(Qt::SizeFDiagCursor);
    case vel::ViewCursor::kPencil: return Picture(1, 30, Pencil);
    case vel::ViewCursor::kPointingHand: return Picture(11, 2, PointingHand);
    case vel::ViewCursor::kProbe: return Picture(0, 0, ProbeNeedle);
    case vel::ViewCursor::kGrabbingHand: return Picture(16, 16, GrabbingHand);
    case vel::ViewCursor::kProbeCross: return Picture(0, 0, ProbeWithCross);
    case vel::ViewCursor::kCrossedArrows: return Picture(16, 16, CrossedArrows);
  }
  return QCursor(Qt::ArrowCursor);
}
