/*
 * Reads an ASCII raw file in one forward pass into a record's signals. Header lines are matched by
 * prefix until "Values:", giving the counts, the complex flag and the names, which pass through
 * ReaderName. The rest is read as tokens: for each point its index, then one value per variable.
 * The record stays untouched until the names agree with the declared count; if the values run out
 * later, false is returned with the signals partly filled and the header unbound.
 */
#include "tests/schematic/ngspice_raw_records.h"

#include <cmath>
#include <complex>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "results/model/output_waveform_data_record.h"

namespace vel::testing {
namespace {

// The size test leaves at least one character between the brackets: "v(out)" has six, so substr(2,
// 3) gives "out". "i(v1)" becomes "v1#branch" before ParseVariableName settles the final name.
std::string ReaderName(const std::string& engineName) {
  std::string name = engineName;
  if (name.size() > 3 && (name[0] == 'v' || name[0] == 'V') && name[1] == '(' &&
      name.back() == ')') {
    name = name.substr(2, name.size() - 3);
  } else if (name.size() > 3 && (name[0] == 'i' || name[0] == 'I') && name[1] == '(' &&
             name.back() == ')') {
    name = name.substr(2, name.size() - 3);
    // Device quantities keep their '@' name; branches are source currents.
    if (name[0] != '@') name += "#branch";
  }
  TCSignal signal;
  signal.ParseVariableName(name);
  return signal.Name;
}

}  // namespace

bool ReadAsciiRawPlot(const std::string& path, TCOutputWaveformDataRecord& record, int plotType) {
  std::ifstream file(path);
  if (!file) return false;
  std::string line;
  size_t variables = 0;
  size_t points = 0;
  bool complex = false;
  std::vector<std::string> names;
  while (std::getline(file, line)) {
    if (line.rfind("Flags:", 0) == 0) complex = line.find("complex") != std::string::npos;
    if (line.rfind("No. Variables:", 0) == 0) variables = std::stoul(line.substr(14));
    if (line.rfind("No. Points:", 0) == 0) points = std::stoul(line.substr(11));
    // The count line must come before this one, since it says how many name lines to take.
    if (line.rfind("Variables:", 0) == 0) {
      for (size_t i = 0; i < variables && std::getline(file, line); ++i) {
        std::istringstream fields(line);
        std::string index;
        std::string name;
        fields >> index >> name;
        names.push_back(ReaderName(name));
      }
    }
    if (line.rfind("Values:", 0) == 0) break;
  }
  if (names.empty() || names.size() != variables) return false;
  record.Signals.assign(variables, TCSignal());
  for (size_t v = 0; v < variables; ++v) {
    record.Signals[v].Name = names[v];
    record.Signals[v].IsComplex = complex ? 1 : 0;
  }
  std::string token;
  for (size_t p = 0; p < points; ++p) {
    if (!(file >> token)) return false;  // the point's index
    for (size_t v = 0; v < variables; ++v) {
      if (!(file >> token)) return false;
      // A complex token "3,4" splits into 3 and 4, stored as magnitude 5 and phase about 0.927.
      // Without a comma the whole token is the real part.
      const size_t comma = token.find(',');
      const double re = std::stod(token.substr(0, comma));
      const double im = comma == std::string::npos ? 0.0 : std::stod(token.substr(comma + 1));
      TCSignal& signal = record.Signals[v];
      if (complex) {
        const std::complex<double> value(re, im);
        signal.Values.values.push_back(std::abs(value));
        signal.Values2.values.push_back(std::arg(value));
      } else {
        signal.Values.values.push_back(re);
      }
    }
  }
  record.Header.PlotType = plotType;
  record.BindHeader();
  return true;
}

}  // namespace vel::testing
