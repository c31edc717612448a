/*
 * Edits pin names and numbers in two ways. The fixed-row page reads all its rows when it opens and
 * writes them back when it is left. The list page holds a single pin in its fields: DoDataExchange
 * loads the pin the library's row table remembers, and StoreCurrentPin writes the fields back
 * before another row is loaded or the page is left. In both, part 0 of a pin is its name and part
 * 1 its number, and parts a pin lacks are not created.
 */
#include "dialogs/sheets/pins_pages.h"

#include <cstdio>

#include "libraries/velmoranth_data_base.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

namespace {

struct PinRowIds {
  int name, nameVisible, number, numberVisible;
};
constexpr PinRowIds kPinRows[TCSpiceComponentPinsDlg::kRows] = {
    {1063, 1075, 1095, 1099}, {1072, 1076, 1096, 1100}, {1073, 1078, 1097, 1102},
    {1074, 1077, 1098, 1101}};

const char* YesNo(uint8_t flag) { return flag != 0 ? "Yes" : "No"; }

}  // namespace

// ---- up to four pins --------------------------------------------------------------

void TCSpiceComponentPinsDlg::DoDataExchange(DataExchange& dx) {
  for (size_t row = 0; row < kRows; ++row) {
    DDX_Text(dx, kPinRows[row].name, m_name[row]);
    DDX_Check(dx, kPinRows[row].nameVisible, m_nameVisible[row]);
    DDX_Text(dx, kPinRows[row].number, m_number[row]);
    DDX_Check(dx, kPinRows[row].numberVisible, m_numberVisible[row]);
  }
}

bool TCSpiceComponentPinsDlg::OnInitDialog() {
  // Without a record there is no pin to edit: every row stays locked.
  const size_t pins = m_pRecord != nullptr ? m_pRecord->pins.size() : 0;
  // Stops at the smaller of page rows and pins: six pins show the first four, two pins fill rows 0
  // and 1.
  for (size_t row = 0; row < kRows && row < pins; ++row) {
    const TCSchematicPinData& pin = m_pRecord->pins[row];
    if (pin.parts.size() > 0) {
      m_nameVisible[row] = pin.parts[0].visible;
      m_name[row] = pin.parts[0].text;
    }
    if (pin.parts.size() > 1) {
      m_numberVisible[row] = pin.parts[1].visible;
      m_number[row] = pin.parts[1].text;
    }
  }
  TCPropertyPage::OnInitDialog();
  if (Controls() == nullptr) return true;
  // Rows past the last pin are locked, so two pins leave rows 2 and 3 locked; with four or more
  // pins the loop does nothing.
  for (size_t row = pins; row < kRows; ++row) {
    Controls()->SetReadOnly(kPinRows[row].name, true);
    Controls()->SetReadOnly(kPinRows[row].number, true);
    Controls()->SetEnabled(kPinRows[row].nameVisible, false);
    Controls()->SetEnabled(kPinRows[row].numberVisible, false);
  }
  return true;
}

bool TCSpiceComponentPinsDlg::OnSetActive() {
  SetLastSheetPage(SheetGroup::kComponent, kPinsPageIndex);
  return TCPropertyPage::OnSetActive();
}

bool TCSpiceComponentPinsDlg::OnKillActive() {
  // A failed exchange returns false before anything is written to the record.
  if (!UpdateData(true)) return false;
  if (m_pRecord == nullptr) return true;
  for (size_t row = 0; row < kRows && row < m_pRecord->pins.size(); ++row) {
    TCSchematicPinData& pin = m_pRecord->pins[row];
    if (pin.parts.size() > 0) {
      // Any nonzero check state becomes 1 in the record.
      pin.parts[0].visible = m_nameVisible[row] != 0 ? 1 : 0;
      pin.parts[0].text = m_name[row];
    }
    if (pin.parts.size() > 1) {
      pin.parts[1].visible = m_numberVisible[row] != 0 ? 1 : 0;
      pin.parts[1].text = m_number[row];
    }
  }
  return true;
}

// ---- many pins --------------------------------------------------------------------

std::vector<int32_t>& PinRowTable() { return GetVelmoranthDataBase().pinRowTable; }

// Looks the row up by object kind, so all parts of one kind share it. The 16-bit cast turns a kind
// of -1 into index 65535, which then meets the same bounds test as any other. m_pRecord must not
// be null here.
int TCSubcircuitPinsLargeDlg::RememberedRow() const {
  const std::vector<int32_t>& table = PinRowTable();
  const auto kind = size_t(uint16_t(m_pRecord->objectKind));
  return kind < table.size() ? table[kind] : -1;
}

