// What a plot header of the engine output means: its plot type with the
// titles and defaults of that type, whether its values are binary, and the
// FFT record that a transient or AC plot prepares. Also the lookup of a
// signal by name, which these rules and the record preparation share.

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "foundation/ascii_text.h"
#include "foundation/words.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/plot_type_titles.h"
#include "results/model/signal.h"
#include "simulation/records/analysis_setup.h"

namespace {

// The text before the first blank or tab, after leading blanks.
std::string FirstWordUpper(std::string_view text) { return ToUpperAscii(FirstAsciiToken(text)); }

enum class Match { WholeName, FirstWord };
constexpr int kUnchanged = -2;  // plot type or x-axis name left as they are
constexpr int kDistortion = -3;  // the plot type comes from the name's tail

struct PlotRule {
  Match match;
  const char* key;
  int plotType;
  const char* plotTitle;
  const char* xAxisName;  // null: unchanged
  int32_t defaultMagnitudeDisplay;
  int32_t defaultPhaseDisplay;
  bool appliesDefaults;
  // XLogarithmic, MagnitudeLogarithmic, PhaseLogarithmic, DefaultsState.
  std::array<int32_t, 4> defaults;
};

// In the order they are tried.
constexpr PlotRule kPlotRules[] = {
    {Match::WholeName, "AC ANALYSIS", 1, "AC Analysis", "Frequency", 1, 0, true, {1, 0, 0, 1}},
    {Match::WholeName, "DC TRANSFER CHARACTERISTIC", 0, "DC Sweep", "DC Sweep", 0, -1, true, {0, 0, 0, 0}},
    {Match::FirstWord, "NOISE", 2, "Spectral Noise", "Frequency", 0, -1, true, {1, 1, 0, 0}},
    {Match::FirstWord, "INTEGRATED", 14, "Integrated Noise", "Frequency", 0, -1, true, {1, 1, 0, 0}},
    {Match::FirstWord, "POLE-ZERO", 9, "Pole-Zero", "Real(S)", 0, 0, true, {1, 1, 0, 1}},
    {Match::FirstWord, "SENSITIVITY", 8, "Sensitivity", nullptr, 0, 1, true, {1, 0, 0, 0}},
    {Match::FirstWord, "DISTORTION", kDistortion, "Distortion", "Frequency", 1, -1, true, {1, 0, 0, 1}},
    {Match::FirstWord, "TRANSIENT", 3, "Transient Analysis", "Time", 0, -1, true, {0, 0, 0, 0}},
    {Match::FirstWord, "OPERATING", 13, "Operating Point", nullptr, 0, -1, false, {0, 0, 0, 0}},
    {Match::FirstWord, "FFT", 10, "FFT", "FFT Frequency", 1, -1, true, {1, 0, 0, 1}},
    {Match::FirstWord, "IFFT", 11, "IFFT", "IFFT Time", 0, 0, true, {0, 0, 0, 0}},
};

// 5 for second-order products, 6 for third-order ones, 7 for any other
// intermodulation product, kUnchanged for a name of another form.
int DistortionPlotType(const std::string& plotName) {
  const std::string head = plotName.substr(0, 16);
  if (head == "DISTORTION - 2nd") return 5;
  if (head == "DISTORTION - 3rd") return 6;
  if (head != "DISTORTION - IM:") return kUnchanged;
  const std::string rest = GetRestAfterFirstWord(plotName);
  const size_t colon = rest.find(':');
  const std::string_view product =
      colon == std::string::npos ? std::string_view() : TrimRightAscii(TrimLeftAscii(std::string_view(rest).substr(colon + 1)));
  if (product == "f1+f2") return 6;
  if (product == "f1-f2") return 5;
  return 7;
}

void Report(const TCWaveformOwnerLink& owner, std::string_view title, std::string_view text) {
  if (TCWaveformOwner* o = owner.Get()) o->ReportMessage(title, text);
}

}  // namespace

std::string PlotTypeTitle(int plotType) {
  for (const PlotRule& rule : kPlotRules) {
    if (rule.plotType == plotType) return rule.plotTitle;
  }
  switch (plotType) {
    case 5:
    case 6:
    case 7: return "Distortion";
    case 12: return "Calculator";
    default: return "Graph";
  }
}

