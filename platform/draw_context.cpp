/*
 * Holds the screen surface pointer in one function-local static that reader and installer share,
 * and supplies the point-by-point fallback for SetPixels.
 */
#include "platform/draw_context.h"

namespace vel {
namespace {

DrawContext*& Installed() {
  static DrawContext* context = nullptr;
  return context;
}

}  // namespace

DrawContext* ScreenContext() { return Installed(); }

DrawContext* InstallScreenContext(DrawContext* context) {
  DrawContext* previous = Installed();
  Installed() = context;
  return previous;
}

void DrawContext::SetPixels(std::span<const Point> points, Color color) {
  // SetPixel's answer is dropped, so a point that cannot be set does not stop the rest.
  for (const Point& p : points) SetPixel(p.x, p.y, color);
}

}  // namespace vel
