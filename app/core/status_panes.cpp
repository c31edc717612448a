/*
 * Builds status pane texts from plain values, with the waveform variant reading scroll and zoom
 * from the view and handing them to the general coordinate function.
 */
#include "app/core/status_panes.h"

#include <cstdint>

#include "waveforms/document/output_waveform_view_port.h"
#include "waveforms/document/waveform_graphics_manager.h"

namespace vel {

std::string DefaultEngineStatusText() { return "XSpice:" + std::string(20, '\t'); }

std::string CoordinatePaneText(Point mouse, Point viewportOrigin, float zoom) {
  // Written as a negated test so that NaN, like zero or a negative zoom, falls back to 1.
  if (!(zoom > 0.0f)) zoom = 1.0f;
  const auto x = int32_t(float(mouse.x - viewportOrigin.x) / zoom);
  const auto y = int32_t(float(mouse.y - viewportOrigin.y) / zoom);
  return "X=" + std::to_string(x) + ", Y=" + std::to_string(y);
}

std::string WaveformCoordinatePaneText(const TCOutputWaveformViewPort& view, Point mouse) {
  const TCWaveformGraphicsManager* page = view.GetPage();
  const Point scroll = view.GetScrollPosition();
  // The origin is the negated scroll, so subtracting it adds the scroll: mouse 10, scroll 100 and
  // zoom 2 give 55.
  return CoordinatePaneText(mouse, {-scroll.x, -scroll.y}, page != nullptr ? page->GetZoom() : 1.0f);
}

std::string OneLineStatusText(std::string_view text) {
  std::string line;
  line.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // Skipping the LF makes CR LF one break, not two.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      line += "  ";
    } else {
      line += c;
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace vel
