#pragma once
// The lines of a pin's stub, scaled to a zoom and rasterised. Every pin of
// one kind at one zoom draws the same stub: a page makes thousands (two
// for every wire it builds), so the lines are worked out once and copied.

#include <vector>

#include "schematic/records/line_data.h"

namespace vel {

// The stub's lines as a pin draws them at `zoom`: each line's geometry,
// scaled and rasterised, its points rebuilt: a copy of the one kept.
std::vector<TCLineData> ScaledStubLines(const std::vector<TCLineData>& stub, float zoom);

}  // namespace vel
