// The logic gates (digital, and analog with supply pins), the regulator,
// the converter and function blocks, and the four-input gates made as
// edited copies of two-input gates. Inputs leave to the left from x = 0,
// outputs to the right from the body's tip; a gate's supply comes in from
// the middle of its top and leaves at the middle of its bottom.

#include <span>
#include <stdexcept>
#include <string>

#include "builtin/symbols/drawing_build.h"
#include "builtin/symbols/drawing_steps.h"
#include "builtin/symbols/symbol_rows.h"
#include "schematic/records/schematic_object_data.h"

namespace vel::builtin {

namespace {

// clang-format off
// Two-input bodies stand 64 high from y = 0, their front a half circle
// about (32,32) with its tip at (64,32).
constexpr SymbolLine kAndBody[] = {
  Segment(0, 0, 0, 64), Segment(0, 64, 32, 64), ArcAbout(32, 32, 32, -90, 90), Segment(32, 0, 0, 0),
};
// The concave back touches x = 8 in the middle; short stubs carry the
// inputs from the edge to the curve.
constexpr SymbolLine kOrFirstPart[] = {
  Segment(0, 0, 32, 0), ArcAbout(-56, 32, 64, -30, 30), ArcAbout(32, 32, 32, -90, 90),
};
constexpr SymbolLine kOrSecondPart[] = {
  Segment(0, 64, 32, 64), Segment(0, 16, 6, 16), Segment(0, 48, 6, 48),
};
constexpr SymbolLine kTwoInputBubble[] = {ArcAbout(68, 32, 4, 0, 360)};
constexpr SymbolLine kExclusiveCurve[] = {ArcAbout(-64, 32, 64, -30, 30)};
// Single-input bodies: back at x = 0 from y = -32 to 32, tip at (64,0).
constexpr SymbolLine kTriangle[] = {
  Segment(0, 0, 0, -32), Segment(0, 0, 0, 32), Segment(0, 32, 64, 0), Segment(0, -32, 64, 0),
};
constexpr SymbolLine kOneInputBubble[] = {ArcAbout(68, 0, 4, 0, 360)};
constexpr SymbolLine kHysteresis[] = {
  Segment(4, 16, 20, 16), Segment(16, -16, 32, -16), Segment(16, -16, 16, 16), Segment(20, -16, 20, 16),
};
constexpr SymbolLine kRegulatorBox[] = {
  Segment(0, 0, 0, 48), Segment(0, 48, 64, 48), Segment(64, 48, 64, 0), Segment(64, 0, 0, 0),
};
constexpr SymbolLine kInterfaceBox[] = {
  Segment(0, 0, 0, -8), Segment(0, 0, 0, 8), Segment(0, 8, 16, 8), Segment(16, 8, 16, -8), Segment(16, -8, 0, -8),
};
constexpr SymbolLine kLaplaceBox[] = {
  Segment(0, 0, 0, -8), Segment(0, 0, 0, 8), Segment(0, 8, 32, 8), Segment(32, 8, 32, -8), Segment(32, -8, 0, -8),
};
constexpr SymbolLine kSourceBox[] = {
  Segment(0, 0, 0, -32), Segment(0, 0, 0, 32), Segment(0, 32, 32, 32), Segment(32, 32, 32, -32),
  Segment(32, -32, 0, -32),
};

// The output pin stays at the tip, so a negated gate's stub runs through
// its bubble.
constexpr PinPlace kTwoInputPins[] = {{kPinLeft, {0, 16}}, {kPinLeft, {0, 48}}, {kPinRight, {64, 32}}};
constexpr PinPlace kAnalogTwoInputPins[] = {
  {kPinLeft, {0, 16}}, {kPinLeft, {0, 48}}, {kPinRight, {64, 32}}, {kPinUp, {32, 0}}, {kPinDown, {32, 64}},
};
constexpr PinPlace kOneInputPins[] = {{kPinLeft, {0, 0}}, {kPinRight, {64, 0}}};
constexpr PinPlace kAnalogOneInputPins[] = {
  {kPinLeft, {0, 0}}, {kPinRight, {64, 0}}, {kPinUp, {32, -16}}, {kPinDown, {32, 16}},
};
constexpr PinPlace kRegulatorPins[] = {
  {kPinLeft, {0, 16}}, {kPinLeft, {0, 32}}, {kPinDown, {32, 48}}, {kPinRight, {64, 32}}, {kPinRight, {64, 16}},
};
constexpr PinPlace kInterfacePins[] = {{kPinLeft, {0, 0}}, {kPinRight, {16, 0}}};
constexpr PinPlace kLaplacePins[] = {{kPinLeft, {0, 0}}, {kPinRight, {32, 0}}};
constexpr PinPlace kSourceBoxPins[] = {
  {kPinLeft, {0, -16}}, {kPinLeft, {0, 16}}, {kPinRight, {32, -16}}, {kPinRight, {32, 16}},
};

constexpr vel::Point kTwoInputAnchor{16, 0};
constexpr vel::Point kOneInputAnchor{16, 32};
constexpr vel::Point kBoxAnchor{16, 16};

constexpr SymbolRow kRows[] = {
  // entry width height placed anchor        frame offset pins                lines
  {73,  96, 64, true, kTwoInputAnchor, {0, 0}, kTwoInputPins,       kAndBody},
  {74,  96, 64, true, kTwoInputAnchor, {0, 0}, kTwoInputPins,       kAndBody, kTwoInputBubble},
  {75,  96, 64, true, kTwoInputAnchor, {0, 0}, kTwoInputPins,       kOrFirstPart, kOrSecondPart},
  {76,  96, 64, true, kTwoInputAnchor, {0, 0}, kTwoInputPins,       kOrFirstPart, kTwoInputBubble, kOrSecondPart},
  {77,  96, 64, true, kTwoInputAnchor, {0, 0}, kTwoInputPins,       kOrFirstPart, kOrSecondPart, kExclusiveCurve},
  {78,  96, 64, true, kTwoInputAnchor, {0, 0}, kTwoInputPins,       kOrFirstPart, kTwoInputBubble, kOrSecondPart,
                                                                    kExclusiveCurve},
  {79,  96, 64, true, kOneInputAnchor, {0, 0}, kOneInputPins,       kTriangle, kOneInputBubble},
  {100, 96, 64, true, kTwoInputAnchor, {0, 0}, kAnalogTwoInputPins, kAndBody},
  {98,  96, 64, true, kTwoInputAnchor, {0, 0}, kAnalogTwoInputPins, kAndBody, kTwoInputBubble},
  {101, 96, 64, true, kTwoInputAnchor, {0, 0}, kAnalogTwoInputPins, kOrFirstPart, kOrSecondPart},
  {99,  96, 64, true, kTwoInputAnchor, {0, 0}, kAnalogTwoInputPins, kOrFirstPart, kTwoInputBubble, kOrSecondPart},
  {102, 96, 64, true, kTwoInputAnchor, {0, 0}, kAnalogTwoInputPins, kOrFirstPart, kOrSecondPart, kExclusiveCurve},
  {103, 96, 64, true, kTwoInputAnchor, {0, 0}, kAnalogTwoInputPins, kOrFirstPart, kTwoInputBubble, kOrSecondPart,
                                                                    kExclusiveCurve},
  {104, 96, 64, true, kOneInputAnchor, {0, 0}, kAnalogOneInputPins, kTriangle, kOneInputBubble},
  {105, 96, 64, true, kOneInputAnchor, {0, 0}, kAnalogOneInputPins, kTriangle, kOneInputBubble, kHysteresis},
  {118, 96, 64, true, kTwoInputAnchor, {0, 0}, kRegulatorPins,      kRegulatorBox},
  {82,  48, 16, true, kBoxAnchor,      {0, 8}, kInterfacePins,      kInterfaceBox},
  {83,  48, 16, true, kBoxAnchor,      {0, 8}, kInterfacePins,      kInterfaceBox},
  {84,  64, 16, true, kBoxAnchor,      {0, 8}, kLaplacePins,        kLaplaceBox},
  {63,  64, 64, true, kOneInputAnchor, {0, 0}, kSourceBoxPins,      kSourceBox},
};
// clang-format on

// A four-input gate, the two-input gate it is made from and its own
// subcircuit (one of four inputs cannot be the source's). The copy moves
// the second input down twice and spreads the four inputs over the body's
// height.
struct FourInputCopy {
  int entry;
  int source;
  const char* model;
};
constexpr FourInputCopy kFourInputCopies[] = {
    {174, 73, "AND4"},   {175, 74, "NAND4"},  {176, 75, "OR4"},   {177, 76, "NOR4"},
    {178, 100, "AAND4"}, {179, 98, "ANAND4"}, {180, 101, "AOR4"}, {181, 99, "ANOR4"},
};

constexpr int16_t kUnplacedSide = 64;
// The pin counts the generic blocks are drawn for.
constexpr size_t kFewestBlockPins = 2;
constexpr size_t kMostBlockPins = 16;
constexpr size_t kTwoInputPinCount = 3;

}  // namespace

std::span<const SymbolRow> GateSymbolRows() { return kRows; }

// The Laplace block's definitions give it its object kind; its builder
// draws it and leaves the kind as it stands.
void DrawLaplace(DrawingBuild& build, int entry) {
  const int16_t kind = build.Entry(entry).objectKind;
  DrawSymbolRow(build, *FindSymbolRow(entry));
  build.Entry(entry).objectKind = kind;
}

// The analog flip-flops and counter have no drawing of their own. A
// drawing a loaded table brings is kept as it is, frame and all (it is in
// page units already, and a table saved after this build brings back the
// block drawn below). Without one, an entry with pins is drawn as the
// generic block of its pin count, so that every pin sits on the frame where
// a wire can reach it; the counter has no pins and keeps an empty frame
// (its placement command is never enabled).
void DrawUnplacedBlock(DrawingBuild& build, int entry) {
  TCSchematicObjectData& record = build.BeginEntry(entry);
  record.vectorSymbol = 1;
  if (!record.symbol.lines.empty()) return;
  const size_t pins = record.pins.size();
  if (pins >= kFewestBlockPins && pins <= kMostBlockPins) {
    DrawAsPinBlock(build, entry, int(pins));
    return;
  }
  build.WriteSize(entry, kUnplacedSide, kUnplacedSide);
}

void BuildFourInputGateSymbols(DrawingBuild& build, int entry) {
  const FourInputCopy* copy = nullptr;
  for (const FourInputCopy& row : kFourInputCopies) {
    if (row.entry == entry) copy = &row;
  }
  if (copy == nullptr) throw std::invalid_argument("no four-input gate at entry " + std::to_string(entry));
  TCSchematicObjectData& gate = build.CopyEntry(entry, copy->source);
  build.SetDeviceLetter(entry, "X");
  // Two more pins; every pin from the second input on moves two places
  // towards the end, and the second input is copied into the two places
  // it leaves.
  const size_t held = gate.pins.size();
  build.ResizePins(entry, held + 2);
  for (size_t to = held + 1; to >= kTwoInputPinCount; --to) build.CopyPin(entry, to, to - 2);
  build.CopyPin(entry, 2, 1);
  gate.PinAt(0).firstPoint.y -= 16;
  gate.PinAt(1).firstPoint.y -= 32;
  gate.PinAt(3).firstPoint.y += 16;
  // The two copied inputs carry the second input's name and number; a PCB
  // netlist keys pins by number and would join three inputs, so they get
  // names and numbers of their own. SPICE reads pin order only.
  build.NamePin(entry, 2, "in3", build.LowestFreePinNumber(entry));
  build.NamePin(entry, 3, "in4", build.LowestFreePinNumber(entry));
  gate.LabelAt(1).text = copy->model;
  gate.model.identity.name = std::string(copy->model) + "_XN";
}

}  // namespace vel::builtin
