#pragma once
// Moving and stretching objects leave pixels behind. Surfaces are never
// read back to save what lay under an object, so the area an object leaves
// is painted again instead: the page manager that drives its objects
// installs itself here and repaints the rectangle (page background, grid
// and every object that lies there). Without one, the objects paint the
// area in the plain page background colour themselves.

#include "platform/draw_context.h"
#include "platform/geometry.h"

namespace vel {

class PageRepainter {
 public:
  virtual ~PageRepainter() = default;
  // Repaints everything of the page that lies in `rect` (surface pixels).
  virtual void RepaintRect(DrawContext& context, const Rect& rect) = 0;
};

// The installed repainter, or null.
PageRepainter* GetPageRepainter();
// Installs `repainter` (not owned; null removes it) and answers the previous one.
PageRepainter* InstallPageRepainter(PageRepainter* repainter);

// Installs a repainter for one scope and puts the previous one back.
class ScopedPageRepainter {
 public:
  explicit ScopedPageRepainter(PageRepainter* repainter)
      : previous_(InstallPageRepainter(repainter)) {}
  ~ScopedPageRepainter() { InstallPageRepainter(previous_); }
  ScopedPageRepainter(const ScopedPageRepainter&) = delete;
  ScopedPageRepainter& operator=(const ScopedPageRepainter&) = delete;

 private:
  PageRepainter* previous_;
};

}  // namespace vel
