#pragma once
// The schematic's commands for its results and companion files: reports,
// data files, measurement lines, the loop-gain plot switch and the open
// commands, as one table of id, menu place, text and operation. The
// document link of the command chain asks it; the menus are built from it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/command_target.h"

class TCVelmoranthDoc;

namespace vel {
struct MenuNode;

// True when `id` is one of the table's (it has then been carried out on
// `doc`, or on its root for the results).
bool RunSchematicResultCommand(TCVelmoranthDoc& doc, int32_t id);
bool UpdateSchematicResultCommand(TCVelmoranthDoc& doc, int32_t id, CommandState& state);
// The table's entries put under their menus of `bar` ("&File" and "&View"
// and their submenus), made when missing.
void AddSchematicResultMenus(std::vector<MenuNode>& bar);
// The status-bar prompt of one of the table's commands; empty for a
// command without one.
std::string SchematicResultCommandPrompt(int32_t id);

}  // namespace vel
