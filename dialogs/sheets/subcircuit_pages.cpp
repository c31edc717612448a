/*
 * Shows a subcircuit part's labels, parameter text and body, and stores the edits in its record.
 * The parameter text is kept both in label 4 and in the model, and the label pages write the two
 * together. The large label page builds on the small one but replaces the steps in which that one
 * locks boxes and renames the subcircuit. The model page joins the entry names into one text, one
 * line each, and splits it again only if the user changed it.
 */
#include "dialogs/sheets/subcircuit_pages.h"

#include "dialogs/sheets/device_labels_pages.h"
#include "dialogs/sheets/model_choice.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

// ---- labels -----------------------------------------------------------------------

namespace {

// Label numbers start at 0, so five labels are needed for label 4 to exist.
constexpr size_t kParameterLabelCount = 5;

}  // namespace

void TCSubcircuitLabelsDlg::ExchangeOwn(DataExchange& dx) {
  DDX_Text(dx, kSubcircuitParameters, m_parameters);
}

void TCSubcircuitLabelsDlg::LoadOwn() {
  // Label 4 holds the parameter text; a part that came without it gets it
  // rather than a page that cannot open.
  if (m_pRecord->LabelCount() < kParameterLabelCount) m_pRecord->SetLabelCount(kParameterLabelCount);
  m_parameters = TrimmedText(Label(4).text);
  // An empty label falls back to the model's own parameter text.
  if (m_parameters.empty()) m_parameters = m_pRecord->model.GetSubcktParameterText();
}

// The names change through the model page: symbol, model and value boxes
// are read-only on the small page.
void TCSubcircuitLabelsDlg::AfterInit() {
  ApplyReadOnly(ids_.symbol, 1);
  ApplyReadOnly(ids_.model, 1);
  ApplyReadOnly(ids_.value, 1);
}

void TCSubcircuitLabelsDlg::ReloadOwn() {
  ReloadModelLabels();
  // Only an empty box is refilled, so parameters already typed survive a reload.
  if (m_parameters.empty()) m_parameters = m_pRecord->model.GetSubcktParameterText();
}

void TCSubcircuitLabelsDlg::ApplyModelName() {
  // The small page renames the subcircuit itself, header line included.
  if (Controls() != nullptr) m_pRecord->SetSubcircuitName(Controls()->GetText(ids_.model));
  // The subcircuit has its new name by the time the typed name is applied to the rest.
  ApplyTypedModelName();
}

void TCSubcircuitLabelsDlg::OnKillFocus(int id) {
  if (id == ids_.model && m_pRecord != nullptr) ApplyModelName();
}

void TCSubcircuitLabelsDlg::StoreParameters() {
  m_pRecord->model.SetSubcktParameterText(m_parameters);
  // Both copies must be written: LoadOwn prefers the label, so an old text left there would win
  // over the model's the next time.
  Label(4).text = m_parameters;
}

bool TCSubcircuitLabelsDlg::OnKillActive() {
  const bool read = UpdateData(true);
  if (m_pRecord == nullptr) return true;
  // Only the name labels depend on a good read; the model name and the parameters are applied
  // either way.
  if (read) StoreNameLabels();
  ApplyModelName();
  StoreParameters();
  return read;
}

void TCSubcircuitLabelsLargeDlg::ExchangeOwn(DataExchange& dx) {
  DDX_Text(dx, kSubcircuitParameters, m_parameters);
  DDX_Check(dx, kSubcircuitParametersVisible, m_parametersVisible);
}

void TCSubcircuitLabelsLargeDlg::LoadOwn() {
  // Must run before label 4 is read, because it adds that label when the part lacks it.
  TCSubcircuitLabelsDlg::LoadOwn();
  m_parametersVisible = Label(4).visible;
}

// Goes past the small page's version to the common one, so the symbol, model and value boxes are
// not made read-only by that step.
void TCSubcircuitLabelsLargeDlg::AfterInit() { TCLabelsPage::AfterInit(); }

// Leaves out SetSubcircuitName, so this page does not rename the subcircuit itself.
void TCSubcircuitLabelsLargeDlg::ApplyModelName() { ApplyTypedModelName(); }

