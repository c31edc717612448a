#include "waveforms/document/waveform_view_cursor.h"

namespace vel {

ViewCursor WaveformCursorFor(int32_t hitPart, int32_t mode, int32_t hoveredKind) {
  constexpr int32_t kGraphKind = 2;
  switch (hitPart) {
    case 0:
      if (mode == 2) return ViewCursor::kGrabbingHand;
      if (mode == 4 || mode == 5) return ViewCursor::kPointingHand;
      return ViewCursor::kArrow;
    case 1:  // a component
    case 3:  // a label
    case 6:  // a text
    case 8:  // a graph's trace
      return ViewCursor::kPointingHand;
    case 4:  // a pin: a graph's resize handle sizes
      return hoveredKind == kGraphKind ? ViewCursor::kSizeDiagonal : ViewCursor::kArrow;
    case 9:  // a graph's plot area
      return ViewCursor::kProbe;
    default:
      return ViewCursor::kArrow;
  }
}

}  // namespace vel
