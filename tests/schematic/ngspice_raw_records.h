#pragma once
// Plot records filled from the engine's own output: the ASCII raw file that
// the engine's `write` command produces (with filetype=ascii), its signals
// named as the engine output reader names them ("v(out)" -> "out",
// "i(v1)" -> "v1[i]", "@r1[i]" -> "r1[i]") and complex points kept in polar
// form (magnitude, phase in radians), as the reader keeps them.

#include <string>

class TCOutputWaveformDataRecord;

namespace vel::testing {

// False when the file is missing or not an ASCII raw file.
bool ReadAsciiRawPlot(const std::string& path, TCOutputWaveformDataRecord& record, int plotType);

}  // namespace vel::testing
