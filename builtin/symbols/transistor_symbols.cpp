// The transistors and their relatives: bipolar, MOS, junction and GaAs
// FETs in N and P forms, three- and four-terminal, then the dual-gate
// MOSFETs, the unijunction transistor and the IGBTs built on the same
// pieces. Pin order is node order: collector or drain, base or gate,
// emitter or source, then the substrate or second gate.
//
// The bipolar, MOS and IGBT drawings are written from the frame's corner,
// line 0 starting at the anchor (16,32); the junction-FET family draws
// around the middle of its channel bar, which the anchor (32,32) places.
// A four-terminal form is 80 wide: its substrate stub reaches the right
// edge from the middle of the drawing's right side.

#include <span>

#include "builtin/symbols/symbol_rows.h"

namespace vel::builtin {

namespace {

// clang-format off
constexpr SymbolLine kBipolar[] = {
  Segment(16, 32, 32, 32), Segment(32, 48, 32, 16), Segment(32, 32, 64, 16), Segment(32, 32, 64, 48),
};
// N: on the emitter at its pin, pointing out. P: at the base bar, pointing in.
constexpr SymbolLine kNBipolarArrow[] = {Segment(48, 44, 64, 48), Segment(52, 37, 64, 48)};
constexpr SymbolLine kPBipolarArrow[] = {Segment(32, 32, 48, 36), Segment(32, 32, 45, 42)};
// Across the substrate stub's inner end.
constexpr SymbolLine kCornerTick[] = {Segment(64, 28, 64, 36)};

// Gate lead and plate, drain and source connections.
constexpr SymbolLine kMosGate[] = {
  Segment(16, 32, 32, 32), Segment(32, 48, 32, 16), Segment(40, 20, 64, 20), Segment(40, 44, 64, 44),
};
// N: on the bulk line at the channel, pointing in. P: at the bulk line's
// outer end, pointing out.
constexpr SymbolLine kNMosArrow[] = {Segment(40, 32, 44, 28), Segment(40, 32, 44, 36)};
constexpr SymbolLine kPMosArrow[] = {Segment(60, 36, 64, 32), Segment(60, 28, 64, 32)};
// Bulk line, drops to the pins, the broken channel, and last the tie of
// the bulk to the source, which the four-terminal forms leave off so that
// the bulk line ends on the substrate pin.
constexpr SymbolLine kMosChannel[] = {
  Segment(40, 32, 64, 32), Segment(64, 44, 64, 48), Segment(64, 20, 64, 16), Segment(40, 40, 40, 48),
  Segment(40, 24, 40, 16), Segment(40, 28, 40, 36), Segment(64, 32, 64, 44),
};
constexpr std::span<const SymbolLine> kMosChannelUntied = std::span<const SymbolLine>(kMosChannel).first(6);
constexpr SymbolLine kSecondGate[] = {Segment(16, 48, 32, 48)};

// Channel bar in two halves, gate lead, drain and source connections.
constexpr SymbolLine kJunctionBody[] = {
  Segment(0, 0, 0, -16), Segment(0, 0, 0, 16), Segment(0, 4, -16, 4), Segment(0, -12, 32, -12),
  Segment(0, 12, 32, 12),
};
// N: tip on the channel bar. P: tip at the gate lead's outer end.
constexpr SymbolLine kNJunctionArrow[] = {Segment(0, 4, -8, 0), Segment(0, 4, -8, 8)};
constexpr SymbolLine kPJunctionArrow[] = {Segment(-16, 4, -8, 0), Segment(-16, 4, -8, 8)};
// Drops to the drain and source pins, and the jog up to the gate pin.
constexpr SymbolLine kJunctionLeads[] = {
  Segment(32, -12, 32, -16), Segment(32, 12, 32, 16), Segment(-16, 0, -16, 4),
};
constexpr SymbolLine kCentreTick[] = {Segment(32, -4, 32, 4)};

// The junction drawing with its emitter slanted straight to the pin and
// the arrow along it.
constexpr SymbolLine kUnijunction[] = {
  Segment(0, 0, 0, -16),     Segment(0, 0, 0, 16),     Segment(0, 4, -16, 0),
  Segment(0, -12, 32, -12),  Segment(0, 12, 32, 12),   Segment(0, 4, -8, -2),
  Segment(0, 4, -10, 6),     Segment(32, -12, 32, -16), Segment(32, 12, 32, 16),
};

// MOS gate, bipolar leads from the middle of a broken channel bar.
constexpr SymbolLine kIgbtBody[] = {
  Segment(16, 32, 32, 32), Segment(32, 48, 32, 16), Segment(40, 32, 64, 16), Segment(40, 32, 64, 48),
};
constexpr SymbolLine kNIgbtArrow[] = {Segment(64, 48, 49, 43), Segment(54, 36, 64, 48)};
constexpr SymbolLine kPIgbtArrow[] = {Segment(40, 32, 53, 45), Segment(40, 32, 56, 38)};
constexpr SymbolLine kIgbtChannel[] = {
  Segment(40, 16, 40, 24), Segment(40, 28, 40, 36), Segment(40, 40, 40, 48),
};

// Collector or drain up, base or gate left, emitter or source down,
// substrate right.
constexpr PinPlace kCornerPins3[] = {
  {kPinUp, {48, -16}}, {kPinLeft, {0, 0}}, {kPinDown, {48, 16}},
};
constexpr PinPlace kCornerPins4[] = {
  {kPinUp, {48, -16}}, {kPinLeft, {0, 0}}, {kPinDown, {48, 16}}, {kPinRight, {48, 0}},
};
// The second gate sits below the first, on the left too.
constexpr PinPlace kDualGatePins[] = {
  {kPinUp, {48, -16}}, {kPinLeft, {0, 0}}, {kPinDown, {48, 16}}, {kPinLeft, {0, 16}},
};
constexpr PinPlace kCentrePins3[] = {
  {kPinUp, {32, -16}}, {kPinLeft, {-16, 0}}, {kPinDown, {32, 16}},
};
constexpr PinPlace kCentrePins4[] = {
  {kPinUp, {32, -16}}, {kPinLeft, {-16, 0}}, {kPinDown, {32, 16}}, {kPinRight, {32, 0}},
};

constexpr vel::Point kCornerAnchor{16, 32};
constexpr vel::Point kCentreAnchor{32, 32};

constexpr SymbolRow kRows[] = {
  // entry width height placed anchor        frame offset pins           pieces
  {43,   64,  64,  true,  kCornerAnchor, {0, 0},  kCornerPins3,  kBipolar,      kNBipolarArrow},
  {44,   64,  64,  true,  kCornerAnchor, {0, 0},  kCornerPins3,  kBipolar,      kPBipolarArrow},
  {45,   80,  64,  true,  kCornerAnchor, {0, 0},  kCornerPins4,  kBipolar,      kNBipolarArrow, kCornerTick},
  {46,   80,  64,  true,  kCornerAnchor, {0, 0},  kCornerPins4,  kBipolar,      kPBipolarArrow, kCornerTick},
  {47,   64,  64,  true,  kCornerAnchor, {0, 0},  kCornerPins3,  kMosGate,      kNMosArrow,     kMosChannel},
  {48,   64,  64,  true,  kCornerAnchor, {0, 0},  kCornerPins3,  kMosGate,      kPMosArrow,     kMosChannel},
  {49,   80,  64,  true,  kCornerAnchor, {0, 0},  kCornerPins4,  kMosGate,      kNMosArrow,     kMosChannelUntied},
  {50,   80,  64,  true,  kCornerAnchor, {0, 0},  kCornerPins4,  kMosGate,      kPMosArrow,     kMosChannelUntied},
  {51,   64,  64,  true,  kCentreAnchor, {0, 0},  kCentrePins3,  kJunctionBody, kNJunctionArrow, kJunctionLeads},
  {52,   64,  64,  true,  kCentreAnchor, {0, 0},  kCentrePins3,  kJunctionBody, kPJunctionArrow, kJunctionLeads},
  {53,   80,  64,  true,  kCentreAnchor, {0, 0},  kCentrePins4,  kJunctionBody, kNJunctionArrow, kJunctionLeads, kCentreTick},
  {54,   80,  64,  true,  kCentreAnchor, {0, 0},  kCentrePins4,  kJunctionBody, kPJunctionArrow, kJunctionLeads, kCentreTick},
  // The GaAs FETs are drawn as the junction FETs.
  {55,   64,  64,  true,  kCentreAnchor, {0, 0},  kCentrePins3,  kJunctionBody, kNJunctionArrow, kJunctionLeads},
  {56,   64,  64,  true,  kCentreAnchor, {0, 0},  kCentrePins3,  kJunctionBody, kPJunctionArrow, kJunctionLeads},
  {57,   80,  64,  true,  kCentreAnchor, {0, 0},  kCentrePins4,  kJunctionBody, kNJunctionArrow, kJunctionLeads, kCentreTick},
  {58,   80,  64,  true,  kCentreAnchor, {0, 0},  kCentrePins4,  kJunctionBody, kPJunctionArrow, kJunctionLeads, kCentreTick},
  // The dual-gate MOSFETs keep the bulk tied to the source.
  {90,   64,  64,  true,  kCornerAnchor, {0, 0},  kDualGatePins, kMosGate,      kNMosArrow,     kMosChannel,    kSecondGate},
  {91,   64,  64,  true,  kCornerAnchor, {0, 0},  kDualGatePins, kMosGate,      kPMosArrow,     kMosChannel,    kSecondGate},
  {92,   64,  64,  true,  kCentreAnchor, {0, 0},  kCentrePins3,  kUnijunction},
  {93,   64,  64,  true,  kCornerAnchor, {0, 0},  kCornerPins3,  kIgbtBody,     kNIgbtArrow,    kIgbtChannel},
  {94,   64,  64,  true,  kCornerAnchor, {0, 0},  kCornerPins3,  kIgbtBody,     kPIgbtArrow,    kIgbtChannel},
};
// clang-format on

}  // namespace

std::span<const SymbolRow> TransistorSymbolRows() { return kRows; }

}  // namespace vel::builtin
