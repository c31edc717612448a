#include "engine/ngspice_raw_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace vel::engine {
namespace {

bool StartsWith(const std::string& text, const char* head) { return text.rfind(head, 0) == 0; }

// Plot names to the analysis words ngspice's plot types begin with.
std::string TypeOfPlotName(const std::string& name) {
  struct Row {
    const char* head;
    const char* type;
  };
  static constexpr Row kRows[] = {
      {"Operating Point", "op"},      {"DC transfer characteristic", "dc"},
      {"AC Analysis", "ac"},          {"Transient Analysis", "tran"},
      {"Noise Spectral Density", "noise"}, {"Integrated Noise", "noise"},
      {"Pole-Zero Analysis", "pz"},   {"Sensitivity Analysis", "sens"},
      {"DISTORTION", "disto"},        {"Transfer Function", "tf"},
  };
  for (const Row& row : kRows)
    if (StartsWith(name, row.head)) return row.type;
  return "unknown";
}

}  // namespace

std::string CallbackVectorName(const std::string& file_name) {
  const size_t size = file_name.size();
  if (size > 3 && file_name.back() == ')' && (StartsWith(file_name, "v(") || StartsWith(file_name, "V(")))
    return file_name.substr(2, size - 3);
  if (size > 3 && file_name.back() == ')' && (StartsWith(file_name, "i(") || StartsWith(file_name, "I("))) {
    const std::string inner = file_name.substr(2, size - 3);
    return !inner.empty() && inner[0] == '@' ? inner : inner + "#branch";
  }
  return file_name;
}

bool ReadNgspiceRaw(const std::string& path, const NgspiceRawHandlers& handlers, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read ngspice's output " + path;
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff file_size = in.tellg();
  in.seekg(0);
  std::string line;
  std::vector<double> values;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (!StartsWith(line, "Title:")) {
      if (error) *error = "ngspice's output has a damaged plot header";
      return false;
    }
    NgspicePlotStart plot;
    long declared = 0;
    size_t variables = 0;
    bool complex = false;
    bool binary = false;
    std::vector<std::string> names;
    bool in_variables = false;
    while (std::getline(in, line)) {
      if (in_variables && names.size() < variables) {
        std::istringstream words(line);
        std::string index, name;
        words >> index >> name;
        names.push_back(name);
        continue;
      }
      if (StartsWith(line, "Date:")) plot.date = line.size() > 6 ? line.substr(6) : "";
      else if (StartsWith(line, "Plotname:")) plot.name = line.size() > 10 ? line.substr(10) : "";
      else if (StartsWith(line, "Flags:")) complex = line.find("complex") != std::string::npos;
      else if (StartsWith(line, "No. Variables:")) variables = std::strtoul(line.c_str() + 14, nullptr, 10);
      else if (StartsWith(line, "No. Points:")) declared = std::strtol(line.c_str() + 11, nullptr, 10);
      else if (StartsWith(line, "Variables:")) in_variables = true;
      else if (StartsWith(line, "Binary:")) {
        binary = true;
        break;
      } else if (StartsWith(line, "Values:")) {
        break;
      }
    }
    if (!binary || variables == 0 || names.size() != variables) {
      if (error) *error = "ngspice's output has a plot this engine cannot read";
      return false;
    }
    plot.type = TypeOfPlotName(plot.name);
    // The callbacks' order: the vectors newest first, so the file's first
    // (the scale) comes last.
    for (size_t i = variables; i-- > 0;) plot.vectors.push_back({CallbackVectorName(names[i]), !complex});
    handlers.plot(plot);

    const size_t width = complex ? 16 : 8;
    const std::streamoff point_bytes = static_cast<std::streamoff>(width * variables);
    const std::streamoff left = file_size - in.tellg();
    long points = left / point_bytes;
    if (declared > 0 && declared < points) points = declared;
    if (handlers.takes_bytes && handlers.takes_bytes()) {
      // Whole points straight through, without passing through this
      // process: the file's own bytes are copied.
      const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd >= 0) {
        const int64_t offset = in.tellg();
        handlers.bytes(fd, offset, static_cast<size_t>(points * point_bytes), points);
        close(fd);
        in.seekg(offset + points * point_bytes);
        if (declared <= 0) break;
        continue;
      }
    }
    values.resize(2 * variables);
    std::vector<double> real(variables), imag(variables);
    for (long p = 0; p < points; ++p) {
      if (!in.read(reinterpret_cast<char*>(values.data()), point_bytes)) break;
      for (size_t v = 0; v < variables; ++v) {
        const size_t slot = variables - 1 - v;
        real[slot] = values[complex ? 2 * v : v];
        imag[slot] = complex ? values[2 * v + 1] : 0.0;
      }
      handlers.point(real.data(), imag.data());
    }
    if (declared <= 0) break;  // the interrupted plot is the last one
  }
  return true;
}

}  // namespace vel::engine
