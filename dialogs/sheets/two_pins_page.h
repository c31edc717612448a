#pragma once
// "Pins" of the two-pin parts: the name and number of pins 0 and 1, each
// with its own visibility.

#include "dialogs/sheets/component_page.h"

namespace vel {

class TC2PinsDlg : public TCComponentPage {
 public:
  enum Control : int {
    kName0 = 1063, kName0Visible = 1075, kName1 = 1072, kName1Visible = 1076,
    kNumber0 = 1095, kNumber0Visible = 1099, kNumber1 = 1096, kNumber1Visible = 1100,
  };
  TC2PinsDlg() : TCComponentPage(208, "Pins") {}

  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;

  std::string m_name[2], m_number[2];
  int32_t m_nameVisible[2] = {0, 0}, m_numberVisible[2] = {0, 0};
};

}  // namespace vel
