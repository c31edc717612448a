#pragma once
// Scoped program-wide views for the image object tests: drawing and colour
// settings, font settings, the screen surface pictures are made on, and the
// page repainter. Each puts back what it replaced.

#include <memory>
#include <vector>

#include "foundation/font_settings.h"
#include "platform/draw_context.h"
#include "platform/recording_draw_context.h"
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
