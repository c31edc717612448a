#pragma once
// Where the main window first opens: 95 % of the screen's width and 90 % of
// its height, each truncated, centred on the screen.

#include "platform/geometry.h"

namespace vel {

// `screen` is the screen's whole rectangle; the answer is in the same
// coordinates.
Rect InitialMainWindowRect(const Rect& screen);

}  // namespace vel
