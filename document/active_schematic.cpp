/*
 * Keeps the active document, the active view and the last mouse point in variables shared by the
 * whole program, the first two without owning them.
 */
#include "document/active_schematic.h"

#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"

namespace {

TCWeakLink<TCWaveformOwner> g_document;
TCWeakLink<TCVelmoranthViewPort> g_view;
vel::Point g_lastMousePoint;

}  // namespace

void SetActiveSchematic(TCVelmoranthDoc* doc, TCVelmoranthViewPort* view) {
  g_document = TCWeakLink<TCWaveformOwner>(doc);
  g_view = TCWeakLink<TCVelmoranthViewPort>(view);
}

TCVelmoranthDoc* GetActiveSchematicDocument() {
  // The cast down holds because SetActiveSchematic, the link's only writer, takes a
  // TCVelmoranthDoc; a null stays null.
  return static_cast<TCVelmoranthDoc*>(g_document.Get());
}

TCVelmoranthViewPort* GetActiveSchematicView() { return g_view.Get(); }

void SetLastSchematicMousePoint(vel::Point point) { g_lastMousePoint = point; }

vel::Point GetLastSchematicMousePoint() { return g_lastMousePoint; }
