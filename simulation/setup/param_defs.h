#pragma once
// "SchParam": the schematic's named parameters that component values and
// expressions use, each a name with a number or a text.

#include <functional>
#include <string>

#include "foundation/spice_parameters.h"
#include "simulation/setup/setup_page.h"

class TCParamDefs final : public TCSetupPage {
 public:
  enum : int { kList = 1103, kName = 1104, kValue = 1105, kInsert = 1191, kDelete = 1192 };
  TCParamDefs() : TCSetupPage(12, "SchParam") {}
  const vel::PageFormTable& FormTable() const override;
  void OnCommand(int id) override;
  void OnKillFocus(int id) override;
  bool OnSetActive() override;
  bool OnKillActive() override;

  void FillList();
  void ShowEntries();
  // The edits into the current entry; false when a number cannot be read.
  bool StoreCurrent();
  void OnClickList();
  void OnValueLeft();
  void OnNameLeft();
  void OnInsert();
  void OnDelete();

  // The library's copy of a parameter set, or null; may be empty.
  using LibraryLookup = std::function<const TCSpiceParameters*(const TCSpiceParameters&)>;
  LibraryLookup FindLibraryParameters;

  TCSpiceParameters ParameterSet;
  std::string NameText;
  std::string ValueText;
  int Current = 0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(vel::DataExchange& dx) override;
  void StoreValues() override {}

 private:
  bool HasCurrent() const;
  // The value text refused last: the user was told once, and is sent back
  // to it without a second message until the text changes.
  std::string refusedValue_;
  bool ReadValue(double& value);
};
