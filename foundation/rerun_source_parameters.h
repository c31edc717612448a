#pragma once
// The names a re-run row gives a source's parameters, shared by the front
// end's records and the engine: the value parameters with the index a row
// keeps for them, and the arguments of each waveform function in the order
// the function takes them. Names are lower case.

#include <span>
#include <string_view>

namespace vel::rerun_text {

struct ValueParameter {
  std::string_view name;
  int index;
};
inline constexpr ValueParameter kValueParameters[] = {
    {"dcvalue", -1}, {"acvalue", -2}, {"phase", -3}, {"imd1", -4}, {"imd2", -5}};

struct WaveformParameters {
  std::string_view textWord;  // the word a row's text holds for this waveform
  std::string_view function;  // the SPICE function that takes the arguments
  std::span<const std::string_view> arguments;
};

// In the order a row's text is searched: the first word it holds decides.
std::span<const WaveformParameters> WaveformParameterTables();
// The waveform of a lower-case row text; null when it names none.
const WaveformParameters* FindWaveform(std::string_view lowerText);
// The argument's place in the function, or -1 when it takes no such name.
int WaveformArgumentIndex(const WaveformParameters& waveform, std::string_view name);

// Whether a lower-case name is a value parameter or an argument of some
// waveform.
bool IsSourceParameter(std::string_view name);
// The parameter a lower-case row parameter of a source (lower-case letter
// 'v' or 'i') names: the name as written when it is known, else without
// a leading source letter when that leaves a known name ("dcvalue" and
// "vdcvalue" alike), else as written. Another letter keeps it as written.
std::string_view SourceParameterName(char letter, std::string_view parameter);

}  // namespace vel::rerun_text
