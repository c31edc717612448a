#pragma once
// Geometry questions the page's wire code asks again and again: where a
// wire's ends are, whether two rectangles meet, whether a wire is straight.
// The page operations themselves are members of TCSchematicManager
// (wire_connectivity.cpp, net_names.cpp).

#include <cstddef>
#include <cstdint>

#include "platform/geometry.h"

class TCSchematicObject;

namespace vel {

// Object kinds the connectivity code treats specially.
inline constexpr int16_t kProbeObjectKind = 16;
inline constexpr int16_t kFirstConnectorKind = 18;
inline constexpr int16_t kLastConnectorKind = 22;  // ground
inline constexpr int16_t kGroundObjectKind = 22;

// Label and pin label slots of wires and pins.
inline constexpr size_t kWireValueLabel = 2;
inline constexpr size_t kWireNetLabel = 3;
inline constexpr size_t kPinVoltageSlot = 2;
inline constexpr size_t kPinCurrentSlot = 3;
inline constexpr size_t kPinNetSlot = 4;

// Two rectangles share at least one pixel.
bool RectsMeet(const Rect& a, const Rect& b);
// The straight line from `from` to `to` passes through a pixel of `rect`.
bool LineMeetsRect(Point from, Point to, const Rect& rect);
bool IsStraightDirection(int32_t direction);
bool IsConnectorKind(int16_t kind);
// The centre of a rectangle as the rubber bands and part splits use it.
Point RectCentre(const Rect& rect);
// How far the edges of a wire's end rectangle lie past the end on every
// side (the far edges one past its last pixel), given how far the wire's
// own rectangle reaches past it: what lies further from an area than this
// has no end rectangle meeting it.
int32_t WireEndRectReach(int32_t wireRectReach);
// The square an end of `wire` at `p` has: its end rectangles' rule, for
// any point.
Rect WireEndSquare(const TCSchematicObject& wire, Point p);
// The end rectangle (pin 0 or 1) of a wire.
Rect WireEndRect(const TCSchematicObject& wire, size_t end);
// Computes a wire's rectangle at its position and puts its two end pins on
// the ends of its line: a square around each end, as wide as the grab
// margin at the wire's zoom. Also used after a wire's line is made again.
void PlaceWireEndPins(TCSchematicObject& wire);

}  // namespace vel
