/*
 * Turns a cursor record into the pane's ready-made strings, with fixed zero texts standing in
 * until there is a record.
 */
#include "app/core/cursor_grid_texts.h"

#include "foundation/spice_value.h"
#include "results/model/floating_cursor_data.h"

namespace vel {

CursorGridTexts InitialCursorGridTexts() {
  return {"Run: Normal", "None", {{{"X1: 0.0", "Y1: 0.0"}, {"X2: 0.0", "Y2: 0.0"}, {"DX: 0.0", "DY: 0.0"}}}};
}

CursorGridTexts MakeCursorGridTexts(const TCFloatingCursorData& cursor) {
  CursorGridTexts texts;
  texts.title = "Run: " + cursor.runName;
  // Joined without a blank, so any gap must come from the label itself.
  texts.category = cursor.readoutLabel + cursor.signalText;
  texts.rows = {{{"X1: " + FormatSpiceValue(cursor.x1), "Y1: " + FormatSpiceValue(cursor.y1)},
                 {"X2: " + FormatSpiceValue(cursor.x2), "Y2: " + FormatSpiceValue(cursor.y2)},
                 {"DX: " + FormatSpiceValue(cursor.dx), "DY: " + FormatSpiceValue(cursor.dy)}}};
  // DX and DY come from the record as stored; they are not worked out from the two points here.
  return texts;
}

}  // namespace vel
