#include "schematic/records/graphic_settings_from_records.h"

#include <algorithm>

namespace vel {
namespace {

// A settings file may hold anything. Sizes beyond these draw nothing
// sensible and make grid and hit-test loops needlessly long; a grid must
// be at least one unit.
constexpr int32_t kLargestGrid = 4096;
constexpr int32_t kLargestDistance = 4096;
constexpr int32_t kLargestDotSize = 256;

// The colour of a word: its red, green and blue bytes. The top byte of a
// colour word selects palette forms that a drawing surface here does not
// have.
Color ColorAt(const TCVelmoranthColorData& colors, size_t index) {
  return Color(colors.Colors.at(index) & 0x00FFFFFFu);
}

ColorTriple TripleAt(const TCVelmoranthColorData& colors, size_t first) {
  return {ColorAt(colors, first), ColorAt(colors, first + 1), ColorAt(colors, first + 2)};
}

}  // namespace

GraphicSettings MakeGraphicSettings(const TCVelmoranthDrawData& draw,
                                    const TCVelmoranthColorData& colors) {
  GraphicSettings settings;
  GraphicDrawSettings& d = settings.draw;
  d.gridSize = std::clamp(draw.GridSize, 1, kLargestGrid);
  d.placeOnGrid = draw.PlaceOnGrid;
  d.selectionBoxEnclosesAll = draw.SelectionEnclosesAll;
  d.hideLabelsOnMove = draw.HideLabelsOnMove;
  d.rubberband = draw.Rubberband;
  d.moveInGridSteps = draw.MoveInGridSteps;
  d.repeatPasting = draw.RepeatPasting;
  d.wireAxisLock = draw.OrthogonalWires;
  d.fastestDrawing = draw.FastestDrawing;
  d.wireGrabDistance = std::clamp(draw.GrabDistance, 0, kLargestDistance);
  d.connectionDotSize = std::clamp(draw.ConnectionDotSize, 0, kLargestDotSize);
  d.symbolEditorGridSize = std::clamp(draw.SymbolEditorGridSize, 1, kLargestGrid);
  d.symbolEditorGrabDistance = std::clamp(draw.SymbolEditorGrabDistance, 0, kLargestDistance);

  GraphicColorSettings& c = settings.colors;
  c.pageBackground = ColorAt(colors, 0);
  c.gridDots = ColorAt(colors, 1);
  c.component = TripleAt(colors, 2);
  c.pin = ColorAt(colors, 5);
  c.label = TripleAt(colors, 8);
  c.pinLabel = TripleAt(colors, 11);
  c.text = TripleAt(colors, 14);
  c.wire = TripleAt(colors, 17);
  c.blackWhitePrinting = int32_t(colors.Colors[20]);
  return settings;
}

}  // namespace vel
