// The two-terminal parts: resistors, capacitors, inductors, the fuse, the
// crystal and the diodes. All lie horizontally, 64 half units wide with
// their stubs. The resistor family draws around its reference point at the
// zig-zag's centre; the capacitors, crystal and diodes are written from
// the frame's corner with line 0 starting at the anchor itself.

#include <span>

#include "builtin/symbols/symbol_rows.h"

namespace vel::builtin {

namespace {

// clang-format off
constexpr SymbolLine kZigZag[] = {
  Segment(0, 0, 4, -8),     Segment(0, 0, -4, 8),    Segment(-16, 0, -12, -8),
  Segment(-12, -8, -4, 8),  Segment(4, -8, 12, 8),   Segment(12, 8, 16, 0),
};
constexpr SymbolLine kVaristorMarks[] = {Segment(-16, 8, 16, -8), Segment(16, -8, 16, -16)};
constexpr SymbolLine kThermistorCircle[] = {ArcAbout(0, 0, 16, 0, 360)};
// Both halves are written -180..0 in size; the start angle picks the half.
constexpr SymbolLine kFuse[] = {
  Segment(0, 0, 0, 0), ArcAbout(8, 0, 8, 0, -180), ArcAbout(-8, 0, 8, -180, 0),
};
constexpr SymbolLine kInductor[] = {
  Segment(0, 0, 0, 0), ArcAbout(8, 0, 8, -180, 0), ArcAbout(-8, 0, 8, -180, 0),
  ArcAbout(-20, -4, 2, 0, 360),
};
// Above the windings, outside the frame.
constexpr SymbolLine kCore[] = {Segment(-32, -16, 32, -16), Segment(-32, -12, 32, -12)};
constexpr SymbolLine kCapacitor[] = {
  Segment(16, 16, 28, 16), Segment(36, 16, 48, 16), Segment(28, 24, 28, 8), Segment(36, 24, 36, 8),
};
constexpr SymbolLine kCrystal[] = {
  Segment(16, 16, 24, 16), Segment(40, 16, 48, 16), Segment(24, 12, 24, 20), Segment(40, 12, 40, 20),
  Segment(28, 8, 36, 8),   Segment(36, 8, 36, 24),  Segment(36, 24, 28, 24), Segment(28, 24, 28, 8),
};
// Anode at pin 0: the triangle points from pin 0 to the bar at pin 1.
constexpr SymbolLine kDiode[] = {
  Segment(16, 16, 24, 16), Segment(40, 16, 48, 16), Segment(24, 24, 24, 8),
  Segment(24, 8, 40, 16),  Segment(40, 16, 24, 24), Segment(40, 24, 40, 8),
};
constexpr SymbolLine kZenerBends[] = {Segment(40, 24, 48, 28), Segment(40, 8, 32, 4)};
constexpr SymbolLine kSchottkyHooks[] = {
  Segment(40, 24, 44, 24), Segment(44, 24, 44, 20), Segment(40, 8, 36, 8), Segment(36, 8, 36, 12),
};

constexpr PinPlace kCentrePins[] = {{kPinLeft, {-16, 0}}, {kPinRight, {16, 0}}};
// Right end, wiper rising from the centre, left end.
constexpr PinPlace kVariableResistorPins[] = {
  {kPinRight, {16, 0}}, {kPinUp, {0, 0}}, {kPinLeft, {-16, 0}},
};
constexpr PinPlace kCornerPins[] = {{kPinLeft, {0, 0}}, {kPinRight, {32, 0}}};

constexpr vel::Point kCentreAnchor{32, 16};
constexpr vel::Point kCornerAnchor{16, 16};

constexpr SymbolRow kRows[] = {
  // entry width height placed anchor        frame offset pins                 lines       more lines
  {35,   64,  16,  true,  kCentreAnchor, {0, 8},  kCentrePins,           kZigZag},
  {81,   64,  16,  true,  kCentreAnchor, {0, 8},  kVariableResistorPins, kZigZag},
  {36,   64,  16,  true,  kCentreAnchor, {0, 8},  kCentrePins,           kZigZag},
  {37,   64,  16,  true,  kCornerAnchor, {0, 8},  kCornerPins,           kCapacitor},
  {38,   64,  16,  true,  kCornerAnchor, {0, 8},  kCornerPins,           kCapacitor},
  {39,   64,  16,  true,  kCentreAnchor, {0, 8},  kCentrePins,           kInductor},
  {40,   64,  16,  true,  kCornerAnchor, {0, 8},  kCornerPins,           kDiode},
  {41,   64,  24,  true,  kCornerAnchor, {0, 4},  kCornerPins,           kDiode,     kZenerBends},
  {42,   64,  24,  true,  kCornerAnchor, {0, 4},  kCornerPins,           kDiode,     kSchottkyHooks},
  {153,  64,  16,  true,  kCentreAnchor, {0, 8},  kCentrePins,           kFuse},
  {152,  64,  32,  true,  kCentreAnchor, {0, 0},  kCentrePins,           kZigZag,    kThermistorCircle},
  {151,  64,  16,  true,  kCentreAnchor, {0, 8},  kCentrePins,           kZigZag,    kVaristorMarks},
  {116,  64,  16,  true,  kCornerAnchor, {0, 8},  kCornerPins,           kCrystal},
  {155,  64,  16,  true,  kCentreAnchor, {0, 8},  kCentrePins,           kInductor,  kCore},
};
// clang-format on

}  // namespace

std::span<const SymbolRow> PassiveSymbolRows() { return kRows; }

}  // namespace vel::builtin
