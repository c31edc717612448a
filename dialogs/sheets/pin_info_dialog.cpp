/*
 * Shows one pin of a schematic object and writes the edits into the dialog's own copy of the
 * record. SetPin must come before the dialog is shown: it copies the record and fills the page's
 * members, which the exchange then moves to the boxes. OnOK puts the members back into the pin's
 * parts in that copy, so the record passed to SetPin does not change.
 */
#include "dialogs/sheets/pin_info_dialog.h"

#include <cmath>

#include "foundation/spice_value.h"

namespace vel {

namespace {

constexpr int16_t kSubcircuitPinConnector = 21;

// The negative test comes first, because the cast to size_t would turn -1 into a huge index. A pin
// with too few parts is refused too, since the callers go on to address its parts by fixed index.
bool HasFullPin(const TCSchematicObjectData& record, int pin) {
  return pin >= 0 && size_t(pin) < record.pins.size() &&
         record.pins[size_t(pin)].parts.size() >= TCSchematicPinData::kComponentPartCount;
}

}  // namespace

void TCPinInfoPage::DoDataExchange(DataExchange& dx) {
  DDX_Int(dx, kPinId, m_pinId);
  DDX_Text(dx, kPinName, m_name);
  DDX_Check(dx, kPinNameVisible, m_nameVisible);
  DDX_Text(dx, kPinNumber, m_number);
  DDX_Check(dx, kPinNumberVisible, m_numberVisible);
  DDX_Text(dx, kNodeName, m_nodeName);
  DDX_Check(dx, kNodeNameVisible, m_nodeNameVisible);
  DDX_Text(dx, kVoltage, m_voltage);
  DDX_Check(dx, kVoltageVisible, m_voltageVisible);
  DDX_Text(dx, kCurrent, m_current);
  DDX_Check(dx, kCurrentVisible, m_currentVisible);
  // The buttons in the order of the pin's electrical types: a button's
  // index is the type.
  static_assert(TCSchematicPinData::kAnalogInput == 0 && TCSchematicPinData::kAnalogOutput == 1 &&
                TCSchematicPinData::kDigitalInput == 2 && TCSchematicPinData::kDigitalOutput == 3);
  DDX_Radio(dx, {kAnalogueInput, kAnalogueOutput, kDigitalInput, kDigitalOutput}, m_pinType);
}

bool TCPinInfoPage::OnInitDialog() {
  TCPropertyPage::OnInitDialog();
  // These three are for display. OnOK accordingly writes only the visibility of voltage and
  // current, not their texts.
  for (int id : {kPinId, kVoltage, kCurrent}) Controls()->SetReadOnly(id, true);
  return true;
}

// Relies on the record that the dialog's constructor set; there is no null test.
void TCPinInfoPage::OnOK() {
  TCSchematicObjectData& record = *m_pRecord;
  int pin = m_pinId;
  // For this kind m_pinId is a number kept in label 2, not an index. An m_pinId of 5 goes into the
  // label, and the pin edited is the one at index 0. The label is written even if the pin test
  // below then ends the method.
  if (record.objectKind == kSubcircuitPinConnector) {
    record.LabelAt(2).text = FormatSpiceValue(m_pinId);
    pin = 0;
  }
  if (!HasFullPin(record, pin)) return;
  const auto flag = [](int32_t value) -> uint8_t { return value != 0 ? 1 : 0; };
  TCSchematicPinData& target = record.PinAt(size_t(pin));
  TCGraphicPinObjectData& name = target.PartAt(TCSchematicPinData::kPinName);
  // Types 0 to 3 are stored as they are; -1, meaning no button chosen, or anything above 3 becomes
  // kNoElectricalType.
  name.flagB = m_pinType < 0 || m_pinType > TCSchematicPinData::kDigitalOutput
                   ? uint8_t(TCSchematicPinData::kNoElectricalType)
                   : uint8_t(m_pinType);
  name.text = m_name;
  name.visible = flag(m_nameVisible);
  target.PartAt(TCSchematicPinData::kPinNumber).text = m_number;
  target.PartAt(TCSchematicPinData::kPinNumber).visible = flag(m_numberVisible);
  target.PartAt(TCSchematicPinData::kNetName).text = m_nodeName;
  target.PartAt(TCSchematicPinData::kNetName).visible = flag(m_nodeNameVisible);
  target.PartAt(TCSchematicPinData::kVoltage).visible = flag(m_voltageVisible);
  target.PartAt(TCSchematicPinData::kCurrent).visible = flag(m_currentVisible);
}

TCPinInfoDlg::TCPinInfoDlg() : TCPropertySheet("Pin Properties") {
  // The page points at the member m_record. SetPin later assigns into that same object, so the
  // pointer need not be set again.
  page_.SetRecord(&m_record);
  AddPage(page_);
}

void TCPinInfoDlg::SetPin(const TCSchematicObjectData& record, int pin) {
  m_record = record;
  TCPinInfoPage& page = page_;
  if (record.objectKind == kSubcircuitPinConnector) {
    // Truncation drops any fraction toward zero: 3.9 gives 3.
    page.m_pinId = int32_t(std::trunc(ParseSpiceValue(std::string(record.LabelAt(2).text))));
  } else {
    page.m_pinId = pin;
  }
  // Without a full pin only the id has been set; the other members keep what they held before.
  if (!HasFullPin(record, pin)) return;
  const TCSchematicPinData& source = record.pins[size_t(pin)];
  const auto& name = source.PartAt(TCSchematicPinData::kPinName);
  page.m_name = name.text;
  page.m_nameVisible = name.visible;
  // The reverse of the mapping in OnOK: a stored 2 selects the third button, and a value above 3
  // becomes -1.
  page.m_pinType = name.flagB > TCSchematicPinData::kDigitalOutput ? -1 : name.flagB;
  page.m_number = source.PartAt(TCSchematicPinData::kPinNumber).text;
  page.m_numberVisible = source.PartAt(TCSchematicPinData::kPinNumber).visible;
  page.m_nodeName = source.PartAt(TCSchematicPinData::kNetName).text;
  page.m_nodeNameVisible = source.PartAt(TCSchematicPinData::kNetName).visible;
  page.m_voltage = source.PartAt(TCSchematicPinData::kVoltage).text;
  page.m_voltageVisible = source.PartAt(TCSchematicPinData::kVoltage).visible;
  page.m_current = source.PartAt(TCSchematicPinData::kCurrent).text;
  page.m_currentVisible = source.PartAt(TCSchematicPinData::kCurrent).visible;
}

}  // namespace vel
