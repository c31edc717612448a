// The page-structure entries: the test marker, the page connectors, the
// subcircuit pin connector, the ground and the title block. Each has one
// pin (the title block none) and only straight lines; line 0 of each
// starts at (0,0), which is the reference point.

#include <span>

#include "builtin/symbols/symbol_rows.h"

namespace vel::builtin {

namespace {

// clang-format off
// A stick from the pin point up and left to a small square head.
constexpr SymbolLine kTestMarker[] = {
  Segment(0, 0, -24, -24),    Segment(-32, -32, -32, -24), Segment(-32, -24, -24, -24),
  Segment(-24, -24, -24, -32), Segment(-24, -32, -32, -32),
};
// Bars 32, 20 and 8 long; the pin rises from the middle of the top one.
constexpr SymbolLine kGround[] = {
  Segment(0, 0, -16, 0), Segment(0, 0, 16, 0), Segment(-10, 4, 10, 4), Segment(-4, 8, 4, 8),
};
// Pointing left with its tip at (0,0).
constexpr SymbolLine kPentagon[] = {
  Segment(0, 0, 8, 8), Segment(8, -8, 0, 0), Segment(8, 8, 16, 8), Segment(16, 8, 16, -8),
  Segment(16, -8, 8, -8),
};
constexpr SymbolLine kCross[] = {Segment(6, -6, 16, 6), Segment(16, -6, 6, 6)};
constexpr SymbolLine kHexagon[] = {
  Segment(0, 0, 8, 8),    Segment(8, -8, 0, 0),  Segment(8, 8, 24, 8), Segment(24, 8, 32, 0),
  Segment(32, 0, 24, -8), Segment(24, -8, 8, -8),
};
constexpr SymbolLine kTitleBlock[] = {
  // outer frame
  Segment(0, 0, 320, 0), Segment(320, 0, 320, 240), Segment(320, 240, 0, 240), Segment(0, 240, 0, 0),
  // full-width rules
  Segment(0, 24, 320, 24), Segment(0, 48, 320, 48), Segment(0, 72, 320, 72), Segment(0, 96, 320, 96),
  Segment(0, 120, 320, 120), Segment(0, 168, 320, 168), Segment(0, 216, 320, 216),
  // caption column
  Segment(96, 0, 96, 216),
  // bottom row dividers, the divider of the row above it, the last divider
  Segment(176, 216, 176, 240), Segment(240, 216, 240, 240), Segment(272, 216, 272, 240),
  Segment(272, 168, 272, 216),
  Segment(288, 216, 288, 240),
};

constexpr PinPlace kPinBelow[] = {{kPinDown, {0, 0}}};
constexpr PinPlace kPinAbove[] = {{kPinUp, {0, 0}}};
constexpr PinPlace kPinAtTip[] = {{kPinLeft, {0, 0}}};
constexpr PinPlace kPinAtFlatSide[] = {{kPinRight, {16, 0}}};
constexpr PinPlace kPinAtRightTip[] = {{kPinRight, {32, 0}}};

constexpr SymbolRow kRows[] = {
  // entry width height placed anchor    frame offset pins            lines
  {16,   16,  16,  true,  {32, 32}, {0, 0},  kPinBelow,      kTestMarker},
  {22,   32,  32,  true,  {16, 16}, {0, 0},  kPinAbove,      kGround},
  {18,   32,  16,  true,  {16, 16}, {0, 8},  kPinAtTip,      kPentagon},
  {19,   32,  16,  true,  {0, 16},  {0, 8},  kPinAtFlatSide, kPentagon},
  {20,   48,  16,  true,  {0, 16},  {0, 8},  kPinAtRightTip, kHexagon},
  {21,   32,  16,  true,  {16, 16}, {0, 8},  kPinAtTip,      kPentagon, kCross},
  // No pin; the anchor and frame offset stay as defined or loaded.
  {168,  320, 240, false, {},       {},      {},             kTitleBlock},
};
// clang-format on

}  // namespace

std::span<const SymbolRow> PageSymbolRows() { return kRows; }

}  // namespace vel::builtin
