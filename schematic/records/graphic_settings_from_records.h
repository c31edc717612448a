#pragma once
// Fills the drawable objects' settings view from the program's drawing and
// colour settings records; the application calls it at start-up and
// whenever the options change.

#include "schematic/records/graphic_settings.h"
#include "simulation/records/velmoranth_color_data.h"
#include "simulation/records/velmoranth_draw_data.h"

namespace vel {

// The page manager's transient snapping switch is not part of the records
// and comes back cleared. Values a damaged file could hold are made usable:
// sizes are clamped (grids to at least 1) and colours keep their red, green
// and blue bytes.
GraphicSettings MakeGraphicSettings(const TCVelmoranthDrawData& draw,
                                    const TCVelmoranthColorData& colors);

}  // namespace vel
