#include "simulation/records/rerun.h"

#include <stdexcept>

#include "foundation/ascii_text.h"
#include "simulation/records/load_through_copy.h"

VEL_IMPLEMENT_SERIAL(TCWorstCaseData, 100)
VEL_IMPLEMENT_SERIAL(TCReRun, 100)

namespace {

// An empty spare block, three corners and an empty prefix.
constexpr size_t kMinimumGroupSize = 8 + 12 + 1;
// Groups 4 to 7 must exist for their prefixes to be reset on loading.
constexpr size_t kMinimumStoredGroups = 8;
constexpr size_t kConverterVoltageText = 11;

struct GroupDefault {
  const char* prefix;
  const char* modelType;
};

// Groups 0 to 8; groups 9 to 17 have neither.
constexpr GroupDefault kGroupDefaults[TCReRun::kPageGroupCount] = {
    {"N", "NPN"}, {"P", "PNP"}, {"nM", "NMOS"}, {"pM", "PMOS"}, {"QRC", ""},
    {"RLC", "RLC"}, {"G", ""}, {"X", ""}, {"T", ""},
};

// Groups 4 to 7 name the program's own tolerance models: whatever a file
// says, they keep these prefixes (reset in this order).
struct FixedPrefix {
  size_t group;
  const char* prefix;
};
constexpr FixedPrefix kFixedPrefixes[] = {{7, "X"}, {5, "RLC"}, {6, "G"}, {4, "QRC"}};

TCWorstCaseData DefaultGroup(size_t index) {
  TCWorstCaseData group;
  if (index < TCReRun::kPageGroupCount) {
    group.Prefix = kGroupDefaults[index].prefix;
    group.ModelType = kGroupDefaults[index].modelType;
  }
  return group;
}

struct SpareValueDefault {
  size_t slot;
  float value;
};
// Every other spare value starts at 0.
constexpr SpareValueDefault kSpareValueDefaults[] = {
    {1, -180.0f},  // zero-phase reference of the loop-gain measurement
    {4, 1.0f},     // edge sign of the frequency measurement
    {5, 1.0f},     // first and last cycle of the frequency measurement
    {6, 2.0f},
    {26, 1.0f},    // mouse probing of the power measurement
    {33, 3.0f},    // device-designer selection
    {34, 5e-12f},  // input capacitance of the automatic A/D bridges
    {35, 100.0f},  // output resistance of the automatic D/A bridges
    {37, 1e-9f},   // transition time of the automatic bridges
};

struct SpareTextDefault {
  size_t slot;
  const char* text;
};
// Every other spare text starts empty.
constexpr SpareTextDefault kSpareTextDefaults[] = {
    {4, "Single Run"}, {8, "Single Run"}, {10, "Single Run"}, {11, "5V"},
    {12, "None"},      {13, "None"},      {14, "None"},       {15, "None"},
    {16, "None"},      {17, "None"},
};

void Require(bool condition, const char* what) {
  if (!condition) throw std::invalid_argument(what);
}

}  // namespace

// ---- TCWorstCaseData --------------------------------------------------------

void TCWorstCaseData::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    Reserved.Serialize(ar);
    ar << Strong << Nominal << Weak << Prefix;
    return;
  }
  LoadThroughCopy(*this, [&ar](TCWorstCaseData& group) {
    group.Reserved.Serialize(ar);
    ar >> group.Strong >> group.Nominal >> group.Weak >> group.Prefix;
  });
}

void TCWorstCaseData::Copy(const TCWorstCaseData& source) {
  Strong = source.Strong;
  Nominal = source.Nominal;
  Weak = source.Weak;
  Prefix = source.Prefix;
  Reserved.Copy(source.Reserved);
}

void TCWorstCaseData::SetCorners(int32_t strong, int32_t nominal, int32_t weak) {
  Strong = strong;
  Nominal = nominal;
  Weak = weak;
}

int TCWorstCaseData::CountCorners() const {
  // A corner is selected or not: a file's flag of 7 is one corner, not
  // seven, so the run count never exceeds the corners that exist.
  return (Strong != 0 ? 1 : 0) + (Nominal != 0 ? 1 : 0) + (Weak != 0 ? 1 : 0);
}

void TCWorstCaseData::UpdateCornerValues() {
  if (Values.size() != 3) return;
  Values[0] = Strong != 0 ? 1 : 0;
  Values[1] = Nominal != 0 ? 1 : 0;
  Values[2] = Weak != 0 ? 1 : 0;
}

