// The steps of a run around the reading of one plot: sizing the record
// for the header's point count, and the after-read steps of DC sweeps
// (the sweep caption) and noise plots (the integrated noise).

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "results/model/output_waveform_data.h"
#include "simulation/records/analysis_setup.h"

namespace {

// The point count at the start of the header's number text, as "%d"
// reads it; nothing readable, or a negative count, is 0.
int64_t ReadPointCount(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t count = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), count);
  if (result.ec != std::errc()) return 0;
  return std::max<int64_t>(count, 0);
}

void SizeZeroed(TCXArray& series, size_t n) {
  series.values.assign(n, 0.0);
  series.Reset();
}

std::string Lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = char(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

void TCOutputWaveformData::PrepareRecordSignals(int slot, int64_t pointCap) {
  if (slot < 0 || size_t(slot) >= Records.size()) return;
  TCOutputWaveformDataRecord& record = Records[slot];
  record.BindHeader();
  const TCOutputWaveformDataHeader& header = record.Header;
  // The header's count sizes nothing by itself: a damaged or still growing
  // file may state any number. The arrays grow as points arrive.
  const int64_t cap = pointCap >= 0 ? pointCap : kMaxPresizedPoints;
  const size_t n = size_t(std::min(ReadPointCount(header.RawTexts[2]), cap));
  const int plotType = header.PlotType;

  int inputNoise = header.FindSignal("inoise_spectrum");
  if (inputNoise < 0) inputNoise = 1;
  int outputNoise = header.FindSignal("onoise_spectrum");
  if (outputNoise < 0) outputNoise = 2;

  for (size_t i = 0; i < record.Signals.size(); ++i) {
    TCSignal& signal = record.Signals[i];
    const bool noisePlot = plotType == 2 || plotType == 14;
    if (noisePlot && (int(i) == inputNoise || int(i) == outputNoise) && signal.DefaultsPending) {
      // The noise spectra are shown by default the first time.
      signal.DefaultsPending = 0;
      signal.MagnitudeDisplay = 0;
    }
    SizeZeroed(signal.Values, n);
    signal.Spare1 = signal.Spare2 = signal.Spare3 = 0;
    signal.PolarForm = 1;
    if (plotType == 8 && n < 2) {
      signal.IsComplex = 0;
    } else {
      const std::string_view name =
          i < header.VariableNames.size() ? std::string_view(header.VariableNames[i]) : std::string_view();
      signal.SetComplexFlag(plotType, name);
    }
    if (signal.IsComplex) {
      SizeZeroed(signal.Values2, n);
    } else {
      signal.Values2.values.clear();
      signal.Values2.Reset();
    }
  }
}

void TCOutputWaveformData::IntegrateNoise() {
  if (Records.size() < 3) return;
  TCOutputWaveformDataRecord& record = Records[2];
  if (record.Signals.size() < 3) return;
  record.BindHeader();
  const int a = record.Header.FindSignal("inoise_spectrum");
  // The output noise is the signal just before the input noise.
  if (a < 1) return;
  record.Signals.resize(size_t(a) + 3);
  record.BindHeader();
  TCSignal& outputIntegrated = record.Signals[a + 1];
  TCSignal& inputIntegrated = record.Signals[a + 2];
  outputIntegrated.Name = "onoise_integrated";
  inputIntegrated.Name = "inoise_integrated";

  const std::vector<double>& f = record.Signals[0].Values.values;
  const std::vector<double>& outputNoise = record.Signals[a - 1].Values.values;
  const std::vector<double>& inputNoise = record.Signals[a].Values.values;
  const size_t t = f.size();
  if (t < 2) return;
  SizeZeroed(outputIntegrated.Values, t);
  SizeZeroed(inputIntegrated.Values, t);
  // The floor keeps a later logarithmic axis away from 0.
  constexpr double kFloor = 2e-22;
  double so = 0.0;
  double si = 0.0;
  for (size_t k = 0; k < t; ++k) {
    const double df = k == 0 ? 0.0 : f[k] - f[k - 1];
    const double vo = k < outputNoise.size() ? outputNoise[k] : 0.0;
    const double vi = k < inputNoise.size() ? inputNoise[k] : 0.0;
    so += df * vo * vo;
    si += df * vi * vi;
    if (so < kFloor) so = kFloor;
    if (si < kFloor) si = kFloor;
    outputIntegrated.Values.values[k] = std::sqrt(so);
    inputIntegrated.Values.values[k] = std::sqrt(si);
  }
}

void TCOutputWaveformData::SetDCSweepTitles() {
  TCWaveformOwner* owner = Owner.Get();
  if (owner == nullptr) return;
  if (Records.size() < kRecordSlots) throw std::invalid_argument("a run has sixteen record slots");
  if (Records[kCurrentPlotSlot].Header.PlotType != 0 || Records[0].Signals.empty()) return;
  const TCAnalysisSetup* setup = owner->GetAnalysisSetup();
  if (setup == nullptr) return;
  std::string& name = Records[0].Signals[0].Name;
  if (setup->Temperature.Sweep.Enabled && setup->Temperature.Sweep.SweepTarget == 1) {
    name = "Temperature Sweep In Degrees Centigrade";
    return;
  }
  const std::string source = Lower(Trim(setup->DC.Source1));
  if (source.empty()) return;
  if (source[0] == 'v') {
    name = "DC Voltage Sweep Of " + setup->DC.Source1;
  } else if (source[0] == 'i') {
    name = "DC Current Sweep Of " + setup->DC.Source1;
  } else {
    name = "DC Resistance Sweep Of " + setup->DC.Source1;
  }
}
