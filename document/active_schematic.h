#pragma once
// The program-wide active schematic document and view, which a schematic
// view sets whenever it gains or loses the focus. Both are weak: once the
// document or view has gone they read as null.

class TCVelmoranthDoc;
class TCVelmoranthViewPort;

void SetActiveSchematic(TCVelmoranthDoc* doc, TCVelmoranthViewPort* view);
TCVelmoranthDoc* GetActiveSchematicDocument();
TCVelmoranthViewPort* GetActiveSchematicView();