bool TCOutputWaveformDataHeader::ParsePlotName() {
  const std::string whole = ToUpperAscii(PlotName);
  const std::string first = FirstWordUpper(PlotName);
  const PlotRule* rule = nullptr;
  for (const PlotRule& candidate : kPlotRules) {
    const std::string& subject = candidate.match == Match::WholeName ? whole : first;
    if (subject == candidate.key) {
      rule = &candidate;
      break;
    }
  }
  if (rule == nullptr) {
    Report(Owner, "Error", "Invalid spice data header");
    return false;
  }

  if (rule->plotType == 2) {
    Report(Owner, "Status", "Reading spectral data...");
    PlotName = "Noise Spectral Density (V/A/sqrt Hz)";
  } else if (rule->plotType == 14) {
    PlotName = "Integrated Noise (V/A)";
  }

  if (rule->plotType == kDistortion) {
    // A distortion plot of no known form is shown as the general one.
    const int type = DistortionPlotType(PlotName);
    PlotType = type == kUnchanged ? 7 : type;
  } else {
    PlotType = rule->plotType;
  }
  PlotTitle = rule->plotTitle;
  if (rule->xAxisName != nullptr) XAxisName = rule->xAxisName;
  DefaultMagnitudeDisplay = rule->defaultMagnitudeDisplay;
  DefaultPhaseDisplay = rule->defaultPhaseDisplay;

  if (rule->plotType == 1) {
    // An AC sweep of a device at one frequency: the x axis is the device.
    TCWaveformOwner* owner = Owner.Get();
    const TCAnalysisSetup* setup = owner ? owner->GetAnalysisSetup() : nullptr;
    if (setup != nullptr) {
      const TCReserved& spare = setup->ReRun.Reserved;
      if (spare.Values.size() <= 42 || spare.Texts.size() <= 18)
        throw std::invalid_argument("too few spare slots for the AC sweep mode");
      if (spare.Values[42] != 0) XAxisName = "Swept Device = " + spare.Texts[18];
    }
  }

  if (rule->appliesDefaults) {
    if (DefaultsPending) {
      XLogarithmic = rule->defaults[0];
      MagnitudeLogarithmic = rule->defaults[1];
      PhaseLogarithmic = rule->defaults[2];
      DefaultsState = rule->defaults[3];
      DefaultsPending = 0;
    } else {
      DefaultsState = -1;
    }
  }
  return true;
}

bool TCOutputWaveformDataHeader::IsBinaryValueSection() const {
  return ToUpperAscii(TrimLeftAscii(SectionLine).substr(0, 6)) != "VALUES";
}

bool TCOutputWaveformDataHeader::HasHierarchicalNames(const std::vector<TCSignal>& signals) {
  return signals.size() > 2 && signals[1].Name.find(':') != std::string::npos;
}

int TCOutputWaveformDataHeader::FindSignal(std::string_view name) const {
  std::string query(name);
  std::erase(query, '-');
  if (Signals == nullptr || Signals->empty()) return -1;
  query = ToLowerAscii(query);
  const std::vector<TCSignal>& signals = *Signals;
  const bool hierarchical = HasHierarchicalNames(signals);
  for (size_t i = 0; i < signals.size(); ++i) {
    const std::string candidate = hierarchical ? ConvertHierarchicalSignalName(ToLowerAscii(signals[i].Name))
                                               : ToLowerAscii(signals[i].Name);
    if (candidate == query) return int(i);
  }
  return -1;
}

void TCOutputWaveformDataHeader::PrepareFFTRecord(TCOutputWaveformData& run) const {
  if (PlotType != 3 && PlotType != 1) return;
  const size_t target = PlotType == 3 ? 10 : 11;
  if (run.Records.size() <= target) throw std::invalid_argument("the run has no FFT record slot");
  TCOutputWaveformDataRecord& record = run.Records[target];
  TCOutputWaveformDataHeader& fft = record.Header;
  fft.PlotType = 15;
  fft.Owner = Owner;
  fft.RunsLink = RunsLink;
  fft.GraphHint = GraphHint;
  fft.PlotName = PlotName;
  fft.RawTexts = RawTexts;
  fft.SectionLine = SectionLine;
  fft.FileName = FileName;
  fft.PlotTitle = PlotTitle;
  fft.MagnitudeAxisSignal = 0;
  fft.PhaseAxisSignal = 0;
  fft.VariableNames = VariableNames;
  fft.PlotName = (PlotType == 3 ? "FFT " : "IFFT ") + PlotName;
  fft.ParsePlotName();

  const size_t previous = record.Signals.size();
  record.Signals.resize(VariableNames.size());
  record.BindHeader();
  run.AssignSignalColours(record, int(previous));
  for (size_t i = 0; i < record.Signals.size(); ++i) {
    if (Signals != nullptr && i < Signals->size()) record.Signals[i].Name = (*Signals)[i].Name;
  }
}
