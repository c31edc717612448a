#pragma once
// The transient analysis with its Fourier card and the run switches of the
// transient page (initial conditions, marching waveforms, real-time
// changes).

#include <cstdint>
#include <string>

#include "platform/archive.h"
#include "simulation/records/sweep_data.h"

class TCTransientSetupData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCTransientSetupData)
 public:
  static constexpr int32_t kSchema = 101;

  // Sweep, FourierFrequency, MaxStep, FourierEnabled, FourierOutputIndex,
  // Text1, Text2, PrintTransient, PlotTransient, PrintFourier, a layout
  // marker (2 when PlotFourier is 1, else -2), then the flags word: bits 0
  // to 5 UseInitialConditions, FlagsValid, LinearizeForFFT,
  // MarchingWaveforms, FullScaleMarching, RealTimeChanges. Files written
  // before the flags existed carry another marker and no flags word.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCTransientSetupData& source) { *this = source; }
  // Everything but Text1, Text2 and FourierOutputIndex.
  void CopySettings(const TCTransientSetupData& source);
  friend bool operator==(const TCTransientSetupData&, const TCTransientSetupData&) = default;

  // Start "Print start time", Stop "Print stop time", Step "Max. time
  // step", Enabled the transient analysis. The defaults were single
  // precision constants; files keep them widened, so they stay so here.
  TCSweepData Sweep{0.0, double(0.001f), double(0.00001f), TCSweepData::kDecade, 0};
  std::string Text1;
  std::string Text2;
  int32_t FourierOutputIndex = 0;
  double MaxStep = double(0.00001f);
  // Never stored.
  int32_t SchemaNumber = kSchema;
  double FourierFrequency = 1000000.0;
  int32_t FourierEnabled = 0;
  int32_t PrintTransient = 0;
  int32_t PlotTransient = 0;
  int32_t PrintFourier = 0;
  // Only whether it equals 1 survives a file.
  int32_t PlotFourier = 0;
  int32_t UseInitialConditions = 0;
  int32_t FlagsValid = 1;
  int32_t LinearizeForFFT = 0;
  int32_t MarchingWaveforms = 0;
  int32_t FullScaleMarching = 1;
  int32_t RealTimeChanges = 0;
};
