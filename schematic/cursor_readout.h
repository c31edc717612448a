#pragma once
// The main window's cursor read-out grid, as the pages see it: it shows a
// floating-cursor record (caption, signal name, the x and y values). The
// main window installs itself; without it the read-out goes nowhere.

class TCFloatingCursorData;

namespace vel {

class CursorReadout {
 public:
  virtual ~CursorReadout() = default;
  virtual void UpdateCursorReadout(const TCFloatingCursorData& cursor) = 0;
  // Back to the empty read-out of a start: what it showed belongs to a
  // window or a run that is no longer the one looked at.
  virtual void ResetCursorReadout() {}
};

// The installed read-out, or null.
CursorReadout* GetCursorReadout();
// Installs `readout` (not owned; null removes it) and answers the previous one.
CursorReadout* InstallCursorReadout(CursorReadout* readout);

// Hands `cursor` to the installed read-out, if any.
void UpdateCursorReadout(const TCFloatingCursorData& cursor);
void ResetCursorReadout();

}  // namespace vel
