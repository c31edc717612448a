#include "simulation/setup/output_select_setup.h"

namespace {

constexpr TCControlRow kOutputSelectRows[] = {
    {0, TCControlKind::kLabel, "Created Outputs"},
    {TCOutputSelectSetup::kAllCurrents, TCControlKind::kCheck,
     "Output all node currents and spice device power"},
    {TCOutputSelectSetup::kAllVoltages, TCControlKind::kCheck, "Output all node voltages"},
    {TCOutputSelectSetup::kBinary, TCControlKind::kRadio, "Binary", 1},
    {TCOutputSelectSetup::kText, TCControlKind::kRadio, "Text", 1},
    {TCOutputSelectSetup::kNodes, TCControlKind::kList, "Available Spice Nodes"},
    {TCOutputSelectSetup::kAddSpiceNode, TCControlKind::kButton, "Add Spice Node"},
    {TCOutputSelectSetup::kDevices, TCControlKind::kList, "Available Device Currents And Params"},
    {TCOutputSelectSetup::kAddDeviceNode, TCControlKind::kButton, "Add DeviceNode"},
    {TCOutputSelectSetup::kSelected, TCControlKind::kList, "Outputs Selected From Availables"},
    {TCOutputSelectSetup::kDelete, TCControlKind::kButton, "Delete"},
    {TCOutputSelectSetup::kAutoConverters, TCControlKind::kCheck, "Auto insert ADC converters"},
    {TCOutputSelectSetup::kADVoltage, TCControlKind::kEdit, "A/D Voltage"},
    {TCOutputSelectSetup::kADCapacitance, TCControlKind::kEdit, "A/D Input Capacitance"},
    {TCOutputSelectSetup::kDAResistance, TCControlKind::kEdit, "D/A Ouput Resistance"},
    {TCOutputSelectSetup::kTransitionTime, TCControlKind::kEdit, "Transition time"},
};

}  // namespace

std::span<const TCControlRow> TCOutputSelectSetup::ControlTable() const {
  return kOutputSelectRows;
}

bool TCOutputSelectSetup::OnInitDialog() {
  allCurrents_ = Record.OutputAllCurrents;
  allVoltages_ = Record.OutputAllVoltages;
  textOutput_ = Record.TextOutput;
  nodeIndex_ = Record.NodeListIndex;
  deviceIndex_ = Record.DeviceListIndex;
  selectedIndex_ = Record.SelectedListIndex;
  autoConverters_ = Record.AutoConverters;
  UpdateData(false);
  FillLists();
  return true;
}

void TCOutputSelectSetup::FillLists() {
  FillList(kNodes, NamesOf(Nodes));
  FillList(kDevices, NamesOf(Devices));
  FillList(kSelected, Record.Selected);
  UpdateData(false);
}

bool TCOutputSelectSetup::ExchangeValues(bool save) {
  ExchangeCheck(save, kAllCurrents, allCurrents_);
  ExchangeCheck(save, kAllVoltages, allVoltages_);
  ExchangeRadio(save, {kBinary, kText}, textOutput_);
  ExchangeListIndex(save, kNodes, nodeIndex_);
  ExchangeListIndex(save, kDevices, deviceIndex_);
  ExchangeListIndex(save, kSelected, selectedIndex_);
  ExchangeCheck(save, kAutoConverters, autoConverters_);
  ExchangeText(save, kADVoltage, ADVoltage);
  return ExchangeValue(save, kADCapacitance, ADInputCapacitance) &&
         ExchangeValue(save, kDAResistance, DAOutputResistance) &&
         ExchangeValue(save, kTransitionTime, TransitionTime);
}

void TCOutputSelectSetup::StoreValues() {
  Record.OutputAllCurrents = allCurrents_;
  Record.OutputAllVoltages = allVoltages_;
  Record.TextOutput = textOutput_;
  Record.NodeListIndex = nodeIndex_;
  Record.DeviceListIndex = deviceIndex_;
  Record.SelectedListIndex = selectedIndex_;
  Record.AutoConverters = autoConverters_;
}

void TCOutputSelectSetup::OnSelChange(int id, int32_t& position, int32_t& stored) {
  // The page value follows too, so that refilling the lists shows the
  // position the buttons act on.
  position = Ctl().GetListSelection(id);
  stored = position;
}

void TCOutputSelectSetup::OnAddSpiceNode() {
  const std::vector<TCOutput>& nodes = EntriesOf(Nodes);
  if (!IsListIndex(nodes, Record.NodeListIndex)) return;
  Record.Selected.push_back(nodes[static_cast<size_t>(Record.NodeListIndex)].Name);
  FillLists();
}

void TCOutputSelectSetup::OnAddDeviceNode() {
  const std::vector<TCOutput>& devices = EntriesOf(Devices);
  if (!IsListIndex(devices, Record.DeviceListIndex)) return;
  Record.Selected.push_back(devices[static_cast<size_t>(Record.DeviceListIndex)].Name);
  FillLists();
}

void TCOutputSelectSetup::OnDelete() {
  const int32_t index = Record.SelectedListIndex;
  if (index < 0 || static_cast<size_t>(index) >= Record.Selected.size()) return;
  Record.Selected.erase(Record.Selected.begin() + index);
  nodeIndex_ = Record.NodeListIndex;
  FillLists();
}

void TCOutputSelectSetup::OnCommand(int id) {
  switch (id) {
    case kNodes: OnSelChange(kNodes, nodeIndex_, Record.NodeListIndex); break;
    case kDevices: OnSelChange(kDevices, deviceIndex_, Record.DeviceListIndex); break;
    case kSelected: OnSelChange(kSelected, selectedIndex_, Record.SelectedListIndex); break;
    case kAddSpiceNode: OnAddSpiceNode(); break;
    case kAddDeviceNode: OnAddDeviceNode(); break;
    case kDelete: OnDelete(); break;
    default: break;
  }
}
