// The multi-pin analogue blocks: the op-amp, the buffer, the voltage-
// controlled and two-input amplifiers, the multiplier, the four linear
// controlled sources, the two switches, the divider and the transmission
// line. All but the op-amp draw around line 0's first point (0,0), so a
// pin offset is also the pin's place in the drawing. The op-amp is written
// from its frame's corner: its line 0 starts at its anchor (16,48), and
// placement by that point gives the same triangle as the two-input
// amplifier's.

#include <span>

#include "builtin/symbols/symbol_rows.h"

namespace vel::builtin {

namespace {

// clang-format off
constexpr SymbolLine kOpAmp[] = {
  Segment(16, 48, 16, 0),  Segment(16, 48, 16, 96), Segment(16, 0, 112, 48), Segment(112, 48, 16, 96),
  Segment(24, 12, 24, 20), Segment(20, 16, 28, 16), Segment(20, 80, 28, 80),
};
// Input side as two halves from its middle, then the slanted sides.
constexpr SymbolLine kWideTriangle[] = {
  Segment(0, 0, 0, -48), Segment(0, 0, 0, 48), Segment(0, 48, 96, 0), Segment(0, -48, 96, 0),
};
// The voltage-controlled amplifier marks its inputs top to bottom.
constexpr SymbolLine kVcaSigns[] = {
  Segment(0, -32, 8, -32), Segment(4, -28, 4, -36), Segment(0, -16, 8, -16),
  Segment(4, 12, 4, 20),   Segment(0, 16, 8, 16),   Segment(0, 32, 8, 32),
};
// The two-input amplifier: both pluses, then both minuses.
constexpr SymbolLine kTwoInputSigns[] = {
  Segment(0, -32, 8, -32), Segment(4, -28, 4, -36), Segment(0, 16, 8, 16),
  Segment(4, 12, 4, 20),   Segment(0, -16, 8, -16), Segment(0, 32, 8, 32),
};
constexpr SymbolLine kBufferTriangle[] = {
  Segment(0, 0, 0, -32), Segment(0, 0, 0, 32), Segment(0, 32, 64, 0), Segment(0, -32, 64, 0),
};
// A box 32 wide and 64 high with its left side drawn as two halves: the
// source frame's first five lines, shared by the multiplier, the switches
// and the divider.
constexpr SymbolLine kSourceBox[] = {
  Segment(0, 0, 0, -32), Segment(0, 0, 0, 32), Segment(0, 32, 32, 32), Segment(32, 32, 32, -32),
  Segment(32, -32, 0, -32),
};
constexpr SymbolLine kDiagonals[] = {Segment(0, -32, 32, 32), Segment(32, -32, 0, 32)};
// Plus and minus inside, arrowhead at the middle of the output side.
constexpr SymbolLine kSourceMarks[] = {
  Segment(12, -16, 20, -16), Segment(16, -12, 16, -20), Segment(12, 16, 20, 16),
  Segment(16, -4, 32, 0),    Segment(16, 4, 32, 0),
};
// The controlled and output quantities as vector letters 8 high.
constexpr SymbolLine kLeftV[] = {Segment(-8, 4, -12, -4), Segment(-8, 4, -4, -4)};
constexpr SymbolLine kRightV[] = {Segment(40, 4, 36, -4), Segment(40, 4, 44, -4)};
constexpr SymbolLine kLeftI[] = {Segment(-8, 4, -8, -4), Segment(-12, -4, -4, -4), Segment(-12, 4, -4, 4)};
constexpr SymbolLine kRightI[] = {Segment(40, 4, 40, -4), Segment(36, -4, 44, -4), Segment(36, 4, 44, 4)};
// Plus and minus beside the controlling pins and the blade between the
// switched pins.
constexpr SymbolLine kSwitchMarks[] = {
  Segment(4, -16, 12, -16), Segment(8, -12, 8, -20), Segment(4, 16, 12, 16), Segment(24, -16, 32, 16),
};
constexpr SymbolLine kDivision[] = {
  Segment(12, 0, 24, 0), ArcAbout(16, -8, 2, 0, 360), ArcAbout(16, 8, 2, 0, 360),
};
constexpr SymbolLine kLineBox[] = {
  Segment(0, 0, 0, -16), Segment(0, 0, 0, 16), Segment(0, 16, 96, 16), Segment(96, 16, 96, -16),
  Segment(96, -16, 0, -16),
};

// "+", "-", "VCC", "VEE", "OUT".
constexpr PinPlace kOpAmpPins[] = {
  {kPinLeft, {0, -32}}, {kPinLeft, {0, 32}}, {kPinUp, {32, -32}}, {kPinDown, {32, 32}}, {kPinRight, {96, 0}},
};
// Four inputs down the left side, the output, the two supplies.
constexpr PinPlace kFourInputPins[] = {
  {kPinLeft, {0, -32}}, {kPinLeft, {0, -16}}, {kPinLeft, {0, 16}}, {kPinLeft, {0, 32}},
  {kPinRight, {96, 0}}, {kPinUp, {32, -32}},  {kPinDown, {32, 32}},
};
// "in", "out", "Vcc", "Vee".
constexpr PinPlace kBufferPins[] = {
  {kPinLeft, {0, 0}}, {kPinRight, {64, 0}}, {kPinUp, {32, -16}}, {kPinDown, {32, 16}},
};
// Output pair on the right first, then the controlling pair on the left.
constexpr PinPlace kFourPoleBoxPins[] = {
  {kPinRight, {32, -16}}, {kPinRight, {32, 16}}, {kPinLeft, {0, -16}}, {kPinLeft, {0, 16}},
};
constexpr PinPlace kTwoInOneOutPins[] = {{kPinLeft, {0, -16}}, {kPinLeft, {0, 16}}, {kPinRight, {32, 0}}};
constexpr PinPlace kLinePins[] = {
  {kPinLeft, {0, -8}}, {kPinLeft, {0, 8}}, {kPinRight, {96, -8}}, {kPinRight, {96, 8}},
};

constexpr vel::Point kWideAnchor{16, 48};
constexpr vel::Point kSquareAnchor{16, 32};

constexpr SymbolRow kRows[] = {
  // entry width height placed anchor        frame offset pins               pieces
  {68,   128, 96,  true,  kWideAnchor,   {0, 0},  kOpAmpPins,       kOpAmp},
  {59,   64,  64,  true,  kSquareAnchor, {0, 0},  kFourPoleBoxPins, kSourceBox,      kSourceMarks, kLeftV, kRightV},
  {61,   64,  64,  true,  kSquareAnchor, {0, 0},  kFourPoleBoxPins, kSourceBox,      kSourceMarks, kLeftV, kRightI},
  {60,   64,  64,  true,  kSquareAnchor, {0, 0},  kFourPoleBoxPins, kSourceBox,      kSourceMarks, kLeftI, kRightV},
  {62,   64,  64,  true,  kSquareAnchor, {0, 0},  kFourPoleBoxPins, kSourceBox,      kSourceMarks, kLeftI, kRightI},
  {64,   128, 32,  true,  {16, 24},      {0, 8},  kLinePins,        kLineBox},
  {65,   64,  64,  true,  kSquareAnchor, {0, 0},  kFourPoleBoxPins, kSourceBox,      kSwitchMarks},
  {66,   64,  64,  true,  kSquareAnchor, {0, 0},  kFourPoleBoxPins, kSourceBox,      kSwitchMarks},
  {72,   64,  64,  true,  kSquareAnchor, {0, 0},  kTwoInOneOutPins, kSourceBox,      kDivision},
  {85,   128, 96,  true,  kWideAnchor,   {0, 0},  kFourInputPins,   kWideTriangle,   kTwoInputSigns},
  {86,   96,  64,  true,  kSquareAnchor, {0, 0},  kBufferPins,      kBufferTriangle},
  {87,   64,  64,  true,  kSquareAnchor, {0, 0},  kTwoInOneOutPins, kSourceBox,      kDiagonals},
  {88,   128, 96,  true,  kWideAnchor,   {0, 0},  kFourInputPins,   kWideTriangle,   kVcaSigns},
};
// clang-format on

}  // namespace

std::span<const SymbolRow> AmplifierSymbolRows() { return kRows; }

}  // namespace vel::builtin
