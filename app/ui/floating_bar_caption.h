#pragma once
// A floating tool bar's caption: a title band across the top of the bar,
// above its buttons, that some looks draw where a docked bar has its
// handle. Qt's tool bar keeps room for a handle only at the leading end
// of its row of buttons, so the band's room is made in the bar's layout.

#include <QRect>

class QColor;
class QPainter;
class QToolBar;

namespace vel {

// The band of a caption `extent` pixels high, inside the bar's two frame
// lines.
QRect FloatingCaptionRect(const QToolBar& bar, int extent);
// The bar's layout margins: `margin` all round, and with a caption
// (`extent` not negative) the buttons start below its band.
void FitFloatingCaptionRoom(QToolBar& bar, int extent, int margin);
// The band filled in `fill`, the bar's title on it in `text`, centred
// upright on one line.
void DrawFloatingCaption(QPainter& painter, const QRect& band, const QColor& fill, const QColor& text,
                         const QToolBar& bar);

}  // namespace vel
