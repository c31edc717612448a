#include "simulation/records/screen_measurement.h"

#include <cmath>

#include "platform/screen_metrics.h"

vel::Rect GetScreenClipBox() {
  if (const vel::ScreenMetrics* metrics = vel::InstalledScreenMetrics()) {
    if (const auto box = metrics->ScreenBox()) return *box;
  }
  return vel::Rect(0, 0, 2000, 1600);
}

float GetPrintScaleFactor(const vel::Rect& screenClipBox) {
  // Without the cut, x would pass 2 for any screen above 1.5 widths and the
  // middle step would never be reached as the steps intend.
  const double x = std::trunc(double(screenClipBox.right) / 3719.0 + 0.5);
  if (x <= 2.0) return 1.0f;
  if (x <= 4.0) return 2.0f;
  return 8.0f;
}

float GetPrintScaleFactor() { return GetPrintScaleFactor(GetScreenClipBox()); }
