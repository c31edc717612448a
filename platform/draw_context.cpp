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

}  // namespace vel
