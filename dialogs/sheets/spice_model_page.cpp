/*
 * Edits the parameters of a SPICE model, one at a time, through a list and two boxes. The record
 * is the master copy: RebuildRows draws the list from it, LoadFromRecord puts the selected
 * parameter and the names in the boxes, and StoreToRecord brings them back. The selected index
 * also lives in the record and may be out of range, so it is tested before it is used. Changes to
 * the list are followed by RebuildRows and then LoadFromRecord, in that order, because the latter
 * sets the list's selection.
 */
#include "dialogs/sheets/spice_model_page.h"

#include "dialogs/sheets/model_choice.h"
#include "foundation/random_source.h"
#include "foundation/spice_value.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

namespace {

std::string ShownValue(const TCNameValueData& item) {
  return item.isText ? item.textValue : FormatSpiceValue(item.value);
}

// The flag decides which member counts. A text such as "{RVAL}" leaves the old number in place but
// unused by ShownValue; a number such as "10k" clears the text.
void SetItemValue(TCNameValueData& item, const std::string& text) {
  item.isText = IsTextParameterValue(text);
  if (item.isText) {
    item.textValue = text;
  } else {
    item.textValue.clear();
    item.value = ParseSpiceValue(std::string(text));
  }
}

}  // namespace

bool IsTextParameterValue(const std::string& text) {
  // The character may stand anywhere, so "2*{A}" is a text too.
  return text.find_first_of("{\"['") != std::string::npos;
}

// The parameter set's first spare int holds the selected parameter.
int32_t& TCSpiceComponentModelDlg::Selected() const { return m_pRecord->model.spareInt1; }

void TCSpiceComponentModelDlg::DoDataExchange(DataExchange& dx) {
  DDX_Text(dx, kParameter, m_parameter);
  DDX_Text(dx, kValue, m_value);
  DDX_Text(dx, kModelName, m_modelName);
  DDX_Text(dx, kFileName, m_fileName);
  DDX_Text(dx, kFilePath, m_filePath);
}

bool TCSpiceComponentModelDlg::OnInitDialog() {
  // The base call comes first, because the lines below use Controls() without a null test.
  TCPropertyPage::OnInitDialog();
  if (m_pRecord == nullptr) return true;
  Controls()->SetListColumns(kList, {"Model Parameter", "Model Value    "});
  RebuildRows();
  LoadFromRecord();
  return true;
}

void TCSpiceComponentModelDlg::RebuildRows() {
  const std::vector<TCNameValueData>& items = m_pRecord->model.items;
  std::vector<PageControls::ListRow> rows;
  rows.reserve(items.size());
  for (const TCNameValueData& item : items) rows.push_back({item.name, ShownValue(item)});
  Controls()->SetListRows(kList, rows);
}

void TCSpiceComponentModelDlg::LoadFromRecord() {
  const std::vector<TCNameValueData>& items = m_pRecord->model.items;
  // A reference into the record, so the correction below is stored there and not just used for
  // display.
  int32_t& selected = Selected();
  if (!items.empty()) {
    // An index left behind the end falls back to the first parameter: after the last of 4 is
    // deleted, 3 is no longer below the size 3 and becomes 0.
    if (selected < 0 || size_t(selected) >= items.size()) selected = 0;
    m_parameter = items[size_t(selected)].name;
    m_value = ShownValue(items[size_t(selected)]);
  } else {
    m_parameter.clear();
    m_value.clear();
  }
  m_modelName = m_pRecord->LabelAt(1).text;
  m_fileName = m_pRecord->model.identity.fileName;
  m_filePath = m_pRecord->model.identity.folder;
  UpdateData(false);
  Controls()->SetListSelection(kList, items.empty() ? -1 : selected);
}

void TCSpiceComponentModelDlg::StoreToRecord() {
  UpdateData(true);
  m_pRecord->LabelAt(1).text = m_modelName;
  m_pRecord->SyncModelName();
  m_pRecord->model.identity.fileName = m_fileName;
  m_pRecord->model.identity.folder = m_filePath;
  std::vector<TCNameValueData>& items = m_pRecord->model.items;
  const int32_t selected = Selected();
  // The model name and file fields are stored by now; only the parameter needs a valid selection.
  if (selected < 0 || size_t(selected) >= items.size()) return;
  TCNameValueData& item = items[size_t(selected)];
  item.name = m_parameter;
  SetItemValue(item, m_value);
}

