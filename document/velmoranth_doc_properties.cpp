// Property editing: the double click, Q and the editors of a part's body
// and pins. Every editor works on a copy of the record and writes it into
// every copy of the page only when the user confirms with OK.

#include <cmath>

#include "dialogs/sheets/component_sheets.h"
#include "dialogs/sheets/connector_dialogs.h"
#include "dialogs/sheets/pin_info_dialog.h"
#include "dialogs/sheets/test_point_dialog.h"
#include "dialogs/sheets/title_block_dialog.h"
#include "document/component_editor_choice.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "foundation/ascii_text.h"
#include "foundation/spice_value.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/property_sheet.h"
#include "platform/ui_services.h"
#include "schematic/schematic_manager.h"
#include "schematic/records/test_point_data.h"
#include "schematic/schematic_object.h"

namespace {

// A click, or the hover or selected point, becomes a hit test, and the part struck decides which
// editor runs. The component and pin editors fill a dialog from a copy of the record and return on
// Cancel before writing it back. On OK the copy goes by object index to every manager of the page
// number, which relies on all copies of a page holding the same objects in the same order. A
// component edit then spreads further, to library defaults, graphs, schematic links and the parent
// block.
constexpr uint32_t kShiftFlag = 4;
constexpr uint32_t kCtrlFlag = 8;
constexpr int16_t kSubcircuitPinConnector = 21;
constexpr uint8_t kConnectorComponentKind = 15;

enum HitPart : int { kBody = 1, kWire = 2, kLabel = 3, kPin = 4, kPinLabel = 5, kText = 6, kGraphArea = 9 };

// Page connectors, the sub-circuit pin connector and ground name the wires
// that touch their pins.
bool NamesWires(const TCSchematicObjectData& record) {
  // Both ends count, so kind 21, the sub-circuit pin connector, is included.
  return record.objectKind >= 18 && record.objectKind <= 22;
}

// The record edited in `dialog` (its copy preset); false for Cancel.
template <class Dialog>
bool RunOnCopy(Dialog& dialog, TCSchematicObjectData& copy) {
  dialog.Record() = copy;
  // The copy is assigned only after OK, so a caller can simply return on false with its record
  // unchanged.
  if (dialog.DoModal() != vel::kIdOk) return false;
  copy = dialog.Record();
  return true;
}

}  // namespace

void TCVelmoranthDoc::EditObjectProperties(TCVelmoranthViewPort* view, int32_t x, int32_t y,
                                           uint32_t flags) {
  if (view != nullptr && view->GetManager() != nullptr) EditObjectAt(view, x, y, flags);
}

void TCVelmoranthDoc::EditObjectAt(TCVelmoranthViewPort* view, int32_t x, int32_t y,
                                   uint32_t flags) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return;
  vel::GuardedRun([&] { EditObjectAtUnguarded(view, x, y, flags); });
}

// The flags are a bit mask: Shift (4) alters the hit test, and Ctrl (8) descends instead of
// editing. With 12 both apply, and the descent returns before the redraw below.
void TCVelmoranthDoc::EditObjectAtUnguarded(TCVelmoranthViewPort* view, int32_t x, int32_t y,
                                            uint32_t flags) {
  TCSchematicManager* manager = view->GetManager();
  const TCHitTestResult hit = manager->HitTest(x, y, (flags & kShiftFlag) != 0, true, false);
  if ((flags & kCtrlFlag) != 0) {
    DescendIntoSchematic(manager, view, hit);
    return;
  }
  // A negative index means that nothing was struck, so the schematic's options open instead.
  if (hit.objectIndex < 0) {
    OnSchematicOptions(view, manager);
  } else {
    switch (hit.hitPart) {
      case kBody: EditComponent(manager, view, hit); break;
      case kWire: EditWire(manager, view, hit); break;
      case kLabel: EditLabel(manager, view, hit); break;
      case kPin: EditPin(manager, view, hit); break;
      case kPinLabel: EditPinLabel(manager, view, hit); break;
      case kText: EditTextObject(manager, view, hit); break;
      case kGraphArea: EditGraphObject(manager, view, hit); break;
      default: break;
    }
  }
  // Reached after a cancelled editor too, which also clears the hover marks.
  RedrawAllViews();
}

// Tries the hover mark first, then the selected item, and opens the schematic options only when
// there is neither.
void TCVelmoranthDoc::EditSelectionProperties(TCVelmoranthViewPort* view) {
  if (!IsOwnView(view)) return;
  TCSchematicManager* manager = view->GetManager();
  if (manager == nullptr) return;
  if (manager->IsHoverMarkShown()) {
    // Read before the mark is cleared, since the point belongs to that mark.
    const vel::Point hover = manager->GetHoverPoint();
    manager->ClearHoverMark();
    EditObjectAt(view, hover.x, hover.y, 0);
    return;
  }
  vel::Point selected;
  if (manager->GetSelectedItemPosition(selected)) {
    const vel::Point origin = manager->GetViewportOrigin();
    // The selected position lacks the viewport origin that the hit test expects: an item at (40,
    // 30) with the origin at (100, 200) is looked up at (140, 230). The hover point above needs no
    // such shift.
    EditObjectAt(view, selected.x + origin.x, selected.y + origin.y, 0);
    return;
  }
  // This path does not go through EditObjectAt, so it needs a guard of its own.
  vel::GuardedRun([&] {
    OnSchematicOptions(view, manager);
    RedrawAllViews();
  });
}

