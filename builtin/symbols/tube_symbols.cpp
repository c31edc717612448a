// The vacuum tubes: an upright envelope (narrow, or wide for the double
// diodes) with the cathode at the bottom, the anodes at the top and dashed
// grids across. Six tubes are drawn here; the others are copies that bring
// out the heater, share it with the cathode, or make a dual triode of the
// double diode. A copy keeps its source's pins in place and appends its
// own, since pin order is the node order of the tube models; only the dual
// triode moves pins, to put each grid with its own triode.

#include <span>
#include <stdexcept>
#include <string>

#include "builtin/symbols/drawing_build.h"
#include "builtin/symbols/drawing_steps.h"
#include "builtin/symbols/symbol_rows.h"
#include "schematic/records/schematic_object_data.h"

namespace vel::builtin {

namespace {

constexpr vel::Point kAnchor{16, 32};

// clang-format off
// Line 0 is the envelope's left side, from (0,0) down.
constexpr SymbolLine kNarrowEnvelope[] = {
  Segment(0, 0, 0, 48), ArcAbout(16, 48, 16, 0, 180), Segment(32, 48, 32, 0), ArcAbout(16, 0, 16, 180, 0),
};
constexpr SymbolLine kWideEnvelope[] = {
  Segment(0, 0, 0, 48), ArcAbout(24, 48, 24, 0, 180), Segment(48, 48, 48, 0), ArcAbout(24, 0, 24, 180, 0),
};
constexpr SymbolLine kCathode[] = {Segment(8, 48, 24, 48), Segment(8, 48, 0, 64)};
constexpr SymbolLine kCommonCathode[] = {Segment(8, 48, 40, 48), Segment(8, 48, 0, 64)};
constexpr SymbolLine kFirstCathode[] = {Segment(8, 48, 20, 48), Segment(8, 48, 0, 64)};
constexpr SymbolLine kSecondCathode[] = {Segment(48, 64, 40, 48), Segment(28, 48, 40, 48)};
constexpr SymbolLine kAnode[] = {Segment(8, -8, 24, -8), Segment(16, -8, 16, -16)};
constexpr SymbolLine kTwoAnodes[] = {
  Segment(8, -8, 22, -8), Segment(16, -8, 16, -16), Segment(26, -8, 40, -8), Segment(32, -8, 32, -16),
};
// Dashed: four dashes 4 long with gaps of 4. The control grid comes in
// from the left side, the others from the right.
constexpr SymbolLine kControlGrid[] = {
  Segment(0, 32, 4, 32), Segment(8, 32, 12, 32), Segment(16, 32, 20, 32), Segment(24, 32, 28, 32),
};
constexpr SymbolLine kGridAt16[] = {
  Segment(32, 16, 28, 16), Segment(24, 16, 20, 16), Segment(16, 16, 12, 16), Segment(8, 16, 4, 16),
};
constexpr SymbolLine kGridAt0[] = {
  Segment(32, 0, 28, 0), Segment(24, 0, 20, 0), Segment(16, 0, 12, 0), Segment(8, 0, 4, 0),
};
// An inverted V below the cathode; on the narrow tubes its leads run out
// to the right-hand side, on the wide ones its ends are the pins.
constexpr SymbolLine kNarrowHeater[] = {
  Segment(8, 64, 16, 56), Segment(16, 56, 24, 64), Segment(8, 64, 8, 80), Segment(24, 64, 32, 64),
  Segment(8, 80, 32, 80),
};
constexpr SymbolLine kWideHeater[] = {Segment(16, 64, 24, 56), Segment(24, 56, 32, 64)};
// The heater whose left end joins the cathode pin.
constexpr SymbolLine kNarrowCommonHeater[] = {
  Segment(8, 64, 16, 56), Segment(16, 56, 24, 64), Segment(24, 64, 32, 64), Segment(8, 64, 0, 64),
};
constexpr SymbolLine kWideCommonHeater[] = {
  Segment(16, 64, 24, 56), Segment(24, 56, 32, 64), Segment(16, 64, 0, 64),
};
// The dual triode's grids, one from each side, and the heater's centre tap.
constexpr SymbolLine kDualGrids[] = {
  Segment(0, 32, 4, 32),   Segment(8, 32, 12, 32),  Segment(16, 32, 20, 32),
  Segment(28, 32, 32, 32), Segment(36, 32, 40, 32), Segment(44, 32, 48, 32),
};
constexpr SymbolLine kHeaterCentreTap[] = {
  Segment(24, 56, 24, 40), Segment(24, 40, 32, 40), Segment(32, 40, 48, 48),
};

constexpr PinPlace kTriodePins[] = {{kPinUp, {16, -16}}, {kPinLeft, {0, 32}}, {kPinDown, {0, 64}}};
constexpr PinPlace kTetrodePins[] = {
  {kPinUp, {16, -16}}, {kPinRight, {32, 16}}, {kPinLeft, {0, 32}}, {kPinDown, {0, 64}},
};
constexpr PinPlace kPentodePins[] = {
  {kPinUp, {16, -16}}, {kPinRight, {32, 0}}, {kPinRight, {32, 16}}, {kPinLeft, {0, 32}}, {kPinDown, {0, 64}},
};
constexpr PinPlace kDiodePins[] = {{kPinUp, {16, -16}}, {kPinDown, {0, 64}}};
constexpr PinPlace kCommonCathodePins[] = {{kPinUp, {16, -16}}, {kPinDown, {0, 64}}, {kPinUp, {32, -16}}};
constexpr PinPlace kSeparateCathodesPins[] = {
  {kPinUp, {16, -16}}, {kPinDown, {0, 64}}, {kPinUp, {32, -16}}, {kPinDown, {48, 64}},
};

constexpr SymbolRow kRows[] = {
  // entry width height placed anchor frame offset pins                  lines
  {109, 64, 112, true, kAnchor, {0, 0},  kTriodePins,           kNarrowEnvelope, kCathode, kAnode, kControlGrid},
  {111, 64, 112, true, kAnchor, {0, 0},  kTetrodePins,          kNarrowEnvelope, kCathode, kAnode, kControlGrid,
                                                                kGridAt16},
  {110, 64, 112, true, kAnchor, {0, 0},  kPentodePins,          kNarrowEnvelope, kCathode, kAnode, kControlGrid,
                                                                kGridAt0, kGridAt16},
  {148, 64, 112, true, kAnchor, {0, 0},  kDiodePins,            kNarrowEnvelope, kCathode, kAnode},
  {149, 48, 112, true, kAnchor, {16, 0}, kCommonCathodePins,    kWideEnvelope, kCommonCathode, kTwoAnodes},
  {150, 48, 112, true, kAnchor, {16, 0}, kSeparateCathodesPins, kWideEnvelope, kFirstCathode, kTwoAnodes,
                                                                kSecondCathode},
};
// clang-format on

struct AddedPin {
  const char* name;
  const char* number;
  PinPlace place;
};

struct Rename {
  size_t pin;
  const char* name;
};

// A copy of a tube: the pins it appends, the lines it adds after the
// source's, the pins it names anew and whether its model labels are
// cleared.
struct TubeVariant {
  int entry;
  int source;
  std::span<const AddedPin> pins;
  std::span<const SymbolLine> lines;
  std::span<const SymbolLine> moreLines = {};
  std::span<const Rename> renames = {};
  bool nullModelLabels = false;
  // The subcircuit of the valve with its heater pins: its pins differ from
  // the source's, so it cannot share the source's model.
  const char* model = nullptr;
};

// clang-format off
constexpr AddedPin kNarrowHeaterPins[] = {{"h1", "4", {kPinRight, {32, 80}}}, {"h2", "9", {kPinRight, {32, 64}}}};
constexpr AddedPin kDiodeHeaterPins[] = {{"h1", "3", {kPinRight, {32, 80}}}, {"h2", "4", {kPinRight, {32, 64}}}};
constexpr AddedPin kCommonCathodeHeaterPins[] = {{"h1", "4", {kPinDown, {16, 64}}}, {"h2", "5", {kPinDown, {32, 64}}}};
constexpr AddedPin kSeparateCathodesHeaterPins[] = {
  {"h1", "5", {kPinDown, {16, 64}}}, {"h2", "6", {kPinDown, {32, 64}}},
};
constexpr AddedPin kDualTriodeHeaterPins[] = {
  {"h1", "4", {kPinDown, {16, 64}}}, {"h2", "5", {kPinDown, {32, 64}}}, {"hct", "9", {kPinRight, {48, 48}}},
};
constexpr AddedPin kEighthPin[] = {{"nc", "6", {kPinRight, {32, 48}}}};
constexpr AddedPin kTriodeCommonHeaterPins[] = {{"h2", "4", {kPinDown, {32, 64}}}};
constexpr AddedPin kDiodeCommonHeaterPins[] = {{"h2", "3", {kPinDown, {32, 64}}}};
constexpr AddedPin kDualDiodeCommonHeaterPins[] = {{"h2", "4", {kPinDown, {32, 64}}}};
constexpr Rename kTriodeCathodeShared[] = {{2, "k/h1"}};
constexpr Rename kDualDiodeCathodeShared[] = {{1, "k/h1"}, {2, "a2"}};

constexpr TubeVariant kVariants[] = {
  // entry source pins                         lines          more lines        renames                  null labels
  {159, 109, kNarrowHeaterPins,           kNarrowHeater, {},                {},                      false, "ECC83Heater"},
  {161, 111, kNarrowHeaterPins,           kNarrowHeater, {},                {},                      false, "6L6Heater"},
  {160, 110, kNarrowHeaterPins,           kNarrowHeater, {},                {},                      false, "EL34Heater"},
  {162, 148, kDiodeHeaterPins,            kNarrowHeater, {},                {},                      false, "6D22SHeater"},
  {163, 149, kCommonCathodeHeaterPins,    kWideHeater},
  {164, 150, kSeparateCathodesHeaterPins, kWideHeater},
  {158, 157, kDualTriodeHeaterPins,       kWideHeater,   kHeaterCentreTap},
  {156, 160, kEighthPin,                  {},            {},                {},                      false, "EL34Heater8Pin"},
  {169, 109, kTriodeCommonHeaterPins,     kNarrowCommonHeater, {},          kTriodeCathodeShared,    true,  "ECC83CommonHeater"},
  {170, 148, kDiodeCommonHeaterPins,      kNarrowCommonHeater, {},          {},                      true,  "6D22SCommonHeater"},
  {171, 149, kDualDiodeCommonHeaterPins,  kWideCommonHeater,   {},          kDualDiodeCathodeShared},
};

// The dual triode's six pins after the reorder, in pin order.
constexpr const char* kDualTriodePinNames[][2] = {
  {"a1", "1"}, {"g1", "2"}, {"k1", "3"}, {"a2", "6"}, {"g2", "7"}, {"k2", "8"},
};
constexpr PinPlace kFirstGrid[] = {{kPinLeft, {0, 32}}};
constexpr PinPlace kSecondGrid[] = {{kPinRight, {48, 32}}};
// clang-format on

constexpr int kSeparateCathodes = 150;

const TubeVariant& VariantOf(int entry) {
  for (const TubeVariant& variant : kVariants) {
    if (variant.entry == entry) return variant;
  }
  throw std::invalid_argument("no tube variant at entry " + std::to_string(entry));
}

// The copy with its letter: what every variant starts with.
TCSchematicObjectData& CopyTube(DrawingBuild& build, int entry, int source) {
  TCSchematicObjectData& tube = build.CopyEntry(entry, source);
  build.SetDeviceLetter(entry, "X");
  return tube;
}

}  // namespace

std::span<const SymbolRow> TubeSymbolRows() { return kRows; }

void DrawTubeVariant(DrawingBuild& build, int entry) {
  const TubeVariant& variant = VariantOf(entry);
  TCSchematicObjectData& tube = CopyTube(build, entry, variant.source);
  const size_t held = tube.pins.size();
  build.ResizePins(entry, held + variant.pins.size());
  for (size_t j = 0; j < variant.pins.size(); ++j) {
    const AddedPin& added = variant.pins[j];
    // A socket number the tube already uses would join two nets on a
    // PCB; the pin takes the lowest free one instead.
    build.NamePin(entry, held + j, added.name, build.FreePinNumber(entry, added.number));
    build.WritePins(entry, std::span(&added.place, 1), kAnchor, held + j);
  }
  for (const Rename& rename : variant.renames) {
    TCSchematicPinData& pin = tube.PinAt(rename.pin);
    const std::string number =
        pin.parts.size() > TCSchematicPinData::kPinNumber ? pin.PartAt(TCSchematicPinData::kPinNumber).text : "";
    build.NamePin(entry, rename.pin, rename.name, number);
  }
  const size_t first = tube.symbol.lines.size();
  const size_t count = first + variant.lines.size() + variant.moreLines.size();
  build.WriteLines(entry, count, first, variant.lines);
  build.WriteLines(entry, count, first + variant.lines.size(), variant.moreLines);
  if (variant.model != nullptr) {
    tube.model.identity.name = std::string(variant.model) + "_XN";
    if (!variant.nullModelLabels) {
      tube.LabelAt(1).text = variant.model;
      tube.LabelAt(2).text = variant.model;
    }
  }
  if (variant.nullModelLabels) {
    tube.LabelAt(1).text = "(NULL)";
    tube.LabelAt(2).text = "(NULL)";
  }
}

// The double diode with separate cathodes becomes two triodes: its pins
// a1, k1, a2, k2 move so that each triode reads anode, grid, cathode, and
// the two grids are drawn in from either side.
void DrawDualTriode(DrawingBuild& build, int entry) {
  CopyTube(build, entry, kSeparateCathodes);
  build.ResizePins(entry, 6);
  build.CopyPin(entry, 5, 3);
  build.CopyPin(entry, 3, 2);
  build.CopyPin(entry, 2, 1);
  for (size_t j = 0; j < std::size(kDualTriodePinNames); ++j) {
    build.NamePin(entry, j, kDualTriodePinNames[j][0], kDualTriodePinNames[j][1]);
  }
  build.WritePins(entry, kFirstGrid, kAnchor, 1);
  build.WritePins(entry, kSecondGrid, kAnchor, 4);
  const size_t first = build.Entry(entry).symbol.lines.size();
  build.WriteLines(entry, first + std::size(kDualGrids), first, kDualGrids);
}

}  // namespace vel::builtin
