// The transformers, drawn on their side: windings of two half circles
// above and below a horizontal core. The plain and the centre-tapped
// transformer are drawn here; the forms with more windings are copies
// that append one more transformer to the right of their source, and the
// others cut or rearrange the copied pins and windings. Pin order is the
// node order the subcircuit models receive, so appended pins go at the
// end and pins are only moved where a form drops one.

#include <iterator>
#include <span>
#include <stdexcept>
#include <string>

#include "builtin/symbols/drawing_build.h"
#include "builtin/symbols/drawing_steps.h"
#include "builtin/symbols/symbol_rows.h"
#include "schematic/records/schematic_object_data.h"

namespace vel::builtin {

namespace {

constexpr int kPlain = 67;
constexpr int kCentreTapped = 142;
constexpr int kDual = 139;
constexpr int kOneCentreTap = 172;
constexpr int kDualOneCentreTap = 173;
constexpr int kFlyback = 147;
constexpr int kOutput = 146;

constexpr vel::Point kAnchor{32, 16};
constexpr size_t kLinesPerTransformer = 7;
constexpr int32_t kTransformerPitch = 80;  // from one transformer to the next
constexpr int16_t kHeight = 32;

// clang-format off
// The core along y = 0, the primary along y = -16 and the secondary along
// y = 16, both bulging towards the core, and the phase dot above pin 0.
constexpr SymbolLine kTransformer[] = {
  Segment(0, 0, 32, 0), Segment(-32, 0, 0, 0),
  ArcAbout(8, -16, 8, 0, -180), ArcAbout(-8, -16, 8, 0, -180),
  ArcAbout(8, 16, 8, -180, 0), ArcAbout(-8, 16, 8, -180, 0),
  ArcAbout(-16, -20, 2, 0, 360),
};
constexpr PinPlace kPlainPins[] = {
  {kPinLeft, {-16, -16}}, {kPinRight, {16, -16}}, {kPinLeft, {-16, 16}}, {kPinRight, {16, 16}},
};
// The centre taps leave their windings away from the core.
constexpr PinPlace kCentreTappedPins[] = {
  {kPinLeft, {-16, -16}}, {kPinUp, {0, -16}},  {kPinRight, {16, -16}},
  {kPinLeft, {-16, 16}},  {kPinDown, {0, 16}}, {kPinRight, {16, 16}},
};

constexpr SymbolRow kRows[] = {
  // entry          width height placed anchor  frame offset pins              lines
  {kPlain,        64, kHeight, true, kAnchor, {0, 0}, kPlainPins,        kTransformer},
  {kCentreTapped, 64, kHeight, true, kAnchor, {0, 0}, kCentreTappedPins, kTransformer},
};

// The straight lines that join each transformer's core to the next.
constexpr SymbolLine kCoreBridges[] = {Segment(32, 0, 48, 0), Segment(112, 0, 128, 0), Segment(192, 0, 208, 0)};
// The output transformer's secondary grows by a third half circle.
constexpr SymbolLine kOutputSecondaryTurn[] = {ArcAbout(-24, 16, 8, -180, 0)};
// clang-format on

struct Texts {
  const char* entryName;
  const char* label0;  // "Device Type"
  const char* label1;  // "Spice Name"; the model is named after it
};

// A form with one transformer more than its source.
struct AppendedForm {
  int entry;
  int source;
  int transformers;  // k, in the source
  Texts texts;
  const char* pinNames[6];
};

constexpr AppendedForm kAppendedForms[] = {
    {139, kPlain, 1, {"Dual Transformer", "Transformer Dual", "TransformerDual"}, {"+3", "-3", "+4", "-4"}},
    {140, 139, 2, {"Triple Transformer", "Transformer Triple", "TransformerTriple"}, {"+5", "-5", "+6", "-6"}},
    {141, 140, 3, {"Quad Transformer", "Transformer Quad", "TransformerQuad"}, {"+7", "-7", "+8", "-8"}},
    {143, kCentreTapped, 1,
     {"Dual Center Taped Transformer", "Transformer Centertaped Dual", "TransformerCentertapedDual"},
     {"+3", "ct3", "-3", "+4", "ct4", "-4"}},
    {144, 143, 2,
     {"Triple Center Taped Transformer", "Transformer Centertaped Triple", "TransformerCentertapedTriple"},
     {"+5", "ct5", "-5", "+6", "ct6", "-6"}},
    {145, 144, 3,
     {"Quad Center Taped Transformer", "Transformer Centertaped Quad", "TransformerCentertapedQuad"},
     {"+7", "ct7", "-7", "+8", "ct8", "-8"}},
};

constexpr Texts kCentreTappedTexts{"Single Center Taped Transformer", "Transformer Centertaped",
                                   "TransformerCentertaped"};
constexpr Texts kFlybackTexts{"Flyback Triple Transformer", "Transformer Flyback", "TransformerFlyback"};
constexpr Texts kOutputTexts{"Tube Output Transformer", "Tube Amp Transformer", "TubeAmpTransformer"};
constexpr const char* kNoModel = "(NO_MODEL_ATTACHED)";

// The output transformer's pins: name and number, all seven written.
constexpr const char* kOutputPinNames[][2] = {
    {"a1", "1"}, {"HT", "2"}, {"a2", "3"}, {"16 ohm", "4"}, {"8 ohm", "5"}, {"4 ohm", "6"}, {"Gnd", "7"},
};

void WriteTexts(TCSchematicObjectData& entry, const Texts& texts) {
  entry.symbol.symbolName = texts.entryName;
  entry.LabelAt(0).text = texts.label0;
  entry.LabelAt(1).text = texts.label1;
  entry.model.identity.name = std::string(texts.label1) + "_XN";
}

// The forms without a secondary centre tap are named after themselves and
// come without a model.
void WriteUnmodelledTexts(TCSchematicObjectData& entry, const char* name) {
  WriteTexts(entry, {name, name, kNoModel});
}

const AppendedForm& AppendedFormOf(int entry) {
  for (const AppendedForm& form : kAppendedForms) {
    if (form.entry == entry) return form;
  }
  throw std::invalid_argument("no appended transformer at entry " + std::to_string(entry));
}

void MovePin(TCSchematicObjectData& entry, size_t pin, vel::Point by) {
  entry.PinAt(pin).firstPoint.x += by.x;
  entry.PinAt(pin).firstPoint.y += by.y;
}

}  // namespace

std::span<const SymbolRow> TransformerSymbolRows() { return kRows; }

void DrawCenterTapedTransformer(DrawingBuild& build, int entry) {
  DrawSymbolRow(build, *FindSymbolRow(entry));
  WriteTexts(build.Entry(entry), kCentreTappedTexts);
}

// With N pins per transformer, k transformers in the source and the
// source W = 80k - 16 wide: the first transformer's pins and lines are
// repeated W + 16 to the right, the pins numbered by their place, and the
// cores joined again by k bridges at the end of the line list.
void AppendTransformer(DrawingBuild& build, int entry) {
  const AppendedForm& form = AppendedFormOf(entry);
  TCSchematicObjectData& target = build.CopyEntry(entry, form.source);
  WriteTexts(target, form.texts);
  const size_t k = static_cast<size_t>(form.transformers);
  size_t perTransformer = 0;
  while (perTransformer < std::size(form.pinNames) && form.pinNames[perTransformer] != nullptr) ++perTransformer;
  const vel::Point shift{kTransformerPitch * form.transformers, 0};
  build.ResizePins(entry, (k + 1) * perTransformer);
  for (size_t j = 0; j < perTransformer; ++j) {
    const size_t added = k * perTransformer + j;
    build.CopyPin(entry, added, j);
    MovePin(target, added, shift);
    build.NamePin(entry, added, form.pinNames[j], std::to_string(added + 1));
  }
  // Cutting the list to whole transformers drops the source's bridges.
  build.WriteLines(entry, kLinesPerTransformer * (k + 1), kLinesPerTransformer * (k + 1), {});
  for (size_t j = 0; j < kLinesPerTransformer; ++j) build.CopyLine(entry, k * kLinesPerTransformer + j, j, shift);
  build.WriteLines(entry, kLinesPerTransformer * (k + 1) + k, kLinesPerTransformer * (k + 1),
                   std::span(kCoreBridges).first(k));
  target.vectorSymbol = 1;
  build.WriteSize(entry, static_cast<int16_t>(kTransformerPitch * (form.transformers + 1) - 16), kHeight);
}

// The secondary's centre tap dropped: the end pin takes its place. The
// winding stays drawn whole.
void DrawOneCenterTapedTransformer(DrawingBuild& build, int entry) {
  TCSchematicObjectData& target = build.CopyEntry(entry, kCentreTapped);
  WriteUnmodelledTexts(target, "One Center Taped Transformer");
  build.CopyPin(entry, 4, 5);
  build.ErasePin(entry, 5);
}

// Both secondaries' centre taps dropped, each end pin taking the tap's
// place: ten pins, with no second copy of a pin at one place.
void DrawDualOneCenterTapedTransformer(DrawingBuild& build, int entry) {
  TCSchematicObjectData& target = build.CopyEntry(entry, 143);
  WriteUnmodelledTexts(target, "Dual One Center Taped Transformer");
  build.CopyPin(entry, 4, 5);
  build.CopyPin(entry, 10, 11);
  build.ErasePin(entry, 11);
  build.ErasePin(entry, 5);
}

// The dual transformer's second primary becomes a third winding below the
// secondary, on a core of its own.
void DrawFlybackTransformer(DrawingBuild& build, int entry) {
  TCSchematicObjectData& target = build.CopyEntry(entry, kDual);
  WriteTexts(target, kFlybackTexts);
  build.ResizePins(entry, 6);
  build.WriteLines(entry, 11, 11, {});
  const vel::Point down{-kTransformerPitch, 64};
  MovePin(target, 4, down);
  MovePin(target, 5, down);
  for (size_t j = 7; j <= 10; ++j) build.CopyLine(entry, j, j, down);
  for (size_t j = 7; j <= 8; ++j) build.CopyLine(entry, j, j, {0, -32});
  target.vectorSymbol = 1;
  build.WriteSize(entry, 64, 80);
}

// A centre-tapped primary for the output valves and a secondary of three
// half circles with four taps.
void DrawTubeOutputTransformer(DrawingBuild& build, int entry) {
  TCSchematicObjectData& target = build.CopyEntry(entry, kCentreTapped);
  WriteTexts(target, kOutputTexts);
  build.ResizePins(entry, 7);
  build.CopyPin(entry, 6, 5);
  MovePin(target, 3, {-16, 0});
  build.CopyPin(entry, 5, 4);
  MovePin(target, 4, {-16, 0});
  for (size_t j = 0; j < 7; ++j) {
    build.NamePin(entry, j, kOutputPinNames[j][0], kOutputPinNames[j][1]);
    target.PinAt(j).PartAt(TCSchematicPinData::kVoltage).text = "?V";
    target.PinAt(j).PartAt(TCSchematicPinData::kCurrent).text = "?A";
  }
  build.WriteLines(entry, 8, 7, kOutputSecondaryTurn);
  target.vectorSymbol = 1;
  build.WriteSize(entry, static_cast<int16_t>(target.width + 16), static_cast<int16_t>(target.height + 32));
  build.WritePlacement(entry, target.secondPoint, {-16, -16});
}

}  // namespace vel::builtin
