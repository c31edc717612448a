/*
 * Keeps one program-wide pointer, null at first; nested installs must be undone in reverse order
 * to restore the right one.
 */
#include "schematic/records/page_repainter.h"

namespace vel {
namespace {

PageRepainter*& Installed() {
  static PageRepainter* repainter = nullptr;
  return repainter;
}

}  // namespace

PageRepainter* GetPageRepainter() { return Installed(); }

PageRepainter* InstallPageRepainter(PageRepainter* repainter) {
  PageRepainter* previous = Installed();
  Installed() = repainter;
  return previous;
}

}  // namespace vel
