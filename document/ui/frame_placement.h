#pragma once
// A document window's frame as its file stores it: where the frame sits
// when neither maximised nor minimised, and how it is shown.

#include "document/window_placement.h"

class QMdiSubWindow;

namespace vel {

// Has the frame remember where it was as the user left it side by side:
// called once for each document frame as it is added to its area.
void KeepFramePlacement(QMdiSubWindow& frame);

// The frame's normal place and whether it is maximised or minimised side
// by side: behind tabs, what it was when last shown side by side (or was
// last given), not the tab's look.
WindowPlacement FramePlacement(const QMdiSubWindow& frame);
void ApplyFramePlacement(QMdiSubWindow& frame, const WindowPlacement& placement);

}  // namespace vel
