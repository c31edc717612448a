#include "app/ui/floating_bar_caption.h"

#include <QColor>
#include <QLayout>
#include <QMargins>
#include <QPainter>
#include <QToolBar>

namespace vel {

namespace {
// The looks draw two frame lines round a floating bar.
constexpr int kFrameLines = 2;
}  // namespace

QRect FloatingCaptionRect(const QToolBar& bar, int extent) {
  return QRect(kFrameLines, kFrameLines, bar.width() - 2 * kFrameLines, extent);
}

void FitFloatingCaptionRoom(QToolBar& bar, int extent, int margin) {
  QLayout* layout = bar.layout();
  if (layout == nullptr) return;
  // Qt's tool bar layout starts its buttons the top margin along the bar
  // and the left margin across it, while it sizes the bar with each
  // margin on its own side: with the caption's room in both the left and
  // the top margin the buttons sit below the band in either reading, and
  // the bar is as large as they need.
  const int before = extent >= 0 ? margin + extent : margin;
  const QMargins wanted(before, before, margin, margin);
  // Setting the margins lays the bar out again: only a change is set, or
  // the layout request that follows would set them once more.
  if (layout->contentsMargins() != wanted) layout->setContentsMargins(wanted);
}

void DrawFloatingCaption(QPainter& painter, const QRect& band, const QColor& fill, const QColor& text,
                         const QToolBar& bar) {
  painter.fillRect(band, fill);
  painter.setPen(text);
  painter.setFont(bar.font());
  painter.drawText(band.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   bar.windowTitle());
}

}  // namespace vel
