#pragma once
// Where the main window's named widgets sit on the screen. With
// VELMORANTH_WIDGET_MAP naming a file, the main window keeps that file
// up to date, so that whoever drives the program from outside with the
// pointer (the end-to-end test) finds a pane by its name instead of by
// an offset from the window's corner.

#include <string>

class QWidget;

namespace vel {

// The file the environment names; empty when none.
std::string WidgetMapPathFromEnvironment();

// One line per visible named widget under `root` (itself included):
// its object name and its left, top, width and height on the screen. A
// named list also gives its first rows shown, as "<name>/row0",
// "<name>/row1" and so on. The file is replaced whole, never seen half
// written. False when it could not be written.
bool WriteWidgetMap(const QWidget& root, const std::string& path);

}  // namespace vel
