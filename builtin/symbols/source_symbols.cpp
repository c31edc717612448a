// The independent sources, upright with pin 0 (positive) on top, and the
// three parts made as edited copies of the DC voltage source: the motor,
// the motor with tacho (a copy of the motor) and the lamp. The copies
// become subcircuit parts with their own labels.

#include <span>
#include <stdexcept>
#include <string>

#include "builtin/symbols/drawing_build.h"
#include "builtin/symbols/drawing_steps.h"
#include "builtin/symbols/symbol_rows.h"
#include "libraries/velmoranth_data_base.h"

namespace vel::builtin {

namespace {

constexpr int kDcVoltageSource = 23;
constexpr int kMotor = 165;
constexpr int kMotorWithTacho = 166;
constexpr int kLamp = 167;

// clang-format off
// Line 0 is the circle, starting on its left at (-16,32); plus above the
// centre, minus below it.
constexpr SymbolLine kVoltageSource[] = {
  ArcAbout(0, 32, 16, -180, 180), Segment(-4, 24, 4, 24), Segment(0, 20, 0, 28), Segment(-4, 40, 4, 40),
};
constexpr SymbolLine kVoltagePulse[] = {
  Segment(-16, 36, -8, 36), Segment(-8, 36, -8, 32), Segment(-8, 32, 8, 32), Segment(8, 32, 8, 36),
  Segment(8, 36, 16, 36),
};
// Two overlapping circles and an arrow pointing down; line 0 starts at the
// centre.
constexpr SymbolLine kCurrentSource[] = {
  Segment(0, 0, 0, -12), Segment(0, 0, 0, 12), Segment(0, 4, -4, -4), Segment(0, 4, 4, -4),
  ArcAbout(0, -4, 12, -180, 180), ArcAbout(0, 4, 12, -180, 180),
};
constexpr SymbolLine kCurrentPulse[] = {
  Segment(-16, -16, -8, -16), Segment(-8, -16, -8, -20), Segment(-8, -20, 8, -20),
  Segment(8, -20, 8, -16),    Segment(8, -16, 16, -16),
};

constexpr PinPlace kVoltagePins[] = {{kPinUp, {16, -16}}, {kPinDown, {16, 16}}};
constexpr PinPlace kCurrentPins[] = {{kPinUp, {0, -16}}, {kPinDown, {0, 16}}};
constexpr vel::Point kVoltageAnchor{0, 32};
constexpr vel::Point kCurrentAnchor{16, 32};

constexpr SymbolRow kRows[] = {
  // entry width height placed anchor          frame offset pins         lines           more lines
  {23,   32,  64,  true,  kVoltageAnchor, {0, 0},  kVoltagePins, kVoltageSource},
  {24,   32,  64,  true,  kVoltageAnchor, {0, 0},  kVoltagePins, kVoltageSource},
  {25,   32,  64,  true,  kVoltageAnchor, {0, 0},  kVoltagePins, kVoltageSource, kVoltagePulse},
  {26,   32,  64,  true,  kVoltageAnchor, {0, 0},  kVoltagePins, kVoltageSource},
  {27,   32,  64,  true,  kVoltageAnchor, {0, 0},  kVoltagePins, kVoltageSource},
  {28,   32,  64,  true,  kVoltageAnchor, {0, 0},  kVoltagePins, kVoltageSource},
  {29,   32,  64,  true,  kCurrentAnchor, {0, 0},  kCurrentPins, kCurrentSource},
  {30,   32,  64,  true,  kCurrentAnchor, {0, 0},  kCurrentPins, kCurrentSource},
  {31,   32,  64,  true,  kCurrentAnchor, {0, 0},  kCurrentPins, kCurrentSource, kCurrentPulse},
  {32,   32,  64,  true,  kCurrentAnchor, {0, 0},  kCurrentPins, kCurrentSource},
  {33,   32,  64,  true,  kCurrentAnchor, {0, 0},  kCurrentPins, kCurrentSource},
  {34,   32,  64,  true,  kCurrentAnchor, {0, 0},  kCurrentPins, kCurrentSource},
};

// Brushes above and below the circle and the leads out to the pins, which
// the motor moves 16 further out.
constexpr SymbolLine kMotorBrushes[] = {
  Segment(-8, 8, 8, 8),   Segment(-8, 8, -8, 18),  Segment(8, 8, 8, 18),
  Segment(-8, 56, 8, 56), Segment(-8, 56, -8, 46), Segment(8, 56, 8, 46),
  Segment(0, 8, 0, 0),    Segment(0, 56, 0, 64),
};
// From the circle at 45 degrees to the tacho pins on the right.
constexpr SymbolLine kTachoLeads[] = {Segment(11, 21, 16, 16), Segment(16, 48, 11, 43)};
constexpr PinPlace kTachoPins[] = {{kPinRight, {32, 16}}, {kPinRight, {32, -16}}};
// The electrodes, the upper lead over the upper stub to the frame's top
// and the lower lead down to where the lower stub starts.
constexpr SymbolLine kLampElectrodes[] = {
  Segment(-8, 24, 8, 24), Segment(-8, 40, 8, 40), Segment(0, 24, 0, 0), Segment(0, 40, 0, 48),
};
// clang-format on

constexpr int32_t kMotorLeadLength = 16;

// The copy builders write the entry's device letter.
void CheckLetter(DrawingBuild& build, int index) {
  if (static_cast<size_t>(index) >= build.Library().deviceLetters.size()) {
    throw std::invalid_argument("no device letter for built-in entry " + std::to_string(index));
  }
}

// What makes a copied source a subcircuit part: letter, kinds and the
// parameter set's header.
void MakeSubcircuitPart(DrawingBuild& build, int index) {
  TCVelmoranthDataBase& library = build.Library();
  TCSchematicObjectData& entry = build.Entry(index);
  library.deviceLetters.at(static_cast<size_t>(index)) = "X";
  entry.modelKind = TCSchematicObjectData::kSubcircuitModel;
  entry.componentKind = 20;
  entry.modelLabelSync = 0;
  TCDataBaseIdInfo& identity = entry.model.identity;
  identity.kind = TCDataBaseIdInfo::kSubcircuit;
  identity.grade = 1;
  identity.modelType = "X";
  identity.keyword = "X";
  // Source data is kept only by sources: a motor or lamp that carried the
  // source's record would take its value into label 2 and every placed
  // copy would drag it along.
  entry.sourceData.reset();
}

void WriteSubcircuitLabels(TCSchematicObjectData& entry, const char* type, const char* model,
                           const char* value) {
  entry.SetLabelCount(4);
  entry.LabelAt(0).text = type;
  entry.LabelAt(1).text = model;
  entry.LabelAt(2).text = value;
  entry.LabelAt(3).text = "X?";
  entry.LabelAt(1).visible = 1;
  entry.LabelAt(3).visible = 1;
  entry.LabelAt(1).flagA = 0;  // the model name can be edited
}

void NamePin(TCSchematicPinData& pin, const char* name, const char* number) {
  pin.parts.resize(TCSchematicPinData::kComponentPartCount);
  pin.PartAt(TCSchematicPinData::kPinName).text = name;
  pin.PartAt(TCSchematicPinData::kPinNumber).text = number;
}

}  // namespace

std::span<const SymbolRow> SourceSymbolRows() { return kRows; }

void DrawMotor(DrawingBuild& build, int) {
  CheckLetter(build, kMotor);
  TCSchematicObjectData& motor = build.CopyEntry(kMotor, kDcVoltageSource);
  MakeSubcircuitPart(build, kMotor);
  WriteSubcircuitLabels(motor, "Moter", "Moter", "Moter_XN");
  build.WriteLines(kMotor, 12, 4, kMotorBrushes);
  motor.PinAt(0).firstPoint.y -= kMotorLeadLength;
  motor.PinAt(1).firstPoint.y += kMotorLeadLength;
}

void DrawMotorWithTacho(DrawingBuild& build, int) {
  CheckLetter(build, kMotorWithTacho);
  TCSchematicObjectData& tacho = build.CopyEntry(kMotorWithTacho, kMotor);
  build.Library().deviceLetters[kMotorWithTacho] = "X";
  for (size_t j = 0; j <= 2; ++j) tacho.LabelAt(j).text = "MoterTacho";
  build.ResizePins(kMotorWithTacho, 4);
  NamePin(tacho.PinAt(2), "f+", "3");
  NamePin(tacho.PinAt(3), "f-", "4");
  build.WritePins(kMotorWithTacho, kTachoPins, kVoltageAnchor, 2);
  build.WriteLines(kMotorWithTacho, 14, 12, kTachoLeads);
}

void DrawLamp(DrawingBuild& build, int) {
  CheckLetter(build, kLamp);
  TCSchematicObjectData& lamp = build.CopyEntry(kLamp, kDcVoltageSource);
  MakeSubcircuitPart(build, kLamp);
  WriteSubcircuitLabels(lamp, "Florecent Lamp", "CCFL", "CCFL");
  build.WriteLines(kLamp, 5, 1, kLampElectrodes);
  lamp.RefreshLabels();
}

}  // namespace vel::builtin