bool TCSubcircuitLabelsLargeDlg::OnKillActive() {
  const bool read = UpdateData(true);
  if (m_pRecord == nullptr) return true;
  if (read) StoreNameLabels();
  StoreParameters();
  Label(4).visible = m_parametersVisible != 0 ? 1 : 0;
  return read;
}

// ---- model ------------------------------------------------------------------------

namespace {

// The text with every line end as one LF: a text box may give its lines
// back with other ends than it was given.
std::string WithPlainLineEnds(const std::string& text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      // CR LF is taken as one line end, and a lone CR counts as one too: "a\r\nb\rc" becomes
      // "a\nb\nc".
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      plain += '\n';
    } else {
      plain += text[i];
    }
  }
  return plain;
}

}  // namespace

// A line end closes a line, so empty lines inside the text are kept but a final line end adds
// none: "A\r\n\r\nB" gives "A", "" and "B", while "A\r\n" gives just "A".
std::vector<std::string> SplitSubcircuitText(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(std::move(line));
      // A moved-from string has no guaranteed content, so it is cleared before it collects the
      // next line.
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

void TCSubcircuitModelDlg::DoDataExchange(DataExchange& dx) {
  DDX_Text(dx, kSubcircuitText, m_text);
  DDX_Text(dx, kSubcircuitModelName, m_modelName);
  DDX_Text(dx, kSubcircuitFileName, m_fileName);
  DDX_Text(dx, kSubcircuitFilePath, m_filePath);
}

void TCSubcircuitModelDlg::FillFromRecord() {
  m_modelName = m_pRecord->LabelAt(1).text;
  m_fileName = m_pRecord->model.identity.fileName;
  m_filePath = m_pRecord->model.identity.folder;
  m_text.clear();
  const std::vector<TCNameValueData>& items = m_pRecord->model.items;
  size_t size = 0;
  // The extra 2 is room for the CR LF between entries.
  for (const TCNameValueData& item : items) size += item.name.size() + 2;
  m_text.reserve(size);
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) m_text += "\r\n";
    m_text += items[i].name;
  }
  // The text as loaded is the baseline that StoreToRecord compares with to see whether the user
  // edited it.
  m_shownText = m_text;
  UpdateData(false);
}

bool TCSubcircuitModelDlg::OnInitDialog() {
  TCPropertyPage::OnInitDialog();
  if (m_pRecord != nullptr) FillFromRecord();
  return true;
}

bool TCSubcircuitModelDlg::OnSetActive() {
  SetLastSheetPage(SheetGroup::kComponent, kModelPageIndex);
  if (m_pRecord != nullptr) {
    // The name is brought into line before FillFromRecord reads label 1. The refill on each
    // activation picks up changes made on other pages.
    m_pRecord->SyncModelName();
    FillFromRecord();
  }
  return TCPropertyPage::OnSetActive();
}

void TCSubcircuitModelDlg::StoreToRecord() {
  m_pRecord->model.identity.fileName = m_fileName;
  m_pRecord->LabelAt(1).text = m_modelName;
  m_pRecord->SyncModelName();
  // A box shows its own line ends; text the user did not touch keeps the
  // entries with their values and flags.
  if (WithPlainLineEnds(m_text) == WithPlainLineEnds(m_shownText)) return;
  std::vector<TCNameValueData>& items = m_pRecord->model.items;
  // An edited text replaces all entries. The new ones carry only their line as the name, so values
  // and flags of the old entries are gone, even for lines that did not change.
  items.clear();
  std::vector<std::string> lines = SplitSubcircuitText(m_text);
  items.reserve(lines.size());
  for (std::string& line : lines) {
    TCNameValueData item;
    item.name = std::move(line);
    items.push_back(std::move(item));
  }
  // The stored text becomes the new baseline, so storing again without an edit keeps the entries.
  m_shownText = m_text;
}

bool TCSubcircuitModelDlg::OnKillActive() {
  const bool read = UpdateData(true);
  if (m_pRecord == nullptr) return read;
  if (read) StoreToRecord();
  m_pRecord->RefreshLabels();
  return read;
}

void TCSubcircuitModelDlg::OnCommand(int id) {
  if (id != kSubcircuitSelectModel || m_pRecord == nullptr) return;
  // A cancelled choice leaves the boxes alone, with any text typed so far.
  if (ChooseLibraryModel(*m_pRecord)) FillFromRecord();
}

}  // namespace vel
