// The schematic view's clipboard, net-name, display-switch and page
// commands: each checks what it needs, calls one document operation and
// keeps the editing mode it answers.

#include <string>

#include "document/document_strings.h"
#include "document/probe_settings.h"
#include "document/symbol_editor_link.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view.h"
#include "platform/ui_services.h"
#include "schematic/page_drawing.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace {

namespace cmd = vel::view_command;

// An id listed here is greyed by UpdateEditCommand and swallowed by the default branch of
// RunEditCommand. The run side looks here last, so an id that has its own case there would still
// run if it were listed.
constexpr int32_t kDisabledCommands[] = {
    cmd::kAscend,
};

// Ctrl: the double click's flag that descends instead of editing.
constexpr uint32_t kDescendFlags = 8;

// A block (a part with a schematic of its own) under the pointer.
bool HoversABlock(const TCSchematicManager* manager) {
  // No manager gives no hovered object, so callers may pass null and get false.
  const TCSchematicObject* hovered = manager != nullptr ? manager->GetHoveredObject() : nullptr;
  return hovered != nullptr && hovered->record.modelKind == TCSchematicObjectData::kSchematicModel;
}

bool IsDisabledCommand(int32_t id) {
  for (int32_t disabled : kDisabledCommands) {
    if (disabled == id) return true;
  }
  return false;
}

// A drawing switch flipped in the settings record and in the view the
// pages draw by; answers the new value.
int32_t FlipDrawingSwitch(int32_t id) {
  // Each switch lives in two places, the global record and the settings used for drawing, and both
  // are written here so that they agree. Any nonzero value counts as on: 0 becomes 1, while 1 or 5
  // becomes 0.
  TCVelmoranthDrawData& draw = GetVelmoranthGlobalData().Draw;
  if (id == cmd::kRubberband) {
    draw.Rubberband = draw.Rubberband != 0 ? 0 : 1;
    // This is a local copy, so the change takes effect only through SetGraphicSettings below.
    // Copying the whole record first keeps its other fields.
    vel::GraphicSettings graphic = vel::GetGraphicSettings();
    graphic.draw.rubberband = draw.Rubberband;
    vel::SetGraphicSettings(graphic);
    return draw.Rubberband;
  }
  vel::PageDrawSettings page = vel::GetPageDrawSettings();
  int32_t value = 0;
  if (id == cmd::kDisplayGrid) {
    draw.DisplayGrid = draw.DisplayGrid != 0 ? 0 : 1;
    value = page.displayGrid = draw.DisplayGrid;
  } else {
    // Reached for every id other than the rubberband and the grid, so callers must pass only the
    // three drawing switches.
    draw.DrawSchematicBorder = draw.DrawSchematicBorder != 0 ? 0 : 1;
    value = page.drawSchematicBorder = draw.DrawSchematicBorder;
  }
  vel::SetPageDrawSettings(page);
  return value;
}

// Answers a reference into the global record: RunEditCommand flips the setting through it and
// UpdateEditCommand reads it for the check mark. Any id other than the first two gets the pin
// currents setting.
int32_t& PinLabelSwitch(int32_t id) {
  TCRememberedSettings& general = GetVelmoranthGlobalData().Remembered;
  if (id == cmd::kPinNetNames) return general.ShowPinNetNames;
  if (id == cmd::kPinVoltages) return general.ShowDCPinVoltages;
  return general.ShowDCPinCurrents;
}

}  // namespace

// Uses the document without a check, so the caller must make sure there is one.
void TCVelmoranthView::AskAndDeletePage() {
  const std::string text = std::string(vel::doc_text::kDeletePageQuestion) + " " +
                           std::to_string(GetPageId());
  const vel::MessageAnswer answer =
      vel::Ui().ShowMessage(text, vel::MessageButtons::OkCancel, vel::MessageIcon::Question,
                            vel::doc_text::kDeletePageCaption);
  // Only an explicit Ok deletes; every other answer, such as a cancelled box, leaves the page
  // alone.
  if (answer == vel::MessageAnswer::Ok) doc_->OnDeletePage(this, GetManager());
}

