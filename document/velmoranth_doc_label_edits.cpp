// The editors of a label, a wire and a pin label. Each opens its dialog on
// the text or a copy of the record and, on OK, writes the result into every
// view of the page; the label and wire editors also make the edit the
// built-in default of the object's kind. Cancel changes nothing at all.

#include <cmath>
#include <stdexcept>

#include "dialogs/sheets/connector_dialogs.h"
#include "dialogs/sheets/text_dialogs.h"
#include "dialogs/sheets/wire_properties_dialog.h"
#include "document/automatic_net_name.h"
#include "document/velmoranth_doc.h"
#include "foundation/ascii_text.h"
#include "foundation/spice_value.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/property_sheet.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

namespace {

constexpr int16_t kLabelledWire = TCSchematicObjectData::kWireObject;
constexpr int16_t kPinConnector = 21;
constexpr size_t kWireVoltage = 2;
constexpr int32_t kUserNamedNet = 2;

TCSchematicObject* ObjectAtHit(TCSchematicManager* manager, const TCHitTestResult& hit) {
  if (manager == nullptr || hit.objectIndex < 0 || size_t(hit.objectIndex) >= manager->GetObjectCount()) {
    return nullptr;
  }
  return &manager->GetObjectAt(size_t(hit.objectIndex));
}

// The label dialog for label `index` of a part of kind `kind` (not a wire
// or graph), set up with `text` and the read-only flag the label and the
// part's model give; null where no dialog opens.
std::unique_ptr<vel::TCOneTextDialog> PartLabelDialog(const TCSchematicObject& object,
                                                      const TCSchematicObjectData& builtin,
                                                      size_t index) {
  const uint8_t own = object.record.LabelAt(index).flagA;
  const uint8_t blockOrOwn =
      object.record.modelKind == TCSchematicObjectData::kSchematicModel ? 1 : own;
  std::unique_ptr<vel::TCOneTextDialog> dialog;
  uint8_t readOnly = 0;
  switch (index) {
    case 0:
      dialog = std::make_unique<vel::TCComponentTypeName>();
      readOnly = own;
      break;
    case 1:
      dialog = std::make_unique<vel::TCComponentSpiceName>();
      readOnly = blockOrOwn;
      break;
    case 2:
      readOnly = blockOrOwn;
      if (builtin.storedFlag != 0) {
        auto value = std::make_unique<vel::TCComponentValue>();
        // A value the part's SPICE text writes as a number must read as one.
        if (object.record.ValueLabelMustBeNumber()) value->RequireNumber("Component Value");
        dialog = std::move(value);
      } else {
        dialog = std::make_unique<vel::TCComponentText>();
      }
      break;
    case 3: dialog = std::make_unique<vel::TCReferanceDesignator>(); break;
    default:
      if (object.GetKind() != TCSchematicObjectData::kTitleBlockObject) return nullptr;
      dialog = std::make_unique<vel::TCComponentText>();
      break;
  }
  dialog->SetReadOnly(readOnly);
  return dialog;
}

// The wire's user-named flag, object and record alike.
void SetUserNamed(TCSchematicObject& wire, uint8_t named) {
  wire.namedWire = named;
  wire.record.namedWire = named;
}

}  // namespace

void TCVelmoranthDoc::EditLabel(TCSchematicManager* manager, TCVelmoranthViewPort* view,
                                const TCHitTestResult& hit) {
  TCSchematicObject* object = ObjectAtHit(manager, hit);
  if (object == nullptr) return;
  const int16_t kind = object->GetKind();
  if (kind == kGraphBoxEntry) {
    EditGraphLabel(manager, view, hit);
    return;
  }
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  const TCSchematicObjectData* builtin = library.BuiltinEntry(kind);
  if (builtin == nullptr || hit.labelIndex < 0 || size_t(hit.labelIndex) >= builtin->LabelCount()) return;
  const size_t label = size_t(hit.labelIndex);
  if (label >= object->record.LabelCount()) throw std::invalid_argument("object has no such label");
  std::string text = hit.text;
  int32_t mode = 0;
  bool automaticName = false;
  if (kind == kLabelledWire) {
    vel::TCWireLableDlg dialog;
    dialog.SetMode(hit.labelIndex);
    dialog.SetText(text);
    if (dialog.DoModal() != vel::kIdOk) return;
    // The node voltage is shown, not typed: OK on it must not name the net.
    if (label == kWireVoltage) return;
    text = dialog.GetText();
    automaticName = vel::IsAutomaticNetName(text);
    mode = automaticName ? 0 : kUserNamedNet;
  } else {
    std::unique_ptr<vel::TCOneTextDialog> dialog = PartLabelDialog(*object, *builtin, label);
    if (dialog == nullptr) return;
    dialog->SetText(text);
    if (dialog->DoModal() != vel::kIdOk) return;
    text = dialog->GetText();
  }
  // Objects of this kind placed later start with the edited text.
  library.BuiltinEntryAt(kind).LabelAt(label).text = text;
  const int32_t index = hit.objectIndex;
  const std::vector<TCSchematicManager*> pages = ManagersOfPage(manager->GetPageNumber());
  for (TCSchematicManager* page : pages) {
    if (size_t(index) >= page->GetObjectCount()) continue;
    // An automatic name is left to the next naming pass, on every copy.
    if (automaticName) SetUserNamed(page->GetObjectAt(size_t(index)), 0);
    page->SetObjectLabel(index, label, text, mode);
    // A wire's record changed only in the name the naming just drew: its
    // rebuild would make the same wire again.
    if (kind == kLabelledWire) continue;
    TCSchematicObject& copy = page->GetObjectAt(size_t(index));
    if (label == 1) copy.record.SetSubcircuitName(text);
    if (label == 3) SyncSubcircuitPinNames(copy.record.symbol.schematicPath, text);
    if (copy.record.LabelCount() < 2) throw std::invalid_argument("object without its name labels");
    if (copy.record.LabelAt(1).flagA == 0) {
      copy.record.SyncModelName();
      copy.RebuildLabels();
    }
    page->RefreshObjectAt(index, TCSchematicObjectData(copy.record));
  }
  if (label == 2 && !pages.empty() && size_t(index) < pages.front()->GetObjectCount()) {
    SendPassiveValue(pages.front()->GetObjectAt(size_t(index)));
  }
  SetModifiedFlag();
}

