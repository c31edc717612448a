// The generic blocks with 2 to 16 pins, the symbols sub-schematics show on
// their parent pages: a rectangle with the pins on its edges. Four shapes
// by pin count; in the largest, pins walk anticlockwise from the top of
// the left edge (down the left, along the bottom, up the right, back along
// the top), each side filling its slots by a fixed pattern. Pin i's place
// is node i of the block, so the walk is the block's contract with the
// sub-schematic.

#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "builtin/symbols/drawing_build.h"
#include "builtin/symbols/drawing_steps.h"
#include "builtin/symbols/symbol_rows.h"
#include "schematic/records/schematic_object_data.h"

namespace vel::builtin {

namespace {

constexpr int kFirstBlockEntry = 117;  // the block with N pins is entry 117 + N
constexpr int kFewestPins = 2;
constexpr int kMostPins = 16;

struct Shape {
  int16_t width;
  int16_t height;
  vel::Point anchor;
  vel::Point frameOffset;
};

// clang-format off
constexpr Shape kTwoPinShape{64, 16, {16, 16}, {0, 8}};
constexpr Shape kThreePinShape{64, 64, {16, 32}, {0, 0}};
constexpr Shape kSmallShape{64, 64, {16, 32}, {0, 0}};
constexpr Shape kLargeShape{112, 112, {16, 56}, {0, 0}};

// The rectangle with its left edge as two halves from the middle.
constexpr SymbolLine kTwoPinBox[] = {
  Segment(0, 0, 0, -8), Segment(0, 0, 0, 8), Segment(0, 8, 32, 8), Segment(32, 8, 32, -8), Segment(32, -8, 0, -8),
};
constexpr SymbolLine kSmallBox[] = {
  Segment(0, 0, 0, -32), Segment(0, 0, 0, 32), Segment(0, 32, 32, 32), Segment(32, 32, 32, -32),
  Segment(32, -32, 0, -32),
};
constexpr SymbolLine kLargeBox[] = {
  Segment(0, 0, 0, -40), Segment(0, 0, 0, 40), Segment(0, 40, 80, 40), Segment(80, 40, 80, -40),
  Segment(80, -40, 0, -40),
};
// Square above the reference point, and the bottom pin's lead.
constexpr SymbolLine kThreePinBox[] = {
  Segment(0, 0, 32, 0), Segment(32, 0, 32, -32), Segment(32, -32, 0, -32), Segment(0, -32, 0, 0),
  Segment(16, 0, 16, 16),
};

constexpr PinPlace kTwoPins[] = {{kPinLeft, {0, 0}}, {kPinRight, {32, 0}}};
constexpr PinPlace kThreePins[] = {{kPinLeft, {0, -16}}, {kPinDown, {16, 16}}, {kPinRight, {32, -16}}};
// clang-format on

// A side of the small or large shape: its slots in walking order.
struct Side {
  int16_t kind;
  std::array<vel::Point, 4> slots;
};

// Three slots a side; a side with two pins uses the outer two.
constexpr Side kSmallLeft{kPinLeft, {{{0, -16}, {0, 0}, {0, 16}}}};
constexpr Side kSmallRight{kPinRight, {{{32, 16}, {32, 0}, {32, -16}}}};
constexpr std::array<std::array<int, 3>, 4> kSmallSlotsUsed = {{{}, {1}, {0, 2}, {0, 1, 2}}};

constexpr std::array<Side, 4> kLargeSides = {{
    {kPinLeft, {{{0, -24}, {0, -8}, {0, 8}, {0, 24}}}},
    {kPinDown, {{{16, 40}, {32, 40}, {48, 40}, {64, 40}}}},
    {kPinRight, {{{80, 24}, {80, 8}, {80, -8}, {80, -24}}}},
    {kPinUp, {{{64, -40}, {48, -40}, {32, -40}, {16, -40}}}},
}};
// By pins on the side: one takes slot 2, two the ends, three leave slot 3 empty.
constexpr std::array<std::array<int, 4>, 5> kLargeSlotsUsed = {{{}, {1}, {0, 3}, {0, 1, 3}, {0, 1, 2, 3}}};
// Pins on the left, bottom, right and top edges, for 7 to 16 pins.
constexpr std::array<std::array<int, 4>, 10> kLargePinsPerSide = {{
    {2, 2, 2, 1}, {2, 2, 2, 2}, {2, 3, 2, 2}, {2, 4, 2, 2}, {2, 4, 2, 3},
    {2, 4, 2, 4}, {3, 4, 2, 4}, {4, 4, 2, 4}, {4, 4, 3, 4}, {4, 4, 4, 4},
}};

void AddSide(std::vector<PinPlace>& pins, const Side& side, std::span<const int> used) {
  for (int slot : used) pins.push_back({side.kind, side.slots[size_t(slot)]});
}

std::vector<PinPlace> SmallBlockPins(int pinCount) {
  const int left = (pinCount + 1) / 2;
  std::vector<PinPlace> pins;
  AddSide(pins, kSmallLeft, std::span<const int>(kSmallSlotsUsed[size_t(left)]).first(size_t(left)));
  const int right = pinCount - left;
  AddSide(pins, kSmallRight, std::span<const int>(kSmallSlotsUsed[size_t(right)]).first(size_t(right)));
  return pins;
}

std::vector<PinPlace> LargeBlockPins(int pinCount) {
  const std::array<int, 4>& perSide = kLargePinsPerSide[size_t(pinCount - 7)];
  std::vector<PinPlace> pins;
  for (size_t side = 0; side < kLargeSides.size(); ++side) {
    const size_t count = size_t(perSide[side]);
    AddSide(pins, kLargeSides[side], std::span<const int>(kLargeSlotsUsed[count]).first(count));
  }
  return pins;
}

}  // namespace

void BuildPinBlockSymbols(DrawingBuild& build, int pinCount) {
  if (pinCount < kFewestPins || pinCount > kMostPins) {
    throw std::invalid_argument("a pin block has 2 to 16 pins, not " + std::to_string(pinCount));
  }
  DrawAsPinBlock(build, kFirstBlockEntry + pinCount, pinCount);
}

void DrawAsPinBlock(DrawingBuild& build, int index, int pinCount) {
  if (pinCount < kFewestPins || pinCount > kMostPins) {
    throw std::invalid_argument("a pin block has 2 to 16 pins, not " + std::to_string(pinCount));
  }
  TCSchematicObjectData& entry = build.BeginEntry(index);
  Shape shape = kLargeShape;
  std::span<const SymbolLine> lines = kLargeBox;
  std::vector<PinPlace> pins;
  if (pinCount == 2) {
    shape = kTwoPinShape;
    lines = kTwoPinBox;
    pins.assign(std::begin(kTwoPins), std::end(kTwoPins));
  } else if (pinCount == 3) {
    shape = kThreePinShape;
    lines = kThreePinBox;
    pins.assign(std::begin(kThreePins), std::end(kThreePins));
  } else if (pinCount <= 6) {
    shape = kSmallShape;
    lines = kSmallBox;
    pins = SmallBlockPins(pinCount);
  } else {
    pins = LargeBlockPins(pinCount);
  }
  // Only the first N pins are the block's; any further ones a saved table
  // brought stay as loaded.
  build.WritePins(index, pins, shape.anchor);
  build.WritePlacement(index, shape.anchor, shape.frameOffset);
  build.WriteLines(index, lines.size(), 0, lines);
  entry.vectorSymbol = 1;
  build.WriteSize(index, shape.width, shape.height);
}

void DrawPinBlock(DrawingBuild& build, int entry) { BuildPinBlockSymbols(build, entry - kFirstBlockEntry); }

}  // namespace vel::builtin
