#pragma once
// "Output Select": what the engine writes to its output file, and the
// automatic A/D and D/A converter settings.

#include "simulation/records/output_select_data.h"
#include "simulation/records/spice_node_list.h"
#include "simulation/setup/setup_page.h"

class TCOutputSelectSetup final : public TCSetupPage {
 public:
  enum : int {
    kAllCurrents = 1253, kAllVoltages = 1254, kBinary = 1264, kText = 1265, kNodes = 1255,
    kDevices = 1258, kSelected = 1256, kAddSpiceNode = 1257, kAddDeviceNode = 1259,
    kDelete = 1192, kAutoConverters = 1566, kADVoltage = 1565, kADCapacitance = 1568,
    kDAResistance = 1567, kTransitionTime = 1587,
  };
  TCOutputSelectSetup() : TCSetupPage(11, "Output Select") {}
  const vel::PageFormTable& FormTable() const override;
  void OnCommand(int id) override;

  void FillLists();
  void OnAddSpiceNode();
  void OnAddDeviceNode();
  void OnDelete();

  TCOutputSelectData Record;
  const TCSpiceNodeList* Nodes = nullptr;
  const TCSpiceNodeList* Devices = nullptr;
  // Set and read by the sheet.
  std::string ADVoltage;
  double ADInputCapacitance = 0.0;
  double DAOutputResistance = 0.0;
  double TransitionTime = 0.0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(vel::DataExchange& dx) override;
  void StoreValues() override;

 private:
  // A list's position goes into the record copy as soon as it changes.
  void OnSelChange(int id, int32_t& position, int32_t& stored);

  int32_t allCurrents_ = 0, allVoltages_ = 0, textOutput_ = 0, autoConverters_ = 0;
  int32_t nodeIndex_ = 0, deviceIndex_ = 0, selectedIndex_ = 0;
};
