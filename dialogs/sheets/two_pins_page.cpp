/*
 * Moves the pin labels of a two-pin part between its record and the page. OnInitDialog fills the
 * members, DoDataExchange passes them to and from the controls, and OnKillActive writes them back.
 * For either pin, label 0 is the name and label 1 the number.
 */
#include "dialogs/sheets/two_pins_page.h"

#include "schematic/records/schematic_object_data.h"

namespace vel {

void TC2PinsDlg::DoDataExchange(DataExchange& dx) {
  DDX_Text(dx, kName0, m_name[0]);
  DDX_Check(dx, kName0Visible, m_nameVisible[0]);
  DDX_Text(dx, kName1, m_name[1]);
  DDX_Check(dx, kName1Visible, m_nameVisible[1]);
  DDX_Text(dx, kNumber0, m_number[0]);
  DDX_Check(dx, kNumber0Visible, m_numberVisible[0]);
  DDX_Text(dx, kNumber1, m_number[1]);
  DDX_Check(dx, kNumber1Visible, m_numberVisible[1]);
}

bool TC2PinsDlg::OnInitDialog() {
  if (m_pRecord != nullptr) {
    for (size_t pin = 0; pin < 2; ++pin) {
      m_nameVisible[pin] = PinLabel(pin, 0).visible;
      m_name[pin] = PinLabel(pin, 0).text;
      m_numberVisible[pin] = PinLabel(pin, 1).visible;
      m_number[pin] = PinLabel(pin, 1).text;
    }
  }
  return TCPropertyPage::OnInitDialog();
}

bool TC2PinsDlg::OnSetActive() {
  SetLastSheetPage(SheetGroup::kComponent, kPinsPageIndex);
  return TCPropertyPage::OnSetActive();
}

bool TC2PinsDlg::OnKillActive() {
  // A failed read returns false before the record is touched, so the labels never receive part of
  // the page's edits.
  if (!UpdateData(true)) return false;
  if (m_pRecord == nullptr) return true;
  for (size_t pin = 0; pin < 2; ++pin) {
    PinLabel(pin, 0).visible = m_nameVisible[pin] != 0 ? 1 : 0;
    PinLabel(pin, 0).text = m_name[pin];
    PinLabel(pin, 1).visible = m_numberVisible[pin] != 0 ? 1 : 0;
    PinLabel(pin, 1).text = m_number[pin];
  }
  return true;
}

}  // namespace vel
