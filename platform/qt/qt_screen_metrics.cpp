/*
 * Gives the primary screen's size as a box at the origin, or no value without a Qt application,
 * without a screen or for an empty size.
 */
#include "platform/qt/qt_screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace vel {

std::optional<Rect> QtScreenMetrics::ScreenBox() const {
  if (QGuiApplication::instance() == nullptr) return std::nullopt;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return std::nullopt;
  const QSize size = screen->geometry().size();
  if (size.width() <= 0 || size.height() <= 0) return std::nullopt;
  return Rect(0, 0, size.width(), size.height());
}

}  // namespace vel
