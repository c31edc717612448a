#pragma once
// The commands of a symbol editor window, dispatched alike from the Qt
// view and a headless one: the document's file commands, zoom and the
// scroll keys, and the commands handed to the parent schematic (runs,
// netlist, companions, setup sheets and the analysis enables). Entries of
// the editor's menus that it does not serve are answered disabled.

#include <cstdint>
#include <functional>

#include "platform/command_target.h"

class TCSymbolEditorViewPort;

namespace vel {

namespace symbol_command {
inline constexpr int32_t kNewSymbolFile = 57600;
inline constexpr int32_t kOpenSymbolFile = 57601;
inline constexpr int32_t kSaveSymbol = 57603;
inline constexpr int32_t kZoomIn = 32858;
inline constexpr int32_t kZoomOut = 32859;
inline constexpr int32_t kZoomCenter = 32866;
inline constexpr int32_t kPauseContinue = 32800;
inline constexpr int32_t kComponentLibrary = 32898;
inline constexpr int32_t kRefreshLibraryTrees = 33015;
inline constexpr int32_t kRefreshSchematicFilesTree = 33052;
// Drawing and editing.
inline constexpr int32_t kCancel = 32809;
inline constexpr int32_t kEscape = 32768;
inline constexpr int32_t kLine = 33158;
inline constexpr int32_t kWire = 32851;
inline constexpr int32_t kWireKey = 32969;
inline constexpr int32_t kLeftPin = 33150;
inline constexpr int32_t kRightPin = 33151;
inline constexpr int32_t kUpPin = 33152;
inline constexpr int32_t kDownPin = 33153;
inline constexpr int32_t kCopy = 57634;
inline constexpr int32_t kCopyWithPaste = 32832;
inline constexpr int32_t kCut = 57635;
inline constexpr int32_t kDelete = 32776;
inline constexpr int32_t kPaste = 32831;
inline constexpr int32_t kPasteEdit = 57637;
inline constexpr int32_t kSelectAll = 32830;
inline constexpr int32_t kUndelete = 33390;
inline constexpr int32_t kEditAtCursor = 32970;
inline constexpr int32_t kPinsSetup = 33278;
inline constexpr int32_t kResetPinNumbering = 33279;
inline constexpr int32_t kLoadStickFont = 33203;
inline constexpr int32_t kSaveStickFont = 33202;
}  // namespace symbol_command

// One entry of the view's right-button menu: its text and command.
struct SymbolEditorMenuEntry {
  const char* text;
  int32_t command;
};
// The right-button menu, in order.
extern const SymbolEditorMenuEntry kSymbolEditorContextMenu[12];

// The drawing tools, the clipboard and edit commands, the pin dialogs and
// the stick-font characters (symbol_editor_edit_commands.cpp); false for
// other ids.
bool RunSymbolEditingCommand(TCSymbolEditorViewPort& view, int32_t id);
bool UpdateSymbolEditingCommand(TCSymbolEditorViewPort& view, int32_t id, CommandState& state);

// How the editor's two tree refreshes reach the library panes, which live
// above it; the application installs it. Returns the previous one.
using LibraryTreesRefresh = std::function<void()>;
LibraryTreesRefresh SetLibraryTreesRefresh(LibraryTreesRefresh refresh);

// False when `id` is none of the editor's commands.
bool RunSymbolEditorCommand(TCSymbolEditorViewPort& view, int32_t id);
bool UpdateSymbolEditorCommand(TCSymbolEditorViewPort& view, int32_t id, CommandState& state);

}  // namespace vel
