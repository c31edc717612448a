/*
 * Carries labels 0 to 3 of a component record through the page's members into the boxes and back.
 * OnInitDialog fills the members before the base class's OnInitDialog runs, OnSetActive refreshes
 * them, and OnKillActive pulls the boxes in through DoDataExchange and writes the record only if
 * that exchange succeeded. Derived pages join at fixed points of this path through the hooks.
 * Without a record the page still opens and closes but touches no label.
 */
#include "dialogs/sheets/labels_page.h"

#include "foundation/ascii_text.h"
#include "foundation/spice_value.h"
#include "platform/ui_services.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

TCLabelsPage::TCLabelsPage(int templateId, LabelIds ids)
    : TCComponentPage(templateId, "Labels"), ids_(ids) {}

void TCLabelsPage::DoDataExchange(DataExchange& dx) {
  DDX_Text(dx, ids_.symbol, m_symbolName);
  DDX_Check(dx, ids_.symbolVisible, m_symbolVisible);
  DDX_Text(dx, ids_.model, m_modelName);
  DDX_Check(dx, ids_.modelVisible, m_modelVisible);
  DDX_Text(dx, ids_.value, m_value);
  // A number the netlist writes must read as one; a box the user cannot
  // change is left for the netlist to report.
  if (m_pRecord != nullptr && m_pRecord->ValueLabelMustBeNumber() && Label(2).flagA == 0) {
    // Runs after the value's DDX_Text, so m_value already holds the typed text.
    CheckValueText(dx, ids_.value, m_value, ValueFieldName(), false);
  }
  DDX_Check(dx, ids_.valueVisible, m_valueVisible);
  DDX_Text(dx, ids_.designator, m_designator);
  DDX_Check(dx, ids_.designatorVisible, m_designatorVisible);
  // Comes last: once the value has been refused, a CheckValueText made by the derived page returns
  // without a second message.
  ExchangeOwn(dx);
}

bool TCLabelsPage::OnInitDialog() {
  if (m_pRecord != nullptr) {
    const TCGraphicObjectData& symbol = Label(0);
    m_symbolVisible = symbol.visible;
    m_symbolName = symbol.text;
    m_valueVisible = Label(2).visible;
    m_value = Label(2).text;
    m_designatorVisible = Label(3).visible;
    m_designator = Label(3).text;
    m_modelVisible = Label(1).visible;
    m_modelName = Label(1).text;
    LoadOwn();
  }
  if (m_pRecord != nullptr) SetCaptions();
  TCPropertyPage::OnInitDialog();
  if (m_pRecord != nullptr) AfterInit();
  return true;
}

void TCLabelsPage::AfterInit() { ApplyReadOnly(ids_.value, Label(2).flagA); }

bool TCLabelsPage::OnSetActive() {
  SetLastSheetPage(SheetGroup::kComponent, kLabelsPageIndex);
  if (m_pRecord != nullptr) {
    m_value = Label(2).text;
    m_pRecord->SyncValueLabelFromModel();
    m_modelName = Label(1).text;
    ReloadOwn();
  }
  return TCPropertyPage::OnSetActive();
}

bool TCLabelsPage::OnKillActive() {
  const bool read = UpdateData(true);
  if (m_pRecord == nullptr) return true;
  // The user's text is kept in its box until it reads as a value.
  if (!read) return false;
  StoreNameLabels();
  StoreOwn();
  // Must follow both stores, so that the labels already hold the page's new contents when the list
  // is built.
  if (RebuildsLabels()) m_pRecord->BuildLabelList();
  return true;
}

void TCLabelsPage::StoreNameLabels() {
  const auto store = [](TCGraphicObjectData& label, int32_t visible, const std::string& text) {
    label.visible = visible != 0 ? 1 : 0;
    label.text = text;
  };
  store(Label(0), m_symbolVisible, m_symbolName);
  store(Label(1), m_modelVisible, m_modelName);
  store(Label(2), m_valueVisible, m_value);
  store(Label(3), m_designatorVisible, m_designator);
}

// Reads the model box directly instead of calling UpdateData, so the other boxes are not exchanged
// and no value check runs. Label 1 has to be set before the two sync calls, and label 2 is read
// only after them.
void TCLabelsPage::ApplyTypedModelName() {
  if (m_pRecord == nullptr || Controls() == nullptr) return;
  m_modelName = Controls()->GetText(ids_.model);
  Label(1).text = m_modelName;
  m_pRecord->SyncModelName();
  m_pRecord->SyncModelLabels();
  m_value = Label(2).text;
  Controls()->SetText(ids_.value, m_value);
}

// Needs a record. Members are refreshed even when there are no controls to show them.
void TCLabelsPage::ReloadModelLabels() {
  m_pRecord->SyncModelLabels();
  m_modelName = Label(1).text;
  m_value = Label(2).text;
  if (Controls() == nullptr) return;
  Controls()->SetText(ids_.model, m_modelName);
  Controls()->SetText(ids_.value, m_value);
}

// Loading and an exchange that has already failed return first, so one save shows at most one
// message from here. With `emptyAllowed`, a text of blanks alone passes because it is trimmed
// before the test.
void TCLabelsPage::CheckValueText(DataExchange& dx, int id, const std::string& text,
                                  const std::string& field, bool emptyAllowed) {
  if (!dx.IsSaving() || dx.Failed()) return;
  if (IsEngineeringValueText(text)) return;
  if (emptyAllowed && TrimAscii(text).empty()) return;
  ShowMessage("Invalid value in \"" + field + "\": " + UnreadableValueText(text));
  dx.Fail(id);
}

// Works on the label's `value`, whereas labels 0 to 3 above use its `text`.
void TCLabelsPage::LoadLabelValue(const TCGraphicObjectData& label, std::string& value,
                                  int32_t& visible) {
  value = label.value;
  visible = label.visible;
}

void TCLabelsPage::StoreLabelValue(TCGraphicObjectData& label, const std::string& value,
                                   int32_t visible) {
  label.value = value;
  label.visible = visible != 0 ? 1 : 0;
}

}  // namespace vel
