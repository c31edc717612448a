// Moving a graph cursor mark: the mark object takes the point as its place
// and is drawn there with the page's next painting.

#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

void TCSchematicManager::MoveCursorMark(int32_t mark, vel::Point point) {
  if (mark < 0 || mark > 1 || cursorMarks_[mark] == nullptr) return;
  cursorMarks_[mark]->DrawWithParts(nullptr, point.x, point.y, false);
}
