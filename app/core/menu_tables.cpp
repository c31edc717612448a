/*
 * Builds the program's menus and tool bars as plain data and answers lookups by command id over
 * them. Some menus are fixed text; others are made from the tables of analysis switches, tool
 * bars, themes and placement commands and follow those tables' order. Text lookups search one menu
 * bar that is built at the first request and then kept. The earliest entry for an id wins, so the
 * order of the menus in the bar is part of the result.
 */
#include "app/core/menu_tables.h"

#include "app/core/schematic_result_commands.h"

#include <algorithm>

#include "app/core/command_ids.h"
#include "app/core/graph_menu.h"
#include "app/core/themes.h"
#include "document/analysis_switches.h"
#include "document/placement_command_table.h"

namespace vel {
namespace {

using Kind = MenuNode::Kind;
// These ids are compared with those of AnalysisSwitches(). If that table renumbers a switch, the
// match fails without an error and the entry turns up in the Analyses menu.
constexpr int32_t kStatisticsSwitch = 32805;
constexpr int32_t kFourierSwitch = 32979;
constexpr int32_t kSensitivitySwitch = 32806;
constexpr int32_t kSchematicFilesTreeRefresh = 33052;

// In `text`, '&' marks the mnemonic letter and a tab parts the caption from the key shown beside
// it. That key is display text only; KeysOfCommand reads the keys from Accelerators(), so a
// changed key has to be changed in both places.
MenuNode Command(int32_t id, const char* text) { return {Kind::kCommand, id, text, {}}; }
// Has id 0, but FindCommand also tests the kind, so a search for 0 does not land on a separator.
MenuNode Separator() { return {Kind::kSeparator, 0, {}, {}}; }
MenuNode Submenu(const char* text, std::vector<MenuNode> items) {
  return {Kind::kSubmenu, 0, text, std::move(items)};
}

MenuNode FileMenu() {
  // The recent-files node has no id, text or items; its kind alone marks the place of that list.
  return Submenu("&File", {
      Command(cmd::kNewSchematic, "&New Schematic\tCtrl+N"),
      Command(cmd::kOpen, "&Open...\tCtrl+O"),
      Command(cmd::kOpenExamples, "Open &Examples..."),
      Command(cmd::kClose, "&Close"),
      Command(cmd::kSave, "&Save\tCtrl+S"),
      Command(cmd::kSaveAs, "Save &As..."),
      Separator(),
      Command(cmd::kPrint, "&Print...\tCtrl+P"),
      Command(cmd::kPrintPreview, "Print Pre&view"),
      Command(cmd::kPrintSetup, "P&rint Setup..."),
      Separator(),
      {Kind::kRecentFiles, 0, {}, {}},
      Separator(),
      Command(cmd::kExit, "E&xit"),
  });
}

MenuNode EditMenu() {
  return Submenu("&Edit", {
      Command(cmd::kCancel, "Cancel\tESC"),
      Command(cmd::kWire, "&Wire\tw"),
      Separator(),
      Command(cmd::kCut, "Cu&t\tCtrl+X"),
      Command(cmd::kCopy, "&Copy\tCtrl+C"),
      Command(cmd::kCopyWithPaste, "Copy With Paste\tC"),
      Command(cmd::kPaste, "&Paste\tCtrl+V"),
      Command(cmd::kDelete, "&Delete\tDelete"),
      Command(cmd::kUndelete, "Undelete\tCtrl+Z"),
      Command(cmd::kSelectAll, "Select &All\tCtrl +A"),
      Command(cmd::kFindOnSchematic, "Find On Schematic...\tCtrl+F"),
      Separator(),
      Command(cmd::kCopyPicture, "Copy to Clipboard"),
      Command(cmd::kSaveClipboard, "Save Current Clipboard"),
      Command(cmd::kLoadClipboard, "Load To Clipboard"),
      Separator(),
      Command(cmd::kRotate, "&Rotate\tr"),
      Command(cmd::kMirror, "&Mirror\tm"),
      Command(cmd::kFlip, "&Flip\tf"),
      Separator(),
      Command(cmd::kUpdateNetNames, "Update Net Names\tu"),
      Command(cmd::kRenumberDesignators, "Renumber Ref. &Designators"),
      Command(cmd::kRenumberWires, "Renumber &Wires"),
      Command(cmd::kRubberband, "Rubber&band Wires"),
  });
}

MenuNode SetupMenu() {
  return Submenu("&Setup", {
      Command(cmd::kSimulationSetup, "&Simulation Setup ...\ts"),
      Command(32876, "Schematic Options ...\tDbClick"),
      Command(cmd::kSetTemperature, "Set &Temperature\tt"),
  });
}

// The analysis switches, in their table's order ("Enable Statistics" is
// on the menus of other windows only, "Enable Fourier" on a bar only).
MenuNode AnalysisSwitchMenu() {
  std::vector<MenuNode> items;
  for (const AnalysisSwitch& entry : AnalysisSwitches()) {
    // Skipped by id and not by position, so the table may be reordered. Both switches still get a
    // button, since RunAnalysisButtons takes the whole table.
    if (entry.id == kStatisticsSwitch || entry.id == kFourierSwitch) continue;
    items.push_back(Command(entry.id, entry.text));
  }
  return Submenu("&Analyses", std::move(items));
}

MenuNode SimulationMenu() {
  return Submenu("Si&mulation", {
      Command(cmd::kRun, "Run\tF5"),
      Command(cmd::kRunCurrentNetlist, "Run With Current Netlist\tF8"),
      Command(cmd::kRunDebug, "~Run (Debug mode)"),
      Command(cmd::kRunDeviceDesigner, "Run Device Designer"),
      Command(cmd::kDesignerSetup, "Designer Setup..."),
      Separator(),
      Command(cmd::kPauseContinue, "Pause/Continue Simulation\tF6"),
      Command(cmd::kStopSimulation, "Stop Simulation and Reset\tF7"),
      Command(cmd::kTerminateEngine, "Terminate XSpice Engine\tF9"),
      Command(cmd::kEngineProgressRate, "XSpice Progress Rate\tx"),
      Separator(),
      Command(cmd::kCreateNetlist, "Create Netlist\tn"),
      Submenu("Create PCB Netlist", {
          Command(cmd::kCreateGenericPcb, "Create &Generic "),
          Command(cmd::kCreateOrcadPcb, "Create &Orcad"),
          Command(cmd::kCreateEaglePcb, "Create &Eagle"),
          Command(cmd::kCreateProtelPcb, "Create &Protel"),
          Command(cmd::kCreateTangoPcb, "Create &Tango"),
          Command(cmd::kCreatePCLogicPcb, "Create PC &Logic"),
      }),
      Command(cmd::kLoadResults, "Load Spice &Data Files"),
      Separator(),
      Command(cmd::kProbeMode, "Probe Mode"),
      Command(cmd::kTestPointSetup, "SignalOnClick TestPoint Setup"),
      Separator(),
      AnalysisSwitchMenu(),
  });
}

// Declared ahead because ToolBarsMenu needs the tables, while their definition needs the button
// builders further down.
const std::vector<ToolBarTable>& ToolBarTables();

// A toggle for every bar, then the customisation.
MenuNode ToolBarsMenu() {
  std::vector<MenuNode> items;
  // The entry's id is the bar's toggle command, the same key FindToolBar takes, so a chosen entry
  // leads back to its bar.
  for (const ToolBarTable& bar : ToolBarTables()) items.push_back(Command(bar.toggleCommand, bar.toggleText));
  items.push_back(Separator());
  items.push_back(Command(kCustomizeCommand, "Customize..."));
  return Submenu("&Toolbars", std::move(items));
}

MenuNode ThemesMenu() {
  std::vector<MenuNode> items;
  for (const ThemeChoice& theme : ThemeChoices()) items.push_back(Command(theme.command, theme.text));
  return Submenu("Themes", std::move(items));
}

MenuNode ViewMenu() {
  return Submenu("&View", {
      Command(cmd::kZoomIn, "Zoom &In\ti"),
      Command(cmd::kZoomOut, "Zoom &Out\to"),
      Command(cmd::kZoomCenter, "&Zoom Center"),
      Separator(),
      Command(cmd::kNewView, "&New View"),
      Separator(),
      Command(cmd::kPinNetNames, "&Pin/Net Names"),
      Command(cmd::kPinVoltages, "&DC Pin Voltages"),
      Command(cmd::kPinCurrents, "DC &Pin Currents"),
      Separator(),
      Command(cmd::kNewPage, "&New Page"),
      Command(cmd::kOpenPage, "&Open Page ..."),
      Command(cmd::kCopyPage, "&Copy Page"),
      Command(cmd::kDeletePage, "&Delete Page"),
      Separator(),
      ToolBarsMenu(),
      ThemesMenu(),
      Command(cmd::kToggleReportsPane, "Output Report Bar"),
      Command(cmd::kToggleCursorPane, "Waveform Data Display"),
      Command(cmd::kToggleModelPreviewPane, "Model Data Tab"),
      Command(cmd::kToggleSymbolPreviewPane, "Symbol Tab"),
      Command(cmd::kToggleCircuitsPane, "Circuit Blocks Tab"),
      Command(cmd::kToggleFilesPane, "Files Tab"),
      Command(cmd::kToggleSignalsPane, "Waveform Signals List Tab"),
      Command(cmd::kToggleSymbolFilesPane, "Symbol Files Tab"),
      Command(cmd::kToggleModelFilesPane, "Model Files Tab"),
      Command(cmd::kClearMessages, "Clear Messages"),
      Separator(),
      Command(cmd::kRefreshLibraryTrees, "Symbol/Model Files Tree Refresh"),
      Command(kSchematicFilesTreeRefresh, "Schematic Files Tree Refresh"),
      Command(cmd::kFindModel, "Find Model...\tshift-f"),
      Command(cmd::kDisplayStartMessage, "&Display Start Message"),
  });
}

MenuNode HelpMenu() {
  return Submenu("&Help", {
      Command(cmd::kHelp, "Help\tF1"),
      Command(cmd::kReadMe, "ReadMe.txt"),
      Command(cmd::kXSpiceManual, "XSpice Manual"),
      Command(cmd::kSpice3Manual, "Spice3 Manual"),
      Separator(),
      Command(cmd::kAbout, "&About..."),
  });
}

// The submenu of `items` captioned `caption`, made at the end when missing.
MenuNode& SubmenuOf(std::vector<MenuNode>& items, std::string_view caption) {
  // Captions are compared exactly, '&' included: a path that says "Tools" would not join "&Tools"
  // but start a second menu. Only this level is searched, not the submenus below it.
  for (MenuNode& item : items) {
    if (item.kind == Kind::kSubmenu && item.text == caption) return item;
  }
  // The view need not end in a null, so a string is made from it for the const char* parameter.
  // The reference returned below holds only until `items` next grows.
  items.push_back(Submenu(std::string(caption).c_str(), {}));
  return items.back();
}

// The placement commands under their paths, in the table's order.
void AddPlacementMenus(std::vector<MenuNode>& bar) {
  for (const PlacementCommand& command : PlacementCommands()) {
    const std::vector<std::string_view> path = PlacementMenuPath(command.menu);
    // A menu without a path puts its commands on no menu; CommandCaption can still name them
    // through FindPlacementCommand.
    if (path.empty()) continue;
    // Each command starts again from the bar, because a pointer kept from the previous one could
    // dangle after a push_back.
    std::vector<MenuNode>* items = &bar;
    // With a path of two captions, the first is found or made in the bar and the second inside
    // that menu, which leaves `items` at the second's entries. Growing an inner list does not move
    // the outer ones, so the pointer stays good.
    for (std::string_view caption : path) items = &SubmenuOf(*items, caption).items;
    items->push_back(Command(command.id, command.text));
  }
}


// Commands shown on a bar only, with the text their button shows.
struct BarOnlyCommand {
  int32_t id;
  // CommandCaption returns this as it stands, so it is written without '&', key text or trailing
  // dots.
  const char* text;
};
// Consulted last by CommandCaption: a row has no effect once the menu bar or the placement table
// has a text for its id.
constexpr BarOnlyCommand kBarOnlyCommands[] = {
    {cmd::kDisplayGrid, "Display Grid"},
    {cmd::kPageBorder, "Page Border"},
    {33389, "Find"},
    {33382, "Probe Mode"},
    {33194, "Calculate FFT/IFFT Data"},
};

// The placement commands of the given menus, in the placement table's order.
std::vector<int32_t> PlacementButtons(std::initializer_list<PlacementMenu> menus) {
  std::vector<int32_t> ids;
  for (const PlacementCommand& command : PlacementCommands()) {
    if (std::find(menus.begin(), menus.end(), command.menu) == menus.end()) continue;
    // A command listed under two of the wanted menus gets a single button, at its first place: ids
    // met as 5, 7, 5 give 5, 7.
    if (std::find(ids.begin(), ids.end(), command.id) == ids.end()) ids.push_back(command.id);
  }
  return ids;
}

std::vector<int32_t> RunAnalysisButtons() {
  // The 0 is no command; it stands between the four run controls and the switches.
  std::vector<int32_t> ids = {cmd::kRun, cmd::kPauseContinue, cmd::kStopSimulation, cmd::kTerminateEngine, 0};
  // Takes the whole table, with the two switches that AnalysisSwitchMenu leaves out.
  for (const AnalysisSwitch& entry : AnalysisSwitches()) ids.push_back(entry.id);
  return ids;
}

const std::vector<ToolBarTable>& ToolBarTables() {
  using Side = ToolBarTable::Side;
  using M = PlacementMenu;
  // Built at the first call and not changed afterwards, so references, pointers and spans into it
  // stay good; the button lists made from other tables are fixed at that moment too. Two bars are
  // named "Additional Components", so only their other fields, such as the toggle id and the last
  // string, tell them apart. The number after the side can repeat another bar's toggle id, as
  // Zoom's 33311 is General's, so keep both in step when renumbering.
  static const std::vector<ToolBarTable> bars = {
      {"Standard", cmd::kToggleStandardBar, "&Main",
       {cmd::kNewSchematic, cmd::kOpen, cmd::kSave, 0, cmd::kPrint}, Side::kTop, 0, false, "Standard"},
      {"General", 33311, "General &Setups",
       {32974, 32876, 32877, 33130, 33389, 33382}, Side::kTop, 33310, false, "General"},
      {"Zoom", cmd::kToggleZoomBar, "&Zoom",
       {cmd::kZoomIn, cmd::kZoomOut, cmd::kZoomCenter, 0, cmd::kDisplayGrid, cmd::kPageBorder},
       Side::kTop, 33311, false, "Zoom"},
      {"Basic Components", cmd::kToggleBasicComponentsBar, "Main &Components",
       {32845, 32846, 32847, 32841, 32929, 32872, 0, cmd::kWire}, Side::kTop, 33312, false, "BasicComponents"},
      {"Document Windows", 33314, "&Windows",
       {32982, 32777, 32780, 32778, 33178, 33115, 32981, 33014, 33300}, Side::kTop, 0, false, "DocumentWindows"},
      {"Graphs", 33315, "&Graph Select",
       {33068, 33069, 33070, 33071, 33072, 33073, 33074, 33075, 33165, 33166, 0, 33191, 33192, 33194},
       Side::kTop, 33314, false, "Graphs"},
      {"Spice Run Analysis", 33316, "Run &Enables", RunAnalysisButtons(), Side::kTop, 33315, false,
       "SpiceRunAnalysis"},
      {"Vacumme Tubes", 33317, "&Tubes/Valves", PlacementButtons({M::kMoreTubes}), Side::kTop, 0, true,
       "VacummeTubes"},
      {"Generic Components", 33318, "Generic Componen&ts", PlacementButtons({M::kGeneric}), Side::kTop, 33317,
       true, "GenericComponents"},
      {"Transformers", 33319, "Transformers", PlacementButtons({M::kMoreTransformers}), Side::kTop, 33318, true,
       "Transformers"},
      {"Digital Components", 33320, "&Digital", PlacementButtons({M::kDigitalAnalog, M::kDigitalMixed}),
       Side::kTop, 33319, true, "DigitalComponents"},
      {"Additional Components", 33321, "More Components", PlacementButtons({M::kMore, M::kMoreTransistors}),
       Side::kTop, 0, true, "AdditionalComponents296"},
      {"Symbol Editor", 33322, "Symbol Editor", {33158, 33150, 33151, 33152, 33153, 0, 33278, 33279}, Side::kRight,
       0, false, "SymbolEditor"},
      {"Pin Connectors", 33323, "Pin Connectors", {33010, 33011, 33012, 33025, 32929}, Side::kRight, 33322, false,
       "PinConnectors"},
      {"Additional Components", 33324, "Misc.",
       {32875, 33091, 33350, 32911, 32917, 32955, 33139, 33140, 33141, 33148, 32961}, Side::kRight, 33323, false,
       "AdditionalComponents257"},
  };
  return bars;
}

// Searches depth first in menu order and returns the first hit, so with an id in two menus the
// earlier entry wins. Null when there is none. The pointer leads into `items`, which must outlive
// it unchanged.
const MenuNode* FindCommand(const std::vector<MenuNode>& items, int32_t id) {
  for (const MenuNode& item : items) {
    if (item.kind == Kind::kCommand && item.id == id) return &item;
    if (item.kind == Kind::kSubmenu) {
      // A submenu without the command must not end the search, so only a hit returns here.
      if (const MenuNode* found = FindCommand(item.items, id)) return found;
    }
  }
  return nullptr;
}

// Turns a menu text into a plain caption: "&Open...\tCtrl+O" loses the key part, then the '&',
// then the dots, and becomes "Open". The tab is cut first because the dots are at the end only
// once the key text is gone. A space before the dots stays, so "Schematic Options ...\tDbClick"
// gives "Schematic Options " with its last space.
std::string Caption(std::string text) {
  const size_t tab = text.find('\t');
  if (tab != std::string::npos) text.resize(tab);
  std::erase(text, '&');
  while (text.ends_with(".")) text.pop_back();
  return text;
}

}  // namespace

// The design tools of a schematic window.
static MenuNode ToolsMenu() {
  return Submenu("&Tools", {
      Command(cmd::kSymbolEditor, "&Symbol Editor"),
      Command(cmd::kFilterDesigner, "Glorvanic Filter"),
      Command(cmd::kCreateSubcircuitModel, "Create subckt model from schematic"),
      Command(cmd::kCreateSymbolFromSchematic, "Create Symbol From Schematic..."),
      Command(cmd::kCreateSymbolForModel, "Create Symbol For Model..."),
      Command(cmd::kCreateModelAndSymbol, "Create model and symbol from schematic..."),
  });
}

// The status-bar prompts of the design tools (the text before the line
// break; the rest is the tool tip).
struct ToolPrompt {
  int32_t id;
  const char* prompt;
};
constexpr ToolPrompt kToolPrompts[] = {
    {cmd::kFilterDesigner, "Design and place a filter\nDesign and Place Filter"},
};

// A symbol editor window's own entries, with the texts of its menus; the
// frame shows this menu only while such a window is the active one. The
// editing entries stand disabled until the editor serves them.
static MenuNode SymbolEditorMenu() {
  std::vector<MenuNode> analyses;
  for (const AnalysisSwitch& entry : AnalysisSwitches()) {
    // Lists the two switches the Simulation menu omits as well, and gives the sensitivity switch a
    // text of its own in place of the table's.
    analyses.push_back(Command(entry.id, entry.id == kSensitivitySwitch ? "Enable &Sensitivity" : entry.text));
  }
  // Some entries reuse a command of another menu under a different text, such as kNewSchematic as
  // "&New Symbol File". Which text a lookup finds then depends on this menu's place in the bar.
  return Submenu(kSymbolEditorMenuText, {
      Command(cmd::kNewSchematic, "&New Symbol File\tCtrl+N"),
      Command(cmd::kOpen, "&Open Symbol file...\tCtrl+O"),
      Command(cmd::kSave, "&Save Symbol in Symbol File\tCtrl+S"),
      Separator(),
      Submenu("&Edit", {
          Command(32809, "&Cancel\tESC"),
          Command(33158, "&Line\tW"),
          Command(33150, "&Left pointing Pin"),
          Command(33151, "&Right pointing pin"),
          Command(33152, "&Up pointing pin"),
          Command(33153, "&Down pointing pin"),
          Command(33154, "&Curve"),
          Separator(),
          Command(cmd::kCut, "Cu&t\tCtrl+X"),
          Command(cmd::kCopy, "&Copy\tCtrl+C"),
          Command(cmd::kCopyWithPaste, "Copy With Paste\tC"),
          Command(cmd::kPaste, "&Paste\tCtrl+V"),
          Command(cmd::kDelete, "&Delete\tDelete"),
          Command(cmd::kUndelete, "Undelete\tCtrl+Z"),
          Command(cmd::kSelectAll, "Select &All\tCtrl +A"),
          Separator(),
          Command(cmd::kLoadClipboard, "Load To Clipboard"),
          Command(cmd::kSaveClipboard, "Save Current Clipboard"),
      }),
      Command(32898, "Component &Libary..."),
      Command(33278, "&Pins Setup"),
      Command(33279, "Reset Pin &Numbering"),
      Separator(),
      Command(cmd::kZoomIn, "Zoom &In\ti"),
      Command(cmd::kZoomOut, "Zoom &Out\to"),
      Command(cmd::kZoomCenter, "&Zoom Center"),
      Separator(),
      Command(32982, "&Schematic"),
      Command(32777, "&Graphical Display"),
      Command(32778, "Spice &Output Text"),
      Command(32780, "&Netlist"),
      Command(33014, "Model Include File"),
      Command(32981, "&User Include File"),
      Command(33115, "&Design Notes"),
      Separator(),
      Command(cmd::kSimulationSetup, "&Simulation Setup ...\ts"),
      Command(32876, "Schematic Options ...\tDbClick"),
      Command(32877, "&Program Options..."),
      Command(cmd::kSetTemperature, "Set Temperature"),
      Separator(),
      Command(cmd::kRun, "Run\tF5"),
      Command(cmd::kRunCurrentNetlist, "Run With Current Netlist\tF8"),
      Command(cmd::kRunDebug, "~Run (Debug mode)"),
      Command(cmd::kStopSimulation, "Stop Simulation and Reset\tF7"),
      Command(cmd::kCreateNetlist, "Create Netlist\tn"),
      Submenu("&Analyses", std::move(analyses)),
      Separator(),
      Command(cmd::kRefreshLibraryTrees, "Symbol/Model Files Tree Refresh"),
      Command(kSchematicFilesTreeRefresh, "Schematic Files Tree Refresh"),
  });
}

std::vector<MenuNode> MainMenuBar() {
  // This is also the search order of CommandMenuText. File comes before the symbol editor's menu,
  // so kNewSchematic answers "&New Schematic\tCtrl+N" and not "&New Symbol File\tCtrl+N".
  std::vector<MenuNode> bar = {FileMenu(), EditMenu(), ViewMenu(), SetupMenu(), SimulationMenu(), ToolsMenu()};
  AddSchematicResultMenus(bar);
  // Runs once the fixed menus are in place, so that a placement path can join one of them by
  // caption. The menus added below come too late for that.
  AddPlacementMenus(bar);
  bar.push_back(GraphMenu());
  // Last: the entries it shares keep the texts the other menus give them.
  bar.push_back(SymbolEditorMenu());
  bar.push_back(HelpMenu());
  return bar;
}

std::vector<MenuNode> SchematicContextMenu() {
  // This tree is not part of the bar that CommandMenuText searches, so changing a text here leaves
  // the captions of CommandCaption as they are.
  return {
      Command(32809, "&Cancel\tESC"),
      Submenu("&Edit", {
          Command(cmd::kCut, "Cu&t\tCtrl+X"),
          Command(cmd::kCopy, "&Copy\tCtrl+C"),
          Command(cmd::kCopyWithPaste, "Copy With Paste\tC"),
          Command(cmd::kPaste, "&Paste\tCtrl+V"),
          Command(cmd::kDelete, "&Delete\tDelete"),
          Command(cmd::kSelectAll, "Select &All\tCtrl +A"),
          Separator(),
          Command(cmd::kCopyPicture, "Copy to Clipboard"),
          Separator(),
          Command(cmd::kMirror, "&Mirror\tm"),
          Command(cmd::kFlip, "&Flip\tf"),
          Command(cmd::kRotate, "&Rotate\tr"),
      }),
      Submenu("&Setup", {
          Command(32974, "&Simulation Setup ...\ts"),
          Command(32876, "Schematic  Options...\tq"),
          Command(32877, "&Program Options ..."),
      }),
      Submenu("&Zooming (page)...", {
          Command(cmd::kZoomIn, "Zoom &In\ti"),
          Command(32869, "Zoom Area"),
          Command(cmd::kZoomOut, "Zoom &Out\to"),
          Command(cmd::kZoomCenter, "&Zoom Center"),
      }),
      Separator(),
      Command(33023, "Decend Into Schematic\t\"D\" or Ctrl DbClk"),
      Separator(),
      Command(33111, "&Auto Scale/Fit Graph\ta"),
      Command(33354, "Change Waveform Colour"),
      Command(33377, "Change Graph Background Colour"),
      Command(33359, "Clear All Waveforms"),
      Submenu("&Waveforms", {
          Command(33068, "Select &DC Graph"),
          Command(33069, "Select &AC Graph"),
          Command(33070, "Select &Transient Graph"),
          Command(33071, "Select &Noise Graph"),
          Command(33072, "Select &Fourier Graph"),
          Command(33073, "Select &Sensitivity Graph"),
          Command(33165, "Select 2nd/F1-F2 Dist Graph"),
          Command(33075, "Select 3rd/F1+F2 &Dist. Graph"),
          Command(33166, "Select 2F1+F2 &Dist. Graph"),
          Command(33074, "Select &Pole-Zero Graph"),
          Command(33191, "Select Transient to Frequency FFT"),
          Command(33192, "Select AC to Time Domain FFT"),
          Separator(),
          Command(33194, "Calculate FFT/IFFT Data"),
      }),
      Separator(),
      Command(33355, "Properties\tq"),
  };
}

std::vector<std::string> KeysOfCommand(int32_t command) {
  std::vector<std::string> keys;
  // Goes through the whole table, since a command may have several keys; they come back in table
  // order, and an empty list means no key.
  for (const Accelerator& accelerator : Accelerators()) {
    if (accelerator.command == command) keys.emplace_back(accelerator.key);
  }
  return keys;
}

// The span refers to the static tables and not to a copy, so it may be kept.
std::span<const ToolBarTable> ToolBars() { return ToolBarTables(); }

// Null when no bar has this toggle id; otherwise a pointer into the static tables, which the
// caller does not own.
const ToolBarTable* FindToolBar(int32_t toggleCommand) {
  for (const ToolBarTable& bar : ToolBarTables()) {
    if (bar.toggleCommand == toggleCommand) return &bar;
  }
  return nullptr;
}

std::string CommandMenuText(int32_t command) {
  // Built once, at the first request; later changes to the tables behind it do not show in the
  // texts found here. MainMenuBar must not call this function, or the static would be entered
  // during its own initialisation.
  static const std::vector<MenuNode> bar = MainMenuBar();
  const MenuNode* found = FindCommand(bar, command);
  // The raw text, with '&' and key part. It is empty when no menu lists the command, which is how
  // CommandCaption knows to look further.
  return found != nullptr ? found->text : std::string();
}

std::span<const WindowMenuText> WaveformWindowMenuTexts() {
  // Static, because the returned span still points at the array after the call has ended.
  static constexpr WindowMenuText kTexts[] = {
      {33363, "Save Waveforms inText Data Files"},
      {33386, "Signal Analysis Setup...\te"},
  };
  return kTexts;
}

std::string CommandPrompt(int32_t command) {
  for (const ToolPrompt& row : kToolPrompts) {
    if (row.id != command) continue;
    const std::string_view text = row.prompt;
    // Without a line break, find gives npos and the whole text is taken. For kFilterDesigner the
    // answer is "Design and place a filter".
    return std::string(text.substr(0, text.find('\n')));
  }
  return SchematicResultCommandPrompt(command);
}

std::string CommandCaption(int32_t command) {
  const std::string text = CommandMenuText(command);
  // The menu text comes first, so a command is named the same on a button as in its menu: "Save
  // &As..." gives "Save As".
  if (!text.empty()) return Caption(text);
  // Reached for placement commands whose menu has no path, since AddPlacementMenus leaves them out
  // of the bar.
  if (const PlacementCommand* placement = FindPlacementCommand(command)) {
    return Caption(placement->text);
  }
  for (const BarOnlyCommand& bar : kBarOnlyCommands) {
    if (bar.id == command) return bar.text;
  }
  return {};
}

}  // namespace vel
