#pragma once
// Scoped program-wide views for the image object tests: drawing and colour
// settings, font settings, the screen surface pictures are made on, and the
// page repainter, each putting back what it replaced; and image objects of
// a given kind and size.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/font_settings.h"
#include "platform/draw_context.h"
#include "platform/recording_draw_context.h"
#include "schematic/records/graphic_bitmap_vector_object.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/page_repainter.h"

namespace vel::testing {

class ScopedGraphicSettings {
 public:
  explicit ScopedGraphicSettings(const GraphicSettings& settings = GraphicSettings())
      : saved_(GetGraphicSettings()) {
    SetGraphicSettings(settings);
  }
  ~ScopedGraphicSettings() { SetGraphicSettings(saved_); }
  ScopedGraphicSettings(const ScopedGraphicSettings&) = delete;
  ScopedGraphicSettings& operator=(const ScopedGraphicSettings&) = delete;

 private:
  GraphicSettings saved_;
};

class ScopedFontSettings {
 public:
  explicit ScopedFontSettings(const FontSettings& settings = FontSettings())
      : saved_(GetFontSettings()) {
    SetFontSettings(settings);
  }
  ~ScopedFontSettings() { SetFontSettings(saved_); }
  ScopedFontSettings(const ScopedFontSettings&) = delete;
  ScopedFontSettings& operator=(const ScopedFontSettings&) = delete;

 private:
  FontSettings saved_;
};

// Fonts whose recorded text cells tell the slots apart: slot s has cells
// (s + 1) * 2 wide and (s + 1) * 4 high at zoom 1.
inline FontSettings SlotSizedFonts() {
  FontSettings settings;
  for (size_t slot = 0; slot < kFontSlotCount; ++slot) {
    settings.fonts[slot].height = -int32_t((slot + 1) * 4);
    settings.fonts[slot].width = int32_t((slot + 1) * 2);
  }
  return settings;
}

// Any surface installed as the screen for one scope.
class ScopedScreen {
 public:
  explicit ScopedScreen(DrawContext* screen) : previous_(InstallScreenContext(screen)) {}
  ~ScopedScreen() { InstallScreenContext(previous_); }
  ScopedScreen(const ScopedScreen&) = delete;
  ScopedScreen& operator=(const ScopedScreen&) = delete;

 private:
  DrawContext* previous_;
};

// A recording surface installed as the screen (by default one without
// pixels of its own, on which pictures are still made as bitmaps).
class ScopedRecordingScreen {
 public:
  ScopedRecordingScreen() : previous_(InstallScreenContext(&screen_)) {}
  ~ScopedRecordingScreen() { InstallScreenContext(previous_); }
  ScopedRecordingScreen(const ScopedRecordingScreen&) = delete;
  ScopedRecordingScreen& operator=(const ScopedRecordingScreen&) = delete;
  RecordingDrawContext& Screen() { return screen_; }

 private:
  RecordingDrawContext screen_;
  DrawContext* previous_;
};

// Records the rectangles it is asked to repaint, and paints nothing.
// An image object of a kind and size, the rest as a new one has it.
inline TCGraphicBitMapVectorObject Sized(uint8_t drawingType, int16_t kind, uint16_t w, uint16_t h) {
  TCGraphicBitMapVectorObject o;
  o.drawingType = drawingType;
  o.objectKind = kind;
  o.width = w;
  o.height = h;
  return o;
}

class RecordingRepainter final : public PageRepainter {
 public:
  RecordingRepainter() : previous_(InstallPageRepainter(this)) {}
  ~RecordingRepainter() override { InstallPageRepainter(previous_); }
  RecordingRepainter(const RecordingRepainter&) = delete;
  RecordingRepainter& operator=(const RecordingRepainter&) = delete;

  void RepaintRect(DrawContext&, const Rect& rect) override { rects.push_back(rect); }

  std::vector<Rect> rects;

 private:
  PageRepainter* previous_;
};

}  // namespace vel::testing