// A known command answers true even when the manager or document it needs is absent. It then does
// nothing, but is not offered to the graph commands either.
bool TCVelmoranthView::RunEditCommand(int32_t id) {
  TCSchematicManager* manager = GetManager();
  const bool ready = manager != nullptr && doc_ != nullptr;
  // Pasting, loading the clipboard, the filter and descending all work at this point, where the
  // mouse was last seen in this view.
  const vel::Point at = Data().m_lastPoint;
  switch (id) {
    case cmd::kCopy:
      if (ready) SetMode(doc_->CopySelection(this));
      return true;
    case cmd::kCut:
      if (ready) SetMode(doc_->CutSelection(this));
      return true;
    case cmd::kPaste:
    case cmd::kPasteFramework:
      if (ready) SetMode(doc_->PasteClipboard(this, at.x, at.y));
      return true;
    case cmd::kCopyWithPaste:
      if (!ready) return true;
      // The copy must finish before the paste so that the paste finds the new selection on the
      // clipboard. Both modes are stored in turn, and the paste's is the one that stays.
      SetMode(doc_->CopySelection(this));
      SetMode(doc_->PasteClipboard(this, at.x, at.y));
      return true;
    case cmd::kCopyPicture:
      if (ready) SetMode(doc_->CopySelectionToWindowsClipboard(this));
      return true;
    case cmd::kSaveClipboard:
      if (doc_ != nullptr) doc_->OnSaveClipboard();
      return true;
    // Needs a document but no manager, unlike the copy and paste commands above.
    case cmd::kLoadClipboard:
      if (doc_ != nullptr) doc_->OnLoadToClipboard(this, at);
      return true;
    case cmd::kUpdateNetNames:
      if (doc_ != nullptr) doc_->UpdateNetNames(manager, true);
      return true;
    case cmd::kRenumberDesignators:
      if (doc_ != nullptr) doc_->RenumberReferenceDesignators(this);
      return true;
    case cmd::kRenumberWires:
      if (doc_ != nullptr) doc_->RenumberWires(this);
      return true;
    // Only the setting changes; the page is not redrawn, whereas the grid and border switches
    // below redraw it at once.
    case cmd::kRubberband: FlipDrawingSwitch(id); return true;
    case cmd::kDisplayGrid:
    case cmd::kPageBorder:
      FlipDrawingSwitch(id);
      if (doc_ != nullptr) doc_->RedrawPage(this, manager);
      return true;
    case cmd::kPinNetNames:
    case cmd::kPinVoltages:
    case cmd::kPinCurrents: {
      // Checked before the switch is touched, so without a document the remembered setting does
      // not change.
      if (doc_ == nullptr) return true;
      int32_t& on = PinLabelSwitch(id);
      // Flips the global setting in place, and the document then gets the new value: with voltages
      // off, 0 becomes 1 and ShowPinVoltages is called with 1.
      on = on != 0 ? 0 : 1;
      if (id == cmd::kPinNetNames) {
        doc_->ShowPinNetNames(this, on);
      } else if (id == cmd::kPinVoltages) {
        doc_->ShowPinVoltages(this, on);
      } else {
        doc_->ShowPinCurrents(this, on);
      }
      return true;
    }
    case cmd::kNewPage:
      if (doc_ != nullptr) doc_->OnNewPage(this);
      return true;
    case cmd::kOpenPage:
      if (doc_ != nullptr) doc_->OnOpenPage(this);
      return true;
    case cmd::kCopyPage:
      if (doc_ != nullptr) doc_->OnCopyPage(this);
      return true;
    case cmd::kDeletePage:
      if (doc_ != nullptr) AskAndDeletePage();
      return true;
    case cmd::kSymbolEditor:
      // The hierarchy's own symbol file, whichever page of it is shown.
      if (doc_ != nullptr) {
        // The root document may be absent as well, and then the command is taken without effect.
        if (TCVelmoranthDoc* root = doc_->GetRootDocument()) root->OnSymbolEditor();
      }
      return true;
    case cmd::kFilterDesigner:
      if (ready) SetMode(doc_->OnGlorvanicFilter(this, GetPageId(), 0, at.x, at.y));
      return true;
    case cmd::kDescend:
      // As Ctrl with a double click at the last point, while the command
      // is enabled: over a block.
      if (ready && HoversABlock(manager)) doc_->EditObjectProperties(this, at.x, at.y, kDescendFlags);
      return true;
    case cmd::kFindOnSchematic:
      if (doc_ != nullptr) doc_->OnFindOnSchematic(this);
      return true;
    case cmd::kClearMessages:
      if (doc_ != nullptr) doc_->ClearMessagePane();
      return true;
    case cmd::kPcbNetlist:
      if (ready) doc_->OnOpenPcbNetlist();
      return true;
    // Probe mode and the test point defaults belong to the program, not to a page, so neither asks
    // for a document or a manager.
    case cmd::kProbeMode: vel::ToggleProbeMode(); return true;
    case cmd::kTestPointSetup: vel::RunTestPointDefaults(); return true;
    case cmd::kSchematicOptions:
    case cmd::kSchematicOptionsKey:
      if (ready) doc_->OnSchematicOptions(this, manager);
      return true;
    case cmd::kDisplayOnWireClick:
    case cmd::kNonlinearSource:
    case cmd::kMultiWireBus: return true;
    // True only for the listed disabled ids; any other id answers false and goes on to
    // RunGraphCommand.
    default: return IsDisabledCommand(id);
  }
}

