/*
 * Lets the user pick which node and device outputs go into the record's selected list, along with
 * the output file type and converter settings. Opening copies the record into page members,
 * UpdateData passes those to the controls, and StoreValues copies them back. List positions take a
 * shorter way: OnSelChange writes them to the record at once, because the add and delete handlers
 * take their index from the record and not from the controls. Those handlers change
 * Record.Selected in place and then redraw through FillLists.
 */
#include "simulation/setup/output_select_setup.h"

#include "foundation/spice_value.h"

namespace {

using K = vel::FormRowKind;
using OutputPage = TCOutputSelectSetup;

const vel::PageFormTable kOutputSelectForm = TCSetupPage::MakeForm(
    11,
    {{"Created Outputs",
      {{K::kCheck, "Output all node currents and spice device power", OutputPage::kAllCurrents},
       {K::kCheck, "Output all node voltages", OutputPage::kAllVoltages}}},
     {"Output File Type", {{K::kRadio, "Binary", OutputPage::kBinary}, {K::kRadio, "Text", OutputPage::kText}}},
     {nullptr,
      {{K::kNote, "Available Spice Nodes"},
       {K::kListBox, nullptr, OutputPage::kNodes},
       {K::kButton, "Add Spice Node", OutputPage::kAddSpiceNode},
       {K::kNote, "Available Device Currents And Params"},
       {K::kListBox, nullptr, OutputPage::kDevices},
       {K::kButton, "Add DeviceNode", OutputPage::kAddDeviceNode}}},
     {"Outputs Selected From Availables",
      {{K::kListBox, nullptr, OutputPage::kSelected},
       {K::kButton, "Delete", OutputPage::kDelete}}},
     {nullptr,
      {{K::kCheck, "Auto insert ADC converters", OutputPage::kAutoConverters},
       {K::kField, "A/D Voltage", OutputPage::kADVoltage},
       {K::kField, "A/D Input Capacitance", OutputPage::kADCapacitance},
       {K::kField, "D/A Ouput Resistance", OutputPage::kDAResistance},
       {K::kField, "Transition time", OutputPage::kTransitionTime}}}});

}  // namespace

const vel::PageFormTable& TCOutputSelectSetup::FormTable() const { return kOutputSelectForm; }

bool TCOutputSelectSetup::OnInitDialog() {
  allCurrents_ = Record.OutputAllCurrents;
  allVoltages_ = Record.OutputAllVoltages;
  textOutput_ = Record.TextOutput;
  nodeIndex_ = Record.NodeListIndex;
  deviceIndex_ = Record.DeviceListIndex;
  selectedIndex_ = Record.SelectedListIndex;
  autoConverters_ = Record.AutoConverters;
  UpdateData(false);
  // FillLists ends with a second exchange: the positions sent by the one above had no rows to
  // select yet.
  FillLists();
  return true;
}

void TCOutputSelectSetup::FillLists() {
  FillList(kNodes, NamesOf(Nodes));
  FillList(kDevices, NamesOf(Devices));
  FillList(kSelected, Record.Selected);
  UpdateData(false);
}

void TCOutputSelectSetup::DoDataExchange(vel::DataExchange& dx) {
  DDX_Check(dx, kAllCurrents, allCurrents_);
  DDX_Check(dx, kAllVoltages, allVoltages_);
  DDX_RadioKeep(dx, {kBinary, kText}, textOutput_);
  DDX_ListIndex(dx, kNodes, nodeIndex_);
  DDX_ListIndex(dx, kDevices, deviceIndex_);
  DDX_ListIndex(dx, kSelected, selectedIndex_);
  DDX_Check(dx, kAutoConverters, autoConverters_);
  // These four values live outside Record. The exchange works on the public members directly, so
  // neither OnInitDialog nor StoreValues copies them.
  DDX_Text(dx, kADVoltage, ADVoltage);
  DDX_SpiceValue(dx, kADCapacitance, ADInputCapacitance);
  DDX_SpiceValue(dx, kDAResistance, DAOutputResistance);
  DDX_SpiceValue(dx, kTransitionTime, TransitionTime);
}

// Record.Selected needs no copy here, since the add and delete handlers edit it in place.
void TCOutputSelectSetup::StoreValues() {
  Record.OutputAllCurrents = allCurrents_;
  Record.OutputAllVoltages = allVoltages_;
  Record.TextOutput = textOutput_;
  Record.NodeListIndex = nodeIndex_;
  Record.DeviceListIndex = deviceIndex_;
  Record.SelectedListIndex = selectedIndex_;
  Record.AutoConverters = autoConverters_;
}

// `position` is the page member and `stored` the record field of the same list; OnCommand pairs
// them and must keep them matched.
void TCOutputSelectSetup::OnSelChange(int id, int32_t& position, int32_t& stored) {
  // The page value follows too, so that refilling the lists shows the
  // position the buttons act on.
  position = Ctl().GetListSelection(id);
  stored = position;
}

void TCOutputSelectSetup::OnAddSpiceNode() {
  const std::vector<TCOutput>& nodes = EntriesOf(Nodes);
  // The stored position may lie outside the present list, for instance when the list is empty;
  // nothing is added then.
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
  // The stored position stays as it is, so the next name moves under it. With A, B, C and position
  // 1, B goes and position 1 now means C. Had C been deleted at position 2, the range check above
  // would ignore further deletes until another row is chosen.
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
