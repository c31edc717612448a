/*
 * Runs the schematic's result and companion-file commands, reports their state and places them in
 * the menus, all from one constant table. RunSchematicResultCommand looks the id up, picks the
 * schematic or its root and calls the row's function; UpdateSchematicResultCommand uses the same
 * lookup to claim an id. AddSchematicResultMenus walks the rows in order and grows a menu bar that
 * may already hold entries. Prompts sit in a second table keyed by id. No state is kept here
 * between calls.
 */
#include "app/core/schematic_result_commands.h"

#include <iterator>
#include <string>
#include <string_view>

#include "app/core/library_text_opening.h"
#include "app/core/menu_tables.h"
#include "app/core/velmoranth_text_doc.h"
#include "document/velmoranth_doc.h"
#include "libraries/model_library_sheet_link.h"
#include "results/analysis/signal_analysis_sheet.h"

namespace vel {
namespace {

// "Model Library...": the model library sheet for browsing; the library
// the user chose to edit opens as a text window of the schematic, marked as
// a model library.
void OpenModelLibrarySheet(TCVelmoranthDoc& doc) {
  // Nothing opens when no browser is installed or when it hands back an empty path.
  const ModelLibraryBrowser& browser = GetModelLibraryBrowser();
  if (!browser) return;
  const std::string path = browser(true);
  if (path.empty()) return;
  // Only a text document keeps the mark; the program opens libraries as
  // text documents.
  if (auto* text = dynamic_cast<TCVelmoranthTextDoc*>(OpenLibraryText(&doc, path, ""))) text->MarkAsModelLibrary();
}

// Where a command is carried out: the schematic itself, or the root of its
// hierarchy, which holds the runs.
enum class On { kDocument, kRoot };

// A row of the command table. The function is a plain pointer, filled by lambdas without captures,
// which lets the whole table be a compile-time constant.
struct ResultCommand {
  int32_t id;
  const char* menu;     // top menu; null: no menu item
  const char* submenu;  // null: directly in the top menu
  const char* text;
  On on;
  void (*run)(TCVelmoranthDoc&);
};

// Row order is menu order within each menu, since items are added one after another. Menu and
// submenu captions are matched by their exact text, ampersand and dots included, so a caption
// spelt differently in one row would open a second menu beside the first. Ids must stay unique,
// because the lookup stops at the first match.
constexpr ResultCommand kResultCommands[] = {
    {33363, "&File", nullptr, "Save Waveforms in Text Data Files (Excel)", On::kRoot,
     [](TCVelmoranthDoc& d) { d.OnSaveWaveformsAsText(); }},
    {33370, "&File", "Reports...", "Create DC Operating Point", On::kRoot,
     [](TCVelmoranthDoc& d) { d.CreateOpPointReport(); }},
    {33372, "&File", "Reports...", "Create DC Sweep", On::kRoot, [](TCVelmoranthDoc& d) { d.CreateDCSweepReport(); }},
    {33375, "&File", "Reports...", "Create AC Sweep", On::kRoot, [](TCVelmoranthDoc& d) { d.CreateACSweepReport(); }},
    {33474, "&File", "Reports...", "Create Noise", On::kRoot, [](TCVelmoranthDoc& d) { d.CreateNoiseReport(); }},
    {33403, "&File", "Reports...", "CreateTransient Pulse", On::kRoot,
     [](TCVelmoranthDoc& d) { d.CreatePulseAnalysisReport(); }},
    {33392, "&File", "Reports...", "Create Transient Power", On::kRoot,
     [](TCVelmoranthDoc& d) { d.OnCreateTransientPower(); }},
    {33401, "&File", "Reports...", "Create Transient Averages", On::kRoot,
     [](TCVelmoranthDoc& d) { d.CreateTransAveragesReport(); }},
    {33384, "&View", "Analysis Results...", "Loop Gain", On::kRoot, [](TCVelmoranthDoc& d) { d.OnLoopGain(); }},
    {33385, "&View", "Analysis Results...", "Transient Frequency", On::kRoot,
     [](TCVelmoranthDoc& d) { d.OnTransientFrequency(); }},
    {33387, "&View", "Analysis Results...", "Transient Pulse", On::kRoot,
     [](TCVelmoranthDoc& d) { d.OnTransientPulse(); }},
    {33400, "&View", "Analysis Results...", "Transient Averages", On::kRoot,
     [](TCVelmoranthDoc& d) { d.OnTransientAverages(); }},
    {33371, "&View", "Reports...", "DC Operating Point", On::kRoot, [](TCVelmoranthDoc& d) { d.ShowOpPointReport(); }},
    {33373, "&View", "Reports...", "DC Sweep", On::kRoot, [](TCVelmoranthDoc& d) { d.ShowDCSweepReport(); }},
    {33376, "&View", "Reports...", "AC Sweep", On::kRoot, [](TCVelmoranthDoc& d) { d.ShowACSweepReport(); }},
    {33473, "&View", "Reports...", "Noise", On::kRoot, [](TCVelmoranthDoc& d) { d.ShowNoiseReport(); }},
    {33388, "&View", "Reports...", "Pulse Analysis", On::kRoot,
     [](TCVelmoranthDoc& d) { d.ShowPulseAnalysisReport(); }},
    {33393, "&View", "Reports...", "Transient Power", On::kRoot, [](TCVelmoranthDoc& d) { d.ShowTransPowerReport(); }},
    {33402, "&View", "Reports...", "Transient Averages", On::kRoot,
     [](TCVelmoranthDoc& d) { d.ShowTransAveragesReport(); }},
    {32780, "&View", "Documents...", "&Netlist", On::kDocument, [](TCVelmoranthDoc& d) { d.OnOpenNetlist(); }},
    {33227, "&View", "Documents...", "PCB Netlist", On::kDocument, [](TCVelmoranthDoc& d) { d.OnOpenPcbNetlist(); }},
    {32778, "&View", "Documents...", "Spice &Output Text", On::kDocument,
     [](TCVelmoranthDoc& d) { d.OnOpenSpiceOutput(); }},
    {33178, "&View", "Documents...", "Spice Engine Error Log", On::kDocument,
     [](TCVelmoranthDoc& d) { d.OnOpenEngineErrorLog(); }},
    {32981, "&View", "Documents...", "&User Include File", On::kDocument,
     [](TCVelmoranthDoc& d) { d.OnOpenUserIncludeFile(); }},
    {33014, "&View", "Documents...", "Model Include File", On::kDocument,
     [](TCVelmoranthDoc& d) { d.OnOpenModelIncludeFile(); }},
    {33115, "&View", "Documents...", "&Design Notes", On::kDocument,
     [](TCVelmoranthDoc& d) { d.OnOpenDesignNotes(); }},
    {33179, "&View", "Documents...", "Model Library...", On::kDocument,
     [](TCVelmoranthDoc& d) { OpenModelLibrarySheet(d); }},
    {33300, "&File", nullptr, "New Text File", On::kDocument, [](TCVelmoranthDoc&) { TCVelmoranthDoc::OnNewTextFile(); }},
    {33374, "&Setup", nullptr, "Enable Loop Gain Plot", On::kRoot,
     [](TCVelmoranthDoc& d) { d.OnEnableLoopGainPlot(); }},
    {33386, "&Setup", nullptr, "Signal Analysis...\te", On::kRoot, [](TCVelmoranthDoc& d) { OnSignalAnalysis(d); }},
    {33415, "&View", "ReRun Files...", "External Parameter List ReRun File", On::kDocument,
     [](TCVelmoranthDoc& d) { d.OnOpenParameterListReRunFile(); }},
    {33417, "&View", "ReRun Files...", "External Parameter List Generater File", On::kDocument,
     [](TCVelmoranthDoc& d) { d.OnOpenReRunGeneratorFile(); }},
    {33418, "&View", "ReRun Files...", "Multi Parameter Sweep ReRun File", On::kDocument,
     [](TCVelmoranthDoc& d) { d.OnOpenMultiParameterSweepReRunFile(); }},
    {33416, "&View", "ReRun Files...", "Monte Carlo Re RunFile", On::kDocument,
     [](TCVelmoranthDoc& d) { d.OnOpenMonteCarloReRunFile(); }},
    {33421, "&View", "ReRun Files...", "Worst Case Re Run File", On::kDocument,
     [](TCVelmoranthDoc& d) { d.OnOpenWorstCaseReRunFile(); }},
    {33419, "&Setup", nullptr, "Create Multiple Parameter Sweep File", On::kDocument,
     [](TCVelmoranthDoc& d) { d.OnCreateMultipleParameterSweepFile(); }},
    // A key only (Ctrl+Alt+T): the re-run file from the schematic's generator file.
    {window_command::kTestReRunFile, nullptr, nullptr, nullptr, On::kDocument, [](TCVelmoranthDoc& d) { d.OnWriteTestReRunFile(); }},
};

// The one command here whose enabled and checked state depends on the document.
constexpr int32_t kLoopGainPlot = 33374;

// The status-bar prompts of the table's commands (the text before a
// newline; what follows it is the command's short name).
struct ResultCommandPrompt {
  int32_t id;
  const char* prompt;
};

constexpr ResultCommandPrompt kResultPrompts[] = {
    {33363, "Save the data files as colum data text files"},
    {33386, "Setup/generate waveform/signal analysis\nSignal Analysis"},
    {33384, "Calulate and view loop gain"},
    {33385, "Calulate and view transient frequency"},
    {33387, "Calculate and display transient pulse analysis for all runs"},
    {33400, "View rms, average, rms ripple results for all runs"},
    {33370, "Generate a DC operating point report from all runs"},
    {33372, "Generate a DC sweep report"},
    {33375, "Create an AC Sweep data report"},
    {33403, "Create and view transient pulse report"},
    {33392, "Create a transient power report"},
    {33401, "Create transient rms, average, rms ripple report for all signals and runs"},
    {33371, "View DC operating point report"},
    {33373, "View the DC sweep report"},
    {33376, "View AC Sweep report"},
    {33473, "View ordered component nosie"},
    {33388, "View/generate pulse analysis report"},
    {33393, "View transient power report"},
    {33402, "View transient averages report"},
    {33413, "Setup the operating point designer\nDeviceDesigner Setup"},
};


// Null tells the callers that the id is not theirs, so they return false and leave the document
// alone.
const ResultCommand* FindResultCommand(int32_t id) {
  for (const ResultCommand& c : kResultCommands)
    if (c.id == id) return &c;
  return nullptr;
}

// Where an added item goes: before the recent files and what follows them
// (Exit), else at the end.
std::vector<MenuNode>::iterator InsertionPoint(std::vector<MenuNode>& items) {
  // In a menu of Open, separator, recent files, separator, Exit, the result is the first
  // separator, so a new item lands right after Open. The iterator is good only until the next
  // insertion into the same list.
  for (auto it = items.begin(); it != items.end(); ++it) {
    if (it->kind != MenuNode::Kind::kRecentFiles) continue;
    // The separator stays attached to the recent files. The test against begin comes first because
    // std::prev of the first item would be undefined.
    if (it != items.begin() && std::prev(it)->kind == MenuNode::Kind::kSeparator) return std::prev(it);
    return it;
  }
  return items.end();
}

// Finds the submenu with this caption or makes an empty one. The reference points into the vector,
// so a later insertion into that same vector can leave it dangling.
MenuNode& MenuOf(std::vector<MenuNode>& items, std::string_view caption) {
  for (MenuNode& item : items)
    if (item.kind == MenuNode::Kind::kSubmenu && item.text == caption) return item;
  return *items.insert(InsertionPoint(items), {MenuNode::Kind::kSubmenu, 0, std::string(caption), {}});
}

}  // namespace

bool RunSchematicResultCommand(TCVelmoranthDoc& doc, int32_t id) {
  const ResultCommand* command = FindResultCommand(id);
  if (command == nullptr) return false;
  // The runs belong to the root of the hierarchy, so a report asked for in a child schematic is
  // carried out on the root document.
  TCVelmoranthDoc* target = command->on == On::kRoot ? doc.GetRootDocument() : &doc;
  // Without a root document the command does nothing, yet it still counts as handled.
  if (target != nullptr) command->run(*target);
  return true;
}

bool UpdateSchematicResultCommand(TCVelmoranthDoc& doc, int32_t id, CommandState& state) {
  if (FindResultCommand(id) == nullptr) return false;
  // Knowing the id is enough to enable a command; whether there is anything to show is left to the
  // command itself.
  state.enabled = true;
  if (id == kLoopGainPlot) {
    // A negative state disables the entry, 0 leaves it enabled without a mark, and 1 marks it.
    const int plot = doc.LoopGainPlotState();
    state.enabled = plot >= 0;
    state.checked = plot == 1;
  }
  return true;
}

void AddSchematicResultMenus(std::vector<MenuNode>& bar) {
  // The menus are looked up afresh for each row, because an insertion may move the nodes of a list
  // and make an older pointer stale. Commands are inserted without a check for repeats, so a
  // second call on the same bar would list them twice.
  for (const ResultCommand& c : kResultCommands) {
    if (c.menu == nullptr) continue;
    std::vector<MenuNode>* items = &MenuOf(bar, c.menu).items;
    // Row 33370 makes "Reports..." under "&File" and row 33372 then finds it there. The
    // "Reports..." under "&View" is a separate submenu, as the search covers only the items of the
    // menu just found.
    if (c.submenu != nullptr) items = &MenuOf(*items, c.submenu).items;
    items->insert(InsertionPoint(*items), {MenuNode::Kind::kCommand, c.id, c.text, {}});
  }
}

std::string SchematicResultCommandPrompt(int32_t id) {
  for (const ResultCommandPrompt& row : kResultPrompts) {
    if (row.id != id) continue;
    const std::string_view text = row.prompt;
    // Without a newline find gives npos, and substr then keeps the whole prompt. For 33386 the
    // result ends before "Signal Analysis", the short name.
    return std::string(text.substr(0, text.find('\n')));
  }
  return {};
}

}  // namespace vel