void TCVelmoranthDoc::RedrawAllViews() {
  for (TCVelmoranthViewPort* view : m_views) {
    TCSchematicManager* manager = view->GetManager();
    if (manager == nullptr) continue;
    manager->ClearHoverMark();
    manager->Redraw();
  }
}

void TCVelmoranthDoc::EditComponent(TCSchematicManager* manager, TCVelmoranthViewPort* /*view*/,
                                    const TCHitTestResult& hit) {
  if (manager == nullptr) return;
  const int32_t pageNumber = manager->GetPageNumber();
  const TCSchematicObjectData* data = manager->GetObjectDataAt(hit.objectIndex);
  if (data == nullptr) return;
  // Kept by value because the page's record is overwritten on OK, and the old path is needed
  // afterwards to tell whether the link changed.
  const std::string schematicBefore = data->symbol.schematicPath;
  TCSchematicObjectData copy = *data;
  const vel::ComponentEditorChoice choice = vel::ChooseComponentEditor(copy);
  using E = vel::ComponentEditorKind;
  const bool sourceRow = choice.kind == E::kSourceWithoutSheet ||
                         (choice.kind == E::kSheet &&
                          vel::GetComponentSheetRow(choice.sheet).group == vel::SheetGroup::kSource);
  // The copy learns the folder of the library that holds its model.
  if (!sourceRow && choice.kind != E::kNothing && choice.kind != E::kMissingSourceData) {
    // Called for what it fills in on the model; its answer is not used. Sources skip this lookup.
    GetVelmoranthDataBase().HasKnownModel(copy.model);
  }
  TCTestPointData probe;
  bool marker = false;
  switch (choice.kind) {
    case E::kNothing: return;
    case E::kTestPoint: {
      // What the graphs showed of the marker before the edit.
      if (!copy.pins.empty() && copy.PinAt(0).parts.size() > 4) {
        probe.secondName = copy.PinAt(0).PartAt(4).text;
      }
      // The old format goes to value2 before the dialog and the new one to value1 after it: a
      // change from 3 to 5 gives value2 = 3 and value1 = 5.
      probe.value2 = copy.valueC;
      vel::TCTestPointDlg dialog;
      if (!RunOnCopy(dialog, copy)) return;
      probe.value1 = copy.valueC;
      probe.value5 = 1;
      probe.secondName = ToLowerAscii(probe.secondName);
      marker = true;
      break;
    }
    case E::kTitleBlock: {
      vel::TCTitleBlockDlg dialog;
      if (!RunOnCopy(dialog, copy)) return;
      break;
    }
    case E::kMissingSourceData:
      vel::ShowMessage("Internal program error: Invalid Generater Pointer");
      return;
    // No dialog opens here, so the copy goes on to be applied without a confirmation.
    case E::kSourceWithoutSheet: break;
    case E::kConnector: {
      vel::TCConnectorDlg dialog;
      if (!RunOnCopy(dialog, copy)) return;
      break;
    }
    case E::kSubcircuitConnector: {
      vel::TCSubcircuitConnectorDlg dialog;
      if (!RunOnCopy(dialog, copy)) return;
      break;
    }
    case E::kSheet: {
      vel::TCMasterSheet sheet(choice.sheet);
      // The generic block keeps the sheet's drawing both ways.
      if (choice.sheet == vel::ComponentSheet::kGenericSubcircuit) {
        sheet.Record().CopyFrom(copy);
        if (sheet.DoModal() != vel::kIdOk) return;
        copy.CopyFrom(sheet.Record());
      } else if (!RunOnCopy(sheet, copy)) {
        return;
      }
      break;
    }
  }
  ApplyComponentEdit(pageNumber, hit.objectIndex, copy, schematicBefore, marker ? &probe : nullptr);
}

