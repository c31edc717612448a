/*
 * Turns the constant rows of the family tables into built-in entries. Drawing functions such as
 * DrawCenterTapedTransformer find a row by its entry number, then hand it to DrawSymbolRow, which
 * writes it through the DrawingBuild. The rows themselves are only read.
 */
#include "builtin/symbols/symbol_rows.h"

#include <array>

#include "builtin/symbols/drawing_build.h"
#include "schematic/records/schematic_object_data.h"

namespace vel::builtin {

TCLineData MakeLine(const SymbolLine& line) {
  if (!line.arc) return TCLineData::Line(line.from, line.to);
  TCLineData arc = TCLineData::Arc(line.from, line.radius, line.startAngle, line.endAngle);
  arc.scale = 1.0f;
  return arc;
}

void DrawSymbolRow(DrawingBuild& build, const SymbolRow& row) {
  TCSchematicObjectData& entry = build.BeginEntry(row.entry);
  if (!row.pins.empty()) build.WritePins(row.entry, row.pins, row.anchor);
  if (row.placed) build.WritePlacement(row.entry, row.anchor, row.frameOffset);
  const std::array<std::span<const SymbolLine>, 6> pieces = {
      row.lines, row.moreLines, row.thirdLines, row.fourthLines, row.fifthLines, row.sixthLines};
  // WriteLines takes the whole list's length on each call, so the total is summed first. Entry 96,
  // with pieces of 8 and 1 lines, passes 9 every time, while first runs 0, 8, then 9 for the empty
  // pieces.
  size_t count = 0;
  for (std::span<const SymbolLine> piece : pieces) count += piece.size();
  size_t first = 0;
  for (std::span<const SymbolLine> piece : pieces) {
    build.WriteLines(row.entry, count, first, piece);
    first += piece.size();
  }
  entry.vectorSymbol = 1;
  build.WriteSize(row.entry, row.width, row.height);
}

// If two rows share an entry number, the earlier family wins. DrawPinArrow dereferences the result
// directly, so its entries must keep a row.
const SymbolRow* FindSymbolRow(int entry) {
  const std::array<std::span<const SymbolRow>, 10> families = {
      StructuralSymbolRows(), PassiveSymbolRows(),   SourceSymbolRows(), PageSymbolRows(),
      TransistorSymbolRows(), ThyristorSymbolRows(), AmplifierSymbolRows(), GateSymbolRows(),
      TransformerSymbolRows(), TubeSymbolRows()};
  for (std::span<const SymbolRow> family : families) {
    for (const SymbolRow& row : family) {
      if (row.entry == entry) return &row;
    }
  }
  return nullptr;
}

}  // namespace vel::builtin
