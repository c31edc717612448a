#pragma once
// The screen as Qt reports it: the primary screen's size in device-independent
// pixels, the unit every view draws in. The offscreen platform reports one
// fixed screen, so measurements in tests do not depend on the machine.

#include "platform/screen_metrics.h"

namespace vel {

class QtScreenMetrics final : public ScreenMetrics {
 public:
  std::optional<Rect> ScreenBox() const override;
};

}  // namespace vel
