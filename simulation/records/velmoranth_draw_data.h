#pragma once
// The drawing and editing options of the program settings, as the "Draw
// Options" page edits them. The drawing code below this library reads
// them through its own settings views, filled from this record.

#include <cstdint>

#include "platform/archive.h"
#include "simulation/records/reserved.h"

class TCVelmoranthDrawData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCVelmoranthDrawData)
 public:
  // The Reserved block, then 26 int32 and two bytes (106 bytes) in the
  // files' own order, which is not the declared one; SpareInt3 to
  // SpareInt6 are not stored.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCVelmoranthDrawData& other) { *this = other; }
  friend bool operator==(const TCVelmoranthDrawData&, const TCVelmoranthDrawData&) = default;

  int32_t GridSize = 32;             // "Grid size", page units
  int32_t DisplayGrid = 1;           // "Display the grid on the page"
  int32_t PlaceOnGrid = 1;           // "Place components on the grid"
  int32_t Rubberband = 1;            // "Rubberband"
  int32_t OrthogonalWires = 0;       // "Draw only orthogonal wires"
  int32_t MoveInGridSteps = 0;       // "Move components in grid steps"
  int32_t GrabDistance = 8;          // "Wire grabbing distance"
  int32_t SelectionEnclosesAll = 1;  // "Selection box encloses all of"
  int32_t HideLabelsOnMove = 1;      // "Hide labels on component move"
  int32_t FastestDrawing = 0;        // "Use fastest drawing mode"
  int32_t DrawSchematicBorder = 1;   // "Draw schematic page border"
  int32_t DrawWaveformBorder = 1;    // "Draw waveform page border"
  int32_t SpareFlag = 1;             // copied to the page, shown by no control
  int32_t ConnectionDots = 1;        // "Display connection dots"
  int32_t ConnectionDotSize = 8;     // "Connection dot size"; also a wire's end markers
  int32_t RepeatPasting = 1;         // "Repeat pasting"
  int32_t SpareInt1 = 0;
  int32_t SymbolEditorGridSize = 4;      // "Symbol Editor Grid size"
  int32_t SymbolEditorGrabDistance = 1;  // "Sym. Ed. grab distance", used doubled
  uint8_t SpareByte1 = 1;
  uint8_t SpareByte2 = 0;
  int32_t FloatingLabelsSchematic = 0;  // "Floating Labels": "Schematic"
  int32_t FloatingLabelsGraphs = 0;     // "Floating Labels": "Graphs"
  int32_t LabelOffset1X = 0;            // the first pair of floating-label position boxes
  int32_t LabelOffset1Y = -40;
  int32_t LabelOffset2X = 0;  // "X-Pos", "Y-Pos"
  int32_t LabelOffset2Y = 16;
  int32_t SpareInt2 = 32768;
  int32_t SpareInt3 = 136;  // SpareInt3 to SpareInt6 live in memory only
  int32_t SpareInt4 = 128;
  int32_t SpareInt5 = 40;
  int32_t SpareInt6 = 32;
  TCReserved Reserved;
};
