/*
 * Each command id is offered to a fixed chain of handlers, and the first that knows it ends the
 * search. Running tries the scroll keys, the disabled entries, the drawing and editing commands,
 * the parent schematic's commands and last the document's own; updating follows the same order
 * without the scroll keys. True means that the id belongs to the editor, not that anything was
 * done: a parent command without a parent still returns true. Both functions return false at once
 * for a view without a document.
 */
#include "symbol_editor/symbol_editor_commands.h"

#include <algorithm>
#include <utility>

#include "document/analysis_switches.h"
#include "document/run_commands.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "platform/guarded.h"
#include "schematic/schematic_manager.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/symbol_editor_template.h"
#include "symbol_editor/symbol_editor_view_port.h"
#include "waveforms/document/schematic_graph_windows.h"
#include "waveforms/document/waveform_forwarded_commands.h"

namespace vel {
namespace {

namespace cmd = symbol_command;

// The analysis enables of the editor's menu; the shared table says what
// each switches.
constexpr int32_t kAnalysisEnables[] = {32803, 32802, 32978, 32979, 32976, 33113, 32977,
                                        32805, 32804, 33049, 33470, 32806, 32807, 32801};

constexpr int32_t kSimulationSetup = 32974;
constexpr int32_t kSchematicOptions = 32876;
constexpr int32_t kShowSchematic = 32982;
constexpr int32_t kGraphicalDisplay = 32777;
// Run commands of the parent's root.
constexpr int32_t kRunCommands[] = {run_command::kRun, run_command::kRunCurrentNetlist, run_command::kRunDebug,
                                    run_command::kStopSimulation, run_command::kCreateNetlist};
// Handed to the parent through the schematic's own forwarders (its text
// windows, the temperature dialog, the program options).
constexpr int32_t kForwarded[] = {33115, 33014, 32981, 32780, 32778, 33130, 32877};

// Entries of the editor's menus that it never serves.
constexpr int32_t kDisabled[] = {
    33154, 32869, 32871, 32872, 32873,  // curve, zoom area, mirror, flip, rotate
    57607, 57609, 57606,                // printing
};

// Holds the one installed callback for the whole program. It is built on first use and stays empty
// until SetLibraryTreesRefresh fills it, so callers test it before calling.
LibraryTreesRefresh& TreesRefresh() {
  static LibraryTreesRefresh refresh;
  return refresh;
}

// "&New Symbol File": an empty editor of its own, with no schematic.
void OpenNewSymbolFile() {
  TCSymbolEditorTemplate* editors = GetSymbolEditorTemplate();
  TCSymbolEditorDoc* doc = editors != nullptr ? editors->OpenNewDocument() : nullptr;
  if (doc == nullptr) return;
  // The new document's views are shown explicitly here; nothing is shown when the template is
  // missing or returns no document.
  for (TCSymbolEditorViewPort* view : doc->GetViews()) view->ShowView();
}

// The array size is deduced, so a table can gain or lose ids without a count to keep in step.
template <size_t N>
bool Listed(const int32_t (&ids)[N], int32_t id) {
  return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// Null both when the view has no document and when the document was opened without a schematic, so
// callers need a single test.
TCVelmoranthDoc* ParentOf(const TCSymbolEditorViewPort& view) {
  TCSymbolEditorDoc* doc = view.GetDocument();
  return doc != nullptr ? doc->GetParentSchematic() : nullptr;
}

// Must cover every id that RunParentCommand handles, because ids rejected here never reach it. An
// id added to one of the three tables is picked up by itself; a single constant has to be added to
// this condition as well.
bool IsParentCommand(int32_t id) {
  return Listed(kAnalysisEnables, id) || Listed(kRunCommands, id) || Listed(kForwarded, id) ||
         id == kSimulationSetup || id == kSchematicOptions || id == kShowSchematic || id == kGraphicalDisplay;
}

// Expects an id that IsParentCommand accepted. The tables are tried first, then the single ids, so
// what falls to the default branch can only come from kForwarded; 33115, for example, matches no
// earlier test and goes to the schematic's forwarder.
void RunParentCommand(TCVelmoranthDoc& parent, int32_t id) {
  if (Listed(kAnalysisEnables, id)) {
    if (const AnalysisSwitch* entry = FindAnalysisSwitch(id)) ApplyAnalysisSwitch(*entry, parent);
    return;
  }
  if (Listed(kRunCommands, id)) {
    // Runs belong to the root document, which need not be the direct parent. Without a root or a
    // runner the command ends quietly.
    TCVelmoranthDoc* root = parent.GetRootDocument();
    TCDocumentRunner* runner = root != nullptr ? root->GetRunner() : nullptr;
    // The root's run road runs the root as its own first view shows it.
    if (runner != nullptr) RunRunCommand(*runner, root->GetFirstView(), id);
    return;
  }
  switch (id) {
    case kSimulationSetup: parent.OnSimulationSetup(); return;
    case kShowSchematic: parent.ActivateViewFrame(); return;
    case kGraphicalDisplay:
      // Works on the root like the run commands, whereas the setup, show and options cases act on
      // the direct parent.
      if (TCVelmoranthDoc* root = parent.GetRootDocument()) OnGraphicalDisplay(*root);
      return;
    case kSchematicOptions:
      // The options need both a view and its page, so a parent lacking either one does nothing.
      if (TCVelmoranthViewPort* first = parent.GetFirstView()) {
        if (TCSchematicManager* page = first->GetManager()) parent.OnSchematicOptions(first, page);
      }
      return;
    default: RunSchematicForwardedCommand(&parent, id, true); return;
  }
}

void UpdateParentCommand(TCVelmoranthDoc* parent, int32_t id, CommandState& state) {
  // Starting from disabled and unchecked lets each early exit below leave a definite state: no
  // parent, no table entry or no runner all give a grey item. For example, 32974 without a parent
  // stays disabled, while with one it passes the three tables and is enabled at the end.
  state.enabled = false;
  state.checked = false;
  if (parent == nullptr) return;
  if (Listed(kAnalysisEnables, id)) {
    if (const AnalysisSwitch* entry = FindAnalysisSwitch(id)) UpdateAnalysisSwitchState(*entry, *parent, state);
    return;
  }
  if (Listed(kRunCommands, id)) {
    TCVelmoranthDoc* root = parent->GetRootDocument();
    TCDocumentRunner* runner = root != nullptr ? root->GetRunner() : nullptr;
    if (runner != nullptr) UpdateRunCommandState(*runner, id, state);
    return;
  }
  if (Listed(kForwarded, id)) {
    UpdateSchematicForwardedCommand(parent, id, state, true);
    return;
  }
  state.enabled = true;
}

}  // namespace

LibraryTreesRefresh SetLibraryTreesRefresh(LibraryTreesRefresh refresh) {
  // Swaps in the new callback and hands back the old one, so a caller can put the previous one
  // back later. Passing an empty function uninstalls it.
  return std::exchange(TreesRefresh(), std::move(refresh));
}

bool RunSymbolEditorCommand(TCSymbolEditorViewPort& view, int32_t id) {
  TCSymbolEditorDoc* doc = view.GetDocument();
  if (doc == nullptr) return false;
  // Scroll keys come first, so an id the view takes as scrolling never reaches the tables below.
  if (view.OnScrollKey(id)) return true;
  // Disabled entries are swallowed as handled, so a shortcut for one has no effect and the caller
  // does not get false for it.
  if (Listed(kDisabled, id)) return true;
  if (RunSymbolEditingCommand(view, id)) return true;
  if (IsParentCommand(id)) {
    GuardedRun([&] {
      // The parent is looked up at each call and not kept, so a parent that has been detached
      // meanwhile is simply skipped.
      if (TCVelmoranthDoc* parent = ParentOf(view)) RunParentCommand(*parent, id);
    });
    return true;
  }
  switch (id) {
    case cmd::kNewSymbolFile: GuardedRun(OpenNewSymbolFile); return true;
    case cmd::kRefreshLibraryTrees:
    case cmd::kRefreshSchematicFilesTree:
      // Needs no schematic: the trees are the program's.
      if (TreesRefresh()) GuardedRun(TreesRefresh());
      return true;
    case cmd::kOpenSymbolFile: GuardedRun([&] { doc->OnOpenSymbolFile(); }); return true;
    case cmd::kSaveSymbol: GuardedRun([&] { doc->OnSaveSymbol(&view); }); return true;
    case cmd::kZoomIn:
    case cmd::kZoomOut:
      GuardedRun([&] {
        if (id == cmd::kZoomIn) {
          doc->ZoomIn(&view);
        } else {
          doc->ZoomOut(&view);
        }
      });
      // Follows the zoom step so that the view is drawn at the new scale, and is requested whether
      // or not the zoom changed.
      view.Repaint();
      return true;
    case cmd::kZoomCenter:
    case cmd::kPauseContinue: return true;
    case cmd::kComponentLibrary: GuardedRun([&] { doc->EditSymbol(&view, {}, {}); }); return true;
    default: return false;
  }
}

bool UpdateSymbolEditorCommand(TCSymbolEditorViewPort& view, int32_t id, CommandState& state) {
  TCSymbolEditorDoc* doc = view.GetDocument();
  if (doc == nullptr) return false;
  // Only the enabled flag is written; the checked flag keeps what the caller passed in.
  if (Listed(kDisabled, id)) {
    state.enabled = false;
    return true;
  }
  if (UpdateSymbolEditingCommand(view, id, state)) return true;
  if (IsParentCommand(id)) {
    // The guarded result is dropped on purpose of the return below: the id is the editor's
    // whatever the update gave.
    Guarded(false, [&] {
      UpdateParentCommand(ParentOf(view), id, state);
      return true;
    });
    return true;
  }
  switch (id) {
    case cmd::kZoomIn: state.enabled = doc->CanZoomIn(&view); return true;
    case cmd::kZoomOut: state.enabled = doc->CanZoomOut(&view); return true;
    case cmd::kNewSymbolFile: state.enabled = GetSymbolEditorTemplate() != nullptr; return true;
    case cmd::kRefreshLibraryTrees:
    // The item is available only while a callback is installed, matching the test made when the
    // command runs.
    case cmd::kRefreshSchematicFilesTree: state.enabled = static_cast<bool>(TreesRefresh()); return true;
    case cmd::kOpenSymbolFile:
    case cmd::kSaveSymbol:
    case cmd::kZoomCenter:
    case cmd::kPauseContinue:
    case cmd::kComponentLibrary: state.enabled = true; return true;
    default: return false;
  }
}

}  // namespace vel