bool TCVelmoranthView::UpdateEditCommand(int32_t id, vel::CommandState& state) {
  // Tested ahead of the switch, so listing an id as disabled wins over any state given to it
  // below.
  if (IsDisabledCommand(id)) {
    state.enabled = false;
    return true;
  }
  const TCVelmoranthDrawData& draw = GetVelmoranthGlobalData().Draw;
  switch (id) {
    // The state follows the pointer: it is enabled only while a block is hovered, with the same
    // test the command makes.
    case cmd::kDescend: state.enabled = doc_ != nullptr && HoversABlock(GetManager()); return true;
    case cmd::kFilterDesigner:
    case cmd::kSchematicOptions:
    case cmd::kSchematicOptionsKey: state.enabled = doc_ != nullptr && GetManager() != nullptr; return true;
    // The switches set only the check mark and leave the enabled state as the caller passed it in.
    // They read the global record that FlipDrawingSwitch writes.
    case cmd::kRubberband: state.checked = draw.Rubberband != 0; return true;
    case cmd::kDisplayGrid: state.checked = draw.DisplayGrid != 0; return true;
    case cmd::kPageBorder: state.checked = draw.DrawSchematicBorder != 0; return true;
    case cmd::kProbeMode: state.checked = vel::ProbeModeOn(); return true;
    case cmd::kFindOnSchematic:
    case cmd::kClearMessages: state.enabled = doc_ != nullptr; return true;
    case cmd::kTestPointSetup: state.enabled = true; return true;
    case cmd::kPcbNetlist: state.enabled = doc_ != nullptr && GetManager() != nullptr; return true;
    case cmd::kPinNetNames:
    case cmd::kPinVoltages:
    case cmd::kPinCurrents: state.checked = PinLabelSwitch(id) != 0; return true;
    // Enabled whether or not anything is selected or a page is present; the checks are left to
    // RunEditCommand.
    case cmd::kCopy:
    case cmd::kCut:
    case cmd::kPaste:
    case cmd::kPasteFramework:
    case cmd::kCopyWithPaste:
    case cmd::kCopyPicture:
    case cmd::kSaveClipboard:
    case cmd::kLoadClipboard:
    case cmd::kUpdateNetNames:
    case cmd::kRenumberDesignators:
    case cmd::kRenumberWires:
    case cmd::kNewPage:
    case cmd::kOpenPage:
    case cmd::kCopyPage:
    case cmd::kDeletePage:
    case cmd::kDisplayOnWireClick:
    case cmd::kNonlinearSource:
    case cmd::kMultiWireBus: state.enabled = true; return true;
    case cmd::kSymbolEditor:
      // Editors open through the symbol editor's link to the document.
      state.enabled = GetSymbolEditorLink() != nullptr;
      return true;
    // Not an edit command: OnUpdateCommand goes on to ask the graph commands.
    default: return false;
  }
}