void TCSubcircuitPinsLargeDlg::LoadPin(int pin) {
  // A remembered row this part does not have opens on pin 0: leaving the
  // page must not write empty fields into a pin the user never saw.
  if (pin < 0 || size_t(pin) >= m_pRecord->pins.size()) pin = 0;
  if (m_pRecord->pins.empty()) return;
  m_pin = pin;
  const TCSchematicPinData& data = m_pRecord->pins[size_t(pin)];
  // Each field is set even if its part is missing, or the text of the pin shown before would stay.
  m_name = data.parts.size() > 0 ? data.parts[0].text : std::string();
  m_nameVisible = data.parts.size() > 0 ? data.parts[0].visible : 0;
  m_number = data.parts.size() > 1 ? data.parts[1].text : std::string();
  m_numberVisible = data.parts.size() > 1 ? data.parts[1].visible : 0;
}

void TCSubcircuitPinsLargeDlg::DoDataExchange(DataExchange& dx) {
  if (m_pRecord == nullptr || RememberedRow() < 0) return;
  // On the way to the controls the remembered row chooses the pin; on a save all the members, the
  // pin ID included, come back from the controls instead.
  if (!dx.IsSaving()) LoadPin(RememberedRow());
  DDX_Check(dx, kNameVisible, m_nameVisible);
  DDX_Check(dx, kNumberVisible, m_numberVisible);
  DDX_Text(dx, kName, m_name);
  DDX_Text(dx, kNumber, m_number);
  DDX_Int(dx, kId, m_pin);
}

bool TCSubcircuitPinsLargeDlg::OnInitDialog() {
  TCPropertyPage::OnInitDialog();
  if (Controls() == nullptr || m_pRecord == nullptr) return true;
  Controls()->SetEnabled(kId, false);
  Controls()->SetListColumns(kList, {"ID ", "Name    ", "Name Visible", "Number", "Number Visible"});
  FillPinList();
  // Selects m_pin rather than the remembered row, because LoadPin may have fallen back: a
  // remembered row 20 on a part with 14 pins selects row 0.
  Controls()->SetListSelection(kList, m_pin);
  return true;
}

void TCSubcircuitPinsLargeDlg::FillPinList() {
  std::vector<PageControls::ListRow> rows;
  rows.reserve(m_pRecord->pins.size());
  char id[16];
  for (size_t i = 0; i < m_pRecord->pins.size(); ++i) {
    const TCSchematicPinData& pin = m_pRecord->pins[i];
    std::snprintf(id, sizeof id, "%d", int(i));
    const bool hasName = pin.parts.size() > 0;
    const bool hasNumber = pin.parts.size() > 1;
    // The five cells follow the column order set in OnInitDialog; a missing part shows as empty
    // text and "No".
    rows.push_back({id, hasName ? pin.parts[0].text : std::string(),
                    YesNo(hasName ? pin.parts[0].visible : 0),
                    hasNumber ? pin.parts[1].text : std::string(),
                    YesNo(hasNumber ? pin.parts[1].visible : 0)});
  }
  Controls()->SetListRows(kList, rows);
}

void TCSubcircuitPinsLargeDlg::StoreCurrentPin() {
  // Without an entry of the row table the fields were never loaded.
  if (m_pRecord == nullptr || RememberedRow() < 0) return;
  UpdateData(true);
  // m_pin may have just been read back from the ID box; the range test also covers a part without
  // pins, where it can still be 0.
  if (m_pin < 0 || size_t(m_pin) >= m_pRecord->pins.size()) return;
  TCSchematicPinData& pin = m_pRecord->pins[size_t(m_pin)];
  if (pin.parts.size() > 0) {
    pin.parts[0].text = m_name;
    pin.parts[0].visible = m_nameVisible != 0 ? 1 : 0;
  }
  if (pin.parts.size() > 1) {
    pin.parts[1].text = m_number;
    pin.parts[1].visible = m_numberVisible != 0 ? 1 : 0;
  }
}

void TCSubcircuitPinsLargeDlg::OnPinListClick() {
  if (m_pRecord == nullptr || Controls() == nullptr) return;
  // The clicked row is read before FillPinList replaces the rows. The fields still hold the
  // previous pin, so they are stored before the table changes and UpdateData(false) loads the new
  // one: clicking row 5 while pin 2 is shown saves pin 2, then loads pin 5.
  const int clicked = Controls()->GetListSelection(kList);
  StoreCurrentPin();
  FillPinList();
  // Without a selection the edits are still stored, but the remembered row stays as it was.
  if (clicked < 0) return;
  Controls()->SetListSelection(kList, clicked);
  std::vector<int32_t>& table = PinRowTable();
  const auto kind = size_t(uint16_t(m_pRecord->objectKind));
  if (kind < table.size()) table[kind] = clicked;
  UpdateData(false);
}

void TCSubcircuitPinsLargeDlg::OnCommand(int id) {
  if (id == kList) OnPinListClick();
}

bool TCSubcircuitPinsLargeDlg::OnSetActive() {
  SetLastSheetPage(SheetGroup::kComponent, kPinsPageIndex);
  return TCPropertyPage::OnSetActive();
}

bool TCSubcircuitPinsLargeDlg::OnKillActive() {
  StoreCurrentPin();
  return UpdateData(true);
}

}  // namespace vel
