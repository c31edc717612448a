#pragma once
// A one-pixel surface of the screen's kind: pictures are measured and made
// on it and whatever is painted there is thrown away. Empty (Get() is
// null) when there is no screen surface.
//
// Making such a surface costs as much as a small object's whole rebuild (a
// painter is set up for it), so a page load that rebuilds thousands of
// objects keeps one open for all of them: while a SharedMemorySurface
// lives, the MemoryDrawContexts of its thread made for the same screen use
// its surface. Every user sets what it measures with (font, pen) within
// Save and Restore, so one surface serves them all alike.

#include <memory>
#include <optional>

#include "platform/bitmap.h"
#include "platform/draw_context.h"
#include "platform/log_font.h"

namespace vel {

class MemorySurface {
 public:
  MemorySurface() : screen_(ScreenContext()) {
    if (screen_ != nullptr && pixel_.Create(1, 1)) context_ = screen_->CreateBitmapContext(pixel_);
  }
  MemorySurface(const MemorySurface&) = delete;
  MemorySurface& operator=(const MemorySurface&) = delete;
  DrawContext* Get() const { return context_.get(); }
  const DrawContext* Screen() const { return screen_; }

 private:
  DrawContext* screen_;
  Bitmap pixel_;
  std::unique_ptr<DrawContext> context_;
};

class SharedMemorySurface {
 public:
  SharedMemorySurface() : outer_(Current()) { Current() = this; }
  ~SharedMemorySurface() { Current() = outer_; }
  SharedMemorySurface(const SharedMemorySurface&) = delete;
  SharedMemorySurface& operator=(const SharedMemorySurface&) = delete;

  // The surface for the screen installed now, made at the first asking;
  // null when none is shared on this thread or the screen has changed
  // since (that one was made for another).
  static DrawContext* ForCurrentScreen() {
    SharedMemorySurface* shared = Current();
    if (shared == nullptr) return nullptr;
    if (!shared->surface_) shared->surface_ = std::make_unique<MemorySurface>();
    if (shared->surface_->Screen() != ScreenContext()) return nullptr;
    return shared->surface_->Get();
  }
  // Whether `font` selects on `surface`, leaving its settings as they were.
  // The surface shared on this thread keeps the answer for the last font
  // asked: a page pass makes thousands of connection dots in one font, and
  // a dot's square needs nothing else of the surface.
  static bool SelectsFont(DrawContext& surface, const LogFont& font) {
    SharedMemorySurface* shared = Current();
    if (shared == nullptr || !shared->surface_ || shared->surface_->Get() != &surface) {
      return AskSelectsFont(surface, font);
    }
    if (!shared->answered_ || !(shared->answeredFont_ == font)) {
      shared->answeredFont_ = font;
      shared->answered_ = AskSelectsFont(surface, font);
    }
    return *shared->answered_;
  }

 private:
  static SharedMemorySurface*& Current() {
    thread_local SharedMemorySurface* current = nullptr;
    return current;
  }
  static bool AskSelectsFont(DrawContext& surface, const LogFont& font) {
    surface.Save();
    const bool selects = surface.SelectFont(font);
    surface.Restore();
    return selects;
  }

  SharedMemorySurface* outer_;
  std::unique_ptr<MemorySurface> surface_;
  LogFont answeredFont_;
  std::optional<bool> answered_;
};

class MemoryDrawContext {
 public:
  MemoryDrawContext() : shared_(SharedMemorySurface::ForCurrentScreen()) {
    if (shared_ == nullptr) own_ = std::make_unique<MemorySurface>();
  }
  MemoryDrawContext(const MemoryDrawContext&) = delete;
  MemoryDrawContext& operator=(const MemoryDrawContext&) = delete;
  DrawContext* Get() const { return shared_ != nullptr ? shared_ : own_->Get(); }
  // `given` when there is one, else this surface.
  DrawContext* Or(DrawContext* given) const { return given != nullptr ? given : Get(); }

 private:
  DrawContext* shared_;
  std::unique_ptr<MemorySurface> own_;
};

}  // namespace vel
