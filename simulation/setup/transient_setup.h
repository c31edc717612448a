#pragma once
// "Transient/Fourier": the transient analysis, its FFT and marching switches
// and the average-frequency measurement settings.

#include <cstdint>

#include "simulation/records/spice_node_list.h"
#include "simulation/records/transient_setup_data.h"
#include "simulation/setup/setup_page.h"

class TCTransientFrequencyTarget;

class TCTransientSetup final : public TCSetupPage {
 public:
  enum : int { kStart = 1111, kStop = 1112, kMaxStep = 1114, kEnable = 1119,
               kInitialConditions = 1468, kLinearize = 1488, kAutoFFT = 1588,
               kTestpointFFT = 1370, kMarching = 1554, kFullScale = 1555, kRealTime = 1560,
               kCollated = 1592, kAverageFrequency = 1469, kPositiveEdge = 1511,
               kNegativeEdge = 1512, kCrossing = 1516, kFirstCycle = 1513, kLastCycle = 1514,
               kOutputNode = 1515, kCalculate = 1578 };
  TCTransientSetup() : TCSetupPage(3, "Transient/Fourier") {}
  const vel::PageFormTable& FormTable() const override;
  void OnCommand(int id) override;
  void OnCalculateFrequency();

  TCTransientSetupData Record;
  // No control shows the output nodes; the pole-zero nodes fill "Output node:".
  const TCSpiceNodeList* OutputNodes = nullptr;
  const TCSpiceNodeList* PoleZeroNodes = nullptr;
  // The root document "Calculate" measures; null measures nothing.
  TCTransientFrequencyTarget* Target = nullptr;
  // Set and read by the sheet.
  int32_t AutoFFT = 0;
  int32_t TestpointFFT = 0;
  std::string CollatedTime;
  int32_t AverageFrequency = 0;
  int32_t Edge = 0;  // 0 positive, 1 negative
  double Crossing = 0.0;
  uint32_t FirstCycle = 0;
  uint32_t LastCycle = 0;
  std::string OutputNode;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(vel::DataExchange& dx) override;
  void StoreValues() override;

 private:
  double start_ = 0.0, stop_ = 0.0, maxStep_ = 0.0;
  int32_t enable_ = 0, initialConditions_ = 0, linearize_ = 0, marching_ = 0, fullScale_ = 0,
          realTime_ = 0;
};
