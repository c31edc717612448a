#pragma once
// "Labels" of a resistor: the pattern, and for a plain resistor (kind 4)
// the temperature coefficients, the multiplier and the device designer's
// source and current. Other kinds on the resistor sheet (43, 44) edit
// labels 0 to 3 only.

#include "dialogs/sheets/labels_page.h"

namespace vel {

class TCResistorLabelsDlg : public TCLabelsPage {
 public:
  enum Control : int {
    kMultiplier = 1073, kMultiplierVisible = 1074,
    kTc1 = 1069, kTc1Visible = 1071, kTc2 = 1070, kTc2Visible = 1072,
    kDesignerNone = 1555, kDesignerPositiveVoltage = 1556, kDesignerNegativeVoltage = 1557,
    kDesignerPositiveCurrent = 1558, kCurrent = 1063, kValueCaption = 1211,
  };
  TCResistorLabelsDlg() : TCLabelsPage(191) {}

  void OnCommand(int id) override;
  void OnDesignerSourceVoltage();
  void OnDesignerSourceCurrent();

  std::string m_tc1, m_tc2, m_multiplier, m_current;
  int32_t m_tc1Visible = 0, m_tc2Visible = 0, m_multiplierVisible = 0;
  int32_t m_designerSource = 0;

 protected:
  void ExchangeOwn(DataExchange& dx) override;
  void LoadOwn() override;
  void SetCaptions() override;
  void AfterInit() override;
  void StoreOwn() override;
  std::string ValueFieldName() const override;

 private:
  bool IsPlainResistor() const;
};

}  // namespace vel
