#pragma once
// The screen measurements the printer settings and page printing use: the
// box a display surface covers, and the zoom pages are printed at.

#include "platform/geometry.h"

// The screen's box from (0, 0), as the installed screen metrics report it;
// the box (0, 0, 2000, 1600) when there is no screen to ask.
vel::Rect GetScreenClipBox();

// The print zoom for a screen box: x = right / 3719 + 0.5, cut to a whole
// number (so the right edge is rounded to a count of 3719-pixel widths);
// 1.0 when x <= 2, 2.0 when x <= 4, otherwise 8.0.
float GetPrintScaleFactor(const vel::Rect& screenClipBox);
// The same for the screen in use.
float GetPrintScaleFactor();
