#pragma once
// A document window's frame as its file stores it: where the frame sits
// when neither maximised nor minimised, and how it is shown.

#include "document/window_placement.h"

class QMdiSubWindow;

namespace vel {

WindowPlacement FramePlacement(const QMdiSubWindow& frame);
void ApplyFramePlacement(QMdiSubWindow& frame, const WindowPlacement& placement);

}  // namespace vel
