// A free text's editor, and one part's edit shared by every selected part
// of its device type.

#include <set>
#include <stdexcept>
#include <utility>

#include "dialogs/records/generator_data.h"
#include "dialogs/sheets/text_dialogs.h"
#include "document/document_links.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "platform/property_sheet.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "simulation/records/realtime_changes.h"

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
  // Only a label whose text or visibility changes is drawn again: the
  // others already look as the edited part's do.
  for (size_t k = 0; k < edited.LabelCount(); ++k) {
    const TCGraphicObjectData& from = edited.LabelAt(k);
    TCGraphicObjectData& to = record.LabelAt(k);
    const bool shownChanged = to.visible != from.visible;
    to.visible = from.visible;
    if (k == kSharedDesignatorLabel) {
      // Its own designator, drawn again when its shown flag changed.
      if (shownChanged) page.SetObjectLabel(index, k, std::string(to.text), 0);
      continue;
    }
    to.value = from.value;
    if (shownChanged || to.text != from.text) page.SetObjectLabel(index, k, from.text, 0);
  }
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
  // Only a live engine of the root schematic with real-time changes on
  // hears of values: the parts' values are worked out only for it.
  TCVelmoranthDoc* root = GetRootDocument();
  TCDocumentRunner* runner = root != nullptr ? root->GetExistingRunner() : nullptr;
  const bool engineListens = root != nullptr && RealTimeChangesOn(root->GetAnalysisSetup()) &&
                             runner != nullptr && runner->HasLiveEngine();
  // Page by page, each copy of the page in one sweep over its chosen parts.
  for (auto group = chosen.begin(); group != chosen.end();) {
    const int32_t pageNumber = group->first;
    auto end = group;
    while (end != chosen.end() && end->first == pageNumber) ++end;
    const std::vector<TCSchematicManager*> pages = ManagersOfPage(pageNumber);
    for (TCSchematicManager* page : pages) {
      for (auto it = group; it != end; ++it) {
        const int32_t index = it->second;
        if (size_t(index) >= page->GetObjectCount()) continue;
        const TCSchematicObjectData& data = page->GetObjectAt(size_t(index)).record;
        if (data.LabelCount() < kLabelsOfAPart || data.LabelAt(0).text != deviceType) continue;
        CopyEditInto(*page, index, record);
      }
    }
    // The engine knows parts by designator; the edited part itself is
    // sent by its own editor.
    for (auto it = group; engineListens && !pages.empty() && it != end; ++it) {
      if (size_t(it->second) >= pages.front()->GetObjectCount()) continue;
      const TCSchematicObject& changed = pages.front()->GetObjectAt(size_t(it->second));
      if (changed.GetLabelText(kSharedDesignatorLabel) == editedDesignator) continue;
      SendPassiveValue(changed);
      SendSourceValues(&changed);
    }
    group = end;
  }
  SetModifiedFlag();
}
