/*
 * Maps zooms to table steps and bounds stored ones.
 */
#include "schematic/records/zoom_table.h"

#include <cmath>

int FindZoomIndex(float zoom) {
  for (size_t i = 0; i < kSchematicZoomTable.size(); ++i) {
    if (kSchematicZoomTable[i] >= zoom) return int(i);
  }
  return kZoomIndexBeyondTable;
}

bool IsUsableZoom(float zoom) {
  return std::isfinite(zoom) && zoom >= kSmallestUsableZoom && zoom <= kLargestUsableZoom;
}

float StoredObjectZoom(float zoom) {
  // Tested first because NaN would pass the comparison below unchanged: 300 gives 1.0, 100 gives
  // 4.0.
  if (!IsUsableZoom(zoom)) return kFallbackZoom;
  return zoom > kLargestViewZoom ? kLargestViewZoom : zoom;
}
