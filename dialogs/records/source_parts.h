#pragma once
// The six parts of an independent source's settings: DC with the AC
// excitation, and the five transient shapes. Each value is held twice, as
// the number and as the text the user typed (an engineering value or a
// parameter expression in braces); SPICE text is made from the texts when
// a document can evaluate them. The PWL part holds plain points instead.
//
// Stored form of the five text parts: the values in parameter order, as
// 8-byte doubles when the format version in force is "1", otherwise as
// texts (format_version.h).

#include <cstdint>
#include <string>

#include "results/model/xy_array_list.h"
#include "platform/archive.h"

class TCDCGeneratorData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCDCGeneratorData)
 public:
  void Serialize(vel::Archive& ar) override;
  void CopyFrom(const TCDCGeneratorData& other) { *this = other; }
  // Every text becomes the engineering form of its number.
  void UpdateTexts();
  // DC, AC and phase texts joined by single blanks.
  std::string GetValuesText() const;
  friend bool operator==(const TCDCGeneratorData&, const TCDCGeneratorData&) = default;

  double dcValue = 1.0;
  double acMagnitude = 1.0;
  double acPhase = 0.0;  // degrees
  std::string dcText;
  std::string acText;
  std::string phaseText;
};

class TCSineGeneratorData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSineGeneratorData)
 public:
  void Serialize(vel::Archive& ar) override;
  void CopyFrom(const TCSineGeneratorData& other) { *this = other; }
  void UpdateTexts();
  // Only the empty texts take the engineering form of their numbers.
  void FillEmptyTexts();
  std::string GetValuesText() const;
  friend bool operator==(const TCSineGeneratorData&, const TCSineGeneratorData&) = default;

  double offset = 0.0;
  double amplitude = 1.0;
  double frequency = 1000.0;
  double delay = 0.0;
  double damping = 0.0;
  std::string offsetText;
  std::string amplitudeText;
  std::string frequencyText;
  std::string delayText;
  std::string dampingText;
};

class TCPulseGeneratorData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCPulseGeneratorData)
 public:
  void Serialize(vel::Archive& ar) override;
  void CopyFrom(const TCPulseGeneratorData& other) { *this = other; }
  void UpdateTexts();
  void FillEmptyTexts();
  std::string GetValuesText() const;
  friend bool operator==(const TCPulseGeneratorData&, const TCPulseGeneratorData&) = default;

  double initialValue = 0.0;  // V1
  double pulsedValue = 10.0;  // V2
  double delay = 0.0;
  double riseTime = 1.0;
  double fallTime = 1.0;
  double pulseWidth = 48.0;
  double period = 100.0;
  std::string initialValueText;
  std::string pulsedValueText;
  std::string delayText;
  std::string riseTimeText;
  std::string fallTimeText;
  std::string pulseWidthText;
  std::string periodText;
};

class TCExponentialGeneratorData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCExponentialGeneratorData)
 public:
  void Serialize(vel::Archive& ar) override;
  void CopyFrom(const TCExponentialGeneratorData& other) { *this = other; }
  void UpdateTexts();
  void FillEmptyTexts();
  std::string GetValuesText() const;
  friend bool operator==(const TCExponentialGeneratorData&, const TCExponentialGeneratorData&) = default;

  double initialValue = 0.0;  // V1
  double pulsedValue = 0.0;   // V2
  double riseDelay = 10.0;    // tau 1 delay
  double riseTimeConstant = 1.0;  // tau 1
  double fallDelay = 0.0;         // tau 2 delay
  double fallTimeConstant = 1.0;  // tau 2
  std::string initialValueText;
  std::string pulsedValueText;
  std::string riseDelayText;
  std::string riseTimeConstantText;
  std::string fallDelayText;
  std::string fallTimeConstantText;
};

// Same layout and behaviour as the sine part: five numbers, five texts.
class TCSFFMGeneratorData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSFFMGeneratorData)
 public:
  void Serialize(vel::Archive& ar) override;
  void CopyFrom(const TCSFFMGeneratorData& other) { *this = other; }
  void UpdateTexts();
  void FillEmptyTexts();
  std::string GetValuesText() const;
  friend bool operator==(const TCSFFMGeneratorData&, const TCSFFMGeneratorData&) = default;

  double offset = 0.0;
  double amplitude = 1.0;
  double carrierFrequency = 1000000.0;
  double modulationIndex = 0.5;
  double signalFrequency = 1000.0;
  std::string offsetText;
  std::string amplitudeText;
  std::string carrierFrequencyText;
  std::string modulationIndexText;
  std::string signalFrequencyText;
};

// Points (x time in seconds, y value) and the point the PWL page shows.
// Stored alike in every format version: the point list, then the selected
// point as an int32.
class TCPWLGeneratorData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCPWLGeneratorData)
 public:
  void Serialize(vel::Archive& ar) override;
  void CopyFrom(const TCPWLGeneratorData& other) { *this = other; }
  // The points are numbers only: there are no value texts.
  std::string GetValuesText() const { return {}; }
  // The selected point comes from a file as it was stored; users check it
  // against the list before indexing with it.
  bool HasSelectedPoint() const {
    return selectedPoint >= 0 && size_t(selectedPoint) < points.Size();
  }
  // The points a new source starts with: a ramp from 0 to 1 over the
  // first millisecond, a shape the engine runs and a user sees at once.
  void SetDefaultPoints();
  friend bool operator==(const TCPWLGeneratorData&, const TCPWLGeneratorData&) = default;

  TCXYArrayList points;
  int32_t selectedPoint = 0;
};
