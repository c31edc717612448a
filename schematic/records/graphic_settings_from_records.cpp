#include "schematic/records/graphic_settings_from_records.h"

namespace vel {
namespace {

ColorTriple TripleAt(const TCVelmoranthColorData& colors, size_t first) {
  return {colors.ColorAt(first), colors.ColorAt(first + 1), colors.ColorAt(first + 2)};
}

}  // namespace

GraphicSettings MakeGraphicSettings(const TCVelmoranthDrawData& draw,
                                    const TCVelmoranthColorData& colors) {
  GraphicSettings settings;
  GraphicDrawSettings& d = settings.draw;
  d.gridSize = draw.GridSize;
  d.placeOnGrid = draw.PlaceOnGrid;
  d.selectionBoxEnclosesAll = draw.SelectionEnclosesAll;
  d.hideLabelsOnMove = draw.HideLabelsOnMove;
  d.fastestDrawing = draw.FastestDrawing;
  d.wireGrabDistance = draw.GrabDistance;
  d.connectionDotSize = draw.ConnectionDotSize;
  d.symbolEditorGridSize = draw.SymbolEditorGridSize;
  d.symbolEditorGrabDistance = draw.SymbolEditorGrabDistance;

  GraphicColorSettings& c = settings.colors;
  c.pageBackground = colors.ColorAt(0);
  c.gridDots = colors.ColorAt(1);
  c.component = TripleAt(colors, 2);
  c.pin = colors.ColorAt(5);
  c.label = TripleAt(colors, 8);
  c.pinLabel = TripleAt(colors, 11);
  c.text = TripleAt(colors, 14);
  c.wire = TripleAt(colors, 17);
  c.blackWhitePrinting = int32_t(colors.Colors[20]);
  return settings;
}

}  // namespace vel
