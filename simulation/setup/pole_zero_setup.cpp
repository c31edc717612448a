/*
 * Shows and stores the pole-zero settings: two source nodes, two output nodes, the type of
 * analysis and the enable flag. OnInitDialog copies Record into page members, sends them to the
 * controls and then fills the node combos; DoDataExchange moves values between controls and
 * members, and StoreValues copies the members back into Record.
 */
#include "simulation/setup/pole_zero_setup.h"

namespace {

using K = vel::FormRowKind;
using PoleZeroPage = TCPoleZeroSetup;

const vel::PageFormTable kPoleZeroForm = TCSetupPage::MakeForm(
    6,
    {{"Source Nodes",
      {{K::kNote, "+"},
       {.kind = K::kCombo, .id = PoleZeroPage::kInputPositive, .editable = true},
       {K::kNote, "-"},
       {.kind = K::kCombo, .id = PoleZeroPage::kInputNegative, .editable = true}}},
     {"Output Nodes",
      {{K::kNote, "+"},
       {.kind = K::kCombo, .id = PoleZeroPage::kOutputPositive, .editable = true},
       {K::kNote, "-"},
       {.kind = K::kCombo, .id = PoleZeroPage::kOutputNegative, .editable = true}}},
     {"Types",
      {{K::kRadio, "Poles", PoleZeroPage::kPoles},
       {K::kRadio, "Zeros", PoleZeroPage::kZeros},
       {K::kRadio, "Pole and Zeros", PoleZeroPage::kBoth}}},
     {nullptr, {{K::kCheck, "Enable run", PoleZeroPage::kEnable}}}});

}  // namespace

const vel::PageFormTable& TCPoleZeroSetup::FormTable() const { return kPoleZeroForm; }

bool TCPoleZeroSetup::OnInitDialog() {
  enable_ = Record.Enabled;
  type_ = Record.Type;
  inputPositive_ = Record.InputPositive;
  inputNegative_ = Record.InputNegative;
  outputPositive_ = Record.OutputPositive;
  outputNegative_ = Record.OutputNegative;
  UpdateData(false);
  // The rows come after the exchange, so each combo's stored name can be looked up among them.
  // Both source combos share one node list and both output combos the other.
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

void TCPoleZeroSetup::DoDataExchange(vel::DataExchange& dx) {
  DDX_Text(dx, kInputPositive, inputPositive_);
  DDX_Text(dx, kInputNegative, inputNegative_);
  DDX_Text(dx, kOutputPositive, outputPositive_);
  DDX_Text(dx, kOutputNegative, outputNegative_);
  DDX_RadioKeep(dx, {kPoles, kZeros, kBoth}, type_);
  DDX_Check(dx, kEnable, enable_);
}

void TCPoleZeroSetup::StoreValues() {
  Record.Type = type_;
  Record.Enabled = enable_;
  // Nodes are kept by name, not by row, so a list in another order still finds them. The combos
  // are editable, so a name need not be in the list.
  Record.InputPositive = inputPositive_;
  Record.InputNegative = inputNegative_;
  Record.OutputPositive = outputPositive_;
  Record.OutputNegative = outputNegative_;
}
