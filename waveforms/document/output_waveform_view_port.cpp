/*
 * Turns a requested scroll point into one the view can take, then hands that same point to the
 * scroll bars and the page, so that the two agree.
 */
#include "waveforms/document/output_waveform_view_port.h"

#include "waveforms/document/waveform_graphics_manager.h"

namespace {

// Rounded down (towards minus infinity) to a multiple of the line step.
int32_t DownToLineStep(int32_t value) {
  const int32_t step = TCOutputWaveformViewPort::kLineStep;
  const int32_t rest = value % step;
  // C++ remainders keep the dividend's sign: -3 leaves rest -3 and gives -8, where plain division
  // would round to 0.
  return rest < 0 ? value - rest - step : value - rest;
}

}  // namespace

vel::Point ClampWaveformScroll(vel::Point point, vel::Size extent) {
  int32_t x = point.x < 0 ? 0 : point.x;
  if (x >= extent.cx - 1) x = extent.cx;
  x = DownToLineStep(x);
  int32_t y = DownToLineStep(point.y);
  if (y < 0) y = 0;
  if (y >= extent.cy - 1) y = extent.cy;
  return {x, y};
}

void TCOutputWaveformViewPort::ScrollTo(vel::Point point) {
  const vel::Point position = ClampWaveformScroll(point, GetScrollSizes());
  SetScrollPosition(position);
  if (TCWaveformGraphicsManager* page = GetPage()) page->SetScrollPosition(position);
}
