/*
 * Builds the text window's right-button menu as a list of nodes and tells which command ids are
 * text editing. The menu is made anew on each call, with fixed entries first, then the analysis
 * submenu filled from the toggle table, then the schematic's documents. Key names after the tab
 * are only text here.
 */
#include "app/core/text_context_menu.h"

#include "app/core/command_ids.h"
#include "app/core/text_analysis_toggles.h"

namespace vel {
namespace {

using Kind = MenuNode::Kind;

MenuNode Item(int32_t id, const char* text) { return {Kind::kCommand, id, text, {}}; }
MenuNode Line() { return {Kind::kSeparator, 0, {}, {}}; }

// The same commands as the menu's editing entries above the run group. An editing entry added to
// the menu needs its id here too, or IsTextEditCommand will not recognise it.
constexpr int32_t kEditCommands[] = {kTextUndo, kTextRedo,  cmd::kCut,     cmd::kCopy,     cmd::kPaste,
                                     cmd::kDelete, cmd::kSelectAll, kTextFind, kTextFindNext, kTextReplace};

}  // namespace

bool IsTextEditCommand(int32_t id) {
  for (int32_t edit : kEditCommands)
    if (edit == id) return true;
  return false;
}

std::vector<MenuNode> TextWindowContextMenu() {
  std::vector<MenuNode> menu = {
      Item(kTextUndo, "&Undo\tCtrl+Z"),
      Item(kTextRedo, "&Redo\tCtrl+Y"),
      Line(),
      Item(cmd::kCut, "Cu&t\tCtrl+X"),
      Item(cmd::kCopy, "&Copy\tCtrl+C"),
      Item(cmd::kPaste, "&Paste\tCtrl+V"),
      Item(cmd::kDelete, "&Delete\tDel"),
      Item(cmd::kSelectAll, "Select &All\tCtrl+A"),
      Line(),
      Item(kTextFind, "&Find..."),
      Item(kTextFindNext, "Find &Next\tF3"),
      Item(kTextReplace, "R&eplace..."),
      Line(),
      Item(cmd::kRun, "Run\tF5"),
      Item(cmd::kRunCurrentNetlist, "Run With Current Netlist\tF8"),
      Item(cmd::kRunDebug, "~Run (Debug mode)"),
      Item(cmd::kStopSimulation, "Stop Simulation and Reset\tF7"),
      Item(cmd::kTerminateEngine, "Terminate XSpice Engine\tF9"),
      Item(cmd::kCreateNetlist, "Create Netlist\tn"),
      Item(cmd::kSimulationSetup, "&Simulation Setup ...\ts"),
      Line(),
  };
  std::vector<MenuNode> toggles;
  // Reading the table keeps ids, texts and order in step with the toggles, so a new row there
  // appears here by itself.
  for (const TextAnalysisToggle& toggle : TextAnalysisToggles()) toggles.push_back(Item(toggle.id, toggle.text));
  menu.push_back({Kind::kSubmenu, 0, "&Analyses", std::move(toggles)});
  menu.push_back(Line());
  // The nodes are copied, since the elements of an initializer list are constant and cannot be
  // moved out.
  for (const MenuNode& document : {Item(32982, "&Schematic"), Item(32777, "&Graphical Display"),
                                   Item(32780, "&Netlist"), Item(32778, "Spice &Output Text"),
                                   Item(33178, "Spice Engine Error Log"), Item(32981, "&User Include File"),
                                   Item(33014, "Model Include File"), Item(33115, "&Design Notes")}) {
    menu.push_back(document);
  }
  return menu;
}

}  // namespace vel
