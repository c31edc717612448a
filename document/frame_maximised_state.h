#pragma once
// A schematic's windows open the way its own window is shown: maximised
// when it is, each keeping its own place as the normal one.

#include "document/window_placement.h"

class TCVelmoranthDoc;

namespace vel {

// How the schematic's first window is placed; the default placement when
// it has none.
WindowPlacement SchematicFramePlacement(const TCVelmoranthDoc& doc);

// `own` shown maximised when `schematic` is; otherwise `own` unchanged.
WindowPlacement FollowMaximisedState(const WindowPlacement& own, const WindowPlacement& schematic);

}  // namespace vel