void TCSpiceComponentModelDlg::OnListClick() {
  // The clicked row is read before the boxes are stored, and the selection moves only afterwards,
  // since the boxes still belong to the previously selected parameter. The rows are rebuilt
  // because that parameter may have changed.
  const int clicked = Controls()->GetListSelection(kList);
  StoreToRecord();
  if (clicked >= 0) Selected() = clicked;
  RebuildRows();
  LoadFromRecord();
}

// Takes only the box that was left, straight from the control, and updates its single list cell.
// The cell shows the text as typed until the next RebuildRows, which shows numbers formatted.
void TCSpiceComponentModelDlg::OnKillFocus(int id) {
  if (m_pRecord == nullptr) return;
  std::vector<TCNameValueData>& items = m_pRecord->model.items;
  const int32_t selected = Selected();
  if (selected < 0 || size_t(selected) >= items.size()) return;
  TCNameValueData& item = items[size_t(selected)];
  if (id == kValue) {
    m_value = Controls()->GetText(kValue);
    SetItemValue(item, m_value);
    Controls()->SetListCell(kList, size_t(selected), 1, m_value);
  } else if (id == kParameter) {
    m_parameter = Controls()->GetText(kParameter);
    item.name = m_parameter;
    Controls()->SetListCell(kList, size_t(selected), 0, m_parameter);
  }
}

void TCSpiceComponentModelDlg::OnInsert() {
  std::vector<TCNameValueData>& items = m_pRecord->model.items;
  // The index lies outside the items vector, so this reference survives the insertion below.
  int32_t& selected = Selected();
  const int suffix = RandomSource::Next() * 100 / RandomSource::kRandMax;
  // With the first parameter selected, or none, the new one goes to the front; otherwise it goes
  // behind the selected one, so 2 gives 3. The next line cuts a stale index to the end.
  size_t at = selected <= 0 ? 0 : size_t(selected) + 1;
  if (at > items.size()) at = items.size();
  items.insert(items.begin() + ptrdiff_t(at), TCNameValueData("ParamX" + std::to_string(suffix), 1.0));
  selected = int32_t(at);
  RebuildRows();
  LoadFromRecord();
}

void TCSpiceComponentModelDlg::OnDelete() {
  std::vector<TCNameValueData>& items = m_pRecord->model.items;
  const int32_t selected = Selected();
  if (!items.empty() && selected >= 0 && size_t(selected) < items.size()) {
    // The index is left as it is, so the parameter that followed becomes the selected one;
    // LoadFromRecord handles the case where none followed.
    items.erase(items.begin() + selected);
  }
  RebuildRows();
  LoadFromRecord();
}

void TCSpiceComponentModelDlg::OnSelectModel() {
  if (!ChooseLibraryModel(*m_pRecord)) return;
  RebuildRows();
  LoadFromRecord();
}

void TCSpiceComponentModelDlg::OnCommand(int id) {
  if (m_pRecord == nullptr) return;
  switch (id) {
    case kList: OnListClick(); break;
    case kInsert: OnInsert(); break;
    case kDelete: OnDelete(); break;
    case kSelectModel: OnSelectModel(); break;
    default: break;
  }
}

bool TCSpiceComponentModelDlg::OnSetActive() {
  SetLastSheetPage(SheetGroup::kComponent, kModelPageIndex);
  if (m_pRecord != nullptr) {
    m_pRecord->SyncModelName();
    m_modelName = m_pRecord->LabelAt(1).text;
    // On later activations the list and boxes are drawn again, as the record may have changed
    // while another page was in front.
    if (!IsFirstActivation()) {
      RebuildRows();
      LoadFromRecord();
    }
  }
  return TCPropertyPage::OnSetActive();
}

bool TCSpiceComponentModelDlg::OnKillActive() {
  const bool read = UpdateData(true);
  if (m_pRecord == nullptr) return read;
  if (read) StoreToRecord();
  // Runs even when the boxes did not read, whereas storing is skipped then.
  m_pRecord->BuildLabelList();
  return read;
}

}  // namespace vel
