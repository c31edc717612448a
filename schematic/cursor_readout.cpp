/*
 * Forwards cursor updates and resets through one process-wide pointer that is not owned, so a
 * read-out must be uninstalled or replaced before it is destroyed.
 */
#include "schematic/cursor_readout.h"

namespace vel {
namespace {
CursorReadout* installed = nullptr;
}  // namespace

CursorReadout* GetCursorReadout() { return installed; }

CursorReadout* InstallCursorReadout(CursorReadout* readout) {
  CursorReadout* previous = installed;
  installed = readout;
  return previous;
}

void UpdateCursorReadout(const TCFloatingCursorData& cursor) {
  if (installed != nullptr) installed->UpdateCursorReadout(cursor);
}

void ResetCursorReadout() {
  if (installed != nullptr) installed->ResetCursorReadout();
}

}  // namespace vel
