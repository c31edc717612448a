#pragma once
// "Labels" of integrated resistors (kind 17) and capacitors (kind 38): the
// value follows width, length and value per square, and a typed value sets
// the length. Labels 0 to 3 are shown, the numbers stored as parameters
// and labels when the page is left.

#include "dialogs/sheets/labels_page.h"

namespace vel {

class TCValueLabelsDlg : public TCLabelsPage {
 public:
  enum Control : int {
    kWidth = 1068, kWidthVisible = 1071, kLength = 1069, kLengthVisible = 1072,
    kPerSquare = 1073, kPerSquareVisible = 1074, kValueNumber = 1075, kValueNumberVisible = 1076,
    kMultiplier = 1077, kMultiplierVisible = 1078,
    kWidthCaption = 1205, kLengthCaption = 1206, kPerSquareCaption = 1207, kValueCaption = 1211,
  };
  TCValueLabelsDlg();

  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnKillFocus(int id) override;
  void OnWidthKillFocus();
  void OnLengthKillFocus();
  void OnValueKillFocus();
  void Recalculate();
  void LoadFromRecord();
  void StoreToRecord();

  double m_width = 1.0, m_length = 1.0, m_perSquare = 1.0, m_number = 1.0, m_multiplier = 1.0;
  int32_t m_widthVisible = 0, m_lengthVisible = 0, m_perSquareVisible = 0;
  int32_t m_numberVisible = 0, m_multiplierVisible = 0;

 protected:
  void ExchangeOwn(DataExchange& dx) override;
  void LoadOwn() override;
  void SetCaptions() override;
  void AfterInit() override;

 private:
  bool IsResistor() const;
  size_t MultiplierLabel() const { return IsResistor() ? 9 : 10; }
  size_t NumberLabel() const { return IsResistor() ? 10 : 11; }
  const char* PerSquareName() const { return IsResistor() ? "RSH" : "CJ"; }
  void ComputeValue();
};

}  // namespace vel
