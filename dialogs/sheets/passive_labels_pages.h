#pragma once
// "Labels" of capacitors, inductors and variable resistors: the pattern,
// an engineering value stored as a SPICE parameter with its label, and
// the plain parameter labels of each kind.

#include "dialogs/sheets/labels_page.h"

namespace vel {

// Ids shared by the passive pages.
enum PassiveControl : int {
  kPassiveNumber = 1063, kPassiveNumberVisible = 1068,
  kPassiveTc1 = 1069, kPassiveTc1Visible = 1071, kPassiveTc2 = 1070, kPassiveTc2Visible = 1072,
  kPassiveMultiplier = 1073, kPassiveMultiplierVisible = 1074,
  kVariablePosition = 1069, kVariablePositionVisible = 1070,
};

class TCCapacitorLabelsDlg : public TCLabelsPage {
 public:
  TCCapacitorLabelsDlg() : TCLabelsPage(206) {}
  double m_initialVoltage = 1.0;
  int32_t m_initialVisible = 0;
  std::string m_tc1, m_tc2, m_multiplier;
  int32_t m_tc1Visible = 0, m_tc2Visible = 0, m_multiplierVisible = 0;

 protected:
  void ExchangeOwn(DataExchange& dx) override;
  void LoadOwn() override;
  void ReloadOwn() override;
  void StoreOwn() override;
};

class TCInductorLabelsDlg : public TCLabelsPage {
 public:
  TCInductorLabelsDlg() : TCLabelsPage(207) {}
  double m_initialCurrent = 1.0;
  int32_t m_initialVisible = 0;
  std::string m_tc1, m_tc2;
  int32_t m_tc1Visible = 0, m_tc2Visible = 0;

 protected:
  void ExchangeOwn(DataExchange& dx) override;
  void LoadOwn() override;
  void ReloadOwn() override;
  void StoreOwn() override;
};

class TCVariableResistorLabelsDlg : public TCLabelsPage {
 public:
  TCVariableResistorLabelsDlg() : TCLabelsPage(255) {}
  double m_resistance = 1000.0;
  double m_position = 1.0;
  int32_t m_resistanceVisible = 0, m_positionVisible = 0;

 protected:
  void ExchangeOwn(DataExchange& dx) override;
  void LoadOwn() override;
  void ReloadOwn() override;
  void StoreOwn() override;
};

}  // namespace vel
