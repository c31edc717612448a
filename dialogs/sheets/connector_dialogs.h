#pragma once
// The dialogs of page connectors, ground and sub-circuit pin connectors:
// type, net name (the name on pin 0) and designator with their visibility,
// and for a sub-circuit pin connector its pin ID. Each edits its own copy
// of the record, taken back by the caller on OK.

#include "dialogs/sheets/component_page.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

class TCConnectorPage : public TCComponentPage {
 public:
  enum Control : int {
    kType = 1059, kTypeVisible = 1064, kName = 1061, kNameVisible = 1067,
    kDesignator = 1062, kDesignatorVisible = 1066, kPinId = 1084, kPinIdVisible = 1069,
  };
  TCConnectorPage(int templateId, std::string caption, bool withPinId);

  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnKillFocus(int id) override;
  void OnOK() override;

  std::string m_type, m_name, m_designator, m_pinId;
  int32_t m_typeVisible = 0, m_nameVisible = 0, m_designatorVisible = 0, m_pinIdVisible = 0;

 private:
  // A sub-circuit pin connector's net name may not start as a source
  // name: "'V', 'v' , '+' or '-' ..." and its first letter becomes 's'.
  void CorrectNetName();
  bool withPinId_;
};

class TCConnectorDlg : public TCPropertySheet {
 public:
  TCConnectorDlg();
  TCSchematicObjectData& Record() { return m_record; }

 protected:
  TCConnectorDlg(int templateId, std::string caption, bool withPinId);

 private:
  TCSchematicObjectData m_record;
  TCConnectorPage page_;
};

class TCSubcircuitConnectorDlg : public TCConnectorDlg {
 public:
  TCSubcircuitConnectorDlg();
};

// The first character rule of sub-circuit net names on `name` (trimmed
// first); true when the message was shown and the name changed.
bool ApplySubcircuitNetNameRule(std::string& name);

}  // namespace vel