// ---- TCReRun ----------------------------------------------------------------

std::array<double*, 13> TCReRun::StoredDoubles() {
  return {&NominalTemperature, &LowTemperature, &HighTemperature, &CapacitorTolerance,
          &InductorTolerance,  &ResistorTolerance, &QwcValue3,     &QwcValue1,
          &QwcValue2,          &MonteCarloRuns, &RunEngineOnce,   &SourceTolerance,
          &SpareValue};
}

void TCReRun::SetDefaults() {
  Mode = kModeDisabled;
  WorstCase.resize(kGroupCount);
  for (size_t i = 0; i < kPageGroupCount; ++i) {
    WorstCase[i].Prefix = kGroupDefaults[i].prefix;
    if (*kGroupDefaults[i].modelType != '\0') WorstCase[i].ModelType = kGroupDefaults[i].modelType;
  }
  NominalTemperature = 27.0;
  LowTemperature = -40.0;
  HighTemperature = 125.0;
  CapacitorTolerance = 5.0;
  InductorTolerance = 5.0;
  ResistorTolerance = 5.0;
  QwcValue3 = 100.0;
  QwcValue1 = 1.0;
  QwcValue2 = 10.0;
  MonteCarloRuns = 8.0;
  RunEngineOnce = 1.0;
  SourceTolerance = 5.0;
  SpareValue = 1.0;
  Distribution = kUniform;
  Texts.assign(kTextCount, std::string());
  Reserved.Values.assign(kSpareValueCount, 0.0f);
  for (const SpareValueDefault& slot : kSpareValueDefaults) Reserved.Values[slot.slot] = slot.value;
  Reserved.Texts.assign(kSpareTextCount, std::string());
  for (const SpareTextDefault& slot : kSpareTextDefaults) Reserved.Texts[slot.slot] = slot.text;
  VoltageSourcePrefix = "VPSWC";
  CurrentSourcePrefix = "IPSWC";
  ResistorPrefix = "XRR_";
  ResistorQwcPrefix = "RQWC";
  CapacitorQwcPrefix = "CQWC";
}

void TCReRun::Copy(const TCReRun& source) {
  // Groups keep their own model type and page values (not copied).
  WorstCase.resize(source.WorstCase.size());
  for (size_t i = 0; i < WorstCase.size(); ++i) WorstCase[i].Copy(source.WorstCase[i]);
  std::vector<TCWorstCaseData> groups = std::move(WorstCase);
  *this = source;
  WorstCase = std::move(groups);
}

void TCReRun::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    Reserved.Serialize(ar);
    for (const double* value : StoredDoubles()) ar << *value;
    ar << int32_t((uint32_t(Mode) & 0xFFu) | (uint32_t(Distribution) << 8));
    ar.WriteCount(WorstCase.size());
    for (TCWorstCaseData& group : WorstCase) group.Serialize(ar);
    ar.WriteCount(Texts.size());
    for (const std::string& text : Texts) ar << text;
    return;
  }
  LoadThroughCopy(*this, [&ar](TCReRun& reRun) { reRun.LoadFields(ar); });
}

void TCReRun::LoadFields(vel::Archive& ar) {
  Reserved.Serialize(ar);
  for (double* value : StoredDoubles()) ar >> *value;
  int32_t modeWord = 0;
  ar >> modeWord;
  Mode = int32_t(uint32_t(modeWord) & 0xFFu);
  Distribution = modeWord >> 8;

  const size_t groupCount = ar.ReadCount(kMinimumGroupSize);
  WorstCase.resize(groupCount);
  for (TCWorstCaseData& group : WorstCase) group.Serialize(ar);
  const size_t textCount = ar.ReadCount(1);  // an empty text is its length byte alone
  Texts.resize(textCount);
  for (std::string& text : Texts) ar >> text;
  if (Texts.size() < kTextCount) Texts.resize(kTextCount);

  Require(WorstCase.size() >= kMinimumStoredGroups, "fewer than 8 worst-case groups");
  for (const FixedPrefix& fixed : kFixedPrefixes) WorstCase[fixed.group].Prefix = fixed.prefix;
  // The page and the corner runs read groups 0 to 8 and the run lists all
  // 18: an older, shorter file gets the missing groups at their defaults.
  for (size_t i = WorstCase.size(); i < kGroupCount; ++i) WorstCase.push_back(DefaultGroup(i));
}

