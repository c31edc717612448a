#include "simulation/setup/pole_zero_setup.h"

namespace {
constexpr TCControlRow kPoleZeroRows[] = {
    {TCPoleZeroSetup::kInputPositive, TCControlKind::kCombo, "Source Nodes +"},
    {TCPoleZeroSetup::kInputNegative, TCControlKind::kCombo, "Source Nodes -"},
    {TCPoleZeroSetup::kOutputPositive, TCControlKind::kCombo, "Output Nodes +"},
    {TCPoleZeroSetup::kOutputNegative, TCControlKind::kCombo, "Output Nodes -"},
    {TCPoleZeroSetup::kPoles, TCControlKind::kRadio, "Poles", 1},
    {TCPoleZeroSetup::kZeros, TCControlKind::kRadio, "Zeros", 1},
    {TCPoleZeroSetup::kBoth, TCControlKind::kRadio, "Pole and Zeros", 1},
    {TCPoleZeroSetup::kEnable, TCControlKind::kCheck, "Enable run"},
};
}  // namespace

std::span<const TCControlRow> TCPoleZeroSetup::ControlTable() const { return kPoleZeroRows; }

bool TCPoleZeroSetup::OnInitDialog() {
  enable_ = Record.Enabled;
  type_ = Record.Type;
  inputPositive_ = Record.InputPositive;
  inputNegative_ = Record.InputNegative;
  outputPositive_ = Record.OutputPositive;
  outputNegative_ = Record.OutputNegative;
  UpdateData(false);
  FillNodeCombo(kInputPositive, SourceNodes, inputPositive_);
  FillNodeCombo(kInputNegative, SourceNodes, inputNegative_);
  FillNodeCombo(kOutputPositive, OutputNodes, outputPositive_);
  FillNodeCombo(kOutputNegative, OutputNodes, outputNegative_);
  return true;
}

void TCPoleZeroSetup::FillNodeCombo(int id, const TCSpiceNodeList* nodes, const std::string& stored) {
  FillList(id, NamesOf(nodes));
  SelectExact(id, stored);
}

bool TCPoleZeroSetup::ExchangeValues(bool save) {
  ExchangeText(save, kInputPositive, inputPositive_);
  ExchangeText(save, kInputNegative, inputNegative_);
  ExchangeText(save, kOutputPositive, outputPositive_);
  ExchangeText(save, kOutputNegative, outputNegative_);
  ExchangeRadio(save, {kPoles, kZeros, kBoth}, type_);
  ExchangeCheck(save, kEnable, enable_);
  return true;
}

void TCPoleZeroSetup::StoreValues() {
  Record.Type = type_;
  Record.Enabled = enable_;
  Record.InputPositive = inputPositive_;
  Record.InputNegative = inputNegative_;
  Record.OutputPositive = outputPositive_;
  Record.OutputNegative = outputNegative_;
}
