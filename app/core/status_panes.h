#pragma once
// The texts of the main window's status panes that are computed rather
// than set: the engine status at start, and the pointer's page position.

#include <string>
#include <string_view>

#include "platform/geometry.h"

class TCOutputWaveformViewPort;

namespace vel {

// "XSpice:" and 20 tabs: what the engine status pane shows until a run
// says more.
std::string DefaultEngineStatusText();

// "X=%d, Y=%d": the last mouse point less the viewport origin, divided by
// the zoom, each truncated toward zero. Without a live view the zoom is 1.
std::string CoordinatePaneText(Point mouse, Point viewportOrigin, float zoom);
// The same text for the pointer at `mouse` (client pixels) over a graph
// window: its page position at the window's scroll and its page's zoom
// (1 without a page).
std::string WaveformCoordinatePaneText(const TCOutputWaveformViewPort& view, Point mouse);

// A status text on one line, as the status bar keeps one line high: each
// line break (CR, LF or CR LF) becomes two spaces, and trailing ones go.
std::string OneLineStatusText(std::string_view text);

}  // namespace vel
