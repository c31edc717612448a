#pragma once
// Which document operation serves a symbol editor view's mouse event,
// Cancel, the Line tool and a pin tool in each editing mode, and the
// running of it. The Qt view and the headless one both hand their input
// here, so the two cannot drift apart: every mode rule of the editor's
// input lives in this file.

#include <cstdint>
#include <optional>

#include "document/view_input_rules.h"
#include "platform/geometry.h"

class TCSymbolEditorViewPort;

namespace vel {

enum class SymbolEditorEvent { kButtonDown, kButtonUp, kMouseMove, kDoubleClick };

// The name of the document operation `event` runs in `mode` (as the
// document names it); "" when nothing runs. Modes outside 0 to 7 run
// "RedrawAndDeselectAll" for every event but the double click.
const char* SymbolEditorRoutineName(SymbolEditorEvent event, int32_t mode);

// `event` at client `point` with mouse `flags`: the operation of the
// view's mode runs and the view takes the mode it answers. A button down
// first keeps the pressed point as the zoom centre; a move to the last
// mouse point is dropped (false), any other stores it. A double click
// outside line drawing edits what lies under the point and keeps the
// mode. Nothing runs without a page; no fault leaves (it is logged).
bool DispatchSymbolEditorEvent(TCSymbolEditorViewPort& view, SymbolEditorEvent event, uint32_t flags,
                               Point point);

// Cancel (Esc): the "Idle" prompt, the arrow, then the cancel of the mode;
// the view ends in mode 0.
void SymbolEditorCancel(TCSymbolEditorViewPort& view);
// The Line tool: "Waiting to draw a wire", the pencil, then every view
// waits to draw a line (7).
void SymbolEditorLineTool(TCSymbolEditorViewPort& view);
// A pin tool: Cancel first, then an object of built-in entry `kind` hangs
// at the last mouse point (mode 4).
void SymbolEditorBeginPlacement(TCSymbolEditorViewPort& view, int32_t kind, int32_t flag);

// The pointer over a symbol page: by the hovered part (0: nothing) and
// the mode; `current` is kept over a pin that is not a wire's. Nothing
// without a page.
std::optional<ViewCursor> ChooseSymbolEditorCursor(bool hasPage, int32_t hoverPart, bool hoverIsWire,
                                                   int32_t mode, ViewCursor current);

}  // namespace vel
