#pragma once
// "Labels" of the lossless and the lossy transmission line. The lossy
// line's R, L, C and length belong to its library model, which every line
// of that model shares: the page keeps them until the sheet's OK writes
// them into the model, so Cancel leaves the library as it was.

#include "dialogs/sheets/labels_page.h"

class TCSpiceParameters;

namespace vel {

enum LineLabelControl : int {
  kLineZ0 = 1063, kLineZ0Visible = 1068, kLineDelay = 1069, kLineDelayVisible = 1070,
  kLineFrequency = 1170, kLineFrequencyVisible = 1072, kLineLength = 1073,
  kLineLengthVisible = 1074, kLineResistance = 1075, kLineResistanceVisible = 1076,
  kLineInductance = 1077, kLineInductanceVisible = 1078, kLineCapacitance = 1171,
  kLineCapacitanceVisible = 1079,
};

class TCLosslessTransmissionLineLabelsDlg final : public TCLabelsPage {
 public:
  TCLosslessTransmissionLineLabelsDlg() : TCLabelsPage(302) {}
  std::string m_texts[4];  // Z0, Td, F, NL: labels 4 to 7
  int32_t m_visible[4] = {0, 0, 0, 0};

 protected:
  void ExchangeOwn(DataExchange& dx) override;
  void LoadOwn() override;
  // The value box is read-only whatever label 2's flag says.
  void AfterInit() override { ApplyReadOnly(ids_.value, 1); }
  void StoreOwn() override;
};

class TCTransmissionLineLabelsDlg final : public TCLabelsPage {
 public:
  TCTransmissionLineLabelsDlg() : TCLabelsPage(217) {}
  // The model's R, L, C and LEN from the page's boxes, G untouched.
  void OnOK() override;

  std::string m_z0, m_delay, m_frequency, m_length, m_resistance, m_inductance, m_capacitance;
  int32_t m_visible[7] = {0, 0, 0, 0, 0, 0, 0};  // labels 4 to 10

 protected:
  void ExchangeOwn(DataExchange& dx) override;
  void LoadOwn() override;
  void AfterInit() override;
  void ReloadOwn() override;
  void StoreOwn() override;

 private:
  TCSpiceParameters* SharedModel() const;
  void ReadModel();
  bool stored_ = false;
};

}  // namespace vel