// The order matters: library default first, then the page's copies, then whatever depends on the
// refreshed objects. The copy is changed on the way, losing its model items and perhaps gaining a
// new pin number.
void TCVelmoranthDoc::ApplyComponentEdit(int32_t pageNumber, int32_t index,
                                         TCSchematicObjectData& copy,
                                         const std::string& schematicBefore, TCTestPointData* probe) {
  // Decided while the copy still has its model items, which are cleared once the library default
  // is stored.
  const bool withModel = vel::StoresModelInLibrary(copy);
  if (copy.objectKind != kGraphBoxEntry) {
    GetVelmoranthDataBase().StoreObjectAsLibraryDefault(copy, withModel);
  }
  // Placed parts keep the model's name and identity, not its values.
  copy.model.items.clear();
  std::string designator;
  for (TCSchematicManager* page : ManagersOfPage(pageNumber)) {
    page->RefreshObjectAt(index, copy);
    if (NamesWires(copy)) page->NameWiresAtConnectors(index);
    // Taken from the first copy of the page that gives a non-empty label 3; later copies are not
    // asked.
    if (designator.empty() && size_t(index) < page->GetObjectCount()) {
      designator = page->GetObjectAt(size_t(index)).GetLabelText(3);
    }
    // The graphs of the page show the marker's node in its new format.
    if (probe != nullptr && size_t(index) < page->GetObjectCount()) {
      vel::Ui().SetWaitCursor(true);
      // Read after the refresh, so this is the node name now on the page, while secondName still
      // holds the one from before the edit. Both are in lower case so that they compare alike.
      probe->firstName = ToLowerAscii(page->GetObjectAt(size_t(index)).GetPinLabelText(0, 4));
      page->ApplyTestPointToGraphs(*probe);
      page->Redraw();
      vel::Ui().SetWaitCursor(false);
    }
  }
  SyncSubcircuitPinNames(copy.symbol.schematicPath, designator);
  // A path changed only in letter case names the same schematic.
  if (copy.modelKind == TCSchematicObjectData::kSchematicModel && !schematicBefore.empty()) {
    // The flag is true only for a real change of path: "Amp.qvs" to "amp.qvs" passes false.
    UpdateSubSchematicLinks(!EqualsNoCase(schematicBefore, copy.symbol.schematicPath));
  }
  if (probe != nullptr) ShowProbedSignal(*probe);
  const std::vector<TCSchematicManager*> pages = ManagersOfPage(pageNumber);
  // Points at the live object on the first copy of the page, not at the edited copy; null when the
  // page has no manager or the index is past its end.
  const TCSchematicObject* edited =
      pages.empty() || size_t(index) >= pages.front()->GetObjectCount()
          ? nullptr
          : &pages.front()->GetObjectAt(size_t(index));
  if (copy.objectKind == kSubcircuitPinConnector && GetParent() != nullptr) {
    std::string pinText = copy.LabelAt(2).text;
    // The fraction is dropped, so a label that parses to 3.7 looks up pin 3.
    const int pinId = int(std::trunc(ParseSpiceValueWithMeg(pinText)));
    const int answer = UpdateParentBlockPin(pinId, copy.PinAt(0).PartAt(4).text);
    // A negative answer leaves the label as typed. Otherwise the number returned replaces it, and
    // every copy of the page is refreshed a second time to show it.
    if (answer >= 0) {
      copy.LabelAt(2).text = std::to_string(answer);
      for (TCSchematicManager* page : pages) page->RefreshObjectAt(index, copy);
    }
  } else if (copy.objectKind == 0 &&
             !(copy.symbol.libraryFolder.empty() && copy.symbol.libraryFile.empty())) {
    SyncSubcircuitPorts(edited);
  }
  CopyEditToSelectedComponents(copy);
  if (edited != nullptr) {
    SendPassiveValue(*edited);
    SendSourceValues(edited);
  }
  // An edit confirmed with OK is a change to save.
  SetModifiedFlag();
}

// Edits the whole connector when the part is one, and otherwise just the pin struck. The index is
// checked first because GetObjectAt is called with it directly.
void TCVelmoranthDoc::EditPin(TCSchematicManager* manager, TCVelmoranthViewPort* /*view*/,
                              const TCHitTestResult& hit) {
  if (manager == nullptr || hit.objectIndex < 0 ||
      size_t(hit.objectIndex) >= manager->GetObjectCount()) {
    return;
  }
  const int32_t pageNumber = manager->GetPageNumber();
  TCSchematicObject& object = manager->GetObjectAt(size_t(hit.objectIndex));
  // Must come before the copy is taken, so that the dialog starts from the pins as they now stand
  // on the object.
  object.SyncPinDataFromPins();
  TCSchematicObjectData record = object.record;
  if (record.componentKind == kConnectorComponentKind) {
    vel::TCConnectorDlg dialog;
    if (!RunOnCopy(dialog, record)) return;
  } else {
    vel::TCPinInfoDlg dialog;
    dialog.SetPin(record, hit.pinIndex);
    if (dialog.DoModal() != vel::kIdOk) return;
    record = dialog.GetRecord();
  }
  if (record.objectKind != kGraphBoxEntry) {
    // Stored without the model, since only pin data was edited; graph boxes are not stored at all.
    GetVelmoranthDataBase().StoreObjectAsLibraryDefault(record, false);
  }
  for (TCSchematicManager* page : ManagersOfPage(pageNumber)) {
    page->RefreshObjectAt(hit.objectIndex, record);
    // Names only the wire at the struck pin, where a component edit names those at all of the
    // connector's pins.
    if (NamesWires(record)) page->NameWireAtConnectorPin(hit.objectIndex, hit.pinIndex);
  }
  SetModifiedFlag();
}
