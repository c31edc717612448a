/*
 * Declares two label pages that plug into TCLabelsPage by overriding its hooks for loading,
 * exchanging, captioning, reloading and storing. Their public members hold the values between the
 * record and the controls. The MOSFET page adds hooks and helpers that adjust controls to the
 * model and the default-geometry flag.
 */
#pragma once
// "Labels" of MOSFETs (geometry, "Default L && W" and the device
// designer) and of bipolar transistors.

#include "dialogs/sheets/labels_page.h"

namespace vel {

// Both forms reuse numbers: 1063 is the MOSFET width but the bipolar multiplier, so an id has
// meaning only together with its page.
enum TransistorLabelControl : int {
  kMosWidth = 1063, kMosWidthVisible = 1070, kMosLength = 1068, kMosLengthVisible = 1071,
  kMosMultiplier = 1069, kMosMultiplierVisible = 1072, kMosEnableAd = 1073,
  kMosEnableAs = 1074, kMosDefaultLw = 1075, kMosParameters = 1076,
  kMosParametersVisible = 1078,
  kBipolarMultiplier = 1063, kBipolarMultiplierVisible = 1070, kBipolarParameters = 1069,
  kBipolarParametersVisible = 1072,
};

class TCMOSFETLabelsDlg final : public TCLabelsPage {
 public:
  TCMOSFETLabelsDlg() : TCLabelsPage(138) {}
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnCommand(int id) override;
  void OnKillFocus(int id) override;

  std::string m_width, m_length, m_multiplier, m_parameters;
  int32_t m_widthVisible = 0, m_lengthVisible = 0, m_multiplierVisible = 0;
  // The flags are int32_t because DDX_Check exchanges them; storing turns the switches into 0 or
  // 1.
  int32_t m_parametersVisible = 0, m_enableAd = 0, m_enableAs = 0, m_defaultLw = 0;
  // Source 3 is the choice that enables the drain current box.
  int32_t m_designerSource = 0, m_designerMode = 1;
  double m_drainCurrent = 0.0;

 protected:
  void ExchangeOwn(DataExchange& dx) override;
  void LoadOwn() override;
  void SetCaptions() override;
  void AfterInit() override;
  void ReloadOwn() override;
  void StoreOwn() override;

 private:
  // A level-8 model always designs the width.
  void ApplyLevel();
  void ApplyDefaultGeometry();
};

class TCBipolarLabelsDlg final : public TCLabelsPage {
 public:
  TCBipolarLabelsDlg() : TCLabelsPage(314) {}
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnKillFocus(int id) override;

  std::string m_multiplier, m_parameters;
  int32_t m_multiplierVisible = 0, m_parametersVisible = 0;

 protected:
  void ExchangeOwn(DataExchange& dx) override;
  void LoadOwn() override;
  void SetCaptions() override;
  void ReloadOwn() override;
  void StoreOwn() override;
};

}  // namespace vel