void TCReRun::ForEachGroup(void (TCWorstCaseData::*setter)()) {
  for (TCWorstCaseData& group : WorstCase) (group.*setter)();
}

void TCReRun::SelectAllCorners() { ForEachGroup(&TCWorstCaseData::SetAllCorners); }
void TCReRun::ClearAllCorners() { ForEachGroup(&TCWorstCaseData::ClearCorners); }
void TCReRun::SelectMaxMinCorners() { ForEachGroup(&TCWorstCaseData::SetStrongAndWeak); }
void TCReRun::SelectNominalCorners() { ForEachGroup(&TCWorstCaseData::SetNominalOnly); }

void TCReRun::SelectWeakMaxTemperature() {
  ForEachGroup(&TCWorstCaseData::SetWeakOnly);
  if (WorstCase.size() > kTemperatureGroup) WorstCase[kTemperatureGroup].SetStrongOnly();
}

void TCReRun::SelectWeakMinTemperature() { ForEachGroup(&TCWorstCaseData::SetWeakOnly); }
void TCReRun::SelectStrongMaxTemperature() { ForEachGroup(&TCWorstCaseData::SetStrongOnly); }

void TCReRun::SelectStrongMinTemperature() {
  ForEachGroup(&TCWorstCaseData::SetStrongOnly);
  if (WorstCase.size() > kTemperatureGroup) WorstCase[kTemperatureGroup].SetWeakOnly();
}

void TCReRun::UpdateCornerValues() { ForEachGroup(&TCWorstCaseData::UpdateCornerValues); }

std::string TCReRun::MakeAutoADConverterName() const {
  Require(Reserved.Texts.size() > kConverterVoltageText, "no converter voltage slot");
  std::string voltage = ToUpperAscii(Reserved.Texts[kConverterVoltageText]);
  if (voltage.find('.') != std::string::npos) {
    // 3.3V is written 3V3: the point becomes the unit letter.
    std::string written;
    for (char c : voltage) {
      if (c == 'V') continue;
      written += c == '.' ? 'V' : c;
    }
    voltage = std::move(written);
  } else if (voltage.find('V') == std::string::npos) {
    voltage += 'V';
  }
  return voltage + "_QV_Auto_A/D_XN";
}

std::string TCReRun::MakeAutoDAConverterName() const {
  std::string name = MakeAutoADConverterName();
  name.replace(name.rfind("A/D"), 3, "D/A");
  return name;
}

int TCReRun::CountCornerRuns() const {
  if (WorstCase.empty()) return 0;
  Require(WorstCase.size() >= kPageGroupCount, "fewer than 9 worst-case groups");
  int runs = 1;
  for (size_t i = 0; i < kPageGroupCount; ++i) runs *= WorstCase[i].CountCorners();
  return runs;
}

void TCReRun::StoreSignalAnalysisSettings(const TCSignalAnalysisSlots& s) {
  Require(Reserved.Values.size() >= 32 && Reserved.Texts.size() >= kSpareTextCount,
          "too few spare slots for the signal-analysis settings");
  std::vector<float>& v = Reserved.Values;
  const float values[] = {s.PulseReport,    s.PulseMaximum, s.PulseMiddle,
                          s.PulseMinimum,   s.PulseCount,   s.ReferencePulseCount,
                          s.RiseMiddleTime, s.RiseTime,     s.FallMiddleTime,
                          s.FallTime,       s.EdgePolarity, s.WidthCentre,
                          s.Width,          s.Period,       s.Delay,
                          s.PeriodFirstEdgeTime};
  size_t slot = 8;
  for (float value : values) v[slot++] = value;  // slots 8 to 23
  const float laterValues[] = {s.PowerMouseProbing, s.PowerStart,    s.PowerEnd,
                               s.AveragesReport,    s.AveragesStart, s.AveragesEnd};
  slot = 26;
  for (float value : laterValues) v[slot++] = value;  // slots 26 to 31
  std::vector<std::string>& t = Reserved.Texts;
  const std::string* texts[] = {&s.PulseSignal,   &s.ReferenceSignal, &s.PulseRun,
                                &s.VoltageSignal, &s.CurrentSignal,   &s.Component,
                                &s.PowerRun,      &s.AveragesSignal,  &s.AveragesRun};
  slot = 2;
  for (const std::string* text : texts) t[slot++] = *text;  // slots 2 to 10
  t[20] = s.LastText;
}
