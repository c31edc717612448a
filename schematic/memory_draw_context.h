#pragma once
// A one-pixel surface of the screen's kind: pictures are measured and made
// on it and whatever is painted there is thrown away. Empty (Get() is
// null) when there is no screen surface.

#include <memory>

#include "platform/bitmap.h"
#include "platform/draw_context.h"

namespace vel {

class MemoryDrawContext {
 public:
  MemoryDrawContext() {
    DrawContext* screen = ScreenContext();
    if (screen != nullptr && pixel_.Create(1, 1)) context_ = screen->CreateBitmapContext(pixel_);
  }
  MemoryDrawContext(const MemoryDrawContext&) = delete;
  MemoryDrawContext& operator=(const MemoryDrawContext&) = delete;
  DrawContext* Get() const { return context_.get(); }
  // `given` when there is one, else this surface.
  DrawContext* Or(DrawContext* given) const { return given != nullptr ? given : Get(); }

 private:
  Bitmap pixel_;
  std::unique_ptr<DrawContext> context_;
};

}  // namespace vel
