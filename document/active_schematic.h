#pragma once
// The program-wide active schematic document and view, which a schematic
// view sets whenever it gains or loses the focus. Both are weak: once the
// document or view has gone they read as null.

#include "platform/geometry.h"

class TCVelmoranthDoc;
class TCVelmoranthViewPort;

void SetActiveSchematic(TCVelmoranthDoc* doc, TCVelmoranthViewPort* view);
TCVelmoranthDoc* GetActiveSchematicDocument();
TCVelmoranthViewPort* GetActiveSchematicView();

// The client point of the last mouse move over any schematic view, where
// the library trees place their symbols.
void SetLastSchematicMousePoint(vel::Point point);
vel::Point GetLastSchematicMousePoint();
