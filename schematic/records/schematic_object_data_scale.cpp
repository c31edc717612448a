// Scaling a component record: the symbol editor and pasting between pages
// of different units shrink or grow a whole record at once.

#include <algorithm>
#include <cstdint>

#include "schematic/records/point_helpers.h"
#include "schematic/records/schematic_object_data.h"

namespace {

// A 16-bit size scaled; a product beyond the field is held at its limit
// rather than wrapped into a negative size.
int16_t ScaleSide(int16_t side, float factor) {
  const int32_t scaled = vel::ScaleCoordinate(side, factor);
  return int16_t(std::clamp<int32_t>(scaled, INT16_MIN, INT16_MAX));
}

}  // namespace

void TCSchematicObjectData::Scale(float factor) {
  width = ScaleSide(width, factor);
  height = ScaleSide(height, factor);
  ScalePoint(secondPoint, factor);
  ScalePoint(drawingOffset, factor);
  for (TCLineData& line : symbol.lines) line.Scale(factor);
  for (TCSchematicPinData& pin : pins) {
    ScalePoint(pin.firstPoint, factor);
    ScalePoint(pin.secondPoint, factor);
  }
}
