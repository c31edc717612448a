/*
 * Carries out, for a waveform window, the commands that belong to its owner's root schematic.
 * Running and updating follow the same path: the id is claimed or refused first, Close is settled
 * on the window's own document, then the root is looked up and the id goes to an analysis switch,
 * a graph window, the setup sheet or the runner. A claimed id answers true even when nothing could
 * be done.
 */
#include "waveforms/document/waveform_owner_commands.h"

#include "document/analysis_switches.h"
#include "document/document_links.h"
#include "document/run_commands.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "platform/guarded.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/output_waveform_view_port.h"
#include "waveforms/document/schematic_graph_windows.h"

namespace vel {
namespace {

// The ids as the main window's menus and keys send them.
enum : int32_t {
  kClose = 57602,
  kSave = 57603,
  kSaveAs = 57604,
  kGraphicalDisplay = 32777,
  kNewGraphWindow = 33051,
  kSimulationSetup = 32974,
};

bool IsOwnerCommand(int32_t id) {
  // Both entry points ask this first, so they claim the same ids.
  return IsRunCommand(id) || FindAnalysisSwitch(id) != nullptr || id == kClose || id == kSave ||
         id == kSaveAs || id == kGraphicalDisplay || id == kNewGraphWindow || id == kSimulationSetup;
}

TCVelmoranthDoc* OwnerRoot(const TCOutputWaveformViewPort& view) {
  TCOutputWaveformDoc* doc = view.GetDocument();
  TCVelmoranthDoc* owner = doc != nullptr ? doc->GetOwnerDocument() : nullptr;
  return owner != nullptr ? owner->GetRootDocument() : nullptr;
}

// The schematic's own views carry its setup sheet.
CommandTarget* FirstSchematicView(TCVelmoranthDoc& root) {
  // Null when the root has no view or its first view takes no commands; callers test for both at
  // once.
  return dynamic_cast<CommandTarget*>(root.GetFirstView());
}

}  // namespace

bool RunWaveformOwnerCommand(TCOutputWaveformViewPort& view, int32_t id) {
  if (!IsOwnerCommand(id)) return false;
  GuardedRun([&] {
    // Close comes before the root lookup, so a window without an owner can still be closed.
    if (id == kClose) {
      if (TCOutputWaveformDoc* doc = view.GetDocument()) doc->OnCloseDocument();
      return;
    }
    TCVelmoranthDoc* root = OwnerRoot(view);
    // Save and Save As are claimed but end here, and the true answer keeps the caller from
    // offering them elsewhere.
    if (root == nullptr || id == kSave || id == kSaveAs) return;
    if (const AnalysisSwitch* entry = FindAnalysisSwitch(id)) {
      ApplyAnalysisSwitch(*entry, *root);
      return;
    }
    if (id == kGraphicalDisplay) {
      OnGraphicalDisplay(*root);
    } else if (id == kNewGraphWindow) {
      OnNewGraphWindow(*root);
    } else if (id == kSimulationSetup) {
      if (CommandTarget* schematic = FirstSchematicView(*root)) schematic->OnCommand(id);
    } else if (TCDocumentRunner* runner = root->GetRunner()) {
      // A run starts from the schematic's first view: the run road polls
      // through it and writes its netlist from its pages.
      RunRunCommand(*runner, root->GetFirstView(), id);
    }
  });
  return true;
}

bool UpdateWaveformOwnerCommand(const TCOutputWaveformViewPort& view, int32_t id, CommandState& state) {
  if (!IsOwnerCommand(id)) return false;
  // Cleared first because several paths below return without touching the state.
  state.enabled = false;
  state.checked = false;
  GuardedRun([&] {
    if (id == kClose) {
      state.enabled = view.GetDocument() != nullptr;
      return;
    }
    TCVelmoranthDoc* root = OwnerRoot(view);
    if (root == nullptr || id == kSave || id == kSaveAs) return;
    if (const AnalysisSwitch* entry = FindAnalysisSwitch(id)) {
      UpdateAnalysisSwitchState(*entry, *root, state);
    } else if (id == kGraphicalDisplay || id == kNewGraphWindow) {
      state.enabled = true;
    } else if (id == kSimulationSetup) {
      state.enabled = FirstSchematicView(*root) != nullptr;
    } else if (TCDocumentRunner* runner = root->GetRunner()) {
      UpdateRunCommandState(*runner, id, state);
    }
  });
  return true;
}

}  // namespace vel
