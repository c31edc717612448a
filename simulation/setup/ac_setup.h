/*
 * Declares the AC page as a go-between: public members carry what the sheet hands in and takes
 * back, private ones hold the sweep while it is edited.
 */
#pragma once
// "AC": the frequency or device sweep and the loop-gain / node-impedance plot.

#include "simulation/records/spice_node_list.h"
#include "simulation/records/sweep_setup_data.h"
#include "simulation/setup/setup_page.h"

class TCACSetup final : public TCSetupPage {
 public:
  enum : int { kStart = 1111, kStop = 1112, kStep = 1113, kDecades = 1108, kOctaves = 1110,
               kLinear = 1109, kEnable = 1114, kSource = 1033, kZeroPhase = 1509,
               kPlotEnable = 1508, kLoopGain = 1532, kNodeImpedance = 1533,
               kCollated = 1590, kModeFrequency = 1594, kModeDevice = 1595, kRefDes = 1115,
               kDeviceFrequency = 1596, kStartLabel = 1597, kStopLabel = 1598,
               kStepLabel = 1107 };
  enum : int32_t { kChoiceLoopGain = 0, kChoiceNodeImpedance = 1 };
  TCACSetup() : TCSetupPage(1, "AC") {}
  const vel::PageFormTable& FormTable() const override;
  void OnCommand(int id) override;
  void OnOK() override;
  void UpdateSweepLabels();

  TCACSetupData Record;
  // Borrowed, not freed here; OnInitDialog reads it to build the source list, so it must be set
  // before the page opens.
  const TCSpiceNodeList* Sources = nullptr;
  // Set and read by the sheet.
  std::string AnalysisSource;
  double ZeroPhase = 0.0;
  int32_t PlotEnable = 0;
  int32_t Choice = kChoiceLoopGain;
  // 0 sweeps frequency, 1 sweeps a device value.
  int32_t SweepMode = 0;
  std::string RefDes;
  std::string DeviceFrequency;
  std::string CollatedFrequency;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(vel::DataExchange& dx) override;
  void StoreValues() override;

 private:
  void StoreSweepValues();
  // Working copies of Record.Sweep, valid once OnInitDialog has run.
  double start_ = 0.0, stop_ = 0.0, step_ = 0.0;
  // kind_ is 0 for decades, 1 for octaves and 2 for linear.
  int32_t kind_ = 0, enable_ = 0;
};
