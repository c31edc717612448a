#pragma once
// "Pins" pages beyond two pins: up to four pins in fixed rows (SPICE
// primitives and four-pin subcircuits), and a list of every pin with one
// pin edited below it for parts with many pins. The list page opens on
// the pin last chosen for a part of the same built-in entry.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/sheets/component_page.h"

namespace vel {

class TCSpiceComponentPinsDlg : public TCComponentPage {
 public:
  static constexpr size_t kRows = 4;
  TCSpiceComponentPinsDlg() : TCComponentPage(139, "Pins") {}

  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;

  std::array<std::string, kRows> m_name, m_number;
  std::array<int32_t, kRows> m_nameVisible{}, m_numberVisible{};
};

// The four-pin page of subcircuits: the same page under its own name.
class TCSubcircuitPinsDlg final : public TCSpiceComponentPinsDlg {};

// The row last chosen per built-in entry: the library object's table.
std::vector<int32_t>& PinRowTable();

class TCSubcircuitPinsLargeDlg final : public TCComponentPage {
 public:
  enum Control : int {
    kList = 1092, kId = 1093, kName = 1085, kNameVisible = 1068, kNumber = 1084,
    kNumberVisible = 1069,
  };
  TCSubcircuitPinsLargeDlg() : TCComponentPage(199, "Pins") {}

  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnCommand(int id) override;

  void StoreCurrentPin();
  void FillPinList();
  void OnPinListClick();

  int32_t m_pin = 0;
  std::string m_name, m_number;
  int32_t m_nameVisible = 0, m_numberVisible = 0;

 private:
  // The remembered row of this part's entry, or -1 without one.
  int RememberedRow() const;
  void LoadPin(int pin);
};

}  // namespace vel
