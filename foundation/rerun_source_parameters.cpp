/*
 * Answers name lookups over constant tables of source parameters. FindWaveform picks a waveform
 * from a row's text, WaveformArgumentIndex gives a name's place in it, and the remaining functions
 * search the value parameters and every waveform. Comparisons are exact, so callers pass
 * lower-case text.
 */
#include "foundation/rerun_source_parameters.h"

namespace vel::rerun_text {
namespace {

// The position in each list is the argument index handed out, so the order matters: "delay" is 3
// for sine but 2 for pulse.
constexpr std::string_view kSine[] = {"offset", "amplitude", "frequency", "delay", "damping"};
constexpr std::string_view kPulse[] = {"start_amplitude", "stop_amplitude", "delay", "tr", "tf", "width", "period"};
constexpr std::string_view kExp[] = {"start_amplitude", "stop_amplitude", "tau1_delay", "tau1", "tau2_delay", "tau2"};
constexpr std::string_view kSffm[] = {"offset", "carrier_amplitude", "carrier_frequency", "modulation_index",
                                      "modulation_frequency"};

constexpr WaveformParameters kWaveforms[] = {
    {"sine", "sin", kSine}, {"pulse", "pulse", kPulse}, {"exp", "exp", kExp}, {"sffm", "sffm", kSffm}};

}  // namespace

std::span<const WaveformParameters> WaveformParameterTables() { return kWaveforms; }

// A word counts even inside a longer one, and table order decides, not place in the text: "pulse
// sine" gives sine.
const WaveformParameters* FindWaveform(std::string_view lowerText) {
  for (const WaveformParameters& waveform : kWaveforms) {
    if (lowerText.find(waveform.textWord) != std::string_view::npos) return &waveform;
  }
  return nullptr;
}

int WaveformArgumentIndex(const WaveformParameters& waveform, std::string_view name) {
  for (size_t k = 0; k < waveform.arguments.size(); ++k) {
    if (waveform.arguments[k] == name) return static_cast<int>(k);
  }
  return -1;
}

bool IsSourceParameter(std::string_view name) {
  for (const ValueParameter& known : kValueParameters) {
    if (name == known.name) return true;
  }
  for (const WaveformParameters& waveform : kWaveforms) {
    if (WaveformArgumentIndex(waveform, name) >= 0) return true;
  }
  return false;
}

std::string_view SourceParameterName(char letter, std::string_view parameter) {
  if ((letter != 'v' && letter != 'i') || IsSourceParameter(parameter)) return parameter;
  // Only the source's own letter is dropped: "idcvalue" on a 'v' source comes back as written.
  if (parameter.size() > 1 && parameter.front() == letter && IsSourceParameter(parameter.substr(1))) {
    return parameter.substr(1);
  }
  return parameter;
}

}  // namespace vel::rerun_text
