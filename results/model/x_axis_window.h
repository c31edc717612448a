#pragma once
// The span a graph's automatic x axis is shown over in place of its x
// signal's own range: a run still being written is shown over the window
// it will fill. It travels down a rescale as an argument, so that neither
// the axis settings nor the stored values are written to get there.

#include <optional>

namespace vel {

struct XAxisWindow {
  double low = 0.0;
  double high = 0.0;
};

// No window: the axis spans its x signal's values.
using OptionalXWindow = std::optional<XAxisWindow>;

}  // namespace vel
