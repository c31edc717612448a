#pragma once
// "Labels" of diodes, FETs, controlled sources, switches and Laplace
// blocks: the common label pattern plus each kind's parameter labels and
// the SPICE parameters they stand for.

#include "dialogs/sheets/labels_page.h"

namespace vel {

// Ids the device pages share.
enum DeviceLabelControl : int {
  kDeviceBox1 = 1063, kDeviceCheck1 = 1068, kDeviceBox2 = 1069, kDeviceCheck2 = 1070,
  kDeviceBox3 = 1071, kDeviceCheck3 = 1072, kDeviceBox4 = 1073, kDeviceCheck4 = 1074,
  kDesignerNoneId = 1555, kDesignerDrainVoltageId = 1556, kDesignerSourceVoltageId = 1557,
  kDesignerDrainCurrentId = 1558, kDrainCurrentId = 1077,
  kDesignLengthId = 1559, kDesignWidthId = 1560,
  kCaption1 = 1204, kCaption2 = 1205, kCaption3 = 1206,
};

// A text trimmed of blanks at both ends.
std::string TrimmedText(const std::string& text);

class TCDiodeLabelsDlg final : public TCLabelsPage {
 public:
  TCDiodeLabelsDlg() : TCLabelsPage(215) {}
  std::string m_multiplier, m_breakdown;
  int32_t m_multiplierVisible = 0, m_breakdownVisible = 0;

 protected:
  void ExchangeOwn(DataExchange& dx) override;
  void LoadOwn() override;
  void ReloadOwn() override;
  void StoreOwn() override;

 private:
  void LoadBreakdown();
};

// Junction FETs (kinds 39 and 40) with the device designer.
class TCFetLablesDlg final : public TCLabelsPage {
 public:
  TCFetLablesDlg() : TCLabelsPage(317) {}
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnCommand(int id) override;
  void OnKillFocus(int id) override;

  std::string m_multiplier, m_parameters;
  int32_t m_multiplierVisible = 0, m_parametersVisible = 0;
  int32_t m_designerSource = 0, m_designerMode = 1;
  double m_drainCurrent = 0.0;

 protected:
  void ExchangeOwn(DataExchange& dx) override;
  void LoadOwn() override;
  void SetCaptions() override;
  void AfterInit() override;
  void ReloadOwn() override;
  void StoreOwn() override;
};

class TCControlledSourceLabelsDlg final : public TCLabelsPage {
 public:
  TCControlledSourceLabelsDlg() : TCLabelsPage(219) {}
  std::string m_parameters;
  int32_t m_parametersVisible = 0;

 protected:
  void ExchangeOwn(DataExchange& dx) override;
  void LoadOwn() override;
  void StoreOwn() override;
  bool RebuildsLabels() const override { return false; }
  std::string ValueFieldName() const override { return "Transfer Gain"; }
};

// Voltage (kind 10) and current controlled switches: "VT"/"VH" or
// "IT"/"IH" as threshold and hysteresis.
class TCSwitchLabelsDlg final : public TCLabelsPage {
 public:
  TCSwitchLabelsDlg() : TCLabelsPage(218) {}
  double m_ron = 1.0, m_roff = 1.0, m_threshold = 1.0, m_hysteresis = 1.0;
  int32_t m_visible[4] = {0, 0, 0, 0};

 protected:
  void ExchangeOwn(DataExchange& dx) override;
  void LoadOwn() override;
  void AfterInit() override;
  void ReloadOwn() override;
  void StoreOwn() override;

 private:
  void ReadParameters();
};

// Numerator and denominator shown as polynomials in s, kept as the
// coefficient lists "num_coeff" and "den_coeff".
class TCLaplaceLabelsDlg final : public TCLabelsPage {
 public:
  TCLaplaceLabelsDlg() : TCLabelsPage(252) {}
  void OnKillFocus(int id) override;

  std::string m_numerator, m_denominator;
  double m_gain = 0.0, m_referenceFrequency = 0.0;
  int32_t m_visible[4] = {0, 0, 0, 0};  // labels 4, 5, 6, 8

 protected:
  void ExchangeOwn(DataExchange& dx) override;
  void LoadOwn() override;
  void ReloadOwn() override;
  void StoreOwn() override;
  bool RebuildsLabels() const override { return false; }

 private:
  void ReadParameters();
};

}  // namespace vel
