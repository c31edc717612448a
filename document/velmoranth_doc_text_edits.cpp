// A free text's editor, and one part's edit shared by every selected part
// of its device type.

#include <set>
#include <stdexcept>
#include <utility>

#include "dialogs/records/generator_data.h"
#include "dialogs/sheets/text_dialogs.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "platform/property_sheet.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

namespace {

constexpr size_t kSharedDesignatorLabel = 3;
constexpr size_t kLabelsOfAPart = 4;

// `edited`'s settings into object `index` of `page`: the source, the
// model's header, the record's flags and, when both have the same labels,
// every label but the designator (the shown flag of that one too).
void CopyEditInto(TCSchematicManager& page, int32_t index, const TCSchematicObjectData& edited) {
  TCSchematicObjectData& record = page.GetObjectAt(size_t(index)).record;
  if (record.sourceData != nullptr && edited.sourceData != nullptr) {
    record.sourceData->CopyFrom(*edited.sourceData);
  }
  // The part keeps its own parameter values.
  record.model.CopyHeader(edited.model);
  record.storedFlag = edited.storedFlag;
  record.modelLabelSync = edited.modelLabelSync;
  record.componentKind = edited.componentKind;
  record.textFontChoice = edited.textFontChoice;
  record.modelKind = edited.modelKind;
  if (record.LabelCount() != edited.LabelCount()) return;
  for (size_t k = 0; k < edited.LabelCount(); ++k) {
    const TCGraphicObjectData& from = edited.LabelAt(k);
    record.LabelAt(k).visible = from.visible;
    if (k == kSharedDesignatorLabel) continue;
    record.LabelAt(k).value = from.value;
    page.SetObjectLabel(index, k, from.text, 0);
  }
  // Its own designator, drawn again as the shown flag now says.
  page.SetObjectLabel(index, kSharedDesignatorLabel, record.LabelAt(kSharedDesignatorLabel).text, 0);
}

}  // namespace

void TCVelmoranthDoc::EditTextObject(TCSchematicManager* manager, TCVelmoranthViewPort* /*view*/,
                                     const TCHitTestResult& hit) {
  if (manager == nullptr || hit.objectIndex < 0 || size_t(hit.objectIndex) >= manager->GetObjectCount()) {
    return;
  }
  vel::TCAddText1 dialog;
  dialog.SetText(manager->GetObjectAt(size_t(hit.objectIndex)).GetText());
  if (dialog.DoModal() != vel::kIdOk || dialog.GetText().empty()) return;
  // A free text draws its record's text: the rebuild gives every copy the
  // new picture.
  for (TCSchematicManager* page : ManagersOfPage(manager->GetPageNumber())) {
    if (size_t(hit.objectIndex) >= page->GetObjectCount()) continue;
    TCSchematicObjectData record = page->GetObjectAt(size_t(hit.objectIndex)).record;
    record.text = dialog.GetText();
    page->RefreshObjectAt(hit.objectIndex, record);
  }
  SetModifiedFlag();
}

void TCVelmoranthDoc::CopyEditToSelectedComponents(const TCSchematicObjectData& record) {
  if (record.LabelCount() == 0) throw std::invalid_argument("edited record without labels");
  const std::string& deviceType = record.LabelAt(0).text;
  // (page, object) selected in some view: a selection made in one view of
  // a page changes every copy of that page, so that no two views disagree.
  std::set<std::pair<int32_t, int32_t>> chosen;
  for (TCVelmoranthViewPort* view : m_views) {
    const TCSchematicManager* page = view->GetManager();
    if (page == nullptr) continue;
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      const TCSchematicObject& object = page->GetObjectAt(i);
      const TCSchematicObjectData& data = object.record;
      if (!object.IsSelected() || object.GetKind() == kGraphBoxEntry || data.waveformHeader != nullptr ||
          data.LabelCount() < kLabelsOfAPart || data.LabelAt(0).text != deviceType) {
        continue;
      }
      chosen.emplace(page->GetPageNumber(), int32_t(i));
    }
  }
  if (chosen.empty()) return;
  const std::string& editedDesignator =
      record.LabelCount() > kSharedDesignatorLabel ? record.LabelAt(kSharedDesignatorLabel).text : std::string();
  for (const auto& [pageNumber, index] : chosen) {
    const TCSchematicObject* changed = nullptr;
    for (TCSchematicManager* page : ManagersOfPage(pageNumber)) {
      if (size_t(index) >= page->GetObjectCount()) continue;
      TCSchematicObject& object = page->GetObjectAt(size_t(index));
      if (object.record.LabelCount() < kLabelsOfAPart || object.record.LabelAt(0).text != deviceType) continue;
      CopyEditInto(*page, index, record);
      if (changed == nullptr) changed = &object;
    }
    // The engine knows parts by designator; the edited part itself is
    // sent by its own editor.
    if (changed != nullptr && changed->GetLabelText(kSharedDesignatorLabel) != editedDesignator) {
      SendPassiveValue(*changed);
      SendSourceValues(changed);
    }
  }
  SetModifiedFlag();
}
