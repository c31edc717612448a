#pragma once
// "Wire Properties": a wire's net name and node voltage with their
// visibility, and the designer voltage it carries over its net. Works on
// its own copy of the record, taken back by the caller on OK.

#include <string>

#include "dialogs/sheets/component_page.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

class TCWirePropertiesPage : public TCComponentPage {
 public:
  enum Control : int {
    kNetName = 1048, kNetNameVisible = 1083, kVoltageVisible = 1084, kVoltage = 1049,
    kDesignerVoltage = 1050, kHelp = 9,
  };
  // The reserved float that holds a wire's designer voltage.
  static constexpr size_t kDesignerVoltageSlot = 5;

  TCWirePropertiesPage() : TCComponentPage(179, "Wire Properties") {}
  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int id) override;

  // The members from the record; std::invalid_argument when it lacks the
  // wire's labels or the designer voltage's slot.
  void Load();

  std::string m_netName, m_voltage;
  int32_t m_netNameVisible = 0, m_voltageVisible = 0;
  double m_designerVoltage = 0.0;
};

class TCWirePropertiesDlg : public TCPropertySheet {
 public:
  TCWirePropertiesDlg();
  void SetData(const TCSchematicObjectData& record);
  const TCSchematicObjectData& GetRecord() const { return m_record; }
  TCWirePropertiesPage& Page() { return page_; }

 private:
  TCSchematicObjectData m_record;
  TCWirePropertiesPage page_;
};

}  // namespace vel
