/*
 * Keeps the installed window loop in one file-local pointer, swapped on install and never deleted
 * here.
 */
#include "simulation/setup/setup_sheet_host.h"

#include <utility>

namespace {
TCSetupSheetLoop* gSetupSheetLoop = nullptr;
}  // namespace

TCSetupSheetLoop* InstallSetupSheetLoop(TCSetupSheetLoop* loop) {
  return std::exchange(gSetupSheetLoop, loop);
}

TCSetupSheetLoop* GetSetupSheetLoop() { return gSetupSheetLoop; }