void TCVelmoranthDoc::EditGraphLabel(TCSchematicManager* manager, TCVelmoranthViewPort* view,
                                     const TCHitTestResult& hit) {
  if (view == nullptr) return;
  TCSchematicObject* object = ObjectAtHit(manager, hit);
  if (object == nullptr) return;
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  const TCSchematicObjectData* builtin = library.BuiltinEntry(object->GetKind());
  if (builtin == nullptr || hit.labelIndex < 0 || size_t(hit.labelIndex) >= builtin->LabelCount() ||
      hit.labelIndex > 3) {
    return;
  }
  std::unique_ptr<vel::TCOneTextDialog> dialog;
  if (hit.labelIndex == 3) {
    dialog = std::make_unique<vel::TCReferanceDesignator>();
  } else {
    dialog = std::make_unique<vel::TCComponentText>();
  }
  dialog->SetText(hit.text);
  if (dialog->DoModal() != vel::kIdOk) return;
  const size_t label = size_t(hit.labelIndex);
  library.BuiltinEntryAt(object->GetKind()).LabelAt(label).text = dialog->GetText();
  for (TCSchematicManager* page : ManagersOfPage(manager->GetPageNumber())) {
    page->SetObjectLabel(hit.objectIndex, label, dialog->GetText(), 0);
  }
  SetModifiedFlag();
}

void TCVelmoranthDoc::EditWire(TCSchematicManager* manager, TCVelmoranthViewPort* /*view*/,
                               const TCHitTestResult& hit) {
  TCSchematicObject* object = ObjectAtHit(manager, hit);
  if (object == nullptr) return;
  TCSchematicObjectData record = object->record;
  // A wire from an older file may lack the name labels or the designer
  // voltage; the page's naming completes them the same way.
  if (record.LabelCount() < TCSchematicObjectData::kInitialLabelCount) {
    record.SetLabelCount(TCSchematicObjectData::kInitialLabelCount);
  }
  if (record.extension.Values.size() < TCSchematicObjectData::kExtensionValueCount) {
    record.extension.Values.resize(TCSchematicObjectData::kExtensionValueCount, 0.0f);
  }
  vel::TCWirePropertiesDlg dialog;
  dialog.SetData(record);
  if (dialog.DoModal() != vel::kIdOk) return;
  record = dialog.GetRecord();
  if (record.LabelCount() < 4) throw std::invalid_argument("wire record without its name labels");
  // Both kinds of name go over the net; only the user's own marks it.
  const bool automaticName = vel::IsAutomaticNetName(record.LabelAt(3).text);
  const int32_t mode = automaticName ? 0 : kUserNamedNet;
  if (automaticName) record.namedWire = 0;
  // New wires start with the edited flags and designer voltage (the
  // library resets the per-wire texts).
  if (object->GetKind() != kGraphBoxEntry) GetVelmoranthDataBase().StoreObjectAsLibraryDefault(record, false);
  for (TCSchematicManager* page : ManagersOfPage(manager->GetPageNumber())) {
    page->RefreshObjectAt(hit.objectIndex, record);
    page->PropagateWireName(hit.objectIndex, mode);
  }
  SetModifiedFlag();
}

void TCVelmoranthDoc::EditPinLabel(TCSchematicManager* manager, TCVelmoranthViewPort* /*view*/,
                                   const TCHitTestResult& hit) {
  TCSchematicObject* object = ObjectAtHit(manager, hit);
  if (object == nullptr || hit.pinIndex < 0 || hit.labelIndex < 0) return;
  vel::TCSinglePinLable dialog;
  dialog.SetLabelIndex(hit.labelIndex);
  dialog.SetText(hit.text);
  if (dialog.DoModal() != vel::kIdOk) return;
  std::string text(TrimAscii(dialog.GetText()));
  const int16_t kind = object->GetKind();
  if (kind == kPinConnector) vel::ApplySubcircuitNetNameRule(text);
  const std::vector<TCSchematicManager*> pages = ManagersOfPage(manager->GetPageNumber());
  for (TCSchematicManager* page : pages) {
    page->SetPinLabel(hit.objectIndex, size_t(hit.pinIndex), size_t(hit.labelIndex), text, true);
  }
  if (kind == kPinConnector && GetParent() != nullptr) {
    const int pinId = int(std::trunc(ParseSpiceValue(object->GetLabelText(2))));
    const int answer = UpdateParentBlockPin(pinId, text);
    if (answer >= 0) {
      for (TCSchematicManager* page : pages) {
        if (size_t(hit.objectIndex) >= page->GetObjectCount()) continue;
        TCSchematicObjectData record = page->GetObjectAt(size_t(hit.objectIndex)).record;
        record.LabelAt(2).text = std::to_string(answer);
        page->RefreshObjectAt(hit.objectIndex, record);
      }
    }
  } else if (kind == 0 && !(object->record.symbol.libraryFolder.empty() &&
                            object->record.symbol.libraryFile.empty())) {
    SyncSubcircuitPorts(object);
  }
  SetModifiedFlag();
}
