#pragma once
// "Spice Options": the engine's numeric and flag options in two lists, each
// with an editing row for its selected option.

#include "simulation/records/spice_options.h"
#include "simulation/setup/setup_page.h"

class TCSpiceOptionsSetup final : public TCSetupPage {
 public:
  enum : int {
    kValueList = 1146, kValueDescription = 1147, kValueName = 1152, kValue = 1148,
    kValueInclude = 1253, kFlagList = 1149, kFlagDescription = 1153, kFlagName = 1150,
    kFlagValue = 1151, kFlagInclude = 1252, kNodeset = 1582,
  };
  TCSpiceOptionsSetup() : TCSetupPage(10, "Spice Options") {}
  const vel::PageFormTable& FormTable() const override;
  void OnCommand(int id) override;

  void FillLists();
  // Controls -> page values -> the selected options; false when the value
  // cannot be read.
  bool StoreEdits();
  void ShowSelection();
  void OnClickValueList();
  void OnClickFlagList();

  TCBerklySpiceOptionsSetupData Record;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(vel::DataExchange& dx) override;
  void StoreValues() override { StoreEdits(); }

 private:
  void OnClickList(int listId, int32_t& selected);

  std::string valueDescription_, valueName_, flagDescription_, flagName_, flagValue_;
  double value_ = 0.0;
  int32_t valueInclude_ = 0, flagInclude_ = 0, nodeset_ = 0;
};
