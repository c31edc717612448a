#pragma once
// Worst-case and Monte Carlo settings with the 18 worst-case device
// groups, and the setup's general extension store: the spare values and
// texts of its TCReserved hold the settings added after the file format
// was fixed (setup pages, signal-analysis measurements, the collated
// parameter plot).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "simulation/records/reserved.h"

// One worst-case device group: which of its three corners run.
class TCWorstCaseData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCWorstCaseData)
 public:
  // Reserved, Strong, Nominal, Weak, Prefix.
  void Serialize(vel::Archive& ar) override;
  // Strong, Nominal, Weak, Prefix and Reserved; not ModelType, ExtraText
  // or Values.
  void Copy(const TCWorstCaseData& source);
  friend bool operator==(const TCWorstCaseData&, const TCWorstCaseData&) = default;

  void SetAllCorners() { SetCorners(1, 1, 1); }
  void ClearCorners() { SetCorners(0, 0, 0); }
  void SetNominalOnly() { SetCorners(0, 1, 0); }
  void SetStrongAndWeak() { SetCorners(1, 0, 1); }
  void SetStrongOnly() { SetCorners(1, 0, 0); }
  void SetWeakOnly() { SetCorners(0, 0, 1); }
  // How many of the three corners are selected.
  int CountCorners() const;
  // Values becomes the three flags as 0 or 1 when it holds three entries.
  void UpdateCornerValues();

  int32_t Strong = 0;
  int32_t Nominal = 1;
  int32_t Weak = 0;
  // Strong, nominal, weak as 0 or 1 after UpdateCornerValues; not stored.
  std::vector<uint8_t> Values = std::vector<uint8_t>(3, 0);
  std::string Prefix;
  // Not stored.
  std::string ModelType;
  std::string ExtraText;
  TCReserved Reserved;

 private:
  void SetCorners(int32_t strong, int32_t nominal, int32_t weak);
};

// The signal-analysis measurement settings that live between program runs
// in the spare slots. The results library fills this view from its own
// record: the records sit below it.
struct TCSignalAnalysisSlots {
  float PulseReport = 0;
  float PulseMaximum = 0;
  float PulseMiddle = 0;
  float PulseMinimum = 0;
  float PulseCount = 0;
  float ReferencePulseCount = 0;
  float RiseMiddleTime = 0;
  float RiseTime = 0;
  float FallMiddleTime = 0;
  float FallTime = 0;
  float EdgePolarity = 0;
  float WidthCentre = 0;
  float Width = 0;
  float Period = 0;
  float Delay = 0;
  float PeriodFirstEdgeTime = 0;
  float PowerMouseProbing = 0;
  float PowerStart = 0;
  float PowerEnd = 0;
  float AveragesReport = 0;
  float AveragesStart = 0;
  float AveragesEnd = 0;
  std::string PulseSignal;
  std::string ReferenceSignal;
  std::string PulseRun;
  std::string VoltageSignal;
  std::string CurrentSignal;
  std::string Component;
  std::string PowerRun;
  std::string AveragesSignal;
  std::string AveragesRun;
  std::string LastText;
};

class TCReRun : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCReRun)
 public:
  static constexpr size_t kGroupCount = 18;
  // Groups shown on the worst-case page; the temperature group is the last.
  static constexpr size_t kPageGroupCount = 9;
  static constexpr size_t kTemperatureGroup = 8;
  static constexpr size_t kTextCount = 38;
  static constexpr size_t kSpareValueCount = 43;
  static constexpr size_t kSpareTextCount = 21;

  enum : int32_t { kModeDisabled = 0, kModeWorstCase = 1, kModeMonteCarlo = 2 };
  enum : int32_t { kUniform = 0, kGaussian = 1 };

  TCReRun() { SetDefaults(); }

  // Reserved, 13 doubles, the mode word (bits 0-7 Mode, the rest
  // Distribution), the counted groups, the counted texts. Loading grows the
  // groups to 18 and the texts to 38, and resets the prefixes of groups 4
  // to 7, which name model libraries of the program's own.
  void Serialize(vel::Archive& ar) override;
  // Every field; the groups through TCWorstCaseData::Copy.
  void Copy(const TCReRun& source);
  friend bool operator==(const TCReRun&, const TCReRun&) = default;

  void SetDefaults();

  // The worst-case page's preset buttons.
  void SelectAllCorners();
  void ClearAllCorners();
  void SelectMaxMinCorners();
  void SelectNominalCorners();
  void SelectWeakMaxTemperature();
  void SelectWeakMinTemperature();
  void SelectStrongMaxTemperature();
  void SelectStrongMinTemperature();
  void UpdateCornerValues();

  // Model names of the automatic A/D and D/A bridges, from the converter
  // voltage in spare text 11: "5V" gives "5V_QV_Auto_A/D_XN", "3.3V" gives
  // "3V3_QV_Auto_A/D_XN".
  std::string MakeAutoADConverterName() const;
  std::string MakeAutoDAConverterName() const;
  // The runs of a full corner combination of the page's nine groups; 0
  // without groups.
  int CountCornerRuns() const;

  void StoreSignalAnalysisSettings(const TCSignalAnalysisSlots& settings);

  std::vector<TCWorstCaseData> WorstCase;
  std::vector<std::string> Texts;
  int32_t Mode = kModeDisabled;
  double NominalTemperature = 27.0;
  double LowTemperature = -40.0;
  double HighTemperature = 125.0;
  double CapacitorTolerance = 5.0;
  double InductorTolerance = 5.0;
  double ResistorTolerance = 5.0;
  double QwcValue3 = 100.0;
  double QwcValue1 = 1.0;
  double QwcValue2 = 10.0;
  double MonteCarloRuns = 8.0;
  double RunEngineOnce = 1.0;
  double SourceTolerance = 5.0;
  double SpareValue = 1.0;
  int32_t Distribution = kUniform;
  std::string VoltageSourcePrefix;
  std::string CurrentSourcePrefix;
  std::string ResistorPrefix;
  std::string ResistorQwcPrefix;
  std::string CapacitorQwcPrefix;
  TCReserved Reserved;

 private:
  void LoadFields(vel::Archive& ar);
  void ForEachGroup(void (TCWorstCaseData::*setter)());
  std::array<double*, 13> StoredDoubles();
};
