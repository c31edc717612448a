#pragma once
// "PCB Data": the package and component names and whether the part goes
// into the PCB and SPICE netlists, kept in the record's reserved lists.

#include "dialogs/sheets/component_page.h"

namespace vel {

class TCPCBComponentDlg : public TCComponentPage {
 public:
  enum Control : int { kPackage = 1456, kComponentName = 1457, kInPcb = 1458, kInSpice = 1459 };
  TCPCBComponentDlg() : TCComponentPage(256, "PCB Data") {}

  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;

  std::string m_package, m_componentName;
  int32_t m_inPcb = 1, m_inSpice = 1;

 private:
  void LoadFromRecord();
};

}  // namespace vel
