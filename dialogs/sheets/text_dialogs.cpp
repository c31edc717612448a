/*
 * Runs the one-text dialogs from a OneTextForm, which supplies the control ids, the prompt and the
 * read-only rule. The page exchanges a single string with its edit box. Indexed pages take the
 * prompt and the read-only state from m_index instead, so the index must be set before the dialog
 * is shown.
 */
#include "dialogs/sheets/text_dialogs.h"

#include "dialogs/sheets/labels_page.h"
#include "platform/ui_services.h"

namespace vel {

TCOneTextPage::TCOneTextPage(const OneTextForm& form)
    : TCPropertyPage(form.templateId, form.caption), m_prompt(form.prompt), form_(form) {}

void TCOneTextPage::DoDataExchange(DataExchange& dx) {
  // The prompt is shown, never read back.
  if (form_.promptId != 0 && !dx.IsSaving()) dx.Controls().SetText(form_.promptId, m_prompt);
  DDX_Text(dx, form_.editId, m_text);
  // A box the user could not change is not the user's to mend.
  if (m_mustBeNumber && !EditIsReadOnly()) {
    // The check follows DDX_Text so that it sees the text just read from the box.
    TCLabelsPage::CheckValueText(dx, form_.editId, m_text, m_valueField, false);
  }
}

bool TCOneTextPage::OnInitDialog() {
  TCPropertyPage::OnInitDialog();
  Controls()->SetReadOnly(form_.editId, EditIsReadOnly());
  return true;
}

bool TCOneTextPage::OnSetActive() {
  const bool shown = TCPropertyPage::OnSetActive();
  Controls()->SetReadOnly(form_.editId, EditIsReadOnly());
  return shown;
}

bool TCOneTextPage::EditIsReadOnly() const {
  switch (form_.rule) {
    case ReadOnlyRule::kByFlag: return m_readOnly != 0;
    case ReadOnlyRule::kNeverReadOnly: return false;
    case ReadOnlyRule::kAlwaysReadOnly: return true;
  }
  return false;
}

void TCOneTextPage::OnHelpInfo(int id) {
  if (form_.controlHelp && id != 0) Ui().OpenHelpTopic(id);
}

// The base is initialized before page_, so the caption is read while the page pointer is still
// unmoved.
TCOneTextDialog::TCOneTextDialog(std::unique_ptr<TCOneTextPage> page)
    : TCPropertySheet(page->Form().caption), page_(std::move(page)) {
  AddPage(*page_);
}

void TCIndexedTextPage::DoDataExchange(DataExchange& dx) {
  // The prompt must be set before the base exchange, which writes it to the form.
  m_prompt = PromptFor(m_index);
  TCOneTextPage::DoDataExchange(dx);
}

// The index decides here, and the form's own rule is not consulted.
bool TCIndexedTextPage::EditIsReadOnly() const { return ReadOnlyFor(m_index); }

std::string TCSinglePinLablePage::NameOfPinLabel(int index) {
  static constexpr const char* kNames[] = {"Pin Name", "Pin Number", "Pin Voltage", "Pin Current",
                                           "Pin Net Name"};
  // Index 4 gives "Pin Net Name"; -1 and 5 both give "Label".
  return index >= 0 && index < 5 ? kNames[index] : "Label";
}

std::string TCWireLablePage::PromptFor(int mode) const {
  if (mode == kNodeVoltageMode) return "Node Voltage:";
  if (mode == kNodeNameMode) return "Node Name:";
  return m_prompt;
}

}  // namespace vel
