#include "app/core/main_window_geometry.h"

#include <cstdint>

namespace vel {

Rect InitialMainWindowRect(const Rect& screen) {
  const int32_t screenWidth = screen.right - screen.left;
  const int32_t screenHeight = screen.bottom - screen.top;
  const auto width = int32_t(double(screenWidth) * 0.95);
  const auto height = int32_t(double(screenHeight) * 0.9);
  // Half of what the window leaves of the screen on each side.
  const int32_t left = screen.left + (screenWidth - width) / 2;
  const int32_t top = screen.top + (screenHeight - height) / 2;
  return Rect{left, top, left + width, top + height};
}

}  // namespace vel
