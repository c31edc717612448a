#include "app/core/status_panes.h"

#include <cstdint>

namespace vel {

std::string DefaultEngineStatusText() { return "XSpice:" + std::string(20, '\t'); }

std::string CoordinatePaneText(Point mouse, Point viewportOrigin, float zoom) {
  if (!(zoom > 0.0f)) zoom = 1.0f;
  const auto x = int32_t(float(mouse.x - viewportOrigin.x) / zoom);
  const auto y = int32_t(float(mouse.y - viewportOrigin.y) / zoom);
  return "X=" + std::to_string(x) + ", Y=" + std::to_string(y);
}

}  // namespace vel
