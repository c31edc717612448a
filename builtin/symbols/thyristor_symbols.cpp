// The thyristor family: the diac, the triac built on it, the thyristor and
// the gate-turn-off thyristor built on that. The thyristor is the diode's
// drawing with a gate, but its pins run the other way round: pin 0 "a" at
// the bar, pin 2 "c" at the triangle's base. The triac, likewise, turns
// the diac's pins round and adds the gate as its pin 1.

#include <span>

#include "builtin/symbols/symbol_rows.h"

namespace vel::builtin {

namespace {

// clang-format off
// Written from the frame's corner, line 0 starting at the anchor (16,16).
constexpr SymbolLine kThyristor[] = {
  Segment(16, 16, 24, 16), Segment(24, 24, 24, 8),  Segment(40, 24, 40, 8),  Segment(40, 16, 48, 16),
  Segment(24, 24, 40, 16), Segment(24, 8, 40, 16),  Segment(40, 24, 48, 28), Segment(48, 28, 48, 32),
};
// A short bar across the gate lead's bend.
constexpr SymbolLine kGateTurnOff[] = {Segment(44, 28, 52, 28)};

// Drawn around the left lead's inner end: leads, bars, and three strokes
// making two opposed triangles between the bars.
constexpr SymbolLine kDiac[] = {
  Segment(0, 0, 8, 0),     Segment(24, 0, 32, 0),   Segment(8, -16, 8, 16), Segment(24, -16, 24, 16),
  Segment(8, -12, 24, -4), Segment(8, 4, 24, -4),   Segment(8, 4, 24, 12),
};
// Along the bottom to the gate pin, then up to the lower triangle.
constexpr SymbolLine kTriacGate[] = {Segment(16, 16, 32, 16), Segment(16, 16, 16, 8)};

// "a" at the bar, "g" at the gate lead's end, "c" at the triangle's base.
constexpr PinPlace kThyristorPins[] = {
  {kPinRight, {32, 0}}, {kPinRight, {32, 16}}, {kPinLeft, {0, 0}},
};
constexpr PinPlace kDiacPins[] = {{kPinLeft, {0, 0}}, {kPinRight, {32, 0}}};

constexpr vel::Point kAnchor{16, 16};

constexpr SymbolRow kRows[] = {
  // entry width height placed anchor   frame offset pins            pieces
  {89,   64,  32,  true,  kAnchor, {0, 0},  kDiacPins,      kDiac},
  {95,   64,  32,  true,  kAnchor, {0, 4},  kThyristorPins, kThyristor},
  {96,   64,  32,  true,  kAnchor, {0, 4},  kThyristorPins, kThyristor, kGateTurnOff},
  {97,   64,  32,  true,  kAnchor, {0, 0},  kThyristorPins, kDiac,      kTriacGate},
};
// clang-format on

}  // namespace

std::span<const SymbolRow> ThyristorSymbolRows() { return kRows; }

}  // namespace vel::builtin
