#include "simulation/records/printer_data.h"

#include <algorithm>

#include "simulation/records/screen_measurement.h"

VEL_IMPLEMENT_SERIAL(TCPrinterData, 100)

void TCPrinterData::Serialize(vel::Archive& ar) {
  Reserved.Serialize(ar);
  ar.Transfer(SpareFloat1);
  ar.Transfer(Border);
  ar.Transfer(SpareFloat2);
  ar.Transfer(PageRect);
}

int32_t TCPrinterData::UsableBorder(const vel::Rect& box) const {
  // The border comes from the settings file and may hold anything: below
  // 0 it would push the page past the screen, and past half the shorter
  // side it would turn the page inside out (or overflow the arithmetic).
  // Clamp it so that at least one pixel of page is left.
  const int64_t shorter =
      std::min(int64_t(box.right) - box.left, int64_t(box.bottom) - box.top);
  const int64_t largest = std::max<int64_t>(0, (shorter - 1) / 2);
  return int32_t(std::clamp<int64_t>(Border, 0, largest));
}

void TCPrinterData::SetMarginsFromScreen() {
  const vel::Rect box = GetScreenClipBox();
  const int32_t border = UsableBorder(box);
  PageRect = vel::Rect(box.left + border, box.top + border, box.right - border,
                       box.bottom - border);
}
