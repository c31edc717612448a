#pragma once
// The right-button menu of a text window: the editing commands, the run
// and setup commands, the analysis toggles and the schematic's documents.
// Its commands route like the main menu's: the text document takes the
// editing ones to its window.

#include <cstdint>
#include <vector>

#include "app/core/menu_tables.h"

namespace vel {

// The editing commands a text window offers beyond the main Edit menu's
// cut, copy, paste, delete and select all.
inline constexpr int32_t kTextUndo = 57643;
inline constexpr int32_t kTextRedo = 57644;
inline constexpr int32_t kTextFind = 57636;
inline constexpr int32_t kTextFindNext = 57640;
inline constexpr int32_t kTextReplace = 57641;

// True for a command the text window's editor carries out itself.
bool IsTextEditCommand(int32_t id);

std::vector<MenuNode> TextWindowContextMenu();

}  // namespace vel
