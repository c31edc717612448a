#pragma once
// The small records that travel with the waveform data: the settings and
// results of the post-run measurements (TCWaveformAnalyisisData, the name
// the files have always used), one calculator row (TCMathFunctionData) and
// the spread of the loop-gain results over the runs (TCGainPhaseMargin).

#include <cstdint>
#include <string>

#include "platform/archive.h"

class TCReRun;
struct TCSignalAnalysisSlots;

// Every field of the measurement record; the record adds its copy rules.
struct TCWaveformAnalyisisFields {
  std::string Text1;
  // Derived signals after a run: 0 loop gain, 1 impedance, 2 power.
  std::string DerivedSignalA;
  std::string DerivedSignalB;
  int32_t DerivedSignalKind = 0;
  uint8_t DerivedSignalsEnabled = 0;
  // Loop gain. -1000 degrees and -100 dB mark undefined margins.
  double LoopGainPhaseReference = -180.0;
  double PhaseMargin = 1000.0;
  double GainMargin = 1000.0;
  double UnityGainFrequency = 0.0;
  double ZeroPhaseFrequency = 0.0;
  double LowFrequencyGain = 0.0;
  // Transient frequency.
  uint8_t FrequencyEnabled = 0;
  double Frequency = 0.0;
  double FrequencyLevel = 0.0;
  int32_t FirstCrossing = 2;
  int32_t LastCrossing = 3;
  int32_t FrequencyEdge = 1;  // 1 rising, -1 falling, 0 either
  std::string FrequencySignal;
  double FirstCrossingTime = -1.0;
  double LastCrossingTime = -1.0;
  // Pulse timing.
  std::string PulseSignal;
  std::string PulseReferenceSignal;
  std::string PulseRun = "Single Run";
  int32_t ShowPulseData = 0;
  double PulseMaxLevel = 1.0;
  double PulseMidLevel = 0.0;
  double PulseMinLevel = -1.0;
  int32_t PulseCount = 0;
  int32_t ReferencePulseCount = 0;
  double RiseMidTime = 0.0;
  double RiseTime = 0.0;
  double FallMidTime = 0.0;
  double FallTime = 0.0;
  int32_t PulsePolarity = 1;
  double PulseCentreTime = 0.0;
  double PulseWidth = 0.0;
  double PulsePeriod = 0.0;
  double PulseDelay = 0.0;
  double PeriodStartTime = 0.0;
  // Transient power.
  std::string PowerVoltageSignal;
  std::string PowerCurrentSignal;
  std::string PowerComponent;
  std::string PowerRun = "Single Run";
  double AveragePower = 0.0;
  double ScaledPower = 0.0;
  double PowerScale = 0.0;
  double PowerStartTime = 0.0;
  double PowerEndTime = 0.0;
  int32_t PowerMouseProbing = 1;
  // Transient averages.
  std::string AveragesSignal;
  std::string AveragesRun = "Single Run";
  double Rms = 0.0;
  double PeakToPeak = 0.0;
  double Average = 0.0;
  double RmsRipple = 0.0;
  double AveragesStartTime = 0.0;
  double AveragesEndTime = 0.0;
  int32_t ShowAverages = 0;
  std::string ExtraSetting = "1";  // kept in spare text 20

  friend bool operator==(const TCWaveformAnalyisisFields&, const TCWaveformAnalyisisFields&) = default;
};

class TCWaveformAnalyisisData : public vel::Serializable, public TCWaveformAnalyisisFields {
  VEL_DECLARE_SERIAL(TCWaveformAnalyisisData)
 public:
  TCWaveformAnalyisisData() = default;
  // A copy starts with empty PulseRun and PowerRun: the run chosen on the
  // pulse and power pages belongs to the record that chose it.
  TCWaveformAnalyisisData(const TCWaveformAnalyisisData& other);
  // Assignment is Copy.
  TCWaveformAnalyisisData& operator=(const TCWaveformAnalyisisData& other) {
    Copy(other);
    return *this;
  }

  // Never part of a file: writes and reads nothing.
  void Serialize(vel::Archive& ar) override;
  // Every field but PulseRun and PowerRun.
  void Copy(const TCWaveformAnalyisisData& other);

  // The measurement settings kept in the analysis setup's spare slots
  // (values 8 to 31, texts 2 to 10 and 20). Lists shorter than 32 values or
  // 21 texts raise std::invalid_argument, the fields before the missing
  // slot already set.
  void LoadFromSetupValues(const TCReRun& reRun);
  // The same settings as the view the re-run record stores into its slots.
  TCSignalAnalysisSlots MakeSignalAnalysisSlots() const;

  friend bool operator==(const TCWaveformAnalyisisData& a, const TCWaveformAnalyisisData& b) {
    return static_cast<const TCWaveformAnalyisisFields&>(a) == static_cast<const TCWaveformAnalyisisFields&>(b);
  }
};

// One row of the waveform calculator.
class TCMathFunctionData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCMathFunctionData)
 public:
  static constexpr size_t kStoredSize = 9 * 4;

  // The nine ints in field order, no marker.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCMathFunctionData& other) { *this = other; }
  friend bool operator==(const TCMathFunctionData&, const TCMathFunctionData&) = default;

  int32_t FunctionCode = 0;
  int32_t OperatorCode = 0;
  int32_t SignalA = 1;
  int32_t SignalB = 1;
  int32_t MagnitudeDisplay = -1;
  int32_t PhaseDisplay = -1;
  int32_t CalculatorEnabled = 0;
  int32_t SourcePlotType = 0;
  int32_t Spare = 0;
};

// The largest and smallest margins over the runs, with the runs they came from.
class TCGainPhaseMargin : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCGainPhaseMargin)
 public:
  // Never part of a file.
  void Serialize(vel::Archive& ar) override;

  double MaxPhaseMargin = 0.0;
  double MinPhaseMargin = 0.0;
  double MaxGainMargin = 0.0;
  double MinGainMargin = 0.0;
  std::string MaxPhaseMarginRun;
  std::string MinPhaseMarginRun;
  std::string MaxGainMarginRun;
  std::string MinGainMarginRun;
};
