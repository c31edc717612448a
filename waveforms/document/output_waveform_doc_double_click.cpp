// Double-click editing on a waveform page: labels and texts in the
// schematic's label dialogs, graphs in their "Waveform Setup" sheet, empty
// space to the schematic's page options.

#include <memory>
#include <stdexcept>
#include <string>

#include "dialogs/sheets/text_dialogs.h"
#include "document/later_editor_hooks.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/guarded.h"
#include "platform/ui_services.h"
#include "schematic/records/schematic_object_data.h"
#include "schematic/schematic_object.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/output_waveform_view_port.h"
#include "waveforms/document/waveform_graphics_manager.h"
#include "waveforms/setup/waveform_prop_sheet.h"

namespace {

// These three values are matched against the hit test's hitPart in OnDoubleClick; a hit on some
// other part of an object opens no editor.
constexpr int kLabelPart = 3;
constexpr int kTextPart = 6;
constexpr int kGraphPart = 9;
constexpr uint32_t kShiftKeyFlag = 4;
constexpr int kWireKind = TCSchematicObjectData::kWireObject;

}  // namespace

// The hit test runs once and its hitPart picks at most one editor. The point goes to HitTest
// unconverted, so callers pass it in the coordinates HitTest expects.
void TCOutputWaveformDoc::OnDoubleClick(TCOutputWaveformViewPort* view, vel::Point point, uint32_t flags) {
  TCWaveformGraphicsManager* page = view == nullptr ? nullptr : view->GetPage();
  if (page == nullptr) return;
  vel::GuardedRun([&] {
    const TCHitTestResult hit = page->HitTest(point.x, point.y, (flags & kShiftKeyFlag) != 0, true, false);
    // A negative index means that no object was hit.
    if (hit.objectIndex < 0) {
      // Empty page space: the schematic's page options, from its first view.
      TCVelmoranthDoc* owner = GetOwnerDocument();
      TCVelmoranthViewPort* ownerView = owner != nullptr ? owner->GetFirstView() : nullptr;
      if (ownerView != nullptr) owner->OnSchematicOptions(ownerView, ownerView->GetManager());
      return;
    }
    if (hit.hitPart == kLabelPart) EditLabel(view, hit.objectIndex, hit.labelIndex, hit.text);
    if (hit.hitPart == kTextPart) EditText(view, hit.objectIndex, hit.labelIndex);
    if (hit.hitPart == kGraphPart) EditGraphProperties(view, hit.objectIndex);
  });
}

// Replays a double-click without the mouse, at the hover mark if one is shown, otherwise at the
// selected item; with neither it does nothing.
void TCOutputWaveformDoc::EditSelectedItem(TCOutputWaveformViewPort* view) {
  TCWaveformGraphicsManager* page = view == nullptr ? nullptr : view->GetPage();
  if (page == nullptr) return;
  if (page->IsHoverMarkShown()) {
    // The point is read before the mark is cleared, and the mark is gone before a dialog can open.
    const vel::Point hover = page->GetHoverPoint();
    page->ClearHoverMark();
    OnDoubleClick(view, hover, 0);
    return;
  }
  vel::Point selected;
  if (!page->GetSelectedItemPosition(selected)) return;
  // The viewport origin is added back before the hit test: a selected position of (40, 30) with an
  // origin of (200, 100) is tested at (240, 130).
  const vel::Point origin = page->GetViewportOrigin();
  OnDoubleClick(view, {selected.x + origin.x, selected.y + origin.y}, 0);
}

// An accepted edit is stored twice, in the library's built-in entry for the object's kind and in
// the object on the page.
void TCOutputWaveformDoc::EditLabel(TCOutputWaveformViewPort* view, int32_t index, int32_t label,
                                    const std::string& text) {
  TCWaveformGraphicsManager* page = view == nullptr ? nullptr : view->GetPage();
  // Only the four labels a dialog edits; later ones keep their text.
  if (page == nullptr || index < 0 || size_t(index) >= page->GetObjectCount() || label < 0 || label > 3) {
    return;
  }
  const int kind = page->GetObjectAt(size_t(index)).objectKind;
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  // The kind indexes the built-in entries, so one outside that range is not edited.
  if (kind < 0 || kind >= TCVelmoranthDataBase::kBuiltinEntryCount) return;
  // Edits go to a copy, so cancelling the dialog leaves the library entry as it was.
  TCSchematicObjectData entry = library.BuiltinEntryAt(kind);
  if (size_t(label) >= entry.LabelCount()) return;
  std::unique_ptr<vel::TCOneTextDialog> dialog;
  // Wires are tested first, so label 3 of a wire opens the wire dialog and not the designator one.
  if (kind == kWireKind) {
    auto wire = std::make_unique<vel::TCWireLableDlg>();
    wire->SetMode(label);
    dialog = std::move(wire);
  } else if (label == 3) {
    dialog = std::make_unique<vel::TCReferanceDesignator>();
  } else {
    dialog = std::make_unique<vel::TCComponentText>();
  }
  dialog->SetText(text);
  if (dialog->DoModal() != vel::kIdOk) return;
  const std::string edited = dialog->GetText();
  entry.LabelAt(size_t(label)).text = edited;
  library.BuiltinEntryAt(kind) = entry;
  page->SetObjectLabel(index, size_t(label), edited, 1);
  // Copied after SetObjectLabel, so the refresh does not work from a record taken before the edit.
  TCSchematicObjectData record = page->GetObjectAt(size_t(index)).record;
  page->RefreshObjectAt(index, record);
  view->Repaint();
}

// Unlike EditLabel, this leaves the library alone and treats an empty text as a cancel.
void TCOutputWaveformDoc::EditText(TCOutputWaveformViewPort* view, int32_t index, int32_t label) {
  TCWaveformGraphicsManager* page = view == nullptr ? nullptr : view->GetPage();
  if (page == nullptr || index < 0 || size_t(index) >= page->GetObjectCount()) return;
  vel::TCAddText1 dialog;
  dialog.SetText(page->GetObjectAt(size_t(index)).GetText());
  if (dialog.DoModal() != vel::kIdOk || dialog.GetText().empty()) return;
  const std::string text = dialog.GetText();
  // A negative label index falls back to label 0; cast directly to size_t it would become a huge
  // index.
  page->SetObjectLabel(index, size_t(label < 0 ? 0 : label), text, 1);
  view->Repaint();
}

void TCOutputWaveformDoc::EditGraphProperties(TCOutputWaveformViewPort* view, int32_t index) {
  TCWaveformGraphicsManager* page = view == nullptr ? nullptr : view->GetPage();
  TCWaveformDataRuns* runs = GetRuns();
  if (page == nullptr || runs == nullptr || index < 0 || size_t(index) >= page->GetObjectCount()) return;
  // The sheet edits a copy of the record, which reaches the page only through RefreshObjectAt once
  // EditGraphSettings returns true.
  TCSchematicObjectData record = page->GetObjectAt(size_t(index)).record;
  if (!EditGraphSettings(record, *runs)) return;
  page->RefreshObjectAt(index, record);
  view->Repaint();
}
