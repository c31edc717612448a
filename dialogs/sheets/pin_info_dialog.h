#pragma once
// "Pin Properties": one pin's name, number and net name with their
// visibility, the shown voltage and current (read-only) and the pin's
// connection type. Works on its own copy of the record.

#include "dialogs/sheets/component_page.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

class TCPinInfoPage : public TCComponentPage {
 public:
  enum Control : int {
    kPinId = 1086, kPinName = 1085, kPinNameVisible = 1088, kPinNumber = 1084,
    kPinNumberVisible = 1089, kNodeName = 1094, kNodeNameVisible = 1095, kVoltage = 1090,
    kVoltageVisible = 1092, kCurrent = 1091, kCurrentVisible = 1093,
    kAnalogueInput = 1354, kAnalogueOutput = 1355, kDigitalInput = 1356, kDigitalOutput = 1357,
  };
  TCPinInfoPage() : TCComponentPage(181, "Pin Properties") {}

  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;

  int32_t m_pinId = 0;
  std::string m_name, m_number, m_nodeName, m_voltage, m_current;
  int32_t m_nameVisible = 0, m_numberVisible = 0, m_nodeNameVisible = 0;
  int32_t m_voltageVisible = 0, m_currentVisible = 0;
  int32_t m_pinType = -1;
};

class TCPinInfoDlg : public TCPropertySheet {
 public:
  TCPinInfoDlg();
  // Copies `record` in and fills the fields from pin `pin` (for a
  // sub-circuit pin connector, the pin ID its label 2 holds).
  void SetPin(const TCSchematicObjectData& record, int pin);
  const TCSchematicObjectData& GetRecord() const { return m_record; }
  TCPinInfoPage& Page() { return page_; }

 private:
  TCSchematicObjectData m_record;
  TCPinInfoPage page_;
};

}  // namespace vel
