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
}  // namespace symbol_command

// How the editor's two tree refreshes reach the library panes, which live
// above it; the application installs it. Returns the previous one.
using LibraryTreesRefresh = std::function<void()>;
LibraryTreesRefresh SetLibraryTreesRefresh(LibraryTreesRefresh refresh);

// False when `id` is none of the editor's commands.
bool RunSymbolEditorCommand(TCSymbolEditorViewPort& view, int32_t id);
bool UpdateSymbolEditorCommand(TCSymbolEditorViewPort& view, int32_t id, CommandState& state);

}  // namespace vel
