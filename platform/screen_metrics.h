#pragma once
// What the program measures of the screen: the rectangle a display surface
// covers, in pixels. The application installs the Qt implementation; without
// one there is no screen to ask, and callers use their own fallback.

#include <optional>

#include "platform/geometry.h"

namespace vel {

class ScreenMetrics {
 public:
  virtual ~ScreenMetrics() = default;
  // The primary screen as a box from (0, 0); nullopt when there is none.
  virtual std::optional<Rect> ScreenBox() const = 0;
};

// The installed metrics; null until something is installed.
const ScreenMetrics* InstalledScreenMetrics();
// Installs `metrics` (not owned; null removes them) and answers the previous ones.
const ScreenMetrics* InstallScreenMetrics(const ScreenMetrics* metrics);

}  // namespace vel
