#pragma once
// The pointer over a waveform page follows the part under it.

#include <cstdint>

#include "document/view_input_rules.h"

namespace vel {

// `hitPart` is the hovered part (0 for nothing), `mode` the view's editing
// mode, `hoveredKind` the hovered object's kind (a graph is 2).
ViewCursor WaveformCursorFor(int32_t hitPart, int32_t mode, int32_t hoveredKind);

}  // namespace vel
