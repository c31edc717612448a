/*
 * Declares setup page 5 with its record copy, its page values and the two name lists behind its
 * output boxes. Record and the lists have to be set before OnInitDialog, which copies and fills
 * from them.
 */
#pragma once
// "Sensitivity": DC or AC sensitivity of one output, never both.

#include "simulation/records/analysis_records.h"
#include "simulation/records/spice_node_list.h"
#include "simulation/setup/setup_page.h"

class TCSensitivitiesSetup final : public TCSetupPage {
 public:
  enum : int { kEnableDC = 1131, kDCOutput = 1268, kEnableAC = 1132, kACOutput = 1269 };
  TCSensitivitiesSetup() : TCSetupPage(5, "Sensitivity") {}
  const vel::PageFormTable& FormTable() const override;
  void OnCommand(int id) override;
  void FillOutputLists();
  void OnEnableDC();
  void OnEnableAC();

  TCSensitivitySetupData Record;
  // A null list gives an empty box, since NamesOf answers no names for it.
  const TCSpiceNodeList* ACOutputs = nullptr;
  const TCSpiceNodeList* DCOutputs = nullptr;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(vel::DataExchange& dx) override;
  void StoreValues() override;

 private:
  void OnEnable(int id, int32_t& enable, int otherId, int32_t& other);
  // The stored output stays until the user picks another entry.
  void StoreOutput(int listId, std::string& name, int32_t& index);
  int32_t enableDC_ = 0, enableAC_ = 0, spareA_ = 0, spareB_ = 0;
  // Used to select entries when the lists are filled; StoreValues takes the names from the list
  // boxes instead.
  std::string dcOutput_, acOutput_;
};
