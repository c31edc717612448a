#pragma once
// Where the main window's named widgets sit on the screen. With
// VELMORANTH_WIDGET_MAP naming a file, the main window keeps that file
// up to date, so that whoever drives the program from outside with the
// pointer (the end-to-end test) finds a pane by its name instead of by
// an offset from the window's corner.

#include <QByteArray>
#include <string>
#include <utility>

class QWidget;

namespace vel {

// The file the environment names; empty when none.
std::string WidgetMapPathFromEnvironment();

// One line per named widget in sight under `root` (itself included):
// its object name and its left, top, width and height on the screen. A
// named list also gives its first rows in sight, as "<name>/row0",
// "<name>/row1" and so on (rows scrolled out of the list's view are left
// out: a click there would land on something else); a tree gives the
// first rows in sight under an expanded row too, as "<name>/row0/row1".
// Every visible tab bar gives its tabs in sight as "tab/<text>", blanks
// written as '_'.
QByteArray WidgetMapText(const QWidget& root);

// Keeps one map file current. The file is replaced whole, never seen half
// written, and only when what it says changes.
class WidgetMapFile {
 public:
  explicit WidgetMapFile(std::string path) : path_(std::move(path)) {}

  // Writes the map of `root` when it differs from the one last written.
  // False when it had to be written and could not be.
  bool Update(const QWidget& root);
  // How many times the file was written.
  int WriteCount() const { return writes_; }

 private:
  std::string path_;
  QByteArray written_;
  bool hasWritten_ = false;
  int writes_ = 0;
};

}  // namespace vel
