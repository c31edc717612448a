/*
 * Transfers the drawing options through lists of field pointers, one path for both storing and
 * loading.
 */
#include "simulation/records/velmoranth_draw_data.h"

VEL_IMPLEMENT_SERIAL(TCVelmoranthDrawData, 100)

void TCVelmoranthDrawData::Serialize(vel::Archive& ar) {
  Reserved.Serialize(ar);
  // The list order is the file layout, so moving or dropping an entry would misplace the values
  // after it.
  for (int32_t* field :
       {&GridSize, &DisplayGrid, &PlaceOnGrid, &Rubberband, &OrthogonalWires, &MoveInGridSteps,
        &GrabDistance, &SelectionEnclosesAll, &HideLabelsOnMove, &DrawSchematicBorder,
        &FastestDrawing, &SymbolEditorGridSize, &SymbolEditorGrabDistance}) {
    ar.Transfer(*field);
  }
  // These bytes sit between two groups of 13 ints, 52 bytes each.
  ar.Transfer(SpareByte1);
  ar.Transfer(SpareByte2);
  for (int32_t* field :
       {&SpareFlag, &ConnectionDots, &ConnectionDotSize, &RepeatPasting, &SpareInt1,
        &FloatingLabelsSchematic, &FloatingLabelsGraphs, &LabelOffset1X, &LabelOffset1Y,
        &LabelOffset2X, &LabelOffset2Y, &SpareInt2, &DrawWaveformBorder}) {
    ar.Transfer(*field);
  }
}
