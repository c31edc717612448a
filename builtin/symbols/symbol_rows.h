#pragma once
// The built-in drawings are written as tables: one row per entry with its
// frame, anchor, pins and lines, in half units. Shared pieces (the
// resistor's zig-zag, the diode, the voltage source's circle and signs)
// are named line lists that several rows point at; a row's lines are its
// pieces one after the other, so a family's members differ only in the
// piece they swap (an arrow head, a letter) or add (a tick, a second gate).

#include <cstdint>
#include <span>

#include "platform/geometry.h"
#include "schematic/records/line_data.h"

namespace vel::builtin {

class DrawingBuild;

// Pin kinds: the direction a pin's stub points, and the built-in entry
// whose line is that stub.
inline constexpr int16_t kPinUp = 3;
inline constexpr int16_t kPinDown = 4;
inline constexpr int16_t kPinLeft = 5;
inline constexpr int16_t kPinRight = 6;

struct PinPlace {
  int16_t kind;
  vel::Point offset;  // from the drawing's reference point
};

// A straight line between two ends, or an arc about a centre.
struct SymbolLine {
  bool arc;
  vel::Point from;  // an arc's centre
  vel::Point to;
  int32_t radius;
  int32_t startAngle;
  int32_t endAngle;
};

constexpr SymbolLine Segment(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return {false, {x1, y1}, {x2, y2}, 0, 0, 0};
}
constexpr SymbolLine ArcAbout(int32_t cx, int32_t cy, int32_t radius, int32_t startAngle,
                              int32_t endAngle) {
  return {true, {cx, cy}, {}, radius, startAngle, endAngle};
}

// A fresh line record: a straight line keeps the constructed kind 0,
// radius 1 and factor 1.0; an arc takes kind 1, its radius and angles.
TCLineData MakeLine(const SymbolLine& line);

struct SymbolRow {
  int entry;
  int16_t width;
  int16_t height;
  // The pin arrows and the title block keep the anchor and frame offset
  // they were defined or loaded with.
  bool placed;
  vel::Point anchor;
  vel::Point frameOffset;
  std::span<const PinPlace> pins;
  std::span<const SymbolLine> lines;
  std::span<const SymbolLine> moreLines = {};
  std::span<const SymbolLine> thirdLines = {};
  std::span<const SymbolLine> fourthLines = {};
  std::span<const SymbolLine> fifthLines = {};
  std::span<const SymbolLine> sixthLines = {};
};

// The builder pattern for one row: object kind, pins, anchor and frame
// offset, lines, vector symbol flag, size.
void DrawSymbolRow(DrawingBuild& build, const SymbolRow& row);

// The family tables.
std::span<const SymbolRow> StructuralSymbolRows();
std::span<const SymbolRow> PassiveSymbolRows();
std::span<const SymbolRow> SourceSymbolRows();
std::span<const SymbolRow> PageSymbolRows();
std::span<const SymbolRow> TransistorSymbolRows();
std::span<const SymbolRow> ThyristorSymbolRows();
std::span<const SymbolRow> AmplifierSymbolRows();
std::span<const SymbolRow> GateSymbolRows();
std::span<const SymbolRow> TransformerSymbolRows();
std::span<const SymbolRow> TubeSymbolRows();

// The row of an entry in any family table; null when none has it.
const SymbolRow* FindSymbolRow(int entry);

}  // namespace vel::builtin
