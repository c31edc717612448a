// The PCB netlist commands: the root schematic netlisted in flat mode with
// a PCB format code, its hierarchy's PCB netlists merged into its .net
// file, which then opens in a text window.

#include <exception>
#include <string>

#include "document/velmoranth_doc.h"
#include "foundation/paths.h"
#include "foundation/scope_exit.h"
#include "foundation/program_options_view.h"
#include "platform/ui_services.h"
#include "schematic/wait_cursor.h"
#include "simulation/run/run_road.h"
#include "simulation/run/run_texts.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace vel {
namespace {

namespace text = run_text;

// Flat mode for the export, the user's choice back however it ends.
class ForcedFlatNetlist {
 public:
  ForcedFlatNetlist()
      : saved_(GetVelmoranthGlobalData().ProgramOptions.General.FlatNetlist),
        savedView_(GetProgramOptionsView()) {
    GetVelmoranthGlobalData().ProgramOptions.General.FlatNetlist = 1;
    ProgramOptionsView view = savedView_;
    view.flatNetlist = true;
    SetProgramOptionsView(view);
  }
  ~ForcedFlatNetlist() { Restore(); }
  void Restore() {
    if (restored_) return;
    restored_ = true;
    GetVelmoranthGlobalData().ProgramOptions.General.FlatNetlist = saved_;
    ProgramOptionsView view = GetProgramOptionsView();
    view.flatNetlist = savedView_.flatNetlist;
    SetProgramOptionsView(view);
  }
  ForcedFlatNetlist(const ForcedFlatNetlist&) = delete;
  ForcedFlatNetlist& operator=(const ForcedFlatNetlist&) = delete;

 private:
  int32_t saved_;
  ProgramOptionsView savedView_;
  bool restored_ = false;
};

// The new PCB netlist replaces the file that a window may show with edits
// not saved: the user says first whether they may go. No writes nothing.
bool EditsOfOpenNetlistMayGo(TCVelmoranthDoc& doc, const std::string& path) {
  const TCAssociatedDocument* open = doc.WindowsList().FindDocument(path);
  if (open == nullptr || !open->HasUnsavedEdits()) return true;
  return Ui().ShowMessage(path + " has changes that are not saved. The new PCB netlist replaces them: "
                                 "create it all the same?",
                          MessageButtons::YesNo, MessageIcon::Question) == MessageAnswer::Yes;
}

}  // namespace

void TCRunRoad::CreateOtherNetlist(int code) {
  TCVelmoranthDoc* root = Root();
  if (root == nullptr) {
    Report(text::kSystemError, text::kUnableToRunNetlister);
    return;
  }
  if (root != &doc_) {
    if (TCDocumentRunner* runner = root->GetRunner()) runner->CreateOtherNetlist(code);
    return;
  }
  TCDocumentNetlister* netlister = doc_.GetNetList();
  if (netlister == nullptr) return;
  if (doc_.IsTopLevel() == 0) {
    Ui().SetStatusText(text::kToplevelNotNetlisted);
    Report(text::kWarning, text::kToplevelNotNetlisted);
    return;
  }
  if (doc_.GetSchematicPath().empty()) {
    Ui().ShowMessage(text::kSaveFirstToNetlist, MessageButtons::Ok, MessageIcon::Warning);
    return;
  }
  try {
    const std::string path = RemoveExtension(doc_.Data().m_netlistPath) + ".net";
    if (!EditsOfOpenNetlistMayGo(doc_, path)) {
      // Without a line the command would seem to have done nothing at all.
      Report(text::kStatus, text::kPcbNetlistNotCreated);
      return;
    }
    WaitCursor cursor;
    ForcedFlatNetlist flat;
    // The export's hierarchy file goes on every path out of the command.
    ScopeExit hierarchyEnd([netlister] { netlister->DiscardPCBHierarchyFile(); });
    if (!RunNetlister(code)) return;
    TCDocumentWindowsList& windows = doc_.WindowsList();
    if (TCAssociatedDocument* open = windows.FindDocument(path)) {
      // The window shows the file as it was: it is closed for the merge
      // and opened again on the merged file. Its edits, if any, the user
      // has let go above.
      open->DiscardEdits();
      open->CloseAssociatedDocument();
      windows.DetachPath(path);
      netlister->MergePCBSubNetlists(path);
      windows.OpenEntry(path, &doc_);
    } else {
      netlister->MergePCBSubNetlists(path);
    }
    flat.Restore();
    doc_.OnOpenPcbNetlist();
  } catch (const std::exception& fault) {
    Report(text::kSystemError, fault.what());
  }
}

}  // namespace vel
