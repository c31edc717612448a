/*
 * Declares setup page 6, which keeps a record copy beside the page values it exchanges with the
 * controls. The inherited OnKillActive runs the exchange first and calls StoreValues only when it
 * succeeds.
 */
#pragma once
// "Pole-Zero": the input and output node pairs and what to find.

#include "simulation/records/analysis_records.h"
#include "simulation/records/spice_node_list.h"
#include "simulation/setup/setup_page.h"

class TCPoleZeroSetup final : public TCSetupPage {
 public:
  enum : int { kInputPositive = 1144, kInputNegative = 1034, kOutputPositive = 1148,
               kOutputNegative = 1035, kPoles = 1145, kZeros = 1146, kBoth = 1147,
               kEnable = 1131 };
  TCPoleZeroSetup() : TCSetupPage(6, "Pole-Zero") {}
  const vel::PageFormTable& FormTable() const override;

  TCPoleZeroData Record;
  // Both lists are null until assigned from outside; the page holds bare pointers, so a list has
  // to outlive its use here.
  const TCSpiceNodeList* SourceNodes = nullptr;
  const TCSpiceNodeList* OutputNodes = nullptr;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(vel::DataExchange& dx) override;
  void StoreValues() override;

 private:
  void FillNodeCombo(int id, const TCSpiceNodeList* nodes, const std::string& stored);
  int32_t enable_ = 0, type_ = 0;
  std::string inputPositive_, inputNegative_, outputPositive_, outputNegative_;
};
