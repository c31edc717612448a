/*
 * Carries a connector's type, net name, designator and, for pages built with a pin ID, that ID
 * between the sheet's record and the controls. OnInitDialog fills the page's fields from the
 * record, DoDataExchange moves them to and from the controls, and OnOK writes them back. The net
 * name lives in a text part of pin 0, the others in labels 0, 3 and 2.
 */
#include "dialogs/sheets/connector_dialogs.h"

#include "foundation/ascii_text.h"
#include "platform/ui_services.h"

namespace vel {

namespace {

constexpr size_t kNetNamePart = 4;

}  // namespace

bool ApplySubcircuitNetNameRule(std::string& name) {
  // The trimmed name is kept even when the result is false, so a blank name comes back empty and
  // passes.
  name = std::string(TrimAscii(name));
  if (name.empty()) return false;
  const char first = name.front();
  if (first != 'V' && first != 'v' && first != '+' && first != '-') return false;
  ShowMessage("'V', 'v' , '+' or '-' not allowed as first letter in net names");
  // The letter is replaced, not prefixed: "+5V" becomes "s5V". A second run then passes, so OK
  // does not repeat the message.
  name.front() = 's';
  return true;
}

TCConnectorPage::TCConnectorPage(int templateId, std::string caption, bool withPinId)
    : TCComponentPage(templateId, std::move(caption)), withPinId_(withPinId) {}

void TCConnectorPage::DoDataExchange(DataExchange& dx) {
  DDX_Text(dx, kType, m_type);
  DDX_Check(dx, kTypeVisible, m_typeVisible);
  DDX_Text(dx, kName, m_name);
  DDX_Check(dx, kNameVisible, m_nameVisible);
  DDX_Text(dx, kDesignator, m_designator);
  DDX_Check(dx, kDesignatorVisible, m_designatorVisible);
  if (withPinId_) {
    DDX_Text(dx, kPinId, m_pinId);
    DDX_Check(dx, kPinIdVisible, m_pinIdVisible);
  }
}

bool TCConnectorPage::OnInitDialog() {
  m_type = Label(0).text;
  m_typeVisible = Label(0).visible;
  m_name = PinLabel(0, kNetNamePart).text;
  m_nameVisible = PinLabel(0, kNetNamePart).visible;
  m_designator = Label(3).text;
  m_designatorVisible = Label(3).visible;
  if (withPinId_) {
    m_pinId = Label(2).text;
    m_pinIdVisible = Label(2).visible;
  }
  TCPropertyPage::OnInitDialog();
  ApplyReadOnly(kType, Label(0).flagA);
  if (withPinId_) Controls()->SetReadOnly(kPinId, true);
  return true;
}

void TCConnectorPage::CorrectNetName() {
  // The controls are rewritten only after a replacement; trimming alone leaves the box as typed.
  if (ApplySubcircuitNetNameRule(m_name)) UpdateData(false);
}

void TCConnectorPage::OnKillFocus(int id) {
  // The rule works on m_name, so the typed text must be fetched first.
  if (!withPinId_ || id != kName || !UpdateData(true)) return;
  CorrectNetName();
}

void TCConnectorPage::OnOK() {
  if (withPinId_) ApplySubcircuitNetNameRule(m_name);
  // Tested against zero because plain narrowing to a byte would turn 256 into 0.
  const auto flag = [](int32_t value) -> uint8_t { return value != 0 ? 1 : 0; };
  Label(0).text = m_type;
  Label(0).visible = flag(m_typeVisible);
  PinLabel(0, kNetNamePart).text = m_name;
  PinLabel(0, kNetNamePart).visible = flag(m_nameVisible);
  Label(3).text = m_designator;
  Label(3).visible = flag(m_designatorVisible);
  if (withPinId_) {
    Label(2).text = m_pinId;
    Label(2).visible = flag(m_pinIdVisible);
  }
}

TCConnectorDlg::TCConnectorDlg() : TCConnectorDlg(205, "Connector Properties", false) {}

TCConnectorDlg::TCConnectorDlg(int templateId, std::string caption, bool withPinId)
    : TCPropertySheet(caption), page_(templateId, caption, withPinId) {
  // The page edits the sheet's own record through this pointer; page_ is declared after m_record
  // and so is destroyed first.
  page_.SetRecord(&m_record);
  AddPage(page_);
}

TCSubcircuitConnectorDlg::TCSubcircuitConnectorDlg()
    : TCConnectorDlg(223, "Subcircuit Pin Connector Properties", true) {}

}  // namespace vel
