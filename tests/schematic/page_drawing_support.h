#pragma once
// Shared by the page drawing and printing tests: the drawing settings view
// put back after each test, a view that lends a recording surface, and a
// page object found by its serial number.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/recording_draw_context.h"
#include "schematic/page_drawing.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/schematic_page_view.h"

namespace vel::testing {

class ScopedPageDrawSettings {
 public:
  explicit ScopedPageDrawSettings(const PageDrawSettings& settings = PageDrawSettings())
      : saved_(GetPageDrawSettings()) {
    SetPageDrawSettings(settings);
  }
  ~ScopedPageDrawSettings() { SetPageDrawSettings(saved_); }
  ScopedPageDrawSettings(const ScopedPageDrawSettings&) = delete;
  ScopedPageDrawSettings& operator=(const ScopedPageDrawSettings&) = delete;

 private:
  PageDrawSettings saved_;
};

class RecordingPageView final : public SchematicPageView, public SchematicPageCanvas {
 public:
  bool HasWindow() const override { return hasWindow; }
  DrawContext* BeginDrawing() override {
    ++begun;
    return &surface;
  }
  void EndDrawing(DrawContext*) override { ++ended; }
  Rect GetClipBox() const override { return clip; }
  Point GetViewportOrigin() const override { return origin; }
  Bitmap* GetBackingBitmap() override { return lentPicture; }

  // Makes this the page's view and canvas, at zoom 1.
  void Show(TCSchematicManager& page) {
    page.SetZoom(1.0f);
    page.SetView(this);
    page.SetPageCanvas(this);
  }

  int32_t GetEditingMode() const override { return mode; }
  void SetEditingMode(int32_t newMode) override { mode = newMode; }
  void SetCursor(Cursor newCursor) override { cursor = newCursor; }
  void ShowTip(Point point, std::string_view text) override {
    tips.emplace_back(text);
    tipPoint = point;
  }
  void HideTip() override { ++tipsHidden; }
  bool IsSymbolEditorView() const override { return symbolEditorView; }

  RecordingDrawContext surface;
  bool hasWindow = true;
  int32_t mode = 0;
  Cursor cursor = Cursor::kArrow;
  std::vector<std::string> tips;  // every text the tip window showed
  Point tipPoint;
  int tipsHidden = 0;
  bool symbolEditorView = false;
  Rect clip{0, 0, 120, 80};
  Point origin;
  Bitmap* lentPicture = nullptr;  // lent to whole repaints when set
  int begun = 0;
  int ended = 0;
};

// The page's object of that serial number, null once it has left the
// page: a serial survives what an address does not (an object freed and
// another made in its place).
inline TCSchematicObject* ObjectWithSerial(TCSchematicManager& page, uint64_t serial) {
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    if (page.GetObjectAt(i).Serial() == serial) return &page.GetObjectAt(i);
  }
  return nullptr;
}

}  // namespace vel::testing
